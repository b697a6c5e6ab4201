#pragma once
// The locomotion controller of walking AIs. Behaviours, actions and tree
// leaves state wishes for the frame (m_moveInput, m_jumpRequested,
// m_airJumpAllowed, m_sprint, m_disablePhysics, m_wallRun, a swim polyline,
// a jump to a target) and the controller turns them into forces, speeds and
// positions on the actor's polyline mover: walking along the stuck edge
// with a force ramp and slope efficiency, air steering and jumps held
// longer by holding, swimming with water friction, floating and a rotation
// spring, scripted jumps along a Bézier arc to a target (retargetable), and
// a slow-down behind actors moving the same way. The per-frame wishes are
// cleared at the end of every Update.
//
// A zero span in the data means complete: a jump-to-target of duration 0
// lands at once (u = 1), equal hold or friction speeds give the end factor;
// with a frame time not above 0 (a paused frame) no force is added from a
// speed difference and the mover's speed is kept.
//
// GroundAIControllerComponent_Template's record: 37 floats in the order of
// the fields below (two of them are not read). Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "gameplay/ai/BaseAIControllerComponent.h"

namespace ZOK {

class AnimLightComponent;
class PhantomComponent;
class StickToPolylinePhysComponent;

class GroundAIControllerComponent_Template : public BaseAIControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(GroundAIControllerComponent_Template, BaseAIControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(GroundAIControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_walkForce = 500.f;
    f32 m_walkMaxSpeed = 5.43f;
    f32 m_slopeAngleStart = 0.785398f; // radians
    f32 m_slopeAngleEnd = 1.16937f;    // radians
    f32 m_slopeEfficiencyStart = 1.f;
    f32 m_slopeEfficiencyEnd = 0.f;
    f32 m_moveRampStart = 0.f;
    f32 m_moveRampTime = 1.f; // seconds, and the multiplier at the end of the ramp
    f32 m_unused9 = 0.5f;
    f32 m_airForce = 500.f;
    f32 m_airMaxSpeed = 5.f;
    f32 m_airDeceleration = 2.f;
    f32 m_jumpHoldSpeedMin = 4.f;
    f32 m_jumpHoldSpeedMax = 10.f;
    f32 m_jumpHoldGravityCancelMin = 0.f;
    f32 m_jumpHoldGravityCancelMax = 0.92f;
    f32 m_swimFrictionSpeedMin = 4.f;
    f32 m_swimFrictionSpeedMax = 10.f;
    f32 m_swimFrictionMaxFactor = 10.f;
    f32 m_swimSurfaceDistance = 2.f;
    f32 m_swimAcceleration = 8.f;
    f32 m_swimMaxSpeed = 3.f;
    f32 m_swimRotationStiffness = 50.f;
    f32 m_swimRotationDamping = 10.f;
    f32 m_jumpForce = 630.f;
    f32 m_jumpToTargetHeightStart = 5.f;
    f32 m_jumpToTargetHeightEnd = 5.f;
    f32 m_jumpToTargetCurveStart = 0.3f;
    f32 m_jumpToTargetCurveEnd = 0.85f;
    f32 m_jumpToTargetSpeed = 20.f;  // units per second
    f32 m_jumpToTargetMinTime = 1.f; // seconds
    f32 m_avoidanceDistance = 0.8f;
    f32 m_avoidanceSpeedMin = 0.8f;
    f32 m_avoidanceSpeedMax = 0.9f;
    f32 m_unused35 = 1.f;
    f32 m_sprintSpeedFactor = 2.f;
    f32 m_sprintRampTime = 1.2f; // seconds
    f32 m_notSerialized = 0.1f;
};

class GroundAIControllerComponent : public BaseAIControllerComponent {
    ZOK_DECLARE_CLASS_CRC(GroundAIControllerComponent, BaseAIControllerComponent)
    ZOK_DECLARE_CREATE_NEW(GroundAIControllerComponent, MemoryId::mId_ConfigTemplate)

public:
    enum NavMode : int { NavMode_None = 0, NavMode_Ground = 1, NavMode_Swim = 2, NavMode_JumpToTarget = 3 };

    GroundAIControllerComponent();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // --- operations added here, in slot order ---
    virtual void updateMoveTargetMultiplier(f32 dt, int moving);
    virtual f32 getWalkMaxSpeed() const;

    void jumpToTarget(const Vec3d& target);
    void resetJumpToTarget();
    void setSwimingPolylineData(ObjectRef polyline, u32 edgeIndex, f32 surfaceRelPos, int floatAtSurface);

    const GroundAIControllerComponent_Template* getTemplate() const;
    StickToPolylinePhysComponent* getMover() const;
    // Distance walked while stuck to an edge, for reports.
    f32 getWalkedDistance() const { return m_walkedDistance; }

    // --- per-frame wishes, written by behaviours and actions ---
    // (setMoveInputs, the base's, sets this frame's and the previous
    // frame's move input both.)
    int m_jumpRequested;
    int m_airJumpAllowed;
    int m_disablePhysics;
    int m_wallRun;
    int m_sprint;

    // --- state, public for the tests and the leaves that read it ---
    AnimLightComponent* m_animLightComponent;
    PhantomComponent* m_phantomComponent;
    f32 m_moveTimer;
    f32 m_moveTargetMultiplier;
    int m_avoiding;
    f32 m_avoidanceTimer;
    f32 m_avoidanceSpeedFactor;
    int m_navMode;
    int m_requestedNavMode;
    ObjectRef m_swimPolyline;
    f32 m_swimMaterialFactor;
    u32 m_swimEdgeIndex;
    f32 m_swimSurfaceRelPos;
    Vec2d m_swimSpeed;
    f32 m_swimTargetRotation;
    f32 m_swimAngularSpeed;
    int m_swimFloat;
    int m_swimAtSurface;
    Vec3d m_jumpStart;
    Vec3d m_jumpTarget;
    Vec2d m_jumpLastPos;
    f32 m_jumpTime;
    f32 m_jumpDuration;
    f32 m_sprintTimer;

    // The steps of a frame, public for the tests.
    void setNavMode();
    void checkAvoidance();
    void updateMoveGround(f32 dt);
    void updateMoveAir(f32 dt);
    void updateMoveSwim(f32 dt);
    void updateControlledJump(f32 dt);
    void performJump();
    void clearFrame();

private:
    void addForce(const Vec2d& force);
    Vec2d gravityDir() const;
    void swimingUpdateAirFriction();
    void swimingUpdatePolyData();
    Vec2d swimGetFloatForce() const;
    Vec2d swimGetSwimForce(f32 dt, const Vec2d& dir, f32 len);
    void setSwimTargetRotation(f32 angle) { m_swimTargetRotation = angle; }
    void resetSwimTargetRotation();
    void swimUpdateRotation(f32 dt);

    f32 m_walkedDistance;
};

} // namespace ZOK
