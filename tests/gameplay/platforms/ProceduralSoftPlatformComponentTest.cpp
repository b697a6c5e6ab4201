// The self-drawn soft platform: the chain laid from the end offset, the
// body counts and their bad spacings, the settling at load, the curve
// through the bodies with its handles, the packed cap colour and the
// instance and template records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PolylineTestSupport.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/platforms/SoftPlatform.h"
#include "gameplay/platforms/SwingSoftPlatform.h"
#include "support/Bytes.h"

namespace proceduralsoftplatformtest {

using namespace ZOK;

// Builds a chain of physics bodies from an actor to an end offset and checks its layout, rest
// state, drawn curve and stored form. Tests that need other settings change the shared template
// first, then call the loader, because the number of bodies and the kind of platform are fixed
// while the actor loads. The results are read back from the soft platform and from the Bezier
// curve that each update refits to the bodies. The packing and record tests need no loaded actor.
class ProceduralSoftPlatformTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        m_owner->setLocalInitialRot(0.f); // placed at the origin, not turned
    }
    // The instance fields and the template must be in place before onActorLoaded, which lays the
    // chain from them. onBecomeActive is left to the test, so the bodies start outside the physics
    // world.
    ProceduralSoftPlatformComponent* load(const Vec3d& endOffset, i32 presimulate = 0) {
        auto* c = static_cast<ProceduralSoftPlatformComponent*>(m_tpl.createComponent());
        c->m_endOffset = endOffset;
        c->m_presimulate = presimulate;
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    ProceduralSoftPlatformComponent_Template m_tpl;
};

TEST_F(ProceduralSoftPlatformTest, TenUnitsGiveTenBodiesWithTheLastLinkStretchedToTheEnd) {
    ProceduralSoftPlatformComponent* c = load(Vec3d(10.f, 0.f, 0.f));
    const SoftPlatform* p = c->getSoftPlatform();
    ASSERT_NE(p, nullptr);
    // The count is length x ratio / spacing, here 10 x 1 / 1.
    ASSERT_EQ(p->getBodyCount(), 10u);
    EXPECT_EQ(c->getCurve().getPointCount(), 10u);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_NEAR(p->getBody(i)->getPos().x, f32(i), 1e-5f);
    // Even steps would put body 9 at x = 9. It is placed on the end offset instead, so the last
    // gap is 2 units wide.
    EXPECT_NEAR(p->getBody(9)->getPos().x, 10.f, 1e-5f);
    EXPECT_EQ(p->getBody(0)->isStatic(), 1);
    EXPECT_EQ(p->getBody(9)->isStatic(), 1);
    EXPECT_EQ(p->getBody(5)->isStatic(), 0);
    ASSERT_EQ(p->getConstraints().size(), 9u);
    // The rest length stays at the spacing of 1 although the two bodies lie 2 apart, so this link
    // starts under tension.
    EXPECT_NEAR(p->getConstraints()[8].m_constraint->getLength(), 1.f, 1e-5f);
    // Settled at load only when asked, and out of the world until active.
    EXPECT_EQ(p->getBody(5)->getPos().y, 0.f);
    EXPECT_EQ(p->isPhysicsRegistered(), 0);
    EXPECT_NE(p->getPolyline(), nullptr); // usePolyline defaults to 1
    c->onBecomeActive();
    EXPECT_EQ(p->isPhysicsRegistered(), 1);
}

TEST_F(ProceduralSoftPlatformTest, AFreeEndHangsAndASwingTemplateMakesARope) {
    m_tpl.m_freeEnd = 1;
    m_tpl.m_isSwing = 1;
    ProceduralSoftPlatformComponent* c = load(Vec3d(0.f, -4.f, 0.f));
    const SoftPlatform* p = c->getSoftPlatform();
    ASSERT_EQ(p->getBodyCount(), 4u);
    EXPECT_EQ(p->getBody(0)->isStatic(), 1);
    EXPECT_EQ(p->getBody(3)->isStatic(), 0);
    // The cast is unchecked. It is valid only because m_isSwing was set before load; with a plain
    // platform it would be undefined behaviour.
    const SwingSoftPlatform* rope = static_cast<const SwingSoftPlatform*>(p);
    EXPECT_EQ(rope->getAnchorIndex(), 0u);
    EXPECT_EQ(rope->getFreeEndIndex(), 3u);
}

