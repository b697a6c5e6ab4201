// The boulder's flight back: the mover off, the start from the given
// direction or the actor's facing, the ballistic step with drag and
// gravity, the turn towards the flight limited to half a turn per second,
// the flight clock, and its record.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

class BoulderSentBackTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl = new Bor_AIBoulderSentBackBehavior_Template();
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_tpl;
    }
    // A boulder standing on the ground at the origin, facing that angle,
    // sent off with that speed and direction.
    Bor_AIBoulderSentBackBehavior* fly(f32 speed, Vec2d direction, f32 facing = 0.f) {
        creature(Vec2d(0.f, 0.5f));
        auto* b = DynamicCast<Bor_AIBoulderSentBackBehavior>(m_creature->getCurrentBehavior());
        if (!b)
            return nullptr;
        b->onDeactivate();
        m_moverActor->setAngle(facing);
        b->setFlightSpeed(speed);
        b->setFlightDirection(direction);
        b->onActivate();
        return b;
    }
    void mind(f32 dt) { m_creature->Update(dt); }

    Bor_AIBoulderSentBackBehavior_Template* m_tpl = nullptr; // the creature template's
};

TEST_F(BoulderSentBackTest, ItStartsFromTheGivenDirectionOrItsFacingWithTheMoverOff) {
    struct Row {
        const char* name;
        Vec2d direction;
        f32 facing;
        Vec2d velocity;
    };
    const Row rows[] = {
        {"given direction", Vec2d(0.6f, 0.8f), 0.f, Vec2d(6.f, 8.f)},
        {"zero direction: the facing", Vec2d(0.f, 0.f), MTH_PIBY2, Vec2d(0.f, 10.f)},
        {"zero direction facing left", Vec2d(0.f, 0.f), MTH_PI, Vec2d(-10.f, 0.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bor_AIBoulderSentBackBehavior* b = fly(10.f, r.direction, r.facing);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(m_mover->isDisabled(), 1);
        EXPECT_EQ(b->getFlightTime(), 0.f);
        EXPECT_NEAR(b->getVelocity().x, r.velocity.x, 1e-4f);
        EXPECT_NEAR(b->getVelocity().y, r.velocity.y, 1e-4f);
        clearAll();
        m_creature = nullptr;
    }
}

TEST_F(BoulderSentBackTest, EachFrameDragThenGravityThenTheMove) {
    m_tpl->m_flightGravity = 10.f;
    m_tpl->m_flightDrag = 2.f;
    Bor_AIBoulderSentBackBehavior* b = fly(10.f, Vec2d(1.f, 0.f));
    ASSERT_NE(b, nullptr);
    const Vec2d start = m_moverActor->get2DPos();
    mind(0.1f);
    // (10, 0) loses 20 % to drag, then 1 downwards to gravity.
    EXPECT_NEAR(b->getVelocity().x, 8.f, 1e-4f);
    EXPECT_NEAR(b->getVelocity().y, -1.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->get2DPos().x, start.x + 0.8f, 1e-4f);
    EXPECT_NEAR(m_moverActor->get2DPos().y, start.y - 0.1f, 1e-4f);
    EXPECT_NEAR(b->getFlightTime(), 0.1f, 1e-6f);
    // The mover off, it does not pull the boulder back to the ground.
    m_mover->Update(0.1f);
    EXPECT_NEAR(m_moverActor->get2DPos().x, start.x + 0.8f, 1e-4f);
    // Gravity bends the flight down over time; without a time limit of its
    // own the flight never ends.
    for (int i = 0; i < 50; ++i)
        mind(0.1f);
    EXPECT_LT(b->getVelocity().y, -4.f);
    EXPECT_EQ(m_creature->getCurrentBehavior(), static_cast<AIBehavior*>(b));
    EXPECT_NEAR(b->getFlightTime(), 5.1f, 1e-3f);
}

TEST_F(BoulderSentBackTest, ItTurnsTowardsItsFlightByAtMostHalfATurnPerSecond) {
    m_tpl->m_flightGravity = 0.f;
    m_tpl->m_flightDrag = 0.f;
    struct Row {
        const char* name;
        Vec2d direction;
        f32 facing;
        f32 afterOneFrame; // dt 0.1: at most 0.1 pi
    };
    const Row rows[] = {
        {"up from facing right: limited", Vec2d(0.f, 1.f), 0.f, 0.1f * MTH_PI},
        {"down from facing right: the other way", Vec2d(0.f, -1.f), 0.f, -0.1f * MTH_PI},
        {"a small turn is taken whole", Vec2d(std::cos(0.2f), std::sin(0.2f)), 0.f, 0.2f},
        {"across the half turn: the short way", Vec2d(-1.f, -0.01f), 2.5f, 2.5f + 0.1f * MTH_PI},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bor_AIBoulderSentBackBehavior* b = fly(5.f, r.direction, r.facing);
        ASSERT_NE(b, nullptr);
        mind(0.1f);
        EXPECT_NEAR(m_moverActor->getAngle(), r.afterOneFrame, 1e-3f);
        clearAll();
        m_creature = nullptr;
    }
    // Without speed it keeps its angle.
    Bor_AIBoulderSentBackBehavior* b = fly(0.f, Vec2d(1.f, 0.f), 1.f);
    ASSERT_NE(b, nullptr);
    mind(0.1f);
    EXPECT_EQ(m_moverActor->getAngle(), 1.f);
}

TEST_F(BoulderSentBackTest, LeavingTheFlightStopsItsClockAndKeepsTheMoverOff) {
    Bor_AIBoulderSentBackBehavior* b = fly(10.f, Vec2d(1.f, 0.f));
    ASSERT_NE(b, nullptr);
    mind(0.1f);
    b->onDeactivate();
    EXPECT_EQ(b->getFlightTime(), -1.f);
    EXPECT_EQ(m_mover->isDisabled(), 1);
}

TEST_F(BoulderSentBackTest, TheRecordReadsBack) {
    m_tpl->setName(StringID(0x0B0B0B0Bu));
    m_tpl->m_flightGravity = 4.5f;
    m_tpl->m_flightDrag = 0.25f;
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_AIBoulderSentBackBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName().getId(), 0x0B0B0B0Bu);
    EXPECT_EQ(back.m_flightGravity, 4.5f);
    EXPECT_EQ(back.m_flightDrag, 0.25f);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIBoulderSentBackBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    const Bor_AIBoulderSentBackBehavior_Template defaults;
    EXPECT_EQ(defaults.m_flightGravity, 9.8f);
    EXPECT_EQ(defaults.m_flightDrag, 5.f);
}

} // namespace
