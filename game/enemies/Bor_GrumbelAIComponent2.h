#pragma once
// The Grumbel enemy's mind: the ground enemy's whole cycle (roam, hits,
// crushes, death, spawn, close-range attack, hit wall, sleep) with, when
// its template asks for it, a protected top. A punch that comes down on it
// (within 60 degrees of straight down, from a point above it) is refused;
// an enemy who threw it is punched back upward at the next update (a punch
// of type 4, level 0, built on the stack and handed to the attacker) and
// taken as a touch for the reaction attack. A stomp from at least
// bounceHeightMargin above is answered with interaction 8 and the same
// counter-punch at once; a lower stomp gets no answer. With the game's
// crush setting off no stomp is answered. A level-2 punch deals the
// template's whole health: an instant kill at the default health.
//
// Bor_GrumbelAIComponent2_Template's fields, after the ground enemy's:
// bounceAttackersFromAbove (int, 0 off) and bounceHeightMargin (float,
// units). No instance field of its own.
//
// Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"

namespace ZOK {

class Bor_GrumbelAIComponent2_Template : public Bor_GroundEnemyAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GrumbelAIComponent2_Template, Bor_GroundEnemyAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GrumbelAIComponent2_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_bounceAttackersFromAbove = 0;
    f32 m_bounceHeightMargin = 2.f;
};

class Bor_GrumbelAIComponent2 : public Bor_GroundEnemyAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GrumbelAIComponent2, Bor_GroundEnemyAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GrumbelAIComponent2, MemoryId::mId_Factory)

public:
    // The counter-punch's punch type, and the interaction a bounced stomp
    // is answered with.
    static constexpr i32 CounterPunchType = 4;
    static constexpr i32 BounceAnswer = 8;
    // A hit whose direction has a dot product with the up direction at most
    // this comes down on the Grumbel (60 degrees around straight down).
    static constexpr f32 FromAboveDot = -0.5f;

    Bor_GrumbelAIComponent2() : m_pendingBounceTarget(), m_pendingBouncePos(), m_counterPunches(0) {}

    // The ground enemy's update, then the pending counter-punch.
    void Update(f32 dt) override;
    // Level 2: the whole health; any other: by level.
    void receiveHit(HitStim* stim, int useLevelDamage, u32 damage) override;
    using Bor_GroundEnemyAIComponent::receiveHit;
    void processHit(PunchStim* stim) override;
    void processInteractionQuery(EventInteractionQuery* query) override;

    // The punch upward to the target actor, at pos.
    void counterPunch(Actor* target, const Vec2d& pos);

    const Bor_GrumbelAIComponent2_Template* getGrumbelTemplate() const;
    const ObjectRef& getPendingBounceTarget() const { return m_pendingBounceTarget; }
    const Vec2d& getPendingBouncePos() const { return m_pendingBouncePos; }
    // Counter-punches handed out since load (the demo reports them).
    u32 getCounterPunches() const { return m_counterPunches; }

private:
    bool bouncesFromAbove() const;
    Vec2d upDirection() const;

    ObjectRef m_pendingBounceTarget; // 0: none
    Vec2d m_pendingBouncePos;
    u32 m_counterPunches;
};

} // namespace ZOK
