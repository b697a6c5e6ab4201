// The scale tunnel: the ratio along its box at positions, flipped, turned
// and scaled; the events a player gets inside and the last one by the side
// it left; the settled entrant; a box of no extent; the template's record.
#include "game/doors/Bor_ScaleTunnelComponent.h"

#include <gtest/gtest.h>

#include "core/math/MathConstants.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/ScaleDoorsTestSupport.h"

namespace scaletunneltest {
namespace {

using namespace ZOK;
using scaledoorstest::ScalePlayersFixture;

class ScaleTunnelTest : public ScalePlayersFixture {
protected:
    // The extent is half the size: the box reaches from -4 to 4 in x and from -2 to 2 in y. It is
    // set before tunnel() loads the component; a test that needs another box changes m_tpl first.
    ScaleTunnelTest() { m_tpl.m_box.setExtent(Vec2d(4.f, 2.f)); }
    Bor_ScaleTunnelComponent& tunnel(int flipped = 0, f32 angle = 0.f, f32 scale = 1.f) {
        m_actor.setWorldInitialScale(Vec2d(1.f, 1.f));
        m_actor.setScale(Vec2d(scale, scale));
        m_actor.setAngle(angle);
        m_actor.setFlipped(flipped);
        return *zoktest::addLoadedComponent<Bor_ScaleTunnelComponent>(m_actor, m_tpl);
    }
    Bor_ScaleTunnelComponent_Template m_tpl;
    Actor m_actor;
};

TEST_F(ScaleTunnelTest, TheRatioFollowsTheBoxFlippedTurnedAndScaled) {
    struct Row {
        const char* name;
        int flipped;
        f32 angle;
        f32 scale;
        Vec2d pos;
        f32 ratio;
    };
    // The ratio is (x + e) / 2e, with x measured along the box's own axis and e its scaled half
    // length, held between 0 and 1. Three along gives 7 / 8 = 0.875; flipped, x is -3 and gives 1
    // / 8. At scale 2, e is 8, so 11 / 16 = 0.6875.
    const Row rows[] = {
        {"the -x end", 0, 0.f, 1.f, Vec2d(-4.f, 0.f), 0.f},
        {"the centre", 0, 0.f, 1.f, Vec2d(0.f, 0.f), 0.5f},
        {"three along", 0, 0.f, 1.f, Vec2d(3.f, 0.f), 0.875f},
        {"beyond the end is clamped", 0, 0.f, 1.f, Vec2d(9.f, 0.f), 1.f},
        {"flipped, three along", 1, 0.f, 1.f, Vec2d(3.f, 0.f), 0.125f},
        {"turned a quarter, three up", 0, MTH_PIBY2, 1.f, Vec2d(0.f, 3.f), 0.875f},
        {"scaled to 2, three along", 0, 0.f, 2.f, Vec2d(3.f, 0.f), 0.6875f},
    };
    for (const Row& row : rows) {
        Actor actor;
        Bor_ScaleTunnelComponent_Template tpl;
        tpl.m_box.setExtent(Vec2d(4.f, 2.f));
        actor.setWorldInitialScale(Vec2d(1.f, 1.f));
        actor.setScale(Vec2d(row.scale, row.scale));
        actor.setAngle(row.angle);
        actor.setFlipped(row.flipped);
        auto* c = zoktest::addLoadedComponent<Bor_ScaleTunnelComponent>(actor, tpl);
        EXPECT_NEAR(c->calculateTFromPos(row.pos), row.ratio, 1e-5f) << row.name;
    }
}

TEST_F(ScaleTunnelTest, ScalingTheTunnelFollowsItsScaleChangedEvent) {
    Bor_ScaleTunnelComponent& t = tunnel();
    EXPECT_FLOAT_EQ(t.getBox().getExtent().x, 4.f);
    m_actor.setScale(Vec2d(2.f, 2.f));
    EventScaleChanged changed;
    // The test sends the event itself after changing the scale, and the component then takes up
    // the new box.
    m_actor.onEvent(&changed);
    EXPECT_FLOAT_EQ(t.getBox().getExtent().x, 8.f);
    // With the new half length of 8 this is 12 / 16. The old one of 4 would put the point at the
    // very end, with a ratio of 1.
    EXPECT_FLOAT_EQ(t.calculateTFromPos(Vec2d(4.f, 0.f)), 0.75f);
}

// A player walking through gets its ratio every update and a last exact 1
// past the +x end; one walking back out of the -x end a last exact 0.
TEST_F(ScaleTunnelTest, APlayerInsideGetsItsRatioAndALastOneByTheSideItLeft) {
    Bor_ScaleTunnelComponent& t = tunnel();
    Actor& p = player(0, Vec2d(-6.f, 0.f));
    // The first place is outside and sends nothing; -4 lies on the edge and counts as inside. At 5
    // the player has just left and gets the last event, and at 6 it is already forgotten.
    const f32 xs[] = {-6.f, -4.f, 0.f, 3.f, 5.f, 6.f};
    for (f32 x : xs) {
        p.setPos(Vec3d(x, 0.f, 0.f));
        t.Update(1.f / 60.f);
    }
    ASSERT_EQ(log(0).tunnel.size(), 4u) << "three inside, one on leaving, none outside";
    const f32 ratios[] = {0.f, 0.5f, 0.875f, 1.f};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(log(0).tunnel[i].m_ratio, ratios[i]) << i;
        // Every event carries the template's scale, here the default 0.5, next to the ratio.
        EXPECT_FLOAT_EQ(log(0).tunnel[i].m_scale, 0.5f);
        EXPECT_EQ(log(0).tunnel[i].getSender(), m_actor.getRef());
    }

