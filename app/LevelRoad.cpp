#include "app/LevelRoad.h"
#include "app/LevelRoadInternal.h"
#include "engine/display/AfterFxHandler.h"

#include "app/DataReport.h"
#include "app/FrameInk.h"
#include "app/FrameLine.h"
#include "app/IntroMovie.h"
#include "app/LevelRoadPlayers.h"
#include "app/LevelRoadScreens.h"
#include "app/demo/DemoBrambleReport.h"
#include "app/demo/DemoBuddyReport.h"
#include "app/demo/DemoCheckpointsReport.h"
#include "app/demo/DemoDisplaysReport.h"
#include "app/demo/DemoFriendsReport.h"
#include "app/demo/DemoHudReport.h"
#include "app/demo/DemoLevelEnd.h"
#include "app/demo/DemoLevelHelpersReport.h"
#include "app/demo/DemoSaveRoad.h"
#include "app/demo/DemoSectionReport.h"
#include "app/demo/DemoSequenceReport.h"
#include "app/demo/DemoTrajectoryReport.h"
#include "app/demo/DemoWorldMapReport.h"
#include "app/demo/doors/DemoDoorsReport.h"
#include "app/demo/water/DemoWaterObjectsReport.h"
#include "engine/boot/CheatManager.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <cstdio>
#include <cstring>
#include <sdk/nand/NANDHost.h>
#include <sdk/sc/sc.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/bundle/BundleFile.h"
#include "core/bundle/BundleManager.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/math/AABB.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/demo/DemoAI.h"
#include "game/demo/DemoAfterFx.h"
#include "game/demo/DemoAttackers.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoCage.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoFadeQuad.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLaunchers.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoMusic.h"
#include "game/demo/DemoOverlays.h"
#include "game/demo/DemoPlatforms.h"
#include "game/demo/DemoScoreDisplay.h"
#include "game/demo/DemoSounds.h"
#include "game/demo/DemoStones.h"
#include "game/demo/DemoSwitches.h"
#include "game/demo/DemoTexture.h"
#include "game/demo/DemoWalker.h"
#include "game/demo/DemoZoneCounter.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_PauseActorComponent.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

using namespace levelroad;

class LevelRoadPacer {
public:
    explicit LevelRoadPacer(bool on) : m_on(on), m_next(std::chrono::steady_clock::now()) {}
    void wait() {
        if (HostIsVirtualClock()) {
            waitForLoadingThreads();
            // The virtual clock: one retrace period per frame, no sleep, so
            // the measured frame rate is the display's.
            HostAdvanceTime(OS_TIMER_CLOCK / 60);
            VIHostRunDueRetraces();
            return;
        }
        // On the real clock too the frame waits for the work it handed the
        // loading threads: the frame in which a map is ready, a preload is
        // loaded or a switched world's actors have their resources then
        // depends on the frames run, not on how long each took.
        waitForLoadingThreads();
        if (!m_on)
            return;
        m_next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(m_next);
    }
    // While files are in flight: unpaced frames on the real clock leave
    // the loading threads a millisecond each besides, so that a busy machine
    // cannot starve them for the whole loading limit.
    void waitForLoading() {
        if (!m_on && !HostIsVirtualClock())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        wait();
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_next;
};

namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Where the files came from: the registered bundles, and those the main
// thread opened on demand through the global file table.
void printBundles() {
    BundleManager* bundles = TemplateSingleton<BundleManager>::instance();
    if (!bundles)
        return;
    std::string text;
    const Vector<BundleManager::BundleInfo> registered = bundles->getRegisteredList();
    for (u32 i = 0; i < registered.size(); ++i)
        text += std::string(i ? ", " : "") + registered[i].m_name.cStr();
    text += "; opened on demand by the main thread:";
    const BundleManager::BundleList* list = BundleManager::getThreadList();
    const u32 onDemand = list ? u32(list->m_onDemand.size()) : 0;
    for (u32 i = 0; i < onDemand; ++i)
        text += std::string(" ") + String8(list->m_onDemand[i]->getName().cStr()).cStr();
    if (!onDemand)
        text += " none";
    std::printf("zok:   bundles registered: %s\n", text.c_str());
}

// Names each template the scene's actors asked for and did not get, once
// per file, with why (a damaged one the template database named already,
// with its cause).
void reportMissingTemplates(const Scene& scene) {
    std::set<std::string> named;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        const Actor* actor = scene.getActors()[i];
        if (!actor || actor->getTemplate())
            continue;
        const String8 path = actor->getTemplatePathRef().getString8();
        if (path.getLen() && named.insert(path.cStr()).second && !LoadFailureLog::hasFile(path.cStr()))
            report::fileError(path.cStr(), report::cookedFileReason(path, "the actor template").c_str());
    }
}

