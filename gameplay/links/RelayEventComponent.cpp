/*
 * Listens on an actor for the template's input events and answers each with a prepared output
 * event. Loading clones the prototypes into run-time relays and registers for their input classes;
 * onEvent fills in sender and activator, then sends at once or arms a timer that Update counts
 * down to the same relay call. EventActivate takes its own path to the link children. The run-time
 * relays point into the template's list, so that list must not be resized while a component uses
 * it.
 */
#include "gameplay/links/RelayEventComponent.h"

#include "core/Assert.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/EventManager.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// A change that alters either class CRC stops the build here instead of going unnoticed.
static_assert(RelayEventComponent::GetClassCRCStatic() == 0x7291EA2Bu, "class CRC of RelayEventComponent");
static_assert(RelayEventComponent_Template::GetClassCRCStatic() == 0x060B7DC1u,
              "class CRC of RelayEventComponent_Template");

// --- template -------------------------------------------------------------------

RelayData::~RelayData() {
    delete m_eventIn;
    delete m_eventOut;
}

// The members start at their null defaults, so the deletes in the assignment have nothing to free.
RelayData::RelayData(RelayData&& other) noexcept { *this = static_cast<RelayData&&>(other); }

RelayData& RelayData::operator=(RelayData&& other) noexcept {
    if (this == &other)
        return *this;
    delete m_eventIn;
    delete m_eventOut;
    // Ownership passes over. The source's pointers must become null, or its destructor would
    // delete the events this object now holds.
    m_eventIn = other.m_eventIn;
    m_eventOut = other.m_eventOut;
    other.m_eventIn = nullptr;
    other.m_eventOut = nullptr;
    m_delay = other.m_delay;
    m_senderIsSelf = other.m_senderIsSelf;
    m_senderIsActivator = other.m_senderIsActivator;
    m_relayToSelf = other.m_relayToSelf;
    m_relayToChildren = other.m_relayToChildren;
    m_broadcast = other.m_broadcast;
    return *this;
}

void RelayData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // Events are made by the actors manager's event factory (the
    // serializer's own without one).
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    serializer->SerializeObject(nullptr, m_eventIn, events, flags);
    serializer->SerializeObject(nullptr, m_eventOut, events, flags);
    // Reading and writing share these calls, so their order is the data layout; it differs from
    // the member order, and moving a line would misread existing data.
    serializer->Serialize(nullptr, m_delay);
    serializer->Serialize(nullptr, m_relayToSelf);
    serializer->Serialize(nullptr, m_relayToChildren);
    serializer->Serialize(nullptr, m_broadcast);
    serializer->Serialize(nullptr, m_senderIsSelf);
    serializer->Serialize(nullptr, m_senderIsActivator);
    serializer->CloseObjectGroup();
}

void RelayEventComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    if (!serializer->isReading()) {
        const u32 n = u32(m_relays.size());
        serializer->WriteArrayCount(nullptr, n);
        for (u32 i = 0; i < n; ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_relays[i].Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
        return;
    }
    u32 n = 0;
    // When no count can be read, the relays already held stay as they are; after this point they
    // are replaced or dropped.
    if (!serializer->ReadArrayCount(nullptr, n))
        return;
    m_relays.clear();
    if (serializer->hasFailed())
        return;
    // The count is checked before the resize, so a damaged one cannot ask for a huge allocation.
    if (n > serializer->getReadRoom(RelayMinBytes)) {
        serializer->failRead(ReadFailureCause::BadCount, n, 4);
        return;
    }
    m_relays.resize(n);
    for (u32 i = 0; i < n && !serializer->hasFailed(); ++i)
        if (serializer->OpenObjectGroup(nullptr, i)) {
            m_relays[i].Serialize(serializer, flags);
            serializer->CloseObjectGroup();
        }
    // A failure part way leaves an empty list, not a mix of read and default relays.
    if (serializer->hasFailed())
        m_relays.clear();
}

ActorComponent* RelayEventComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) RelayEventComponent();
}

u32 RelayEventComponent_Template::getComponentClassCRC() const { return RelayEventComponent::GetClassCRCStatic(); }

// --- component -------------------------------------------------------------------

namespace {

// A copy of a prototype's stored fields, or null.
Event* relayClone(const Event* prototype) {
    if (!prototype)
        return nullptr;
    // The prototype itself makes the object, so the copy has the prototype's own event class,
    // which registration and matching later read as a CRC.
    Event* clone = DynamicCast<Event>(prototype->CreateNewObject());
    if (clone)
        BinaryClone<Event>(const_cast<Event*>(prototype), clone); // written, not changed
    return clone;
}

} // namespace

RelayEventComponent::~RelayEventComponent() { clearRelays(); }

