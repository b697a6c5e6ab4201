// The sequence switch: its first trigger to the linked sequence player,
// every later one to its other target, remembered by the game manager
// (eight at most) until the level's state is rebuilt.
#include "game/hazards/Bor_SequenceSwitchComponent.h"

#include <gtest/gtest.h>

#include "core/file/Path.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace sequenceswitchtest {
namespace {

using namespace puzzletest;
typedef Bor_SequenceSwitchComponent S;

class SequenceSwitchTest : public PuzzleFixture {
protected:
    // A switch linked to the cut-scene actor (with or without a sequence
    // player) and the other actor (the same).
    S& make(bool firstPlays, bool secondPlays) {
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        Actor& first = listened(m_first = PuzzleLog());
        Actor& second = listened(m_second = PuzzleLog());
        if (firstPlays)
            first.addComponent(new SequencePlayerComponent());
        if (secondPlays)
            second.addComponent(new SequencePlayerComponent());
        link(a, first);
        link(a, second);
        S* s = zoktest::addLoadedComponent<S>(a, m_tpl);
        s->onBecomeActive();
        return *s;
    }
    static void fire(S& s, i32 activated = 1) {
        EventTrigger t;
        t.m_activated = activated;
        s.getActor()->onEvent(&t);
    }

    Bor_SequenceSwitchComponent_Template m_tpl;
    PuzzleLog m_first, m_second;
};

TEST_F(SequenceSwitchTest, TheFirstTriggerPlaysTheSequenceAndTheLaterOnesGoToTheOtherTarget) {
    // Whichever link holds the sequence player.
    for (bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst);
        gameManager().setCurrentLevelName(Path("world/puzzle_level.isc"));
        gameManager().makeLevelStateFromPersistentUniverse();
        S& s = make(playerFirst, !playerFirst);
        PuzzleLog& sequence = playerFirst ? m_first : m_second;
        PuzzleLog& other = playerFirst ? m_second : m_first;
        fire(s, 0);
        EXPECT_TRUE(sequence.triggers.empty()) << "a deactivating trigger is ignored";
        fire(s);
        EXPECT_EQ(sequence.triggers.size(), 1u);
        EXPECT_TRUE(other.triggers.empty());
        fire(s);
        fire(s);
        EXPECT_EQ(sequence.triggers.size(), 1u);
        EXPECT_EQ(other.triggers.size(), 2u);
        EXPECT_TRUE(gameManager().wasSequenceSwitchTriggered(ActorRef(s.getActor())));
    }
}

TEST_F(SequenceSwitchTest, BothOrNeitherTargetWithASequencePlayerRelaysNothing) {
    for (bool both : {true, false}) {
        SCOPED_TRACE(both);
        S& s = make(both, both);
        EXPECT_FALSE(s.getSequenceTarget().isValid());
        EXPECT_FALSE(s.getRepeatTarget().isValid());
        fire(s);
        fire(s);
        EXPECT_TRUE(m_first.triggers.empty());
        EXPECT_TRUE(m_second.triggers.empty());
    }
}

TEST_F(SequenceSwitchTest, ANinthSwitchPlaysItsSequenceEveryTimeAndARebuiltLevelStateForgetsThem) {
    gameManager().setCurrentLevelName(Path("world/puzzle_level.isc"));
    gameManager().makeLevelStateFromPersistentUniverse();
    for (int i = 0; i < 8; ++i)
        fire(make(true, false));
    EXPECT_EQ(gameManager().getTriggeredSwitchCount(), 8u);
    S& ninth = make(true, false);
    fire(ninth);
    fire(ninth);
    EXPECT_EQ(m_first.triggers.size(), 2u);
    EXPECT_TRUE(m_second.triggers.empty());
    // The level starts again: every switch plays its sequence once more.
    gameManager().makeLevelStateFromPersistentUniverse();
    EXPECT_EQ(gameManager().getTriggeredSwitchCount(), 0u);
    fire(ninth);
    fire(ninth);
    EXPECT_EQ(m_first.triggers.size(), 3u);
    EXPECT_EQ(m_second.triggers.size(), 1u);
}

} // namespace
} // namespace sequenceswitchtest
