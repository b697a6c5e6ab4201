// Game-mode controllers: activation over the active players, mode changes
// that wait for the mode's actor, the shared parameters of several owners
// and the player actors registered per identity.
#include <gtest/gtest.h>

#include "core/serialize/SerializerObject.h"
#include "engine/camera/CameraControllerManager.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;

// The hooks write to the same eventLog() as the LogActors, so one vector shows the order between
// controllers and actors.
class CountingController : public GameModeController {
public:
    explicit CountingController(u32 mode) : GameModeController(mode) {}
    void onActivated() override { eventLog().push_back("on " + std::to_string(getModeId())); }
    void onDesactivated() override { eventLog().push_back("off " + std::to_string(getModeId())); }
    void onGameModeParametersCreated() override { eventLog().push_back("params made"); }
    void onGameModeParametersBeforeDestroy() override { eventLog().push_back("params go"); }
};

// The single value tells which owner's parameters a controller ended up with: the parameter test
// hands in 11 and 22 and looks for 11.
class TestModeParameters : public GameModeParameters {
    ZOK_DECLARE_CLASS_CRC(TestModeParameters, GameModeParameters)
    ZOK_DECLARE_CREATE_NEW(TestModeParameters, MemoryId::mId_Factory)
public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {
        serializer->Serialize(nullptr, m_value);
    }
    i32 m_value = 0;
};

class GameModeControllerTest : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        // The controllers are added in the order of their mode ids, so mode 0 is answered by m0
        // and mode 1 by m1. With two of them, any mode from 2 up lies past the controllers.
        m_game->addController(m0 = new CountingController(0));
        m_game->addController(m1 = new CountingController(1));
        a0 = actor("a0");
        a1 = actor("a1");
        // Mode 0 gets an actor and mode 1 does not: a1 stays unregistered, so a change to mode 1
        // has to wait until a test registers it.
        player(0).registerActor(a0->getRef(), 0, 0, 1);
    }
    CameraControllerManager m_cameras; // start-up's: an actor change leaves it
    CountingController* m0 = nullptr;
    CountingController* m1 = nullptr;
    LogActor* a0 = nullptr;
    LogActor* a1 = nullptr;
};

TEST_F(GameModeControllerTest, ControllersFollowTheActivePlayersAndCompleteWaitingChanges) {
    m_game->changePlayerGameMode(0u, 0u); // the mode's actor exists: at once
    EXPECT_EQ(player(0).getCurrentGameMode(), 0u);
    EXPECT_EQ(player(0).getCurrentActor(), a0->getRef());
    EXPECT_FALSE(m0->isActive()) << "no active player";
    // With no active player the answer is 1 even for a mode nobody is in, because the condition
    // holds over an empty set. Once player 0 is active in mode 0 the same question gives 0.
    EXPECT_EQ(m_game->areAllActivePlayersInGameMode(1), 1);

    // The call toggles: the same arguments switch the player on here and off again at the end of
    // the test.
    m_game->changePlayerActivation(0, 0);
    EXPECT_TRUE(m0->isActive());
    EXPECT_FALSE(m1->isActive());
    EXPECT_EQ(m_game->areAllActivePlayersInGameMode(1), 0);

    // Mode 1 has no actor yet: the change waits.
    m_game->changePlayerGameMode(0u, 1u);
    EXPECT_EQ(player(0).getCurrentGameMode(), 0u);
    // The waiting change is kept as a request on the controller of the wanted mode, while the
    // player stays in mode 0. An update that still finds no actor for mode 1 leaves the request in
    // place.
    ASSERT_EQ(m1->getRequests().size(), 1u);
    m_game->updateGameModes();
    EXPECT_EQ(m1->getRequests().size(), 1u);

    player(0).registerActor(a1->getRef(), 1, 0, 1);
    // Cleared after the registration, so the log below holds just what the completing update
    // sends.
    eventLog().clear();
    m_game->updateGameModes();
    EXPECT_EQ(player(0).getCurrentGameMode(), 1u);
    EXPECT_EQ(player(0).getCurrentActor(), a1->getRef());
    EXPECT_TRUE(m1->getRequests().empty());
    // The order matters: the old controller goes off before the new one comes on, then the change
    // is broadcast, then the player's registered actors hear it, a0 included although it belongs
    // to the mode being left.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"off 0", "on 1", "all: mode 1", "a0: mode 1", "a1: mode 1"}));

    eventLog().clear();
    m_game->changePlayerActivation(0, 0);
    EXPECT_FALSE(m1->isActive()) << "the last active player left";
    EXPECT_EQ(m_game->areAllActivePlayersInGameMode(0), 1);
    // The activation broadcast goes out before the controller is switched off, so a listener still
    // finds mode 1's controller on.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: activation 0 1 0 0", "off 1"}));
}

