/*
 * Hands one serialized behaviour template from the component template to the component, which
 * builds its own runtime behaviour from it and sets it as current after the base class has done
 * its own load or checkpoint work.
 */
#include "game/ai/Bor_FixedAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

Bor_FixedAIComponent_Template::~Bor_FixedAIComponent_Template() { delete m_behavior; }

void Bor_FixedAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_behavior, flags);
}

ActorComponent* Bor_FixedAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FixedAIComponent();
}

u32 Bor_FixedAIComponent_Template::getComponentClassCRC() const { return Bor_FixedAIComponent::GetClassCRCStatic(); }

void Bor_FixedAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_FixedAIComponent_Template* tpl = DynamicCast<Bor_FixedAIComponent_Template>(m_template);
    // An existing behaviour is kept on a repeated load; a template of another class leaves it
    // null.
    if (!m_behavior && tpl)
        m_behavior = createAiBehavior(tpl->m_behavior);
    Bor_AIComponent::onActorLoaded(type);
    if (m_behavior)
        setBehavior(m_behavior, 0);
}

void Bor_FixedAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    setBehavior(m_behavior, 0);
}

} // namespace ZOK
