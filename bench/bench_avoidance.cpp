// The avoidance manager: every member of a group on a line asks its record
// for its neighbours and pushes (avoidNeighbors), for 8, 32 and 128 members,
// beside a plain loop that finds each member's two nearest by x. Goal:
// within 1.5x of the plain loop; no allocation per warm frame (the update
// that rebuilds the active list keeps its capacity).
//
// Twenty followers with avoidance components over the real manager: a frame
// is the manager's update, each component's refresh of its record and each
// member's neighbours and pushes (what the follow asks), beside the bare
// member loop that refreshes the same records by hand. Goal: within 1.3x;
// no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// n members one unit apart with their targets half a unit further right.
void fillLine(Bor_AvoidanceManager& manager, u32 n) {
    for (u32 i = 0; i < n; ++i) {
        Bor_SquadMemberData* m = manager.addMember(ObjectRef(i + 1));
        m->pos = Vec2d(f32(i), 0.f);
        m->targetPos = Vec2d(f32(i) + 0.5f, 0.f);
        m->radius = 0.6f;
    }
}

void BM_AvoidNeighbors(benchmark::State& state) {
    installCountingHooks();
    Bor_AvoidanceManager manager;
    fillLine(manager, u32(state.range(0)));
    Bor_SquadMemberData::AvoidanceData out;
    manager.update(0.f);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        manager.update(1.f / 60.f);
        for (Bor_SquadMemberData* m : manager.getMembers()) {
            m->avoidNeighbors(1, out);
            benchmark::DoNotOptimize(out);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_AvoidNeighbors)->Arg(8)->Arg(32)->Arg(128);

// The same members as plain records: each finds its nearest on the left and
// on the right by x and its two distances.
struct PlainMember {
    f32 x, targetX, radius;
};

void BM_PlainNearestTwo(benchmark::State& state) {
    const u32 n = u32(state.range(0));
    std::vector<PlainMember> members(n);
    for (u32 i = 0; i < n; ++i)
        members[i] = {f32(i), f32(i) + 0.5f, 0.6f};
    for (auto _ : state) {
        for (u32 i = 0; i < n; ++i) {
            const PlainMember& self = members[i];
            f32 bestLeft = 3.4028235e38f, bestRight = 3.4028235e38f;
            const PlainMember* left = nullptr;
            const PlainMember* right = nullptr;
            for (u32 j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const f32 d = members[j].x - self.x;
                const f32 sq = d * d;
                if (d < 0.f) {
                    if (sq < bestLeft) {
                        bestLeft = sq;
                        left = &members[j];
                    }
                } else if (sq < bestRight) {
                    bestRight = sq;
                    right = &members[j];
                }
            }
            f32 gaps[2] = {left ? std::fabs(left->targetX - self.x) - left->radius - self.radius : 0.f,
                           right ? std::fabs(right->targetX - self.x) - right->radius - self.radius : 0.f};
            benchmark::DoNotOptimize(gaps);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainNearestTwo)->Arg(8)->Arg(32)->Arg(128);

constexpr u32 Followers = 20;

// Followers one unit apart, each with its avoidance component registered.
struct Followers20 {
    Followers20() {
        Bor_AvoidanceManager::create();
        tpl.m_active = 1;
        tpl.m_radius = 0.6f;
        for (u32 i = 0; i < Followers; ++i) {
            Actor* a = new Actor();
            a->setPos(Vec3d(f32(i), 0.f, 0.f));
            auto* c = static_cast<Bor_AvoidanceComponent*>(tpl.createComponent());
            c->setTemplate(&tpl);
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            c->onBecomeActive();
            actors.push_back(a);
            components.push_back(c);
        }
        if (Bor_AvoidanceManager::instance()->getMembers().size() != Followers)
            std::abort();
    }
    ~Followers20() {
        for (Actor* a : actors)
            delete a;
        Bor_AvoidanceManager::destroy();
    }
    // Each actor's reference names it: the records are one per actor.
    IdServer ids;
    ObjectIdServer objectIds;
    Bor_AvoidanceComponent_Template tpl;
    std::vector<Actor*> actors;
    std::vector<Bor_AvoidanceComponent*> components;
};

void BM_AvoidanceComponents20(benchmark::State& state) {
    installCountingHooks();
    Followers20 group;
    Bor_AvoidanceManager* manager = Bor_AvoidanceManager::instance();
    manager->update(0.f);
    Bor_SquadMemberData::AvoidanceData out;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        manager->update(1.f / 60.f);
        for (Bor_AvoidanceComponent* c : group.components) {
            c->Update(1.f / 60.f);
            c->getMember()->avoidNeighbors(1, out);
            benchmark::DoNotOptimize(out);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Followers);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_AvoidanceComponents20);

// The same twenty records refreshed by hand from their actors.
void BM_BareMembers20(benchmark::State& state) {
    Followers20 group;
    Bor_AvoidanceManager* manager = Bor_AvoidanceManager::instance();
    std::vector<Bor_SquadMemberData*> members;
    for (Actor* a : group.actors)
        members.push_back(manager->findMember(a->getRef()));
    manager->update(0.f);
    Bor_SquadMemberData::AvoidanceData out;
    for (auto _ : state) {
        manager->update(1.f / 60.f);
        for (u32 i = 0; i < Followers; ++i) {
            Bor_SquadMemberData* m = members[i];
            m->active = 1;
            m->pos = group.actors[i]->get2DPos();
            m->targetPos = m->pos;
            m->blocked = 1;
            m->avoidNeighbors(1, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * Followers);
}
BENCHMARK(BM_BareMembers20);

} // namespace

BENCHMARK_MAIN();
