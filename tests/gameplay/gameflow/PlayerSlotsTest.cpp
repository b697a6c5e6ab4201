// Player slots: joins that hand out pads, dense active indices, swaps of two
// slots, the main player, and a player's registered actors and views.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;

// Drives a four-slot game manager through joins, leaves, world switches and swaps, and checks
// pads, free list, active indices and event order afterwards. The last tests use a lone Player
// that is not one of the manager's slots. Expected results are mostly whole vectors, so a change
// of order fails just as a change of value does. Actors and the game-wide listener write to one
// static event log, which is emptied at set-up and again where earlier steps would mix with the
// events under test.
class PlayerSlotsTest : public PlayersFixture {
protected:
    std::vector<u32> pads() {
        std::vector<u32> out;
        for (u32 i = 0; i < 4; ++i)
            out.push_back(player(i).getPad());
        return out;
    }
    std::vector<i32> activeIndices() {
        std::vector<i32> out;
        for (u32 i = 0; i < 4; ++i)
            out.push_back(player(i).getActiveIndex());
        return out;
    }
    // Every pad at most once among the active players and the free list.
    void expectPadsUnique() {
        // A multiset keeps repeats, so a pad that is both free and held by an active slot is
        // counted twice. Pads of inactive slots are left out on purpose: an idle slot may hold a
        // pad that is also in the free list, as all four do before the first join.
        std::multiset<u32> seen(m_game->getFreePads().begin(), m_game->getFreePads().end());
        for (u32 i = 0; i < 4; ++i)
            if (player(i).isActive())
                seen.insert(player(i).getPad());
        for (u32 pad : seen)
            EXPECT_EQ(seen.count(pad), 1u) << "pad " << pad;
    }
};

// changePlayerActivation toggles: on an inactive slot it is a join, on an active one a leave. That
// is why the same step can appear twice in a case with opposite effects.
TEST_F(PlayerSlotsTest, JoinsAssignPadsAndKeepActiveIndicesDense) {
    // restoring -1: the slot is deactivated directly, as a world switch does.
    struct Step {
        u32 slot;
        int restoring;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<u32> pads;
        std::vector<u32> freePads;
        std::vector<i32> indices;
    };
    // In the second case four joins give pads 0 to 3 to slots 0 to 3. Slot 2 leaves, then slot 0,
    // so the free list is {2, 0}. Slot 0 joins again and takes the front pad 2; slot 2 still holds
    // it, so the two exchange pads, giving {2, 1, 0, 3} with {0} left free. Slots 1 and 3 have
    // moved down to indices 0 and 1 meanwhile, so the returning slot gets index 2.
    const Case cases[] = {
        {"the first join takes pad 0 from the slot holding it", {{2, 0}}, {2, 1, 0, 3}, {1, 2, 3}, {-1, -1, 0, -1}},
        {"leaves return pads in order and the next join takes the first",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {0, 0}, {0, 0}},
         {2, 1, 0, 3},
         {0},
         {2, 0, -1, 1}},
        {"later joins follow the players that stay", {{3, 0}, {1, 0}}, {3, 1, 2, 0}, {2, 3}, {-1, 1, -1, 0}},
        {"a leave closes the gap", {{3, 0}, {1, 0}, {3, 0}}, {3, 1, 2, 0}, {2, 3, 0}, {-1, 0, -1, -1}},
        {"restoring keeps the slot's pad while pads are held",
         {{0, 0}, {2, 0}, {0, -1}, {2, -1}, {2, 1}},
         {0, 2, 1, 3},
         {2, 3},
         {-1, -1, 0, -1}},
        {"restoring with every pad free still assigns one", {{3, 1}}, {3, 1, 2, 0}, {1, 2, 3}, {-1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pads and the free list depend on every earlier step, so each case starts from a new
        // manager over the same configuration. TearDown deletes the last one.
        delete m_game;
        m_game = new PlayersGameManager(&m_config);
        for (const Step& s : c.steps) {
            // A direct deactivation leaves the pad held and off the free list. In the restoring
            // case slots 0 and 2 hold pads 0 and 1, the list stays {2, 3}, and slot 2 comes back
            // with pad 1 instead of taking pad 2.
            if (s.restoring < 0)
                m_game->deactivatePlayer(s.slot);
            else
                m_game->changePlayerActivation(s.slot, s.restoring);
        }
        EXPECT_EQ(pads(), c.pads);
        EXPECT_EQ(std::vector<u32>(m_game->getFreePads().begin(), m_game->getFreePads().end()), c.freePads);
        EXPECT_EQ(activeIndices(), c.indices);
        expectPadsUnique();
    }
}

// The numbers in a logged activation are the slot, the previously-changed flag, the restoring flag
// and whether the player is active when the event arrives.
TEST_F(PlayerSlotsTest, ActivationEventsCarryThePreviouslyChangedAndRestoringValues) {
    m_game->changePlayerActivation(1, 0);
    m_game->changePlayerActivation(1, 0);
    m_game->changePlayerActivation(1, 1);
    // The first change of the slot reports 0 as previously changed and later ones report 1,
    // whether they are a leave or a restore. Only the last call passes restoring, so only it logs
    // a third value of 1.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: activation 1 0 0 1", "all: activation 1 1 0 0",
                                                    "all: activation 1 1 1 1"}));
    EXPECT_EQ(m_game->getNumActivePlayers(), 1u);
    EXPECT_EQ(m_game->getNumActiveAndPersistent(), 1u);
    EXPECT_EQ(m_game->getPlayerFromActiveIndex(0), &player(1));
    EXPECT_EQ(m_game->getPlayerFromActiveIndex(1), nullptr);

    // No free pad: nothing happens, not even an event.
    m_game->freePads().clear();
    // Without this the three events above would still be in the log and the check for no event
    // could not pass.
    eventLog().clear();
    m_game->changePlayerActivation(3, 0);
    EXPECT_FALSE(player(3).isActive());
    EXPECT_TRUE(eventLog().empty());
}

