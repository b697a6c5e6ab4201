#pragma once
// The run's four metronomes, one per type; type t is driven by the music of
// music slot t. Metronome 0, the game metronome, starts at 120 beats per
// minute in 4/4; the main loop advances it once per frame and the game
// manager resets and starts it on every screen change, so gameplay has a
// musical clock with or without music.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimBeatSource.h"
#include "engine/sound/Metronome.h"

namespace ZOK {

enum MetronomeType : i32 {
    MetronomeType_Game = 0, // music slot 0, and the frame's clock
    MetronomeType_Music = 1,
    MetronomeType_Music2 = 2,
    MetronomeType_Music3 = 3,
    MetronomeType_Count = 4,
};

class MetronomeManager final : public TemplateSingleton<MetronomeManager>, public AnimBeatSource {
public:
    static constexpr u32 DefaultTempo = 120;
    static constexpr u32 DefaultBeatsPerBar = 4;
    static constexpr u32 DefaultBeatUnit = 4;

    // Publishes the instance; every metronome reset, then metronome 0 at
    // 120 beats per minute in 4/4 (not running).
    MetronomeManager();
    // Resets the four.
    ~MetronomeManager();

    MetronomeManager(const MetronomeManager&) = delete;
    MetronomeManager& operator=(const MetronomeManager&) = delete;

    // A type out of range names no metronome: the calls do nothing and the
    // queries answer metronome 0.
    //
    // Every field back to 0, not running; metronome 0 then takes its
    // default signature again (a music of slot 0 that stops resets it, and
    // the gameplay clock must not fall silent).
    void reset(MetronomeType type);
    void setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit, MetronomeType type);
    void setParameters(u32 bars, u32 beatsPerBar, f32 duration, MetronomeType type);
    void start(MetronomeType type);
    void pause(MetronomeType type);
    void resume(MetronomeType type);
    // Not running.
    bool isPaused(MetronomeType type) const;
    void update(f32 dt, MetronomeType type);
    void update(u32 bar, u32 barCounter, f32 fraction, MetronomeType type);

    // Null for a type out of range.
    Metronome* getMetronome(MetronomeType type);
    const Metronome* getMetronome(MetronomeType type) const;
    // The metronome of that type when it is running, else metronome 0.
    const Metronome* getMetronomeForSync(MetronomeType type) const;
    // Metronome::getBarPercentage on getMetronomeForSync(type).
    f32 getBarPercentage(f32 offset, f32 speed, int offsetInBeats, MetronomeType type) const;
    // The beat as synchronised animations read it.
    f32 getSyncBarsPerBeat(u32 type) const override;
    f32 getSyncBarPercentage(f32 offset, f32 ratio, u32 type) const override;

    ZOK_ENGINE_ALLOCATION()

private:
    Metronome m_metronomes[MetronomeType_Count];
};

} // namespace ZOK
