#pragma once
// Sends an event to the children of a link component, each child whose
// link carries the tag "delay" receiving its own delivery of a copy of the
// event once that many seconds of game time have passed. One instance for
// the whole game, made by the game interface, advanced by its
// postWorldUpdate unless the game is paused, and emptied when a checkpoint
// is loaded or the game screen changes.
//
// Main thread only. Deliveries are synchronous and may queue further
// delayed events; those wait for the next update.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Event;
class LinkComponent;

class EventDelayHandler : public TemplateSingleton<EventDelayHandler> {
public:
    struct DelayedChild {
        ActorRef m_child;
        f32 m_delay;
    };
    struct DelayedEvent {
        Event* m_event = nullptr; // owned: the clone delivered to the children
        Vector<DelayedChild, MemoryId::mId_Vector> m_children;
        f32 m_elapsed = 0.f;
    };
    typedef Vector<DelayedEvent, MemoryId::mId_Vector> DelayedEventList;

    // The tag whose value is a child's delay in seconds.
    static const StringID DelayTag;

    EventDelayHandler();
    // reset.
    ~EventDelayHandler();

    EventDelayHandler(const EventDelayHandler&) = delete;
    EventDelayHandler& operator=(const EventDelayHandler&) = delete;

    // For each child of the link in order: a child with a "delay" above 0
    // waits for it (one clone of the event for all of them, made after the
    // loop), any other child gets the event now. With skipTagged non-zero,
    // a child with tags but no "delay" tag is left out. Children resolve
    // relative to the link's actor. The caller keeps the event.
    void sendEventToChildren(const LinkComponent* link, Event* event, int skipTagged);
    // Events queued since the last update join the active ones; then each
    // active event's elapsed time grows by dt and every waiting child whose
    // delay is now strictly below it gets the clone (when it still
    // resolves); an event with no child left is deleted.
    void update(f32 dt);
    // Every kept event deleted, both lists emptied.
    void reset();

    const DelayedEventList& getActive() const { return m_active; }
    const DelayedEventList& getNew() const { return m_new; }

    ZOK_ENGINE_ALLOCATION()

private:
    DelayedEventList m_active;
    DelayedEventList m_new;
};

} // namespace ZOK
