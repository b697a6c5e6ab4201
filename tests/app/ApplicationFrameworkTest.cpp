// The program's start-up, frame steps and teardown, in-process: the Wii
// application framework started on the demo level (written here by the demo
// data tool's writers, without the logo pictures so that the logo screen ends
// at once), frames run by hand on the virtual clock, and the full teardown.
// The program's own global new and delete are linked in (its out-of-memory
// stop is a death test).
#include <gtest/gtest.h>

#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimManager.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sdk/ax/ax.h>
#include <sdk/dvd/DVDHost.h>
#include <sdk/dvd/dvd.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/hbm/hbm.h>
#include <sdk/host/HostConfig.h>
#include <sdk/host/HostMemory.h>
#include <sdk/nand/NANDHost.h>
#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/VIHost.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SystemAdapter_SplashScreen.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "adapters/wii/WiiPadServices.h"
#include "app/ApplicationFramework_WII.h"
#include "app/RecordReport.h"
#include "core/file/FileServer.h"
#include "core/file/LoadFailureLog.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/ObjectPath.h"
#include "core/memory/MEM_Manager.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/Versioning.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/ComponentShell.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFX_Zlist.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/CommandArgs.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/InitFactory.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraDirectorServices.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AtlasAnimationComponent.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/MoviePlayerComponent.h"
#include "engine/display/MusicControllerComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleGeneratorComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/EdgeFluid.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/TRCMessage.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/Scheduler.h"
#include "engine/world/World.h"
#include "engine/world/WorldFile.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_PersistentGameData.h"
#include "game/Bor_WorldFile.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/bosses/Bor_BossShells.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/demo/DemoAfterFx.h"
#include "game/demo/DemoCreature.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoSounds.h"
#include "game/demo/DemoZoneCounter.h"
#include "game/doors/Bor_DjembeFriezePlugin.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/registration/Bor_Registration.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"
#include "game/worldmap/Bor_WM_LevelSpotComponent.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "game/worldmap/Bor_WM_NewComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_ShowComponent.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/LightComponent.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornSingletonsServices.h"
#include "support/Bytes.h"
#include "support/SaveContent.h"
#include "tests/gameplay/services/GenericFactories.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoSystemFiles.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace apptest {

using namespace ZOK;
namespace fs = std::filesystem;

// The demo disc, written once per process, and the test's storage folder.
std::string g_disc;
std::string g_nand;

// Removes both (a death test's child leaves through _Exit).
void removeFolders() {
    std::error_code ec;
    fs::remove_all(g_nand, ec);
    fs::remove_all(g_disc, ec);
}

void writeDemoDisc() {
    char disc[] = "/tmp/zok_app_disc_XXXXXX";
    ASSERT_NE(mkdtemp(disc), nullptr);
    g_disc = disc;
    {
        // The writers' actors and scene take handles and ids.
        IdServer ids;
        ObjectIdServer objectIds;
        tools::DemoDataSummary summary;
        const bool written = tools::writeDemoData(g_disc, summary) && tools::writeDemoSystemFiles(g_disc);
        Pickable::registerAllModifiedInWorldCells();
        ASSERT_TRUE(written);
    }
    for (u32 i = 0; i < 2; ++i) {
        String8 name;
        SystemAdapter_SplashScreen::getPictureName(SC_LANG_ENGLISH, i, name);
        fs::remove(fs::path(g_disc) / (name.cStr() + 1));
    }
}

// The fuller level of the level benchmark (demo_data --players 4
// --creatures 50), written on first use, without the logo pictures.
std::string g_crowdDisc;
constexpr u32 CrowdCreatures = 50;

const std::string& crowdDisc() {
    if (!g_crowdDisc.empty())
        return g_crowdDisc;
    char disc[] = "/tmp/zok_app_crowd_XXXXXX";
    if (!mkdtemp(disc))
        return g_crowdDisc;
    IdServer ids;
    ObjectIdServer objectIds;
    tools::DemoDataSummary summary;
    tools::DemoCrowd crowd;
    crowd.players = 4;
    crowd.creatures = CrowdCreatures;
    const bool written =
        tools::writeDemoData(disc, summary, tools::DemoDamage::None, crowd) && tools::writeDemoSystemFiles(disc);
    Pickable::registerAllModifiedInWorldCells();
    if (written) {
        g_crowdDisc = disc;
        for (u32 i = 0; i < 2; ++i) {
            String8 name;
            SystemAdapter_SplashScreen::getPictureName(SC_LANG_ENGLISH, i, name);
            fs::remove(fs::path(g_crowdDisc) / (name.cStr() + 1));
        }
    }
    return g_crowdDisc;
}

// The start-up's own application, or one whose platform hooks a test
// replaces.
class TestApplication : public ApplicationFramework_WII {
public:
    // Registers the Wii renderer only when asked, and a system adapter
    // by name.
    TestApplication(bool renderer = true, const char* systemAdapter = "SystemAdapter_WII")
        : m_renderer(renderer), m_systemAdapter(systemAdapter) {}
    void initSystemAndGraphics(String const& platform) override {
        InitFactory* factory = InitFactory::getInstance();
        ASSERT_NE(factory, nullptr);
        if (m_renderer)
            factory->Register(String("GFXAdapter_WII"), InitFactory::Platform_WII);
        factory->Register(String(m_systemAdapter), InitFactory::Platform_WII);
    }

private:
    bool m_renderer;
    const char* m_systemAdapter;
};

class ProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (g_disc.empty())
            writeDemoDisc();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(g_disc, ec);
        g_disc.clear();
        if (!g_crowdDisc.empty())
            fs::remove_all(g_crowdDisc, ec);
        g_crowdDisc.clear();
    }
    void SetUp() override {
        ASSERT_FALSE(g_disc.empty());
        m_saved = *HostGetConfig();
        char nand[] = "/tmp/zok_app_nand_XXXXXX";
        ASSERT_NE(mkdtemp(nand), nullptr);
        m_nand = g_nand = nand;
        HostConfig* host = HostGetConfig();
        host->discRoot = g_disc.c_str();
        host->nandRoot = m_nand.c_str();
        host->controllerScript = nullptr;
        host->resourceThread = 1;
        host->language = SC_LANG_ENGLISH;
        // The main thread drives the clock, as the program's virtual clock.
        HostSetVirtualClock(1);
        HostSetClockDriver([] { VIHostRunDueRetraces(); });
        // The console's storage, disc, controllers and home-button menu start
        // afresh, as at power-on.
        NANDHostReset();
        DVDHostReset();
        WPADHostReset();
        HBMHostReset();
        TRCManagerAdapter_WII::resetExitRequest();
        DVDInit();
        GameplaySingletonsServices::install();
        SornSingletonsServices::install();
    }
    void TearDown() override {
        stop();
        SornSingletonsServices::uninstall();
        GameplaySingletonsServices::uninstall();
        VIHostReset();
        WPADHostReset();
        HostClearClockDriver();
        HostSetVirtualClock(0);
        HostRestoreConfig(&m_saved);
        std::error_code ec;
        fs::remove_all(m_nand, ec);
    }

    // The program's start-up with these options (";" between them).
    bool start(const char* options = "", ApplicationFramework* app = nullptr) {
        m_app.reset(app ? app : new TestApplication());
        // Without options the boot changes no screen: the tests load the
        // level themselves (the game's screens would switch it away).
        m_app->setCommandLine(String(*options ? options : "holdscreens=1"));
        return m_app->init(String("WII"), String(""), String(""));
    }
    // The full teardown: the loop never ran, so the exit code is 0.
    void stop() {
        if (!m_app)
            return;
        m_app->destroy();
        m_app.reset();
    }
    // One frame of the main loop, one retrace period later.
    void frame() {
        HostAdvanceTime(OS_TIMER_CLOCK / 60);
        VIHostRunDueRetraces();
        m_app->getFrameDriver().runFrame();
    }

    // The demo level loaded at once and made current, its loading screen
    // down; null when it did not load. The level's camera frames its first
    // walker, whose road (the zone, the lamps) the tests below watch.
    World* loadDemoLevelAtOnce() {
        WorldManager* worlds = WorldManager::instance();
        LoadInfo info;
        info.m_mapPath = Path(demo::ScenePath);
        const ObjectRef ref = worlds->createAndLoadWorld(info);
        World* world = static_cast<World*>(ref.getObject());
        if (!world || !world->getRootScene())
            return nullptr;
        worlds->switchToWorld(ref);
        if (LoadingScreen* screen = LoadingScreen::instance())
            screen->hide();
        const Scene& scene = *world->getRootScene();
        for (u32 i = 0; i < scene.getActors().size(); ++i)
            if (scene.getActors()[i]->getTemplatePathRef() == Path(demo::WalkerTemplatePath)) {
                if (CameraControllerManager* director = CameraControllerManager::instance())
                    director->registerSubject(scene.getActors()[i]->getRef(), 0.f, 1, 1, 0);
                break;
            }
        return world;
    }

    Singletons& record() { return Singletons::m_this; }
    EngineConfig& config() { return *Singletons::m_this.m_config; }

    std::unique_ptr<ApplicationFramework> m_app;
    HostConfig m_saved;
    std::string m_nand;
};

// ---- start-up ----

TEST_F(ProgramTest, StartUpFillsTheRecordAndItsOneConfiguration) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    EXPECT_STREQ(m_app->getInitFailure(), "");
    Singletons& s = record();
    ASSERT_NE(s.m_config, nullptr);
    EXPECT_EQ(ApplicationFramework::getConfig(), s.m_config);
    const std::string title = "Kobalt Framework WII " +
                              std::string(String8(ApplicationFramework::getVersion().cStr()).cStr()) + " - port:1001";
    EXPECT_STREQ(String8(config().title.cStr()).cStr(), title.c_str());
    EXPECT_EQ(config().soundFreeEnabled, 1u);
    EXPECT_EQ(config().trcEnabled, 1u);

    // Managers of the start-up and of the record.
    EXPECT_NE(s.m_metronomeManager, nullptr);
    EXPECT_EQ(MetronomeManager::instance(), s.m_metronomeManager);
    EXPECT_NE(s.m_rewardManager, nullptr);
    EXPECT_NE(Scheduler::m_Instance, nullptr);
    ASSERT_NE(CheatManager::instance(), nullptr);
    EXPECT_EQ(s.m_cheatManager, CheatManager::instance()) << "the record keeps the game's cheat manager";
    EXPECT_EQ(s.m_fileServer->getCookedDataFlag(), 1u);
    EXPECT_EQ(s.m_resourceManager->getSkipTimestamp(), 1);
    ASSERT_NE(s.m_systemAdapter, nullptr);
    EXPECT_FALSE(static_cast<SystemAdapter_WII*>(s.m_systemAdapter)->isTimerStopped());
    EXPECT_FALSE(s.m_systemAdapter->isSilent());
    EXPECT_TRUE(s.m_systemAdapter->isAutoFocus());
    ASSERT_NE(CameraControllerManager::instance(), nullptr);
    EXPECT_FALSE(CameraControllerManager::instance()->isCheatDezoomMax());
    EXPECT_EQ(CheatManager::instance()->m_playerNoDamage, 0u);
    // The sound engine's bridge, made by the record through the sound
    // services, started by the sound adapter (the console's stereo).
    ASSERT_NE(s.m_sornInterface, nullptr);
    EXPECT_EQ(SornInterface::instance(), s.m_sornInterface);
    EXPECT_TRUE(s.m_sornInterface->isLowLevelAudioRunning());
    ASSERT_NE(sorn::EngineInitializer::singleton(), nullptr);
    EXPECT_FALSE(sorn::EngineInitializer::singleton()->isMonoOutput());
    EXPECT_EQ(sorn::EngineInitializer::singleton()->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, 2),
              36608u);

    // The closing report names each manager of the record.
    const std::vector<RecordManager> managers = listRecordManagers();
    auto exists = [&](const char* name) {
        for (const RecordManager& m : managers)
            if (std::string(m.name) == name)
                return m.exists ? 1 : 0;
        return -1;
    };
    EXPECT_EQ(exists("metronome manager"), 1);
    EXPECT_EQ(exists("system-message manager"), 1);
    EXPECT_EQ(exists("save adapter"), 1);
    EXPECT_EQ(exists("cheat manager"), 1);
    EXPECT_EQ(exists("animation manager"), 1);
    EXPECT_EQ(exists("sound-engine interface"), 1);
    EXPECT_EQ(AnimManager::instance(), s.m_animManager);
    // Dependency files prefetch through the animation dependencies.
    EXPECT_EQ(PrefetchFactory::getCallback(String("dep")), &PrefetchDep);
    const std::string report = recordReport();
    EXPECT_NE(report.find("zok: record managers up ("), std::string::npos) << report;
    EXPECT_NE(report.find("zok: record managers missing ("), std::string::npos) << report;
    EXPECT_NE(report.find("animation manager"), std::string::npos) << report;

    // The full teardown releases the bridge and the sound engine with it.
    stop();
    EXPECT_EQ(SornInterface::instance(), nullptr);
    EXPECT_EQ(sorn::EngineInitializer::singleton(), nullptr);
    EXPECT_EQ(sorn::AudioCallbackManager::singleton(), nullptr);
}

TEST_F(ProgramTest, OptionsLandInTheRecordsConfigurationAndItsManagers) {
    ASSERT_TRUE(start("nologos=1;notrc=1;norewards=1;waitvbl=0;no_warnings=1;no_soundfree=1;silent=1;"
                      "disableautofocus=1;camera_maxdezoom=1;player_nodamage=1"))
        << m_app->getInitFailure();
    EXPECT_EQ(config().logosEnabled, 0u);
    EXPECT_EQ(config().trcEnabled, 0u);
    EXPECT_EQ(config().rewardsEnabled, 0u);
    EXPECT_EQ(config().waitVBL, 0u);
    EXPECT_EQ(config().noWarnings, 1u);
    EXPECT_EQ(config().soundFreeEnabled, 0u);
    EXPECT_TRUE(record().m_systemAdapter->isSilent());
    EXPECT_FALSE(record().m_systemAdapter->isAutoFocus());
    EXPECT_TRUE(CameraControllerManager::instance()->isCheatDezoomMax());
    EXPECT_EQ(CheatManager::instance()->m_playerNoDamage, 1u);
    // "notrc=1": the system-message manager is not started.
    ASSERT_NE(record().m_trcAdapter, nullptr);
    EXPECT_FALSE(record().m_trcAdapter->isEnabled());
    EXPECT_EQ(record().m_trcAdapter->getTaskCount(), 0u);
}

TEST_F(ProgramTest, TheSystemMessageManagerStartsWithItsPadTaskAndThePadsAskIt) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    auto* trc = static_cast<TRCManagerAdapter_WII*>(record().m_trcAdapter);
    ASSERT_NE(trc, nullptr);
    EXPECT_TRUE(trc->isEnabled());
    EXPECT_NE(trc->getDiscErrorThread(), nullptr);
    EXPECT_NE(trc->getResetThread(), nullptr);
    ASSERT_EQ(trc->getTaskCount(), 1u);
    const TRCTask* pads = trc->getTask(0);
    EXPECT_EQ(pads->m_kind, TRCPadTask::Kind);
    EXPECT_EQ(pads->m_waiting, 1);
    EXPECT_EQ(pads->m_disabled, 1);
    // The pads hear the manager: no extension change is taken until the
    // main menu enables the pad task.
    EXPECT_FALSE(WiiPadServices::defaults().isPadTaskEnable());
    trc->enablePadTask();
    EXPECT_TRUE(WiiPadServices::defaults().isPadTaskEnable());
    EXPECT_FALSE(WiiPadServices::defaults().isDisplayingSystemMessage());
}

