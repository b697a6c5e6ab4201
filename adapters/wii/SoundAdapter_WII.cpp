#include "adapters/wii/SoundAdapter_WII.h"

#include "core/memory/Memory.h"

namespace ZOK {

SoundAdapter_WII::SoundAdapter_WII() : m_audioMemory(nullptr) {}

SoundAdapter_WII::~SoundAdapter_WII() {
    if (isAvailable() && isRunning())
        shutdown();
    if (m_audioMemory)
        Memory::alignedFree(m_audioMemory);
    m_audioMemory = nullptr;
}

int SoundAdapter_WII::init(int value) {
    if (!SoundAdapter::init(value))
        return 0;
    if (!initInternal()) {
        m_running = false;
        return 0;
    }
    return 1;
}

int SoundAdapter_WII::initInternal() {
    if (!isAvailable())
        return 0;
    if (!m_audioMemory)
        m_audioMemory = Memory::alignedMallocCategory(AudioMemorySize, AudioMemoryAlign, MemoryId::mId_SoundEngine);
    return m_audioMemory ? 1 : 0;
}

} // namespace ZOK
