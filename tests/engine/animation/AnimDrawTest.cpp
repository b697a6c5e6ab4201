// Drawing an animated actor: the depth sort and split, the lights, the
// control points of a patch, and the draw through a recording renderer:
// corner order, colours per corner, one mesh per texture run, a bank
// texture not loaded, the scissor, global and fog colours, the impostor's
// passes and the sizes it may ask for, a degenerate frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/adapters/GFXAdapterParts.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/LightInfo.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/Texture.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tests/engine/animation/CookedWalker.h"

namespace animdrawtest {

using namespace ZOK;
using animframetest::CookedWalker;
using animframetest::TrackRig;

constexpr f32 Eps = 1e-4f;

TEST(AnimPatchSort, AscendingDepthsKeepEqualOnesInOrder) {
    struct Case {
        const char* name;
        std::vector<f32> depths;
        std::vector<int> order; // input positions, sorted
    };
    const Case cases[] = {
        {"three", {1.f, -1.f, 0.f}, {1, 2, 0}},
        {"two swapped", {2.f, 1.f}, {1, 0}},
        {"equal depths keep their order", {0.f, 0.f, -1.f, 0.f}, {2, 0, 1, 3}},
        {"already sorted", {-2.f, -1.f, 0.f, 3.f, 3.f}, {0, 1, 2, 3, 4}},
        {"reversed", {4.f, 3.f, 2.f, 1.f, 0.f}, {4, 3, 2, 1, 0}},
    };
    AnimPatch patches[8];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArray<AnimPatchZ> list;
        for (u32 i = 0; i < c.depths.size(); ++i)
            list.push_back(AnimPatchZ{&patches[i], c.depths[i]});
        AnimPatches::sortByDepth(list);
        for (u32 i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(list[i].m_patch, &patches[c.order[i]]) << i;
    }
}

TEST(AnimLighting, LightsColourTheBoxByKindAndDistance) {
    const AABB box(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    auto light = [](i32 kind, f32 x, f32 inner, f32 outer, i32 boxDistance) {
        LightInfo l;
        l.m_color = Color(0.5f, 0.f, 0.f, 1.f);
        l.m_position = Vec3d(x, 0.f, 0.f);
        l.m_type = kind;
        l.m_radNear = inner;
        l.m_radFar = outer;
        l.m_useBoxDistance = boxDistance;
        return l;
    };
    struct Case {
        const char* name;
        std::vector<LightInfo> lights;
        f32 red, green;
    };
    const Case cases[] = {
        {"no light: white", {}, 1.f, 1.f},
        // Kind 0 adds its colour without weight: the result stays white.
        {"kind 0 inside", {light(0, 0.f, 1.f, 4.f, 0)}, 1.f, 1.f},
        {"kind 1 inside its inner radius", {light(1, 0.f, 1.f, 4.f, 0)}, 0.5f, 0.f},
        {"kind 1 half way", {light(1, 2.5f, 1.f, 4.f, 0)}, 1.f + (0.25f - 1.f) * 0.5f, 0.5f},
        {"kind 1 beyond its outer radius", {light(1, 5.f, 1.f, 4.f, 0)}, 1.f, 1.f},
        {"kind 1 measured to the box", {light(1, 2.f, 1.5f, 4.f, 1)}, 0.5f, 0.f},
        {"two kind 1 weights capped at 1", {light(1, 0.f, 1.f, 4.f, 0), light(1, 0.f, 1.f, 4.f, 0)}, 1.f, 0.f},
        // Far not above near (a box light of zero margin): full strength up
        // to far, nothing beyond, no division by the empty span.
        {"far equal to near, inside", {light(1, 0.5f, 2.f, 2.f, 0)}, 0.5f, 0.f},
        {"far below near, beyond far", {light(1, 3.f, 4.f, 2.f, 0)}, 1.f, 1.f},
        {"both radii 0", {light(1, 0.f, 0.f, 0.f, 0)}, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafeArray<LightInfo, 8, MemoryId::mId_Animation> lights;
        for (const LightInfo& l : c.lights)
            lights.push_back(l);
        const Color out = processGeneralColor(&lights, box, 0.f);
        EXPECT_NEAR(out.getRed(), c.red, Eps);
        EXPECT_NEAR(out.getGreen(), c.green, Eps);
        EXPECT_EQ(out.getAlpha(), 1.f);
    }
    EXPECT_EQ(processGeneralColor(nullptr, box, 0.f).getRed(), 1.f);
}

TEST(AnimPatchControlPoints, HandlesBulgeFromTheEdgesAndFlipWithTheActor) {
    AnimPatchPointDyn d[4];
    AnimPatchPoint s[4];
    const Vec2d pos[4] = {{0.f, 0.f}, {4.f, 0.f}, {0.f, 2.f}, {6.f, 2.f}};
    for (u32 i = 0; i < 4; ++i) {
        d[i].m_pos = pos[i];
        d[i].m_dir = Vec2d(1.f, 0.f);
        s[i].m_texCoord = Vec2d(f32(i & 1), f32(i >> 1));
        s[i].m_texDir = Vec2d(1.f, 0.f);
    }
    AnimPatchPointDyn* dp[4] = {&d[0], &d[1], &d[2], &d[3]};
    const AnimPatchPoint* sp[4] = {&s[0], &s[1], &s[2], &s[3]};
    struct Case {
        const char* name;
        int flip;
        f32 firstHandleY, secondEdgeHandleY;
    };
    // h1 = 2, h2 = 3; L(1, 0) = (0, 1), R(1, 0) = (0, -1).
    const Case cases[] = {{"unflipped", 0, 2.f, 2.f - 3.f}, {"flipped", 1, -2.f, 2.f + 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2d out[16];
        computePatchControlPoints(out, dp, sp, c.flip);
        EXPECT_EQ(out[0], pos[0]);
        EXPECT_NEAR(out[1].y, c.firstHandleY, Eps);
        EXPECT_NEAR(out[2].y, -c.firstHandleY, Eps);
        EXPECT_EQ(out[3], pos[1]);
        EXPECT_NEAR(out[5].y, c.secondEdgeHandleY, Eps);
        EXPECT_EQ(out[7], pos[3]);
        // Texture handles: k = 0.5, never negated.
        EXPECT_NEAR(out[9].y, -0.5f, Eps);
        EXPECT_NEAR(out[10].y, 0.5f, Eps);
        EXPECT_NEAR(out[13].y, 1.5f, Eps);
        EXPECT_EQ(out[15], s[3].m_texCoord);
    }
}

// A renderer that keeps the vertex memory each lock gave (one lock per mesh
// of a draw, in order) and records the scissor and the impostor passes.
class DrawRecorder : public MemoryGFXAdapter {
public:
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32 f) override {
        MemoryGFXAdapter::LockVertexBuffer(vb, out, offset, size, f);
        locks.push_back(static_cast<u8*>(*out));
    }
    void setScissorRect(GFX_RECT* r) override {
        add("setScissorRect");
        scissors.push_back(*r);
    }
    void startImpostorRendering(renderTarget* t, f32, f32, f32 w, f32 h, int) override {
        add("startImpostor", t, u32(w) << 16 | u32(h));
    }
    void startImpostorAlphaRendering(renderTarget* t) override { add("impostorAlpha", t); }
    void stopImpostorRendering(renderTarget* t) override { add("stopImpostor", t); }
    void resizeRenderTarget(renderTarget*, Size size) override { resizes.push_back(size); }
    // Vertex i of the first mesh of the last draw (24-byte vertices of
    // format 7, 20-byte ones of 0x4005): position, colour.
    Vec2d position(u32 i, u32 stride = 24) const {
        f32 xy[2];
        std::memcpy(xy, locks.at(0) + i * stride, 8);
        return Vec2d(xy[0], xy[1]);
    }
    u32 colour(u32 i) const {
        u32 c;
        std::memcpy(&c, locks.at(0) + i * 24 + 12, 4);
        return c;
    }
    u32 count(const char* op) const {
        u32 n = 0;
        for (const Call& c : calls)
            n += c.op == op;
        return n;
    }

    std::vector<u8*> locks;
    std::vector<GFX_RECT> scissors;
    std::vector<Size> resizes;
};

// Skeleton root (0) <- arm (1), lengths 1 and 2, the arm straight on. Bank
// "body" (texture loaded): template "limb" on the arm, one four-point patch;
// template "stub" on the root, one two-point patch. Bank "head" (its own
// texture): template "face" on the root, one four-point patch.
class AnimDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 32));
        m_gfx.setResolution(640, 480);
        const i32 root = m_sb.bone("root");
        const i32 arm = m_sb.bone("arm", root);
        m_sb.rest(root).m_posLocal = Vec2d(0.f, 1.f);
        m_sb.rest(root).m_length = 1.f;
        m_sb.rest(arm).m_length = 2.f;
        m_sb.rest(root).m_depth = 1.f;
        m_sb.rest(arm).m_depth = -1.f;
        m_sb.rest(arm).m_alpha = 1.f;
        m_body = bank("anim/body.pbk", "tex/body.png", m_bodyId, m_bodyTexture);
        m_head = bank("anim/head.pbk", "tex/head.png", m_headId, m_headTexture);
        AnimTemplate* limb = tpl(m_body, "limb", "arm", 4);
        AnimTemplate* stub = tpl(m_body, "stub", "root", 2);
        AnimTemplate* face = tpl(m_head, "face", "root", 4);
        (void)limb, (void)stub, (void)face;

