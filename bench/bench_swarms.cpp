// The dark swarm and its repellers in steady state, each beside a peer in
// the same run:
// - the swarm's frame (updateParticles) with its defaults' 300 + 200
//   particles in a 20 x 10 container, 4 spawners, 2 repellers and 2
//   targets, beside the plain loop a user would write over the same 500
//   particles: every particle tests every edge of the container and every
//   other particle once a frame, no grid; goal: at most 0.5x the plain
//   loop's time, 0 allocations once warm;
// - 100 repellers' Update (cycle, pulse, centre, box, the halo's four
//   vertices), beside the bare arithmetic of the same 100 cycles, boxes
//   and halos over plain records; goal: within 1.5x, 0 allocations;
// - the abyss lights' segment test over 16 active lights (segments that
//   miss them all, so every light is tested), beside the plain circle-
//   segment loop over arrays of floats; goal: within 1.2x; and 16 lights'
//   Update (radii, breathing, the glow's six vertices): 0 allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 RepellerCount = 100;

struct Services {
    Services() {
        gfx.setResolution(812, 456);
        gfx.getVertexBufferManager().createDynamicRingVB(4u << 20, 32);
        gfx.createInternalBuffers();
    }
    IdServer ids;
    ObjectIdServer objectIds;
    HeapBufferGFXAdapter gfx;
};

Services& services() {
    static Services* s = new Services();
    return *s;
}

// The 20 x 10 container from (0, 0), clockwise, with the swarm in it and
// the zone's lists as a frame of its zone leaves them.
struct SwarmScene {
    SwarmScene() {
        services();
        Seeder::resetShared(0);
        for (const Vec2d& p : {Vec2d(0.f, 0.f), Vec2d(0.f, 10.f), Vec2d(20.f, 10.f), Vec2d(20.f, 0.f)})
            container.addPoint(p);
        container.setLoop(1);
        container.forceRecomputeData();
        actor.setPos(Vec3d(10.f, 5.f, 0.f));
        swarm = zoktest::addLoadedComponent<Bor_BlackSwarmComponent>(actor, tpl);
        swarm->init(&container);
        for (const Vec2d& p : {Vec2d(18.f, 2.f), Vec2d(18.f, 8.f), Vec2d(2.f, 2.f), Vec2d(2.f, 8.f)})
            swarm->addSpawner(p, 10.f);
        swarm->addRepeller(Vec2d(7.f, 5.f), 2.f);
        swarm->addRepeller(Vec2d(13.f, 5.f), 1.5f);
        swarm->getTargets().push_back(Vec2d(5.f, 3.f));
        swarm->getTargets().push_back(Vec2d(15.f, 7.f));
        // Warm: the first respawns and every list at its size.
        for (int f = 0; f < 300; ++f)
            swarm->updateParticles(Dt);
    }
    PolyLine container;
    Actor actor;
    Bor_BlackSwarmComponent_Template tpl;
    Bor_BlackSwarmComponent* swarm = nullptr;
};

void BM_BlackSwarmUpdateParticles(benchmark::State& state) {
    SwarmScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.swarm->updateParticles(Dt);
        benchmark::DoNotOptimize(s.swarm->getSpread());
    }
    s_counting = false;
    state.counters["particles"] = double(s.swarm->getParticles().size());
    state.counters["respawns"] = double(s.swarm->getRespawnCount());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_BlackSwarmUpdateParticles)->Unit(benchmark::kMicrosecond);

