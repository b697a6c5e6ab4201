#pragma once
// A swing point: a hub with up to four animated arms that reach for the
// players nearby. A player who touches the actor's player detector within
// the arc below the swing is latched (Bor_EventSwingLatch: the player's swing
// state then swings around the actor and tells this component each frame
// where its hand is); one arm holds that hand until the player lets go
// (Bor_EventSwingDetach), after which the player is ignored for a while.
// Arms without a player fold back to their rest angles. The component only
// drives the arms' data and animation inputs.
//
// Bor_SwingComponent_Template's record, in order: swing length (1), maximum
// swing angle (an angle, pi/2: half-width of the arc), gravity multiplier
// (1), memory duration (2 s), detect range (5), maximum arm length (3), arm
// length stiffness (10) and damping (1), arm angle stiffness (5) and damping
// (1), grasp blend duration (0.1 s), arm count (1; capped to the number of
// players, 0 for none), arm rest angles (angles under "VAL": pi/4, 3pi/4,
// 5pi/4, 7pi/4; an arm past the list rests at 0). The component stores no
// field; nothing is kept in checkpoints. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class Actor;
class AnimatedComponent;
class AnimGameplayEvent;
class Bor_EventSwingDetach;
class PlayerDetectorComponent;

class Bor_SwingComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SwingComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwingComponent_Template, MemoryId::mId_Factory)

public:
    typedef Vector<Angle, MemoryId::mId_Vector> AngleList;

    Bor_SwingComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_swingLength = 1.f;
    Angle m_maxSwingAngle = Angle(1.5707964f);
    f32 m_gravityMultiplier = 1.f;
    f32 m_memoryDuration = 2.f; // seconds
    f32 m_detectRange = 5.f;
    f32 m_maxArmLength = 3.f;
    f32 m_armLengthStiffness = 10.f;
    f32 m_armLengthDamping = 1.f;
    f32 m_armAngleStiffness = 5.f;
    f32 m_armAngleDamping = 1.f;
    f32 m_graspBlendDuration = 0.1f; // seconds
    u32 m_armCount = 1;
    AngleList m_armRestAngles;
};

class Bor_SwingComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_SwingComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SwingComponent, MemoryId::mId_Factory)

public:
    // Arm states; the values are the animation's. 1 and 2 are never entered.
    enum ArmState : i32 {
        ArmState_None = 0, // not in use
        ArmState_Idle = 3,
        ArmState_Opening = 4,
        ArmState_Open = 5,
        ArmState_Closing = 6,
    };
    static constexpr u32 MaxArms = 4;
    static constexpr u32 NoInput = 0xFFFFFFFFu;

    struct ArmData {
        i32 m_state = ArmState_None;
        ObjectRef m_target; // followed or held; invalid for none
        f32 m_length = 0.f;
        f32 m_angle = 0.f; // radians
        f32 m_lengthSpeed = 0.f;
        f32 m_angleSpeed = 0.f;
        Vec2d m_graspPoint = Vec2d(0.f, 0.f); // the held hand, world; zero for none
        f32 m_graspBlendTime = 0.f;
        f32 m_shownLength = 0.f;
        f32 m_shownAngle = 0.f;
        i32 m_latched = 0;
    };
    struct MemoryEntry {
        ObjectRef m_player;
        f32 m_timeLeft = 0.f; // seconds
    };
    typedef Vector<ArmData, MemoryId::mId_Vector> ArmList;

    ~Bor_SwingComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void updateAnimInput() override;

    // Where a player holds the swing this frame (the player's swing state).
    virtual void setPlayerGraspPoint(const Vec2d& point, ObjectRef player);

    void checkNewSwing();
    void updateMemory(f32 dt);
    void updateArms(f32 dt);
    void processDetachEvent(const Bor_EventSwingDetach* event);
    void processAnimEvent(const AnimGameplayEvent* event);
    void processArmTransitionFinished(u32 arm);
    bool isInMem(const ObjectRef& player) const;

    // The direction angle of d: acos of its normalised x, negative below the
    // x axis; 0 for a vector of no length.
    static f32 directionAngle(const Vec2d& d);
    // The blended arm locks onto its target: the speeds that would have
    // taken it there within the frame (kept as they are for a frame of no
    // time), then the target angle and length.
    static void lockArm(ArmData& arm, f32 targetAngle, f32 targetLength, f32 frameTime);
    // a kept within the arc below the swing.
    f32 clampAngleInRange(f32 a) const;
    // The rest angle of that arm; 0 past the template's list.
    f32 getRestAngle(u32 arm) const;

    const ArmList& getArms() const { return m_arms; }
    ArmList& getArms() { return m_arms; }
    u32 getMemoryCount() const { return m_memoryCount; }
    const MemoryEntry& getMemory(u32 i) const { return m_memory[i]; }
    u32 getArmsInUse() const { return m_armsInUse; }
    static const char* getArmStateName(i32 state);

private:
    const Bor_SwingComponent_Template* getSwingTemplate() const;
    bool isActorInDetectRange(const Actor* actor) const;
    // A player the arms may follow: there, in this depth range, alive.
    bool isFollowable(const Actor* player) const;
    void updatePointingArm(ArmData& arm, u32 index, f32 dt, bool clamp);
    void updateAttachedArm(ArmData& arm, u32 index, f32 dt) { updatePointingArm(arm, index, dt, false); }
    void updateIdleArm(ArmData& arm, u32 index, f32 dt);
    void updateArmAnimState(ArmData& arm);
    void releaseTarget(ArmData& arm);
    void angleSpring(ArmData& arm, f32 target, f32 dt) const;

    PlayerDetectorComponent* m_detector = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
    MemoryEntry m_memory[MaxArms];
    u32 m_memoryCount = 0;
    ArmList m_arms;
    u32 m_armsInUse = 0;
    u32 m_armStateInputs[MaxArms] = {NoInput, NoInput, NoInput, NoInput};
    u32 m_armAngleInputs[MaxArms] = {NoInput, NoInput, NoInput, NoInput};
    u32 m_armMovingInputs[MaxArms] = {NoInput, NoInput, NoInput, NoInput};
    u32 m_allArmsInput = NoInput;
    bool m_inputsResolved = false;
    u32 m_allArmsFlag = 0; // written to its input each frame; nothing changes it
};

} // namespace ZOK
