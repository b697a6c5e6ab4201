// The player actors of a screen: spawned from each slot's identity into the
// player world, registered with their players and told their slot, enabled
// only for an active player in their mode; removed with the controllers
// told. Then the map load that brings the main player in, and a mode change
// that waits for the mode's actor.
#include <gtest/gtest.h>

#include "engine/actors/ActorsManager.h"
#include "engine/events/CameraEvents.h"
#include "engine/managers/AliasManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/player/PlayerControllerState.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "support/Bytes.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/gameplay/gameflow/RumbleTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace {

using namespace ZOK;
using namespace playerstest;

// Logs the controllers' player-actor calls.
class ActorsController : public GameModeController {
public:
    // One controller per mode; the log lines carry no mode id, so a test tells the two apart by
    // their number and not by their text.
    explicit ActorsController(u32 mode) : GameModeController(mode) {}
    void spawnPlayerActors(const StringID&) override { eventLog().push_back("controller spawn"); }
    void onPlayerActorsRemoved() override { eventLog().push_back("controller removed"); }
};

// A placing gameplay screen, as the game's level screens are.
class PlacingScreen : public gameflowtest::GameScreen_Play {
public:
    // This answer lets a map load activate the main player when no checkpoint places it.
    int placesPlayersWithoutCheckpoint() override { return 1; }
};

// Builds the managers that spawning needs around the game of PlayersFixture and serves templates
// from an in-memory disc. Tests set the players' modes, spawn, load the map and then remove the
// actors.
class PlayerActorsTest : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        // Kept so that TearDown can put it back; m_disc dies with the fixture and must not stay
        // installed.
        m_previousOpen = FileOpenServices::get();
        FileOpenServices::install(&m_disc);
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        m_db = TemplateDatabase::create();
        ASSERT_NE(m_db, nullptr);
        // With cooked data on, templates are looked up by their cooked names, which is why
        // putTemplate() stores them under cookedName(path).
        m_db->setCookedData(1);
        m_db->getClassTemplateFactory().RegisterObject<Actor_Template>();
        m_worlds = WorldManager::create();
        ASSERT_NE(m_worlds, nullptr);
        m_worlds->init();
        // Every identity's one actor (modes 0 and 1, main) has an empty template.
        for (const PlayerIDInfo* info : m_config.m_playerIDInfos) {
            // A writer with nothing added gives an actor template without components, enough to
            // spawn a plain actor.
            tools::ActorTemplateWriter writer;
            putTemplate(info->m_screens[0].m_actors[0].m_path.getString8().cStr(), testsupport::writeRecord(writer));
        }
        Scene level;
        // The level goes through putFile() and not onto m_disc, which serves the templates.
        putFile("world/test/level.isc", scenetest::writeScene(level));
        // The world manager must be created and initialised before this, since the player world is
        // made through it.
        m_game->makePlayerWorld();
        m_game->addController(new ActorsController(0));
        m_game->addController(new ActorsController(1));
        m_game->setScreen(new PlacingScreen());
    }
    void TearDown() override {
        // The game goes first, while the worlds, templates and actors it refers to still have
        // their managers. The managers then go in the reverse order of their creation, and the
        // pointer is nulled so that the base TearDown does not meet a deleted game.
        delete m_game;
        m_game = nullptr;
        WorldManager::deleteInstance();
        TemplateDatabase::destroy();
        ActorsManager::destroy();
        FileOpenServices::install(m_previousOpen);
        PlayersFixture::TearDown();
    }
    // Templates are read through the file-open services.
    void putTemplate(const char* path, const std::vector<u8>& bytes) { m_disc.put(cookedName(path), bytes); }
    // Looks the slot's actor up by mode 0, whatever mode the player is in. The result is null when
    // the slot has no such actor, so callers check it first.
    Actor* actorOf(u32 slot) { return DynamicCast<Actor>(player(slot).getActorForMode(0, 1).getObject()); }

    tpltest::FakeDisc m_disc;
    FileOpenServices* m_previousOpen = nullptr;
    ActorsManager* m_actors = nullptr;
    TemplateDatabase* m_db = nullptr;
    WorldManager* m_worlds = nullptr;
};

