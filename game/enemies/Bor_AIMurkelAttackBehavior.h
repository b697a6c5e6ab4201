#pragma once
// The Murkels' fight: once its AI component has chosen a target, the walker
// keeps facing it, side-steps so that several Murkels around one target
// keep their squad's spacing (at the speed of the move-range row that
// covers the side-step), refuses holes, steep slopes, walls and page exits
// ahead, gives up beyond giveUpRange, plays an out-of-reach reaction while
// the target is high above, and strikes after attackDelay: the travel
// attack when the way to the target is clear within
// travelAttackCheckDistance, the plain attack otherwise.
//
// Bor_AIMurkelAttackBehavior_Template's fields, after the movement
// template's: the detect, backDetect, fall, giveUp, outOfRange, attack and
// travelAttack action slots; pushedMoveDelay and moveStopDelay (seconds);
// slopeCheckDistance; maxSlopeUp and maxSlopeDown (radians); giveUpRange;
// moveRanges (a counted array of MoveRange: maxOffset, speedFactor; a row
// the reader adds starts as (1000, 5)); outOfRangeAngle (radians);
// outOfRangeDistance; attackDelay (seconds); travelAttackCheckDistance;
// setAttackTarget (int).
//
// The data decides which slots exist: an attack whose slot is empty does
// not start (the walker idles and its timer restarts), an empty move slot
// leaves it standing. Main thread only; nothing is allocated per frame.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundSharedSteps.h"
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"

namespace ZOK {

class Actor;
class Bor_GroundAIComponent;
class Bor_SquadMemberData;
class PolyLine;

class Bor_AIMurkelAttackBehavior_Template : public Bor_AIGroundBaseMovementAttackBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelAttackBehavior_Template, Bor_AIGroundBaseMovementAttackBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelAttackBehavior_Template, MemoryId::mId_Factory)

public:
    using MoveRange = Bor_AIGroundMoveRange;

    Bor_AIMurkelAttackBehavior_Template() {}
    ~Bor_AIMurkelAttackBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_detect = nullptr;       // owned
    AIAction_Template* m_backDetect = nullptr;   // owned
    AIAction_Template* m_fall = nullptr;         // owned
    AIAction_Template* m_giveUp = nullptr;       // owned
    AIAction_Template* m_outOfRange = nullptr;   // owned
    AIAction_Template* m_attack = nullptr;       // owned; a perform-hit action
    AIAction_Template* m_travelAttack = nullptr; // owned; a perform-hit action
    f32 m_pushedMoveDelay = 1.f;                 // seconds
    f32 m_moveStopDelay = 1.f;                   // seconds
    f32 m_slopeCheckDistance = 1.f;
    f32 m_maxSlopeUp = 0.5235988f;   // radians
    f32 m_maxSlopeDown = 0.5235988f; // radians
    f32 m_giveUpRange = 10.f;
    Vector<MoveRange, MemoryId::mId_Vector> m_moveRanges;
    f32 m_outOfRangeAngle = 1.047198f; // radians (60 degrees)
    f32 m_outOfRangeDistance = 2.f;
    f32 m_attackDelay = 1.5f; // seconds
    f32 m_travelAttackCheckDistance = 3.f;
    i32 m_setAttackTarget = 1;
};

class Bor_AIMurkelAttackBehavior : public Bor_AIGroundBaseMovementAttackBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelAttackBehavior, Bor_AIGroundBaseMovementAttackBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelAttackBehavior, MemoryId::mId_Factory)

