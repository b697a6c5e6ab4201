// The ground run-away on real polylines and the real mover: which way it
// starts, the enemies it jumps, the walls it jumps or turns at, the end of
// its ground, the stuck sequence over frames, no mover, and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GroundWalkerTestSupport.h"

namespace {

using namespace ZOK;
using namespace walkertest;
using aitest::RecAction_Template;

// Drives a fleeing ground walker through one situation at a time and checks which of its actions
// is current afterwards. The helpers fill a template's action slots, put the runner on the line
// laid just before, and activate it again once its threat is known. A test then sets the mover's
// speed, calls update and compares action pointers; where an action should end, it calls
// onActionFinished itself. The walk action is a real one, so its direction can be read back.
class GroundRunAwayTest : public WalkerFixture {
protected:
    Bor_AIGroundRunAwayBehavior_Template* runAwayTemplate() {
        auto* t = new Bor_AIGroundRunAwayBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_jump = new RecAction_Template();
        t->m_edgeJump = new RecAction_Template();
        t->m_fall = new RecAction_Template();
        return t;
    }
    // The runner at x facing right, fleeing a threat at threatAt (none when
    // threatAt is null), activated.
    Bor_AIGroundRunAwayBehavior* runner(Bor_AIGroundRunAwayBehavior_Template* tpl, f32 x, const Vec2d* threatAt) {
        auto* r = walker<Bor_AIGroundRunAwayBehavior>(tpl, x);
        if (!r)
            return nullptr;
        // The first direction is chosen in onActivate, so the runner is switched off, given its
        // threat and switched on again. A threat set later would miss the choice between running
        // and turning.
        r->onDeactivate();
        if (threatAt)
            r->setThreat(other(*threatAt)->getRef());
        r->onActivate();
        return r;
    }
    // A threat 3 behind, at the runner's own height, makes it run at once without a turn: for x 0
    // it stands at (-3, 1). That is twice the default enemyDetectDistance of 1.5, so it stays out
    // of the tests with enemies ahead.
    Bor_AIGroundRunAwayBehavior* runningRight(Bor_AIGroundRunAwayBehavior_Template* tpl, f32 x) {
        const Vec2d behind(x - 3.f, 1.f);
        return runner(tpl, x, &behind);
    }
};

TEST_F(GroundRunAwayTest, TheTemplateDefaultsItsOwnFieldsByHandAndATruncatedOneFails) {
    Bor_AIGroundRunAwayBehavior_Template d;
    EXPECT_EQ(d.m_enemyDetectDistance, 1.5f);
    EXPECT_EQ(d.m_edgeJumpDistance, 0.5f);
    EXPECT_EQ(Bor_AIGroundRunAwayBehavior::StuckSpeed, 0.1f);
    d.setName(StringID(0x31u));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x31u);
    // An empty action slot is written as 0xFFFFFFFF. The order is the name, five slots, six
    // floats, three more slots, then the run-away's own two floats: 4 + 20 + 24 + 12 + 8 = 68
    // bytes.
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 3; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    testsupport::putBEF32(expected, 1.5f);
    testsupport::putBEF32(expected, 0.5f);
    EXPECT_EQ(testsupport::writeRecord(d), expected);

    Bor_AIGroundRunAwayBehavior_Template tpl;
    tpl.m_enemyDetectDistance = 2.25f;
    tpl.m_edgeJumpDistance = 0.75f;
    tpl.m_stuckDelay = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIGroundRunAwayBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes.data(), bytes.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_enemyDetectDistance, 2.25f);
    EXPECT_EQ(back.m_edgeJumpDistance, 0.75f);
    EXPECT_EQ(back.m_stuckDelay, 0.25f);
    // Each cut at a 4-byte boundary short of the full 68 bytes must fail, the empty record
    // included; the last one, 64, lacks only edgeJumpDistance.
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIGroundRunAwayBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

