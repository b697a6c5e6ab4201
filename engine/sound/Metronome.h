#pragma once
// A musical clock: tempo, time signature and the position within the bar.
// Every metronome listens to EventMetronomeSetBPM through the event manager
// (registered by the constructor, unregistered by the destructor) and takes
// that tempo in 4/4.
//
// The metronome manager owns one per type and advances them by time; the
// advance by music position comes with the music player.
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

    // Back to the start of the cycle (position 0, bar 0, no bar counted);
    // the time signature and the running state stay.
    void reset();
    // Running: update advances the position.
    void start() { m_running = true; }
    void stop() { m_running = false; }
    // While paused a running metronome does not advance.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Running and not paused: dt seconds later; whole bars wrap into the
    // cycle. Nothing when the bar has no duration.
    void update(f32 dt);

    f32 getFraction() const { return m_fraction; }
    f32 getTime() const { return m_time; }
    u32 getBar() const { return m_bar; }
    u32 getBarCounter() const { return m_barCounter; }

    u32 getTempo() const { return m_tempo; }
    u32 getBeatsPerBar() const { return m_beatsPerBar; }
    u32 getBeatUnit() const { return m_beatUnit; }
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
    bool m_paused;
};

} // namespace ZOK