TEST_F(ProceduralSoftPlatformTest, BodyCountsForSpacingsAndBadValues) {
    // The quotient is cut down to a whole number: 0.5 x 1 / 1 gives 0 bodies, not 1. The last
    // three rows matter because converting an infinite, too large or NaN float to an integer is
    // undefined in C++, so they have to be caught before the conversion.
    struct Row {
        const char* name;
        f32 length, ratio, spacing;
        u32 count;
    } rows[] = {
        {"one per unit", 10.f, 1.f, 1.f, 10u},
        {"half spacing", 10.f, 1.f, 0.5f, 20u},
        {"ratio 2", 10.f, 2.f, 1.f, 20u},
        {"shorter than the spacing", 0.5f, 1.f, 1.f, 0u},
        {"spacing 0", 10.f, 1.f, 0.f, 0u},
        {"negative spacing", 10.f, 1.f, -1.f, 0u},
        {"not finite", 10.f, std::numeric_limits<f32>::infinity(), 1.f, 0u},
        {"past 32 bits", 1e30f, 1.f, 1e-10f, 0u},
        {"NaN", std::numeric_limits<f32>::quiet_NaN(), 1.f, 1.f, 0u},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ProceduralSoftPlatformComponent::computeBodyCount(r.length, r.ratio, r.spacing), r.count) << r.name;
    // A spacing of 0 builds nothing, and its update does nothing.
    m_tpl.m_spacing = 0.f;
    ProceduralSoftPlatformComponent* c = load(Vec3d(10.f, 0.f, 0.f));
    // The platform object still exists with no bodies, so callers may use the pointer but must not
    // index a body.
    EXPECT_EQ(c->getSoftPlatform()->getBodyCount(), 0u);
    c->Update(1.f / 60.f);
    c->Draw();
    EXPECT_EQ(c->getCurve().getEdgeCount(), 0u);
}

TEST_F(ProceduralSoftPlatformTest, ALongerChainSettlesIntoASagAtLoad) {
    m_tpl.m_lengthRatio = 1.2f; // 12 links of 1 over a span of 10
    ProceduralSoftPlatformComponent* c = load(Vec3d(10.f, 0.f, 0.f), 1);
    const SoftPlatform* p = c->getSoftPlatform();
    ASSERT_EQ(p->getBodyCount(), 12u);
    // No update has run in this test, so the drop of the middle body comes from the settling
    // inside load.
    EXPECT_LT(p->getBody(6)->getPos().y, -1.f);
    // The sag is positive downwards, the opposite sign to the body's y.
    EXPECT_GT(c->getSag(), 1.f);
    EXPECT_NEAR(p->getBody(11)->getPos().x, 10.f, 1e-4f); // the far end stays pinned
    EXPECT_EQ(p->isPhysicsRegistered(), 0);
}

TEST_F(ProceduralSoftPlatformTest, TheCurveRunsThroughTheBodiesWithMeanTangentsAndShortHandles) {
    m_tpl.m_freeEnd = 1;
    ProceduralSoftPlatformComponent* c = load(Vec3d(3.f, 0.f, 0.f));
    SoftPlatform* p = c->getSoftPlatform();
    ASSERT_EQ(p->getBodyCount(), 3u);
    p->getBody(1)->setPos(Vec2d(1.f, 0.f));
    p->getBody(2)->setPos(Vec2d(1.f, 3.f));
    // A time step of 0 refits the curve to the bodies just moved by hand. They now stand at (0,
    // 0), (1, 0) and (1, 3), which gives links of length 1 and 3.
    c->Update(0.f);
    const BezierCurve& curve = c->getCurve();
    ASSERT_EQ(curve.getPointCount(), 3u);
    ASSERT_EQ(curve.getEdgeCount(), 2u);
    // Body 0: along the first link, half its length (0.5).
    EXPECT_NEAR(curve.m_points[0].m_tangentOut.x, 0.5f, 1e-5f);
    // Body 1, where the chain bends: the mean of (1, 0) and (0, 1), r = min(1.5, 1).
    const f32 h = std::sqrt(0.5f);
    // Tangents are stored as points, not as offsets from the body. The mean direction is
    // normalised to (0.7071, 0.7071), so with a handle of 1 the outgoing point is (1.7071, 0.7071)
    // and the incoming x is 0.2929.
    EXPECT_NEAR(curve.m_points[1].m_tangentOut.x, 1.f + h, 1e-5f);
    EXPECT_NEAR(curve.m_points[1].m_tangentOut.y, h, 1e-5f);
    EXPECT_NEAR(curve.m_points[1].m_tangentIn.x, 1.f - h, 1e-5f);
    // The last body takes the last direction and length.
    EXPECT_NEAR(curve.m_points[2].m_tangentIn.y, 2.f, 1e-5f);
    // The body is at y = 3 and the handle is still 1, giving 2 and 4. Half of the last link would
    // have given 1.5 and 4.5.
    EXPECT_NEAR(curve.m_points[2].m_tangentOut.y, 4.f, 1e-5f);
    // One point: no edge.
    Actor other;
    other.setLocalInitialRot(0.f);
    auto* single = static_cast<ProceduralSoftPlatformComponent*>(m_tpl.createComponent());
    // A length of 1 at spacing 1 yields a single body, the smallest chain that is not empty.
    single->m_endOffset = Vec3d(1.f, 0.f, 0.f);
    single->setTemplate(&m_tpl);
    other.addComponent(single);
    single->onActorLoaded(Pickable::HotReloadType(0));
    single->Update(0.f);
    EXPECT_EQ(single->getCurve().getPointCount(), 1u);
    EXPECT_EQ(single->getCurve().getEdgeCount(), 0u);
}

