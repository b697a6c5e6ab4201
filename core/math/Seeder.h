#pragma once
// The program's one shared pseudo-random sequence: a 32-bit linear
// congruential generator (state × 1664525 + 1013904223, mod 2^32) whose
// state is 0 at first use. Every draw takes one step and answers from the
// new state:
// - GetU32: the new state itself;
// - GetFloat: the float whose bits are 0x3F800000 | (state >> 9), minus 1,
//   uniform in [0, 1);
// - GetFloat(min, max): min + (max − min) × that.
// A step is one atomic exchange: friezes draw from the loading threads, so
// concurrent draws never repeat or lose a step, though their order across
// threads is not fixed.
#include <atomic>
#include <cstring>

#include "core/types.h"

namespace ZOK {

class Seeder {
public:
    static constexpr u32 Multiplier = 1664525u;
    static constexpr u32 Increment = 1013904223u;

    explicit Seeder(u32 state = 0) : m_state(state) {}
    Seeder(const Seeder&) = delete;
    Seeder& operator=(const Seeder&) = delete;

    // The shared instance (state 0 at first use).
    static Seeder& getSharedSeeder() {
        static Seeder s_shared;
        return s_shared;
    }
    // Puts the shared sequence back at a known state (tests start each case
    // from 0 this way).
    static void resetShared(u32 state = 0) { getSharedSeeder().setState(state); }

    u32 getState() const { return m_state.load(std::memory_order_relaxed); }
    void setState(u32 state) { m_state.store(state, std::memory_order_relaxed); }

    // One step; the new state.
    u32 GetU32() {
        u32 x = m_state.load(std::memory_order_relaxed);
        u32 next;
        do {
            next = x * Multiplier + Increment;
        } while (!m_state.compare_exchange_weak(x, next, std::memory_order_relaxed));
        return next;
    }
    // One step; a float in [0, 1) from the top 23 bits of the new state.
    f32 GetFloat() { return toUnitFloat(GetU32()); }
    // One step; a float in [min, max) (max excluded when min < max).
    f32 GetFloat(f32 min, f32 max) { return min + (max - min) * GetFloat(); }

    // The [0, 1) float a state gives.
    static f32 toUnitFloat(u32 state) {
        const u32 bits = 0x3F800000u | (state >> 9);
        f32 f;
        std::memcpy(&f, &bits, sizeof(f));
        return f - 1.f;
    }

private:
    std::atomic<u32> m_state;
};

} // namespace ZOK