// Prints what the load of the map gave; false, with the reasons on stderr,
// when it gave no level whose actors all have their template.
bool reportLoad(u32 worldNumber, const char* operation, World* world, const String& mapPath, const char* how,
                double ms) {
    // The junctions between the level's friezes, which the world's first
    // update would link, are linked now so that the report counts them.
    if (world)
        world->updateFriezeConnections();
    const LevelCounts c = countLevel(world);
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const String8 map(mapPath.cStr());
    // A level's bundle is named for its scene file.
    const std::string levelBundle =
        std::string(String8(Scene::getBundleName(Path(mapPath)).cStr()).cStr()) + "_WII.ipk";
    const bool readFailed = report::sceneReadFailure(scene, map.cStr(), levelBundle.c_str());
    // The friezes by build method, in method order ("4 Generic, 1 Archi").
    static const char* const MethodNames[FriseConfig::Build_Count] = {
        "Roundness", "Generic", "Extremity", "Archi", "Fluid", "Pipe", "ExtremitySimple", "String", "Atlas", "Overlay"};
    std::string methods;
    for (u32 m = 0; m < FriseConfig::Build_Count; ++m) {
        if (!c.friezesByMethod[m])
            continue;
        methods += (methods.empty() ? "" : ", ") + std::to_string(c.friezesByMethod[m]) + " " + MethodNames[m];
    }
    if (methods.empty())
        methods = "none built";
    std::printf("zok: world %u (%s): \"%s\" %s %s in %.1f ms as scene \"%s\":\n"
                "zok:   %u actors (%u with their template, %u components, %u data errors), %u friezes (%s), %u with "
                "collision, %u connection%s\n",
                worldNumber, operation, map.cStr(), readFailed ? "did not load" : "loaded", how, ms,
                scene ? String8(scene->getUniqueName().cStr()).cStr() : "(none)", c.actors, c.withTemplate,
                c.components, c.dataErrors, c.friezes, methods.c_str(), c.friezesWithCollision, c.connections,
                c.connections == 1 ? "" : "s");
    // The checkpoints the level's actors registered with the game manager.
    if (const GameManager* game = GameManager::instance()) {
        u32 checkpoints = 0;
        for (const auto& pair : game->getCheckpoints())
            checkpoints += world && pair.first == world->getRef() ? 1u : 0u;
        std::printf("zok:   %u checkpoint%s registered\n", checkpoints, checkpoints == 1 ? "" : "s");
    }
    printBundles();
    report::printLoadFailures();
    if (!scene) {
        report::fileError(map.cStr(), "no scene was made for it");
    } else if (!readFailed && c.actors == 0) {
        report::fileError(map.cStr(), "the scene holds no actors");
    } else if (!readFailed && c.withTemplate != c.actors) {
        reportMissingTemplates(*scene);
        std::fprintf(stderr, "zok: %s: %u of its %u actors have no template (see the data errors above)\n", map.cStr(),
                     c.actors - c.withTemplate, c.actors);
    }
    if (!scene || readFailed || c.actors == 0 || c.withTemplate != c.actors) {
        std::printf("zok: the level \"%s\" did not load\n", map.cStr());
        std::fprintf(stderr, "zok: the level \"%s\" did not load\n", map.cStr());
        return false;
    }
    return true;
}

} // namespace

LevelRoad::LevelRoad(const LevelRoadOptions& options)
    : m_options(options), m_stage(Stage_NotStarted), m_result(1), m_stageFrames(0), m_levelUpdates(0),
      m_updatesBefore(0), m_loadMs(0.0), m_loadStart(), m_pacer(nullptr), m_dataErrors(false) {}

LevelRoad::~LevelRoad() {
    delete m_intro;
    delete m_pacer;
    delete m_screens;
    if (m_dataErrors)
        report::removeDataErrorSink();
}

bool LevelRoad::fail() {
    m_stage = Stage_Over;
    m_result = 1;
    return true;
}

bool LevelRoad::start(const String& mapPath) {
    GameManager* game = GameManager::instance();
    if (!WorldManager::instance() || !game) {
        std::fprintf(stderr, "zok: no world manager or game manager\n");
        fail();
        return false;
    }
    // Data errors go to stderr while the road runs.
    report::installDataErrorSink();
    m_dataErrors = true;
    m_pacer = new LevelRoadPacer(m_options.paced);
    m_mapPath = mapPath.isEmpty() ? String(demo::ScenePath) : mapPath;
    if (const u64 end = WPADHostScriptEndMs())
        std::printf("zok: the controllers' script ends at %.2f s; the road goes on until it has played out and "
                    "player 0's hero stands on the ground\n",
                    double(end) / 1000.0);

    // The game's music parts load at start-up: the level's music trigger
    // fires on its first frame, and they are ready by then.
    DemoMusic::load();
    // The game's screens load the level: the front end (splash, main menu,
    // a new game on slot 0) or, with a map argument, the gameplay screen the
    // boot asks for at once.
    m_stage = Stage_FirstLoad;
    followScreens();
    return true;
}

bool LevelRoad::loadFirstWorld() {
    // --- world 1: the level the gameplay screen loaded ---
    GameManager* game = GameManager::instance();
    m_first = game->getCurrentMap();
    const Bor_GameScreen_Gameplay* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen());
    const bool preloaded = gameplay && gameplay->isMapPreloaded();
    // The level the screens loaded (a new game's prologue may be another
    // level than the demo's).
    if (const World* world = resolveWorld(m_first))
        if (const Scene* scene = world->getRootScene())
            if (!scene->getPath().isEmpty() &&
                scene->getPath().getBasenameWithoutExtension() != Path(m_mapPath).getBasenameWithoutExtension())
                m_mapPath = scene->getPath().getString();
    const bool loaded = reportLoad(1, "the gameplay screen", resolveWorld(m_first), m_mapPath,
                                   preloaded ? "preloaded" : "asynchronously", m_loadMs);
    enablePadTaskWithoutMenu();
    DemoLevelEnd::makeWorldLevelRecords();
    return loaded;
}

const World* LevelRoad::frameWorld() const {
    if (m_first.isValid())
        return resolveWorld(m_first);
    const GameManager* game = GameManager::instance();
    return game ? resolveWorld(game->getCurrentMap()) : nullptr;
}

