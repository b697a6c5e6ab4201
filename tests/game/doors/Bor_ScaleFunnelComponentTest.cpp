// The scale funnel: transit times at speeds, the slide to the entry point,
// the leaving event with the scale and the bounce along the axis, the axis
// and wind-tunnel answer at angles, who is taken, the removal that shows and
// releases, the zero divisors and the shape's capacity.
#include "game/doors/Bor_ScaleFunnelComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/ScaleDoorsTestSupport.h"

namespace scalefunneltest {
namespace {

using namespace ZOK;
using scaledoorstest::ScalePlayersFixture;

// Entry lies inside the 2x2 square and a little above its middle, so a slide that starts at y 0
// changes both coordinates. Exit lies 2 beyond the right side. It must not be the zero vector,
// which the funnel takes as having no exit point.
const Vec2d Entry(0.5f, 0.1f);
const Vec2d Exit(3.f, 0.f);

class ScaleFunnelTest : public ScalePlayersFixture {
protected:
    // A 2x2 funnel at the origin with its entry inside and exit beside it.
    // Each on an actor of its own.
    Bor_ScaleFunnelComponent& funnel(int flipped = 0, f32 angle = 0.f) {
        // A new actor is appended per call and the older funnels live on until the test ends.
        // Holding them by unique_ptr keeps their addresses when the vector grows; funnelActor()
        // and m_funnel mean the newest one.
        m_funnels.push_back(std::make_unique<Actor>());
        Actor& a = funnelActor();
        // Angle and flip are set before the component is loaded, and tests that change m_tpl do so
        // before calling funnel(), so that loading sees the final values.
        a.setAngle(angle);
        a.setFlipped(flipped);
        m_funnel = zoktest::addLoadedComponent<Bor_ScaleFunnelComponent>(a, m_tpl);
        const Vec2d square[] = {Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)};
        // The shape and both points are handed over after loading, in place of polylines named by
        // the template.
        m_funnel->setShapePoints(square, 4);
        m_funnel->setEntryExit(Entry, Exit);
        return *m_funnel;
    }
    Actor& funnelActor() { return *m_funnels.back(); }
    Bor_ScaleFunnelComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_funnels;
    Bor_ScaleFunnelComponent* m_funnel = nullptr;
};

TEST(Bor_ScaleFunnelTimeTest, TheTransitTimeFollowsTheSpeed) {
    struct Row {
        const char* name;
        f32 floor, blend, fast;
        f32 speed;
        f32 time;
    };
    // The expected times fit floor * blend + (1 - blend) * (1 - r), where r is |speed| / fast held
    // to at most 1. Walking at 2: r is 0.4, so 0.1 + 0.5 * 0.6 = 0.4. Standing gives 0.1 + 0.5 =
    // 0.6, and from the shortest speed's value upwards 0.1 remains.
    const Row rows[] = {
        {"standing", 0.2f, 0.5f, 5.f, 0.f, 0.6f},
        {"walking at 2", 0.2f, 0.5f, 5.f, 2.f, 0.4f},
        {"at the shortest speed", 0.2f, 0.5f, 5.f, 5.f, 0.1f},
        {"faster than that", 0.2f, 0.5f, 5.f, 12.f, 0.1f},
        {"backwards at 2", 0.2f, 0.5f, 5.f, -2.f, 0.4f},
        {"a shortest speed of 0 counts as fast", 0.2f, 0.5f, 0.f, 0.f, 0.1f},
        {"no time at all", 0.f, 1.f, 5.f, 0.f, 0.f},
    };
    for (const Row& row : rows) {
        Bor_ScaleFunnelComponent_Template tpl;
        tpl.m_timeFloor = row.floor;
        tpl.m_timeBlend = row.blend;
        tpl.m_fastSpeed = row.fast;
        const f32 t = Bor_ScaleFunnelComponent::transitTime(tpl, row.speed);
        EXPECT_NEAR(t, row.time, 1e-6f) << row.name;
        // Standing with a shortest speed of 0 would make the ratio 0/0; the row expects it to
        // count as 1 instead.
        EXPECT_FALSE(std::isnan(t)) << row.name;
    }
}

// Entering: hidden (the entering event with the scale and the exit), slid
// from its place to the entry point, half-way at half time; leaving: the
// event with the scale, the bounce of type 5 along the axis from the exit;
// dropped one update later.
TEST_F(ScaleFunnelTest, APlayerIsTakenSlidToTheEntryAndBouncedOutOfTheExit) {
    Bor_ScaleFunnelComponent& f = funnel();
    // The centre starts 0.2 outside the square's left side and is still taken, so the check goes
    // by more than the player's centre point.
    Actor& p = player(0, Vec2d(-1.2f, 0.f));
    log(0).speed = Vec2d(2.f, 0.f); // 0.4 s
    f.checkTrigger();
    ASSERT_EQ(f.getTransit().size(), 1u);
    EXPECT_NEAR(f.getTransit()[0].m_duration, 0.4f, 1e-6f);
    ASSERT_EQ(log(0).funnel.size(), 1u);
    EXPECT_EQ(log(0).funnel[0].m_value, 1);
    EXPECT_FLOAT_EQ(log(0).funnel[0].m_float, 0.5f);
    EXPECT_EQ(log(0).funnel[0].m_position, Exit);
    EXPECT_EQ(log(0).funnel[0].getSender(), funnelActor().getRef());

    // No update runs between the two checks, so the player is still in transit and must not get a
    // second record or a second entering event.
    f.checkTrigger();
    EXPECT_EQ(f.getTransit().size(), 1u) << "never taken twice at once";

    f.updateTransforming(0.2f);
    ASSERT_EQ(log(0).teleports.size(), 1u);
    // Half of the 0.4 s has passed, so the expected place is the middle between (-1.2, 0) and
    // (0.5, 0.1), which is (-0.35, 0.05).
    const Vec2d half = Entry + (Vec2d(-1.2f, 0.f) - Entry) * 0.5f;
    EXPECT_NEAR(log(0).teleports[0].x, half.x, 1e-5f);
    EXPECT_NEAR(log(0).teleports[0].y, half.y, 1e-5f);

    // The total of 0.5 s overshoots the 0.4 s trip. The slide has to stop at the entry rather than
    // run past it, and the same update also sends the leaving event and the bounce.
    f.updateTransforming(0.3f);
    EXPECT_NEAR(log(0).teleports.back().x, Entry.x, 1e-6f) << "at the entry when the time is up";
    ASSERT_EQ(log(0).funnel.size(), 2u);
    EXPECT_EQ(log(0).funnel[1].m_value, 0);
    EXPECT_FLOAT_EQ(log(0).funnel[1].m_float, 0.5f);
    ASSERT_EQ(log(0).bounces.size(), 1u);
    EXPECT_EQ(log(0).bounces[0].m_bounceType, 5);
    EXPECT_EQ(log(0).bounces[0].m_direction, Vec2d(1.f, 0.f));
    EXPECT_FLOAT_EQ(log(0).bounces[0].m_forceFactor, 1.f);
    EXPECT_EQ(log(0).bounces[0].getPos(), Exit);
    EXPECT_FLOAT_EQ(p.getScale().x, 0.5f) << "the player took the scale";

    EXPECT_EQ(f.getTransit().size(), 1u) << "it stays one update after leaving";
    f.updateTransforming(1.f / 60.f);
    EXPECT_EQ(f.getTransit().size(), 0u);
}

// A transit of no time, and a shortest speed of 0, end at the entry point
// at once, never at a point that is no number.
TEST_F(ScaleFunnelTest, ZeroDivisorsEndTheTripAtOnce) {
    struct Row {
        const char* name;
        f32 floor, blend, fast;
    };
    const Row rows[] = {{"duration 0", 0.f, 1.f, 5.f}, {"shortest speed 0", 0.2f, 0.5f, 0.f}};
    // Each row takes a slot of its own. As player() runs once per row, the slot is also the index
    // of that row's log, which starts empty.
    u32 slot = 0;
    for (const Row& row : rows) {
        m_tpl.m_timeFloor = row.floor;
        m_tpl.m_timeBlend = row.blend;
        m_tpl.m_fastSpeed = row.fast;
        Bor_ScaleFunnelComponent& f = funnel();
        player(slot, Vec2d(-1.2f, 0.f));
        f.checkTrigger();
        // With a shortest speed of 0 the trip takes 0.2 * 0.5 = 0.1 s, so this step equals the
        // duration exactly and must already count as finished. The row of no duration ends with
        // whatever step is given.
        f.updateTransforming(row.fast == 0.f ? 0.1f : 1.f / 60.f);
        ASSERT_FALSE(log(slot).teleports.empty()) << row.name;
        EXPECT_FALSE(std::isnan(log(slot).teleports[0].x)) << row.name;
        EXPECT_NEAR(log(slot).teleports.back().x, Entry.x, 1e-6f) << row.name;
        EXPECT_EQ(log(slot).funnel.size(), 2u) << row.name << ": in and out";
        game().getPlayer(slot)->setActive(0);
        ++slot;
    }
}

TEST_F(ScaleFunnelTest, WhoIsTaken) {
    struct Row {
        const char* name;
        f32 target;
        f32 scale;
        Vec3d pos;
        bool taken;
    };
    // Equal scales alone do not keep a player out: 0.5 into 0.5 is taken, while 1 into 1 is not.
    // Every other row at the right place and depth is taken.
    const Row rows[] = {
        {"a player at full size", 0.5f, 1.f, Vec3d(0.8f, 0.f, 0.f), true},
        {"a shrunk player into a 0.5 funnel again", 0.5f, 0.5f, Vec3d(0.8f, 0.f, 0.f), true},
        {"a shrunk player into a funnel of 1", 1.f, 0.5f, Vec3d(0.8f, 0.f, 0.f), true},
        {"a full-size player into a funnel of 1", 1.f, 1.f, Vec3d(0.8f, 0.f, 0.f), false},
        {"away from the shape", 0.5f, 1.f, Vec3d(4.f, 0.f, 0.f), false},
        {"another depth layer", 0.5f, 1.f, Vec3d(0.8f, 0.f, 2.f), false},
    };
    for (const Row& row : rows) {
        m_tpl.m_scale = row.target;
        Bor_ScaleFunnelComponent& f = funnel();
        // The origin is inside the shape, so the player has to be moved to the row's place before
        // the check runs.
        Actor& p = player(0, Vec2d());
        p.setScale(Vec2d(row.scale, row.scale));
        placeAt(p, row.pos);
        f.checkTrigger();
        EXPECT_EQ(f.getTransit().size(), row.taken ? 1u : 0u) << row.name;
    }

    // Without its exit point the funnel takes nobody.
    Bor_ScaleFunnelComponent& f = funnel();
    // A zero vector stands for a missing exit. The template's scale is still 0.5 from the last row
    // and the position is one that was taken above, which leaves the exit as the reason for the
    // refusal.
    f.setEntryExit(Entry, Vec2d());
    player(0, Vec2d(0.8f, 0.f));
    f.checkTrigger();
    EXPECT_EQ(f.getTransit().size(), 0u) << "no exit point";
}

TEST_F(ScaleFunnelTest, TheAxisAndTheWindTunnelTurnAndFlip) {
    struct Row {
        const char* name;
        int flipped;
        f32 angle;
        Vec2d axis;
    };
    // The flip turns the local axis round before the angle is applied: a flipped quarter turn
    // gives (0, -1). Mirroring the world's x after turning would leave it at (0, 1).
    const Row rows[] = {
        {"plain", 0, 0.f, Vec2d(1.f, 0.f)},
        {"flipped", 1, 0.f, Vec2d(-1.f, 0.f)},
        {"a quarter turn", 0, MTH_PIBY2, Vec2d(0.f, 1.f)},
        {"a quarter turn, flipped", 1, MTH_PIBY2, Vec2d(0.f, -1.f)},
    };
    for (const Row& row : rows) {
        Bor_ScaleFunnelComponent& f = funnel(row.flipped, row.angle);
        EXPECT_NEAR(f.getAxis().x, row.axis.x, 1e-6f) << row.name;
        EXPECT_NEAR(f.getAxis().y, row.axis.y, 1e-6f) << row.name;
        Bor_EventQueryWindTunnelInfo query;
        funnelActor().onEvent(&query);
        EXPECT_EQ(query.m_tunnel, 1) << row.name;
        // The exit is a world point, so neither angle nor flip moves it. Only the far end follows
        // the axis, by the default wind length of 4: (7, 0) when plain, (-1, 0) when flipped and
        // (3, 4) after a quarter turn.
        EXPECT_EQ(query.m_first, Exit) << row.name;
        EXPECT_NEAR(query.m_second.x, Exit.x + row.axis.x * 4.f, 1e-5f) << row.name;
        EXPECT_NEAR(query.m_second.y, Exit.y + row.axis.y * 4.f, 1e-5f) << row.name;

        // The bounce out goes the same way.
        Actor& p = player(0, Vec2d(0.8f, 0.f));
        f.checkTrigger();
        // One second is longer than the 0.6 s that the default template allows at most, so a
        // single update finishes the trip.
        f.updateTransforming(1.f);
        // Slot 0 is filled anew in every row and each new player adds a log, so this row's log is
        // the last one and not log(0).
        const u32 last = u32(m_logs.size() - 1);
        ASSERT_EQ(log(last).bounces.size(), 1u) << row.name;
        EXPECT_NEAR(log(last).bounces[0].m_direction.x, row.axis.x, 1e-6f) << row.name;
        EXPECT_NEAR(log(last).bounces[0].m_direction.y, row.axis.y, 1e-6f) << row.name;
        // The bounce carries the actor's own angle, not the angle of its direction: when flipped,
        // the direction is (-1, 0) while the angle stays 0.
        EXPECT_FLOAT_EQ(log(last).bounces[0].getAngle(), row.angle) << row.name;
        (void)p;
    }
}

TEST_F(ScaleFunnelTest, RemovingTheFunnelShowsAndReleasesThePlayersInTransit) {
    Bor_ScaleFunnelComponent& f = funnel();
    player(0, Vec2d(0.8f, 0.f));
    f.checkTrigger();
    ASSERT_EQ(f.getTransit().size(), 1u);
    // The player was hidden on entering and no update will run for it again, so the removal itself
    // has to show and release it, once each.
    f.onActorClearComponents();
    EXPECT_EQ(f.getTransit().size(), 0u);
    EXPECT_EQ(log(0).shows, 1);
    EXPECT_EQ(log(0).releases, 1);
}

TEST_F(ScaleFunnelTest, APlayerWhoseActorIsGoneIsDroppedWithoutLeaving) {
    Bor_ScaleFunnelComponent& f = funnel();
    player(0, Vec2d(0.8f, 0.f));
    f.checkTrigger();
    ASSERT_EQ(f.getTransit().size(), 1u);
    // The game's player lets go of the actor before the actor is destroyed below. The log is held
    // apart from the actor and can still be read afterwards.
    game().getPlayer(0)->setCurrentActor(ObjectRef());
    // Gone: the record is dropped, no leaving event.
    m_players[0].reset();
    // The step is long enough to finish a normal trip, which would send a second event and keep
    // the record for one more update. Here the record goes at once and the entering event stays
    // the only one.
    f.updateTransforming(1.f);
    EXPECT_EQ(f.getTransit().size(), 0u);
    EXPECT_EQ(log(0).funnel.size(), 1u);
}

TEST_F(ScaleFunnelTest, TheShapeKeepsAtMostThirtyTwoPoints) {
    Bor_ScaleFunnelComponent& f = funnel();
    Vec2d many[40];
    // The last angle is 39 * 0.15 = 5.85, less than a full turn, so the 40 points are all
    // different and none is dropped for being a duplicate.
    for (u32 i = 0; i < 40; ++i)
        many[i] = Vec2d(std::cos(f32(i) * 0.15f), std::sin(f32(i) * 0.15f));
    f.setShapePoints(many, 40);
    EXPECT_EQ(f.getShape().getVertexCount(), u32(Bor_ScaleFunnelComponent::MaxShapePoints));
}

TEST(Bor_ScaleFunnelTemplateTest, TheRecordIsFiveFloatsThenThreeNames) {
    // The tests above that leave m_tpl alone rely on these defaults for their expected times,
    // scale and wind length.
    Bor_ScaleFunnelComponent_Template defaults;
    EXPECT_FLOAT_EQ(defaults.m_scale, 0.5f);
    EXPECT_FLOAT_EQ(defaults.m_timeFloor, 0.2f);
    EXPECT_FLOAT_EQ(defaults.m_timeBlend, 0.5f);
    EXPECT_FLOAT_EQ(defaults.m_fastSpeed, 5.f);
    EXPECT_FLOAT_EQ(defaults.m_windLength, 4.f);

    Bor_ScaleFunnelComponent_Template tpl;
    tpl.m_scale = 1.f;
    tpl.m_windLength = 2.f;
    // Three different names, so that a wrong order in the record would show.
    tpl.m_shapePolyline = StringID(0x11111111u);
    tpl.m_entryPolyline = StringID(0x22222222u);
    tpl.m_exitPolyline = StringID(0x33333333u);
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_ScaleFunnelComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_FLOAT_EQ(back.m_scale, 1.f);
    EXPECT_FLOAT_EQ(back.m_windLength, 2.f);
    EXPECT_EQ(back.m_exitPolyline, StringID(0x33333333u));
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 0x33333333u) << "the last name ends the record";

    // Six bytes less removes the last name and cuts into the one before it, and the read has to
    // report that.
    Bor_ScaleFunnelComponent_Template truncated;
    EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - 6).failed);
}

} // namespace
} // namespace scalefunneltest
