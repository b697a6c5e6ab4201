// Swaying friezes: the animated mesh (sway data of upper vertices, corners,
// the reordering of still and swaying vertices, its per-frame angles), the
// Atlas build over one atlas cell and the Overlay build's swaying quads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/MeshOverlayData.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace friseswaytest {

using namespace ZOK;

constexpr f32 Pi = 3.14159265f;

// The derived atlas and overlay fixtures build on this one: config() gives a configuration that
// sways, and they then adjust its speed, ratio or atlas. Tests change the configuration through
// its pointer and call forceRecomputeData() to see the effect, since the meshes are built there
// and not on drawing.
class FriseSway : public ::testing::Test {
protected:
    // A configuration whose vertices sway, over a texture resource.
    FriseConfig* config(const char* path, i32 method = FriseConfig::Build_Generic) {
        FriseConfig* c = m_world.config(path, method);
        c->m_height = 1.f;
        // No smoothing, so a single straight edge gives exactly four vertices and the counts in
        // the tests hold.
        c->m_smooth = 0;
        VertexAnim& a = c->m_vertexAnim;
        // A speed other than 0 is what turns vertex animation on; tests set it to 0 to get the
        // static mesh or no overlay. The three steps below differ from each other so that swapped
        // phases would show.
        a.m_speed = 2.f;
        a.m_amplitudeX = 0.5f;
        a.m_amplitudeY = 0.25f;
        a.m_scaleX = 1.f;
        a.m_scaleY = 2.f;
        a.m_rotationStep = 0.1f;
        a.m_cosPhaseStep = 0.2f;
        a.m_sinPhaseStep = 0.3f;
        c->m_textureConfigs[0].m_textureId = texture();
        return c;
    }
    // Created on first use and then shared by every configuration of the test, so an atlas set on
    // the texture applies to all of them.
    ResourceID texture() {
        if (!m_texture.isValid())
            m_texture = m_world.m_resources->newResourceIDFromFile(Resource::ResourceType_Texture, Path("tex/a.tga"));
        return m_texture;
    }
    Texture* textureResource() { return static_cast<Texture*>(texture().getResource()); }
    // The animated mesh's vertices as uploaded.
    static std::vector<VertexPNC3T> animVertices(const Frise& f) {
        std::vector<VertexPNC3T> out;
        const FriezeMeshAnimData* data = f.getMeshAnimData();
        if (!data || !data->m_mesh.m_vertexBuffer || !data->m_mesh.m_vertexBuffer->m_data)
            return out;
        const VertexPNC3T* v = static_cast<const VertexPNC3T*>(data->m_mesh.m_vertexBuffer->m_data);
        out.assign(v, v + data->m_mesh.m_vertexBuffer->m_vertexCount);
        return out;
    }
    // Scale decides, not amplitude: the first still vertex carries the number of still vertices in
    // m_amplitude.x, so a non-zero amplitude does not mean that a vertex moves.
    static bool sways(const VertexPNC3T& v) { return v.m_scale.x != 0.f || v.m_scale.y != 0.f; }
    // The texture holds a bare pointer to an atlas that is a member of a derived fixture. It is
    // reset here while m_world still exists, as members are destroyed after this body. The
    // validity check keeps texture() from creating a resource during teardown.
    ~FriseSway() override {
        if (Texture* t = m_texture.isValid() ? textureResource() : nullptr)
            t->m_atlas = nullptr;
    }

    FriezeTestWorld m_world;
    ResourceID m_texture;
};

// --- the animated mesh -----------------------------------------------------------