TEST_F(PlayerActorsTest, SpawnedActorsJoinTheirPlayersAndComeInWithTheMainPlayer) {
    // The mode is set before the spawn, so each spawned actor, being registered for mode 0,
    // becomes its player's current actor straight away.
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    World* playerWorld = DynamicCast<World>(m_game->getPlayerWorld().getObject());
    ASSERT_NE(playerWorld, nullptr);
    for (u32 slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        Actor* a = actorOf(slot);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getWorld(), playerWorld);
        EXPECT_NE(a->getTemplate(), nullptr);
        EXPECT_FALSE(a->isEnabled()) << "its slot is inactive";
        EXPECT_EQ(player(slot).getCurrentActor(), a->getRef());
        // One registration carries both modes, 0 and 1, instead of one entry per mode. The mode
        // change further down relies on this.
        EXPECT_EQ(player(slot).getRegisteredActors()[0].m_gameModes.size(), 2u);
    }
    // The controllers are told after the actors have been spawned and registered, so their call is
    // the last entry in the log.
    EXPECT_EQ(eventLog().back(), "controller spawn");

    // The map load under a placing gameplay screen brings the main player in.
    m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_Keep);
    // A load is spread over several updates. The limit of four turns a load that never ends into a
    // failed assertion below instead of a hang.
    for (int frame = 0; frame < 4 && m_game->isMapLoadPending(); ++frame)
        m_game->updateLoading();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    // Activation is what enables the actor: slot 0 becomes active and its actor comes on, while
    // slot 1 has an actor in the same mode and stays off.
    EXPECT_TRUE(player(0).isActive());
    EXPECT_TRUE(actorOf(0)->isEnabled());
    EXPECT_FALSE(actorOf(1)->isEnabled());
    // Player 0 is in mode 0 and now active, which is what a mode's controller needs to come on.
    EXPECT_TRUE(m_game->getGameModeControllers()[0]->isActive());

    // Mode 1 is registered for the spawned actor: the change is made at once
    // and the actor hears one mode event.
    eventLog().clear();
    // No updateGameModes() call follows: with an actor already registered for mode 1 there is no
    // request to wait for.
    m_game->changePlayerGameMode(0u, 1u);
    EXPECT_EQ(player(0).getCurrentGameMode(), 1u);
    EXPECT_TRUE(m_game->getGameModeControllers()[1]->isActive());
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: mode 1"})) << "the controller's activation";

    eventLog().clear();
    m_game->removePlayerActors();
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"controller removed", "controller removed"})) << "both controllers";
    // Removal clears the registrations of all four slots, the three that never became active
    // included.
    for (u32 slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(player(slot).getRegisteredActors().empty());
    // The actors are gone from the world by the time removePlayerActors() returns; no further
    // frame is needed.
    EXPECT_EQ(playerWorld->getRootScene()->getActors().size(), 0u) << "destroyed at the flush";
}

// A game's controller in miniature: two states, the first entered at load,
// the machine run from its Update.
class StandState : public PlayerControllerState {
public:
    // Returns the concrete type, so a state made through the base interface keeps its "stand"
    // action.
    PlayerControllerState* CreateNewObject() const override { return new StandState(); }
    StringID getAnimAction() const override { return StringID("stand"); }
};

// Supplies what the base component leaves to a game: the list of states, the first state and the
// call that runs the machine.
class TwoStateController : public PlayerControllerComponent {
    ZOK_DECLARE_CLASS_CRC(TwoStateController, PlayerControllerComponent)
    ZOK_DECLARE_CREATE_NEW(TwoStateController, MemoryId::mId_Factory)

public:
    TwoStateController() {
        // The list points at the controller's own members, so the states live exactly as long as
        // it does. They are already constructed here, since members are built before the
        // constructor's body runs.
        getStates().push_back(&m_stand);
        getStates().push_back(&m_walk);
    }
    void onActorLoaded(Pickable::HotReloadType type) override {
        PlayerControllerComponent::onActorLoaded(type);
        // Entered at load and not at the first update, so a controller on a disabled actor already
        // has a current state.
        changeState(&m_stand);
    }
    void Update(f32 dt) override {
        PlayerControllerComponent::Update(dt);
        // The base update runs first, so the current state works with what the base has prepared
        // for this frame.
        updateCurrentState(dt);
    }
    StandState m_stand;
    StandState m_walk;
};

class TwoStateController_Template : public PlayerControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TwoStateController_Template, PlayerControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TwoStateController_Template, MemoryId::mId_Factory)

public:
    // The created component and the class CRC below must name the same class, since the CRC stands
    // for what this template creates.
    ActorComponent* createComponent() const override { return new TwoStateController(); }
    u32 getComponentClassCRC() const override { return TwoStateController::GetClassCRCStatic(); }
};

