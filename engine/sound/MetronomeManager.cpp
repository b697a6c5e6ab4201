#include "engine/sound/MetronomeManager.h"

namespace ZOK {

MetronomeManager::MetronomeManager() { setInstance(this); }

MetronomeManager::~MetronomeManager() { clearInstance(this); }

Metronome* MetronomeManager::getMetronome(MetronomeType type) {
    return (type >= 0 && type < MetronomeType_Count) ? &m_metronomes[type] : nullptr;
}

void MetronomeManager::reset(MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->reset();
}

void MetronomeManager::setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->setTimeSignature(bpm, beatsPerBar, beatUnit);
}

void MetronomeManager::start(MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->start();
}

void MetronomeManager::pause(MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->pause();
}

void MetronomeManager::resume(MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->resume();
}

bool MetronomeManager::isPaused(MetronomeType type) const {
    return (type >= 0 && type < MetronomeType_Count) ? m_metronomes[type].isPaused() : false;
}

void MetronomeManager::update(f32 dt, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->update(dt);
}

} // namespace ZOK
