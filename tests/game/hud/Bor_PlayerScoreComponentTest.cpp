// The count displays: the template's record (and a cut generator block);
// the ranks over score tables, ties and absent players; the release count
// at several pouring times with the defaults; the arrival order and the
// per-frame arrivals summing to the count; a count of 0 finishing at once;
// 1200 Glets poured as 999 and finishing; pause and resume, ignored once
// done; an empty rank passing the trigger on.
#include "game/hud/Bor_PlayerScoreComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/archive/ReadFailure.h"
#include "support/Bytes.h"
#include "tests/game/hud/ResultsStageTestSupport.h"

namespace playerscoretest {
namespace {

using namespace ZOK;
using namespace testsupport;
using resultstest::ChildLog;
using resultstest::ResultsFixture;
typedef Bor_PlayerScoreComponent Score;
typedef Bor_PlayerScoreComponent_Template ScoreTemplate;

TEST(Bor_PlayerScoreComponentTest, TheTemplateKeepsItsDefaultsAndEveryFieldThroughItsRecord) {
    const ScoreTemplate d;
    EXPECT_EQ(d.m_particleSpeed, 10.f);
    EXPECT_EQ(d.m_releaseRate, 20.f);
    EXPECT_EQ(d.m_rank, 0u);
    EXPECT_EQ(d.m_particleSize, 1.f);
    EXPECT_EQ(d.m_lateralSpread, 0.2f);
    EXPECT_EQ(d.m_burstAmount, 3u);
    EXPECT_EQ(d.m_burstFrequency, 1.f);
    EXPECT_EQ(d.m_followFactor, 0.9f);
    EXPECT_EQ(d.m_rateFactor1, 1.f);
    EXPECT_EQ(d.m_rateFactor4, 1.f);

    ScoreTemplate t;
    t.m_particleSpeed = 3.f;
    t.m_releaseRate = 7.f;
    // The generator is a block nested in the record. Changing a field inside it shows that the
    // block is carried along and that the fields after it are still read from the right place.
    t.m_particleGenerator.m_animFrameRate = 12.f;
    t.m_particleTexturePath = Path("hud/glet_particle.tga");
    t.m_rank = 2;
    t.m_particleSize = 0.5f;
    t.m_lateralSpread = 0.3f;
    t.m_burstAmount = 9;
    t.m_burstFrequency = 2.f;
    t.m_followFactor = 0.25f;
    // Four different values for four neighbouring fields of one type, so that a mix-up in their
    // order shows.
    t.m_rateFactor1 = 1.5f;
    t.m_rateFactor2 = 2.5f;
    t.m_rateFactor3 = 3.5f;
    t.m_rateFactor4 = 4.5f;
    const Bytes bytes = writeRecord(t);
    ScoreTemplate back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing may be left over: a field that is written but not read would otherwise pass
    // unnoticed at the end of the record.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_particleSpeed, 3.f);
    EXPECT_EQ(back.m_releaseRate, 7.f);
    EXPECT_EQ(back.m_particleGenerator.m_animFrameRate, 12.f);
    EXPECT_EQ(back.m_particleTexturePath, t.m_particleTexturePath);
    EXPECT_EQ(back.m_rank, 2u);
    EXPECT_EQ(back.m_particleSize, 0.5f);
    EXPECT_EQ(back.m_lateralSpread, 0.3f);
    EXPECT_EQ(back.m_burstAmount, 9u);
    EXPECT_EQ(back.m_burstFrequency, 2.f);
    EXPECT_EQ(back.m_followFactor, 0.25f);
    EXPECT_EQ(back.m_rateFactor1, 1.5f);
    EXPECT_EQ(back.m_rateFactor2, 2.5f);
    EXPECT_EQ(back.m_rateFactor3, 3.5f);
    EXPECT_EQ(back.m_rateFactor4, 4.5f);
    // Cut anywhere (inside the generator's block too), the read fails.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        ScoreTemplate part;
        EXPECT_TRUE(readRecord(part, bytes.data(), cut).failed) << "cut at " << cut;
    }
}

// The count is the steady part plus the sine part, each truncated on its own, then held to the
// total. At 0.33 s that is 6.6 and 2.6, giving 6 + 2 = 8; truncating the sum 9.2 would give 9. At
// 10 s the steady part alone is 200, and the total of 50 caps it.
TEST(Bor_PlayerScoreComponentTest, TheReleasedCountTruncatesTheRateAndTheSineSwing) {
    struct Row {
        const char* name;
        f32 time;
        u32 total;
        u32 want;
    };
    // Defaults: 20 a second, factor 1, 3 more at the sine's top, 1 Hz.
    const Row rows[] = {
        {"at the start nothing is out", 0.f, 100, 0},
        {"a tenth: 2, and 3 x 0.59 gives 1", 0.1f, 100, 3},
        {"a quarter: 5, and the swing's top 3", 0.25f, 100, 8},
        {"a half: 10, the swing back to 0", 0.5f, 100, 10},
        {"a third: 6.6 gives 6, and 3 x 0.88 gives 2", 0.33f, 100, 8},
        {"capped at the count", 10.f, 50, 50},
        {"a count of 0 releases nothing", 3.f, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Score::releasedAt(row.time, 1.f, 20.f, 3, 1.f, row.total), row.want) << row.name;
    // A rate factor scales the steady part only.
    EXPECT_EQ(Score::releasedAt(0.5f, 2.f, 20.f, 3, 1.f, 100), 20u);
    // A time that is no number releases nothing.
    EXPECT_EQ(Score::releasedAt(std::nanf(""), 1.f, 20.f, 3, 1.f, 100), 0u);
}

class PlayerScoreTest : public ResultsFixture {
protected:
    // Displays of ranks 0-3 linked to a recording child.
    void displaysToChild() {
        m_child = &actorAt(Vec2d(0.f, 8.f));
        // The log listens before a display is triggered, so it holds every count and trigger that
        // reaches the child.
        m_log.listenTo(*m_child);
        // Pushed in order of rank, so m_displays[rank] is the display of that rank. The tests rely
        // on this index.
        for (u32 rank = 0; rank < 4; ++rank)
            m_displays.push_back(display(rank, m_child));
    }
    // The displays work out their player, score and rate factor when this event reaches them.
    // Joined flags and scores must therefore be set before the call, and a later change needs
    // another call.
    void showAll() {
        EventGeneric show;
        show.m_id = StringID("displayScore");
        for (const Display& d : m_displays)
            d.actor->onEvent(&show);
    }
    // Starts one display only. The tests send it after showAll(), when the display knows its
    // player and count.
    static void trigger(const Display& d) {
        EventTrigger t;
        t.m_activated = 1;
        d.actor->onEvent(&t);
    }
    // Frames until the display is done (at most n); the frames it took.
    int pourUntilDone(const Display& d, int n) {
        for (int i = 0; i < n; ++i) {
            d.score->Update(Dt);
            if (d.score->isDone())
                return i + 1;
        }
        return -1;
    }

    // Null until displaysToChild() runs or a test with its own template sets it.
    Actor* m_child = nullptr;
    ChildLog m_log;
};

// Ranks go by falling score, and equal scores by rising player index. With 3, 40 and 7 the ranks
// hold players 1, 2 and 0, and the fourth rank holds nobody, with a score of 0.
TEST_F(PlayerScoreTest, EachRankShowsItsPlayerBestCountFirstTiesTheLowerIndexFirst) {
    struct Row {
        const char* name;
        std::vector<u32> scores; // players 0.. joined with these counts
        u32 player[4];           // per rank; NoPlayer: nobody
        u32 score[4];
    };
    const u32 N = Score::NoPlayer;
    const Row rows[] = {
        {"two players, 30 and 12", {30, 12}, {0, 1, N, N}, {30, 12, 0, 0}},
        {"the second player ahead", {3, 40, 7}, {1, 2, 0, N}, {40, 7, 3, 0}},
        {"a tie keeps the lower index first", {5, 9, 9, 5}, {1, 2, 0, 3}, {9, 9, 5, 5}},
        {"all equal", {4, 4, 4, 4}, {0, 1, 2, 3}, {4, 4, 4, 4}},
        {"one player", {0}, {0, N, N, N}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the displays of the row before, so that the index is the rank again and showAll()
        // reaches only the new ones.
        m_displays.clear();
        for (u32 i = 0; i < 4; ++i) {
            gameManager().getPlayer(i)->setJoined(0);
            // 99 is above every score in the table. If a player who hasn't joined were ranked, he
            // would take the first place and the row would fail.
            gameManager().setPlayerLevelScore(i, 99);
        }
        displaysToChild();
        u32 i = 0;
        for (u32 s : row.scores) {
            gameManager().getPlayer(i)->setJoined(1);
            // The index moves on here, after the joined flag of the same player was set with it.
            gameManager().setPlayerLevelScore(i++, s);
        }
        showAll();
        for (u32 rank = 0; rank < 4; ++rank) {
            EXPECT_EQ(m_displays[rank].score->getPlayerIndex(), row.player[rank]) << "rank " << rank;
            EXPECT_EQ(m_displays[rank].score->getScore(), row.score[rank]) << "rank " << rank;
            // A joined player with a score of 0 still counts, as the last row shows.
            EXPECT_EQ(m_displays[rank].score->getRankedPlayerCount(), u32(row.scores.size()));
        }
    }
}

TEST_F(PlayerScoreTest, TheRateFactorFollowsTheNumberOfRankedPlayers) {
    ScoreTemplate t;
    t.m_rateFactor1 = 1.f;
    t.m_rateFactor2 = 2.f;
    t.m_rateFactor3 = 3.f;
    t.m_rateFactor4 = 4.f;
    m_child = &actorAt(Vec2d(0.f, 8.f));
    Display d = display(0, m_child, &t);
    // showAll() goes through m_displays, so a display made by hand has to be added to it.
    m_displays.push_back(d);
    // Indexed by the number of joined players. With nobody joined the factor is that of one
    // player, so there is no factor for zero.
    const f32 want[5] = {1.f, 1.f, 2.f, 3.f, 4.f};
    // Joins players 0 to n - 1 and shows again each time, because the factor is taken when the
    // event arrives. The same display has to follow the number up from 0 to 4.
    for (u32 n = 0; n <= 4; ++n) {
        for (u32 i = 0; i < 4; ++i)
            gameManager().getPlayer(i)->setJoined(i < n ? 1 : 0);
        showAll();
        EXPECT_EQ(d.score->getRateFactor(), want[n]) << n << " players";
    }
}

TEST_F(PlayerScoreTest, GletsArriveInOrderAndTheFramesArrivalsSumToTheCount) {
    players({30, 12});
    displaysToChild();
    showAll();
    // A reference into the vector: adding a display after this line could leave it dangling.
    const Display& first = m_displays[0];
    trigger(first);
    EXPECT_EQ(first.score->isPouring(), 1);
    EXPECT_EQ(first.score->getParticleAllocations(), 1u);
    u32 before = 0;
    int frames = 0;
    // The cap of 600 frames keeps a display that never finishes from hanging the test; the ASSERT
    // after the loop then reports it.
    while (!first.score->isDone() && frames < 600) {
        first.score->Update(Dt);
        ++frames;
        const u32 arrived = first.score->getArrivedCount();
        // Arrivals are a running total, so they may stand still from one frame to the next but
        // never fall.
        ASSERT_GE(arrived, before);
        before = arrived;
        // The arrived ones are the first records; the others are still on
        // their way; none is out before its release.
        const auto& particles = first.score->getParticles();
        // The records fall into three runs by index: arrived, on the way, and not yet released.
        // The arrived and released counts are enough to tell where one run ends and the next
        // begins.
        for (u32 i = 0; i < particles.size(); ++i) {
            if (i < arrived) {
                EXPECT_GE(particles[i].m_distance, CurveLength) << i;
            } else {
                EXPECT_LT(particles[i].m_distance, CurveLength) << i;
            }
            if (i >= first.score->getReleasedCount()) {
                // An unreleased record must be at exactly 0, so it hasn't been moved ahead of its
                // turn.
                EXPECT_EQ(particles[i].m_distance, 0.f) << i;
            } else if (i >= arrived) {
                // Drawn where the record is, turned by the arccos of its
                // move's x (the move not made unit), negated unless it goes up.
                ZOK_Particle* drawn = first.score->getGenerator().getManualParticle(i);
                ASSERT_NE(drawn, nullptr);
                EXPECT_EQ(drawn->m_pos, particles[i].m_pos) << i;
                // The move isn't of length 1, so its x can lie outside -1 to 1, where acos gives
                // NaN. Clamping first turns an x of 1.5 into 1 and an angle of 0.
                const f32 cx = std::max(-1.f, std::min(1.f, drawn->m_vel.x));
                // A level move counts as not going up. For (0, 2) the angle is half of pi, for (0,
                // -2) minus half of pi, and for (-1, 0) minus pi.
                const f32 want = drawn->m_vel.y > 0.f ? std::acos(cx) : -std::acos(cx);
                EXPECT_NEAR(drawn->m_angle, want, 1e-6f) << i;
            }
        }
        EXPECT_EQ(first.score->getLeft(), 30u - arrived);
    }
    ASSERT_TRUE(first.score->isDone());
    // The events carry the arrivals of their own frame, not the running total, so they add up to
    // the count of 30.
    EXPECT_EQ(m_log.sum(), 30u);
    // Frames in which nothing arrives send an event too, and so does the frame that finishes.
    EXPECT_EQ(m_log.counts.size(), size_t(frames)) << "one event a frame";
    EXPECT_EQ(m_log.triggers, 1);
    EXPECT_EQ(first.score->isPouring(), 0);
    // 30 Glets at about 20 a second, each 0.4 s on its way: about 1.9 s.
    EXPECT_GT(frames, 90);
    EXPECT_LT(frames, 130);
    // Poured once: the records were made once.
    EXPECT_EQ(first.score->getParticleAllocations(), 1u);
}

// A joined player with a score of 0 still makes the rank active. The trigger alone doesn't finish
// it, as it does for a rank with nobody; that takes one Update.
TEST_F(PlayerScoreTest, ACountOfZeroFinishesOnTheFirstUpdateAndTriggersItsLinks) {
    players({0});
    displaysToChild();
    showAll();
    const Display& d = m_displays[0];
    ASSERT_TRUE(d.score->isPlayerActive());
    trigger(d);
    EXPECT_EQ(d.score->isDone(), 0);
    d.score->Update(Dt);
    EXPECT_EQ(d.score->isDone(), 1);
    EXPECT_EQ(m_log.triggers, 1);
    EXPECT_EQ(m_log.sum(), 0u);
}

TEST_F(PlayerScoreTest, ACountAbove999IsPouredAs999AndFinishes) {
    ScoreTemplate fast;
    // A high rate and speed let 999 Glets finish well inside the 2000 frames allowed below.
    fast.m_releaseRate = 600.f;
    fast.m_particleSpeed = 100.f;
    m_child = &actorAt(Vec2d(0.f, 8.f));
    m_log.listenTo(*m_child);
    players({1200});
    Display d = display(0, m_child, &fast);
    m_displays.push_back(d);
    showAll();
    // The count is already limited when it is shown, before the pouring: of 1200, 201 are never
    // poured, and the sum the child gets is 999 as well.
    EXPECT_EQ(d.score->getScore(), 999u);
    trigger(d);
    EXPECT_EQ(d.score->getParticles().size(), 999u);
    // 998 is the last index of 999, so the generator must hold a particle for the last record too.
    EXPECT_EQ(d.score->getGenerator().getManualParticle(998) != nullptr, true);
    EXPECT_EQ(d.score->getLeft(), 999u);
    EXPECT_GT(pourUntilDone(d, 2000), 0);
    EXPECT_EQ(d.score->getArrivedCount(), 999u);
    EXPECT_EQ(d.score->getLeft(), 0u);
    EXPECT_EQ(m_log.sum(), 999u);
    EXPECT_EQ(m_log.triggers, 1);
}

TEST_F(PlayerScoreTest, PauseAndResumeStopAndRestartThePouringUntilItIsDone) {
    players({10});
    displaysToChild();
    showAll();
    const Display& d = m_displays[0];
    trigger(d);
    // One frame of pouring comes first, so the timer and the events have something to hold still
    // during the pause.
    d.score->Update(Dt);
    EventGeneric pause;
    pause.m_id = StringID(Score::PauseId);
    EventGeneric resume;
    resume.m_id = StringID(Score::ResumeId);
    d.actor->onEvent(&pause);
    EXPECT_EQ(d.score->isPouring(), 0);
    // Both values are taken after the pause and compared exactly after 30 more frames: a paused
    // display neither sends events nor advances its timer.
    const size_t events = m_log.counts.size();
    const f32 timer = d.score->getPourTimer();
    for (int i = 0; i < 30; ++i)
        d.score->Update(Dt);
    EXPECT_EQ(m_log.counts.size(), events) << "no arrivals told while paused";
    EXPECT_EQ(d.score->getPourTimer(), timer);
    d.actor->onEvent(&resume);
    EXPECT_EQ(d.score->isPouring(), 1);
    // The pouring goes on from where it stopped and still reaches its end.
    EXPECT_GT(pourUntilDone(d, 600), 0);
    // Once done, neither id has any effect.
    d.actor->onEvent(&resume);
    // A late resume must not start the pouring over, since the child has already been given the
    // whole count.
    EXPECT_EQ(d.score->isPouring(), 0);
    d.actor->onEvent(&pause);
    // A late pause must not take back the finished state either.
    EXPECT_EQ(d.score->isDone(), 1);
}

// With two players joined, the third rank has nobody. It must not hold up whatever waits for its
// trigger, so it is done inside the trigger event, before an Update runs.
TEST_F(PlayerScoreTest, ARankWithNobodyPassesTheTriggerOnAtOnce) {
    players({30, 12});
    displaysToChild();
    showAll();
    const Display& third = m_displays[2];
    EXPECT_FALSE(third.score->isPlayerActive());
    trigger(third);
    EXPECT_EQ(third.score->isDone(), 1);
    EXPECT_EQ(m_log.triggers, 1);
    // It has nothing to update.
    third.score->Update(Dt);
    // An active display sends a count every frame while it pours; this one sends none, not even a
    // count of 0.
    EXPECT_TRUE(m_log.counts.empty());
}

} // namespace
} // namespace playerscoretest
