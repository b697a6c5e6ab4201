#include "soundengine/SornInterface.h"

#include "soundengine/AudioCallback.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Voice.h"

namespace ZOK {

bool SornInterface::initLowLevelAudio(InitStruct const* init) {
    if (!init || !init->audioMemory)
        return false;
    sorn::AudioCallbackManager::createSingleton();
    sorn::RiffChunkManager::createSingleton();
    sorn::DvdErrorPauseManager::createSingleton();
    sorn::VoiceNative::setMonoOutput(init->soundMode == 1);
    return isLowLevelAudioRunning();
}

void SornInterface::shutdownLowLevelAudio() {
    sorn::DvdErrorPauseManager::destroySingleton();
    sorn::RiffChunkManager::destroySingleton();
    sorn::AudioCallbackManager::destroySingleton();
    sorn::VoiceNative::setMonoOutput(false);
}

bool SornInterface::isLowLevelAudioRunning() {
    return sorn::AudioCallbackManager::singleton() && sorn::RiffChunkManager::singleton() &&
           sorn::DvdErrorPauseManager::singleton();
}

} // namespace ZOK
