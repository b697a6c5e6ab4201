#include "gameplay/ai/FactionManager.h"

#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/managers/AliasManager.h"

namespace ZOK {

void FactionManager::init() {
    m_initialised = true;
    m_configPath = Path();
    ZOK_ASSERT_MSG(AliasManager::instance(), "the record makes the alias manager");
    if (AliasManager* aliases = AliasManager::instance())
        m_configPath = Path(aliases->getPath(String("factionconfig")));
}

} // namespace ZOK
