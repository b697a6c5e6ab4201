#include "app/ApplicationFramework.h"

#include <sdk/ax/ax.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sdk/host/HostConfig.h>

#include "app/DataReport.h"
#include "app/FaultHandler.h"
#include "app/HostOptions.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FilePath.h"
#include "core/file/FileServer.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/StringID.h"
#include "core/serialize/Versioning.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/InitFactory.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/events/EventManager.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/object/Pickable.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UITextManager.h"
#include "engine/video/VideoAdapter.h"
#include "engine/world/Scheduler.h"
#include "engine/world/World.h"
#include "engine/world/WorldFile.h"
#include "engine/world/WorldGameServices.h"
#include "game/Bor_GameInterface.h"
#include "game/demo/DemoRegistration.h"
#include "game/demo/DemoTexture.h"
#include "game/manager/Bor_MusicManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerBootServices.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameManagerTRCServices.h"

namespace ZOK {

namespace {

// The bundles registered at start-up, in order.
const char* const FrameworkStartupBundles[] = {"patch", "bundle", "bootsequence", "menus"};
const char* const FrameworkGlobalFatFile = "secure_fat.gf";

// The object-id server's clock while the system adapter exists (objects made
// before step 11 get no time).
void frameworkSystemTime(Time& out) {
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->getTime(out);
}

// The console's language among those the texts have.
ZOK_LANGUAGE frameworkSystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getSystemLanguage(supported, count, fallback) : fallback;
}

// An option's value as the numbers the start-up reads them: unsigned,
// signed, float; malformed text reads as 0 (as the console's conversions
// do), except for floats, whose failure the caller sees.
u32 optionUnsigned(String const& value) { return u32(std::strtoul(String8(value.cStr()).cStr(), nullptr, 10)); }
i32 optionSigned(String const& value) { return i32(std::strtol(String8(value.cStr()).cStr(), nullptr, 10)); }
bool optionFloat(String const& value, f32& out) {
    const String8 text(value.cStr());
    const char* begin = text.cStr();
    char* end = nullptr;
    const f64 v = std::strtod(begin, &end);
    if (end == begin || *end != 0)
        return false;
    out = f32(v);
    return true;
}

// A bundle registered at start-up that is not one (a folder, an empty
// file, a file whose header and table do not read) is named with the
// reason and left out.
bool frameworkBundleReads(const char* name) {
    const std::string file = std::string(name) + "_WII.ipk";
    std::string why;
    if (report::bundleReads(file.c_str(), why))
        return true;
    report::fileError(file.c_str(), (why + "; not registered").c_str());
    return false;
}

// Says why the global file table did not load.
void reportGlobalFat() {
    std::string why;
    switch (report::discFileState(FrameworkGlobalFatFile, &why)) {
    case report::DiscFile::Missing:
        report::fileError(FrameworkGlobalFatFile,
                          (std::string("Missing file: ") + FrameworkGlobalFatFile + " (" + why + ")").c_str());
        break;
    case report::DiscFile::Directory:
        report::fileError(FrameworkGlobalFatFile, "is a directory, not the global file table");
        break;
    case report::DiscFile::Special:
        report::fileError(FrameworkGlobalFatFile, ("is " + why + ", not the global file table").c_str());
        break;
    case report::DiscFile::Empty:
    case report::DiscFile::Present:
        report::fileError(FrameworkGlobalFatFile, "damaged: the global file table does not read");
        break;
    }
}

} // namespace

// ---- the program's steps of the loop ----
// Frames run after init, which made the system adapter (step 11), the
// record's managers and the video adapter (step 53).

void ApplicationFramework::Steps::bootLoaderUpdate() { BootLoader::update(); }

void ApplicationFramework::Steps::systemUpdate() {
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "init makes the system adapter");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->update(0);
}

bool ApplicationFramework::Steps::gameUpdateAllowed() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return !system || system->gameUpdateAllowed();
}

// The system adapter ends the renderer's frame and presents it.
void ApplicationFramework::Steps::present() {
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "init makes the system adapter");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->present();
}

void ApplicationFramework::Steps::dispatchInput() {
    if (InputAdapter* input = Singletons::m_this.m_inputAdapter)
        input->dispatchEventsToListeners();
}

// The game manager runs only once its configuration is read.
void ApplicationFramework::Steps::gameManagerUpdate(f32 dt) {
    GameManager* game = GameManager::instance();
    if (game && game->isInitialized())
        game->update(dt);
}

