#include "engine/sound/MetronomeManager.h"

#include <cmath>

namespace ZOK {

MetronomeManager::MetronomeManager() { setInstance(this); }

MetronomeManager::~MetronomeManager() { clearInstance(this); }

Metronome* MetronomeManager::getMetronome(MetronomeType type) {
    return (type >= 0 && type < MetronomeType_Count) ? &m_metronomes[type] : nullptr;
}

const AnimBeatSource* AnimBeatSource::main() { return MetronomeManager::instance(); }

f32 MetronomeManager::getSyncBarsPerBeat(u32 type) const {
    const Metronome* m = getMetronomeForSync(MetronomeType(type));
    return m ? m->getBarsPerBeat() : 0.f;
}

f32 MetronomeManager::getSyncBarPercentage(f32 offset, f32 ratio, u32 type) const {
    return getBarPercentage(offset, ratio, 0, MetronomeType(type));
}

const Metronome* MetronomeManager::getMetronomeForSync(MetronomeType type) const {
    if (type >= 0 && type < MetronomeType_Count && m_metronomes[type].isRunning())
        return &m_metronomes[type];
    return &m_metronomes[0];
}

f32 MetronomeManager::getBarPercentage(f32 offset, f32 ratio, int inBeats, MetronomeType type) const {
    const Metronome* m = getMetronomeForSync(type);
    if (!m->getTempo() || !(m->getBarDuration() > 0.f))
        return 0.f;
    if (inBeats)
        offset *= m->getBarsPerBeat();
    // Bars within the cycle keep the value small enough for a float.
    const f32 bars = f32(m->getBar()) + m->getFraction();
    const f32 v = bars * ratio + offset;
    const f32 fraction = v - std::floor(v);
    return (fraction <= 0.f || fraction >= 1.f) ? 0.f : fraction;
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
