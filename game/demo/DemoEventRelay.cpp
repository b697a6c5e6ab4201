#include "game/demo/DemoEventRelay.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

void DemoEventRelayComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void DemoEventRelayComponent::onEvent(Event* event) {
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    const DemoEventRelayComponent_Template* tpl = static_cast<const DemoEventRelayComponent_Template*>(getTemplate());
    if (!trigger || !trigger->m_activated || !tpl || !tpl->getEvent() || !m_actor)
        return;
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    Actor* player = AIUtils::getActor(trigger->m_activator);
    if (!player || !game || !game->isPlayerActor(trigger->m_activator))
        return;
    Event* copy = cloneTriggerEvent(tpl->getEvent());
    if (!copy)
        return;
    copy->setSender(m_actor->getRef());
    if (Bor_EventBounceToLayer* bounce = DynamicCast<Bor_EventBounceToLayer>(copy)) {
        const LinkComponent* link = m_actor->GetComponent<LinkComponent>();
        const Pickable* target =
            link && !link->getChildren().empty() ? link->getChildObject(link->getChildren()[0].getPath()) : nullptr;
        bounce->m_target = target ? target->getRef() : ObjectRef();
        bounce->m_offset = tpl->m_offset;
    }
    player->onEvent(copy);
    ++m_relayed;
    delete copy;
}

DemoEventRelayComponent_Template::~DemoEventRelayComponent_Template() { delete m_event; }

void DemoEventRelayComponent_Template::setEvent(Event* event) {
    delete m_event;
    m_event = event;
}

void DemoEventRelayComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
}

ActorComponent* DemoEventRelayComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoEventRelayComponent();
}

} // namespace ZOK
