#pragma once
// The follow camera of the levels. Every camera subject of the director
// (usually the players) gets a Controller: a small follow camera with a dead
// zone the subject pushes only at its edges, a camera base trailing the zone
// with speed-dependent smoothing and a jump hold on y, and a look-ahead in
// the direction the subject faces. The component averages the controllers
// by their fade weights, zooms out so every framed subject stays visible,
// shifts the target towards a subject leaving the widest view, takes its
// tuning from the modifier zone the subjects stand in (cross-faded across
// border strips) and keeps the view inside a constraining zone's edges.
//
// Smoothing is per frame (factors), timed transitions run a cursor through
// the ease curve. A teleport of the director snaps everything.
//
// Template record: the three base camera fields, then one object group with
// the default tuning (CamModifier_Template). The component stores nothing.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/CamModifier.h"
#include "engine/curves/BaseCurveParams.h"

namespace ZOK {

class CameraModifierComponent;
class InGameCameraComponent_Template;

class InGameCameraComponent : public BaseCameraComponent, public TemplateSingleton<InGameCameraComponent> {
    ZOK_DECLARE_CLASS_CRC(InGameCameraComponent, BaseCameraComponent)
    ZOK_DECLARE_CREATE_NEW(InGameCameraComponent, MemoryId::mId_ConfigTemplate)

public:
    // What the concrete camera tells about a subject each frame.
    struct SubjectStance {
        // Companions take this frame's values, then the per-frame fields clear.
        void initSubjectStance();
        // Clears the U-turn and lock position, then initSubjectStance.
        void resetSubjectStance();

        ObjectRef subject;
        Vec2d lookDir;
        i32 isSupported = 0;
        i32 justLeftSupport = 0;
        i32 justLanded = 0;
        i32 isHanging = 0;
        i32 isUTurn = 0;
        i32 wasUTurn = 0;
        i32 isWallSliding = 0;
        i32 wasWallSliding = 0;
        Vec2d moveInput;
        i32 isJumping = 0;
        i32 wasJumping = 0;
        i32 isPlayer = 0;
        i32 hasLockPosition = 0;
        i32 hadLockPosition = 0;
        Vec2d lockPosition;
        Vec2d previousLockPosition;
        Vec2d windForce;
        i32 isLead = 0;
    };

    // The follow camera of one subject.
    struct Controller {
        void teleport(const Vec3d& p);
        // setZone, setScreenBase, initRayCastCollisionDown, setCameraBase,
        // setCameraTarget.
        void update(f32 dt);
        void setSubject(f32 dt);
        void setZone();
        void setZoneAABB();
        void setZoneOffsetX();
        void setZoneOffsetY();
        void setScreenBase();
        void setCameraBase();
        void setCameraBasePositionYDest();
        void setCameraTarget(f32 dt);
        void resetCameraTargetDecentering();
        f32 getCameraTargetDecenteringDestinationX();
        void setCameraTargetDecenteringDirectionX(f32 unused);
        void initRayCastCollisionDown();
        int isRayCastCollisionDown();
        int isRayCastCollisionUp();

        InGameCameraComponent* component = nullptr;
        f32 weight = 0.f;
        f32 weightCursor = 0.f;
        f32 weightDest = 0.f;
        f32 fadeInRate = 0.f;
        f32 coastCursor = 1.f;
        i32 keepFraming = 0;
        SubjectStance stance;
        AABB subjectAABB;
        Vec2d subjectPrevCenter;
        Vec2d subjectSpeed;
        Vec2d subjectCenter;
        f32 subjectDepth = 0.f;
        f32 lockBlend = 0.f;
        i32 isMain = 0;
        i32 wasMain = 0;
        AABB zoneAABB;
        Vec2d zoneOffset;
        Vec2d zoneSpeedScaled;
        Vec2d zoneSpeed;
        Vec2d zoneCenter;
        AABB screenAABB;
        f32 screenBaseY = 0.f;
        f32 screenBaseHeight = 0.f;
        f32 riseThreshold = 0.f;
        f32 subjectHeightOnScreen = 0.f;
        f32 screenLowRatio = 0.f;
        AABB targetScreenAABB;
        Vec3d cameraBase;
        Vec3d cameraBaseDest;
        Vec3d cameraBaseSpeed;
        Vec2d cameraBaseSmoothSpeed;
        Vec2d cameraBaseBlend;
        i32 isJumpHold = 0;
        f32 cameraBaseYBlendByDistance = 0.f;
        Vec3d cameraTarget;
        Vec3d cameraTargetPrev;
        Vec3d cameraTargetSpeed;
        Vec2d decentering;
        Vec2d decenteringDest;
        Vec2d decenteringDestSpeed;
        Vec2d decenteringSpeed;
        Vec2d decenteringDirection;
        Vec2d decenteringDirectionInput;
        Vec2d decenteringSmoothAbsSpeed;
        Vec2d decenteringSmoothSpeed;
        Vec2d decenteringBlend;
        Vec2d decenteringInertia;
        Vec2d decenteringRatio;
        Vec2d rayDownHit;
        f32 rayDownLength = 0.f;
        i32 rayDownHasHit = 0;
    };