TEST_F(GroundRunAwayTest, ItRunsAtOnceFromAThreatBehindAndTurnsFirstFromOneInFront) {
    struct Row {
        const char* name;
        bool threat;
        Vec2d threatAt; // relative to the runner
        bool turnsFirst;
    };
    // A threat with no horizontal offset counts as being in front: at (0, 2) from the runner it
    // causes a turn, just as one at (2, 0) does.
    const Row rows[] = {
        {"behind", true, Vec2d(-2.f, 0.f), false},
        {"in front", true, Vec2d(2.f, 0.f), true},
        {"exactly beside (straight above)", true, Vec2d(0.f, 2.f), true},
        {"no threat: straight on", false, Vec2d(), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(20, 0)});
        const Vec2d at = Vec2d(0.f, 1.f) + r.threatAt;
        Bor_AIGroundRunAwayBehavior* run = runner(runAwayTemplate(), 0.f, r.threat ? &at : nullptr);
        ASSERT_NE(run, nullptr);
        if (r.turnsFirst) {
            EXPECT_EQ(run->getCurrentAction(), run->getUturnAction());
            run->onActionFinished();
            EXPECT_TRUE(m_moverActor->isFlipped());
        }
        EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());
        EXPECT_EQ(walkingLeft(run, run->getMoveAction()), r.turnsFirst);
    }
}

TEST_F(GroundRunAwayTest, AnEnemyCloseAheadIsJumped) {
    struct Row {
        const char* name;
        Vec2d enemy; // relative to the runner, which runs right
        bool jumps;
    };
    // The distance is inclusive: 1.5 ahead is jumped and 1.6 is not. An enemy at the same x is not
    // ahead, so the one straight above is ignored although it is only 1 away.
    const Row rows[] = {
        {"1.4 ahead", Vec2d(1.4f, 0.f), true},      {"exactly enemyDetectDistance ahead", Vec2d(1.5f, 0.f), true},
        {"1.6 ahead", Vec2d(1.6f, 0.f), false},     {"1 behind", Vec2d(-1.f, 0.f), false},
        {"straight above", Vec2d(0.f, 1.f), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(20, 0)});
        Bor_AIGroundRunAwayBehavior* run = runningRight(runAwayTemplate(), 0.f);
        ASSERT_NE(run, nullptr);
        other(pos() + r.enemy, 0);
        // Friends of its own faction never count.
        other(pos() + Vec2d(1.f, 0.f), 1);
        // The friend stands 1 ahead in every row, inside the 1.5, so the rows without a jump also
        // show that faction is tested. Asking before update tells a failed search from a failed
        // reaction.
        EXPECT_EQ(run->hasEnemyInFront(), r.jumps);
        m_mover->setSpeed(Vec2d(2.f, 0.f));
        run->update(1.f / 60.f);
        EXPECT_EQ(run->getCurrentAction(), r.jumps ? run->getJumpAction() : run->getMoveAction());
        if (r.jumps) {
            run->onActionFinished();
            EXPECT_EQ(run->getCurrentAction(), run->getMoveAction()) << "runs on after the jump";
            EXPECT_EQ(run->getJumpCount(), 1u);
        }
    }
}

// A wall lower than maxClimbHeight is jumped; a higher one idles for the
// u-turn delay, then turns the runner the other way.
TEST_F(GroundRunAwayTest, ALowWallIsJumpedAndAtAHighOneItTurnsAfterTheDelay) {
    struct Row {
        const char* name;
        f32 wall;
        bool jumps;
    };
    const Row rows[] = {{"1.5 high", 1.5f, true}, {"2.5 high", 2.5f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(1, 0), Vec2d(1, r.wall), Vec2d(20, r.wall)});
        Bor_AIGroundRunAwayBehavior* run = runningRight(runAwayTemplate(), 0.f);
        ASSERT_NE(run, nullptr);
        // isStuck means that the mover is holding on to its ground and has nothing to do with the
        // stuck timer. Without ground the runner could fall instead, and the row would not test
        // the wall.
        ASSERT_TRUE(m_mover->isStuck());
        const f32 dt = 1.f / 60.f;
        m_mover->setSpeed(Vec2d(2.f, 0.f));
        run->update(dt);
        if (r.jumps) {
            EXPECT_EQ(run->getCurrentAction(), run->getJumpAction());
            continue;
        }
        EXPECT_EQ(run->getCurrentAction(), run->getIdleAction()) << "the u-turn delay";
        // The count starts at 1 because the update above already left it idle. At 60 frames a
        // second, 0.1 s is 6 frames. The limit of 60 ends the loop if the turn never comes, and
        // the upper bound below then fails.
        int idleFrames = 1;
        while (run->getCurrentAction() == run->getIdleAction() && idleFrames < 60) {
            run->update(dt);
            ++idleFrames;
        }
        // About uturnDelay (0.1 s) of idling, within a frame.
        EXPECT_GE(idleFrames, 6);
        EXPECT_LE(idleFrames, 8);
        EXPECT_EQ(run->getCurrentAction(), run->getUturnAction());
        run->onActionFinished();
        EXPECT_TRUE(m_moverActor->isFlipped());
        EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());
        EXPECT_TRUE(walkingLeft(run, run->getMoveAction())) << "runs the other way";
    }
}

