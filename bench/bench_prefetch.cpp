// AABB prefetch components on warm frames. 100 actors, each forced to
// prefetch its box and linked as a child of three of 10 parent prefetch
// actors, in a world whose area never becomes ready (so that every
// component polls every frame): each frame runs every component's Update
// (its parents' walk, its detection, its poll), set against the bare
// LinkManager::getParents lookups and World::isPhysicalReady(view) calls of
// the same frame in the same run.
//
// Allocations are counted through the engine's memory hooks and the global
// operator new after a warm-up frame: the parents' array has then reached
// its size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkManager.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Children = 100;
constexpr int Parents = 10;
constexpr int ParentsPerChild = 3;

struct PrefetchScene {
    IdServer ids;
    ObjectIdServer objectIds;
    World* world = nullptr;
    Scene* scene = nullptr;
    LinkManager* links = nullptr;
    AABBPrefetchComponent_Template tpl;
    std::vector<Actor*> parents;
    std::vector<Actor*> children;
    std::vector<AABBPrefetchComponent*> prefetches;

    PrefetchScene() {
        BaseObjectFactory::create();
        SceneManager::create();
        links = LinkManager::create();
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/bench.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        for (int i = 0; i < Parents; ++i)
            parents.push_back(add(Vec2d(f32(i) * 10.f, 0.f)));
        for (int i = 0; i < Children; ++i) {
            Actor* a = add(Vec2d(f32(i), 5.f));
            children.push_back(a);
            AABBPrefetchComponent* c = a->GetComponent<AABBPrefetchComponent>();
            c->forceStart(1);
            prefetches.push_back(c);
            for (int k = 0; k < ParentsPerChild; ++k)
                links->addLink(parents[(i + k * 3) % Parents]->getRef(), a->getRef());
        }
        frame();              // views open
        world->setLoading(1); // the area never becomes ready: every frame polls
    }
    ~PrefetchScene() {
        prefetches.clear();
        for (Actor* a : children)
            scene->unregisterPickable(a, 1);
        for (Actor* a : parents)
            scene->unregisterPickable(a, 1);
        scene->flushPending(0);
        world->setLoading(0);
        delete world;
        delete scene;
        LinkManager::destroy();
        View::deleteAll();
        SceneManager::destroy();
        BaseObjectFactory::destroy();
    }
    Actor* add(const Vec2d& pos) {
        Actor* a = new Actor();
        scene->registerPickable(a);
        scene->flushPending(0);
        a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        a->set2DPos(pos);
        zoktest::addLoadedComponent<AABBPrefetchComponent>(*a, tpl);
        return a;
    }
    // dt 0: the 5 s bound is never reached.
    void frame() {
        for (AABBPrefetchComponent* c : prefetches)
            c->Update(0.f);
    }
    u32 bare() {
        u32 n = 0;
        for (AABBPrefetchComponent* c : prefetches) {
            const LinkManager::RefArray* p = links->getParents(c->getActor()->getRef());
            n += p ? p->size() : 0;
            n += world->isPhysicalReady(*c->getView()) ? 1 : 0;
        }
        return n;
    }
};

void BM_AABBPrefetch_100WithThreeParents(benchmark::State& state) {
    installCountingHooks();
    PrefetchScene s;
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
}
BENCHMARK(BM_AABBPrefetch_100WithThreeParents)->Unit(benchmark::kMicrosecond);

void BM_BareGetParentsAndIsPhysicalReady_100(benchmark::State& state) {
    PrefetchScene s;
    s.frame();
    u64 n = 0;
    for (auto _ : state)
        n += s.bare();
    benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_BareGetParentsAndIsPhysicalReady_100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
