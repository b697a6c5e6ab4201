#include "gameplay/events/EventDelayHandler.h"

#include "core/object/BinaryClone.h"
#include "engine/events/Event.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/components/LinkComponent.h"

namespace ZOK {

const StringID EventDelayHandler::DelayTag("delay");

EventDelayHandler::EventDelayHandler() {
    m_active.reserve(10);
    m_new.reserve(10);
    setInstance(this);
}

EventDelayHandler::~EventDelayHandler() {
    reset();
    clearInstance(this);
}

void EventDelayHandler::reset() {
    for (DelayedEvent& delayed : m_active)
        delete delayed.m_event;
    for (DelayedEvent& delayed : m_new)
        delete delayed.m_event;
    m_active.clear();
    m_new.clear();
}

void EventDelayHandler::sendEventToChildren(const LinkComponent* link, Event* event, int skipTagged) {
    if (!link || !event)
        return;
    const Actor* owner = link->getActor();
    DelayedEvent waiting;
    const ChildEntryList& children = link->getChildren();
    // Receivers may change the list: the entries present at the start, by
    // index, while they last.
    const u32 count = u32(children.size());
    for (u32 i = 0; i < count && i < children.size(); ++i) {
        f32 delay = 0.f;
        const bool hasDelay = children[i].getTagValue<f32>(DelayTag, delay) != 0;
        if (!hasDelay && skipTagged && children[i].hasTags())
            continue;
        Pickable* child =
            owner ? SceneObjectPathUtils::getObjectFromRelativePath(owner, children[i].getPath()) : nullptr;
        if (!child)
            continue;
        if (hasDelay && delay > 0.f) {
            DelayedChild later;
            later.m_child = ActorRef(child->getRef());
            later.m_delay = delay;
            waiting.m_children.push_back(later);
        } else {
            child->onEvent(event);
        }
    }
    if (waiting.m_children.empty())
        return;
    // One copy of the stored fields for every waiting child.
    Event* clone = static_cast<Event*>(event->CreateNewObject());
    if (!clone)
        return;
    BinaryClone<Event>(event, clone);
    waiting.m_event = clone;
    m_new.push_back(static_cast<DelayedEvent&&>(waiting));
}

void EventDelayHandler::update(f32 dt) {
    for (DelayedEvent& queued : m_new)
        m_active.push_back(static_cast<DelayedEvent&&>(queued));
    m_new.clear();
    for (u32 i = 0; i < m_active.size();) {
        m_active[i].m_elapsed += dt;
        // A delivery may queue events (into m_new) but never touches the
        // active list, so the entry stays where it is.
        for (u32 c = 0; c < m_active[i].m_children.size();) {
            const DelayedChild child = m_active[i].m_children[c];
            if (!(child.m_delay < m_active[i].m_elapsed)) {
                ++c;
                continue;
            }
            m_active[i].m_children.erase(m_active[i].m_children.begin() + c);
            if (BaseObject* object = child.m_child.getObjectRef().getObject())
                if (Pickable* target = DynamicCast<Pickable>(object))
                    target->onEvent(m_active[i].m_event);
        }
        if (m_active[i].m_children.empty()) {
            delete m_active[i].m_event;
            m_active.erase(m_active.begin() + i);
        } else {
            ++i;
        }
    }
}

} // namespace ZOK
