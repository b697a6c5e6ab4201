/*
 * Flies an actor as a projectile and decides what becomes of it afterwards. Activation starts the
 * flight action, and from then on three things can end the flight: enough successful hits, a
 * damaging hit from a player, or the action's own end. They meet in ejectActionFinished, whose
 * argument tells used-up hits from an ended flight, except that an action's end retires the actor
 * directly when the template says so. A change of behaviour is requested through an event that the
 * actor sends to itself.
 */
#include "game/shooter/Bor_AIShooterEjectedBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

Bor_AIShooterEjectedBehavior_Template::~Bor_AIShooterEjectedBehavior_Template() { delete m_projectileAction; }

void Bor_AIShooterEjectedBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_projectileAction, flags);
    serializer->Serialize(nullptr, m_retireWhenDone);
    serializer->Serialize(nullptr, m_killAtEnd);
    serializer->Serialize(nullptr, m_maxHits);
    serializer->Serialize(nullptr, m_behaviorAfterHits);
    serializer->Serialize(nullptr, m_behaviorAfterFlight);
}

AIBehavior* Bor_AIShooterEjectedBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIShooterEjectedBehavior();
}

const Bor_AIShooterEjectedBehavior_Template* Bor_AIShooterEjectedBehavior::getEjectedTemplate() const {
    return DynamicCast<Bor_AIShooterEjectedBehavior_Template>(m_template);
}

void Bor_AIShooterEjectedBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIShooterEjectedBehavior_Template* tpl = getEjectedTemplate();
    if (tpl && m_actions.empty()) {
        m_flight = createAiAction(tpl->m_projectileAction);
        // Both pointers refer to the same action. The typed one is null when the flight is of
        // another kind, and the off-screen check is then skipped.
        m_projectile = m_flight ? DynamicCast<Bor_AIShooterProjectileAction>(asObject(m_flight)) : nullptr;
    }
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIShooterEjectedBehavior::onActivate() {
    if (m_flight)
        setAction(m_flight, 0);
}

void Bor_AIShooterEjectedBehavior::onEvent(Event* event) {
    // The base hands every event to the flight (its eject event among them).
    AIBehavior::onEvent(event);
    if (EventHitSuccessful* success = DynamicCast<EventHitSuccessful>(event)) {
        onHitSuccessful(success);
    } else if (const HitStim* hit = DynamicCast<HitStim>(event)) {
        if (!m_actor || !m_aiComponent)
            return;
        // The instigator decides whether a player is behind the hit, with the sender standing in
        // when there is none. The answer below goes to the sender, which may be a different actor.
        const ObjectRef attacker = hit->getInstigator().isValid() ? hit->getInstigator() : hit->getSender();
        GameManager* game = GameManager::instance();
        if (!AIUtils::isDamageHit(hit, m_aiComponent->getFaction()) || !game || !game->isPlayerActor(attacker))
            return;
        // The answer goes to the hitter even when the flight's end retired
        // this actor (it is only destroyed later).
        const ObjectRef hitter = hit->getSender();
        const ObjectRef self = m_actor->getRef();
        ejectActionFinished(1);
        if (Actor* sender = AIUtils::getActor(hitter)) {
            EventHitSuccessful answer;
            answer.setSender(self);
            sender->onEvent(&answer);
        }
    }
}

void Bor_AIShooterEjectedBehavior::onHitSuccessful(EventHitSuccessful*) {
    const Bor_AIShooterEjectedBehavior_Template* tpl = getEjectedTemplate();
    // With no limit the method leaves before counting, so the hit count stays at 0. With a limit
    // of 3, the third success brings the count to 3 and ends the flight.
    if (!tpl || tpl->m_maxHits == 0)
        return;
    ++m_hitCount;
    if (m_hitCount >= tpl->m_maxHits)
        ejectActionFinished(0);
}

void Bor_AIShooterEjectedBehavior::onActionFinished() {
    const Bor_AIShooterEjectedBehavior_Template* tpl = getEjectedTemplate();
    // This comes first and returns, so neither the behaviour after flight nor the kill at the end
    // is reached from here while the flag is set, as it is by default.
    if (tpl && tpl->m_retireWhenDone) {
        VacuumSkill::retireActor(m_actor);
        return;
    }
    if (m_flight && m_currentAction == m_flight) {
        ejectActionFinished(1);
        return;
    }
    // An action other than the flight has ended, so the component is told instead.
    if (m_aiComponent)
        m_aiComponent->onBehaviorExternFinished(0);
}

void Bor_AIShooterEjectedBehavior::switchTo(const StringID& name) {
    if (!m_actor)
        return;
    EventChangeBehaviourQuery query;
    query.setBehaviourName(name);
    query.setSender(m_actor->getRef());
    m_actor->onEvent(&query);
}

// Retiring off screen takes precedence over the behaviour after flight and is considered only for
// an ended flight. A behaviour name that is not set means no switch.
void Bor_AIShooterEjectedBehavior::ejectActionFinished(int ended) {
    const Bor_AIShooterEjectedBehavior_Template* tpl = getEjectedTemplate();
    if (!tpl)
        return;
    if (ended) {
        if (m_projectile && m_projectile->getBullet().isOffScreen())
            VacuumSkill::retireActor(m_actor);
        else if (tpl->m_behaviorAfterFlight.isValid())
            switchTo(tpl->m_behaviorAfterFlight);
    } else if (tpl->m_behaviorAfterHits.isValid()) {
        switchTo(tpl->m_behaviorAfterHits);
    }
    // Applies to both kinds of ending and runs last, after any retirement or change of behaviour.
    if (tpl->m_killAtEnd && m_aiComponent)
        m_aiComponent->setHealth(0);
}

} // namespace ZOK
