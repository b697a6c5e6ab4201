/*
 * Hands a trap hole's open flag to its actor's animation: the template reads one animation id and
 * creates the component, loading finds the animated component and registers with it as input
 * provider, and each updateAnimInput call copies the flag into one input.
 */
#include "game/hazards/Bor_MurkelTrapHoleComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"

namespace ZOK {

void Bor_MurkelTrapHoleComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_startAnim);
}

ActorComponent* Bor_MurkelTrapHoleComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MurkelTrapHoleComponent();
}

u32 Bor_MurkelTrapHoleComponent_Template::getComponentClassCRC() const {
    return Bor_MurkelTrapHoleComponent::GetClassCRCStatic();
}

void Bor_MurkelTrapHoleComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    // Stays set even when the checks below return early, so null means there is no actor or it has
    // no animated component.
    m_animComponent = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    const Bor_MurkelTrapHoleComponent_Template* tpl = getHoleTemplate();
    // The input is fed only by a hole that has both an animation to drive
    // and a start animation to show.
    if (!m_animComponent || !tpl || !tpl->m_startAnim.isValid())
        return;
    m_animComponent->setUpdateAnimInput(this);
    m_animComponent->setAnim(tpl->m_startAnim);
}

void Bor_MurkelTrapHoleComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    // Looked up at every call; a negative index means there is no such input, and nothing is
    // written.
    const i32 index = m_animComponent->findInputIndex(StringID(HoleOpenInput));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromU32(u32(m_holeOpen));
}

} // namespace ZOK
