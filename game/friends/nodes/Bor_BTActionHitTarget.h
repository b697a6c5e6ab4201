#pragma once
// The punch of a behaviour-tree character (a friend or the robot). On
// activation it picks one of its template's attacks from the shared seeder
// (never the previous one before the fourth draw; one attack draws
// nothing), plays its animation and sets the fact hitInProgress until it
// is deactivated. The animation drives the hit through its markers:
// - AnimPolylineEvent markers carry the hit area (world points, taken into
//   the actor's frame, last to first for a flipped actor): the reach check
//   and the queue-fill start build the queue accumulating (cut at what
//   blocks: a wall facing the punch, a hit-stopping material, an actor
//   answering EventQueryBlocksHits), "MRK_Perform_Hit" and its start
//   marker release it (nearest three, nothing blocks);
// - AnimGameplayEvent markers only open and close the windows (and allow a
//   repeating punch to restart).
// While fill is on the queue is refilled (accumulating) every update, while
// release is on it is rebuilt and released every update. A release sends one
// PunchStim (from the stims manager's pool, given back after) to each queued
// actor not struck yet in this window (at most five recorded; a sixth is
// struck but not recorded) and plays "HitWallFx" for an actor-less entry.
// The queue holds at most three entries; the sweeps fill 15 contacts into
// fixed arrays and the hit shape keeps its point capacity.
//
// Punch types: 0 charge (the animation plays twice: charging, release),
// 2 crouch kick (until the animation ends), others repeat while the attack's
// time is below repeatDuration once the animation allows it. Type 1 hits
// along angle - pi/2, 9 along angle + pi/2, others along the look (angle,
// + pi when flipped). Received-hit type sent: 2 for type 2, 1 for 9, else 0.
//
// Animation inputs each update: HitResult (0 none, 1 hit, 2 hit-stopping
// material), HitReach (0..1 of the queue's blocking entry), ChargePending,
// PunchUp (0), PunchType, RepeatToggle.
//
// Template record after the name: attacks (a count, then per attack
// punchType (u32, 4), attackLevel (u32, 0), stimParam (float, 0),
// repeatDuration (float, s, 0), anim (StringID)), then hitFxBone (StringID,
// invalid: the actor's position). A count past the bytes left fails the
// read. Main thread only.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;
class FXControllerComponent;
class PhysComponent;
class PunchStim;

class Bor_BTActionHitTarget_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionHitTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionHitTarget_Template, MemoryId::mId_Factory)

public:
    enum EPunchType : u32 {
        Punch_Charge = 0,
        Punch_Down = 1,
        Punch_CrouchKick = 2,
        Punch_3 = 3,
        Punch_Front = 4,
        Punch_5 = 5,
        Punch_7 = 7,
        Punch_Up = 9,
    };
    struct AttackData {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        u32 m_punchType = Punch_Front;
        u32 m_attackLevel = 0;
        f32 m_stimParam = 0.f;
        f32 m_repeatDuration = 0.f; // seconds
        StringID m_anim;
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    Vector<AttackData, MemoryId::mId_SafeArray> m_attacks;
    StringID m_hitFxBone;
};

// An attack takes five 32-bit words in the stream: a count read from the
// data is checked against the bytes left before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<Bor_BTActionHitTarget_Template::AttackData> {
    static constexpr u32 value = 20;
};
} // namespace SerializerDetail

class Bor_BTActionHitTarget : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionHitTarget, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionHitTarget, MemoryId::mId_System)

