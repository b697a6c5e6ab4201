#include "engine/boot/CheatManager.h"

#include "engine/boot/EngineConfig.h"
#include "engine/boot/Singletons.h"

namespace ZOK {

CheatManager::CheatManager()
    : m_timeScale(1.f), m_paused(0), m_stepOneFrame(0), m_cheatWord(0), m_aiIgnoresHits(0), m_debugDisplayMode(0),
      m_playerNoDamage(0), m_listenerRegistered(0) {
    setInstance(this);
}

CheatManager::~CheatManager() { clearInstance(this); }

void CheatManager::init(const CommandArgs&) {
    const EngineConfig* config = Singletons::m_this.m_config;
    m_cheatWord = config ? config->cheatWord : 0;
}

} // namespace ZOK