TEST_F(GroundRunAwayTest, TheEndOfItsGroundIsJumpedOff) {
    struct Row {
        const char* name;
        f32 left; // ground left ahead
        bool jumps;
    };
    // Here the limit is exclusive: with edgeJumpDistance at 0.5, 0.49 left is jumped and exactly
    // 0.5 is still run on.
    const Row rows[] = {
        {"0.4 left", 0.4f, true},
        {"0.49 left", 0.49f, true},
        {"0.5 left", 0.5f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(r.left, 0)});
        Bor_AIGroundRunAwayBehavior* run = runningRight(runAwayTemplate(), 0.f);
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(m_mover->isStuck());
        ASSERT_NEAR(pos().x, 0.f, 1e-5f);
        m_mover->setSpeed(Vec2d(2.f, 0.f));
        run->update(1.f / 60.f);
        EXPECT_EQ(run->getCurrentAction(), r.jumps ? run->getEdgeJumpAction() : run->getMoveAction());
        if (r.jumps) {
            run->onActionFinished();
            EXPECT_EQ(run->getCurrentAction(), run->getMoveAction()) << "running resumes";
        }
    }
}

// Held still while running: idle once stuckDelay has passed (its timer
// restarted); standing idle, after another stuckDelay the delayed u-turn,
// about uturnDelay later, and a run the other way.
TEST_F(GroundRunAwayTest, HeldStillItIdlesThenTurnsAfterAnotherDelay) {
    line({Vec2d(-20, 0), Vec2d(20, 0)});
    Bor_AIGroundRunAwayBehavior* run = runningRight(runAwayTemplate(), 0.f);
    ASSERT_NE(run, nullptr);
    const f32 dt = 0.05f; // stuckDelay 0.5 is ten frames, uturnDelay two
    std::string trace;
    int uturnFrame = -1;
    for (int frame = 1; frame <= 40 && uturnFrame < 0; ++frame) {
        // The speed is put back to zero before each update so that it stays under StuckSpeed (0.1)
        // and the stuck timer keeps counting.
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        run->update(dt);
        const AIAction* a = run->getCurrentAction();
        trace += a == run->getMoveAction()    ? 'M'
                 : a == run->getIdleAction()  ? 'I'
                 : a == run->getUturnAction() ? 'U'
                                              : '?';
        if (a == run->getUturnAction())
            uturnFrame = frame;
    }
    // Nine frames running, idle from the tenth; ten more frames' standing
    // and the two of the u-turn delay.
    EXPECT_EQ(trace.substr(0, 10), "MMMMMMMMMI");
    EXPECT_EQ(uturnFrame, 22) << trace;
    run->onActionFinished();
    EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());
    EXPECT_TRUE(walkingLeft(run, run->getMoveAction()));
    // The new run must start with the timer at zero; time left over from standing would make it
    // idle before a full stuckDelay had passed.
    EXPECT_EQ(run->getStuckTimer(), 0.f);
}

// Without a mover every running step is skipped: no fall, no jump, the
// run goes on.
TEST_F(GroundRunAwayTest, WithoutAMoverTheRunningStepsAreSkipped) {
    auto* tpl = runAwayTemplate();
    m_aiTpl.m_behavior = tpl;
    // This actor is given only an AI component. It does not come from the fixture's walker helper,
    // so the test has to manage the actor and the template itself.
    std::unique_ptr<Actor> actor(new Actor());
    actor->setPos(Vec3d(0.f, 1.f, 0.f));
    actor->onBecomeActive();
    CountingAI* ai = zoktest::addLoadedComponent<CountingAI>(*actor, m_aiTpl);
    auto* run = DynamicCast<Bor_AIGroundRunAwayBehavior>(ai->getCurrentBehavior());
    ASSERT_NE(run, nullptr);
    run->onDeactivate();
    run->onActivate();
    // With a mover, an enemy 1 ahead would be jumped, and there is no ground here either; still
    // neither a jump nor a fall may start in about half a second.
    other(Vec2d(1.f, 1.f), 0);
    for (int i = 0; i < 30; ++i)
        run->update(1.f / 60.f);
    EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());
    // The actor goes before the template its behaviour was made from, and the fixture's pointer is
    // cleared before the delete so that it is not left pointing at freed memory.
    run->onDeactivate();
    actor.reset();
    m_aiTpl.m_behavior = nullptr;
    delete tpl;
}

} // namespace
