#pragma once
// Smooth one-dimensional noise (improved Perlin noise taken on a line),
// summed over octaves: each octave doubles the frequency and multiplies the
// amplitude by the persistence.
#include "core/types.h"

namespace ZOK {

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

    // Ken Perlin's reference permutation, stored twice in a row.
    static const i32 permut[512];

private:
    f32 m_frequency = 1.f;
    f32 m_persistence = 0.4f;
    u32 m_octaveCount = 4;
    u32 m_seed = 0;
    f32 m_offset = 0.f; // added to the input
};

} // namespace ZOK