void ApplicationFramework::Steps::gameManagerDraw() {
    GameManager* game = GameManager::instance();
    if (game && game->isInitialized())
        game->draw();
}

void ApplicationFramework::Steps::contextIconsUpdate(f32) {
    ZOK_ASSERT_MSG(ContextIconsManager::instance(), "the record makes the context hints");
    if (ContextIconsManager* hints = ContextIconsManager::instance())
        hints->update();
}

// On the virtual clock a scene handed to the loading thread is read before
// the frame goes on: the frame a world finishes loading in (and so the
// frame its screen leaves the pause in) then depends on the frames run, not
// on how the host's threads shared its cores; and the loader's draws from
// the shared random sequence (each frieze takes one as it is made) fall at
// one point of the frame, before the updates' draws (a swarm's).
void ApplicationFramework::Steps::sceneAsynchronousLoading() {
    FrameSteps::sceneAsynchronousLoading();
    const SceneManager* scenes = SceneManager::instance();
    while (HostIsVirtualClock() && scenes && scenes->isLoadingInProgress())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void ApplicationFramework::Steps::soundUpdate(f32 dt) {
    // On the virtual clock the music's streaming thread has run every pass
    // the clock has reached before the sound step takes its reads: a
    // streamed sound's first data (an ambiance has no prebuffer) and each
    // refill then arrive in the same frame whatever the host's speed, and so
    // the samples mixed are the same.
    const MusicManager* music = MusicManager::instance();
    const MusicManager::StreamingThread* streaming = music ? music->getStreamingThread() : nullptr;
    while (HostIsVirtualClock() && streaming && !streaming->isCaughtUp())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // The audio library's stand-in runs its frames (96 samples at 32 kHz)
    // on the frame's clock: as many as the frame's time holds. They run
    // before the sound update, as the console's audio frames have run by
    // then: the music's last reported position is the one heard now (the
    // metronome takes only a report younger than 10 ms).
    AXHostRunFor(f64(dt));
    SoundManager::staticUpdate(dt);
}

void ApplicationFramework::Steps::videoUpdate(f32 dt) {
    ZOK_ASSERT_MSG(VideoAdapter::instance(), "init makes the video adapter");
    if (VideoAdapter* video = VideoAdapter::instance())
        video->update(dt);
}

void ApplicationFramework::Steps::videoRender() {
    ZOK_ASSERT_MSG(VideoAdapter::instance(), "init makes the video adapter");
    if (VideoAdapter* video = VideoAdapter::instance())
        video->render();
}

// ---- construction ----

ApplicationFramework::ApplicationFramework()
    : m_cookedDataFlag(1), m_exitCode(0), m_fastExitCode(-1), m_steps(*this), m_driver(&m_steps), m_args(nullptr),
      m_port(DefaultPort), m_language(LanguageUnknown), m_toMapBoot(false), m_screenCapture(false),
      m_endedAtOnce(false), m_recordUp(false), m_assertMask(~0u), m_initFailure(""), m_threads(nullptr), m_ids(nullptr),
      m_objectIds(nullptr), m_fileServer(nullptr), m_bundles(nullptr), m_resources(nullptr) {
    createRecordManagers();
}

ApplicationFramework::~ApplicationFramework() {
    delete m_args;
    m_args = nullptr;
}

// The record builds the engine's managers in its own order; the framework
// keeps the ones it works with at hand.
bool ApplicationFramework::createRecordManagers() {
    if (m_recordUp)
        return true;
    m_recordUp = true;
    Singletons& s = Singletons::m_this;
    Singletons::init();
    m_threads = s.m_threadManager;
    m_ids = s.m_idServer;
    m_objectIds = s.m_objectIdServer;
    m_fileServer = s.m_fileServer;
    m_bundles = s.m_bundleManager;
    return m_threads && m_ids && m_objectIds && m_fileServer && m_bundles && s.m_worldManager;
}

void ApplicationFramework::destroyRecordManagers() {
    if (!m_recordUp)
        return;
    m_recordUp = false;
    // The record empties the worlds first (after the game's resources),
    // then releases every manager in its order.
    Singletons::m_this.destroy(0);
    WorldGameServices::install(nullptr);
    TRCGameServices::install(nullptr);
    m_threads = nullptr;
    m_ids = nullptr;
    m_objectIds = nullptr;
    m_fileServer = nullptr;
    m_bundles = nullptr;
    m_resources = nullptr;
}

void ApplicationFramework::postInit() {
    // The system-message manager's post-initialisation hook, which is empty
    // in the Wii back-end: nothing to call.
}

void ApplicationFramework::registerPrefetch() {
    BootLoader::registerPrefetch();
    // Music configurations, read as the game's class.
    PrefetchFactory::registerCallback("imt", &Bor_MusicManager::PrefetchImt);
}

String ApplicationFramework::getVersion() {
    const u32 version = Versioning::getEngineVersion();
    if (version == 0)
        return String(" - BETA");
    char text[32];
    std::snprintf(text, sizeof(text), " - CL %u", version);
    return String(text);
}

void ApplicationFramework::initLanguage(i32 language) {
    m_language = language;
    BootLoader::initLanguage(language != LanguageUnknown, language);
}

void ApplicationFramework::initInternal(String const& graphicsPlatform, bool remote) {
    InitFactory::create();
    InitFactory* factory = InitFactory::getInstance();
    if (!factory)
        return;
    factory->Register(String("TCPAdapter_ZOK"), 0x2F);
    factory->Register(String("FileManager_ZOK"), 0x3F);
    factory->Register(String("RewardAdapter_win32"), 0x01);
    factory->Register(String("RewardAdapter_x360"), 0x02);
    factory->Register(String("RewardAdapter_PS3"), 0x04);
    factory->Register(String("TRCManagerAdapter_PS3"), 0x04);
    factory->Register(String("TRCManagerAdapter_win32"), 0x01);
    factory->Register(String("TRCManagerAdapter_WII"), 0x20);
    factory->Register(String("TRCManagerAdapter_x360"), 0x02);
    Scheduler::initSingleton();
    initSystemAndGraphics(graphicsPlatform);
    factory->Register(String("NetworkServices"), 0x07);
    factory->Register(String("Adapter_Savegame"), 0x3F);
    factory->Register(String("SoundAdapter_XAudio"), 0x03);
    factory->Register(String("SoundAdapter_PS3"), 0x04);
    factory->Register(String("SoundAdapter_CTR"), 0x10);
    factory->Register(String("SoundAdapter_WII"), 0x20);
}

void ApplicationFramework::createDefaultManagers() {
    if (!CheatManager::instance())
        Singletons::m_this.m_cheatManager = new (MemoryId::mId_Singleton) CheatManager();
    if (!CameraControllerManager::instance())
        new (MemoryId::mId_Gameplay) CameraControllerManager();
}

bool ApplicationFramework::initFailed(const char* why) {
    m_initFailure = why;
    delete m_args;
    m_args = nullptr;
    return false;
}

EngineConfig* ApplicationFramework::getConfig() { return Singletons::m_this.m_config; }

// ---- init: the start-up sequence ----

bool ApplicationFramework::init(String const& platform, String const&, String const&) {
    Singletons& s = Singletons::m_this;
    m_initFailure = "";
    // The record's configuration: every switch below lands there.
    EngineConfig* config = s.m_config;
    if (!config)
        return initFailed("the engine's managers were not built");

    // 1-2. The command arguments, then the platform's preInit.
    delete m_args;
    m_args = new CommandArgs(m_commandLine, String("map"));
    m_args->process();
    CommandArgs& args = *m_args;
    if (!preInit(args))
        return initFailed("the platform's start-up refused");

    String value;
    // 3-5. Configuration switches.
    if (args.find("no_warnings", value))
        config->noWarnings = optionUnsigned(value) != 0 ? 1 : 0;
    config->soundFreeEnabled = 1;
    if (args.find("no_soundfree", value) && optionUnsigned(value) != 0)
        config->soundFreeEnabled = 0;
    if (args.find("notrc", value) && optionUnsigned(value) == 1)
        config->trcEnabled = 0;
    if (args.find("norewards", value) && optionUnsigned(value) == 1)
        config->rewardsEnabled = 0;
    if (args.find("nologos", value) && optionUnsigned(value) == 1)
        config->logosEnabled = 0;
    // 6. The exit code after the loop.
    if (args.find("fastexit", value))
        m_fastExitCode = optionSigned(value);
    // 7. The assertion mask.
    if (args.find("assert", value))
        m_assertMask = value == "-1" ? ~0u : optionUnsigned(value);
    else
        m_assertMask &= ~1u;
    // 8. The graphics platform.
    m_graphicsPlatform = platform;
    if (args.find("graphic", value))
        m_graphicsPlatform = value;
    // 9. Cooked templates when the file server reads cooked scenes.
    ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the record makes the template database");
    if (FileServer* files = m_fileServer)
        if (files->isCookedScene())
            if (TemplateDatabase* templates = TemplateDatabase::instance())
                templates->setCookedData(1);
    // 10. The music manager (the game's class) and the metronomes.
    if (!MusicManager::instance())
        s.m_musicManager = new (MemoryId::mId_SoundManager) Bor_MusicManager();
    if (!MetronomeManager::instance())
        s.m_metronomeManager = new (MemoryId::mId_Singleton) MetronomeManager();

    // 11. The adapters.
    initInternal(m_graphicsPlatform, args.isSet("remote"));
    // 12. The system adapter's silent switch.
    if (args.isSet("silent"))
        if (SystemAdapter* silent = s.m_systemAdapter)
            silent->setSilent(true);
    // 13. Root and map paths; an empty root ends the program.
    const bool hasRoot = args.find("root", m_rootPath);
    if (!hasRoot)
        m_rootPath = String("");
    if (!args.find("map", m_mapPath))
        m_mapPath = String("");
    if (hasRoot && m_rootPath.isEmpty()) {
        m_endedAtOnce = true;
        m_exitCode = 0;
        return initFailed("the option root is empty");
    }
    // 14. The working depot and the disc.
    if (FileServer* files = m_fileServer)
        files->setWorkingDepot(m_rootPath);
    mountFileDevice();
    // 15. The resource manager (the demo's loader reads its textures).
    if (!ResourceManager::instance()) {
        m_resources = new (MemoryId::mId_Resource) ResourceManager(new (MemoryId::mId_Resource) DemoResourceLoader());
        s.m_resourceManager = m_resources;
    }
    // 16. The system-message manager, with the game's answers, and its
    // controller task, which waits until the main menu enables it.
    GameManagerTRCServices::install();
    if (TRCManagerAdapter* trc = s.m_trcAdapter) {
        if (config->trcEnabled) {
            trc->init();
            if (TRCPadTask* pads = new (MemoryId::mId_System) TRCPadTask()) {
                pads->m_waiting = 1;
                pads->m_disabled = 1;
                pads->m_kind = TRCPadTask::Kind;
                trc->addTask(pads);
            }
        }
    }
    // 17. The graphics (the system adapter also makes the input adapter).
    SystemAdapter* system = s.m_systemAdapter;
    if (!system)
        return initFailed("no system adapter to open the graphics");
    if (!system->openGraphics(0, 0, 16, 0, 0, 0, 0, config->title, 0))
        return initFailed("the graphics did not open");
    // 18. The feedback effects manager.
    if (!FeedbackFXManager::instance())
        s.m_feedbackFXManager = new (MemoryId::mId_Singleton) FeedbackFXManager();
    // 19. The cooked-data flag.
    if (FileServer* files = m_fileServer)
        files->setCookedDataFlag(m_cookedDataFlag);
    ZOK_ASSERT_MSG(ResourceManager::instance(), "step 15 makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance())
        resources->setSkipTimestamp(m_cookedDataFlag != 0);
    // 20. The language (the localisation manager's step).
    // The console's language answers when no language is asked for.
    LocalisationManager::setSystemLanguageFunction(&frameworkSystemLanguage);
    if (args.find("language", value))
        initLanguage(optionSigned(value));
    else
        initLanguage(LanguageUnknown);
    // 21. The prefetch table (the loading sequences' step).
    registerPrefetch();
    // 22. The global file table and the start-up bundles.
    if (FileManager* files = s.m_fileManager) {
        if (!files->loadSecureFat())
            reportGlobalFat();
        for (const char* name : FrameworkStartupBundles)
            if (files->registerBundle(String(name), 0, FileManager::BundlePriority_Normal, nullptr) &&
                !frameworkBundleReads(name))
                files->unregisterBundle(String(name));
        files->loadBundles();
    }
    // 23. The path aliases ("common.alias") and the UV atlases (on the
    // console, the atlas container).
    BootLoader::loadDefaultAliases();
    ZOK_ASSERT_MSG(UVAtlasManager::instance(), "the singletons record makes the UV atlas manager");
    // A container that does not read is named at once (the run's failure
    // record has it); the run goes on with no atlas, textures drawn whole.
    if (UVAtlasManager* atlases = UVAtlasManager::instance())
        if (!atlases->loadDefault())
            report::printLoadFailures();
    // 24. The hook.
    onCommandArgs(args);
    // 25. A crash on purpose: the fault handler stops the program.
    if (args.isSet("simulatecrash"))
        simulateCrash();
    // 26. The port.
    m_port = args.find("port", value) ? (optionUnsigned(value) & 0xFFFFu) : DefaultPort;
    // 27-28. The main thread's resource-manager word; the user id.
    ResourceManager::m_localThreadId.setValue(0);
    if (ObjectIdServer* ids = m_objectIds) {
        ids->setUserId(StringID(system->userName()).getId());
        ids->setTimeFunction(&frameworkSystemTime);
    }
    // 29. No undo manager on this platform; "disablescheduler" and
    // "disablestats" are read and do nothing.
    if (args.isSet("disableautofocus"))
        system->setAutoFocus(false);
    args.isSet("disableundo");
    args.isSet("disablescheduler");
    args.isSet("disablestats");
    // 30-32. The game's hook object, the default managers, the classes.
    if (!GameInterface::instance())
        new (MemoryId::mId_Gameplay) Bor_GameInterface();
    // The record owns the game's hook object from here on.
    s.setGameInterface(GameInterface::instance());
    createDefaultManagers();
    ZOK_ASSERT_MSG(GameInterface::instance(), "step 30 makes the game's hook object");
    if (GameInterface* game = GameInterface::instance())
        game->registerObjects();
    // The demo's own classes come right after the game's, apart from them.
    m_registeredClasses = countClasses();
    registerDemoClasses(ActorsManager::instance(), TemplateDatabase::instance());
    m_demoClassCount = countClasses().total - m_registeredClasses.total;
    // 33. The boot table: to the map when one is given. The boot loader's
    // init with the table is the boot loader's step.
    m_toMapBoot = false;
    if (!m_mapPath.isEmpty()) {
        FilePath::normPath(m_mapPath);
        FilePath::transformToRelative(m_mapPath);
        m_toMapBoot = true;
    }
    // "holdscreens=1" (the program's tests that load a level themselves):
    // the boot changes no screen, the game stays on its initial screen.
    GameManagerBootServices::s_screensHeld = args.find("holdscreens", value) && optionUnsigned(value) != 0;
    BootLoader::startBootTable(m_mapPath);
    // 34. The renderer's capture hook is empty on this platform.
    u32 capture = 0;
    m_screenCapture = args.find("screencapture", value);
    if (m_screenCapture)
        capture = optionUnsigned(value);
    (void)capture;
    // 35. The title.
    {
        GFXAdapter* gfx = GFXAdapter::instance();
        const String8 render(gfx ? gfx->getRenderName() : "");
        const String8 version(getVersion().cStr());
        char title[256];
        std::snprintf(title, sizeof(title), "Kobalt Framework %s %s - port:%d", render.cStr(), version.cStr(),
                      int(m_port));
        config->title = String(title);
    }
    // 36. Waiting for the vertical blank.
    if (args.find("waitvbl", value))
        config->waitVBL = optionSigned(value) != 0 ? 1 : 0;
    // 37. The loop rate: the option, or the display's. A rate that is not
    // above 0 and at most MaxEngineLoopRate is refused and the display's is
    // kept (the host program refuses it before start-up).
    {
        GFXAdapter* gfx = GFXAdapter::instance();
        const f32 display = gfx && gfx->getRefreshRate() > 0.f ? gfx->getRefreshRate() : 60.f;
        f32 fps = 0.f;
        bool taken = false;
        if (args.find("fps", value)) {
            if (optionFloat(value, fps))
                taken = fps > 0.f && fps <= MaxEngineLoopRate;
            if (!taken)
                std::fprintf(stderr, "zok: the option fps=%s is not a positive rate; the display's %g Hz is kept\n",
                             String8(value.cStr()).cStr(), double(display));
        }
        s.setAppLoopFPS(taken ? fps : display);
    }
    // 38. The system adapter's window hook (empty on the Wii) and the title
    // hook.
    system->setWindow(int(config->windowX), int(config->windowY), int(config->windowWidth), int(config->windowHeight));
    setTitle(config->title);
    // 39. No reward adapter on this platform.
    // 40. The worlds; "scheduleroff" is read and does nothing.
    GameManagerWorldServices::installWorldServices();
    GameManagerCheatServices::installCheatServices();
    GameManagerCameraServices::installCameraServices();
    ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
    if (WorldManager* worlds = WorldManager::instance())
        worlds->init();
    args.isSet("scheduleroff");
    // 41. The particle generators' pool, the feedback table, the game
    // interface and the camera-controller manager.
    ZOK_ParticleGenerator::initPool();
    ZOK_ASSERT_MSG(FeedbackFXManager::instance(), "step 18 makes the feedback effects manager");
    if (FeedbackFXManager* feedback = FeedbackFXManager::instance())
        feedback->init();
    ZOK_ASSERT_MSG(GameInterface::instance(), "step 30 makes the game's hook object");
    if (GameInterface* game = GameInterface::instance())
        game->init();
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "createDefaultManagers makes the camera-controller manager");
    if (cameras)
        cameras->init();
    // 42. The camera cheat.
    if (cameras && args.find("camera_maxdezoom", value) && optionUnsigned(value) != 0)
        cameras->switchCheatDezoomMax();
    // 43-45. The cheat manager: a key listener (before the default priority),
    // the invulnerability switch, its init.
    CheatManager* cheats = CheatManager::instance();
    ZOK_ASSERT_MSG(cheats, "createDefaultManagers makes a cheat manager");
    if (cheats) {
        if (InputAdapter* input = s.m_inputAdapter)
            input->addListener(cheats, 1);
        if (args.find("player_nodamage", value) && optionUnsigned(value) != 0)
            cheats->m_playerNoDamage = 1;
        cheats->init(args);
    }
    // 46. The save adapter, with the game's largest save.
    if (Adapter_Savegame* save = s.m_savegameAdapter) {
        GameManager* gameManager = GameManager::instance();
        ZOK_ASSERT_MSG(gameManager, "the game interface makes the game manager");
        if (gameManager)
            save->setLastDataSize(gameManager->getSavegameMaxSize());
        save->init();
        save->setInitialised(true);
        // A slot refused, the banner's picture missing: each named now.
        report::saveProblems();
    }
    // 47. The sound. The adapter factory makes no sound adapter on a
    // platform without one.
    if (SoundAdapter* sound = SoundAdapter::instance()) {
        if (!sound->init(0))
            return initFailed("the sound did not start");
        if (args.find("nosound", value))
            sound->setMasterVolume(0.f);
    }
    ZOK_ASSERT_MSG(SoundManager::instance(), "the record makes the sound manager");
    if (SoundManager* sounds = SoundManager::instance())
        sounds->init();
    // 48. The system adapter's timer.
    system->timerStart();
    // 49. "screencapture": the current world keeps every resource.
    if (m_screenCapture) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the record makes the world manager");
        if (WorldManager* worlds = WorldManager::instance())
            if (World* world = worlds->getCurrentWorldPtr())
                world->forceLoadResourcesAndDisableUnload();
    }
    // 50. The resource manager's loading thread.
    if (ResourceManager* resources = ResourceManager::instance()) {
        // The loading thread is on unless the graphics platform is
        // "opengl"; launch starts it.
        if (m_graphicsPlatform == "opengl" || !HostGetConfig()->resourceThread) {
            resources->setAsyncLoadingEnabled(0);
        } else {
            resources->forceSynchronousLoading(Resource::ResourceType_Unused2);
            resources->launch();
        }
    }
    // 51. The data version.
    {
        const u32 version = Versioning::getEngineVersion();
        if (version != 0 && config->requiredDataVersion > version) {
            char text[512];
            std::snprintf(text, sizeof(text),
                          "ENGINE IS TOO OLD for this data folder.\nPlease get a more recent version.\n\nYour version "
                          "is:\t%u\nVersion needed:\t%u\n\nIT'S STRONGLY ADVISED TO SAFE STOP HERE, EXIT NOW ?",
                          version, config->requiredDataVersion);
            if (system->messageBox(String("Version error"), String(text), 0x22, 1) == 0)
                return initFailed("the data needs a newer engine");
        }
    }
    // 52. The UI texts and the context hints read their templates.
    ZOK_ASSERT_MSG(UITextManager::instance() && ContextIconsManager::instance(),
                   "the record makes the UI text and context hint managers");
    if (UITextManager* texts = UITextManager::instance())
        texts->init();
    if (ContextIconsManager* hints = ContextIconsManager::instance())
        hints->init();
    // 53. The video adapter.
    if (!VideoAdapter::instance())
        new (MemoryId::mId_ArrayPointer) VideoAdapter();
    // 54.
    postInit();
    // 55-56. "firstNeeds.bse" loaded synchronously, then the wait until
    // the resources it asked for are loaded.
    BootLoader::loadFirstNeeds();
    BootLoader::waitFirstNeedsResident();
    // 57. The loading screen of the game configuration (none without a
    // configuration or a path), then the same wait.
    ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
    if (LoadingScreen* screen = LoadingScreen::instance()) {
        const GameManager* gameManager = GameManager::instance();
        const GameManagerConfig_Template* gameConfig = gameManager ? gameManager->getConfig() : nullptr;
        if (gameConfig && !gameConfig->getLoadingScreen().isEmpty()) {
            screen->load(gameConfig->getLoadingScreen());
            BootLoader::waitFirstNeedsResident();
        }
    }
    // 58.
    onInitDone();
    delete m_args;
    m_args = nullptr;
    return true;
}

