#pragma once
// Smooth one-dimensional noise (improved Perlin noise taken on a line),
// summed over octaves: each octave doubles the frequency and multiplies the
// amplitude by the persistence.
//
// The input offset comes either from the seed (setFrequency) or, opt-in,
// from a sequence of the generator's own (the shared seeder's generator,
// its state kept here): drawOffsets takes three draws from it, each
// 1000 x frequency x r, the first of which shifts the input; reseedFrom
// restarts that sequence from one draw of another seeder.
#include "core/types.h"

namespace ZOK {

class Seeder;

class PerlinNoise {
public:
    PerlinNoise();

    f32 Get(f32 x) const;

    f32 getFrequency() const { return m_frequency; }
    // Also redraws the input offset from the seed (same seed and frequency,
    // same offset).
    void setFrequency(f32 frequency);
    f32 getPersistence() const { return m_persistence; }
    void setPersistence(f32 persistence) { m_persistence = persistence; }
    u32 getOctaveCount() const { return m_octaveCount; }
    void setOctaveCount(u32 count) { m_octaveCount = count; }
    u32 getSeed() const { return m_seed; }
    // Takes effect at the next setFrequency.
    void setSeed(u32 seed) { m_seed = seed; }
    f32 getOffset() const { return m_offset; }

    // --- the generator's own sequence (opt-in) ---
    static constexpr u32 OffsetCount = 3;
    u32 getSeederState() const { return m_seederState; }
    void setSeederState(u32 state) { m_seederState = state; }
    // Three draws from the own sequence: offset i = 1000 x frequency x r_i;
    // offset 0 becomes the input offset.
    void drawOffsets();
    // The own sequence restarts from one draw of `from`.
    void reseedFrom(Seeder& from);
    // Offset i as drawOffsets left it (0 before).
    f32 getDrawnOffset(u32 i) const { return i < OffsetCount ? m_drawnOffsets[i] : 0.f; }

    // Ken Perlin's reference permutation, stored twice in a row.
    static const i32 permut[512];

private:
    f32 m_frequency = 1.f;
    f32 m_persistence = 0.4f;
    u32 m_octaveCount = 4;
    u32 m_seed = 0;
    f32 m_offset = 0.f; // added to the input
    u32 m_seederState = 0;
    f32 m_drawnOffsets[OffsetCount] = {0.f, 0.f, 0.f};
};

} // namespace ZOK
