#pragma once
// The loose fruit's mind: it roams by bouncing (its roam, a
// Bor_AIFruitRoamingBehavior), floats in swimming water, may sleep until
// woken, is knocked away by punches or pushed by push punches (one push per
// 0.1 s), sticks to edges whose game material is fruit-sticky (following the
// edge when it moves), sticks to or is carried at the snap point of
// characters that take it, carries riders and hangers on its own polyline,
// remembers for 0.5 s the characters that just left it, and dies in a
// "DEATH" region or when squashed. The boulder's mind derives from it.
//
// Bor_FruitAIComponent_Template's fields, after Bor_AIComponent's: the
// roam, death, float, receive-hit, sleep, stuck and snapped behaviours
// (tagged behaviour templates; a roam that is no fruit roam, a float that
// is no water behaviour, a receive hit or a sleep of another class leaves
// the slot empty), wake on contact, re-stick delay (seconds), reset when
// inactive, can be hit, push force, push speed ratio, squash radius ratio.
// Instance fields (scene and edit passes only, not in checkpoints), after
// the base's: the initial bounce direction (a sign, 0 for random).
//
// The memory holds at most MemorySize characters: a further one drops the
// oldest. Riders and hangers grow only at stick and hang events; nothing
// else is allocated after load. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Actor;
class AIBehavior;
class PolyLine;
class PolyLineEdge;
class PolylineComponent;
class PunchStim;

class Bor_FruitAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FruitAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FruitAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_FruitAIComponent_Template() = default;
    ~Bor_FruitAIComponent_Template() override;
    Bor_FruitAIComponent_Template(const Bor_FruitAIComponent_Template&) = delete;
    Bor_FruitAIComponent_Template& operator=(const Bor_FruitAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_roamBehavior = nullptr; // each owned, null when empty
    TemplateAIBehavior* m_deathBehavior = nullptr;
    TemplateAIBehavior* m_floatBehavior = nullptr;
    TemplateAIBehavior* m_receiveHitBehavior = nullptr;
    TemplateAIBehavior* m_sleepBehavior = nullptr;
    TemplateAIBehavior* m_stuckBehavior = nullptr;
    TemplateAIBehavior* m_snappedBehavior = nullptr;
    i32 m_wakeOnContact = 0;
    f32 m_restickDelay = 1.f; // seconds
    i32 m_resetWhenInactive = 0;
    i32 m_canBeHit = 1;
    f32 m_pushForce = 600.f;
    f32 m_pushSpeedRatio = 0.8f; // share kept of the speed against a push
    f32 m_squashRadiusRatio = 0.8f;
};

class Bor_FruitAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FruitAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FruitAIComponent, MemoryId::mId_Factory)