TEST_F(FriseSway, UpperVerticesSwayOutOfStepAndLowerOnesStayStill) {
    config("fcg/hedge.fcg");
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/hedge.fcg"));
    f.forceRecomputeData();
    ASSERT_FALSE(f.getMeshStaticData()) << "the edge texture goes to the animated mesh";
    ASSERT_TRUE(f.getMeshAnimData());
    const FriezeMeshAnimData& data = *f.getMeshAnimData();
    ASSERT_EQ(data.m_mesh.m_elements.size(), 1u);
    EXPECT_EQ(data.m_mesh.m_elements[0].m_material.m_matType, Frise::AnimMaterialType);
    ASSERT_TRUE(data.m_mesh.m_vertexBuffer);
    EXPECT_EQ(data.m_mesh.m_vertexBuffer->m_vertexFormat, Frise::AnimVertexFormat);
    EXPECT_EQ(data.m_mesh.m_vertexBuffer->m_stride, 64u);

    const std::vector<VertexPNC3T> v = animVertices(f);
    ASSERT_EQ(v.size(), 4u);
    // The reordering stores the count of still vertices in the first vertex. That is harmless to
    // the picture because its scale is 0.
    EXPECT_EQ(v[0].m_amplitude.x, 2.f) << "two still vertices, in front";
    EXPECT_FALSE(sways(v[1]));
    ASSERT_TRUE(sways(v[2]) && sways(v[3]));
    for (const VertexPNC3T* up : {&v[2], &v[3]}) {
        EXPECT_EQ(up->m_amplitude, Vec2d(0.5f, 0.25f));
        EXPECT_EQ(up->m_scale, Vec2d(1.f, 2.f));
        EXPECT_NEAR(up->m_direction.x, 1.f, 1e-6f) << "along the edge";
        EXPECT_GT(up->m_pos.y, v[0].m_pos.y);
    }
    // The two upper vertices: phases 0 and one step, whichever came first.
    std::set<std::tuple<f32, f32, f32>> phases;
    // Turns the stored cosine and sine values back into angles and rounds them to thousandths, so
    // that they can be compared exactly as set keys. One step of 0.1, 0.2 and 0.3 becomes 100, 200
    // and 300. A set is used because the order of the two vertices is not fixed.
    for (const VertexPNC3T* up : {&v[2], &v[3]})
        phases.insert({std::round(std::atan2(up->m_rotation.y, up->m_rotation.x) * 1000.f),
                       std::round(std::acos(up->m_phase.x) * 1000.f), std::round(std::asin(up->m_phase.y) * 1000.f)});
    EXPECT_TRUE(phases.count({0.f, 0.f, 0.f}));
    EXPECT_TRUE(phases.count({100.f, 200.f, 300.f}));

    // With a direction of its own every upper vertex sways along it.
    FriseConfig* c = f.getConfig();
    // Replaces the edge's own direction, (1, 0) so far, by the angle pi/2, which is (0, 1).
    c->m_vertexAnim.m_useDirection = 1;
    c->m_vertexAnim.m_direction = Pi / 2.f;
    f.forceRecomputeData();
    for (const VertexPNC3T& vertex : animVertices(f))
        if (sways(vertex)) {
            EXPECT_NEAR(vertex.m_direction.y, 1.f, 1e-6f);
        }
    // Without vertex animation the static mesh draws it.
    c->m_vertexAnim.m_speed = 0.f;
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshAnimData());
    EXPECT_TRUE(f.getMeshStaticData());
}

// Both friezes have the same number of vertices and differ only in the turn at (10, 0). The
// corner's two extra vertices fill the outer side of the turn, so they sway only if that is the
// upper side.
TEST_F(FriseSway, ACornerSwaysOnTheUpperSideAndStaysStillOnTheLowerOne) {
    config("fcg/corner.fcg");
    auto swayingCount = [](const std::vector<VertexPNC3T>& v) {
        u32 n = 0;
        for (const VertexPNC3T& vertex : v)
            n += sways(vertex);
        return n;
    };
    // Turning away from the normal: the upper side is outside.
    Frise down;
    // The normal of the first edge points up and the path turns down, so the gap opens along the
    // upper border.
    FriezeTestWorld::points(down, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -10.f)});
    down.setFriseConfig(Path("fcg/corner.fcg"));
    down.forceRecomputeData();
    // Turning towards it: the lower side is outside.
    Frise up;
    FriezeTestWorld::points(up, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, 10.f)});
    up.setFriseConfig(Path("fcg/corner.fcg"));
    up.forceRecomputeData();
    const std::vector<VertexPNC3T> outer = animVertices(down);
    const std::vector<VertexPNC3T> inner = animVertices(up);
    ASSERT_EQ(outer.size(), inner.size());
    // Four groups of two. Each of the three pairs has one lower, still vertex and one upper,
    // swaying one, which leaves the corner's two to make the difference between 3 and 5.
    ASSERT_EQ(outer.size(), 8u) << "start pair, stop pair, the square corner's two, end pair";
    EXPECT_EQ(swayingCount(inner), 3u) << "the three upper pair vertices";
    EXPECT_EQ(swayingCount(outer), 5u) << "and, outside, the corner's two";
}