        tools::TrackBuilder b;
        TrackRig::milli(b);
        b.bone({});
        b.bone({});
        b.patchFrame(0.f, {{StringID("body"), StringID("limb")}, {StringID("body"), StringID("stub")}});
        b.track().m_flags = 2;
        m_ext = &m_rig.add(b, &m_sb.skeleton(), "anim/pose.anm");
        AnimTrack* track = m_ext->getTrack();
        track->m_banks.add(StringID("body").getId(), 0);
        track->m_bankResources.push_back(m_bodyId);
        track->m_bankTextures.push_back(m_bodyTexture);
        track->m_banks.add(StringID("head").getId(), 1);
        track->m_bankResources.push_back(m_headId);
        track->m_bankTextures.push_back(m_headTexture);

        u32 columns = 1, rows = 1;
        m_scene.reset(AnimMeshScene::AllocNewMesh(7, m_gfx.getIndexBuffer(columns, rows), 0));
        ASSERT_NE(m_scene, nullptr);
        AnimInfo& a = m_scene->m_animation;
        a.m_frameInfo[0].m_track = m_ext;
        a.m_flipped = 1;
        a.m_patchHDiv = a.m_patchVDiv = 1;
    }
    void TearDown() override {
        m_scene.reset();
        for (ResourceID id : {m_bodyId, m_headId, m_bodyTexture, m_headTexture})
            m_rig.m_resources.removeUserToResourceLogicalData(id);
    }

    AnimPatchBank* bank(const char* path, const char* texture, ResourceID& bankId, ResourceID& textureId) {
        const ResourceID id = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path(path));
        AnimPatchBank* bank = new AnimPatchBank();
        auto* r = static_cast<AnimPatchBankResource*>(id.getResource());
        r->setPatchBank(bank);
        r->setPhysicallyLoadedFlag(1);
        textureId = m_rig.m_resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path(texture));
        textureId.getResource()->setPhysicallyLoadedFlag(1);
        bankId = id;
        return bank;
    }
    // A template on one bone with one patch of `points` points spread
    // along it, across at 0.5 and -0.5.
    AnimTemplate* tpl(AnimPatchBank* bank, const char* name, const char* bone, u32 points) {
        const u32 at = bank->addTemplate(StringID(name));
        AnimTemplate* t = bank->getTemplateAt(at);
        const i32 b = t->addBone(StringID(bone));
        t->getRestBone(u32(b)).m_length = 1.f;
        u32 ids[4];
        for (u32 i = 0; i < points; ++i)
            ids[i] = t->addPatchPoint(b, Vec2d(f32(i >> 1), (i & 1) ? -0.5f : 0.5f), Vec2d(1.f, 0.f),
                                      Vec2d(f32(i & 1), f32(i >> 1)), Vec2d(1.f, 0.f));
        EXPECT_TRUE(t->addPatch(bank, at, ids, points));
        return t;
    }
    void evaluate() {
        m_scene->m_animation.SetFrame();
        m_scene->m_patches.processPatchs(m_scene.get(), 0);
    }

    DrawRecorder m_gfx;
    TrackRig m_rig;
    tools::SkeletonBuilder m_sb;
    ResourceID m_bodyId, m_headId, m_bodyTexture, m_headTexture;
    AnimPatchBank* m_body = nullptr;
    AnimPatchBank* m_head = nullptr;
    AnimTrackExt* m_ext = nullptr;
    std::unique_ptr<AnimMeshScene> m_scene;
};

