#pragma once
// An enemy that vacuums as the shooter player does: it embeds a vacuum skill
// and runs three actions (wait, vacuum, spit), the one to run asked by
// Bor_EventShooterVacuumBhvChangeState (0 wait, 1 vacuum, 2 spit; 3 and above
// ignored). The suction starts with the vacuum action, or at the vacuum
// marker when the template names one; the spit action spits one stacked
// actor at each spit marker and, when it ends with entries left, asks for
// the next spit. Asked to wait during a suction, the vacuum winds down: no
// more stims, the actors already accepted are pulled in and swallowed, then
// it stops. An actor's geyser platform, when it has one, opens with the
// suction, follows the vacuum's outline and closes with it.
//
// A request waits while the animated component's blend transition runs and
// while the spit action plays. A deactivation that arrives while a stop walks
// the aspiration list defers the skill's reset to the end of that stop.
//
// Bor_AIShooterVacuumBehavior_Template's fields, after the behaviour name:
// the vacuum skill's template (one group), the wait, vacuum and spit actions
// (tagged action templates), the spit marker, the mouth bone, the local spit
// direction ((0, 0) means (1, 0)) and the vacuum marker.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class ActorComponent;

class Bor_AIShooterVacuumBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterVacuumBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterVacuumBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterVacuumBehavior_Template() = default;
    ~Bor_AIShooterVacuumBehavior_Template() override;
    Bor_AIShooterVacuumBehavior_Template(const Bor_AIShooterVacuumBehavior_Template&) = delete;
    Bor_AIShooterVacuumBehavior_Template& operator=(const Bor_AIShooterVacuumBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    VacuumSkill_Template m_vacuum;
    AIAction_Template* m_waitAction = nullptr;   // owned
    AIAction_Template* m_vacuumAction = nullptr; // owned
    AIAction_Template* m_spitAction = nullptr;   // owned
    StringID m_spitMarker;
    StringID m_mouthBone;
    Vec2d m_spitDirection = Vec2d(0.f, 0.f);
    StringID m_vacuumMarker; // invalid: the suction starts with the vacuum action
};

class Bor_AIShooterVacuumBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterVacuumBehavior, AIBehavior)

public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    static constexpr f32 MaxTimeSinceSwallow = 99.9f;
    // The animation inputs it sets each frame.
    static constexpr u32 InputHasStack = 0xF96E419Du;
    static constexpr u32 InputTimeSinceSwallow = 0x7453C6B1u;

    Bor_AIShooterVacuumBehavior();
    // The vacuum's zone goes before the skill.
    ~Bor_AIShooterVacuumBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // --- steps ---
    void processEvtChangeState(u32 state);
    void processChangeStateRequest();
    void startVacuum();
    void stopVacuum();
    void startWaitAction();
    void startVacuumAction();
    void startSpitAction();
    void spit();

    // --- state ---
    VacuumSkill& getVacuum() { return m_vacuum; }
    const VacuumSkill& getVacuum() const { return m_vacuum; }
    AIAction* getWaitAction() const { return m_waitAction; }
    AIAction* getVacuumAction() const { return m_vacuumAction; }
    AIAction* getSpitAction() const { return m_spitAction; }
    i32 getRequestedState() const { return m_requestedState; }
    i32 isClosing() const { return m_closing; }
    i32 isStartPending() const { return m_startPending; }
    f32 getVacuumTime() const { return m_vacuumTime; }
    f32 getTimeSinceSwallow() const { return m_timeSinceSwallow; }
    u32 getMouthBoneIndex() const { return m_mouthBoneIndex; }
    // The actor's geyser platform, when it has one.
    ActorComponent* getGeyser() const { return m_geyser; }

private:
    const Bor_AIShooterVacuumBehavior_Template* getVacuumTemplate() const;
    // The wait part shared by startWaitAction and the end of a spit.
    void enterWait();
    void closeGeyser();
    void beginSuction();
    // removeVacuum, aspirationFinished, then a reset a deactivation asked
    // for meanwhile.
    void stopSequence();
    Vec3d mouthPos() const;

    VacuumSkill m_vacuum;
    i32 m_startPending;
    i32 m_resourcesReady;
    f32 m_vacuumTime;
    i32 m_closing;
    i32 m_requestedState;
    i32 m_canReceiveHit;
    AIAction* m_waitAction;
    AIAction* m_vacuumAction;
    AIAction* m_spitAction;
    u32 m_mouthBoneIndex;
    f32 m_timeSinceSwallow;
    i32 m_stopping;
    i32 m_resetRequested;
    ActorComponent* m_geyser; // the actor's geyser platform, when it has one
};

} // namespace ZOK
