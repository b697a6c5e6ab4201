// The hero on the program's road: every class registered by the game's hook
// object as start-up does, the game's manager initialised from a
// configuration naming one input map, a hero actor spawned by the manager
// for player 0 from a cooked actor template (the mover, an animated
// component on a skeleton and track of our animation writers, the hero's
// controller) in the players' world above a ground polyline, and a scripted
// Wii Remote read by the console's input adapter.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OSAlarm.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/InputAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "adapters/wii/WiiPadServices.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/Spawner.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimTree.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/input/ZInputManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/WorldGameServices.h"
#include "game/Bor_GameInterface.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "support/AllocationLog.h"
#include "support/Bytes.h"
#include "tests/engine/animation/AnimTreeTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;

constexpr const char* HeroPath = "world/test/hero.act";
constexpr const char* TrailPath = "world/test/trail.act";
constexpr const char* AnimFolder = "world/test/anim/";
constexpr const char* SkeletonPath = "world/test/anim/hero.skl";
constexpr const char* StandTrackPath = "world/test/anim/hero_stand.anm";
constexpr const char* InputPath = "config/input/hero.ipt";
constexpr f32 Dt = 1.f / 60.f;

// The pad tasks always run; no system menu is up.
struct PadServices : WiiPadServices {
    bool isInHomeMenu() const override { return false; }
    bool isDisplayingSystemMessage() const override { return false; }
    bool isPadTaskEnable() const override { return true; }
    void addSystemMessage(i32) override {}
};

struct RunningGame : WorldGameServices {
    bool isInPause() const override { return false; }
};

// One action of the map: fires while the control is in that mode.
ZAction action(const char* name, const char* control, u32 mode) {
    ZAction a;
    a.m_action = StringID(name);
    ZInput input;
    input.m_control = StringID(control);
    input.m_mode = StringID(mode);
    a.m_inputs.push_back(input);
    return a;
}

// The trail actor's one component: notes the trail events it receives.
class TrailProbe : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrailProbe, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrailProbe, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventTrail::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (auto* trail = DynamicCast<EventTrail>(event)) {
            ++m_trails;
            m_color = trail->getColor();
            m_flags = trail->getStart() | trail->getStopAtOnce() | trail->getApplyColor();
        }
    }
    int m_trails = 0;
    Color m_color;
    i32 m_flags = -1;
};

class TrailProbe_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrailProbe_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrailProbe_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return new TrailProbe(); }
    u32 getComponentClassCRC() const override { return TrailProbe::GetClassCRCStatic(); }
};

class HeroRoadTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The animation files lie in a disc folder read through the Wii file
        // manager; the templates stay on the fixture's disc.
        ASSERT_TRUE(m_animDisc.setUp("/tmp/zok_hero_XXXXXX"));
        FileOpenServices::install(&m_disc);
        m_frameBefore = Singletons::m_this.getFrameCount();
        HostSetVirtualClock(1);
        m_system.emplace(); // the pads' clock, as start-up makes it
        HostAdvanceTime(OSSecondsToTicks(10));
        WPADHostReset();
        WorldGameServices::install(&m_running);
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime);
        ASSERT_NE(EventManager::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        m_managers.emplace(testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Resources |
                           testsupport::StartupManagers::Renderer);
        m_actors = ActorsManager::create();
        m_aliases = new AliasManager();
        m_aliases->getContainer().setAlias(String("gameconfig"), String(""), String(gameflowtest::ConfigPath));
        m_menus.reset(new UIMenuManager());
        m_anims.reset(new AnimManager());
        m_metronomes.reset(new MetronomeManager());
        m_previousTrc = Singletons::m_this.m_trcAdapter;
        Singletons::m_this.m_trcAdapter = &m_trc;
        m_rewards.reset(new RewardManager());

        // The configuration names the hero's input map for the sideways Wii
        // Remote: the jump while A is down, its hold once A is held, the
        // attack when B is pressed.
        ZInputManager_Template map;
        map.m_name = StringID("hero");
        map.m_config = StringID("SIDEWAY"); // the Wii Remote held alone

        map.m_category = ZInputManager::Category_Gameplay;
        using namespace Bor_PlayerInputIds;
        map.m_actions.push_back(action(ActionJump, "BUTTON_A", ZInput::ModeId_Active));
        map.m_actions.push_back(action(ActionJumpHold, "BUTTON_A", ZInput::ModeId_Held));
        map.m_actions.push_back(action(ActionAttack, "BUTTON_B", ZInput::ModeId_JustPressed));
        putFile(InputPath, tools::writeInputConfigFile(map));
        Bor_GameManagerConfig_Template config;
        config.m_inputConfigs.push_back(Path(InputPath));
        // Player 0's identity names the hero's actor for the play screen,
        // enabled whatever the player's state.
        PlayerIDInfo* identity = gameflowtest::makeIdentity("hero");
        identity->m_screens[0].m_actors[0].m_path = Path(HeroPath);
        identity->m_screens[0].m_actors[0].m_alwaysEnabled = 1;
        config.m_playerIDInfos.push_back(identity);
        putFile(gameflowtest::ConfigPath, gameflowtest::writeConfig(config));

        // The record's stims manager, which the frame's stims step updates.
        StimsManager::createSingleton();
        m_hooks = new Bor_GameInterface();
        m_hooks->registerObjects();
        m_hooks->init();
        m_actors->getComponentsFactory().RegisterObject<TrailProbe>();
        m_db->getComponentTemplateFactory().RegisterObject<TrailProbe_Template>();
        m_game = Bor_GameManager::get();
        ASSERT_NE(m_game, nullptr);
        ASSERT_TRUE(m_game->isInitialized()) << m_game->getLastError().cStr();
    }
    void TearDown() override {
        if (m_game && m_hero)
            m_game->removePlayerActors();
        m_hero = nullptr;
        m_ground.reset();
        m_pads.reset();
        delete m_hooks;
        gameinterfacetest::deleteRecordKept();
        StimsManager::destroySingleton();
        m_rewards.reset();
        Singletons::m_this.m_trcAdapter = m_previousTrc;
        m_metronomes.reset();
        m_anims.reset();
        m_menus.reset();
        delete m_aliases;
        // The trail's spawner and its private world, made by the hero's
        // loading, go before the actors and worlds, as at the program's end.
        Spawner::terminate();
        ActorsManager::destroy();
        AnimDependenciesMapResource::terminate(); // the dependency maps' group
        m_managers.reset();
        SceneManager::destroy();
        EventManager::destroy();
        delete m_objectIds;
        WorldGameServices::install(nullptr);
        WPADHostReset();
        m_system.reset();
        HostSetVirtualClock(0);
        Singletons::m_this.setFrameCount(m_frameBefore);
        m_animDisc.tearDown();
        TemplateFixture::TearDown();
    }

    // The hero's animation, by our writers: a skeleton of a root and a body,
    // a half-second stand track on it, and the dependency file of their
    // folder.
    void putAnimation() {
        tools::SkeletonBuilder skeleton;
        const i32 root = skeleton.bone("root");
        skeleton.bone("body", root);
        skeleton.rest(root).m_length = 1.f;
        ASSERT_TRUE(m_animDisc.putCooked(SkeletonPath, skeleton.write()));
        tools::TrackBuilder stand;
        AnimTrackBonePAS still;
        still.m_scaleX = still.m_scaleY = 16384;
        stand.bone({still});
        stand.bone({still});
        stand.skeleton(SkeletonPath);
        stand.track().m_lastFrame = 29.f;
        ASSERT_TRUE(m_animDisc.putCooked(StandTrackPath, stand.write()));
        AnimationDependenciesMap map;
        const StringID dir(AnimFolder);
        map.m_directories[dir] = String(AnimFolder);
        AnimationDependencies d;
        d.m_skeleton = IdPathFilename{dir, String("hero.skl")};
        d.m_boxMin = Vec2d(-0.5f, -0.5f);
        d.m_boxMax = Vec2d(0.5f, 1.5f);
        d.m_status = 1;
        map.m_entries[StringID(StandTrackPath)] = d;
        // The dependency file's name is its cooked name already.
        const std::filesystem::path dep =
            std::filesystem::path(m_animDisc.root) /
            tpltest::textOf(
                AnimationDependenciesMap::getDependenciesFile(String(StandTrackPath), String("WII")).getString());
        std::filesystem::create_directories(dep.parent_path());
        const std::vector<u8> bytes = tools::writeDependenciesFile(map);
        std::ofstream(dep, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The hero's cooked template: the mover (a circle of 0.5), an animated
    // component playing the stand track through a tree of one node, with the
    // inputs the hero writes first, and the hero's controller with its
    // defaults and a circle phantom.
    std::vector<u8> heroTemplateBytes(const char* trailPath = nullptr) {
        tools::ActorTemplateWriter writer;
        auto* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
        mover->m_radius = 0.5f;
        writer.add(mover);
        auto* anim = AnimatedComponent_Template::CreateNewObjectStatic();
        anim->m_animPath = Path(AnimFolder);
        SubAnim_Template stand;
        stand.m_name = StringID("stand");
        stand.m_trackPath = Path("hero_stand.anm");
        stand.m_loop = 1;
        anim->m_subAnimSet.m_subAnims.push_back(stand);
        anim->m_inputs.push_back(InputDesc(StringID(Bor_PlayerInputIds::AnimInputNames[0]), InputType_F32));
        anim->m_inputs.push_back(InputDesc(StringID(Bor_PlayerInputIds::AnimInputNames[16]), InputType_F32));
        anim->m_tree.m_nodes.push_back(animtreetest::play("stand", "stand"));
        writer.add(anim);
        auto* hero = Bor_PlayerControllerComponent_Template::CreateNewObjectStatic();
        hero->m_phantomShape = new PhysShapeCircle(0.5f);
        if (trailPath)
            hero->m_trailActorPath = Path(trailPath);
        writer.add(hero);
        return testsupport::writeRecord(writer);
    }

    // The ground from x -20 to 20 at y 0 in the players' world, and the
    // hero spawned from its template as player 0's actor, 2 above it.
    void placeHero(const char* trailPath = nullptr) {
        putAnimation();
        putFile(HeroPath, heroTemplateBytes(trailPath));
        World* world = DynamicCast<World>(m_game->getPlayerWorld().getObject());
        ASSERT_NE(world, nullptr);
        m_scene = world->getRootScene();
        ASSERT_NE(m_scene, nullptr);
        m_ground.reset(new PolyLine());
        m_ground->addPoint(Vec2d(-20.f, 0.f));
        m_ground->addPoint(Vec2d(20.f, 0.f));
        m_ground->forceRecomputeData();
        m_ground->onAddedToScene(m_scene);
        m_ground->registerPhysic();

        // The game's manager spawns each player's actors of the screen.
        m_game->spawnPlayerActors(StringID("GameScreen_Play"));
        m_hero = DynamicCast<Actor>(m_game->getPlayer(0)->getActorForMode(0, 1).getObject());
        ASSERT_NE(m_hero, nullptr);
        m_hero->setWorldInitialPos(Vec3d(0.f, 2.f, 0.f));
        m_hero->forceMove(Vec3d(0.f, 2.f, 0.f));
    }

    // The pad script, read by the console's input adapter.
    void script(const char* text) {
        char error[128] = "";
        ASSERT_EQ(WPADHostSetScript(text, strlen(text), error, sizeof(error)), 1) << error;
        m_pads = std::make_unique<InputAdapter_WII>(&m_padServices);
    }

    // One frame in the program's order: the resources load on this thread,
    // the pads are read, the game's manager runs (the input actions reach
    // their listeners), then the worlds.
    void frame() {
        input();
        world();
    }
    void input() {
        HostAdvanceTime(OSTime(f64(Dt) * OS_TIMER_CLOCK));
        OSHostFireDueAlarms();
        if (ResourceManager* resources = ResourceManager::instance()) {
            resources->updateFilesToLoad();
            resources->synchronize();
        }
        if (m_pads)
            m_pads->updateAllInputState();
        m_game->update(Dt);
    }
    void world() {
        Singletons::m_this.advanceFrame();
        WorldManager* worlds = WorldManager::instance();
        worlds->startFrame();
        m_hooks->preWorldUpdate(Dt);
        worlds->updateSceneGraph(Dt);
        m_hooks->postWorldUpdate(Dt);
    }

    Bor_PlayerControllerComponent* hero() const {
        return m_hero ? m_hero->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    }

    u32 m_frameBefore = 0;
    scenetest::CookedDisc m_animDisc;
    std::optional<SystemAdapter_WII> m_system;
    RunningGame m_running;
    PadServices m_padServices;
    ObjectIdServer* m_objectIds = nullptr;
    std::optional<testsupport::StartupManagers> m_managers;
    ActorsManager* m_actors = nullptr;
    AliasManager* m_aliases = nullptr;
    std::unique_ptr<UIMenuManager> m_menus;
    std::unique_ptr<AnimManager> m_anims;
    std::unique_ptr<MetronomeManager> m_metronomes;
    TRCManagerAdapter m_trc;
    TRCManagerAdapter* m_previousTrc = nullptr;
    std::unique_ptr<RewardManager> m_rewards;
    PhysWorld m_physics;
    Bor_GameInterface* m_hooks = nullptr;
    Bor_GameManager* m_game = nullptr;
    std::unique_ptr<InputAdapter_WII> m_pads;
    std::unique_ptr<PolyLine> m_ground;
    Scene* m_scene = nullptr;
    Actor* m_hero = nullptr;
};

TEST_F(HeroRoadTest, TheCookedHeroLandsAndJumpsFromTheScriptedPad) {
    // The remote connects at once; A is held from 6 s to 6.5 s, once the
    // start-up's resources have settled.
    script("0 0 connect\n6000 0 buttons 0x0800\n6500 0 buttons 0\n");
    placeHero();
    Bor_PlayerControllerComponent* h = hero();
    ASSERT_NE(h, nullptr) << "the hero's controller came from the cooked template";
    ASSERT_NE(h->getCharacterPhys(), nullptr);
    ASSERT_NE(h->getAnimComponent(), nullptr);
    EXPECT_EQ(h->getPlayerIndex(), 0u);
    EXPECT_EQ(h->getCurrentState(), &h->m_stateIdle);
    EXPECT_EQ(h->getHeroTemplate()->m_jumpBufferTime, 0.2f);
    // Activation registers the listener (with the hero's events); here the
    // test does.
    h->addListener();
    const Vector<IInputListener*>& listeners =
        m_game->getInputManager()->getListeners(ZInputManager::Category_Gameplay);
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0], static_cast<IInputListener*>(h));

    // It falls onto the ground under the mover; the landing frame empties
    // the reward victims of the last jump.
    h->m_rewardVictims.push_back(ActorRef(m_hero));
    const StickToPolylinePhysComponent* mover = h->getCharacterPhys();
    int frames = 0;
    while (!mover->isStuck() && frames < 240) {
        frame();
        ++frames;
    }
    ASSERT_TRUE(mover->isStuck()) << "landed";
    // Its resources arrived on the way: the animation inputs are resolved
    // to the animated component's, the two it has and none of the others.
    EXPECT_EQ(h->m_animInputsResolved, 59u);
    EXPECT_EQ(h->getAnimInputIndices()[0], 0u);
    EXPECT_EQ(h->getAnimInputIndices()[16], 1u);
    EXPECT_EQ(h->getAnimInputIndices()[1], 0xFFFFFFFFu);
    EXPECT_EQ(h->getAnimComponent()->getSkeletonBoneCount(), 2u) << "the animation runs on its skeleton";
    EXPECT_EQ(mover->getStickedPolyline(), m_ground.get());
    EXPECT_TRUE(h->m_rewardVictims.empty());
    frame();
    ++frames;
    EXPECT_EQ(h->m_wasOnEdge, 1u);
    EXPECT_EQ(h->m_currentGravityDir, Vec2d(0.f, -1.f));
    EXPECT_NEAR(m_hero->getPos().y, 0.5f, 0.05f) << "the circle rests on the ground";

    // The remote is connected half a second after its event, and the files
    // read only for loading are given back some frames later; from then on
    // nothing allocates: the frames, the pad's press and its release.
    const ResourceManager* resources = ResourceManager::instance();
    while ((!m_pads->isPadConnected(0) || !resources->getPhysicalReleaseList().empty()) && frames < 330) {
        frame();
        ++frames;
    }
    ASSERT_TRUE(m_pads->isPadConnected(0));
    ASSERT_TRUE(resources->getPhysicalReleaseList().empty());
    ASSERT_LT(frames, 340) << "before the press";
    frame();
    ++frames;
    testsupport::AllocationLog allocations;
    int downFrames = 0, heldFrames = 0, airborneFrames = 0;
    bool landedAgain = false;
    for (; frames < 600 && !landedAgain; ++frames) {
        input();
        // What Receive recorded for the frame: the jump while A is down, its
        // hold from A's second frame down.
        const bool down = h->m_inputJumpPressed != 0;
        heldFrames += h->m_inputJumpHeld != 0 ? 1 : 0;
        EXPECT_TRUE(down || !h->m_inputJumpHeld);
        world();
        EXPECT_EQ(h->m_inputJumpPressed | h->m_inputJumpHeld, 0u) << "the frame clears its input";
        if (down && ++downFrames == 1) {
            // The frame's state step buffers the jump, the idle state takes
            // off with it and the take-off uses the buffer up.
            EXPECT_EQ(h->getCurrentState(), &h->m_stateJump) << "the press takes off";
            EXPECT_EQ(h->m_jumpBufferTimer, 0.f);
        }
        if (downFrames == 0) {
            EXPECT_EQ(h->m_jumpBufferTimer, 0.f) << "nothing pressed yet";
        }
        if (!mover->isStuck()) {
            ++airborneFrames;
        }
        landedAgain = downFrames > 0 && !down && mover->isStuck() && h->getCurrentState() == &h->m_stateIdle;
    }
    EXPECT_NEAR(downFrames, 30, 1) << "A is down half a second";
    EXPECT_EQ(heldFrames, downFrames - 1);
    EXPECT_GT(airborneFrames, 10) << "in the air";
    EXPECT_TRUE(landedAgain) << "back on the ground, idle";
    EXPECT_EQ(mover->getStickedPolyline(), m_ground.get());
    // The first take-off is the first time the mover leaves an edge: its
    // memory of left edges takes its first block then, once. Nothing else
    // allocates.
    EXPECT_LE(allocations.allocations().size(), 1u);
    for (const testsupport::AllocationLog::Allocation& a : allocations.allocations()) {
        EXPECT_EQ(a.category, u32(MemoryId::mId_SafeArray));
        EXPECT_EQ(a.size, 8u * sizeof(StickToPolylinePhysComponent::StickEdgeMemory));
    }
}