// ---- the loop ----

void ApplicationFramework::update() {
    while (!m_driver.runFrame()) {
    }
    m_exitCode = m_fastExitCode != -1 ? u32(m_fastExitCode) : getDefaultExitCode();
}

void ApplicationFramework::drawAll() { m_driver.drawAll(); }

void ApplicationFramework::drawContent() { m_driver.drawContent(); }

// ---- teardown ----

void ApplicationFramework::destroy() {
    if (!m_recordUp)
        return;
    onDestroy();
    if (m_exitCode != 0) {
        onDestroyed();
        return;
    }
    // A start-up that stopped before step 15 made no resource manager; the
    // same holds below for the adapters and the video adapter.
    if (ResourceManager* resources = ResourceManager::instance()) {
        resources->stopAsync();
        resources->setImmediateFlushMode(1);
    }
    onDestroyManagers();
    // The system adapter's configuration and shutdown hooks do nothing on
    // this platform ("coreConfig/techno.xml"). The loading screen's content.
    ZOK_ASSERT_MSG(LoadingScreen::instance(), "the record makes the loading screen");
    if (LoadingScreen* screen = LoadingScreen::instance())
        screen->destroy();
    if (SoundAdapter* sound = SoundAdapter::instance())
        if (sound->isRunning())
            sound->shutdown();
    Scheduler::destroySingleton();
    InitFactory::destroy();
    if (FileManager* files = FileManager::instance())
        files->unloadBundles();
    if (VideoAdapter* video = VideoAdapter::instance()) {
        video->destroy();
        delete video;
    }
    destroyRecordManagers();
    onDestroyed();
}

