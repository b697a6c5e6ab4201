// The ground follow on real polylines and the real mover: giving up when
// the target goes or runs beyond its range, jumping holes, turning when the
// target crosses, no stuck pause against a wall, two followers of one
// target keeping their spacing, and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GroundWalkerTestSupport.h"

namespace {

using namespace ZOK;
using namespace walkertest;
using aitest::RecAction_Template;

class GroundFollowTest : public WalkerFixture {
protected:
    Bor_AIGroundFollowBehavior_Template* followTemplate() {
        auto* t = new Bor_AIGroundFollowBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_fall = new RecAction_Template();
        t->m_jumpUp = new RecAction_Template();
        t->m_jumpDown = new RecAction_Template();
        t->m_blockedPause = new RecAction_Template();
        t->m_slopePause = new RecAction_Template();
        t->m_giveUp = new RecAction_Template();
        return t;
    }
    // The follower at x, facing right, following an actor at targetAt.
    Bor_AIGroundFollowBehavior* follower(Bor_AIGroundFollowBehavior_Template* tpl, f32 x, Vec2d targetAt) {
        Bor_AIGroundFollowBehavior* f = walker<Bor_AIGroundFollowBehavior>(tpl, x);
        if (!f)
            return nullptr;
        m_target = other(targetAt);
        f->onDeactivate();
        f->setFollowTarget(m_target->getRef());
        f->onActivate();
        return f;
    }
    Actor* m_target = nullptr;
};

TEST_F(GroundFollowTest, TheTemplateReadsBackAndATruncatedOneFails) {
    const Bor_AIGroundFollowBehavior_Template d;
    EXPECT_EQ(d.m_detect, nullptr);
    EXPECT_EQ(d.m_giveUp, nullptr);
    EXPECT_EQ(d.m_giveUpRange, 10.f);
    EXPECT_EQ(d.m_pushedMoveDelay, 1.f);
    EXPECT_EQ(d.m_moveStopDelay, 1.f);
    EXPECT_EQ(Bor_AIGroundFollowBehavior::BackPedalingInputId, 0x5D820560u);

    Bor_AIGroundFollowBehavior_Template tpl;
    tpl.setName(StringID(0x77u));
    tpl.m_startIdleDelay = 0.25f;
    tpl.m_giveUpRange = 6.5f;
    tpl.m_pushedMoveDelay = 0.75f;
    tpl.m_moveStopDelay = 2.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // The follow's own fields close the record: its two empty action slots,
    // then the three floats.
    testsupport::Bytes own;
    testsupport::putBE32(own, 0xFFFFFFFFu);
    testsupport::putBE32(own, 0xFFFFFFFFu);
    for (f32 v : {6.5f, 0.75f, 2.f})
        testsupport::putBEF32(own, v);
    ASSERT_GE(bytes.size(), own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), bytes.end() - own.size()));

    Bor_AIGroundFollowBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes.data(), bytes.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_startIdleDelay, 0.25f);
    EXPECT_EQ(back.m_detect, nullptr);
    EXPECT_EQ(back.m_giveUp, nullptr);
    EXPECT_EQ(back.m_giveUpRange, 6.5f);
    EXPECT_EQ(back.m_pushedMoveDelay, 0.75f);
    EXPECT_EQ(back.m_moveStopDelay, 2.f);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIGroundFollowBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

