/*
 * Keeps facts in one array sorted by key id, and recycles removed ones through a free list per
 * concrete fact class. Lookups, inserts and removals all start from lowerBound, and every fact
 * leaving the array passes through release, so an event is deleted exactly there before its fact
 * is reused.
 */
#include "gameplay/ai/Blackboard.h"

#include "core/object/BinaryClone.h"
#include "engine/events/Event.h"

namespace ZOK {

Blackboard::~Blackboard() {
    // clear only moves the facts to the free lists, so it must run before those are emptied.
    clear();
    for (Vector<BaseFact*, MemoryId::mId_Gameplay>& list : m_free) {
        for (BaseFact* fact : list)
            delete fact;
        list.clear();
    }
}

u32 Blackboard::lowerBound(const StringID& key) const {
    u32 lo = 0;
    u32 hi = u32(m_entries.size());
    // With ids 10, 20, 30, key 20 gives 1, its own place, and key 25 gives 2, where it would be
    // inserted; a key above all gives the size.
    while (lo < hi) {
        const u32 mid = (lo + hi) / 2;
        if (m_entries[mid].key.getId() < key.getId())
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

BaseFact* Blackboard::find(const StringID& key) const {
    const u32 at = lowerBound(key);
    if (at < m_entries.size() && m_entries[at].key == key)
        return m_entries[at].fact;
    return nullptr;
}

void Blackboard::insert(u32 at, const StringID& key, BaseFact* fact) {
    m_entries.insert(m_entries.begin() + at, Entry{key, fact});
}

void Blackboard::release(BaseFact* fact) {
    if (!fact)
        return;
    if (fact->getSlot() == factSlot<EventPtr>()) {
        Fact<EventPtr>* event = static_cast<Fact<EventPtr>*>(fact);
        delete event->m_value;
        event->m_value = nullptr;
    }
    // The list is chosen by slot, not value type, because 2D and 3D vector facts share a type and
    // acquire casts what it takes from the list.
    m_free[fact->getSlot()].push_back(fact);
}

void Blackboard::removeFact(const StringID& key) {
    const u32 at = lowerBound(key);
    if (at >= m_entries.size() || !(m_entries[at].key == key))
        return;
    BaseFact* fact = m_entries[at].fact;
    m_entries.erase(m_entries.begin() + at);
    release(fact);
}

void Blackboard::copyFact(const StringID& source, const StringID& destination) {
    if (source == destination)
        return;
    const BaseFact* from = find(source);
    if (!from)
        return;
    BaseFact* copy = from->Clone();
    if (!copy)
        return;
    // Clone allocates directly instead of taking from a free list, so the copy is counted here.
    ++m_allocated;
    // Two facts never own one event: the copy gets a clone of its own.
    if (copy->getSlot() == factSlot<EventPtr>()) {
        Fact<EventPtr>* event = static_cast<Fact<EventPtr>*>(copy);
        Event* original = event->m_value;
        // Until this is cleared, both facts point at the source's event. If cloning then fails,
        // the destination still gets an event fact, holding null.
        event->m_value = nullptr;
        if (original) {
            Event* clone = static_cast<Event*>(original->CreateNewObject());
            if (clone && !BinaryClone(original, clone)) {
                delete clone;
                clone = nullptr;
            }
            event->m_value = clone;
        }
    }
    const u32 at = lowerBound(destination);
    if (at < m_entries.size() && m_entries[at].key == destination) {
        // The old fact is released whatever its type, and the entry keeps its place because the
        // key is unchanged.
        release(m_entries[at].fact);
        m_entries[at].fact = copy;
    } else {
        insert(at, destination, copy);
    }
}

void Blackboard::clear() {
    for (Entry& entry : m_entries)
        release(entry.fact);
    m_entries.clear();
}

} // namespace ZOK