bool LevelRoad::frontEndFrame(const FrameDriver& driver) {
    GameManager* game = GameManager::instance();
    Bor_GameScreen_Gameplay* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen());
    if (gameplay) {
        if (m_gameplayFrames++ == 0)
            m_loadStart = std::chrono::steady_clock::now();
        const World* own = gameplay->getOwnWorld();
        // A level that does not load leaves the screen waiting for its
        // world: once its load is over, the report names what failed.
        const bool loadOver = own && !own->isLoading() && !gameplay->isSwitchPending() && m_gameplayFrames > 30;
        if (gameplay->isReady() || loadOver) {
            m_loadMs = millisecondsSince(m_loadStart);
            if (!m_levelReported) {
                m_levelReported = true;
                if (!loadFirstWorld())
                    return false;
            }
            if (gameplay->isReady()) {
                heroListens();
                return true;
            }
        }
    }
    printFrame(driver, 0, frameWorld(), "  | front end");
    if (++m_frontEndFrames >= m_options.maxFrontEndFrames) {
        std::fprintf(stderr, "zok: the screens did not reach a level ready to play in %u frames (screen %s)\n",
                     m_frontEndFrames, screenText().c_str());
        return false;
    }
    return true;
}

void LevelRoad::enablePadTaskWithoutMenu() {
    // The main menu enables the controllers' task when its world is loaded;
    // a boot to a map never shows it. (Enabling it again would wake a task
    // waiting behind its message.)
    if (!m_screens || m_screens->menuStates().empty())
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->enablePadTask();
}

void LevelRoad::reportPlacement() {
    // The game manager places the players at the level's checkpoint once the
    // map is loaded: reported on the first frame a checkpoint is current.
    const GameManager* game = GameManager::instance();
    Actor* actor = nullptr;
    heroOfPlayer0(&actor);
    if (m_placementReported || !m_levelReported || !game || !actor || !game->getCurrentCheckpointRef().isValid())
        return;
    m_placementReported = true;
    std::printf("zok: player 0's hero placed at (%.2f, %.2f)\n", double(actor->getPos().x), double(actor->getPos().y));
    std::printf("zok:   by the game manager at %s, frame %u\n", game->getCheckpointText().cStr(),
                Singletons::m_this.getFrameCount());
}

// Once, a second and a half into the level: how the level's title, a line of
// white letters at the top centre, reads in the last frame drawn.
void LevelRoad::reportTitleInk() {
    const GXHostFrame f = GXHostLastFrame();
    if (m_titleInkReported || !m_titleInkFrom || Singletons::m_this.getFrameCount() < m_titleInkFrom || !f.rgba)
        return;
    m_titleInkReported = true;
    const TextInk ink = measureTextInk(f, f.width * 3 / 8, 0, f.width * 5 / 8, f.height / 12);
    if (!ink.found) {
        std::printf("zok: the level's title: no light pixels in the top centre of frame %u\n", f.number);
        return;
    }
    std::printf("zok: the level's title in frame %u at (%u, %u) to (%u, %u): ink %u%% of its box, %.2f strokes a "
                "column\n",
                f.number, ink.x0, ink.y0, ink.x1, ink.y1, ink.inkPercent, double(ink.strokesPerColumn));
}

// At the road's end: in the last frame drawn, how far below the shirt of
// the hero at the middle of the view (the one the camera follows) the ground
// begins, his legs' length when he stands on it.
void LevelRoad::reportStanding() {
    const GXHostFrame f = GXHostLastFrame();
    if (!f.rgba)
        return;
    const StandingGap gap = measureStandingGap(f, f.width * 3 / 8, f.width * 5 / 8);
    if (gap.found)
        std::printf("zok: in the last frame drawn (%u) the ground begins %u row(s) below the hero's shirt (column %u, "
                    "row %u)\n",
                    f.number, gap.rowsToGround, gap.column, gap.shirtBottom);
    else
        std::printf("zok: in the last frame drawn (%u) no hero stands over the ground at the middle\n", f.number);
}

void LevelRoad::heroListens() {
    // The gameplay screen takes the players' input once the level shows:
    // until then the hero hears nothing, so the press that ends the logo
    // screen does not reach it.
    Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!hero || hero->m_listenerRegistered)
        return;
    hero->addListener();
    std::printf("zok: player 0's hero listens to the controllers from frame %u\n", Singletons::m_this.getFrameCount());
}

namespace {

// The program runs on the console's adapters: the logo screen and the
// home-button menu are members of its system adapter.
SystemAdapter_WII* wiiSystem() { return static_cast<SystemAdapter_WII*>(TemplateSingleton<SystemAdapter>::instance()); }

// The console language's logo pictures that the disc lacks, each after a
// space: the logo screen is skipped without them.
std::string missingLogoPictures() {
    std::string missing;
    for (u32 i = 0; i < 2; ++i) {
        String8 name;
        SystemAdapter_SplashScreen::getPictureName(SCGetLanguage(), i, name);
        if (report::discFileState(name.cStr() + 1) == report::DiscFile::Missing)
            missing += std::string(" ") + (name.cStr() + 1);
    }
    return missing;
}

} // namespace

