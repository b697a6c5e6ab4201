// Drawing friezes: culling, alpha, the light pass, the configurations used
// in a frame, texture animations advanced once per configuration and the
// deferred release of graphics buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/adapters/RenderTarget.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/FriezePlugin.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/engine/frieze/FriezeViewTestSupport.h"

namespace frisedrawtest {

using namespace ZOK;

// Draws friezes into an in-memory graphics adapter and checks what each draw leaves behind: queued
// meshes, light tints, recorded configurations and impostor textures. A configuration is made by
// path first, then build() gives a frieze that path and recomputes its mesh, and draw() works from
// the result. Drawing records configurations in a static list that UpdateAllAnimations() empties;
// evaluated ones move to a second static list that DrawAllAnimations() empties. These lists, the
// frame count and the elapsed time are shared beyond one frieze, so leftovers from one step are
// seen by the next.
class FriseDraw : public friezetest::ViewFixture<::testing::Test> {
protected:
    FriseDraw() : ViewFixture("frieze_draw") {}
    FriseConfig* config(const char* path) { return m_world.config(path, FriseConfig::Build_Generic); }
    // A built 8-long frieze at pos.
    void build(Frise& f, const char* path, const Vec2d& pos) {
        // Points are local to the frieze: placed at x = -4, this strip runs from -4 to 4 in the
        // world and is centred on the origin.
        f.getPointsList().addPoint(Vec2d(0.f, 0.f));
        f.getPointsList().addPoint(Vec2d(8.f, 0.f));
        f.setPos(Vec3d(pos, 0.f));
        f.setFriseConfig(Path(path));
        f.forceRecomputeData();
        // A fatal assertion needs a void function, so the helper fills the caller's frieze instead
        // of returning one.
        ASSERT_NE(f.getMeshStaticData(), nullptr);
    }
    // Counts everything queued since the last ZList_reset(), not just the latest draw, so tests
    // reset the list between the draws they compare.
    u32 queued() const { return const_cast<MemoryGFXAdapter*>(m_gfx)->getMainZList().getCount(); }
    static LightInfo light(i32 type, const Vec3d& pos, const Color& color, f32 radNear, f32 radFar) {
        LightInfo l;
        l.m_type = type;
        l.m_position = pos;
        l.m_color = color;
        l.m_radNear = radNear;
        l.m_radFar = radFar;
        return l;
    }

