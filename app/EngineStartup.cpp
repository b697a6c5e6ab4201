#include "app/EngineStartup.h"

#include <cstdio>
#include <string>

#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "adapters/wii/PlatformCreators_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "app/DataReport.h"
#include "core/TemplateSingleton.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/StringID.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/managers/AliasManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/object/BaseObjectFactory.h"
#include "engine/object/Pickable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneLinks.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/WorldGameServices.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/GameManager.h"
#include "gameplay/demo/DemoTexture.h"

namespace ZOK {

namespace {

// The bundles the start-up registers; those missing from the disc are
// skipped.
const char* const StartupBundles[] = {"patch", "bundle", "bootsequence", "menus"};
const char* const GlobalFatFile = "secure_fat.gf";

// The object-id server's clock while the system adapter exists.
void systemAdapterTime(Time& out) {
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->getTime(out);
}

// Where the main view's camera looks from: the level's origin, from far
// enough to see 30 units across.
const Vec3d MainCameraPosition(0.f, 2.f, 15.f);

} // namespace

EngineStartup::EngineStartup()
    : m_threads(nullptr), m_ids(nullptr), m_objectIds(nullptr), m_fileServer(nullptr), m_bundles(nullptr),
      m_files(nullptr), m_system(nullptr), m_aliases(nullptr), m_game(nullptr), m_startupBundles(0), m_globalFat(false),
      m_textReserves(false), m_sceneLinks(false), m_started(false) {}

EngineStartup::~EngineStartup() { stop(); }

// A registered bundle that is not one (a folder, an empty file, a file
// whose header and table do not read) is named with the reason and left
// out.
bool EngineStartup::bundleReads(const char* name) {
    const std::string file = std::string(name) + "_WII.ipk";
    std::string why;
    if (report::bundleReads(file.c_str(), why))
        return true;
    report::fileError(file.c_str(), (why + "; not registered").c_str());
    return false;
}

bool EngineStartup::fail(const char* what) {
    std::fprintf(stderr, "zok: could not create %s\n", what);
    stop();
    return false;
}

bool EngineStartup::start() {
    m_started = true;
    const HostConfig* host = HostGetConfig();
    std::printf("zok: memory manager %s over MEM1 %u KiB and MEM2 %u KiB\n",
                MEM_Manager::ms_pInstance ? "up" : "missing", host->mem1ArenaSize >> 10, host->mem2ArenaSize >> 10);

    // --- the singletons record ---
    String::createThreadsData();
    String8::createThreadsData();
    m_textReserves = true;
    m_threads = new (MemoryId::mId_Singleton) ZOK_ThreadManager();
    if (!m_threads)
        return fail("the thread manager");
    m_ids = new (MemoryId::mId_Singleton) IdServer();
    m_objectIds = new (MemoryId::mId_Singleton) ObjectIdServer();
    if (!m_ids || !m_objectIds)
        return fail("the id servers");
    if (!EventManager::create())
        return fail("the event manager");
    View* mainView = View::createView("MainView", 1, 0);
    if (!mainView || !mainView->createCamera())
        return fail("the main view");
    mainView->setMainView();
    mainView->getCamera()->forcePosition(MainCameraPosition);
    if (!BaseObjectFactory::create())
        return fail("the object factory");
    if (!SceneManager::create())
        return fail("the scene manager");
    m_fileServer = new (MemoryId::mId_Singleton) FileServer();
    if (!m_fileServer)
        return fail("the file server");
    if (!ActorsManager::create())
        return fail("the actors manager");
    if (!TemplateDatabase::create())
        return fail("the template database");
    m_bundles = new (MemoryId::mId_Singleton) BundleManager();
    if (!m_bundles)
        return fail("the bundle manager");
    if (!WorldManager::create())
        return fail("the world manager");
    std::printf("zok: thread table of %d rows, text reserves, thread manager, id servers, event manager, main view,\n"
                "zok:   object factory, scene manager (loader thread %s), file server, actors manager,\n"
                "zok:   template database, bundle manager, world manager\n",
                int(ThreadSettings::RowCount), SceneManager::instance()->hasLoaderThread() ? "up" : "missing");

    // --- init: back-ends, files and bundles ---
    m_files = new (MemoryId::mId_Singleton) FileManager_ZOK_WII();
    m_system = new (MemoryId::mId_Singleton) SystemAdapter_WII();
    if (!m_files || !m_system)
        return fail("the file manager and the system adapter");
    m_files->mountFileDevice(String("MainDrive"), String("/"), 110, 2);
    m_fileServer->rebuildCookDepot(String("WII"));
    m_fileServer->setWorkingDepot(String(""));
    m_globalFat = m_files->loadSecureFat();
    const char* fatState = m_globalFat ? "loaded" : "missing";
    if (!m_globalFat) {
        std::string why;
        switch (report::discFileState(GlobalFatFile, &why)) {
        case report::DiscFile::Missing:
            report::fileError(GlobalFatFile,
                              (std::string("Missing file: ") + GlobalFatFile + " (" + why + ")").c_str());
            break;
        case report::DiscFile::Directory:
            fatState = "damaged";
            report::fileError(GlobalFatFile, "is a directory, not the global file table");
            break;
        case report::DiscFile::Empty:
        case report::DiscFile::Present:
            fatState = "damaged";
            report::fileError(GlobalFatFile, "damaged: the global file table does not read");
            break;
        }
    }
    for (const char* name : StartupBundles)
        if (m_files->registerBundle(String(name), 0, FileManager::BundlePriority_Normal, nullptr)) {
            if (bundleReads(name))
                ++m_startupBundles;
            else
                m_files->unregisterBundle(String(name));
        }
    m_files->loadBundles();
    std::printf("zok: cooked folder \"%s\", global file table %s, %u start-up bundle(s) registered\n",
                String8(m_fileServer->getCookedFolder().cStr()).cStr(), fatState, m_startupBundles);

    m_objectIds->setUserId(StringID(m_system->userName()).getId());
    // Object ids take their date from the system adapter's clock.
    m_objectIds->setTimeFunction(&systemAdapterTime);
    TemplateDatabase::getInstance()->setCookedData(m_fileServer->isCookedScene() ? 1 : 0);

    // The demo's resource loader reads the demo textures; every other kind
    // is the engine's own.
    ResourceManager* resources =
        new (MemoryId::mId_Resource) ResourceManager(new (MemoryId::mId_Resource) DemoResourceLoader());
    if (!resources)
        return fail("the resource manager");
    const bool loading = resources->launch();
    ResourceManager::m_localThreadId.setValue(0);
    std::printf("zok: resource manager created, loading thread %s\n", loading ? "up" : "missing (loads each frame)");

    // --- classes, worlds and the scene graph ---
    // The aliases name the game configuration.
    m_aliases = new (MemoryId::mId_Singleton) AliasManager();
    if (!m_aliases)
        return fail("the alias manager");
    const bool aliasesRead = m_aliases->loadDefault();
    if (!aliasesRead)
        report::fileError(AliasManager::DefaultFile, "does not read: no path aliases");
    // The game interface makes the game manager; its classes go into the
    // factories (the generic ones, the demo's, the initial screen).
    m_game = new (MemoryId::mId_Gameplay) Bor_GameInterface();
    if (!m_game)
        return fail("the game interface");
    m_game->registerObjects();
    GameManagerWorldServices::installWorldServices();
    GameManagerCheatServices::installCheatServices();
    // The adapter factory, when the framework builds it, finds the Wii
    // back-ends through this.
    installWiiPlatformCreators();
    SceneLinks::install();
    m_sceneLinks = true;
    WorldManager::instance()->init();
    std::printf("zok: classes registered, world manager up with %u static world(s)\n",
                WorldManager::instance()->getWorldCount());

    // The game manager reads its configuration ("gameconfig") and makes the
    // initial screen; without the configuration the program runs on without
    // a screen.
    m_game->init();
    GameManager* game = m_game->getGameManager();
    game->init();
    std::printf("zok: game manager %s, configuration \"%s\", screen %s\n",
                game->isInitialized() ? "up" : "not initialised", game->getConfigPath().getString8().cStr(),
                game->getCurrentScreenName().getLen() ? game->getCurrentScreenName().cStr() : "(none)");
    return true;
}

void EngineStartup::stop() {
    if (!m_started)
        return;
    m_started = false;

    // The game manager's worlds, screens and configuration first, while the
    // managers they go back to are up.
    if (m_game) {
        m_game->getGameManager()->destroyInternal();
        delete m_game;
        m_game = nullptr;
    }
    // Worlds and their scenes first, while the scene manager and the
    // resource manager still take what they give back.
    if (WorldManager* worlds = WorldManager::instance())
        worlds->destroy();
    // The scene loader finishes the scene it reads and drops what it holds.
    if (SceneManager* scenes = SceneManager::instance())
        scenes->shutdown();
    if (ResourceManager* resources = ResourceManager::instance()) {
        resources->stopAsync();
        resources->setImmediateFlushMode(1);
    }
    WorldManager::deleteInstance();
    WorldGameServices::install(nullptr);
    // Pickables queued for cell registration are gone with their worlds.
    Pickable::registerAllModifiedInWorldCells();
    if (m_sceneLinks) {
        SceneLinks::uninstall();
        m_sceneLinks = false;
    }
    // Templates give their resource groups back to the resource manager.
    TemplateDatabase::destroy();
    delete ResourceManager::instance();
    if (m_objectIds)
        m_objectIds->setTimeFunction(nullptr); // no system adapter: invalid ids
    delete m_system;
    m_system = nullptr;
    delete m_aliases;
    m_aliases = nullptr;
    if (m_files)
        m_files->unloadBundles();
    delete m_files;
    m_files = nullptr;
    delete m_bundles;
    m_bundles = nullptr;
    ActorsManager::destroy();
    delete m_fileServer;
    m_fileServer = nullptr;
    SceneManager::destroy();
    BaseObjectFactory::destroy();
    View::deleteAll();
    EventManager::destroy();
    // Handles and text slots other threads gave back.
    ThreadSettings::threadStartFrame();
    delete m_objectIds;
    m_objectIds = nullptr;
    delete m_ids;
    m_ids = nullptr;
    if (m_threads) {
        while (m_threads->getThreadCount() && m_threads->getThreadAt(0))
            m_threads->unregisterThread(m_threads->getThreadAt(0));
    }
    delete m_threads;
    m_threads = nullptr;
    if (m_textReserves) {
        String8::deleteThreadsData();
        String::deleteThreadsData();
        m_textReserves = false;
    }
    std::printf("zok: shut down\n");
}

} // namespace ZOK
