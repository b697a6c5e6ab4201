// Detectors on warm frames. 200 phantom detectors (boxes of half-size 1)
// over 500 actor phantoms in one depth layer: each frame runs every
// detector's Update (its shape, its one swept query, its filters and list),
// set against the same 200 queries made as bare PhysWorld::collidePhantoms
// calls in the same run. 200 player detectors with four players: each frame
// runs every detector's Update, set against the bare box tests and
// collisions of the same shapes.
//
// Allocations are counted through the engine's memory hooks and the global
// operator new after a warm-up frame: the lists and the shapes have then
// reached their size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Phantoms = 500; // 25 x 20, two units apart
constexpr int Detectors = 200;

class BenchGame : public GameManager {
public:
    BenchGame() { initPlayers(); }
    u32 getMaxPlayerCount() const override { return 4; }
};

struct DetectorScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    PhysShapeCircle phantomShape{0.6f};
    PhantomDetectorComponent_Template phantomTemplate;
    PlayerDetectorComponent_Template playerTemplate;
    PlayerControllerComponent_Template controllerTemplate;
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<PhysPhantom*> phantoms;
    std::vector<std::unique_ptr<Actor>> zones;
    std::vector<ShapeDetectorComponent*> detectors;
    std::unique_ptr<BenchGame> game;
    std::vector<std::unique_ptr<Actor>> players;

    DetectorScene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        phantomTemplate.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        playerTemplate.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        controllerTemplate.m_phantomShape = new PhysShapeCircle(0.5f);
        for (int i = 0; i < Phantoms; ++i) {
            owners.emplace_back(new Actor());
            PhysPhantomInitCommonInfo info;
            info.m_pos = Vec2d(f32(i % 25) * 2.f, f32(i / 25) * 2.f);
            info.m_angle = 0.f;
            info.m_owner = owners.back()->getRef();
            info.m_shape = &phantomShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* p = world.allocPhantom(info);
            p->updateAABB();
            world.insertPhantom(p, 0.f);
            phantoms.push_back(p);
        }
    }
    ~DetectorScene() {
        detectors.clear();
        zones.clear();
        players.clear();
        game.reset();
        for (PhysPhantom* p : phantoms) {
            world.removePhantom(p);
            world.deallocPhantom(p);
        }
    }
    template <class C, class T>
    C* load(Actor* a, const T& tpl) {
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    // Detectors spread over the field, each touching a few phantoms.
    template <class C, class T>
    void makeDetectors(const T& tpl) {
        for (int i = 0; i < Detectors; ++i) {
            zones.emplace_back(new Actor());
            zones.back()->set2DPos(Vec2d(f32((i * 7) % 48), f32((i * 11) % 38)));
            detectors.push_back(load<C>(zones.back().get(), tpl));
        }
    }
    // Four active players spread over the field.
    void makePlayers() {
        game.reset(new BenchGame());
        for (u32 i = 0; i < 4; ++i) {
            players.emplace_back(new Actor());
            Actor* a = players.back().get();
            a->set2DPos(Vec2d(7.f + 10.f * f32(i), 11.f));
            load<PlayerControllerComponent>(a, controllerTemplate);
            Player* p = game->getPlayer(i);
            p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
            p->setCurrentActor(a->getRef());
            p->setActive(1);
        }
    }
    void frame() {
        for (ShapeDetectorComponent* d : detectors)
            d->Update(1.f / 60.f);
    }
    u32 bareQueries() const {
        u32 contacts = 0;
        for (const ShapeDetectorComponent* d : detectors) {
            PhysContactsContainer found;
            world.collidePhantoms(d->getShapePosition(), d->getShapePosition(), 0.f, d->getCurrentShape(), 0.f,
                                  CollisionGroup_Actor, found);
            contacts += found.size();
        }
        return contacts;
    }
    u32 bareBoxesAndCollisions() const {
        u32 contacts = 0;
        for (const ShapeDetectorComponent* d : detectors) {
            AABB own;
            d->getCurrentShape()->calculateAABB(d->getShapePosition(), d->getShapePosition(), 0.f, own);
            PhysSweepInfo ownSweep;
            PhysCollisionSolver::calculateSweepInfo(d->getShapePosition(), d->getShapePosition(), 0.f,
                                                    d->getCurrentShape(), ownSweep);
            for (const auto& p : players) {
                const Vec2d pos = p->get2DPos();
                AABB box;
                controllerTemplate.m_phantomShape->calculateAABB(pos, pos, 0.f, box);
                if (!box.checkOverlap(own))
                    continue;
                PhysSweepInfo sweep;
                PhysCollisionSolver::calculateSweepInfo(pos, pos, 0.f, controllerTemplate.m_phantomShape, sweep);
                PhysContactsContainer found;
                contacts += PhysCollisionSolver::collide(sweep, ownSweep, found) ? 1u : 0u;
            }
        }
        return contacts;
    }
};

u32 listed(const DetectorScene& s) {
    u32 n = 0;
    for (const ShapeDetectorComponent* d : s.detectors)
        n += d->getActorsInside().size();
    return n;
}

void BM_PhantomDetectors_200Over500Phantoms(benchmark::State& state) {
    installCountingHooks();
    DetectorScene s;
    s.makeDetectors<PhantomDetectorComponent>(s.phantomTemplate);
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
    state.counters["listed_per_frame"] = double(listed(s));
}
BENCHMARK(BM_PhantomDetectors_200Over500Phantoms)->Unit(benchmark::kMicrosecond);

void BM_BareCollidePhantoms_200Queries500Phantoms(benchmark::State& state) {
    DetectorScene s;
    s.makeDetectors<PhantomDetectorComponent>(s.phantomTemplate);
    s.frame();
    u64 contacts = 0, frames = 0;
    for (auto _ : state) {
        contacts += s.bareQueries();
        ++frames;
    }
    state.counters["contacts_per_frame"] = frames ? double(contacts) / double(frames) : 0.0;
}
BENCHMARK(BM_BareCollidePhantoms_200Queries500Phantoms)->Unit(benchmark::kMicrosecond);

void BM_PlayerDetectors_200With4Players(benchmark::State& state) {
    installCountingHooks();
    DetectorScene s;
    s.makePlayers();
    s.makeDetectors<PlayerDetectorComponent>(s.playerTemplate);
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
    state.counters["listed_per_frame"] = double(listed(s));
}
BENCHMARK(BM_PlayerDetectors_200With4Players)->Unit(benchmark::kMicrosecond);

void BM_BareBoxesAndCollisions_200Shapes4Players(benchmark::State& state) {
    DetectorScene s;
    s.makePlayers();
    s.makeDetectors<PlayerDetectorComponent>(s.playerTemplate);
    s.frame();
    u64 contacts = 0, frames = 0;
    for (auto _ : state) {
        contacts += s.bareBoxesAndCollisions();
        ++frames;
    }
    state.counters["contacts_per_frame"] = frames ? double(contacts) / double(frames) : 0.0;
}
BENCHMARK(BM_BareBoxesAndCollisions_200Shapes4Players)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
