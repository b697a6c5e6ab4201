/*
 * Runs one behaviour described by data: the template reads and owns the description, and the
 * component turns it into a live behaviour on load and makes that the current one.
 */
#include "gameplay/ai/GenericAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

GenericAIComponent_Template::~GenericAIComponent_Template() { delete m_behavior; }

void GenericAIComponent_Template::setBehavior(TemplateAIBehavior* behavior) {
    // Setting the pointer already held has to do nothing, or the delete below would leave
    // m_behavior pointing at freed memory.
    if (behavior == m_behavior)
        return;
    delete m_behavior;
    m_behavior = behavior;
}

void GenericAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_behavior, flags);
}

ActorComponent* GenericAIComponent_Template::createComponent() const {
    return GenericAIComponent::CreateNewObjectStatic();
}

u32 GenericAIComponent_Template::getComponentClassCRC() const { return GenericAIComponent::GetClassCRCStatic(); }

const GenericAIComponent_Template* GenericAIComponent::getGenericTemplate() const {
    return DynamicCast<GenericAIComponent_Template>(m_template);
}

void GenericAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // A second load keeps the behaviours made by the first.
    if (!m_behavior)
        if (const GenericAIComponent_Template* tpl = getGenericTemplate())
            m_behavior = createAiBehavior(tpl->m_behavior);
    AIComponent::onActorLoaded(type);
    // Reached on every load, with the same pointer after a reload. It is null if the template is
    // not a GenericAIComponent_Template.
    setBehavior(m_behavior, 0);
}

} // namespace ZOK
