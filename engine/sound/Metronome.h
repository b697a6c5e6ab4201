#pragma once
// A musical clock: tempo, time signature and the position within the bar.
// Every metronome listens to EventMetronomeSetBPM through the event manager
// (registered by the constructor, unregistered by the destructor) and takes
// that tempo in 4/4.
//
// Only the time signature is kept here yet; the advance by time and by
// music position come with the metronome manager.
#include "core/types.h"
#include "engine/events/IEventListener.h"

namespace ZOK {

class Metronome : public IEventListener {
public:
    // Every field 0, not running.
    Metronome();
    ~Metronome();

    Metronome(const Metronome&) = delete;
    Metronome& operator=(const Metronome&) = delete;

    // EventMetronomeSetBPM: setTimeSignature(bpm, 4, 4).
    void onEvent(Event* event) override;

    // Tempo and signature; four bars per cycle. A beat lasts
    // (60 / bpm) x (4 / beatUnit) seconds, a bar beatsPerBar beats. A zero
    // tempo or beat unit gives zero durations.
    void setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit);

    u32 getTempo() const { return m_tempo; }
    u32 getBeatsPerBar() const { return m_beatsPerBar; }
    u32 getBeatUnit() const { return m_beatUnit; }
    u32 getBarsPerCycle() const { return m_barsPerCycle; }
    f32 getBeatDuration() const { return m_beatDuration; }
    f32 getBarDuration() const { return m_barDuration; }
    bool isRunning() const { return m_running; }

private:
    f32 m_fraction;   // position within the bar, 0 to 1
    f32 m_time;       // seconds since the bar started
    u32 m_bar;        // bar within the cycle
    u32 m_barCounter; // bars since the last reset
    u32 m_barsPerCycle;
    u32 m_beatsPerBar;
    u32 m_beatUnit;
    f32 m_beatUnitInverse;
    u32 m_tempo;        // beats per minute
    f32 m_beatDuration; // seconds
    bool m_running;
    f32 m_barDuration; // seconds
};

} // namespace ZOK
