// A ribbon trail and a swarm in steady state, each beside a peer in the same
// run:
// - a 2D trail of 64 points on an actor moving round a circle, each frame its
//   Update then its DirectDraw (63 patches of 2 x 2 tessellated into the
//   shared patch buffer, the mesh queued), beside the bare 63
//   drawPatch32PCT calls of the same patches into a locked patch mesh of the
//   same size; goal: within 1.5x;
// - a swarm of 300 members in a wind zone, each frame its Update, beside a
//   plain loop doing the members' arithmetic and the same wind queries
//   without the particle generator; goal: within 2x;
// - allocations per warm frame for both (goal: 0).
// Both sides end their frame as a renderer does (the z-list emptied, the
// vertex ring's frame closed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/fx/SwarmComponent.h"
#include "gameplay/fx/TrailComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 TrailPoints = 64;
constexpr u32 TrailPatches = TrailPoints - 1;
constexpr u32 SwarmMembers = 300;
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 TwoPi = 6.2831853f;

// Takes the meshes and ends the frame; nothing reaches a screen.
class MeshOnlyRenderer : public HeapBufferGFXAdapter {
public:
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_lockedSize = 0; }
    void endFrame() {
        getMainZList().ZList_reset();
        GFXAdapter_VertexBufferManager& m = getVertexBufferManager();
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
    }
};

// The services the components reach: ids, the resource manager that gives
// the actors their resource group (the trail draws only with its texture
// resource), the renderer, the physics world with one wind zone.
struct Level {
    Level() {
        gfx.setResolution(812, 456);
        gfx.getVertexBufferManager().createDynamicRingVB(4u << 20, 32);
        gfx.createInternalBuffers();
        wind.m_boxData.m_width = 200.f;
        wind.m_boxData.m_height = 200.f;
        wind.m_force = Vec2d(4.f, 1.f);
        windInstance.setModifier(&wind);
        windSource.setPos(Vec3d(0.f, 0.f, 0.f));
        world.addWindForce(windSource.getRef(), &windInstance, 0.f);
    }

    IdServer ids;
    ObjectIdServer objectIds;
    ResourceManager resources;
    MeshOnlyRenderer gfx;
    PhysWorld world;
    PhysForceModifier wind;
    PhysForceModifier_Instance windInstance;
    Actor windSource;
};

Level& level() {
    static Level* l = new Level();
    return *l;
}

// --- the trail ---------------------------------------------------------------------

struct TrailScene {
    TrailScene() {
        level();
        tpl.m_texture = Path("tex/bench_ribbon.tga");
        tpl.m_nbPoints = TrailPoints;
        tpl.m_thickness = 0.5f;
        tpl.m_alphaBegin = 1.f;
        tpl.m_alphaEnd = 0.f;
        tpl.m_normalSmoothing = 0.3f;
        // 2 x 2 per patch: the renderer's shared grid index buffer.
        tpl.m_patchLevel = 4;
        trail = zoktest::addLoadedComponent<TrailComponent>(actor, tpl);
        trail->onResourceReady();
        for (u32 i = 0; i < 2 * TrailPoints; ++i)
            frame();
    }

    void move() {
        phase += TwoPi / 240.f;
        if (phase > TwoPi)
            phase -= TwoPi;
        actor.setPos(Vec3d(10.f + 5.f * std::cos(phase), 6.f + 3.f * std::sin(2.f * phase), 0.f));
    }
    void frame() {
        move();
        trail->Update(Dt);
        trail->DirectDraw();
        level().gfx.endFrame();
    }
    // The patches the last draw made, from the newest point back, as the
    // draw walks the ring.
    std::vector<TrailPatch> patches() const {
        std::vector<TrailPatch> out;
        u32 index = trail->getHead();
        for (u32 i = 1; i < trail->getCount(); ++i) {
            const TrailPointInfo& current = trail->getPoint(index);
            if (current.life <= 0)
                break;
            const u32 previous = index == 0 ? trail->getPointCapacity() - 1 : index - 1;
            out.emplace_back();
            TrailComponent::buildPatchCurve(out.back(), current, trail->getPoint(previous));
            index = previous;
        }
        return out;
    }