    FriezeTestWorld m_world;
    // Initialised from m_world, so it has to stay declared after it.
    MemoryGFXAdapter* m_gfx = m_world.m_gfx;
};

TEST_F(FriseDraw, AlphaAndCullingDecideWhatIsQueued) {
    config("fcg/draw.fcg");
    Frise f;
    build(f, "fcg/draw.fcg", Vec2d(-4.f, 0.f));
    struct Row {
        const char* name;
        f32 alpha;
        Vec2d camera;
        u32 queued;
    } rows[] = {
        {"alpha 0.0009 draws nothing", 0.0009f, Vec2d(0.f, 0.f), 0},
        {"alpha 0.001 draws", 0.001f, Vec2d(0.f, 0.f), 1},
        {"far from the camera", 1.f, Vec2d(5000.f, 0.f), 0},
    };
    for (const Row& row : rows) {
        f.setAlpha(row.alpha);
        lookAt(row.camera);
        f.draw();
        EXPECT_EQ(queued(), row.queued) << row.name;
        // Without this reset the mesh queued by the second row would still be counted in the
        // third, which expects 0.
        m_gfx->getMainZList().ZList_reset();
    }
    // Resetting the Z list leaves this list alone, so it covers all three rows. Two friezes
    // sharing a configuration give two entries in a later test, so a size of 1 means the
    // transparent and the culled draw recorded nothing.
    EXPECT_EQ(Frise::getConfigsUsedThisFrame().size(), 1u) << "the one draw recorded its configuration";

    // A moving frieze is culled by its world bounds, not by its position.
    Frise moving;
    // Set ahead of build() so that the flag is already there when forceRecomputeData() runs.
    moving.setDynamicRequested(1);
    build(moving, "fcg/draw.fcg", Vec2d(5000.f, 0.f));
    lookAt(Vec2d(5000.f, 0.f));
    moving.draw();
    EXPECT_EQ(queued(), 1u);
    m_gfx->getMainZList().ZList_reset();
}

TEST_F(FriseDraw, TheLightPassRunsOnOneDrawnFrameInEight) {
    config("fcg/lights.fcg");
    Frise f;
    build(f, "fcg/lights.fcg", Vec2d(-4.f, 0.f));
    // Seventeen frames cover three passes, at 1, 9 and 17, which pins both the first frame and the
    // period of eight.
    for (u32 frame = 1; frame <= 17; ++frame) {
        // A light is added before each draw, so an empty list afterwards can come only from that
        // draw. Lights pile up between passes: the one on frame 9 takes the eight added on frames
        // 2 to 9.
        f.addLight(light(1, Vec3d(0.f, 0.f, 0.f), Color(1.f, 0.f, 0.f, 1.f), 100.f, 200.f));
        f.draw();
        const bool pass = frame == 1 || frame == 9 || frame == 17;
        EXPECT_EQ(f.getLights().empty(), pass) << frame;
        m_gfx->getMainZList().ZList_reset();
    }
    EXPECT_EQ(f.getLightFactor().getGreen(), 0.f) << "a red light inside its near radius";
    EXPECT_EQ(f.getMeshStaticData()->m_mesh.m_globalColor.getGreen(), 0.f) << "the tint reaches the mesh";

    // An off-screen frieze empties what the light components gave it.
    lookAt(Vec2d(5000.f, 0.f));
    // Frame 17 ran a pass, so the next draw is not due for one. Finding the list empty after it
    // shows that culling itself drops the lights; otherwise they would gather for as long as the
    // frieze stays off screen.
    for (int i = 0; i < 3; ++i)
        f.addLight(light(0, Vec3d(), Color(1.f, 1.f, 1.f, 1.f), 1.f, 2.f));
    f.draw();
    EXPECT_TRUE(f.getLights().empty());
}

TEST_F(FriseDraw, LightWeights) {
    config("fcg/weights.fcg");
    Frise f;
    build(f, "fcg/weights.fcg", Vec2d(-4.f, 0.f)); // box (-4, -1) to (4, 1) at depth 0
    const Color red(1.f, 0.f, 0.f, 1.f);
    struct Row {
        const char* name;
        LightInfo lights[2];
        // How many of the two lights to add; a row with one light leaves the other default-built.
        u32 count;
        f32 green; // 1 - weight for red lights
    } rows[] = {
        {"kind 0 alone stays white", {light(0, Vec3d(0.f, 0.f, 0.f), red, 1.f, 10.f)}, 1, 1.f},
        {"beyond the far radius", {light(1, Vec3d(0.f, 0.f, 20.f), red, 1.f, 10.f)}, 1, 1.f},
        {"half way between near and far", {light(1, Vec3d(0.f, 0.f, 6.f), red, 2.f, 10.f)}, 1, 0.5f},
        {"inside the near radius sets the weight to 1",
         {light(1, Vec3d(0.f, 0.f, 6.f), red, 2.f, 10.f), light(1, Vec3d(0.f, 0.f, 1.f), red, 2.f, 10.f)},
         2,
         0.f},
        {"other kinds are ignored", {light(2, Vec3d(0.f, 0.f, 0.f), red, 1.f, 10.f)}, 1, 1.f},
    };
    for (const Row& row : rows) {
        for (u32 i = 0; i < row.count; ++i)
            f.addLight(row.lights[i]);
        // Called directly to avoid the one-in-eight rhythm of draw(). It has to empty the list and
        // start again from white: the last row expects green 1 straight after a row that ended at
        // 0.
        f.lightProcess();
        // The weight falls linearly from 1 at the near radius to 0 at the far one. For the
        // half-way row the distance is 6, so the weight is (10 - 6) / (10 - 2) = 0.5; red has no
        // green, which leaves 1 - 0.5.
        EXPECT_NEAR(f.getLightFactor().getGreen(), row.green, 1e-5f) << row.name;
        EXPECT_EQ(f.getLightFactor().getAlpha(), 1.f) << row.name;
    }
    // Box distance: 3 beyond the box's right side on x, 4 in depth: 5.
    LightInfo boxed = light(1, Vec3d(7.f, 0.f, 4.f), red, 0.f, 10.f);
    // With distance 5 the weight is (10 - 5) / (10 - 0) = 0.5. Measured from the box's centre the
    // distance would be about 8.06 and green about 0.81, so the check tells the two measures
    // apart.
    boxed.m_useBoxDistance = 1;
    f.addLight(boxed);
    f.lightProcess();
    EXPECT_NEAR(f.getLightFactor().getGreen(), 0.5f, 1e-5f);
}

TEST_F(FriseDraw, BuffersAreReleasedByTheFourthFlushUnlessTheCheatManagerPauses) {
    CheatManager cheats;
    ZOK_VertexBuffer* vb = static_cast<GFXAdapter*>(m_gfx)->createVertexBuffer(4, 7, 24, 0, 3);
    // Taken after the buffer is created, so it includes that buffer and the release is seen as
    // before - 1.
    const u32 before = m_gfx->getVertexBufferManager().getVertexBuffers().size();
    Frise::FreeVB(vb);
    cheats.m_paused = 1;
    // Six flushes are more than the four that release a buffer, so only the pause can be holding
    // it. The three unpaused flushes below still leave it queued, which shows that paused flushes
    // do not count towards the four.
    for (int i = 0; i < 6; ++i)
        Frise::flushGraphicData();
    EXPECT_EQ(Frise::getVBDataToFree().size(), 1u) << "held while paused";
    cheats.m_paused = 0;
    for (int i = 0; i < 3; ++i)
        Frise::flushGraphicData();
    EXPECT_EQ(Frise::getVBDataToFree().size(), 1u);
    Frise::flushGraphicData();
    EXPECT_EQ(Frise::getVBDataToFree().size(), 0u);
    EXPECT_EQ(m_gfx->getVertexBufferManager().getVertexBuffers().size(), before - 1);
}

TEST_F(FriseDraw, ASharedAnimatedTextureIsAdvancedOncePerFrame) {
    FriseConfig* c = config("fcg/anim.fcg");
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[1].m_kind = 1;
    c->m_textureConfigs[1].m_path = String("anim/a.anm");
    Frise a, b;
    build(a, "fcg/anim.fcg", Vec2d(-4.f, 0.f));
    build(b, "fcg/anim.fcg", Vec2d(-2.f, 0.f));
    a.draw();
    b.draw();
    // One entry for each draw, although both friezes share the configuration; it is the update
    // that must advance the texture once.
    ASSERT_EQ(Frise::getConfigsUsedThisFrame().size(), 2u);
    Singletons::m_this.setFrameCount(41);
    Frise::UpdateAllAnimations(1.f / 60.f);
    // The configuration keeps the number of the frame it was last advanced in, which is how a
    // second entry in the same frame can be recognised.
    EXPECT_EQ(c->m_lastAnimFrame, 41u);
    AnimMeshScene* scene = c->m_textureConfigs[1].m_animMesh;
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->m_vertexFormat, 7u);
    EXPECT_TRUE(Frise::getConfigsUsedThisFrame().empty());
    // The update above emptied the list, so the configuration has to be drawn again before another
    // update can reach it.
    a.draw();
    Frise::UpdateAllAnimations(1.f / 60.f);
    EXPECT_EQ(c->m_textureConfigs[1].m_animMesh, scene) << "made once";

