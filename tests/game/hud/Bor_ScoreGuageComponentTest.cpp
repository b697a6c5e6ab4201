// The score gauge: the template's record and its bound on the jar's count;
// the award and flash rules as a table over (c, a) with thresholds 10, 20,
// 30, every threshold crossed awarded lowest first, one a frame; the fill
// in float; the markers easing; the counters' fade over 0.5 s; the fiesta's
// steps with and without the alternate level and with the total below and
// at the top threshold; the cinematic order with ties; the input rules; the
// jar's Glets inside the filled glass. End to end: four displays linked to
// the gauge pour two players' 30 and 12 Glets into it, the medals and the
// trophy are awarded, the trophy's challenge saved and confirm goes back to
// the world map.
#include "game/hud/Bor_ScoreGuageComponent.h"

#include <gtest/gtest.h>

#include "core/archive/ReadFailure.h"
#include "game/Bor_PersistentGameData.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/Bytes.h"
#include "tests/game/hud/ResultsStageTestSupport.h"

namespace scoreguagetest {
namespace {

using namespace ZOK;
using namespace testsupport;
using resultstest::ChildLog;
using resultstest::GameManagerAccess;
using resultstest::ResultsFixture;
typedef Bor_ScoreGuageComponent Gauge;
typedef Bor_ScoreGuageComponent_Template GaugeTemplate;

TEST(Bor_ScoreGuageComponentTest, TheTemplateKeepsItsDefaultsAndAHugeJarCountFailsTheRead) {
    const GaugeTemplate d;
    EXPECT_EQ(d.m_jarGletCount, 10u);
    EXPECT_EQ(d.m_jarLeft, -0.5f);
    EXPECT_EQ(d.m_jarRight, 0.5f);
    EXPECT_EQ(d.m_jarBottom, 0.f);
    EXPECT_EQ(d.m_jarHeight, 4.f);
    EXPECT_EQ(d.m_jarGletSize, 0.3f);
    EXPECT_EQ(d.m_jarGletSpeed, 0.05f);
    EXPECT_EQ(d.m_markerSmoothing, 0.1f);
    EXPECT_EQ(d.m_unusedFloat13, 5.f);
    EXPECT_FALSE(d.m_altLevel.isValid());
    EXPECT_EQ(Gauge::scoreTag(), StringID("score"));

    // The numbers set here differ from the defaults checked above, so a field skipped by the
    // writer or the reader would come back as its default and fail.
    GaugeTemplate t;
    t.m_jarAtlasPath = Path("hud/jar.tga");
    t.m_jarGletCount = 24;
    t.m_jarLeft = -1.f;
    t.m_jarRight = 2.f;
    t.m_jarBottom = 0.5f;
    t.m_jarHeight = 6.f;
    t.m_jarGletSize = 0.4f;
    t.m_jarGletSpeed = 0.5f;
    t.m_markerSmoothing = 0.2f;
    t.m_altLevel = StringID("level_alt");
    const Bytes bytes = writeRecord(t);
    GaugeTemplate back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing is left over, so the reader consumes exactly what the writer produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_jarAtlasPath, t.m_jarAtlasPath);
    EXPECT_EQ(back.m_jarGletCount, 24u);
    EXPECT_EQ(back.m_jarLeft, -1.f);
    EXPECT_EQ(back.m_jarRight, 2.f);
    EXPECT_EQ(back.m_jarBottom, 0.5f);
    EXPECT_EQ(back.m_jarHeight, 6.f);
    EXPECT_EQ(back.m_jarGletSize, 0.4f);
    EXPECT_EQ(back.m_jarGletSpeed, 0.5f);
    EXPECT_EQ(back.m_markerSmoothing, 0.2f);
    EXPECT_EQ(back.m_altLevel, StringID("level_alt"));

