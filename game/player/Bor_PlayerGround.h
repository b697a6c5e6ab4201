#pragma once
// Small helpers the hero's ground movement files share: the game's material
// of an edge, unit vectors with the hero's zero rule, clamps.
#include <cmath>

#include "core/math/Vec2d.h"
#include "core/object/IRTTIObject.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace Bor_PlayerGround {

// The edge's game material as the game's class; null without one.
inline const Bor_GameMaterial_Template* edgeMaterial(const PolyLineEdge* edge) {
    if (!edge)
        return nullptr;
    return DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
}

// A material that exists and says it is not solid.
inline bool isNonSolid(const PolyLineEdge* edge) {
    const GameMaterial_Template* material = edge ? World::getGameMaterial(edge->getGameMaterial()) : nullptr;
    return material && !material->isSolid();
}

// The unit vector of v, zero when its squared length is not above 1e-10.
inline Vec2d unitOrZero(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    if (!(sq > 1e-10f))
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

inline bool isNullVector(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

inline f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// acos with its argument clamped to [-1, 1].
inline f32 acosClamped(f32 v) { return std::acos(clampf(v, -1.f, 1.f)); }

// p in the frame of a body at origin turned by angle: (p - origin) turned by -angle.
inline Vec2d toLocal(const Vec2d& p, const Vec2d& origin, f32 angle) {
    const Vec2d d(p.x - origin.x, p.y - origin.y);
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(d.x * c + d.y * s, -d.x * s + d.y * c);
}

// The polyline and edge a contact touches; false (and nothing to look at)
// for a contact on no edge or an edge that is gone.
inline bool contactEdge(const SCollidableContact& contact, PolyLine*& polyline, const PolyLineEdge*& edge) {
    polyline = nullptr;
    edge = nullptr;
    if (contact.m_edgeIndex == PhysNoEdge)
        return false;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    return polyline && edge;
}

} // namespace Bor_PlayerGround

} // namespace ZOK
