/*
 * Steps the one shared state and scales draws into a range; a count of 0 answers without taking a
 * step.
 */
#include "core/math/PortableRand.h"

namespace ZOK {

u32 PortableRand::s_state = PortableRand::StartState;

u32 PortableRand::next() {
    s_state = s_state * 1103515245u + 12345u;
    return (s_state / 65536u) % 32768u;
}

void PortableRand::seed(u32 seed) { s_state = seed; }

u32 PortableRand::drawBelow(u32 count) {
    if (count == 0)
        return 0;
    // The product stays below 2^47, so f64 holds it exactly: count 10 and draw 16838 give 5.
    const u32 i = u32(f64(count) * f64(next()) / 32768.0);
    return i < count ? i : count - 1;
}

} // namespace ZOK