// Two slots with an actor each in mode 0; slot 0 active.
class PlayerSwapTest : public PlayerSlotsTest {
protected:
    void SetUp() override {
        PlayerSlotsTest::SetUp();
        a0 = actor("a0");
        a1 = actor("a1");
        a0->setPos(Vec3d(1.f, 2.f, 0.f));
        a1->setPos(Vec3d(5.f, 6.f, 0.f));
        // The last three arguments are the game mode, the always-enabled flag and the main flag.
        // With always-enabled at 0, each actor's enabled state follows its player's activation,
        // which the swap test relies on.
        for (u32 slot : {0u, 1u}) {
            player(slot).registerActor((slot ? a1 : a0)->getRef(), 0, 0, 1);
            player(slot).setCurrentGameMode(0);
            player(slot).resetCurrentRegisteredActors();
        }
        // Activated directly, not through a join, so slot 0 is active without having joined. The
        // counts of active and persistent players further down depend on that.
        m_game->activatePlayer(0);
        eventLog().clear();
    }
    LogActor* a0 = nullptr;
    LogActor* a1 = nullptr;
};

TEST_F(PlayerSwapTest, SwapExchangesActorsIdentitiesAndPlacesAndReappliesActivation) {
    m_game->swapPlayer(0, 1);
    EXPECT_EQ(player(0).getCurrentActor(), a1->getRef());
    EXPECT_EQ(player(1).getCurrentActor(), a0->getRef());
    EXPECT_EQ(player(0).getCurrentPlayerIDInfo(), StringID("friend"));
    EXPECT_EQ(player(1).getCurrentPlayerIDInfo(), StringID("hero"));
    EXPECT_EQ(player(0).getPad(), 0u) << "pads stay with their slots";
    // The order is part of the check: both actors learn their new index first, then activation is
    // sent for both slots, then both are teleported, and the mode events come last. Slot 1 gets
    // its activation event although it is inactive before and after.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"a1: index 0", "a0: index 1", "all: activation 0 0 0 1",
                                                    "all: activation 1 0 0 0", "a0: teleport", "a1: teleport",
                                                    "a1: mode 0", "a0: mode 0"}));
    // Active state belongs to the slot, not to the actor: slot 0 stays active, so the actor it
    // receives is enabled and the one it gives away is disabled.
    EXPECT_TRUE(a1->isEnabled());
    EXPECT_FALSE(a0->isEnabled());
    // The actors trade places, so slot 0's player still stands at (1, 2) after the swap.
    EXPECT_EQ(a0->get2DPos(), Vec2d(5.f, 6.f));
    EXPECT_EQ(a1->get2DPos(), Vec2d(1.f, 2.f));
}