// The factory holds the classes of expected and no other.
void expectSameClasses(const ObjectFactory& factory, const ObjectFactory& expected) {
    std::vector<u32> classes;
    expected.getClassCRCs(classes);
    ASSERT_FALSE(classes.empty());
    EXPECT_EQ(factory.getClassCount(), u32(classes.size()));
    for (u32 crc : classes)
        EXPECT_TRUE(factory.IsRegistered(crc)) << std::hex << crc;
}

TEST_F(ProgramTest, TheEventFactoryHoldsEveryEventClass) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory expected;
    GameplayFactoryFiller::fillEventComponents(expected);
    registerEvents(expected);
    const ObjectFactory& events = ActorsManager::instance()->getEventsFactory();
    expectSameClasses(events, expected);
    EXPECT_EQ(events.getClassCount(), 291u) << "126 generic, 165 of the game";
    EXPECT_TRUE(events.IsRegistered(EventPlayerActivationChanged::GetClassCRCStatic()));
    EXPECT_TRUE(events.IsRegistered(PunchStim::GetClassCRCStatic()));
    EXPECT_TRUE(events.IsRegistered(Bor_EventSpawnRewardGlet::GetClassCRCStatic()));
    EXPECT_FALSE(events.IsRegistered(Bor_EventSpawnReward::GetClassCRCStatic())) << "made only by its senders";
}

// The AI factories after start-up: the generic templates and the game's.
TEST_F(ProgramTest, TheAIFactoriesHoldEveryBehaviourAndActionTemplate) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory behaviours, actions;
    GameplayFactoryFiller::fillAIComponents(behaviours, actions);
    registerAiBehaviorsFactory(behaviours);
    registerAiActionsFactory(actions);
    // And the demo's own: the standing of its creature.
    behaviours.RegisterObject<DemoStandBehavior_Template>();
    expectSameClasses(ActorsManager::instance()->getAIBehaviorsFactory(), behaviours);
    expectSameClasses(ActorsManager::instance()->getAIActionsFactory(), actions);
    // The start-up report's counts: behaviours 5 and 68, actions 25 and 26,
    // events 126 and 165.
    const ApplicationFramework::ClassCounts& registered = m_app->getRegisteredClasses();
    EXPECT_EQ(registered.perFactory[1], 73u);
    EXPECT_EQ(registered.perFactory[2], 51u);
    EXPECT_EQ(registered.perFactory[4], 291u);
}

// The program's start-up fills every generic table (each factory holds all
// the classes its fillers enter), counts the demo's own classes apart, and
// the demo level's actors name only classes that read: no shell and no
// base that no factory makes.
TEST_F(ProgramTest, StartUpFillsTheGenericTablesAndTheDemoNamesNoShell) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ActorsManager* actors = ActorsManager::instance();
    TemplateDatabase* templates = TemplateDatabase::instance();
    ASSERT_TRUE(actors && templates);
    const testsupport::GenericFactories filled;
    auto& [components, componentTemplates, behaviours, actions, sequence, events, anim, music, bt, classes] = filled;
    struct Case {
        const ObjectFactory& generic;
        const ObjectFactory& program;
    };
    const Case cases[] = {
        {components, actors->getComponentsFactory()},   {componentTemplates, templates->getComponentTemplateFactory()},
        {behaviours, actors->getAIBehaviorsFactory()},  {actions, actors->getAIActionsFactory()},
        {sequence, actors->getSequenceEventsFactory()}, {events, actors->getEventsFactory()},
        {anim, actors->getAnimTreeNodesFactory()},      {music, actors->getMusicTreeNodesFactory()},
        {bt, templates->getBTTemplateFactory()},        {classes, templates->getClassTemplateFactory()},
    };
    u32 generic = 0;
    for (const Case& c : cases) {
        std::vector<u32> keys;
        c.generic.getClassCRCs(keys);
        generic += u32(keys.size());
        for (u32 crc : keys)
            EXPECT_TRUE(c.program.IsRegistered(crc)) << std::hex << crc;
    }
    EXPECT_EQ(generic, 455u);
    const ApplicationFramework::ClassCounts& registered = m_app->getRegisteredClasses();
    // The demo's eleven components (the liana, the event relay, the plank
    // and the order marker last) and their eleven templates come after the
    // count of the registration, and its creature's standing behaviour.
    EXPECT_EQ(registered.perFactory[0] + 11, actors->getComponentsFactory().getClassCount());
    EXPECT_EQ(registered.perFactory[7] + 11, templates->getComponentTemplateFactory().getClassCount());
    EXPECT_EQ(m_app->getDemoClassCount(), 23u);
    // Every kind the registration enters is built: no shell is left.
    EXPECT_EQ(registered.shells, 0u);

    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene* scene = world->getRootScene();
    ASSERT_GT(scene->getActors().size(), 0u);
    const ObjectFactory& made = actors->getComponentsFactory();
    const ObjectFactory& madeTemplates = templates->getComponentTemplateFactory();
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        ASSERT_NE(actor->getTemplate(), nullptr);
        for (const TemplateActorComponent* t : actor->getTemplate()->getComponents()) {
            EXPECT_TRUE(madeTemplates.IsRegistered(t->GetObjectClassCRC())) << std::hex << t->GetObjectClassCRC();
            EXPECT_FALSE(madeTemplates.isShell(t->GetObjectClassCRC())) << std::hex << t->GetObjectClassCRC();
        }
        for (const ActorComponent* c : actor->getComponents())
            EXPECT_FALSE(made.isShell(c->GetObjectClassCRC())) << std::hex << c->GetObjectClassCRC();
    }
}

// The game's component and component-template tables, with the suction
// pipe, after the generic ones: the program's factories hold each class of
// them and no other (the demo's come after the count).
TEST_F(ProgramTest, TheComponentFactoriesHoldTheGamesTables) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory components, componentTemplates;
    GameplayFactoryFiller::fillEngineComponents(components);
    GameplayFactoryFiller::fillGameplayComponents(components);
    GameplayFactoryFiller::fillTemplateComponents(componentTemplates);
    registerActorComponentsFactory(components);
    registerTemplatesFactory_Template_1(componentTemplates);
    registerTemplatesFactory_Template_2(componentTemplates);
    registerTemplatesFactory_Misc(componentTemplates);
    registerSuctionNetwork(components, componentTemplates);
    EXPECT_EQ(components.getClassCount(), 329u);
    EXPECT_EQ(componentTemplates.getClassCount(), 330u);
    const ApplicationFramework::ClassCounts& registered = m_app->getRegisteredClasses();
    EXPECT_EQ(registered.perFactory[0], 329u);
    EXPECT_EQ(registered.perFactory[7], 330u);
    const ObjectFactory& made = ActorsManager::instance()->getComponentsFactory();
    const ObjectFactory& madeTemplates = TemplateDatabase::instance()->getComponentTemplateFactory();
    for (const auto& c : {std::make_pair(&components, &made), std::make_pair(&componentTemplates, &madeTemplates)}) {
        std::vector<u32> keys;
        c.first->getClassCRCs(keys);
        for (u32 crc : keys) {
            EXPECT_TRUE(c.second->IsRegistered(crc)) << std::hex << crc;
            EXPECT_EQ(c.second->isShell(crc), c.first->isShell(crc)) << std::hex << crc;
        }
    }
}

// A component known by class whose data is not read: every game kind is
// built, so the tests bring their own and register it in the program's
// factories.
ZOK_COMPONENT_SHELL(ProgramTestShellComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(ProgramTestShellComponent_Template, TemplateActorComponent, ProgramTestShellComponent)

// A cooked actor template on the disc whose component list names a class
// the program knows by name but does not read fails its load: the run's
// failure record names the file and the class. The template is not kept.
TEST_F(ProgramTest, ACookedTemplateNamingAShellFailsWithTheClassAndTheFileNamed) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    TemplateDatabase::instance()->getComponentTemplateFactory().RegisterObject<ProgramTestShellComponent_Template>();
    tools::ActorTemplateWriter writer;
    writer.add(Bor_PlatformerCameraComponent_Template::CreateNewObjectStatic());
    writer.add(ProgramTestShellComponent_Template::CreateNewObjectStatic());
    const std::vector<u8> bytes = testsupport::writeRecord(writer);
    const Path path("actor/e2e_shell.act");
    const fs::path file =
        fs::path(g_disc) / String8(record().m_fileServer->getCookedName(path.getString(), 1).cStr()).cStr();
    fs::create_directories(file.parent_path());
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
    }
    LoadFailureLog::clear();
    int client = 0;
    EXPECT_EQ(TemplateDatabase::instance()->getTemplate<Actor_Template>(&client, path), nullptr);
    EXPECT_FALSE(TemplateDatabase::instance()->hasTemplate(path));
    ASSERT_EQ(LoadFailureLog::getCount(), 1u);
    LoadFailureLog::Entry entry{};
    ASSERT_TRUE(LoadFailureLog::get(0, entry));
    EXPECT_STREQ(entry.file, "actor/e2e_shell.act");
    char crc[16];
    std::snprintf(crc, sizeof(crc), "0x%08X", ProgramTestShellComponent_Template::GetClassCRCStatic());
    EXPECT_NE(std::string(entry.reason).find(std::string("unreadable class CRC ") + crc), std::string::npos)
        << entry.reason;
    LoadFailureLog::clear();
    fs::remove(file);
}

// The generic play nodes, then the game's swinging node.
TEST_F(ProgramTest, TheAnimTreeNodeFactoryHoldsThePlayNodes) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory expected;
    GameplayFactoryFiller::fillAnimTreeComponents(expected);
    registerAnimTreeNodes(expected);
    expectSameClasses(ActorsManager::instance()->getAnimTreeNodesFactory(), expected);
    // A tree template made now takes that factory.
    AnimTree_Template tree;
    EXPECT_EQ(tree.getNodeFactory(), &ActorsManager::instance()->getAnimTreeNodesFactory());
}

// The music nodes, and a music tree made now takes that factory; the music
// volume and movie components are among the program's components.
TEST_F(ProgramTest, TheMusicTreeNodeFactoryHoldsTheMusicNodes) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    const ObjectFactory& nodes = ActorsManager::instance()->getMusicTreeNodesFactory();
    EXPECT_EQ(nodes.getClassCount(), 4u);
    for (u32 crc :
         {MusicTreeNodeRandom_Template::GetClassCRCStatic(), MusicTreeNodeSequence_Template::GetClassCRCStatic(),
          MusicTreeNodePlayMusic_Template::GetClassCRCStatic(),
          BlendTreeNodeChooseBranch_Template<MusicTreeResult>::GetClassCRCStatic()})
        EXPECT_TRUE(nodes.IsRegistered(crc)) << std::hex << crc;
    MusicTree_Template tree;
    EXPECT_EQ(tree.getNodeFactory(), &ActorsManager::instance()->getMusicTreeNodesFactory());
    const ObjectFactory& components = ActorsManager::instance()->getComponentsFactory();
    EXPECT_TRUE(components.IsRegistered(MusicControllerComponent::GetClassCRCStatic()));
    EXPECT_TRUE(components.IsRegistered(MoviePlayerComponent::GetClassCRCStatic()));
}

// The player controller is a base that no factory of the program makes (its
// kinds are the game's): neither the component nor its template is made by
// class CRC. Its template still reads its phantom shape, which the
// program's physics world makes as the template is read.
TEST_F(ProgramTest, TheProgramsFactoriesDoNotMakeThePlayerControllerBaseWhichReadsItsTemplate) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    std::unique_ptr<ActorComponent> component(
        ActorsManager::instance()->getComponentsFactory().CreateObject<ActorComponent>(
            PlayerControllerComponent::GetClassCRCStatic()));
    EXPECT_EQ(component, nullptr);
    ObjectFactory& templates = TemplateDatabase::instance()->getComponentTemplateFactory();
    std::unique_ptr<TemplateActorComponent> made(
        templates.CreateObject<TemplateActorComponent>(PlayerControllerComponent_Template::GetClassCRCStatic()));
    EXPECT_EQ(made, nullptr);

    PlayerControllerComponent_Template written;
    written.m_phantomShape = new PhysShapeCircle(0.5f);
    PlayerControllerComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, testsupport::writeRecord(written)).failed);
    const PhysShapeCircle* shape = DynamicCast<PhysShapeCircle>(read.m_phantomShape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getRadius(), 0.5f);
}

// The hero's controller is in the program's factories, its basic part (a
// base the shooter's controller shares) is not, and the hero's record reads
// through the component template factory with its shapes made by the
// program's physics world.
TEST_F(ProgramTest, TheProgramsFactoriesMakeTheHerosControllerAndReadItsRecord) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory& components = ActorsManager::instance()->getComponentsFactory();
    ObjectFactory& templates = TemplateDatabase::instance()->getComponentTemplateFactory();
    {
        const u32 hero = Bor_PlayerControllerComponent::GetClassCRCStatic();
        std::unique_ptr<ActorComponent> component(components.CreateObject<ActorComponent>(hero));
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->IsClassCRC(Bor_BasicPlayerControllerComponent::GetClassCRCStatic()));
        EXPECT_TRUE(component->IsClassCRC(PlayerControllerComponent::GetClassCRCStatic()));
        std::unique_ptr<TemplateActorComponent> made(templates.CreateObject<TemplateActorComponent>(
            Bor_PlayerControllerComponent_Template::GetClassCRCStatic()));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getComponentClassCRC(), hero);
    }
    EXPECT_FALSE(components.IsRegistered(Bor_BasicPlayerControllerComponent::GetClassCRCStatic()));
    EXPECT_FALSE(templates.IsRegistered(Bor_BasicPlayerControllerComponent_Template::GetClassCRCStatic()));

    Bor_PlayerControllerComponent_Template written;
    written.m_swimPhantomShape = new PhysShapeCircle(0.3f);
    written.m_deadSoulTimeLimit = 12.f;
    std::vector<u8> bytes;
    {
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        StringID crc(written.GetObjectClassCRC());
        s.SerializeFactoryClassNameStringID(crc);
        written.Serialize(&s, ESerializeFlag_DataWrite);
        bytes = testsupport::bytesOf(archive);
    }
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    TemplateActorComponent* read = nullptr;
    s.SerializeObject(nullptr, read, &templates, ESerializeFlag_DataRead);
    std::unique_ptr<TemplateActorComponent> owned(read);
    ASSERT_FALSE(s.hasFailed());
    auto* hero = DynamicCast<Bor_PlayerControllerComponent_Template>(read);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_deadSoulTimeLimit, 12.f);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(hero->m_swimPhantomShape), nullptr);
}

// The demo's game configuration names the hero's input map for the Wii
// Remote held sideways: start-up loads it into the game manager's input
// manager, every action the hero reads among its actions.
TEST_F(ProgramTest, StartUpLoadsTheHerosInputMap) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    ZInputManager* input = game->getInputManager();
    ASSERT_NE(input, nullptr);
    const auto found = input->getActionMaps().find(StringID("hero_sideway"));
    ASSERT_TRUE(found != input->getActionMaps().end());
    const ZInputManager::ActionMapInternal& map = found->second;
    EXPECT_EQ(map.m_config, StringID("SIDEWAY"));
    EXPECT_EQ(map.m_category, ZInputManager::Category_Gameplay);
    std::set<u32> actions;
    for (const ZAction& action : map.m_actions)
        actions.insert(action.m_action.getId());
    using namespace Bor_PlayerInputIds;
    for (const char* name : {ActionMoveX, ActionMoveY, ActionAttack, ActionAttackHold, ActionJump, ActionJumpHold,
                             ActionWhirlwing, ActionWhirlwingHold, ActionSprintHold, ActionGiveUp, ActionSprint})
        EXPECT_EQ(actions.count(StringID(name).getId()), 1u) << name;
}

