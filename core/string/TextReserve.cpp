#include "core/string/TextReserve.h"

#include <pthread.h>

#include <cstring>
#include <mutex>

#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"

namespace ZOK {

namespace {

// Bounds of the calling thread's stack, found once per thread.
struct StackBounds {
    uPtr low;
    uPtr high;
    bool known;
};

thread_local StackBounds t_stack = {0, 0, false};

const StackBounds& currentStack() {
    if (!t_stack.known) {
        t_stack.known = true;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* base = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attr, &base, &size) == 0 && base && size) {
                t_stack.low = reinterpret_cast<uPtr>(base);
                t_stack.high = t_stack.low + size;
            }
            pthread_attr_destroy(&attr);
        }
    }
    return t_stack;
}

// A text takes a slot only when it lies within this many bytes above the
// current stack position: texts of the frames near the top of the stack are
// short-lived; those of outer frames (a thread's main loop) would hold a
// slot for long. AddressSanitizer pads every frame with red zones, so the
// distance is widened there.
#if defined(__SANITIZE_ADDRESS__)
const uPtr StackReach = 4096 * 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const uPtr StackReach = 4096 * 8;
#else
const uPtr StackReach = 4096;
#endif
#else
const uPtr StackReach = 4096;
#endif

// --- ownership of reserves ---

std::atomic<u64> s_nextToken{1};
std::atomic<u64> s_nextGeneration{1};
// The live set of each kind, for the claims given up at thread exit. A
// thread's exit may run after the engine saw the thread end, while the set is
// destroyed: the lock keeps the two apart.
std::mutex s_liveLock;
TextReserveSet* s_live[2] = {nullptr, nullptr};

thread_local u64 t_token = 0;

u64 threadToken() {
    if (!t_token)
        t_token = s_nextToken.fetch_add(1, std::memory_order_relaxed);
    return t_token;
}

// The reserve a thread owns in the live set of one kind. Its destructor runs
// when the thread ends and gives the claim up, so that a thread started
// later on the same row can own the reserve.
struct ThreadClaim {
    TextReserveSet* set = nullptr;
    TextThreadReserve* reserve = nullptr;
    u64 generation = 0;
    u32 kind = 0;

    ~ThreadClaim() {
        if (!reserve)
            return;
        std::lock_guard<std::mutex> lock(s_liveLock);
        TextReserveSet* live = s_live[kind];
        if (live == set && live->m_generation == generation) {
            u64 expected = t_token;
            reserve->m_claim.compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
        }
    }
};

thread_local ThreadClaim t_claims[2];

} // namespace

u32 textReserveCurrentRow() {
    const i32 row = ThreadInfo::getEngineIndex();
    return (row >= 0 && row < i32(ThreadSettings::RowCount)) ? u32(row) : u32(ThreadSettings::NoRow);
}

// Not inlined: its own frame address is the stack position compared with.
__attribute__((noinline)) bool textReserveIsOnCurrentStack(const void* object) {
    const StackBounds& stack = currentStack();
    const uPtr here = reinterpret_cast<uPtr>(__builtin_frame_address(0));
    const uPtr where = reinterpret_cast<uPtr>(object);
    return where >= here && where - here < StackReach && where >= stack.low && where < stack.high;
}

TextThreadReserve::TextThreadReserve() : m_threadIndex(0), m_slotCount(0), m_base(nullptr), m_claim(0) {
    OSInitMutex(&m_lock);
}

TextThreadReserve::~TextThreadReserve() { OSDestroyMutex(&m_lock); }

void TextThreadReserve::setFreeNextFrame(u32 slot) {
    OSLockMutex(&m_lock);
    m_toBeFreed.push_back(slot);
    OSUnlockMutex(&m_lock);
}

void TextThreadReserve::flushToBeFreed() {
    OSLockMutex(&m_lock);
    const u32 count = m_toBeFreed.size();
    u32 moved = 0;
    while (moved < count && m_free.push_back(m_toBeFreed[moved]))
        ++moved;
    if (moved == count) {
        m_toBeFreed.clear();
    } else {
        // The free list could not grow: keep the rest for the next flush.
        for (u32 i = moved; i < count; ++i)
            m_toBeFreed[i - moved] = m_toBeFreed[i];
        m_toBeFreed.resize(count - moved);
    }
    OSUnlockMutex(&m_lock);
}

u32 TextThreadReserve::getPendingCount() {
    OSLockMutex(&m_lock);
    const u32 n = m_toBeFreed.size();
    OSUnlockMutex(&m_lock);
    return n;
}

