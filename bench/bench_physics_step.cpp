// One physics frame (PhysWorld::update) of a grid of 100 x 100 bodies of
// the default group, each joined to its right and lower neighbours by a
// spring constraint (19,800 constraints), the top row static, with 0, 10
// and 50 wind zones over the grid. No allocation per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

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
                bodies.push_back(world.allocBody(&circle, info));
                world.insertBody(bodies.back(), 0.f);
            }
        }
        PhysConstraintInitCommonInfo c;
        c.m_length = 0.5f;
        c.m_limitLength = 1;
        c.m_minLengthOffset = -0.05f;
        c.m_maxLengthOffset = 0.05f;
        c.m_stiffness = 20.f;
        c.m_damping = 0.2f;
        for (u32 row = 0; row < GridSide; ++row) {
            for (u32 col = 0; col < GridSide; ++col) {
                c.m_bodyA = bodies[row * GridSide + col];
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
        instances.resize(zones);
        for (u32 z = 0; z < zones; ++z) {
            owners.emplace_back(new Actor());
            owners.back()->set2DPos(Vec2d(f32(z % 5) * 10.f + 5.f, -f32(z / 5) * 5.f - 5.f));
            instances[z].setModifier(&zone);
            instances[z].setFalloff(zone.m_falloff);
            world.addWindForce(owners.back()->getRef(), &instances[z], 0.f);
        }
    }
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
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["bodies"] = double(grid.bodies.size());
}
BENCHMARK(BM_GridUpdate)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
