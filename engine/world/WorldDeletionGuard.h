#pragma once
// Counts, per thread, the calls on the stack that may run object code and
// reach objects of a world: the world manager's frame passes and an actor's
// event delivery. While one runs on the main thread, a world that is
// deleted (by a switch or by deleteWorld) is only deactivated, unlisted and
// dropped from the frame lists; the world manager deletes it once no guard
// is left, at the end of its outermost frame pass or at the next startFrame.
#include "core/types.h"

namespace ZOK {

class WorldDeletionGuard {
public:
    WorldDeletionGuard() { ++s_depth; }
    ~WorldDeletionGuard() { --s_depth; }
    WorldDeletionGuard(const WorldDeletionGuard&) = delete;
    WorldDeletionGuard& operator=(const WorldDeletionGuard&) = delete;

    // Guards on the calling thread's stack.
    static u32 depth() { return s_depth; }

private:
    static inline thread_local u32 s_depth = 0;
};

} // namespace ZOK
