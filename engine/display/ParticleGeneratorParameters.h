#pragma once
// The data record of a particle generator: how many particles it holds and
// emits, where and how they are emitted, how they move, turn, grow, change
// colour and animate over a list of phases, and how they are drawn. Read
// positionally (one object group) inside the generator's template; each
// generator keeps its own copy, taken with BinaryClone so that the run-time
// fields at the end stay.
//
// The record also owns the per-particle phase logic (starting a phase,
// moving to the next one, drawing the values a particle blends toward) and
// the horizontal mirroring of its fields when the owner turns round. Phase
// operations draw from paramsRandomLCG().
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class CSerializerObject;
struct ParColor;
struct ZOK_Particle;

// One phase of a particle's life.
class ParPhase {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_phaseTime = 1.f;
    Color m_colorA = Color(1.f, 1.f, 1.f, 1.f);
    Color m_colorB = Color(1.f, 1.f, 1.f, 1.f);
    Vec2d m_sizeMin = Vec2d(1.f, 1.f);
    Vec2d m_sizeMax = Vec2d(1.f, 1.f);
    i32 m_animStart = -1;
    i32 m_animEnd = -1;
    f32 m_phaseTimeVariation = 0.f;
    i32 m_animStretch = 0;
    i32 m_blendToNext = 1;
};

class ParticleGeneratorParameters {
public:
    enum UpdateMode : u32 { UpdateMode_Follow = 0, UpdateMode_Complex = 1, UpdateMode_Manual = 2 };
    enum EmitShape : u32 {
        EmitShape_Direction = 0,
        EmitShape_Box = 1,
        EmitShape_Arc = 2,
        EmitShape_Sphere = 3,
        EmitShape_Hemisphere = 4
    };
    enum AngleMode : u32 { AngleMode_Free = 0, AngleMode_AlongVelocity = 1, AngleMode_Oriented = 2 };

    ParticleGeneratorParameters() {}

    // An object group around SerializeImpl (the fields in their order).
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // phaseCount = n; the list becomes n default phases.
    void setNumberPhase(u32 n);
    // The sum of phaseTime over the whole list (not only phaseCount).
    f32 computeSumPhaseTime() const;

    // The phase operations; globalColor is the generator's colour that
    // multiplies every particle colour. A particle whose phase index is not
    // in the list is left as it is.
    void initFromPhase(ZOK_Particle* p, f32 time, const Color& globalColor) const;
    // The caller has advanced p's phase already.
    void initToNextPhase(ZOK_Particle* p, f32 time, const Color& globalColor) const;
    void getDstBlend(ZOK_Particle* p, const Color& globalColor) const;

    // Horizontal mirroring: nothing when f is the current state.
    void setFlip(i32 f);

    // Colour x globalColor, each channel clamped to [0, 1], x 255 and
    // truncated.
    static ParColor packColor(const Color& color, const Color& globalColor);

    // --- serialised, in this order ---
    u32 m_maxParticles = 0;
    Color m_defaultColor = Color(1.f, 1.f, 1.f, 1.f);
    u32 m_emitCount = 1;
    Vec3d m_position;
    Vec2d m_pivot;
    f32 m_speed = 1.f;
    Vec3d m_direction;
    Vec3d m_acceleration;
    Vec3d m_extraAcceleration;
    f32 m_depth = 0.f;
    i32 m_useZAsDepth = 1;
    f32 m_speedVariation = 1.f;
    f32 m_velocityFactor = 1.f;
    f32 m_emitPeriod = 0.05f;
    f32 m_reservedFloat1 = 1.f;
    Angle m_angle;
    Angle m_angleVariation;
    Angle m_angularSpeed;
    Angle m_angularSpeedVariation;
    f32 m_wanderDelay = 0.f;
    u32 m_phaseCount = 1;
    f32 m_depthOffset = 0.f;
    f32 m_spawnRadiusMax = 1.f;
    f32 m_spawnRadiusMin = 0.f;
    Vec3d m_directionScale = Vec3d(1.f, 1.f, 1.f);
    Vec3d m_directionTilt;
    i32 m_velocityAlongDirection = 1;
    AABB m_spawnBox;
    AABB m_boundingBox;
    u32 m_angleMode = 0;
    u32 m_uvMode = 0;
    i32 m_uniformSize = 0;
    i32 m_depthStacking = 0;
    i32 m_useImpostor = 0;
    i32 m_drawImpostor = 0;
    u32 m_impostorWidth = 128;
    u32 m_impostorHeight = 128;
    f32 m_reservedFloat2 = 0.09f;
    u32 m_depthJitterCount = 5;
    i32 m_mirrorU = 0;
    i32 m_mirrorV = 0;
    Angle m_emitAngleMin = Angle(-6.2831854820251465f);
    Angle m_emitAngleMax = Angle(6.2831854820251465f);
    i32 m_flipAngleOffset = 1;
    i32 m_flipAngle = 1;
    i32 m_flipAngularSpeed = 1;
    i32 m_flipPivot = 1;
    i32 m_flipUVMode = 1;
    i32 m_flipEmitArc = 1;
    i32 m_flipReserved2 = 1;
    i32 m_flipAcceleration = 1;
    i32 m_flipOrientation = 0;
    u32 m_arcDivisions = 0;
    Angle m_arcJitter;
    i32 m_useMatrix = 0;
    i32 m_usePhaseColorAndSize = 1;
    i32 m_localSpace = 0;
    Vec2d m_localOffset;
    i32 m_disableLight = 0;
    Vector<ParPhase> m_phases;
    u32 m_blendMode = 2;
    u32 m_emitShape = 0;
    u32 m_updateMode = 1;

    // --- run-time, not serialised (copies through serialisation keep them) ---
    AABB m_workingBox;
    f32 m_phaseTimeScale = 1.f;
    ResourceID m_texture;
    i32 m_flipped = 0;
    i32 m_flipBoundingBox = 1;
};

} // namespace ZOK
