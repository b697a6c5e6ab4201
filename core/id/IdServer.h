#pragma once
// The id server: hands out ObjectRef handles to BaseObjects, takes them back
// and resolves a handle to its object (null once the object is gone).
//
// Every engine thread registers in a table of its own, so loading threads
// create objects without a lock the main thread takes. A handle is
// slot | index << 4 | generation << 24; an entry's generation changes at each
// registration, which turns every older handle of that entry dead.
//
// BaseObjectList keeps a set of handles grouped by thread slot so that a whole
// set resolves with one table look-up per slot.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class BaseObject;
class BaseObjectList;

class IdServer : public TemplateSingleton<IdServer> {
public:
    enum : u32 {
        ThreadSlotCount = 16,
        MaxEntryCount = 1u << 20, // indexes are 20 bits wide
        MemoryCategory = 4        // tables and index lists
    };

    // Entry of a thread table. Only the low 8 bits of the generation are set.
    struct Entry {
        u32 m_generation;
        BaseObject* m_object; // null when free or unregistered
    };

    // A thread table's entries. The table grows by replacing its block; the
    // replaced block stays allocated (chained in m_retired) until the server
    // is destroyed, so a resolution running on another thread while the owner
    // grows the table never reads freed memory.
    struct EntryBlock {
        u32 m_count;
        EntryBlock* m_retired;
        Entry m_entries[1]; // m_count entries
    };

    struct ThreadStruct {
        SafeArray<u32, 8, MemoryCategory> m_freeList;      // used as a stack
        EntryBlock* m_entries;                             // never null; only grows
        SafeArray<u32, 16, MemoryCategory> m_deferredFree; // released, not yet reusable
        OSMutex m_lock;                                    // deferred frees and growth
    };

    // Builds the 16 tables, each sized by its thread row's initial id count.
    // Publishes the instance.
    IdServer();
    // Frees the tables without touching the objects.
    virtual ~IdServer();

    // A handle in the calling thread's table. InvalidRef (0) when the object
    // is null, when the calling thread has no engine row (a host thread the
    // engine did not start), or when its table cannot give an index (a row
    // with no initial entries, or 2^20 entries all in use).
    ObjectRef registerObject(BaseObject* object);

    // Releases a handle: its object no longer resolves. A main-thread handle
    // released on the main thread is reusable at once; any other release
    // waits in the slot's deferred list for the owner's updateThreadsData.
    // A handle that does not name a live entry (0, stale, out of range, or
    // already released) is ignored.
    void unregisterObject(ObjectRef ref);

    // Moves the calling thread's deferred frees into its free list.
    void updateThreadsData();

    // The object of a handle, or null. No lock, no search; a handle whose
    // index lies outside its table resolves to null.
    BaseObject* getObject(ObjectRef const& ref) const {
        const u32 v = ref.m_ref;
        const EntryBlock* block = __atomic_load_n(&m_threads[v & 0xFu].m_entries, __ATOMIC_ACQUIRE);
        return resolveIn(block, v);
    }

    // Appends one pointer per handle, in order, null for dead handles.
    void getObjectListV2(SafeArray<ObjectRef> const& refs, SafeArray<BaseObject*>& out) const;
    // Appends only the live objects, in the order of the handles.
    void getObjectListNoNull(SafeArray<ObjectRef> const& refs, SafeArray<BaseObject*>& out) const;
    // The same over a BaseObjectList, list by list in slot-list order. With a
    // null output the list's own result array is emptied and filled.
    void getObjectListV2(BaseObjectList const& list, SafeArray<BaseObject*>* out) const;
    void getObjectListNoNullV2(BaseObjectList const& list, SafeArray<BaseObject*>* out) const;

    static u32 getThreadIndexFromRef(u32 ref) { return ref & 0xFu; }
    static u32 getIndexFromRef(u32 ref) { return (ref >> 4) & 0xFFFFFu; }
    static u32 getCounterFromRef(u32 ref) { return ref >> 24; }
    static u32 getThreadIndexFromRef(ObjectRef ref) { return getThreadIndexFromRef(ref.m_ref); }
    static u32 getIndexFromRef(ObjectRef ref) { return getIndexFromRef(ref.m_ref); }
    static u32 getCounterFromRef(ObjectRef ref) { return getCounterFromRef(ref.m_ref); }

    // Inspection of a table (slot below ThreadSlotCount).
    u32 getTableSize(u32 slot) const;
    u32 getFreeCount(u32 slot) const;
    u32 getDeferredFreeCount(u32 slot) const;

private:
    IdServer(const IdServer&) = delete;
    IdServer& operator=(const IdServer&) = delete;

    // Resolution against one table. The object is read before the
    // generation: a registration writes the generation first and the object
    // last, so a stale handle racing with the reuse of its entry reads either
    // the released entry's null or the new generation.
    static BaseObject* resolveIn(const EntryBlock* block, u32 v) {
        const u32 index = (v >> 4) & 0xFFFFFu;
        if (index >= block->m_count)
            return nullptr;
        const Entry& e = block->m_entries[index];
        BaseObject* object = __atomic_load_n(&e.m_object, __ATOMIC_ACQUIRE);
        if (__atomic_load_n(&e.m_generation, __ATOMIC_RELAXED) != (v >> 24))
            return nullptr;
        return object;
    }

    void processDeferredFrees(ThreadStruct& t);
    bool growTable(ThreadStruct& t);

    ThreadStruct m_threads[ThreadSlotCount];
};

// A set of handles grouped by thread slot: reference list i holds only
// handles of thread slot m_slots[i]. At most eight slots take part; a handle
// of a ninth slot is not kept (the engine registers objects on at most eight
// rows: only eight rows of the thread table have initial handles).
class BaseObjectList {
public:
    enum { MaxSlotCount = 8 };
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> RefList;
    typedef SafeArray<BaseObject*, 8, MemoryId::mId_SafeArray> ObjectArray;

    BaseObjectList();

    // Adds a handle to its slot's list (creating that list at the end of the
    // slot list when the slot is new). With allowDuplicate 0 a handle that is
    // already there is not added again.
    void addObject(ObjectRef ref, int allowDuplicate = 0);
    // Removes the handle; the last handle of its list takes its place.
    void removeObject(ObjectRef ref);
    // Empties the slot list and every reference list; the result array keeps
    // its contents.
    void clear();
    // Appends every handle of other (no duplicate check), slot by slot.
    void mergeArray(BaseObjectList const& other);

    u32 getSlotCount() const { return m_slots.size(); }
    u32 getSlot(u32 i) const { return m_slots[i]; }
    RefList const& getRefList(u32 i) const { return m_refLists[i]; }
    // Handles over every reference list.
    u32 getObjectCount() const;
    bool isEmpty() const { return getObjectCount() == 0; }
    // The array the resolving operations fill when given no output.
    ObjectArray& getResult() const { return m_result; }

private:
    friend class IdServer;

    // Position of a slot in the slot list; -1 when absent. With create, a new
    // slot is appended (-1 when eight are already in use).
    i32 findSlot(u32 slot, bool create);

    RefList m_refLists[MaxSlotCount];
    SafeArray<u32, 8, MemoryId::mId_SafeArray> m_slots;
    mutable ObjectArray m_result;
    int m_slotHint;
    int m_refHint;
};

} // namespace ZOK