void LevelRoad::followScreens() {
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const u32 frame = Singletons::m_this.getFrameCount();
    // The screens and the main menu's states as the screens told them.
    if (!m_screens)
        m_screens = new LevelRoadScreens();
    m_screens->printChanges();
    GameScreenBase* screen = game->getCurrentGameScreen();
    const auto* gameplay = DynamicCast<Bor_GameScreen_Gameplay>(screen);
    const auto* worldMap = DynamicCast<Bor_GameScreen_WorldMap>(screen);
    const i32 joined = gameplay ? gameplay->getLastJoined() : worldMap ? worldMap->getLastJoined() : -1;
    if (joined >= 0) {
        roadplayers::joined(u32(joined));
        std::printf("zok: player %d joined at frame %u: %u of 4 active\n", joined, frame, game->getNumActivePlayers());
    }
    // The system message on screen: a line when one shows and when it goes.
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    const TRCMessage_Base* message = trc && trc->isDisplayingError() ? trc->getCurrentMessage() : nullptr;
    const int context = message ? int(message->m_errorContext) : -1;
    if (context != m_shownContext) {
        if (m_shownContext >= 0)
            std::printf("zok: system message %d closed at frame %u\n", m_shownContext, frame);
        if (context >= 0) {
            ++m_messageCount;
            m_messagesShown += (m_messagesShown.empty() ? "" : " -> ") + std::to_string(context);
            std::printf("zok: system message %d shown at frame %u: page %s\n", context, frame,
                        message->m_menuName.cStr());
        }
        m_shownContext = context;
    }
    // The player field of the page on screen (its text while the message
    // is up), and again once the message has gone.
    if (const UIMenuManager* menus = UIMenuManager::instance()) {
        if (message)
            m_playerFieldPage = message->m_menuName.cStr();
        const UIComponent* field = m_playerFieldPage.empty()
                                       ? nullptr
                                       : menus->getUIComponentFromID(StringID(m_playerFieldPage.c_str()),
                                                                     StringID(Bor_TRCHelper::PlayerFieldId));
        if (field && message && !field->getText().isEmpty()) {
            m_playerFieldShown = field->getText().cStr();
            m_playerFieldCleared = false;
        } else if (field && !message && !m_playerFieldShown.empty()) {
            m_playerFieldCleared = field->getText().isEmpty();
        }
    }
    // A pause with its menu (a screen change pauses without one).
    const bool paused = game->isInPause() != 0 && game->isPausedWithMenu() != 0;
    if (paused != m_wasPaused) {
        m_wasPaused = paused;
        if (paused) {
            ++m_pausesOpened;
            const UIMenuManager* menus = UIMenuManager::instance();
            const StringID page = menus ? menus->getPageAt(2) : StringID::Invalid;
            const UIMenu* menu = menus && page.isValid() ? menus->getMenu(page) : nullptr;
            std::printf("zok: pause opened at frame %u: page %s\n", frame, menuName(menu).c_str());
        } else {
            ++m_pausesClosed;
            std::printf("zok: pause closed at frame %u\n", frame);
        }
    }
}

void LevelRoad::reportHomeMenu() {
    SystemAdapter_WII* system = wiiSystem();
    if (!system)
        return;
    const SystemAdapter_HomeButton& home = system->getHomeButton();
    if (home.getOpenFailures() != m_homeFailures) {
        m_homeFailures = home.getOpenFailures();
        // The menu stages its files on the storage: without a folder for it
        // they have nowhere to go.
        std::string hint;
        const char* nand = HostGetConfig()->nandRoot;
        struct stat st;
        if (home.getOpenFailure() == SystemAdapter_HomeButton::Open_FilesMissing && !home.isStaged()) {
            if (!nand || !*nand)
                hint = " (the run has no storage folder: give --nand DIR)";
            else if (stat(nand, &st) != 0 || !S_ISDIR(st.st_mode))
                hint = std::string(" (--nand \"") + nand + "\" is not a folder)";
        }
        std::printf("zok: Home pressed at frame %u, but the home-button menu could not open: %s%s\n",
                    Singletons::m_this.getFrameCount(), home.getOpenFailureText(), hint.c_str());
    }
    if (home.getOpenings() == m_homeOpenings)
        return;
    std::printf("zok: the home-button menu opened at frame %u and closed after %u frame(s) drawn%s\n",
                Singletons::m_this.getFrameCount(), home.getMenuFrames() - m_homeFrames,
                home.wasClosedByGate() ? ", at the frame limit" : "");
    m_homeOpenings = home.getOpenings();
    m_homeFrames = home.getMenuFrames();
}

void LevelRoad::reportLoadingScreen() {
    // The game manager takes the loading screen down once the map it loads
    // is ready (the loading screen drew through the main camera at its own
    // depth; the camera director puts the camera back next frame).
    LoadingScreen* screen = LoadingScreen::instance();
    const bool shown = screen && screen->isShown();
    if (m_loadingScreenShown && !shown)
        std::printf("zok: the map's world is current: loading screen down\n");
    m_loadingScreenShown = shown;
}

void LevelRoad::keepFirstLevelLines() {
    if (m_firstLevelLeft)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!DynamicCast<Bor_GameScreen_Gameplay>(screen) || !hero) {
        // A loading screen waiting to switch to its loading map leaves the
        // level current, its hero in the frame lines: not left yet.
        if (hero)
            return;
        // The level is left once its lines were kept; the displays' tally
        // counts frame lines, the level's last one included.
        m_firstLevelLeft = !m_levelPunches.empty();
        if (m_firstLevelLeft)
            m_levelDisplays = demodisplaysreport::reportText();
        return;
    }
    char line[256];
    std::snprintf(line, sizeof(line), "hero punches: released %u, hits %s %u %s %u, crush level %u",
                  hero->m_stateHitRelease.m_releasedCount + hero->m_statePunchComboMitraille.m_releasedCount,
                  s_plankHits.name, s_plankHits.hits, s_triggerHits.name, s_triggerHits.hits,
                  hero->m_stateHitRelease.m_lastCrushLevel);
    m_levelPunches = line;
    m_levelCreatures = demoCreatureReportText(resolveWorld(m_first)).cStr();
    m_levelEnds = demoEndsReportText(resolveWorld(m_first)).cStr();
    m_levelGlets = demoGletsReportText().cStr();
    m_levelBubbles = demoBubblesReportText(resolveWorld(m_first)).cStr();
    m_levelMusic = DemoMusic::getClosingText().cStr();
    std::snprintf(line, sizeof(line), "hero wall slides %u, glides %u; bounce to layer %u, players carried %u",
                  hero->m_stateWallSlide.m_slideCount, hero->m_stateHelicopter.m_glideCount,
                  game->m_seqBounceToLayer.m_startCount, game->m_seqBounceToLayer.m_carriedTotal);
    m_levelSlides = line;
    // The hero in water, on swings and in dances (the later level's are
    // added at the end).
    m_levelSwims[0] = hero->m_stateSwimIdle.m_swimCount;
    m_levelSwims[1] = hero->m_stateSwing.m_swingCount;
    m_levelSwims[2] = hero->m_stateSnapDance.m_danceCount;
    m_levelSwimsKept = true;
    m_levelDisplays = demodisplaysreport::reportText();
}

