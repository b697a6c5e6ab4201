#pragma once
// The order in which one thread may take the engine's locks.
//
// Every checked lock has a fixed rank (LockRank below). A thread takes locks
// in rising rank only: taking a lock of a lower rank than one it already
// holds is the reversed order that can deadlock against a thread that nests
// them the right way round. It asserts (and counts the reversal, so that a
// test with a hook of its own sees it). Taking a lock of the same rank again
// (a recursive lock, or two locks of one rank) is allowed.
//
// The held ranks are kept per thread. The checks exist only when asserts
// are on (ZOK_ENABLE_ASSERTS); otherwise every call here is empty.
//
// Use: call acquire() just before locking and release() just after
// unlocking, or hold a LockOrder::Scope around a lock's own scope.
#include "core/Assert.h"
#include "core/types.h"

namespace ZOK {

// The ranks, lowest first. A lock may be taken while holding only locks of
// lower (or equal) ranks.
enum LockRank : u32 {
    // The asynchronous scene loader's lock; the scene manager's lock is
    // taken inside it when a loaded scene is handed back.
    LockRank_SceneLoader = 100,
    // The scene manager's lock.
    LockRank_SceneManager = 200,
    // The resource manager's table of resources.
    LockRank_ResourceTable = 300,
    // The resource manager's queued queries: the table lock is never taken
    // inside it, except in immediate flush mode (acquireUnchecked).
    LockRank_ResourceQuery = 400,
    // The animation manager's path table: a leaf, nothing is locked inside
    // it (loads take it between the resource manager's calls).
    LockRank_AnimPathTable = 500,
};

class LockOrder {
public:
    // Records a lock of the rank as held by the calling thread, after
    // checking that the thread holds none of a higher rank. name is for the
    // assert message.
    static void acquire(u32 rank, const char* name) {
#if ZOK_ENABLE_ASSERTS
        acquireChecked(rank, name);
#endif
    }
    // Records the lock without the check: a nesting the owner allows in a
    // mode of its own.
    static void acquireUnchecked(u32 rank) {
#if ZOK_ENABLE_ASSERTS
        push(rank);
#endif
    }
    // Forgets the latest record of the rank on the calling thread.
    static void release(u32 rank) {
#if ZOK_ENABLE_ASSERTS
        pop(rank);
#endif
    }

    // Reversals seen since the program started, on every thread (0 when the
    // checks are off).
    static u32 getViolations();
    // Locks the calling thread holds, as recorded.
    static u32 getHeldCount();

    // Records a lock for a scope; the caller locks and unlocks it.
    class Scope {
    public:
        Scope(u32 rank, const char* name) : m_rank(rank) { acquire(rank, name); }
        ~Scope() { release(m_rank); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        u32 m_rank;
    };

private:
    static void acquireChecked(u32 rank, const char* name);
    static void push(u32 rank);
    static void pop(u32 rank);
};

} // namespace ZOK
