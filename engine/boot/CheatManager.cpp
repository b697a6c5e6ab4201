#include "engine/boot/CheatManager.h"

namespace ZOK {

CheatManager::CheatManager() : m_timeScale(1.f), m_paused(0), m_stepOneFrame(0) { setInstance(this); }

CheatManager::~CheatManager() { clearInstance(this); }

} // namespace ZOK
