// The stims manager's frame: 200 hit stims a frame, each a circle swept a
// short way, against 500 actor phantoms in one depth layer. Each iteration
// requests, fills and sends the 200 stims, then runs StimsManager::update
// (sweep, filter, delivery to each touched actor, notify to the sender,
// recycling, pools restored); the circle pool holds 100, so the 200 go in
// two batches of 100, each with its update. Its time is set against the same 200 sweeps
// made as bare PhysWorld::collidePhantoms calls in the same run.
//
// The game's stim components over the same field: 200 hazards (a circle of
// radius 0.4 each), 100 spread over the phantoms in the main view and 100
// far off screen. Each iteration updates the 200 components (each sends its
// punch stim when its doubled box is in view) and runs the stims pass; it
// is set against the same 100 in-view punch stims requested, filled and
// sent by a plain loop, then the same pass. The 100 off-screen hazards are
// also timed alone: the view test comes first, so they request no stim.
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
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/hazards/Bor_StimComponent.h"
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

// The hazards over the stims scene's field, and the main view's camera
// over the field (at z 50 it sees 50 units to each side, 23 up and down).
struct HazardField {
    static constexpr int Hazards = 200;
    static constexpr int InView = 100;

    StimsScene scene;
    Bor_StimComponent_Template tpl;
    std::vector<Actor*> hazards;
    std::vector<Bor_StimComponent*> components;
    PhysShapeCircle plainShape{0.4f};

    HazardField() {
        tpl.setShape(new PhysShapeCircle(0.4f));
        tpl.m_faction = 1;
        View* view = View::createView("bench", 1, 0);
        view->createCamera();
        view->getCamera()->computeDeltaXY();
        view->getCamera()->forcePosition(Vec3d(24.f, 19.f, 50.f));
        for (int i = 0; i < Hazards; ++i) {
            Actor* a = new Actor();
            const bool inView = i < InView;
            a->setPos(inView ? Vec3d(f32((i * 7) % 48) + 0.5f, f32((i * 11) % 38), 0.f)
                             : Vec3d(1000.f + f32(i) * 3.f, 500.f, 0.f));
            auto* c = static_cast<Bor_StimComponent*>(tpl.createComponent());
            c->setTemplate(&tpl);
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            hazards.push_back(a);
            components.push_back(c);
        }
    }
    ~HazardField() {
        for (Actor* a : hazards)
            delete a;
        View::deleteAll();
    }
    void components200() {
        for (Bor_StimComponent* c : components)
            c->Update(1.f / 60.f);
        scene.stims.update(1.f / 60.f);
    }
    void offScreenOnly() {
        for (int i = InView; i < Hazards; ++i)
            components[i]->Update(1.f / 60.f);
    }
    // What the in-view components send, by hand.
    void plain100() {
        for (int i = 0; i < InView; ++i) {
            Actor* a = hazards[i];
            PunchStim* punch = scene.stims.requestStim<PunchStim>(&plainShape);
            if (!punch)
                continue;
            const Vec2d at = a->get2DPos();
            punch->setPos(at);
            punch->setPrevPos(at);
            punch->setSender(a->getRef());
            punch->setDepth(0.f);
            punch->setAngle(0.f);
            punch->setFaction(1);
            punch->setLevel(0);
            punch->setDirection(Vec2d(1.f, 0.f));
            punch->setFxPos(Vec3d(at, 0.f));
            scene.stims.sendStim(punch);
        }
        scene.stims.update(1.f / 60.f);
    }
};

void BM_StimComponents_200HalfOffScreen(benchmark::State& state) {
    installCountingHooks();
    HazardField f;
    f.components200();
    const u32 sentBefore = Bor_StimComponent::getSentTotal();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.components200();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["stims_per_frame"] =
        frames ? double(Bor_StimComponent::getSentTotal() - sentBefore) / double(frames) : 0.0;
}
BENCHMARK(BM_StimComponents_200HalfOffScreen)->Unit(benchmark::kMicrosecond);

void BM_PlainPunchStims_100InView(benchmark::State& state) {
    installCountingHooks();
    HazardField f;
    f.plain100();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.plain100();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_PlainPunchStims_100InView)->Unit(benchmark::kMicrosecond);

void BM_StimComponents_100OffScreenAlone(benchmark::State& state) {
    HazardField f;
    const u32 sentBefore = Bor_StimComponent::getSentTotal();
    for (auto _ : state)
        f.offScreenOnly();
    state.counters["stims_requested"] = double(Bor_StimComponent::getSentTotal() - sentBefore);
    state.counters["queued"] = double(f.scene.stims.getQueuedCount());
}
BENCHMARK(BM_StimComponents_100OffScreenAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
