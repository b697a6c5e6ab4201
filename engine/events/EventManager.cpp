/*
 * Keeps one record per event class CRC, each with its listeners, and delivers a broadcast by
 * testing the event against the CRC of each record in turn. Listeners may register or unregister
 * from inside a delivery, so the broadcast depth decides whether a removal erases its entry at
 * once or leaves a null place. Delivery and queries pass over these places until the outermost
 * broadcast compacts them.
 */
#include "engine/events/EventManager.h"

#include <algorithm>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "engine/events/Event.h"
#include "engine/events/IEventListener.h"

namespace ZOK {

EventManager::EventManager() : m_records(), m_broadcastDepth(0), m_hasClearedPlaces(false) { setInstance(this); }

EventManager::~EventManager() { clearInstance(this); }

EventManager* EventManager::create() {
    if (!instance()) {
        void* block = Memory::mallocCategory(sizeof(EventManager), MemoryId::mId_Singleton);
        if (block)
            new (block) EventManager();
    }
    return instance();
}

void EventManager::destroy() {
    if (EventManager* m = instance()) {
        // The block came from mallocCategory with placement new, so the destructor is run by hand
        // before the block is freed.
        m->~EventManager();
        Memory::free(m);
    }
}

EventManager::RegisteredEvent* EventManager::findRecord(u32 crc) {
    for (RegisteredEvent& r : m_records)
        if (r.m_crc == crc)
            return &r;
    return nullptr;
}

const EventManager::RegisteredEvent* EventManager::findRecord(u32 crc) const {
    for (const RegisteredEvent& r : m_records)
        if (r.m_crc == crc)
            return &r;
    return nullptr;
}

void EventManager::registerEvent(u32 crc, IEventListener* listener) {
    // A null entry marks a place cleared during a broadcast: never store one.
    if (!listener)
        return;
    RegisteredEvent* record = findRecord(crc);
    if (!record) {
        // The record array lies in MEM1.
        const bool pushed = MEM_Manager::PushThreadFlags(0x01);
        m_records.emplace_back();
        if (pushed)
            MEM_Manager::PopThreadFlags();
        // Taken after the growth, because emplace_back may move the records.
        record = &m_records.back();
        record->m_crc = crc;
    }
    Vector<IEventListener*>& listeners = record->m_listeners;
    // A listener that was removed and registers again within one broadcast does not match its
    // cleared place; it is appended and loses its former turn.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void EventManager::unregisterEvent(u32 crc, IEventListener* listener) {
    if (!listener)
        return;
    RegisteredEvent* record = findRecord(crc);
    if (!record)
        return;
    Vector<IEventListener*>& listeners = record->m_listeners;
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it == listeners.end())
        return;
    if (m_broadcastDepth) {
        // A delivery may be walking this array: clear the place only.
        *it = nullptr;
        m_hasClearedPlaces = true;
    } else {
        listeners.erase(it);
    }
}

void EventManager::broadcastEvent(Event* event) {
    if (!event)
        return;
    ++m_broadcastDepth;
    const u32 recordCount = u32(m_records.size());
    for (u32 i = 0; i < recordCount; ++i) {
        // A listener registered under both a class and its ancestor is called once for each
        // matching record, so it can get the same event twice.
        if (!event->IsClassCRC(m_records[i].m_crc))
            continue;
        const u32 listenerCount = u32(m_records[i].m_listeners.size());
        for (u32 j = 0; j < listenerCount; ++j) {
            // Read again before each call: a listener may have grown either array.
            IEventListener* listener = m_records[i].m_listeners[j];
            if (listener)
                listener->onEvent(event);
        }
    }
    --m_broadcastDepth;
    // A nested broadcast brings the depth from 2 to 1 and skips the compaction, since the outer
    // loop still indexes these arrays.
    if (!m_broadcastDepth && m_hasClearedPlaces)
        compact();
}

void EventManager::compact() {
    for (RegisteredEvent& r : m_records)
        r.m_listeners.erase(std::remove(r.m_listeners.begin(), r.m_listeners.end(), nullptr), r.m_listeners.end());
    m_hasClearedPlaces = false;
}

bool EventManager::isRegistered(u32 crc, const IEventListener* listener) const {
    const RegisteredEvent* record = findRecord(crc);
    // Null is rejected first, as it would otherwise match a cleared place.
    return listener && record &&
           std::find(record->m_listeners.begin(), record->m_listeners.end(), listener) != record->m_listeners.end();
}

u32 EventManager::getListenerCount(u32 crc) const {
    const RegisteredEvent* record = findRecord(crc);
    if (!record)
        return 0;
    // Cleared places stay in the array until compact() runs, so size() could count too many during
    // a broadcast.
    return u32(std::count_if(record->m_listeners.begin(), record->m_listeners.end(),
                             [](const IEventListener* l) { return l != nullptr; }));
}

} // namespace ZOK
