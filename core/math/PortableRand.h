#pragma once
// The engine's pseudo-random source: the C standard's portable generator
// (state = state x 1103515245 + 12345 modulo 2^32, value = (state / 65536)
// modulo 32768), so every draw lies in 0..32767 as on the console, whatever
// the host's rand() gives. One state shared by the whole program, starting
// at 1; main thread only.
#include "core/types.h"

namespace ZOK {

class PortableRand {
public:
    static constexpr u32 Max = 32767;
    static constexpr u32 StartState = 1;

    // The next value, 0 to Max.
    static u32 next();
    // Restarts the sequence from seed (1 gives the sequence of a fresh start).
    static void seed(u32 seed);
    // Back to the state of a fresh start (tests).
    static void reset() { seed(StartState); }
    // Integer part of count x next() / (Max + 1): a draw in 0..count-1 (0 for
    // a count of 0).
    static u32 drawBelow(u32 count);

private:
    static u32 s_state;
};

} // namespace ZOK
