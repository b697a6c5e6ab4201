// The Murkel attack on real polylines and the real mover: the travel or
// plain attack by what lies within travelAttackCheckDistance, the page
// exit ahead, the out-of-reach elevation, the move-range table, the squad
// side-step left alone while blocked, the averaged stuck speed, steep
// slopes, a target lost mid-attack, giving up, the slots the data leaves
// empty, and its record.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GroundWalkerTestSupport.h"

namespace murkelattacktest {

using namespace ZOK;
using namespace walkertest;
using aitest::RecAction_Template;

constexpr f32 MurkelDeg = 0.017453292f;

// A strike that counts its hits.
class MurkelHit : public Bor_AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(MurkelHit, Bor_AIPerformHitAction)

public:
    void performHit() override {}
};
class MurkelHit_Template : public Bor_AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(MurkelHit_Template, Bor_AIPerformHitAction_Template)

public:
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) MurkelHit(); }
};

class MurkelAttackTest : public WalkerFixture {
protected:
    Bor_AIMurkelAttackBehavior_Template* murkelTemplate() {
        auto* t = new Bor_AIMurkelAttackBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_fall = new RecAction_Template();
        t->m_giveUp = new RecAction_Template();
        t->m_outOfRange = new RecAction_Template();
        t->m_attack = new MurkelHit_Template();
        t->m_travelAttack = new MurkelHit_Template();
        return t;
    }
    // The Murkel at x facing right on the ground made so far (flat when
    // none), fighting a hero-faction target at the offset given from it.
    Bor_AIMurkelAttackBehavior* murkel(Bor_AIMurkelAttackBehavior_Template* tpl, Vec2d targetOffset, f32 x = 0.f) {
        if (m_lines.empty())
            line({Vec2d(-20, 0), Vec2d(20, 0)});
        auto* m = walker<Bor_AIMurkelAttackBehavior>(tpl, x);
        if (!m)
            return nullptr;
        m_target = other(pos() + targetOffset, 0);
        m->onDeactivate();
        m->setTarget(m_target->getRef());
        m->onActivate();
        return m;
    }
    static constexpr f32 Dt = 1.f / 60.f;
    Actor* m_target = nullptr;
};

TEST_F(MurkelAttackTest, TheTemplateDefaultsItsOwnFieldsByHandAndARangeCountPastTheBytesFails) {
    Bor_AIMurkelAttackBehavior_Template d;
    EXPECT_EQ(d.m_pushedMoveDelay, 1.f);
    EXPECT_EQ(d.m_moveStopDelay, 1.f);
    EXPECT_EQ(d.m_slopeCheckDistance, 1.f);
    EXPECT_EQ(d.m_maxSlopeUp, 0.5235988f);
    EXPECT_EQ(d.m_maxSlopeDown, 0.5235988f);
    EXPECT_EQ(d.m_giveUpRange, 10.f);
    EXPECT_EQ(d.m_outOfRangeAngle, 1.047198f);
    EXPECT_EQ(d.m_outOfRangeDistance, 2.f);
    EXPECT_EQ(d.m_attackDelay, 1.5f);
    EXPECT_EQ(d.m_travelAttackCheckDistance, 3.f);
    EXPECT_EQ(d.m_setAttackTarget, 1);
    EXPECT_EQ(Bor_AIMurkelAttackBehavior_Template::MoveRange().m_maxOffset, 1000.f);
    EXPECT_EQ(Bor_AIMurkelAttackBehavior_Template::MoveRange().m_speedFactor, 5.f);
    EXPECT_EQ(Bor_AIMurkelAttackBehavior::BackPedalingInputId, 0x5D820560u);
    EXPECT_EQ(Bor_AIMurkelAttackBehavior::MoveRangeInputId, 0x962490A7u);

    // After the movement template: seven empty slots, two delays, three
    // slope values, the range, an empty move-range list, the elevation,
    // its distance, the delay, the check distance and the flag.
    d.setName(StringID(0x42u));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x42u);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 7; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.f, 1.f, 1.f, 0.5235988f, 0.5235988f, 10.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0u);
    for (f32 v : {1.047198f, 2.f, 1.5f, 3.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 1u);
    EXPECT_EQ(testsupport::writeRecord(d), expected);

    Bor_AIMurkelAttackBehavior_Template tpl;
    Bor_AIMurkelAttackBehavior_Template::MoveRange row;
    row.m_maxOffset = 0.5f;
    row.m_speedFactor = 0.25f;
    tpl.m_moveRanges.push_back(row);
    row.m_maxOffset = 2.f;
    row.m_speedFactor = 3.f;
    tpl.m_moveRanges.push_back(row);
    tpl.m_attackDelay = 0.75f;
    tpl.m_setAttackTarget = 0;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIMurkelAttackBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes.data(), bytes.size());
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(back.m_moveRanges.size(), 2u);
    EXPECT_EQ(back.m_moveRanges[1].m_maxOffset, 2.f);
    EXPECT_EQ(back.m_moveRanges[1].m_speedFactor, 3.f);
    EXPECT_EQ(back.m_attackDelay, 0.75f);
    EXPECT_EQ(back.m_setAttackTarget, 0);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIMurkelAttackBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // A move-range count that runs past the bytes left fails its read and
    // leaves the list empty.
    testsupport::Bytes huge(expected.begin(), expected.end() - 4 * 5 - 4);
    testsupport::putBE32(huge, 1u << 24);
    for (int i = 0; i < 5; ++i)
        testsupport::putBEF32(huge, 1.f);
    Bor_AIMurkelAttackBehavior_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, huge.data(), huge.size()).failed);
    EXPECT_TRUE(cut.m_moveRanges.empty());
}

