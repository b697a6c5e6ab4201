#pragma once
// The shooter camera's default scrolling speed (x, y). Each unit that
// includes this has its own copy, set before main.
#include "core/math/Vec2d.h"

namespace ZOK {

static constexpr Vec2d k_ShooterCameraDefaultSpeed(3.5f, 0.f);

} // namespace ZOK
