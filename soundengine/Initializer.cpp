/*
 * Brings the sound engine up and down in a fixed order. Constructing an Initializer installs the
 * allocator first, because the EngineInitializer lives in a block taken from it, and that object's
 * constructor creates the engine's singletons. Destruction runs the other way, so the allocator is
 * still there when the block is freed.
 */
#include "soundengine/Initializer.h"

#include <new>

#include "soundengine/AudioCallback.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornMemory.h"

namespace sorn {

std::atomic<EngineInitializer*> EngineInitializer::s_instance{nullptr};

EngineInitializer::EngineInitializer() {
    RiffChunkManager::createSingleton();
    AudioCallbackManager::createSingleton();
    DvdErrorPauseManager::createSingleton();
}

EngineInitializer::~EngineInitializer() {
    RiffChunkManager::destroySingleton();
    AudioCallbackManager::destroySingleton();
    DvdErrorPauseManager::destroySingleton();
}

void EngineInitializer::createSingleton() {
    if (singleton())
        return;
    void* p = Memory::malloc(sizeof(EngineInitializer), Memory::TypeObject);
    if (p)
        s_instance.store(new (p) EngineInitializer(), std::memory_order_release);
}

void EngineInitializer::destroySingleton() {
    // The pointer is swapped for null before the destructor runs, so singleton() gives null during
    // the teardown.
    EngineInitializer* e = s_instance.exchange(nullptr, std::memory_order_acq_rel);
    if (!e)
        return;
    e->~EngineInitializer();
    Memory::free(e);
}

void EngineInitializer::initialize(const InitStruct& init) {
    m_monoOutput.store(init.monoOutput, std::memory_order_release);
}

u32 EngineInitializer::getStreamBufferSize(u32 kind, u32 count) const {
    u32 bytes;
    if (kind == KindPcm16)
        bytes = u32(2.f * 32000.f * m_streamBufferDuration);
    else if (kind == KindDspAdpcm)
        bytes = u32(2.f * 32000.f * m_streamBufferDuration / 3.5f);
    else
        return 0;
    // At 0.5 seconds one ADPCM channel takes 32000 / 3.5, cut to 9142 bytes; two take 18284,
    // raised to 18432, which is 72 times 256.
    bytes *= count;
    return (bytes + 255u) & ~255u;
}

Initializer::Initializer(Allocator* allocator, float streamBufferDuration) {
    Memory::init(allocator);
    EngineInitializer::createSingleton();
    // The duration is dropped when no engine could be created.
    if (EngineInitializer* e = EngineInitializer::singleton())
        e->setStreamBufferSizeDuration(streamBufferDuration);
}

Initializer::~Initializer() {
    EngineInitializer::destroySingleton();
    Memory::uninit();
}

void Initializer::initAudio(const EngineInitializer::InitStruct& init) {
    if (EngineInitializer* e = EngineInitializer::singleton())
        e->initialize(init);
}

} // namespace sorn
