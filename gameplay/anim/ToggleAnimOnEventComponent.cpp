/*
 * Keeps an open or closed flag and plays the matching template animation when an event changes or
 * confirms it. onActorLoaded registers for both event types, finds the light component and derives
 * the flag from the serialized start value. From then on onEvent flips or sets the flag, and play
 * ignores an invalid name, in which case the flag has changed but the animation has not.
 */
#include "gameplay/anim/ToggleAnimOnEventComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"

namespace ZOK {

void ToggleAnimOnEventComponent::play(const StringID& anim) {
    if (m_animLightComponent && anim.isValid())
        m_animLightComponent->setAnim(anim, 0xFFFFFFFFu);
}

void ToggleAnimOnEventComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Only the starting state is stored. m_isOpen is not, so loading the actor puts it back to its
    // start state.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_startOpen);
}

void ToggleAnimOnEventComponent::onActorLoaded(Pickable::HotReloadType) {
    const ToggleAnimOnEventComponent_Template* tpl = DynamicCast<ToggleAnimOnEventComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    m_isOpen = m_startOpen ? 1 : 0;
    play(m_isOpen ? tpl->m_openAnim : tpl->m_closeAnim);
}

void ToggleAnimOnEventComponent::onEvent(Event* event) {
    const ToggleAnimOnEventComponent_Template* tpl = DynamicCast<ToggleAnimOnEventComponent_Template>(m_template);
    // Without a light component the flag is left alone too, so isOpen keeps reporting the state
    // set at load.
    if (!tpl || !m_animLightComponent)
        return;
    static const StringID s_open("Open");
    static const StringID s_close("Close");
    if (DynamicCast<EventTrigger>(event)) {
        // A toggle does not reset the time, unlike the named events below, which do so even when
        // the door is already in the requested state.
        m_isOpen = m_isOpen ? 0 : 1;
        play(m_isOpen ? tpl->m_openAnim : tpl->m_closeAnim);
    } else if (EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (generic->m_id == s_open) {
            m_isOpen = 1;
            m_animLightComponent->resetCurTime();
            play(tpl->m_openAnim);
        } else if (generic->m_id == s_close) {
            m_isOpen = 0;
            m_animLightComponent->resetCurTime();
            play(tpl->m_closeAnim);
        }
    }
}

void ToggleAnimOnEventComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_closeAnim);
}

ActorComponent* ToggleAnimOnEventComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ToggleAnimOnEventComponent();
}

} // namespace ZOK
