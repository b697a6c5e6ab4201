#pragma once
// The engine's bridge to the sound engine, one for the run: it owns the
// engine's allocator (SornAllocator) and the sound engine's Initializer,
// whose EngineInitializer holds the sound engine's singletons, the
// stream-buffer duration (1 s) and the output mode. The Singletons record
// makes it at start-up and releases it at the end through the sound
// services the program installs (SornSingletonsServices); the sound adapter
// starts the audio side through initLowLevelAudio.
//
// Main thread.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "soundengine/SornAllocator.h"

namespace sorn {
class Initializer;
}

namespace ZOK {

class SornInterface : public TemplateSingleton<SornInterface> {
public:
    struct InitStruct {
        void* audioMemory = nullptr; // the audio library's block
        u32 audioMemorySize = 0;
        u32 value = 0; // passed through to the engine initializer
    };
    static constexpr float StreamBufferDuration = 1.f; // seconds

    SornInterface();
    virtual ~SornInterface();
    ZOK_ENGINE_ALLOCATION()
    SornInterface(const SornInterface&) = delete;
    SornInterface& operator=(const SornInterface&) = delete;

    // The output mode from the console's sound mode (mono only for mode 1,
    // read through the system adapter; stereo without one). False without
    // audio memory or without the sound engine's singletons.
    bool initLowLevelAudio(const InitStruct* init);
    void uninitLowLevelAudio();
    bool isLowLevelAudioRunning() const;
    // The sound manager's per-frame hook: nothing on this platform.
    void update() {}

    SornAllocator& getAllocator() { return m_allocator; }
    sorn::Initializer* getInitializer() const { return m_initializer; }

private:
    SornAllocator m_allocator;
    sorn::Initializer* m_initializer;
};

} // namespace ZOK