TEST_F(ProgramTest, TheRegistrationFillsTheGamesDirectSteps) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    GameInterface* game = GameInterface::instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getScreenFactory().getClassCount(), 8u);
    EXPECT_TRUE(game->getScreenFactory().IsRegistered(ClassCRC::hash("GameScreen_Initial")));
    EXPECT_EQ(game->getPersistentDataFactory().getClassCount(), 3u);
    EXPECT_EQ(WorldFile::m_projectDataFactory.getClassCount(), 1u);
    std::unique_ptr<Interface_WorldFile_ProjectData> data(
        WorldFile::m_projectDataFactory.CreateObject<Interface_WorldFile_ProjectData>(ClassCRC::hash("Bor_WorldFile")));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetObjectClassCRC(), Bor_WorldFile::GetClassCRCStatic());
    ObjectFactory& classes = TemplateDatabase::instance()->getClassTemplateFactory();
    std::unique_ptr<TemplateObj> material(
        classes.CreateObject<TemplateObj>(ClassCRC::hash("Bor_GameMaterial_Template")));
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->IsClassCRC(GameMaterial_Template::GetClassCRCStatic()));
    EXPECT_EQ(classes.CreateObjectRaw(ClassCRC::hash("NoSuchTemplate")), nullptr);
    // The drum plugin's name leads to the game's creation function.
    EXPECT_EQ(FriezePluginRegistry::instance().find(StringID("djembe")), &Bor_DjembeFriezePlugin::creationFunction);
    EXPECT_EQ(FriezePluginRegistry::instance().find(StringID("conga")), nullptr);
}

// The game's direct steps, by factory, after the program's registration.
TEST_F(ProgramTest, TheDirectStepsHoldTheirClassesAfterTheRegistration) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    GameInterface* game = GameInterface::instance();
    ActorsManager* actors = ActorsManager::instance();
    TemplateDatabase* templates = TemplateDatabase::instance();
    ASSERT_TRUE(game && actors && templates);
    ObjectFactory& screens = game->getScreenFactory();
    ObjectFactory& records = game->getPersistentDataFactory();
    ObjectFactory& classes = templates->getClassTemplateFactory();
    ObjectFactory& btNodes = templates->getBTTemplateFactory();
    struct Case {
        ObjectFactory& factory;
        const char* name;
    };
    const Case cases[] = {
        {actors->getAnimTreeNodesFactory(), "AnimNodeSwing_Template"},
        {screens, "GameScreen_Initial"},
        {screens, "Bor_GameScreen_Gameplay"},
        {screens, "Bor_GameScreen_MainMenu"},
        {screens, "Bor_GameScreen_Framework"},
        {screens, "Bor_GameScreen_WorldMap"},
        {screens, "Bor_GameScreen_LevelStats"},
        {screens, "Bor_GameScreen_CheckpointScore"},
        {screens, "Bor_GameScreen_WorldMapLoading"},
        {btNodes, "Bor_BTActionWaypointPathFind_Template"},
        {btNodes, "Bor_BTActionRescuedDisappear_Template"},
        {btNodes, "Bor_BTActionUseTeleport_Template"},
        {btNodes, "Bor_BTActionDanceOnDoor_Template"},
        {btNodes, "Bor_BTActionWaitForDanceOnDoor_Template"},
        {btNodes, "Bor_BTActionActivateStone_Template"},
        {btNodes, "Bor_BTActionPerformPedestal_Template"},
        {btNodes, "Bor_BTActionHitTarget_Template"},
        {btNodes, "Bor_BTActionWalkToTargetSprintWithPlayer_Template"},
        {btNodes, "Bor_BTActionFollowTarget_Template"},
        {btNodes, "Bor_BTActionReceiveHit_Template"},
        {btNodes, "Bor_BTActionFindAttackTarget_Template"},
        {btNodes, "Bor_BTActionRunMurkelified_Template"},
        {btNodes, "Bor_BTDeciderTargetInRangeToAttack_Template"},
        {btNodes, "Bor_BTDeciderFindTargetAttackPos_Template"},
        {WorldFile::m_projectDataFactory, "Bor_WorldFile"},
        {records, "Bor_PersistentGameData_ISD"},
        {records, "Bor_PersistentGameData_Level"},
        {records, "Bor_PersistentGameData_Universe"},
        {actors->getComponentsFactory(), "Bor_AspiNetworkComponent"},
        {templates->getComponentTemplateFactory(), "Bor_AspiNetworkComponent_Template"},
        {classes, "Bor_GameManagerConfig_Template"},
        {classes, "Bor_GameMaterial_Template"},
        {classes, "Bor_MusicManager_Template"},
    };
    for (const Case& c : cases) {
        const u32 crc = ClassCRC::hash(c.name);
        EXPECT_TRUE(c.factory.IsRegistered(crc)) << c.name;
        std::unique_ptr<IRTTIObject> made(c.factory.CreateObjectRaw(crc));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetObjectClassCRC(), crc) << c.name;
    }
    // The generic table's 19 behaviour-tree nodes and the game's 15.
    EXPECT_EQ(btNodes.getClassCount(), 34u);
}

// The animation nodes and the animated component, by the factory the
// program's registration fills; the swing node reads as a choose-branch node.
TEST_F(ProgramTest, TheAnimationNodesAndTheAnimatedComponentAreRegistered) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ActorsManager* actors = ActorsManager::instance();
    TemplateDatabase* templates = TemplateDatabase::instance();
    ASSERT_TRUE(actors && templates);
    ObjectFactory& nodes = actors->getAnimTreeNodesFactory();
    for (const char* name :
         {"BlendTreeNodeChooseBranch_Template", "BlendTreeNodeBlendBranches_Template",
          "BlendTreeNodeAddBranch_Template", "BlendTreeNodeBranchTransition_Template", "AnimTreeNodePlayOnOff_Template",
          "AnimTreeNodeMarchBlend_Template", "AnimTreeNodeRandomBranch_Template", "AnimTreeNodeSequence_Template",
          "AnimTreeNodeBranchTransition_Template", "AnimNodeSwing_Template"}) {
        const u32 crc = ClassCRC::hash(name);
        std::unique_ptr<IRTTIObject> made(nodes.CreateObjectRaw(crc));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->IsClassCRC(ClassCRC::hash("BlendTreeNodeTemplate"))) << name;
    }
    std::unique_ptr<IRTTIObject> swing(nodes.CreateObjectRaw(ClassCRC::hash("AnimNodeSwing_Template")));
    EXPECT_TRUE(swing->IsClassCRC(ClassCRC::hash("BlendTreeNodeChooseBranch_Template")));
    std::unique_ptr<IRTTIObject> component(
        actors->getComponentsFactory().CreateObjectRaw(ClassCRC::hash("AnimatedComponent")));
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsClassCRC(ClassCRC::hash("AnimLightComponent")));
    std::unique_ptr<IRTTIObject> tpl(
        templates->getComponentTemplateFactory().CreateObjectRaw(ClassCRC::hash("AnimatedComponent_Template")));
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->IsClassCRC(ClassCRC::hash("AnimLightComponent_Template")));
}

// A music node standing in for the music instance of a generic node
// template: same name, hence same class CRC, as an animation node.
class SharedNameMusicNode : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(SharedNameMusicNode, IRTTIObject, AnimTreeNodePlayAnim_Template::GetClassCRCStatic())
    ZOK_DECLARE_CREATE_NEW(SharedNameMusicNode, MemoryId::mId_Factory)
};

// One name in the anim-tree and the music-tree node factories makes the
// animation class in the first and the music class in the second.
TEST_F(ProgramTest, OneNodeNameMakesTheClassOfEachTreeKindsFactory) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ActorsManager* actors = ActorsManager::instance();
    ASSERT_NE(actors, nullptr);
    const u32 crc = AnimTreeNodePlayAnim_Template::GetClassCRCStatic();
    actors->getMusicTreeNodesFactory().RegisterObject<SharedNameMusicNode>();
    std::unique_ptr<IRTTIObject> anim(actors->getAnimTreeNodesFactory().CreateObjectRaw(crc));
    std::unique_ptr<IRTTIObject> music(actors->getMusicTreeNodesFactory().CreateObjectRaw(crc));
    ASSERT_TRUE(anim && music);
    EXPECT_NE(DynamicCast<AnimTreeNodePlayAnim_Template>(anim.get()), nullptr);
    EXPECT_FALSE(music->IsClassCRC(AnimTreeNodeTemplate::GetClassCRCStatic())) << "the music class";
    EXPECT_TRUE(anim->IsClassCRC(AnimTreeNodeTemplate::GetClassCRCStatic()));
}

// A placed actor's record names its components by class: the program's
// component factory makes them, in order; a component the program knows by
// name but cannot read yet fails the actor's load instead of misreading it.
TEST_F(ProgramTest, ACookedActorIsReadThroughTheProgramsComponentFactory) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory& components = ActorsManager::instance()->getComponentsFactory();
    auto record = [&](std::initializer_list<u32> classes) {
        Actor source;
        source.setTemplatePath(Path("actor/placed.act"));
        for (u32 crc : classes)
            source.addComponent(components.CreateObject<ActorComponent>(crc));
        ArchiveMemory archive;
        {
            CSerializerObjectBinary serializer(&archive);
            source.Serialize(&serializer, ESerializeFlag_DataWrite);
        }
        return Actor::createFromDataArchive(archive, nullptr, 0, 0);
    };
    const u32 keepAlive = KeepAliveComponent::GetClassCRCStatic();
    const u32 dummy = DummyComponent::GetClassCRCStatic();
    std::unique_ptr<Actor> actor(record({dummy, keepAlive}));
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->getComponentCount(), 2u);
    EXPECT_EQ(actor->getComponentAt(0)->GetObjectClassCRC(), dummy);
    EXPECT_EQ(actor->getComponentAt(1)->GetObjectClassCRC(), keepAlive);
    EXPECT_EQ(actor->getTemplatePathRef(), Path("actor/placed.act"));
    // A component known by class whose data is not read fails it.
    components.RegisterObject<ProgramTestShellComponent>();
    EXPECT_EQ(record({dummy, ProgramTestShellComponent::GetClassCRCStatic(), keepAlive}), nullptr);
}

// A game material named by a world is prefetched through the program's
// prefetch callback and reaches the world as the game's class.
TEST_F(ProgramTest, APrefetchedGameMaterialReachesTheWorldAsTheGamesClass) {
    Bor_GameMaterial_Template written;
    written.m_drumParam = 1.5f;
    written.m_hurtLevel = 2;
    const std::vector<u8> bytes = tools::writeGameMaterialFile(written);
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    const Path path("materials/e2e_drum.gmt");
    // A loose file on the disc, under the cooked name the program asks for.
    const fs::path file =
        fs::path(g_disc) / String8(record().m_fileServer->getCookedName(path.getString(), 1).cStr()).cStr();
    fs::create_directories(file.parent_path());
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        std::fclose(out);
    }
    PrefetchFactory::Params params;
    const PrefetchFactory::PrefetchFunction prefetch = PrefetchFactory::getCallback(String("gmt"));
    ASSERT_NE(prefetch, nullptr);
    EXPECT_TRUE(prefetch(path, params));
    const GameMaterial_Template* material = World::addGameMaterialFromFile(path, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetObjectClassCRC(), Bor_GameMaterial_Template::GetClassCRCStatic());
    EXPECT_EQ(World::getGameMaterial(path), material);
    const Bor_GameMaterial_Template* game = static_cast<const Bor_GameMaterial_Template*>(material);
    EXPECT_EQ(game->getDrumParam(), 1.5f);
    EXPECT_EQ(game->getHurtLevel(), 2u);
    fs::remove(file);
}

// A save slot's content written with the program's record factory reads
// back into a new universe equal field by field.
TEST_F(ProgramTest, AUniverseWithTwoLevelsRoundTripsThroughTheSaveContent) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ObjectFactory& records = GameInterface::instance()->getPersistentDataFactory();
    std::unique_ptr<Bor_PersistentGameData_Universe> universe = testsupport::grownUniverse();
    const std::vector<u8> content = testsupport::writeSaveContent(universe.get(), records);
    Bor_PersistentGameData_Universe* back = nullptr;
    ASSERT_TRUE(testsupport::readSaveContent(content.data(), content.size(), back, records));
    std::unique_ptr<Bor_PersistentGameData_Universe> owned(back);
    ASSERT_NE(back, nullptr);
    // Every saved field: the new universe writes the same content.
    EXPECT_EQ(testsupport::writeSaveContent(back, records), content);
    ASSERT_EQ(back->getLevels().size(), 2u);
    for (const char* tag : {"level_1", "level_2"}) {
        const Bor_PersistentGameData_Level* was = universe->getStoredLevel(StringID(tag));
        const Bor_PersistentGameData_Level* is = back->getStoredLevel(StringID(tag));
        ASSERT_TRUE(was && is) << tag;
        EXPECT_EQ(is->GetObjectClassCRC(), Bor_PersistentGameData_Level::GetClassCRCStatic()) << tag;
        EXPECT_EQ(is->m_spotState, was->m_spotState) << tag;
        EXPECT_EQ(is->m_skipped, was->m_skipped) << tag;
        EXPECT_EQ(is->m_challengeMask, was->m_challengeMask) << tag;
        EXPECT_EQ(is->m_bestTimeAttackTime, was->m_bestTimeAttackTime) << tag;
        EXPECT_EQ(is->m_bestGletAttack, was->m_bestGletAttack) << tag;
        EXPECT_EQ(is->m_hasWarning, was->m_hasWarning) << tag;
        EXPECT_EQ(is->m_cageMapDoorsPassed.size(), was->m_cageMapDoorsPassed.size()) << tag;
        EXPECT_EQ(is->getTakenToothCount(), was->getTakenToothCount()) << tag;
    }
    EXPECT_EQ(back->m_score.m_perPlayer[2], 450u);
    EXPECT_EQ(back->m_worldMap.m_currentWorldTag, StringID("world_a"));
    EXPECT_EQ(back->m_worldMap.m_currentLevelTag, StringID("level_2"));
    EXPECT_EQ(back->m_worldMap.m_worldInfos[StringID("world_a")].m_state, Spot_Started);
    EXPECT_EQ(back->m_worldMap.m_worldInfos[StringID("world_b")].m_hasWarning, 1);
    ASSERT_EQ(back->m_passedDoors.size(), 1u);
    EXPECT_EQ(back->m_passedDoors[0], universe->m_passedDoors[0]);
    EXPECT_EQ(back->m_returnedTeethCount, 2u);
    EXPECT_EQ(back->m_mainPlayerCostume, StringID("costume_red"));
    EXPECT_EQ(back->m_sprintTutorialDisabled, 1);
    EXPECT_EQ(back->m_knownCostumeCount, 6u);
    EXPECT_TRUE(back->isCostumeUsed(StringID("costume_blue")));
    EXPECT_EQ(back->m_tracking.m_floatPerPlayer[1], 2.5f);
    EXPECT_EQ(back->m_tracking.m_uintPerPlayer[3], 9u);
    EXPECT_EQ(back->getRewardSession().m_tagValues.size(), 1u);
    EXPECT_EQ(back->getRewardSession().m_timerValues.size(), 1u);
}