    typedef Vector<Controller, MemoryId::mId_Vector> ControllerList;

    InGameCameraComponent();
    // Clears the tunings; the instance pointer only when it names this camera.
    ~InGameCameraComponent() override;

    // The base's registration, the tunings and rates from the template, the
    // director's default depth; a teleport onto the first subject when the
    // director has a player subject.
    void onActorLoaded(Pickable::HotReloadType type) override;

    // --- camera controller ---
    f32 getCameraFocale() const override;
    void teleport(const Vec3d& point) override;
    Vec3d getCameraPosition() const override { return m_realPosition; }
    f32 getDepth() const override { return m_realDepth; }
    void onManagerUpdate(f32 dt) override;
    CameraModifierComponent* getCameraModifier() const override;

    // Hooks of the game's cameras; nothing and 0 here.
    virtual void setSubjectStance(SubjectStance* stance) {}
    virtual int isPlayingPageSequence(ObjectRef subject) { return 0; }
    virtual int isPlayingShooter(ObjectRef subject) { return 0; }

    // instance(): the last in-game camera loaded, or null.
    // The dead-zone value the depth drove last, shared by every camera.
    static const Vec2d& getSharedNeutralZone() { return s_neutralZoneByDepth; }
    static void resetSharedNeutralZone() { s_neutralZoneByDepth = Vec2d(); }

    // --- controllers ---
    void addControllers();
    void removeControllers();
    void setControllersSubject(f32 dt);
    int setMainController();
    void setControllersPosition(f32 dt);
    void setControllersWeight(f32 dt);

    // --- framing ---
    void setScreenReal();
    // Half width and half height seen at that depth with the current focale.
    void setScreenAABBLongBy2(Vec2d& out, f32 depth) const;
    void projectAABB(AABB& box, f32 fromDepth, f32 toDepth) const;
    void setModifiers();
    void blendingModifiers();
    void updateModifiers();
    void setZoneNeutral(f32 dt);
    void setCameraTargetAverage(f32 dt);
    void updateVisibility(f32 dt);
    Vec2d getVisibilityOffset() const;
    void setVisibilityOffset(f32 dt);
    void setDezoomDest(f32 dt);
    void setDezoomCur(f32 dt);
    void setCameraReal(f32 dt);

    // Up/down offset and the depth clamp of a freshly chosen tuning.
    void prepareDest(CamModifierUpdate& update) const;

    // --- constraints ---
    void setModifierConstraint();
    void resetConstraints();
    void updateConstraints(f32 dt);
    void setConstraintAABB();
    void setConstraintMatchView();
    void setConstraintTimeCoeffOnEnter();
    void setConstraintTimeOnEnterX();
    void setConstraintTimeOnEnterY();
    void testConstraintExtendedAxeX();
    void testConstraintExtendedAxeY();
    void setConstraintX();
    void setConstraintY();
    void setConstraintZ();
    void resetConstraintZ();

    // One line for the program's frame report: "follow N subject(s) at X Y".
    String8 getReportText() const;

    const InGameCameraComponent_Template* getInGameCameraTemplate() const;
    // The template's tuning, or the defaults without a template.
    const CamModifier_Template& getTemplateModifier() const;
    // The tuning fields the update record does not carry, from the record's
    // template (the camera's own without one).
    const CamModifier_Template& currentTemplate() const;
    f32 ease(f32 t) const { return m_easeCurve.getValue(t); }

