// The fluid shapers: a smooth bump and animated spikes, their counts and
// bounds, and a bump moulding a string frieze's second layer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/frieze/DataFluid.h"
#include "game/hazards/Bor_FluidShaper_Bump.h"
#include "game/hazards/Bor_FluidShaper_Spikes.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace fluidshapertest {

using namespace ZOK;

// Holds the height that getHeight returns together with the four values it gives through its
// reference arguments.
struct Sample {
    f32 height;
    i32 inRange;
    f32 weight;
    i32 drawMark;
    i32 collisionMark;
};

Sample sample(const FluidShaper& s, f32 x) {
    // The -1 values are ones no test expects back, so an output the shaper leaves unwritten cannot
    // pass for a real 0 or 1.
    Sample out{0.f, -1, -1.f, -1, -1};
    out.height = s.getHeight(x, out.inRange, out.weight, out.drawMark, out.collisionMark);
    return out;
}

TEST(FluidShaper, BaseDefaultsAndReferenceCount) {
    // Made with new because the last release() deletes it; the count starts at 0, so creating a
    // shaper does not hold it.
    Bor_FluidShaper_Bump* bump = new Bor_FluidShaper_Bump();
    EXPECT_EQ(bump->getRadius(), 1.f);
    EXPECT_EQ(bump->getYScale(), 0.4f);
    EXPECT_EQ(bump->getPosition(), 1.5f);
    EXPECT_EQ(bump->getSpeed(), 10.f);
    EXPECT_EQ(bump->getRefCount(), 0);
    // The position moves by speed times time: 1.5 + 10 * 0.5 = 6.5.
    bump->addTimeSlice(0.5f);
    EXPECT_EQ(bump->getPosition(), 6.5f);
    // Only the part of a position along the axis is kept: (3, -2) on the axis (0, 1) gives -2.
    bump->setAxis(Vec2d(0.f, 1.f));
    bump->setPosition(Vec2d(3.f, -2.f));
    EXPECT_EQ(bump->getPosition(), -2.f);
    bump->addRef();
    bump->addRef();
    EXPECT_FALSE(bump->release());
    // The pointer is dead after this call, so nothing may follow that uses it.
    EXPECT_TRUE(bump->release()) << "the last holder deletes it";
}

TEST(FluidShaper, BumpProfile) {
    Bor_FluidShaper_Bump bump;
    bump.setPositionValue(0.f);
    struct Row {
        f32 radius, x;
        i32 inRange;
        f32 weight;
    } rows[] = {
        {1.f, 0.f, 1, 1.f},  {1.f, 1.f, 1, std::exp(-3.f)}, {1.f, -1.f, 1, std::exp(-3.f)}, {1.f, 1.01f, 0, 0.f},
        {0.f, 0.f, 0, 0.f}, // a radius not above 0 covers nothing
        {-1.f, 0.f, 0, 0.f},
    };
    // The range includes the radius itself: at x = 1 the weight is exp(-3), about 0.05, and the
    // height 0.4 * 0.05 = 0.02, while x = 1.01 already gives 0.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "radius " << row.radius << " x " << row.x);
        bump.setRadius(row.radius);
        const Sample s = sample(bump, row.x);
        EXPECT_EQ(s.inRange, row.inRange);
        EXPECT_NEAR(s.weight, row.weight, 1e-5f);
        EXPECT_NEAR(s.height, 0.4f * row.weight, 1e-5f);
        // Radius 0 at x 0 is the case where dividing x by the radius would give 0 / 0.
        EXPECT_FALSE(std::isnan(s.height));
        EXPECT_EQ(s.drawMark, 1) << "marks are given in range or not";
        EXPECT_EQ(s.collisionMark, 1);
    }
    bump.setMarksCollisionLayer(0);
    EXPECT_EQ(sample(bump, 0.f).collisionMark, 0);
}

TEST(FluidShaper, SpikesPartsFromTheRadius) {
    Bor_FluidShaper_Spikes spikes;
    EXPECT_EQ(spikes.getMargin(), 1.f);
    EXPECT_EQ(spikes.getPartCount(), 26u) << "radius 2";
    struct Row {
        f32 radius;
        f32 effective;
        u32 parts;
    } rows[] = {{0.1f, 0.2f, 5}, {-0.1f, 0.2f, 5}, {30.f, 30.f, 256}, {std::nanf(""), 0.2f, 5}, {2.f, 2.f, 26}};
    // Radii below 0.2, negative ones and NaN end at 0.2, and the part count stops at 256. The last
    // row puts the radius back to 2, which the part checks after this loop depend on.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radius);
        spikes.setRadius(row.radius);
        EXPECT_FLOAT_EQ(spikes.getRadius(), row.effective);
        EXPECT_EQ(spikes.getPartCount(), row.parts);
    }
    // Radius 2: parts 0-7 and 18-25 are the ramps.
    for (u32 i = 0; i < 26; ++i) {
        // Eight parts at each end have the lower amplitude and the ten between them the full one.
        const bool ramp = i <= 7 || i >= 18;
        EXPECT_FLOAT_EQ(spikes.getPart(i).m_amplitude, ramp ? 0.7f : 1.f) << i;
    }
    // Weights climb from 0.3 to 0.7 over the first ramp, are 1 just after it, and fall back to 0.3
    // at the last part.
    EXPECT_FLOAT_EQ(spikes.getPart(0).m_weight, 0.3f);
    EXPECT_FLOAT_EQ(spikes.getPart(7).m_weight, 0.7f);
    EXPECT_FLOAT_EQ(spikes.getPart(8).m_weight, 1.f);
    EXPECT_FLOAT_EQ(spikes.getPart(25).m_weight, 0.3f);
    EXPECT_FLOAT_EQ(spikes.getPart(0).m_speed, 1.f);
    EXPECT_FLOAT_EQ(spikes.getPart(25).m_speed, -1.f) << "row 19 of the table";
}