    // A paused frame advances nothing but empties the list; a configuration
    // that goes is taken out of both lists.
    a.draw();
    Frise::RemoveFromUpdateAnimList(ResourceID(c));
    EXPECT_TRUE(Frise::getConfigsUsedThisFrame().empty());
    m_gfx->getMainZList().ZList_reset();
    // The scene's mesh gives its buffer back while the renderer runs.
    delete c->m_textureConfigs[1].m_animMesh;
    // The configuration outlives the scene, so its pointer is cleared to keep later code from
    // reaching a deleted object.
    c->m_textureConfigs[1].m_animMesh = nullptr;
}

// The position is the remainder of the time by the track length, brought into the range from 0 up
// to but not including the length: 5.5 - 2 x 2 = 1.5, and -0.5 + 2 = 1.5. A length of 0 gives 0
// instead of a division by zero.
TEST_F(FriseDraw, AnAnimationTimeThatIsAWholeNumberOfTracksIsFrameZero) {
    EXPECT_EQ(Frise::getAnimFramePos(6.f, 2.f), 0.f);
    EXPECT_EQ(Frise::getAnimFramePos(0.f, 2.f), 0.f);
    EXPECT_FLOAT_EQ(Frise::getAnimFramePos(5.5f, 2.f), 1.5f);
    EXPECT_FLOAT_EQ(Frise::getAnimFramePos(-0.5f, 2.f), 1.5f);
    EXPECT_EQ(Frise::getAnimFramePos(1.f, 0.f), 0.f);
}

