#pragma once
// The five actions every ground walker shares (idle, walk, u-turn, bounce
// to another depth layer, bounce off a bumper), the reaction to the two
// bounce messages, a delayed and an immediate u-turn, and the hooks through
// which subclasses learn that one of these actions ended. Never made on its
// own: its template makes no behaviour.
//
// A bounce message only arms its action; the action starts at the next
// update (a bounce-to-layer first, a bounce in the same frame one update
// later). A u-turn flips the actor when the u-turn action ends.
//
// Bor_AIGroundBaseMovementBehavior_Template's fields, after the name: the
// idle, move, uturn, bounceToLayer and bounce action slots (each its class
// CRC under "NAME", then its fields; an invalid CRC is an empty slot), then
// wallDetectDistance, maxClimbHeight, holeDetectDistance, maxDropDepth,
// stuckDelay and uturnDelay (floats; distances in units, delays in
// seconds). This base reads only uturnDelay; the others are its
// subclasses'. The template owns its five action templates.
//
// Main thread only; nothing is allocated per frame.
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class Bor_AIGroundBaseMovementBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseMovementBehavior_Template, Bor_AIGroundBaseBehavior_Template)

public:
    Bor_AIGroundBaseMovementBehavior_Template() {}
    ~Bor_AIGroundBaseMovementBehavior_Template() override;
    Bor_AIGroundBaseMovementBehavior_Template(const Bor_AIGroundBaseMovementBehavior_Template&) = delete;
    Bor_AIGroundBaseMovementBehavior_Template& operator=(const Bor_AIGroundBaseMovementBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    AIAction_Template* m_idle = nullptr;          // owned
    AIAction_Template* m_move = nullptr;          // owned; an AIWalkInDirAction
    AIAction_Template* m_uturn = nullptr;         // owned; must end by itself
    AIAction_Template* m_bounceToLayer = nullptr; // owned; an AIBounceToLayerAction
    AIAction_Template* m_bounce = nullptr;        // owned; an AIBumperAction
    f32 m_wallDetectDistance = 1.5f;
    f32 m_maxClimbHeight = 2.f;
    f32 m_holeDetectDistance = 1.5f;
    f32 m_maxDropDepth = 3.f;
    f32 m_stuckDelay = 0.5f; // seconds
    f32 m_uturnDelay = 0.1f; // seconds
};

class Bor_AIGroundBaseMovementBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseMovementBehavior, Bor_AIGroundBaseBehavior)

public:
    // The effect played where a bounce starts, by the ground's material.
    static constexpr u32 BounceFxId = 0xC5C211AFu;

    Bor_AIGroundBaseMovementBehavior();

    // Creates the five actions, caches the mover, and listens to the
    // bounce messages whose actions exist.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The current action, the u-turn delay forgotten without a request
    // since the last update, then a pending bounce starts.
    void update(f32 dt) override;
    // Arms the bounce actions; nothing starts here.
    void onEvent(Event* event) override;
    // Both timers to 0.
    void onActivate() override;
    // Leaves the current action and drops pending bounces.
    void onDeactivate() override;
    // The first of: the u-turn, bounce-to-layer, bounce, move action ended.
    void onActionFinished() override;

    // --- slots 20 to 24 ---
    // Turns now: the u-turn action (restarted), or the flip at once.
    virtual void performUTurnImmediate();
    // Flips the actor.
    virtual void onActionFinishedUturn();
    virtual void onActionFinishedBounceToLayer() {}
    virtual void onActionFinishedBounce() {}
    virtual void onActionFinishedMove() {}

    // Called each frame the walker wants to turn: idles for uturnDelay, then
    // turns.
    void performUTurn(f32 dt);
    void startBounceToLayer();
    void startBounce();
    // The bounce effect for the ground's material, at the actor's base.
    void playBounceFx();

    const Bor_AIGroundBaseMovementBehavior_Template* getMovementTemplate() const;
    AIAction* getIdleAction() const { return m_idle; }
    AIAction* getMoveAction() const { return m_move; }
    AIAction* getUturnAction() const { return m_uturn; }
    AIAction* getBounceToLayerAction() const { return m_bounceToLayer; }
    AIAction* getBounceAction() const { return m_bounce; }
    f32 getStuckTimer() const { return m_stuckTimer; }
    f32 getUturnTimer() const { return m_uturnTimer; }
    bool isBounceToLayerPending() const { return m_bounceToLayerPending; }
    bool isBouncePending() const { return m_bouncePending; }

protected:
    AIAction* m_idle;
    AIAction* m_move;
    AIAction* m_uturn;
    AIAction* m_bounceToLayer;
    AIAction* m_bounce;
    f32 m_stuckTimer; // seconds nearly motionless while walking (subclasses')
    f32 m_uturnTimer; // seconds left of a delayed u-turn; 0 when none
    bool m_bounceToLayerPending;
    bool m_bouncePending;
    bool m_uturnRequested; // performUTurn ran since the last update
};

} // namespace ZOK