TEST_F(AnimDrawTest, PatchesAreDepthSortedWithTwoPointPatchesCountedTwice) {
    m_scene->m_animation.m_patchSplit = 0;
    evaluate();
    const SafeArray<AnimPatchZ>& list = m_scene->m_patches.m_patches;
    ASSERT_EQ(list.size(), 2u);
    // limb: four points on the arm (-1 each); stub: two on the root (+1 each, doubled).
    EXPECT_NEAR(list[0].m_depth, -4.f, Eps);
    EXPECT_NEAR(list[1].m_depth, 4.f, Eps);
    EXPECT_EQ(m_scene->m_animation.m_patchSplit, 1);
    // Unchanged input: the list is left alone.
    const AnimPatch* first = list[0].m_patch;
    evaluate();
    EXPECT_EQ(list[0].m_patch, first);
}

TEST_F(AnimDrawTest, OnePatchIsDrawnCornersOneThreeZeroTwoWithItsAlphas) {
    AnimInfo& a = m_scene->m_animation;
    a.m_patchSplit = 0;
    a.m_drawSide = 0; // the limb only
    a.m_colorFactor = Color(0.5f, 1.f, 1.f, 1.f);
    a.m_fogColor = Color(0.f, 0.f, 1.f, 1.f);
    evaluate();
    ASSERT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
    ASSERT_EQ(m_gfx.count("drawMesh"), 1u);
    const ZOK_Mesh& mesh = *m_scene->m_patchMeshes[0];
    EXPECT_EQ(mesh.m_elements[0].m_count, 6u);
    EXPECT_EQ(mesh.m_elements[0].m_material.m_textureId, m_bodyTexture);
    EXPECT_NEAR(mesh.m_globalColor.getRed(), 0.5f, Eps);
    // The grid's corners are control points 0, 3 (first edge) and 4, 7:
    // the placed points 1, 3, then 0, 2.
    const AnimTemplate* limb = m_body->getTemplateAt(0);
    const AnimPatchPointDyn* run = a.getTemplatePatchPointBuffer(limb, 0);
    ASSERT_NE(run, nullptr);
    const u32 order[4] = {1, 3, 0, 2};
    const u32 vertex[4] = {0, 1, 2, 3};
    for (u32 k = 0; k < 4; ++k) {
        const Vec2d p = m_gfx.position(vertex[k]);
        EXPECT_NEAR(p.x, run[order[k]].m_pos.x, Eps) << k;
        EXPECT_NEAR(p.y, run[order[k]].m_pos.y, Eps) << k;
        EXPECT_EQ(m_gfx.colour(vertex[k]), 0xFFFFFFFFu) << "white, alpha of the arm";
    }
    // Colours set, then reset to white and no fog.
    ASSERT_GE(m_gfx.calls.size(), 2u);
    EXPECT_EQ(m_gfx.calls.back().op, "setFogColor");
    EXPECT_EQ(m_gfx.calls.back().value, 0u);
    EXPECT_EQ(m_gfx.lastGlobalColor.getRed(), 1.f);
    EXPECT_EQ(m_gfx.count("setScissorRect"), 0u); // the screen box is empty
}

