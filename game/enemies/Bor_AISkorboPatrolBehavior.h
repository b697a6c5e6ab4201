#pragma once
// The fire-breathing Skorbo's walk: back and forth along its polyline,
// pausing and turning in front of high walls, deep drops and the
// polyline's ends; turning at once toward an enemy seen behind it and
// breathing fire at one ahead; turning away from actors it must not walk
// into and from a page-change trigger it was told of. After each turn a
// cool-down runs during which such an actor or trigger ahead only stops
// the walk (the idle step turns once the cool-down is over); walls, drops
// and ends are never held back. The fire effect is started and stopped by
// two markers of whatever animation the actor plays.
//
// Bor_AISkorboPatrolBehavior_Template's fields, after the movement
// template's: the fall, pause and attack action slots, then uturnCooldown
// (seconds) and detectionBox (relative to the actor, mirrored when it is
// flipped). The template owns its three action templates (then the
// movement template's five). The robot's template is laid out the same.
//
// Data decides what runs: a missing pause makes the turn immediate, a
// missing fall, attack or idle leaves the current action on; without the
// move action the walker stays in idle; without a phantom component no
// actor makes it turn away (walls, drops and ends still do); without a
// mover it idles.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class PhantomComponent;
class PolyLine;

class Bor_AISkorboPatrolBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboPatrolBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboPatrolBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AISkorboPatrolBehavior_Template() {}
    ~Bor_AISkorboPatrolBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    // A box as the Skorbos store it: an object group holding the box's own
    // group of min and max.
    static void serializeBox(CSerializerObject* serializer, AABB& box);

    AIAction_Template* m_fall = nullptr;   // owned
    AIAction_Template* m_pause = nullptr;  // owned
    AIAction_Template* m_attack = nullptr; // owned
    f32 m_uturnCooldown = 0.3f;            // seconds
    AABB m_detectionBox = AABB(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
};

class Bor_AISkorboPatrolBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboPatrolBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboPatrolBehavior, MemoryId::mId_Factory)

public:
    // The faction interaction that makes an actor one to turn away from.
    static constexpr u32 TurnAwayInteraction = 8;
    // The collision filter of the phantom sweep.
    static constexpr u32 SweepFilter = 4;
    static constexpr u32 NoEdge = 0xFFFFFFFFu;
    static constexpr u32 NoFx = 0xFFFFFFFFu;

    Bor_AISkorboPatrolBehavior();
    ~Bor_AISkorboPatrolBehavior() override {}

    void validate(int& valid) override { Bor_AIGroundBaseMovementBehavior::validate(valid); }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override { Bor_AIGroundBaseMovementBehavior::updateAnimInputs(); }
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;
    void onActionFinishedUturn() override;
    void onActionFinishedBounceToLayer() override { startIdle(); }
    void onActionFinishedBounce() override { startIdle(); }
    void onActionFinishedMove() override { startAnimPause(); }

    // --- slots 25 to 28 ---
    virtual void updateIdle(f32 dt);
    virtual void updateMove(f32 dt);
    virtual void startIdle();
    virtual void startAnimPause();

    void startFall();
    void startAttack();
    // Walks the way walkLeft says (every caller passes the actor's flip).
    void startMove(bool walkLeft);
    void onActionFinishedPause();

    // Each answers true when it acted.
    bool checkUturn();
    bool checkAttack();
    bool checkBlockingContacts();
    bool checkBlockingContact(const ObjectRef& polylineRef, u32 edgeIndex, const Vec2d& contactPos);
    bool checkPolylineObstacles(PolyLine* polyline, u32 edgeIndex);

    const Bor_AISkorboPatrolBehavior_Template* getPatrolTemplate() const;
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getPauseAction() const { return m_pause; }
    AIAction* getAttackAction() const { return m_attack; }
    f32 getUturnCooldownTimer() const { return m_uturnCooldownTimer; }
    void setUturnCooldownTimer(f32 t) { m_uturnCooldownTimer = t; }
    u32 getFlameFxHandle() const { return m_flameFxHandle; }
    const ObjectRef& getBlockedPolyline() const { return m_blockedPolyline; }
    u32 getBlockedEdge() const { return m_blockedEdge; }
    const ActorRef& getPageChangeActor() const { return m_pageChangeActor; }
    PhantomComponent* getPhantomComponent() const { return m_phantomComponent; }
    // Times the fire's start marker came (the demo counts them).
    u32 getFireCount() const { return m_fireCount; }

protected:
    void clearBlocked();
    // Whether a position lies ahead of the actor (dot product with the look
    // direction above 0) or behind it (below 0).
    f32 aheadness(const Vec2d& pos) const;
    // The page-change actor ahead: turns when the cool-down is over (and
    // forgets it), else idles. True when it acted.
    bool checkPageChange();
    // A turn caused by an actor: when the cool-down is over, it restarts
    // and the walker turns; otherwise it idles.
    void turnAwayOrWait();

    AIAction* m_fall;
    AIAction* m_pause;
    AIAction* m_attack;
    ObjectRef m_blockedPolyline;
    u32 m_blockedEdge;
    Vec2d m_blockedContact;
    PhantomComponent* m_phantomComponent;
    f32 m_uturnCooldownTimer; // seconds
    u32 m_flameFxHandle;
    ActorRef m_pageChangeActor;
    u32 m_fireCount;
};

} // namespace ZOK
