#pragma once
// The Glet: the game's basic collectible, placed by the hundred or thrown
// out by rewards. It stands (bobbing on its tween, animated only near the
// screen) until a player's touch takes it (Bor_EventRewardPickedUp from its
// own trigger, a prize or the game manager) or the game manager ejects it
// on an arc (Bor_EventGletEjection). Taken, it asks the score Glet its
// value (Bor_EventAddGlet, once per Glet it stands for), flies a moment,
// then hands one flying copy per Glet to the score Glet component, which
// flies them to the taker's score; the Glet itself flies on undrawn and is
// done (disabled, destroyed when spawned).
//
// A trigger Glet starts red mode: its Glets (the score Glet's trigger
// value, 5 by default) circle the spot in rings of five before flying, and
// its pick effect lasts while red mode does. While red mode lasts every
// other Glet shows red and is worth more.
//
// Checkpoints: the component's picked flag travels with the checkpoint
// data, so at a reload a Glet taken before the save stays gone and one
// taken after comes back at its world initial position (where an ejected
// Glet landed).
//
// Bor_AIGlets2Behavior_Template's fields, after the behaviour name, in
// order: look-ahead x, look-ahead y, an unread factor, fade threshold,
// circle time unit, trigger flag, two unread names, a needed template
// (declared to the spawner), an unread factor, delay step, circle angular
// speed, an unread volume, arrived wait, hand-over delay, sprite box (an
// object block), final scale, fade start, detector scale in water.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/sound/Volume.h"
#include "engine/actors/Actor.h"
#include "engine/events/IEventListener.h"
#include "game/collectibles/Bor_PickedGletTrajectoryFollower.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIGlets2Component;
class Bor_EventGletEjection;
class Bor_EventRewardPickedUp;
class PlayerDetectorComponent;
class TriggerComponent;

class Bor_AIGlets2Behavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGlets2Behavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGlets2Behavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGlets2Behavior_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_lookAheadX;         // 0.5 s
    f32 m_lookAheadY;         // 0.2 s
    f32 m_unusedFactor;       // 0.8
    f32 m_fadeThreshold;      // 0.2
    f32 m_circleTimeUnit;     // 1 s
    i32 m_isTrigger;          // 0
    StringID m_unusedName1;   // invalid
    StringID m_unusedName2;   // invalid
    Path m_neededTemplate;    // empty
    f32 m_unusedFactor2;      // 1
    f32 m_delayStep;          // 0.1 s
    f32 m_circleSpeed;        // 10 radians per second
    Volume m_unusedVolume;    // 1
    f32 m_arrivedWait;        // 0.3 s
    f32 m_handOverDelay;      // 0.25 s
    AABB m_box;               // (-0.25, 0) to (0.25, 0.345)
    f32 m_finalScale;         // 0.5
    f32 m_fadeStart;          // 0.5
    f32 m_waterDetectorScale; // 1.5
};

class Bor_AIGlets2Behavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGlets2Behavior, AIBehavior)

