#pragma once
// The engine's trigonometry: polynomial sine and cosine over a reduced
// argument, a fast arc cosine, and angle wrapping. All angles in radians.
#include "core/types.h"

namespace ZOK {

// Accurate cosine and sine of any float (Abramowitz and Stegun 4.3.97/99).
f32 f32_Cos(f32 x);
f32 f32_Sin(f32 x);

// Cosine and sine together. `_a` uses the accurate polynomials, `_f` the
// short ones (about 1e-3). The argument may be any float.
void CosSin_0_2pi_a(f32 x, f32* cosOut, f32* sinOut);
void CosSin_0_2pi_f(f32 x, f32* cosOut, f32* sinOut);

// Arc cosine of x in [-1, 1] (Abramowitz and Stegun 4.4.45, about 1e-4).
// Values beyond the range are taken as -1 or 1.
f32 acosOpt(f32 x);

// The angle equal to a modulo 2 pi in (-pi, pi].
f32 canonizeAngle(f32 a);

// canonizeAngle(canonizeAngle(to) - canonizeAngle(from)): the signed
// shortest turn from one angle to the other.
f32 getShortestAngleDelta(f32 from, f32 to);

// Reduces x to r in [0, 2 pi] with r = x - 2 pi k for a whole k, the way
// every sine and cosine of the engine does.
f32 reduceAngle_0_2pi(f32 x);

} // namespace ZOK
