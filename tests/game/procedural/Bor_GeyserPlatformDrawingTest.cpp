// What the geyser shows and carries: the strip's points along and across
// the column, its texture extent by tile setting, its fades, a strip of no
// extent; the platform polyline (procedural while open, or a bone moved by
// the length); the column effect restarted on each state change with its
// generators sized to the column; the closing effect; the region corners;
// and the strip's count of cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/FxControllerFakes.h"
#include "tests/game/procedural/GeyserTestSupport.h"

namespace geysertest {
namespace {

// Adds a resource manager, a texture and an optional effect controller to the column fixture.
// Tests fill m_tpl first and then build the geyser, because the geyser is loaded from the template
// as it stands at that moment.
class GeyserDrawingTest : public GeyserColumnTest {
protected:
    void SetUp() override {
        // The base set-up comes first. The texture path matters to every test that builds a strip:
        // with an empty path buildPatchParams returns false, as the test of a strip of no extent
        // shows.
        GeyserColumnTest::SetUp();
        m_resources = new ResourceManager();
        m_tpl.m_texturePath = Path("fx/geyser.tga");
    }
    void TearDown() override {
        // The base tears down while the resource manager still exists. Operations still pending
        // after that are flushed before the manager is deleted.
        GeyserColumnTest::TearDown();
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // The geyser with an effect controller that plays the column and
    // closing effects (the column's generator is the fixture's).
    G& geyserWithFx(const Vec2d& pos = Vec2d()) {
        // The actor is replaced, not extended, so that the effect bank and the controller are
        // already on it when the geyser loads. After a test has set m_geyserActor to null this
        // delete does nothing.
        delete m_geyserActor;
        m_geyserActor = new Actor();
        m_geyserActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_geyserActor->addComponent(new FxBankComponent());
        // The template outlives one call, and the ballistic test calls this once per row. Without
        // the check a second call would add "column" and "shut" again and run onTemplateLoaded on
        // a filled template.
        if (m_fxTpl.m_fxControls.empty()) {
            for (const char* n : {"column", "shut"})
                m_fxTpl.m_fxControls.push_back(fxtest::fxControl(StringID(n)));
            m_fxTpl.onTemplateLoaded();
        }
        // The controller gets its template and the recording services before onActorLoaded, and
        // the geyser is added last. The column effect can then start on the first frame. m_fx is
        // only a second pointer to a component handed to the actor.
        m_fx = new FXControllerComponent();
        m_fx->setTemplate(&m_fxTpl);
        m_fx->setServices(&m_rec);
        m_geyserActor->addComponent(m_fx);
        m_fx->onActorLoaded(Pickable::HotReloadType(0));
        m_tpl.onTemplateLoaded();
        m_geyser = zoktest::addLoadedComponent<G>(*m_geyserActor, m_tpl);
        return *m_geyser;
    }
    // Counts the recorded starts of one effect by adding the result of each comparison as 0 or 1.
    // Stops do not lower the count, so it is a total since m_rec was last replaced.
    int started(const char* name) const {
        int n = 0;
        for (const auto& s : m_rec.starts)
            n += s.name == StringID(name);
        return n;
    }

    ResourceManager* m_resources = nullptr;
    FXControllerComponent_Template m_fxTpl;
    // Records starts and stops, and gives the geyser the generators a test has put into its map.
    // It keeps bare pointers, so a generator must live as long as the geyser may reach it.
    fxtest::RecordingFxServices m_rec;
    FXControllerComponent* m_fx = nullptr;
};

TEST_F(GeyserDrawingTest, TheStripRunsAlongOrAcrossTheColumn) {
    m_tpl.m_lockAngle = 0;
    m_tpl.m_patchStartOffset = 1.f;
    m_tpl.m_patchEndOffset = 2.f;
    m_tpl.m_patchEndFactor = 0.5f;
    m_tpl.m_patchStartWidth = 1.f;
    m_tpl.m_patchEndWidth = 3.f;
    // In the second row the strip is centred on the column: 3 to each side of x 2 gives x 5 and x
    // -1, and y 4 is halfway between 1 and 7.
    const struct {
        const char* name;
        i32 across;
        Vec2d start, end, side;
        f32 startWidth, endWidth;
    } rows[] = {
        // Straight up from (2, 0): L = 10 x 0.5 + 2 - 1 = 6 from 1 up.
        {"along", 0, Vec2d(2.f, 1.f), Vec2d(2.f, 7.f), Vec2d(-1.f, 0.f), 2.f, 6.f},
        // Across the middle (y 4), as wide as the widest end (3 x 2).
        {"across", 1, Vec2d(5.f, 4.f), Vec2d(-1.f, 4.f), Vec2d(0.f, 1.f), 6.f, 6.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_patchAcross = r.across;
        // The y of 2 in the second argument doubles the widths, 1 to 2 and 3 to 6, while the
        // length along the column stays 6.
        G& g = geyser(Vec2d(2.f, 0.f), Vec2d(1.f, 2.f));
        // The angle is set by hand after loading, so a frame is needed before the points are read.
        // Its length of 0 recomputes them without letting any time pass.
        g.m_angle = MTH_PIBY2;
        frame(0.f);
        expectNear(g.getPatchStart(), r.start, "start");
        expectNear(g.getPatchEnd(), r.end, "end");
        expectNear(g.getPatchSide(), r.side, "side");
        BezierPatchParams p;
        ASSERT_TRUE(g.buildPatchParams(p));
        EXPECT_NEAR(p.m_startWidth, r.startWidth, 1e-4f);
        EXPECT_NEAR(p.m_endWidth, r.endWidth, 1e-4f);
        expectNear(p.m_points[0], r.start, "p0");
        expectNear(p.m_points[3], r.end, "p3");
        // The inner control point lies about a third of the way along. For the first row that is y
        // 1 + 6 x 0.333 = 2.998, which keeps the curve straight.
        expectNear(p.m_points[1], r.start + (r.end - r.start) * 0.333f, "p1");
        EXPECT_EQ(p.m_blendMode, 2u);
        EXPECT_EQ(p.m_acrossCount, 4u);
        EXPECT_EQ(p.m_alongLimit, 128u);
    }
}

TEST_F(GeyserDrawingTest, TheTextureExtentByTileSetting) {
    m_tpl.m_patchStartWidth = 1.f;
    m_tpl.m_fadeInLength = m_tpl.m_fadeOutLength = 0.f;
    // The strip is 10 long. A tile length of 2 for u alone gives 10 / (2 x 1) = 5, and 0.5 for v
    // alone gives 1 / (0.5 x 10) = 0.2. With both set each side is divided by its own tile length:
    // 10 / 2 and 1 / 2. The last row has no width to divide by and falls back to one whole
    // texture.
    const struct {
        const char* name;
        f32 tileU, tileV, startWidth;
        f32 u, v;
    } rows[] = {
        {"stretched once", 0.f, 0.f, 1.f, 1.f, 1.f},
        {"u alone keeps the aspect against the width", 2.f, 0.f, 1.f, 5.f, 1.f},
        {"both", 2.f, 2.f, 1.f, 5.f, 0.5f},
        {"v alone", 0.f, 0.5f, 1.f, 1.f, 0.2f},
        {"u alone on a strip of no width", 2.f, 0.f, 0.f, 1.f, 1.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_tileLengthU = r.tileU;
        m_tpl.m_tileLengthV = r.tileV;
        m_tpl.m_patchStartWidth = r.startWidth;
        G& g = geyser();
        BezierPatchParams p;
        ASSERT_TRUE(g.buildPatchParams(p));
        EXPECT_NEAR(p.m_uvEnd.x - p.m_uvStart.x, r.u, 1e-5f);
        EXPECT_NEAR(p.m_uvEnd.y - p.m_uvStart.y, r.v, 1e-5f);
        EXPECT_TRUE(std::isfinite(p.m_uvEnd.x) && std::isfinite(p.m_uvEnd.y));
    }
    // The texture scrolls with the time; its alpha follows the opening.
    m_tpl.m_tileLengthU = m_tpl.m_tileLengthV = 0.f;
    // Over the frame of 2 s this speed moves the start of the texture to (0.5 x 2, -1 x 2) = (1,
    // -2).
    m_tpl.m_uvScrollSpeed = Vec2d(0.5f, -1.f);
    G& g = geyser();
    frame(2.f);
    BezierPatchParams p;
    ASSERT_TRUE(g.buildPatchParams(p));
    expectNear(p.m_uvStart, Vec2d(1.f, -2.f), "scrolled");
    // One frame after close the strip must still have some extent, or buildPatchParams would
    // refuse it. Its alpha is compared with the open ratio of that same frame.
    g.close();
    frame();
    ASSERT_TRUE(g.buildPatchParams(p));
    EXPECT_NEAR(p.m_startColor.m_a, g.getOpenRatio(), 1e-5f);
}

TEST_F(GeyserDrawingTest, TheFadesAndTheirMeanWhenTheyCross) {
    // Both fades are 2 long here. On a length of 10 they end at 0.2 and start at 0.8. On a length
    // of 3 they would end at 0.667 and start at 0.333, so both take the mean, 0.5.
    const struct {
        const char* name;
        f32 length;
        f32 fadeInEnd, fadeOutStart;
    } rows[] = {
        {"a long strip", 10.f, 0.2f, 0.8f},
        {"a strip of 3: they cross", 3.f, 0.5f, 0.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_tpl.m_defaultLength = r.length;
        G& g = geyser();
        BezierPatchParams p;
        ASSERT_TRUE(g.buildPatchParams(p));
        EXPECT_NEAR(p.m_alphaRampEnd, r.fadeInEnd, 1e-5f);
        EXPECT_NEAR(p.m_alphaRampStart, r.fadeOutStart, 1e-5f);
        EXPECT_EQ(p.m_startTipAlpha, 0.f);
        EXPECT_EQ(p.m_endTipAlpha, 0.f);
        EXPECT_EQ(p.m_alongCount, u32(r.length)) << "one cell per unit";
    }
}

TEST_F(GeyserDrawingTest, AStripOfNoExtentIsNotDrawnButTheBoxGrows) {
    // A geyser that starts closed has a column of no length, so there is nothing to draw. The box
    // must still cover the width around the base, 1 to each side.
    m_tpl.m_defaultStartOpen = 0;
    G& g = geyser(Vec2d(4.f, 0.f));
    BezierPatchParams p;
    EXPECT_FALSE(g.buildPatchParams(p));
    g.Draw();
    EXPECT_EQ(g.getPatch().getVertexCount(), 0u);
    const AABB& box = m_geyserActor->getRelativeAABB();
    EXPECT_LE(box.getMin().y, -1.f) << "the widest width around the base";
    EXPECT_GE(box.getMax().y, 1.f);
    // The geyser is open again here, so that the missing texture is the one reason left for the
    // refusal.
    m_tpl.m_texturePath = Path();
    m_tpl.m_defaultStartOpen = 1;
    G& bare = geyser();
    EXPECT_FALSE(bare.buildPatchParams(p)) << "no texture";
}

TEST_F(GeyserDrawingTest, TheCellCountOfAStrip) {
    const f32 inf = std::numeric_limits<f32>::infinity();
    // The count is cut down to a whole number and capped at the limit, so 1e9 gives 128. Negative,
    // infinite and NaN inputs give 0xFFFFFFFF instead of the cap, and a caller has to tell that
    // value from a real count.
    const struct {
        f32 cells;
        u32 count;
    } rows[] = {{3.7f, 3u},
                {0.f, 0u},
                {128.f, 128u},
                {1e9f, 128u},
                {-1.f, 0xFFFFFFFFu},
                {inf, 0xFFFFFFFFu},
                {std::nanf(""), 0xFFFFFFFFu}};
    for (const auto& r : rows)
        EXPECT_EQ(G::segmentCount(r.cells, 128u), r.count) << r.cells;
}

TEST_F(GeyserDrawingTest, TheProceduralPlatformIsActiveOnlyWhileOpen) {
    m_tpl.m_proceduralPlatform = 1;
    // A width of 2 around the base at x 1 puts the ends of the platform at x 0 and x 2.
    m_tpl.m_platformWidth = 2.f;
    m_tpl.m_lockAngle = 0;
    G& g = geyser(Vec2d(1.f, 0.f));
    g.m_angle = MTH_PIBY2;
    frame();
    const ProceduralPolyline& platform = g.getProceduralPolyline();
    ASSERT_NE(platform.getPolyline(), nullptr);
    EXPECT_EQ(platform.isActive(), 1);
    frame();
    const PolyLine* line = platform.getPolyline();
    ASSERT_EQ(line->getPosCount(), 2u);
    // The height is read from the strip instead of being written as a number, so the check ties
    // the platform to the drawn end of the column.
    const f32 top = g.getPatchEnd().y;
    // Left to right seen up the column: its top is the side stood on.
    expectNear(line->getPosAt(0), Vec2d(0.f, top), "left end");
    expectNear(line->getPosAt(1), Vec2d(2.f, top), "right end");
    g.close();
    frame();
    EXPECT_EQ(platform.isActive(), 0);
    g.open();
    frame();
    EXPECT_EQ(platform.isActive(), 1);
}

TEST_F(GeyserDrawingTest, TheAnimatedPlatformBoneIsMovedByTheLength) {
    AnimSkeleton skeleton;
    skeleton.addBone(StringID("root"), -1);
    skeleton.addBone(StringID("platform"), 0);
    m_tpl.m_platformBone = StringID("platform");
    m_tpl.m_platformBoneFactor = 0.5f;
    m_tpl.m_platformBoneOffset = 1.f;
    // The bone is looked up on the actor's animation, so the actor is built again with a loaded
    // skeleton before the geyser is added to it.
    delete m_geyserActor;
    m_geyserActor = new Actor();
    m_geyserActor->setScale(Vec2d(2.f, 1.f));
    m_geyserActor->setFlag(Pickable::Flag_PhysicalReady, true);
    AnimLightComponent* anim = new AnimLightComponent();
    m_geyserActor->addComponent(anim);
    anim->setActor(m_geyserActor);
    anim->setSkeleton(&skeleton);
    anim->setLoaded(1);
    m_tpl.onTemplateLoaded();
    m_geyser = zoktest::addLoadedComponent<G>(*m_geyserActor, m_tpl);
    m_geyser->onResourceReady();
    // The index is checked before it is used, since getBone would otherwise be asked for the
    // marker value that means no bone.
    ASSERT_NE(m_geyser->getPlatformBoneIndex(), G::NoBone);
    AnimBoneDyn* bone = anim->getBone(m_geyser->getPlatformBoneIndex());
    ASSERT_NE(bone, nullptr);
    // This is a copy, because the frame changes the bone in place. Only the difference in x is the
    // work of the geyser.
    const Vec2d before = bone->m_posLocal;
    frame(0.f);
    // (10 x 0.5 + 1) over the x scale of 2.
    EXPECT_NEAR(bone->m_posLocal.x - before.x, 3.f, 1e-4f);
    EXPECT_NEAR(bone->m_posLocal.y, before.y, 1e-6f);
}

TEST_F(GeyserDrawingTest, TheColumnEffectRestartsOnEachStateChangeWithItsBoxGenerators) {
    m_tpl.m_columnFx = StringID("column");
    m_tpl.m_closedFx = StringID("shut");
    // Just under the full length of 10, so the column passes it soon after it starts to shrink.
    m_tpl.m_closedFxLength = 9.9f;
    m_tpl.m_fxGenerators.push_back(StringID("column"));
    m_tpl.m_fxHeightFactor = 1.f;
    m_tpl.m_fxWidthFactor = 2.f;
    ZOK_ParticleGenerator gen;
    gen.getParameters().m_emitPeriod = 0.1f;
    gen.getParameters().m_speed = 5.f;
    gen.getParameters().m_maxParticles = 40;
    gen.getParameters().setNumberPhase(2); // two phases of 1 s
    // The recorder hands out this very object, so what the geyser writes into the parameters can
    // be read back from gen below.
    m_rec.generators[0] = &gen;
    G& g = geyserWithFx();
    frame();
    EXPECT_EQ(started("column"), 1) << "the open state at load";
    EXPECT_NE(g.getColumnFxHandle(), G::NoHandle);
    // Box generators: period over the width, lifetime to rise the full length.
    EXPECT_NEAR(gen.getParameters().m_emitPeriod, 0.05f, 1e-6f);
    // At speed 5 a particle needs 10 / 5 = 2 s to rise the column. The two phases already last 2 s
    // together, so the scale comes to 1.
    EXPECT_NEAR(gen.getParameters().m_phaseTimeScale, (10.f / 5.f) / 2.f, 1e-5f);
    EXPECT_NEAR(gen.getParameters().m_spawnBox.m_min.y, -1.f, 1e-6f);
    EXPECT_NEAR(gen.getParameters().m_spawnBox.m_max.y, 1.f, 1e-6f);
    frame();
    EXPECT_EQ(started("column"), 1) << "no change, no restart";
    g.close();
    frame();
    EXPECT_EQ(g.getColumnFxHandle(), G::NoHandle) << "closed: stopped, not restarted";
    EXPECT_EQ(m_rec.fxStops.size(), 1u);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(started("shut"), 1) << "fired once as the column shrinks past its length";
    // Opening again takes the column past 9.9 from below. The sixty frames give it time to do so,
    // and the closing effect must not fire on that crossing.
    g.open();
    frame();
    EXPECT_EQ(started("column"), 2);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(started("shut"), 1) << "never while opening";
}

TEST_F(GeyserDrawingTest, BallisticGeneratorsRiseTheColumnUnderTheirGravity) {
    m_tpl.m_columnFx = StringID("column");
    m_tpl.m_fxGeneratorMode = T::FxGenerator_Ballistic;
    m_tpl.m_fxGenerators.push_back(StringID("column"));
    m_tpl.m_fxLifetimeFactor = 2.f;
    m_tpl.m_fxLifetimeOffset = 0.5f;
    // The gravity is the length of the whole vector: (0, -3, -4) gives 5, not 3. The speed is then
    // sqrt(2 x 5 x 10) = 10. Without gravity the rise time, speed over gravity, would divide by
    // zero, so that row expects speed 0 and a scale of 1.
    const struct {
        const char* name;
        Vec3d gravity;
        f32 speed, lifetime;
    } rows[] = {
        // g = 5 over H = 10: speed 10, 2 s up, x 2 + 0.5, over 1 s of phases.
        {"gravity 5", Vec3d(0.f, -3.f, -4.f), 10.f, 4.5f},
        {"no gravity", Vec3d(), 0.f, 1.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ZOK_ParticleGenerator gen;
        gen.getParameters().m_acceleration = r.gravity;
        gen.getParameters().setNumberPhase(1);
        // A new recorder for each row also drops the pointer to the previous row's generator,
        // which has gone out of scope.
        m_rec = fxtest::RecordingFxServices();
        m_rec.generators[0] = &gen;
        geyserWithFx();
        frame();
        EXPECT_NEAR(gen.getParameters().m_speed, r.speed, 1e-4f);
        EXPECT_NEAR(gen.getParameters().m_phaseTimeScale, r.lifetime, 1e-4f);
        // The actor goes while gen still exists. The pointer is cleared because geyserWithFx
        // deletes it again at the start of the next row.
        delete m_geyserActor;
        m_geyserActor = nullptr;
    }
}

TEST_F(GeyserDrawingTest, TheRegionsLieAroundTheColumn) {
    RegionsManager regions;
    T::RegionData water;
    water.m_widthMargin = 0.5f;
    water.m_lengthMargin = 1.f;
    water.m_regionId = StringID("Swim");
    water.m_gameMaterial = Path("world/water.gmt");
    // The same region without a material. It keeps its place in the list as a null entry, so the
    // indices of the polylines still match those of the template.
    T::RegionData none = water;
    none.m_gameMaterial = Path();
    m_tpl.m_regions.push_back(water);
    m_tpl.m_regions.push_back(none);
    m_tpl.m_lockAngle = 0;
    G& g = geyser(Vec2d(2.f, 0.f));
    g.m_angle = MTH_PIBY2;
    ASSERT_EQ(g.getRegionPolylines().size(), 2u);
    EXPECT_EQ(g.getRegionPolylines()[1], nullptr) << "no material, no region";
    const PolyLine* r = g.getRegionPolylines()[0];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getPosCount(), 4u);
    m_geyserActor->onBecomeActive();
    EXPECT_EQ(g.isRegistered(), 1);
    frame();
    EXPECT_EQ(r->isLooping(), 1);
    frame();
    const f32 l = g.getForceLength();
    // Half the widest force width (2 / 2) plus the margin, 1 beyond both ends.
    expectNear(r->getPosAt(0), Vec2d(2.f - 1.5f, -1.f), "base, left");
    expectNear(r->getPosAt(1), Vec2d(2.f - 1.5f, l + 1.f), "top, left");
    expectNear(r->getPosAt(2), Vec2d(2.f + 1.5f, l + 1.f), "top, right");
    expectNear(r->getPosAt(3), Vec2d(2.f + 1.5f, -1.f), "base, right");
    // The line had 4 points before the frames, and its fourth is the base's right corner. The last
    // point can equal the first only because looping has added a closing point.
    expectNear(r->getPosAt(r->getPosCount() - 1), r->getPosAt(0), "closed on its first corner");
    // Both regions of the template lie at the same depth, and the list holds one: the null entry
    // is not registered.
    const RegionsManager::RegionList* list = regions.getRegions(DepthRange(0.f));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 1u);
    // The regions manager is local to this test, so the geyser has to leave it before the test
    // returns.
    m_geyserActor->onBecomeInactive();
    EXPECT_EQ(g.isRegistered(), 0);
}

} // namespace
} // namespace geysertest
