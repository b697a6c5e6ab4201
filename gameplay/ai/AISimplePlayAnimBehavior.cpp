/*
 * Wraps a single action as a behaviour: the action is created from the template at load, set at
 * activation, and its end is passed up as the end of the behaviour.
 */
#include "gameplay/ai/AISimplePlayAnimBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

AISimplePlayAnimBehavior_Template::~AISimplePlayAnimBehavior_Template() { delete m_action; }

void AISimplePlayAnimBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_action, flags);
}

AIBehavior* AISimplePlayAnimBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) AISimplePlayAnimBehavior();
}

void AISimplePlayAnimBehavior::onActorLoaded(Pickable::HotReloadType) {
    // The action is created only once, so a repeated load keeps the existing one.
    if (const AISimplePlayAnimBehavior_Template* tpl = DynamicCast<AISimplePlayAnimBehavior_Template>(m_template))
        if (!m_action)
            m_action = createAiAction(tpl->m_action);
}

// Nothing is restarted or chosen here; what follows is left to the component.
void AISimplePlayAnimBehavior::onActionFinished() {
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
