#pragma once
// A musical clock: tempo, time signature and the position within the bar.
// Every metronome listens to EventMetronomeSetBPM through the event manager
// (registered by the constructor, unregistered by the destructor) and takes
// that tempo in 4/4.
//
// A metronome moves either by time (update(dt): the game metronome, every
// frame) or to the position a music reports (update(bar, counter,
// fraction)); in both cases only while it runs.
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
    // A music's part: `bars` bars per cycle of `duration` seconds in all.
    // No bars gives no bar duration (the metronome stays still).
    void setParameters(u32 bars, u32 beatsPerBar, f32 duration);

    // Every field back to 0, not running.
    void reset();
    void start() { m_running = true; }
    void pause() { m_running = false; }
    void resume() { m_running = true; }
    bool isPaused() const { return !m_running; }
    // Running: dt seconds later. At most one bar is counted per call; the
    // time keeps what is left of the last bar. Nothing while the bar has no
    // positive duration.
    void update(f32 dt);
    // Running: the position a music reports.
    void update(u32 bar, u32 barCounter, f32 fraction);

    // The phase in [0, 1) of (bars since the reset) x speed + offset, the
    // offset counted in bars, or in beats when offsetInBeats is set; 0
    // without a bar duration or beats per bar, and 0 on a whole number.
    f32 getBarPercentage(f32 offset, f32 speed, int offsetInBeats) const;

    f32 getFraction() const { return m_fraction; }
    f32 getTime() const { return m_time; }
    u32 getBar() const { return m_bar; }
    u32 getBarCounter() const { return m_barCounter; }

    u32 getTempo() const { return m_tempo; }
    u32 getBeatsPerBar() const { return m_beatsPerBar; }
    u32 getBeatUnit() const { return m_beatUnit; }
    f32 getBeatUnitInverse() const { return m_beatUnitInverse; }
    u32 getBarsPerCycle() const { return m_barsPerCycle; }
    f32 getBeatDuration() const { return m_beatDuration; }
    f32 getBarDuration() const { return m_barDuration; }
    bool isRunning() const { return m_running; }
    // 1 / beats per bar (0 without beats).
    f32 getBarsPerBeat() const { return m_beatsPerBar ? 1.f / f32(m_beatsPerBar) : 0.f; }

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
