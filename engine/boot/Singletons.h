#pragma once
// The record through which the engine reaches its run-wide state: the
// adapters (filled by the adapter factory's creators and by the system
// adapter), the frame timing and the frame counter. The frame counter is
// advanced once per frame by the main loop before the world manager starts
// the frame; actors, pickables and the cell streaming read it as the
// current frame number.
#include "core/types.h"

namespace ZOK {

class GFXAdapter;
class InputAdapter;
class SystemAdapter;
class SoundAdapter;
class FileManager;
class ZOK_ThreadManager;
class Adapter_Savegame;
class TRCManagerAdapter;

class Singletons {
public:
    static constexpr f32 LogicFrameTime = 1.f / 60.f;

    constexpr Singletons() { setAppLoopFPS(60.f); }

    u32 getFrameCount() const { return m_frameCount; }
    // One more frame (wraps after 2^32 frames).
    void advanceFrame() { ++m_frameCount; }
    // Tests and tools start from a given frame.
    void setFrameCount(u32 frame) { m_frameCount = frame; }

    // The step by which the game advances: 1/60 s, whatever the loop rate.
    f32 getFrameTime() const { return m_frameTime; }
    f32 getAppLoopFps() const { return m_appLoopFps; }
    f32 getAppLoopFrameTime() const { return m_appLoopFrameTime; }
    // The loop rate that gameplay code may read; the frame time stays.
    constexpr void setAppLoopFPS(f32 fps) {
        m_appLoopFps = fps;
        m_appLoopFrameTime = 1.f / fps;
    }

    // The one record, constant-initialised (usable from any static
    // initialiser).
    static Singletons m_this;

    // Adapter slots, in order; the empty ones are for other platforms.
    void* m_adapterSlot0 = nullptr;
    GFXAdapter* m_gfxAdapter = nullptr;
    void* m_adapterSlot2 = nullptr;
    void* m_adapterSlot3 = nullptr;
    InputAdapter* m_inputAdapter = nullptr;
    void* m_adapterSlot5 = nullptr;
    SystemAdapter* m_systemAdapter = nullptr;
    SoundAdapter* m_soundAdapter = nullptr;
    FileManager* m_fileManager = nullptr;
    ZOK_ThreadManager* m_threadManager = nullptr;
    Adapter_Savegame* m_savegameAdapter = nullptr;
    TRCManagerAdapter* m_trcAdapter = nullptr;

    f32 m_elapsedTime = 0.f;
    f32 m_appLoopFps = 60.f;
    f32 m_logicFps = 60.f;
    f32 m_appLoopFrameTime = LogicFrameTime;
    f32 m_frameTime = LogicFrameTime;

private:
    u32 m_frameCount = 0;
};

} // namespace ZOK
