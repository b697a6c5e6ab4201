#include "gameplay/ai/FactionManager.h"

#include "core/string/String.h"
#include "engine/managers/AliasManager.h"

namespace ZOK {

void FactionManager::init() {
    m_initialised = true;
    m_configPath = Path();
    if (AliasManager* aliases = AliasManager::instance())
        m_configPath = Path(aliases->getPath(String("factionconfig")));
}

} // namespace ZOK
