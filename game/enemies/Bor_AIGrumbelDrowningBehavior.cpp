/*
 * Plays two actions in turn and then kills the actor: activation starts m_drown, its end starts
 * m_drowned, and the end of that takes the health and reports the behaviour finished.
 */
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

Bor_AIGrumbelDrowningBehavior_Template::~Bor_AIGrumbelDrowningBehavior_Template() {
    delete m_drown;
    delete m_drowned;
}

void Bor_AIGrumbelDrowningBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIWaterBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_drown, flags);
    AIAction_Template::SerializeMember(serializer, m_drowned, flags);
}

AIBehavior* Bor_AIGrumbelDrowningBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGrumbelDrowningBehavior();
}

void Bor_AIGrumbelDrowningBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const auto* tpl = DynamicCast<Bor_AIGrumbelDrowningBehavior_Template>(m_template);
    // Without a template of this class both slots are made from null.
    m_drown = createAiAction(tpl ? tpl->m_drown : nullptr);
    m_drowned = createAiAction(tpl ? tpl->m_drowned : nullptr);
    Bor_AIWaterBaseBehavior::onActorLoaded(type);
}

void Bor_AIGrumbelDrowningBehavior::onActivate() {
    Bor_AIWaterBaseBehavior::onActivate();
    setAction(m_drown, 0);
}

void Bor_AIGrumbelDrowningBehavior::onActionFinished() {
    // The null test keeps an empty drown slot from matching an empty current action.
    if (m_currentAction && m_currentAction == m_drown) {
        setAction(m_drowned, 0);
        return;
    }
    if (!m_aiComponent)
        return;
    // Health goes first, so the component already has none left when it is told that the behaviour
    // is over.
    m_aiComponent->setHealth(0);
    m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
