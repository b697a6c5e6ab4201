#pragma once
// The mind of the game's walking creatures that can be befriended or taken
// over: every decision is a switch between behaviours made from thirteen
// template slots (roam, run away, attack, receive hit, death, crush,
// Murkel-ified, released, sleep, spawn, float, close-range attack, hit
// wall). Each update, in order: death at no health, water, the "Death" and
// "Swim" regions, squashing, an enemy touching it, then the current
// behaviour's own step (roam and sleep look for enemies in a box mirrored
// with the actor, attack after a random delay seen in consecutive updates
// or flee when outnumbered, sleep and wake by time). onBehaviorFinished
// chains the next behaviour. Punches switch to the hit reaction (rehitting
// others while thrown), a landing player to the crush (a reduced player
// deals no damage), a type-5 punch lets a Murkel in (faction 4, its own
// health) until the next hit or a crush lets it out.
//
// Water and posture: trySwim finds a "Swim" region's polyline and floats;
// setStance switches the mover between walking and swimming; a swimming
// behaviour of a derived component drives UpdatePhysicSwim every frame.
//
// Bor_GroundAIComponent_Template's fields, after the game AI base's: the
// thirteen behaviour slots (tagged), the detection, retarget and close-range
// boxes (object groups: min, max), the flight's range, duration and enemy
// count, sleep detection (wide, close), roam time before sleep, sleep
// duration, an unread flag, the Murkel spawnee path, start Murkel-ified,
// the Murkel bone, the Murkel-ified health, the release forces (along, up),
// the attack delay's upper bound, nine swim settings, the hit shape
// (tagged), rehit on hit, rehit speed factor, squash radius factor.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

class Bor_AIGroundBaseMovementAttackBehavior;
class Bor_AIHitWallBehavior;
class Bor_EventAddSoftCollForce;
class EventBlockedByPolyline;
class EventHitSuccessful;
class EventInteractionQuery;
class PhysShape;
class PolyLine;
class PunchStim;

class Bor_GroundAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_GroundAIComponent_Template();
    ~Bor_GroundAIComponent_Template() override;
    Bor_GroundAIComponent_Template(const Bor_GroundAIComponent_Template&) = delete;
    Bor_GroundAIComponent_Template& operator=(const Bor_GroundAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // A box as an object group of its own: min, then max.
    static void serializeBox(CSerializerObject* serializer, AABB& box);

    // Owned, each null when the slot is empty.
    TemplateAIBehavior* m_roamBehavior;
    TemplateAIBehavior* m_runAwayBehavior;
    TemplateAIBehavior* m_attackBehavior;
    TemplateAIBehavior* m_receiveHitBehavior;
    TemplateAIBehavior* m_deathBehavior;
    TemplateAIBehavior* m_crushBehavior;
    TemplateAIBehavior* m_murkelifiedBehavior;
    TemplateAIBehavior* m_releasedBehavior;
    TemplateAIBehavior* m_sleepBehavior;
    TemplateAIBehavior* m_spawnBehavior;
    TemplateAIBehavior* m_floatBehavior;
    TemplateAIBehavior* m_closeRangeAttackBehavior;
    TemplateAIBehavior* m_hitWallBehavior; // only a Bor_AIHitWallBehavior is kept
    AABB m_detectionBox;                   // (-2, -2) (5, 2)
    AABB m_retargetBox;                    // (-1, -1) (3, 1)
    AABB m_closeRangeBox;                  // (-1, -1) (1, 1)
    f32 m_runAwayEnemyRange;               // 2
    f32 m_runAwayDuration;                 // 10 s
    u32 m_runAwayEnemyCount;               // 3
    i32 m_sleepDetectWide;                 // 1
    i32 m_sleepDetectClose;                // 1
    f32 m_roamTimeBeforeSleep;             // 0: never
    f32 m_sleepDuration;                   // 0: never wakes by time
    i32 m_extraFlag;                       // 1: not read
    Path m_spawneePath;
    i32 m_startMurkelified; // 0
    StringID m_murkelBone;
    u32 m_murkelifiedHealth;        // 50
    f32 m_releaseForceAlong;        // 200
    f32 m_releaseForceUp;           // 200
    f32 m_attackDelayMax;           // 0.1 s
    f32 m_swimFrictionMinSpeed;     // 4
    f32 m_swimFrictionMaxSpeed;     // 10
    f32 m_swimMaxSpeed;             // 4
    f32 m_swimSurfaceDistance;      // 1
    f32 m_swimIdleTurnDelay;        // 0.35 s
    f32 m_swimEntrySpeedFactorDown; // 0.4
    f32 m_swimEntrySpeedFactor;     // 0.2
    f32 m_swimEntryMaxSpeed;        // 10
    f32 m_swimAcceleration;         // 8
    PhysShape* m_hitShape;          // owned; null: the phantom's shape
    i32 m_rehitOnHit;               // 1
    f32 m_rehitSpeedFactor;         // 0.2
    f32 m_squashRadiusFactor;       // 0.6
};