// With the attack timer at 0 and the target in front, the next idle update
// attacks: the travel attack when the way is clear within
// travelAttackCheckDistance, the plain one past a hole or a high wall.
TEST_F(MurkelAttackTest, TheTravelAttackNeedsAClearWayAndThePlainOneTakesTheRest) {
    struct Row {
        const char* name;
        std::initializer_list<Vec2d> ground;
        bool travel;
    };
    const Row rows[] = {
        {"flat ground", {Vec2d(-20, 0), Vec2d(20, 0)}, true},
        {"a hole 2 ahead", {Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, -4), Vec2d(20, -4)}, false},
        {"a wall 3 high 2 ahead", {Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, 3), Vec2d(20, 3)}, false},
        {"a step 1 high 2 ahead", {Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, 1), Vec2d(20, 1)}, true},
        {"a hole beyond the check distance", {Vec2d(-20, 0), Vec2d(4, 0), Vec2d(4, -4), Vec2d(20, -4)}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        line(r.ground);
        Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), Vec2d(1.5f, 0.f));
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m_mover->isStuck());
        ASSERT_EQ(m->getCurrentAction(), m->getIdleAction());
        EXPECT_EQ(m->getAttackTimer(), 1.5f) << "attackDelay from activation";
        m->update(Dt);
        EXPECT_EQ(m->getCurrentAction(), m->getIdleAction()) << "not before the delay";
        m->setAttackTimer(0.f);
        m->update(Dt);
        AIAction* expected = r.travel ? m->getTravelAttackAction() : m->getAttackAction();
        EXPECT_EQ(m->getCurrentAction(), expected);
        EXPECT_EQ(m->isUsingTravelAttack(), r.travel);
        EXPECT_EQ(DynamicCast<MurkelHit>(expected)->getTarget(), m_target->getRef());
        EXPECT_EQ(m->canBeInterrupted(), 0);
        m->onActionFinished();
        EXPECT_EQ(m->getAttackTimer(), 1.5f) << "the delay again after the attack";
        EXPECT_EQ(m->getCurrentAction(), m->getIdleAction());
    }
}

// setAttackTarget clear: the plain attack is not given the target (the
// travel attack always is).
TEST_F(MurkelAttackTest, ThePlainAttackIsGivenTheTargetOnlyWhenAsked) {
    line({Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, -4), Vec2d(20, -4)});
    auto* tpl = murkelTemplate();
    tpl->m_setAttackTarget = 0;
    Bor_AIMurkelAttackBehavior* m = murkel(tpl, Vec2d(1.5f, 0.f));
    ASSERT_NE(m, nullptr);
    m->setAttackTimer(0.f);
    m->update(Dt);
    ASSERT_EQ(m->getCurrentAction(), m->getAttackAction());
    EXPECT_FALSE(DynamicCast<MurkelHit>(m->getAttackAction())->getTarget().isValid());
}