// The same 500 particles, the same forces, written the plain way: every
// particle against every edge and every other particle, every frame.
void BM_BlackSwarmPlainLoop(benchmark::State& state) {
    SwarmScene s;
    const Bor_BlackSwarmComponent_Template& t = s.tpl;
    const u32 n = s.swarm->getParticles().size();
    std::vector<Vec2d> pos(n), vel(n);
    for (u32 i = 0; i < n; ++i) {
        pos[i] = s.swarm->getPositions()[i];
        vel[i] = s.swarm->getParticles()[i].velocity;
    }
    const Vec2d corners[5] = {Vec2d(0.f, 0.f), Vec2d(0.f, 10.f), Vec2d(20.f, 10.f), Vec2d(20.f, 0.f), Vec2d(0.f, 0.f)};
    const Vec2d repellers[2] = {Vec2d(7.f, 5.f), Vec2d(13.f, 5.f)};
    const f32 radii[2] = {2.f, 1.5f};
    const Vec2d targets[2] = {Vec2d(5.f, 3.f), Vec2d(15.f, 7.f)};
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (u32 i = 0; i < n; ++i) {
            const Vec2d p = pos[i];
            Vec2d force(0.f, 0.f);
            for (u32 e = 1; e < 5; ++e) {
                const Vec2d d = corners[e] - corners[e - 1];
                const Vec2d normal(d.y, -d.x);
                const Vec2d middle = (corners[e] + corners[e - 1]) * 0.5f;
                const Vec2d toMiddle = middle - p;
                // Within a unit of the edge, and beyond it.
                if (normal.dot(toMiddle) > 0.f && toMiddle.sqrnorm() < d.sqrnorm())
                    force += normal * t.m_containerRepulsion;
            }
            for (u32 k = 0; k < 2; ++k) {
                const Vec2d off = p - repellers[k];
                if (off.sqrnorm() < radii[k] * radii[k] && off.sqrnorm() > 0.f)
                    force += off * (t.m_repellerRepulsion / off.norm());
            }
            Vec2d sum(0.f, 0.f);
            u32 near = 0;
            for (u32 j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const Vec2d d = pos[j] - p;
                if (std::fabs(d.x) < 1.f && std::fabs(d.y) < 1.f) {
                    sum += pos[j];
                    ++near;
                }
            }
            if (near) {
                const Vec2d d = p - sum * (1.f / f32(near));
                if (d.sqrnorm() > 0.f)
                    force += d * (t.m_separation / d.sqrnorm());
            }
            const Vec2d toTarget = targets[i & 1] - p;
            if (toTarget.sqrnorm() > 0.f)
                force += toTarget * (t.m_attraction / toTarget.norm());
            Vec2d v = vel[i] + force * Dt;
            const f32 speed = v.norm();
            if (speed > t.m_maxSpeed)
                v *= t.m_maxSpeed / speed;
            vel[i] = v;
            pos[i] = p + v * Dt;
        }
        benchmark::DoNotOptimize(pos.data());
    }
    s_counting = false;
    state.counters["particles"] = double(n);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_BlackSwarmPlainLoop)->Unit(benchmark::kMicrosecond);

// --- the repellers -----------------------------------------------------------------

struct RepellerScene {
    RepellerScene() {
        services();
        tpl.m_pulseTexture = Path();
        for (u32 k = 0; k < RepellerCount; ++k) {
            actors.push_back(std::make_unique<Actor>());
            actors.back()->setPos(Vec3d(f32(k) * 3.f, 0.f, 0.f));
            auto* r = zoktest::addLoadedComponent<Bor_BlackSwarmRepellerAIComponent>(*actors.back(), tpl);
            r->onBecomeActive();
            // Each at its own point of the cycle.
            for (u32 f = 0; f < k; ++f)
                r->Update(Dt);
            repellers.push_back(r);
        }
    }
    Bor_BlackSwarmRepellerAIComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<Bor_BlackSwarmRepellerAIComponent*> repellers;
};

void BM_RepellerUpdate(benchmark::State& state) {
    RepellerScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (Bor_BlackSwarmRepellerAIComponent* r : s.repellers)
            r->Update(Dt);
    s_counting = false;
    state.counters["repellers"] = double(s.repellers.size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_RepellerUpdate)->Unit(benchmark::kMicrosecond);

// The same results as bare arithmetic over plain records: timer, window
// progress, radius and pulse, then the box and the halo's four vertices
// around the centre.
void BM_RepellerBareStates(benchmark::State& state) {
    struct Bare {
        f32 timer = 0.f, radius = 3.f, pulseTimer = 0.f, offset = 0.f, alpha = 0.25f;
        i32 state = 0, pulse = 1;
        Vec2d centre;
        AABB box;
        VertexPCT halo[4];
    };
    std::vector<Bare> bare(RepellerCount);
    for (u32 k = 0; k < RepellerCount; ++k) {
        bare[k].timer = f32(k) * Dt;
        bare[k].centre = Vec2d(f32(k) * 3.f, 0.f);
    }
    const f32 ends[4] = {0.25f, 0.5f, 0.75f, 1.f};
    for (auto _ : state) {
        for (Bare& b : bare) {
            b.timer += Dt;
            const f32 c = b.timer / 2.f;
            const f32 start = b.state ? ends[b.state - 1] : 0.f;
            const f32 k = (std::fmin(c, ends[b.state]) - start) / 0.25f;
            if (k >= 1.f) {
                b.state = (b.state + 1) & 3;
                if (b.state == 0)
                    b.timer = 0.f;
                b.radius = b.state == 2 ? 9.f : (b.state == 0 ? 3.f : b.radius);
                b.pulse = (b.state == 0 || b.state == 2) ? 1 : 0;
                b.pulseTimer = 0.f;
            } else if (b.state == 1) {
                b.radius = 3.f + k * 6.f;
            } else if (b.state == 3) {
                b.radius = 9.f - k * 6.f;
            }
            if (b.pulse) {
                b.pulseTimer += Dt;
                const f32 u = std::fmin(b.pulseTimer, 1.f);
                b.offset = b.pulse == 1 ? 0.25f * u : 0.25f * (1.f - u);
                b.alpha = b.pulse == 1 ? 0.25f + 0.25f * u : 0.5f - 0.25f * u;
                if (b.pulseTimer > 1.f) {
                    b.pulse = 3 - b.pulse;
                    b.pulseTimer = 0.f;
                }
            }
            const f32 r = b.radius + b.offset;
            b.box.grow(AABB(b.centre - Vec2d(r, r), b.centre + Vec2d(r, r)));
            const f32 h = 1.25f * r;
            const u32 colour = 0xFFFFFF00u | u32(std::fmin(std::fmax(b.alpha, 0.f), 1.f) * 255.f);
            const f32 xs[4] = {-h, h, h, -h}, ys[4] = {-h, -h, h, h};
            const f32 us[4] = {0.f, 2.f, 2.f, 0.f}, vs[4] = {0.f, 0.f, 2.f, 2.f};
            for (u32 v = 0; v < 4; ++v) {
                b.halo[v].m_pos = Vec3d(b.centre.x + xs[v], b.centre.y + ys[v], 0.f);
                b.halo[v].m_color = colour;
                b.halo[v].m_uv = Vec2d(us[v], vs[v]);
            }
        }
        benchmark::DoNotOptimize(bare.data());
    }
    state.counters["repellers"] = double(bare.size());
}
BENCHMARK(BM_RepellerBareStates)->Unit(benchmark::kMicrosecond);

} // namespace

