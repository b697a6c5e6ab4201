/*
 * Flies an ejected actor by handing its movement to a bullet object for as long as the action is
 * active. onActivate changes the mover, phantom, animation offset and trail, and onDeactivate
 * restores the mover and offset and stops the trail. The eject event fills in the bullet's
 * direction, launcher, faction and speed, and update ends the action once the bullet reports it is
 * finished.
 */
#include "game/ai/Bor_AIShooterProjectileAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

void Bor_AIShooterProjectileAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    m_bullet.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_animOffset);
}

AIAction* Bor_AIShooterProjectileAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIShooterProjectileAction();
}

void Bor_AIShooterProjectileAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const Bor_AIShooterProjectileAction_Template* tpl = DynamicCast<Bor_AIShooterProjectileAction_Template>(m_template);
    // The bullet is given the address of the settings nested in the action's template, or null
    // when the template is of another class.
    m_bullet.init(m_actor, tpl ? &tpl->m_bullet : nullptr);
    // These are the two event types that onEvent answers, registered here for the AI component.
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(Bor_EventShooterEjectActor::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventQueryCanReceiveHit::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIShooterProjectileAction::sendTrail(i32 on) {
    if (!m_actor)
        return;
    EventTrail trail;
    trail.setSender(m_actor->getRef());
    trail.setStart(on);
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    m_actor->onEvent(&trail);
}

void Bor_AIShooterProjectileAction::onActivate() {
    AIAction::onActivate();
    m_bullet.onBecomeActive();
    if (m_physComponent)
        m_physComponent->setDisabled(1);
    if (PhantomComponent* phantom = m_actor ? m_actor->GetComponent<PhantomComponent>() : nullptr)
        phantom->setShape(StringID("EjectPhantom"));
    const Bor_AIShooterProjectileAction_Template* tpl = DynamicCast<Bor_AIShooterProjectileAction_Template>(m_template);
    if (m_animLightComponent) {
        // The offset in use is saved before it is overwritten, because onDeactivate puts it back.
        m_savedAnimOffset = m_animLightComponent->m_extraOffset;
        m_animLightComponent->m_extraOffset = tpl ? tpl->m_animOffset : Vec2d(0.f, 0.f);
    }
    sendTrail(1);
}

void Bor_AIShooterProjectileAction::onDeactivate() {
    AIAction::onDeactivate();
    m_bullet.onBecomeInactive();
    if (m_physComponent)
        m_physComponent->setDisabled(0);
    if (m_animLightComponent)
        m_animLightComponent->m_extraOffset = m_savedAnimOffset;
    sendTrail(0);
}

void Bor_AIShooterProjectileAction::update(f32 dt) {
    AIAction::update(dt);
    m_bullet.update(dt);
    // Checked after the bullet's own update, so a bullet that ends in this frame ends the action
    // in the same frame.
    if (m_bullet.isFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void Bor_AIShooterProjectileAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    if (const Bor_EventShooterEjectActor* eject = DynamicCast<Bor_EventShooterEjectActor>(event)) {
        m_bullet.setDirection(Vec2d(eject->m_value0, eject->m_value1));
        m_bullet.setLauncher(eject->getSender());
        // When the sender no longer resolves to an actor, the faction is left as it was.
        if (const Actor* sender = AIUtils::getActor(eject->getSender()))
            m_bullet.setFaction(AIUtils::getFaction(sender));
        const Bor_BasicBullet_Template* bulletTpl = m_bullet.getTemplate();
        // The event's speed counts only when the bullet template is missing or has a zero
        // velocity. Values 2 and 3 then give a length: (3, 4) becomes a speed of 5, and (0, 0)
        // gives 0 without calling norm.
        if (!bulletTpl || bulletTpl->m_velocity == Vec2d(0.f, 0.f)) {
            const Vec2d speed(eject->m_value2, eject->m_value3);
            m_bullet.setSpeed(speed == Vec2d(0.f, 0.f) ? 0.f : speed.norm());
        }
        // Comes last, once the direction, launcher, faction and speed have been passed on.
        m_bullet.setPosOutOfEnvCollisions();
    } else if (EventQueryCanReceiveHit* query = DynamicCast<EventQueryCanReceiveHit>(event)) {
        // A finished bullet leaves the query's answer as it stands, so the protection ends with
        // the flight and not with the action.
        if (!m_bullet.isFinished())
            query->setCanReceive(0);
    }
}

} // namespace ZOK