class Bor_GroundAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundAIComponent, MemoryId::mId_Factory)

public:
    enum Stance { StanceNeutral = 0, StanceFight = 1, StanceFlee = 2, StanceSwim = 3 };
    static constexpr u32 DeathMarker = 0x47A4BB62u;         // "MRK_Death"
    static constexpr u32 HitReactionShape = 0x7DA61FFBu;    // the phantom's shape while hit
    static constexpr u32 CrushedBySmallInput = 0x85DEFD01u; // anim input
    static constexpr u32 MurkelFaction = 4;
    static constexpr i32 MurkelHitType = 5;

    Bor_GroundAIComponent();
    ~Bor_GroundAIComponent() override;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void startRoam();
    virtual void startAttack(ObjectRef target);
    virtual void startDeath();
    virtual void updateBehaviors(f32 dt);
    virtual void updateRoam(f32 dt);
    virtual void processHit(PunchStim* stim);
    virtual void processInteractionQuery(EventInteractionQuery* query);
    virtual int isSquashAuthorized() const { return 1; }

    // Activation: collision back on, a new attack delay, timers cleared,
    // Murkel-ified as the template says, then the spawn.
    void onActivate();

    // --- decisions ---
    // 1 once the enemy has been seen in consecutive updates for the delay.
    int queryAttack(f32 dt);
    int tryAttackOrRunAway(f32 dt, const AABB& box);
    void updateSleep(f32 dt);
    void updateRunAway(f32 dt);
    void updateAttack(f32 dt);
    void updateReceiveHit();
    void startRunAway(Actor* enemy);
    void startSleep();
    void startSpawn();
    void startCloseRangeAttack(Actor* enemy);
    void startFloating(PolyLine* region);
    void onFinishedReceiveHit();
    void onFinishedCrush();
    Actor* getClosestEnemy(const AABB& box, u32* count) const;
    i32 hasEnemyInRange(f32 range) const;

    // --- Murkel ---
    void setMurkelified(int on, ObjectRef murkel);
    // The released Murkel, or null.
    Actor* unmurkelify(const Vec2d& force);

    // --- hits and crushes ---
    void processCrushed(EventCrushed* event);
    void processBlockedByPolyline(EventBlockedByPolyline* event);
    void processHitSuccessful(EventHitSuccessful* event);
    void processSoftCollision(Bor_EventAddSoftCollForce* event);
    void updateRehit();

    // --- water and posture ---
    void setStance(Stance stance);
    static int getMoveDirectionFromAngle(f32 angle);
    void trySwim();
    void setSwimingPolyline(const PolyLine* polyline);
    // The swim step a swimming behaviour runs each frame; 0 without water.
    int UpdatePhysicSwim(f32 dt, int noDive, const Vec2d& moveInput);

    // --- state ---
    const Bor_GroundAIComponent_Template* getGroundTemplate() const;
    Stance getStance() const { return m_stance; }
    AIBehavior* getRoamBehavior() const { return m_roamBehavior; }
    AIBehavior* getRunAwayBehavior() const { return m_runAwayBehavior; }
    AIBehavior* getAttackBehavior() const { return m_attackBehavior; }
    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }
    AIBehavior* getCrushBehavior() const { return m_crushBehavior; }
    AIBehavior* getMurkelifiedBehavior() const { return m_murkelifiedBehavior; }
    AIBehavior* getReleasedBehavior() const { return m_releasedBehavior; }
    AIBehavior* getSleepBehavior() const { return m_sleepBehavior; }
    AIBehavior* getSpawnBehavior() const { return m_spawnBehavior; }
    AIBehavior* getFloatBehavior() const { return m_floatBehavior; }
    AIBehavior* getCloseRangeAttackBehavior() const { return m_closeRangeAttackBehavior; }
    AIBehavior* getHitWallBehavior() const { return m_hitWallBehavior; }
    f32 getStateTimer() const { return m_stateTimer; }
    f32 getAttackDelay() const { return m_attackDelay; }
    void setAttackDelay(f32 delay) { m_attackDelay = delay; }
    f32 getAttackDelayTimer() const { return m_attackDelayTimer; }
    // The skip-detection flag: set once an attack has started (or a
    // close-range attack ended, or a hit is answered with an attack), so
    // that an attack that starts again goes without its detect reaction;
    // cleared when the attack ends or the creature runs away. The attack
    // behaviours read it as they start.
    i32 getSkipDetection() const { return m_skipDetection; }
    void setSkipDetection(i32 skip) { m_skipDetection = skip ? 1 : 0; }
    i32 isEnemyInFront() const { return m_enemyInFront; }
    i32 isMurkelified() const { return m_murkelified; }
    const ObjectRef& getMurkel() const { return m_murkel; }
    i32 isRehitActive() const { return m_rehitActive; }
    i32 isCrushedBySmall() const { return m_crushedBySmall; }
    const ObjectRef& getSwimPolyline() const { return m_swimPolyline; }
    const Vec2d& getSwimVelocity() const { return m_swimVelocity; }
    i32 isSwimDivingIn() const { return m_swimDivingIn; }
    f32 getSwimMaterialValue() const { return m_swimMaterialValue; }
    const Vec2d& getSwimForce() const { return m_swimForce; }
    f32 getSwimTargetRotation() const { return m_swimTargetRotation; }
    void setSwimMoveDir(const Vec2d& dir) { m_swimMoveDir = dir; }
    f32 getSwimIdleTime() const { return m_swimIdleTime; }
    // At the water's surface (within the swim surface distance of it).
    i32 isSwimNearSurface() const { return m_swimNearSurface; }
    // The swim polyline's edge closest to the actor (all ones: none).
    i32 getSwimClosestEdge() const { return m_swimClosestEdge; }