// A page exit that lies ahead while walking: with the attack timer at 0 the
// walker turns at once and waits uturnDelay before its next attack; with
// the timer running it faces the target (idle here). One behind is passed.
TEST_F(MurkelAttackTest, APageExitAheadTurnsOrStopsTheWalker) {
    struct Row {
        const char* name;
        f32 exitX; // relative to the walker
        f32 attackTimer;
        const char* expected; // "uturn", "idle", "move"
        f32 timerAfter;
    };
    const Row rows[] = {
        {"ahead, timer at 0", 2.f, 0.f, "uturn", 0.1f},
        {"ahead, timer running", 2.f, 1.f, "idle", 1.f - Dt},
        {"behind", -2.f, 1.f, "move", 1.f - Dt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), Vec2d(1.5f, 0.f));
        ASSERT_NE(m, nullptr);
        Actor* exit = other(pos() + Vec2d(r.exitX, 0.f), 1);
        m->setAction(m->getMoveAction(), 0);
        setWalkLeft(m->getMoveAction(), false);
        m->setAttackTimer(r.attackTimer);
        m_mover->setSpeed(Vec2d(2.f, 0.f));
        StickToPolylineMoverAccess::setWorldSpeedAverage(*m_mover, 2.f, 0.f);
        Bor_EventTriggerChangePage trigger;
        trigger.setSender(exit->getRef());
        m_moverActor->onEvent(&trigger);
        EXPECT_EQ(m->getPageExitSender(), exit->getRef());
        m->update(Dt);
        const std::string e = r.expected;
        EXPECT_EQ(m->getCurrentAction(), e == "uturn"  ? m->getUturnAction()
                                         : e == "idle" ? m->getIdleAction()
                                                       : m->getMoveAction());
        EXPECT_NEAR(m->getAttackTimer(), r.timerAfter, 1e-6f);
        EXPECT_FALSE(m->getPageExitSender().isValid()) << "forgotten at the end of the update";
    }
}

TEST_F(MurkelAttackTest, OnlyATargetHighAboveAndFarIsOutOfReach) {
    struct Row {
        const char* name;
        Vec2d target;
        bool out;
    };
    const Row rows[] = {
        {"level, far (angle 0)", Vec2d(3.f, 0.f), false},
        {"straight above, far", Vec2d(0.f, 3.f), true},
        {"straight above, within outOfRangeDistance", Vec2d(0.f, 1.5f), false},
        {"at 70 degrees, far", Vec2d(3.f * std::cos(70.f * MurkelDeg), 3.f * std::sin(70.f * MurkelDeg)), true},
        {"at 50 degrees, far", Vec2d(3.f * std::cos(50.f * MurkelDeg), 3.f * std::sin(50.f * MurkelDeg)), false},
        {"far below", Vec2d(0.f, -3.f), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), r.target);
        ASSERT_NE(m, nullptr);
        m->update(Dt);
        EXPECT_EQ(m->getCurrentAction() == m->getOutOfRangeAction(), r.out);
        if (r.out) {
            // Still out of reach at its end: the reaction plays again.
            m->onActionFinished();
            EXPECT_EQ(m->getCurrentAction(), m->getOutOfRangeAction());
            m_target->setPos(Vec3d(pos().x + 1.f, pos().y, 0.f));
            m->update(Dt);
            m->onActionFinished();
            EXPECT_EQ(m->getCurrentAction(), m->getIdleAction());
        }
    }
}

