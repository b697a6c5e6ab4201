#pragma once
// A stationary watcher: idle until the closest living player comes into its
// detection ring, then it faces the player and tracks it with a look angle
// that the animation reads ("LookAtAngle", degrees from its facing); a
// player inside the attack range is attacked, with a cooldown after each
// attack (a watcher without an attack action only restarts the cooldown).
// Out of range for the interest time, it goes back to idle. The markers
// "MRK_Flame_Start" and "MRK_Flame_Stop" play and stop the "MRK_Flame"
// effect; the tracking-stop marker ends the tracking during an attack.
//
// Bor_AILookatBehavior_Template's fields, after the behaviour name: idle,
// U-turn, aggro and attack actions (tagged action templates), detect range,
// lose interest time, attack range, attack cooldown, look while attacking,
// look smoothing, change stick rules.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AILookatBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AILookatBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AILookatBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AILookatBehavior_Template() = default;
    ~Bor_AILookatBehavior_Template() override;
    Bor_AILookatBehavior_Template(const Bor_AILookatBehavior_Template&) = delete;
    Bor_AILookatBehavior_Template& operator=(const Bor_AILookatBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr;   // owned
    AIAction_Template* m_uturnAction = nullptr;  // owned; the actor is flipped when it ends
    AIAction_Template* m_aggroAction = nullptr;  // owned
    AIAction_Template* m_attackAction = nullptr; // owned; none: never attacks
    f32 m_detectRange = 5.f;
    f32 m_loseInterestTime = 0.5f; // seconds
    f32 m_attackRange = 1.8f;
    f32 m_attackCooldown = 2.f; // seconds
    i32 m_lookWhileAttacking = 0;
    f32 m_lookSmoothing = 1.f; // share of the remaining angle covered per update
    i32 m_changeStickRules = 0;
};

class Bor_AILookatBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AILookatBehavior, AIBehavior)

public:
    static constexpr u32 TrackingStopMarker = 0xDAA3B36Bu;

    Bor_AILookatBehavior();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // The look step toward the player (nothing without one).
    void updateLookAt(f32 dt, Actor* player);
    // The "LookAtAngle" input's value: degrees from the facing.
    f32 getLookAtInputDegrees() const;

    const Bor_AILookatBehavior_Template* getLookatTemplate() const;
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getAggroAction() const { return m_aggroAction; }
    AIAction* getAttackAction() const { return m_attackAction; }
    f32 getLookAngle() const { return m_lookAngle; }
    f32 getCooldown() const { return m_cooldown; }
    f32 getInterestTimer() const { return m_interestTimer; }
    i32 isTracking() const { return m_tracking; }
    const ObjectRef& getTarget() const { return m_target; }

private:
    void idleStep(Actor* player, f32 distSq);
    void aggroStep(f32 dt, Actor* player, f32 distSq);
    void startAttack();
    void onFinishedAttack();
    // The mover's three wall options while active (1, 1, 1) or their usual
    // values (0, 1, 1), only when the template asks to change them.
    void applyStickRules(bool active);

    AIAction* m_idleAction;
    AIAction* m_uturnAction;
    AIAction* m_aggroAction;
    AIAction* m_attackAction;
    StickToPolylinePhysComponent* m_stickPhys;
    f32 m_interestTimer;
    f32 m_lookAngle; // radians
    ObjectRef m_target;
    f32 m_cooldown;
    u32 m_fxHandle; // 0xFFFFFFFF: none
    i32 m_tracking;
};

} // namespace ZOK
