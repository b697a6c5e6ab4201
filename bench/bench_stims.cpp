// The stims manager's frame: 200 hit stims a frame, each a circle swept a
// short way, against 500 actor phantoms in one depth layer. Each iteration
// requests, fills and sends the 200 stims, then runs StimsManager::update
// (sweep, filter, delivery to each touched actor, notify to the sender,
// recycling, pools restored); the circle pool holds 100, so the 200 go in
// two batches of 100, each with its update. Its time is set against the same 200 sweeps
// made as bare PhysWorld::collidePhantoms calls in the same run.
//
// Allocations are counted through the engine's memory hooks and the global
// operator new after a warm-up frame: every queue, pool and recycled stim
// has then reached its size, so the figure is the count per frame once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Phantoms = 500; // 25 x 20, two units apart
constexpr int StimsPerFrame = 200;

struct StimsScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    StimsManager stims;
    PhysShapeCircle phantomShape{0.6f};
    PhysShapeCircle probe{0.8f};
    std::vector<Actor*> owners;
    std::vector<PhysPhantom*> phantoms;
    Actor* sender = nullptr;
    std::vector<Vec2d> starts;

    StimsScene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        sender = new Actor();
        for (int i = 0; i < Phantoms; ++i) {
            Actor* owner = new Actor();
            owners.push_back(owner);
            PhysPhantomInitCommonInfo info;
            info.m_pos = Vec2d(f32(i % 25) * 2.f, f32(i / 25) * 2.f);
            info.m_angle = 0.f;
            info.m_owner = owner->getRef();
            info.m_shape = &phantomShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* p = world.allocPhantom(info);
            p->updateAABB();
            world.insertPhantom(p, 0.f);
            phantoms.push_back(p);
        }
        // Sweeps spread over the field, each touching a few phantoms.
        for (int i = 0; i < StimsPerFrame; ++i)
            starts.push_back(Vec2d(f32((i * 7) % 48), f32((i * 11) % 38)));
    }
    ~StimsScene() {
        for (PhysPhantom* p : phantoms) {
            world.removePhantom(p);
            world.deallocPhantom(p);
        }
        for (Actor* a : owners)
            delete a;
        delete sender;
    }

    // The circle pool holds 100: the frame's 200 stims go in two batches of
    // 100, each followed by an update.
    void frame() {
        for (u32 first = 0; first < starts.size(); first += StimsManager::PoolSize)
            batch(first,
                  first + StimsManager::PoolSize < starts.size() ? first + StimsManager::PoolSize : u32(starts.size()));
    }
    void batch(u32 from, u32 to) {
        for (u32 i = from; i < to; ++i) {
            const Vec2d& start = starts[i];
            HitStim* hit = stims.requestStim<HitStim>(&probe);
            if (!hit)
                continue;
            hit->setSender(sender->getRef());
            hit->setPrevPos(start);
            hit->setPos(start + Vec2d(1.5f, 0.5f));
            hit->setLevel(1);
            stims.sendStim(hit);
        }
        stims.update(1.f / 60.f);
    }
    u32 bareSweeps() const {
        u32 contacts = 0;
        for (const Vec2d& start : starts) {
            PhysContactsContainer found;
            world.collidePhantoms(start, start + Vec2d(1.5f, 0.5f), 0.f, &probe, 0.f, StimsManager::SweepFilter, found);
            contacts += found.size();
        }
        return contacts;
    }
};

void BM_StimsManagerUpdate_200Stims500Phantoms(benchmark::State& state) {
    installCountingHooks();
    StimsScene s;
    s.frame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["stims_per_frame"] = double(StimsPerFrame);
}
BENCHMARK(BM_StimsManagerUpdate_200Stims500Phantoms)->Unit(benchmark::kMicrosecond);

void BM_BareCollidePhantoms_200Sweeps500Phantoms(benchmark::State& state) {
    StimsScene s;
    u64 contacts = 0, frames = 0;
    for (auto _ : state) {
        contacts += s.bareSweeps();
        ++frames;
    }
    state.counters["contacts_per_frame"] = frames ? double(contacts) / double(frames) : 0.0;
}
BENCHMARK(BM_BareCollidePhantoms_200Sweeps500Phantoms)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
