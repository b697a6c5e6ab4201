// The player actors of a screen carrying a game's controller, with every
// class registered by the game's hook object as the program's start-up does:
// spawned disabled, the map load that brings the main player in, its
// phantom, its AI record and its rumbles; then a mode change that waits for
// the mode's actor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/CameraEvents.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/player/PlayerControllerState.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

// A game's controller in miniature: two states, the first entered at load,
// the machine run from its Update.
class StandState : public PlayerControllerState {
public:
    PlayerControllerState* CreateNewObject() const override { return new StandState(); }
    StringID getAnimAction() const override { return StringID("stand"); }
};

class TwoStateController : public PlayerControllerComponent {
    ZOK_DECLARE_CLASS_CRC(TwoStateController, PlayerControllerComponent)
    ZOK_DECLARE_CREATE_NEW(TwoStateController, MemoryId::mId_Factory)

public:
    TwoStateController() {
        getStates().push_back(&m_stand);
        getStates().push_back(&m_walk);
    }
    void onActorLoaded(Pickable::HotReloadType type) override {
        PlayerControllerComponent::onActorLoaded(type);
        changeState(&m_stand);
    }
    void Update(f32 dt) override {
        PlayerControllerComponent::Update(dt);
        updateCurrentState(dt);
    }
    StandState m_stand;
    StandState m_walk;
};

class TwoStateController_Template : public PlayerControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TwoStateController_Template, PlayerControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TwoStateController_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override { return new TwoStateController(); }
    u32 getComponentClassCRC() const override { return TwoStateController::GetClassCRCStatic(); }
};

// The game's hook object makes the managers every game needs and the game's
// own, and fills every factory; each identity's actor carries the test
// controller with a phantom and is registered for mode 0 only.
class PlayerControllerActorsTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        // The four-slot manager stands in for the game's own.
        startGameInterface();
        m_db->getComponentTemplateFactory().RegisterObject<TwoStateController_Template>();
        writePlayerTemplates<TwoStateController_Template>();
        PadRumbleManager_Template rumbles;
        rumbles.m_rumbles.push_back(PadRumble(StringID("hit"), 1.f, 0.5f));
        initManagers(rumbles);
    }
    // Events are made by the event factory, as data names them.
    template <class T>
    T* makeEvent() {
        return m_actors->getEventsFactory().CreateObject<T>(T::GetClassCRCStatic());
    }
    TwoStateController* controllerOf(u32 slot) {
        Actor* a = actorOf(slot);
        return a ? a->GetComponent<TwoStateController>() : nullptr;
    }
};

TEST_F(PlayerControllerActorsTest, TheMainPlayersControllerComesInWithItsPhantomRecordAndRumbles) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    for (u32 slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        TwoStateController* c = controllerOf(slot);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getCurrentState(), &c->m_stand);
        EXPECT_FALSE(actorOf(slot)->isEnabled()) << "its slot is inactive";
        EXPECT_EQ(c->isRegistered(), 0u) << "disabled with its inactive slot";
    }

    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    ASSERT_TRUE(player(0).isActive());
    Actor* hero = actorOf(0);
    TwoStateController* c = controllerOf(0);
    ASSERT_TRUE(hero->isEnabled());
    // The frame's scene graph makes the enabled actor active.
    m_worlds->startFrame();
    m_worlds->updateSceneGraph(1.f / 60.f);
    EXPECT_EQ(c->isRegistered(), 1u);
    EXPECT_EQ(controllerOf(1)->isRegistered(), 0u);

    // Its phantom is found by a query of the actors' group at its place.
    PhysShapeCircle probe(0.25f);
    PhysContactsContainer contacts;
    EXPECT_TRUE(m_physics.collidePhantoms(hero->get2DPos(), hero->get2DPos(), 0.f, &probe, hero->getDepth(),
                                          CollisionGroup_Actor, contacts));
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].m_owner, hero->getRef());
    contacts.clear();
    EXPECT_FALSE(m_physics.collidePhantoms(hero->get2DPos(), hero->get2DPos(), 0.f, &probe, hero->getDepth(),
                                           CollisionGroup_Environment, contacts));

    // The game's AI manager files it under its faction.
    AIManager* ai = AIManager::instance();
    ASSERT_NE(ai, nullptr);
    const AIData* record = ai->getAIData(ActorRef(hero), DepthRange(hero->getDepth()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_faction, 1u);
    EXPECT_EQ(ai->getActorCount(), 1u) << "only the active player's actor";

    // A rumble event as data names it.
    std::unique_ptr<EventPadRumbleStart> start(makeEvent<EventPadRumbleStart>());
    ASSERT_NE(start, nullptr);
    start->m_rumble = StringID("hit");
    hero->onEvent(start.get());
    EXPECT_EQ(m_input.calls, (std::vector<std::string>{"start 0 0.500000 1.000000 1.000000"})) << "the player's slot";
    EXPECT_EQ(c->getPlayerIndex(), 0u);

    // A relay's request of mode 1 for the hero. Mode 1 has no actor yet:
    // the change waits, frame after frame.
    std::unique_ptr<EventPlayerModeChanged> request(makeEvent<EventPlayerModeChanged>());
    ASSERT_NE(request, nullptr);
    request->setMode(1);
    request->setActivator(hero->getRef());
    eventLog().clear();
    m_game->processPlayerGameModeChanged(request.get());
    for (int frame = 0; frame < 3; ++frame)
        m_game->updateGameModes();
    EXPECT_EQ(player(0).getCurrentGameMode(), 0u);
    EXPECT_FALSE(m_game->getGameModeControllers()[1]->isActive());
    EXPECT_TRUE(eventLog().empty());
    // Once the mode's actor exists, the next update completes the change.
    LogActor* rider = actor("rider");
    player(0).registerActor(rider->getRef(), 1, 0, 1);
    m_game->updateGameModes();
    EXPECT_EQ(player(0).getCurrentGameMode(), 1u);
    EXPECT_TRUE(m_game->getGameModeControllers()[1]->isActive());
    // The change is told once to the mode's actor, and the controller's
    // activation once to the whole game.
    const std::vector<std::string> completed{"all: mode 1", "rider: mode 1"};
    EXPECT_EQ(eventLog(), completed);
    m_game->updateGameModes();
    EXPECT_EQ(eventLog(), completed) << "the request went with the change";

    player(0).unregisterActor(rider->getRef());
    m_game->removePlayerActors();
    EXPECT_EQ(ai->getActorCount(), 0u) << "the removed actors leave the AI registry";
}

} // namespace