    log(0).tunnel.clear();
    p.setPos(Vec3d(-1.f, 0.f, 0.f));
    t.Update(1.f / 60.f);
    p.setPos(Vec3d(-5.f, 0.f, 0.f));
    t.Update(1.f / 60.f);
    ASSERT_EQ(log(0).tunnel.size(), 2u);
    EXPECT_FLOAT_EQ(log(0).tunnel[1].m_ratio, 0.f) << "out by the -x side";

    // Flipped, the sides swap.
    log(0).tunnel.clear();
    // The flip is changed on the loaded tunnel without any event, so it has to be read at each
    // update. At x 1 the local x is -1, giving 3 / 8 = 0.375; leaving at x 5 is now leaving by the
    // -x side, giving 0.
    m_actor.setFlipped(1);
    p.setPos(Vec3d(1.f, 0.f, 0.f));
    t.Update(1.f / 60.f);
    p.setPos(Vec3d(5.f, 0.f, 0.f));
    t.Update(1.f / 60.f);
    ASSERT_EQ(log(0).tunnel.size(), 2u);
    EXPECT_FLOAT_EQ(log(0).tunnel[0].m_ratio, 0.375f);
    EXPECT_FLOAT_EQ(log(0).tunnel[1].m_ratio, 0.f);
}

TEST_F(ScaleTunnelTest, WhoIsLookedAt) {
    Bor_ScaleTunnelComponent& t = tunnel();
    struct Row {
        const char* name;
        Vec3d pos;
        f32 scale; // of the initial world scale
        bool dead, inactive;
        size_t events;
    };
    // The edge row stands on a corner, so both axes are tested as inclusive. The shrunk rows have
    // the tunnel's own scale of 0.5: at -2.4 the ratio is 0.2 and the player is left alone, at 2
    // it is 0.75 and the player gets its event.
    const Row rows[] = {
        {"a player inside", Vec3d(1.f, 0.f, 0.f), 1.f, false, false, 1},
        {"on the box's edge (inclusive)", Vec3d(4.f, 2.f, 0.f), 1.f, false, false, 1},
        {"another depth layer", Vec3d(1.f, 0.f, 3.f), 1.f, false, false, 0},
        {"dead", Vec3d(1.f, 0.f, 0.f), 1.f, true, false, 0},
        {"inactive", Vec3d(1.f, 0.f, 0.f), 1.f, false, true, 0},
        {"shrunk on the near half: settled", Vec3d(-2.4f, 0.f, 0.f), 0.5f, false, false, 0},
        {"shrunk on the far half", Vec3d(2.f, 0.f, 0.f), 0.5f, false, false, 1},
    };
    for (const Row& row : rows) {
        // Each row puts a new player into slot 0 with a log of its own, so no row inherits a
        // player who was inside in the row before; the newest log is the one to read.
        Actor& p = player(0, Vec2d());
        placeAt(p, row.pos);
        p.setScale(Vec2d(row.scale, row.scale));
        auto* record = static_cast<Bor_Player*>(game().getPlayer(0));
        // Hit points and the active flag are written in every row, which also undoes what the dead
        // and inactive rows set.
        record->m_hitPoints = row.dead ? 0 : 3;
        record->setActive(row.inactive ? 0 : 1);
        t.Update(1.f / 60.f);
        EXPECT_EQ(log(u32(m_logs.size() - 1)).tunnel.size(), row.events) << row.name;
        // Gone without a last event: it is no longer current.
        game().getPlayer(0)->setCurrentActor(ObjectRef());
        t.Update(1.f / 60.f);
        // A player who was inside in the first update gets one more event in the second, so its
        // count goes from 1 to 2. One who was passed over stays at 0, because there is nothing to
        // leave.
        EXPECT_EQ(log(u32(m_logs.size() - 1)).tunnel.size(), row.events + (row.events ? 1 : 0)) << row.name;
    }
}

TEST_F(ScaleTunnelTest, ATunnelOfNoExtentSendsNothing) {
    // A half length of 0 would make the ratio a division by 0. The player stands exactly on the
    // centre, where an inclusive test of the box would still find it inside.
    m_tpl.m_box.setExtent(Vec2d(0.f, 2.f));
    Bor_ScaleTunnelComponent& t = tunnel();
    player(0, Vec2d(0.f, 0.f));
    EXPECT_FLOAT_EQ(t.calculateTFromPos(Vec2d(0.f, 0.f)), 0.f);
    t.Update(1.f / 60.f);
    EXPECT_TRUE(log(0).tunnel.empty());

    Actor flat;
    // The box's half length of 4 times a scale of 0 is 0 again, so the same rule has to hold when
    // the extent vanishes through the actor and not through the template.
    flat.setScale(Vec2d(0.f, 0.f));
    Bor_ScaleTunnelComponent_Template tpl;
    tpl.m_box.setExtent(Vec2d(4.f, 2.f));
    auto* zero = zoktest::addLoadedComponent<Bor_ScaleTunnelComponent>(flat, tpl);
    EXPECT_FLOAT_EQ(zero->calculateTFromPos(Vec2d(1.f, 0.f)), 0.f) << "an actor scale of 0";
    zero->Update(1.f / 60.f);
    EXPECT_TRUE(log(0).tunnel.empty());
}

TEST(Bor_ScaleTunnelTemplateTest, TheRecordIsTheBoxThenTheScale) {
    Bor_ScaleTunnelComponent_Template tpl;
    EXPECT_FLOAT_EQ(tpl.m_scale, 0.5f);
    tpl.m_box.setExtent(Vec2d(3.f, 1.5f));
    tpl.m_scale = 2.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // The comparison below steps back 12 bytes from the end, so a shorter record must stop the
    // test here.
    ASSERT_GE(bytes.size(), 12u);
    const u8 expected[] = {0x40, 0x40, 0, 0, 0x3F, 0xC0, 0, 0, 0x40, 0, 0, 0}; // 3, 1.5, 2
    // Only the tail is compared: three big-endian floats, the box's two half sizes and then the
    // scale.
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 12, bytes.end()), testsupport::Bytes(expected, expected + 12));
    Bor_ScaleTunnelComponent_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_FLOAT_EQ(back.m_box.getExtent().x, 3.f);
    EXPECT_FLOAT_EQ(back.m_scale, 2.f);

    Bor_ScaleTunnelComponent_Template truncated;
    // Two bytes less cuts the scale in half, and a partly read float must count as a failure.
    EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - 2).failed);
}

} // namespace
} // namespace scaletunneltest
