#include "engine/sound/Metronome.h"

#include "core/Assert.h"
#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"

namespace ZOK {

Metronome::Metronome()
    : m_fraction(0.f), m_time(0.f), m_bar(0), m_barCounter(0), m_barsPerCycle(0), m_beatsPerBar(0), m_beatUnit(0),
      m_beatUnitInverse(0.f), m_tempo(0), m_beatDuration(0.f), m_running(false), m_barDuration(0.f), m_paused(false) {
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
    if (EventMetronomeSetBPM* e = DynamicCast<EventMetronomeSetBPM>(event))
        setTimeSignature(e->m_bpm, 4, 4);
}

void Metronome::reset() {
    m_fraction = 0.f;
    m_time = 0.f;
    m_bar = 0;
    m_barCounter = 0;
}

void Metronome::update(f32 dt) {
    if (!m_running || m_paused || m_barDuration <= 0.f)
        return;
    m_time += dt;
    while (m_time >= m_barDuration) {
        m_time -= m_barDuration;
        ++m_barCounter;
        m_bar = m_barsPerCycle ? (m_bar + 1) % m_barsPerCycle : 0;
    }
    m_fraction = m_time / m_barDuration;
}

void Metronome::setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit) {
    m_tempo = bpm;
    m_beatsPerBar = beatsPerBar;
    m_beatUnit = beatUnit;
    m_beatUnitInverse = beatUnit ? 1.f / f32(beatUnit) : 0.f;
    m_barsPerCycle = 4;
    // No division by zero: a zero tempo or unit leaves the metronome still.
    m_beatDuration = (bpm && beatUnit) ? (60.f / f32(bpm)) * (4.f / f32(beatUnit)) : 0.f;
    m_barDuration = m_beatDuration * f32(beatsPerBar);
}

} // namespace ZOK
