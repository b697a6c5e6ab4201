// The character mover on a water frieze: the surface under a walker sinks
// frame after frame and springs back once it leaves; a swimmer entering
// water without collision makes a splash that travels to the next edge
// fluid.
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

#include <cmath>
#include <vector>

#include "engine/events/FluidEvents.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace movertest {

// Two friezes' worth of fluid settings share this fixture: the pool has a collision polyline that
// a mover can stand on, the lake has none. Tests build their water with frieze() and read the
// surface through edge().
class FriezeWater : public MoverFixture {
protected:
    ZOK::FriezeRenderer m_renderer;
    void SetUp() override {
        MoverFixture::SetUp();
        m_resources = new ResourceManager();
        for (const bool collide : {true, false}) {
            // Apart from the collision switch both configs get the same fluid values, so a
            // difference between pool and lake comes from collision alone.
            FriseConfig* c = FriezeTestWorld::knownConfig(m_resources, collide ? "fcg/pool.fcg" : "fcg/lake.fcg",
                                                          FriseConfig::Build_Fluid);
            c->m_collision.m_build = collide ? 1 : 0;
            c->m_collision.m_offset = 0.5f; // on the points, below the surface's offset
            c->m_fluidLayers.resize(1);
            c->m_fluidSegmentLength = 0.2f;
            c->m_fluidEnterFactor = 1.f; // no landing jolt: the weight alone presses
        }
    }
    // The mover and polylines are cleared before the friezes leave the scene. The scene is flushed
    // next, and the resource manager goes last because the friezes hold configs that were made
    // through it.
    void TearDown() override {
        clearAll();
        for (Frise* f : m_friezes) {
            f->onBecomeInactive();
            m_scene.unregisterPickable(f, 1);
        }
        m_scene.flushPending(0);
        m_resources->flushPendingOps();
        delete m_resources;
    }
    // The points and the config must be in place before the data is computed, and the frieze is in
    // the scene by then because the registration is flushed first. Activation comes after the data
    // exists.
    Frise* frieze(std::initializer_list<Vec2d> points, const char* config) {
        Frise* f = new Frise();
        for (const Vec2d& p : points)
            f->getPointsList().addPoint(p);
        f->setFriseConfig(Path(config));
        m_scene.registerPickable(f);
        m_scene.flushPending(0);
        f->forceRecomputeData();
        f->onBecomeActive();
        m_friezes.push_back(f);
        return f;
    }
    // One frame: the mover, then the frieze.
    void frame(Frise& water, int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            water.update(1.f / 60.f);
        }
    }
    // There is no check here: the frieze must have mesh fluid data and i must be below the number
    // of edge fluids.
    static EdgeFluid& edge(Frise& f, u32 i) { return f.getMeshFluidData()->m_edgeFluids[i]; }

    ResourceManager* m_resources = nullptr;
    std::vector<Frise*> m_friezes;
};

