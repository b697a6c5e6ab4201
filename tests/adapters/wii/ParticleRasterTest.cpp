// Particles drawn end to end on the console renderer: a generator on a
// cooked texture of four coloured cells with its 2 x 2 atlas (both from our
// writers) places one particle on each cell; the rasterised frame shows the
// quads in their particles' order and spacing, each in its cell's colour,
// over the background.
#include <vector>

#include <sdk/gx/GXRaster.h>

#include "core/file/FileServer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tools/writers/AtlasWriter.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

// 8 x 8 texels: red, green (top row of cells), blue, white (bottom row).
tools::TextureLevel fourCells() {
    const u32 colours[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};
    tools::TextureLevel level;
    level.width = level.height = 8;
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x)
            level.rgba.push_back(colours[(y / 4) * 2 + x / 4]);
    return level;
}

TEST_F(WiiGraphicsTest, ParticlesAreRasterisedOnTheirCellsWhereTheyAre) {
    HostGetConfig()->rasterise = 1;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    testsupport::StartupManagers startup(testsupport::StartupManagers::Resources);
    FileServer server;
    server.rebuildCookDepot(String("WII"));
    testsupport::MemoryFileManager files;
    files.files[testsupport::MemoryFileManager::key(server.getCookedName(String("fx/cells.tga"), 1))] =
        tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, {fourCells()});
    Texture texture{Path("fx/cells.tga")};
    ASSERT_EQ(gfx.loadTextureCooked(&texture, "fx/cells.tga"), 1);
    texture.setPhysicallyLoadedFlag(1);
    UVAtlas atlas = tools::makeAtlas(tools::gridCells(2, 2));
    texture.m_atlas = &atlas;

    resetParticleRandom();
    ZOK_ParticleGenerator_Template tpl;
    tpl.m_params.setNumberPhase(1);
    tpl.m_params.m_phases[0].m_phaseTime = 100.f;
    tpl.m_params.m_phases[0].m_blendToNext = 0;
    tpl.m_params.m_phases[0].m_sizeMin = tpl.m_params.m_phases[0].m_sizeMax = Vec2d(2.f, 2.f);
    tpl.m_params.m_maxParticles = 4;
    tpl.m_params.m_disableLight = 1;
    tpl.m_params.m_useZAsDepth = 1;
    ZOK_ParticleGenerator gen;
    gen.init(&tpl);
    gen.getParameters().m_texture = ResourceID(&texture);
    gen.getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
    gen.spawnNParticle(4, 0.f);
    gen.startManualUpdate(Vec3d());
    for (u32 i = 0; i < 4; ++i) {
        gen.changeManualParticleState(i, 1);
        gen.getManualParticle(i)->m_frame = i32(i);
        gen.updateManualParticle(i, Vec3d(-6.f + 4.f * f32(i), 0.f, 0.f), Vec3d(), 0.f);
    }
    gen.changeManualParticleFlip(1, 1); // a flipped quad still shows its own cell

    View* view = View::createView("particle_raster", 1, 0);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    camera->forcePosition(Vec3d(0.f, 0.f, 20.f));
    camera->startFrame();
    gen.update(1.f / 60.f, 0);
    ASSERT_EQ(gen.getLiveCount(), 4u);
    gfx.init2DRender();
    gfx.setAlphaBlend(GFX_BLEND_COPY);
    gfx.drawScreenQuad(0.f, 0.f, 812.f, 456.f, 0.f, 0x000000FFu, 1);
    gfx.end2DRender();
    gfx.setCamera(0.f, 0.f, 20.f, camera);
    gen.render();
    gfx.drawPrimitives();
    GXFlush();
    // The row of pixels through the particles: four runs of their cells'
    // colours, left to right, evenly spaced, each half as wide as the space
    // from one particle to the next (size 2, 4 apart), on the background.
    Vec3d centre;
    gfx.compute3DTo2D(Vec3d(0.f, 0.f, 0.f), centre);
    // A quad's pixels are its cell's colour in its middle; toward its edges
    // the filtering takes in the neighbouring cell's texels.
    struct Run {
        u32 first, last;
    };
    std::vector<Run> quads;
    for (u32 x = 0; x < 812; ++x) {
        if (GXHostEfbColor(x, u32(centre.y)) == 0)
            continue;
        if (!quads.empty() && quads.back().last + 1 == x)
            quads.back().last = x;
        else
            quads.push_back({x, x});
    }
    ASSERT_EQ(quads.size(), 4u);
    const u32 expected[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu};
    auto mid = [](const Run& r) { return 0.5f * f32(r.first + r.last); };
    const f32 spacing = mid(quads[1]) - mid(quads[0]);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(GXHostEfbColor(u32(mid(quads[i])), u32(centre.y)), expected[i])
            << "particle " << i << " shows cell " << i;
        if (i > 0) {
            EXPECT_NEAR(mid(quads[i]) - mid(quads[i - 1]), spacing, 2.f) << "evenly placed";
        }
        EXPECT_NEAR(f32(quads[i].last - quads[i].first + 1) / spacing, 0.5f, 0.05f) << "size 2, 4 apart";
    }
    EXPECT_EQ(GXHostGetRasterStats()->dropped, 0u);
    gen.clear();
    View::deleteView(view);
}

} // namespace
} // namespace ZOK