TEST_F(ProceduralSoftPlatformTest, CapColoursArePackedRedFirst) {
    // Channels are clamped to 0..1, scaled by 255 and cut down, with red in the highest byte and
    // alpha in the lowest. So 0.5 becomes 127.5, then 0x7F, and an alpha of 2 becomes 0xFF.
    EXPECT_EQ(ProceduralSoftPlatformComponent::packColor(Color(1.f, 0.5f, 0.f, 2.f)), 0xFF7F00FFu);
    // 0.25 x 255 is 63.75, which is stored as 0x3F; rounding to nearest would give 0x40.
    EXPECT_EQ(ProceduralSoftPlatformComponent::packColor(Color(-1.f, 0.f, 1.f, 0.25f)), 0x0000FF3Fu);
}

TEST_F(ProceduralSoftPlatformTest, InstanceAndTemplateRecordsRoundTrip) {
    ProceduralSoftPlatformComponent a;
    a.m_endOffset = Vec3d(4.f, -1.f, 0.5f);
    a.m_drawStartCap = 0;
    a.m_presimulate = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(a);
    ProceduralSoftPlatformComponent b;
    ASSERT_FALSE(testsupport::readRecord(b, bytes).failed);
    EXPECT_EQ(b.m_endOffset.x, 4.f);
    EXPECT_EQ(b.m_endOffset.z, 0.5f);
    EXPECT_EQ(b.m_drawStartCap, 0);
    // This switch was never set above, so the 1 is its default.
    EXPECT_EQ(b.m_drawEndCap, 1);
    EXPECT_EQ(b.m_presimulate, 1);
    // The last 28 bytes: the offset and the three switches.
    ASSERT_GE(bytes.size(), 28u);
    // The switches are big-endian 32-bit words that end the record in the order start cap, end
    // cap, presimulate. Reordering them would break these offsets.
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 12), 0u);

    ProceduralSoftPlatformComponent_Template t;
    t.m_isSwing = 1;
    t.m_spacing = 0.25f;
    t.m_edgeSampleCount = 7;
    t.m_curveRenderer.m_midWidth = 3.f;
    t.m_endTexture = Path("world/demo/cap.tga");
    const testsupport::Bytes tb = testsupport::writeRecord(t);
    EXPECT_EQ(testsupport::be32At(tb, 0), 1u); // isSwing first: no graphic fields before it
    EXPECT_EQ(testsupport::be32At(tb, tb.size() - 4), 7u);
    ProceduralSoftPlatformComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, tb).failed);
    EXPECT_EQ(back.m_isSwing, 1);
    EXPECT_EQ(back.m_spacing, 0.25f);
    // Not set above either: the default limit of one full turn, in radians, has to survive the
    // trip.
    EXPECT_EQ(back.m_maxAngle.ToRadians(), 6.2831855f);
    EXPECT_EQ(back.m_curveRenderer.m_midWidth, 3.f);
    EXPECT_EQ(back.m_endTexture, Path("world/demo/cap.tga"));
    // Comparing the rewritten bytes also covers the written fields that have no check of their
    // own.
    EXPECT_EQ(testsupport::writeRecord(back), tb);
    // Cut short: the read fails.
    const testsupport::Bytes cut(tb.begin(), tb.begin() + long(tb.size() / 2));
    ProceduralSoftPlatformComponent_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

} // namespace proceduralsoftplatformtest
