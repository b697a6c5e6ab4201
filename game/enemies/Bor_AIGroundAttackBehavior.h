#pragma once
// The generic fight of a ground walker: it reacts to its target's arrival
// (detect, or back-detect when the target is behind), keeps facing it,
// side-steps so that a squad of attackers keeps its spacing, refuses holes,
// steep slopes and walls, gives up when the target runs beyond its range or
// when it is blocked towards it, plays an out-of-reach reaction when the
// target is high above, and picks an attack from its list of areas. An
// attack starts only when the fight manager grants it
// (Bor_EventAttackGranted) in the frame it was asked for.
//
// Bor_AIGroundAttackBehavior_Template's fields, after the movement
// template's: the detect, backDetect, jump, fall, giveUp and outOfRange
// action slots; the attacks (a counted array of AttackData: area, an AABB
// object group, for a target on the right; delay in seconds; the attack
// action, "NAME"-tagged); slopeCheckDistance; maxSlopeUp and maxSlopeDown
// (radians); giveUpRange; pushedMoveDelay and moveStopDelay (seconds);
// moveRanges (a counted array of MoveRange: maxOffset, speedFactor; an
// element the reader adds starts as (1000, 5)); faceTarget (int);
// outOfRangeAngle (radians); outOfRangeDistance.
//
// Each attack entry has one action slot, null when its template is empty:
// entries and actions pair by index, and an entry without an action is
// never chosen.
//
// Main thread only; behaviours and actions are made at load, nothing is
// allocated per frame.
#include "core/container/Vector.h"
#include "core/math/AABB.h"
#include "game/ai/Bor_AIGroundSharedSteps.h"
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"

namespace ZOK {

class Actor;
class Bor_GroundAIComponent;
class Bor_SquadMemberData;
class PolyLine;
class PolyLineEdge;

class Bor_AIGroundAttackBehavior_Template : public Bor_AIGroundBaseMovementAttackBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundAttackBehavior_Template, Bor_AIGroundBaseMovementAttackBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundAttackBehavior_Template, MemoryId::mId_Factory)

public:
    struct AttackData {
        AttackData() = default;
        ~AttackData();
        AttackData(AttackData&& other) noexcept;
        AttackData& operator=(AttackData&& other) noexcept;
        AttackData(const AttackData&) = delete;
        AttackData& operator=(const AttackData&) = delete;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        AABB m_area = AABB(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)); // for a target on the right
        f32 m_delay = 1.f;                                    // seconds since the last attack
        AIAction_Template* m_action = nullptr;                // owned; a perform-hit action
    };
    using MoveRange = Bor_AIGroundMoveRange;

    Bor_AIGroundAttackBehavior_Template() {}
    ~Bor_AIGroundAttackBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_detect = nullptr;     // owned
    AIAction_Template* m_backDetect = nullptr; // owned
    AIAction_Template* m_jump = nullptr;       // owned
    AIAction_Template* m_fall = nullptr;       // owned
    AIAction_Template* m_giveUp = nullptr;     // owned
    AIAction_Template* m_outOfRange = nullptr; // owned
    Vector<AttackData, MemoryId::mId_Vector> m_attacks;
    f32 m_slopeCheckDistance = 1.f;
    f32 m_maxSlopeUp = 0.5235988f;   // radians
    f32 m_maxSlopeDown = 0.5235988f; // radians
    f32 m_giveUpRange = 10.f;
    f32 m_pushedMoveDelay = 1.f; // seconds
    f32 m_moveStopDelay = 1.f;   // seconds
    Vector<MoveRange, MemoryId::mId_Vector> m_moveRanges;
    i32 m_faceTarget = 0;
    f32 m_outOfRangeAngle = 1.047198f; // radians (60 degrees)
    f32 m_outOfRangeDistance = 2.f;
};

class Bor_AIGroundAttackBehavior : public Bor_AIGroundBaseMovementAttackBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundAttackBehavior, Bor_AIGroundBaseMovementAttackBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundAttackBehavior, MemoryId::mId_Factory)