TEST_F(ProgramTest, InitFailsWhenTheGraphicsDoNotOpen) {
    // No renderer: the system adapter cannot open the graphics.
    EXPECT_FALSE(start("", new TestApplication(false)));
    EXPECT_STREQ(m_app->getInitFailure(), "the graphics did not open");
    EXPECT_EQ(record().m_inputAdapter, nullptr);
}

// A system adapter whose message box answers "no".
class RefusingSystem : public SystemAdapter_WII {
public:
    i32 messageBox(String const& title, String const& text, u32 type, i32 last) override {
        s_title = String8(title.cStr()).cStr();
        s_text = String8(text.cStr()).cStr();
        return 0;
    }
    static inline std::string s_title, s_text;
};

void makeRefusingSystem() { Singletons::m_this.m_systemAdapter = new (MemoryId::mId_Singleton) RefusingSystem(); }

// The refusing system adapter, and data that needs at least `required`.
class VersionedApplication : public TestApplication {
public:
    explicit VersionedApplication(u32 required) : TestApplication(true, "RefusingSystem"), m_required(required) {}
    bool preInit(CommandArgs& args) override {
        Singletons::m_this.m_config->requiredDataVersion = m_required;
        return TestApplication::preInit(args);
    }
    void initSystemAndGraphics(String const& platform) override {
        InitFactory::registerFunctionExternal(String("RefusingSystem"), &makeRefusingSystem);
        TestApplication::initSystemAndGraphics(platform);
    }

private:
    u32 m_required;
};

TEST_F(ProgramTest, DataThatNeedsANewerEngineShowsTheVersionBox) {
    const u32 engine = Versioning::getEngineVersion();
    struct Case {
        u32 required;
        bool starts;
    };
    for (const Case c : {Case{0, true}, Case{engine, true}, Case{engine + 1, false}}) {
        SCOPED_TRACE(c.required);
        RefusingSystem::s_title.clear();
        RefusingSystem::s_text.clear();
        EXPECT_EQ(start("", new VersionedApplication(c.required)), c.starts) << m_app->getInitFailure();
        if (c.starts) {
            EXPECT_TRUE(RefusingSystem::s_title.empty());
        } else {
            EXPECT_STREQ(m_app->getInitFailure(), "the data needs a newer engine");
            EXPECT_EQ(RefusingSystem::s_title, "Version error");
            EXPECT_NE(RefusingSystem::s_text.find("ENGINE IS TOO OLD for this data folder."), std::string::npos);
            EXPECT_NE(RefusingSystem::s_text.find("Your version is:\t" + std::to_string(engine)), std::string::npos);
            EXPECT_NE(RefusingSystem::s_text.find("Version needed:\t" + std::to_string(c.required)), std::string::npos);
        }
        stop();
    }
}

// ---- frames ----

class CountingCheats : public CheatManager {
public:
    void update(f32 dt) override { ++updates; }
    u32 updates = 0;
};

class CountingTask : public TRCTask {
public:
    void run() override { ++runs; }
    u32 runs = 0;
};

TEST_F(ProgramTest, AFrameRunsTheCheatMetronomeAndSystemMessageSteps) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    Singletons& s = record();
    // The boot's first screen change pauses the game (and its metronome)
    // until a screen leaves the pause, as the game's screens do once they
    // are up.
    frame();
    if (GameManager* game = GameManager::instance())
        if (game->isInPause())
            game->leavePause(0);
    // A cheat manager that counts its updates in the record's place.
    if (InputAdapter* input = s.m_inputAdapter)
        input->removeListener(s.m_cheatManager);
    delete s.m_cheatManager;
    auto* cheats = new (MemoryId::mId_Singleton) CountingCheats();
    s.m_cheatManager = cheats;
    CountingTask* task = new (MemoryId::mId_System) CountingTask();
    s.m_trcAdapter->addTask(task);
    MetronomeManager* metronomes = MetronomeManager::instance();
    metronomes->setTimeSignature(120, 4, 4, MetronomeType_Game);
    metronomes->start(MetronomeType_Game);
    const f32 before = metronomes->getMetronome(MetronomeType_Game)->getTime();

    frame();
    EXPECT_EQ(cheats->updates, 1u);
    EXPECT_EQ(task->runs, 1u);
    EXPECT_FLOAT_EQ(metronomes->getMetronome(MetronomeType_Game)->getTime() - before, s.getFrameTime());
    // With the system messages switched off they are not updated.
    config().trcEnabled = 0;
    frame();
    EXPECT_EQ(cheats->updates, 2u);
    EXPECT_EQ(task->runs, 1u);
}

// A game manager whose frame hook records its name.
std::vector<std::string> g_gameHooks;
template <class Manager>
class CountingUpdate : public Manager {
public:
    explicit CountingUpdate(const char* name) : m_name(name) {}
    void update(f32) override { g_gameHooks.push_back(m_name); }
    const char* m_name;
};
// The scene-graph update, seen from the world manager's frame.
class SceneGraphProbe : public Interface_WorldEventsListener {
public:
    void onStartUpdateProcess(f32) override { g_gameHooks.push_back("scene graph"); }
};

TEST_F(ProgramTest, TheGameInterfaceMakesTheGamesManagersAndRunsThemAroundEachWorldUpdate) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    EXPECT_NE(AIManager::instance(), nullptr);
    // The faction table of the demo data, read through "factionconfig".
    ASSERT_NE(FactionManager::instance(), nullptr);
    EXPECT_EQ(FactionManager::instance()->getFactionCount(), 2u);
    EXPECT_EQ(FactionManager::instance()->hasInteraction(1, 0, Interaction_Damage), 1);
    EXPECT_EQ(FactionManager::instance()->hasInteraction(1, 1, Interaction_Enemy), 0);
    EXPECT_NE(Bor_AINetworkManager::instance(), nullptr);
    EXPECT_NE(Bor_AIRescueManager::instance(), nullptr);
    ASSERT_NE(GameManager::instance(), nullptr);
    EXPECT_EQ(static_cast<Bor_GameManager*>(GameManager::instance())->getName(), String("Bor_GameManager"));
    ASSERT_NE(Bor_AvoidanceManager::instance(), nullptr);
    ASSERT_NE(Bor_FightManager::instance(), nullptr);
    ASSERT_NE(Bor_BlackSwarmZoneManager::instance(), nullptr);
    Bor_AvoidanceManager::destroy();
    Bor_FightManager::destroy();
    Bor_BlackSwarmZoneManager::destroySingleton();
    Bor_AvoidanceManager::setInstance(new CountingUpdate<Bor_AvoidanceManager>("avoidance"));
    Bor_FightManager::setInstance(new CountingUpdate<Bor_FightManager>("fights"));
    Bor_BlackSwarmZoneManager::setInstance(new CountingUpdate<Bor_BlackSwarmZoneManager>("swarms"));
    SceneGraphProbe probe;
    WorldManager::addListener(&probe);
    g_gameHooks.clear();
    frame();
    WorldManager::removeListener(&probe);
    EXPECT_EQ(g_gameHooks, (std::vector<std::string>{"avoidance", "scene graph", "swarms", "fights"}));
    g_gameHooks.clear();
}

TEST_F(ProgramTest, TheCheatManagerHearsTheKeys) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    InputAdapter* input = record().m_inputAdapter;
    ASSERT_NE(input, nullptr);
    input->setKeyState(CheatManager::Key_ChordHeld1, 1);
    input->setKeyState(CheatManager::Key_ChordHeld2, 1);
    input->queueEvent(0, CheatManager::Key_DebugChord, InputAdapter::PressStatus_Pressed);
    EXPECT_EQ(CheatManager::instance()->m_debugDisplayMode, 0u);
    frame();
    EXPECT_EQ(CheatManager::instance()->m_debugDisplayMode, 2u);
}

TEST_F(ProgramTest, TheSaveAdapterStartsWithTheLargestSaveAndASaveCompletesOverFrames) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    auto* save = static_cast<Adapter_Savegame_WII*>(record().m_savegameAdapter);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isInitialised());
    EXPECT_EQ(save->getLastDataSize(), 65536u);
    ASSERT_TRUE(save->IsSaveProcessEnable()) << "the start-up made the slots and the banner";
    const std::vector<u8> data = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(save->startSave(0, 1, String8(), String("progress"), data.data(), u32(data.size()), 0),
              Adapter_Savegame::Result_Started);
    // The storage's worker is waited for between frames, so the count of
    // frames does not depend on how busy the machine is.
    u32 frames = 0;
    while (save->hasPendingOperation() && frames < 300) {
        NANDHostWaitIdle();
        frame();
        ++frames;
    }
    EXPECT_FALSE(save->hasPendingOperation()) << "the frames update the save adapter";
    EXPECT_GT(frames, 1u);
    ASSERT_TRUE(save->hasHeader(1));
    EXPECT_EQ(save->getHeader(1).m_dataSize, u32(data.size()));
    EXPECT_EQ(save->getHeader(1).m_emptyFlag, 0u);
}

// Bright pixels of the last frame in a band of rows around a fraction of
// its height (a line of the page's text is drawn there), over the middle
// three quarters of its width, where the page's texts stand: the level's
// walkers pass under the page at the sides.
u32 brightPixelsAround(f32 fraction) {
    const GXHostFrame f = GXHostLastFrame();
    if (!f.rgba || !f.height)
        return 0;
    const u32 middle = u32(fraction * f32(f.height));
    u32 bright = 0;
    for (u32 y = middle > 12 ? middle - 12 : 0; y < middle + 12 && y < f.height; ++y)
        for (u32 x = f.width / 8; x < f.width - f.width / 8; ++x) {
            const u8* p = f.rgba + (size_t(y) * f.width + x) * 4;
            bright += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1u : 0u;
        }
    return bright;
}

// A slot damaged between two runs: the start-up names it on stderr, puts
// saving off and posts the damaged-save message, which is drawn on the
// two-button page (the initial screen cannot pause: the game runs on under
// it); its left answer writes the slot anew and turns saving back on.
TEST_F(ProgramTest, ADamagedSlotIsNamedAndItsMessageIsDrawnAndAnswered) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ASSERT_TRUE(static_cast<Adapter_Savegame_WII*>(record().m_savegameAdapter)->IsSaveProcessEnable());
    stop();
    // Slot 1 wiped to zeros.
    const std::string slot = Adapter_Savegame_WII::getPlayerSlotPath(1).cStr();
    char host[512];
    ASSERT_TRUE(NANDHostGetHostPath(slot.c_str(), host, sizeof(host)));
    {
        std::FILE* out = std::fopen(host, "wb");
        ASSERT_NE(out, nullptr);
        const std::vector<u8> zeros(Adapter_Savegame_WII::SlotFileSize, 0);
        std::fwrite(zeros.data(), 1, zeros.size(), out);
        std::fclose(out);
    }

    // As the program starts: with the map, whose boot table shows no
    // screen of its own before the map.
    HostGetConfig()->rasterise = 1;
    testing::internal::CaptureStderr();
    const bool started = start("map=world/demo/demo_level.isc");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << m_app->getInitFailure();
    EXPECT_NE(err.find("zok: " + slot + " (" + host +
                       "): damaged: a save of no data (a header of zeros); saving is off until the save files are "
                       "written anew\n"),
              std::string::npos)
        << err;
    auto* save = static_cast<Adapter_Savegame_WII*>(record().m_savegameAdapter);
    EXPECT_FALSE(save->IsSaveProcessEnable());
    TRCManagerAdapter* trc = record().m_trcAdapter;
    ASSERT_NE(trc->getCurrentMessage(), nullptr);
    EXPECT_EQ(trc->getCurrentMessage()->m_errorContext, 607);

    // Frames with the loading screen down, as the road takes it down once
    // the level is current: the page comes up with the message's texts.
    auto frameOverTheGame = [this] {
        if (LoadingScreen* screen = LoadingScreen::instance())
            screen->hide();
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    };
    int frames = 0;
    while (!trc->isDisplayingError() && frames++ < 600)
        frameOverTheGame();
    ASSERT_TRUE(trc->isDisplayingError()) << "the damaged-save message never showed";
    UIMenuManager* menus = UIMenuManager::instance();
    const StringID page(demo::TwoButtonPageName);
    EXPECT_EQ(menus->getPageAt(1), page);
    UIComponent* message = menus->getUIComponentFromID(page, StringID(Bor_TRCHelper::MessageFieldId));
    UIComponent* left = menus->getUIComponentFromID(page, StringID("template_button_left"));
    UIComponent* right = menus->getUIComponentFromID(page, StringID("template_button_right"));
    ASSERT_NE(message, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_STREQ(message->getText().cStr(), "The save data is damaged or could not be written. ");
    EXPECT_STREQ(left->getText().cStr(), "Write it anew ");
    EXPECT_STREQ(right->getText().cStr(), "Do not save ");
    EXPECT_TRUE(left->isSelected()) << "the page starts on its left button";
    // Drawn: the message's line and the buttons' line hold lit text.
    frameOverTheGame();
    frameOverTheGame();
    EXPECT_GT(brightPixelsAround(0.42f), 40u) << "the message's text";
    EXPECT_GT(brightPixelsAround(0.58f), 40u) << "the buttons' texts";

    // Validation is refused for the page's first 30 frames, then the left
    // button writes the slot anew.
    menus->Receive(0, 1.f, StringID(UIMenuManager::Input_Confirm));
    EXPECT_FALSE(save->IsSaveProcessEnable()) << "too early";
    for (int i = 0; i < 31; ++i)
        frameOverTheGame();
    menus->Receive(0, 1.f, StringID(UIMenuManager::Input_Confirm));
    EXPECT_TRUE(save->IsSaveProcessEnable()) << "the answer turns saving back on";
    std::vector<u8> written(Adapter_Savegame_WII::SlotFileSize);
    {
        std::FILE* in = std::fopen(host, "rb");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(std::fread(written.data(), 1, written.size(), in), written.size());
        std::fclose(in);
    }
    std::vector<u8> empty(Adapter_Savegame_WII::SlotFileSize);
    Adapter_Savegame_WII::makeEmptySlot(empty.data());
    EXPECT_EQ(written, empty);
    frameOverTheGame();
    frameOverTheGame();
    EXPECT_EQ(trc->getCurrentMessage(), nullptr);
    EXPECT_EQ(menus->getPageAt(1), StringID::Invalid);
    EXPECT_LT(brightPixelsAround(0.42f), 10u) << "the page is gone";
}

TEST_F(ProgramTest, ADiscErrorHoldsTheGameAndItsDrawing) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    frame();
    FrameDriver& driver = m_app->getFrameDriver();
    const u32 drawn = driver.getFramesDrawn();
    TRCManagerAdapter* trc = record().m_trcAdapter;
    trc->m_discErrorShown.store(1);
    EXPECT_FALSE(record().m_systemAdapter->gameUpdateAllowed());
    frame();
    EXPECT_EQ(driver.getFramesDrawn(), drawn);
    trc->m_discErrorShown.store(0);
    // An exit on its way: the game runs on but nothing is drawn.
    trc->m_exitState.store(2);
    frame();
    EXPECT_EQ(driver.getFramesDrawn(), drawn);
    trc->m_exitState.store(0);
    frame();
    EXPECT_EQ(driver.getFramesDrawn(), drawn + 1);
}

