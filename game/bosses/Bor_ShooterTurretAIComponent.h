#pragma once
// The gun turret of the shooter levels: a multi-piece enemy (its armour
// plates are pieces) that stays in place, watches for enemies inside a
// radius or a box and fires at one not too close through its shooter
// attack behaviour, with the bullet rhythm and aim angle of the placed
// instance. It may start closed until a trigger opens it, plays an opening
// before it watches, takes each hit on its body with its receive-hit
// behaviour and passes the hit on to every piece once, can be stomped, dies
// at zero health (its stim switched off) and closes for good once all its
// pieces are gone. Its animation input 0x8687948C is the wind blowing along
// its facing.
//
// Bor_ShooterTurretAIComponent_Template's fields, after the multi-piece
// template's: eight tagged behaviour templates (idle, attack, receive hit,
// death, crush, open, close, closed; an attack that is no shooter attack or
// a reaction that is no receive-hit behaviour is dropped), detection radius
// (4), too-close radius (1), use radius (1), detection box and too-close box
// (object blocks, both (-2, -2)..(5, 2)), trigger activated (0), orient
// from angle (0), flipped (0). The instance's fields, in placed-instance
// data: the bullet timing (an object block) and the attack angle (degrees).
//
// Main thread only.
#include "core/math/AABB.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "gameplay/spawn/TimedSpawner.h"

namespace ZOK {

class AIReceiveHitBehavior;
class EventCrushed;
class EventInteractionQuery;
class EventTrigger;

class Bor_ShooterTurretAIComponent_Template : public Bor_MultiPiecesActorAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterTurretAIComponent_Template, Bor_MultiPiecesActorAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterTurretAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterTurretAIComponent_Template() = default;
    ~Bor_ShooterTurretAIComponent_Template() override;
    Bor_ShooterTurretAIComponent_Template(const Bor_ShooterTurretAIComponent_Template&) = delete;
    Bor_ShooterTurretAIComponent_Template& operator=(const Bor_ShooterTurretAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Owned; null when absent.
    TemplateAIBehavior* m_idle = nullptr;
    TemplateAIBehavior* m_attack = nullptr;
    TemplateAIBehavior* m_receiveHit = nullptr;
    TemplateAIBehavior* m_death = nullptr;
    TemplateAIBehavior* m_crush = nullptr;
    TemplateAIBehavior* m_open = nullptr;
    TemplateAIBehavior* m_close = nullptr;
    TemplateAIBehavior* m_closed = nullptr;
    f32 m_detectionRadius = 4.f;
    f32 m_tooCloseRadius = 1.f;
    i32 m_useRadius = 1;
    AABB m_detectionBox = AABB(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)); // relative to the turret
    AABB m_tooCloseBox = AABB(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f));
    i32 m_triggerActivated = 0;
    i32 m_orientFromAngle = 0;
    i32 m_flipped = 0; // the flip when facing right
};

class Bor_ShooterTurretAIComponent : public Bor_MultiPiecesActorAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterTurretAIComponent, Bor_MultiPiecesActorAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterTurretAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 WindInput = 0x8687948Cu;
    static constexpr f32 DegreesToRadians = 0.017453292f;

    Bor_ShooterTurretAIComponent() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;
    void processHit(HitStim* stim) override;
    void onPieceHit(Actor* piece) override;

    void start();
    void processInteractionQuery(EventInteractionQuery* query);
    void processCrushed(EventCrushed* event);
    void processTrigger(EventTrigger* event);
    void onFinishedCrush();
    // The closest enemy, or an empty reference; tooClose is set when the
    // enemy is too close to fire at and left alone otherwise.
    ObjectRef findEnemy(int& tooClose) const;
    // The wind's force along the facing, as the animation input gets it.
    f32 computeWindAlongFacing() const;

    const Bor_ShooterTurretAIComponent_Template* getTurretTemplate() const;
    int isActive() const { return m_active; }
    AIBehavior* getIdle() const { return m_idle; }
    // A shooter attack (Bor_AIShooterAttackBehavior), or null.
    AIBehavior* getAttack() const { return m_attack; }
    AIReceiveHitBehavior* getReceiveHit() const { return m_receiveHit; }
    AIBehavior* getDeath() const { return m_death; }
    AIBehavior* getCrush() const { return m_crush; }
    AIBehavior* getOpen() const { return m_open; }
    AIBehavior* getClose() const { return m_close; }
    AIBehavior* getClosed() const { return m_closed; }
    // The name of the current behaviour's slot ("idle", "attack", ...;
    // "none" without one).
    const char* getStateName() const;

    // Placed-instance fields.
    TimedSpawnerData m_bulletTiming;
    f32 m_attackAngle = 0.f; // degrees

private:
    void switchTo(AIBehavior* behavior, int force);
    // Closes (or shuts at once without a close behaviour) and stops watching.
    void closeDown();

    AIBehavior* m_idle = nullptr;
    AIBehavior* m_attack = nullptr;
    AIReceiveHitBehavior* m_receiveHit = nullptr;
    AIBehavior* m_death = nullptr;
    AIBehavior* m_crush = nullptr;
    AIBehavior* m_open = nullptr;
    AIBehavior* m_close = nullptr;
    AIBehavior* m_closed = nullptr;
    i32 m_active = 0;
    i32 m_forwardingHit = 0;
};

} // namespace ZOK
