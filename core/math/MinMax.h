#pragma once
// The smaller and the larger of two floats, in the engine's own form: the
// first operand only when the comparison holds, so an equal pair (0 and -0)
// or a NaN answers the second. std::min and std::max answer the first of an
// equal pair, which can change a sign bit.
#include "core/types.h"

namespace ZOK {

constexpr f32 f32_Min(f32 a, f32 b) { return a < b ? a : b; }
constexpr f32 f32_Max(f32 a, f32 b) { return a > b ? a : b; }

} // namespace ZOK