ApplicationFramework::ClassCounts ApplicationFramework::countClasses() {
    ClassCounts counts;
    const ObjectFactory* factories[ClassCounts::FactoryCount] = {};
    if (ActorsManager* a = ActorsManager::instance()) {
        factories[0] = &a->getComponentsFactory();
        factories[1] = &a->getAIBehaviorsFactory();
        factories[2] = &a->getAIActionsFactory();
        factories[3] = &a->getSequenceEventsFactory();
        factories[4] = &a->getEventsFactory();
        factories[5] = &a->getAnimTreeNodesFactory();
        factories[6] = &a->getMusicTreeNodesFactory();
    }
    if (TemplateDatabase* t = TemplateDatabase::instance()) {
        factories[7] = &t->getComponentTemplateFactory();
        factories[8] = &t->getBTTemplateFactory();
        factories[9] = &t->getClassTemplateFactory();
    }
    if (GameInterface* game = GameInterface::instance()) {
        factories[10] = &game->getScreenFactory();
        factories[11] = &game->getPersistentDataFactory();
    }
    factories[12] = &WorldFile::m_projectDataFactory;
    for (u32 i = 0; i < ClassCounts::FactoryCount; ++i) {
        if (!factories[i])
            continue;
        counts.perFactory[i] = factories[i]->getClassCount();
        counts.total += counts.perFactory[i];
        counts.shells += factories[i]->getShellCount();
    }
    return counts;
}

} // namespace ZOK