// Vertices 0 and 2 are the lower ones and stay still whatever the flags say; 1 and 3 are the upper
// ones at the start and the stop. With the start off and the stop on, only vertex 3 sways.
TEST_F(FriseSway, AQuadSwaysAtTheEndsAskedFor) {
    const VertexAnim a = config("fcg/quad.fcg")->m_vertexAnim;
    // The lower side runs from (0, 0) to (0, -2), which normalised gives the expected direction
    // (0, -1).
    const Vec2d pos[4] = {Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(0.f, -2.f), Vec2d(0.f, -1.f)};
    const Vec2d uv[4];
    const u32 colors[4] = {1u, 2u, 3u, 4u};
    Frise::AnimVertexList vertices;
    Frise::AnimIndexList indices;
    Frise::buildVB_Anim_Quad(a, vertices, indices, pos, uv, colors, 0, 0, 1);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FALSE(sways(vertices[0]) || sways(vertices[1]) || sways(vertices[2])) << "animStart off";
    ASSERT_TRUE(sways(vertices[3]));
    EXPECT_NEAR(vertices[3].m_direction.y, -1.f, 1e-6f) << "the quad's lower side";
    EXPECT_EQ(indices.size(), 6u);
}

// Swaying and still vertices alternate at first, and two index lists share vertices 2 and 3. Both
// lists must be renumbered by the same mapping, or one of them would point at the wrong vertices
// after the move.
TEST_F(FriseSway, ReorderingPutsStillVerticesFirstAndKeepsTheTriangles) {
    // Pairs of (still, swaying) vertices, and some triangles over them.
    Frise::AnimVertexList vertices;
    for (u32 i = 0; i < 6; ++i) {
        VertexPNC3T v{};
        // The x position serves as a label that travels with the vertex, so a vertex can be
        // recognised after its index has changed.
        v.m_pos = Vec3d(f32(i), 0.f, 0.f);
        if (i & 1)
            v.m_scale = Vec2d(1.f, 1.f);
        vertices.push_back(v);
    }
    Frise::AnimIndexList lists[2];
    const u16 a[] = {0, 1, 2, 1, 3, 2};
    const u16 b[] = {2, 3, 4, 3, 5, 4};
    for (u16 i : a)
        lists[0].push_back(i);
    for (u16 i : b)
        lists[1].push_back(i);
    // Translates indices into those labels. It captures vertices by reference, so the calls after
    // the reordering read the new order. The tuples keep the corner order, so a changed winding
    // would fail as well.
    auto triangles = [&](const Frise::AnimIndexList& list) {
        std::vector<std::tuple<f32, f32, f32>> out;
        for (u32 t = 0; t + 2 < list.size(); t += 3)
            out.push_back({vertices[list[t]].m_pos.x, vertices[list[t + 1]].m_pos.x, vertices[list[t + 2]].m_pos.x});
        return out;
    };
    const auto before0 = triangles(lists[0]);
    const auto before1 = triangles(lists[1]);
    Frise::reorderVertexAndIndexListByAnim(vertices, lists, 2);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_FALSE(sways(vertices[i])) << i;
    for (u32 i = 3; i < 6; ++i)
        EXPECT_TRUE(sways(vertices[i])) << i;
    // Three still vertices, the count kept in the first of them.
    EXPECT_EQ(vertices[0].m_amplitude.x, 3.f);
    EXPECT_EQ(triangles(lists[0]), before0);
    EXPECT_EQ(triangles(lists[1]), before1);
}