TEST_F(GameModeControllerTest, ChangesToTheCurrentModeToNoneAndPastTheControllers) {
    m_game->changePlayerGameMode(0u, 0u);
    m_game->changePlayerGameMode(0u, 1u); // waits on controller 1
    ASSERT_EQ(m1->getRequests().size(), 1u);
    struct Case {
        const char* name;
        u32 mode;
        u32 modeAfter;
        size_t requestsAfter;
    };
    // The rows run in this order on one player and each starts from what the row before left. Mode
    // 7 keeps mode 0 and the one request, mode 0 then clears that request, and the last row leaves
    // the player without a mode.
    const Case cases[] = {
        {"past the controllers: ignored, the request kept", 7, 0, 1},
        {"the current mode: no event, the other requests cleared", 0, 0, 0},
        {"no mode: no event even with notify", 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eventLog().clear();
        m_game->changePlayerGameModeWithControllers(&player(0), c.mode, 1);
        EXPECT_EQ(player(0).getCurrentGameMode(), c.modeAfter);
        EXPECT_EQ(m1->getRequests().size(), c.requestsAfter);
        EXPECT_TRUE(eventLog().empty());
    }
    // Leaving every mode also drops the current actor, although a0 is still registered for mode 0.
    EXPECT_EQ(player(0).getCurrentActor(), ObjectRef());
}

TEST_F(GameModeControllerTest, TheModeEventOfAnActorChangesItsPlayersMode) {
    player(1).registerActor(a1->getRef(), 1, 0, 1);
    // Player 1 holds a0 under mode -1, so the event must skip a0 and reach a1. Player 0 holds a0
    // too, under mode 0, and must keep its own mode because the activator is a1.
    player(1).registerActor(a0->getRef(), 0xFFFFFFFFu, 0, 0);
    EventPlayerModeChanged e;
    e.setMode(1);
    e.setActivator(a1->getRef());
    m_game->processPlayerGameModeChanged(&e);
    EXPECT_EQ(player(1).getCurrentGameMode(), 1u);
    EXPECT_EQ(player(0).getCurrentGameMode(), 0xFFFFFFFFu);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a1: mode 1"})) << "an actor only of mode -1 hears nothing";
    e.setActivator(ObjectRef());
    m_game->processPlayerGameModeChanged(&e); // nobody's actor: nothing
    e.setMode(5);
    e.setActivator(a1->getRef());
    m_game->processPlayerGameModeChanged(&e); // a mode from data past the controllers
    // One check covers both calls above: neither the null activator nor mode 5, with two
    // controllers present, moves player 1 out of mode 1.
    EXPECT_EQ(player(1).getCurrentGameMode(), 1u);
}

TEST_F(GameModeControllerTest, ParametersAreTheFirstOwnersAndLastUntilEveryOwnerIsGone) {
    // The test deletes these two itself, midway, so that the refs the controller holds stop
    // resolving.
    LogActor* o1 = new LogActor("o1");
    LogActor* o2 = new LogActor("o2");
    TestModeParameters p1, p2;
    p1.m_value = 11;
    p2.m_value = 22;
    m0->registerGameModeParameters(nullptr, o1->getRef());
    m0->registerGameModeParameters(&p1, o1->getRef());
    m0->registerGameModeParameters(&p1, o1->getRef());
    m0->registerGameModeParameters(&p2, o2->getRef());
    ASSERT_NE(m0->getParameters(), nullptr);
    // The controller keeps an object of its own, so p1 and p2 may go out of scope. The first
    // parameters stay: the value is 11, not the 22 that o2 brought later.
    EXPECT_NE(m0->getParameters(), &p1);
    EXPECT_EQ(static_cast<TestModeParameters*>(m0->getParameters())->m_value, 11);
    // Four registrations leave two owners, since o1 counts once however often it registers.
    EXPECT_EQ(m0->getParameterOwners().size(), 2u);

    delete o1;
    m_game->updateGameModes();
    EXPECT_EQ(m0->getParameterOwners().size(), 2u) << "no removal signalled yet";
    // A null ref names no owner; the call signals that some owner went away. The next
    // updateGameModes() then drops the owners whose actor no longer resolves, here o1, and the
    // parameters live on for o2.
    m0->unregisterGameModeParametersOwner(ObjectRef());
    m_game->updateGameModes();
    EXPECT_EQ(m0->getParameterOwners().size(), 1u);
    EXPECT_NE(m0->getParameters(), nullptr);
    delete o2;
    m0->unregisterGameModeParametersOwner(ObjectRef());
    m_game->updateGameModes();
    EXPECT_EQ(m0->getParameters(), nullptr);
    // Each hook ran once: the second owner made no new parameters, and losing the first owner
    // destroyed none.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"params made", "params go"}));
}

TEST_F(GameModeControllerTest, PlayerActorsRegisteredByIdentity) {
    m1->addRegisteredPlayerActor(StringID("friend"), a1->getRef());
    EXPECT_EQ(m1->getRegisteredPlayerIdx(StringID("friend")), 0);
    EXPECT_EQ(m1->getRegisteredPlayerIdx(StringID("nobody")), -1);
    EXPECT_EQ(m1->getRegisteredPlayerActorForMode(StringID("friend")), a1->getRef());
    EXPECT_EQ(m1->getRegisteredPlayerActorForMode(StringID("nobody")), ObjectRef());
    // An index past the list must change nothing; the list has one entry, so 0 is its sole valid
    // index.
    m1->gameRegisterPlayerActorForModeAndIdx(3, 1, 1); // past the list
    m1->gameRegisterPlayerActorForModeAndIdx(0, 1, 1);
    // The actor arrives under the controller's own mode, 1, for player 1, by way of the identity
    // list and with no direct registerActor() call.
    EXPECT_EQ(player(1).getActorForMode(1, 1), a1->getRef());
    // Unregistering by identity also takes the actor away from the player that received it, not
    // just out of the mode.
    m1->gameUnregisterPlayerActorForMode(StringID("friend"));
    EXPECT_FALSE(player(1).isRegisteredActor(a1->getRef()));
}

} // namespace