TEST(FluidShaper, SpikesCentreClampMarginAndAnimation) {
    Bor_FluidShaper_Spikes spikes;
    spikes.setPositionValue(0.f);
    // The position 0 lies below the minimum 5, so sampling is centred on 5 while getPosition()
    // still returns 0.
    spikes.setMinPosition(5.f);
    // Centred at 5: radius 2, margin 1.
    EXPECT_EQ(sample(spikes, 1.9f).inRange, 0);
    // 2.5 is 2.5 from the centre: beyond the radius 2 but within radius plus margin, 3. The sample
    // at 1.9 was 3.1 away and so out of range.
    const Sample margin = sample(spikes, 2.5f);
    EXPECT_EQ(margin.inRange, 1) << "inside the margin";
    EXPECT_EQ(margin.drawMark, 0) << "but outside the radius: no mark";
    EXPECT_EQ(margin.collisionMark, 0);
    const Sample inside = sample(spikes, 5.1f);
    EXPECT_EQ(inside.inRange, 1);
    EXPECT_EQ(inside.drawMark, 1);
    EXPECT_EQ(inside.collisionMark, 1);
    EXPECT_GT(inside.weight, 0.f);
    EXPECT_LE(inside.weight, 1.f);
    spikes.setMarksCollisionLayer(0);
    // Switching the collision mark off wins even inside the radius.
    EXPECT_EQ(sample(spikes, 5.1f).collisionMark, 0);
    // A time slice advances both phases by 0.5, whatever dt, and moves nothing.
    const f32 before = sample(spikes, 5.1f).height;
    spikes.addTimeSlice(100.f);
    EXPECT_EQ(spikes.getRipplePhase(), 0.5f);
    EXPECT_EQ(spikes.getPulsePhase(), 0.5f);
    EXPECT_EQ(spikes.getPosition(), 0.f);
    // The same x is sampled before and after, so only the phases can have changed the height.
    EXPECT_NE(sample(spikes, 5.1f).height, before);
    // A huge margin keeps the index in range.
    spikes.setMargin(1e30f);
    // With this margin even 1e20 counts as in range, far more than an integer part index could
    // hold without clamping.
    EXPECT_FALSE(std::isnan(sample(spikes, 1e20f).height));
}

TEST(FluidShaper, ABumpOnAStringsSecondLayerTakesItsHeight) {
    FriezeTestWorld world;
    FriseConfig* c = world.config("fcg/string_bump.fcg", FriseConfig::Build_String);
    c->m_fluidSegmentLength = 0.2f;
    c->m_fluidLayers.resize(2);
    c->m_fluidLayerCount = 2;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setPos(Vec3d(3.f, 0.f, 0.f));
    f.setFriseConfig(Path("fcg/string_bump.fcg"));
    f.forceRecomputeData();
    ASSERT_NE(f.getMeshFluidData(), nullptr);
    Bor_FluidShaper_Bump* bump = new Bor_FluidShaper_Bump();
    bump->setAxis(Vec2d(1.f, 0.f));
    bump->setPosition(Vec2d(8.f, 0.f)); // world: 5 along the string
    // Registered after the data is built, because a rebuild releases the shapers. Layer index 1 is
    // the second layer, and registering takes the one reference that keeps the bump alive.
    f.registerFluidShaper(1, bump);
    EXPECT_EQ(bump->getRefCount(), 1);
    for (int frame = 0; frame < 2; ++frame)
        f.update(1.f / 60.f);
    // Points are 0.2 apart, so index 25 is 5 along the string, under the bump, and index 5 is 1
    // along, 4 away and outside the bump's radius of 1.
    const EdgeFluid& e = f.getMeshFluidData()->m_edgeFluids[0];
    EXPECT_NEAR(e.m_heights[1][25].y, 0.4f, 0.01f) << "the bump's height where it stands";
    EXPECT_NEAR(e.m_heights[1][5].y, 0.f, 0.01f) << "nothing far from it";
    EXPECT_EQ(e.m_stampA[25], 1u);
    EXPECT_EQ(e.m_stampA[5], 0u);
    EXPECT_EQ(e.m_heights[0][25].y, 0.5f) << "layer 0 untouched";
    // The bump pointer must not be used past this line.
    f.forceRecomputeData(); // the rebuild releases (and deletes) it
}

} // namespace fluidshapertest
