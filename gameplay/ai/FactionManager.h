#pragma once
// The faction manager: who is friend or foe of whom. Made by the game's hook
// object with the managers every game needs. So far it only finds its
// configuration: init resolves the alias "factionconfig" to the path of the
// faction table, which the AI framework reads when it comes.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/file/Path.h"
#include "core/memory/Memory.h"

namespace ZOK {

class FactionManager : public TemplateSingleton<FactionManager> {
public:
    // Publishes the instance.
    FactionManager() { setInstance(this); }
    ~FactionManager() { clearInstance(this); }

    FactionManager(const FactionManager&) = delete;
    FactionManager& operator=(const FactionManager&) = delete;

    // The path of "factionconfig" (empty without the alias or the alias
    // manager).
    void init();

    const Path& getConfigPath() const { return m_configPath; }
    bool isInitialised() const { return m_initialised; }

    ZOK_ENGINE_ALLOCATION()

private:
    Path m_configPath;
    bool m_initialised = false;
};

} // namespace ZOK