public:
    // Animation inputs: walking away from the target (int), the side-step
    // row (int, 1-based; -1 before any).
    static constexpr u32 BackPedalingInputId = 0x5D820560u;
    static constexpr u32 MoveRangeInputId = 0x962490A7u;
    // The averaged ground speed under which the walker counts as stuck.
    static constexpr f32 StuckSpeed = 0.1f;

    Bor_AIMurkelAttackBehavior();
    ~Bor_AIMurkelAttackBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;
    // Flips, then turns or idles.
    void onActionFinishedUturn() override;
    void onActionFinishedBounceToLayer() override { startIdle(); }
    void onActionFinishedBounce() override { startIdle(); }
    // Not while an attack plays.
    int canBeInterrupted() const override;

    // A u-turn when the target is on the other side of the facing, else
    // idle.
    void startIdle();
    void startDetect();
    void startFall();
    void updateIdle(f32 dt);
    void updateMove(f32 dt);
    bool checkGiveUpRange();
    // Only marks the side blocked (a hole, a steep slope or a wall ahead).
    void checkBlocked(PolyLine* polyline);
    bool checkBlockingObstacle();
    bool checkHole(PolyLine* polyline);
    bool checkSlope(PolyLine* polyline);
    bool checkStuck(f32 dt);
    bool checkOutOfRange();
    bool checkPageExitAhead();
    void avoidOtherActors();
    // The travel attack when the way is clear, the plain one otherwise.
    void chooseAndStartAttack();
    void startAttack();

    bool isAttacking() const;
    bool isBlocked() const;

    const Bor_AIMurkelAttackBehavior_Template* getMurkelTemplate() const;
    AIAction* getDetectAction() const { return m_detect; }
    AIAction* getBackDetectAction() const { return m_backDetect; }
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getGiveUpAction() const { return m_giveUp; }
    AIAction* getOutOfRangeAction() const { return m_outOfRange; }
    AIAction* getAttackAction() const { return m_attack; }
    AIAction* getTravelAttackAction() const { return m_travelAttack; }
    bool isTargetOnLeft() const { return m_targetOnLeft; }
    bool isFacingLeft() const { return m_facingLeft; }
    f32 getTargetDistance() const { return m_targetDistance; }
    i32 getBlockedSide() const { return m_blockedSide; }
    f32 getAttackTimer() const { return m_attackTimer; }
    void setAttackTimer(f32 t) { m_attackTimer = t; }
    bool isUsingTravelAttack() const { return m_useTravelAttack; }
    f32 getAvoidTimer() const { return m_avoidTimer; }
    bool isPushed() const { return m_pushed; }
    i32 getMoveRangeIndex() const { return m_moveRangeIndex; }
    const ObjectRef& getPageExitSender() const { return m_pageExitSender; }
    // Attacks started since load.
    u32 getAttackCount() const { return m_attackCount; }
    // The squad record used instead of the actor's own (tests, and actors
    // whose record is kept elsewhere).
    void setSquadMember(Bor_SquadMemberData* member) { m_squadMember = member; }
    void setPushFactor(f32 factor) { m_pushFactor = factor; }

protected:
    void refreshTarget();
    void markBlocked();
    void onFinishedGiveUp();
    Vec2d gravityDir() const;
    bool moveWalksLeft() const;
    PolyLine* stickedPolyline() const;
    // A hole within distance on the target's side.
    bool holeTowardsTarget(PolyLine* polyline, f32 distance) const;
    // The slope ahead in the walking direction is beyond the limits.
    bool slopeInvalid(PolyLine* polyline) const;

    Bor_GroundAIComponent* m_groundAIComponent;
    Bor_SquadMemberData* m_squadMember;
    f32 m_pushFactor;
    AIAction* m_detect;
    AIAction* m_backDetect;
    AIAction* m_fall;
    AIAction* m_giveUp;
    AIAction* m_outOfRange;
    AIAction* m_attack;
    AIAction* m_travelAttack;
    Actor* m_targetActor;
    bool m_targetOnLeft;
    f32 m_targetDistance;
    i32 m_blockedSide; // 0 free, 1 blocked walking left, 2 walking right
    f32 m_attackTimer; // seconds; an attack starts only at exactly 0
    bool m_useTravelAttack;
    f32 m_avoidTimer; // seconds
    bool m_pushed;
    i32 m_moveRangeIndex; // 1-based row, -1 before any
    bool m_facingLeft;
    ObjectRef m_pageExitSender; // this frame's page exit; cleared each update
    u32 m_attackCount;
};

} // namespace ZOK