void LevelRoad::keepLaterLevelCounts() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    if (!m_firstLevelLeft || !hero || !game || !DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()))
        return;
    m_laterSwims[0] = hero->m_stateSwimIdle.m_swimCount;
    m_laterSwims[1] = hero->m_stateSwing.m_swingCount;
    m_laterSwims[2] = hero->m_stateSnapDance.m_danceCount;
}

bool LevelRoad::afterFrame(const FrameDriver& driver) {
    if (m_stage != Stage_NotStarted && m_stage != Stage_Over) {
        reportLoadingScreen();
        reportHomeMenu();
        DemoSaveRoad::afterFrame();
        democheckpointsreport::afterFrame(currentMapWorld());
        demofriendsreport::afterFrame(currentMapWorld());
        DemoLevelEnd::afterFrame();
        followScreens();
        if (m_levelReported) {
            joinDemoPartners();
            // A level entered later (from the world map) spawns its own
            // hero: it listens once its gameplay screen is ready, as the
            // first level's does.
            const GameManager* game = GameManager::instance();
            const auto* gameplay = game ? DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()) : nullptr;
            if (gameplay && gameplay->isReady())
                heroListens();
        }
        reportPlacement();
        // The players' heroes' updates in the frames of a level played.
        if (m_stage >= Stage_LevelFrames && m_stage <= Stage_Script)
            if (const GameManager* game = GameManager::instance())
                if (DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()))
                    roadplayers::countHeroUpdates();
        // The hero's sounds are counted every frame, the logo screen's too
        // (its lines are printed only now and then): a sound is gone from
        // its component a frame or two after it ends.
        Actor* hero = nullptr;
        heroOfPlayer0(&hero);
        DemoSounds::update(nullptr, hero);
        demoCreatureStep();
        demoGletsStep(resolveWorld(m_first));
        keepFirstLevelLines();
        keepLaterLevelCounts();
        reportTitleInk();
        if (!m_musicReported && DemoMusic::isLoaded()) {
            std::printf("zok: %s\n", DemoMusic::getReportText().cStr());
            m_musicReported = true;
        }
    }
    switch (m_stage) {
    case Stage_NotStarted:
    case Stage_Over:
        return true;
    case Stage_FirstLoad:
        m_stage = Stage_Logos;
        [[fallthrough]];
    case Stage_Logos: {
        SystemAdapter_WII* system = wiiSystem();
        if (system && system->isInSplashScreen()) {
            const SystemAdapter_SplashScreen& logos = system->getSplashScreen();
            m_picturesShown |= 1u << (logos.getCurrent() & 1u);
            // A line when the phase, the picture or the hero's state changes,
            // and every 30th frame.
            const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
            const char* heroState = hero ? heroStateName(*hero) : "";
            const bool heroChanged = std::strcmp(heroState, m_logoHeroState) != 0;
            m_logoHeroState = heroState;
            if (logos.getPhase() != m_logoPhase || logos.getCurrent() != m_logoPicture || heroChanged ||
                m_logoFrames % 30 == 0) {
                const std::string tail = "  | logos: " + std::string(logos.getReportText().cStr());
                printFrame(driver, 0, frameWorld(), tail.c_str());
            }
            m_logoPhase = logos.getPhase();
            m_logoPicture = logos.getCurrent();
            if (++m_logoFrames >= m_options.maxLogoFrames) {
                std::fprintf(stderr, "zok: the logo screen did not end in %u frames\n", m_logoFrames);
                return fail();
            }
            break;
        }
        if (m_picturesShown)
            std::printf("zok: the logo screen ended after %u frame(s); pictures shown:%s%s\n", m_logoFrames,
                        m_picturesShown & 1u ? " 0" : "", m_picturesShown & 2u ? " 1" : "");
        else if (system && system->getSplashScreen().hasDamagedPicture())
            std::printf("zok: no logo screen (a picture does not read, named on stderr)\n");
        else
            std::printf("zok: no logo screen (its pictures are not on the disc:%s)\n", missingLogoPictures().c_str());
        if (!m_intro)
            m_intro = new IntroMovie(m_options.dvdErrorAt);
        m_stage = Stage_Intro;
        [[fallthrough]];
    }
    case Stage_Intro:
        if (m_intro && !m_intro->hasPlayed()) {
            // A system message up (the damaged-save message of the start-up,
            // which the logo screen held back) is answered first: the
            // movie would cover its page.
            const TRCManagerAdapter* trc = TRCManagerAdapter::get();
            if (const TRCMessage_Base* message = trc ? trc->getCurrentMessage() : nullptr) {
                if (m_introHeldFrames == 0)
                    std::printf("zok: movie intro: held while system message %d is up\n", int(message->m_errorContext));
                if (m_introHeldFrames++ % 30 == 0)
                    printFrame(driver, 0, frameWorld(), "  movie intro held");
                // The front end's frames: a message nobody answers fails the
                // road as screens that never reach a level do.
                if (++m_frontEndFrames >= m_options.maxFrontEndFrames) {
                    std::fprintf(stderr, "zok: system message %d was not answered in %u frames\n",
                                 int(message->m_errorContext), m_frontEndFrames);
                    return fail();
                }
                break;
            }
            m_intro->play();
            if (m_intro->isPlaying()) {
                printFrame(driver, 0, frameWorld(), m_intro->frameField().c_str());
                break;
            }
        }
        if (m_intro && m_intro->isPlaying()) {
            m_intro->afterFrame(driver.getLastDt(), Singletons::m_this.getFrameCount());
            printFrame(driver, 0, frameWorld(), m_intro->frameField().c_str());
            if (m_intro->isPlaying())
                break;
        }
        // The screens under the movie show from here on.
        WPADHostMark("movie intro ended");
        m_stage = Stage_FrontEnd;
        [[fallthrough]];
    case Stage_FrontEnd: {
        if (!frontEndFrame(driver))
            return fail();
        const Bor_GameScreen_Gameplay* gameplay =
            DynamicCast<Bor_GameScreen_Gameplay>(GameManager::instance()->getCurrentGameScreen());
        if (!gameplay || !gameplay->isReady())
            break;
        std::printf("zok: the gameplay screen is ready at frame %u: the level plays\n",
                    Singletons::m_this.getFrameCount());
        m_titleInkFrom = Singletons::m_this.getFrameCount() + 90;
        // The movers' updates are counted from the level's first frame: a
        // run without controllers sees the "controller missing" message
        // pause the level a few frames in.
        m_stage = Stage_LevelFrames;
        m_stageFrames = 0;
        m_updatesBefore = DemoMoverComponent::s_totalUpdates;
        printFrame(driver, 1, resolveWorld(m_first), "");
        ++m_stageFrames;
        break;
    }
    case Stage_LevelFrames:
        printFrame(driver, 1, resolveWorld(m_first), "");
        if (++m_stageFrames < m_options.levelFrames)
            break;
        m_stage = Stage_TexturesInFlight;
        m_stageFrames = 0;
        if (measure(resolveWorld(m_first)).pending == 0 && playScript(driver))
            return true;
        break;
    case Stage_TexturesInFlight:
        // The loading thread may still hold textures in flight: frames go on
        // until none is pending (within the loading limit), so the report
        // counts every read and every failure, however fast the frames ran.
        printFrame(driver, 1, resolveWorld(m_first), "  | textures in flight");
        if (measure(resolveWorld(m_first)).pending == 0 || ++m_stageFrames >= m_options.maxLoadingFrames) {
            if (playScript(driver))
                return true;
            break;
        }
        m_pacer->waitForLoading();
        return false;
    case Stage_Script:
        printFrame(driver, 1, resolveWorld(m_first), "");
        if (playScript(driver))
            return true;
        break;
    }
    m_pacer->wait();
    return false;
}

