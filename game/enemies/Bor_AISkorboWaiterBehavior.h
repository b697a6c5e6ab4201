#pragma once
// The Skorbo that carries a tray. It patrols its polyline, turns with its
// turning walk in front of walls, holes and the polyline's ends, and
// breathes fire at a living player who has stayed in its long box for
// targetDelay (turning first when the player is behind); two attacks are
// at least a second apart, counted from the end of the first. An enemy
// landing on it softly (vertical speed at or above crushSpeed) while it
// patrols is caught on the tray (an animation over the walk); a faster one
// crushes it, as does a punch of received-hit type 6, and while crushed its
// phantom does not collide. It refuses hits coming straight down or
// without a direction, and activation events may hold it idle.
//
// Its state is an explicit WaiterState; every action end leads to Patrol
// (or Idle while activation holds it).
//
// Bor_AISkorboWaiterBehavior_Template's fields, after the movement
// template's, in their stored order: the fall, patrol, attack, crushed and
// uturnWalk action slots, then targetBox (relative to the actor, mirrored
// when flipped), flamesFx and catchAnim (StringIDs, invalid for none),
// crushSpeed, targetDelay (seconds) and brakeFactor. The members are
// declared fall, attack, patrol, crushed, uturnWalk: the stored order is
// the one that counts. The template owns its five action templates (then
// the movement template's five).
//
// The look-ahead along the polyline stops after one pass over its edges.
// Without a patrol walk (an AIWalkInDirAction) the waiter stays idle;
// without a phantom component the crushed state's collision switch is
// skipped; without a mover nothing tests the ground.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class AIWalkInDirAction;
class PhantomComponent;

class Bor_AISkorboWaiterBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboWaiterBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboWaiterBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AISkorboWaiterBehavior_Template() {}
    ~Bor_AISkorboWaiterBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_fall = nullptr;      // owned
    AIAction_Template* m_attack = nullptr;    // owned
    AIAction_Template* m_patrol = nullptr;    // owned; an AIWalkInDirAction
    AIAction_Template* m_crushed = nullptr;   // owned
    AIAction_Template* m_uturnWalk = nullptr; // owned
    AABB m_targetBox = AABB(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    StringID m_flamesFx;      // invalid: none
    StringID m_catchAnim;     // invalid: none
    f32 m_crushSpeed = -30.f; // vertical speed
    f32 m_targetDelay = 0.5f; // seconds
    f32 m_brakeFactor = 10.f;
};

class Bor_AISkorboWaiterBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboWaiterBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboWaiterBehavior, MemoryId::mId_Factory)

public:
    enum WaiterState : i32 {
        State_None = -1, // before the first activation
        State_Idle = 0,
        State_Attack = 1,
        State_UturnWalk = 2,
        State_CatchOnTray = 3,
        State_Patrol = 4,
        State_Fall = 5,
        State_Crushed = 6,
    };
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    // The punch type that crushes the waiter.
    static constexpr i32 CrushingHitType = 6;
    // Seconds between the end of one attack and the next.
    static constexpr f32 AttackPause = 1.f;

    Bor_AISkorboWaiterBehavior();
    ~Bor_AISkorboWaiterBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    // Any action's end: Patrol, or Idle while activation holds the waiter.
    void onActionFinished() override;

    // Leaves the current state and enters newState (also when the same).
    void startState(WaiterState newState);
    void startFlamesFX();
    void stopFlamesFX();
    bool checkAttack() const;
    // An obstacle ahead: along the polyline within |speed| x
    // holeDetectDistance, or among the mover's contacts. bySpeed tests the
    // way the mover goes, else the way the actor faces.
    bool checkObstacle(bool bySpeed) const;

    const Bor_AISkorboWaiterBehavior_Template* getWaiterTemplate() const;
    WaiterState getState() const { return m_state; }
    static const char* getStateName(WaiterState state);
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getAttackAction() const { return m_attack; }
    AIAction* getPatrolAction() const;
    AIAction* getCrushedAction() const { return m_crushed; }
    AIAction* getUturnWalkAction() const { return m_uturnWalk; }
    const ActorRef& getTarget() const { return m_target; }
    bool isTargetBehind() const { return m_targetBehind != 0; }
    f32 getTargetTime() const { return m_targetTime; }
    f32 getTimeSinceAttack() const { return m_timeSinceAttack; }
    u32 getFlamesFxHandle() const { return m_flamesFxHandle; }
    i32 isActivationDriven() const { return m_activationDriven; }
    i32 getActivated() const { return m_activated; }
    // Catches made on the tray (the demo counts).
    u32 getCatchCount() const { return m_catchCount; }

private:
    void leaveState(WaiterState state);
    void enterState(WaiterState state);
    void setPhantomCollision(bool on);
    bool heldIdle() const { return m_activationDriven != 0 && m_activated == 0; }
    void updateTarget(f32 dt);
    void patrolStep();
    void catchStep();
    void brake();
    bool checkPolylineAhead(bool left) const;
    bool checkContactsAhead(bool left) const;

    WaiterState m_state;
    AIAction* m_fall;
    AIAction* m_attack;
    AIWalkInDirAction* m_patrol;
    AIAction* m_crushed;
    AIAction* m_uturnWalk;
    PhantomComponent* m_phantomComponent;
    u32 m_flamesFxHandle;
    ActorRef m_target;
    i32 m_targetBehind;
    f32 m_targetTime;      // seconds
    f32 m_timeSinceAttack; // seconds
    i32 m_activationDriven;
    i32 m_activated;
    u32 m_catchCount;
};

} // namespace ZOK
