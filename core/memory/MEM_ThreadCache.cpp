#include "core/memory/MEM_ThreadCache.h"

#include <sdk/os/OS.h>

#include "core/Assert.h"
#include "core/memory/MEM_Manager.h"

namespace ZOK {

namespace {
namespace tcache { // file-local names kept apart from a unity batch's other files

// A list of cached elements of one heap and size. Each element holds the
// next one's offset from the heap's base plus 1 (0 ends the list) in its
// first word, and its tag in the next word or two.
struct Bin {
    u32 head;
    u32 count;
};

// Plain data, zero before a thread first touches it: no guard on the fast
// path.
struct ThreadState {
    u32 generation; // of the manager the lists hold blocks of; 0: none yet; Ended: the thread ended
    u32 held;       // blocks in the lists
    u32 heldBytes;  // their element sizes
    Bin bins[2][MEM_POOL_CLASS_COUNT];
    MEM_ThreadInfo ownRecord;
};

thread_local ThreadState t_state;

// A generation no manager has: the thread's end drained its cache, and it
// caches no more.
constexpr u32 Ended = 0xFFFFFFFFu;

// Drains the cache of a thread that ends without the thread-end hook (a
// host thread the SDK did not make) when its thread-local objects go.
// Touched when the thread's cache first serves a manager, which registers
// its destructor. A thread whose hook ran has drained already and reads no
// manager here: whoever waited for its end may be destroying it.
struct Drain {
    bool armed;
    ~Drain() { MEM_ThreadCache::ThreadEnded(); }
};
thread_local Drain t_drain;

// The live manager's generation and tag key, read by every thread.
u32 g_generation = 0;
u32 g_tagKey = 0;

constexpr u32 MinElement = 8; // a link and a tag
// Most blocks one list keeps, and most bytes all of a thread's lists keep;
// past either, half the list goes back. A refill takes a batch.
constexpr u32 ListBlocks = 256;
constexpr u32 ThreadBytes = 256 * 1024;
constexpr u32 Batch = 64;

u32 generation() { return __atomic_load_n(&g_generation, __ATOMIC_RELAXED); }

// The tag of a cached element: its offset mixed with a key of the manager.
u32 tagOf(u32 offset) { return (offset * 0x9E3779B1u) ^ __atomic_load_n(&g_tagKey, __ATOMIC_RELAXED); }

ZOK_HEAP_NO_ASAN u32* words(u8* p) { return reinterpret_cast<u32*>(p); }

ZOK_HEAP_NO_ASAN bool isTagged(u8* p, u32 offset, u32 size) {
    const u32 tag = tagOf(offset);
    return words(p)[1] == tag && (size < 12 || words(p)[2] == ~tag);
}

ZOK_HEAP_NO_ASAN void push(MEM_Heap& heap, Bin& b, u8* p, u32 size) {
    const u32 offset = static_cast<u32>(p - heap.GetBase());
    u32* w = words(p);
    w[0] = b.head;
    w[1] = tagOf(offset);
    if (size >= 12)
        w[2] = ~w[1];
    b.head = offset + 1;
    ++b.count;
}

ZOK_HEAP_NO_ASAN u8* pop(MEM_Heap& heap, Bin& b, u32 size) {
    u8* p = heap.GetBase() + (b.head - 1);
    u32* w = words(p);
    b.head = w[0];
    --b.count;
    w[1] = 0;
    if (size >= 12)
        w[2] = 0;
    return p;
}

// Up to n blocks of the list back to the heap; the lock is held.
void giveBack(MEM_Heap& heap, Bin& b, u32 size, u32 n, ThreadState& t) {
    for (u32 k = 0; k < n && b.head; ++k) {
        heap.Free(pop(heap, b, size));
        --t.held;
        t.heldBytes -= size;
    }
}

// The lists of a new thread or of an earlier manager are emptied for the
// live one; false once the thread has ended.
__attribute__((noinline)) bool renew(ThreadState& t) {
    if (t.generation == Ended)
        return false;
    const u32 g = generation();
    for (auto& heap : t.bins) {
        for (Bin& b : heap)
            b = Bin{0, 0};
    }
    t.held = 0;
    t.heldBytes = 0;
    t.generation = g;
    t_drain.armed = true;
    return true;
}

// The thread's lists are of the live manager.
inline bool ready(ThreadState& t) { return t.generation == generation() || renew(t); }

// An empty list takes a batch from the heap's pools; false when they have
// nothing.
__attribute__((noinline)) bool refill(MEM_Manager& m, MEM_Heap& heap, Bin& b, u32 size, ThreadState& t) {
    void* got[Batch];
    MEM_ThreadCache::Locked lock(m);
    const u32 n = heap.nAllocPoolElements(size, got, Batch);
    for (u32 k = n; k-- > 0;)
        push(heap, b, static_cast<u8*>(got[k]), size);
    t.held += n;
    t.heldBytes += n * size;
    return n != 0;
}

// A list past its bound gives half its blocks back; past the thread's bound,
// every list does (lists of sizes no longer asked for drain that way).
__attribute__((noinline)) void trim(MEM_Manager& m, MEM_Heap* heaps, u32 heap, Bin& b, u32 size, ThreadState& t) {
    MEM_ThreadCache::Locked lock(m);
    if (b.count > ListBlocks) {
        giveBack(heaps[heap], b, size, (b.count + 1) / 2, t);
        return;
    }
    for (u32 h = 0; h < 2; ++h) {
        for (u32 c = 0; c < MEM_POOL_CLASS_COUNT; ++c) {
            Bin& list = t.bins[h][c];
            giveBack(heaps[h], list, (c + 1) * 4, (list.count + 1) / 2, t);
        }
    }
}

} // namespace tcache
} // namespace

void* MEM_ThreadCache::Alloc(MEM_Manager& m, u32 size, u32 align, u32 flags) {
    using namespace tcache;
    u32 r = (size + 3u) & ~3u;
    if (align > 4) {
        if (align > MEM_POOL_MAX_ELEMENT)
            return nullptr;
        r = (r + align - 1) & ~(align - 1);
    }
    if (r < MinElement || r > MEM_POOL_MAX_ELEMENT)
        return nullptr;
    // The size rule gives MEM1 to blocks of up to 128 bytes.
    const u32 h = (flags & MEM_FLAG_MEM1) ? 0 : (flags & MEM_FLAG_MEM2) ? 1 : 0;
    MEM_Heap& heap = m.m_heaps[h];
    // Elements are aligned to their size only when the pages are.
    if (align > 4 && (reinterpret_cast<uPtr>(heap.GetEnd()) & (align - 1)))
        return nullptr;
    ThreadState& t = t_state;
    if (!ready(t))
        return nullptr;
    Bin& b = t.bins[h][r / 4 - 1];
    if (!b.head && !refill(m, heap, b, r, t))
        return nullptr;
    u8* p = pop(heap, b, r);
    --t.held;
    t.heldBytes -= r;
    ZOK_MEM_UNPOISON(p, size); // the slack after the size stays poisoned
    return p;
}

bool MEM_ThreadCache::Free(MEM_Manager& m, void* p) {
    using namespace tcache;
    // A temporary heap may lie in a main heap's block: its blocks go to it.
    if (m.bInTemporaryRange(p))
        return false;
    bool freeInHeap = false;
    u32 h = 0;
    u32 size = m.m_heaps[0].uPoolElementSizeUnlocked(p, &freeInHeap);
    if (!size) {
        h = 1;
        size = m.m_heaps[1].uPoolElementSizeUnlocked(p, &freeInHeap);
    }
    if (size < MinElement)
        return false;
    ThreadState& t = t_state;
    if (!ready(t))
        return false;
    MEM_Heap& heap = m.m_heaps[h];
    u8* q = static_cast<u8*>(p);
    const bool twice = freeInHeap || isTagged(q, static_cast<u32>(q - heap.GetBase()), size);
    ZOK_ASSERT_MSG(!twice, "pool element %p freed twice", p);
    if (twice)
        return true; // release builds ignore the second free
    Bin& b = t.bins[h][size / 4 - 1];
    push(heap, b, q, size);
    ZOK_MEM_POISON(q, size);
    ++t.held;
    t.heldBytes += size;
    if (b.count > ListBlocks || t.heldBytes > ThreadBytes)
        trim(m, m.m_heaps, h, b, size, t);
    return true;
}

void MEM_ThreadCache::Flush(MEM_Manager& m) {
    using namespace tcache;
    ThreadState& t = t_state;
    if (t.generation != generation() || !t.held)
        return;
    Locked lock(m);
    for (u32 h = 0; h < 2; ++h) {
        for (u32 c = 0; c < MEM_POOL_CLASS_COUNT; ++c)
            giveBack(m.m_heaps[h], t.bins[h][c], (c + 1) * 4, ~0u, t);
    }
}

void MEM_ThreadCache::ThreadEnded() {
    using namespace tcache;
    if (t_state.generation == Ended)
        return;
    if (MEM_Manager* m = MEM_Manager::ms_pInstance)
        Flush(*m); // nothing when the lists are an earlier manager's
    t_state.generation = Ended;
}

u32 MEM_ThreadCache::HeldCount() {
    return tcache::t_state.generation == tcache::generation() ? tcache::t_state.held : 0;
}

MEM_ThreadInfo* MEM_ThreadCache::OwnRecord() { return &tcache::t_state.ownRecord; }

MEM_ThreadCache::Locked::Locked(MEM_Manager& m) : m_manager(m) { m_manager.lock(); }
MEM_ThreadCache::Locked::~Locked() { m_manager.unlock(); }

void MEM_ThreadCache::NewGeneration() {
    using namespace tcache;
    u32 g = generation() + 1;
    if (g == 0 || g == Ended)
        g = 1; // 0 is a new thread's
    __atomic_store_n(&g_tagKey, static_cast<u32>(OSGetTime()) * 0x85EBCA6Bu ^ g, __ATOMIC_RELAXED);
    __atomic_store_n(&g_generation, g, __ATOMIC_RELAXED);
}

} // namespace ZOK
