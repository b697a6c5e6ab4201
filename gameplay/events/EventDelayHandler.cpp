/*
 * Delivers an event to a link's children, some at once and some from a queue driven by game time.
 * sendEventToChildren serves the immediate ones itself and puts one copy for all the others into
 * the new list; update moves that list into the active one, ages the entries and delivers what is
 * due. Receivers run in the middle of these loops and may send more events or reset the handler,
 * which is why there are two lists and why the copy being delivered is tracked separately.
 */
#include "gameplay/events/EventDelayHandler.h"

#include <initializer_list>

#include "core/object/BinaryClone.h"
#include "engine/events/Event.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/links/LinkComponent.h"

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
    for (DelayedEventList* list : {&m_active, &m_new})
        for (DelayedEvent& delayed : *list) {
            // This copy is still in use by a receiver further up the call stack, so deleting it
            // now would leave that receiver with freed memory. It is only marked, and update
            // deletes it once onEvent returns.
            if (delayed.m_event && delayed.m_event == m_delivering)
                m_deliveringDropped = true;
            else
                delete delayed.m_event;
        }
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
    // The first bound leaves out children added during the loop, the second stops it when the list
    // has shrunk.
    for (u32 i = 0; i < count && i < children.size(); ++i) {
        f32 delay = 0.f;
        const bool hasDelay = children[i].getTagValue<f32>(DelayTag, delay) != 0;
        // A "delay" tag of 0 still counts as a delay tag: such a child is not skipped and gets the
        // event at once.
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
    // Copied after the immediate deliveries, so a change that a receiver made to a stored field
    // also reaches the waiting children.
    BinaryClone<Event>(event, clone);
    waiting.m_event = clone;
    // Goes to the new list because this call may come from a delivery inside update, whose indices
    // into the active list must stay valid.
    m_new.push_back(static_cast<DelayedEvent&&>(waiting));
}

void EventDelayHandler::update(f32 dt) {
    for (DelayedEvent& queued : m_new)
        m_active.push_back(static_cast<DelayedEvent&&>(queued));
    m_new.clear();
    for (u32 i = 0; i < m_active.size();) {
        m_active[i].m_elapsed += dt;
        // A delivery may queue events (into m_new), which leaves the active
        // list as it is.
        for (u32 c = 0; c < m_active[i].m_children.size();) {
            const DelayedChild child = m_active[i].m_children[c];
            // The comparison is strict: with a delay of 0.5 and steps of 0.25 the elapsed time
            // equals the delay on the second update, and the child is served on the third.
            if (!(child.m_delay < m_active[i].m_elapsed)) {
                ++c;
                continue;
            }
            // Removed before the delivery, since the receiver may reset the handler and empty the
            // list. The index c stays put because the next child moves into this place.
            m_active[i].m_children.erase(m_active[i].m_children.begin() + c);
            // The child is resolved only now; one that has gone in the meantime is dropped
            // silently.
            if (BaseObject* object = child.m_child.getObjectRef().getObject())
                if (Pickable* target = DynamicCast<Pickable>(object)) {
                    m_delivering = m_active[i].m_event;
                    m_deliveringDropped = false;
                    target->onEvent(m_delivering);
                    Event* delivered = m_delivering;
                    m_delivering = nullptr;
                    // A receiver that reset the handler (a checkpoint load)
                    // took every entry with it; the copy it held goes now.
                    if (m_deliveringDropped) {
                        m_deliveringDropped = false;
                        delete delivered;
                        // The reset emptied the active list, so i refers to nothing and the loop
                        // cannot go on.
                        return;
                    }
                }
        }
        if (m_active[i].m_children.empty()) {
            delete m_active[i].m_event;
            // The next entry moves into index i, so only the other branch advances it.
            m_active.erase(m_active.begin() + i);
        } else {
            ++i;
        }
    }
}

} // namespace ZOK
