#pragma once
// Shared by the game-flow tests: a game interface whose screen factory holds
// two recording screens, a game manager that records the steps of its frame
// and operations, the configuration's write pass, and a fixture with a
// template database, the alias "gameconfig" and that interface.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Spawner.h"
#include "engine/boot/GameInterface.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/EventManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameScreenBase.h"
#include "gameplay/gameflow/Player.h"
#include "support/StartupManagers.h"
#include "tests/engine/templates/TemplateTestSupport.h"

namespace gameflowtest {

using namespace ZOK;

// What happened, in order, across screens and manager.
inline std::vector<std::string>& flowLog() {
    static std::vector<std::string> s_log;
    return s_log;
}

template <class Self>
class RecordingScreen : public GameScreenBase {
public:
    explicit RecordingScreen(const char* name) : m_name(name) { flowLog().push_back(m_name + " made"); }
    ~RecordingScreen() override { flowLog().push_back(m_name + " deleted"); }
    void init() override { flowLog().push_back(m_name + " init"); }
    void close() override { flowLog().push_back(m_name + " close"); }
    void update() override { flowLog().push_back(m_name + " update"); }
    void checkSignInOutChanges() override {}
    int isGameplayScreen() override { return m_gameplay; }
    int canOpenMovie() override { return 0; }
    void onEndOfLevelReached() override {
        GameScreenBase::onEndOfLevelReached();
        flowLog().push_back(m_name + " end of level");
    }

    std::string m_name;
    int m_gameplay = 0;
};

class GameScreen_Initial : public RecordingScreen<GameScreen_Initial> {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Factory)
public:
    GameScreen_Initial() : RecordingScreen("initial") {}
};

class GameScreen_Menu : public RecordingScreen<GameScreen_Menu> {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Menu, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Menu, MemoryId::mId_Factory)
public:
    GameScreen_Menu() : RecordingScreen("menu") {}
};

class GameScreen_Play : public RecordingScreen<GameScreen_Play> {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Play, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Play, MemoryId::mId_Factory)
public:
    GameScreen_Play() : RecordingScreen("play") { m_gameplay = 1; }
};

// Parameters that count their clones.
class TestParameters : public GameScreenBase::InitializationParameters {
public:
    explicit TestParameters(int value) : m_value(value) {}
    InitializationParameters* clone() const override { return new TestParameters(m_value); }
    int m_value;
};

class TestGameInterface : public GameInterface {
public:
    explicit TestGameInterface(bool withScreens = true) {
        if (!withScreens)
            return;
        getScreenFactory().RegisterObject<GameScreen_Initial>();
        getScreenFactory().RegisterObject<GameScreen_Menu>();
        getScreenFactory().RegisterObject<GameScreen_Play>();
    }
    void registerObjects() override {}
    void onPostSceneActivation(const Scene* scene, int flag) override { passed.push_back(flag); }
    std::vector<int> passed;
};

// Records the steps that later work fills in.
class RecordingGameManager : public GameManager {
public:
    u32 getMaxPlayerCount() const override { return m_maxPlayers; }
    void updatePauseMode() override { flowLog().push_back("pause mode"); }
    void updateLoading() override { flowLog().push_back("loading"); }
    void updateGameModes() override { flowLog().push_back("game modes"); }
    void updateInputManager() override { flowLog().push_back("input"); }
    void updatePlayersCellsView() override { flowLog().push_back("cells view"); }
    void initInputManager() override { flowLog().push_back("init input"); }
    void checkpointLoad() override { flowLog().push_back("checkpoint load"); }
    void checkpointSave() override { flowLog().push_back("checkpoint save"); }
    int checkNextPreloadedMapReady() override {
        flowLog().push_back("preloaded ready?");
        return 0;
    }
    void processSwitchToPreloadedMap() override { flowLog().push_back("switch preloaded"); }
    ObjectRef createAndLoadMap(const Path&, int a, int b, int c, LevelNameInitializationType d) override {
        flowLog().push_back("load sub-map " + std::to_string(a) + std::to_string(b) + std::to_string(c) +
                            std::to_string(d));
        return ObjectRef();
    }
    void goToTheMainMenu() override { flowLog().push_back("main menu"); }
    void enterPause(int withMenu) override {
        flowLog().push_back("enter pause " + std::to_string(withMenu));
        GameManager::enterPause(withMenu);
    }
    void postLoadInit() override {
        flowLog().push_back("post load init");
        GameManager::postLoadInit();
    }
    u32 m_maxPlayers = 0;
};

inline std::vector<u8> writeConfig(GameManagerConfig_Template& config) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads into an existing record; answers whether the stream stayed sound.
inline bool readConfig(GameManagerConfig_Template& config, const std::vector<u8>& bytes,
                       ESerializeFlags flags = ESerializeFlag_DataRead, u32 properties = 0) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    s.setProperties(s.getProperties() | properties);
    config.Serialize(&s, flags);
    return !s.hasFailed();
}

inline PlayerIDInfo* makeIdentity(const char* id) {
    PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
    info->m_id = String8(id);
    GameScreenInfo screen;
    screen.m_screenId = StringID("GameScreen_Play");
    ActorInfo actor;
    actor.m_path = Path((std::string("actor/") + id + ".act").c_str());
    actor.m_main = 1;
    actor.m_gameModes = {0, 1};
    screen.m_actors.push_back(actor);
    info->m_screens.push_back(screen);
    return info;
}

// The one path of the configuration in this test program (the manager
// builds it once per run).
constexpr const char* ConfigPath = "config/gameconfig.gmc";

class GameFlowFixture : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        m_db->getClassTemplateFactory().RegisterObject<GameManagerConfig_Template>();
        m_aliases = new AliasManager();
        m_aliases->getContainer().setAlias(String("gameconfig"), String(""), String(ConfigPath));
        m_game = new TestGameInterface();
        // What the start-up makes before the game manager runs: the scene and
        // event managers it listens to, the world manager, the system adapter
        // and the renderer, the menus, the camera director it pauses, the
        // metronomes and delayed events a screen change resets.
        ASSERT_NE(EventManager::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        m_worlds.emplace(testsupport::StartupManagers::Worlds | testsupport::StartupManagers::System |
                         testsupport::StartupManagers::Renderer);
        m_menus.reset(new UIMenuManager());
        m_cameras.reset(new CameraControllerManager());
        m_metronomes.reset(new MetronomeManager());
        m_delays.reset(new EventDelayHandler());
        flowLog().clear();
    }
    void TearDown() override {
        m_delays.reset();
        m_metronomes.reset();
        m_cameras.reset();
        m_menus.reset();
        // A spawner the test's game made (its rewards, its hero's displays)
        // goes with the worlds, as the singletons record ends it: left
        // behind, the next test would spawn into this test's dead world.
        Spawner::terminate();
        m_worlds.reset();
        SceneManager::destroy();
        EventManager::destroy();
        delete m_game;
        delete m_aliases;
        TemplateFixture::TearDown();
    }
    void putConfig(GameManagerConfig_Template& config) { putFile(ConfigPath, writeConfig(config)); }

    AliasManager* m_aliases = nullptr;
    TestGameInterface* m_game = nullptr;
    std::optional<testsupport::StartupManagers> m_worlds;
    std::unique_ptr<UIMenuManager> m_menus;
    std::unique_ptr<CameraControllerManager> m_cameras;
    std::unique_ptr<MetronomeManager> m_metronomes;
    std::unique_ptr<EventDelayHandler> m_delays;
};

} // namespace gameflowtest
