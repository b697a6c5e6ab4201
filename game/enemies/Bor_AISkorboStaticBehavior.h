#pragma once
// The Skorbo that stays on the spot, possibly on a wall or a ceiling, in
// one of two modes. Watch mode: it faces an enemy seen behind it (when it
// has a u-turn action), breathes fire at one ahead or level with it, and
// with nobody in its box turns every idleDuration. Timed mode: it breathes
// fire every idleDuration while activated (EventActivate), turning after
// each attack when it has a turn action; deactivated it waits with its
// timer run out and fires on the first frame after it is activated again.
// The fire effect is started and stopped by two animation markers.
//
// Bor_AISkorboStaticBehavior_Template's fields, after the name: the idle,
// uturn, attack and cycleUturn action slots, then idleDuration (seconds),
// detectionBox (relative to the actor, mirrored when flipped), watchEnemies
// (int, 1 watch mode, 0 timed) and stickToWalls (int, 1 keeps the mover
// stuck to walls and ceilings while active; its flags go back to the
// mover's defaults on deactivation). The template owns its four action
// templates.
//
// Without an animated component no animation change counts as pending and
// the resets are skipped; without an FX controller no effect plays.
//
// Main thread only; nothing is allocated per frame.
#include "core/math/AABB.h"
#include "game/ai/Bor_AIGroundBaseBehavior.h"

namespace ZOK {

class Bor_AISkorboStaticBehavior_Template : public Bor_AIGroundBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboStaticBehavior_Template, Bor_AIGroundBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboStaticBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AISkorboStaticBehavior_Template() {}
    ~Bor_AISkorboStaticBehavior_Template() override;
    Bor_AISkorboStaticBehavior_Template(const Bor_AISkorboStaticBehavior_Template&) = delete;
    Bor_AISkorboStaticBehavior_Template& operator=(const Bor_AISkorboStaticBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idle = nullptr;       // owned
    AIAction_Template* m_uturn = nullptr;      // owned
    AIAction_Template* m_attack = nullptr;     // owned
    AIAction_Template* m_cycleUturn = nullptr; // owned
    f32 m_idleDuration = 2.f;                  // seconds
    AABB m_detectionBox = AABB(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    i32 m_watchEnemies = 0;
    i32 m_stickToWalls = 0;
};

class Bor_AISkorboStaticBehavior : public Bor_AIGroundBaseBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AISkorboStaticBehavior, Bor_AIGroundBaseBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AISkorboStaticBehavior, MemoryId::mId_Factory)

public:
    static constexpr u32 NoFx = 0xFFFFFFFFu;

    Bor_AISkorboStaticBehavior();
    ~Bor_AISkorboStaticBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void onFinishedUturn();
    void onFinishedCycleUturn() { onFinishedUturn(); }
    void onFinishedAttack() { turnStep(); }

    const Bor_AISkorboStaticBehavior_Template* getStaticTemplate() const;
    AIAction* getIdleAction() const { return m_idle; }
    AIAction* getUturnAction() const { return m_uturn; }
    AIAction* getAttackAction() const { return m_attack; }
    AIAction* getCycleUturnAction() const { return m_cycleUturn; }
    f32 getIdleTimer() const { return m_idleTimer; }
    u32 getFlameFxHandle() const { return m_flameFxHandle; }
    i32 getActivated() const { return m_activated; }
    // Times the fire's start marker came and attacks begun (the demo counts).
    u32 getFireCount() const { return m_fireCount; }
    u32 getAttackCount() const { return m_attackCount; }

private:
    void idleStep(f32 dt);
    void turnStep();
    void attackStep();
    // An animation change the animated component has not taken yet: a
    // request pending or a transition running. None without the component.
    bool animChangePending() const;
    void setIdle();

    AIAction* m_idle;
    AIAction* m_uturn;
    AIAction* m_attack;
    AIAction* m_cycleUturn;
    f32 m_idleTimer; // seconds
    u32 m_flameFxHandle;
    i32 m_activated;
    u32 m_fireCount;
    u32 m_attackCount;
};

} // namespace ZOK