// The four parameters are two cosine and sine pairs. The first angle is time times speed plus the
// frieze's own offset, for example 1.25 at a time of 0.5; the second is the phase that builds up
// at m_phaseSpeed.
TEST_F(FriseSway, TheDrawHandsTheFramesTwoAnglesToTheRenderer) {
    FriseConfig* c = config("fcg/angles.fcg");
    c->m_vertexAnim.m_phaseSpeed = 0.5f;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/angles.fcg"));
    f.setAnimPhaseOffset(0.25f);
    f.forceRecomputeData();
    // The phase moves only with updates, so without this call the last angle would not be above 0.
    f.update(0.5f);
    f32 p[4];
    f.getvParamsMeshAnim(&c->m_vertexAnim, p);
    const f32 a = f.getTime() * 2.f + 0.25f;
    const f32 b = f.getAnimPhase();
    EXPECT_NEAR(p[0], std::cos(a), 1e-5f);
    EXPECT_NEAR(p[1], std::sin(a), 1e-5f);
    EXPECT_NEAR(p[2], std::cos(b), 1e-5f);
    EXPECT_NEAR(p[3], std::sin(b), 1e-5f);
    EXPECT_GT(b, 0.f);
    EXPECT_TRUE(f.getFriseFlags() & Frise::Flag_NeedsUpdate);
}

// --- atlas ---------------------------------------------------------------------------

class FriseAtlas : public FriseSway {
protected:
    void SetUp() override {
        // The cells differ in place and in proportions, so UVs or a height taken from the wrong
        // cell would be noticed.
        m_atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.5f, 0.25f)));
        m_atlas.addUV(1, UVdata(Vec2d(0.5f, 0.5f), Vec2d(1.f, 1.f)));
    }
    FriseConfig* atlasConfig(const char* path, bool withAtlas = true) {
        FriseConfig* c = config(path, FriseConfig::Build_Atlas);
        // Without animation the strip is built as static vertices, which staticVertices() expects.
        c->m_vertexAnim.m_speed = 0.f;
        // Leaves the height independent of the cell's shape; the ratio test turns this on itself.
        c->m_isRatioFixed = 0;
        textureResource()->m_atlas = withAtlas ? &m_atlas : nullptr;
        return c;
    }
    // Gives a null pointer and a count of 0 if there is no mesh or no buffer. The pointer reaches
    // into the frieze's mesh, so it has to be fetched again after each rebuild.
    static const VertexPCT* staticVertices(const Frise& f, u32& count) {
        const FriezeMeshStaticData* data = f.getMeshStaticData();
        count = data && data->m_mesh.m_vertexBuffer ? data->m_mesh.m_vertexBuffer->m_vertexCount : 0;
        return count ? static_cast<const VertexPCT*>(data->m_mesh.m_vertexBuffer->m_data) : nullptr;
    }
    UVAtlas m_atlas;
};

