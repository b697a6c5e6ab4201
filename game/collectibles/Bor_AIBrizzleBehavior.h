#pragma once
// A Brizzle freed from a cage. Spawned hidden, it jumps out on a ballistic
// arc (toward a point short of the target the cage names with
// EventSetTarget, or at a random angle), lands, stands and walks for a
// while (toward its target, or near the players), turns back at walls and
// holes, then says farewell, takes off and flies straight up with a wobble
// and a star trail; its actor is destroyed when it becomes inactive. A
// resident Brizzle stays: most timers do not send it away and it is not
// destroyed. Bor_EventSpawnRewardGlet that reach a Brizzle are relayed to
// the game manager from the Brizzle's place.
//
// Bor_AIBrizzleBehavior_Template's fields, after the behaviour name: the
// walk action (an optional object: a presence word, then its fields), the
// stand time and walk-time limit ranges, walk speed, launch speed range,
// near-player distance, follow time (floats, seconds and units), resident
// flag (int), a float not read.
//
// Run-time state only. Draws come from the shared Seeder in the order the
// load, the launch and the events list them; the C library's rand() picks
// the animations once at load. The started signal and the scratch actor
// list are shared by every Brizzle. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIWalkInDirAction;
class AIWalkInDirAction_Template;
class PolyLine;
class StickToPolylinePhysComponent;
class Trail3DComponent;

class Bor_AIBrizzleBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBrizzleBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBrizzleBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBrizzleBehavior_Template() = default;
    ~Bor_AIBrizzleBehavior_Template() override;
    Bor_AIBrizzleBehavior_Template(const Bor_AIBrizzleBehavior_Template&) = delete;
    Bor_AIBrizzleBehavior_Template& operator=(const Bor_AIBrizzleBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIWalkInDirAction_Template* m_walkAction = nullptr; // owned; none
    f32 m_minStandTime = 1.f;                           // seconds
    f32 m_maxStandTime = 2.f;
    f32 m_minWalkTime = 5.f; // the walk-time limit's range, seconds
    f32 m_maxWalkTime = 7.f;
    f32 m_walkSpeed = 2.f;
    f32 m_minLaunchSpeed = 3.f;
    f32 m_maxLaunchSpeed = 6.f;
    f32 m_nearPlayerDistance = 2.f;
    f32 m_followTime = 2.f; // seconds of walking before a follower stops near a player
    i32 m_resident = 0;
    f32 m_unused12 = 1.5f;
};

class Bor_AIBrizzleBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBrizzleBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBrizzleBehavior, MemoryId::mId_Factory)

