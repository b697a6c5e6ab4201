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
//   Update (radii, breathing, the glow's six vertices): 0 allocations;
// - 50 seeking jellyfish in a home region of 64 edges beside two avoid
//   regions (their region walk and look-ahead rays), beside the plain
//   ray-versus-edges loop over the same polylines; goal: within 1.5x, 0
//   allocations;
// - 200 fogged actors' Update (the strength and the colour to each one's
//   graphic), beside the bare strength arithmetic and colour store; goal:
//   within 1.5x, 0 allocations.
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
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"
#include "gameplay/ai/RegionsManager.h"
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

// --- the seeking jellyfish -------------------------------------------------------

constexpr u32 JellyCount = 50;
constexpr u32 HomeEdges = 64;

// A home region of 64 edges (a counter-clockwise circle of radius 20 round
// the origin), two clockwise avoid boxes inside it, and 50 jellyfish on a
// ring of radius 10 facing out, their aims fixed (no player): every frame
// each walks the regions, casts its ray at the home region and tests both
// avoid regions.
struct JellyScene {
    JellyScene() {
        services();
        Seeder::resetShared(0);
        for (u32 k = 0; k < HomeEdges; ++k) {
            const f32 a = 6.2831853f * f32(k) / f32(HomeEdges);
            home.addPoint(Vec2d(20.f * std::cos(a), 20.f * std::sin(a)));
        }
        home.setLoop(1);
        home.forceRecomputeData();
        for (int b = 0; b < 2; ++b) {
            PolyLine& box = avoid[b];
            const f32 x = b == 0 ? -3.f : 2.f;
            for (const Vec2d& p : {Vec2d(x, -1.f), Vec2d(x, 1.f), Vec2d(x + 1.f, 1.f), Vec2d(x + 1.f, -1.f)})
                box.addPoint(p);
            box.setLoop(1);
            box.forceRecomputeData();
        }
        regions.addRegion(home.getRef(), tpl.m_homeRegionType, DepthRange(0.f));
        regions.addRegion(avoid[0].getRef(), tpl.m_avoidRegionType, DepthRange(0.f));
        regions.addRegion(avoid[1].getRef(), tpl.m_avoidRegionType, DepthRange(0.f));
        for (u32 k = 0; k < JellyCount; ++k) {
            const f32 a = 6.2831853f * f32(k) / f32(JellyCount);
            actors.push_back(std::make_unique<Actor>());
            actors.back()->setPos(Vec3d(10.f * std::cos(a), 10.f * std::sin(a), 0.f));
            actors.back()->setAngle(a - 1.5707963f);
            jellies.push_back(zoktest::addLoadedComponent<Bor_SeekingJellyfishAIComponent>(*actors.back(), tpl));
            starts.push_back(actors.back()->get2DPos());
            headings.push_back(a);
        }
    }
    RegionsManager regions;
    PolyLine home;
    PolyLine avoid[2];
    Bor_SeekingJellyfishAIComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<Bor_SeekingJellyfishAIComponent*> jellies;
    std::vector<Vec2d> starts;
    std::vector<f32> headings;
};

void BM_JellyfishUpdate(benchmark::State& state) {
    JellyScene s;
    // Warm: they swim about inside their home, turned back at its edge.
    for (int f = 0; f < 300; ++f)
        for (Bor_SeekingJellyfishAIComponent* j : s.jellies)
            j->Update(Dt);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (Bor_SeekingJellyfishAIComponent* j : s.jellies)
            j->Update(Dt);
    s_counting = false;
    state.counters["jellyfish"] = double(JellyCount);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_JellyfishUpdate)->Unit(benchmark::kMicrosecond);