    // A jar count past the bound fails with its cause and keeps no count.
    GaugeTemplate huge;
    huge.m_jarGletCount = 0x7FFFFFFFu;
    GaugeTemplate read;
    const ReadFailure failure = readFailureOf(read, writeRecord(huge));
    EXPECT_EQ(failure.cause, ReadFailureCause::BadCount);
    EXPECT_EQ(failure.detail, 0x7FFFFFFFu);
    // The refused count is not kept, and neither is the default of 10: the field ends at 0.
    EXPECT_EQ(read.m_jarGletCount, 0u);
    GaugeTemplate bound;
    // The bound is inclusive: a count equal to MaxJarGlets still reads without a failure.
    bound.m_jarGletCount = GaugeTemplate::MaxJarGlets;
    GaugeTemplate atBound;
    EXPECT_EQ(readFailureOf(atBound, writeRecord(bound)).cause, ReadFailureCause::None);
}

// Here c is the count before the frame and a what arrives in it. Bit k of the awards is set when c
// < t[k] <= c + a, and bit k of the flashes when the same holds for the mark t[k] - 5. The strict
// lower side keeps a threshold from firing again once the count stands on it.
TEST(Bor_ScoreGuageComponentTest, TheCrossingRulesOverCountsAndArrivals) {
    const u32 t[3] = {10, 20, 30};
    struct Row {
        const char* name;
        u32 c, a;
        u32 awards, flashes;
    };
    // Take c = 8 and a = 13, which end at 21. Thresholds 10 and 20 are crossed, giving awards 0x3.
    // The flash marks are 5, 15 and 25, and only 15 lies above 8 and not above 21, giving flashes
    // 0x2.
    const Row rows[] = {
        {"nothing arrives", 9, 0, 0, 0},
        {"exactly t - 5: the flash", 4, 1, 0, 0x1},
        {"up to t - 6: nothing", 3, 1, 0, 0},
        {"exactly t: the award", 9, 1, 0x1, 0},
        {"from t on: nothing more", 10, 3, 0, 0},
        {"over two thresholds in one frame", 8, 13, 0x3, 0x2},
        {"over all three in one frame", 0, 42, 0x7, 0x7},
        {"the second's flash with the first's award", 9, 6, 0x1, 0x2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Gauge::crossedAwards(row.c, row.a, t), row.awards) << row.name;
        EXPECT_EQ(Gauge::crossedFlashes(row.c, row.a, t), row.flashes) << row.name;
    }
    // A threshold below the lead has no flash, one at it has its mark at 0,
    // which no count is below; a count at the top of u32 does not wrap.
    const u32 low[3] = {3, 5, 6};
    // Only the threshold 6 flashes, with its mark at 1 between 0 and 10, so bit 2 alone is set.
    EXPECT_EQ(Gauge::crossedFlashes(0, 10, low), 0x4u);
    // In 32 bits the sum would come out as 0xF0, or 240. The count is already past all three
    // thresholds, so no award is due.
    EXPECT_EQ(Gauge::crossedAwards(0xFFFFFFF0u, 0x100u, t), 0u);
}

// The result is indexed by player and holds that player's rank; it is not a list of players in
// order. An absent player has the score -1 and so sorts below a present one with 0.
TEST(Bor_ScoreGuageComponentTest, TheCinematicOrderSortsScoresWithTiesOnTheLowerIndex) {
    struct Row {
        const char* name;
        i32 scores[4];
        u32 ranks[4];
    };
    // In the row with ties, players 1 and 2 both have 9 and take ranks 0 and 1 by index, then
    // players 0 and 3 with 5 take ranks 2 and 3, which reads {2, 0, 1, 3} by player.
    const Row rows[] = {
        {"30 and 12, two absent", {30, 12, -1, -1}, {0, 1, 2, 3}},
        {"the last player best", {1, 2, 3, 4}, {3, 2, 1, 0}},
        {"ties", {5, 9, 9, 5}, {2, 0, 1, 3}},
        {"an absent player ranks last", {-1, 0, 0, -1}, {2, 0, 1, 3}},
    };
    for (const Row& row : rows) {
        u32 ranks[4];
        Gauge::rankForCinematic(row.scores, ranks);
        for (u32 i = 0; i < 4; ++i)
            EXPECT_EQ(ranks[i], row.ranks[i]) << row.name << " player " << i;
    }
}

// Most tests here use lone() and set the gauge's counts and flags by hand, so that one rule can be
// checked without displays or Glets in flight. The last test uses the stage of the base fixture
// and lets frames run instead.
class ScoreGuageTest : public ResultsFixture {
protected:
    // A gauge alone (no link), thresholds 10, 20, 30.
    Gauge* lone() {
        // Each call places a new actor and gauge and points the members at them, which gives every
        // row of a table a gauge with fresh counts, awards and flashes.
        m_gaugeActor = &actorAt(Vec2d(0.f, 5.f));
        m_gauge = gauge(*m_gaugeActor, {});
        m_gauge->setThresholdsForTest(10, 20, 30);
        return m_gauge;
    }
    // Copied into a vector so that the awards can be compared with a literal list in one check,
    // order included.
    std::vector<u32> awardsOf(const Gauge& g) const {
        return std::vector<u32>(g.getAwards().begin(), g.getAwards().end());
    }
    std::vector<u32> flashesOf(const Gauge& g) const {
        return std::vector<u32>(g.getFlashes().begin(), g.getFlashes().end());
    }

