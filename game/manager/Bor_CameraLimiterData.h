#pragma once
// How far past the screen edges the heroes may go: an eject box (a hero
// reaching its border is pushed back in) and a death box (a hero left
// outside it too long dies), each a margin around the visible rectangle,
// and the constraint box of the modifier zone the camera obeys. The main
// camera fills one record a frame (Bor_EventQueryCameraLimiter); the game's
// camera director keeps it for the heroes' controllers.
//
// Serialised form, in field order: the ints and floats below one by one,
// the constraint box as its two corners.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
class CameraModifierComponent;

struct Bor_CameraLimiterData {
    // The zone's widest box and its left, right, top and bottom
    // constraint-active flags.
    void setConstraint(const CameraModifierComponent* zone);
    // The eject (death) box around the visible rectangle at depth z, held
    // inside the constraint box's active sides; false, box untouched, for a
    // depth at or behind the camera or without a camera director.
    bool getEjectAABB(f32 z, AABB& box) const;
    bool getDeathAABB(f32 z, AABB& box) const;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    // A side whose eject switch is clear lies this far outside the screen.
    static constexpr f32 FarSide = 100.f;

    i32 m_ejectEnabled = 0;
    f32 m_ejectMarginLeft = 0.f;
    f32 m_ejectMarginRight = 0.f;
    f32 m_ejectMarginTop = 0.f;
    f32 m_ejectMarginBottom = 0.f;
    i32 m_ejectLeft = 0; // the left margin is in force
    i32 m_ejectRight = 0;
    i32 m_ejectTop = 0;
    i32 m_ejectBottom = 0;
    f32 m_ejectStrength = 0.f;  // the push towards the eject box
    i32 m_ejectStateChange = 1; // a pushed hero may change state
    i32 m_deathEnabled = 0;
    f32 m_deathMarginLeft = 0.f;
    f32 m_deathMarginRight = 0.f;
    f32 m_deathMarginTop = 0.f;
    f32 m_deathMarginBottom = 0.f;
    f32 m_offscreenDeathDelay = 2.f; // seconds outside the death box before dying
    i32 m_limiterActive = 1;
    Vec2d m_constraintMin = Vec2d(0.f, 0.f);
    Vec2d m_constraintMax = Vec2d(0.f, 0.f);
    i32 m_constraintLeft = 0;
    i32 m_constraintRight = 0;
    i32 m_constraintTop = 0;
    i32 m_constraintBottom = 0;
};

} // namespace ZOK