public:
    // Animation inputs: walking away from the target (int), the side-step
    // row (int, 1-based; -1 before any).
    static constexpr u32 BackPedalingInputId = 0x5D820560u;
    static constexpr u32 MoveRangeInputId = 0x962490A7u;
    // A contact edge faces the walker within this angle (30 degrees).
    static constexpr f32 BlockingAngle = Bor_AIGroundSteps::BlockingAngle;

    Bor_AIGroundAttackBehavior();
    ~Bor_AIGroundAttackBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;
    // Flips, then faces the target.
    void onActionFinishedUturn() override;
    // Not while an attack plays.
    int canBeInterrupted() const override;
    // The last attack action becomes current.
    void HACK_setMurkelifyAction() override;

    void updateIdle(f32 dt);
    void updateMove(f32 dt);
    void startAttack();
    void startDetect();
    void startFall();
    // Faces the target: a u-turn when it is on the other side, else idle.
    void faceTarget();
    bool checkGiveUpRange();
    bool checkBlocked();
    bool checkBlockingObstacle();
    bool checkBlockingPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex, const Vec2d& position);
    bool checkHole(PolyLine* polyline);
    bool checkSlope(PolyLine* polyline);
    bool checkStuck(f32 dt);
    bool checkOutOfRange();
    // Asks the fight manager for the first entry that fits; true when asked.
    bool getBestAttack();
    void avoidOtherActors();

    const Bor_AIGroundAttackBehavior_Template* getAttackTemplate() const;
    // One per entry, null for an entry without an action template.
    const Vector<AIAction*, MemoryId::mId_ArrayPointer>& getAttackActions() const { return m_attackActions; }
    AIAction* getDetectAction() const { return m_detect; }
    AIAction* getBackDetectAction() const { return m_backDetect; }
    AIAction* getJumpAction() const { return m_jump; }
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getGiveUpAction() const { return m_giveUp; }
    AIAction* getOutOfRangeAction() const { return m_outOfRange; }
    i32 getChosenAttack() const { return m_chosenAttack; }
    i32 getBlockedSide() const { return m_blockedSide; }
    bool isTargetOnLeft() const { return m_targetOnLeft; }
    bool isFacingLeft() const { return m_facingLeft; }
    f32 getTargetDistance() const { return m_targetDistance; }
    f32 getTimeSinceAttack() const { return m_timeSinceAttack; }
    i32 getMoveRangeIndex() const { return m_moveRangeIndex; }
    bool isPushed() const { return m_pushed; }
    f32 getAvoidTimer() const { return m_avoidTimer; }
    // Grants accepted since load (the demo's report counts them).
    u32 getGrantCount() const { return m_grantCount; }
    // The squad record used instead of the actor's own (tests, and actors
    // whose record is kept elsewhere).
    void setSquadMember(Bor_SquadMemberData* member) { m_squadMember = member; }
    void setPushFactor(f32 factor) { m_pushFactor = factor; }

protected:
    bool isPerformingHit() const;
    void refreshTarget();
    void onFinishedGiveUp();
    void markBlocked();
    Vec2d gravityDir() const;
    bool moveWalksLeft() const;

    Bor_GroundAIComponent* m_groundAIComponent;
    Bor_SquadMemberData* m_squadMember;
    f32 m_pushFactor;
    AIAction* m_detect;
    AIAction* m_backDetect;
    AIAction* m_jump;
    AIAction* m_fall;
    AIAction* m_giveUp;
    AIAction* m_outOfRange;
    Vector<AIAction*, MemoryId::mId_ArrayPointer> m_attackActions;
    Actor* m_targetActor;
    bool m_targetOnLeft;
    f32 m_targetDistance;
    bool m_facingLeft;
    f32 m_timeSinceAttack; // seconds
    i32 m_chosenAttack;    // -1: none this frame
    i32 m_blockedSide;     // 0 free, 1 blocked walking left, 2 walking right
    f32 m_avoidTimer;      // seconds
    bool m_pushed;
    i32 m_moveRangeIndex; // 1-based row, -1 before any
    bool m_savedFlip;
    u32 m_grantCount;
};

} // namespace ZOK
