#pragma once
// What a sub-animation synchronised to the music asks of the beat: the
// metronome manager (engine/sound) answers it, so the animation code reads
// the beat without reaching into the sound code.
#include "core/types.h"

namespace ZOK {

class AnimBeatSource {
public:
    // The running metronome manager; null when there is none. Defined with
    // the manager.
    static const AnimBeatSource* main();

    // The bars a beat of the metronome of `type` lasts; 0 without one.
    virtual f32 getSyncBarsPerBeat(u32 type) const = 0;
    // Where within its bar the metronome of `type` is, past `offset` bars,
    // over `ratio` bars (MetronomeManager::getBarPercentage in bars).
    virtual f32 getSyncBarPercentage(f32 offset, f32 ratio, u32 type) const = 0;

protected:
    ~AnimBeatSource() = default;
};

} // namespace ZOK
