// Arena doors and timed spawners on warm frames.
//
// 100 arena doors, each guarding ten live actors (five named by its link
// children, five bound to it): each frame runs every door's Update, set
// against the bare EventQueryIsDead deliveries the doors make to the same
// actors in the same run (a live guard ends a door's walk, so one delivery
// per door). The same doors with every guard dead but the last bound one
// walk all ten guards, set against ten bare deliveries per door. 100 timed
// spawner components whose first spawn is not due yet.
//
// Allocations are counted through the engine's memory hooks and the global
// operator new after a warm-up frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/ObjectPath.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "gameplay/components/ArenaDoorComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Doors = 100;
constexpr int Linked = 5;
constexpr int Bound = 5;

// Answers EventQueryIsDead with its dead flag.
class GuardActor : public Actor {
public:
    void onEvent(Event* event) override {
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(event))
            q->setIsDead(dead);
    }
    i32 dead = 0;
};

// The one world the object paths look through (binds name their parent by
// path).
struct OneWorld : SceneObjectPathWorlds {
    World* world = nullptr;
    u32 getWorldCount() const override { return world ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world; }
};

struct ArenaScene : OneWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    Scene* scene = nullptr;
    ArenaDoorComponent_Template doorTemplate;
    TimedSpawnerComponent_Template spawnerTemplate;
    std::vector<Actor*> doorActors;
    std::vector<ArenaDoorComponent*> doors;
    std::vector<TimedSpawnerComponent*> spawners;
    std::vector<std::vector<GuardActor*>> guards; // per door: linked, then bound

    ArenaScene() {
        objectIds.setTimeFunction(&getConsoleTime);
        BaseObjectFactory::create();
        SceneManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/arena/arena.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        SceneObjectPathUtils::setWorlds(this);
    }
    ~ArenaScene() {
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete scene;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
    }
    template <class T>
    T* add(const std::string& name) {
        T* a = new T();
        a->setUserFriendly(String8(name.c_str()));
        scene->registerPickable(a);
        return a;
    }
    void makeDoors() {
        for (int d = 0; d < Doors; ++d) {
            Actor* door = add<Actor>("door_" + std::to_string(d));
            LinkComponent* link = new LinkComponent();
            door->addComponent(link);
            guards.emplace_back();
            for (int g = 0; g < Linked + Bound; ++g)
                guards.back().push_back(add<GuardActor>("guard_" + std::to_string(d) + "_" + std::to_string(g)));
            scene->flushPending(0);
            for (int g = 0; g < Linked; ++g)
                link->getChildren().push_back(ChildEntry(ObjectPath(guards.back()[g]->getUserFriendly().cStr())));
            for (int g = Linked; g < Linked + Bound; ++g)
                guards.back()[g]->createParentBind(0, door, ActorBind::Root, 0, 1, 1, 0);
            ArenaDoorComponent* c = static_cast<ArenaDoorComponent*>(doorTemplate.createComponent());
            c->setTemplate(&doorTemplate);
            door->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            doorActors.push_back(door);
            doors.push_back(c);
        }
    }
    // Every guard dead but the last bound one of each door.
    void killAllButLastBound() {
        for (auto& list : guards)
            for (size_t g = 0; g + 1 < list.size(); ++g)
                list[g]->dead = 1;
    }
    void makeSpawners() {
        spawnerTemplate.m_data.m_delay = 1e9f; // never due
        for (int i = 0; i < Doors; ++i) {
            Actor* a = add<Actor>("spawner_" + std::to_string(i));
            TimedSpawnerComponent* c = static_cast<TimedSpawnerComponent*>(spawnerTemplate.createComponent());
            c->setTemplate(&spawnerTemplate);
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            spawners.push_back(c);
        }
        scene->flushPending(0);
    }
    u32 openDoors() const {
        u32 n = 0;
        for (const ArenaDoorComponent* d : doors)
            n += d->isOpen() ? 1u : 0u;
        return n;
    }
    void doorFrame() {
        for (ArenaDoorComponent* d : doors)
            d->Update(1.f / 60.f);
    }
    void spawnerFrame() {
        for (TimedSpawnerComponent* s : spawners)
            s->Update(1.f / 60.f);
    }
    // The deliveries the doors make: the first `perDoor` guards of each.
    u32 bareQueries(int perDoor) {
        u32 dead = 0;
        for (auto& list : guards)
            for (int g = 0; g < perDoor; ++g) {
                EventQueryIsDead q;
                q.setSender(doorActors[0]->getRef());
                list[size_t(g)]->onEvent(&q);
                dead += u32(q.getIsDead());
            }
        return dead;
    }
};

// The same deliveries, each guard found first by its link path, as the
// link iterator finds it every frame.
u32 resolvedQueries(ArenaScene& s) {
    u32 dead = 0;
    for (Actor* door : s.doorActors) {
        const LinkComponent* link = door->GetComponent<LinkComponent>();
        Actor* guard =
            DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromRelativePath(door, link->getChildren()[0].getPath()));
        if (!guard)
            continue;
        EventQueryIsDead q;
        guard->onEvent(&q);
        dead += u32(q.getIsDead());
    }
    return dead;
}

template <class F>
void countWarm(benchmark::State& state, F frame) {
    installCountingHooks();
    frame();
    frame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}

void BM_ArenaDoors_100GuardingTenLive(benchmark::State& state) {
    ArenaScene s;
    s.makeDoors();
    countWarm(state, [&] { s.doorFrame(); });
    state.counters["open_doors"] = double(s.openDoors());
}
BENCHMARK(BM_ArenaDoors_100GuardingTenLive)->Unit(benchmark::kMicrosecond);

void BM_BareQueryIsDead_100FirstGuards(benchmark::State& state) {
    ArenaScene s;
    s.makeDoors();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.bareQueries(1));
}
BENCHMARK(BM_BareQueryIsDead_100FirstGuards)->Unit(benchmark::kMicrosecond);

void BM_ResolvedQueryIsDead_100FirstGuards(benchmark::State& state) {
    ArenaScene s;
    s.makeDoors();
    for (auto _ : state)
        benchmark::DoNotOptimize(resolvedQueries(s));
}
BENCHMARK(BM_ResolvedQueryIsDead_100FirstGuards)->Unit(benchmark::kMicrosecond);

void BM_ArenaDoors_100WalkingAllTenGuards(benchmark::State& state) {
    ArenaScene s;
    s.makeDoors();
    s.killAllButLastBound();
    countWarm(state, [&] { s.doorFrame(); });
    state.counters["open_doors"] = double(s.openDoors());
}
BENCHMARK(BM_ArenaDoors_100WalkingAllTenGuards)->Unit(benchmark::kMicrosecond);

void BM_BareQueryIsDead_100TimesTenGuards(benchmark::State& state) {
    ArenaScene s;
    s.makeDoors();
    s.killAllButLastBound();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.bareQueries(Linked + Bound));
}
BENCHMARK(BM_BareQueryIsDead_100TimesTenGuards)->Unit(benchmark::kMicrosecond);

void BM_TimedSpawners_100NotDue(benchmark::State& state) {
    ArenaScene s;
    s.makeSpawners();
    countWarm(state, [&] { s.spawnerFrame(); });
}
BENCHMARK(BM_TimedSpawners_100NotDue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
