// Curves by distance: one straight segment against t = d / L, a lookup past
// the end, one and zero nodes, coincident control points, the flipped
// actor's mirror about the initial position; the curve follower once, in a
// loop, waiting for an activation, and without a curve; the Bezier curve's
// box.
#include "gameplay/sequence/CurveComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventActivate.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/CurveFollowerComponent.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace curvetest {
namespace {

using namespace ZOK;

class CurveTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_owner->setLocalInitialRot(0.f);
    }
    // A loaded curve of nodes on its own actor at `at`.
    CurveComponent* curve(std::initializer_list<CurveComponent::TrajectoryNode> nodes, Vec3d at = Vec3d()) {
        m_owner->setPos(at);
        m_owner->setWorldInitialPos(at);
        auto* c = new CurveComponent();
        c->setTemplate(&m_curveTpl);
        for (const CurveComponent::TrajectoryNode& n : nodes)
            c->getNodes().push_back(n);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    // A straight node: its control points on the line through it.
    static CurveComponent::TrajectoryNode on(f32 x) {
        return CurveComponent::TrajectoryNode(Vec3d(x, 0.f, 0.f), Vec3d(x - 1.f, 0.f, 0.f), Vec3d(x + 1.f, 0.f, 0.f));
    }
    CurveFollowerComponent* follower(f32 speed, int loop) {
        m_followerTpl.m_speed = speed;
        m_followerTpl.m_loop = loop;
        auto* f = new CurveFollowerComponent();
        f->setTemplate(&m_followerTpl);
        m_owner->addComponent(f);
        f->onActorLoaded(Pickable::HotReload_None);
        return f;
    }

    CurveComponent_Template m_curveTpl;
    CurveFollowerComponent_Template m_followerTpl;
};

TEST_F(CurveTest, AStraightSegmentGivesPositionsByDistance) {
    CurveComponent* c = curve({on(0.f), on(10.f)});
    EXPECT_NEAR(c->getTotalLength(), 10.f, 1e-3f);
    ASSERT_EQ(c->getNodes()[0].m_table.size(), CurveComponent::TableSize);
    // Within one table step of t = d / L (the handles are not a third of
    // the way, so the parameter is not the distance's share).
    const Vec3d mid = c->getPosAtDist(5.f);
    EXPECT_NEAR(mid.x, 5.f, 0.1f);
    EXPECT_NEAR(c->getPosAtDist(2.5f).x, 2.5f, 0.1f);
    EXPECT_NEAR(c->getPosAtDist(12.f).x, 9.99f, 1e-2f) << "past the end: just before it";
    Vec3d pos, tangent;
    u32 seg = 7;
    f32 t = -1.f;
    ASSERT_TRUE(c->getPosAndIndexSegAtDist(5.f, pos, tangent, seg, t));
    EXPECT_EQ(seg, 0u);
    EXPECT_NEAR(t, 0.5f, 0.01f);
    EXPECT_GT(tangent.x, 0.f);
    EXPECT_NEAR(tangent.y, 0.f, 1e-5f);
}

TEST_F(CurveTest, FewerThanTwoNodesGiveNoPositionAndCoincidentPointsNoDivision) {
    struct Row {
        const char* name;
        std::vector<CurveComponent::TrajectoryNode> nodes;
    };
    const Vec3d p(3.f, 4.f, 0.f);
    const Row rows[] = {
        {"none", {}},
        {"one", {on(2.f)}},
    };
    for (const Row& r : rows) {
        auto* c = new CurveComponent();
        for (const auto& n : r.nodes)
            c->getNodes().push_back(n);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        EXPECT_EQ(c->getTotalLength(), 0.f) << r.name;
        Vec3d pos(9.f, 9.f, 9.f), tangent;
        u32 seg = 5;
        f32 t = 5.f;
        EXPECT_FALSE(c->getPosAndIndexSegAtDist(1.f, pos, tangent, seg, t)) << r.name;
        EXPECT_EQ(pos, Vec3d(9.f, 9.f, 9.f)) << r.name << ": untouched";
        EXPECT_EQ(seg, 5u) << r.name;
        EXPECT_EQ(c->getPosAtDist(1.f), Vec3d()) << r.name;
    }
    // Every control point at one place: a curve of no length, at its point.
    CurveComponent* still = curve({CurveComponent::TrajectoryNode(p, p, p), CurveComponent::TrajectoryNode(p, p, p)});
    EXPECT_NEAR(still->getTotalLength(), 0.f, 1e-4f);
    const Vec3d at = still->getPosAtDist(0.5f);
    EXPECT_TRUE(std::isfinite(at.x));
    EXPECT_NEAR(at.x, 3.f, 1e-5f);
}