public:
    enum State_t : i32 {
        State_None = 0,
        State_Hidden = 1,
        State_Launch = 2,
        State_Stand = 3,
        State_Walk = 4,
        State_Leave = 5,
        State_Farewell = 6,
        State_TakeOff = 7,
        State_FlyAway = 8,
    };
    // Seconds after the launch after which a Brizzle leaves.
    static constexpr f32 MaxLifeTime = 30.f;
    // The least horizontal launch speed and jump length: a range holding 0
    // or a target straight above would divide by zero.
    static constexpr f32 MinArcTerm = 0.01f;

    // 1 from the moment a Brizzle enters Leave until one enters Launch.
    static i32 m_anBrizzleStartedSignal;
    // Scratch list of each player query (emptied and refilled; it keeps its
    // room, so warm frames do not allocate).
    static SafeArray<Actor*> m_tmpActorList;

    Bor_AIBrizzleBehavior() = default;

    // --- AIBehavior ---
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorBecomeActive() override;
    void onActorBecomeInactive() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    int isActivatedByEvent(Event*) override { return 0; }
    void onActivate() override {}
    void setData(Event*) override {}
    void onActionFinished() override {}

    // --- the Brizzle's own operations ---
    void setState(State_t state);
    void switchToStand(int playAnim);
    Actor* getNearestPlayer();
    Actor* getRewardSpawner(int& done);
    void setIdealSpeed(f32 v);
    int hasHoleInFront_Extended(Actor* actor, int left, PolyLine* polyline, u32 edge, f32 lookAhead, f32 radius,
                                const Vec2d& gravityDir, f32& distance);
    void updateWalking(f32 dt, int departureDue);
    int isInWater() const;
    void enableTrail(int on);

    // The vertical launch speed with which a body thrown with horizontal
    // speed vx under gravity g (its vertical component, negative downward)
    // passes the point (dx, dy) from its start. A |vx| or |dx| below
    // MinArcTerm takes that bound with its sign (dx's sign from facing
    // when dx is 0: -1 left, +1 right).
    static f32 launchVerticalSpeed(f32 vx, f32 dx, f32 dy, f32 g, i32 facingLeft = 0);
    // The horizontal launch speed clamped as launchVerticalSpeed clamps it.
    static f32 boundedArcTerm(f32 v, f32 sign);

    // --- state, for the program's frame line and tests ---
    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    f32 getTimeSinceLaunch() const { return m_timeSinceLaunch; }
    f32 getWalkTime() const { return m_walkTime; }
    f32 getStandTime() const { return m_standTime; }
    f32 getWalkTimeLimit() const { return m_walkTimeLimit; }
    f32 getDepartureDelay() const { return m_departureDelay; }
    f32 getSpeedFactor() const { return m_speedFactor; }
    f32 getWobble1() const { return m_k1; }
    f32 getWobble2() const { return m_k2; }
    f32 getWobbleAmplitude() const { return m_k3; }
    f32 getHoleLookAhead() const { return m_holeLookAhead; }
    i32 getFollow() const { return m_follow; }
    f32 getIdealSpeed() const { return m_idealSpeed; }
    i32 getWalkDirection() const { return m_walkDirection; }
    void setWalkDirection(i32 right) { m_walkDirection = right ? 1 : 0; }
    f32 getBlockedTimer() const { return m_blockedTimer; }
    const ObjectRef& getTarget() const { return m_target; }
    const Vec3d& getTargetPos() const { return m_targetPos; }
    const Vec3d& getSavedPos() const { return m_savedPos; }
    i32 getRandom() const { return m_random; }
    i32 isResident() const;
    AIWalkInDirAction* getWalkAction() const { return m_walkAction; }
    void setRandom(i32 random) { m_random = random; }

private:
    const Bor_AIBrizzleBehavior_Template* getBrizzleTemplate() const;
    void playAnim(u32 name);
    void playLaunchAnim();
    void setMoverSpeed(const Vec2d& speed);
    // An opaque white trail starting (EventTrail to the trail component).
    void startTrail();
    // Updates in 0.2 s at the engine's frame time (60 a second when the
    // frame time is not a positive number).
    static f32 turnUpdates();

    State_t m_state = State_None;
    f32 m_timeInState = 0.f;
    f32 m_timeSinceLaunch = 0.f;
    f32 m_walkTime = 0.f;
    i32 m_random = 0;
    f32 m_standTime = 0.f;
    f32 m_walkTimeLimit = 0.f;
    f32 m_departureDelay = 0.f;
    f32 m_speedFactor = 1.f;
    f32 m_k1 = 0.f;
    f32 m_k2 = 0.f;
    f32 m_k3 = 0.f;
    f32 m_holeLookAhead = 0.2f;
    i32 m_follow = 0;
    f32 m_idealSpeed = 0.f;
    i32 m_walkDirection = 0; // 1 right, 0 left
    f32 m_blockedTimer = 0.f;
    u32 m_updatesSinceSignChange = 0;
    ObjectRef m_target;
    Vec3d m_targetPos;
    Vec3d m_savedPos;
    u32 m_starFx = 0xFFFFFFFFu;
    u32 m_starSmallFx = 0xFFFFFFFFu;
    StickToPolylinePhysComponent* m_mover = nullptr;
    Trail3DComponent* m_trail = nullptr;
    AIWalkInDirAction* m_walkAction = nullptr;
};

} // namespace ZOK
