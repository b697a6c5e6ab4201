// Textured patch curves: the strip record a link hands its drawer (ends and
// tangents, tiling with and without the reversed texture, scrolling over
// time, the piece count and its bound, the drawer's fixed settings), the
// attach points at bones and at actors, the attach directions at both ends,
// the template's record; and the Bezier curve drawn by its renderer, one
// patch per segment.
#include "gameplay/sequence/PatchCurveComponent.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/sequence/RenderBezierPatchCurveComponent.h"
#include "support/Bytes.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace patchcurvetest {
namespace {

using namespace ZOK;

// Link fixture with a display, a resource manager and one template that the tests edit. The
// component keeps pointing at m_tpl, so a field changed after patch() can still affect later calls
// on it.
class PatchCurveTest : public linktest::LinkFixture {
protected:
    // The base set-up must run first because it provides m_owner. With the rotation at 0 the
    // owner's up direction is (0, 1), which the attach tests count on.
    void SetUp() override {
        LinkFixture::SetUp();
        m_resources = new ResourceManager();
        m_tpl.m_texture = Path("fx/vine.tga");
        m_owner->setLocalInitialRot(0.f);
    }
    // The draw list is emptied before the base tears down its actors. The resource manager goes
    // last, after its pending operations have been flushed.
    void TearDown() override {
        m_gfx.getMainZList().ZList_reset();
        LinkFixture::TearDown();
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // Set the template fields before calling this: onTemplateLoaded works out values from them,
    // and the component is then attached to the owner and loaded. Each call adds another component
    // to the same owner.
    PatchCurveComponent* patch() {
        m_tpl.onTemplateLoaded();
        auto* c = new PatchCurveComponent();
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }

    DisplayTestGFX m_gfx;
    ResourceManager* m_resources = nullptr;
    PatchCurveComponent_Template m_tpl;
};

TEST_F(PatchCurveTest, ALinkOfLengthEightTilesAndScrolls) {
    struct Row {
        const char* name;
        f32 tile, scroll, elapsed;
        i32 reversed;
        f32 u0, u1;
    };
    // The link is 8 long. A tile length of 0 stretches the texture once over it, from 0 to 1, and
    // a tile length of 2 gives 8 / 2 = 4 repeats. Reversing moves the range to -4 to 0. Scrolling
    // at 1 for 3 seconds takes 3 off both ends, so 0 to 4 becomes -3 to 1.
    const Row rows[] = {
        {"once per link", 0.f, 0.f, 0.f, 0, 0.f, 1.f},
        {"tile 2", 2.f, 0.f, 0.f, 0, 0.f, 4.f},
        {"tile 2 reversed", 2.f, 0.f, 0.f, 1, -4.f, 0.f},
        {"scroll 1 after 3 s", 2.f, 1.f, 3.f, 0, -3.f, 1.f},
    };
    for (const Row& r : rows) {
        m_tpl.m_tileLength = r.tile;
        m_tpl.m_scrollSpeed = r.scroll;
        m_tpl.m_reverseTexture = r.reversed;
        // Components from earlier rows stay on the owner, but this row updates and reads just the
        // new one, so its scroll time starts at zero.
        PatchCurveComponent* c = patch();
        // A row with elapsed time gets three steps of one second, so its elapsed value has to be 3
        // to agree with the loop.
        for (int i = 0; i < 3 && r.elapsed > 0.f; ++i)
            c->Update(1.f);
        BezierPatchParams params;
        ASSERT_TRUE(c->fillLinkParams(Vec2d(0, 0), Vec2d(0, 1), Vec2d(8, 0), Vec2d(0, 1), 1.f, params)) << r.name;
        EXPECT_NEAR(params.m_uvStart.x, r.u0, 1e-5f) << r.name;
        EXPECT_NEAR(params.m_uvEnd.x, r.u1, 1e-5f) << r.name;
    }
}

TEST_F(PatchCurveTest, TheStripRecordHasItsTangentsWidthsDepthAndFixedSettings) {
    m_tpl.m_width = 0.5f;
    m_tpl.m_zOffset = 0.25f;
    PatchCurveComponent* c = patch();
    c->setAlpha(0.5f);
    BezierPatchParams params;
    // The ends are 4 apart, so each inner point lies 2 along its own direction: (0, 0) + 2 * (0,
    // 1) = (0, 2) and (4, 0) + 2 * (0, -1) = (4, -2).
    ASSERT_TRUE(c->fillLinkParams(Vec2d(0, 0), Vec2d(0, 1), Vec2d(4, 0), Vec2d(0, -1), 0.5f, params));
    EXPECT_EQ(params.m_points[1], Vec2d(0, 2)) << "half the length along the start direction";
    EXPECT_EQ(params.m_points[2], Vec2d(4, -2));
    EXPECT_EQ(params.m_startWidth, 0.5f);
    EXPECT_EQ(params.m_endWidth, 0.5f);
    EXPECT_EQ(params.m_z, m_owner->getDepth() + 0.25f);
    // The component's alpha and the alpha passed for the link multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(params.m_startColor.m_a, 0.25f, 1e-6f);
    // Nothing in this test sets these four values on the template; they are the settings the
    // component itself hands to the drawer.
    EXPECT_EQ(params.m_blendMode, 2u);
    EXPECT_EQ(params.m_uvMode, 0);
    EXPECT_EQ(params.m_acrossCount, 4u);
    EXPECT_EQ(params.m_alongLimit, 128u);
    // The tessellation length 0.1 on a curve about 5 long: its length x 10.
    BezierPatchParams straight;
    // The directions face each other, so both inner points fall on (2.5, 0) and the curve is a
    // straight line of length 5. Cut into pieces of 0.1, that makes 50.
    ASSERT_TRUE(c->fillLinkParams(Vec2d(0, 0), Vec2d(1, 0), Vec2d(5, 0), Vec2d(-1, 0), 1.f, straight));
    EXPECT_EQ(straight.m_alongCount, 50u);
    // A long link: the count stops at the drawer's bound.
    ASSERT_TRUE(c->fillLinkParams(Vec2d(0, 0), Vec2d(1, 0), Vec2d(5000, 0), Vec2d(-1, 0), 1.f, straight));
    // Uncapped, 5000 / 0.1 would ask for 50000 pieces.
    EXPECT_EQ(straight.m_alongCount, PatchCurveComponent::MaxPieces);
    // No tessellation length: the drawer's choice.
    m_tpl.m_tessellationLength = 0.f;
    // The template has to be processed again for the new tessellation length to count. The
    // existing component then sees it without being reloaded.
    m_tpl.onTemplateLoaded();
    ASSERT_TRUE(c->fillLinkParams(Vec2d(0, 0), Vec2d(1, 0), Vec2d(5, 0), Vec2d(-1, 0), 1.f, straight));
    EXPECT_EQ(straight.m_alongCount, BezierPatchParams::DrawerChoice);
    // Ends closer than 1e-5 draw nothing.
    EXPECT_FALSE(c->fillLinkParams(Vec2d(1, 1), Vec2d(1, 0), Vec2d(1, 1), Vec2d(-1, 0), 1.f, straight));
}

TEST_F(PatchCurveTest, AttachesAtTheActorsAndBlendsTheChildsDownDirection) {
    m_owner->setPos(Vec3d(1.f, 2.f, 0.f));
    m_a->setPos(Vec3d(5.f, 2.f, 0.f));
    PatchCurveComponent* c = patch();
    EXPECT_EQ(c->getParentAttachPosition(), Vec3d(1.f, 2.f, 0.f)) << "no animation: the actor";
    EXPECT_EQ(c->getChildAttachPosition(m_a), Vec3d(5.f, 2.f, 0.f));
    const Vec2d up = c->getParentAttachNormal();
    EXPECT_NEAR(up.x, 0.f, 1e-6f);
    EXPECT_NEAR(up.y, 1.f, 1e-6f);
    const Vec3d a(1.f, 2.f, 0.f), b(5.f, 2.f, 0.f);
    // The blend runs from the direction back to the parent, at 0, to the child's own down
    // direction, at 1. At 0 the result is (1 - 5, 2 - 2) scaled to length one, which is (-1, 0).
    m_tpl.m_childDirBlend = 0.f;
    Vec2d d = c->getChildAttachNormal(m_a, a, b);
    EXPECT_NEAR(d.x, -1.f, 1e-6f) << "from b towards a";
    EXPECT_NEAR(d.y, 0.f, 1e-6f);
    m_tpl.m_childDirBlend = 1.f;
    d = c->getChildAttachNormal(m_a, a, b);
    EXPECT_NEAR(d.x, 0.f, 1e-6f);
    EXPECT_NEAR(d.y, -1.f, 1e-6f) << "the child's down direction";
}

TEST_F(PatchCurveTest, AttachesAtTheSnapBonesOfAnimatedEnds) {
    AnimSkeleton skeleton;
    skeleton.addBone(StringID("root"));
    // The templates' bone names are left untouched here, so this bone must carry the default name,
    // "SnapPoint", for both ends to find it.
    const i32 snap = skeleton.addBone(StringID("SnapPoint"), 0);
    m_owner->setPos(Vec3d(1.f, 2.f, 0.f));
    m_a->setPos(Vec3d(5.f, 2.f, 0.f));
    // Gives an actor an animation component without any resource: the skeleton is shared, the
    // loaded flag is set by hand and the bone's position is written directly.
    auto animated = [&](Actor* a, const Vec2d& bonePos) {
        auto* anim = new AnimLightComponent();
        a->addComponent(anim);
        anim->setActor(a);
        anim->setSkeleton(&skeleton);
        anim->setLoaded(1);
        anim->getBone(u32(snap))->m_pos = bonePos;
        return anim;
    };
    // Both bones are placed away from their actors, so an attach point that fell back to the
    // actor's position would show.
    animated(m_owner, Vec2d(1.5f, 3.f));
    animated(m_a, Vec2d(4.5f, 2.5f));
    PatchCurveComponent* c = patch();
    EXPECT_EQ(c->getParentAttachPosition(), Vec3d(1.5f, 3.f, 0.f)) << "the parent's snap bone";
    EXPECT_EQ(c->getChildAttachPosition(m_a), Vec3d(4.5f, 2.5f, 0.f)) << "the child's snap bone";
    // A bone the animation lacks: the actor.
    m_tpl.m_childBone = StringID("hand");
    EXPECT_EQ(c->getChildAttachPosition(m_a), Vec3d(5.f, 2.f, 0.f));
    // The components point at the skeleton, a local of this test, so they are removed before it
    // goes out of scope.
    m_owner->ClearComponents(1, 0);
    m_a->ClearComponents(1, 0);
}

TEST_F(PatchCurveTest, TheTemplateRecordRoundTripsAndACutOneFails) {
    m_tpl.m_width = 2.f;
    m_tpl.m_tileLength = 0.5f;
    m_tpl.m_parentBone = StringID("hand");
    m_tpl.m_reverseTexture = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    PatchCurveComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_texture, Path("fx/vine.tga"));
    EXPECT_EQ(back.m_width, 2.f);
    EXPECT_EQ(back.m_tileLength, 0.5f);
    EXPECT_EQ(back.m_parentBone, StringID("hand"));
    // This and the blend below were not set before writing, so they show the template's defaults
    // surviving the round trip.
    EXPECT_EQ(back.m_childBone, StringID("SnapPoint"));
    EXPECT_EQ(back.m_childDirBlend, 0.5f);
    EXPECT_EQ(back.m_reverseTexture, 1);
    // Dropping the last two bytes leaves the final field incomplete, and the reader must report
    // that as a failure.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(bytes.begin(), bytes.end() - 2)).failed);
}

TEST_F(PatchCurveTest, TheBezierCurveIsDrawnOnePatchPerSegment) {
    auto* curve = new BezierCurveComponent();
    BezierCurveComponent_Template curveTpl;
    curve->setTemplate(&curveTpl);
    // Three points give two segments, from the first to the second and from the second to the
    // third, hence the two patches expected after the draw.
    curve->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(1, -1, 0)));
    curve->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(3, 0, 0), Vec3d(2, -1, 0), Vec3d(4, 0, 0)));
    curve->getCurve().m_points.push_back(BezierCurve::Point(Vec3d(6, 1, 0), Vec3d(5, 1, 0), Vec3d(7, 1, 0)));
    m_owner->addComponent(curve);
    // The curve is attached and loaded before the renderer, which has to find it on the same actor
    // during its own load. The check on getCurveComponent confirms that it did.
    curve->onActorLoaded(Pickable::HotReload_None);
    RenderBezierPatchCurveComponent_Template tpl;
    tpl.m_renderer.m_texture = Path("fx/vine.tga");
    tpl.m_renderer.m_startAlpha = tpl.m_renderer.m_endAlpha = 1.f;
    auto* render = new RenderBezierPatchCurveComponent();
    render->setTemplate(&tpl);
    m_owner->addComponent(render);
    render->onActorLoaded(Pickable::HotReload_None);
    ASSERT_EQ(render->getCurveComponent(), curve);
    render->Draw();
    EXPECT_EQ(render->getPatches().size(), 2u);
    // The record: only the renderer's nested object.
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    RenderBezierPatchCurveComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_renderer.m_texture, Path("fx/vine.tga"));
    EXPECT_EQ(back.m_renderer.m_startAlpha, 1.f);
}

} // namespace
} // namespace patchcurvetest