u32 TextReserveSet::freeCount(TextReserveSet* set, u32 row) {
    TextThreadReserve* r = set ? set->reserveOf(row) : nullptr;
    return r ? r->getFreeCount() : 0;
}

u32 TextReserveSet::pendingCount(TextReserveSet* set, u32 row) {
    TextThreadReserve* r = set ? set->reserveOf(row) : nullptr;
    return r ? r->getPendingCount() : 0;
}

TextReserveSet* TextReserveSet::create(bool eightBit, MemoryId::ZOK_ALLOCATOR_IDS category) {
    TextReserveSet* set = new (category) TextReserveSet;
    if (!set)
        return nullptr;
    u32 total = 0;
    for (u32 row = 0; row < ThreadSettings::RowCount; ++row) {
        const ThreadSettings& s = ThreadSettings::m_settings[row];
        total += eightBit ? s.m_text8Slots : s.m_textSlots;
    }
    set->m_block = nullptr;
    set->m_totalSlots = 0;
    set->m_kind = eightBit ? 1 : 0;
    set->m_generation = s_nextGeneration.fetch_add(1, std::memory_order_relaxed);
    if (total) {
        set->m_block = static_cast<u8*>(Memory::mallocCategory(u64(total) * SlotBytes, category));
        if (set->m_block) {
            std::memset(set->m_block, 0, size_t(total) * SlotBytes);
            set->m_totalSlots = total;
        }
    }
    u32 first = 0;
    for (u32 row = 0; row < ThreadSettings::RowCount; ++row) {
        TextThreadReserve& r = set->m_reserves[row];
        const ThreadSettings& s = ThreadSettings::m_settings[row];
        const u32 count = set->m_block ? (eightBit ? s.m_text8Slots : s.m_textSlots) : 0;
        r.m_threadIndex = row;
        r.m_slotCount = 0;
        r.m_base = set->m_block ? set->m_block + size_t(first) * SlotBytes : nullptr;
        for (u32 i = 0; i < count; ++i) {
            if (!r.m_free.push_back(i))
                break;
            r.m_slotCount = i + 1;
        }
        first += count;
    }
    {
        std::lock_guard<std::mutex> lock(s_liveLock);
        s_live[set->m_kind] = set;
    }
    return set;
}

void TextReserveSet::destroy(TextReserveSet* set) {
    if (!set)
        return;
    {
        std::lock_guard<std::mutex> lock(s_liveLock);
        if (s_live[set->m_kind] == set)
            s_live[set->m_kind] = nullptr;
    }
    if (set->m_block)
        Memory::free(set->m_block);
    delete set;
}

TextThreadReserve* TextReserveSet::ownReserve() {
    ThreadClaim& claim = t_claims[m_kind];
    if (claim.set == this && claim.generation == m_generation)
        return claim.reserve;
    const u32 row = textReserveCurrentRow();
    if (row >= ThreadSettings::RowCount)
        return nullptr;
    TextThreadReserve* r = &m_reserves[row];
    const u64 token = threadToken();
    u64 expected = 0;
    if (!r->m_claim.compare_exchange_strong(expected, token, std::memory_order_acq_rel) && expected != token)
        return nullptr; // another thread of the row owns it; not cached, asked again next time
    claim.set = this;
    claim.reserve = r;
    claim.generation = m_generation;
    claim.kind = m_kind;
    return r;
}

u8* TextReserveSet::takeSlot(u32* slotWord) {
    TextThreadReserve* r = ownReserve();
    if (!r || r->m_free.empty())
        return nullptr;
    const u32 slot = r->m_free.back();
    r->m_free.pop_back();
    *slotWord = (slot << 8) | r->m_threadIndex;
    return r->m_base + size_t(slot) * SlotBytes;
}

void TextReserveSet::releaseSlot(u32 slotWord) {
    const u32 owner = slotWord & 0xFF;
    const u32 slot = slotWord >> 8;
    // A slot word comes from takeSlot: a bad one is a fault of the caller
    // (release builds pass over it).
    ZOK_ASSERT_MSG(owner < ThreadSettings::RowCount, "slot word 0x%08X names no thread", slotWord);
    if (owner >= ThreadSettings::RowCount)
        return;
    TextThreadReserve& r = m_reserves[owner];
    ZOK_ASSERT_MSG(slot < r.m_slotCount, "slot %u outside the reserve of thread %u", slot, owner);
    if (slot >= r.m_slotCount)
        return;
    if (ownReserve() == &r && r.m_free.push_back(slot))
        return;
    r.setFreeNextFrame(slot);
}

void TextReserveSet::flushCallingThread() {
    if (TextThreadReserve* r = ownReserve())
        r->flushToBeFreed();
}

} // namespace ZOK