protected:
    // The wall push of a swim input against the mover's contacts.
    Vec2d pushAlongWalls(const Vec2d& input) const;
    void updateSwimFriction();
    void computeSwimForce(f32 dt, const Vec2d& input);
    void resetSwimTargetRotation();
    void updateSwimRotation(f32 dt);
    void sendSwiming(int entering, f32 radius) const;
    i32 isCurrent(const AIBehavior* behavior) const { return behavior && m_currentBehavior == behavior; }

    Stance m_stance;
    AIBehavior* m_roamBehavior;
    AIBehavior* m_runAwayBehavior;
    AIBehavior* m_attackBehavior;
    AIBehavior* m_receiveHitBehavior;
    AIBehavior* m_deathBehavior;
    AIBehavior* m_crushBehavior;
    AIBehavior* m_murkelifiedBehavior;
    AIBehavior* m_releasedBehavior;
    AIBehavior* m_sleepBehavior;
    AIBehavior* m_spawnBehavior;
    AIBehavior* m_floatBehavior;
    AIBehavior* m_closeRangeAttackBehavior;
    AIBehavior* m_hitWallBehavior;
    StickToPolylinePhysComponent* m_mover;
    f32 m_stateTimer;
    // Water.
    ObjectRef m_swimPolyline;
    i32 m_swimClosestEdge;
    i32 m_swimSurfaceEdge;
    i32 m_swimInside;
    i32 m_swimNearSurface;
    f32 m_swimMaterialValue;
    Vec2d m_swimExtraForce;
    f32 m_swimSurfaceRatio;
    f32 m_swimClosestRatio;
    Vec2d m_swimMoveDir;
    f32 m_swimPushDotLimit;
    f32 m_swimRampTime;
    f32 m_swimRampTimer;
    i32 m_airFrictionOverridden;
    f32 m_savedAirFriction;
    f32 m_swimFriction;
    f32 m_swimFrictionFactorMax;
    Vec2d m_swimVelocity;
    f32 m_savedUnstickFactor;
    i32 m_swimDivingIn;
    Vec2d m_swimForce;
    f32 m_swimTargetRotation;
    f32 m_swimIdleTime;
    f32 m_swimTurnStiffness;
    f32 m_swimTurnSpeed;
    f32 m_swimTurnDamping;
    // Attack.
    f32 m_attackDelay;
    f32 m_attackDelayTimer;
    i32 m_skipDetection;
    i32 m_enemyInFront;
    SpawneeGenerator m_spawnee;
    i32 m_murkelified;
    ObjectRef m_murkel;
    i32 m_crushPending;
    EventCrushed m_pendingCrush;
    PhysShape* m_hitShapeCopy; // owned
    i32 m_rehitActive;
    i32 m_crushedBySmall;
};

} // namespace ZOK
