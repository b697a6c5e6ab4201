#pragma once
// An egg or a bird of the bird boss: a ballistic pawn. At load it draws,
// from the shared generator and in this order, the random factor of its
// launch velocity's x (only when the variation is not 0) and its spin
// (always); it is kept updating off screen. Each frame it hurts what its
// shape detector holds (while alive: the factions it targets; once punched:
// its own faction, the boss's side), then flies: drag on x, gravity on y,
// and a landing on the floor's height within its half-width kills it. A
// punch sends it back at 20 units/s for 1.5 s more and gives the puncher
// Glets from the boss's budget. Its death animation's 0xAF14A75D marker,
// or the end of its lifetime, removes it (placed pawns are disabled,
// spawned ones destroyed).
//
// Bor_BossBirdPawnAIComponent_Template's fields, after the game AI base's:
// faction (0), gravity (−10), scale (1), floor half-width (10), lifetime
// (10 s), floor height (0), launch velocity, launch x variation (0.05),
// spin range (0), horizontal drag (0), death animation, punched speed (20),
// Glets asked when punched (5). The instance serialises nothing of its own.
//
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class PunchStim;
class ShapeDetectorComponent;

class Bor_BossBirdPawnAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossBirdPawnAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossBirdPawnAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossBirdPawnAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_pawnFaction = 0;
    f32 m_gravity = -10.f;
    f32 m_scale = 1.f;
    f32 m_floorHalfWidth = 10.f;
    f32 m_lifetime = 10.f; // seconds
    f32 m_floorHeight = 0.f;
    Vec2d m_launchVelocity = Vec2d(0.f, 0.f);
    f32 m_launchVariation = 0.05f;
    f32 m_spinRange = 0.f; // radians per second
    f32 m_drag = 0.f;
    StringID m_deathAnim;
    f32 m_punchedSpeed = 20.f;
    u32 m_gletsWanted = 5;
};

class Bor_BossBirdPawnAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossBirdPawnAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossBirdPawnAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 RemoveMarker = 0xAF14A75Du;
    static constexpr i32 PawnPunchKind = 4;
    static constexpr f32 PunchedGravity = -30.f;
    static constexpr f32 PunchedSpin = 20.f;
    static constexpr f32 PunchedLife = 1.5f; // seconds
    static constexpr f32 LandingBounce = -0.3f;

    Bor_BossBirdPawnAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    using Bor_AIComponent::receiveHit;

    const Bor_BossBirdPawnAIComponent_Template* getPawnTemplate() const;

    void setup(ActorRef owner);
    void move(f32 dt);
    void detectActorsInside();
    void sendHitMessage(Actor* actor, const Vec2d& direction);
    void receiveHit(PunchStim* stim);
    void die();
    void dieNow();
    void spawnReward(ActorRef attacker);

    i32 isAlive() const { return m_alive; }
    f32 getAge() const { return m_age; }
    const Vec2d& getVelocity() const { return m_velocity; }
    f32 getGravity() const { return m_gravity; }
    f32 getSpin() const { return m_spin; }
    const ActorRef& getOwner() const { return m_owner; }
    void setVelocity(const Vec2d& v) { m_velocity = v; }
    // The Glets the last punch gave (0 when the budget was empty).
    u32 getGletsGiven() const { return m_gletsGiven; }

private:
    i32 m_alive = 1;
    ActorRef m_owner;
    f32 m_age = 0.f;
    Vec2d m_velocity = Vec2d(0.f, 0.f);
    f32 m_gravity = -10.f;
    f32 m_floorHeight = 0.f;
    f32 m_spin = 0.f;
    ShapeDetectorComponent* m_shapeDetector = nullptr; // not owned
    u32 m_gletsGiven = 0;
    // The template last cast and what it was cast from.
    mutable const TemplateActorComponent* m_castFrom = nullptr;
    mutable const Bor_BossBirdPawnAIComponent_Template* m_castTemplate = nullptr;
};

} // namespace ZOK
