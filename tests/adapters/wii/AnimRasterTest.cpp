// An animated actor drawn end to end on the console renderer: the cooked
// walker's pose, evaluated from its sub-animation cursor, is tessellated and
// rasterised; its patch takes the bank texture's colour where the pose
// places it, over the background.
#include <cstring>
#include <memory>

#include <sdk/gx/GXRaster.h>

#include "engine/animation/AnimMeshScene.h"
#include "engine/camera/Camera.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tests/engine/animation/CookedWalker.h"

namespace ZOK {
namespace {

using animframetest::CookedWalker;
using animframetest::TrackRig;
using wiitest::checkGolden;
using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

TEST_F(WiiGraphicsTest, CookedWalkerPoseIsRasterisedWhereItsPatchLies) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    TrackRig rig;
    CookedWalker walker(rig);
    ASSERT_FALSE(HasFatalFailure());
    // The bank texture is white; the actor's colour factor makes it red.
    Texture* texture = walker.texture();
    ASSERT_TRUE(gfx.createDynamicTexture(texture, 4, 4, Texture::PF_RGBA));
    std::memset(texture->getPixelData(), 0xFF, 64);

    u32 columns = 4, rows = 4;
    std::unique_ptr<AnimMeshScene> scene(AnimMeshScene::AllocNewMesh(0x4005, gfx.getIndexBuffer(columns, rows), 0));
    ASSERT_NE(scene, nullptr);
    AnimInfo& a = scene->m_animation;
    a.m_flipped = 1;
    a.m_position = Vec2d(-1.f, -1.f);
    a.m_patchHDiv = columns;
    a.m_patchVDiv = rows;
    a.m_colorFactor = Color(1.f, 0.f, 0.f, 1.f);
    // A quarter of a second into the walk: the arm half way up its swing.
    SubAnimFrameInfo cursor;
    walker.start(cursor, "walk");
    for (int f = 0; f < 15; ++f)
        cursor.updateAnimTime(1.f / 60.f, nullptr);
    CookedWalker::evaluate(a, cursor);
    scene->m_patches.processPatchs(scene.get(), 0);
    ASSERT_EQ(scene->m_patches.m_patches.size(), 1u);
    const AnimPatchPointDyn* run =
        a.getTemplatePatchPointBuffer(scene->m_patches.m_patches[0].m_patch->m_bank->getTemplateAt(0), 0);
    ASSERT_NE(run, nullptr);

    Camera camera;
    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    gfx.end2DRender();
    gfx.setCamera(0.f, 0.f, 20.f, &camera);
    ASSERT_TRUE(scene->m_draw.Draw(scene.get()));
    GXFlush();
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);

    auto pixel = [&](const Vec2d& world) {
        Vec3d screen;
        gfx.compute3DTo2D(Vec3d(world, 0.f), screen);
        return GXHostEfbColor(u32(screen.x * gfx.getEfbScale().x), u32(screen.y * gfx.getEfbScale().y));
    };
    // The patch's middle (the mean of its four placed points) is red; points
    // beyond its corners, away from the middle, show the background.
    Vec2d middle;
    for (u32 k = 0; k < 4; ++k)
        middle += run[k].m_pos * 0.25f;
    EXPECT_EQ(pixel(middle), 0xFF0000u);
    for (u32 k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pixel(middle + (run[k].m_pos - middle) * 0.8f), 0xFF0000u) << "inside, near a corner";
        EXPECT_EQ(pixel(middle + (run[k].m_pos - middle) * 1.5f), 0u) << "outside, beyond that corner";
    }
    EXPECT_EQ(checkGolden("walker", 0xe796e7d051b73325ull), 0xe796e7d051b73325ull);
    scene.reset();
}

} // namespace
} // namespace ZOK
