/*
 * Tracks a position in musical time as a count of bars and a fraction of the current bar. The
 * bar's duration comes from setTimeSignature or setParameters; update then either advances by
 * elapsed time or takes a position from its caller, and does nothing while m_running is false.
 * getBarPercentage turns the position into a repeating phase. The object is registered for tempo
 * events from construction to destruction.
 */
#include "engine/sound/Metronome.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"

namespace ZOK {

Metronome::Metronome()
    : m_fraction(0.f), m_time(0.f), m_bar(0), m_barCounter(0), m_barsPerCycle(0), m_beatsPerBar(0), m_beatUnit(0),
      m_beatUnitInverse(0.f), m_tempo(0), m_beatDuration(0.f), m_running(false), m_barDuration(0.f) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager before the metronomes");
    if (EventManager* events = EventManager::instance())
        events->registerEvent(EventMetronomeSetBPM::GetClassCRCStatic(), this);
}

Metronome::~Metronome() {
    ZOK_ASSERT_MSG(EventManager::instance(), "the event manager outlives the metronomes");
    if (EventManager* events = EventManager::instance())
        events->unregisterEvent(EventMetronomeSetBPM::GetClassCRCStatic(), this);
}

void Metronome::onEvent(Event* event) {
    // Events of other classes are ignored. A tempo event also sets the signature back to four
    // beats of unit 4.
    if (EventMetronomeSetBPM* e = DynamicCast<EventMetronomeSetBPM>(event))
        setTimeSignature(e->m_bpm, 4, 4);
}

void Metronome::reset() {
    m_fraction = 0.f;
    m_time = 0.f;
    m_bar = 0;
    m_barCounter = 0;
    m_barsPerCycle = 0;
    m_beatsPerBar = 0;
    m_beatUnit = 0;
    m_beatUnitInverse = 0.f;
    m_tempo = 0;
    m_beatDuration = 0.f;
    m_running = false;
    m_barDuration = 0.f;
}

void Metronome::update(f32 dt) {
    // Without a positive bar duration the division below gives NaN for
    // good: nothing moves.
    if (!m_running || !(m_barDuration > 0.f))
        return;
    m_time += dt;
    if (m_time > m_barDuration) {
        // m_bar wraps within the cycle while m_barCounter keeps counting: with four bars per
        // cycle, m_bar runs 0, 1, 2, 3, 0.
        m_bar = m_bar + 1 >= m_barsPerCycle ? 0 : m_bar + 1;
        ++m_barCounter;
        // Keeping the remainder avoids drift: with a bar of 2 s, a time of 2.5 s becomes 0.5 s and
        // the fraction 0.25.
        m_time -= m_barDuration * std::floor(m_time / m_barDuration);
    }
    m_fraction = m_time / m_barDuration;
}

void Metronome::update(u32 bar, u32 barCounter, f32 fraction) {
    if (!m_running)
        return;
    m_bar = bar;
    m_barCounter = barCounter;
    m_fraction = fraction;
}

void Metronome::setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit) {
    m_tempo = bpm;
    m_beatsPerBar = beatsPerBar;
    m_beatUnit = beatUnit;
    m_beatUnitInverse = beatUnit ? 1.f / f32(beatUnit) : 0.f;
    m_barsPerCycle = 4;
    // No division by zero: a zero tempo or unit leaves the metronome still.
    m_beatDuration = (bpm && beatUnit) ? (60.f / f32(bpm)) * (4.f / f32(beatUnit)) : 0.f;
    // The tempo counts quarter notes. At 120 in 4/4 a beat lasts 0.5 s and a bar 2 s; in 6/8 a
    // beat lasts 0.25 s and a bar 1.5 s.
    m_barDuration = m_beatDuration * f32(beatsPerBar);
}

void Metronome::setParameters(u32 bars, u32 beatsPerBar, f32 duration) {
    m_barsPerCycle = bars;
    m_beatsPerBar = beatsPerBar;
    // The duration covers all the bars together: 8 s over 4 bars gives 2 s each. Zero bars give
    // zero, which stops update(dt) and makes getBarPercentage return 0.
    m_barDuration = bars ? duration / f32(bars) : 0.f;
}

f32 Metronome::getBarPercentage(f32 offset, f32 speed, int offsetInBeats) const {
    if (!(m_barDuration > 0.f) || m_beatsPerBar == 0)
        return 0.f;
    // Bars since the reset, in double: hours of bars keep the fraction's
    // precision.
    const double p = double(m_barCounter) + double(m_fraction);
    const double o = offsetInBeats ? double(offset) / double(m_beatsPerBar) : double(offset);
    // With 3.5 bars elapsed, speed 0.5 and an offset of 2 beats in a bar of 4, x is 1.75 + 0.5 =
    // 2.25 and the result 0.25. Because floor rounds downward, a negative x wraps too: -0.25 gives
    // 0.75.
    const double x = p * double(speed) + o;
    const f32 result = f32(x - std::floor(x));
    // Rounding to f32 can turn a value just below 1 into 1. That case and NaN, which fails both
    // comparisons, give 0, so the result stays below 1.
    return (result > 0.f && result < 1.f) ? result : 0.f;
}

} // namespace ZOK
