// The time attack's finish flag: its trigger stops the clock at once, a
// second trigger is ignored, the countdown ends in the frame whose time
// reaches the delay, each active player is prepared and the results are
// shown.
#include "game/hud/Bor_TimeAttackFlagComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "tests/game/hud/TimeAttackTestSupport.h"

namespace timeattacktest {
namespace {

// Puts the finish flag on the fixture's game manager, triggers it by hand and feeds Update chosen
// time steps, so a test decides in which call the countdown ends. What the flag did is read back
// from three places: its own countdown, the manager's fields and the heroes' log. The trigger has
// to come before the updates, since it is what starts the countdown. Placing a flag also registers
// its actor with the manager, and unloading takes that back.
typedef Bor_TimeAttackFlagComponent Flag;

class FlagTest : public TimeAttackFixture {
public:
    void trigger(Flag* flag) {
        EventTrigger trigger;
        trigger.m_activated = 1;
        flag->onEvent(&trigger);
    }
    // Counts over the whole log so far, not since the last call: two players prepared twice would
    // read 4.
    u32 prepared() const {
        u32 count = 0;
        for (const std::string& line : heroLog())
            count += line.find("prepare 1") != std::string::npos ? 1u : 0u;
        return count;
    }
    Bor_TimeAttackFlagComponent_Template m_tpl;
};

TEST_F(FlagTest, TheTriggerStopsTheClockAndTheCountdownEndsInTheFrameThatReachesTheDelay) {
    Flag* flag = put<Flag>("flag", m_tpl);
    EXPECT_EQ(m_gm->getTimeAttackFlagActor(), flag->getActor()->getRef());
    LoggingActor* results = placed("results", Vec3d());
    // Disabled first, so that finding it enabled later can only come from the flag.
    results->disable();
    m_gm->setTimeAttackHudResultsActor(results->getRef());
    runFor(12.5f);
    trigger(flag);
    EXPECT_EQ(m_gm->m_timeAttackFinished, 1);
    EXPECT_EQ(flag->getCountdown(), 2.f);
    // The steps take 2.0 to 1.25, 0.5 and 0; these values are exact in binary, so the countdown
    // can be compared with ==.
    flag->Update(0.75f);
    trigger(flag);
    EXPECT_EQ(flag->getCountdown(), 1.25f) << "a second trigger while it runs is ignored";
    flag->Update(0.75f);
    EXPECT_EQ(prepared(), 0u);
    EXPECT_FALSE(results->isEnabled());
    flag->Update(0.5f);
    EXPECT_EQ(flag->getCountdown(), 0.f) << "2.0 s reached: ended";
    EXPECT_EQ(prepared(), 2u) << "each active player";
    EXPECT_TRUE(results->isEnabled());
    flag->Update(0.5f);
    EXPECT_EQ(prepared(), 2u) << "once";
}

TEST_F(FlagTest, OnlyActivePlayersArePrepared) {
    // Leaves players 0 and 3 active: a gap in the indices, which a loop over the first two players
    // would miss.
    player(1).setActive(0);
    player(3).setActive(1);
    Flag* flag = put<Flag>("flag", m_tpl);
    trigger(flag);
    flag->Update(2.f);
    std::vector<std::string> lines;
    for (const std::string& line : heroLog())
        if (line.find("prepare") != std::string::npos)
            lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"p0 prepare 1", "p3 prepare 1"}));
}

TEST_F(FlagTest, ADelayOfNothingPreparesThePlayersOnTheNextUpdate) {
    m_tpl.m_delay = 0.f;
    Flag* flag = put<Flag>("flag", m_tpl);
    trigger(flag);
    EXPECT_EQ(m_gm->m_timeAttackFinished, 1);
    // No time passes here, so the countdown has to end on reaching 0, not only on falling below
    // it.
    flag->Update(0.f);
    EXPECT_EQ(prepared(), 2u);
    EXPECT_EQ(flag->getCountdown(), 0.f);
}

TEST_F(FlagTest, UnloadingClearsOnlyItsOwnReference) {
    Flag* flag = put<Flag>("flag", m_tpl);
    // The second flag replaces the first in the manager, so the first one's unloading has to
    // compare references before it clears.
    Flag* other = put<Flag>("other", m_tpl);
    flag->onActorClearComponents();
    EXPECT_EQ(m_gm->getTimeAttackFlagActor(), other->getActor()->getRef());
    other->onActorClearComponents();
    EXPECT_FALSE(m_gm->getTimeAttackFlagActor().isValid());
}

} // namespace
} // namespace timeattacktest