    Actor actor;
    TrailComponent_Template tpl;
    TrailComponent* trail = nullptr;
    f32 phase = 0.f;
};

TrailScene& trailScene() {
    static TrailScene* s = new TrailScene();
    return *s;
}

// The same patches drawn by hand: the patch mesh bound, locked, 63 calls,
// unlocked.
void BM_TrailBarePatchCalls(benchmark::State& state) {
    installCountingHooks();
    TrailScene& s = trailScene();
    const std::vector<TrailPatch> patches = s.patches();
    ResourceID textureId;
    level().resources.getResourceIdFromFile(textureId, StringID(s.tpl.m_texture.getStringID()),
                                            Resource::ResourceType_Texture);
    Texture* texture = static_cast<Texture*>(textureId.getResource());
    const u32 h = s.trail->getPatchH(), v = s.trail->getPatchV();
    const f32 depth = s.actor.getDepth();
    ZOK_Mesh mesh;
    mesh.initStaticIndexMesh(7, GraphicComponent::getStaticIndexBuffer(h, v), TrailPatches * (h + 1) * (v + 1));
    Patch32Data patch(7, TrailComponent::SharedPatchCount);
    u32 written = 0;
    const bench::LoopClock clock;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        patch.Init(&mesh, 7);
        patch.LockVBuff();
        for (const TrailPatch& p : patches)
            level().gfx.drawPatch32PCT(&patch, texture, p.points, h, v, p.colors[0], p.colors[1], p.colors[2],
                                       p.colors[3], depth);
        patch.UnlockVBuff();
        written = patch.m_usedVertices;
        level().gfx.endFrame();
    }
    s_counting = false;
    bench::storePeerTime("bare patches", clock.perIteration(state));
    mesh.emptyIndexedMesh();
    state.SetItemsProcessed(state.iterations() * i64(patches.size()));
    state.counters["patches"] = double(patches.size());
    state.counters["vertices"] = double(written);
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TrailBarePatchCalls)->Unit(benchmark::kMicrosecond);