// A neighbour pushing the idle Murkel: it side-steps after pushedMoveDelay
// at the speed of the first row that covers the push; with no row covering
// it, the speed and the row index keep their values; blocked towards its
// target it does not side-step at all.
TEST_F(MurkelAttackTest, TheSquadSideStepTakesItsRowAndWaitsWhileBlocked) {
    struct Row {
        const char* name;
        f32 rows[2]; // maxOffset of the two rows (speed factors 0.5, 2)
        bool blocked;
        bool steps;
        i32 index;
        f32 speed;
    };
    const Row rows[] = {
        {"the second row covers the push", {0.1f, 3.f}, false, true, 2, 2.f},
        {"no row covers it", {0.1f, 0.2f}, false, true, -1, 1.f},
        {"blocked towards the target", {0.1f, 3.f}, true, false, -1, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AvoidanceManager::create();
        Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance();
        auto* tpl = murkelTemplate();
        Bor_AIMurkelAttackBehavior_Template::MoveRange a, b;
        a.m_maxOffset = r.rows[0];
        a.m_speedFactor = 0.5f;
        b.m_maxOffset = r.rows[1];
        b.m_speedFactor = 2.f;
        tpl->m_moveRanges.push_back(a);
        tpl->m_moveRanges.push_back(b);
        // The target on the right, a neighbour close on the walker's left
        // pushing it towards the target.
        Bor_AIMurkelAttackBehavior* m = murkel(tpl, Vec2d(6.f, 0.f));
        ASSERT_NE(m, nullptr);
        Bor_SquadMemberData* me = avoidance->addMember(m_moverActor->getRef());
        Bor_SquadMemberData* neighbour = avoidance->addMember(ObjectRef(4243));
        me->pos = me->targetPos = Vec2d(0.f, 1.f);
        neighbour->pos = neighbour->targetPos = Vec2d(0.6f, 1.f);
        avoidance->update(0.f);
        m->setSquadMember(me);
        if (r.blocked) {
            // A wall the walker touches ahead, towards the target.
            const f32 radius = m_mover->getRadius();
            const Vec2d at = pos();
            PolyLine* wall = line({Vec2d(at.x + radius, 0.f), Vec2d(at.x + radius, 3.f)});
            SCollidableContact touch;
            touch.m_owner = wall->getRef();
            touch.m_contactPoint = at + Vec2d(radius, 0.f);
            touch.m_edgeIndex = 0;
            StickToPolylineMoverAccess::contacts(*m_mover).push_back(touch);
        }
        for (int i = 0; i < 90; ++i) {
            m->updateIdle(Dt);
            if (m->getCurrentAction() != m->getIdleAction())
                break;
        }
        EXPECT_EQ(m->isBlocked(), r.blocked);
        EXPECT_EQ(m->getCurrentAction() == m->getMoveAction(), r.steps);
        EXPECT_EQ(m->getMoveRangeIndex(), r.index);
        EXPECT_EQ(DynamicCast<AIWalkInDirAction>(m->getMoveAction())->getSpeedFactor(), r.speed);
        m->setSquadMember(nullptr);
        Bor_AvoidanceManager::destroy();
    }
}

// The stuck test reads the mover's averaged speed along the ground, not
// the frame's.
TEST_F(MurkelAttackTest, TheStuckTestReadsTheAveragedSpeed) {
    struct Row {
        const char* name;
        f32 frameSpeed, averaged;
        bool stuck;
    };
    const Row rows[] = {
        {"moving now, still on average", 2.f, 0.05f, true},
        {"still now, moving on average", 0.f, 0.2f, false},
        {"exactly the threshold on average", 0.f, 0.1f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), Vec2d(6.f, 0.f));
        ASSERT_NE(m, nullptr);
        m->setAction(m->getMoveAction(), 0);
        m_mover->setSpeed(Vec2d(r.frameSpeed, 0.f));
        StickToPolylineMoverAccess::setWorldSpeedAverage(*m_mover, r.averaged, 0.f);
        EXPECT_FALSE(m->checkStuck(0.25f));
        EXPECT_EQ(m->checkStuck(0.25f), r.stuck);
        EXPECT_EQ(m->getBlockedSide() == 2, r.stuck);
    }
}

TEST_F(MurkelAttackTest, SteepGroundAheadBlocksWithTheDefaults) {
    struct Row {
        f32 degrees;
        bool blocks;
    };
    const Row rows[] = {{31.f, true}, {-31.f, true}, {29.f, false}, {-29.f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.degrees);
        clearAll();
        const f32 a = r.degrees * MurkelDeg;
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(10.f * std::cos(a), 10.f * std::sin(a))});
        Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), Vec2d(6.f, 0.f), -0.5f);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->checkSlope(ground), r.blocks);
        EXPECT_EQ(m->getBlockedSide() != 0, r.blocks);
    }
}

