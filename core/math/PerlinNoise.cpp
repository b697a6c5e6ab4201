/*
 * One-dimensional gradient noise, summed over octaves. Get shifts its input by an offset, scales
 * it by the frequency, and blends the gradients at the two ends of the cell it falls in. The
 * offset comes either from the seed, through setFrequency, or from a separate running generator
 * state, through drawOffsets; whichever ran last decides it. Get changes nothing, so equal inputs
 * give equal results until one of those two is called or a setting changes.
 */
#include "core/math/PerlinNoise.h"

#include <bit>
#include <cmath>

#include "core/math/Seeder.h"

namespace ZOK {

namespace {

constexpr u8 Permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

// Gradient of improved noise on the line y = z = 0.
inline f32 grad(i32 hash, f32 w) {
    // Only the low four bits choose the gradient. Values 0 to 7 give w or -w by the lowest bit, 12
    // gives w, 14 gives -w, and the other six give 0.
    const i32 h = hash & 15;
    f32 a = (h < 8) ? w : 0.f;
    f32 b = (h < 4) ? 0.f : ((h == 12 || h == 14) ? w : 0.f);
    if (h & 1)
        a = -a;
    if (h & 2)
        b = -b;
    return a + b;
}

// Cell index of floor(v) modulo 256, without an integer conversion that
// could overflow (NaN and infinities give 0).
inline i32 cellIndex(f32 floored) {
    // fmod keeps the sign of its input, hence the correction below: cell -3 becomes 253, so the
    // pattern continues evenly across 0.
    f32 m = std::fmod(floored, 256.f);
    if (m < 0.f)
        m += 256.f;
    if (!(m >= 0.f && m < 256.f))
        return 0;
    return i32(m);
}

} // namespace

// The table is stored twice in a row so that Get can read entry i + 1 without wrapping: for i =
// 255 it reads entry 256, which equals entry 0.
const i32 PerlinNoise::permut[512] = {
#define ZOK_P(i) Permutation[i], Permutation[i + 1], Permutation[i + 2], Permutation[i + 3]
#define ZOK_P16(i) ZOK_P(i), ZOK_P(i + 4), ZOK_P(i + 8), ZOK_P(i + 12)
#define ZOK_P256                                                                                                       \
    ZOK_P16(0), ZOK_P16(16), ZOK_P16(32), ZOK_P16(48), ZOK_P16(64), ZOK_P16(80), ZOK_P16(96), ZOK_P16(112),            \
        ZOK_P16(128), ZOK_P16(144), ZOK_P16(160), ZOK_P16(176), ZOK_P16(192), ZOK_P16(208), ZOK_P16(224), ZOK_P16(240)
    ZOK_P256, ZOK_P256
#undef ZOK_P256
#undef ZOK_P16
#undef ZOK_P
};

PerlinNoise::PerlinNoise() { setFrequency(1.f); }

// The offset is scaled by the frequency, so both are set together. This replaces an offset made by
// drawOffsets, which therefore has to be called after this.
void PerlinNoise::setFrequency(f32 frequency) {
    m_frequency = frequency;
    // One step of the Numerical Recipes generator from the seed; the top 23
    // bits become the mantissa of a float in [1, 2).
    const u32 state = m_seed * 1664525u + 1013904223u;
    // For example, a state of 0x80000000 gives the float 1.5, so u is 0.5 and the offset is 500 at
    // frequency 1.
    const f32 u = std::bit_cast<f32>(0x3F800000u | (state >> 9)) - 1.f;
    m_offset = 1000.f * frequency * u;
}

void PerlinNoise::drawOffsets() {
    for (u32 i = 0; i < OffsetCount; ++i) {
        // The state is carried over between calls, so each call continues the sequence. Of the
        // values drawn, only the first becomes the offset that Get uses.
        m_seederState = m_seederState * Seeder::Multiplier + Seeder::Increment;
        m_drawnOffsets[i] = 1000.f * m_frequency * Seeder::toUnitFloat(m_seederState);
    }
    m_offset = m_drawnOffsets[0];
}

// Replaces the state only; the current offset stays until the next drawOffsets.
void PerlinNoise::reseedFrom(Seeder& from) { m_seederState = from.GetU32(); }

f32 PerlinNoise::Get(f32 x) const {
    f32 sum = 0.f;
    f32 amplitude = 1.f;
    f32 f = m_frequency;
    for (u32 octave = 0; octave < m_octaveCount; ++octave) {
        // The offset is added before scaling, so it is multiplied along with x and doubles in
        // effect with each octave.
        const f32 v = (x + m_offset) * f;
        const f32 fl = std::floor(v);
        const i32 i = cellIndex(fl);
        const f32 w = v - fl;
        // Smooth blend weight that runs from 0 to 1 and is flat at both ends, which hides the
        // joins between cells. At w = 0.5 it is 0.125 x 4 = 0.5.
        const f32 fade = w * w * w * (w * (6.f * w - 15.f) + 10.f);
        const f32 g0 = grad(permut[i], w);
        // The right end of the cell sees the point at a distance of w - 1, which is negative. At a
        // whole-numbered v, w and the weight are both 0, so the octave adds 0.
        const f32 g1 = grad(permut[i + 1], w - 1.f);
        sum += amplitude * (g0 + fade * (g1 - g0));
        f *= 2.f;
        amplitude *= m_persistence;
    }
    // The sum is not divided by the total amplitude, so its range grows with the octave count;
    // with no octaves it is 0.
    return sum;
}

} // namespace ZOK