TEST_F(ProgramTest, AWorldSwitchEndsTheBlackScreen) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ASSERT_TRUE(GameManager::instance() && GameManager::instance()->isInitialized());
    WorldManager* worlds = WorldManager::instance();
    const ObjectRef world = worlds->createAndLoadEmptyWorld(1);
    config().clearToBlack = 1;
    worlds->switchToWorld(world);
    EXPECT_EQ(config().clearToBlack, 0u);
}

// The demo level's camera is the game's platformer camera: it joins the
// director with the level and is the main camera; nothing of the level is
// its subject, and once player 0's hero is (as the program's road makes it)
// the camera starts on the hero and leads the render camera: 15 in front of
// the hero's place and 2.5 above it.
TEST_F(ProgramTest, TheDemoLevelsPlatformerCameraFollowsThePlayersHero) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    CameraControllerManager* director = CameraControllerManager::instance();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->isInitDone());
    EXPECT_NE(CameraDirectorServices::get(), nullptr) << "the start-up installs the game's camera services";
    EXPECT_EQ(director->getControllerCount(), 0u);

    WorldManager* worlds = WorldManager::instance();
    LoadInfo info;
    info.m_mapPath = Path(demo::ScenePath);
    const ObjectRef ref = worlds->createAndLoadWorld(info);
    World* world = DynamicCast<World>(ref.getObject());
    ASSERT_TRUE(world && world->getRootScene());
    worlds->switchToWorld(ref);
    if (LoadingScreen* screen = LoadingScreen::instance())
        screen->hide();
    EXPECT_EQ(director->getControllerCount(), 1u) << "the camera actor's camera joined on load";
    const Scene& scene = *world->getRootScene();
    const Bor_PlatformerCameraComponent* platformer = nullptr;
    for (u32 i = 0; i < scene.getActors().size() && !platformer; ++i)
        platformer = scene.getActors()[i]->GetComponent<Bor_PlatformerCameraComponent>();
    ASSERT_NE(platformer, nullptr) << "the level's camera is the game's";
    EXPECT_EQ(director->getMainCameraController(), static_cast<const ICameraController*>(platformer));
    EXPECT_EQ(director->getSubjectListCount(), 0u) << "no actor of the level registers itself as a subject";

    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    Player* player = game->getPlayer(0);
    ASSERT_NE(player, nullptr);
    // The players' actors, as the boot's menu step spawns them.
    game->spawnPlayerActors(StringID(BootLoader::s_screenGameplayCRC));
    Actor* hero = DynamicCast<Actor>(player->getActorForMode(0, 1).getObject());
    ASSERT_NE(hero, nullptr) << "player 0's hero is spawned at start-up";
    ASSERT_NE(hero->GetComponent<CameraSubjectComponent>(), nullptr) << "the hero carries its camera subject box";
    const Vec3d at(demo::HeroStartX, demo::HeroStartY, 0.f);
    hero->forceMove(at);
    director->registerSubject(hero->getRef(), 0.f, 1, 1, 0);
    for (int i = 0; i < 3; ++i)
        frame();
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().x, hero->getPos().x, 0.05f);
    EXPECT_NEAR(camera->getPosition().y, hero->getPos().y + 2.5f, 0.05f);
    EXPECT_NEAR(camera->getPosition().z, demo::CameraDepth, 1e-3f);
    EXPECT_EQ(director->getReportedFollowCamera(), static_cast<const InGameCameraComponent*>(platformer));
    EXPECT_EQ(std::string(director->getReportText().cStr())
                  .rfind("director 1 controller, main 1.00, follow 1 subject at -6", 0),
              0u)
        << director->getReportText().cStr();

    // The game manager's pause holds the director.
    GameManager::instance()->enterPause(0);
    EXPECT_TRUE(director->isPaused());
    GameManager::instance()->leavePause(0);
    EXPECT_FALSE(director->isPaused());
}

// The demo level loaded at once, as the program loads its first world: its
// friezes wait for their textures, which the cells ask for once the world is
// current, and become active and drawn when those have loaded.
TEST_F(ProgramTest, TheFriezesOfALevelLoadedAtOnceBecomeActiveAndAreDrawnOnceTheirTexturesLoad) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);

    const Scene::FriseList& friezes = world->getRootScene()->getFriezes();
    ASSERT_EQ(friezes.size(), 21u)
        << "three ground friezes, the ledge, the pad, the block, the hedge, the water, the sleeping stretch's decor, "
           "the hurt section's ground and thorns, the five of the ledges and lianas section, the wall-slide "
           "section's shaft, pillar, pit and landing, and the level end's ground";
    // All but the sleeping stretch's decor, past the pad, the hurt section
    // (x 30 to 40), the ledges and lianas section (x 40 to 55), the wall-slide
    // section (x 55 to 70) and the level end's ground (x 70 to 85) lie in the
    // cells the first walker's camera sees, the water at the ground's left end too.
    auto farAway = [](const Pickable* f) {
        for (const char* name :
             {demo::SleepDecorName, "ground_hurt", "thorns", "ground_ledges", "cliff", "liana_vine", "beam",
              "high_platform", "wallslide_cliff", "wallslide_pillar", "glide_pit", "glide_landing", "ground_level_end"})
            if (f->getUserFriendly() == name)
                return true;
        return false;
    };
    u32 far = 0;
    for (u32 i = 0; i < friezes.size(); ++i)
        far += farAway(friezes[i]) ? 1u : 0u;
    ASSERT_EQ(far, 13u);
    const u32 viewed = u32(friezes.size()) - far;
    auto activeCount = [&] {
        u32 n = 0;
        for (u32 i = 0; i < friezes.size(); ++i)
            n += friezes[i]->isActive() && !farAway(friezes[i]) ? 1u : 0u;
        return n;
    };
    // The cells spread the resource requests over eight frames; the loading
    // thread reads the textures meanwhile.
    for (int i = 0; i < 40 && activeCount() < viewed; ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    for (u32 i = 0; i < friezes.size(); ++i) {
        if (farAway(friezes[i]))
            continue;
        EXPECT_TRUE(friezes[i]->isPhysicalReady()) << friezes[i]->getUserFriendly().cStr();
        EXPECT_TRUE(friezes[i]->isActive()) << friezes[i]->getUserFriendly().cStr();
    }
    frame();
    EXPECT_EQ(activeCount(), viewed) << "they stay active";
    EXPECT_FALSE(Frise::getConfigsUsedThisFrame().empty()) << "the friezes were drawn";

    // Each ground frieze gives the world its collision (the decor none), and
    // the two ground friezes are linked where they touch; the hedge sways.
    const Frise* left = nullptr;
    const Frise* right = nullptr;
    for (u32 i = 0; i < friezes.size(); ++i) {
        const Frise* f = DynamicCast<Frise>(friezes[i]);
        ASSERT_TRUE(f);
        const std::string name = f->getUserFriendly().cStr();
        if (name == "water") {
            // Built at load: its surface, its one collision side.
            ASSERT_NE(f->getMeshFluidData(), nullptr);
            EXPECT_EQ(f->getMeshFluidData()->m_edgeFluids.size(), 1u);
            EXPECT_EQ(f->getMeshFluidData()->m_edgeFluids[0].m_segmentCount, 50u) << "10 long, segments of 0.2";
            EXPECT_TRUE(f->getStaticCollisions() && f->getStaticCollisions()->size() == 1u);
            continue;
        }
        if (farAway(f))
            continue;
        if (name == "block" || name == "hedge") {
            EXPECT_FALSE(f->getStaticCollisions() && f->getStaticCollisions()->size()) << name;
            EXPECT_EQ(f->getMeshAnimData() != nullptr, name == "hedge") << name;
            continue;
        }
        ASSERT_TRUE(f->getStaticCollisions() && f->getStaticCollisions()->size() == 1u) << name;
        left = name == "ground_left" ? f : left;
        right = name == "ground_right" ? f : right;
    }
    ASSERT_TRUE(left && right);
    EXPECT_EQ((*right->getStaticCollisions())[0]->getConnection().getPrevious(), (*left->getStaticCollisions())[0]);
}

// A frieze off screen waits: the cell it shares with what the camera sees
// asks for its resources, but a frieze that updates on screen is made ready
// and active only once it is in view. With the camera over the demo's water
// the cells make it active, and the walker standing on it presses its
// surface below its rest level.
TEST_F(ProgramTest, TheDemoLevelsWaterBecomesActiveOnceTheCameraLooksAtIt) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    Frise* water = nullptr;
    Pickable* walker = nullptr;
    for (u32 i = 0; i < scene.getFriezes().size(); ++i)
        if (std::string(scene.getFriezes()[i]->getUserFriendly().cStr()) == "water")
            water = DynamicCast<Frise>(scene.getFriezes()[i]);
    for (u32 i = 0; i < scene.getActors().size(); ++i)
        if (std::string(scene.getActors()[i]->getUserFriendly().cStr()) == "walker_water")
            walker = scene.getActors()[i];
    ASSERT_TRUE(water && walker);
    ASSERT_TRUE(water->getConfig() && water->getMeshFluidData() && !water->getMeshFluidData()->m_edgeFluids.empty());
    const f32 rest = water->getConfig()->m_fluidRestLevel;
    auto lowest = [&] {
        f32 low = rest;
        for (const EdgeFluid& e : water->getMeshFluidData()->m_edgeFluids)
            for (u32 k = 0; k <= e.m_segmentCount && k < e.m_heights[0].size(); ++k)
                low = e.m_heights[0][k].y < low ? e.m_heights[0][k].y : low;
        return low;
    };
    auto settle = [&](int frames, auto done) {
        for (int i = 0; i < frames && !done(); ++i) {
            frame();
            ResourceManager::instance()->waitLoadingBatchDone();
        }
    };

    // The camera over the ground's right half, which ends 20 units from the
    // water: its view stops short of the water's box.
    CameraControllerManager* director = CameraControllerManager::instance();
    ASSERT_NE(director, nullptr);
    director->unregisterAllSubjects();
    director->teleport(Vec3d(20.f, demo::CameraActorY, 0.f));
    settle(40, [] { return false; });
    EXPECT_TRUE(water->areResourcesLoaded()) << "its cell is among those the view collects";
    EXPECT_FALSE(water->isActive());
    EXPECT_FALSE(walker->isActive());
    EXPECT_EQ(lowest(), rest);

    director->teleport(Vec3d(-25.f, demo::CameraActorY, 0.f));
    settle(60, [&] { return water->isActive() && walker->isActive(); });
    EXPECT_TRUE(water->isPhysicalReady());
    EXPECT_TRUE(water->isActive());
    EXPECT_TRUE(walker->isActive());
    settle(120, [&] { return lowest() < rest - 0.01f; });
    EXPECT_LT(lowest(), rest - 0.01f) << "the walker on the water presses its surface";
}

// The lever beside the demo's zone, linked from the zone actor, switches at
// every enter and exit the zone's trigger counts: it starts closed, so it
// is open after an odd number of them, and asks for the pose it stands in.
TEST_F(ProgramTest, TheDemoLeverSwitchesAtEachEntryAndExitOfTheZone) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    Actor* lever = nullptr;
    Actor* zone = nullptr;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        const std::string name = scene.getActors()[i]->getUserFriendly().cStr();
        if (name == demo::LeverName)
            lever = DynamicCast<Actor>(scene.getActors()[i]);
        else if (name == "zone")
            zone = DynamicCast<Actor>(scene.getActors()[i]);
    }
    ASSERT_TRUE(lever && zone);
    const ToggleAnimOnEventComponent* toggle = lever->GetComponent<ToggleAnimOnEventComponent>();
    const DemoZoneCounterComponent* counter = zone->GetComponent<DemoZoneCounterComponent>();
    const AnimLightComponent* anim = lever->GetComponent<AnimLightComponent>();
    ASSERT_TRUE(toggle && counter && anim);
    bool sawOpen = false, sawClosed = false, played = false;
    for (int i = 0; i < 400 && !(sawOpen && sawClosed && played && counter->getLeft() > 0); ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
        const u32 events = counter->getEntered() + counter->getLeft();
        ASSERT_EQ(toggle->isOpen(), int(events % 2)) << "after " << events << " trigger events, frame " << i;
        // Once its animation has loaded and a frame has played it.
        if (anim->isLoaded() && anim->getSubAnimsToPlayCount()) {
            played = true;
            EXPECT_EQ(anim->getCurrentAnimName(),
                      StringID(toggle->isOpen() ? demo::LeverOpenAnim : demo::LeverClosedAnim));
        }
        (toggle->isOpen() ? sawOpen : sawClosed) = true;
    }
    EXPECT_TRUE(sawOpen && sawClosed);
    EXPECT_TRUE(played) << "the lever's animation loads and plays";
    EXPECT_GT(counter->getLeft(), 0u) << "a walker has left the zone";
}

// Through start-up: the demo's lantern bobs on its start set from the first
// frame; a trigger (the hero passing the detector on the ledge) makes it
// swing on the frame after, along the circle of its "swing" set from where
// it stood, within 1e-3 of the set's path (a quarter of the swing among the
// frames checked); once the swing is over it bobs again.
TEST_F(ProgramTest, TheDemoLanternBobsSwingsWhenTriggeredAndBobsAgain) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    Actor* lantern = nullptr;
    for (u32 i = 0; i < scene.getActors().size(); ++i)
        if (std::string(scene.getActors()[i]->getUserFriendly().cStr()) == demo::LanternName)
            lantern = DynamicCast<Actor>(scene.getActors()[i]);
    ASSERT_NE(lantern, nullptr);
    TweenComponent* tween = lantern->GetComponent<TweenComponent>();
    ASSERT_NE(tween, nullptr);
    const TweenComponent_Template* tpl = tween->getTweenTemplate();
    ASSERT_NE(tpl, nullptr);
    const i32 bob = tpl->getSetIndex(StringID(demo::LanternBobSet));
    const i32 swing = tpl->getSetIndex(StringID(demo::LanternSwingSet));
    ASSERT_TRUE(bob >= 0 && swing >= 0);
    EXPECT_EQ(tween->getCurrentSet(), bob) << "from the level's load";
    std::vector<f32> heights;
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_EQ(tween->getCurrentSet(), bob);
        heights.push_back(lantern->getPos().y);
    }
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()),
              0.1f)
        << "it bobs";
    EXPECT_NEAR(lantern->getPos().x, demo::LanternX, 1e-4f);

    EventTrigger passed;
    passed.m_activated = 1;
    lantern->onEvent(&passed);
    EXPECT_EQ(tween->getCurrentSet(), swing);
    const TweenCoordinates start = tween->getRunningCoordinates();
    const Vec3d origin = lantern->getBoundLocalInitialPos();
    const TweenComponent_Template::InstructionSet& swingSet = tpl->m_sets[u32(swing)];
    ASSERT_EQ(swingSet.m_instructions.size(), 3u);
    const TweenInstruction_Template* circle = swingSet.m_instructions[1];
    const f32 quarter = swingSet.m_totalDuration * 0.25f;
    bool sawQuarter = false, backToBob = false;
    f32 lastSetTime = 0.f;
    for (int i = 0; i < 600 && !backToBob; ++i) {
        frame();
        if (tween->getCurrentSet() == bob) {
            backToBob = true;
            break;
        }
        ASSERT_EQ(tween->getCurrentSet(), swing) << "frame " << i;
        const f32 t = tween->getSetTime();
        const f32 step = t - lastSetTime;
        lastSetTime = t;
        if (tween->getInstructionIndex() != 1)
            continue;
        TweenCoordinates expected = start;
        circle->execute(tween->getInstructionTime() / circle->m_duration, expected);
        EXPECT_NEAR(lantern->getPos().x, origin.x + expected.m_pos.x, 1e-3f) << "set time " << t;
        EXPECT_NEAR(lantern->getPos().y, origin.y + expected.m_pos.y, 1e-3f) << "set time " << t;
        sawQuarter = sawQuarter || (std::fabs(t - quarter) <= step);
    }
    EXPECT_TRUE(sawQuarter) << "a frame at a quarter of the swing";
    EXPECT_TRUE(backToBob) << "bob again after one swing";
    EXPECT_GE(TweenComponent::s_setsPlayed, 3u);
}