TEST_F(GroundFollowTest, ItGivesUpWhenTheTargetGoesOrRunsBeyondItsRange) {
    struct Row {
        const char* name;
        bool giveUpAction;
        bool destroyTarget;
        f32 targetX; // the follower stands at 0
        bool walking;
        bool gaveUp;
    };
    const Row rows[] = {
        {"target destroyed, with a give-up action", true, true, 3.f, false, true},
        {"target destroyed, without one: told at once", false, true, 3.f, false, true},
        {"target destroyed while walking", true, true, 3.f, true, true},
        {"exactly at giveUpRange: still followed", true, false, 10.f, false, false},
        {"just beyond: gives up", true, false, 10.01f, false, true},
        {"just beyond while walking", false, false, 10.01f, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(20, 0)});
        Bor_AIGroundFollowBehavior_Template* tpl = followTemplate();
        if (!r.giveUpAction) {
            delete tpl->m_giveUp;
            tpl->m_giveUp = nullptr;
        }
        // Level with the follower's centre, so that only x counts.
        Bor_AIGroundFollowBehavior* f = follower(tpl, 0.f, Vec2d(r.targetX, 1.f));
        ASSERT_NE(f, nullptr);
        const Vec2d at = pos();
        m_target->setPos(Vec3d(at.x + r.targetX, at.y, 0.f));
        if (r.destroyTarget) {
            // The follower keeps only the reference: the actor is gone.
            m_owners.erase(std::find(m_owners.begin(), m_owners.end(), m_target));
            m_registry.removeActor(ActorRef(m_target), DepthRange(0.f));
            delete m_target;
            m_target = nullptr;
        }
        if (r.walking)
            f->startMove(false);
        else
            f->setAction(f->getIdleAction(), 0);
        if (r.walking)
            EXPECT_FALSE(f->updateMove(1.f / 60.f));
        else
            f->updateIdle(1.f / 60.f);
        if (!r.gaveUp) {
            EXPECT_EQ(m_ai->finished, 0);
            EXPECT_NE(f->getCurrentAction(), f->getGiveUpAction());
            continue;
        }
        if (r.giveUpAction) {
            EXPECT_EQ(f->getCurrentAction(), f->getGiveUpAction());
            EXPECT_EQ(m_ai->finished, 0) << "told once the give-up plays out";
            f->onActionFinished();
        }
        EXPECT_EQ(m_ai->finished, 1);
    }
}

// A hole that cannot be dropped into is jumped over with jumpUp instead of
// a pause and a turn; one shallow enough is dropped into.
TEST_F(GroundFollowTest, ADeepHoleIsJumpedOverAndAShallowOneDroppedInto) {
    struct Row {
        const char* name;
        f32 depth;
        bool jumpDownSlot;
        const char* expected; // "jumpUp", "jumpDown"
    };
    const Row rows[] = {
        {"4 deep", 4.f, true, "jumpUp"},
        {"2.5 deep", 2.5f, true, "jumpDown"},
        {"2.5 deep without a jump down", 2.5f, false, "jumpUp"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(0, -r.depth), Vec2d(10, -r.depth)});
        Bor_AIGroundFollowBehavior_Template* tpl = followTemplate();
        if (!r.jumpDownSlot) {
            delete tpl->m_jumpDown;
            tpl->m_jumpDown = nullptr;
        }
        Bor_AIGroundFollowBehavior* f = follower(tpl, -0.8f, Vec2d(6.f, 1.f));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(m_mover->isStuck());
        f->startMove(false);
        EXPECT_TRUE(f->checkHole(ground));
        EXPECT_EQ(f->getCurrentAction(),
                  std::string(r.expected) == "jumpUp" ? f->getJumpUpAction() : f->getJumpDownAction());
        f->onActionFinished();
        EXPECT_EQ(f->getCurrentAction(), f->getMoveAction()) << "walks on after the jump";
    }
}

// The target passing to the follower's left while it walks right: the
// u-turn comes on the same step, after the roam's tests found nothing.
TEST_F(GroundFollowTest, ATargetCrossingSidesTurnsTheFollowerOnTheSameStep) {
    line({Vec2d(-20, 0), Vec2d(20, 0)});
    Bor_AIGroundFollowBehavior* f = follower(followTemplate(), 0.f, Vec2d(3.f, 1.f));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isTargetOnLeft());
    f->startMove(false);
    m_mover->setSpeed(Vec2d(1.f, 0.f));
    EXPECT_TRUE(f->updateMove(1.f / 60.f)) << "nothing in the way";
    EXPECT_EQ(f->getCurrentAction(), f->getMoveAction());
    m_target->setPos(Vec3d(-3.f, 1.f, 0.f));
    EXPECT_TRUE(f->updateMove(1.f / 60.f));
    EXPECT_TRUE(f->isTargetOnLeft());
    EXPECT_EQ(f->getCurrentAction(), f->getUturnAction());
    f->onActionFinished();
    EXPECT_TRUE(m_moverActor->isFlipped());
    EXPECT_EQ(f->getCurrentAction(), f->getMoveAction());
    EXPECT_TRUE(walkingLeft(f, f->getMoveAction()));
}