TEST_F(PlayerSwapTest, SwapChangesNothingWhenTheOtherSlotsActorIsTheFirstsOwn) {
    Player::RegisteredActor only;
    only.m_actor = a0->getRef();
    only.m_gameModes.push_back(0);
    only.m_main = 1;
    Vector<Player::RegisteredActor> list;
    list.push_back(only);
    // Slot 1 now lists slot 0's own actor, so there is nothing to exchange between the two.
    player(1).setRegisteredActors(list, 1);
    m_game->swapPlayer(0, 1);
    m_game->swapPlayer(2, 2);
    m_game->swapPlayer(0, 9);
    // One check covers three refusals: a shared actor, a slot swapped with itself, and index 9,
    // which is beyond the four slots.
    EXPECT_TRUE(eventLog().empty());
    EXPECT_EQ(player(0).getCurrentActor(), a0->getRef());
    EXPECT_EQ(player(0).getCurrentPlayerIDInfo(), StringID("hero"));
}

TEST_F(PlayerSwapTest, TheMainPlayerIndexSwapsThatSlotWithSlotZero) {
    EXPECT_EQ(m_game->getMainIndexPlayer(), 0xFFFFFFFFu);
    m_game->setMainIndexPlayer(1);
    EXPECT_EQ(m_game->getMainIndexPlayer(), 1u);
    // Unlike swapPlayer, which leaves pads with their slots, choosing a main player moves the pads
    // along with the actors.
    EXPECT_EQ(pads(), (std::vector<u32>{1, 0, 2, 3}));
    EXPECT_EQ(player(0).getCurrentActor(), a1->getRef());
    m_game->setMainIndexPlayer(0xFFFFFFFFu);
    EXPECT_EQ(pads(), (std::vector<u32>{1, 0, 2, 3})) << "-1 only stores";
}

TEST_F(PlayerSwapTest, LookupsFindPlayersByActorIdentityAndIndex) {
    EXPECT_EQ(m_game->getPlayerFromActor(a1->getRef()), &player(1));
    EXPECT_TRUE(m_game->isPlayerActor(a0->getRef()));
    // Slots 2 and 3 have no registered actor, so a null reference must not be matched with their
    // empty current actor.
    EXPECT_FALSE(m_game->isPlayerActor(ObjectRef()));
    EXPECT_EQ(m_game->getActivePlayer(0), a0);
    EXPECT_EQ(m_game->getActivePlayer(1), nullptr) << "inactive";
    EXPECT_EQ(m_game->getPlayerFromID(StringID("third")), &player(2));
    EXPECT_EQ(m_game->getPlayerIDInfoFromPlayerIndex(3), m_config.m_playerIDInfos[3]);
    EXPECT_TRUE(m_game->isPlayerIDInfoUsed(StringID("hero")));
    EXPECT_FALSE(m_game->isPlayerIDInfoUsed(StringID("friend"))) << "its slot is inactive";
    EXPECT_FALSE(m_game->isCustomPlayerIDInfo(m_config.m_playerIDInfos[3]));
    // The configuration has five identities for four slots; the fifth, at index 4, is the one that
    // counts as custom.
    EXPECT_TRUE(m_game->isCustomPlayerIDInfo(m_config.m_playerIDInfos[4]));
}