TEST_F(FriseAtlas, TheStripCoversOneCellExactlyAndAnIndexBeyondIsClamped) {
    atlasConfig("fcg/atlas.fcg");
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(6.f, 0.f), Vec2d(12.f, 1.f)});
    // The atlas has cells 0 and 1, so 7 is out of range. The setter comes before the configuration
    // and its atlas are known; the range is checked after the rebuild.
    f.setAtlasIndex(7);
    f.setFriseConfig(Path("fcg/atlas.fcg"));
    f.forceRecomputeData();
    EXPECT_EQ(f.getAtlasIndex(), 1u) << "the last cell, stored back";
    u32 n = 0;
    const VertexPCT* v = staticVertices(f, n);
    ASSERT_GE(n, 4u);
    // The starting values lie outside the 0 to 1 range of the UVs, so the first vertex replaces
    // them all.
    f32 uMin = 10.f, uMax = -10.f, vMin = 10.f, vMax = -10.f;
    for (u32 i = 0; i < n; ++i) {
        uMin = std::fmin(uMin, v[i].m_uv.x), uMax = std::fmax(uMax, v[i].m_uv.x);
        vMin = std::fmin(vMin, v[i].m_uv.y), vMax = std::fmax(vMax, v[i].m_uv.y);
    }
    EXPECT_NEAR(uMin, 0.5f, 1e-5f);
    EXPECT_NEAR(uMax, 1.f, 1e-4f) << "the run covers the cell's width once";
    EXPECT_NEAR(vMin, 0.5f, 1e-6f);
    EXPECT_NEAR(vMax, 1.f, 1e-6f);
    EXPECT_NEAR(v[0].m_uv.x, 0.5f, 1e-5f) << "from the cell's left edge";

    // A negative flip sign walks the cell from its right edge.
    f.setFlipped(true);
    f.forceRecomputeData();
    v = staticVertices(f, n);
    ASSERT_GE(n, 4u);
    EXPECT_NEAR(v[0].m_uv.x, 1.f, 1e-5f);
    EXPECT_NEAR(v[n - 1].m_uv.x, 0.5f, 1e-4f);

    // A texture without an atlas is used whole.
    textureResource()->m_atlas = nullptr;
    // The flip is undone so that the only difference from the first build is the missing atlas. U
    // then runs from 0 to 1 over the whole texture, although the stored index is still 1.
    f.setFlipped(false);
    f.forceRecomputeData();
    v = staticVertices(f, n);
    ASSERT_GE(n, 4u);
    EXPECT_NEAR(v[0].m_uv.x, 0.f, 1e-5f);
    EXPECT_NEAR(v[n - 1].m_uv.x, 1.f, 1e-4f);
    // Either no collision list or an empty one is accepted.
    EXPECT_FALSE(f.getStaticCollisions() && f.getStaticCollisions()->size()) << "no collision";
}

TEST_F(FriseAtlas, AFixedRatioSetsTheHeightAndTheEndsStretchBack) {
    FriseConfig* c = atlasConfig("fcg/ratio.fcg");
    // The height now follows the length of the frieze: 8 units times 1/2 times the cell's 0.25 /
    // 0.5 gives 2, in place of the configured 1.
    c->m_isRatioFixed = 1;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f)});
    f.setAtlasIndex(0);
    f.setFriseConfig(Path("fcg/ratio.fcg"));
    f.forceRecomputeData();
    // Height 1, U scale 2, cell 0.5 wide and 0.25 high over 8 units.
    EXPECT_NEAR(Frise::m_recomputeData.m_height, 8.f * (1.f / 2.f) * (0.25f / 0.5f), 1e-5f);

    // Shortened edges are stretched back by half the difference at each end.
    Frise::m_recomputeData.m_edgeListCount = 2;
    // The size agrees with the edge count just written to the static m_recomputeData. That count
    // has to be set by hand because no frieze builds these edges.
    Frise::EdgeList edges(2);
    for (Frise::edgeFrieze& e : edges) {
        e.m_direction = Vec2d(1.f, 0.f);
        e.m_norm = 4.f;
    }
    edges[0].m_pos = Vec2d(1.f, 0.f);
    edges[0].m_vector = Vec2d(4.f, 0.f);
    edges[0].m_snap = 1;
    // The edges add up to 8 and the target is 10, so each end gains 1. The first edge grows
    // backwards: its start moves from x = 1 to 0 and its vector from 4 to 5. The last edge grows
    // forwards to 5. A moved edge loses its snap.
    Frise::MatchEdgesWithRatioFixed(edges, 10.f);
    EXPECT_EQ(edges[0].m_pos, Vec2d(0.f, 0.f));
    EXPECT_EQ(edges[0].m_vector, Vec2d(5.f, 0.f));
    EXPECT_EQ(edges[0].m_norm, 5.f);
    EXPECT_EQ(edges[0].m_snap, 0);
    EXPECT_EQ(edges[1].m_norm, 5.f);
    // Within 0.00001 nothing moves.
    Frise::MatchEdgesWithRatioFixed(edges, 10.00001f);
    EXPECT_EQ(edges[0].m_norm, 5.f);
}