// The same road with player actors that carry a controller, the classes
// registered by the start-up's generic registration.
class PlayerControllerActorsTest : public PlayerActorsTest {
protected:
    void SetUp() override {
        PlayerActorsTest::SetUp();
        // The base SetUp registered a bare Actor_Template; templates with components need the
        // factories filled before any is read.
        GameplayFactoryFiller::fillFactories(*m_actors, *m_db);
        // The controller class belongs to this test, so the general registration does not know it
        // and it is added by hand.
        m_db->getComponentTemplateFactory().RegisterObject<TwoStateController_Template>();
        for (const PlayerIDInfo* info : m_config.m_playerIDInfos) {
            tools::ActorTemplateWriter writer;
            auto* controller = TwoStateController_Template::CreateNewObjectStatic();
            // The radius of 0.5 is what the test's phantom query later has to hit.
            controller->m_phantomShape = new PhysShapeCircle(0.5f);
            writer.add(controller);
            // Written under the same paths as the base fixture's empty templates, which it
            // replaces. This must happen before a test spawns, because that is when the templates
            // are read.
            putTemplate(info->m_screens[0].m_actors[0].m_path.getString8().cStr(), testsupport::writeRecord(writer));

        }
        PadRumbleManager_Template rumbles;
        rumbles.m_rumbles.push_back(PadRumble(StringID("hit"), 1.f, 0.5f));
        putTemplate("config/padrumble.tpl", testsupport::writeRecord(rumbles));
        // init() reads the rumbles through this alias, so both the file and the alias must be in
        // place before the manager starts.
        m_aliases.getContainer().setAlias(String("padrumbleconfig"), String(""), String("config/padrumble.tpl"));
        m_rumbles = new PadRumbleManager();
        m_rumbles->init();
    }
    void TearDown() override {
        delete m_rumbles; // gives its template back while the database lives
        PlayerActorsTest::TearDown();
    }
    // Passes a missing actor on as null, so a test can assert on one pointer.
    TwoStateController* controllerOf(u32 slot) {
        Actor* a = actorOf(slot);
        return a ? a->GetComponent<TwoStateController>() : nullptr;
    }

    // As members these are built before SetUp() and destroyed after TearDown(), so they outlast
    // the spawned actors and the rumble manager.
    PhysWorld m_physics;
    AIManager m_ai;
    AliasManager m_aliases;
    rumbletest::RumbleInput m_input;
    PadRumbleManager* m_rumbles = nullptr;
};

TEST_F(PlayerControllerActorsTest, TheMainPlayersControllerComesInWithItsPhantomRecordAndRumbles) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    for (u32 slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        TwoStateController* c = controllerOf(slot);
        ASSERT_NE(c, nullptr);
        // The state machine is ready though the component is not registered: loading enters the
        // first state, and registration waits for the actor to become active.
        EXPECT_EQ(c->getCurrentState(), &c->m_stand);
        EXPECT_EQ(c->isRegistered(), 0u) << "disabled with its inactive slot";
    }

    m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_Keep);
    for (int frame = 0; frame < 4 && m_game->isMapLoadPending(); ++frame)
        m_game->updateLoading();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    ASSERT_TRUE(player(0).isActive());
    Actor* hero = actorOf(0);
    TwoStateController* c = controllerOf(0);
    ASSERT_TRUE(hero->isEnabled());
    // The frame's scene graph makes the enabled actor active.
    m_worlds->startFrame();
    // Enabling the actor is not enough. The scene graph update takes the controller from
    // unregistered to registered, and the phantom and AI checks below depend on it.
    m_worlds->updateSceneGraph(1.f / 60.f);
    EXPECT_EQ(c->isRegistered(), 1u);
    EXPECT_EQ(controllerOf(1)->isRegistered(), 0u);

    // Its phantom is found by a query of the actors' group at its place.
    PhysShapeCircle probe(0.25f);
    PhysContactsContainer contacts;
    // Start and end are the same point, so this is a standing query: a circle of 0.25 at the
    // actor's own place, well inside the phantom's 0.5.
    EXPECT_TRUE(m_physics.collidePhantoms(hero->get2DPos(), hero->get2DPos(), 0.f, &probe, hero->getDepth(),
                                          CollisionGroup_Actor, contacts));
    // One contact, although four actors were spawned: the other three slots are inactive and their
    // controllers unregistered.
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].m_owner, hero->getRef());
    // Emptied so that the second query starts without the hit of the first. At the same place but
    // for another group it must find nothing, which shows that the group filters phantoms.
    contacts.clear();
    EXPECT_FALSE(m_physics.collidePhantoms(hero->get2DPos(), hero->get2DPos(), 0.f, &probe, hero->getDepth(),
                                           CollisionGroup_Environment, contacts));

    const AIData* record = m_ai.getAIData(ActorRef(hero), DepthRange(hero->getDepth()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_faction, 1u);
    EXPECT_EQ(m_ai.getActorCount(), 1u) << "only the active player's actor";

    EventPadRumbleStart start;
    start.m_rumble = StringID("hit");
    // The event carries a name and no pad. The controller adds its player's index, 0, and the
    // manager looks up "hit": duration 0.5, then intensity 1 twice.
    hero->onEvent(&start);
    EXPECT_EQ(m_input.calls, (std::vector<std::string>{"start 0 0.500000 1.000000 1.000000"})) << "the player's slot";
    EXPECT_EQ(c->getPlayerIndex(), 0u);

    m_game->removePlayerActors();
    // The count drops from 1 to 0 without another frame, so no AI record is left pointing at a
    // removed actor.
    EXPECT_EQ(m_ai.getActorCount(), 0u) << "the removed actors leave the AI registry";
}

} // namespace
