/*
 * Adds a strike reaction and a wind stop to the base arena door, with m_hitPlaying as the state
 * that links the two halves of the reaction. onEvent() sets it and starts the reaction animation;
 * Update() clears it and restores the idle animation once the reaction has finished. The base
 * class's m_isOpen overrides both, so neither touches the animation of an open door.
 */
#include "game/doors/Bor_DarkArenaDoorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/zones/WindComponent.h"

namespace ZOK {

void Bor_DarkArenaDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ArenaDoorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_idleAnim);
}

ActorComponent* Bor_DarkArenaDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DarkArenaDoorComponent();
}

u32 Bor_DarkArenaDoorComponent_Template::getComponentClassCRC() const {
    return Bor_DarkArenaDoorComponent::GetClassCRCStatic();
}

const Bor_DarkArenaDoorComponent_Template* Bor_DarkArenaDoorComponent::getDarkTemplate() const {
    return DynamicCast<Bor_DarkArenaDoorComponent_Template>(getTemplate());
}

void Bor_DarkArenaDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ArenaDoorComponent::onActorLoaded(type);
    m_windComponent = m_actor ? m_actor->GetComponent<WindComponent>() : nullptr;
    if (m_actor)
        m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    // A repeated load starts with no reaction pending, so the door can be struck again at once.
    m_hitPlaying = false;
}

void Bor_DarkArenaDoorComponent::onEvent(Event* event) {
    // Other events are not the arena door's: it registers none.
    if (m_isOpen || m_hitPlaying)
        return;
    const EventGeneric* generic = DynamicCast<EventGeneric>(event);
    // Generic events share one class and differ by id, so the class test alone would let unrelated
    // ones strike the door.
    if (!generic || generic->m_id != StringID(StrikeEvent))
        return;
    m_hitPlaying = true;
    ++m_reactions;
    const Bor_DarkArenaDoorComponent_Template* tpl = getDarkTemplate();
    // With no animation component the flag is still set, and the next Update() of the closed door
    // clears it.
    if (m_animLightComponent && tpl)
        m_animLightComponent->setAnim(tpl->m_hitAnim);
}

void Bor_DarkArenaDoorComponent::Update(f32 dt) {
    // The base goes first: if the door opens during this call, the test below sees it and the idle
    // animation does not replace the opening one.
    ArenaDoorComponent::Update(dt);
    if (m_isOpen || !m_hitPlaying)
        return;
    // Without an animation there is no reaction to wait for.
    if (m_animLightComponent && !m_animLightComponent->isSubAnimFinished())
        return;
    m_hitPlaying = false;
    const Bor_DarkArenaDoorComponent_Template* tpl = getDarkTemplate();
    if (m_animLightComponent && tpl)
        m_animLightComponent->setAnim(tpl->m_idleAnim);
}

void Bor_DarkArenaDoorComponent::openDoor() {
    // A reaction in progress is not cancelled here; the m_isOpen test in Update() keeps it from
    // switching back to idle afterwards.
    ArenaDoorComponent::openDoor();
    if (m_windComponent)
        m_windComponent->pause();
}

} // namespace ZOK