// --- overlay -------------------------------------------------------------------------

class FriseOverlay : public FriseSway {
protected:
    // Sets the width of the only cell, which with m_overlayScaleX gives the width of a quad: 4
    // times 0.25 is 1. The atlas is cleared first, so a test can call this again with another
    // width.
    FriseConfig* overlayConfig(const char* path, f32 cellWidth = 0.25f) {
        FriseConfig* c = config(path, FriseConfig::Build_Overlay);
        m_atlas.clear();
        m_atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(cellWidth, 0.5f)));
        textureResource()->m_atlas = &m_atlas;
        return c;
    }
    // Reads the overlay buffer as VertexPCBT, four vertices to a quad. No overlay gives an empty
    // list.
    static std::vector<VertexPCBT> overlayVertices(const Frise& f) {
        std::vector<VertexPCBT> out;
        const MeshOverlayData* data = f.getMeshOverlayData();
        if (!data || !data->m_vertexBuffer || !data->m_vertexBuffer->m_data)
            return out;
        const VertexPCBT* v = static_cast<const VertexPCBT*>(data->m_vertexBuffer->m_data);
        out.assign(v, v + data->m_vertexBuffer->m_vertexCount);
        return out;
    }
    UVAtlas m_atlas;
};

// The seed is the size of norm times x, without its sign, cut to a whole number and reduced modulo
// 2^32. So 3 * -7.5 = -22.5 gives 22, and 2^32 + 1024 gives 1024. Products that are infinite or
// not a number give 0, since converting them to an integer directly is undefined in C++.
TEST_F(FriseOverlay, SeedsAreTheProductModuloTwoToThe32) {
    const f32 inf = std::numeric_limits<f32>::infinity();
    struct Row {
        const char* name;
        f32 norm, x;
        u32 seed;
    } rows[] = {
        {"small", 3.f, -7.5f, 22u},
        {"truncated", 2.5f, 1.f, 2u},
        {"2^32 + 2^10", 4294968320.f, 1.f, 1024u},
        {"2^63", 9223372036854775808.f, 1.f, 0u},
        {"2^64", 18446744073709551616.f, 1.f, 0u},
        {"infinite", inf, 1.f, 0u},
        {"not a number", std::numeric_limits<f32>::quiet_NaN(), 1.f, 0u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Frise::overlaySeed(row.norm, row.x), row.seed) << row.name;
    // A seed of 0, which several rows produce, must still lead to a different next value.
    EXPECT_EQ(Frise::overlayRandomNext(0u), 1013904223u);
    EXPECT_EQ(Frise::overlayRandomUnit(0u), 0.f);
    // The largest u32 rounds up to 2^32 as an f32, so a plain division by 2^32 would give exactly
    // 1. The result has to stay below it.
    EXPECT_LT(Frise::overlayRandomUnit(0xFFFFFFFFu), 1.f);
}

TEST_F(FriseOverlay, QuadsStayInsideTheirEdgeAndRepeatAtEveryRebuild) {
    FriseConfig* c = overlayConfig("fcg/overlay.fcg");
    c->m_overlayScaleX = 4.f; // quads 1 wide, 2 high
    c->m_overlayScaleY = 1.f; // each starts half the previous width after it
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/overlay.fcg"));
    f.forceRecomputeData();
    ASSERT_TRUE(f.getMeshOverlayData());
    EXPECT_FALSE(f.getMeshStaticData());
    const MeshOverlayData& data = *f.getMeshOverlayData();
    ASSERT_EQ(data.m_elements.size(), 1u);
    EXPECT_EQ(data.m_elements[0].m_material.m_blendMode, Frise::OverlayBlendMode);
    EXPECT_EQ(data.m_vertexBuffer->m_vertexFormat, Frise::OverlayVertexFormat);
    EXPECT_EQ(data.m_vertexBuffer->m_stride, 28u);
    const std::vector<VertexPCBT> v = overlayVertices(f);
    ASSERT_GE(v.size(), 4u * 10u) << "more than nine quads";
    ASSERT_EQ(v.size() % 4, 0u);
    // In each quad vertices 0 and 2 are the lower left and lower right corners, 1 and 3 the upper
    // ones. The lower ones have blend index 0 and stay on the edge.
    for (u32 q = 0; q < v.size() / 4; ++q) {
        const VertexPCBT* quad = &v[4 * q];
        EXPECT_EQ(quad[0].m_blendIndex, 0u);
        EXPECT_EQ(quad[2].m_blendIndex, 0u);
        // The upper vertices go through the eight patch offsets in turn, numbered from 1 because 0
        // is kept for still vertices: quad 0 uses 1, quad 7 uses 8 and quad 8 uses 1 again.
        EXPECT_EQ(quad[1].m_blendIndex, q % 8 + 1) << "quad " << q;
        EXPECT_EQ(quad[3].m_blendIndex, q % 8 + 1);
        EXPECT_GE(quad[0].m_pos.x, -1e-4f);
        EXPECT_LE(quad[2].m_pos.x, 10.f + 1e-4f) << "never past the edge";
        if (q > 0) {
            // Index 4q - 4 is vertex 0 of the previous quad and 4q - 2 its vertex 2, so their
            // distance in x is that quad's width. For q = 1 these are vertices 2 and 0.
            const f32 previousWidth = v[4 * q - 2].m_pos.x - v[4 * q - 4].m_pos.x;
            EXPECT_NEAR(quad[0].m_pos.x - v[4 * q - 4].m_pos.x, 0.5f * previousWidth, 1e-4f) << "quad " << q;
        }
    }
    // The random values come from seeds that are derived anew in each build, not from a generator
    // that runs on, so a rebuild must give identical positions and UVs. Hence the exact
    // comparison.
    f.forceRecomputeData();
    const std::vector<VertexPCBT> again = overlayVertices(f);
    ASSERT_EQ(again.size(), v.size());
    for (u32 i = 0; i < v.size(); ++i) {
        EXPECT_EQ(again[i].m_pos.x, v[i].m_pos.x);
        EXPECT_EQ(again[i].m_uv, v[i].m_uv);
    }

    // At a density of 0 the step is the larger of half a width and a random
    // distance below 2.
    c->m_overlayScaleY = 0.f;
    f.forceRecomputeData();
    const std::vector<VertexPCBT> sparse = overlayVertices(f);
    for (u32 q = 1; q < sparse.size() / 4; ++q) {
        const f32 previousWidth = sparse[4 * q - 2].m_pos.x - sparse[4 * q - 4].m_pos.x;
        const f32 step = sparse[4 * q].m_pos.x - sparse[4 * q - 4].m_pos.x;
        // For a previous width of 1 the step lies between 0.5 and 2. Half the width stays the
        // lower limit, so quads never crowd closer than at full density.
        EXPECT_GE(step, 0.5f * previousWidth - 1e-4f);
        EXPECT_LT(step, std::fmax(0.5f * previousWidth, 2.f) + 1e-4f);
    }
}

TEST_F(FriseOverlay, ShortEdgesZeroWidthsAndStillFriezesGetNoQuads) {
    FriseConfig* c = overlayConfig("fcg/short.fcg");
    // The width is 80 times the cell's 0.25.
    c->m_overlayScaleX = 80.f; // quads 20 wide on a 10-unit edge
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/short.fcg"));
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshOverlayData()) << "an edge shorter than its first quad";

    // A quad of no width at full density would never advance: no quad.
    c->m_overlayScaleX = 0.f;
    c->m_overlayScaleY = 1.f;
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshOverlayData());
    // Reaches a zero width the other way: the scale is 1, but the cell itself has no width.
    overlayConfig("fcg/short.fcg", 0.f);
    c->m_overlayScaleX = 1.f;
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshOverlayData());

    // No vertex animation, no overlay.
    overlayConfig("fcg/short.fcg");
    // Quads 1 wide would fit on the 10-unit edge, so only the speed of 0 can be the reason that no
    // overlay is built.
    c->m_overlayScaleX = 4.f;
    c->m_vertexAnim.m_speed = 0.f;
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshOverlayData());
}

