/*
 * Runs a one-shot sequence of flight, then landing, with the phantom switched off between
 * activation and deactivation. The first update places the actor and starts the flight;
 * onActionFinished then steps from flight to landing, and from landing to the component's finished
 * callback. Both positions are read once, in that first update, so they have to be set before it.
 */
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBallisticsAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

Bor_AIMurkelLaunchBehavior_Template::~Bor_AIMurkelLaunchBehavior_Template() {
    delete m_launch;
    delete m_land;
}

void Bor_AIMurkelLaunchBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_launch, flags);
    AIAction_Template::SerializeMember(serializer, m_land, flags);
}

AIBehavior* Bor_AIMurkelLaunchBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIMurkelLaunchBehavior();
}

const Bor_AIMurkelLaunchBehavior_Template* Bor_AIMurkelLaunchBehavior::getLaunchTemplate() const {
    return DynamicCast<Bor_AIMurkelLaunchBehavior_Template>(m_template);
}

void Bor_AIMurkelLaunchBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIMurkelLaunchBehavior_Template* tpl = getLaunchTemplate();
    // Actions are created once: a later call finds m_actions filled and keeps them, while the
    // phantom is looked up again each time.
    if (tpl && m_actions.empty()) {
        m_launch = createAiActionAndCast<AIBallisticsAction>(tpl->m_launch);
        m_land = createAiAction(tpl->m_land);
    }
    m_phantom = m_actor ? m_actor->GetComponent<PhantomComponent>() : nullptr;
}

void Bor_AIMurkelLaunchBehavior::onActivate() {
    if (!m_phantom)
        return;
    // Saved so that a phantom already disabled before the launch is still disabled after it.
    m_savedCollisionDisabled = m_phantom->isDisabled();
    m_phantom->setDisabled(1);
}

void Bor_AIMurkelLaunchBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    if (m_phantom)
        m_phantom->setDisabled(m_savedCollisionDisabled);
    m_savedCollisionDisabled = 0;
}

void Bor_AIMurkelLaunchBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (m_launched)
        return;
    // Set ahead of both branches, so the next update returns early with or without a flight.
    m_launched = true;
    if (!m_launch) {
        // No flight to write the destination into: the Murkel is put where
        // it would have landed, and lands.
        if (m_actor)
            m_actor->setPos(m_destPos);
        if (m_land)
            setAction(m_land, 0);
        else if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    if (m_actor)
        m_actor->setPos(m_startPos);
    m_launch->setTargetPos(m_destPos);
    setAction(m_launch, 0);
}

void Bor_AIMurkelLaunchBehavior::onActionFinished() {
    if (m_currentAction && m_currentAction == static_cast<AIAction*>(m_launch)) {
        setAction(m_land, 0);
        return;
    }
    // The null test matters: with no landing m_land is null too, and two nulls would compare equal
    // and finish the behaviour.
    if (m_currentAction && m_currentAction == m_land && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