namespace {

// Player 0's hero stands on an edge (true without a hero: nothing to wait for).
// On the ground and done punching (a crush that has landed still plays its
// impact).
bool heroOnGround() {
    const Bor_PlayerControllerComponent* hero = heroOfPlayer0();
    const StickToPolylinePhysComponent* mover = hero ? hero->getCharacterPhys() : nullptr;
    if (!hero)
        return true;
    const PlayerControllerState* state = hero->getCurrentState();
    if (state && state->IsClassCRC(StateHitBase::GetClassCRCStatic()))
        return false;
    return mover && mover->getStickedPolyline() && mover->getStickedEdge();
}

} // namespace

bool LevelRoad::playScript(const FrameDriver& driver) {
    m_stage = Stage_Script;
    if (m_options.played)
        return false; // until the power button or the frame limit
    // Without a script (or one whose events all lie at its start) there is
    // nothing to wait for.
    if (WPADHostScriptEndMs() != 0 && !WPADHostScriptDone())
        return false;
    if (!m_scriptPlayedOut && WPADHostScriptEndMs())
        std::printf("zok: the controllers' script has played out by frame %u\n", Singletons::m_this.getFrameCount());
    m_scriptPlayedOut = true;
    if (heroOnGround()) {
        reportStanding();
        return finish(driver);
    }
    if (++m_scriptWaitFrames >= m_options.maxScriptWaitFrames) {
        std::printf("zok: the hero was not on the ground %u frames after the controllers' script had played out\n",
                    m_scriptWaitFrames);
        return finish(driver);
    }
    return false;
}

namespace {

// The sections' closing lines of that place, each after "zok: ".
void printSectionLines(demosections::Place place) {
    std::vector<std::string> lines;
    demosections::report(place, {nullptr, &lines, nullptr, nullptr});
    for (const std::string& line : lines)
        std::printf("zok: %s\n", line.c_str());
}

} // namespace

