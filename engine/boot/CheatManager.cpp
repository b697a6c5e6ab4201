#include "engine/boot/CheatManager.h"

#include "core/TemplateSingleton.h"

namespace ZOK {

CheatManager::CheatManager() : m_timeScale(1.f), m_paused(0), m_stepOneFrame(0) {
    TemplateSingleton<CheatManager>::setInstance(this);
}

CheatManager::~CheatManager() { TemplateSingleton<CheatManager>::clearInstance(this); }

CheatManager* CheatManager::getInstance() { return TemplateSingleton<CheatManager>::instance(); }

} // namespace ZOK
