// The stone man's AI: the hit while holding its boulder (the boulder lost,
// no death during that reaction, a second hit ignored), the boulders it
// threw told to crumble when a hit reaction ends and tracked anew after,
// boulders leaving the active area destroyed and forgotten, its tween's
// apply bits cleared at load, the close-range
// attacks with and without a boulder, and the template's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/sequence/TweenComponent.h"
#include "support/Bytes.h"
#include "tests/game/enemies/StoneManTestSupport.h"

namespace {

using namespace ZOK;
using namespace stonemantest;
using State = Bor_AIStoneManAttackBehavior::State;

class StoneManAITest : public StoneManFixture {
protected:
    // The throwing cycle brought to the hold.
    Bor_AIStoneManAttackBehavior* holding() {
        if (!stoneMan() || !thrower())
            return nullptr;
        thrower()->onActionFinished();
        return thrower();
    }
};

TEST_F(StoneManAITest, LoadingSetsTheMoverToRunOnWalls) {
    ASSERT_NE(stoneMan(), nullptr);
    EXPECT_EQ(m_mover->isWallRunAllowed(), 1);
    EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 1);
    EXPECT_EQ(m_mover->isWallGravity(), 1);
    EXPECT_NE(m_stoneMan->getReceiveHitWithBoulderBehavior(), nullptr);
}

// A tween on the stone man moves nothing of it after the load: its three
// apply bits are cleared, its other option bits kept.
TEST_F(StoneManAITest, LoadingClearsItsTweensApplyBits) {
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    mover(Vec2d(0.f, 1.f));
    TweenComponent_Template tweenTpl;
    TweenComponent* tween = new TweenComponent();
    tween->setTemplate(&tweenTpl);
    tween->setOptions(TweenComponent::ApplyOptions | 0x10u);
    m_moverActor->addComponent(tween);
    m_moverActor->onBecomeActive();
    m_stoneMan = zoktest::addLoadedComponent<Bor_StoneManAIComponent>(*m_moverActor, *m_tpl);
    ASSERT_NE(m_stoneMan, nullptr);
    EXPECT_EQ(tween->getOptions(), 0x10u);
}

TEST_F(StoneManAITest, AHitWhileHoldingLosesTheBoulderAndItTakesANewOne) {
    Bor_AIStoneManAttackBehavior* b = holding();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(m_stoneMan->hasBoulder(), 1);
    PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f));
    hit(p);
    AIBehavior* reaction = m_stoneMan->getReceiveHitWithBoulderBehavior();
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), reaction);
    EXPECT_EQ(m_stoneMan->getStance(), 1);
    // No death during that reaction, even at no health.
    m_stoneMan->setHealth(0);
    EXPECT_EQ(m_stoneMan->checkHealthDeath(), 0);
    m_stoneMan->setHealth(60);
    // A second hit during it is ignored.
    const ObjectRef attacker = m_stoneMan->getLastAttacker();
    PunchStim again = punch(other(3), 0, Vec2d(-1.f, 0.f));
    hit(again);
    EXPECT_EQ(m_stoneMan->getCurrentBehavior(), reaction);
    EXPECT_EQ(m_stoneMan->getLastAttacker(), attacker);
    // The reaction ends: the boulder is gone, the cycle takes a new one.
    m_stoneMan->onBehaviorFinished();
    EXPECT_EQ(m_stoneMan->hasBoulder(), 0);
    EXPECT_EQ(m_stoneMan->getCurrentBehavior(), static_cast<AIBehavior*>(b));
    EXPECT_EQ(b->getState(), State::State_RespawnBoulder);
    // Without a boulder a hit is the ground enemy's reaction.
    PunchStim plain = punch(m_hero, 0, Vec2d(1.f, 0.f));
    hit(plain);
    EXPECT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitBehavior());
}

TEST_F(StoneManAITest, BouldersThrownBeforeAReactionEndsCrumbleAfterIt) {
    ASSERT_NE(stoneMan(), nullptr);
    BoulderEar first, second, later;
    launched(&first, true);
    Actor* gone = launched(nullptr, true);
    launched(&second, false);
    EXPECT_EQ(m_stoneMan->getBoulders().size(), 3u);
    EXPECT_EQ(m_stoneMan->getThrowCount(), 3u);
    // One of them is deleted: it no longer resolves and is forgotten.
    m_boulders.erase(std::find(m_boulders.begin(), m_boulders.end(), gone));
    delete gone;
    m_stoneMan->updateBoulderList();
    EXPECT_EQ(m_stoneMan->getBoulders().size(), 2u);
    // A hit without a boulder, and the reaction's end.
    PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f));
    hit(p);
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitBehavior());
    m_stoneMan->onBehaviorFinished();
    EXPECT_EQ(first.dying, 1);
    EXPECT_EQ(second.dying, 1);
    EXPECT_EQ(m_stoneMan->getBoulders().size(), 0u);
    // A boulder thrown later is tracked anew, and only it hears the next one.
    launched(&later, true);
    hit(p);
    m_stoneMan->onBehaviorFinished();
    EXPECT_EQ(first.dying, 1);
    EXPECT_EQ(later.dying, 1);
    // The reaction with the boulder in hand ends the same way.
    BoulderEar held;
    launched(&held, true);
    m_stoneMan->setHasBoulder(1);
    hit(p);
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitWithBoulderBehavior());
    m_stoneMan->onBehaviorFinished();
    EXPECT_EQ(held.dying, 1);
}

