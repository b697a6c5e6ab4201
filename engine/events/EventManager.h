#pragma once
// The global event channel. A listener registers for an event class CRC and
// then receives every broadcast event of that class or of a class derived
// from it. Records keep their creation order and listeners their
// registration order; delivery follows both. The manager owns neither the
// events nor the listeners, and takes no lock: it is used on the main thread.
//
// Changes made by listeners while a broadcast is delivering are safe:
// - a record or listener added during a broadcast is not visited by it (the
//   counts are read when the broadcast reaches them) and storage that grows
//   is read again by index before each call;
// - a listener removed during a broadcast is not called again; its place is
//   cleared and the array is compacted once the outermost broadcast ends,
//   so no array shrinks under a running delivery and every remaining
//   listener is called at most once per record.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/types.h"

namespace ZOK {

class Event;
class IEventListener;

class EventManager : public TemplateSingleton<EventManager> {
public:
    struct RegisteredEvent {
        u32 m_crc;                           // event class of the record
        Vector<IEventListener*> m_listeners; // registration order, each once
    };

    // An empty manager; publishes the instance.
    EventManager();
    // Frees every record; clears the instance when it is this one.
    ~EventManager();

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Makes the instance (memory category 10) when there is none; answers it
    // (null when the allocation failed).
    static EventManager* create();
    // Destroys the instance, if any.
    static void destroy();

    // The listener receives every broadcast event of class crc or derived
    // from it. A pair already registered (or a null listener) changes nothing.
    void registerEvent(u32 crc, IEventListener* listener);
    // Undoes one registration; an unknown pair is ignored. The record stays,
    // so a later registration for the crc keeps its place in the order.
    void unregisterEvent(u32 crc, IEventListener* listener);
    // Delivers the event synchronously to every matching listener; a null
    // event does nothing.
    void broadcastEvent(Event* event);

    u32 getRecordCount() const { return u32(m_records.size()); }
    // Whether the listener currently receives events registered under crc.
    bool isRegistered(u32 crc, const IEventListener* listener) const;
    // Listeners registered under crc (0 when it has no record).
    u32 getListenerCount(u32 crc) const;

private:
    RegisteredEvent* findRecord(u32 crc);
    const RegisteredEvent* findRecord(u32 crc) const;
    // Drops the places cleared during broadcasts, keeping the order.
    void compact();

    Vector<RegisteredEvent> m_records; // creation order
    u32 m_broadcastDepth;              // nested broadcasts running
    bool m_hasClearedPlaces;           // a removal waits for compact()
};

} // namespace ZOK
