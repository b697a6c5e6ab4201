/*
 * Checks how a Bezier curve is drawn as textured strips, one patch per segment. The renderer
 * measures distance along the whole curve, derives width, alpha and texture u from it, and hands
 * each patch its share as parameters, which the tests read back. The fixture owns the texture, the
 * renderer, the patches and the graphics object through which the patches tessellate. Other tests
 * cover loading settings from a template, the template's stored layout, and the texture joining a
 * resource group.
 */
#include "engine/curves/BezierCurveRenderer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/math/Transform3d.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/Texture.h"
#include "engine/display/Trail.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceTestSupport.h"
#include "support/Bytes.h"
#include "tests/engine/display/DisplayTestGFX.h"

namespace {

using namespace ZOK;
using namespace testsupport;

// Along x from 0, segments of the given lengths, handles at thirds (each
// walked at constant speed), tables of 10 entries.
BezierCurve renderLine(std::initializer_list<f32> lengths) {
    BezierCurve c;
    f32 x = 0.f, previous = 0.f;
    c.m_points.push_back(BezierCurve::Point(Vec3d(0, 0, 0), Vec3d(), Vec3d()));
    for (f32 l : lengths) {
        // Handles are absolute positions, not offsets. The outgoing one belongs to the previous
        // point and can be set only now that the length of the next segment is known.
        c.m_points.back().m_tangentOut = Vec3d(x + l / 3.f, 0, 0);
        previous = x;
        x += l;
        // The incoming handle sits at two thirds of the segment. For lengths 2.5 and 0.2 the
        // points lie at 0, 2.5 and 2.7, and the last incoming handle at about 2.633.
        c.m_points.push_back(BezierCurve::Point(Vec3d(x, 0, 0), Vec3d(previous + 2.f * l / 3.f, 0, 0), Vec3d()));
    }
    // The edges are built from the points, so this has to come after the last one is added.
    c.buildEdges(10);
    return c;
}

class BezierCurveRendererTest : public ::testing::Test {
protected:
    // The fade lengths and the start, middle and end alphas are left at their defaults; the tests
    // count on fades of 2 at both ends and on alpha going from 0 to 1 and back to 0.
    BezierCurveRendererTest() : m_texture(Path("fx/strip.tga")) {
        m_renderer.m_textureId = ResourceID(&m_texture);
        m_renderer.m_startWidth = 0.5f;
        m_renderer.m_midWidth = 2.f;
        m_renderer.m_endWidth = 1.f;
        m_renderer.m_uvStart = 0.5f;
        m_renderer.m_uvTileLength = 5.f;
        m_renderer.m_startColor = Color(1.f, 0.f, 0.f, 0.5f);
        m_renderer.m_endColor = Color(0.f, 0.f, 1.f, 1.f);
        m_renderer.m_blendMode = 1;
        m_renderer.m_z = 3.f;
    }

    // Draws the curve into fresh patches, one per segment.
    void draw(const BezierCurve& curve, const Transform3d* transform = nullptr, bool flip = false) {
        // Clearing first gives new patches, so one that the renderer skips shows no vertices and
        // no texture from an earlier draw.
        m_patches.clear();
        m_patches.resize(curve.getEdgeCount());
        m_renderer.draw(m_patches, curve, transform, flip);
    }
    const BezierPatchParams& patch(u32 i) const { return m_patches[i].getLastParams(); }

