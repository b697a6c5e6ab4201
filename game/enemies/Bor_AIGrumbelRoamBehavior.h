#pragma once
// The Grumbel's walk: back and forth along its polyline. It pauses, then
// turns round, at a wall or ceiling contact higher than it climbs, at a
// wall or ceiling edge ahead, at the polyline's end, and where the walk
// action ends; it turns away from actors it must not walk into (faction
// interaction 8, found through its phantom; and, for the update after one
// fires, a page-change trigger ahead); within uturnCooldown of a turn such
// an actor only stops it. An enemy inside the detection box (mirrored with
// the flip) is attacked. Without ground it falls; landing on a deadly
// material ends the behaviour with no health left. It neither climbs nor
// jumps.
//
// Bor_AIGrumbelRoamBehavior_Template's fields, after the movement
// template's: the fall, pause and attack action slots (each its class CRC
// under "NAME", then its fields), uturnCooldown (float, seconds) and
// detectionBox (an object group of min and max, Vec2d each, relative to the
// actor). The template owns its three action templates.
//
// Data decides the actions: an empty slot leaves the walker in its current
// action (no walk action: it stands in idle). Without a phantom there is no
// turn-away test. An actor without a mover idles.
//
// Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class EventBlockedByPolyline;
class PhantomComponent;
class PolyLine;

class Bor_AIGrumbelRoamBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelRoamBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelRoamBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGrumbelRoamBehavior_Template() : m_detectionBox(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)) {}
    ~Bor_AIGrumbelRoamBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_fall = nullptr;   // owned
    AIAction_Template* m_pause = nullptr;  // owned
    AIAction_Template* m_attack = nullptr; // owned
    f32 m_uturnCooldown = 0.3f;            // seconds
    AABB m_detectionBox;
};

class Bor_AIGrumbelRoamBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelRoamBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelRoamBehavior, MemoryId::mId_Factory)

public:
    // The phantoms the turn-away test sweeps against, and the faction
    // interaction that makes an actor one to turn away from.
    static constexpr u32 TurnAwayFilter = 4;
    static constexpr u32 TurnAwayInteraction = 8;
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    Bor_AIGrumbelRoamBehavior();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onActionFinished() override;
    // Flips, then walks the new way.
    void onActionFinishedUturn() override;
    void onActionFinishedBounceToLayer() override { startIdle(); }
    void onActionFinishedBounce() override { startIdle(); }
    // The pause before the turn.
    void onActionFinishedMove() override { startAnimPause(); }

    // --- slots 25 to 28 ---
    virtual void updateIdle(f32 dt);
    // True when no step acted.
    virtual bool updateMove(f32 dt);
    virtual void startIdle();
    virtual void startAnimPause();

    void startMove(int walkLeft);
    void startFall();
    void onActionFinishedPause();
    // Each true when it acted.
    bool checkUturn();
    bool checkAttack();
    bool checkBlockingContacts();
    bool checkBlockingContact(ObjectRef polyline, u32 edgeIndex, const Vec2d& contact);
    bool checkPolylineObstacles(PolyLine* polyline, u32 edgeIndex);
    void processEventBlockedByPolyline(EventBlockedByPolyline* event);

    const Bor_AIGrumbelRoamBehavior_Template* getGrumbelTemplate() const;
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getPauseAction() const { return m_pause; }
    AIAction* getAttackAction() const { return m_attack; }
    f32 getUturnCooldownTimer() const { return m_uturnCooldownTimer; }
    const ObjectRef& getPageChangeActor() const { return m_pageChangeActor; }
    const ObjectRef& getBlockedPolyline() const { return m_blockedPolyline; }
    u32 getBlockedEdge() const { return m_blockedEdge; }
    PhantomComponent* getPhantomComponent() const { return m_phantomComponent; }

private:
    // Whether the point lies ahead of the way the actor looks.
    bool isAhead(const Vec2d& pos) const;
    // A turn-away reason ahead: turns when the cool-down is over, else idles.
    void turnAway();
    void clearBlocked();

    AIAction* m_fall;
    AIAction* m_pause;
    AIAction* m_attack;
    ObjectRef m_blockedPolyline; // 0: none
    u32 m_blockedEdge;           // NoEdge: none
    Vec2d m_blockedContact;
    PhantomComponent* m_phantomComponent; // null: no turn-away test
    f32 m_uturnCooldownTimer;             // seconds
    ObjectRef m_pageChangeActor;          // 0: none; kept to the end of the next update
};

} // namespace ZOK
