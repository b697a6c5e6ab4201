// One physics frame (PhysWorld::update) of a grid of 100 x 100 bodies of
// the default group, each joined to its right and lower neighbours by a
// spring constraint (19,800 constraints), the top row static, with 0, 10
// and 50 wind zones over the grid. No allocation per frame.
//
// Then 100 soft platforms of 20 bodies (chains pinned at their first body,
// each with two standing users and one hanger): SoftPlatform::update of all
// of them beside PhysWorld::update of the same bodies and constraints, and
// the load-time settling of one 20-body bridge.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/platforms/SoftPlatform.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// Times steps of several physics worlds with Google Benchmark, each benchmark building its own
// scene on entry so that only the loop over state is timed. The frame benchmarks share one pattern
// and one pair of globals: run a warm frame, zero s_allocations, raise s_counting, loop, lower it,
// then publish the total. GridWorld gives its world bodies and constraints directly, while
// SoftPlatformWorld has platforms create theirs from softChainData and loads them through events.
// The bridge benchmark reuses the same chain data with both ends pinned and counts no allocations.
constexpr u32 GridSide = 100;

struct GridWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    PhysShapeCircle circle{0.2f};
    std::vector<PhysBody*> bodies;
    PhysForceModifier zone;
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<PhysForceModifier_Instance> instances;

    explicit GridWorld(u32 zones) {
        PhysBodyInitCommonInfo info;
        info.m_angle = 0.f;
        for (u32 row = 0; row < GridSide; ++row) {
            for (u32 col = 0; col < GridSide; ++col) {
                info.m_static = row == 0 ? 1 : 0;
                info.m_pos = Vec2d(f32(col) * 0.5f, -f32(row) * 0.5f);
                // Row-major order, which the constraint loops rely on: the body at row 2, column 3
                // is bodies[203].
                bodies.push_back(world.allocBody(&circle, info));
                world.insertBody(bodies.back(), 0.f);
            }
        }
        // One description serves all constraints; only the two body pointers change between calls.
        PhysConstraintInitCommonInfo c;
        // Equal to the grid spacing, so the links start at their rest length.
        c.m_length = 0.5f;
        c.m_limitLength = 1;
        c.m_minLengthOffset = -0.05f;
        c.m_maxLengthOffset = 0.05f;
        c.m_stiffness = 20.f;
        c.m_damping = 0.2f;
        for (u32 row = 0; row < GridSide; ++row) {
            for (u32 col = 0; col < GridSide; ++col) {
                c.m_bodyA = bodies[row * GridSide + col];
                // The last column has no right neighbour, which leaves 99 x 100 = 9,900 horizontal
                // links; the row test below leaves as many vertical ones.
                if (col + 1 < GridSide) {
                    c.m_bodyB = bodies[row * GridSide + col + 1];
                    world.insertConstraint(world.allocConstraint(c));
                }
                if (row + 1 < GridSide) {
                    c.m_bodyB = bodies[(row + 1) * GridSide + col];
                    world.insertConstraint(world.allocConstraint(c));
                }
            }
        }
        // Wind boxes 10 m wide spread over the grid.
        zone.m_boxData.m_width = 10.f;
        zone.m_boxData.m_height = 10.f;
        zone.m_force = Vec2d(2.f, 0.5f);
        zone.m_falloff = 0.3f;
        // Sized once before the loop, because the world is handed the address of each element and
        // a later reallocation would leave it dangling.
        instances.resize(zones);
        for (u32 z = 0; z < zones; ++z) {
            owners.emplace_back(new Actor());
            // Five zones to a row, 10 apart in x, with rows 5 apart in y, so vertically adjacent
            // boxes overlap by half. Zone 7 sits at (25, -10) and zone 49 at (45, -50), so 10
            // zones reach only the upper part of the grid and 50 run down to its bottom.
            owners.back()->set2DPos(Vec2d(f32(z % 5) * 10.f + 5.f, -f32(z / 5) * 5.f - 5.f));
            instances[z].setModifier(&zone);
            instances[z].setFalloff(zone.m_falloff);
            world.addWindForce(owners.back()->getRef(), &instances[z], 0.f);
        }
    }
    // The body of a destructor runs before the members are destroyed, so the owners, the instances
    // and the world all still exist while the forces are taken out.
    ~GridWorld() {
        for (u32 z = 0; z < instances.size(); ++z)
            world.removeWindForce(owners[z]->getRef(), &instances[z]);
    }
};

void BM_GridUpdate(benchmark::State& state) {
    installCountingHooks();
    GridWorld grid(u32(state.range(0)));
    grid.world.update(1.f / 60.f); // warm
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        grid.world.update(1.f / 60.f);
    // Counting stops before the counters are filled in, since inserting into their map allocates
    // too. The published figure is the total for the whole run, not per frame.
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["bodies"] = double(grid.bodies.size());
}
BENCHMARK(BM_GridUpdate)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(0.5);

constexpr u32 SoftPlatformCount = 100;
constexpr u32 SoftPlatformBodies = 20;

