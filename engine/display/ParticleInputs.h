#pragma once
// The conversion of an input-driven particle count to the generator's
// unsigned count: truncation toward zero, clamped into 0 to 0xFFFFFFFF (a
// negative value gives 0, a huge one the unlimited count, NaN 0), never an
// out-of-range conversion.
#include "core/types.h"

namespace ZOK {

inline u32 particleCountFromFloat(f32 value) {
    if (!(value > 0.f))
        return 0u;
    if (value >= 4294967295.f)
        return 0xFFFFFFFFu;
    return u32(value);
}

} // namespace ZOK
