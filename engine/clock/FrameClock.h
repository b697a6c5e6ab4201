#pragma once
// The frame's timing: the step by which the game advances, the loop rate,
// the time elapsed and the frame counter. The Singletons record is the one
// clock of the run (it derives from this class and keeps these fields);
// code below the start-up code reads it through FrameClock::main() and so
// needs nothing of the record's managers.
//
// The frame counter is advanced once per frame by the main loop before the
// world manager starts the frame; actors, pickables and the cell streaming
// read it as the current frame number. Written on the main thread; other
// threads only read it.
#include "core/types.h"

namespace ZOK {

class FrameClock {
public:
    static constexpr f32 LogicFrameTime = 1.f / 60.f;

    constexpr FrameClock() { setAppLoopFPS(60.f); }

    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // The run's clock: the Singletons record (defined beside it, in
    // engine/boot/Singletons.cpp).
    static const FrameClock& main();

    u32 getFrameCount() const { return m_frameCount; }
    // One more frame (wraps after 2^32 frames).
    void advanceFrame() { ++m_frameCount; }
    // Tests and tools start from a given frame.
    void setFrameCount(u32 frame) { m_frameCount = frame; }

    // The step by which the game advances: 1/60 s, whatever the loop rate.
    f32 getFrameTime() const { return m_frameTime; }
    f32 getAppLoopFps() const { return m_appLoopFps; }
    f32 getAppLoopFrameTime() const { return m_appLoopFrameTime; }
    // The loop rate that gameplay code may read; the frame time stays. A
    // rate that is not a positive finite number is refused (false) and the
    // rate kept.
    constexpr bool setAppLoopFPS(f32 fps) {
        // Written so that NaN fails too; the upper bound refuses infinity.
        if (!(fps > 0.f && fps <= 3.402823466e38f))
            return false;
        m_appLoopFps = fps;
        m_appLoopFrameTime = 1.f / fps;
        return true;
    }

    f32 m_elapsedTime = 0.f;
    f32 m_appLoopFps = 60.f;
    f32 m_logicFps = 60.f;
    f32 m_appLoopFrameTime = LogicFrameTime;
    f32 m_frameTime = LogicFrameTime;

private:
    u32 m_frameCount = 0;
};

} // namespace ZOK