    // --- state, read by the controllers and by tests ---
    CamModifierUpdate m_modifierCurrent, m_modifierTarget, m_modifierDest, m_modifierBorder;
    // The tuning as the zones leave it (the template's outside every zone),
    // before the frame's depth cap: a zone writes only what it imposes, the
    // rest carries over from the zones before. m_modifierDest is this record
    // with the frame's cap and up/down offset.
    CamModifierUpdate m_zoneTuning;
    i32 m_subjectCount = 0;
    i32 m_subjectCountPrev = 0;
    i32 m_subjectRising = 0;
    i32 m_subjectBoosted = 0;
    ControllerList m_controllers;
    Controller* m_mainController = nullptr;
    i32 m_hasLeadController = 0;
    f32 m_subjectPlaneZ = 0.f;
    Vec2d m_neutralZone = Vec2d(0.2f, 0.3f);
    AABB m_subjectsAABB;
    f32 m_subjectsDepth = MTH_HUGE;
    AABB m_targetScreenAABB;
    Vec3d m_cameraTarget, m_cameraTargetPrev, m_cameraTargetSpeed;
    f32 m_driftTime = 1.f;
    f32 m_driftRate = 0.f;
    f32 m_dezoomDest = 0.f, m_dezoomCur = 0.f, m_dezoomCurSpeed = 0.f, m_dezoomMid = 0.f, m_dezoomMidSpeed = 0.f,
        m_dezoomTarget = 0.f, m_dezoomTimer = 0.f;
    AABB m_realScreenAABB;
    Vec2d m_screenHalfSize = Vec2d(1.f, 1.f);
    f32 m_realDepth = 13.f;
    Vec3d m_realPosition;
    i32 m_modifierChanged = 0;
    CameraModifierComponent* m_currentZone = nullptr;
    ObjectRef m_currentZoneRef;
    f32 m_borderWeight = 1.f;
    f32 m_maxDepth = MTH_HUGE;
    LogisticParams m_easeCurve; // input window -10 .. 10
    f32 m_zoomScale = 1.f;
    AABB m_normalViewAABB, m_maxDezoomAABB, m_subjectVisibilityAABB;
    Vec2d m_visibilityOffset, m_visibilityOffsetStart, m_visibilityOffsetPrev, m_visibilityOffsetSpeed;
    f32 m_visibilityOffsetCursor = 1.f;
    f32 m_visibilityOffsetRate = 1.f;
    f32 m_extraDepthCur = 0.f, m_extraDepthStart = 0.f, m_extraDepthCursor = 0.f;
    Vec2d m_visibilitySize, m_visibilitySizeStart, m_visibilityMargin;
    f32 m_visibilityCursor = 1.f;
    f32 m_invDt = 1.f;
    // 1 / the template's time, MTH_HUGE for a time not above 0.
    f32 m_subjectFadeInRate = MTH_HUGE;
    f32 m_subjectFadeOutRate = MTH_HUGE;
    f32 m_subjectLeaveDriftRate = MTH_HUGE;
    f32 m_noSubjectDriftRate = MTH_HUGE;

    // Constraint state.
    CameraModifierComponent* m_constraintZone = nullptr;
    ObjectRef m_constraintZoneRef;
    i32 m_constraintChanged = 0;
    i32 m_constraintLost = 0;
    AABB m_zoneAABB;
    AABB m_constraintAABB;
    AABB m_viewAABB;
    Vec3d m_enterRate;
    f32 m_enterTimeLeft = 0.f, m_enterTimeRight = 0.f, m_enterTimeBottom = 0.f, m_enterTimeTop = 0.f,
        m_enterTimeZ = 0.f;
    Vec3d m_releaseStart;
    Vec3d m_releaseSpeed;
    Vec3d m_constraintOffset;
    Vec3d m_constraintOffsetPrev;
    i32 m_followLeft = 0, m_followRight = 0, m_followBottom = 0, m_followTop = 0;
    Vec3d m_releaseTime;
    Vec3d m_releaseRate;
    i32 m_matchViewX = 0, m_matchViewY = 0;
    f32 m_extraDepth = 0.f;
    f32 m_extraDepthPrev = 0.f;

private:
    // Reads the actor's zone reference again; null when the actor has gone.
    static CameraModifierComponent* resolveZone(ObjectRef ref);
    // Every controller rebuilt from the director's subject list.
    void rebuildControllers();

    static inline Vec2d s_neutralZoneByDepth = Vec2d();
};

class InGameCameraComponent_Template : public BaseCameraComponent_Template {
    ZOK_DECLARE_CLASS_CRC(InGameCameraComponent_Template, BaseCameraComponent_Template)
    ZOK_DECLARE_CREATE_NEW(InGameCameraComponent_Template, MemoryId::mId_Factory)

public:
    InGameCameraComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return InGameCameraComponent::GetClassCRCStatic(); }

    CamModifier_Template m_camModifier;
};

} // namespace ZOK
