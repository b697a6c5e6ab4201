#pragma once
// A smooth hump on a string: height yScale x exp(-3 u^2) over the radius
// (u = distance from the centre / radius), nothing beyond it.
#include "engine/frieze/FluidShaper.h"

namespace ZOK {

class Bor_FluidShaper_Bump : public FluidShaper {
public:
    // Radius 1, height factor 0.4.
    Bor_FluidShaper_Bump();

    // A bump whose radius is not above 0 has nothing in range.
    f32 getHeight(f32 x, i32& inRange, f32& weight, i32& drawMark, i32& collisionMark) const override;
};

} // namespace ZOK
