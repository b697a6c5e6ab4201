// The drum-skin frieze plugin: the membrane's quad and its six patches on a
// segment, the opacity at the grid points, a half border, the spring of the
// membrane after a kick, which materials are drum skins, and the hub it
// keeps (the first to register).
#include "game/doors/Bor_DjembeFriezePlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/adapters/GFXTypes.h"
#include "engine/materials/GameMaterial_Template.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace djembetest {
namespace {

using namespace ZOK;
typedef Bor_DjembeFriezePlugin P;

struct Skin {
    SafeArray<VertexPCT, 512> vertices;
    SafeArray<u16, 128> indices;
};

// Calls the static builder directly, so the geometry can be tested without a frieze or a
// configuration. Vertices and indices are appended to fresh arrays on each call.
std::unique_ptr<Skin> skin(const Vec2d& p0, const Vec2d& p1, const P::SkinParams& params = P::SkinParams()) {
    std::unique_ptr<Skin> s(new Skin());
    P::buildSkin(s->vertices, s->indices, p0, p1, params);
    return s;
}

// Vertices of patch n start after the quads of the patches before it.
u32 firstVertexOfPatch(u32 n) {
    // Quad counts in build order: bottom left, middle, right, then top left, middle, right. Quads
    // share no vertices, so each takes four: patch 3 starts at 4 * 27 = 108, and n = 6 gives 248,
    // one past the last vertex. n must not exceed 6.
    const u32 quads[] = {9, 9, 9, 15, 5, 15};
    u32 v = 0;
    for (u32 i = 0; i < n; ++i)
        v += 4 * quads[i];
    return v;
}

TEST(Bor_DjembeFriezePluginTest, SixPatchesOfSixtyTwoQuadsStandOnTheSegment) {
    const std::unique_ptr<Skin> s = skin(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f));
    EXPECT_EQ(P::QuadsPerSkin, 62u);
    // 62 quads of four vertices make 248; two triangles per quad make 124, with three indices
    // each.
    EXPECT_EQ(s->vertices.size(), 248u);
    EXPECT_EQ(s->indices.size(), 124u * 3u);
    // The corners: A (0, 0) and C (0, 1) on the left, B (2, 0) and D (2, 1).
    const struct {
        // With the default border of 0.1, the inner lines lie at a tenth of the width and of the
        // height: 0.2 along the segment of length 2, and 0.1 up. The v coordinate runs downwards,
        // 1 on the segment and 0 at the top. The right patches start at the outer edge and run
        // inwards, which is why the last point of the top right one is at x = 1.8 and not at 2.
        const char* name;
        u32 vertex;
        Vec2d pos;
        Vec2d uv;
    } corners[] = {
        {"A: bottom left's first point", firstVertexOfPatch(0), Vec2d(0.f, 0.f), Vec2d(0.f, 1.f)},
        {"B: bottom right's first point", firstVertexOfPatch(2), Vec2d(2.f, 0.f), Vec2d(1.f, 1.f)},
        {"L: top left's first point", firstVertexOfPatch(3), Vec2d(0.f, 0.1f), Vec2d(0.f, 0.9f)},
        {"I1: top middle's first point", firstVertexOfPatch(4), Vec2d(0.2f, 0.1f), Vec2d(0.1f, 0.9f)},
        {"R: top right's first point", firstVertexOfPatch(5), Vec2d(2.f, 0.1f), Vec2d(1.f, 0.9f)},
        {"D: top right's last point", firstVertexOfPatch(6) - 1, Vec2d(1.8f, 1.f), Vec2d(0.9f, 0.f)},
        {"C: top left's cell (4, 0) point (k + 1, i)", firstVertexOfPatch(3) + 4 * 12 + 2, Vec2d(0.f, 1.f),
         Vec2d(0.f, 0.f)},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.vertex, s->vertices.size());
        EXPECT_NEAR(s->vertices[c.vertex].m_pos.x, c.pos.x, 1e-5f);
        EXPECT_NEAR(s->vertices[c.vertex].m_pos.y, c.pos.y, 1e-5f);
        EXPECT_NEAR(s->vertices[c.vertex].m_uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(s->vertices[c.vertex].m_uv.y, c.uv.y, 1e-5f);
    }
    // Offsets and a width factor move and stretch the quad.
    P::SkinParams moved;
    // The offsets are distances, while the width is a factor on the segment's length. The
    // segment's middle (1, 0) moves to (2, 0.5), and the half width becomes 2 * 1 = 2, so the quad
    // spans x from 0 to 4 and y from 0.5 to 3.5.
    moved.m_offsetAlong = 1.f;
    moved.m_offsetNormal = 0.5f;
    moved.m_width = 2.f;
    moved.m_height = 3.f;
    const std::unique_ptr<Skin> m = skin(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), moved);
    EXPECT_NEAR(m->vertices[0].m_pos.x, 0.f, 1e-5f) << "M (2, 0.5) - H (2, 0)";
    EXPECT_NEAR(m->vertices[0].m_pos.y, 0.5f, 1e-5f);
    EXPECT_NEAR(m->vertices[firstVertexOfPatch(6) - 1].m_pos.y, 3.5f, 1e-5f) << "D up by the height";
    // A segment of no length: a flat quad, no fault.
    const std::unique_ptr<Skin> flat = skin(Vec2d(1.f, 1.f), Vec2d(1.f, 1.f));
    // The full vertex count is still written. The exact comparison of a position would also fail
    // on a NaN, which dividing by the zero length could produce.
    EXPECT_EQ(flat->vertices.size(), 248u);
    EXPECT_EQ(flat->vertices[100].m_pos.x, 1.f);
}

