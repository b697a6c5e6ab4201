#include "game/manager/Bor_GameManager.h"

namespace ZOK {

Bor_GameManager::Bor_GameManager() { m_text1 = String("Bor_GameManager"); }

} // namespace ZOK