// Lays the bodies 0.5 apart along x, from 0 to 9.5, and links each to the next with 19
// constraints.
SoftPlatform::SoftPlatformInitData softChainData(f32 y, bool bridge) {
    SoftPlatform::SoftPlatformInitData d;
    d.m_usePolyline = 1;
    d.m_bodies.resize(SoftPlatformBodies);
    for (u32 i = 0; i < SoftPlatformBodies; ++i) {
        d.m_bodies[i] = SoftPlatform::BodyInitData();
        d.m_bodies[i].m_pos = Vec2d(f32(i) * 0.5f, y);
        // A plain chain pins body 0 alone; a bridge pins bodies 0 and 19.
        d.m_bodies[i].m_static = (i == 0 || (bridge && i + 1 == SoftPlatformBodies)) ? 1 : 0;
    }
    d.m_constraints.resize(SoftPlatformBodies - 1);
    for (u32 i = 0; i + 1 < SoftPlatformBodies; ++i) {
        SoftPlatform::ConstraintInitData& c = d.m_constraints[i];
        c = SoftPlatform::ConstraintInitData();
        // Indices into m_bodies here, not body pointers as in the grid's constraints.
        c.m_bodyA = i;
        c.m_bodyB = i + 1;
        c.m_limitLength = 1;
        c.m_maxLengthOffset = 0.1f;
        c.m_stiffness = 20.f;
        c.m_damping = 0.2f;
    }
    return d;
}

struct SoftPlatformWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    // Each platform adds its owner and then its two users, so platform p's owner is at index 3 *
    // p. The actors are held by pointer, so an owner's address survives the vector's growth.
    std::vector<std::unique_ptr<Actor>> actors; // owners, then users
    std::vector<std::unique_ptr<SoftPlatform>> platforms;

    SoftPlatformWorld() {
        for (u32 p = 0; p < SoftPlatformCount; ++p) {
            actors.emplace_back(new Actor());
            Actor* owner = actors.back().get();
            platforms.emplace_back(new SoftPlatform());
            SoftPlatform* platform = platforms.back().get();
            platform->setOwner(owner);
            platform->registerPhysics(true);
            platform->init(softChainData(-f32(p) * 2.f, false));
            // Taken after init; the stick and hang events name the platform's polyline by this
            // reference.
            const ObjectRef polyline = platform->getPolyline()->getRef();
            for (u32 u = 0; u < 2; ++u) {
                actors.emplace_back(new Actor());
                actors.back()->set2DPos(Vec2d(2.f + 3.f * f32(u), -f32(p) * 2.f));
                EventStickOnPolyline stick;
                stick.setPolyline(polyline);
                stick.setActor(actors.back()->getRef());
                // Matches the user's position: user 0 stands at x = 2, where body 4 is, and user 1
                // at x = 5, where body 10 is.
                stick.setEdgeIndex(4 + 6 * u);
                stick.setWeight(1.f);
                stick.setStuck(1);
                platform->onEvent(&stick);
            }
            EventHanging hang;
            hang.setPolyline(polyline);
            hang.setActor(ObjectRef(0x7FFF0000u + p)); // hangers are not resolved
            hang.setEdgeIndex(15);
            hang.setEnd(0.5f);
            hang.setWeight(1.f);
            hang.setHanging(1);
            platform->onEvent(&hang);
        }
    }
    // Platforms hold raw pointers to their owners, so they go first, while the actors and the
    // world are alive.
    ~SoftPlatformWorld() { platforms.clear(); }
};

// The world is stepped only in the warm-up, so the loop measures the platforms' own work without
// the cost of moving the bodies.
void BM_SoftPlatformsUpdate(benchmark::State& state) {
    installCountingHooks();
    SoftPlatformWorld soft;
    for (auto& p : soft.platforms)
        p->update(1.f / 60.f); // warm
    soft.world.update(1.f / 60.f);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (auto& p : soft.platforms)
            p->update(1.f / 60.f);
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["bodies"] = double(SoftPlatformCount * SoftPlatformBodies);
}
BENCHMARK(BM_SoftPlatformsUpdate)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The counterpart of the benchmark above: the platforms are built and loaded, but their update is
// never called here.
void BM_SoftPlatformsWorldUpdate(benchmark::State& state) {
    installCountingHooks();
    SoftPlatformWorld soft;
    soft.world.update(1.f / 60.f); // warm
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        soft.world.update(1.f / 60.f);
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_SoftPlatformsWorldUpdate)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The load-time settling of one 20-body bridge (750 steps of its own bodies).
void BM_BridgeSettle(benchmark::State& state) {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    Actor owner;
    SoftPlatform bridge;
    bridge.setOwner(&owner);
    bridge.registerPhysics(true);
    bridge.init(softChainData(0.f, true));
    // The bridge is built once, outside the timing, and nothing in the loop puts its bodies back,
    // so each iteration continues from where the previous one left them.
    for (auto _ : state)
        world.iterateSystem(owner.getRef());
}
BENCHMARK(BM_BridgeSettle)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

// Expands to main, which has to be outside the unnamed namespace to be the program's entry point.
BENCHMARK_MAIN();