// A target lost during an attack lets it play out; the component is told
// once it is over. Lost while idling: told at once.
TEST_F(MurkelAttackTest, ALostTargetEndsTheBehaviourOnceNoAttackPlays) {
    Bor_AIMurkelAttackBehavior* m = murkel(murkelTemplate(), Vec2d(1.5f, 0.f));
    ASSERT_NE(m, nullptr);
    m->setAttackTimer(0.f);
    m->update(Dt);
    ASSERT_EQ(m->getCurrentAction(), m->getTravelAttackAction());
    m_target->onBecomeInactive();
    m->update(Dt);
    EXPECT_EQ(m_ai->finished, 0) << "still attacking";
    EXPECT_EQ(m->getCurrentAction(), m->getTravelAttackAction());
    m->onActionFinished();
    m->update(Dt);
    EXPECT_EQ(m_ai->finished, 1);
}

TEST_F(MurkelAttackTest, BeyondItsRangeItGivesUpThenTurnsAndEnds) {
    struct Row {
        const char* name;
        bool giveUpAction;
        f32 targetX;
        bool gaveUp;
    };
    const Row rows[] = {
        {"exactly giveUpRange", true, 10.f, false},
        {"beyond, with a give-up action", true, 10.5f, true},
        {"beyond, without one: at once", false, 10.5f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        auto* tpl = murkelTemplate();
        if (!r.giveUpAction) {
            delete tpl->m_giveUp;
            tpl->m_giveUp = nullptr;
        }
        Bor_AIMurkelAttackBehavior* m = murkel(tpl, Vec2d(r.targetX, 0.f));
        ASSERT_NE(m, nullptr);
        m->update(Dt);
        if (!r.gaveUp) {
            EXPECT_EQ(m_ai->finished, 0);
            continue;
        }
        if (r.giveUpAction) {
            EXPECT_EQ(m->getCurrentAction(), m->getGiveUpAction());
            m->onActionFinished();
        }
        EXPECT_EQ(m_ai->finished, 1);
        EXPECT_EQ(m->getCurrentAction(), m->getUturnAction());
    }
}

// The data decides which slots exist: an attack that cannot start leaves
// the walker idling with its timer restarted; without a move action it
// stands; nothing is dereferenced that is not there.
TEST_F(MurkelAttackTest, EmptySlotsLeaveTheWalkerIdlingOrStanding) {
    struct Row {
        const char* name;
        bool travelSlot, attackSlot, moveSlot;
        Vec2d target;
    };
    const Row rows[] = {
        {"no travel attack", false, true, true, Vec2d(1.5f, 0.f)},
        {"no plain attack, the way blocked", true, false, true, Vec2d(1.5f, 0.f)},
        {"no move action", true, true, false, Vec2d(1.5f, 0.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        auto* tpl = murkelTemplate();
        if (!r.travelSlot) {
            delete tpl->m_travelAttack;
            tpl->m_travelAttack = nullptr;
        }
        if (!r.attackSlot) {
            delete tpl->m_attack;
            tpl->m_attack = nullptr;
            line({Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, -4), Vec2d(20, -4)});
        }
        if (!r.moveSlot) {
            delete tpl->m_move;
            tpl->m_move = nullptr;
        }
        Bor_AIMurkelAttackBehavior* m = murkel(tpl, r.target);
        ASSERT_NE(m, nullptr);
        m->setAttackTimer(0.f);
        m->update(Dt);
        if (!r.moveSlot) {
            EXPECT_EQ(m->getCurrentAction(), m->getTravelAttackAction());
            m->onActionFinished();
            for (int i = 0; i < 120; ++i)
                m->update(Dt);
            EXPECT_NE(m->getCurrentAction(), nullptr);
            continue;
        }
        EXPECT_EQ(m->getCurrentAction(), m->getIdleAction());
        EXPECT_EQ(m->getAttackTimer(), 1.5f) << "the timer restarts";
        EXPECT_EQ(m->getAttackCount(), 0u);
    }
}

} // namespace murkelattacktest