// Through start-up: the demo's two lit lamps are the lights of the frame;
// in each frame's draw pass a drawn walker gets the light of each lamp whose
// far radius reaches its box, with the lamp's warm colour and radii, and
// none of a lamp out of reach; the left lamp's 50 motes live and hover
// around it.
TEST_F(ProgramTest, TheDemoLitLampsTintTheWalkersPassingThemAndTheLeftOneKeepsFiftyMotes) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    std::vector<const Actor*> lamps, walkers;
    const Actor* swarmLamp = nullptr;
    SwarmComponent* swarm = nullptr;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        Actor* actor = scene.getActors()[i];
        if (actor->GetComponent<LightComponent>())
            lamps.push_back(actor);
        if (actor->getTemplatePathRef() == Path(demo::WalkerTemplatePath))
            walkers.push_back(actor);
        if (SwarmComponent* s = actor->GetComponent<SwarmComponent>()) {
            swarm = s;
            swarmLamp = actor;
        }
    }
    ASSERT_EQ(lamps.size(), 2u);
    ASSERT_NE(swarm, nullptr);
    EXPECT_STREQ(swarmLamp->getUserFriendly().cStr(), "lamp_00") << "the left lamp";
    EXPECT_NE(swarmLamp->GetComponent<LightComponent>(), nullptr);

    // The cells make the lamps active over the first frames, and with them
    // their lights.
    for (int i = 0; i < 60 && scene.getLightActors().size() < 2u; ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_EQ(scene.getLightActors().size(), 2u);

    // The larger per-axis distance from a lamp to a box.
    auto gap = [](const Actor& lamp, const AABB& box) {
        const Vec2d p = lamp.get2DPos();
        const f32 dx = std::max(0.f, std::max(box.m_min.x - p.x, p.x - box.m_max.x));
        const f32 dy = std::max(0.f, std::max(box.m_min.y - p.y, p.y - box.m_max.y));
        return std::max(dx, dy);
    };
    u32 litWalkers = 0, unlitWalkers = 0;
    std::set<const Actor*> litBefore;
    bool walkedOut = false;
    for (int i = 0; i < 400 && !(walkedOut && litWalkers >= 20 && unlitWalkers >= 20); ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
        ASSERT_EQ(scene.getLightActors().size(), 2u) << "frame " << i;
        const u32 now = Singletons::m_this.getFrameCount();
        u32 lit = 0;
        for (const Actor* walker : walkers) {
            const AnimLightComponent* anim = walker->GetComponent<AnimLightComponent>();
            if (!anim || !anim->getAnimInfo() || walker->getLastVisibleFrame() != now)
                continue;
            u32 reached = 0;
            for (const Actor* lamp : lamps)
                reached += gap(*lamp, anim->getVisualAABB()) <= 3.f ? 1u : 0u;
            const auto& lights = anim->getAnimInfo()->m_lights;
            ASSERT_EQ(lights.size(), reached) << walker->getUserFriendly().cStr() << " at frame " << i;
            for (const LightInfo& l : lights) {
                EXPECT_EQ(l.m_type, 1);
                EXPECT_EQ(l.m_radNear, 2.f);
                EXPECT_EQ(l.m_radFar, 3.f);
                EXPECT_NEAR(l.m_color.getRed(), 1.f, 1e-5f);
                EXPECT_NEAR(l.m_color.getGreen(), 0.55f, 1e-5f);
                EXPECT_NEAR(l.m_color.getBlue(), 0.2f, 1e-5f);
            }
            lit += reached;
            (reached ? litWalkers : unlitWalkers) += 1;
            if (reached)
                litBefore.insert(walker);
            else if (litBefore.count(walker))
                walkedOut = true;
        }
        // The frame's count holds the walkers and whatever else the lamps
        // reached (the lever below the left one).
        EXPECT_GE(GameplayFrameServices::getReceiversLitThisFrame(), lit) << "frame " << i;
    }
    EXPECT_GE(litWalkers, 20u) << "walkers drawn within a lamp's reach";
    EXPECT_GE(unlitWalkers, 20u) << "walkers drawn out of the lamps' reach";
    EXPECT_TRUE(walkedOut) << "a walker lit in one frame is not once it has walked out of reach";

    // The motes: 50 live in the generator, every one drawn, around the lamp.
    EXPECT_EQ(swarm->getGenerator().getLiveCount(), 50u);
    EXPECT_EQ(swarm->getGenerator().getDroppedQuads(), 0u);
    ASSERT_EQ(swarm->getMembers().size(), 50u);
    for (const SwarmMember& m : swarm->getMembers()) {
        const Vec2d d = m.pos - swarmLamp->get2DPos();
        EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y), 4.f) << "the motes hover around their lamp";
    }
}

// The demo level's drawing does not rest on ties: primitives queued at one
// depth are ordered by their memory addresses, which for a world loaded in
// the background depend on how far the loading thread had got. Its walkers
// and its Glets queue ahead of the friezes they stand on (the Glets behind
// the walkers that pass them) and its glow ahead of all, by more than any
// address can add.
TEST_F(ProgramTest, TheDemoLevelsWalkersAndGletsDrawAheadOfItsFriezesAndItsGlowAheadOfAll) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    // The walkers' animations loaded (the lever, the lantern and the targets
    // have animations too, loaded sooner or later: they are not counted).
    auto walkersLoaded = [&] {
        u32 n = 0;
        for (u32 i = 0; i < scene.getActors().size(); ++i) {
            const Actor* actor = scene.getActors()[i];
            if (actor->getTemplatePathRef() != Path(demo::WalkerTemplatePath))
                continue;
            if (const AnimLightComponent* anim = actor->GetComponent<AnimLightComponent>())
                n += anim->isLoaded() ? 1u : 0u;
        }
        return n;
    };
    // The follow camera frames the first walker; this check wants the whole
    // level in view, as seen from over its middle: without subjects the
    // camera stays where the director puts it.
    if (CameraControllerManager* director = CameraControllerManager::instance()) {
        director->unregisterAllSubjects();
        director->teleport(Vec3d(demo::CameraActorX, demo::CameraActorY, 0.f));
    }
    for (int i = 0; i < 60 && walkersLoaded() < 8u; ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_GE(walkersLoaded(), 8u);

    // One frame's queueing, by hand, into the emptied lists.
    GFXAdapter* gfx = GFXAdapter::instance();
    ASSERT_NE(gfx, nullptr);
    gfx->getMainZList().ZList_reset();
    gfx->getAfterFxZList().ZList_reset();
    for (u32 i = 0; i < scene.getFriezes().size(); ++i)
        scene.getFriezes()[i]->draw();
    // The drifters' flip-books queue meshes too: they are told apart.
    std::set<const void*> flipBooks;
    // The placed Glets' quads (the row's, the ledge's, the pad's and the
    // trigger Glet's).
    std::set<const void*> gletQuads;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        const Actor* actor = scene.getActors()[i];
        const bool glet = actor->getTemplatePathRef() == Path(demo::GletTemplatePath) ||
                          actor->getTemplatePathRef() == Path(demo::TriggerGletTemplatePath);
        const Actor::ComponentList& components = actor->getComponents();
        for (u32 c = 0; c < components.size(); ++c)
            if (components[c]->needsDraw()) {
                components[c]->Draw();
                if (const auto* quad = DynamicCast<TextureGraphicComponent>(components[c]); quad && glet)
                    gletQuads.insert(&quad->getQuad());
                if (components[c]->GetObjectClassCRC() == AtlasAnimationComponent::GetClassCRCStatic())
                    flipBooks.insert(&static_cast<AtlasAnimationComponent*>(components[c])->getBatch().getMesh());
                // The lamps' sparks and the left lamp's motes queue their
                // generators' meshes.
                if (const auto* sparks = DynamicCast<ParticleGeneratorComponent>(components[c]))
                    flipBooks.insert(&sparks->getGenerator().getMesh());
                if (auto* motes = DynamicCast<SwarmComponent>(components[c]))
                    flipBooks.insert(&motes->getGenerator().getMesh());
                // The soft bridge's strip queues one mesh per patch.
                if (const auto* bridge = DynamicCast<ProceduralSoftPlatformComponent>(components[c]))
                    for (const BezierPatch& patch : bridge->getPatches())
                        flipBooks.insert(&patch.getMesh());
                // So does the vine between its posts.
                if (const auto* vine = DynamicCast<RenderBezierPatchCurveComponent>(components[c]))
                    for (const BezierPatch& patch : vine->getPatches())
                        flipBooks.insert(&patch.getMesh());
            }
    }
    // A node's depth without its address bias.
    auto unbiased = [](const ZList_Node& node) {
        return node.m_depth - GFX_Zlist::AddressBias * f32(uPtr(node.m_primitive) & 0xFFFFu);
    };
    const f32 widestBias = 65535.f * GFX_Zlist::AddressBias;
    f32 deepestFrieze = -1e9f, nearestWalker = 1e9f, deepestMain = -1e9f;
    f32 nearestGlet = 1e9f, deepestGlet = -1e9f;
    u32 friezes = 0, walkers = 0, glets = 0;
    const GFX_Zlist& main = gfx->getMainZList();
    for (u32 i = 0; i < main.getCount(); ++i) {
        const ZList_Node& node = *main.getNode(i);
        deepestMain = std::max(deepestMain, unbiased(node));
        if (node.m_kind == GFX_ITF_MESH && !flipBooks.count(node.m_primitive)) {
            ++friezes;
            deepestFrieze = std::max(deepestFrieze, unbiased(node));
        } else if (node.m_kind == GFX_ITF_ANIMSCENE) {
            ++walkers;
            nearestWalker = std::min(nearestWalker, unbiased(node));
        } else if (node.m_kind == GFX_ITF_3DQUAD && gletQuads.count(node.m_primitive)) {
            ++glets;
            nearestGlet = std::min(nearestGlet, unbiased(node));
            deepestGlet = std::max(deepestGlet, unbiased(node));
        }
    }
    EXPECT_EQ(friezes, 6u);
    EXPECT_GE(walkers, 6u) << "the walkers in view";
    EXPECT_GT(nearestWalker, deepestFrieze + widestBias);
    EXPECT_EQ(glets, gletQuads.size()) << "every placed Glet queues its quad";
    EXPECT_EQ(glets, demo::GletRowCount + demo::GletLedgeCount + 1u + demo::GletPadCount);
    EXPECT_GT(nearestGlet, deepestFrieze + widestBias) << "the Glets in front of the ground, the ledge and the pad";
    EXPECT_GT(nearestWalker, deepestGlet + widestBias) << "the walkers in front of the Glets they pass";
    const GFX_Zlist& effects = gfx->getAfterFxZList();
    ASSERT_EQ(effects.getCount(), 1u) << "the glow";
    EXPECT_GT(unbiased(*effects.getNode(0)), deepestMain + widestBias);
    gfx->getMainZList().ZList_reset();
    gfx->getAfterFxZList().ZList_reset();
}

// The program's map loads go through its game manager: the demo level
// loaded at once switches in during the call and ends its load in a later
// frame, taking the boot's loading screen down; a preload of it loads in the
// background and the manager switches to it once it is ready.
// The level as the game fills (the level benchmark's): every player
// identity spawns its hero, and after seconds of walking every creature is
// active, filed in the AI registry and still standing on its row's frieze
// (the rows are active with their cells, past the camera's view; the
// creatures keep their distance from the rows' ends); each row's lamp is up.
TEST_F(ProgramTest, TheCrowdLevelKeepsEveryCreatureOnItsRowsFriezeWithFourHeroes) {
    ASSERT_FALSE(crowdDisc().empty());
    // The disc stand-in reads its root when it starts: started again on the
    // crowd's folder.
    HostGetConfig()->discRoot = crowdDisc().c_str();
    DVDHostReset();
    DVDInit();
    // With the map named the boot runs its table to the map, whose first
    // step spawns the players' heroes (after the first frame).
    ASSERT_TRUE(start((std::string("holdscreens=1;map=") + demo::ScenePath).c_str())) << m_app->getInitFailure();
    frame();
    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    const ObjectRef level = game->createAndLoadMap(Path(demo::ScenePath), 0, 0, 0, GameManager::LevelName_MapPath);
    World* world = DynamicCast<World>(level.getObject());
    ASSERT_NE(world, nullptr);
    // Three seconds: a creature walks the 3 units of its range each way.
    for (int i = 0; i < 180; ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }

    std::set<Actor*> heroes;
    for (u32 slot = 0; slot < 4; ++slot) {
        Player* player = game->getPlayer(slot);
        ASSERT_NE(player, nullptr) << slot;
        heroes.insert(DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()));
    }
    heroes.erase(nullptr);
    EXPECT_EQ(heroes.size(), 4u) << "a hero for each of the four identities";

    const Scene* scene = world->getRootScene();
    u32 creatures = 0, lamps = 0, rows = 0;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        Actor* a = scene->getActors()[i];
        const std::string name = a->getUserFriendly().cStr();
        if (name.rfind("crowd_lamp_", 0) == 0) {
            ++lamps;
            EXPECT_TRUE(a->isActive()) << name;
        }
        if (name.rfind("creature_", 0) != 0)
            continue;
        ++creatures;
        EXPECT_TRUE(a->isActive()) << name;
        EXPECT_NE(AIManager::instance()->getAIData(ActorRef(a), DepthRange(a->getDepth())), nullptr) << name;
        const Vec3d start = a->getWorldInitialPos();
        EXPECT_NEAR(a->getPos().y, start.y, 0.05f) << name << " stands on its row";
        EXPECT_LE(std::fabs(a->getPos().x - start.x), 3.05f) << name << " walks within its range";
        EXPECT_NE(a->GetComponent<SoundComponent>(), nullptr) << name;
    }
    for (u32 i = 0; i < scene->getFriezes().size(); ++i) {
        const Frise* f = DynamicCast<Frise>(scene->getFriezes()[i]);
        if (!f || std::string(f->getUserFriendly().cStr()).rfind("crowd_ground_", 0) != 0)
            continue;
        ++rows;
        EXPECT_TRUE(f->isActive()) << f->getUserFriendly().cStr();
        EXPECT_TRUE(f->getStaticCollisions() && f->getStaticCollisions()->size() == 1u) << f->getUserFriendly().cStr();
    }
    EXPECT_EQ(creatures, CrowdCreatures);
    EXPECT_EQ(rows, CrowdCreatures / tools::DemoCrowd::CrowdRowCreatures);
    EXPECT_EQ(lamps, rows);
}

