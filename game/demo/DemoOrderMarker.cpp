/*
 * Hands a friendly character its orders one at a time, with the component acting as box or marker
 * according to its template's role. A trigger on the box sends the opening goto; a query that
 * reaches either of them is answered from the marker's list. A marker's frame update sends the
 * order the friend is locked to and then steps m_next, so answers and sends share that one index.
 */
#include "game/demo/DemoOrderMarker.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/friends/Bor_FriendlyAIComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void DemoOrderMarkerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    // Both roles register for both events; onEvent sorts out which role reacts to what.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventAIQueryNextOrder::GetClassCRCStatic(), this);
}

Actor* DemoOrderMarkerComponent::linked(u32 index) const {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    // The order of the links in the level data matters: callers take child 0 as the friend and
    // child 1 as the marker. Too few links give null.
    if (!links || index >= u32(links->getChildren().size()))
        return nullptr;
    return DynamicCast<Actor>(links->getChildObject(links->getChildren()[index].getPath()));
}

bool DemoOrderMarkerComponent::fillNextOrder(Bor_EventAIOrder& order) const {
    const DemoOrderMarkerComponent_Template* tpl = DynamicCast<DemoOrderMarkerComponent_Template>(m_template);
    // An empty list and a finished one end here alike: with two orders, m_next at 2 returns false
    // and leaves the order untouched.
    if (!tpl || !m_actor || tpl->m_role != Role_Marker || m_next >= u32(tpl->m_orders.size()))
        return false;
    const DemoOrderMarkerComponent_Template::Order& next = tpl->m_orders[m_next];
    order.setSender(m_actor->getRef());
    order.m_id = next.m_word;
    order.m_distance = tpl->m_distance;
    order.m_waitMode = next.m_waitMode;
    // The list's range travels in m_duration, while the arrival distance is one value shared by
    // the whole list.
    order.m_duration = next.m_range;
    return true;
}

void DemoOrderMarkerComponent::onEvent(Event* event) {
    const DemoOrderMarkerComponent_Template* tpl = DynamicCast<DemoOrderMarkerComponent_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    if (Bor_EventAIQueryNextOrder* query = DynamicCast<Bor_EventAIQueryNextOrder>(event)) {
        // The box answers for its marker.
        const Actor* marker = tpl->m_role == Role_Box ? linked(1) : m_actor;
        const DemoOrderMarkerComponent* giver = marker ? marker->GetComponent<DemoOrderMarkerComponent>() : nullptr;
        // Answering does not move m_next, so asking twice yields the same order. With nothing left
        // to give, m_answered on the query stays as it came.
        if (giver && giver->fillNextOrder(query->m_nextOrder)) {
            query->m_answered = 1;
            ++m_answered;
        }
        return;
    }
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    // Leaving the trigger is ignored, and m_entered lets the box send its goto once.
    if (!trigger || !trigger->m_activated || tpl->m_role != Role_Box || m_entered)
        return;
    Actor* friendly = linked(0);
    if (!friendly)
        return;
    // Set after the friend is found, so a box without one can still react to a later trigger, and
    // before the send, so a trigger raised during it finds the box already used.
    m_entered = true;
    Bor_EventAIOrder order;
    order.setSender(m_actor->getRef());
    order.m_id = StringID("goto");
    order.m_distance = 0.f;
    friendly->onEvent(&order);
    ++m_sent;
}

void DemoOrderMarkerComponent::Update(f32) {
    const DemoOrderMarkerComponent_Template* tpl = DynamicCast<DemoOrderMarkerComponent_Template>(m_template);
    if (!tpl || !m_actor || tpl->m_role != Role_Marker)
        return;
    Actor* friendly = linked(0);
    Bor_FriendlyAIComponent* mind = friendly ? friendly->GetComponent<Bor_FriendlyAIComponent>() : nullptr;
    // The sender test keeps this marker from releasing an order that another giver has queued.
    if (!mind || !mind->isNextOrderLocked() || mind->getNextOrder().getSender() != m_actor->getRef())
        return;
    if ((friendly->get2DPos() - m_actor->get2DPos()).norm() > tpl->m_radius)
        return;
    Bor_EventAIOrder order;
    if (!fillNextOrder(order))
        return;
    // Step before sending: a query the friend raises while handling the order must get the one
    // after it, not the same order again.
    ++m_next;
    ++m_sent;
    friendly->onEvent(&order);
}

void DemoOrderMarkerComponent_Template::Order::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_word);
        serializer->Serialize(nullptr, m_waitMode);
        serializer->Serialize(nullptr, m_range);
        serializer->CloseObjectGroup();
    }
}

void DemoOrderMarkerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base class's fields come first; the calls pass no field names, so their sequence has to
    // match the data.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_role);
    serializer->Serialize(nullptr, m_distance);
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_orders, flags);
}

ActorComponent* DemoOrderMarkerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoOrderMarkerComponent();
}

} // namespace ZOK
