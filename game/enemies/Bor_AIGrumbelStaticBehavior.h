#pragma once
// A Grumbel that stands still: it idles until the closest live player comes
// within aggroRange, then faces him in its aggro stance; it attacks when he
// is inside its attack box (scaled with the actor, mirrored with its flip,
// borders included), turns round when he goes behind it, and calms down
// into idle once he has stayed out of range for aggroDelay seconds (the
// delay starts again after each attack). Without a live player it stays in
// whatever action is current.
//
// Bor_AIGrumbelStaticBehavior_Template's fields, after the name: the idle,
// uturn, aggro and attack action slots (each its class CRC under "NAME",
// then its fields), aggroRange (float, units), aggroDelay (float, seconds)
// and attackRange (an object group of min and max, Vec2d each, relative to
// the actor). The template owns its four action templates.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/AABB.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class Bor_AIGrumbelStaticBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelStaticBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelStaticBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGrumbelStaticBehavior_Template() : m_attackRange(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)) {}
    ~Bor_AIGrumbelStaticBehavior_Template() override;
    Bor_AIGrumbelStaticBehavior_Template(const Bor_AIGrumbelStaticBehavior_Template&) = delete;
    Bor_AIGrumbelStaticBehavior_Template& operator=(const Bor_AIGrumbelStaticBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idle = nullptr;   // owned
    AIAction_Template* m_uturn = nullptr;  // owned; null: an immediate flip
    AIAction_Template* m_aggro = nullptr;  // owned
    AIAction_Template* m_attack = nullptr; // owned
    f32 m_aggroRange = 5.f;
    f32 m_aggroDelay = 0.5f; // seconds
    AABB m_attackRange;
};

class Bor_AIGrumbelStaticBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGrumbelStaticBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGrumbelStaticBehavior, MemoryId::mId_Factory)

public:
    Bor_AIGrumbelStaticBehavior();

    // Caches the mover, then makes the four actions in slot order.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The current action, then the player checks.
    void update(f32 dt) override;
    // Idles.
    void onActivate() override;
    // The u-turn's end flips the actor; the attack's goes back to aggro.
    void onActionFinished() override;

    // Each true when it acted.
    bool checkAggro(Actor* player);
    bool checkIdle(Actor* player, f32 dt);
    bool checkUturn(Actor* player);
    bool checkAttack(Actor* player);
    void startUturn();
    void startAttack();
    void onFinishedAttack();
    // attackRange scaled by the actor's scale, ordered, mirrored in x when
    // the actor is flipped; relative to the actor.
    AABB getAttackRange() const;

    const Bor_AIGrumbelStaticBehavior_Template* getStaticTemplate() const;
    AIAction* getIdleAction() const { return m_idle; }
    AIAction* getUturnAction() const { return m_uturn; }
    AIAction* getAggroAction() const { return m_aggro; }
    AIAction* getAttackAction() const { return m_attack; }
    f32 getAggroTimer() const { return m_aggroTimer; }
    // Attacks started since load (the demo reports them).
    u32 getAttackCount() const { return m_attackCount; }

private:
    // Whether the player lies behind the way the actor looks.
    bool isBehind(const Actor* player) const;

    AIAction* m_idle;
    AIAction* m_uturn;
    AIAction* m_aggro;
    AIAction* m_attack;
    f32 m_aggroTimer; // seconds
    u32 m_attackCount;
};

} // namespace ZOK
