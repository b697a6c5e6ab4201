/*
 * Passes events between actors that share a channel, using one wrapper event class for both
 * finding the children and delivering to them. Loading registers the events and empties a parent's
 * child list, so it has to run before the first activation sends the query through the event
 * manager. Children answer by calling the parent actor's onEvent directly, which fills the list
 * before the query call returns. From then on, a listed event that reaches the parent's onEvent is
 * wrapped and handed to the child actors, whose own components unwrap it.
 */
#include "gameplay/links/VirtualLinkComponent.h"

#include "core/serialize/SerializeObjectList.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/EventManager.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

// Keeps the references unique. A parent queries again after a reload, and a child that answers
// twice would otherwise receive each forwarded event twice.
void addRefOnce(VirtualLinkComponent::RefList& list, const ObjectRef& ref) {
    if (list.find(ref) < 0)
        list.push_back(ref);
}

} // namespace

const VirtualLinkComponent_Template* VirtualLinkComponent::getVirtualLinkTemplate() const {
    return DynamicCast<VirtualLinkComponent_Template>(m_template);
}

// The event manager holds a pointer to this component once it is registered, so the registration
// must end here. The manager may already be gone, hence the null test.
VirtualLinkComponent::~VirtualLinkComponent() {
    if (m_listeningGlobal)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventVirtualLinkBroadcast::GetClassCRCStatic(), this);
}

void VirtualLinkComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (u32(flags) & u32(ESerializeFlag_DataOrEdit))
        serializer->Serialize(nullptr, m_channelOverride);
}

StringID VirtualLinkComponent::getChannel() const {
    // The instance's value wins, so actors made from one template can still be split over several
    // channels.
    if (m_channelOverride.isValid())
        return m_channelOverride;
    const VirtualLinkComponent_Template* tpl = getVirtualLinkTemplate();
    return tpl ? tpl->m_channel : StringID();
}

bool VirtualLinkComponent::isParent() const {
    const VirtualLinkComponent_Template* tpl = getVirtualLinkTemplate();
    return tpl && tpl->m_isParent;
}

bool VirtualLinkComponent::isChild() const {
    const VirtualLinkComponent_Template* tpl = getVirtualLinkTemplate();
    return tpl && tpl->m_isChild;
}

void VirtualLinkComponent::onActorLoaded(Pickable::HotReloadType) {
    const VirtualLinkComponent_Template* tpl = getVirtualLinkTemplate();
    if (!tpl || !m_actor)
        return;
    const u32 broadcastCRC = EventVirtualLinkBroadcast::GetClassCRCStatic();
    if (tpl->m_isChild) {
        if (EventManager* events = EventManager::instance()) {
            // The flag survives a reload, so loading again does not register this component with
            // the manager a second time.
            if (!m_listeningGlobal)
                events->registerEvent(broadcastCRC, this);
            m_listeningGlobal = 1;
        }
        // Queries come through the manager, but broadcastEventToChildren calls the child actor's
        // onEvent directly. The actor needs its own registration to pass those on to this
        // component.
        m_actor->registerEvent(broadcastCRC, this);
    }
    if (tpl->m_isParent) {
        // The listed events serve as samples of their class: only the class CRC is read, and they
        // are never sent themselves.
        for (const Event* e : tpl->m_broadcastList)
            if (e)
                m_actor->registerEvent(e->GetObjectClassCRC(), this);
        m_actor->registerEvent(EventVirtualLinkChildQuery::GetClassCRCStatic(), this);
        // Children of an earlier load are forgotten and the flag is lowered, so the next
        // activation or forwarded event asks again.
        m_children.clear();
        m_childrenRequested = 0;
    }
}

void VirtualLinkComponent::onBecomeActive() {
    if (isParent() && !m_childrenRequested)
        requestChildren();
}

void VirtualLinkComponent::requestChildren() {
    if (!isParent() || m_childrenRequested || !m_actor)
        return;
    m_children.clear();
    // Set first: answers arrive synchronously from inside the broadcast.
    m_childrenRequested = 1;
    // The query carries no event. The last argument sends receivers into the answering branch of
    // onEvent, which never reads the carried event.
    broadcastEventToChannel(m_actor->getRef(), getChannel(), nullptr, 1);
}

