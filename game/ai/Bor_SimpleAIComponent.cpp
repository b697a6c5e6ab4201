/*
 * Runs a small state machine whose state is the current behaviour: default, reaction or death.
 * Hits enter through onEvent and processHit, which switches to the reaction and then hands it the
 * stim. Health is the shared value that decides what follows: it is checked after each base
 * update, when the reaction ends and when the death marker arrives, and all three routes lead to
 * startDeath. Loading must create the behaviours before anything can switch to them.
 */
#include "game/ai/Bor_SimpleAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

Bor_SimpleAIComponent_Template::~Bor_SimpleAIComponent_Template() {
    delete m_defaultBehavior;
    delete m_receiveHitBehavior;
    delete m_deathBehavior;
}

void Bor_SimpleAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    // The read order is the data layout: default, reaction, death, then the flag. Moving one of
    // these lines makes existing data load into the wrong fields.
    TemplateAIBehavior::SerializeMember(serializer, m_defaultBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_receiveHitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
    serializer->Serialize(nullptr, m_allowHitDuringReceiveHit);
}

ActorComponent* Bor_SimpleAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SimpleAIComponent();
}

u32 Bor_SimpleAIComponent_Template::getComponentClassCRC() const { return Bor_SimpleAIComponent::GetClassCRCStatic(); }

const Bor_SimpleAIComponent_Template* Bor_SimpleAIComponent::getSimpleTemplate() const {
    return DynamicCast<Bor_SimpleAIComponent_Template>(m_template);
}

void Bor_SimpleAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    if (const Bor_SimpleAIComponent_Template* tpl = getSimpleTemplate())
        if (!m_defaultBehavior && !m_deathBehavior && !m_receiveHitBehavior) {
            m_defaultBehavior = createAiBehavior(tpl->m_defaultBehavior);
            m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
            m_receiveHitBehavior = createAiBehavior(tpl->m_receiveHitBehavior);
        }
    if (m_actor) {
        // Without a reaction the actor's hit stims are not even subscribed to; onEvent tests again
        // because an event can also be handed to it directly.
        if (m_receiveHitBehavior)
            m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    }
    Bor_AIComponent::onActorLoaded(type);
    // Comes after the base class has loaded, and on every load, so a reload also goes back to the
    // default behaviour.
    setBehavior(m_defaultBehavior, 0);
}

void Bor_SimpleAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    setBehavior(m_defaultBehavior, 0);
}

void Bor_SimpleAIComponent::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    // The health check follows the base update, so health lost during that update is noticed in
    // the same frame.
    updateBehaviors(dt);
}

void Bor_SimpleAIComponent::updateBehaviors(f32 dt) {
    if (m_health <= 0)
        updateDeath(dt);
}

void Bor_SimpleAIComponent::updateDeath(f32) {
    // A running reaction is left to play out even at zero health, since its end calls startDeath
    // itself. A running death is excluded too, otherwise every frame would request it again.
    if (m_currentBehavior != m_receiveHitBehavior && m_currentBehavior != m_deathBehavior)
        startDeath();
}

void Bor_SimpleAIComponent::startDeath() { setBehavior(m_deathBehavior, 0); }

void Bor_SimpleAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (!event)
        return;
    if (DynamicCast<EventReset>(event)) {
        setBehavior(m_defaultBehavior, 1);
    } else if (HitStim* hit = DynamicCast<HitStim>(event)) {
        if (m_receiveHitBehavior)
            processHit(hit);
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // The marker does not wait for the reaction to end: an animation that carries it can cut
        // the reaction short and begin the death. With health left it does nothing.
        if (marker->m_name == StringID(DeathMarker) && m_health <= 0)
            startDeath();
    }
}

void Bor_SimpleAIComponent::processHit(HitStim* stim) {
    const Bor_SimpleAIComponent_Template* tpl = getSimpleTemplate();
    const int allowDuring = tpl ? tpl->m_allowHitDuringReceiveHit : 0;
    if (!stim || !m_receiveHitBehavior)
        return;
    // With the flag at 0, a second hit during the reaction is dropped whole: no new data for the
    // reaction and no answer to the sender.
    if (m_currentBehavior == m_receiveHitBehavior && !allowDuring)
        return;
    // The null test matters: with neither a death behaviour nor a current one, two null pointers
    // would compare equal and the hit would be refused.
    if (m_deathBehavior && m_currentBehavior == m_deathBehavior)
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    // A reaction of another kind than the game's takes every hit.
    Bor_AIReceiveHitBehavior* reaction = DynamicCast<Bor_AIReceiveHitBehavior>(m_receiveHitBehavior);
    // Asked before the switch, so a refused hit leaves the current behaviour running.
    if (reaction && !reaction->canReceiveHit(stim))
        return;
    setBehavior(m_receiveHitBehavior, 0);
    // The switch may not have taken place; the stim must then not reach a reaction that is not
    // running, and the sender gets no answer.
    if (m_currentBehavior != m_receiveHitBehavior)
        return;
    // Read after the switch and before setData, so the answer's flag reports only health changed
    // while the reaction takes the stim. Going from 3 to 2 sends 1; a hit that costs nothing still
    // sends an answer, with 0.
    const i32 before = m_health;
    if (reaction)
        reaction->setData(stim);
    else
        m_receiveHitBehavior->setData(static_cast<Event*>(stim));
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(m_health != before ? 1 : 0);
        sender->onEvent(&answer);
    }
}

void Bor_SimpleAIComponent::onBehaviorFinished() {
    AIComponent::onBehaviorFinished();
    if (m_currentBehavior && m_currentBehavior == m_receiveHitBehavior)
        onReceiveHitBehaviorFinished();
}

void Bor_SimpleAIComponent::onReceiveHitBehaviorFinished() {
    if (m_health > 0)
        setBehavior(m_defaultBehavior, 0);
    else
        startDeath();
}

} // namespace ZOK