TEST(Bor_DjembeFriezePluginTest, TheOpacityIsTheSquareOfTheBlendOfTheCorners) {
    const std::unique_ptr<Skin> s = skin(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f));
    // The bottom left patch: only corner 3 (I1) is opaque. Cell (k, i)
    // holds its points (k, i), (k, i + 1), (k + 1, i), (k + 1, i + 1).
    auto alphaAt = [&](u32 cellK, u32 cellI, u32 corner) {
        // Alpha is the low byte of the colour. This patch has three cells per row, so cell (1, 1)
        // is number 4 and its vertices start at 16.
        return s->vertices[4 * (cellK * 3 + cellI) + corner].m_color & 0xFFu;
    };
    // The blend at (1, 1) is 1/3 * 1/3 = 1/9; squared and times 255 that is 3.1, stored as 3. At
    // (2, 2) it is 4/9, giving 50.4, stored as 50. Points on the outer edge stay at 0.
    const struct {
        const char* name;
        u32 k, i, corner;
        u32 alpha;
    } rows[] = {
        {"A", 0, 0, 0, 0},
        {"point (1, 1): a = 1/9", 0, 0, 3, 3},
        {"point (2, 2): a = 4/9", 1, 1, 3, 50},
        {"point (3, 3): I1", 2, 2, 3, 255},
        {"point (3, 0): L", 2, 0, 2, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(alphaAt(row.k, row.i, row.corner), row.alpha) << row.name;
    EXPECT_EQ(s->vertices[0].m_color & 0xFFFFFF00u, 0xFFFFFF00u) << "white";
    // A half-opaque inner line.
    P::SkinParams half;
    half.m_innerOpacity = 0.5f;
    const std::unique_ptr<Skin> h = skin(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), half);
    // Cell 8 is (2, 2), and its corner 3 is I1. The product is 63.75, so 63 shows that the value
    // is truncated, not rounded.
    EXPECT_EQ(h->vertices[4 * 8 + 3].m_color & 0xFFu, 63u) << "0.25 x 255";
}

TEST(Bor_DjembeFriezePluginTest, AHalfBorderEmptiesTheMiddleColumn) {
    P::SkinParams params;
    // Half the width from each side makes both inner lines meet at x = 1. The middle patches keep
    // their quads but have no width, so vertex offsets such as firstVertexOfPatch stay valid.
    params.m_border = 0.5f;
    const std::unique_ptr<Skin> s = skin(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), params);
    for (u32 patch : {1u, 4u}) {
        SCOPED_TRACE(patch);
        for (u32 v = firstVertexOfPatch(patch); v < firstVertexOfPatch(patch + 1); ++v)
            EXPECT_NEAR(s->vertices[v].m_pos.x, 1.f, 1e-5f) << v;
    }
}

TEST(Bor_DjembeFriezePluginTest, AKickLiftsTheSkinToOneThenItFallsBack) {
    f32 offset = 0.f;
    f32 speed = 2.f;
    const f32 dt = 1.f / 60.f;
    u32 frames = 0;
    // stepSkin changes offset and speed in place. The frame limit ends the loop if the skin never
    // reaches the top.
    while (offset < 1.f && frames < 600) {
        P::stepSkin(offset, speed, 0.5f, dt);
        ++frames;
    }
    // An exact 1 is expected because the offset is clamped there, not left wherever the last step
    // overshot to.
    EXPECT_EQ(offset, 1.f);
    EXPECT_GE(frames, 29u) << "about half a second up";
    EXPECT_LE(frames, 33u);
    EXPECT_LE(speed, 0.f) << "stopped at the top";
    u32 down = 0;
    while (offset > 0.f && down < 600) {
        P::stepSkin(offset, speed, 0.5f, dt);
        ++down;
    }
    EXPECT_EQ(offset, 0.f);
    // Falling a distance of 1 from rest at 0.5 takes sqrt(2 * 1 / 0.5) = 2 seconds, or 120 frames;
    // the range leaves room for the stepping.
    EXPECT_GE(down, 110u) << "about two seconds down";
    EXPECT_LE(down, 130u);
    // Fifty seconds at rest: the speed goes on dropping while the offset is held at 0, until it
    // stops at its lower limit.
    for (int i = 0; i < 3000; ++i)
        P::stepSkin(offset, speed, 0.5f, dt);
    EXPECT_EQ(speed, P::MinSkinSpeed);
    EXPECT_EQ(offset, 0.f);
}

