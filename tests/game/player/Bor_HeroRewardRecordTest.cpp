// The player's reward record, the reward manager's timer that the hero
// restarts: a grab of a ledge and of a climb hold restart it for any of
// the four players; a crush and a dive only for the main player (an unset
// main player is player 0); a player past 3 has none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/managers/RewardManager.h"
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

class HeroRewardRecordTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(4);
        m_floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
        m_cliff = line({Vec2d(3.f, 0.f), Vec2d(3.f, 2.2f), Vec2d(6.f, 2.2f), Vec2d(6.f, 0.f)});
        hero(Vec2d(0.f, 0.5f), m_floor, 0);
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
        m_hero->processScaleChanged();
        frame();
    }
    // The hero plays for that player slot.
    void playFor(u32 index) {
        EventPlayerIndexChange change(index);
        m_moverActor->onEvent(&change);
        ASSERT_EQ(m_hero->getPlayerIndex(), index);
    }
    static bool recordRuns(u32 player) {
        return RewardManager::instance()->getTimer(Hero::RewardRecordTimer, player).running != 0;
    }
    HangingInfo ledge() {
        HangingInfo info;
        info.m_polyline = m_cliff->getRef();
        info.m_edgeIndex = 1;
        info.m_atEdgeStart = 1;
        info.m_pos = Vec2d(3.f, 2.2f);
        return info;
    }

    PolyLine* m_floor = nullptr;
    PolyLine* m_cliff = nullptr;
};

TEST_F(HeroRewardRecordTest, GrabsRestartAnyPlayersRecordCrushesAndDivesOnlyTheMainPlayers) {
    struct Row {
        const char* name;
        std::function<void()> act;
        bool mainOnly;
    };
    const Row rows[] = {
        {"a ledge grab", [this] { ASSERT_TRUE(m_hero->hangFromPoint(ledge())); }, false},
        {"a climb hold", [this] { ASSERT_TRUE(m_hero->climbFromPoint(ledge())); }, false},
        {"a crush", [this] { m_hero->m_stateHitRelease.setupCrushHit(); }, true},
        {"a dive", [this] { m_hero->changeStanceSwim(Hero::Stance_Stand, Hero::Stance_Swim); }, true},
    };
    RewardManager* rewards = RewardManager::instance();
    ASSERT_NE(rewards, nullptr);
    for (const Row& row : rows) {
        for (u32 player : {0u, 1u}) {
            SCOPED_TRACE(std::string(row.name) + ", player " + std::to_string(player));
            playFor(player);
            ASSERT_FALSE(recordRuns(player));
            row.act();
            const bool restarted = player == 0 || !row.mainOnly;
            EXPECT_EQ(recordRuns(player), restarted);
            if (restarted) {
                EXPECT_EQ(rewards->getTimer(Hero::RewardRecordTimer, player).elapsed, 0.f);
                rewards->Action_TimerStop(Hero::RewardRecordTimer, player);
                rewards->Session_Reset();
            }
            EXPECT_FALSE(recordRuns(player == 0 ? 1u : 0u)) << "no other player's";
        }
    }
}

} // namespace
