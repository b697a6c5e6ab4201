#pragma once
// The run's metronomes, one per type: type 0 is the game metronome, which
// the game manager resets and starts at 120 beats per minute in 4/4 on every
// screen change and the main loop advances once per frame.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimBeatSource.h"
#include "engine/sound/Metronome.h"

namespace ZOK {

enum MetronomeType : i32 {
    MetronomeType_Game = 0,
    MetronomeType_Music = 1,
    MetronomeType_Count = 2,
};

class MetronomeManager : public TemplateSingleton<MetronomeManager>, public AnimBeatSource {
public:
    // Publishes the instance; every metronome still and unset.
    MetronomeManager();
    ~MetronomeManager();

    MetronomeManager(const MetronomeManager&) = delete;
    MetronomeManager& operator=(const MetronomeManager&) = delete;

    // A type out of range names no metronome: the calls do nothing and the
    // queries answer a still metronome.
    void reset(MetronomeType type);
    void setTimeSignature(u32 bpm, u32 beatsPerBar, u32 beatUnit, MetronomeType type);
    void start(MetronomeType type);
    void pause(MetronomeType type);
    void resume(MetronomeType type);
    bool isPaused(MetronomeType type) const;
    void update(f32 dt, MetronomeType type);

    // Null for a type out of range.
    Metronome* getMetronome(MetronomeType type);
    // The metronome of that type when it is running, else the first one.
    const Metronome* getMetronomeForSync(MetronomeType type) const;
    // The fractional part of (bars elapsed x ratio + offset) on
    // getMetronomeForSync(type); 0 when that is 0 or the metronome has no
    // tempo. With inBeats the offset is in beats.
    f32 getBarPercentage(f32 offset, f32 ratio, int inBeats, MetronomeType type) const;
    // The beat as synchronised animations read it.
    f32 getSyncBarsPerBeat(u32 type) const override;
    f32 getSyncBarPercentage(f32 offset, f32 ratio, u32 type) const override;

    ZOK_ENGINE_ALLOCATION()

private:
    Metronome m_metronomes[MetronomeType_Count];
};

} // namespace ZOK