TEST_F(FriezeWater, TheSurfaceSinksUnderAWalkerAndSpringsBackAfterItLeaves) {
    Frise* water = frieze({Vec2d(0.f, 0.f), Vec2d(20.f, 0.f)}, "fcg/pool.fcg");
    ASSERT_NE(water->getMeshFluidData(), nullptr);
    ASSERT_TRUE(water->getStaticCollisions() && water->getStaticCollisions()->size() == 1u);
    water->update(1.f / 60.f); // the elevation map
    mover(Vec2d(10.f, 3.f));
    m_mover->setFrictionMultiplier(Ice);
    // The fall gets at most 90 frames, or 1.5 s; the assertion after the loop tells a landing from
    // a timeout.
    for (int i = 0; i < 90 && !m_mover->isStuck(); ++i)
        frame(*water);
    ASSERT_TRUE(m_mover->isStuck());
    ASSERT_EQ(water->getMeshFluidData()->m_actors.size(), 1u) << "the frieze heard the landing";
    // Turns the walker's x into a surface point index. The frieze is 20 long and starts at 0, so a
    // walker at x = 10 gives half the segment count; the cast drops the fraction.
    const u32 under = u32(pos().x / 20.f * f32(edge(*water, 0).m_segmentCount));
    std::vector<f32> heights;
    // One height is taken before the three frames and one after each, which makes four samples and
    // three comparisons.
    heights.push_back(edge(*water, 0).m_heights[0][under].y);
    for (int i = 0; i < 3; ++i) {
        frame(*water);
        heights.push_back(edge(*water, 0).m_heights[0][under].y);
    }
    // Starts at 1 because each sample is compared with the one before it; an equal height fails
    // too.
    for (size_t i = 1; i < heights.size(); ++i)
        EXPECT_LT(heights[i], heights[i - 1]) << "frame " << i;
    // While it stands the surface under it keeps swinging below rest.
    f32 lowest = heights.back();
    // Two seconds of swinging. The lowest height is kept because the surface may be on its way up
    // at the last frame; 0.46 lies 0.04 under the rest height of 0.5.
    for (int i = 0; i < 120; ++i) {
        frame(*water);
        lowest = std::fmin(lowest, edge(*water, 0).m_heights[0][under].y);
    }
    EXPECT_LT(lowest, 0.46f);
    EXPECT_TRUE(m_mover->isStuck()) << "it rides the moving polyline";

    // The walker leaves: the surface comes back to rest.
    EventReset reset;
    m_moverActor->onEvent(&reset);
    // The reset frees the mover, and the new place is far beyond the 20 units of water, so that it
    // cannot land on the pool again.
    m_moverActor->setPos(Vec3d(100.f, 50.f, 0.f));
    frame(*water, 5);
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_TRUE(water->getMeshFluidData()->m_actors.empty());
    // About 6.7 s for the swinging to die down to within 0.02 of the rest height.
    frame(*water, 400);
    EXPECT_NEAR(edge(*water, 0).m_heights[0][under].y, 0.5f, 0.02f);
}

TEST_F(FriezeWater, ASwimmersSplashTravelsToTheNextEdgeFluid) {
    Frise* lake = frieze({Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(20.f, 0.f)}, "fcg/lake.fcg");
    // Three points make two edges, and each edge has its own fluid; the joint is at x = 10.
    ASSERT_EQ(lake->getMeshFluidData()->m_edgeFluids.size(), 2u);
    lake->update(1.f / 60.f);
    Actor* swimmer = new Actor();
    // Two units before the joint, so the splash belongs to the first edge fluid.
    swimmer->setPos(Vec3d(8.f, 0.f, 0.f));
    m_owners.push_back(swimmer);
    EventSwiming swim;
    swim.setActor(swimmer->getRef());
    swim.setInWater(1);
    swim.setVector(Vec2d(0.f, -3.f));
    swim.setValue1(1.f);
    swim.setValue2(1.f);
    swim.setValue3(1.f);
    // The event goes straight to the frieze; without collision there is no polyline through which
    // a mover could report the swimmer.
    lake->onEvent(&swim);
    EdgeFluid& next = edge(*lake, 1);
    // Looks for a point that is off the rest height of 0.5 by more than 1e-4. The loop includes
    // m_segmentCount itself, since n segments have n + 1 points.
    auto disturbed = [&](u32 from) {
        for (u32 i = from; i <= next.m_segmentCount; ++i)
            if (std::fabs(next.m_heights[0][i].y - 0.5f) > 1e-4f)
                return true;
        return false;
    };
    // Starting at 1 leaves the second fluid's first point out of the check.
    EXPECT_FALSE(disturbed(1)) << "the splash starts in the first edge fluid";
    // One second of travel. Starting at 5 afterwards asks for a wave that has gone on into the
    // second fluid, not just a change at its first points.
    for (int i = 0; i < 60; ++i)
        lake->update(1.f / 60.f);
    EXPECT_TRUE(disturbed(5)) << "and crosses the joint";
}

} // namespace movertest