// 10,000 units at 0.125 a step come to about 80,000 quads, or 320,000 vertices, while a 16-bit
// index reaches only 65,536. The build has to give up the whole overlay and set the data error,
// not draw a part of it.
TEST_F(FriseOverlay, AnOverlayBeyondSixteenBitIndicesIsADataError) {
    FriseConfig* c = overlayConfig("fcg/long.fcg");
    c->m_overlayScaleX = 1.f; // quads 0.25 wide, a new one every 0.125
    c->m_overlayScaleY = 1.f;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10000.f, 0.f)});
    f.setFriseConfig(Path("fcg/long.fcg"));
    f.forceRecomputeData();
    EXPECT_FALSE(f.getMeshOverlayData()) << "80,000 quads would wrap the indices";
    EXPECT_TRUE(f.hasDataError());
}

// Works out the offsets independently of the engine and compares them after one call of
// setMeshOverlayDataMatrix(), which fills m_patchOffsets from the current time and phase.
TEST_F(FriseOverlay, EachDrawRecomputesTheEightOffsets) {
    FriseConfig* c = overlayConfig("fcg/offsets.fcg");
    c->m_overlayScaleX = 4.f;
    VertexAnim& a = c->m_vertexAnim;
    a.m_direction = 0.3f;
    a.m_phaseSpeed = 0.2f;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    f.setFriseConfig(Path("fcg/offsets.fcg"));
    f.setAnimPhaseOffset(0.7f);
    f.forceRecomputeData();
    ASSERT_TRUE(f.getMeshOverlayData());
    // Moves time and phase away from their starting values, so the offsets depend on more than the
    // configured phase offset.
    f.update(0.25f);
    f.setMeshOverlayDataMatrix(&a);
    const MeshOverlayData& data = *f.getMeshOverlayData();
    EXPECT_TRUE(data.m_hasPatchOffsets);
    const f32 t = f.getTime() * a.m_speed + 0.7f;
    const f32 c1 = std::cos(t), s1 = std::sin(t);
    const f32 c2 = std::cos(f.getAnimPhase()), s2 = std::sin(f.getAnimPhase());
    // The angle sum formulas: cs and sn are the cosine and sine of m_direction plus the current
    // phase, the rotation applied to each finished offset.
    const f32 cs = std::cos(0.3f) * c2 - std::sin(0.3f) * s2;
    const f32 sn = std::cos(0.3f) * s2 + std::sin(0.3f) * c2;
    // Eight offsets, one for each of the blend indices 1 to 8 that the quads use.
    for (u32 i = 0; i < 8; ++i) {
        // The sway phases the build gave offset i: three accumulators stepping.
        const f32 rot = 0.1f * f32(i), cosPhase = 0.2f * f32(i), sinPhase = 0.3f * f32(i);
        const f32 ci = std::cos(rot), si = std::sin(rot);
        // The bracket with c1 and s1 is cos(t + rot), the moving part; the cosine phase adds a
        // constant shift, and the scale multiplies both. For offset 0 this gives x = 0.5 * cos(t)
        // + 1 and, in the next line, y = 2 * 0.25 * sin(t).
        const f32 x = a.m_scaleX * (a.m_amplitudeX * (c1 * ci - s1 * si) + std::cos(cosPhase));
        const f32 y = a.m_scaleY * (a.m_amplitudeY * (s1 * ci + c1 * si) + std::sin(sinPhase));
        EXPECT_NEAR(data.m_patchOffsets[i].x, x * cs - y * sn, 1e-4f) << i;
        EXPECT_NEAR(data.m_patchOffsets[i].y, x * sn + y * cs, 1e-4f) << i;
    }
}

} // namespace friseswaytest
