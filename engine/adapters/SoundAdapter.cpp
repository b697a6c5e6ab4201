/*
 * Tracks whether the adapter is running and forwards the master volume to the MASTER bus through
 * the virtual setBusVolume, so a back-end's override receives it.
 */
#include "engine/adapters/SoundAdapter.h"

#include <cmath>

namespace ZOK {

SoundAdapter::SoundAdapter() { setInstance(this); }

SoundAdapter::~SoundAdapter() { clearInstance(this); }

int SoundAdapter::init(int value) {
    m_initValue = value;
    m_running = true;
    return 1;
}

void SoundAdapter::shutdown() { m_running = false; }

void SoundAdapter::setMasterVolume(f32 linear) {
    m_masterVolume = linear;
    setBusVolume(StringID(MasterBusId), Volume(linear), 0.f);
}

f32 SoundAdapter::linearToDecibels(f32 linear) {
    // The logarithm of zero is minus infinity, so silence gets a finite value; 0.5 gives about -6.
    if (linear == 0.f)
        return -96.f;
    return 20.f * std::log10(linear);
}

} // namespace ZOK