// A strip drawn with an animation: its track, loaded, is evaluated once a
// frame whatever the number of friezes sharing it, at the frame the elapsed
// time gives, into an impostor whose texture the strip's mesh then uses.
TEST_F(FriseDraw, AnAnimatedTextureIsEvaluatedOnceAFrameIntoTheImpostorTheStripDraws) {
    AnimManager animations;
    tools::SkeletonBuilder sb;
    const i32 root = sb.bone("root");
    const i32 arm = sb.bone("arm", root);
    sb.rest(arm).m_length = 1.f;
    AnimSkeleton skeleton;
    {
        const auto bytes = sb.write();
        ASSERT_TRUE(testsupport::readAnimationFile(skeleton, bytes.data(), bytes.size(), true));
    }
    // The arm turns from 0 to 1 radian over frames 0 to 29: a track of 30
    // frames, authored facing right.
    tools::TrackBuilder tb;
    animframetest::TrackRig::milli(tb);
    tb.bone({animframetest::milliKey(0, 0, 0, 0)});
    // Angles are in thousandths here, so 1000 at frame 29 is 1 radian and frame 14.5 lies at 0.5.
    tb.bone({animframetest::milliKey(0, 0, 0, 0), animframetest::milliKey(29, 1000, 0, 0)});
    tb.track().m_lastFrame = 29.f;
    tb.track().m_flags = 2;
    const ResourceID trackId = animframetest::loadTrack(*m_world.m_resources, tb, &skeleton, "anim/water.anm");
    FriseConfig* c = config("fcg/water.fcg");
    // A reference into the array: resizing m_textureConfigs after this would leave it dangling.
    FriseTextureConfig& tc = c->m_textureConfigs[0];
    tc.m_kind = 1;
    tc.m_textureId = trackId;
    tc.m_animScale = Vec2d(1.f, 1.f);
    tc.m_animImpostorWidth = 32;
    tc.m_animImpostorHeight = 16;
    tc.m_animColor = ColorInteger(0x11223344u);
    Frise a, b;
    build(a, "fcg/water.fcg", Vec2d(-4.f, 0.f));
    build(b, "fcg/water.fcg", Vec2d(-2.f, 0.f));
    const ZOK_Mesh& strip = a.getMeshStaticData()->m_mesh;
    ASSERT_FALSE(strip.m_elements.empty());

    // One whole frame. The draws come first because the update works through what they recorded,
    // and the frame number is set before the update because evaluation happens once per number.
    // The elapsed time is given in frames and turned into seconds, so 14.5 asks for track frame
    // 14.5.
    auto frame = [&](u32 number, f32 elapsedFrames) {
        a.draw();
        b.draw();
        m_gfx->getMainZList().ZList_reset();
        Singletons::m_this.setFrameCount(number);
        Singletons::m_this.m_elapsedTime = elapsedFrames * Singletons::m_this.getFrameTime();
        Frise::UpdateAllAnimations(1.f / 60.f);
    };
    // Not loaded: the scene is made, nothing is evaluated, the strip keeps
    // the invalid texture.
    frame(1, 14.5f);
    ASSERT_NE(tc.m_animMesh, nullptr);
    EXPECT_EQ(tc.m_animTrack, nullptr);
    EXPECT_TRUE(Frise::getConfigsNeedingAnimDraw().empty());
    // The strip's material takes its texture during draw(), so another draw is needed after the
    // update to see what it would use.
    a.draw();
    m_gfx->getMainZList().ZList_reset();
    EXPECT_FALSE(strip.m_elements[0].m_material.m_textureId.isValid());

    trackId.getResource()->setPhysicallyLoadedFlag(1);
    frame(2, 14.5f);
    AnimMeshScene& scene = *tc.m_animMesh;
    AnimInfo& info = scene.m_animation;
    ASSERT_NE(tc.m_animTrack, nullptr);
    ASSERT_EQ(info.m_frameInfo.size(), 1u);
    EXPECT_EQ(info.m_frameInfo[0].m_track, tc.m_animTrack);
    EXPECT_FLOAT_EQ(info.m_frameInfo[0].m_frame, 14.5f);
    EXPECT_NEAR(info.m_currentFrame.m_bones[u32(arm)].m_angleLocal, 0.5f, 1e-3f) << "half way through the turn";
    EXPECT_EQ(info.m_flipped, 1) << "from the track's facing bit";
    EXPECT_EQ(Frise::getConfigsNeedingAnimDraw().size(), 1u) << "one configuration, shared by two friezes";
    ASSERT_EQ(scene.m_draw.m_impostor, 1);
    renderTarget* target = scene.m_draw.m_renderTarget;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getWidth(), 32);
    EXPECT_EQ(target->getHeight(), 16);
    EXPECT_EQ(target->m_backgroundColor, 0x11223344u);
    Frise::DrawAllAnimations();
    EXPECT_TRUE(Frise::getConfigsNeedingAnimDraw().empty());

    // The strip now draws the impostor's texture.
    a.draw();
    m_gfx->getMainZList().ZList_reset();
    ASSERT_NE(target->getTextureResource(), nullptr);
    EXPECT_EQ(strip.m_elements[0].m_material.m_textureId, ResourceID(target->getTextureResource()));

    // The same frame again: not evaluated again (the marked pose stays).
    info.m_currentFrame.m_bones[u32(arm)].m_angleLocal = 9.f;
    frame(2, 20.f);
    EXPECT_EQ(info.m_currentFrame.m_bones[u32(arm)].m_angleLocal, 9.f);
    // The next one: a whole number of tracks (here all of it the time
    // offset) is frame 0; the impostor is kept.
    tc.m_animTimeOffset = 60.f;
    frame(3, 0.f);
    EXPECT_EQ(info.m_frameInfo[0].m_frame, 0.f);
    EXPECT_NEAR(info.m_currentFrame.m_bones[u32(arm)].m_angleLocal, 0.f, 1e-3f);
    EXPECT_EQ(scene.m_draw.m_renderTarget, target);

    // The last frame left the configuration waiting to be drawn. Both static lists are drained
    // before the scene is deleted, so that no entry leads to it afterwards.
    Frise::UpdateAllAnimations(0.f);
    Frise::DrawAllAnimations();
    delete tc.m_animMesh; // gives its buffers back while the renderer runs
    tc.m_animMesh = nullptr;
    // The elapsed time lives in a singleton, so it is put back for the tests that follow.
    Singletons::m_this.m_elapsedTime = 0.f;
    m_world.m_resources->removeUserToResourceLogicalData(trackId);
}

