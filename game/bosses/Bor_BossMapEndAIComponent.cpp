/*
 * Answers each trigger with a medal request, looking the cinematic up afresh every time instead of
 * keeping it from load.
 */
#include "game/bosses/Bor_BossMapEndAIComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ActorComponent* Bor_BossMapEndAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BossMapEndAIComponent();
}

u32 Bor_BossMapEndAIComponent_Template::getComponentClassCRC() const {
    return Bor_BossMapEndAIComponent::GetClassCRCStatic();
}

void Bor_BossMapEndAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void Bor_BossMapEndAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    // The base class has already seen the event here, so other events still get its handling.
    if (!DynamicCast<EventTrigger>(event) || !m_actor)
        return;
    const ActorRef cinematic = getCinematic();
    if (cinematic.isValid())
        Bor_AIUtils::showBossMedal(cinematic, ActorRef(m_actor->getRef()));
}

ActorRef Bor_BossMapEndAIComponent::getCinematic() const {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links || links->getChildren().empty())
        return ActorRef();
    // Only the first child counts; later ones are ignored. A linked object that is not an Actor
    // fails the cast and gives the invalid reference, on which onEvent shows no medal.
    Actor* target = DynamicCast<Actor>(links->getChildObject(links->getChildren()[0].getPath()));
    return target ? ActorRef(target->getRef()) : ActorRef();
}

} // namespace ZOK
