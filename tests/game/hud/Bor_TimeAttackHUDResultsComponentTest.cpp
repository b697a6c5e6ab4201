// The time attack's results: the final time shown and the music faded on
// showing; the reveals with final times below, between and above the two
// targets (a medal broadcast per target beaten); the finish that stores the
// best time once; confirm and back, which save; pause and another player
// ignored.
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_HUDEvents.h"
#include "tests/game/hud/TimeAttackTestSupport.h"

namespace timeattacktest {
namespace {

// Takes the results through their life: shown after a run of a chosen length, stepped on by two
// reveals, finished by one more Update, and then driven by input through Receive. Confirm and back
// count only after that finishing Update, because listening starts there. Medals are observed
// through a listener on the event manager, returns to the world map through the flow log, and
// stored times through the manager's level data.
typedef Bor_TimeAttackHUDResultsComponent Results;

// Counts the medals broadcast and who sent them.
class MedalListener : public IEventListener {
public:
    // Keeps the sender of a matching event and passes over other types, so the vector's size is
    // the number of medals broadcast.
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventShowBrizzleMedal>(event))
            senders.push_back(event->getSender());
    }
    std::vector<ObjectRef> senders;
};

class ResultsTest : public TimeAttackFixture {
public:
    void SetUp() override {
        TimeAttackFixture::SetUp();
        EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &m_medals);
        // The log lives outside the fixture, so lines of an earlier test could still be in it and
        // would be counted by resets().
        gamemanagertest::flowLog().clear();
    }
    void TearDown() override {
        // Unregistered before the base class tears down, as the event manager was given the
        // address of a member that dies with this fixture.
        EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), &m_medals);
        TimeAttackFixture::TearDown();
    }
    // The results shown at the end of a run of `seconds`.
    Results* shown(f32 seconds) {
        runFor(seconds);
        // Set by hand in the flag's place, as no flag is put in these tests.
        m_gm->m_timeAttackFinished = 1;
        Results* r = put<Results>("results", m_tpl);
        r->onBecomeActive();
        return r;
    }
    // The marker is followed by an Update of no time, after which the step and the medals can be
    // read; two calls reach the last step, and the finish needs a further Update.
    void reveal(Results* r) {
        AnimGameplayEvent marker;
        marker.m_name = StringID(Results::RevealMarker0);
        r->onEvent(&marker);
        r->Update(0.f);
    }
    std::vector<std::string> resets() const {
        std::vector<std::string> lines;
        for (const std::string& line : gamemanagertest::flowLog())
            if (line.find("reset to world map") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
    u32 best() { return m_gm->getCurrentLevelData().m_bestTimeAttackTime; }

    Bor_TimeAttackHUDResultsComponent_Template m_tpl;
    MedalListener m_medals;
    Adapter_Savegame m_saves; // confirm and back save
};

TEST_F(ResultsTest, ShowingTakesTheFinalTimeAndTheTargetsAndSetsTheManagersFlag) {
    Results* r = shown(14.7f);
    EXPECT_EQ(m_gm->getTimeAttackHudResultsActor(), r->getActor()->getRef());
    EXPECT_EQ(r->getFinalTime(), 14);
    EXPECT_EQ(r->getTarget0(), 20);
    EXPECT_EQ(r->getTarget1(), 8);
    EXPECT_EQ(r->getStep(), 0);
    // On showing, only the first of the three reveal flags is up; the others wait for their step.
    EXPECT_EQ(r->getReveal(0), 1);
    EXPECT_EQ(r->getReveal(1), 0);
    EXPECT_EQ(r->getReveal(2), 0);
    EXPECT_EQ(m_gm->m_timeAttackStarted, 1);
    r->onBecomeInactive();
    EXPECT_EQ(r->getReveal(1), 1) << "inactive: the reveal flags back to 1";
}

TEST_F(ResultsTest, EachRevealedTargetTheRunBeatGivesAMedal) {
    struct Row {
        const char* name;
        f32 seconds;
        u32 afterFirst, afterSecond;
    };
    // The time is cut to whole seconds and a target is beaten when it is equal or less. 8.9 s
    // becomes 8 and still earns the 8 s medal, 20 s earns only the 20 s one, and 21 s earns
    // neither. The slower target is revealed first, so a run of 14 s gets its medal at step 1 and
    // nothing more at step 2.
    const Row rows[] = {
        {"below both", 6.f, 1, 2},   {"on target 1", 8.9f, 1, 2}, {"between", 14.f, 1, 1},
        {"on target 0", 20.f, 1, 1}, {"above both", 21.f, 0, 0},
    };
    for (const Row& row : rows) {
        // The counts in the rows are totals for one run, so the medals of the row before have to
        // go.
        m_medals.senders.clear();
        Results* r = shown(row.seconds);
        reveal(r);
        EXPECT_EQ(r->getStep(), 1) << row.name;
        EXPECT_EQ(r->getReveal(1), 1) << row.name;
        EXPECT_EQ(m_medals.senders.size(), row.afterFirst) << row.name;
        // The second step is taken by the medal's end event instead of the marker: both move the
        // results on, even in a row where no medal was opened.
        Bor_EventMedalNonCinematicEnded ended;
        r->onEvent(&ended);
        r->Update(0.f);
        EXPECT_EQ(r->getStep(), 2) << row.name;
        EXPECT_EQ(m_medals.senders.size(), row.afterSecond) << row.name;
        EXPECT_EQ(r->getMedalsShown(), row.afterSecond) << row.name;
        for (const ObjectRef& sender : m_medals.senders)
            EXPECT_EQ(sender, r->getActor()->getRef()) << row.name;
        reveal(r);
        EXPECT_EQ(r->getStep(), 2) << row.name << ": no step past the last";
        // Ends this row's results before the next row puts new ones on the same manager.
        r->onBecomeInactive();
    }
}

TEST_F(ResultsTest, TheFinishStoresTheBestTimeOnceAndConfirmSavesAndReturnsToTheWorldMap) {
    // Better than the 14 s of the run below, so the finish must leave it alone.
    m_gm->getCurrentLevelData().m_bestTimeAttackTime = 11;
    Results* r = shown(14.f);
    reveal(r);
    reveal(r);
    // Both targets are revealed, but the finish waits for the next Update; until then input is not
    // heard.
    EXPECT_EQ(r->isListening(), 0);
    r->Update(0.f);
    EXPECT_EQ(r->isListening(), 1);
    EXPECT_EQ(best(), 11u) << "the best time is kept";
    // A second finish would show here: 14 s beats 30 s and would be written over it.
    m_gm->getCurrentLevelData().m_bestTimeAttackTime = 30;
    r->Update(0.f);
    EXPECT_EQ(best(), 30u) << "the finish runs once";

    // Index 1 is not the main player, the one whose input counts.
    r->Receive(1, 1.f, StringID(Results::ConfirmAction));
    EXPECT_TRUE(resets().empty()) << "another player";
    m_gm->m_isInPause = 1;
    // A confirm refused in pause must not end the listening, as the same confirm has to work once
    // the pause is over.
    r->Receive(m_gm->getMainIndexPlayer(), 1.f, StringID(Results::ConfirmAction));
    EXPECT_TRUE(resets().empty()) << "in pause";
    m_gm->m_isInPause = 0;
    r->Receive(m_gm->getMainIndexPlayer(), 1.f, StringID(Results::ConfirmAction));
    EXPECT_EQ(resets(), std::vector<std::string>{"reset to world map 1"});
    EXPECT_EQ(r->isListening(), 0);
    // Confirming has ended the listening, so a repeated press cannot save or reset a second time.
    r->Receive(m_gm->getMainIndexPlayer(), 1.f, StringID(Results::ConfirmAction));
    EXPECT_EQ(resets().size(), 1u) << "no longer listening";
}

TEST_F(ResultsTest, BackSavesTheTimeBeforeTheLevelIsLoadedAgain) {
    Results* r = shown(12.f);
    reveal(r);
    reveal(r);
    r->Update(0.f);
    ASSERT_EQ(r->isListening(), 1);
    r->Receive(m_gm->getMainIndexPlayer(), 1.f, StringID(Results::BackAction));
    EXPECT_EQ(r->isListening(), 0);
    EXPECT_TRUE(resets().empty()) << "a new try, not the world map";
    // Looked up by the level's tag, because the current level's data no longer holds the time at
    // this point.
    EXPECT_EQ(m_gm->getLevelBestTime(StringID("level_ta")), 12u) << "committed before the reload emptied the level";
}

TEST_F(ResultsTest, AFirstRunStoresItsTime) {
    // NoTime marks a level never finished; it must not count as a time to beat, or the 9 s would
    // be lost.
    m_gm->getCurrentLevelData().m_bestTimeAttackTime = Bor_PersistentGameData_Level::NoTime;
    Results* r = shown(9.f);
    reveal(r);
    reveal(r);
    r->Update(0.f);
    EXPECT_EQ(best(), 9u);
}

} // namespace
} // namespace timeattacktest