TEST_F(CurveTest, AFlippedActorMirrorsLaterPositionsAboutItsInitialPosition) {
    CurveComponent* c = curve({on(0.f), on(10.f)}, Vec3d(5.f, 1.f, 0.f));
    const Vec3d before = c->getPos(0.25f, 0);
    m_owner->setFlipped(1);
    const Vec3d after = c->getPos(0.25f, 0);
    EXPECT_NEAR(after.x - 5.f, -(before.x - 5.f), 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
    EXPECT_NEAR(c->getTotalLength(), 10.f, 1e-3f) << "the tables keep their load-time values";
    EXPECT_LT(c->getTangent(0.5f, 0).x, 0.f) << "directions mirror too";
}

TEST_F(CurveTest, TheFollowerRunsOnceOrInALoopAndWaitsWhenAskedTo) {
    curve({on(0.f), on(10.f)});
    CurveFollowerComponent* f = follower(4.f, 1);
    f->onBecomeActive();
    ASSERT_TRUE(f->isRunning());
    f->Update(1.f);
    f->Update(1.f);
    EXPECT_NEAR(m_owner->getPos().x, 8.f, 0.1f);
    f->Update(1.f); // 12 passes 10: back to the start, no remainder
    EXPECT_EQ(f->getDistance(), 0.f);
    EXPECT_NEAR(m_owner->getPos().x, 0.f, 0.1f);

    m_followerTpl.m_loop = 0;
    f->start();
    f->Update(2.f);
    f->Update(2.f); // 16 > 10: stops where it was
    EXPECT_FALSE(f->isRunning());
    EXPECT_EQ(f->getDistance(), 8.f);
    f->Update(1.f);
    EXPECT_EQ(f->getDistance(), 8.f);

    // An activation with flag 0 before becoming active: it waits.
    CurveFollowerComponent* waiting = follower(1.f, 0);
    EventActivate off;
    off.setActivate(0);
    waiting->onEvent(&off);
    waiting->onBecomeActive();
    EXPECT_FALSE(waiting->isRunning());
    EventActivate on;
    on.setActivate(1);
    waiting->onEvent(&on);
    EXPECT_TRUE(waiting->isRunning());
}

TEST_F(CurveTest, AFollowerWithoutACurveDoesNothing) {
    CurveFollowerComponent* f = follower(1.f, 1);
    EXPECT_EQ(f->getCurve(), nullptr);
    f->onBecomeActive();
    m_owner->setPos(Vec3d(1.f, 2.f, 0.f));
    f->Update(1.f);
    EXPECT_EQ(m_owner->getPos(), Vec3d(1.f, 2.f, 0.f));
}

TEST_F(CurveTest, TheBezierCurveGrowsTheActorBoxOverItsPoints) {
    m_owner->setPos(Vec3d(2.f, 0.f, 0.f));
    m_owner->setWorldInitialPos(Vec3d(2.f, 0.f, 0.f));
    auto* b = new BezierCurveComponent();
    BezierCurveComponent_Template tpl;
    b->setTemplate(&tpl);
    b->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(1, 3, 0)));
    b->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(4, 0, 0), Vec3d(3, -2, 0), Vec3d(5, 0, 0)));
    m_owner->addComponent(b);
    b->onActorLoaded(Pickable::HotReload_None);
    EXPECT_EQ(b->getCurve().getEdgeCount(), 1u);
    EXPECT_GT(b->getLength(), 4.f);
    EXPECT_EQ(b->getLength(), b->getCurve().getTotalLength());
    b->Update(0.f);
    const AABB& box = m_owner->getRelativeAABB();
    EXPECT_LE(box.getMin().x, -1.f + 1e-4f) << "the handle at x 1 in world space, -1 relative";
    EXPECT_GE(box.getMax().y, 3.f - 1e-4f);
    EXPECT_LE(box.getMin().y, -2.f + 1e-4f);
    EXPECT_EQ(b->actorTransform(Vec3d(1, 0, 0), 0), Vec3d(1, 0, 0));
    EXPECT_EQ(b->actorTransform(Vec3d(1, 0, 0), 1), Vec3d(3, 0, 0));
}

} // namespace
} // namespace curvetest