TEST_F(AnimDrawTest, TheTwoDrawsOfASplitFrameDrawOneSideOfTheSplitEach) {
    AnimInfo& a = m_scene->m_animation;
    // The placed point of vertex 0: 1 of the limb's four-point patch, 0 of
    // the stub's two-point one.
    struct Side {
        u32 tplIndex;
        u32 corner;
    };
    const Side behind = {0, 1}, front = {1, 0};
    struct Case {
        const char* name;
        i32 firstSide; // as the component leaves it when it queues the two draws
        Side first, second;
    };
    const Case cases[] = {
        {"the back draw first", 0, behind, front},
        {"the front draw first", 1, front, behind},
    };
    m_sb.rest(0).m_alpha = 1.f; // the stub's root shows too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.m_patchSplit = 0;
        evaluate();
        ASSERT_EQ(a.m_patchSplit, 1) << "the limb lies behind the skeleton, the stub in front";
        a.m_drawSide = c.firstSide;
        for (const Side& side : {c.first, c.second}) {
            m_gfx.locks.clear();
            m_gfx.calls.clear();
            ASSERT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
            EXPECT_EQ(m_gfx.count("drawMesh"), 1u);
            EXPECT_EQ(m_scene->m_patchMeshes[0]->m_elements[0].m_count, 6u) << "one patch";
            const AnimPatchPointDyn* run = a.getTemplatePatchPointBuffer(m_body->getTemplateAt(side.tplIndex), 0);
            ASSERT_NE(run, nullptr);
            EXPECT_NEAR(m_gfx.position(0).x, run[side.corner].m_pos.x, Eps);
            EXPECT_NEAR(m_gfx.position(0).y, run[side.corner].m_pos.y, Eps);
        }
    }
}

