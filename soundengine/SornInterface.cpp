/*
 * Brings the sound engine up by placing its Initializer in a block from Memory and lending it the
 * bridge's own allocator. Low-level audio starts and stops through that Initializer, and success
 * is judged by whether four sound-engine singletons exist.
 */
#include "soundengine/SornInterface.h"

#include <new>

#include "core/memory/Memory.h"
#include "engine/adapters/SystemAdapter.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/RiffChunk.h"

namespace ZOK {

SornInterface::SornInterface() : m_initializer(nullptr) {
    setInstance(this);
    void* p = Memory::mallocCategory(sizeof(sorn::Initializer), MemoryId::mId_SoundManager);
    // Without a block m_initializer stays null, and initLowLevelAudio then answers false.
    if (p)
        m_initializer = new (p) sorn::Initializer(&m_allocator, StreamBufferDuration);
}

SornInterface::~SornInterface() {
    if (m_initializer) {
        // Placement new needs this explicit destructor call before the free. It runs in the body
        // because the Initializer holds &m_allocator, a member that dies afterwards.
        m_initializer->~Initializer();
        Memory::free(m_initializer);
        m_initializer = nullptr;
    }
    clearInstance(this);
}

bool SornInterface::initLowLevelAudio(const InitStruct* init) {
    if (!init || !init->audioMemory || !m_initializer)
        return false;
    sorn::EngineInitializer::InitStruct engine;
    const SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    engine.monoOutput = system && system->getConsoleSoundMode() == 1;
    engine.value = init->value;
    m_initializer->initAudio(engine);
    return isLowLevelAudioRunning();
}

void SornInterface::uninitLowLevelAudio() {
    if (m_initializer)
        m_initializer->uninitAudio();
}

bool SornInterface::isLowLevelAudioRunning() const {
    return sorn::EngineInitializer::singleton() && sorn::AudioCallbackManager::singleton() &&
           sorn::RiffChunkManager::singleton() && sorn::DvdErrorPauseManager::singleton();
}

} // namespace ZOK
