/*
 * Supplies the music manager with a container and a streaming thread and ties the two together.
 * The container is made first and passed in when the thread is made, which is how it learns of the
 * thread.
 */
#include "soundengine/MusicInstanceServices.h"

#include "soundengine/MusicInstanceContainer.h"
#include "soundengine/ZOKStreamingThread.h"

namespace ZOK {

namespace {

MusicInstanceServices g_musicInstanceServices;

} // namespace

MusicManager::InstanceContainer* MusicInstanceServices::createInstanceContainer() {
    return new (MemoryId::mId_SoundManager) MusicInstanceContainer();
}

MusicManager::StreamingThread*
MusicInstanceServices::createStreamingThread(MusicManager::InstanceContainer* container) {
    // The thread is made and returned even when no container is given; then nothing is linked to
    // it.
    ZOKStreamingThread* thread = new (MemoryId::mId_SoundManager) ZOKStreamingThread();
    // The manager's container is the one made above.
    if (container)
        static_cast<MusicInstanceContainer*>(container)->setStreamingThread(thread);
    return thread;
}

void MusicInstanceServices::install() { MusicManagerServices::install(&g_musicInstanceServices); }

void MusicInstanceServices::uninstall() {
    if (MusicManagerServices::get() == &g_musicInstanceServices)
        MusicManagerServices::install(nullptr);
}

} // namespace ZOK
