/*
 * Maps an activation event to one of two template animations and asks the anim light component to
 * play it. onActorLoaded registers for the event and looks up the light component that onEvent
 * relies on. Which animation is current is not remembered here, so each event is judged by its own
 * flag alone.
 */
#include "gameplay/anim/SynchronizedAnimComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventActivate.h"

namespace ZOK {

static_assert(SynchronizedAnimComponent::GetClassCRCStatic() == 0xFC157114u, "class CRC of SynchronizedAnimComponent");
static_assert(SynchronizedAnimComponent_Template::GetClassCRCStatic() == 0x6BEF11CBu,
              "class CRC of SynchronizedAnimComponent_Template");

void SynchronizedAnimComponent::onActorLoaded(Pickable::HotReloadType) {
    const SynchronizedAnimComponent_Template* tpl = DynamicCast<SynchronizedAnimComponent_Template>(m_template);
    if (!m_actor)
        return;
    // Registered before the light component and template are tested, so the event can arrive with
    // either absent and onEvent has to test both again.
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    // Set without waiting for an event, so an actor that is never sent one stays on the active
    // animation.
    if (m_animLightComponent && tpl)
        m_animLightComponent->setAnim(tpl->m_activeAnim, 0xFFFFFFFFu);
}

void SynchronizedAnimComponent::onEvent(Event* event) {
    const SynchronizedAnimComponent_Template* tpl = DynamicCast<SynchronizedAnimComponent_Template>(m_template);
    EventActivate* activate = DynamicCast<EventActivate>(event);
    if (!activate || !m_animLightComponent || !tpl)
        return;
    // Asked again every time, also for the animation already playing; an
    // invalid name is passed on as well.
    m_animLightComponent->setAnim(activate->getActivate() ? tpl->m_activeAnim : tpl->m_inactiveAnim, 0xFFFFFFFFu);
}

void SynchronizedAnimComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_inactiveAnim);
    serializer->Serialize(nullptr, m_activeAnim);
}

ActorComponent* SynchronizedAnimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SynchronizedAnimComponent();
}

} // namespace ZOK
