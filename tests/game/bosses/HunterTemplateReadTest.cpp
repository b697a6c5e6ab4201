// The hunters' records: the boss with its hunter attacks and boxes, and
// the hole, read back whole and written again the same; a shot action of a
// class no factory makes; the boss's too-close box cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/actors/ActorsManager.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "tests/game/GameTemplateRead.h"

namespace huntertemplatereadtest {

using namespace ZOK;

// Builds hunter templates in memory, turns them into bytes, reads the bytes back and checks both
// the fields and the bytes written again. attack() makes the behaviour nested in the boss and in
// the hole, and bossBytes() gives both tests the same boss record. The first test reads that
// record intact; the second works on damaged copies, with a class id changed or the end cut off.
// SetUp() has to register the behaviour and action factories first, since the nested objects are
// recreated by class.
class HunterTemplateReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ActorsManager::instance())
            m_actors.reset(new ActorsManager());
        // Registration is outside the if: a manager that already existed gets the factories as
        // well as one made here.
        registerAiBehaviorsFactory(ActorsManager::instance()->getAIBehaviorsFactory());
        registerAiActionsFactory(ActorsManager::instance()->getAIActionsFactory());
    }
    // Destroys just a manager made by SetUp(). If one existed before, m_actors is null and the
    // reset does nothing.
    void TearDown() override { m_actors.reset(); }
    // m_idleAction is left unset on purpose of the null check in the first test; shots is what
    // tells one nested attack from another.
    static Bor_AIHunterAttackBehavior_Template* attack(u32 shots) {
        auto* a = Bor_AIHunterAttackBehavior_Template::CreateNewObjectStatic();
        a->m_shotAction = Bor_AIHunterLaunchBulletAction_Template::CreateNewObjectStatic();
        a->m_shotsPerBurst = shots;
        a->m_victimBox = AABB(Vec2d(-1.f, -3.f), Vec2d(6.f, 3.f));
        a->m_worldAngleMax = Angle(1.25f);
        a->m_missileLimit = 4;
        return a;
    }
    static std::vector<u8> bossBytes() {
        auto* t = Bor_HunterBossAIComponent_Template::CreateNewObjectStatic();
        t->m_idle = Bor_AIDeathBehavior_Template::CreateNewObjectStatic();
        t->m_attack = attack(3);
        // 5 shots against 3 for m_attack, so a read that swapped the two behaviours would fail the
        // check for 5.
        t->m_hangingAttack = attack(5);
        t->m_useRadius = 0;
        t->m_detectionBox = AABB(Vec2d(-6.f, -2.f), Vec2d(6.f, 4.f));
        // The second test finds this box by the bytes of -1.375, so the value must stay in step
        // with the mark there.
        t->m_tooCloseBox = AABB(Vec2d(-1.375f, -1.f), Vec2d(1.f, 1.f));
        t->m_damagePerNode = 40;
        t->m_nodeCount = 3;
        return gametest::templateBytes(t);
    }
    std::unique_ptr<ActorsManager> m_actors;
};

TEST_F(HunterTemplateReadTest, TheBossAndTheHoleReadBackWholeAndWriteTheSameBytes) {
    const std::vector<u8> bytes = bossBytes();
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Comparing whole records also covers the fields that have no check of their own below, such
    // as m_idle and m_attack.
    EXPECT_EQ(read.rewritten, bytes);
    const auto* t = DynamicCast<Bor_HunterBossAIComponent_Template>(read.component);
    // An assertion, not an expectation, because the next lines dereference the result of the cast.
    ASSERT_NE(t, nullptr);
    const auto* hanging = DynamicCast<Bor_AIHunterAttackBehavior_Template>(t->m_hangingAttack);
    ASSERT_NE(hanging, nullptr);
    EXPECT_EQ(hanging->m_shotsPerBurst, 5u);
    EXPECT_NE(DynamicCast<Bor_AIHunterLaunchBulletAction_Template>(hanging->m_shotAction), nullptr);
    EXPECT_EQ(hanging->m_idleAction, nullptr);
    EXPECT_FLOAT_EQ(hanging->m_victimBox.m_max.x, 6.f);
    EXPECT_FLOAT_EQ(hanging->m_worldAngleMax.ToRadians(), 1.25f);
    EXPECT_EQ(hanging->m_missileLimit, 4u);
    EXPECT_FLOAT_EQ(t->m_tooCloseBox.m_min.x, -1.375f);
    EXPECT_FLOAT_EQ(t->m_detectionBox.m_max.y, 4.f);
    EXPECT_EQ(t->m_damagePerNode, 40u);
    EXPECT_EQ(t->m_nodeCount, 3u);

    auto* h = Bor_HunterHoleAIComponent_Template::CreateNewObjectStatic();
    h->m_useRadius = 0;
    h->m_detectionBox = AABB(Vec2d(-3.f, -1.f), Vec2d(3.f, 1.f));
    h->m_attack = attack(2);
    const std::vector<u8> hole = gametest::templateBytes(h);
    gametest::TemplateRead holeRead;
    gametest::readTemplate(hole, holeRead);
    ASSERT_EQ(holeRead.cause, ReadFailureCause::None);
    EXPECT_EQ(holeRead.rewritten, hole);
    const auto* back = DynamicCast<Bor_HunterHoleAIComponent_Template>(holeRead.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_useRadius, 0);
    EXPECT_NE(back->m_attack, nullptr);
    // m_idle was not set on the hole, so a null behaviour has to come back as null.
    EXPECT_EQ(back->m_idle, nullptr);
}

TEST_F(HunterTemplateReadTest, AnUnknownShotActionOrACutBoxFailsTheRead) {
    const std::vector<u8> bytes = bossBytes();
    std::vector<u8> unknown = bytes;
    // Works on a copy, since the intact bytes are needed again for the cut below. The assertion
    // makes sure that the class id was found and changed; otherwise the read would test nothing.
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_AIHunterLaunchBulletAction_Template::GetClassCRCStatic()));
    gametest::TemplateRead read;
    gametest::readTemplate(unknown, read);
    EXPECT_EQ(read.cause, ReadFailureCause::UnknownClass);
    // The value is exact in binary: sign 1, exponent 127 and fraction .375 give BF B0 00 00, high
    // byte first.
    const u8 mark[] = {0xBF, 0xB0, 0x00, 0x00}; // -1.375
    const auto at = std::search(bytes.begin(), bytes.end(), mark, mark + sizeof mark);
    ASSERT_NE(at, bytes.end());
    gametest::TemplateRead cut;
    // Keeps BF B0 and drops the rest, so the data ends in the middle of a float. The exact cause
    // is left open, but no component may come out.
    gametest::readTemplate(std::vector<u8>(bytes.begin(), at + 2), cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None);
    EXPECT_EQ(cut.component, nullptr);
}

} // namespace huntertemplatereadtest