TEST_F(StoneManAITest, ABoulderThatGoesInactiveIsDestroyedAndForgotten) {
    ASSERT_NE(stoneMan(), nullptr);
    struct Row {
        const char* name;
        bool activeAtLaunch;
        bool activeLater;
        bool destroyed;
        bool listed;
    };
    const Row rows[] = {
        {"active, then out of the active area", true, false, true, false},
        {"never active: stays listed", false, false, false, true},
        {"inactive at launch, active later", false, true, false, true},
        {"active all along", true, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Actor* b = launched(nullptr, r.activeAtLaunch);
        m_stoneMan->updateBoulderList();
        if (r.activeLater)
            b->onBecomeActive();
        else if (b->isActive())
            b->onBecomeInactive();
        m_stoneMan->updateBoulderList();
        EXPECT_EQ(b->isDestructionRequested() != 0, r.destroyed);
        EXPECT_EQ(m_stoneMan->getBoulders().size(), r.listed ? 1u : 0u);
        m_stoneMan->updateBoulderList();
        EXPECT_EQ(m_stoneMan->getBoulders().size(), r.listed ? 1u : 0u);
        // Empty the list for the next row.
        PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f));
        m_stoneMan->setHasBoulder(0);
        hit(p);
        m_stoneMan->onBehaviorFinished();
        ASSERT_EQ(m_stoneMan->getBoulders().size(), 0u);
    }
}

TEST_F(StoneManAITest, CloseRangeAttacksWithAndWithoutABoulder) {
    struct Row {
        const char* name;
        bool withBoulderSlot, behindSlot, behindWithBoulderSlot;
        i32 hasBoulder;
        int behind;
        const char* expected; // "plain": the ground enemy's; "none": unchanged
    };
    const Row rows[] = {
        {"holding, in front", true, true, true, 1, 0, "with boulder"},
        {"holding, behind", true, true, true, 1, 1, "behind with boulder"},
        {"holding, behind, no behind variant", true, true, false, 1, 1, "with boulder"},
        {"holding, no variant at all", false, true, false, 1, 1, "none"},
        {"empty-handed, behind", true, true, true, 0, 1, "behind"},
        {"empty-handed, in front", true, true, true, 0, 0, "plain"},
        {"empty-handed, behind, no behind slot", true, false, true, 0, 1, "plain"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        delete m_tpl->m_closeAttackWithBoulderBehavior;
        delete m_tpl->m_closeAttackBehindBehavior;
        delete m_tpl->m_closeAttackBehindWithBoulderBehavior;
        delete m_tpl->m_closeRangeAttackBehavior;
        m_tpl->m_closeAttackWithBoulderBehavior =
            r.withBoulderSlot ? new creaturetest::IdleBehavior_Template() : nullptr;
        m_tpl->m_closeAttackBehindBehavior = r.behindSlot ? new creaturetest::IdleBehavior_Template() : nullptr;
        m_tpl->m_closeAttackBehindWithBoulderBehavior =
            r.behindWithBoulderSlot ? new creaturetest::IdleBehavior_Template() : nullptr;
        m_tpl->m_closeRangeAttackBehavior = new creaturetest::IdleBehavior_Template();
        ASSERT_NE(stoneMan(), nullptr);
        AIBehavior* before = m_stoneMan->getCurrentBehavior();
        m_stoneMan->setHasBoulder(r.hasBoulder);
        m_stoneMan->startCloseRangeAttack(r.behind);
        AIBehavior* now = m_stoneMan->getCurrentBehavior();
        const std::string expected = r.expected;
        AIBehavior* wanted = before;
        if (expected == "with boulder")
            wanted = m_stoneMan->getCloseAttackWithBoulderBehavior();
        else if (expected == "behind with boulder")
            wanted = m_stoneMan->getCloseAttackBehindWithBoulderBehavior();
        else if (expected == "behind")
            wanted = m_stoneMan->getCloseAttackBehindBehavior();
        else if (expected == "plain")
            wanted = m_stoneMan->getCloseRangeAttackBehavior();
        ASSERT_NE(wanted, nullptr);
        EXPECT_EQ(now, wanted);
        // Each attack's end is the ground enemy's: back to the cycle.
        if (now != before) {
            m_stoneMan->onBehaviorFinished();
            EXPECT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getRoamBehavior());
        }
        clearAll();
        m_stoneMan = nullptr;
    }
}

TEST_F(StoneManAITest, TheTemplatesRecordReadsBack) {
    m_actors.getAIBehaviorsFactory().RegisterObject<Bor_AIStoneManAttackBehavior_Template>();
    m_tpl->m_closeAttackBehindBehavior = new creaturetest::IdleBehavior_Template();
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_StoneManAIComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_NE(DynamicCast<Bor_AIStoneManAttackBehavior_Template>(back.m_roamBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIReceiveHitBehavior_Template>(back.m_receiveHitWithBoulderBehavior), nullptr);
    EXPECT_EQ(back.m_closeAttackWithBoulderBehavior, nullptr);
    EXPECT_NE(DynamicCast<creaturetest::IdleBehavior_Template>(back.m_closeAttackBehindBehavior), nullptr);
    EXPECT_EQ(back.m_closeAttackBehindWithBoulderBehavior, nullptr);
    for (size_t cut = 0; cut < bytes.size(); cut += 16) {
        Bor_StoneManAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // A receive-hit-with-boulder slot of another class is left empty by the
    // component.
    delete m_tpl->m_receiveHitWithBoulderBehavior;
    m_tpl->m_receiveHitWithBoulderBehavior = new creaturetest::IdleBehavior_Template();
    ASSERT_NE(stoneMan(), nullptr);
    EXPECT_EQ(m_stoneMan->getReceiveHitWithBoulderBehavior(), nullptr);
}

} // namespace
