/*
 * Turns the detector's list of actors into entry and exit messages by comparing it with the list
 * kept from the previous update. Loading prepares the order and area messages once, and each
 * update sends those same two objects again, changing only the enter flag. Switching the zone off
 * empties the kept list, which is what makes everyone inside count as new after it is switched on.
 */
#include "game/friends/Bor_AIBTOrderComponent.h"

#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

// --- the template ---------------------------------------------------------------

void Bor_AIBTOrderComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_order);
    serializer->Serialize(nullptr, m_detectionFact);
    serializer->Serialize(nullptr, m_sendCancelOnLeave);
}

ActorComponent* Bor_AIBTOrderComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AIBTOrderComponent();
}

u32 Bor_AIBTOrderComponent_Template::getComponentClassCRC() const {
    return Bor_AIBTOrderComponent::GetClassCRCStatic();
}

// --- the component --------------------------------------------------------------

void Bor_AIBTOrderComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

const Bor_AIBTOrderComponent_Template* Bor_AIBTOrderComponent::getTemplate() const {
    // Null when the template is missing or of another class, so callers test the result.
    return DynamicCast<Bor_AIBTOrderComponent_Template>(m_template);
}

void Bor_AIBTOrderComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIBTOrderComponent_Template* tpl = getTemplate();
    if (!m_actor || !tpl)
        return;
    // 1.
    m_actor->registerEvent(Bor_EventDisableAIOrderBT::GetClassCRCStatic(), this);
    // 2.
    m_detector = m_actor->GetComponent<DetectorComponent>();
    // The null detector is kept, and sendOrders returns early on it at every update.
    if (!m_detector)
        std::fprintf(stderr, "Order zone '%s' has no detector: it gives no orders\n",
                     m_actor->getUserFriendly().cStr());
    // 3.
    const ObjectRef self = m_actor->getRef();
    if (tpl->m_order != BTOrder_None) {
        m_orderEvent.setSender(self);
        m_orderEvent.m_order = tpl->m_order;
    } else {
        // Zero is the value that sendOrders tests, so a template with BTOrder_None and one with 0
        // both end up sending no order.
        m_orderEvent.m_order = 0;
    }
    // 4. The area: the first linked actor with a detector, else the zone.
    if (tpl->m_detectionFact.isValid()) {
        ObjectRef area = self;
        if (const LinkComponent* links = m_actor->GetComponent<LinkComponent>()) {
            const ChildEntryList& children = links->getChildren();
            for (u32 i = 0; i < children.size(); ++i) {
                Actor* child = DynamicCast<Actor>(links->getChildObject(children[i].getPath()));
                if (child && child->GetComponent<DetectorComponent>()) {
                    area = child->getRef();
                    // The order of the links decides: with two linked detectors, the first one
                    // names the area and the second is never looked at.
                    break;
                }
            }
        }
        m_detectionEvent.setSender(self);
        m_detectionEvent.m_area = area;
        m_detectionEvent.m_factName = tpl->m_detectionFact;
    }
}

void Bor_AIBTOrderComponent::Update(f32) {
    if (!m_disabled)
        sendOrders();
}

void Bor_AIBTOrderComponent::sendOrders() {
    const Bor_AIBTOrderComponent_Template* tpl = getTemplate();
    if (!m_detector || !tpl || !m_actor)
        return;
    // 1.
    const bool sendOrder = m_orderEvent.m_order != 0;
    const bool sendArea = tpl->m_detectionFact.isValid();
    const DetectedActorList& inside = m_detector->getActorsInside();
    // 2. The entries.
    m_detectionEvent.m_enter = 1;
    for (u32 i = 0; i < inside.size(); ++i) {
        // Already told at an earlier update, so an actor that stays inside gets its order once and
        // not every frame.
        if (m_actorsNotified.find(inside[i], &m_searchHint) >= 0)
            continue;
        Actor* actor = inside[i].getActor();
        if (!actor)
            continue;
        if (sendOrder)
            actor->onEvent(&m_orderEvent);
        if (sendArea)
            actor->onEvent(&m_detectionEvent);
    }
    // 3. The exits.
    Bor_EventAIOrderBT cancel;
    // Built afresh here because m_orderEvent must keep the zone's real order for later entries.
    cancel.setSender(m_actor->getRef());
    cancel.m_order = BTOrder_Cancel;
    // The entry pass shares this object, which is why that pass sets the flag back to 1 before its
    // loop.
    m_detectionEvent.m_enter = 0;
    for (u32 i = 0; i < m_actorsNotified.size(); ++i) {
        if (inside.find(m_actorsNotified[i]) >= 0)
            continue;
        Actor* actor = m_actorsNotified[i].getActor();
        if (!actor)
            continue;
        if (sendArea)
            actor->onEvent(&m_detectionEvent);
        if (tpl->m_sendCancelOnLeave)
            actor->onEvent(&cancel);
    }
    // 4. Copied in place: the block is kept.
    m_actorsNotified.clear();
    // The copy has to wait until both passes are done, since they compare against the old list.
    // With A and B kept and B and C inside, C gets the entry messages, A the exit messages, B
    // nothing, and B and C are kept.
    for (u32 i = 0; i < inside.size(); ++i)
        m_actorsNotified.push_back(inside[i]);
}

void Bor_AIBTOrderComponent::onEvent(Event* event) {
    Bor_EventDisableAIOrderBT* disable = DynamicCast<Bor_EventDisableAIOrderBT>(event);
    // A request for the state the zone is already in is ignored, so the actors are not told twice.
    if (!disable || disable->m_disable == m_disabled || !m_actor)
        return;
    m_disabled = disable->m_disable;
    // The kept list is already empty here: switching off cleared it, and Update sends nothing
    // while the zone is disabled.
    if (!m_disabled)
        return; // those inside are told again at the next update
    Bor_EventDisableAIOrderBT tell;
    tell.setSender(m_actor->getRef());
    tell.m_disable = 1;
    for (u32 i = 0; i < m_actorsNotified.size(); ++i)
        if (Actor* actor = m_actorsNotified[i].getActor())
            actor->onEvent(&tell);
    // Once forgotten, an actor that leaves while the zone is off gets neither the exit message nor
    // the cancel order.
    m_actorsNotified.clear();
}

} // namespace ZOK