// A plug-in that adds one 2 x 2 quad to the second element, its corners'
// opacities 0, 255, 0 and 128.
class LiftPlugin : public FriezePlugin {
public:
    void buildFrieze_static(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>* lists) override {
        // Asks where the second texture's geometry goes. The index lists are kept per element
        // while the vertices share one array, so the quad must use the routed list; without a
        // route nothing is added.
        const MeshElementRouter* router = Frise::getRoutingElement(0, 1);
        if (!router || !lists)
            return;
        const Vec2d pos[4] = {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(0.f, 2.f), Vec2d(2.f, 2.f)};
        const Vec2d uv[4] = {Vec2d(0.f, 1.f), Vec2d(1.f, 1.f), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f)};
        // Opacity is the lowest byte. Both corners at x = 0 are clear, the one at (2, 0) is opaque
        // and the one at (2, 2) has 128.
        const u32 colors[4] = {0xFFFFFF00u, 0xFFFFFFFFu, 0xFFFFFF00u, 0xFFFFFF80u};
        Frise::buildVB_Static_Quad(vertices, lists[router->m_elementIndex], pos, uv, colors, 0);
    }
    void update(f32) override {}
    void onEvent(Event*) override {}
};
FriezePlugin* makeLift(Frise*) { return new LiftPlugin(); }