public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;
    static constexpr u32 MaxQueue = 3;
    static constexpr u32 MaxAlreadyHit = 5;
    // An accumulating pass stops at a group this far past the blocking one.
    static constexpr f32 BoundMargin = 0.1f;
    static constexpr ECollisionFilter BodyFilter = 2;
    static constexpr ECollisionFilter PhantomFilter = 30;

    struct HitQueueInfo {
        ObjectRef m_actor;
        ObjectRef m_polyline;
        u32 m_edgeIndex = PhysNoEdge;
        Vec2d m_contactPoint;
        Vec2d m_direction;
        f32 m_distance = 0.f;
        f32 m_reach = 0.f;
        bool m_hitStopMaterial = false;
        bool m_blocking = false;
        PhysContactsContainer m_contacts;
        StringID m_material;
    };
    struct AlreadyHit {
        ObjectRef m_actor;
        ObjectRef m_polyline;
        u32 m_edgeIndex = PhysNoEdge;
    };
    typedef FixedArray<HitQueueInfo, MaxQueue> HitQueue;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void updateAnimInput() override;
    void onEvent(Event* event) override;

    // The steps, public for the tests.
    void chooseAttack();
    bool updateChargePunch();
    bool updateCrouchKick();
    bool updateRepeating();
    void fillHitQueue(int accumulate, const Vec2d& dir);
    void updateAnimValuesFromQueue();
    void calculateHitShapeFromPolyLine(const Vec2d* points, u32 count);
    void calculateHitQueue(const Vec2d& dir, int accumulate, HitQueue& queue);
    void hitQueueApplyFilter(const PhysContactsContainer& in, PhysContactsContainer& out, u32 bodyCount);
    void releaseHitsFromQueue(PunchStim* stim);
    Vec2d getBaseHitDir() const;
    // From the stims manager's pool (null without one); the caller gives it back.
    PunchStim* setupPunchStim();
    void setReceiveHitTypeOnStim(PunchStim* stim) const;
    Vec3d getHitFxPos(const Vec3d& fallback);
    Vec3d getBonePos(u32 boneIndex, const Vec3d& fallback) const;

    const Bor_BTActionHitTarget_Template* getHitTemplate() const;
    const Bor_BTActionHitTarget_Template::AttackData* getCurrentAttack() const;
    u32 getCurrentAttackIndex() const { return m_currentAttack; }
    u32 getPreviousAttackIndex() const { return m_previousAttack; }
    f32 getAttackTimer() const { return m_attackTimer; }
    f32 getHitReach() const { return m_hitReach; }
    u32 getHitResult() const { return m_hitResult; }
    bool isFilling() const { return m_fill; }
    bool isReleasing() const { return m_release; }
    bool hasEnemyContact() const { return m_enemyContact; }
    bool isChargePending() const { return m_chargePending; }
    bool isRepeatAllowed() const { return m_repeatAllowed; }
    u32 getRepeatToggle() const { return m_repeatToggle; }
    const HitQueue& getHitQueue() const { return m_hitQueue; }
    HitQueue& getHitQueue() { return m_hitQueue; }
    const FixedArray<AlreadyHit, MaxAlreadyHit>& getAlreadyHit() const { return m_alreadyHit; }
    const SafeArray<Vec2d>& getHitShapePoints() const { return m_hitShapePoints; }
    const PhysShapePolygon& getHitShape() const { return m_hitShape; }
    // Punches sent since the node was made (the demo's count).
    u32 getPunchCount() const { return m_punchCount; }

private:
    void emptyWindow();
    void computeFromPolyline(const Vec2d* points, u32 count, int accumulate);
    void release();

    AnimatedComponent* m_animComponent = nullptr;
    PhysComponent* m_physComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_currentAttack = NoIndex;
    u32 m_previousAttack = NoIndex;
    f32 m_attackTimer = 0.f;
    f32 m_hitReach = 0.f;
    u32 m_hitResult = 0;
    bool m_fill = false;
    bool m_release = false;
    bool m_enemyContact = false;
    u32 m_punchUp = 0;
    bool m_chargePending = false;
    bool m_repeatAllowed = false;
    u32 m_hitBoneIndex = NoIndex;
    u32 m_repeatToggle = 0;
    HitQueue m_hitQueue;
    FixedArray<AlreadyHit, MaxAlreadyHit> m_alreadyHit;
    SafeArray<Vec2d> m_hitShapePoints;
    PhysShapePolygon m_hitShape;
    u32 m_punchCount = 0;
    // The queue's working lists, kept from one pass to the next (their
    // slots are made once, with the node).
    PhysContactsContainer m_sweepContacts;
    PhysContactsContainer m_keptContacts;
    AIUtils::SortedContactInfoList m_groups;
    HitQueueInfo m_entry;
};

} // namespace ZOK