void VirtualLinkComponent::broadcastEventToChildren(Event* event) {
    if (!isParent() || !m_actor)
        return;
    // An event can arrive before the first activation. Asking here fills the list in time for the
    // loop below.
    if (!m_childrenRequested)
        requestChildren();
    // The wrapper lives on the stack and is valid only during the deliveries, so a receiver must
    // not keep a pointer to it.
    EventVirtualLinkBroadcast wrapped;
    wrapped.setSender(m_actor->getRef());
    wrapped.setBroadcaster(m_actor->getRef());
    wrapped.setChannel(getChannel());
    wrapped.setEvent(event);
    wrapped.setQuery(0);
    // The old value is restored instead of 0, so a nested call cannot lift the guard of the outer
    // one: the outer call saves 0, the nested one saves 1 and puts 1 back.
    const i32 outer = m_forwarding;
    m_forwarding = 1;
    // By index: a delivery may make the list grow.
    for (u32 i = 0; i < m_children.size(); ++i)
        if (Actor* child = DynamicCast<Actor>(m_children[i].getObject()))
            child->onEvent(&wrapped);
    m_forwarding = outer;
}

void VirtualLinkComponent::broadcastEventToChannel(const ObjectRef& broadcaster, const StringID& channel, Event* event,
                                                   int queryFlag) {
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    EventVirtualLinkBroadcast wrapped;
    wrapped.setSender(broadcaster);
    wrapped.setBroadcaster(broadcaster);
    wrapped.setChannel(channel);
    wrapped.setEvent(event);
    wrapped.setQuery(queryFlag);
    events->broadcastEvent(&wrapped);
}

void VirtualLinkComponent::onEvent(Event* event) {
    const VirtualLinkComponent_Template* tpl = getVirtualLinkTemplate();
    if (!event || !tpl || !m_actor)
        return;
    const ObjectRef owner = m_actor->getRef();
    // 1. The child side.
    if (tpl->m_isChild) {
        if (const EventVirtualLinkBroadcast* broadcast = DynamicCast<EventVirtualLinkBroadcast>(event)) {
            if (broadcast->getChannel() == getChannel() && broadcast->getBroadcaster() != owner) {
                if (broadcast->getQuery()) {
                    // A broadcaster that no longer resolves to an actor is neither remembered nor
                    // answered.
                    if (Actor* parent = DynamicCast<Actor>(broadcast->getBroadcaster().getObject())) {
                        addRefOnce(m_parents, broadcast->getBroadcaster());
                        EventVirtualLinkChildQuery answer;
                        answer.setSender(owner);
                        answer.setChild(owner);
                        // Runs onEvent on the parent's side, where the answer ends up in that
                        // component's m_children before this call returns.
                        parent->onEvent(&answer);
                    }
                } else {
                    // Stored before the delivery, so code handling the carried event can already
                    // ask who sent it.
                    m_lastBroadcaster = broadcast->getBroadcaster();
                    if (Event* carried = broadcast->getEvent())
                        m_actor->onEvent(carried);
                }
            }
        }
    }
    // 2. The parent side.
    if (tpl->m_isParent) {
        // Tested before the forwarding guard, so a child that answers during a delivery is still
        // added. The return keeps answers from being forwarded, even if their class is listed.
        if (const EventVirtualLinkChildQuery* query = DynamicCast<EventVirtualLinkChildQuery>(event)) {
            if (query->getChild().isValid())
                addRefOnce(m_children, query->getChild());
            return;
        }
        if (m_forwarding)
            return; // what this parent's own forwarding brought back
        const u32 crc = event->GetObjectClassCRC();
        // The first match ends the search, so a class listed twice is still forwarded once.
        for (const Event* listed : tpl->m_broadcastList)
            if (listed && listed->GetObjectClassCRC() == crc) {
                broadcastEventToChildren(event);
                return;
            }
    }
}

// The template owns the listed events. Its copy operations are deleted, so no second template can
// free the same pointers.
VirtualLinkComponent_Template::~VirtualLinkComponent_Template() {
    for (Event* e : m_broadcastList)
        delete e;
}

void VirtualLinkComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_channel);
    serializer->Serialize(nullptr, m_isParent);
    serializer->Serialize(nullptr, m_isChild);
    // Events are made by the actors manager's event factory (the
    // serializer's own without one).
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? actors->getEventsFactoryPtr() : nullptr;
    serializer->SerializeObjectList(nullptr, m_broadcastList, events, flags);
}

ActorComponent* VirtualLinkComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) VirtualLinkComponent();
}

} // namespace ZOK