// The same work by hand over plain arrays of the same polylines' edges:
// each jellyfish's place tested inside the home region and both avoid boxes
// (crossings of a ray to the right), then its look-ahead segment against
// every edge of the three.
void BM_JellyfishPlainRayLoop(benchmark::State& state) {
    JellyScene s;
    struct Outline {
        std::vector<Vec2d> points;
    };
    std::vector<Outline> outlines;
    for (const PolyLine* p : {&s.home, &s.avoid[0], &s.avoid[1]}) {
        outlines.push_back({});
        for (u32 e = 0; e < p->getPosCount(); ++e)
            outlines.back().points.push_back(p->getPosAt(e));
    }
    const f32 len = s.tpl.m_rayLength;
    u32 hits = 0, inside = 0;
    for (auto _ : state)
        for (u32 k = 0; k < JellyCount; ++k) {
            const Vec2d a = s.starts[k];
            const Vec2d r(std::cos(s.headings[k]) * len, std::sin(s.headings[k]) * len);
            for (const Outline& o : outlines) {
                bool in = false;
                f32 best = 2.f;
                for (size_t e = 0; e + 1 < o.points.size(); ++e) {
                    const Vec2d& p0 = o.points[e];
                    const Vec2d& p1 = o.points[e + 1];
                    if ((p0.y > a.y) != (p1.y > a.y) && a.x < p0.x + (a.y - p0.y) * (p1.x - p0.x) / (p1.y - p0.y))
                        in = !in;
                    const Vec2d d(p1.x - p0.x, p1.y - p0.y);
                    const f32 den = r.x * d.y - r.y * d.x;
                    if (den == 0.f)
                        continue;
                    const Vec2d q(p0.x - a.x, p0.y - a.y);
                    const f32 t = (q.x * d.y - q.y * d.x) / den;
                    const f32 u = (q.x * r.y - q.y * r.x) / den;
                    if (t >= 0.f && t <= 1.f && u >= 0.f && u <= 1.f && t < best)
                        best = t;
                }
                inside += in ? 1u : 0u;
                hits += best <= 1.f ? 1u : 0u;
            }
        }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(inside);
    state.counters["edges"] = double(HomeEdges + 8);
}
BENCHMARK(BM_JellyfishPlainRayLoop)->Unit(benchmark::kMicrosecond);

// --- the dynamic fog --------------------------------------------------------------

constexpr u32 FogCount = 200;

struct FogScene {
    FogScene() {
        services();
        camera.setCameraView(Vec3d(0.f, 0.f, 20.f), 1.f, Vec3d());
        camera.setCameraDepth(10.f);
        tpl.m_applyByDefault = 1;
        tpl.m_fogColor = Color(0.1f, 0.2f, 0.4f, 1.f);
        tpl.m_fogDistance = 12.f;
        for (u32 k = 0; k < FogCount; ++k) {
            actors.push_back(std::make_unique<Actor>());
            actors.back()->Pickable::setDepth(-f32(k % 30));
            zoktest::addLoadedComponent<TextureGraphicComponent>(*actors.back(), graphicTpl);
            fogs.push_back(zoktest::addLoadedComponent<Bor_DynamicFogComponent>(*actors.back(), tpl));
        }
    }
    CameraControllerManager camera;
    Bor_DynamicFogComponent_Template tpl;
    TextureGraphicComponent_Template graphicTpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<Bor_DynamicFogComponent*> fogs;
};

void BM_DynamicFogUpdate(benchmark::State& state) {
    FogScene s;
    for (Bor_DynamicFogComponent* f : s.fogs)
        f->Update(Dt);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (Bor_DynamicFogComponent* f : s.fogs)
            f->Update(Dt);
    s_counting = false;
    state.counters["actors"] = double(FogCount);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_DynamicFogUpdate)->Unit(benchmark::kMicrosecond);

// The same strengths by hand, each read from its actor's depth and stored
// in its actor's graphic, with nothing of the component's checks.
void BM_DynamicFogBareStrength(benchmark::State& state) {
    FogScene s;
    std::vector<GraphicComponent*> graphics;
    for (const std::unique_ptr<Actor>& a : s.actors)
        graphics.push_back(a->GetComponent<GraphicComponent>());
    const Color base = s.tpl.m_fogColor;
    const f32 distance = s.tpl.m_fogDistance;
    for (auto _ : state) {
        const f32 plane = s.camera.getCameraPosition().z - s.camera.getCameraDepth();
        for (u32 k = 0; k < FogCount; ++k) {
            f32 d = plane - s.actors[k]->getDepth();
            d = d < 0.f ? 0.f : (d > distance ? distance : d);
            Color c = base;
            c.setAlpha(d / distance);
            graphics[k]->setColorFog(c);
        }
        benchmark::DoNotOptimize(graphics.data());
    }
}
BENCHMARK(BM_DynamicFogBareStrength)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
