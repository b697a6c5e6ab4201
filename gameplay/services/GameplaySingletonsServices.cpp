#include "gameplay/services/GameplaySingletonsServices.h"

#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {
GameplaySingletonsServices g_gameplaySingletonsServices;
}

void GameplaySingletonsServices::createRegionsManager() { RegionsManager::createSingleton(); }

void GameplaySingletonsServices::releaseRegionsManager() { RegionsManager::destroySingleton(); }

void GameplaySingletonsServices::createStimsManager() { StimsManager::createSingleton(); }

void GameplaySingletonsServices::releaseStimsManager() { StimsManager::destroySingleton(); }

void GameplaySingletonsServices::install() { SingletonsGameplayServices::install(&g_gameplaySingletonsServices); }

void GameplaySingletonsServices::uninstall() {
    if (SingletonsGameplayServices::get() == &g_gameplaySingletonsServices)
        SingletonsGameplayServices::install(nullptr);
}

} // namespace ZOK