// --- the abyss lights -----------------------------------------------------------

constexpr u32 LightCount = 16;
constexpr u32 SegmentCount = 64;

struct LightScene {
    LightScene() {
        services();
        tpl.m_shape = String8("circle");
        for (u32 k = 0; k < LightCount; ++k) {
            actors.push_back(std::make_unique<Actor>());
            actors.back()->setPos(Vec3d(f32(k) * 4.f, 0.f, 0.f));
            auto* l = zoktest::addLoadedComponent<Bor_AbyssLightComponent>(*actors.back(), tpl);
            l->m_radius = 1.f + 0.05f * f32(k);
            l->onBecomeActive();
            lights.push_back(l);
            cx.push_back(f32(k) * 4.f);
            cy.push_back(0.f);
            r.push_back(l->m_radius);
        }
        // Segments above the row of lights: every light is tested.
        for (u32 k = 0; k < SegmentCount; ++k) {
            starts.push_back(Vec2d(f32(k % 60), 3.f + f32(k % 5)));
            ends.push_back(Vec2d(f32(k % 60) + 2.f, 3.5f + f32(k % 5)));
        }
    }
    ~LightScene() {
        for (Bor_AbyssLightComponent* l : lights)
            l->onBecomeInactive();
    }
    Bor_AbyssLightComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<Bor_AbyssLightComponent*> lights;
    std::vector<f32> cx, cy, r;
    std::vector<Vec2d> starts, ends;
};

void BM_AbyssLightSegmentTest(benchmark::State& state) {
    LightScene s;
    u32 hits = 0;
    for (auto _ : state)
        for (u32 k = 0; k < SegmentCount; ++k)
            hits += Bor_AbyssLightComponent::segmentIntersectWithLight(s.starts[k], s.ends[k]) ? 1u : 0u;
    benchmark::DoNotOptimize(hits);
    state.counters["lights"] = double(LightCount);
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_AbyssLightSegmentTest)->Unit(benchmark::kMicrosecond);

// The same answers by hand: the nearest point of each segment to each
// circle's centre over plain arrays.
void BM_AbyssLightPlainSegmentLoop(benchmark::State& state) {
    LightScene s;
    u32 hits = 0;
    for (auto _ : state)
        for (u32 k = 0; k < SegmentCount; ++k) {
            const f32 ax = s.starts[k].x, ay = s.starts[k].y;
            const f32 dx = s.ends[k].x - ax, dy = s.ends[k].y - ay;
            const f32 len = std::sqrt(dx * dx + dy * dy);
            const f32 ux = dx / len, uy = dy / len;
            bool hit = false;
            for (u32 i = 0; i < LightCount && !hit; ++i) {
                f32 t = (s.cx[i] - ax) * ux + (s.cy[i] - ay) * uy;
                t = t < 0.f ? 0.f : (t > len ? len : t);
                const f32 px = ax + ux * t - s.cx[i], py = ay + uy * t - s.cy[i];
                hit = px * px + py * py <= s.r[i] * s.r[i];
            }
            hits += hit ? 1u : 0u;
        }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_AbyssLightPlainSegmentLoop)->Unit(benchmark::kMicrosecond);

void BM_AbyssLightUpdate(benchmark::State& state) {
    LightScene s;
    for (Bor_AbyssLightComponent* l : s.lights)
        l->Update(Dt);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (Bor_AbyssLightComponent* l : s.lights)
            l->Update(Dt);
    s_counting = false;
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_AbyssLightUpdate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