// Pressed against something with no ground speed: the stuck timer restarts
// every move step, so no stuck pause comes at frame rate; a single step as
// long as stuckDelay still counts.
TEST_F(GroundFollowTest, AFollowerHeldStillGetsNoStuckPauseAtFrameRate) {
    struct Row {
        const char* name;
        f32 dt;
        int steps;
        bool paused;
    };
    const Row rows[] = {
        {"two seconds of frames", 1.f / 60.f, 120, false},
        {"one step of stuckDelay", 0.5f, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line({Vec2d(-20, 0), Vec2d(20, 0)});
        Bor_AIGroundFollowBehavior* f = follower(followTemplate(), 0.f, Vec2d(3.f, 1.f));
        ASSERT_NE(f, nullptr);
        f->startMove(false);
        bool paused = false;
        for (int i = 0; i < r.steps && !paused; ++i) {
            m_mover->setSpeed(Vec2d(0.f, 0.f));
            f->updateMove(r.dt);
            paused = f->getCurrentAction() == f->getBlockedPauseAction();
        }
        EXPECT_EQ(paused, r.paused);
    }
}

// Two followers of one target overlapping through the avoidance manager's
// records: the one nearer the target leads and holds, the one behind is
// pushed back and, after pushedMoveDelay, side-steps away from it (walking
// away from the target). They stand without movers, so the mover's steps
// are skipped.
TEST_F(GroundFollowTest, TwoFollowersOfOneTargetKeepTheirSpacing) {
    Bor_AvoidanceManager::create();
    Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance();
    m_target = other(Vec2d(6.f, 1.f));
    auto* tpl = followTemplate();
    m_aiTpl.m_behavior = tpl;
    struct Follower {
        std::unique_ptr<Actor> actor;
        Bor_SquadMemberData* record = nullptr;
        Bor_AIGroundFollowBehavior* follow = nullptr;
    };
    Follower followers[2];
    const f32 xs[2] = {0.f, 0.6f};
    for (int i = 0; i < 2; ++i) {
        Follower& f = followers[i];
        f.actor.reset(new Actor());
        f.actor->setPos(Vec3d(xs[i], 1.f, 0.f));
        f.actor->onBecomeActive();
        f.record = avoidance->addMember(f.actor->getRef());
        f.record->pos = f.record->targetPos = Vec2d(xs[i], 1.f);
        CountingAI* ai = zoktest::addLoadedComponent<CountingAI>(*f.actor, m_aiTpl);
        f.follow = DynamicCast<Bor_AIGroundFollowBehavior>(ai->getCurrentBehavior());
        ASSERT_NE(f.follow, nullptr);
        f.follow->onDeactivate();
        f.follow->setFollowTarget(m_target->getRef());
        f.follow->onActivate();
        f.follow->setAction(f.follow->getIdleAction(), 0);
    }
    avoidance->update(0.f);
    const f32 dt = 1.f / 60.f;
    for (int frame = 0; frame < 90; ++frame)
        for (Follower& f : followers)
            f.follow->update(dt);
    EXPECT_TRUE(followers[0].follow->isPushed());
    EXPECT_EQ(followers[0].follow->getCurrentAction(), followers[0].follow->getMoveAction());
    EXPECT_TRUE(walkingLeft(followers[0].follow, followers[0].follow->getMoveAction()));
    EXPECT_LT(followers[0].record->targetPos.x, followers[0].record->pos.x);
    EXPECT_FALSE(followers[1].follow->isPushed());
    EXPECT_EQ(followers[1].follow->getCurrentAction(), followers[1].follow->getIdleAction());
    for (Follower& f : followers) {
        f.follow->onDeactivate();
        f.actor.reset();
    }
    m_aiTpl.m_behavior = nullptr;
    delete tpl;
    Bor_AvoidanceManager::destroy();
}

} // namespace
