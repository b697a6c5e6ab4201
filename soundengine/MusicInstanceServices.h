#pragma once
// The sound engine's answer to the music manager (MusicManagerServices):
// the instance container and the streaming thread "MusicThread" that
// serves its providers. The program installs it at start-up; tests may too.
#include "engine/sound/MusicManagerServices.h"

namespace ZOK {

class MusicInstanceServices : public MusicManagerServices {
public:
    MusicManager::InstanceContainer* createInstanceContainer() override;
    MusicManager::StreamingThread* createStreamingThread(MusicManager::InstanceContainer* container) override;

    // Installs the one instance; uninstall withdraws it when it is the one
    // installed.
    static void install();
    static void uninstall();
};

} // namespace ZOK
