#pragma once
// What the Pokka's two behaviours share: the hit it deals to the players
// touching it (one punch stim per active player, aimed at him, shaped and
// placed like the Pokka's phantom, never within 18 degrees of straight up)
// and the crushed-recently test. The values it reads and writes live on
// the Pokka's AI component (Bor_PokkaAIComponent); on an actor without one
// the behaviours keep their own defaults and write nothing.
//
// Bor_AIPokkaRoamingBaseBehavior_Template's fields, after the behaviour
// name: the hit level of the punch, the bristle duration (seconds).
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_PokkaAIComponent;
class StickToPolylinePhysComponent;

class Bor_AIPokkaRoamingBaseBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaRoamingBaseBehavior_Template, TemplateAIBehavior)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_hitLevel = 1;
    f32 m_bristleDuration = 2.f; // seconds
};

class Bor_AIPokkaRoamingBaseBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaRoamingBaseBehavior, AIBehavior)

public:
    // The hit never points nearer to straight up than this (radians from
    // the horizontal: 72 degrees; the mirror is 108).
    static constexpr f32 HitAngleFloor = 1.2566370614359172f;
    static constexpr f32 HitAngleCeiling = 1.8849555921538759f;

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void update(f32 dt) override { AIBehavior::update(dt); }
    void onEvent(Event* event) override { AIBehavior::onEvent(event); }
    int isActivatedByEvent(Event*) override { return 0; }
    void setData(Event*) override {}
    void onActivate() override {}
    void onDeactivate() override { AIBehavior::onDeactivate(); }
    void onActionFinished() override {}

    // A punch at every active player, unless the Pokka was crushed
    // recently.
    virtual void attackEnnemies();
    // One punch stim shaped like the phantom toward the target; nothing
    // when the target does not resolve or there is no phantom shape.
    virtual void sendStim(ObjectRef target);
    // The Pokka component's time since the last crush is below 0.25 s;
    // never without the component.
    bool wasCrushedRecently() const;

    // The hit angle (radians, atan2) toward a direction: one strictly
    // between 72 and 108 degrees goes to the nearer of the two.
    static f32 hitAngle(const Vec2d& dir);
    // Normalised, or zero when the squared length is at most 1e-10.
    static Vec2d safeNormalize(const Vec2d& v);

    u32 getStimsSent() const { return m_stimsSent; }
    // The angle of the last stim sent (radians, atan2); 0 before the first.
    f32 getLastHitAngle() const { return m_lastHitAngle; }

protected:
    const Bor_AIPokkaRoamingBaseBehavior_Template* getBaseTemplate() const;
    Bor_PokkaAIComponent* getPokka() const;
    // The component's bristling flag, when there is a component.
    void setBristling(int on) const;
    // A circle of the mover's radius at the actor touches the physics shape
    // of a live player's actor (the first found); contact, when given, gets
    // the average of the contact points. Never while crushed recently or
    // without a mover.
    bool findPlayerContact(const StickToPolylinePhysComponent* mover, Vec2d* contact) const;

    u32 m_stimsSent = 0;
    f32 m_lastHitAngle = 0.f;
};

} // namespace ZOK