// A trail path: the hero's loading spawns the trail actor beside it, white
// with its flags clear and bound to the hero; removing the player's actors
// takes the trail with them.
TEST_F(HeroRoadTest, TheHerosTrailIsSpawnedWhiteBoundToItAndGoesWithIt) {
    tools::ActorTemplateWriter trail;
    trail.add(TrailProbe_Template::CreateNewObjectStatic());
    putFile(TrailPath, testsupport::writeRecord(trail));
    placeHero(TrailPath);
    Bor_PlayerControllerComponent* h = hero();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->m_trailSpawner.isValid());
    EXPECT_FALSE(h->m_deathSpawner.isValid()) << "only the paths given declare";
    Actor* spawned = h->m_trailActor.getActor();
    ASSERT_NE(spawned, nullptr);
    TrailProbe* probe = spawned->GetComponent<TrailProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_trails, 1);
    EXPECT_EQ(probe->m_color, Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(probe->m_flags, 0);
    EXPECT_EQ(h->m_trailNormalSize, 1u);
    EXPECT_EQ(spawned->getBinding()->getParent(), m_hero->getRef());
    frame();

    const ObjectRef trailRef = spawned->getRef();
    m_game->removePlayerActors();
    m_hero = nullptr;
    frame();
    EXPECT_EQ(trailRef.getObject(), nullptr) << "the trail was destroyed with the hero";
}

