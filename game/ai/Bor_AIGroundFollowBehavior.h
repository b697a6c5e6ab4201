#pragma once
// A ground walker that follows a target actor: it keeps turning towards the
// target, walks with the roam's wall, hole and slope tests (a hole it
// cannot drop into is jumped over with the roam's jumpUp), side-steps so
// that several followers keep their squad's spacing, shows "BackPedaling"
// while it walks away from the target, and gives up when the target goes
// or is farther than giveUpRange. The owning AI component writes the
// target before activating it and learns of the give-up through
// onBehaviorFinished.
//
// Bor_AIGroundFollowBehavior_Template's fields, after the roam template's:
// the detect and giveUp action slots, giveUpRange, then pushedMoveDelay and
// moveStopDelay (seconds).
//
// Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"

namespace ZOK {

class Bor_SquadMemberData;

class Bor_AIGroundFollowBehavior_Template : public Bor_AIGroundRoamBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundFollowBehavior_Template, Bor_AIGroundRoamBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundFollowBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGroundFollowBehavior_Template() {}
    ~Bor_AIGroundFollowBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_detect = nullptr; // owned
    AIAction_Template* m_giveUp = nullptr; // owned
    f32 m_giveUpRange = 10.f;
    f32 m_pushedMoveDelay = 1.f; // seconds
    f32 m_moveStopDelay = 1.f;   // seconds
};

class Bor_AIGroundFollowBehavior : public Bor_AIGroundRoamBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundFollowBehavior, Bor_AIGroundRoamBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundFollowBehavior, MemoryId::mId_Factory)

public:
    // Walking away from the target (int input).
    static constexpr u32 BackPedalingInputId = 0x5D820560u;

    Bor_AIGroundFollowBehavior();
    ~Bor_AIGroundFollowBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;
    // No idle delay and no fall test: the target, the facing, the squad.
    void updateIdle(f32 dt) override;
    // The roam's tests (the stuck timer restarted first), then the facing
    // and the squad; true when nothing acted.
    bool updateMove(f32 dt) override;
    // A u-turn when the target is on the other side, else idle.
    void startIdle() override;

    // True when it gave up: the target is gone or beyond giveUpRange.
    bool checkTarget(f32 dt);
    void avoidOtherActors();

    const Bor_AIGroundFollowBehavior_Template* getFollowTemplate() const;
    const ObjectRef& getFollowTarget() const { return m_followTarget; }
    void setFollowTarget(const ObjectRef& target) { m_followTarget = target; }
    AIAction* getDetectAction() const { return m_detect; }
    AIAction* getGiveUpAction() const { return m_giveUp; }
    bool isTargetOnLeft() const { return m_targetOnLeft; }
    bool isPushed() const { return m_pushed; }
    f32 getAvoidTimer() const { return m_avoidTimer; }
    // The squad record used instead of the actor's own (tests, and actors
    // whose record is kept elsewhere).
    void setSquadMember(Bor_SquadMemberData* member) { m_squadMember = member; }
    void setPushFactor(f32 factor) { m_pushFactor = factor; }

protected:
    void giveUp();
    void refreshTargetSide(const Actor* target);
    // The record set for tests, else the actor's own in the manager (null
    // when it has none).
    Bor_SquadMemberData* squadMember() const;

    AIAction* m_detect;
    AIAction* m_giveUp;
    ObjectRef m_followTarget;
    bool m_targetOnLeft;
    Bor_SquadMemberData* m_squadMember;
    f32 m_pushFactor;
    f32 m_avoidTimer; // seconds
    bool m_pushed;
};

} // namespace ZOK