TEST_F(ProgramTest, TheDemoLevelLoadsAndPreloadsThroughTheGameManager) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    WorldManager* worlds = WorldManager::instance();
    EXPECT_TRUE(DynamicCast<World>(game->getPlayerWorld().getObject())) << "made by the manager's start-up";
    LoadingScreen* loading = LoadingScreen::instance();
    ASSERT_NE(loading, nullptr);
    loading->setReady();

    const ObjectRef first = game->createAndLoadMap(Path(demo::ScenePath), 0, 0, 0, GameManager::LevelName_MapPath);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(worlds->getCurrentWorld(), first);
    EXPECT_TRUE(loading->isShown());
    EXPECT_EQ(game->isMapLoadPending(), 1);
    // Each frame waits for the loading thread's batch: the frames a load
    // takes do not depend on how busy the machine is.
    for (int i = 0; i < 60 && game->isMapLoadPending(); ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    EXPECT_EQ(game->isMapLoadPending(), 0);
    EXPECT_FALSE(loading->isShown());
    EXPECT_STREQ(game->getMapStateText().cStr(), "map loaded  preload 0 loading 0 prefetching");

    const ObjectRef second = game->preLoadMap(Path(demo::ScenePath), Vector<ObjectPath>());
    ASSERT_TRUE(second.isValid());
    for (int i = 0; i < 300 && !game->isPreloadedMapLoaded(second); ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_TRUE(game->isPreloadedMapLoaded(second));
    EXPECT_EQ(worlds->getCurrentWorld(), first) << "the first map runs while the second loads";
    ASSERT_EQ(game->switchToPreloadedMap(second, 0), 1);
    // The switch runs at the next update, or at the one after it when the
    // boot's screen change was posted meanwhile (that goes first).
    frame();
    if (worlds->getCurrentWorld() != second)
        frame();
    EXPECT_EQ(worlds->getCurrentWorld(), second);
    EXPECT_EQ(game->getCurrentMap(), second);
    EXPECT_EQ(first.getObject(), nullptr) << "the world left is deleted";
}

// On the virtual clock a frame reads the scene a map load handed the scene
// loader before it goes on, as the program's road does: the frame a map is
// ready in (and so the frame its screen leaves the pause in) then depends on
// the frames run, not on how the host's threads share its cores. Pinned to
// one core (the threads the start-up makes inherit it), the loader had not
// run when the frame ended; spread over several it ran beside the frames.
TEST_F(ProgramTest, OnTheVirtualClockAFrameReadsTheSceneItsMapLoadHandedTheLoader) {
    struct Pin {
        cpu_set_t saved;
        bool pinned = false;
        Pin() {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            pinned = sched_getaffinity(0, sizeof saved, &saved) == 0 && sched_setaffinity(0, sizeof one, &one) == 0;
        }
        ~Pin() {
            if (pinned)
                sched_setaffinity(0, sizeof saved, &saved);
        }
    } pin;
    ASSERT_TRUE(pin.pinned);
    // The boot's map argument: its gameplay screen loads the level.
    ASSERT_TRUE(start((std::string("map=") + demo::ScenePath).c_str())) << m_app->getInitFailure();
    const SceneManager* scenes = SceneManager::instance();
    ASSERT_NE(scenes, nullptr);
    u32 unread = 0;
    for (int i = 0; i < 90; ++i) {
        frame();
        if (scenes->isLoadingInProgress()) {
            ++unread;
            ADD_FAILURE() << "frame " << i << " ended with a scene unread";
        }
    }
    EXPECT_EQ(unread, 0u);
    const World* world = DynamicCast<World>(WorldManager::instance()->getCurrentWorld().getObject());
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getRootScene(), nullptr);
    EXPECT_EQ(world->getRootScene()->getPath(), Path(demo::ScenePath)) << "the level is the current world";
}

// The start-up reads the atlas container; the lamps' texture takes its
// 2 x 2 atlas when the level creates it, and each lamp is a textured quad
// that turns half a radian per second and is queued every frame.
TEST_F(ProgramTest, TheLampsAreTurningQuadsOnTheirAtlasTextureThroughStartUp) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    UVAtlasManager* atlases = UVAtlasManager::instance();
    ASSERT_NE(atlases, nullptr);
    EXPECT_TRUE(atlases->isContainerMode());
    const UVAtlas* lampAtlas = atlases->getAtlas(String(demo::LampTexturePath));
    ASSERT_NE(lampAtlas, nullptr) << "read from the container at start-up";
    EXPECT_EQ(lampAtlas->getNumberUV(), 4u);

    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    std::vector<const TextureGraphicComponent*> lamps;
    // The sleeping stretch's still lamp is none of the four.
    for (u32 i = 0; i < scene.getActors().size(); ++i)
        if (const auto* quad = scene.getActors()[i]->GetComponent<TextureGraphicComponent>())
            if (std::strncmp(scene.getActors()[i]->getUserFriendly().cStr(), "lamp_", 5) == 0 &&
                !(scene.getActors()[i]->getUserFriendly() == demo::SleepLampName))
                lamps.push_back(quad); // the leaf on its curve is a quad too
    ASSERT_EQ(lamps.size(), 4u);
    auto loaded = [&] {
        u32 n = 0;
        for (const auto* quad : lamps) {
            const Resource* r = quad->getTextureId().getResource();
            n += r && r->isPhysicallyLoaded() ? 1u : 0u;
        }
        return n;
    };
    for (int i = 0; i < 60 && loaded() < 4u; ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_EQ(loaded(), 4u);
    const Texture* texture = static_cast<const Texture*>(lamps[0]->getTextureId().getResource());
    EXPECT_EQ(texture->getAtlas(), lampAtlas) << "taken when the texture was created";

    // The lamps turn and queue their quads once their actors take part in
    // the frames (the cells make them active over a few frames).
    const u32 quadsBefore = TextureGraphicComponent::s_totalQuads;
    const f32 angleBefore = lamps[0]->getCurrentAngles().z;
    for (int i = 0; i < 60 && !(lamps[0]->getCurrentAngles().z > angleBefore &&
                                TextureGraphicComponent::s_totalQuads >= quadsBefore + 8u);
         ++i)
        frame();
    EXPECT_GE(TextureGraphicComponent::s_totalQuads, quadsBefore + 8u) << "the lamps queue their quads";
    EXPECT_GT(lamps[0]->getCurrentAngles().z, angleBefore) << "the lamps turn";
}

// Through start-up: the screen effects' actor loads the title's font with
// its page and queues the title each frame, which the font builds once and
// then redraws from its cache; the drifters flip through the lamp atlas's
// four cells.
TEST_F(ProgramTest, TheTitleFontAndTheDrifterFlipBooksThroughStartUp) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    const Scene& scene = *world->getRootScene();
    const DemoScreenFxComponent* fx = nullptr;
    std::vector<const AtlasAnimationComponent*> flipBooks;
    for (u32 i = 0; i < scene.getActors().size(); ++i) {
        if (const auto* c = scene.getActors()[i]->GetComponent<DemoScreenFxComponent>())
            fx = c;
        if (const auto* c = scene.getActors()[i]->GetComponent<AtlasAnimationComponent>())
            flipBooks.push_back(c);
    }
    ASSERT_NE(fx, nullptr);
    ASSERT_FALSE(flipBooks.empty());
    const auto* tpl = static_cast<const DemoScreenFxComponent_Template*>(fx->getTemplate());
    ASSERT_NE(tpl, nullptr);
    FontCall probe;
    probe.m_font = tpl->getFontId();
    DemoScreenFxComponent::clearFontTotals();
    const u32 stepsBefore = AtlasAnimationComponent::s_totalSteps;
    for (int i = 0; i < 90 && !(DemoScreenFxComponent::s_cacheReuses > 1u && flipBooks[0]->getCellCount() > 0 &&
                                AtlasAnimationComponent::s_totalSteps > stepsBefore + 4u);
         ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    const Font* font = probe.getFont();
    ASSERT_NE(font, nullptr) << "the title's font loads with its actor";
    ASSERT_EQ(font->m_pages.size(), 1u);
    const Resource* page = font->m_pages[0].getResource();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isPhysicallyLoaded());
    EXPECT_GT(DemoScreenFxComponent::s_titles, 0u);
    EXPECT_GT(DemoScreenFxComponent::s_glyphQuads, 0u);
    EXPECT_EQ(DemoScreenFxComponent::s_cacheBuilds, 1u) << "the same title every frame";
    EXPECT_GT(DemoScreenFxComponent::s_cacheReuses, 1u);
    EXPECT_EQ(flipBooks[0]->getCellCount(), 4);
    EXPECT_GT(AtlasAnimationComponent::s_totalSteps, stepsBefore + 4u) << "the drifters flip";
    DemoScreenFxComponent::clearFontTotals();
}

// The start-up reads the sound configuration into the adapter's buses and
// the manager's mixes; the demo's lamp then plays its hum through the
// manager onto a voice of the pool.
TEST_F(ProgramTest, TheSoundConfigurationAndADemoSoundThroughStartUp) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    SoundAdapter* adapter = SoundAdapter::instance();
    SoundManager* sounds = SoundManager::instance();
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(adapter->getConfig(), nullptr);
    const SoftwareBus* sfx = adapter->getBus(StringID("SFX"));
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->getBusDef()->m_volume.getValue(), 0.5f);
    ASSERT_NE(sounds->getBusMixSlot(7), nullptr);
    EXPECT_EQ(sounds->getBusMixSlot(0)->m_buses.size(), 2u);
    EXPECT_EQ(sounds->getBaseMix().m_buses.size(), 2u);
    ObjectFactory& modifiers = sounds->getModifierFactory();
    EXPECT_EQ(modifiers.getClassCount(), 8u);
    EXPECT_TRUE(modifiers.IsRegistered(Doppler::GetClassCRCStatic()));
    EXPECT_EQ(PrefetchFactory::getCallback(String("wav")), &PrefetchSound);

    World* world = loadDemoLevelAtOnce();
    ASSERT_NE(world, nullptr);
    String8 played;
    for (int i = 0; i < 120; ++i) {
        frame();
        DemoSounds::update(world);
        played = DemoSounds::getPlayedText();
        if (!std::strstr(played.cStr(), "hum 0"))
            break;
    }
    EXPECT_EQ(std::strstr(played.cStr(), "hum 0"), nullptr) << played.cStr();
    frame();
    EXPECT_GE(DemoSounds::getSoundsPlaying(), 1u);
    EXPECT_GE(DemoSounds::getVoicesPlaying(), 1u);
    // The hum is each lamp's default sound, playing through its own
    // sound component.
    u32 humming = 0;
    const Scene* scene = world->getRootScene();
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        const SoundComponent* sound = actor ? actor->GetComponent<SoundComponent>() : nullptr;
        if (sound && actor->getTemplatePathRef() == Path(demo::LampTemplatePath) &&
            sound->isPlaying(sound->getDefaultHandle()))
            ++humming;
    }
    EXPECT_GE(humming, 1u);
    DemoSounds::clear();
    EXPECT_EQ(DemoSounds::getPlayedText(), String8("hum 0, step 0; hero none"));
}

// The hero's sounds and effects through its own components, as the pads
// walk it right, stop it and jump it: a step at each stride of the walk, a
// jump and a land sound, a puff of dust on landing; the jump stands out of
// the mix at its frame, in the WAV file the recording (--audio-out) writes.
TEST_F(ProgramTest, TheHeroWalksJumpsAndLandsWithItsSoundsInTheMixAndItsDust) {
    // The boot to the map, as the program's: it spawns the players' actors.
    const std::string options = std::string("holdscreens=1;map=") + demo::ScenePath;
    ASSERT_TRUE(start(options.c_str())) << m_app->getInitFailure();
    // The level through the game manager, as the program's road loads it.
    GameManager* game = GameManager::instance();
    ASSERT_NE(game, nullptr);
    // After the first frame, once the boot put its loading screen up.
    frame();
    const ObjectRef map = game->createAndLoadMap(Path(demo::ScenePath), 0, 0, 0, GameManager::LevelName_MapPath);
    for (int i = 0; i < 60 && game->isMapLoadPending(); ++i)
        frame();
    World* world = DynamicCast<World>(map.getObject());
    ASSERT_NE(world, nullptr);
    // Player 0's hero at the demo's start, listening to the pads, with the
    // controllers' task on: what the program's road does once the level loaded.
    // (The boot spawns them at its menu step.)
    const Player* player = game->getPlayer(0);
    ASSERT_NE(player, nullptr);
    Actor* actor = nullptr;
    for (int i = 0; i < 120 && !actor; ++i) {
        actor = DynamicCast<Actor>(player->getActorForMode(0, 1).getObject());
        if (!actor)
            frame();
    }
    ASSERT_NE(actor, nullptr);
    auto* hero = actor->GetComponent<Bor_PlayerControllerComponent>();
    ASSERT_NE(hero, nullptr);
    SoundComponent* sound = actor->GetComponent<SoundComponent>();
    FxBankComponent* bank = actor->GetComponent<FxBankComponent>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(actor->GetComponent<FXControllerComponent>(), nullptr);
    EXPECT_EQ(sound->getUpdater(), static_cast<IUpdateSoundInputCriteria*>(hero));
    EXPECT_EQ(bank->getInputUpdater(), static_cast<IUpdateFxInputCriteria*>(hero));
    const Vec3d startPos(demo::HeroStartX, demo::HeroStartY, 0.f);
    actor->setWorldInitialPos(startPos);
    actor->forceMove(startPos);
    if (!hero->m_listenerRegistered)
        hero->addListener();
    record().m_trcAdapter->enablePadTask();
    const char script[] = "0 0 connect\n0 0 ext nunchuk\n1000 0 stick 1 0\n2500 0 stick 0 0\n"
                          "3500 0 buttons 0x0800\n3600 0 buttons 0\n";
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(script, sizeof(script) - 1, error, sizeof(error))) << error;
    DemoSounds::clear();
    {
        std::vector<i16> earlier(2 * AXHostOutputAvailable());
        AXHostTakeOutput(earlier.data(), u32(earlier.size() / 2));
    }
    const std::string wavFile = m_nand + ".wav";
    ASSERT_EQ(AXHostStartRecording(wavFile.c_str(), error, sizeof(error)), 1) << error;
    std::vector<i16> mix;
    std::vector<size_t> frameStart; // where each frame's sound starts in the mix
    u32 jumpFrame = 0, landsBeforeJump = 0, maxDust = 0;
    bool landedAfterJump = false;
    f32 maxSoundSpeed = 0.f;
    const i32 speedIndex = sound->findInputIndex(StringID("Speed"));
    ASSERT_GE(speedIndex, 0);
    for (u32 f = 0; f < 330; ++f) {
        frameStart.push_back(mix.size() / 2);
        frame();
        DemoSounds::update(world, actor);
        std::vector<i16> part(2 * AXHostOutputAvailable());
        part.resize(2 * AXHostTakeOutput(part.data(), u32(part.size() / 2)));
        mix.insert(mix.end(), part.begin(), part.end());
        if (!jumpFrame && hero->getCurrentState() == &hero->m_stateJump) {
            jumpFrame = f;
            landsBeforeJump = DemoSounds::getHeroPlayed("land");
        }
        landedAfterJump = landedAfterJump || (jumpFrame && DemoSounds::getHeroPlayed("land") > landsBeforeJump);
        u32 dust = 0;
        for (const FxInstance& fx : bank->getInstances())
            dust += fx.m_generator ? fx.m_generator->getActiveCount() : 0;
        maxDust = std::max(maxDust, dust);
        maxSoundSpeed = std::max(maxSoundSpeed, sound->getInputs()[u32(speedIndex)].getF32());
    }
    ASSERT_EQ(AXHostStopRecording(error, sizeof(error)), 1) << error;
    // The file holds the mix the frames made, sample for sample, after its
    // 44 bytes of header (little-endian 16-bit pairs).
    std::vector<i16> wav;
    {
        std::ifstream in(wavFile, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(wavFile.c_str());
        ASSERT_EQ(bytes.size(), 44u + 2u * mix.size());
        for (size_t at = 44; at + 1 < bytes.size(); at += 2)
            wav.push_back(i16(u16(u8(bytes[at])) | u16(u16(u8(bytes[at + 1])) << 8)));
    }
    ASSERT_TRUE(wav == mix) << "the recording holds the mix taken from the output";
    EXPECT_GE(DemoSounds::getHeroPlayed("step"), 2u) << DemoSounds::getPlayedText().cStr();
    ASSERT_GT(jumpFrame, 0u) << "the hero never jumped";
    EXPECT_EQ(DemoSounds::getHeroPlayed("jump"), 1u) << DemoSounds::getPlayedText().cStr();
    EXPECT_TRUE(landedAfterJump) << DemoSounds::getPlayedText().cStr();
    EXPECT_GT(maxDust, 0u) << "the landings raised dust";
    EXPECT_GT(maxSoundSpeed, 1.f) << "the controller wrote the sound component's \"Speed\" while walking";
    // Each frame holds a sixtieth of a second of the mix. The 0.15 s from
    // the frame before the jump's (a voice may start a frame late or early)
    // against the 0.15 s that end 0.1 s before it, while the hero stood.
    const size_t window = 4800, frameSamples = 533;
    const size_t at = frameStart[jumpFrame] - frameSamples;
    ASSERT_GE(at, window + 3200);
    ASSERT_LE(at + window, wav.size() / 2);
    auto energy = [&](size_t from) {
        f64 sum = 0.0;
        for (size_t k = 2 * from; k < 2 * (from + window); ++k)
            sum += f64(wav[k]) * wav[k];
        return sum / f64(2 * window);
    };
    const f64 background = energy(at - window - 3200), jump = energy(at);
    EXPECT_GT(background, 0.0) << "the lamps hum meanwhile";
    EXPECT_GT(jump, 2.0 * background) << "RMS " << std::sqrt(jump) << " over " << std::sqrt(background);
    DemoSounds::clear();
}