// A drum needs both the game's material class and a value above zero; a negative value counts as
// none, and null is accepted as no drum.
TEST(Bor_DjembeFriezePluginTest, OnlyTheGamesMaterialWithADrumValueIsASkin) {
    Bor_GameMaterial_Template drum;
    drum.m_drumParam = 1.f;
    Bor_GameMaterial_Template plain;
    GameMaterial_Template engineMaterial;
    EXPECT_TRUE(P::isDrumMaterial(&drum));
    EXPECT_FALSE(P::isDrumMaterial(&plain)) << "drum value 0";
    drum.m_drumParam = -1.f;
    EXPECT_FALSE(P::isDrumMaterial(&drum));
    EXPECT_FALSE(P::isDrumMaterial(&engineMaterial)) << "not the game's material class";
    EXPECT_FALSE(P::isDrumMaterial(nullptr));
    EXPECT_FALSE(P::isDrumSkin(nullptr, 0));
}

TEST(Bor_DjembeFriezePluginTest, ParametersComeFromTheConfigurationsNamedFloats) {
    FriezeTestWorld world;
    FriseConfig* config = world.config("fcg/drum.fcg", FriseConfig::Build_Generic);
    // A null configuration is allowed and yields the defaults.
    const P::SkinParams defaults = P::readParams(nullptr);
    EXPECT_FLOAT_EQ(defaults.m_border, 0.1f);
    EXPECT_EQ(defaults.m_width, 1.f);
    EXPECT_EQ(defaults.m_height, 1.f);
    EXPECT_EQ(defaults.m_offsetAlong, 0.f);
    EXPECT_EQ(defaults.m_offsetNormal, 0.f);
    EXPECT_EQ(defaults.m_innerOpacity, 1.f);
    EXPECT_EQ(defaults.m_deceleration, 0.5f);
    EXPECT_EQ(defaults.m_hitSpeed, 2.f);
    // No field reads back as 50: this value is given in percent and becomes 0.5. The other values
    // come back unchanged.
    config->m_pluginParams[StringID(0x8173A45Cu)] = 50.f;
    config->m_pluginParams[StringID(0xACA6559Du)] = 0.5f;
    config->m_pluginParams[StringID("height")] = 2.f;
    config->m_pluginParams[StringID("xoffset")] = 0.25f;
    config->m_pluginParams[StringID("yoffset")] = -0.25f;
    config->m_pluginParams[StringID(0xAB92B8E7u)] = 0.75f;
    config->m_pluginParams[StringID(0xBB34623Au)] = 1.5f;
    config->m_pluginParams[StringID(0xE7E151F8u)] = 4.f;
    const P::SkinParams p = P::readParams(config);
    EXPECT_EQ(p.m_border, 0.5f);
    EXPECT_EQ(p.m_width, 0.5f);
    EXPECT_EQ(p.m_height, 2.f);
    EXPECT_EQ(p.m_offsetAlong, 0.25f);
    EXPECT_EQ(p.m_offsetNormal, -0.25f);
    EXPECT_EQ(p.m_innerOpacity, 0.75f);
    EXPECT_EQ(p.m_deceleration, 1.5f);
    EXPECT_EQ(p.m_hitSpeed, 4.f);
}

TEST(Bor_DjembeFriezePluginTest, TheFirstHubToRegisterIsKeptAndNothingHappensWithoutAConfiguration) {
    FriezeTestWorld world;
    world.config("fcg/drum.fcg", FriseConfig::Build_Generic);
    Frise bare;
    // The caller owns the plugin that is created, even for a frieze without a configuration; such
    // a plugin ignores the hub's registration.
    std::unique_ptr<FriezePlugin> unconfigured(P::creationFunction(&bare));
    Bor_EventRegisterBubblePrizeHub first;
    first.setSender(ObjectRef(11));
    unconfigured->onEvent(&first);
    EXPECT_FALSE(static_cast<P*>(unconfigured.get())->getHub().isValid()) << "no configuration";

    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f)});
    f.setFriseConfig(Path("fcg/drum.fcg"));
    // Without a configuration the registrations below would be dropped, as above, and the hub
    // check would say nothing about order.
    ASSERT_NE(f.getConfig(), nullptr);
    P plugin(&f);
    plugin.onEvent(&first);
    Bor_EventRegisterBubblePrizeHub second;
    second.setSender(ObjectRef(12));
    plugin.onEvent(&second);
    EXPECT_EQ(plugin.getHub(), ObjectRef(11));
    // No membrane and no kick on a frieze without drum skins.
    SafeArray<VertexPCT, 512> vertices;
    SafeArray<u16, 128> lists[4];
    // The segment's material is no drum, so the builder adds nothing to the vertices or to any of
    // the four index lists.
    plugin.buildFrieze_static(vertices, lists);
    EXPECT_EQ(plugin.getSkinCount(), 0u);
    EXPECT_EQ(vertices.size(), 0u);
    plugin.processContact(nullptr, 0, ObjectRef());
    // Stepping a membrane would pull the speed below 0, so a speed of exactly 0 shows that update
    // leaves a frieze without skins alone.
    plugin.update(0.5f);
    EXPECT_EQ(plugin.getSkinSpeed(), 0.f);
    EXPECT_EQ(plugin.getSkinOffset(), 0.f);
}

} // namespace
} // namespace djembetest