// By slot, under the joined flag: a player taking part answers its current
// actor even while it is not active (during a map load), one that is only
// active does not.
TEST_F(PlayerSwapTest, TheActiveAndPersistentPlayerOfASlotIsItsActorWhileItTakesPart) {
    struct Case {
        const char* name;
        int active, joined;
        bool answers;
    };
    const Case cases[] = {
        {"active and joined", 1, 1, true},
        {"joined, not active", 0, 1, true},
        {"active, not joined", 1, 0, false},
        {"neither", 0, 0, false},
    };
    for (const Case& c : cases) {
        // The flags are set on the player itself because the manager's join and leave change them
        // together and could not produce every combination. The rows show that the joined flag
        // alone decides the answer.
        player(1).setActive(c.active);
        player(1).setJoined(c.joined);
        EXPECT_EQ(m_game->getActiveAndPersistentPlayer(1), c.answers ? a1 : nullptr) << c.name;
    }
    player(1).setJoined(0);
    player(1).setActive(0);
}

// Through the game's own steps: slot 3 joins (its pad handed out), is
// deactivated as a world switch does (still joined: its actor, disabled,
// is answered, while the active player lookup answers none), is activated
// again, and leaves: no longer joined, it answers null though its actor is
// still registered and current.
TEST_F(PlayerSwapTest, AJoinedSlotThatIsNotActiveAnswersItsActorUntilItLeaves) {
    LogActor* a3 = actor("a3");
    player(3).registerActor(a3->getRef(), 0, 0, 1);
    player(3).setCurrentGameMode(0);
    player(3).resetCurrentRegisteredActors();
    // Pad 3 is the one free: slot 3 holds it, so the join swaps no slots.
    m_game->freePads().clear();
    m_game->freePads().push_back(3);
    m_game->changePlayerActivation(3, 0);
    ASSERT_TRUE(player(3).isActive());
    ASSERT_TRUE(player(3).isJoined());
    EXPECT_EQ(m_game->getActiveAndPersistentPlayer(3), a3);

    m_game->deactivatePlayer(3);
    ASSERT_FALSE(player(3).isActive());
    ASSERT_TRUE(player(3).isJoined()) << "a world switch keeps the joined flag";
    EXPECT_FALSE(a3->isEnabled());
    EXPECT_EQ(m_game->getActivePlayer(3), nullptr);
    EXPECT_EQ(m_game->getActiveAndPersistentPlayer(3), a3) << "joined, not active: the slot's current actor";
    // Slot 3 is the one counted although it is inactive. Slot 0 is active but never joined, so it
    // does not count, and the number drops to 0 once slot 3 leaves.
    EXPECT_EQ(m_game->getNumActiveAndPersistent(), 1u);

    // The slot must be active before the next toggle. On an inactive slot that call would be a
    // join, and with the free list empty it would do nothing, leaving the joined flag set.
    m_game->activatePlayer(3);
    ASSERT_TRUE(player(3).isActive());
    m_game->changePlayerActivation(3, 0);
    ASSERT_FALSE(player(3).isJoined());
    ASSERT_EQ(player(3).getCurrentActor(), a3->getRef());
    EXPECT_EQ(m_game->getActiveAndPersistentPlayer(3), nullptr) << "no longer joined";
    EXPECT_EQ(m_game->getNumActiveAndPersistent(), 0u);
}

TEST_F(PlayersFixture, RegisteredActorsFollowModesMainFlagsAndActivation) {
    Player p;
    LogActor* main = actor("main");
    LogActor* side = actor("side");
    LogActor* none = actor("none");
    p.registerActor(main->getRef(), 1, 0, 1);
    p.registerActor(main->getRef(), 1, 0, 1);
    p.registerActor(side->getRef(), 1, 1, 0);
    // Mode 0xFFFFFFFF puts this actor in none of the modes used here, so the reset below disables
    // it and the broadcast passes it by.
    p.registerActor(none->getRef(), 0xFFFFFFFFu, 0, 0);
    EXPECT_EQ(p.getRegisteredActors()[0].m_gameModes.size(), 2u) << "duplicates stay";
    EXPECT_EQ(p.getActorForMode(1, 1), main->getRef());
    EXPECT_EQ(p.getActorForMode(1, 0), side->getRef());
    EXPECT_EQ(p.getActorForMode(2, 1), ObjectRef());

    p.setCurrentGameMode(1);
    p.resetCurrentRegisteredActors();
    EXPECT_EQ(p.getCurrentActor(), main->getRef());
    EXPECT_FALSE(none->isEnabled()) << "out of mode, not always enabled";
    // Disabled by hand to show that a reset does not enable it again while the player is inactive.
    // Activation does that at the next step.
    main->disable();
    p.resetCurrentRegisteredActors();
    EXPECT_FALSE(main->isEnabled()) << "an inactive player's actors stay as they are";
    p.setActive(1);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(p.getView()->isActive());
    p.setActive(0);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(side->isEnabled()) << "always enabled";

    EventPlayerModeChanged e;
    e.setMode(1);
    // Actors are reached by mode, not by enabled state: main is disabled here and still gets the
    // event. It gets it once, although mode 1 is registered twice for it.
    p.broadcastEventToModeActors(&e, 0xFFFFFFFFu);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"main: mode 1", "side: mode 1"}));
    p.unregisterActor(main->getRef());
    EXPECT_FALSE(p.isRegisteredActor(main->getRef()));
}

