/*
 * Holds the game's pause state and current map, and carries a pause to the map's world through its
 * update flag. The world services read s_instance at each call, so they can be installed before a
 * manager exists.
 */
#include "gameplay/GameManager.h"

#include "core/object/BaseObject.h"
#include "engine/world/World.h"

namespace ZOK {

GameManager* GameManager::s_instance = nullptr;

GameManager::GameManager() : m_isInPause(0), m_pauseWithMenu(1), m_currentMap() { s_instance = this; }

GameManager::~GameManager() {
    // A manager built later has taken over the pointer, and destroying the older one must not
    // clear it.
    if (s_instance == this)
        s_instance = nullptr;
}

void GameManager::enterPause(int withMenu) {
    // The first caller's menu flag stands: enterPause(0) followed by enterPause(1) leaves it at 0.
    if (m_isInPause)
        return;
    m_pauseWithMenu = withMenu;
    m_isInPause = 1;
    pauseMap(1);
}

void GameManager::leavePause(int) {
    m_pauseWithMenu = 1;
    pauseMap(0);
    m_isInPause = 0;
}

void GameManager::pauseMap(int pause) {
    BaseObject* o = m_currentMap.getObject();
    if (o && o->IsClassCRC(World::GetClassCRCStatic()))
        static_cast<World*>(o)->setUpdateFlag(pause ? 0 : 1);
}

Actor* GameManager::getCheckpointFromIndex(ObjectRef, u32, int) { return nullptr; }

bool GameManagerWorldServices::isInPause() const {
    return GameManager::s_instance && GameManager::s_instance->isInPause();
}

Actor* GameManagerWorldServices::getCheckpointFromIndex(ObjectRef world, u32 index, int forward) {
    return GameManager::s_instance ? GameManager::s_instance->getCheckpointFromIndex(world, index, forward) : nullptr;
}

void GameManagerWorldServices::installWorldServices() {
    static GameManagerWorldServices s_services;
    WorldGameServices::install(&s_services);
}

} // namespace ZOK