void BM_TrailUpdateAndDraw(benchmark::State& state) {
    installCountingHooks();
    TrailScene& s = trailScene();
    const bench::LoopClock clock;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.frame();
    s_counting = false;
    bench::printRatio(state, "bare patches", clock.perIteration(state));
    Patch32Data* shared = TrailComponent::getSharedPatchData();
    state.SetItemsProcessed(state.iterations() * TrailPatches);
    state.counters["patches"] = double(s.patches().size());
    state.counters["vertices"] = shared ? double(shared->m_usedVertices) : 0.0;
    state.counters["skipped"] = shared ? double(shared->m_skippedPatches) : 0.0;
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_TrailUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// --- the swarm ---------------------------------------------------------------------

struct SwarmScene {
    SwarmScene() {
        level();
        Seeder::resetShared(0);
        tpl.m_particleCount = SwarmMembers;
        tpl.m_bestChance = 0.3f;
        tpl.m_targetChance = 0.6f; // both attractions in use
        actor.setPos(Vec3d(20.f, 10.f, 0.f));
        swarm = zoktest::addLoadedComponent<SwarmComponent>(actor, tpl);
        for (int i = 0; i < 120; ++i)
            swarm->Update(Dt);
    }

    Actor actor;
    SwarmComponent_Template tpl;
    SwarmComponent* swarm = nullptr;
};

SwarmScene& swarmScene() {
    static SwarmScene* s = new SwarmScene();
    return *s;
}

// The members' frame by hand on a copy of the swarm's members: the target
// timer, the best positions, the wind query, the attraction draws, the step
// and the spin; no generator.
void BM_SwarmPlainLoop(benchmark::State& state) {
    installCountingHooks();
    SwarmScene& s = swarmScene();
    const SwarmComponent_Template& t = s.tpl;
    std::vector<SwarmMember> members(s.swarm->getMembers().begin(), s.swarm->getMembers().end());
    Vec2d best = s.swarm->getBestPos();
    f32 bestSq = s.swarm->getBestDistSq();
    Vec2d target = s.swarm->getTarget();
    f32 timer = s.swarm->getTargetTimer();
    const Vec2d centre = s.actor.get2DPos();
    const f32 depth = s.actor.getDepth();
    const PhysWorld& world = level().world;
    Seeder& seeder = Seeder::getSharedSeeder();
    u32 forcesFound = 0;
    const bench::LoopClock clock;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        timer -= Dt;
        if (timer <= 0.f) {
            const f32 length = t.m_spawnRadius * seeder.GetFloat();
            const f32 angle = TwoPi * seeder.GetFloat();
            target = centre + Vec2d(length * std::cos(angle), length * std::sin(angle));
            timer = t.m_targetDelay;
            bestSq = 0.f;
            for (SwarmMember& m : members)
                m.ownBestDistSq = 0.f;
        }
        for (SwarmMember& m : members) {
            const Vec2d d = target - m.pos;
            const f32 sq = d.x * d.x + d.y * d.y;
            if (bestSq == 0.f || sq < bestSq) {
                best = m.pos;
                bestSq = sq;
            }
            if (m.ownBestDistSq == 0.f || sq < m.ownBestDistSq) {
                m.ownBestPos = m.pos;
                m.ownBestDistSq = sq;
            }
        }
        forcesFound = 0;
        for (SwarmMember& m : members) {
            PhysActorForcesContainer forces;
            world.getWindForces(m.pos, m.vel, depth, forces);
            Vec2d sum(0.f, 0.f);
            for (u32 f = 0; f < forces.size(); ++f)
                sum += forces[f].m_force;
            forcesFound += forces.size();
            m.vel += sum * (t.m_windFactor * Dt);
            const f32 r = seeder.GetFloat();
            const Vec2d* attract = r < t.m_bestChance ? &best : (r < t.m_targetChance ? &target : nullptr);
            if (attract && !(attract->x == 0.f && attract->y == 0.f)) {
                const Vec2d a = m.pos - *attract;
                if (a.x * a.x + a.y * a.y > SwarmComponent::DragDistSq) {
                    const f32 c1 = seeder.GetFloat() * t.m_attractWeight;
                    const f32 c2 = seeder.GetFloat() * t.m_ownBestWeight;
                    const Vec2d pull = (*attract - m.pos) * c1 + (m.ownBestPos - m.pos) * c2;
                    m.vel += (pull * t.m_steerGain - m.vel * t.m_damping) * Dt;
                }
            }
            m.pos += m.vel * Dt;
            m.angle += Dt * std::sqrt(m.vel.x * m.vel.x + m.vel.y * m.vel.y) * t.m_spinFactor;
            if (m.angle > 3.14159265f)
                m.angle -= TwoPi;
            else if (m.angle < -3.14159265f)
                m.angle += TwoPi;
        }
        benchmark::DoNotOptimize(members.data());
        benchmark::ClobberMemory();
    }
    s_counting = false;
    bench::storePeerTime("plain swarm", clock.perIteration(state));
    state.SetItemsProcessed(state.iterations() * SwarmMembers);
    state.counters["wind/member"] = double(forcesFound) / double(members.size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_SwarmPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_SwarmUpdate(benchmark::State& state) {
    installCountingHooks();
    SwarmScene& s = swarmScene();
    const bench::LoopClock clock;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.swarm->Update(Dt);
    s_counting = false;
    bench::printRatio(state, "plain swarm", clock.perIteration(state));
    state.SetItemsProcessed(state.iterations() * SwarmMembers);
    state.counters["members"] = double(s.swarm->getMembers().size());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_SwarmUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
