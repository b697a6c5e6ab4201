// The shooter door: the base's opening on its triggers, and the answer to
// whether it is open.
#include "game/shooter/Bor_ShooterDoorComponent.h"

#include "engine/actors/Actor.h"
#include "game/events/Bor_LevelObjectEvents.h"

namespace ZOK {

void Bor_ShooterDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    EventReceivePlayAnimComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(Bor_EventQueryOpen::GetClassCRCStatic(), this);
}

void Bor_ShooterDoorComponent::onEvent(Event* event) {
    EventReceivePlayAnimComponent::onEvent(event);
    if (Bor_EventQueryOpen* query = DynamicCast<Bor_EventQueryOpen>(event))
        query->m_open = isOpen() ? 1 : 0;
}

ActorComponent* Bor_ShooterDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterDoorComponent();
}

} // namespace ZOK
