#pragma once
// The sound engine's start and end. Initializer installs the engine's
// allocator and creates the EngineInitializer, which owns the sound engine's
// singletons (the chunk-type registry, the audio-callback manager and the
// disc-error pause table) for its whole life, the stream-buffer duration and
// the output mode.
//
// Main thread; the audio callback reads the mono flag.
#include <atomic>

#include "core/types.h"

namespace sorn {

class Allocator;

class EngineInitializer {
public:
    struct InitStruct {
        bool monoOutput = false;
        u32 value = 0; // passed through, not read
    };
    enum : u32 { KindPcm16 = 1, KindDspAdpcm = 2 };

    // Allocated with Memory::malloc (type 0); nothing when one exists or the
    // block cannot be had.
    static void createSingleton();
    static void destroySingleton();
    static EngineInitializer* singleton() { return s_instance.load(std::memory_order_acquire); }

    // Stores the output mode.
    void initialize(const InitStruct& init);

    // Bytes of a streaming buffer for `count` channels of this sample kind
    // (1: 16-bit samples, 2: DSP-ADPCM) over the stream-buffer duration,
    // raised to a multiple of 256; 0 for any other kind.
    u32 getStreamBufferSize(u32 kind, u32 count) const;
    void setStreamBufferSizeDuration(float seconds) { m_streamBufferDuration = seconds; }
    float getStreamBufferSizeDuration() const { return m_streamBufferDuration; }
    bool isMonoOutput() const { return m_monoOutput.load(std::memory_order_acquire); }

private:
    EngineInitializer();
    ~EngineInitializer();

    float m_streamBufferDuration = 0.f; // seconds
    std::atomic<bool> m_monoOutput{false};

    static std::atomic<EngineInitializer*> s_instance;
};

class Initializer {
public:
    // Memory::init(allocator), the engine initializer, and the stream-buffer
    // duration in seconds.
    Initializer(Allocator* allocator, float streamBufferDuration);
    // Destroys the engine initializer, then Memory::uninit.
    ~Initializer();
    Initializer(const Initializer&) = delete;
    Initializer& operator=(const Initializer&) = delete;

    // The output mode into the engine initializer.
    void initAudio(const EngineInitializer::InitStruct& init);
    // Changes nothing.
    void uninitAudio() {}
};

} // namespace sorn
