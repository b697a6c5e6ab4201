#pragma once
// The program's start-up and shutdown of the engine managers that a level
// load needs, in the order of the application framework: the singletons
// record's managers first (thread manager, id servers, event manager, main
// view and camera, object factory, scene manager, file server, actors
// manager, template database, bundle manager, world manager), then the
// initialisation steps (file manager and system adapter back-ends, cooked
// depot "WII", global file table and start-up bundles, user id, cooked
// templates, the resource manager and its loading thread, class
// registration, the world manager and the scene links). Shutdown undoes it
// in reverse.
#include "core/types.h"

namespace ZOK {

class AliasManager;
class Bor_GameInterface;
class BundleManager;
class FileManager_ZOK;
class FileServer;
class IdServer;
class ObjectIdServer;
class SystemAdapter;
class ZOK_ThreadManager;

class EngineStartup {
public:
    EngineStartup();
    ~EngineStartup();

    EngineStartup(const EngineStartup&) = delete;
    EngineStartup& operator=(const EngineStartup&) = delete;

    // Brings everything up, one line per step on stdout. False (with a
    // message) when a manager cannot be made; stop() then undoes what was.
    bool start();
    // Everything down in reverse order; idempotent.
    void stop();

    // Start-up bundles that were found on the disc.
    u32 getStartupBundleCount() const { return m_startupBundles; }
    bool hasGlobalFileTable() const { return m_globalFat; }

private:
    bool fail(const char* what);
    bool bundleReads(const char* name);

    ZOK_ThreadManager* m_threads;
    IdServer* m_ids;
    ObjectIdServer* m_objectIds;
    FileServer* m_fileServer;
    BundleManager* m_bundles;
    FileManager_ZOK* m_files;
    SystemAdapter* m_system;
    AliasManager* m_aliases;
    Bor_GameInterface* m_game; // owns the game manager
    u32 m_startupBundles;
    bool m_globalFat;
    bool m_textReserves;
    bool m_sceneLinks;
    bool m_started;
};

} // namespace ZOK