void RelayEventComponent::clearRelays() {
    // Relay has no destructor that frees its copies, so they are deleted before clear drops the
    // pointers.
    for (Relay& r : m_relays) {
        delete r.m_in;
        delete r.m_out;
    }
    m_relays.clear();
}

void RelayEventComponent::onActorLoaded(Pickable::HotReloadType) {
    // Loading may run again on the same component; the old copies are freed first, and pending
    // timers go with them.
    clearRelays();
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (m_link)
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    const RelayEventComponent_Template* tpl = static_cast<const RelayEventComponent_Template*>(m_template);
    if (!tpl)
        return;
    const RelayDataList& data = tpl->getRelays();
    m_relays.resize(data.size());
    for (u32 i = 0; i < data.size(); ++i) {
        Relay& r = m_relays[i];
        r.m_template = &data[i];
        r.m_in = relayClone(data[i].m_eventIn);
        r.m_out = relayClone(data[i].m_eventOut);
        // Set once, since the owner stays the sender; onEvent replaces it only when the activator
        // flag is set as well.
        if (r.m_out && data[i].m_senderIsSelf && m_actor)
            r.m_out->setSender(m_actor->getRef());
        // A relay lacking a copy keeps its place in the list, so indexes match the template's, but
        // it registers nothing and onEvent skips it.
        if (r.m_in && r.m_out) {
            r.m_owner = this;
            if (m_actor)
                m_actor->registerEvent(r.m_in->GetObjectClassCRC(), this);
        }
    }
}

void RelayEventComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // Handled here only, never offered to the relays.
        if (!m_link || m_activationGuard)
            return;
        // Links can form a loop. An activation that comes back here before the sending below
        // returns is dropped.
        m_activationGuard = 1;
        if (activate->getActivate()) {
            ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game's hook object makes the event delay handler");
            if (EventDelayHandler* delays = EventDelayHandler::instance())
                delays->sendEventToChildren(m_link, event, 1);
        } else {
            // Deactivation goes straight through the link component, and the 0 includes the tagged
            // entries.
            m_link->sendEventToChildren(event, 0);
        }
        m_activationGuard = 0;
        return;
    }
    for (u32 i = 0; i < m_relays.size(); ++i) {
        Relay& r = m_relays[i];
        if (!r.m_in || !r.m_out || !event->IsClassCRC(r.m_in->GetObjectClassCRC()))
            continue;
        // With neither flag the output carries the input's sender. The activator test comes last,
        // so it wins when both flags are set.
        if (!r.m_template->m_senderIsSelf)
            r.m_out->setSender(event->getSender());
        if (r.m_template->m_senderIsActivator)
            r.m_out->setSender(event->getActivator());
        // There is one output object per relay, so a second input during a delay overwrites these
        // fields. With a delay of 2 seconds and inputs at 0 and 1.5, a single output leaves at
        // about 3.5, carrying the second input's activator.
        r.m_out->setActivator(event->getActivator());
        if (r.m_template->m_delay <= 0.f)
            relay(r);
        else
            r.m_timer = r.m_template->m_delay; // a new input restarts the delay
    }
}

void RelayEventComponent::Update(f32 dt) {
    for (u32 i = 0; i < m_relays.size(); ++i) {
        Relay& r = m_relays[i];
        if (r.m_timer < 0.f)
            continue;
        r.m_timer -= dt;
        // Zero is not yet expired: a timer of 0.5 with steps of 0.25 goes 0.25, 0, -0.25 and fires
        // on the third step.
        if (r.m_timer < 0.f) {
            // Made idle before the relay is sent, so an input arriving during delivery can arm the
            // timer again without being overwritten afterwards.
            r.m_timer = -1.f;
            relay(r);
        }
    }
}

void RelayEventComponent::relay(Relay& r) {
    // An undelayed relay whose output matches its own input would otherwise recurse without end.
    // With a delay, the returning input only arms the timer, so the relay fires again later.
    if (r.m_guard)
        return;
    r.m_guard = 1;
    // Deliveries may reach this component again; the relay is found by its
    // place, which does not change while the component lives.
    Event* out = r.m_out;
    const RelayData* data = r.m_template;
    // The one output object is handed to the actor, the children and the listeners in turn, so
    // what an earlier receiver writes into it is passed on by the later calls.
    if (data->m_relayToSelf && m_actor)
        m_actor->onEvent(out);
    if (data->m_relayToChildren && m_link) {
        ZOK_ASSERT_MSG(EventDelayHandler::instance(), "the game's hook object makes the event delay handler");
        if (EventDelayHandler* delays = EventDelayHandler::instance())
            delays->sendEventToChildren(m_link, out, 1);
    }
    if (data->m_broadcast) {
        ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
        if (EventManager* manager = EventManager::instance())
            manager->broadcastEvent(out);
    }
    r.m_guard = 0;
}

} // namespace ZOK
