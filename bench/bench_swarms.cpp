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
// - a chase swarm of 200 objects in 4 pools on a graph of 20 nodes, its
//   leader driven along the lanes, the trails full: its Update (pools,
//   trail walks, merges) and Draw into the locked buffers, beside the same
//   objects moved by a plain loop without the trail walk; goal: within 3x,
//   0 allocations;
// - a fish school of 240 (a 24 x 10 grid) on both layers, a player in it:
//   both layers' update and the write of their quads into the locked
//   buffers, beside a plain loop moving 240 sprites with the same per-fish
//   arithmetic into a plain vertex array; goal: within 1.5x, 0 allocations;
// - a firefly krill flock of 160 and one of 1,000 particles following a
//   player who circles its spawner (all alive), its whole Update (the
//   spawner query, the ring's targets, the O(n^2) separation, attraction,
//   friction and integration, the light's radius and the mesh), beside the
//   plain loop: the same pair loop and integration written directly over
//   arrays of floats; goal: within 1.3x, 0 allocations once warm;
// - the abyssal hand drawing back along an arm 4 long among the 16 lights
//   (its arm probe: one segment test per unit of arm per light), its
//   Update and the arm's Draw: 0 allocations once warm;
// - 50 seeking jellyfish in a home region of 64 edges beside two avoid
//   regions (their region walk, look-ahead rays, turn, speed and step),
//   beside the plain loop a user would write for the same swim over arrays
//   (the same outlines' edges, one pass per outline for both tests); goal:
//   within 1.5x, 0 allocations; and beside the rays alone from fixed places;
// - 200 fogged actors' Update (the strength and the colour to each one's
//   graphic), beside the bare strength arithmetic and colour store; goal:
//   within 1.5x, 0 allocations;
// - a baby piranha school of 40 fish on a water of 200 edges (a wavy
//   surface), its Update (the fish to and fro along the surface, their bob
//   and the two generators' particles), beside the plain loop calling
//   moveOnEdge for 40 points; goal: within 1.5x, 0 allocations once warm.
// - water hands with 4 hands after 4 swimmers circling in their water, its
//   Update (each hand's availability and reach queries, its move and its
//   turn), beside the bare per-slot arithmetic over plain records; goal:
//   within 2x, 0 allocations once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/GraphicComponent.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/display/UVAtlas.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceID.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/friends/Bor_WaterHandsAIComponent.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"
#include "game/swarms/Bor_FishSwarmAIComponent.h"
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"
#include "tools/writers/AtlasWriter.h"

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

// A school of 240 on a 2 x 2 atlas, one player slot inside it.
struct FishScene {
    FishScene() : texture(Path("fx/fish.tga")) {
        services();
        Seeder::resetShared(0);
        atlas = tools::makeAtlas(tools::gridCells(2, 2));
        texture.m_atlas = &atlas;
        texture.m_size = Size{64, 64};
        texture.setPhysicallyLoadedFlag(1);
        tpl.m_variantCount = 2;
        tpl.m_framesPerVariant = 2;
        tpl.m_avoidRadius = 2.f;
        actor.setPos(Vec3d(0.f, 0.f, 0.f));
        actor.setWorldInitialPos(Vec3d(0.f, 0.f, 0.f));
        school = static_cast<Bor_FishSwarmAIComponent*>(tpl.createComponent());
        school->setArea(24.f, 10.f);
        school->setTemplate(&tpl);
        actor.addComponent(school);
        school->onActorLoaded(Pickable::HotReloadType(0));
        school->setAtlasTexture(ResourceID(&texture));
        school->playerSlots()[0] = {Vec2d(1.f, 0.f), 6.f, 1.f};
        for (int f = 0; f < 60; ++f)
            frame();
    }
    ~FishScene() { texture.m_atlas = nullptr; }
    void frame() {
        school->updateLayer(school->firstLayer(), Dt);
        school->updateLayer(school->secondLayer(), Dt);
        school->Draw();
        services().gfx.getMainZList().ZList_reset();
    }
    UVAtlas atlas;
    Texture texture;
    Actor actor;
    Bor_FishSwarmAIComponent_Template tpl;
    Bor_FishSwarmAIComponent* school = nullptr;
};

void BM_FishSwarmFrame(benchmark::State& state) {
    FishScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        benchmark::DoNotOptimize(s.school->getFirstLayer().data());
    }
    s_counting = false;
    state.counters["fish"] = double(s.school->getFirstLayer().size() + s.school->getSecondLayer().size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_FishSwarmFrame)->Unit(benchmark::kMicrosecond);