TEST_F(FriseDraw, APluginsSecondElementLiftsByItsParameterAndOpacity) {
    // Registered before build(), since the frieze gets its plug-in through the name in its
    // configuration.
    FriezePluginRegistry::instance().registerPlugin(StringID("lift_test"), &makeLift);
    FriseConfig* c = config("fcg/lift.fcg");
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[1].m_path = String("tex/b.tga");
    c->m_pluginName = StringID("lift_test");
    Frise f;
    build(f, "fcg/lift.fcg", Vec2d(0.f, 0.f));
    ASSERT_NE(f.getPlugin(), nullptr);
    FriezeMeshStaticData& data = *f.getMeshStaticData();
    ASSERT_EQ(data.m_mesh.m_elements.size(), 2u);
    const ZOK_MeshElement& lifted = data.m_mesh.m_elements[1];
    ASSERT_NE(lifted.m_indexBuffer, nullptr);
    ASSERT_EQ(lifted.m_count, 6u);
    const u16* indices = static_cast<const u16*>(lifted.m_indexBuffer->m_data);
    const VertexPCT* v = static_cast<const VertexPCT*>(data.m_mesh.m_vertexBuffer->m_data);
    // The plug-in's four vertices come after the strip's in the shared buffer, so the indices
    // below this count belong to the first element.
    const u32 stripVertices = data.m_mesh.m_vertexBuffer->m_vertexCount - 4;
    // A copy, because v points into the live buffer that the displacement rewrites.
    std::vector<VertexPCT> before(v, v + data.m_mesh.m_vertexBuffer->m_vertexCount);
    // The quad's vertex of each opacity, found through the element.
    auto vertexOf = [&](u32 alpha) -> u32 {
        for (u32 i = 0; i < lifted.m_count; ++i)
            if ((v[indices[i]].m_color & 0xFFu) == alpha && v[indices[i]].m_pos.x > 1.f)
                return indices[i];
        // Stands for "not found"; the assertions below stop the test before it can be used as an
        // index.
        return 0xFFFFu;
    };
    const u32 full = vertexOf(0xFF), half = vertexOf(0x80);
    ASSERT_NE(full, 0xFFFFu);
    ASSERT_NE(half, 0xFFFFu);
    // Up to a quarter of the element's height (2), by each vertex's opacity.
    struct Row {
        f32 value;
        f32 fullLift;
    } rows[] = {{1.f, 0.5f}, {0.5f, 0.25f}, {4.f, 0.5f}, {0.f, 0.f}, {std::nanf(""), 0.f}};
    for (const Row& row : rows) {
        // The value is clamped to 0 to 1, with NaN taken as 0, so 4 lifts no more than 1. The
        // opaque corner rises by 2 x 0.25 x value: 0.5 for 1, and 0.25 for 0.5.
        data.m_mesh.m_elements[1].m_material.m_params[0] = row.value;
        f.applyPluginDisplacement(data);
        // Compared with the untouched copy on every row, so lifts must not add up: the second row
        // expects 0.25 above rest, not 0.75.
        EXPECT_NEAR(v[full].m_pos.y, before[full].m_pos.y + row.fullLift, 1e-5f) << row.value;
        EXPECT_NEAR(v[half].m_pos.y, before[half].m_pos.y + row.fullLift * 128.f / 255.f, 1e-5f) << row.value;
        EXPECT_EQ(v[full].m_pos.x, before[full].m_pos.x);
        for (u32 i = 0; i < lifted.m_count; ++i)
            if ((v[indices[i]].m_color & 0xFFu) == 0) {
                EXPECT_EQ(v[indices[i]].m_pos.y, before[indices[i]].m_pos.y) << "a clear vertex stays";
            }
        // The strip of the first element never moves.
        for (u32 i = 0; i < stripVertices; ++i)
            EXPECT_EQ(v[i].m_pos.y, before[i].m_pos.y) << "strip vertex " << i;
    }
}

} // namespace frisedrawtest
