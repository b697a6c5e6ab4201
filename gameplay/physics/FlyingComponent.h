#pragma once
// Steers a flying actor towards a target by adding forces to its mover.
// Fly mode: the heading turns smoothly towards the target, kept inside an
// angle band from the horizontal, with detour legs when the band clamps.
// Land mode: the actor walks along the surface it touched, stands on it,
// goes round an edge end when the target lies behind, and takes off when
// the target is ahead and the surface is gone. Collisions push it away.
//
// Angles are radians; headings and the displayed angle stay in [0, 2pi).
// The polyline of the last contact is kept by reference and resolved at
// each use. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PolyLine;
class StickToPolylinePhysComponent;
class FlyingComponent_Template;

class FlyingComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FlyingComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FlyingComponent, MemoryId::mId_Factory)

public:
    enum MoveMode : i32 { MoveMode_Land = 0, MoveMode_Fly = 1 };

    FlyingComponent();
    ~FlyingComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Debug target, environment, move.
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // EventCollide pushes the mover away from the collider.
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    void MoveTo(const Vec2d& pos) { m_target = pos; }
    void MoveModeChange(i32 mode);
    void EnvironmentEvaluation();
    void MoveUpdate(f32 dt);
    void FlyModeCompute(f32 dt);
    void LandModeCompute(f32 dt);
    void FlyModeInitialize() { m_detour = 0; }
    void LandModeInitialize();
    void MoveUpdate_WithPhysic(f32 dt);
    void MoveUpdate_Normal(f32 dt);

    // acos(d.x), negated unless d.y > 0.
    static f32 angleOf(const Vec2d& unit);
    // Into [0, 2pi) by remainder; a non-finite angle becomes 0.
    static f32 wrapAngle(f32 angle);
    // Stored angle a towards wanted w (previous wanted p, updated to w).
    void blendAngle(f32& a, f32 w, f32& p, f32 dt) const;

    const FlyingComponent_Template* getFlyingTemplate() const;
    StickToPolylinePhysComponent* getMover() const { return m_mover; }
    i32 getMoveMode() const { return m_moveMode; }
    const Vec2d& getTarget() const { return m_target; }
    const Vec2d& getMoveDir() const { return m_moveDir; }
    const Vec2d& getForce() const { return m_force; }
    const Vec2d& getExtraForce() const { return m_extraForce; }
    f32 getHeading() const { return m_heading; }
    f32 getAngle() const { return m_angle; }
    const Vec2d& getAimPoint() const { return m_aimPoint; }
    f32 getAimDistance() const { return m_aimDistance; }
    i32 isAroundCorner() const { return m_aroundCorner; }
    const Vec2d& getCornerPoint() const { return m_cornerPoint; }
    const Vec2d& getDetourPoint() const { return m_detourPoint; }
    i32 isDetour() const { return m_detour; }
    const Vec2d& getGroundDir() const { return m_groundDir; }
    const Vec2d& getLandDir() const { return m_landDir; }
    i32 isOnPolyline() const { return m_onPolyline; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    const ObjectRef& getPolylineRef() const { return m_polyline; }
    void setHeading(f32 heading) { m_heading = heading; }

private:
    void applyFacing(bool flipped);

    StickToPolylinePhysComponent* m_mover;
    f32 m_angle;
    f32 m_angleTarget;
    Vec2d m_target;
    Vec2d m_moveDir;
    Vec2d m_force;
    Vec2d m_extraForce;
    f32 m_heading;
    f32 m_headingTarget;
    Vec2d m_aimPoint;
    f32 m_aimDistance;
    i32 m_moveMode;
    Vec2d m_contactPos;
    Vec2d m_groundDir; // the contact normal, into the surface
    u32 m_edgeIndex;
    ObjectRef m_polyline; // resolved at each use
    i32 m_onPolyline;
    i32 m_aroundCorner;
    Vec2d m_cornerPoint;
    Vec2d m_detourPoint;
    i32 m_detour;
    Vec2d m_landDir;
};

// A debug block, then turn time, maximum speed, maximum and minimum fly
// angles, detour distance.
class FlyingComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FlyingComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FlyingComponent_Template, MemoryId::mId_Factory)

public:
    struct FlyingComponentDebugData {
        i32 m_enabled = 0;
        StringID m_waypoint;
        i32 m_followPlayer = 0;
        f32 m_collisionForce = 0.f;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FlyingComponent::GetClassCRCStatic(); }

    f32 m_turnTime = 1.f; // seconds
    f32 m_maxSpeed = 0.f;
    f32 m_maxFlyAngle = 1.5707964f;
    f32 m_minFlyAngle = 0.f;
    f32 m_detourDistance = 0.f; // 0: no detours
    FlyingComponentDebugData m_debug;
};

} // namespace ZOK