// 240 sprites moved the plain way: the same forces, cap, smoothing and
// heading, then four turned corners each into a plain vertex array.
void BM_FishPlainLoop(benchmark::State& state) {
    struct Sprite {
        Vec2d pos, home, draw, prev, velocity;
        f32 dir = 1.f, speed = 3.f, rowY = 0.f, angle = 0.f, flip = -1.f;
    };
    std::vector<Sprite> sprites(240);
    for (u32 k = 0; k < 240; ++k) {
        sprites[k].home = sprites[k].pos = Vec2d(f32(k / 10) - 12.f, f32(k % 10) - 5.f);
        sprites[k].rowY = sprites[k].pos.y;
        sprites[k].dir = (k & 1) ? -1.f : 1.f;
        sprites[k].flip = -sprites[k].dir;
    }
    std::vector<VertexPCT> vertices(240 * 4);
    const Vec2d player(1.f, 0.f);
    const f32 r2 = 4.f;
    const Vec2d corners[4] = {Vec2d(-0.5f, 0.5f), Vec2d(-0.5f, -0.5f), Vec2d(0.5f, -0.5f), Vec2d(0.5f, 0.5f)};
    for (auto _ : state) {
        u32 n = 0;
        for (Sprite& f : sprites) {
            f.prev = f.draw;
            if (f.home.x >= 12.f) {
                f.dir = -1.f;
                f.flip = 1.f;
            } else if (f.home.x <= -12.f) {
                f.dir = 1.f;
                f.flip = -1.f;
            }
            const Vec2d d = f.home - player;
            const f32 d2 = d.sqrnorm();
            const bool inside = d2 <= r2;
            Vec2d push = inside ? d.normalized() * (6.f * (1.f - d2 / r2)) : Vec2d();
            Vec2d back = !inside && std::fabs(f.rowY - f.pos.y) > 0.1f
                             ? Vec2d(0.f, f.rowY > f.pos.y ? f.speed : -f.speed)
                             : Vec2d();
            f.velocity += push + Vec2d(f.dir * f.speed, 0.f) + back;
            const f32 cap = inside ? 4.f : f.speed, len = f.velocity.norm();
            f.velocity = len < 0.00001f ? Vec2d() : f.velocity * (std::fmin(len, cap) / len);
            f.home += f.velocity * Dt;
            f.pos += (f.home - f.pos) * 0.1f;
            f.draw = f.pos;
            const Vec2d m = (f.draw - f.prev).normalized();
            const f32 target = m.y <= 0.f ? -std::acos(m.x) : std::acos(m.x);
            f.angle += 0.1f * std::remainder(target - f.angle, 6.2831853f);
            const f32 turn = f.flip >= 0.f ? f.angle + 3.14159265f : f.angle;
            const f32 c = std::cos(turn), sn = std::sin(turn);
            for (u32 k = 0; k < 4; ++k) {
                const Vec2d q = corners[f.flip >= 0.f ? k : 3 - k];
                vertices[n].m_pos = Vec3d(f.draw.x + q.x * c - q.y * sn, f.draw.y + q.x * sn + q.y * c, 0.f);
                vertices[n].m_color = 0xFFFFFFFFu;
                vertices[n].m_uv = Vec2d(f32(k & 1), f32(k >> 1));
                ++n;
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["fish"] = double(sprites.size());
}
BENCHMARK(BM_FishPlainLoop)->Unit(benchmark::kMicrosecond);

// The chase swarm: 200 objects in 4 pools of 50, one pool a lane of a
// graph of 20 nodes (4 chains of 5, 2000 apart), the leader driven along
// +x by hand (0.2 a frame, its front line across the lanes), the trails full.
struct ChaseScene {
    static constexpr u32 Lanes = 4;
    static constexpr u32 NodesPerLane = 5;
    static constexpr f32 Spacing = 2000.f;
    ChaseScene() : texture(Path("fx/chase.tga")) {
        services();
        Seeder::resetShared(0);
        atlas = tools::makeAtlas(tools::gridCells(2, 2));
        texture.m_atlas = &atlas;
        texture.m_size = Size{64, 64};
        texture.setPhysicallyLoadedFlag(1);
        tpl.m_objectCount = 50;
        actor.setPos(Vec3d(0.f, 0.f, 0.f));
        swarm = zoktest::addLoadedComponent<Bor_SwarmChaseAIComponent>(actor, tpl);
        swarm->setAtlasTexture(ResourceID(&texture));
        swarm->onBecomeActive(); // the first pool of 50, a buffer of 50 quads
        swarm->atlas().initVertexBuffer(Lanes * 50);
        for (u32 lane = 0; lane < Lanes; ++lane) {
            for (u32 k = 0; k < NodesPerLane; ++k) {
                nodeActors.push_back(std::make_unique<Actor>());
                nodeActors.back()->setPos(Vec3d(f32(k) * Spacing, f32(lane) * 4.f, 0.f));
                auto* n = new Bor_SwarmChaseAIComponent::Node();
                n->actor = ActorRef(nodeActors.back().get());
                n->width = 1.5f;
                if (k)
                    nodes.back()->children.push_back(n);
                nodes.push_back(n);
            }
            if (lane)
                swarm->initPool(50);
            Bor_SwarmChaseAIComponent::Pool* p = swarm->pools()[lane];
            p->current = nodes[lane * NodesPerLane];
            p->next = nodes[lane * NodesPerLane + 1];
            p->pos = p->prevPos = p->m_stimPos = nodeActors[lane * NodesPerLane]->getPos();
        }
        swarm->setStarted();
        swarm->setLeaderNormal(Vec2d(0.f, 1.f));
        swarm->setLeaderStep(0.2f);
        for (int f = 0; f < 300; ++f)
            frame();
    }
    ~ChaseScene() {
        texture.m_atlas = nullptr;
        for (auto* n : nodes)
            delete n;
    }
    void frame() {
        leaderX += 0.2f;
        swarm->setLeaderPos(Vec3d(leaderX, 0.f, 0.f));
        swarm->Update(Dt);
        swarm->Draw();
        services().gfx.getMainZList().ZList_reset();
    }
    UVAtlas atlas;
    Texture texture;
    Actor actor;
    Bor_SwarmChaseAIComponent_Template tpl;
    Bor_SwarmChaseAIComponent* swarm = nullptr;
    std::vector<std::unique_ptr<Actor>> nodeActors;
    std::vector<Bor_SwarmChaseAIComponent::Node*> nodes;
    f32 leaderX = 0.f;
};

void BM_SwarmChaseFrame(benchmark::State& state) {
    ChaseScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        benchmark::DoNotOptimize(s.swarm->getPools().data());
    }
    s_counting = false;
    state.counters["objects"] = double(s.swarm->objectCount());
    state.counters["pools"] = double(s.swarm->getPools().size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_SwarmChaseFrame)->Unit(benchmark::kMicrosecond);

// The same 200 objects moved the plain way: each pulled to its pool's
// point across its width with its wobble (no trail walk), turned along its
// motion, four corners each into a plain vertex array; the 4 pools pulled
// along their lanes.
void BM_SwarmChasePlainLoop(benchmark::State& state) {
    struct Obj {
        Vec2d pos, prev, disp;
        f32 offset = 0.f, amp = 0.f, freq = 0.f, phase = 0.f, trail = 0.f, trailFreq = 0.f, trailPhase = 0.f;
    };
    struct Lane {
        Vec2d pos, prev, normal;
        std::vector<Obj> objs;
    };
    Seeder::resetShared(0);
    Seeder& r = Seeder::getSharedSeeder();
    std::vector<Lane> lanes(4);
    for (u32 l = 0; l < 4; ++l) {
        lanes[l].pos = Vec2d(0.f, f32(l) * 4.f);
        lanes[l].objs.resize(50);
        for (u32 i = 0; i < 50; ++i) {
            Obj& o = lanes[l].objs[i];
            o.offset = -1.f + (f32(i) + 0.5f) * 0.04f;
            o.amp = 0.5f * r.GetFloat();
            o.freq = 3.f * r.GetFloat() + 2.f;
            o.phase = 3.f * r.GetFloat() + 2.f;
            o.trail = 4.f * r.GetFloat();
            o.trailFreq = 3.f * r.GetFloat() + 2.f;
            o.trailPhase = 3.f * r.GetFloat() + 2.f;
        }
    }
    std::vector<VertexPCT> vertices(200 * 4);
    const Vec2d corners[4] = {Vec2d(0.5f, 0.5f), Vec2d(0.5f, -0.5f), Vec2d(-0.5f, -0.5f), Vec2d(-0.5f, 0.5f)};
    f32 leaderX = 0.f, time = 0.f;
    const f32 k = 0.1f + 0.9f * (0.2f / 15.f);
    for (auto _ : state) {
        leaderX += 0.2f;
        time += Dt;
        u32 n = 0;
        for (Lane& lane : lanes) {
            lane.prev = lane.pos;
            lane.pos += (Vec2d(leaderX, lane.pos.y) - lane.pos) * k;
            const Vec2d d = lane.pos - lane.prev;
            lane.normal = d.sqrnorm() > 1e-10f ? d.normalized().getPerpendicular() : Vec2d();
            for (Obj& o : lane.objs) {
                o.prev = o.pos;
                const f32 behind =
                    o.trail * (1.f + std::sin(std::fmod(o.trailFreq * (o.trailPhase + time), 6.2831853f)));
                Vec2d target = lane.pos - Vec2d(behind, 0.f) + lane.normal * (1.5f * o.offset);
                target += lane.normal * (o.amp * std::sin(std::fmod(o.freq * (o.phase + time), 6.2831853f)));
                o.pos += (target - o.pos) * k;
                o.disp = o.pos - o.prev;
                const Vec2d m = o.disp.sqrnorm() > 1e-10f ? o.disp.normalized() : Vec2d();
                const f32 a = m.y <= 0.f ? -std::acos(m.x) : std::acos(m.x);
                const f32 c = std::cos(a), sn = std::sin(a);
                for (u32 q = 0; q < 4; ++q) {
                    const Vec2d& p = corners[q];
                    vertices[n].m_pos = Vec3d(o.pos.x + p.x * c - p.y * sn, o.pos.y + p.x * sn + p.y * c, 0.f);
                    vertices[n].m_color = 0xFFFFFFFFu;
                    vertices[n].m_uv = Vec2d(f32(q & 1), f32(q >> 1));
                    ++n;
                }
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["objects"] = 200.0;
}
BENCHMARK(BM_SwarmChasePlainLoop)->Unit(benchmark::kMicrosecond);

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

void BM_AbyssalHandBackward(benchmark::State& state) {
    LightScene lights;
    Bor_AbyssalHandAIComponent_Template tpl;
    tpl.m_returnDelay = 0.f;
    Actor actor;
    actor.setPos(Vec3d(2.f, 10.f, 0.f));
    auto* hand = zoktest::addLoadedComponent<Bor_AbyssalHandAIComponent>(actor, tpl);
    hand->onBecomeActive();
    auto frame = [&]() {
        // Out 4 along its rest direction again, drawing back.
        hand->placeHand(Vec2d(2.f, 14.f));
        hand->changeState(Bor_AbyssalHandAIComponent::Hand_Backward);
        hand->Update(Dt);
        hand->Draw();
    };
    for (int f = 0; f < 10; ++f)
        frame();
    services().gfx.getMainZList().ZList_reset();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        frame();
        services().gfx.getMainZList().ZList_reset();
    }
    s_counting = false;
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["extension"] = double(hand->getExtension());
}
BENCHMARK(BM_AbyssalHandBackward)->Unit(benchmark::kMicrosecond);

// --- the firefly krill flock -------------------------------------------------------

// A player circling a spawner at (0, 0) on a radius of 1 (a quarter turn a
// second): the flock follows him and stays in the spawner's range, so every
// particle lives.
struct KrillScene {
    explicit KrillScene(u32 particles) {
        services();
        Seeder::resetShared(0);
        spawnerActor.setPos(Vec3d(0.f, 0.f, 0.f));
        spawner = zoktest::addLoadedComponent<Bor_FireFlyKrillSpawnerComponent>(spawnerActor, spawnerTpl);
        spawner->onBecomeActive();
        player.setPos(Vec3d(1.f, 0.f, 0.f));
        tpl.m_particleCount = particles;
        krillActor.setPos(Vec3d(0.f, 0.f, 0.f));
        krill = zoktest::addLoadedComponent<Bor_FireFlyKrillAIComponent>(krillActor, tpl);
        krill->onBecomeActive();
        krill->setTarget(ActorRef(&player));
        // Warm: every particle born and faded in, the flock following.
        for (int f = 0; f < 240; ++f)
            frame();
    }
    ~KrillScene() {
        krill->onBecomeInactive();
        spawner->onBecomeInactive();
    }
    void frame() {
        angle += Dt * 1.5707963f;
        player.set2DPos(Vec2d(std::cos(angle), std::sin(angle)));
        krill->Update(Dt);
    }
    Bor_FireFlyKrillSpawnerComponent_Template spawnerTpl;
    Bor_FireFlyKrillAIComponent_Template tpl;
    Actor spawnerActor, player, krillActor;
    Bor_FireFlyKrillSpawnerComponent* spawner = nullptr;
    Bor_FireFlyKrillAIComponent* krill = nullptr;
    f32 angle = 0.f;
};

void BM_FireFlyKrillFollow(benchmark::State& state) {
    KrillScene s(u32(state.range(0)));
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.frame();
    s_counting = false;
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["alive"] = double(s.krill->getAliveCount());
    state.counters["following"] = s.krill->getState() == Bor_FireFlyKrillAIComponent::Krill_Follow ? 1.0 : 0.0;
}
BENCHMARK(BM_FireFlyKrillFollow)->Arg(160)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame by hand over arrays of floats: the ring's targets, then
// for every particle the pair loop, the pull to its target, the friction
// and the integration with its heading.
void BM_FireFlyKrillPlainLoop(benchmark::State& state) {
    KrillScene scene(u32(state.range(0)));
    const u32 n = scene.krill->getParticleCount();
    const u32 targets = scene.krill->getTargetCount();
    std::vector<f32> x(n), y(n), vx(n), vy(n), heading(n), ox(targets), oy(targets), phase(targets), spin(targets);
    for (u32 i = 0; i < n; ++i) {
        const Bor_FireFlyKrillAIComponent::Particle& p = scene.krill->particles()[i];
        x[i] = p.pos.x, y[i] = p.pos.y, vx[i] = p.speed.x, vy[i] = p.speed.y;
    }
    for (u32 k = 0; k < targets; ++k)
        spin[k] = scene.krill->targets()[k].spinFactor;
    const Bor_FireFlyKrillAIComponent_Template& t = scene.tpl;
    const f32 r = t.m_separationRadius, scale = t.m_separationWeight / (r - 0.05f);
    f32 cx = scene.krillActor.get2DPos().x, cy = scene.krillActor.get2DPos().y;
    for (auto _ : state) {
        for (u32 k = 0; k < targets; ++k) {
            phase[k] += Dt * 0.785f * spin[k];
            const f32 a = f32(k) * 6.2831853f / f32(targets) + phase[k];
            ox[k] = std::cos(a), oy[k] = std::sin(a);
        }
        for (u32 i = 0; i < n; ++i) {
            f32 fx = 0.f, fy = 0.f;
            for (u32 j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const f32 dx = x[i] - x[j], dy = y[i] - y[j], d2 = dx * dx + dy * dy;
                if (!(d2 < r * r))
                    continue;
                const f32 d = std::sqrt(d2), m = d > 0.05f ? d : 0.05f, k = scale * (r - m) / m;
                fx += dx * k, fy += dy * k;
            }
            const f32 tx = cx + ox[i % targets] - x[i], ty = cy + oy[i % targets] - y[i];
            const f32 dist = std::sqrt(tx * tx + ty * ty);
            if (dist >= 0.00001f) {
                const f32 k = t.m_attractionWeight * (dist < 1.f ? dist : 1.f) / dist;
                fx += tx * k, fy += ty * k;
            }
            const f32 vl = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i]), fl = std::sqrt(fx * fx + fy * fy);
            if (vl > 0.f && fl > 0.f) {
                const f32 c = (vx[i] * fx + vy[i] * fy) / (vl * fl);
                const f32 against = (1.f - c) * 0.5f, on = 1.f - (dist < 1.f ? dist : 1.f);
                const f32 k = t.m_frictionWeight * (against > on ? against : on);
                fx -= vx[i] * k, fy -= vy[i] * k;
            }
            vx[i] += fx * Dt, vy[i] += fy * Dt;
            x[i] += vx[i] * Dt, y[i] += vy[i] * Dt;
            const f32 sp = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i]);
            if (sp >= 0.00001f) {
                const f32 a = std::acos(std::fmax(-1.f, std::fmin(1.f, vx[i] / sp)));
                heading[i] = vy[i] <= 0.f ? -a : a;
            }
        }
        cx = 0.9f * cx + 0.1f * x[0], cy = 0.9f * cy + 0.1f * y[0];
        benchmark::DoNotOptimize(heading.data());
    }
    state.counters["particles"] = double(n);
}
BENCHMARK(BM_FireFlyKrillPlainLoop)->Arg(160)->Arg(1000)->Unit(benchmark::kMicrosecond);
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

// The whole swim by hand over arrays of the same 50 jellyfish: the ray loop
// above from each one's own place along its own heading (the home outline
// first; the avoid boxes only when it misses), the direction a hit or the
// aim gives, the turn (cross and dot products, the angle only within a
// quarter turn), the speed, and the step along the new heading. No actor, no
// regions manager, no references resolved: this is the peer of the
// component's whole frame.
void BM_JellyfishPlainSwimLoop(benchmark::State& state) {
    JellyScene s;
    std::vector<std::vector<Vec2d>> outlines;
    for (const PolyLine* p : {&s.home, &s.avoid[0], &s.avoid[1]}) {
        outlines.push_back({});
        for (u32 e = 0; e < p->getPosCount(); ++e)
            outlines.back().push_back(p->getPosAt(e));
    }
    const Bor_SeekingJellyfishAIComponent_Template& t = s.tpl;
    constexpr f32 HalfPi = 1.5707963f;
    std::vector<Vec2d> pos = s.starts, face(JellyCount), dir(JellyCount, Vec2d(1.f, 0.f)), last = s.starts;
    std::vector<f32> heading = s.headings, spin(JellyCount, 0.f), speed(JellyCount, t.m_minSpeed);
    for (u32 k = 0; k < JellyCount; ++k)
        face[k] = Vec2d(std::cos(heading[k]), std::sin(heading[k]));
    const Vec2d target(0.f, 0.f);
    // Inside the outline, and the edge of the nearest crossing of a-b (-1
    // for none), in one pass.
    const auto walk = [](const std::vector<Vec2d>& o, const Vec2d& a, const Vec2d& b, int& edge) {
        const Vec2d r(b.x - a.x, b.y - a.y);
        bool in = false;
        f32 best = 2.f;
        edge = -1;
        for (size_t e = 0; e + 1 < o.size(); ++e) {
            const Vec2d& p0 = o[e];
            const Vec2d& p1 = o[e + 1];
            if ((p0.y > a.y) != (p1.y > a.y) && a.x < p0.x + (a.y - p0.y) * (p1.x - p0.x) / (p1.y - p0.y))
                in = !in;
            const Vec2d d(p1.x - p0.x, p1.y - p0.y);
            const f32 den = r.x * d.y - r.y * d.x;
            if (den == 0.f)
                continue;
            const Vec2d q(p0.x - a.x, p0.y - a.y);
            const f32 tt = (q.x * d.y - q.y * d.x) / den;
            const f32 u = (q.x * r.y - q.y * r.x) / den;
            if (tt >= 0.f && tt <= 1.f && u >= 0.f && u <= 1.f && tt < best) {
                best = tt;
                edge = int(e);
            }
        }
        return in;
    };
    const auto unit = [](const Vec2d& v) {
        const f32 n = std::sqrt(v.x * v.x + v.y * v.y);
        return n > 0.00001f ? Vec2d(v.x / n, v.y / n) : Vec2d(0.f, 0.f);
    };
    const auto escape = [&](const std::vector<Vec2d>& o, int e) {
        const Vec2d d = unit(o[size_t(e) + 1] - o[size_t(e)]);
        return Vec2d(-d.y, d.x);
    };
    const auto swim = [&] {
        for (u32 k = 0; k < JellyCount; ++k) {
            const Vec2d a = pos[k];
            const Vec2d b = a + face[k] * t.m_rayLength;
            int edge = -1;
            Vec2d d;
            if (walk(outlines[0], a, b, edge)) {
                last[k] = a;
                if (edge >= 0) {
                    dir[k] = escape(outlines[0], edge);
                    d = dir[k];
                } else {
                    bool avoided = false;
                    for (size_t o = 1; o < outlines.size() && !avoided; ++o) {
                        avoided = walk(outlines[o], a, b, edge);
                        if (!avoided && edge >= 0) {
                            dir[k] = escape(outlines[o], edge);
                            avoided = true;
                        }
                    }
                    if (avoided) {
                        d = dir[k];
                    } else {
                        d = unit(target - a);
                        dir[k] = Vec2d(-d.x, -d.y);
                    }
                }
            } else {
                dir[k] = unit(last[k] - a);
                d = dir[k];
            }
            const f32 ratio = std::fmin(std::fmax((speed[k] - t.m_minSpeed) / (t.m_maxSpeed - t.m_minSpeed), 0.f), 1.f);
            const f32 rate = t.m_turnSpeedFast + (t.m_turnSpeedSlow - t.m_turnSpeedFast) * (1.f - ratio);
            const f32 cross = face[k].x * d.y - face[k].y * d.x;
            const f32 dot = face[k].x * d.x + face[k].y * d.y;
            const f32 share = dot > 0.f ? std::fmin(std::atan2(std::fabs(cross), dot) / HalfPi, 1.f) : 1.f;
            const f32 wanted = cross < 0.f ? -rate * share : rate * share;
            const f32 accel = t.m_angularAcceleration * (1.f + 2.f * (1.f - ratio));
            spin[k] += spin[k] < wanted ? accel * Dt : (spin[k] > wanted ? -accel * Dt : 0.f);
            speed[k] += (dot > 0.f ? speed[k] < t.m_maxSpeed : speed[k] < t.m_minSpeed) ? t.m_acceleration * Dt
                                                                                        : -t.m_acceleration * Dt;
            heading[k] += spin[k] * Dt;
            face[k] = Vec2d(std::cos(heading[k]), std::sin(heading[k]));
            pos[k] = a + face[k] * (speed[k] * Dt);
        }
    };
    // Warm as the component's case is.
    for (int f = 0; f < 300; ++f)
        swim();
    for (auto _ : state) {
        swim();
        benchmark::DoNotOptimize(pos.data());
    }
    u32 inside = 0;
    for (const Vec2d& p : pos)
        inside += p.norm() < 20.f ? 1u : 0u;
    state.counters["inside_home"] = double(inside);
}
BENCHMARK(BM_JellyfishPlainSwimLoop)->Unit(benchmark::kMicrosecond);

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

// The bare strengths with the choices the fog makes of every actor every
// frame: its distance (the template's or its own), whether it applies at
// all, its own colour kept with the strength in its alpha, each of its
// graphics (a list an actor) and its bound children's count. The
// template's flags and the camera are read once a frame.
void BM_DynamicFogPlainWithChoices(benchmark::State& state) {
    FogScene s;
    struct Fogged {
        const Actor* actor;
        u32 firstGraphic, graphicCount;
        i32 useTemplate;
        f32 ownDistance;
        Color color;
    };
    std::vector<GraphicComponent*> graphics;
    std::vector<Fogged> fogged;
    for (u32 k = 0; k < FogCount; ++k) {
        const Actor& a = *s.actors[k];
        Fogged f{&a,
                 u32(graphics.size()),
                 0u,
                 s.fogs[k]->m_useTemplate,
                 s.fogs[k]->m_distance,
                 s.fogs[k]->getCurrentColor()};
        for (u32 c = 0; c < a.getComponentCount(); ++c)
            if (GraphicComponent* g = DynamicCast<GraphicComponent>(a.getComponentAt(c))) {
                graphics.push_back(g);
                ++f.graphicCount;
            }
        fogged.push_back(f);
    }
    u32 withChildren = 0;
    for (auto _ : state) {
        const f32 plane = s.camera.getCameraPosition().z - s.camera.getCameraDepth();
        const f32 tplDistance = s.tpl.m_fogDistance;
        const bool applyByDefault = s.tpl.m_applyByDefault != 0;
        for (Fogged& f : fogged) {
            const f32 distance = f.useTemplate ? tplDistance : f.ownDistance;
            if ((f.useTemplate && !applyByDefault) || distance == 0.f)
                continue;
            f32 d = plane - f.actor->getDepth();
            d = d < 0.f ? 0.f : (d > distance ? distance : d);
            Color c = f.color;
            c.setAlpha(d / distance);
            f.color = c;
            for (u32 g = 0; g < f.graphicCount; ++g)
                graphics[f.firstGraphic + g]->setColorFog(c);
            withChildren += f.actor->getBindHandler().getChildren().size() != 0 ? 1u : 0u;
        }
        benchmark::DoNotOptimize(fogged.data());
    }
    state.counters["with_children"] = double(withChildren);
}
BENCHMARK(BM_DynamicFogPlainWithChoices)->Unit(benchmark::kMicrosecond);

// The water of the piranhas: a closed polyline 100 wide whose surface runs
// from right to left in 197 short edges of a gentle wave, its floor and
// sides the other three; registered as a "Swim" region.
struct PiranhaWater {
    PiranhaWater() {
        services();
        line.addPoint(Vec2d(0.f, -6.f));
        line.addPoint(Vec2d(100.f, -6.f));
        for (u32 k = 0; k <= 197; ++k) {
            const f32 x = 100.f - 100.f * f32(k) / 197.f;
            line.addPoint(Vec2d(x, 0.1f * std::sin(x)));
        }
        line.setLoop(1);
        line.forceRecomputeData();
        regions.addRegion(line.getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
    }
    RegionsManager regions;
    PolyLine line;
};

struct PiranhaScene {
    PiranhaScene() {
        Seeder::resetShared(0);
        tpl.m_standParticles.m_params.m_maxParticles = 40;
        tpl.m_attackParticles.m_params.m_maxParticles = 40;
        tpl.m_standParticles.m_params.m_spawnBox = AABB(Vec2d(-6.f, -1.f), Vec2d(6.f, 1.f));
        actor.setPos(Vec3d(50.f, -1.f, 0.f));
        school = zoktest::addLoadedComponent<Bor_BabyPiranhaComponent>(actor, tpl);
        for (int f = 0; f < 120; ++f)
            school->Update(Dt);
    }
    PiranhaWater water;
    Actor actor;
    Bor_BabyPiranhaComponent_Template tpl;
    Bor_BabyPiranhaComponent* school = nullptr;
};

void BM_BabyPiranhaSchoolFrame(benchmark::State& state) {
    PiranhaScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.school->Update(Dt);
        benchmark::DoNotOptimize(s.school->getParticles().data());
    }
    s_counting = false;
    state.counters["fish"] = double(s.school->getParticles().size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_BabyPiranhaSchoolFrame)->Unit(benchmark::kMicrosecond);

// 40 points walked along the same surface by moveOnEdge, to and fro within
// 6 of their start, the plain way.
void BM_BabyPiranhaPlainLoop(benchmark::State& state) {
    PiranhaWater water;
    struct Point {
        u32 edge;
        f32 ratio, speed, travelled;
    };
    std::vector<Point> points(40);
    for (u32 k = 0; k < 40; ++k)
        points[k] = {2u + 80u + k, 0.5f, (k & 1) ? 1.5f : -1.5f, 0.f};
    for (auto _ : state) {
        for (Point& p : points) {
            f32 distance = p.speed * Dt;
            PolyLine* out = nullptr;
            AIUtils::moveOnEdge(&water.line, distance, out, p.edge, p.ratio, 0u);
            p.travelled += p.speed * Dt;
            if (std::fabs(p.travelled) > 6.f) {
                p.speed = -p.speed;
                p.travelled = 0.f;
            }
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["fish"] = double(points.size());
}
BENCHMARK(BM_BabyPiranhaPlainLoop)->Unit(benchmark::kMicrosecond);

// The school's whole swim by hand over arrays: the same 40 fish from the
// same records after the same warm-up, each frame per fish the walk along
// the surface (turning at an end or a hole), its offset from the head (two
// reads of a table of edge starts made once, the water being still), its
// point on the line, the steering within its range, the bob, the speed
// limit, the smoothed heading, the box and the particle's place and
// direction written into an array.
void BM_BabyPiranhaPlainSwimLoop(benchmark::State& state) {
    PiranhaScene s;
    struct Fish {
        u32 edge;
        f32 ratio, speed, maxSpeed, rangeFactor, bobAmplitude, bobFrequency, bobTime, angle;
        Vec2d pos;
    };
    struct Drawn {
        f32 x, y, z, dx, dy;
    };
    PolyLine& line = s.water.line;
    std::vector<Fish> fish;
    for (const Bor_BabyPiranhaComponent::ParticleData& f : s.school->getParticles())
        fish.push_back({f.edge, f.edgeRatio, f.speed, f.maxSpeed, f.rangeFactor, f.bobAmplitude, f.bobFrequency,
                        f.bobTime, f.angle, f.pos});
    std::vector<Drawn> drawn(fish.size());
    std::vector<f32> starts;
    f32 along = 0.f;
    for (u32 e = 0; e + 1 < line.getPosCount(); ++e) {
        starts.push_back(along);
        along += line.getEdgeAt(e).getLength();
    }
    const u32 headEdge = s.school->getHeadEdge();
    const f32 head = starts[headEdge] + line.getEdgeAt(headEdge).getLength() * s.school->getHeadRatio();
    const f32 rangeMin = s.school->getRangeMin(), rangeMax = s.school->getRangeMax();
    const f32 accel = Dt * 10.f * s.tpl.m_acceleration;
    const f32 depth = s.actor.getDepth();
    for (auto _ : state) {
        AABB box(s.actor.get2DPos());
        for (u32 k = 0; k < fish.size(); ++k) {
            Fish& f = fish[k];
            f32 distance = f.speed * Dt;
            PolyLine* out = &line;
            if (AIUtils::moveOnEdge(&line, distance, out, f.edge, f.ratio, Bor_BabyPiranhaComponent::HoleMask))
                f.speed = -f.speed;
            const PolyLineEdge& e = line.getEdgeAt(f.edge);
            const f32 offset = starts[f.edge] + e.getLength() * f.ratio - head;
            Vec2d p = e.getPos() + e.getVector() * f.ratio;
            const f32 sp = f.speed;
            f32 target = offset > rangeMax * f.rangeFactor   ? sp - accel
                         : offset < rangeMin * f.rangeFactor ? sp + accel
                         : sp < 0.f                          ? sp - accel
                                                             : sp + accel;
            target = target < -f.maxSpeed ? -f.maxSpeed : (target > f.maxSpeed ? f.maxSpeed : target);
            if (sp < target)
                f.speed = sp + accel;
            else if (sp > target)
                f.speed = sp - accel;
            f.bobTime += Dt;
            p.y -= f.bobAmplitude * (1.f + std::cos(MTH_2PI * f.bobTime * f.bobFrequency));
            Vec2d d = p - f.pos;
            const f32 len = std::sqrt(d.sqrnorm());
            if (len > 0.f)
                d = d * (std::fabs(f.speed) / len);
            p = f.pos + d * Dt;
            const Vec2d h = (p - f.pos) * f.speed;
            f.angle = 0.05f * std::atan2(h.y, h.x) + 0.95f * f.angle;
            f.pos = p;
            box.grow(p);
            drawn[k] = {p.x, p.y, depth, std::cos(f.angle), std::sin(f.angle)};
        }
        benchmark::DoNotOptimize(drawn.data());
        benchmark::DoNotOptimize(box);
    }
    state.counters["fish"] = double(fish.size());
}
BENCHMARK(BM_BabyPiranhaPlainSwimLoop)->Unit(benchmark::kMicrosecond);

// The water hands: a creature at the pool's bottom with 4 linked hands,
// each after one of 4 swimmers that circle 1.5 around it (never caught up
// with: every hand tracks every frame). No game manager: the swimmers are
// the hands' targets by hand, and a frame's detection finds no player.
struct HandsScene {
    HandsScene() {
        Seeder::resetShared(0);
        tpl.m_trackSpeed = 0.2f;
        creature.setPos(Vec3d(50.f, -5.f, 0.f));
        hands = zoktest::addLoadedComponent<Bor_WaterHandsAIComponent>(creature, tpl);
        hands->onBecomeActive();
        for (u32 k = 0; k < 4; ++k) {
            swimmers[k].setPos(Vec3d(44.f + 4.f * f32(k), -2.f, 0.f));
            handActors[k].setPos(Vec3d(44.f + 4.f * f32(k), -3.f, 0.f));
            hands->newLinkAttack(&handActors[k]);
        }
        for (u32 k = 0; k < 4; ++k) {
            hands->getSlots()[k].target = swimmers[k].getRef();
            hands->changeState(hands->getSlots()[k], Bor_WaterHandsAIComponent::State_Track);
        }
        for (int f = 0; f < 60; ++f)
            frame();
    }
    void frame() {
        t += Dt;
        // Each swimmer circles 1.5 around where its hand started, quicker
        // than the hand turns after him: followed, never reached.
        for (u32 k = 0; k < 4; ++k) {
            const f32 a = 3.f * t + f32(k);
            swimmers[k].setPos(Vec3d(44.f + 4.f * f32(k) + 1.5f * std::cos(a), -3.f + 1.5f * std::sin(a), 0.f));
        }
        hands->Update(Dt);
    }
    PiranhaWater water;
    Actor creature;
    Actor swimmers[4];
    Actor handActors[4];
    Bor_WaterHandsAIComponent_Template tpl;
    Bor_WaterHandsAIComponent* hands = nullptr;
    f32 t = 0.f;
};

void BM_WaterHandsFrame(benchmark::State& state) {
    // The id servers before the scene: the water's polyline takes its id
    // as it is made, before its holder's constructor runs.
    services();
    HandsScene s;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        benchmark::DoNotOptimize(s.hands->getSlots().data());
    }
    s_counting = false;
    u32 tracking = 0;
    for (const auto& slot : s.hands->getSlots())
        tracking += slot.state == Bor_WaterHandsAIComponent::State_Track ? 1u : 0u;
    state.counters["tracking"] = double(tracking);

    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
// A fixed run (about 5 minutes of play): over hours of play the hands'
// lead points drift onto their swimmers' circles and some strike.
BENCHMARK(BM_WaterHandsFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The same 4 hands the bare way: per slot the reach test (squared), the
// capped lead step, the hand's smoothing and the turn towards the target.
void BM_WaterHandsBareSlots(benchmark::State& state) {
    struct Slot {
        Vec2d target, lead, hand;
        f32 angle;
    };
    Slot slots[4];
    for (u32 k = 0; k < 4; ++k)
        slots[k] = {Vec2d(44.f + 4.f * f32(k), -2.f), Vec2d(44.f + 4.f * f32(k), -4.f),
                    Vec2d(44.f + 4.f * f32(k), -4.f), 0.f};
    const Vec2d home(50.f, -5.f);
    f32 t = 0.f;
    for (auto _ : state) {
        t += Dt;
        for (u32 k = 0; k < 4; ++k) {
            Slot& sl = slots[k];
            sl.target =
                Vec2d(44.f + 4.f * f32(k) + 1.5f * std::cos(3.f * t + f32(k)), -2.f + std::sin(3.f * t + f32(k)));
            if ((sl.target - home).sqrnorm() > 400.f)
                continue;
            const f32 step = 0.2f * Dt;
            Vec2d m = sl.lead + (sl.target - sl.lead) * 0.1f;
            const Vec2d d = sl.target - sl.lead;
            if ((m - sl.lead).sqrnorm() > step * step) {
                const f32 n = d.norm();
                m = sl.lead + d * (step / n);
            }
            sl.lead = m;
            sl.hand = sl.hand + (m - sl.hand) * 0.1f;
            const Vec2d up(-std::sin(sl.angle), std::cos(sl.angle));
            Vec2d dir = sl.target - sl.hand;
            const f32 dn = dir.norm();
            dir = dn > 0.f ? dir * (1.f / dn) : Vec2d();
            f32 a = std::acos(std::fmax(-1.f, std::fmin(1.f, dir.dot(up))));
            if (dir.cross(up) >= 0.f)
                a = -a;
            sl.angle += 0.05f * a;
        }
        benchmark::DoNotOptimize(slots);
    }
}
BENCHMARK(BM_WaterHandsBareSlots)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The bare slots with the work the hands ask of a tracking hand every
// frame that they leave out: the reach test of its swimmer, whether he is
// inside the water (an even-odd count of the crossings of a ray from him
// over the same water's 200 points, kept in an array) and within the
// detection range, the hand following only then; and the turn as a share of
// the shortest way to its target angle. The swimmers circle as in
// HandsScene.
void BM_WaterHandsPlainSlotsInWater(benchmark::State& state) {
    PiranhaWater water;
    std::vector<Vec2d> outline;
    for (u32 k = 0; k < water.line.getPosCount(); ++k)
        outline.push_back(water.line.getPosAt(k));
    auto inside = [&outline](const Vec2d& p) {
        bool in = false;
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Vec2d& a = outline[i];
            const Vec2d& b = outline[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    struct Slot {
        Vec2d target, lead, hand;
        f32 angle;
    };
    Slot slots[4];
    for (u32 k = 0; k < 4; ++k)
        slots[k] = {Vec2d(44.f + 4.f * f32(k), -2.f), Vec2d(44.f + 4.f * f32(k), -3.f),
                    Vec2d(44.f + 4.f * f32(k), -3.f), 0.f};
    const Vec2d home(50.f, -5.f);
    f32 t = 0.f;
    u32 inWater = 0;
    for (auto _ : state) {
        t += Dt;
        for (u32 k = 0; k < 4; ++k) {
            Slot& sl = slots[k];
            const f32 a = 3.f * t + f32(k);
            sl.target = Vec2d(44.f + 4.f * f32(k) + 1.5f * std::cos(a), -3.f + 1.5f * std::sin(a));
            if ((sl.target - home).sqrnorm() > 400.f || !inside(sl.target))
                continue;
            ++inWater;
            const f32 step = 0.2f * Dt;
            Vec2d m = sl.lead + (sl.target - sl.lead) * 0.1f;
            const Vec2d d = sl.target - sl.lead;
            if ((m - sl.lead).sqrnorm() > step * step) {
                const f32 n = d.norm();
                m = sl.lead + d * (step / n);
            }
            sl.lead = m;
            sl.hand = sl.hand + (m - sl.hand) * 0.1f;
            const Vec2d up(-std::sin(sl.angle), std::cos(sl.angle));
            Vec2d dir = sl.target - sl.hand;
            const f32 dn = dir.norm();
            dir = dn > 0.f ? dir * (1.f / dn) : Vec2d();
            f32 turn = std::acos(std::fmax(-1.f, std::fmin(1.f, dir.dot(up))));
            if (dir.cross(up) >= 0.f)
                turn = -turn;
            // The hand turns a share of the shortest way to its target angle.
            sl.angle += 0.05f * getShortestAngleDelta(sl.angle, sl.angle + turn);
        }
        benchmark::DoNotOptimize(slots);
    }
    state.counters["in_water"] = double(inWater) / double(4 * state.iterations());
}
BENCHMARK(BM_WaterHandsPlainSlotsInWater)->Unit(benchmark::kMicrosecond)->Iterations(20000);

BENCHMARK_MAIN();
