// Friezes drawn end to end on the console renderer: a Generic and an
// Extremity frieze are built, queued by their draw in the depth-sorted
// pass and rasterised; their strips show their colour over the background,
// and a static frieze that moves is rebuilt at its new place.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <sdk/gx/GXRaster.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"
#include "engine/resources/ResourceManager.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

// Creates the servers that friezes and their configurations rely on, and destroys them in reverse.
// Tests declare it after the renderer, so it is torn down while the renderer still exists.
struct FriezeScene {
    FriezeScene() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        objectIds->setTimeFunction(&getConsoleTime);
        resources = new ResourceManager();
    }
    ~FriezeScene() {
        // Pending resource work is finished while the manager and both id servers are still there
        // to serve it.
        resources->flushPendingOps();
        delete resources;
        delete objectIds;
        delete ids;
    }
    // A configuration drawing with the texture in the vertex colour.
    FriseConfig* config(const char* path, i32 method, Texture* texture, u32 color) {
        // The resource is registered under its path and then filled by hand, so a later
        // setFriseConfig with the same path gets this object without a file on the disc. The cast
        // relies on the type requested here. Callers may adjust the returned configuration before
        // building a frieze, but don't delete it.
        ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path(path));
        FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
        c->m_buildMethod = method;
        c->m_textureConfigs.resize(1);
        FriseTextureConfig& tc = c->m_textureConfigs[0];
        tc.m_path = String("textures/white.tga");
        tc.m_textureId = ResourceID(texture);
        tc.m_color = ColorInteger(color);
        tc.m_alphaUp = tc.m_alphaExtremity = 255;
        // Each of the 17 angle entries picks texture configuration 0, the only one, so a strip has
        // the same look whatever its direction. The zone entries hold -1, which is no index into
        // the list.
        c->m_textureConfigIndexByAngle.assign(17, 0);
        c->m_textureConfigIndexByZone.assign(4, -1);
        // Marks the configuration as ready, since no loader will do so for one filled in by hand.
        c->m_isLoaded = 1;
        return c;
    }
    IdServer* ids;
    ObjectIdServer* objectIds;
    ResourceManager* resources;
};

// Appends the points in the order given and builds nothing: the frieze needs forceRecomputeData
// afterwards. An empty list leaves the frieze unchanged.
void FriezeTestPoints(Frise& f, std::initializer_list<Vec2d> points) {
    for (const Vec2d& p : points)
        f.getPointsList().addPoint(p);
}

// Lays a red strip along y 0 and a green one along y 3, reads a pixel on each and two on the
// background, then moves the red strip to y -3 and reads again.
TEST_F(WiiGraphicsTest, FriezeStripsAreRasterisedWhereTheyLie) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    FriezeScene scene;
    Texture texture{Path("textures/white.tga")};
    ASSERT_TRUE(gfx.createDynamicTexture(&texture, 4, 4, Texture::PF_RGBA));
    // 4 x 4 texels of 4 bytes make 64. An all-white texture leaves the configuration's colour as
    // it is, so the pixel checks can expect that colour exactly.
    std::memset(texture.getPixelData(), 0xFF, 64);
    scene.config("fcg/red.fcg", FriseConfig::Build_Generic, &texture, 0xFF0000FFu);
    scene.config("fcg/green.fcg", FriseConfig::Build_Extremity, &texture, 0x00FF00FFu);

    View* view = View::createView("frieze_raster", 1, 0);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    // The same position is passed to setCamera in every frame; change both together.
    camera->forcePosition(Vec3d(0.f, 0.f, 20.f));
    camera->startFrame();
    {
        // The friezes live in an inner scope so that they are destroyed before the flushes and the
        // deletion of the view below.
        Frise ground;
        Frise platform;
        for (f32 x : {-6.f, 6.f}) {
            ground.getPointsList().addPoint(Vec2d(x, 0.f));
            platform.getPointsList().addPoint(Vec2d(x, 0.f));
        }
        ground.setFriseConfig(Path("fcg/red.fcg"));
        ground.forceRecomputeData();
        // The points run along y 0 in the frieze's own space; this position lifts the strip to y
        // 3.
        platform.setPos(Vec3d(0.f, 3.f, 0.f));
        platform.setFriseConfig(Path("fcg/green.fcg"));
        platform.forceRecomputeData();

        // Draws one whole frame. The opaque black quad wipes what the last frame left, which the
        // check at the old place depends on. The friezes' draws only queue their strips,
        // drawPrimitives submits them, and the flush has to come before a pixel is read.
        auto frame = [&]() {
            gfx.init2DRender();
            gfx.setAlphaBlend(GFX_BLEND_COPY);
            gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
            gfx.end2DRender();
            gfx.setCamera(0.f, 0.f, 20.f, camera);
            ground.draw();
            platform.draw();
            gfx.drawPrimitives();
            GXFlush();
        };
        // Projects a world point and reads the frame there. The coordinates become unsigned whole
        // pixels, so the point must lie on the screen. The colour comes back without alpha: a
        // configuration colour of 0xFF0000FF reads as 0xFF0000.
        auto pixel = [&](const Vec2d& world) {
            Vec3d screen;
            gfx.compute3DTo2D(Vec3d(world, 0.f), screen);
            return GXHostEfbColor(u32(screen.x), u32(screen.y));
        };
        frame();
        EXPECT_EQ(pixel(Vec2d(0.f, 0.f)), 0xFF0000u) << "the Generic strip";
        EXPECT_EQ(pixel(Vec2d(0.f, 3.f)), 0x00FF00u) << "the Extremity strip";
        EXPECT_EQ(pixel(Vec2d(0.f, 1.5f)), 0u) << "the background between them";
        EXPECT_EQ(pixel(Vec2d(0.f, -3.f)), 0u);
        // One entry for each of the two configurations drawn.
        EXPECT_EQ(Frise::getConfigsUsedThisFrame().size(), 2u);

        // The static frieze moves: its next update rebuilds it there.
        ground.setPos(Vec3d(0.f, -3.f, 0.f));
        ground.update(1.f / 60.f);
        frame();
        // This point was background in the first frame, so red here can only come from the move.
        EXPECT_EQ(pixel(Vec2d(0.f, -3.f)), 0xFF0000u) << "drawn at its new place";
        EXPECT_EQ(pixel(Vec2d(0.f, 0.f)), 0u) << "and no longer at the old one";
        EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    }
    // No frieze is alive any more; what they left to be released is flushed while the view, the
    // renderer and the resources still exist.
    for (int i = 0; i < 5; ++i)
        Frise::flushGraphicData();
    Frise::UpdateAllAnimations(0.f);
    View::deleteView(view);
}