TEST_F(AnimDrawTest, FullyTransparentPatchesAndMissingTexturesDrawNothing) {
    struct Case {
        const char* name;
        bool unloadTexture;
        bool result;
    };
    const Case cases[] = {{"all four alphas 0", false, true}, {"a bank texture not loaded", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_gfx.calls.clear();
        m_sb.rest(1).m_alpha = 0.f;
        m_bodyTexture.getResource()->setPhysicallyLoadedFlag(c.unloadTexture ? 0 : 1);
        m_scene->m_animation.m_patchSplit = 0;
        evaluate();
        EXPECT_EQ(m_scene->m_draw.Draw(m_scene.get()), c.result);
        EXPECT_EQ(m_scene->m_patchMeshes[0]->m_elements[0].m_count, 0u);
        EXPECT_EQ(m_gfx.count("drawMesh"), c.result ? 1u : 0u);
    }
}

TEST_F(AnimDrawTest, EachTextureRunGetsItsOwnMesh) {
    m_ext->getTrack()->m_patchFrames[0].m_templates.push_back(TemplateRef_{StringID("head"), StringID("face")});
    m_ext->getTrack()->m_patchFrames[0].m_templates.push_back(TemplateRef_{StringID("body"), StringID("stub")});
    evaluate();
    ASSERT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
    // Sorted: limb (-4, body), then stub, face, stub (+4, in list order): body, body, head, body.
    ASSERT_EQ(m_scene->m_patchMeshes.size(), 3u);
    EXPECT_EQ(m_gfx.count("drawMesh"), 3u);
    EXPECT_EQ(m_scene->m_patchMeshes[0]->m_elements[0].m_material.m_textureId, m_bodyTexture);
    EXPECT_EQ(m_scene->m_patchMeshes[1]->m_elements[0].m_material.m_textureId, m_headTexture);
    EXPECT_EQ(m_scene->m_patchMeshes[2]->m_elements[0].m_material.m_textureId, m_bodyTexture);
    // Another frame reuses the meshes.
    evaluate();
    m_scene->m_draw.Draw(m_scene.get());
    EXPECT_EQ(m_scene->m_patchMeshes.size(), 3u);
}

TEST_F(AnimDrawTest, TheScreenBoxBecomesTheScissorAndIsReset) {
    AnimInfo& a = m_scene->m_animation;
    a.m_screenBox = AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f));
    evaluate();
    ASSERT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
    ASSERT_EQ(m_gfx.scissors.size(), 2u);
    const GFX_RECT& r = m_gfx.scissors[0];
    EXPECT_LE(r.left, r.right);
    EXPECT_LE(r.top, r.bottom);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, 640);
    EXPECT_EQ(m_gfx.scissors[1].right, 640);
    EXPECT_EQ(m_gfx.scissors[1].bottom, 480);
}

