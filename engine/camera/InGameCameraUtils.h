#pragma once
// Small helpers shared by the in-game camera's source files.
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/math/MinMax.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"

namespace ZOK {
namespace ingamecamera {

inline f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Where value lies between the two speeds, 0..1; 0 for an empty range.
inline f32 speedRatio(f32 value, f32 lo, f32 hi) {
    const f32 range = hi - lo;
    return range > 0.f ? clamp01((value - lo) / range) : 0.f;
}
inline f32 lerpf(f32 a, f32 b, f32 t) { return a + t * (b - a); }

inline Actor* resolveActor(ObjectRef ref) { return ref.isValid() ? DynamicCast<Actor>(ref.getObject()) : nullptr; }

// An empty box: merging anything into it replaces it.
inline AABB emptyBox() { return AABB(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE)); }
// Merges b into a; an empty a (min above max on an axis) is replaced.
inline void mergeBox(AABB& a, const AABB& b) {
    if (a.m_min.x > a.m_max.x || a.m_min.y > a.m_max.y)
        a = b;
    else
        a.grow(b);
}

inline AABB boxAround(const Vec2d& centre, const Vec2d& half) { return AABB(centre - half, centre + half); }

// 1 / time, MTH_HUGE for a time not above 0.
inline f32 rateOf(f32 time) { return time > 0.f ? 1.f / time : MTH_HUGE; }

inline bool teleported() {
    const CameraControllerManager* director = CameraControllerManager::instance();
    return director && director->isTeleported();
}

inline f32 screenRatio() {
    const CameraControllerManager* director = CameraControllerManager::instance();
    return director ? director->getScreenRatio() : 1.f;
}

} // namespace ingamecamera
} // namespace ZOK