// Builds one frieze for each of five build methods, each in its own colour, and draws them one at
// a time. The last one is drawn twice, before and after an update, to see its quads move.
TEST_F(WiiGraphicsTest, FriezesOfEveryMethodAreRasterisedAndOverlaysSway) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    FriezeScene scene;
    Texture texture{Path("textures/white.tga")};
    ASSERT_TRUE(gfx.createDynamicTexture(&texture, 4, 4, Texture::PF_RGBA));
    std::memset(texture.getPixelData(), 0xFF, 64);
    // The atlas has a single entry covering the whole texture. The texture only points to it, and
    // as the later local it is destroyed first, so the pointer is cleared at the end of the test.
    UVAtlas atlas;
    atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)));
    texture.m_atlas = &atlas;
    scene.config("fcg/archi.fcg", FriseConfig::Build_Archi, &texture, 0xFF0000FFu);
    scene.config("fcg/pipe.fcg", FriseConfig::Build_Pipe, &texture, 0x00FF00FFu);
    scene.config("fcg/atlas.fcg", FriseConfig::Build_Atlas, &texture, 0x0000FFFFu)->m_isRatioFixed = 0;
    FriseConfig* hedge = scene.config("fcg/hedge.fcg", FriseConfig::Build_Generic, &texture, 0xFFFF00FFu);
    FriseConfig* overlay = scene.config("fcg/overlay.fcg", FriseConfig::Build_Overlay, &texture, 0xFF00FFFFu);
    for (FriseConfig* c : {hedge, overlay}) {
        // The tops sway up and down.
        c->m_vertexAnim.m_speed = 3.f;
        c->m_vertexAnim.m_amplitudeY = 1.f;
        // With no sideways part in the sway, the probes at x 0 stay over the same quads whatever
        // the phase.
        c->m_vertexAnim.m_scaleX = 0.f;
        c->m_vertexAnim.m_scaleY = 1.f;
    }
    overlay->m_height = 0.01f;
    overlay->m_overlayScaleX = 2.f; // quads 2 x 2
    overlay->m_overlayScaleY = 1.f;

    View* view = View::createView("frieze_raster_methods", 1, 0);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    camera->forcePosition(Vec3d(0.f, 0.f, 20.f));
    camera->startFrame();
    {
        // Each frieze is drawn alone, across the middle of the screen.
        auto frame = [&](Frise& f) {
            // Clearing first matters here, because most of these strips lie along the same line
            // and the previous one would show through at the probes.
            gfx.init2DRender();
            gfx.setAlphaBlend(GFX_BLEND_COPY);
            gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
            gfx.end2DRender();
            gfx.setCamera(0.f, 0.f, 20.f, camera);
            f.draw();
            gfx.drawPrimitives();
            GXFlush();
        };
        auto pixel = [&](const Vec2d& world) {
            Vec3d screen;
            gfx.compute3DTo2D(Vec3d(world, 0.f), screen);
            return GXHostEfbColor(u32(screen.x), u32(screen.y));
        };
        // Points and configuration come before the recompute, which builds from both. Anything
        // else that shapes the mesh, such as the loop flag, must be set before this is called.
        auto build = [](Frise& f, const char* path, std::initializer_list<Vec2d> points) {
            FriezeTestPoints(f, points);
            f.setFriseConfig(Path(path));
            f.forceRecomputeData();
        };
        Frise archi;
        FriezeTestPoints(archi, {});
        // Joins the last corner to the first, which closes the left side of the 8 x 8 square. The
        // probes then look at the middle of its top and bottom edges and at its centre, which
        // stays empty.
        archi.getPointsList().setLoop(1);
        build(archi, "fcg/archi.fcg", {Vec2d(-4.f, 4.f), Vec2d(4.f, 4.f), Vec2d(4.f, -4.f), Vec2d(-4.f, -4.f)});
        frame(archi);
        EXPECT_EQ(pixel(Vec2d(0.f, 4.f)), 0xFF0000u) << "the Archi block's top";
        EXPECT_EQ(pixel(Vec2d(0.f, -4.f)), 0xFF0000u) << "its underside";
        EXPECT_EQ(pixel(Vec2d(0.f, 0.f)), 0u) << "its inside";
        Frise pipe, atlasStrip, hedgeStrip, overlays;
        build(pipe, "fcg/pipe.fcg", {Vec2d(-6.f, 0.f), Vec2d(6.f, 0.f)});
        frame(pipe);
        EXPECT_EQ(pixel(Vec2d(0.f, 0.f)), 0x00FF00u) << "the pipe";
        build(atlasStrip, "fcg/atlas.fcg", {Vec2d(-6.f, 0.f), Vec2d(6.f, 0.f)});
        frame(atlasStrip);
        EXPECT_EQ(pixel(Vec2d(0.f, 0.f)), 0x0000FFu) << "the atlas strip";
        build(hedgeStrip, "fcg/hedge.fcg", {Vec2d(-6.f, 0.f), Vec2d(6.f, 0.f)});
        // A plain static strip would pass the colour check as well; this shows that the vertex
        // animation settings led to animated mesh data.
        ASSERT_TRUE(hedgeStrip.getMeshAnimData());
        frame(hedgeStrip);
        EXPECT_EQ(pixel(Vec2d(0.f, -0.5f)), 0xFFFF00u) << "the hedge";

        build(overlays, "fcg/overlay.fcg", {Vec2d(-6.f, 0.f), Vec2d(6.f, 0.f)});
        // Must hold before tops() runs, as it reads through this pointer.
        ASSERT_TRUE(overlays.getMeshOverlayData());
        // The quads' tops (2 above their feet at rest) stand at their
        // offset in each frame; the feet stay.
        auto tops = [&]() {
            frame(overlays);
            // Read after the draw, so it is the offset that goes with the frame on the screen. An
            // offset of -0.5 puts the top at 1.5 and the probes at 1.3 and 1.7. The first patch's
            // offset stands for the quads at x 0, which is right only while the patches move
            // together.
            const f32 top = 2.f + overlays.getMeshOverlayData()->m_patchOffsets[0].y;
            EXPECT_EQ(pixel(Vec2d(0.f, 0.3f)), 0xFF00FFu) << "an overlay quad's foot";
            EXPECT_EQ(pixel(Vec2d(0.f, top - 0.2f)), 0xFF00FFu) << "below the tops";
            EXPECT_EQ(pixel(Vec2d(0.f, top + 0.2f)), 0u) << "above the tops";
            return top;
        };
        const f32 first = tops();
        overlays.update(0.4f); // time x speed moves by 1.2
        const f32 second = tops();
        // The pixel checks follow whatever offset is stored and would pass with a frozen one, so
        // the movement needs its own check. The tops may go either way, hence the absolute
        // difference.
        EXPECT_GT(std::fabs(second - first), 0.5f) << "the tops moved";
        EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    }
    // Detaches the atlas while it still exists; the texture outlives it.
    texture.m_atlas = nullptr;
    for (int i = 0; i < 5; ++i)
        Frise::flushGraphicData();
    Frise::UpdateAllAnimations(0.f);
    View::deleteView(view);
}

} // namespace
} // namespace ZOK
