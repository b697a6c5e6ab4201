#pragma once
// One light as a light component hands it to the objects it reaches
// (Frise::addLight): colour, position, kind (0 adds its colour unweighted,
// 1 fades from the near radius to the far one), near and far radii, and
// whether the distance is measured to the object's box instead of its
// centre.
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

struct LightInfo {
    Color m_color;
    Vec3d m_position;
    i32 m_type = 0;
    f32 m_value = 0.f; // kept for the light components; not read by friezes
    f32 m_radNear = 0.f;
    f32 m_radFar = 0.f;
    i32 m_useBoxDistance = 0;
};

} // namespace ZOK