public:
    enum State_t : u32 {
        State_None = 0,
        State_Stand = 1,
        State_Picked = 2,
        State_Flying = 3,
        State_Arrived = 4,
        State_Done = 5,
        State_Ejected = 6,
        State_Circle = 7
    };
    enum WaitMovement_t : u32 { WaitMovement_Normal = 0, WaitMovement_Circle = 1, WaitMovement_Ejection = 2 };

    // Sub-animations whose idle phase is spread.
    static constexpr u32 MaxPhasedSubAnims = 16;
    // The region check runs every this many frames.
    static constexpr u32 RegionPeriod = 32;

    Bor_AIGlets2Behavior();
    ~Bor_AIGlets2Behavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}

    // The pick; 1 when the Glet was taken.
    int processPicking_IfPossible(ObjectRef picker, int ignored1, int ignored2, int flightFlag, WaitMovement_t mode,
                                  u32 count);
    int fetchTrajectoryParameters(Actor* picker, int normalPick);
    void sendAddGletToScoreGlet(const ActorRef& picker);
    void playGletPickingMusic(int red, int unused);
    void fetchColorFromScore();
    // The seconds Glet i of n circles; radiusFactor its ring's radius factor.
    f32 computeCircularMotionDuration(u32 index, u32 count, f32& radiusFactor) const;
    void prepareAutoPickupCircle(const Vec3d& centre, u32 count, f32 radius, const ObjectRef& picker);
    void updatePlayerDetectorRadius();
    void resetState();
    void setState(State_t state);

    // The idle phase (0 to 7) of a Glet standing at pos.
    static u32 idlePhase(const Vec2d& pos);
    // Constructions so far: the next Glet's instance index.
    static u32 getInstanceCounter() { return s_instanceCounter; }

    // --- state ---
    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    i32 isRed() const { return m_red; }
    i32 isPicked() const;
    u32 getCount() const { return m_count; }
    u32 getPlayerIndex() const { return m_playerIndex; }
    i32 isAddedToScore() const { return m_addedToScore; }
    ObjectRef getPicker() const { return m_picker; }
    u32 getInstanceIndex() const { return m_instanceIndex; }
    const Bor_PickedGletTrajectoryFollower& getFollower() const { return m_follower; }
    const Bor_PickedGletTrajectoryFollower::Circle& getCircle() const { return m_circle; }
    const Vec2d& getEjectionStart() const { return m_ejectionStart; }
    const Vec2d& getEjectionSpeed() const { return m_ejectionSpeed; }
    const Vec2d& getEjectionHalfAcceleration() const { return m_ejectionHalfAccel; }
    f32 getEjectionDuration() const { return m_ejectionDuration; }
    u32 getPhasedSubAnimCount() const { return m_phasedSubAnimCount; }
    u32 getRegionChecks() const { return m_regionChecks; }
    i32 isNearScreen() const { return m_nearScreen; }
    u32 getPickFx() const { return m_pickFx; }
    const Bor_AIGlets2Behavior_Template* getGletTemplate() const;

protected:
    void processRewardPickedUp(const Bor_EventRewardPickedUp* event);
    void processEjection(const Bor_EventGletEjection* event);
    void setPicked(i32 picked);
    void playAnim(const StringID& name);
    void flyActor(int forceHud);
    void handOver();
    void finish();
    void checkVisibility();
    Vec2d ejectionPointAt(f32 t) const;

    State_t m_state;
    f32 m_timeInState; // seconds
    i32 m_red;
    ObjectRef m_picker;
    Bor_PickedGletTrajectoryFollower::Circle m_circle;
    u32 m_count;
    i32 m_addedToScore;
    u32 m_playerIndex;
    i32 m_forceYellow;
    i32 m_normalPick;
    i32 m_flightFlag;
    WaitMovement_t m_mode;
    Vec2d m_ejectionStart;
    Vec2d m_ejectionSpeed;
    Vec2d m_ejectionHalfAccel;
    f32 m_ejectionDuration;
    Bor_PickedGletTrajectoryFollower m_follower;
    Vec2d m_flightTarget; // screen
    u32 m_instanceIndex;
    u32 m_pickFx; // 0xFFFFFFFF: none
    StringID m_currentAnim;
    TriggerComponent* m_trigger;
    PlayerDetectorComponent* m_playerDetector;
    Bor_AIGlets2Component* m_gletComponent;
    i32 m_ownPicked; // without a Bor_AIGlets2Component
    u32 m_phasedSubAnims[MaxPhasedSubAnims];
    u32 m_phasedSubAnimCount;
    u32 m_regionChecks;
    i32 m_nearScreen; // the last camera test: 1 when the Glet animates
    i32 m_inWater;    // the last region check: 1 in water, -1 before the first
    i32 m_registered;

    static u32 s_instanceCounter;
};

} // namespace ZOK
