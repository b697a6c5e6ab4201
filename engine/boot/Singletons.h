#pragma once
// The record through which the engine reaches its run-wide state. Only the
// frame counter is kept here so far: advanced once per frame by the main
// loop before the world manager starts the frame; actors, pickables and the
// cell streaming read it as the current frame number.
#include "core/types.h"

namespace ZOK {

class Singletons {
public:
    constexpr Singletons() : m_frameCount(0) {}

    u32 getFrameCount() const { return m_frameCount; }
    // One more frame (wraps after 2^32 frames).
    void advanceFrame() { ++m_frameCount; }
    // Tests and tools start from a given frame.
    void setFrameCount(u32 frame) { m_frameCount = frame; }

    // The one record, constant-initialised (usable from any static
    // initialiser).
    static Singletons m_this;

private:
    u32 m_frameCount;
};

} // namespace ZOK