TEST_F(AnimDrawTest, TheImpostorDrawsTwoPassesIntoItsTarget) {
    ASSERT_NE(m_scene->m_draw.setImpostor(64, 32), nullptr);
    AnimInfo& a = m_scene->m_animation;
    a.m_impostorBox = AABB(Vec2d(-2.f, -1.f), Vec2d(6.f, 3.f));
    a.m_position = Vec2d(0.f, 0.f);
    evaluate();
    ASSERT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
    const std::vector<std::string> ops = m_gfx.ops();
    std::vector<std::string> passes;
    for (const std::string& op : ops)
        if (op == "startImpostor" || op == "impostorAlpha" || op == "stopImpostor" || op == "drawMesh")
            passes.push_back(op);
    // Both patches are of one texture: one mesh, submitted in each pass.
    EXPECT_EQ(passes,
              (std::vector<std::string>{"startImpostor", "drawMesh", "impostorAlpha", "drawMesh", "stopImpostor"}));
    EXPECT_EQ(m_gfx.calls[0].value, (8u << 16) | 4u); // the box's size
    EXPECT_EQ(a.m_position, Vec2d(0.f, 0.f));
}

// The impostor's size comes from cooked data (a frieze's texture
// animation): a side a render target cannot take (0, or above 1024 pixels)
// never reaches the renderer as a resize.
TEST_F(AnimDrawTest, AnImpostorSideARenderTargetCannotTakeIsNeverAskedFor) {
    struct Case {
        const char* what;
        u32 width, height;
    };
    const Case cases[] = {
        {"a width of 1025", 1025, 64},
        {"a height of 0", 64, 0},
        {"sides of 65535", 65535, 65535},
        {"a width past 16 bits", 70000, 32},
        {"a height past 31 bits", 32, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u32 columns = 1, rows = 1;
        std::unique_ptr<AnimMeshScene> scene(AnimMeshScene::AllocNewMesh(7, m_gfx.getIndexBuffer(columns, rows), 0));
        ASSERT_NE(scene, nullptr);
        m_gfx.resizes.clear();
        AnimDraw& draw = scene->m_draw;
        draw.setImpostor(c.width, c.height);
        EXPECT_FALSE(draw.checkIfImpostorSizeMustChange());
        EXPECT_TRUE(m_gfx.resizes.empty());
        // The largest side a target takes is still asked for.
        draw.m_impostorWidth = 1024;
        draw.m_impostorHeight = 1;
        EXPECT_TRUE(draw.checkIfImpostorSizeMustChange());
        ASSERT_EQ(m_gfx.resizes.size(), 1u);
        EXPECT_EQ(m_gfx.resizes[0].width, 1024u);
        EXPECT_EQ(m_gfx.resizes[0].height, 1u);
    }
}

TEST_F(AnimDrawTest, AFrameScaledToZeroPlacesAndSubmitsNothing) {
    m_scene->m_animation.m_scale = Vec2d(0.f, 1.f);
    evaluate();
    EXPECT_TRUE(m_scene->m_patches.m_patches.empty());
    EXPECT_FALSE(m_scene->m_draw.Draw(m_scene.get()));
    EXPECT_EQ(m_gfx.count("drawMesh"), 0u);
    for (const AnimBoneDyn& b : m_scene->m_animation.m_currentFrame.m_bones)
        EXPECT_TRUE(std::isfinite(b.m_pos.x) && std::isfinite(b.m_pos.y));
    // Scaled back: drawn again.
    m_scene->m_animation.m_scale = Vec2d(1.f, 1.f);
    evaluate();
    EXPECT_TRUE(m_scene->m_draw.Draw(m_scene.get()));
}

// A skeleton, a bank and two tracks written by our writers and read back
// play through a sub-animation set and its cursor: a looping walk crossing
// its "step" marker once a cycle, then a cross-blend into a wave after
// setPrev, each frame drawn; the drawn corners are the placed points.
TEST(AnimPlayback, SubAnimationsPlayBlendAndDrawFromCookedData) {
    DrawRecorder gfx;
    ASSERT_TRUE(gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 32));
    gfx.setResolution(640, 480);
    TrackRig rig;
    CookedWalker walker(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const i32 arm = walker.m_arm;

    u32 columns = 1, rows = 1;
    std::unique_ptr<AnimMeshScene> scene(AnimMeshScene::AllocNewMesh(0x4005, gfx.getIndexBuffer(columns, rows), 0));
    ASSERT_NE(scene, nullptr);
    AnimInfo& a = scene->m_animation;
    a.m_flipped = 1;
    a.m_position = Vec2d(100.f, 50.f);
    a.m_patchHDiv = a.m_patchVDiv = 1;
    SubAnimFrameInfo cursor;
    walker.start(cursor, "walk");

    auto play = [&](const SubAnimFrameInfo& c) {
        CookedWalker::evaluate(a, c);
        scene->m_patches.processPatchs(scene.get(), 0);
        gfx.locks.clear();
        ASSERT_TRUE(scene->m_draw.Draw(scene.get()));
        const AnimPatchPointDyn* run =
            a.getTemplatePatchPointBuffer(scene->m_patches.m_patches[0].m_patch->m_bank->getTemplateAt(0), 0);
        ASSERT_NE(run, nullptr);
        const u32 order[4] = {1, 3, 0, 2};
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_NEAR(gfx.position(k, 20).x, run[order[k]].m_pos.x, Eps);
            EXPECT_NEAR(gfx.position(k, 20).y, run[order[k]].m_pos.y, Eps);
        }
    };
    // Two cycles of the walk, one "step" a cycle.
    u32 steps = 0;
    for (int f = 0; f < 60; ++f) {
        SafeArray<AnimMarkerEvent*> events;
        cursor.updateAnimTime(1.f / 60.f, &events);
        for (AnimMarkerEvent* e : events)
            steps += e->m_name == StringID("step") && e->m_subAnimName == StringID("walk");
        play(cursor);
    }
    EXPECT_EQ(steps, 2u);
    EXPECT_EQ(gfx.count("drawMeshPT"), 60u);
    // The arm at the walk's pose; then frozen and cross-blended into the wave.
    const f32 walkAngle = a.m_currentFrame.m_bones[u32(arm)].m_angleLocal;
    a.setPrev(0.75f);
    SubAnimFrameInfo waveCursor;
    walker.start(waveCursor, "wave");
    for (int f = 0; f < 30; ++f) // half a second: the stop frame
        waveCursor.updateAnimTime(1.f / 60.f, nullptr);
    EXPECT_TRUE(waveCursor.isSubAnimFinished());
    play(waveCursor);
    const f32 blended = a.m_currentFrame.m_bones[u32(arm)].m_angleLocal;
    EXPECT_NEAR(blended, -1.f + 0.75f * (walkAngle + 1.f), 1e-3f);
    a.clearPrev();
    play(waveCursor);
    EXPECT_NEAR(a.m_currentFrame.m_bones[u32(arm)].m_angleLocal, -1.f, 1e-3f);
    scene.reset();
}

} // namespace animdrawtest
