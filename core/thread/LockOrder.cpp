/*
 * Keeps a per-thread list of held lock ranks and reports a lock ranked below the highest one held.
 * The checked path compares and then pushes, the unchecked path only pushes, and a release pops.
 * The list is thread-local and needs no lock; the violation count is shared, hence atomic.
 */
#include "core/thread/LockOrder.h"

#include <atomic>

namespace ZOK {

namespace {

// Deeper nesting than this is itself a fault.
constexpr u32 MaxHeld = 32;

struct HeldLocks {
    u32 ranks[MaxHeld];
    u32 count;
};

thread_local HeldLocks t_held = {{}, 0};
std::atomic<u32> s_violations{0};

u32 highestHeld() {
    u32 highest = 0;
    for (u32 i = 0; i < t_held.count; ++i)
        if (t_held.ranks[i] > highest)
            highest = t_held.ranks[i];
    return highest;
}

} // namespace

void LockOrder::acquireChecked(u32 rank, const char* name) {
    const u32 highest = highestHeld();
    if (rank < highest) {
        s_violations.fetch_add(1, std::memory_order_relaxed);
        ZOK_ASSERT_MSG(rank >= highest, "lock %s (rank %u) taken while holding rank %u", name, rank, highest);
    }
    // Pushed even after a reversal, so that the matching release finds its record.
    push(rank);
}

void LockOrder::push(u32 rank) {
    ZOK_ASSERT_MSG(t_held.count < MaxHeld, "more than %u locks held", MaxHeld);
    if (t_held.count < MaxHeld)
        t_held.ranks[t_held.count] = rank;
    ++t_held.count;
}

void LockOrder::pop(u32 rank) {
    // Locks are mostly released in reverse order; one released out of
    // order is found from the top.
    u32 i = t_held.count < MaxHeld ? t_held.count : MaxHeld;
    if (t_held.count > MaxHeld) {
        --t_held.count;
        return;
    }
    // With 100, 200, 300 held, releasing 200 stops at i = 2; the loop below then moves 300 down.
    while (i > 0 && t_held.ranks[i - 1] != rank)
        --i;
    ZOK_ASSERT_MSG(i > 0, "lock of rank %u released but not held", rank);
    if (i == 0)
        return;
    for (; i < t_held.count; ++i)
        t_held.ranks[i - 1] = t_held.ranks[i];
    --t_held.count;
}

u32 LockOrder::getViolations() { return s_violations.load(std::memory_order_relaxed); }

u32 LockOrder::getHeldCount() { return t_held.count; }

} // namespace ZOK