// A heart sent to the hero's actor, as a pickup's trigger sends it to the
// player entering it: the hero's controller hands it to the game manager's
// power-ups for its player, which fill the player's hit points. A
// checkpoint of the game manager keeps the heart: lost after the save, it is
// given back, hit points and all, when the checkpoint is read.
TEST_F(HeroRoadTest, AHeartSentToTheHeroFillsItsPlayersHitPointsAndACheckpointKeepsIt) {
    placeHero();
    Bor_PlayerControllerComponent* h = hero();
    ASSERT_NE(h, nullptr);
    const StickToPolylinePhysComponent* mover = h->getCharacterPhys();
    for (int frames = 0; !mover->isStuck() && frames < 240; ++frames)
        frame();
    ASSERT_TRUE(mover->isStuck()) << "landed";
    Bor_Player* player = m_game->getBorPlayer(0);
    ASSERT_NE(player, nullptr);
    if (!player->isActive())
        player->setActive(1);
    player->m_hitPoints = 2;
    Bor_PowerUpManager& powerUps = m_game->getPowerUpManager();
    ASSERT_EQ(powerUps.isEnabled(Bor_PowerUpManager::Heart, 0u), 0);

    Bor_EventPowerUp heart;
    heart.m_powerUp = Bor_PowerUpManager::Heart;
    heart.m_enable = 1;
    heart.setSender(m_hero->getRef());
    m_hero->onEvent(&heart);
    EXPECT_EQ(powerUps.isEnabled(Bor_PowerUpManager::Heart, 0u), 1);
    EXPECT_EQ(powerUps.isEnabled(Bor_PowerUpManager::Heart, 1u), 0) << "only the hero's player";
    EXPECT_EQ(player->m_hitPoints, player->m_maxHitPoints);
    frame();
    EXPECT_EQ(player->m_hitPoints, player->m_maxHitPoints) << "the frame keeps them";

    const testsupport::Bytes saved = testsupport::writeRecord(*m_game, ESerializeFlag_CheckpointWrite);
    Bor_EventPowerUp lose;
    lose.m_powerUp = Bor_PowerUpManager::Heart;
    lose.m_enable = 0;
    m_hero->onEvent(&lose);
    ASSERT_EQ(powerUps.isEnabled(Bor_PowerUpManager::Heart, 0u), 0);
    ASSERT_EQ(player->m_hitPoints, 1) << "without the heart, one hit point";
    const testsupport::ReadResult read = testsupport::readRecord(*m_game, saved, ESerializeFlag_CheckpointRead);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(powerUps.isEnabled(Bor_PowerUpManager::Heart, 0u), 1);
    EXPECT_EQ(player->m_hitPoints, player->m_maxHitPoints);
    EXPECT_FALSE(powerUps.isHeartUpdatePending(0));
    frame();
    EXPECT_EQ(player->m_hitPoints, player->m_maxHitPoints);
}

} // namespace
