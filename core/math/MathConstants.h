#pragma once
// Single-precision constants of the engine's math. The trigonometric ones are
// given by their exact bit patterns so that every build computes with the
// same values.
#include <bit>

#include "core/types.h"

namespace ZOK {

constexpr f32 f32_FromBits(u32 bits) { return std::bit_cast<f32>(bits); }

constexpr f32 MTH_PI = f32_FromBits(0x40490FDBu);     // pi
constexpr f32 MTH_2PI = f32_FromBits(0x40C90FDBu);    // 2 pi
constexpr f32 MTH_PIBY2 = f32_FromBits(0x3FC90FDBu);  // pi / 2
constexpr f32 MTH_3PIBY2 = f32_FromBits(0x4096CBE4u); // 3 pi / 2
constexpr f32 MTH_INV2PI = f32_FromBits(0x3E22F983u); // 1 / (2 pi)
constexpr f32 MTH_DEGTORAD = MTH_PI / 180.f;
constexpr f32 MTH_RADTODEG = 180.f / MTH_PI;
// The largest finite float, 3.4028235e38 (bits 0x7F7FFFFF): the bound of an
// empty box, the "no value" marker of an instance's scale and angle, an
// invalid depth.
constexpr f32 MTH_HUGE = f32_FromBits(0x7F7FFFFFu);
// 3.402823e38, the largest float cut to seven digits, which reads back as a
// float two steps below it (bits 0x7F7FFFFD). The cell streaming's empty box
// uses this value, not MTH_HUGE; the two are kept apart so that neither
// changes.
constexpr f32 MTH_HUGE_7DIGITS = f32_FromBits(0x7F7FFFFDu);

} // namespace ZOK
