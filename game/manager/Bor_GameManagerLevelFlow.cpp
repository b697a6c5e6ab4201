// The level flow: loading a gameplay map, the end of a level, the return to
// the world map and to the main menu, and the level flow's preloads.
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

int Bor_GameManager::loadGameplayMap(const Path& map, int loadOption, int resetPowerUps, ObjectRef world) {
    return 0;
}

int Bor_GameManager::switchToGameScreenGameplay(ObjectRef world) { return 0; }

void Bor_GameManager::mapLoadResetInfo() {
    m_sprintTutorialCount = 0;
    m_sprintTutorialActive = 0;
}

void Bor_GameManager::onBeginToLoadMap() {}

void Bor_GameManager::endOfLevelReached(int save, int completed) { GameManager::endOfLevelReached(save, completed); }

void Bor_GameManager::resetToWorldMap(int flag) {}

void Bor_GameManager::goToTheMainMenu() {}

int Bor_GameManager::goToCheckpointScore() { return 0; }

int Bor_GameManager::loadMapThroughLoadingScreen(const StringID& tag) { return 0; }

void Bor_GameManager::createMainMenuWorld() { GameManager::createMainMenuWorld(); }

void Bor_GameManager::preloadEndLevelMap() {}

void Bor_GameManager::switchToPreloadedEndLevelMap() {}

void Bor_GameManager::preloadPrologue() {}

Path Bor_GameManager::getLevelPath(const StringID& tag) const { return Path(); }

int Bor_GameManager::isLoadingVisible() { return GameManager::isLoadingVisible(); }

void Bor_GameManager::setPendingWorldMapParameters(GameScreenBase::InitializationParameters* parameters) {
    if (m_pendingWorldMapParameters != parameters)
        delete m_pendingWorldMapParameters;
    m_pendingWorldMapParameters = parameters;
}

} // namespace ZOK