// The system-message manager's game answers, recording the world's pauses.
class PauseRecorder : public TRCGameServices {
public:
    bool isGameManagerReady() const override { return true; }
    void pauseMap(int pause) override { pauses.push_back(pause); }
    std::vector<int> pauses;
};

const char HomePressScript[] = "0 0 connect\n"
                               "1000 0 buttons 0x8000\n"
                               "1100 0 buttons 0\n";

TEST_F(ProgramTest, TheHomeButtonMenuRunsWithTheGamePausedAndGivesItBack) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    PauseRecorder recorder;
    TRCGameServices::install(&recorder);
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(HomePressScript, sizeof(HomePressScript) - 1, error, sizeof(error))) << error;
    // The menu closes on its fourth frame.
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 3);
    SystemAdapter_HomeButton& home = static_cast<SystemAdapter_WII*>(record().m_systemAdapter)->getHomeButton();
    for (u32 i = 0; i < 180 && home.getOpenings() == 0; ++i)
        frame();
    TRCGameServices::install(nullptr);
    EXPECT_EQ(home.getOpenings(), 1u);
    EXPECT_FALSE(home.isInMenu());
    EXPECT_EQ(recorder.pauses, (std::vector<int>{1, 0}));
    EXPECT_EQ(record().m_trcAdapter->getPauseCount(), 0u);
}

// The frame drawn right after the home-button menu shows the level as the
// next one does (the menu's reset recorded black as the last clear colour,
// so that frame's clear fills with the level's colour: the level's camera
// must draw it, not the renderer's default one at the origin).
TEST_F(ProgramTest, TheFrameAfterTheHomeButtonMenuShowsTheLevelAsTheNextOne) {
    HostGetConfig()->rasterise = 1;
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    ASSERT_NE(loadDemoLevelAtOnce(), nullptr);
    // Home as early as the remote and the menu are ready: the rasteriser
    // draws every frame.
    const char script[] = "0 0 connect\n550 0 buttons 0x8000\n650 0 buttons 0\n";
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(script, sizeof(script) - 1, error, sizeof(error))) << error;
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 3);
    SystemAdapter_HomeButton& home = static_cast<SystemAdapter_WII*>(record().m_systemAdapter)->getHomeButton();
    for (u32 i = 0; i < 120 && home.getOpenings() == 0; ++i)
        frame();
    ASSERT_EQ(home.getOpenings(), 1u);
    const GXHostFrame after = GXHostLastFrame();
    ASSERT_GT(after.number, 0u);
    const std::vector<u8> first(after.rgba, after.rgba + size_t(after.width) * after.height * 4);
    frame();
    const GXHostFrame next = GXHostLastFrame();
    ASSERT_EQ(next.number, after.number + 1);
    ASSERT_EQ(next.width * next.height, after.width * after.height);
    size_t same = 0;
    for (size_t p = 0; p < first.size(); p += 4)
        same += std::memcmp(&first[p], next.rgba + p, 3) == 0;
    // Most pixels agree; the moving actors (walkers, the worm, the leaf, the
    // lamps' sparks) differ by a frame's time, longer on a loaded machine.
    EXPECT_GT(same, first.size() / 4 * 8 / 10) << same << " of " << first.size() / 4 << " pixels agree";
}

// A Home press of 100 ms between two frames half a second apart (a slow
// frame under load): the samples the reader finds still show it.
TEST_F(ProgramTest, AHomePressBetweenTwoSlowFramesStillOpensTheMenu) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    const char script[] = "0 0 connect\n1100 0 buttons HOME\n1200 0 buttons 0\n";
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(script, sizeof(script) - 1, error, sizeof(error))) << error;
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 3);
    SystemAdapter_HomeButton& home = static_cast<SystemAdapter_WII*>(record().m_systemAdapter)->getHomeButton();
    for (u32 i = 0; i < 8 && home.getOpenings() == 0; ++i) {
        HostAdvanceTime(OS_TIMER_CLOCK / 2);
        VIHostRunDueRetraces();
        m_app->getFrameDriver().runFrame();
    }
    EXPECT_EQ(home.getOpenings(), 1u);
    EXPECT_FALSE(home.isInMenu());
}

// A menu that is never closed: the frame limit counts its frames with the
// loop's, closes it when reached and ends the loop in the frame it ran in.
TEST_F(ProgramTest, TheFrameLimitCountsTheHomeButtonMenusFramesAndClosesIt) {
    HostGetConfig()->frameLimit = 40;
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    const char script[] = "0 0 connect\n100 0 buttons HOME\n";
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(script, sizeof(script) - 1, error, sizeof(error))) << error;
    // Without the limit the menu would run until the library closed it.
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 500);
    SystemAdapter_HomeButton& home = static_cast<SystemAdapter_WII*>(record().m_systemAdapter)->getHomeButton();
    bool exit = false;
    for (u32 i = 0; i < 100 && !exit; ++i) {
        HostAdvanceTime(OS_TIMER_CLOCK / 60);
        VIHostRunDueRetraces();
        exit = m_app->getFrameDriver().runFrame();
    }
    EXPECT_TRUE(exit);
    EXPECT_EQ(home.getOpenings(), 1u);
    EXPECT_FALSE(home.isInMenu());
    EXPECT_TRUE(home.wasClosedByGate());
    EXPECT_GT(home.getMenuFrames(), 0u);
    EXPECT_EQ(m_app->getFramesRun() + home.getMenuFrames(), 40u);
}

// Without a folder for the storage the menu's files cannot be staged: Home
// opens nothing, and the adapter keeps why.
TEST_F(ProgramTest, WithoutTheStorageHomeOpensNothingAndTheReasonIsKept) {
    HostGetConfig()->nandRoot = nullptr;
    NANDHostReset(); // the storage reads its folder when reset
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    char error[128];
    ASSERT_TRUE(WPADHostSetScript(HomePressScript, sizeof(HomePressScript) - 1, error, sizeof(error))) << error;
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 3);
    SystemAdapter_HomeButton& home = static_cast<SystemAdapter_WII*>(record().m_systemAdapter)->getHomeButton();
    for (u32 i = 0; i < 120 && home.getOpenFailures() == 0; ++i)
        frame();
    EXPECT_EQ(home.getOpenings(), 0u);
    EXPECT_FALSE(home.isInMenu());
    EXPECT_EQ(home.getOpenFailures(), 1u);
    EXPECT_EQ(home.getOpenFailure(), SystemAdapter_HomeButton::Open_FilesMissing);
    EXPECT_FALSE(home.isStaged());
    EXPECT_STREQ(home.getOpenFailureText(),
                 "its files are not on the storage: cannot write \"homebtn.arc\" to the storage");
    // Nothing was left borrowed: the after-effect memory is back.
    const GFXAdapter_WII* gfx = static_cast<const GFXAdapter_WII*>(record().m_gfxAdapter);
    EXPECT_FALSE(gfx->isAFXBufferLocked());
}

// The console's exits end the program; the hook says which.
void sayExit(int32_t code) {
    std::fprintf(stderr, "exit hook %d\n", int(code));
    std::fflush(stderr);
    removeFolders();
    std::_Exit(int(code));
}

TEST_F(ProgramTest, ResetInTheHomeButtonMenuEndsInTheExitHook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            OSHostSetExitHook(&sayExit);
            char error[128];
            if (start() && WPADHostSetScript(HomePressScript, sizeof(HomePressScript) - 1, error, sizeof(error))) {
                HBMHostSelectAfter(HBM_SELECT_BTN2, 2);
                // The main thread stays in the menu; the reset thread leaves.
                for (u32 i = 0; i < 180; ++i)
                    frame();
            }
            removeFolders();
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(OS_HOST_EXIT_RESTART), "exit hook 80");
}

// ---- the program's global new ----

// The emulated devices' memory stays out of the program's heaps, so that
// drawing a frame or not moves no block of the program.
TEST(ProgramMemoryTest, DeviceMemoryComesFromTheCLibrary) {
    std::unique_ptr<int[]> program(new int[16]);
    EXPECT_TRUE(MEM_Manager::bIsHeapAddress(program.get()));
    std::unique_ptr<int[]> device;
    std::unique_ptr<std::vector<double>> grown;
    {
        HostDeviceMemoryScope scope;
        EXPECT_TRUE(HostInDeviceMemory());
        device.reset(new int[16]);
        grown.reset(new std::vector<double>(64));
    }
    EXPECT_FALSE(HostInDeviceMemory());
    EXPECT_FALSE(MEM_Manager::bIsHeapAddress(device.get()));
    EXPECT_FALSE(MEM_Manager::bIsHeapAddress(grown->data()));
    // Freed outside the scope: the manager hands them back to the C library.
    device.reset();
    grown.reset();
}

TEST(ProgramMemoryDeathTest, GlobalNewStopsTheProgramWhenTheHeapsRunDry) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            // 100 MiB blocks until the two arenas are full.
            void* volatile kept[8] = {};
            for (u32 i = 0; i < 8; ++i)
                kept[i] = ::operator new(std::size_t(100) << 20);
            (void)kept;
            std::_Exit(0);
        },
        "zok: out of memory: operator new of 104857600 bytes \\(memory category [0-9]+\\) failed");
}

} // namespace apptest

namespace checkpointsave {

using namespace ZOK;
using apptest::ProgramTest;

Actor* actorNamed(World& world, const char* name) {
    const Scene& scene = *world.getRootScene();
    for (u32 i = 0; i < scene.getActors().size(); ++i)
        if (scene.getActors()[i]->getUserFriendly() == String8(name))
            return scene.getActors()[i];
    return nullptr;
}

// The hero of the demo level (its real controller, mover and physics world,
// the game's manager): it starts in checkpoint_00, which its detector makes
// current; the save runs on the next frame with the manager's copy of the
// level, and checkpoint_01 is switched on; a reload brings it back to
// checkpoint_00's spawn position with the level copy restored. (The road
// test follows the hero walking on to checkpoint_01.)
TEST_F(ProgramTest, TheHerosCheckpointsBecomeCurrentSaveTheLevelCopyAndBringItBack) {
    ASSERT_TRUE(start()) << m_app->getInitFailure();
    Bor_GameManager* game = Bor_GameManager::get();
    ASSERT_NE(game, nullptr);
    World* world = DynamicCast<World>(
        game->createAndLoadMap(Path(demo::ScenePath), 0, 0, 0, GameManager::LevelName_MapPath).getObject());
    ASSERT_TRUE(world && world->getRootScene());
    // Each frame waits for the loading thread's batch, so that a busy
    // machine does not change the frames the load takes.
    for (int i = 0; i < 60 && game->isMapLoadPending(); ++i) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_EQ(game->isMapLoadPending(), 0);
    EXPECT_EQ(game->getCurrentLevelTag(), StringID("demo_level"));
    Actor* first = actorNamed(*world, "checkpoint_00");
    Actor* second = actorNamed(*world, "checkpoint_01");
    ASSERT_TRUE(first && second);

    game->spawnPlayerActors(StringID(BootLoader::s_screenGameplayCRC));
    Player* player = game->getPlayer(0);
    ASSERT_NE(player, nullptr);
    if (!player->isActive())
        game->changePlayerActivation(0, 0);
    game->changePlayerGameMode(player, 0, 1);
    Actor* hero = game->getActivePlayer(0);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->GetComponent<Bor_PlayerControllerComponent>(), nullptr);
    const Vec3d start(demo::HeroStartX, demo::HeroStartY, 0.f);
    hero->setWorldInitialPos(start);
    hero->forceMove(start);

    // Progress before the first checkpoint is taken into its copy.
    game->getCurrentLevelData().m_challengeMask = 0x1;
    const u32 savesBefore = game->getCheckpointLevelSaveCount();
    int frames = 0;
    while (game->getCurrentCheckpointRef() != first->getRef() && frames++ < 30) {
        frame();
        ResourceManager::instance()->waitLoadingBatchDone();
    }
    ASSERT_EQ(game->getCurrentCheckpointRef(), first->getRef()) << "the hero stands in checkpoint_00";
    EXPECT_EQ(game->getNextOperation(), GameManager::NextOp_CheckpointSave);
    EXPECT_EQ(game->getCheckpointLevelSaveCount(), savesBefore);
    // The queued save runs at the start of the next frame the game updates
    // in (the road test checks it is the very next one on the virtual clock).
    auto runQueued = [&] {
        for (int i = 0; i < 8 && game->getNextOperation() != GameManager::NextOp_None; ++i)
            frame();
    };
    runQueued();
    EXPECT_EQ(game->getCheckpointLevelSaveCount(), savesBefore + 1) << "saved once";
    EXPECT_EQ(first->GetComponent<CheckpointComponent>()->isActiveCheckpoint(), 0u);
    EXPECT_EQ(second->GetComponent<CheckpointComponent>()->isActiveCheckpoint(), 1u) << "the other one switched on";
    EXPECT_EQ(game->getCheckpointLevelData().m_challengeMask, 0x1u);

    // Later progress, the hero elsewhere, then the reload.
    game->getCurrentLevelData().m_challengeMask = 0x7;
    game->teleportPlayer(0, Vec2d(demo::LedgeCheckpointX - 4.f, 0.25f), 0.f, 0);
    game->resetToLastCheckpoint();
    runQueued();
    EXPECT_EQ(game->getCurrentLevelData().m_challengeMask, 0x1u) << "the level copy restored";
    const Vec2d spawn = first->GetComponent<CheckpointComponent>()->getPlayerSpawnPos(0);
    EXPECT_NEAR(hero->get2DPos().x, spawn.x, 0.3f);
    EXPECT_NEAR(hero->get2DPos().y, spawn.y, 0.3f);
}

} // namespace checkpointsave