    // Declared first and therefore destroyed last, so it outlives the patches.
    DisplayTestGFX m_gfx; // the patches tessellate through it
    Texture m_texture;
    BezierCurveRenderer m_renderer;
    Vector<BezierPatch> m_patches;
};

TEST_F(BezierCurveRendererTest, ProfilesWithFades) {
    // Length 10: fading in over [0, 2], out over [8, 10].
    struct Case {
        // Values are blended linearly inside a fade: at 1, halfway through the fade-in, the width
        // is 0.5 + 0.5 * (2 - 0.5) = 1.25. At 9, halfway through the fade-out, it is 2 + 0.5 * (1
        // - 2) = 1.5.
        f32 s, width, alpha;
    } cases[] = {{0.f, 0.5f, 0.f}, {1.f, 1.25f, 0.5f}, {2.f, 2.f, 1.f}, {5.f, 2.f, 1.f},
                 {8.f, 2.f, 1.f},  {9.f, 1.5f, 0.5f},  {10.f, 1.f, 0.f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(m_renderer.getWidthAt(c.s, 10.f), c.width, 1e-5f) << c.s;
        EXPECT_NEAR(m_renderer.getAlphaAt(c.s, 10.f), c.alpha, 1e-5f) << c.s;
    }
    // Alpha stays within [0, 1]; widths are not clamped.
    m_renderer.m_startAlpha = -1.f;
    m_renderer.m_endAlpha = 3.f;
    m_renderer.m_endWidth = -4.f;
    EXPECT_EQ(m_renderer.getAlphaAt(0.f, 10.f), 0.f);
    EXPECT_EQ(m_renderer.getAlphaAt(10.f, 10.f), 1.f);
    EXPECT_EQ(m_renderer.getWidthAt(10.f, 10.f), -4.f);
    // Without fades the middle holds everywhere (no division by a length
    // of 0).
    m_renderer.m_fadeInLength = 0.f;
    m_renderer.m_fadeOutLength = 0.f;
    // Both ends are included: with no fade the start and end values do not show even there.
    for (f32 s : {0.f, 5.f, 10.f}) {
        EXPECT_EQ(m_renderer.getWidthAt(s, 10.f), 2.f) << s;
        EXPECT_EQ(m_renderer.getAlphaAt(s, 10.f), 1.f) << s;
    }
}

TEST_F(BezierCurveRendererTest, OnePatchPerSegmentWithItsProfile) {
    // Four equal segments make a length of 10, so both fade boundaries fall inside a segment and
    // the two middle segments stay constant.
    const BezierCurve curve = renderLine({2.5f, 2.5f, 2.5f, 2.5f});
    draw(curve);
    struct Expect {
        // u is the start value plus distance over tile length: each segment adds 2.5 / 5 = 0.5, so
        // u runs on from one patch to the next.
        f32 u0, u1;
        // A tip width is the value at the very end of the patch, and the ramp positions say where
        // it meets the inner width, as a fraction of the segment. A ramp end of 0 or a ramp start
        // of 1 means there is no ramp on that side.
        f32 startTip, startWidth, rampEnd, endWidth, endTip, rampStart;
        f32 startTipAlpha, startAlpha, endAlpha, endTipAlpha;
    } expected[] = {
        // The fade-in boundary (2) lies inside segment 0, at t 0.8.
        {0.5f, 1.f, 0.5f, 2.f, 0.8f, 2.f, 2.f, 1.f, 0.f, 1.f, 1.f, 1.f},
        {1.f, 1.5f, 2.f, 2.f, 0.f, 2.f, 2.f, 1.f, 1.f, 1.f, 1.f, 1.f},
        {1.5f, 2.f, 2.f, 2.f, 0.f, 2.f, 2.f, 1.f, 1.f, 1.f, 1.f, 1.f},
        // The fade-out boundary (8) inside segment 3, at t 0.2.
        {2.f, 2.5f, 2.f, 2.f, 0.f, 2.f, 1.f, 0.2f, 1.f, 1.f, 1.f, 0.f},
    };
    for (u32 i = 0; i < 4; ++i) {
        const BezierPatchParams& p = patch(i);
        const Expect& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.m_texture, &m_texture);
        EXPECT_EQ(p.m_blendMode, 1u);
        EXPECT_EQ(p.m_z, 3.f);
        EXPECT_NEAR(p.m_points[0].x, 2.5f * f32(i), 1e-5f);
        EXPECT_NEAR(p.m_points[3].x, 2.5f * f32(i + 1), 1e-5f);
        EXPECT_NEAR(p.m_uvStart.x, e.u0, 1e-5f);
        EXPECT_NEAR(p.m_uvEnd.x, e.u1, 1e-5f);
        EXPECT_EQ(p.m_uvStart.y, 0.f);
        EXPECT_EQ(p.m_uvEnd.y, 1.f);
        EXPECT_NEAR(p.m_startTipWidth, e.startTip, 1e-5f);
        EXPECT_NEAR(p.m_startWidth, e.startWidth, 1e-5f);
        EXPECT_NEAR(p.m_widthRampEnd, e.rampEnd, 1e-5f);
        EXPECT_NEAR(p.m_endWidth, e.endWidth, 1e-5f);
        EXPECT_NEAR(p.m_endTipWidth, e.endTip, 1e-5f);
        EXPECT_NEAR(p.m_widthRampStart, e.rampStart, 1e-5f);
        // Width and alpha share the same fades, so one pair of expected ramp positions serves
        // both.
        EXPECT_NEAR(p.m_alphaRampEnd, e.rampEnd, 1e-5f);
        EXPECT_NEAR(p.m_alphaRampStart, e.rampStart, 1e-5f);
        EXPECT_NEAR(p.m_startTipAlpha, e.startTipAlpha, 1e-5f);
        // The strip colour was given an alpha of 0.5, yet the patch carries 1: the alpha of the
        // profile replaces that of the colour.
        EXPECT_NEAR(p.m_startColor.getAlpha(), e.startAlpha, 1e-5f);
        EXPECT_NEAR(p.m_endColor.getAlpha(), e.endAlpha, 1e-5f);
        EXPECT_NEAR(p.m_endTipAlpha, e.endTipAlpha, 1e-5f);
        // The first strip colour in both colour slots, the second as fog.
        EXPECT_EQ(p.m_startColor.getRed(), 1.f);
        EXPECT_EQ(p.m_endColor.getRed(), 1.f);
        EXPECT_EQ(p.m_fogColor, Color(0.f, 0.f, 1.f, 1.f));
        EXPECT_EQ(p.m_alongCount, BezierPatchParams::DrawerChoice);
    }
}

TEST_F(BezierCurveRendererTest, NoFadeInStartsAtTheMiddle) {
    m_renderer.m_fadeInLength = 0.f;
    draw(renderLine({2.5f, 2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(patch(0).m_startWidth, 2.f);
    EXPECT_EQ(patch(0).m_startTipWidth, 2.f);
    EXPECT_EQ(patch(0).m_startColor.getAlpha(), 1.f);
    // With no fade the ramp ends where it starts, and the tip has the same values as the middle.
    EXPECT_EQ(patch(0).m_widthRampEnd, 0.f);
}

TEST_F(BezierCurveRendererTest, TransformFlipAndSubdivisions) {
    BezierCurveRenderer_Template tpl;
    tpl.m_tessellationLength = 0.5f;
    tpl.m_midWidth = 3.f;
    // The density is the inverse of the tessellation length: 1 / 0.5 = 2 subdivisions per unit. A
    // null group is accepted here, as the template names no texture to add to it.
    m_renderer.onLoaded(&tpl, nullptr);
    EXPECT_EQ(m_renderer.m_tessellationDensity, 2.f);
    EXPECT_EQ(m_renderer.m_midWidth, 3.f);
    EXPECT_EQ(m_renderer.m_textureId, ResourceID(&m_texture)); // no path: kept

    const BezierCurve curve = renderLine({2.5f, 0.2f});
    // Placed at (10, 20), turned a quarter turn, flipped: (x, y) goes to
    // (10 - y, 20 - x).
    const Transform3d placement(Vec3d(10.f, 20.f, 5.f), 1.5707964f, true);
    // The last argument is separate from the flip in the transform: the transform moves the
    // points, while this one swaps the v borders checked below.
    draw(curve, &placement, true);
    const BezierPatchParams& p = patch(0);
    EXPECT_NEAR(p.m_points[0].x, 10.f, 1e-5f);
    EXPECT_NEAR(p.m_points[0].y, 20.f, 1e-5f);
    EXPECT_NEAR(p.m_points[3].x, 10.f, 1e-5f);
    // The end of the first segment, (2.5, 0), goes to (10 - 0, 20 - 2.5).
    EXPECT_NEAR(p.m_points[3].y, 17.5f, 1e-5f);
    EXPECT_EQ(p.m_uvStart.y, 1.f); // flipped borders
    EXPECT_EQ(p.m_uvEnd.y, 0.f);
    // 2.5 units at a density of 2 give 5 subdivisions. The second segment, 0.2 long, would give
    // 0.4, which is raised to 1.
    EXPECT_EQ(p.m_alongCount, 5u);
    EXPECT_EQ(patch(1).m_alongCount, 1u); // at least one
}

TEST_F(BezierCurveRendererTest, TileLengthOfZeroLeavesU) {
    // A tile length of zero or less turns tiling off, so u stays at its start value instead of
    // being divided by it.
    for (f32 tile : {0.f, -2.f}) {
        m_renderer.m_uvTileLength = tile;
        draw(renderLine({2.5f, 2.5f}));
        for (u32 i = 0; i < 2; ++i) {
            EXPECT_EQ(patch(i).m_uvStart.x, 0.5f) << tile;
            EXPECT_EQ(patch(i).m_uvEnd.x, 0.5f) << tile;
        }
    }
}

TEST_F(BezierCurveRendererTest, ShortSegmentsAreSkippedAndNothingDrawsWithoutWhatItNeeds) {
    // The middle segment has no length. Patches are matched to segments by index, so it leaves its
    // own patch empty and the third segment still uses patch 2.
    const BezierCurve curve = renderLine({2.5f, 0.f, 2.5f});
    draw(curve);
    // A grid has one more vertex than it has cells in each direction. No tessellation length was
    // loaded, so the patch uses its default count along the curve.
    EXPECT_EQ(m_patches[0].getVertexCount(), (patch(0).m_acrossCount + 1) * (BezierPatch::DefaultAlongCount + 1));
    EXPECT_EQ(m_patches[1].getVertexCount(), 0u); // skipped
    EXPECT_EQ(patch(1).m_texture, nullptr);
    // Patch 2 starts at distance 2.5, so u is 0.5 + 2.5 / 5 = 1.
    EXPECT_NEAR(patch(2).m_uvStart.x, 1.f, 1e-5f); // u went on over the skipped one
    EXPECT_NEAR(patch(2).m_points[0].x, 2.5f, 1e-5f);

    // Fewer patches than segments: only those with one are drawn.
    m_patches.clear();
    // The curve has three segments but there is room for one, so the renderer has to stop at the
    // end of the patches.
    m_patches.resize(1);
    m_renderer.draw(m_patches, curve, nullptr, false);
    EXPECT_GT(m_patches[0].getVertexCount(), 0u);

    // No texture, no segment, no length.
    BezierCurveRenderer bare = m_renderer;
    bare.m_textureId = ResourceID::Invalid;
    m_patches.clear();
    m_patches.resize(3);
    bare.draw(m_patches, curve, nullptr, false);
    BezierCurve one;
    // A single point makes no segment.
    one.m_points.push_back(BezierCurve::Point());
    one.buildEdges(10);
    m_renderer.draw(m_patches, one, nullptr, false);
    // Not zero, but short enough to be treated as a curve without length.
    const BezierCurve tiny = renderLine({0.000001f});
    m_renderer.draw(m_patches, tiny, nullptr, false);
    // The three draws above share these patches, so geometry from any one of them would show here.
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(m_patches[i].getVertexCount(), 0u) << i;
}

// One frame of the depth-sorted pass: the curve's strips and a trail behind
// a moving point each draw their mesh.
TEST_F(BezierCurveRendererTest, CurveStripsAndATrailDrawTheirMeshesInOneFrame) {
    m_texture.setPhysicallyLoadedFlag(1);
    // The strips join the depth-sorted list while being drawn; the trail is added to it by hand
    // further down.
    draw(renderLine({2.5f, 2.5f}));
    Trail_Template trailTemplate;
    trailTemplate.m_pointCount = 8;
    Trail trail(&trailTemplate);
    // The data and the mesh are set up before the first point is added. The four points stay below
    // the template's limit of 8.
    trail.initData();
    trail.initMesh();
    for (int i = 0; i < 4; ++i) {
        trail.addPoint(Vec3d(f32(i), 1.f, 0.f), 0.f);
        trail.update();
    }
    m_gfx.addPrimitiveInZList(&trail, GFX_ITF_TRAIL, nullptr, 1.f, 0, ObjectRef::InvalidRef);
    m_gfx.drawPrimitives();
    // Each comparison that holds adds 1, so this counts the mesh draws of either kind in the
    // recorded operations.
    u32 meshes = 0;
    for (const std::string& op : m_gfx.ops())
        meshes += op == "drawMesh" || op == "drawMeshPT";
    EXPECT_EQ(meshes, 3u); // the two strips and the trail
    EXPECT_EQ(trail.getPointsWritten(), 4u);
    m_texture.setPhysicallyLoadedFlag(0);
}

TEST(BezierCurveRendererTemplate, LayoutDefaultsAndShortData) {
    BezierCurveRenderer_Template d;
    EXPECT_EQ(d.m_fadeInLength, 2.f);
    EXPECT_EQ(d.m_startAlpha, 0.f);
    EXPECT_EQ(d.m_midAlpha, 1.f);
    EXPECT_EQ(d.m_uvTileLength, 1.f);
    EXPECT_EQ(d.m_tessellationLength, 0.1f);
    EXPECT_EQ(d.m_startColor, Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_TRUE(d.m_texture.isEmpty());

    BezierCurveRenderer_Template t;
    t.m_fadeInLength = 1.f;
    t.m_endAlpha = 0.5f;
    t.m_startColor = Color(1.f, 0.f, 0.f, 1.f); // stored blue, green, red, alpha
    t.m_blendMode = BezierCurveRenderer_Template::BlendMode_1;
    t.m_tessellationLength = 4.f;
    const Bytes bytes = writeRecord(t);
    // Fields are stored as big-endian words of four bytes, so byte 28 is the eighth word.
    EXPECT_EQ(be32At(bytes, 0), 0x3F800000u);       // fade in
    EXPECT_EQ(be32At(bytes, 28), 0x3F000000u);      // end alpha
    EXPECT_EQ(be32At(bytes, 40), 0x00000000u);      // start colour: blue
    EXPECT_EQ(be32At(bytes, 48), 0x3F800000u);      // red
    // The last two fields are found from the end, so these checks do not depend on the length of
    // what is stored before them.
    EXPECT_EQ(be32At(bytes, bytes.size() - 8), 1u); // blend mode
    EXPECT_EQ(be32At(bytes, bytes.size() - 4), 0x40800000u);

    BezierCurveRenderer_Template back;
    const ReadResult r = readRecord(back, bytes.data(), bytes.size());
    EXPECT_FALSE(r.failed);
    // Nothing left over means that the reader takes exactly what the writer produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_blendMode, BezierCurveRenderer_Template::BlendMode_1);
    EXPECT_EQ(back.m_startColor, t.m_startColor);
    EXPECT_EQ(back.m_tessellationLength, 4.f);
    // No data, a cut after five words, and a record one byte short: each has to report failure
    // instead of passing as complete.
    for (size_t cut : {size_t(0), size_t(20), bytes.size() - 1}) {
        BezierCurveRenderer_Template partial;
        EXPECT_TRUE(readRecord(partial, bytes.data(), cut).failed) << cut;
    }
}

class BezierCurveRendererLoadTest : public restest::ResourceFixture {};

TEST_F(BezierCurveRendererLoadTest, TheTemplatesTextureJoinsTheGroup) {
    ResourceGroup* group = static_cast<ResourceGroup*>(
        m_manager->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath).getResource());
    ASSERT_NE(group, nullptr);
    BezierCurveRenderer_Template tpl;
    // A length of 0 has no inverse, so the density becomes 0. The template also has no texture
    // path yet, so the texture id stays invalid even with a group at hand.
    tpl.m_tessellationLength = 0.f; // no density
    BezierCurveRenderer none;
    none.onLoaded(&tpl, group);
    EXPECT_FALSE(none.m_textureId.isValid());
    EXPECT_EQ(none.m_tessellationDensity, 0.f);

    tpl.m_texture = Path("fx/strip.tga");
    // Now that the template has a path, loading obtains a texture resource through the group and
    // registers it there as used.
    BezierCurveRenderer r;
    r.onLoaded(&tpl, group);
    ASSERT_TRUE(r.m_textureId.isValid());
    EXPECT_EQ(r.m_textureId.getResource()->getType(), Resource::ResourceType_Texture);
    EXPECT_TRUE(group->usesResource(r.m_textureId, 0));
}

} // namespace