// Called from the frame's end, before the driver counts the frame as run.
bool LevelRoad::finish(const FrameDriver& driver) {
    m_levelUpdates = DemoMoverComponent::s_totalUpdates - m_updatesBefore;
    m_stage = Stage_Over;
    const u32 failedResources = report::printLoadFailures();
    std::printf("zok: %u frames run, %u drawn; mover updates in the level: %u;\nzok:   sprite draws %u, texture quads "
                "%u, patch meshes drawn %u; textures read %u, failed "
                "%u; resources failed %u\n",
                driver.getFramesRun() + 1, driver.getFramesDrawn(), m_levelUpdates, DemoSpriteComponent::s_totalDraws,
                TextureGraphicComponent::s_totalQuads, AnimDraw::s_meshesDrawn, DemoTexture::getLoadedCount(),
                DemoTexture::getFailedCount(), failedResources);
    // The boot table's step, and the frame rate the system adapter measures over the presented frames
    // (on the virtual clock with --frames-out: the display's).
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    std::printf("zok:   boot at step %u; %.1f fps presented; home-button menu opened %u time(s)\n",
                BootLoader::getStep(), system ? double(system->getfPs()) : 0.0, m_homeOpenings);
    // The title's font: the glyph quads it drew, the texts it built and
    // those it redrew from its cache.
    std::printf("zok:   title queued %u time(s); glyph quads drawn %u; font cache builds %u, reuses %u\n",
                DemoScreenFxComponent::s_titles, DemoScreenFxComponent::s_glyphQuads,
                DemoScreenFxComponent::s_cacheBuilds, DemoScreenFxComponent::s_cacheReuses);
    DemoScreenFxComponent::clearFontTotals();
    // The drifters' flip-books: the cells drawn and the steps between them.
    std::printf("zok:   flip-book quads drawn %u, cell steps %u\n", AtlasAnimationComponent::s_totalQuads,
                AtlasAnimationComponent::s_totalSteps);
    if (m_intro)
        std::printf("zok: %s\n", m_intro->reportLine().c_str());
    std::printf("zok: sounds played: %s%s\n", DemoSounds::getPlayedText().cStr(), demoseqreport::soundsText().c_str());
    DemoSaveRoad::report();
    std::printf("zok: screens reached: %s\n", m_screens ? m_screens->screensReached().c_str() : "");
    if (m_screens && !m_screens->menuStates().empty())
        std::printf("zok:   main menu states: %s\n", m_screens->menuStates().c_str());
    std::printf("zok:   pauses opened %u, closed %u; players joined %u\n", m_pausesOpened, m_pausesClosed,
                roadplayers::joinedCount());
    std::printf("zok:   join sounds %u\n", Bor_ScoreGletAIComponent::s_joinSoundsPlayed);
    Bor_ScoreGletAIComponent::s_joinSoundsPlayed = 0;
    std::printf("zok: %s\n", partnerJoinsReport().c_str());
    std::printf("zok:   system messages shown %u: %s\n", m_messageCount,
                m_messagesShown.empty() ? "none" : m_messagesShown.c_str());
    std::printf("zok:   system messages: %u shown, player field \"%s\"%s\n", m_messageCount, m_playerFieldShown.c_str(),
                m_playerFieldCleared ? ", cleared" : "");
    std::printf("zok: %s\n", DemoLevelEnd::reportText().c_str());
    std::printf("zok: %s\n", democheckpointsreport::reportText().c_str());
    // Every tween set that became current, over both worlds.
    std::printf("zok:   tween sets played %u\n", TweenComponent::s_setsPlayed);
    // (The first level's lines as kept when the road has gone on past it.)
    keepFirstLevelLines();
    if (!m_levelPunches.empty())
        std::printf("zok: %s\n", m_levelPunches.c_str());
    // The hero's hurts: "zok: hero hits 1, deaths 0", then who revived it or
    // the checkpoint restore asked for.
    {
        char revived[48] = "";
        if (s_hurts.revivedBy >= 0)
            std::snprintf(revived, sizeof(revived), ", revived by player %d", int(s_hurts.revivedBy));
        else if (s_hurts.restores && s_sequences.done[0])
            std::snprintf(revived, sizeof(revived), ", restored at the checkpoint");
        else if (s_hurts.restores)
            std::snprintf(revived, sizeof(revived), ", restore at the checkpoint asked");
        std::printf("zok: hero hits %u, deaths %u%s\n", s_hurts.hits, s_hurts.deaths, revived);
        s_hurts = HeroHurtTally();
    }
    // The pedestal section's: "zok: pedestal: p0 on p1 N frames".
    if (s_pedestal.spot)
        std::printf("zok: pedestal: p0 on p1 %u frames\n", s_pedestal.frames);
    s_pedestal = PedestalTally();
    s_layersPlacedFor = ObjectRef();
    // The co-op hang climb's: "zok: co-op hang: p1 on p0 N frames, climbs
    // past him 1", for each player who hung from another.
    for (u32 i = 0; i < 4 && (s_coopHang.spot || s_coopHang.seen); ++i)
        if (s_coopHang.frames[i] != 0 || (s_coopHang.spot && i == 1))
            std::printf("zok: co-op hang: p%u on p%u %u frames, climbs past him %u\n", i, s_coopHang.partner[i],
                        s_coopHang.frames[i], s_coopHang.climbs[i]);
    s_coopHang = CoopHangTally();
    // The transitions the road followed: runs started, and those that ran
    // their course.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        std::printf("zok: sequences: restore after death %u (done %u), checkpoint cut-scene %u (done %u), teleport "
                    "cheat %u (done %u)\n",
                    game->m_seqRestoreDeath.m_startCount, s_sequences.done[0], game->m_seqCheckpoint.m_startCount,
                    s_sequences.done[1], game->m_seqTeleportCheat.m_startCount, s_sequences.done[2]);
    // The world map's unlock and the end of the game: runs that ran their
    // course, and whether the credits level is the current one.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        std::printf("zok: world-map unlock done %u, end of the game done %u, credits level %s\n", s_sequences.done[3],
                    s_sequences.done[4],
                    game->getCurrentLevelTag() == GameIds::CreditsLevelTag ? "current" : "not current");
    s_sequences = SequenceTally();
    std::printf("zok: %s\n", m_levelCreatures.empty() ? demoCreatureReportText(resolveWorld(m_first)).cStr()
                                                      : m_levelCreatures.c_str());
    std::printf("zok: %s\n",
                m_levelEnds.empty() ? demoEndsReportText(resolveWorld(m_first)).cStr() : m_levelEnds.c_str());
    std::printf("zok: %s\n", demoAttackersReportText().cStr());
    std::printf("zok: %s\n", demoCageReportText().cStr());
    std::printf("zok: %s\n", demoScoreDisplayReportText().cStr());
    std::printf("zok: %s\n", demoOverlaysReportText().c_str());
    std::printf("zok: %s\n", m_levelGlets.empty() ? demoGletsReportText().cStr() : m_levelGlets.c_str());
    std::printf("zok: %s\n", demohudreport::reportText().c_str());
    if (const std::string bubbles = demohudreport::bubblesText(); !bubbles.empty())
        std::printf("zok: %s\n", bubbles.c_str());
    std::printf("zok: %s\n",
                m_levelBubbles.empty() ? demoBubblesReportText(resolveWorld(m_first)).cStr() : m_levelBubbles.c_str());
    // The wall slides and glides of player 0's hero, and the throws onto
    // another layer with the players they carried.
    if (!m_levelSlides.empty())
        std::printf("zok: %s\n", m_levelSlides.c_str());
    // Over both levels: "zok: hero swims 1, swings 1, dances 1".
    if (m_levelSwimsKept)
        std::printf("zok: hero swims %u, swings %u, dances %u\n", m_levelSwims[0] + m_laterSwims[0],
                    m_levelSwims[1] + m_laterSwims[1], m_levelSwims[2] + m_laterSwims[2]);
    std::printf("zok: %s\n", scriptedExitReport().c_str());
    std::printf("zok: %s\n", scriptedJumpReport().c_str());
    s_scripted = ScriptedStatesTally();
    std::printf("zok: %s\n", demoAIReportLine().c_str());
    // The sections' counts (app/demo/DemoSectionReport.h).
    printSectionLines(demosections::Place::ClosingCounts);
    // The sleeping stretches over both worlds, and the friends to rescue.
    std::printf("zok:   pause zones: woken %u, slept %u; rescue registry %u\n", Bor_PauseActorComponent::s_wokenTotal,
                Bor_PauseActorComponent::s_sleptTotal,
                Bor_AIRescueManager::instance() ? Bor_AIRescueManager::instance()->getActorCount() : 0u);
    std::printf("zok: %s\n", demotrajreport::reportText().c_str());
    demotrajreport::clear();
    std::printf("zok: %s\n", demoseqreport::reportText().c_str());
    demoseqreport::clear();
    std::printf("zok: %s\n", demobuddyreport::reportText().c_str());
    demobuddyreport::clear();
    std::printf("zok: %s\n", demofriendsreport::reportText().c_str());
    demofriendsreport::clear();
    std::printf("zok: %s\n",
                m_levelDisplays.empty() ? demodisplaysreport::reportText().c_str() : m_levelDisplays.c_str());
    demodisplaysreport::clear();
    std::printf("zok: %s\n", demobramblereport::reportText().c_str());
    std::printf("zok: %s\n", demobramblereport::anchorsText().c_str());
    demobramblereport::clear();
    std::printf("zok: %s\n", cameraLimitsReport().c_str());
    std::printf("zok: %s\n", demowmreport::reportText().c_str());
    std::printf("zok: %s\n", demowmreport::footpathReportText().c_str());
    std::printf("zok: %s\n", demowmreport::progressReportText().c_str());
    std::printf("zok: %s\n", demowmreport::stargateReportText().c_str());
    std::printf("zok: %s\n", starGateReportText().c_str());
    if (const std::string gate = demowmreport::gateReportText(); !gate.empty())
        std::printf("zok: %s\n", gate.c_str());
    demowmreport::clear();
    demohudreport::clear();
    // The sections' lines (app/demo/DemoSectionReport.h).
    printSectionLines(demosections::Place::ClosingSections);
    std::printf("zok: %s\n", sceneSettingsReport().c_str());
    DemoSounds::clear();
    if (!m_musicReported)
        std::printf("zok: %s\n", DemoMusic::getReportText().cStr());
    std::printf("zok: %s\n", m_levelMusic.empty() ? DemoMusic::getClosingText().cStr() : m_levelMusic.c_str());
    std::printf("zok: %s\n", DemoMusic::getSyncText().cStr());
    std::printf("zok: %s\n", DemoMusic::stopAtLevelEnd().cStr());
    DemoMusic::release();
    // The level was played when the players' heroes updated in it (the
    // demo's movers are in the demo level only).
    m_result = 1;
    const u32 heroUpdates = roadplayers::heroUpdates();
    std::printf("zok:   player heroes' updates in the levels: %u\n", heroUpdates);
    if (heroUpdates == 0) {
        std::printf("zok: the players' heroes did not update in the level\n");
        std::fprintf(stderr, "zok: the players' heroes did not update in the level\n");
    } else if (failedResources) {
        std::fprintf(stderr, "zok: %u resource file(s) failed to read (named above)\n", failedResources);
    } else {
        m_result = 0;
    }
    roadplayers::clear();
    return true;
}

} // namespace ZOK
