/*
 * Keeps one metronome per type in a fixed array and forwards each call to the one asked for.
 * Commands go through getMetronome and drop a type out of range. The beat queries go through
 * getMetronomeForSync instead, which replaces an unknown or stopped metronome by metronome 0, so
 * they need no null check. Metronome 0 has a default signature from construction on and gets it
 * back after a reset.
 */
#include "engine/sound/MetronomeManager.h"

namespace ZOK {

MetronomeManager::MetronomeManager() {
    for (Metronome& m : m_metronomes)
        m.reset();
    // 120 beats per minute in 4/4 makes a beat 0.5 s and a bar 2 s. With the zero durations left
    // by the reset above, update(dt) would not move.
    m_metronomes[MetronomeType_Game].setTimeSignature(DefaultTempo, DefaultBeatsPerBar, DefaultBeatUnit);
    setInstance(this);
}

MetronomeManager::~MetronomeManager() {
    for (Metronome& m : m_metronomes)
        m.reset();
    clearInstance(this);
}

Metronome* MetronomeManager::getMetronome(MetronomeType type) {
    return (type >= 0 && type < MetronomeType_Count) ? &m_metronomes[type] : nullptr;
}

const Metronome* MetronomeManager::getMetronome(MetronomeType type) const {
    return (type >= 0 && type < MetronomeType_Count) ? &m_metronomes[type] : nullptr;
}

const AnimBeatSource* AnimBeatSource::main() { return MetronomeManager::instance(); }

f32 MetronomeManager::getSyncBarsPerBeat(u32 type) const {
    // A type too large for i32 turns negative in the cast and falls back to metronome 0. With 4
    // beats per bar the answer is 0.25.
    return getMetronomeForSync(MetronomeType(type))->getBarsPerBeat();
}

f32 MetronomeManager::getSyncBarPercentage(f32 offset, f32 ratio, u32 type) const {
    return getBarPercentage(offset, ratio, 0, MetronomeType(type));
}

const Metronome* MetronomeManager::getMetronomeForSync(MetronomeType type) const {
    const Metronome* m = getMetronome(type);
    // Metronome 0 is returned even when it is not running, so the result is never null.
    return (m && m->isRunning()) ? m : &m_metronomes[MetronomeType_Game];
}

f32 MetronomeManager::getBarPercentage(f32 offset, f32 speed, int offsetInBeats, MetronomeType type) const {
    return getMetronomeForSync(type)->getBarPercentage(offset, speed, offsetInBeats);
}

void MetronomeManager::reset(MetronomeType type) {
    Metronome* m = getMetronome(type);
    if (!m)
        return;
    m->reset();
    if (type == MetronomeType_Game)
        m->setTimeSignature(DefaultTempo, DefaultBeatsPerBar, DefaultBeatUnit);
}

void MetronomeManager::setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->setTimeSignature(bpm, beatsPerBar, beatUnit);
}

void MetronomeManager::setParameters(u32 bars, u32 beatsPerBar, f32 duration, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->setParameters(bars, beatsPerBar, duration);
}

// Neither start nor resume touches the position: playing from the beginning takes a reset first.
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
    const Metronome* m = getMetronome(type);
    // An unknown type is reported as not paused, whereas a metronome that was never started counts
    // as paused.
    return m ? m->isPaused() : false;
}

void MetronomeManager::update(f32 dt, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->update(dt);
}

void MetronomeManager::update(u32 bar, u32 barCounter, f32 fraction, MetronomeType type) {
    if (Metronome* m = getMetronome(type))
        m->update(bar, barCounter, fraction);
}

} // namespace ZOK