TEST_F(PlayersFixture, AnIdentityInUseKeepsItsLoadedTemplates) {
    Player p;
    const PlayerIDInfo* hero = m_config.m_playerIDInfos[0];
    p.setCurrentPlayerIDInfo(hero);
    ASSERT_EQ(p.getUsedTemplates().getUsedTemplates().size(), 1u) << "the game-mode-0 actor";
    const StringID kept = p.getUsedTemplates().getUsedTemplates()[0];
    // Setting the identity already in use must neither add its template a second time nor replace
    // the one held. A different identity swaps the set, and null empties it.
    p.setCurrentPlayerIDInfo(hero);
    EXPECT_EQ(p.getUsedTemplates().getUsedTemplates().size(), 1u);
    EXPECT_EQ(p.getUsedTemplates().getUsedTemplates()[0], kept);
    p.setCurrentPlayerIDInfo(m_config.m_playerIDInfos[1]);
    EXPECT_EQ(p.getCurrentPlayerIDInfo(), StringID("friend"));
    EXPECT_NE(p.getUsedTemplates().getUsedTemplates()[0], kept);
    p.setCurrentPlayerIDInfo(nullptr);
    EXPECT_FALSE(p.getCurrentPlayerIDInfo().isValid());
    EXPECT_TRUE(p.getUsedTemplates().getUsedTemplates().empty());
}

TEST_F(PlayersFixture, TheCellViewCoversTheActorAndGrowsBehindDepthZero) {
    View* mainView = View::createView("main", 1, 0);
    ASSERT_TRUE(mainView->createCamera());
    // The extent is computed explicitly before it is read, as the expected box below is built from
    // it.
    mainView->getCamera()->computeDeltaXY();
    const Vec2d extent = mainView->getCamera()->getDeltaXY();
    Player p;
    LogActor* a = actor("a");
    p.registerActor(a->getRef(), 0, 0, 1);
    p.setCurrentGameMode(0);
    p.resetCurrentRegisteredActors();
    a->placeAt(Vec3d(10.f, 20.f, 0.f));
    p.updateCellsView();
    // At depth 0 the box reaches 2 units from the actor on each side: 10 - 2 = 8 and 20 - 2 = 18,
    // up to 12 and 22.
    EXPECT_EQ(p.getView()->getTargetAABB().getMin(), Vec2d(8.f, 18.f));
    EXPECT_EQ(p.getView()->getTargetAABB().getMax(), Vec2d(12.f, 22.f));
    a->placeAt(Vec3d(10.f, 20.f, -10.f));
    p.updateCellsView();
    // At depth -10 each side moves out by 10 times the camera's extent on that axis, added to the
    // depth 0 box. One maximum and one minimum are checked, so growth on a single side would be
    // noticed.
    EXPECT_FLOAT_EQ(p.getView()->getTargetAABB().getMax().x, 12.f + 10.f * extent.x);
    EXPECT_FLOAT_EQ(p.getView()->getTargetAABB().getMin().y, 18.f - 10.f * extent.y);
    View::deleteView(mainView);
}

} // namespace