    Bor_SimpleAIComponent_Template m_medalTpl; // outlives the actors
};

// Flashes and awards are paced differently: one update plays every flash that is due, but grants a
// single award and keeps the others pending for the following updates.
TEST_F(ScoreGuageTest, EveryThresholdCrossedIsAwardedLowestFirstOneAFrame) {
    struct Row {
        const char* name;
        u32 c, a;
        std::vector<u32> flashes;
        std::vector<std::vector<u32>> awardsByFrame; // this frame, then the following ones
    };
    // With 0 and 42 all three flashes come in the first frame, while the awards grow from {0} to
    // {0, 1} to {0, 1, 2}. Each inner list is everything awarded so far, not just that frame's
    // award, and the repeated last list checks that nothing is added afterwards.
    const Row rows[] = {
        {"the flash at exactly t - 5", 4, 1, {0}, {{}}},
        {"the award at exactly t", 9, 1, {}, {{0}}},
        {"two thresholds in one frame", 8, 13, {1}, {{0}, {0, 1}, {0, 1}}},
        {"all three in one frame", 0, 42, {0, 1, 2}, {{0}, {0, 1}, {0, 1, 2}, {0, 1, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Gauge* g = lone();
        g->setGaugeCountForTest(row.c);
        g->setAddedThisFrameForTest(row.a);
        g->updateReward();
        EXPECT_EQ(g->getGaugeCount(), row.c + row.a);
        EXPECT_EQ(flashesOf(*g), row.flashes);
        EXPECT_EQ(awardsOf(*g), row.awardsByFrame[0]);
        for (size_t f = 1; f < row.awardsByFrame.size(); ++f) {
            // No Glets arrive in the later frames, so these updates only work off awards still
            // pending.
            g->setAddedThisFrameForTest(0);
            g->updateReward();
            EXPECT_EQ(awardsOf(*g), row.awardsByFrame[f]) << "frame " << f;
        }
        EXPECT_EQ(flashesOf(*g), row.flashes) << "the flashes are not played again";
        // Each row lists enough frames to empty the queue of awards.
        EXPECT_EQ(g->getPendingAwards(), 0u);
    }
}

TEST_F(ScoreGuageTest, TheTrophyWinsTheLevelsChallengeAndTheFiestaRisesOnceAnAward) {
    Gauge* g = lone();
    // 42 passes the thresholds 10, 20 and 30 together, so the three updates below grant one award
    // each and the last, index 2, is the trophy.
    g->setAddedThisFrameForTest(42);
    for (int i = 0; i < 3; ++i) {
        g->updateReward();
        // Cleared after the first update so that the 42 are counted once.
        g->setAddedThisFrameForTest(0);
    }
    EXPECT_TRUE(gameManager().isChallengeWon(Gauge::TrophyChallenge));
    // No medal actor shows the medals: their fiesta steps are taken at
    // once, then the trophy's.
    EXPECT_EQ(g->getFiestaLevel(), 3u);
}

TEST_F(ScoreGuageTest, TheFillIsAFloatRatioAndTheMarkersEaseToTheirThresholds) {
    Gauge* g = lone();
    g->setGaugeCountForTest(15);
    g->updateAnimInputs();
    // 15 of the top threshold 30.
    EXPECT_FLOAT_EQ(g->getFill(), 0.5f);
    // A marker starts at 0 and each update covers a tenth of the distance left, the template's
    // default smoothing. Marker 0 heads for 10/30, so it stands at about 0.033 after one update.
    EXPECT_FLOAT_EQ(g->getMarker(0), 0.1f * (10.f / 30.f));
    EXPECT_FLOAT_EQ(g->getMarker(2), 0.1f);
    // Starts at 1 because one update has already run, making 20 in all.
    for (int i = 1; i < 20; ++i)
        g->updateAnimInputs();
    // After n updates the share of the way covered is 1 - 0.9^n, about 0.878 for n = 20, which
    // puts marker 0 near 0.293.
    const f32 eased = 1.f - std::pow(0.9f, 20.f);
    EXPECT_NEAR(g->getMarker(0), eased * (10.f / 30.f), 1e-5f);
    EXPECT_NEAR(g->getMarker(1), eased * (20.f / 30.f), 1e-5f);
    EXPECT_NEAR(g->getMarker(2), eased, 1e-5f);
    g->setGaugeCountForTest(45);
    g->updateAnimInputs();
    // 45 of 30 would be 1.5; the fill is held at 1.
    EXPECT_EQ(g->getFill(), 1.f);
    // Without thresholds nothing moves.
    Gauge* none = lone();
    // The top threshold divides both the fill and the marker targets, so at 0 there is no ratio to
    // take and the values stay at 0.
    none->setThresholdsForTest(0, 0, 0);
    none->setGaugeCountForTest(15);
    none->updateAnimInputs();
    EXPECT_EQ(none->getFill(), 0.f);
    EXPECT_EQ(none->getMarker(0), 0.f);
}

TEST_F(ScoreGuageTest, ACounterFadesFromOneToZeroInHalfASecond) {
    Gauge* g = lone();
    // The first fiesta step switches on counter group 0 only.
    g->startFiesta();
    ASSERT_EQ(g->getAlphaGroup(0).m_active, 1);
    // The alpha falls by the elapsed time over 0.5 s: 0.125 s takes off 0.25, the next 0.25 s
    // takes off 0.5, and the last 0.125 s brings it to 0, where the group also switches itself
    // off.
    g->updateAlphaBones(0.125f);
    EXPECT_FLOAT_EQ(g->getAlphaGroup(0).m_alpha, 0.75f);
    g->updateAlphaBones(0.25f);
    EXPECT_FLOAT_EQ(g->getAlphaGroup(0).m_alpha, 0.25f);
    g->updateAlphaBones(0.125f);
    EXPECT_EQ(g->getAlphaGroup(0).m_alpha, 0.f);
    EXPECT_EQ(g->getAlphaGroup(0).m_active, 0);
    // A group that was not started keeps its full alpha and is not touched by the fade.
    EXPECT_EQ(g->getAlphaGroup(1).m_active, 0);
    EXPECT_EQ(g->getAlphaGroup(1).m_alpha, 1.f);
}

TEST_F(ScoreGuageTest, TheFiestaStepsByLevelTotalAndAlternateLevel) {
    struct Row {
        const char* name;
        i32 alt;
        u32 total;
        u32 secondAnim;
    };
    // Only the second step's animation depends on the total: 29 is below the top threshold of 30,
    // and 30 counts as reaching it. On the alternate level none of the three steps sets an
    // animation.
    const Row rows[] = {
        {"below the top threshold", 0, 29, 0xF2CA4160u},
        {"at the top threshold", 0, 30, 0x1E33BE0Fu},
        {"the alternate level plays none", 1, 30, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Actor& fiesta = actorAt(Vec2d(3.f, 3.f));
        Actor& disco = actorAt(Vec2d(4.f, 3.f));
        Actor& cine = actorAt(Vec2d(5.f, 3.f));
        ChildLog fiestaLog, discoLog, cineLog;
        fiestaLog.listenTo(fiesta);
        discoLog.listenTo(disco);
        cineLog.listenTo(cine);
        m_gaugeActor = &actorAt(Vec2d(0.f, 5.f));
        // Each child actor is linked under a tag, and the log on it counts the triggers the gauge
        // sends, so the steps can be checked on the children as well as on the gauge.
        Gauge* g = gauge(*m_gaugeActor, {{&fiesta, "fiesta"}, {&disco, "disco"}, {&cine, "cine"}});
        g->onResourceReady();
        g->setThresholdsForTest(10, 20, 30);
        g->setTotalGletsForTest(row.total);
        g->setAltLevelForTest(row.alt);
        g->startFiesta();
        EXPECT_EQ(g->getLastAnim(), row.alt ? StringID() : StringID(0xF14D5C87u));
        g->startFiesta();
        EXPECT_EQ(g->getLastAnim(), row.alt ? StringID() : StringID(row.secondAnim));
        // Two steps have run and the disco child has not been triggered yet; the next step
        // triggers it.
        EXPECT_EQ(discoLog.triggers, 0);
        g->startFiesta();
        EXPECT_EQ(g->getLastAnim(), row.alt ? StringID() : StringID(0x72EA495Cu));
        // The triggers and the counter groups do not depend on the alternate level, so these
        // checks are the same for every row.
        EXPECT_EQ(fiestaLog.triggers, 3) << "every step";
        EXPECT_EQ(discoLog.triggers, 1) << "the third step";
        EXPECT_EQ(cineLog.triggers, 1) << "the third step";
        // Each step starts one more group, and no fade runs in this test, so all three are still
        // active.
        for (u32 k = 0; k < 3; ++k)
            EXPECT_EQ(g->getAlphaGroup(k).m_active, 1) << k;
    }
}

TEST_F(ScoreGuageTest, TheCinematicOrderGoesToTheCinematicManager) {
    // Three scores are given, so the fourth player is absent and takes the last rank, 3.
    players({5, 9, 9});
    Gauge* g = lone();
    g->sortPlayerByGletScoreForCinematic();
    CinematicManager* cinematics = CinematicManager::instance();
    ASSERT_NE(cinematics, nullptr);
    EXPECT_EQ(cinematics->isRanking(), 1);
    EXPECT_EQ(cinematics->getPlayerRank(0), 2u);
    EXPECT_EQ(cinematics->getPlayerRank(1), 0u);
    EXPECT_EQ(cinematics->getPlayerRank(2), 1u);
    EXPECT_EQ(cinematics->getPlayerRank(3), 3u);
    // The flag sits on the manager instance, not on the gauge, so it is cleared here and not left
    // set for later users.
    cinematics->setRanking(0);
}

// Each condition is broken in turn while the others hold, so a press that gets through points at
// the one rule that failed. The gauge must also be listening and started before any press can
// count.
TEST_F(ScoreGuageTest, InputCountsOnlyFromTheMainPlayerUnpausedOnceFourDisplaysHaveFinished) {
    const StringID confirm(Gauge::ConfirmAction);
    const StringID restart(Gauge::RestartAction);
    Gauge* g = lone();
    g->onBecomeActive();
    ASSERT_EQ(g->isListening(), 1);
    g->setStartedForTest(1);
    // Before four displays have finished.
    g->setFinishedDisplaysForTest(3);
    g->Receive(0, 1.f, confirm);
    EXPECT_EQ(g->isConfirmPressed(), 0);
    g->setFinishedDisplaysForTest(4);
    // Another player.
    g->Receive(1, 1.f, confirm);
    EXPECT_EQ(g->isConfirmPressed(), 0);
    // Paused.
    GameManagerAccess::pause(gameManager(), 1);
    g->Receive(0, 1.f, confirm);
    EXPECT_EQ(g->isConfirmPressed(), 0);
    GameManagerAccess::pause(gameManager(), 0);
    // Both in one frame: confirm wins.
    g->Receive(0, 1.f, restart);
    g->Receive(0, 1.f, confirm);
    // Receive only records the presses, so both flags are up at this point. The choice between
    // them falls in Update.
    EXPECT_EQ(g->isConfirmPressed(), 1);
    EXPECT_EQ(g->isRestartPressed(), 1);
    g->Update(Dt);
    EXPECT_EQ(g->isLeaving(), 1);
    EXPECT_EQ(g->getExit(), u32(Gauge::Exit_WorldMap));
    // Leaving by confirm saves once, in the same update that picks the exit.
    EXPECT_EQ(m_saves->slots.size(), 1u);
    EXPECT_EQ(g->isConfirmPressed(), 0) << "cleared each frame";
    // After leaving nothing more happens.
    g->Receive(0, 1.f, restart);
    g->Update(Dt);
    EXPECT_EQ(g->getExit(), u32(Gauge::Exit_WorldMap));
    EXPECT_EQ(m_saves->slots.size(), 1u) << "not saved again";
}

// The counterpart to confirm: the same single save, but the exit is the restart. It takes effect
// only because no confirm press came in the same frame.
TEST_F(ScoreGuageTest, TheRestartActionAloneSavesAndPlaysTheLevelAgain) {
    Gauge* g = lone();
    g->onBecomeActive();
    g->setStartedForTest(1);
    g->setFinishedDisplaysForTest(4);
    g->Receive(0, 1.f, StringID(Gauge::RestartAction));
    g->Update(Dt);
    EXPECT_EQ(g->isLeaving(), 1);
    EXPECT_EQ(g->getExit(), u32(Gauge::Exit_Restart));
    EXPECT_EQ(m_saves->slots.size(), 1u);
}

// With no main player set, index 0 is the one that counts, as the tests above rely on. Once 2 is
// set, presses from 0 are dropped and those from 2 are taken.
TEST_F(ScoreGuageTest, TheMainPlayerSetCountsInPlaceOfPlayerZero) {
    Gauge* g = lone();
    g->onBecomeActive();
    g->setStartedForTest(1);
    g->setFinishedDisplaysForTest(4);
    gameManager().setMainIndexPlayer(2);
    g->Receive(0, 1.f, StringID(Gauge::ConfirmAction));
    EXPECT_EQ(g->isConfirmPressed(), 0);
    g->Receive(2, 1.f, StringID(Gauge::ConfirmAction));
    EXPECT_EQ(g->isConfirmPressed(), 1);
    // Put back so that the choice of player 2 does not carry past this test.
    gameManager().setMainIndexPlayer(0xFFFFFFFFu);
}

TEST_F(ScoreGuageTest, TheJarsGletsStayInsideTheFilledGlass) {
    // Set before lone(), since the jar's Glets exist as soon as the gauge is built. The speed is
    // 60 times the default, so over 300 frames the Glets have every chance to run into the walls.
    m_gaugeTpl.m_jarGletCount = 12;
    m_gaugeTpl.m_jarGletSpeed = 3.f;
    Gauge* g = lone();
    ASSERT_EQ(g->getJarGlets().size(), 12u);
    for (const auto& glet : g->getJarGlets()) {
        // The factor varies from Glet to Glet and is drawn from 0.8 up to, but not including, 1.2.
        EXPECT_GE(glet.m_speedFactor, 0.8f);
        EXPECT_LT(glet.m_speedFactor, 1.2f);
    }
    g->setGaugeCountForTest(15);
    g->updateAnimInputs();
    // The Glets may rise only to the filled part of the glass. With 15 of 30 the fill is 0.5, so
    // the top is 0 + 4 * 0.5 = 2 and not the full height of 4.
    const f32 top = m_gaugeTpl.m_jarBottom + m_gaugeTpl.m_jarHeight * 0.5f;
    for (int frame = 0; frame < 300; ++frame) {
        g->updateParticles(Dt);
        for (const auto& glet : g->getJarGlets()) {
            ASSERT_GE(glet.m_pos.x, m_gaugeTpl.m_jarLeft);
            ASSERT_LE(glet.m_pos.x, m_gaugeTpl.m_jarRight);
            ASSERT_GE(glet.m_pos.y, m_gaugeTpl.m_jarBottom);
            ASSERT_LE(glet.m_pos.y, top);
        }
    }
    // The region's corners: the gauge's position without a gauge bone.
    const Vec3d at = m_gaugeActor->getPos();
    // Corner 1 is the lower left and corner 3 the upper right of the filled region. With the gauge
    // at (0, 5) they are (-0.5, 5) and (0.5, 7).
    EXPECT_EQ(g->getJarCorner(1), Vec2d(at.x - 0.5f, at.y));
    EXPECT_EQ(g->getJarCorner(3), Vec2d(at.x + 0.5f, at.y + top));
    m_gaugeTpl.m_jarGletCount = 10;
}

TEST_F(ScoreGuageTest, FourDisplaysPourTwoPlayersGletsIntoTheGaugeThenConfirmGoesToTheWorldMap) {
    players({30, 12});
    // The level's medal, on the real medal behaviour.
    m_medalTpl.m_health = 1;
    m_medalTpl.m_defaultBehavior = Bor_AIMedalBehavior_Template::CreateNewObjectStatic();
    Actor& medal = actorAt(Vec2d(0.f, 9.f));
    medal.onBecomeActive();
    zoktest::addLoadedComponent<Bor_SimpleAIComponent>(medal, m_medalTpl);
    // The medal has to be known to the game manager before the stage is built and run, because the
    // awards are shown on it here, unlike in the tests with a lone gauge.
    ASSERT_EQ(gameManager().getMedalActor(), &medal);
    stage();
    // There are four displays even for two players, and the gauge waits for all four to finish.
    EXPECT_EQ(m_gauge->getScoreDisplayCount(), 4u);
    // The first update tells the displays to show their counts.
    frame();
    EXPECT_EQ(m_displays[0].score->getScore(), 30u);
    EXPECT_EQ(m_displays[1].score->getScore(), 12u);
    EXPECT_FALSE(m_displays[2].score->isPlayerActive());
    EXPECT_FALSE(m_displays[3].score->isPlayerActive());
    // The cine actor's trigger brings the gauge in; the recap starts.
    arrive();
    EXPECT_EQ(m_gauge->getState(), u32(Gauge::State_Arrived));
    frame();
    EXPECT_EQ(m_gauge->getState(), u32(Gauge::State_Recap));
    // The total is taken from the scores when the recap starts, 30 + 12, before any Glet has
    // reached the gauge. The level's best result is updated at the same moment.
    EXPECT_EQ(m_gauge->getTotalGlets(), 42u);
    // No thresholds are set by hand in this test; the gauge has picked them up by the time the
    // recap starts.
    EXPECT_EQ(m_gauge->getThreshold(0), 10u);
    EXPECT_EQ(m_gauge->getThreshold(2), 30u);
    EXPECT_EQ(gameManager().getCurrentLevelBestGletAttack(), 42u);
    // The empty ranks passed on at once.
    EXPECT_EQ(m_gauge->getFinishedDisplays(), 2u);
    f32 lastFill = 0.f;
    int frames = 0;
    // The limit on frames turns a display that never finishes into a failed check below instead of
    // an endless loop.
    while (m_gauge->getFinishedDisplays() < 4 && frames < 1200) {
        frame();
        ++frames;
        // Glets are only ever added, so the fill may stand still between arrivals but must not
        // drop.
        ASSERT_GE(m_gauge->getFill(), lastFill);
        lastFill = m_gauge->getFill();
    }
    ASSERT_EQ(m_gauge->getFinishedDisplays(), 4u);
    // A few frames more for the awards left.
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(m_gauge->getGaugeCount(), 42u);
    // 42 of 30, held at 1.
    EXPECT_EQ(m_gauge->getFill(), 1.f);
    EXPECT_EQ(std::vector<u32>(m_gauge->getAwards().begin(), m_gauge->getAwards().end()), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(std::vector<u32>(m_gauge->getFlashes().begin(), m_gauge->getFlashes().end()),
              (std::vector<u32>{0, 1, 2}));
    // One step per award, here with the real medal taking part.
    EXPECT_EQ(m_gauge->getFiestaLevel(), 3u);
    EXPECT_TRUE(gameManager().isChallengeWon(Gauge::TrophyChallenge));
    // Confirm: saved, then back to the world map (no credits to start).
    m_gauge->Receive(0, 1.f, StringID(Gauge::ConfirmAction));
    // The press is only recorded until the next update, so a frame has to run before the exit can
    // be checked.
    frame();
    EXPECT_EQ(m_gauge->isLeaving(), 1);
    ASSERT_NE(m_saves, nullptr);
    EXPECT_EQ(m_saves->slots.size(), 1u) << "saved once";
    // Asked by the level's name this time, so the win is found under that level and not only as
    // the current one's.
    EXPECT_TRUE(gameManager().isChallengeWon(StringID("results_level"), Gauge::TrophyChallenge));
    EXPECT_EQ(m_gauge->getExit(), u32(Gauge::Exit_WorldMap));
}

} // namespace
} // namespace scoreguagetest
