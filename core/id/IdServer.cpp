#include "core/id/IdServer.h"

#include <cstddef>

#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/thread/Synchronize.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

namespace ZOK {

namespace {

// The block of a table with no entries: every index is out of range, so a
// resolution needs no null test.
IdServer::EntryBlock s_emptyBlock = {0, nullptr, {{0, nullptr}}};

unsigned long blockBytes(u32 count) {
    return static_cast<unsigned long>(offsetof(IdServer::EntryBlock, m_entries)) +
           static_cast<unsigned long>(count) * sizeof(IdServer::Entry);
}

// A block of count empty entries (generation 0, no object); null when the
// memory cannot be had.
IdServer::EntryBlock* allocateBlock(u32 count) {
    void* p =
        Memory::mallocCategory(blockBytes(count), static_cast<MemoryId::ZOK_ALLOCATOR_IDS>(IdServer::MemoryCategory));
    if (!p)
        return nullptr;
    IdServer::EntryBlock* block = static_cast<IdServer::EntryBlock*>(p);
    block->m_count = count;
    block->m_retired = nullptr;
    for (u32 i = 0; i < count; ++i) {
        block->m_entries[i].m_generation = 0;
        block->m_entries[i].m_object = nullptr;
    }
    return block;
}

void freeBlockChain(IdServer::EntryBlock* block) {
    while (block && block != &s_emptyBlock) {
        IdServer::EntryBlock* next = block->m_retired;
        Memory::free(block);
        block = next;
    }
}

inline u32 makeRef(u32 slot, u32 index, u32 generation) { return slot | (index << 4) | (generation << 24); }

// The live entry a handle names, or null (out of range, stale or released).
inline IdServer::Entry* liveEntry(IdServer::EntryBlock* block, u32 v) {
    const u32 index = IdServer::getIndexFromRef(v);
    if (index >= block->m_count)
        return nullptr;
    IdServer::Entry& e = block->m_entries[index];
    if (__atomic_load_n(&e.m_generation, __ATOMIC_RELAXED) != IdServer::getCounterFromRef(v) ||
        !__atomic_load_n(&e.m_object, __ATOMIC_RELAXED))
        return nullptr;
    return &e;
}

} // namespace

IdServer::IdServer() {
    TemplateSingleton<IdServer>::setInstance(this);
    for (u32 s = 0; s < ThreadSlotCount; ++s) {
        ThreadStruct& t = m_threads[s];
        Synchronize::createCriticalSection(&t.m_lock);
        t.m_entries = &s_emptyBlock;
        u32 n = ThreadSettings::m_settings[s].m_initialIdCount;
        if (n > MaxEntryCount)
            n = MaxEntryCount;
        if (n == 0)
            continue;
        EntryBlock* block = allocateBlock(n);
        if (!block)
            continue;
        t.m_entries = block;
        // Ascending, so the highest index is handed out first. Index 0 of the
        // main thread's table is never given: handle 0 is no object.
        t.m_freeList.reserve(n);
        for (u32 i = (s == 0 ? 1u : 0u); i < n; ++i)
            t.m_freeList.push_back(i);
    }
}

IdServer::~IdServer() {
    for (u32 s = 0; s < ThreadSlotCount; ++s) {
        ThreadStruct& t = m_threads[s];
        freeBlockChain(t.m_entries);
        t.m_entries = &s_emptyBlock;
        Synchronize::destroyCriticalSection(&t.m_lock);
    }
    TemplateSingleton<IdServer>::clearInstance(this);
}

void IdServer::processDeferredFrees(ThreadStruct& t) {
    csAutoLock lock(&t.m_lock);
    const u32 n = t.m_deferredFree.size();
    if (n == 0)
        return;
    t.m_freeList.reserve(t.m_freeList.size() + n);
    for (u32 i = 0; i < n; ++i)
        t.m_freeList.push_back(t.m_deferredFree[i]);
    t.m_deferredFree.clear();
}

bool IdServer::growTable(ThreadStruct& t) {
    csAutoLock lock(&t.m_lock);
    EntryBlock* old = t.m_entries;
    const u32 size = old->m_count;
    u32 newSize = size + size / 2;
    if (newSize > MaxEntryCount)
        newSize = MaxEntryCount;
    if (newSize <= size)
        return false; // no entries to grow from, or the index space is full
    if (!t.m_freeList.reserve(t.m_freeList.size() + (newSize - size)))
        return false;
    EntryBlock* block = allocateBlock(newSize);
    if (!block)
        return false;
    // Writers of existing entries are the owner (this thread) and releases
    // from other threads, which hold the lock: the copy is consistent.
    for (u32 i = 0; i < size; ++i)
        block->m_entries[i] = old->m_entries[i];
    block->m_retired = old == &s_emptyBlock ? nullptr : old;
    __atomic_store_n(&t.m_entries, block, __ATOMIC_RELEASE);
    for (u32 i = size; i < newSize; ++i)
        t.m_freeList.push_back(i);
    return true;
}

ObjectRef IdServer::registerObject(BaseObject* object) {
    if (!object)
        return ObjectRef::InvalidRef;
    const i32 row = ThreadInfo::getEngineIndex();
    // A thread without a row has no table of its own; registering it in
    // another thread's table would race with that thread's lock-free pops.
    if (row < 0 || row >= i32(ThreadSlotCount))
        return ObjectRef::InvalidRef;
    const u32 s = u32(row);
    ThreadStruct& t = m_threads[s];

    if (t.m_freeList.empty())
        processDeferredFrees(t);
    if (t.m_freeList.empty() && !growTable(t))
        return ObjectRef::InvalidRef;
    if (t.m_freeList.empty())
        return ObjectRef::InvalidRef;

    const u32 index = t.m_freeList.back();
    t.m_freeList.pop_back();

    Entry& e = t.m_entries->m_entries[index];
    const u32 generation = (e.m_generation + 1) & 0xFFu;
    // Generation first, object last: see resolveIn.
    __atomic_store_n(&e.m_generation, generation, __ATOMIC_RELAXED);
    __atomic_store_n(&e.m_object, object, __ATOMIC_RELEASE);
    return ObjectRef(makeRef(s, index, generation));
}

void IdServer::unregisterObject(ObjectRef ref) {
    const u32 v = ref.m_ref;
    if (v == 0)
        return;
    const u32 s = getThreadIndexFromRef(v);
    ThreadStruct& t = m_threads[s];

    // Main-thread handles released on the main thread go straight back to the
    // free list, which only the main thread touches. Everything else waits
    // under the slot's lock for the owner to collect it.
    if (s == 0 && ThreadInfo::getEngineIndex() == 0) {
        Entry* e = liveEntry(t.m_entries, v);
        if (!e)
            return;
        __atomic_store_n(&e->m_object, static_cast<BaseObject*>(nullptr), __ATOMIC_RELEASE);
        t.m_freeList.push_back(getIndexFromRef(v));
        return;
    }

    csAutoLock lock(&t.m_lock);
    Entry* e = liveEntry(t.m_entries, v);
    if (!e)
        return;
    __atomic_store_n(&e->m_object, static_cast<BaseObject*>(nullptr), __ATOMIC_RELEASE);
    t.m_deferredFree.push_back(getIndexFromRef(v));
}

void IdServer::updateThreadsData() {
    const i32 row = ThreadInfo::getEngineIndex();
    if (row < 0 || row >= i32(ThreadSlotCount))
        return;
    processDeferredFrees(m_threads[row]);
}

void IdServer::getObjectListV2(SafeArray<ObjectRef> const& refs, SafeArray<BaseObject*>& out) const {
    const u32 n = refs.size();
    const u32 base = out.size();
    if (!out.resize(base + n))
        return;
    BaseObject** dst = out.data() + base;
    const ObjectRef* src = refs.data();
    for (u32 i = 0; i < n; ++i)
        dst[i] = getObject(src[i]);
}

void IdServer::getObjectListNoNull(SafeArray<ObjectRef> const& refs, SafeArray<BaseObject*>& out) const {
    const u32 n = refs.size();
    out.reserve(out.size() + n);
    const ObjectRef* src = refs.data();
    for (u32 i = 0; i < n; ++i)
        if (BaseObject* o = getObject(src[i]))
            out.push_back(o);
}

void IdServer::getObjectListV2(BaseObjectList const& list, SafeArray<BaseObject*>* out) const {
    SafeArray<BaseObject*>& dst = out ? *out : list.m_result;
    if (!out)
        dst.clear();
    const u32 lists = list.m_slots.size();
    for (u32 l = 0; l < lists; ++l) {
        const BaseObjectList::RefList& refs = list.m_refLists[l];
        const u32 n = refs.size();
        const u32 base = dst.size();
        if (!dst.resize(base + n))
            return;
        const EntryBlock* block = __atomic_load_n(&m_threads[list.m_slots[l] & 0xFu].m_entries, __ATOMIC_ACQUIRE);
        BaseObject** d = dst.data() + base;
        const ObjectRef* src = refs.data();
        for (u32 i = 0; i < n; ++i)
            d[i] = resolveIn(block, src[i].m_ref);
    }
}

namespace {
// Room for want elements, twice the capacity when it must grow: a list
// rebuilt every frame reaches its size in a few steps as objects come, not
// one step a new object. Falls back to the exact room.
template <typename List>
bool reserveGrowing(List& list, u32 want) {
    const u32 cap = list.capacity();
    if (cap >= want)
        return true;
    return (want < 2 * cap && list.reserve(2 * cap)) || list.reserve(want);
}
} // namespace

void IdServer::getObjectListNoNullV2(BaseObjectList const& list, SafeArray<BaseObject*>* out) const {
    SafeArray<BaseObject*>& dst = out ? *out : list.m_result;
    if (!out)
        dst.clear();
    const u32 lists = list.m_slots.size();
    for (u32 l = 0; l < lists; ++l) {
        const BaseObjectList::RefList& refs = list.m_refLists[l];
        const u32 n = refs.size();
        reserveGrowing(dst, dst.size() + n);
        const EntryBlock* block = __atomic_load_n(&m_threads[list.m_slots[l] & 0xFu].m_entries, __ATOMIC_ACQUIRE);
        const ObjectRef* src = refs.data();
        for (u32 i = 0; i < n; ++i)
            if (BaseObject* o = resolveIn(block, src[i].m_ref))
                dst.push_back(o);
    }
}

u32 IdServer::getTableSize(u32 slot) const {
    return slot < ThreadSlotCount ? __atomic_load_n(&m_threads[slot].m_entries, __ATOMIC_ACQUIRE)->m_count : 0;
}

u32 IdServer::getFreeCount(u32 slot) const { return slot < ThreadSlotCount ? m_threads[slot].m_freeList.size() : 0; }

u32 IdServer::getDeferredFreeCount(u32 slot) const {
    if (slot >= ThreadSlotCount)
        return 0;
    ThreadStruct& t = const_cast<ThreadStruct&>(m_threads[slot]);
    csAutoLock lock(&t.m_lock);
    return t.m_deferredFree.size();
}

// ---------------------------------------------------------------------------

BaseObjectList::BaseObjectList() : m_slotHint(0), m_refHint(0) {}

i32 BaseObjectList::findSlot(u32 slot, bool create) {
    const i32 found = m_slots.find(slot, &m_slotHint);
    if (found >= 0 || !create)
        return found;
    const u32 n = m_slots.size();
    // The new slot's reference list is the one at the slot list's old length.
    if (n >= u32(MaxSlotCount) || !m_slots.push_back(slot))
        return -1;
    return i32(n);
}

void BaseObjectList::addObject(ObjectRef ref, int allowDuplicate) {
    const i32 l = findSlot(IdServer::getThreadIndexFromRef(ref), true);
    if (l < 0)
        return;
    RefList& refs = m_refLists[l];
    if (!allowDuplicate && refs.find(ref, &m_refHint) >= 0)
        return;
    refs.push_back(ref);
}

void BaseObjectList::removeObject(ObjectRef ref) {
    const i32 l = findSlot(IdServer::getThreadIndexFromRef(ref), false);
    if (l < 0)
        return;
    RefList& refs = m_refLists[l];
    const i32 i = refs.find(ref, &m_refHint);
    if (i >= 0)
        refs.removeAtUnordered(u32(i));
}

void BaseObjectList::clear() {
    m_slots.clear();
    for (u32 i = 0; i < u32(MaxSlotCount); ++i)
        m_refLists[i].clear();
}

void BaseObjectList::mergeArray(BaseObjectList const& other) {
    const u32 lists = other.m_slots.size();
    for (u32 l = 0; l < lists; ++l) {
        const RefList& src = other.m_refLists[l];
        const u32 n = src.size();
        if (n == 0)
            continue;
        const i32 mine = findSlot(other.m_slots[l], true);
        if (mine < 0)
            continue;
        RefList& dst = m_refLists[mine];
        // src may be this list's own reference list (merging a list into itself).
        const u32 base = dst.size();
        if (!reserveGrowing(dst, base + n))
            continue;
        for (u32 i = 0; i < n; ++i)
            dst.push_back(src[i]);
    }
}

u32 BaseObjectList::getObjectCount() const {
    u32 count = 0;
    const u32 lists = m_slots.size();
    for (u32 l = 0; l < lists; ++l)
        count += m_refLists[l].size();
    return count;
}

} // namespace ZOK