public:
    // The hit types of a punch (the received-hit vocabulary).
    static constexpr i32 WakeHitType = 6;
    static constexpr i32 PushHitType = 7;
    static constexpr f32 PushCooldown = 0.1f;       // seconds
    static constexpr f32 MemoryTime = 0.5f;         // seconds a leaver is remembered
    static constexpr u32 MemorySize = 4;            // leavers remembered at once
    static constexpr f32 FloatLeaveDistance = 0.2f; // from the water surface
    static constexpr f32 InitialRestickTimer = 1.f; // seconds after placement
    // Animation input ids the data alone names.
    static constexpr u32 SpeedYInput = 0x1B7D047Du;
    static constexpr u32 SnapSideInput = 0xC0C1A2B2u;

    enum RequestKind : i32 { Request_None = 0, Request_Snap = 1, Request_Stick = 2 };

    struct MemoryEntry {
        ObjectRef m_actor;
        f32 m_timeLeft = 0.f; // seconds
    };
    typedef Vector<ObjectRef, MemoryId::mId_Vector> ActorRefList;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void processHit(PunchStim* stim);
    virtual bool isInDeathCondition() const;

    // --- what the roam and the boulder call ---
    bool tryStickOnPolyline(ObjectRef polyline, u32 edgeIndex);
    void requestDelayedStickToCharacter(const ActorRef& character);
    void requestDelayedSnapToCharacter(const ActorRef& character);
    bool isActorInMemory(ObjectRef actor) const;
    void startRoam(int restart);
    void startSleep();
    void leaveSleep();
    void startFloating(ObjectRef waterPolyline);
    void startDeath();
    void resetState();
    void stick();
    void unstick();
    void startStuck(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex);
    void startStuck(Actor* actor);
    void removeFromMemory(ObjectRef actor);
    void addToMemory(ObjectRef actor);

    // --- state ---
    AIBehavior* getRoamBehavior() const { return m_roam; }
    AIBehavior* getDeathBehavior() const { return m_death; }
    AIBehavior* getFloatBehavior() const { return m_float; }
    AIBehavior* getReceiveHitBehavior() const { return m_receiveHit; }
    AIBehavior* getSleepBehavior() const { return m_sleep; }
    AIBehavior* getStuckBehavior() const { return m_stuck; }
    AIBehavior* getSnappedBehavior() const { return m_snapped; }
    bool isCurrent(const AIBehavior* behavior) const { return behavior && m_currentBehavior == behavior; }
    bool isDying() const { return isCurrent(m_death); }
    i32 isStuck() const { return m_isStuck; }
    const ObjectRef& getStuckPolyline() const { return m_stuckPolyline; }
    u32 getStuckEdgeIndex() const { return m_stuckEdgeIndex; }
    const ObjectRef& getStuckActor() const { return m_stuckActor; }
    const Vec2d& getStuckOffset() const { return m_stuckOffset; }
    const ObjectRef& getAttachedCharacter() const { return m_attached; }
    i32 getRequestKind() const { return m_requestKind; }
    f32 getRestickTimer() const { return m_restickTimer; }
    f32 getPushCooldown() const { return m_pushCooldown; }
    const ActorRefList& getRiders() const { return m_riders; }
    const ActorRefList& getHangers() const { return m_hangers; }
    bool isRiderOrHanger(ObjectRef actor) const;
    u32 getMemoryCount() const { return m_memoryCount; }
    const MemoryEntry& getMemoryEntry(u32 i) const { return m_memory[i]; }
    i32 getAnimSide() const { return m_animSide; }
    f32 getInitialBounceDirection() const { return m_initialBounceDirection; }
    void setInitialBounceDirection(f32 sign) { m_initialBounceDirection = sign; }
    // Counts for the demo's closing report.
    u32 getPushCount() const { return m_pushCount; }
    u32 getStickCount() const { return m_stickCount; }

protected:
    const Bor_FruitAIComponent_Template* getFruitTemplate() const;
    // The roam's initial bounce direction from the instance value.
    void copyInitialBounceDirection();
    // Back at the placed position and angle, the mover unstuck, no behaviour.
    void placeBackAndLeave();
    // The attached character forgotten, then sleep (stuck) or roam.
    void release();
    void followStuckTarget();
    void followSnapCharacter();
    void updateFloating();
    void carryOutRequest();
    // A character that just left: into the memory; and out of a list.
    static bool eraseKeepingOrder(ActorRefList& list, ObjectRef actor);

    AIBehavior* m_roam = nullptr; // each in the behaviour list, null when empty
    AIBehavior* m_death = nullptr;
    AIBehavior* m_float = nullptr;
    AIBehavior* m_receiveHit = nullptr;
    AIBehavior* m_sleep = nullptr;
    AIBehavior* m_stuck = nullptr;
    AIBehavior* m_snapped = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;

    i32 m_isStuck = 0;
    ObjectRef m_stuckPolyline;
    u32 m_stuckEdgeIndex = 0xFFFFFFFFu; // none
    ObjectRef m_stuckActor;
    Vec2d m_stuckOffset; // in the edge's or the actor's frame

    ObjectRef m_attached;
    i32 m_lastCarrierSide = 1;
    i32 m_animSide = 1;
    i32 m_requestKind = Request_None;
    ObjectRef m_requestCharacter;

    f32 m_restickTimer = InitialRestickTimer; // seconds, down to 0
    f32 m_pushCooldown = 0.f;                 // seconds, down to 0
    ActorRefList m_riders;
    ActorRefList m_hangers;
    MemoryEntry m_memory[MemorySize];
    u32 m_memoryCount = 0;
    StringID m_snapBone = StringID("b_snapon");
    i32 m_snapBoneIndex = -1;
    f32 m_initialBounceDirection = 0.f;
    u32 m_pushCount = 0;
    u32 m_stickCount = 0;
};

} // namespace ZOK
