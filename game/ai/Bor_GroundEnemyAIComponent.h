#pragma once
// The mind of plain walking enemies: it spawns, roams, sleeps, reacts to
// punches (a refused second punch during the reaction kills it), is crushed
// by players landing on it, hits walls and dies (at no health, in "Death"
// regions, in "Swim" ones unless told otherwise, when squashed or on
// damaging ground). A player who keeps touching it is punched back at the
// second check of the contact, the enemy pushing itself away, and the
// close-range attack starts. Once per activation it snaps onto the ground
// below it; the actors bound to it have their binds frozen when it is hit
// (if asked) and when it dies, and unfrozen by a checkpoint load. A
// bounce-to-layer request becomes a punch on itself.
//
// Bor_GroundEnemyAIComponent_Template's fields, after the game AI base's:
// the roam, receive-hit, death, crush, spawn, close-range attack, hit-wall
// and sleep behaviours (tagged; receive hit, hit wall and sleep kept only of
// their own classes), the hit shape (tagged), the touch push force, the
// squash radius factor, die in swim regions, the ground snap distance,
// check squash, freeze bound actors on hit, touch only on ground, own-hit
// reward tag. Instance data: the AI component's, then snap to ground (int).
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_EventBounceToLayer;
class EventBlockedByPolyline;
class EventInteractionQuery;
class PhysShape;
class PunchStim;

class Bor_GroundEnemyAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundEnemyAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundEnemyAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_GroundEnemyAIComponent_Template();
    ~Bor_GroundEnemyAIComponent_Template() override;
    Bor_GroundEnemyAIComponent_Template(const Bor_GroundEnemyAIComponent_Template&) = delete;
    Bor_GroundEnemyAIComponent_Template& operator=(const Bor_GroundEnemyAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_roamBehavior;       // owned, each null when empty
    TemplateAIBehavior* m_receiveHitBehavior; // a Bor_AIReceiveHitBehavior
    TemplateAIBehavior* m_deathBehavior;
    TemplateAIBehavior* m_crushBehavior; // null: cannot be crushed
    TemplateAIBehavior* m_spawnBehavior;
    TemplateAIBehavior* m_closeRangeAttackBehavior; // null: no touch reaction
    TemplateAIBehavior* m_hitWallBehavior;          // a Bor_AIHitWallBehavior
    TemplateAIBehavior* m_sleepBehavior;            // a Bor_AISleepBehavior
    PhysShape* m_hitShape;                          // owned
    f32 m_touchPushForce;                           // 600
    f32 m_squashRadiusFactor;                       // 0.6
    i32 m_dieInSwimRegion;                          // 1
    f32 m_groundSnapDistance;                       // 5
    i32 m_checkSquash;                              // 1
    i32 m_freezeBoundOnHit;                         // 0
    i32 m_touchOnlyOnGround;                        // 0
    i32 m_ownHitRewardTag;                          // 0
};

class Bor_GroundEnemyAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GroundEnemyAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GroundEnemyAIComponent, MemoryId::mId_Factory)

public:
    enum Stance { StanceNeutral = 0, StanceHit = 1 };
    static constexpr u32 DeathMarker = 0x47A4BB62u;         // "MRK_Death"
    static constexpr u32 CrushedBySmallInput = 0x85DEFD01u; // anim input
    static constexpr u32 MaxTouchingPlayers = 4;
    static constexpr u32 OwnHitRewardTag = 23;
    static constexpr u32 GroundSnapFilter = 2;
    static constexpr f32 DefaultTouchPushForce = 600.f;

    Bor_GroundEnemyAIComponent();
    ~Bor_GroundEnemyAIComponent() override;

    // The AI component's instance data, then snap to ground.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;

    // --- added here, in slot order ---
    virtual void startRoam(int restart);
    virtual void startReceiveHit(HitStim* stim);
    virtual void startDeath();
    virtual void startCrushed();
    virtual void startSpawn();
    virtual void startCloseRangeAttack(int fromBehind);
    virtual void updateBehaviors(f32 dt);
    virtual void updateRoam(f32 dt);
    virtual int checkHealthDeath();
    virtual void onFinishedReceiveHit();
    virtual void onFinishedDeath() {}
    virtual void onFinishedCloseRangeAttack();
    virtual void processHit(PunchStim* stim);
    virtual void processInteractionQuery(EventInteractionQuery* query);

    void onActivate();
    void setChildrenBindRuntimeDisabled(int disabled);
    const PhysShape* getCloseRangeDetectionShape() const;
    void checkReactionAttack();
    void processBounceToLayer(Bor_EventBounceToLayer* event);
    void processCrushed(EventCrushed* event);
    void processBlockedByPolyline(EventBlockedByPolyline* event);
    void onFinishedCrush();
    void snapToGround();

    const Bor_GroundEnemyAIComponent_Template* getEnemyTemplate() const;
    i32 getStance() const { return m_stance; }
    AIBehavior* getRoamBehavior() const { return m_roamBehavior; }
    AIBehavior* getReceiveHitBehavior() const { return m_receiveHitBehavior; }
    AIBehavior* getDeathBehavior() const { return m_deathBehavior; }
    AIBehavior* getCrushBehavior() const { return m_crushBehavior; }
    AIBehavior* getSpawnBehavior() const { return m_spawnBehavior; }
    AIBehavior* getCloseRangeAttackBehavior() const { return m_closeRangeAttackBehavior; }
    AIBehavior* getHitWallBehavior() const { return m_hitWallBehavior; }
    AIBehavior* getSleepBehavior() const { return m_sleepBehavior; }
    u32 getTouchingPlayerCount() const { return m_touchingPlayers.size(); }
    i32 isEnemyInFront() const { return m_enemyInFront; }
    i32 isCrushedBySmall() const { return m_crushedBySmall; }
    i32 isGroundSnapDone() const { return m_groundSnapDone; }
    i32 isBindChecked() const { return m_bindChecked; }
    i32 getSnapToGround() const { return m_snapToGround; }
    void setSnapToGround(int on) { m_snapToGround = on ? 1 : 0; }
    const ObjectRef& getLastAttacker() const { return m_lastAttacker; }
    // Players punched back and crushes taken since load (the demo reports them).
    u32 getPunchedPlayers() const { return m_punchedPlayers; }
    u32 getCrushesTaken() const { return m_crushesTaken; }

protected:
    i32 isCurrent(const AIBehavior* behavior) const { return behavior && m_currentBehavior == behavior; }
    // Index in m_touchingPlayers, -1 when absent.
    i32 findTouching(const ObjectRef& player) const;

    i32 m_stance;
    AIBehavior* m_roamBehavior;
    AIBehavior* m_receiveHitBehavior;
    AIBehavior* m_deathBehavior;
    AIBehavior* m_crushBehavior;
    AIBehavior* m_spawnBehavior;
    AIBehavior* m_closeRangeAttackBehavior;
    AIBehavior* m_hitWallBehavior;
    AIBehavior* m_sleepBehavior;
    StickToPolylinePhysComponent* m_mover;
    f32 m_sleepTimer;
    i32 m_enemyInFront;
    PhysShape* m_hitShapeCopy; // owned
    // At most one per player slot.
    FixedArray<ObjectRef, MaxTouchingPlayers> m_touchingPlayers;
    i32 m_touchIndex;
    i32 m_crushedBySmall;
    i32 m_groundSnapDone;
    i32 m_groundSnapEnabled;
    i32 m_snapToGround;
    i32 m_bindChecked;
    ObjectRef m_lastAttacker;
    u32 m_punchedPlayers;
    u32 m_crushesTaken;
};

} // namespace ZOK
