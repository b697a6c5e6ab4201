// The snake's frame: a head with 20 sprite parts travelling a 12-node loop
// (the curve walk around each node, the placement of every part on the
// head's trail and the rebuild of the body's outline), in us per frame;
// and the node segment's sampling with the curve length kept from the
// segment's start beside the same sampling walking the curve's 1000 chords
// on every call, over the same distances. Goals: the kept length at least
// 5x faster than the walk; no allocation per warm snake frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/ObjectPath.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Parts = 20;
constexpr u32 Nodes = 12;
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 Radius = 6.f; // of the loop of nodes

struct SnakeWorld : SceneObjectPathWorlds {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    PhysWorld physics;
    World* world = nullptr;
    Scene* scene = nullptr;
    Bor_BossMorayNodeComponent_Template nodeTpl;
    Bor_SnakeAIComponent_Template snakeTpl;
    std::vector<Actor*> nodes;
    Bor_SnakeAIComponent* snake = nullptr;

    u32 getWorldCount() const override { return world ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world; }

    SnakeWorld() {
        objectIds.setTimeFunction(&getConsoleTime);
        BaseObjectFactory::create();
        SceneManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/bench/snake.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        SceneObjectPathUtils::setWorlds(this);
        nodeTpl.m_event.m_targetSpeed = 6.f;
        nodeTpl.m_event.m_acceleration = 100.f;
        for (u32 i = 0; i < Nodes; ++i) {
            const f32 a = 2.f * 3.14159265f * f32(i) / f32(Nodes);
            Actor* n = add("node_" + std::to_string(i), Vec3d(Radius * std::cos(a), Radius * std::sin(a), 0.f));
            n->setScale(Vec2d(0.5f, 0.5f));
            n->addComponent(new LinkComponent());
            auto* c = new Bor_BossMorayNodeComponent();
            c->setTemplate(&nodeTpl);
            n->addComponent(c);
            nodes.push_back(n);
        }
        scene->flushPending(0);
        for (u32 i = 0; i < Nodes; ++i) {
            nodes[i]->GetComponent<LinkComponent>()->getChildren().push_back(
                ChildEntry(ObjectPath(("node_" + std::to_string((i + 1) % Nodes)).c_str())));
            nodes[i]->GetComponent<Bor_BossMorayNodeComponent>()->onActorLoaded(Pickable::HotReloadType(0));
        }
        for (u32 i = 0; i < Parts; ++i) {
            BodyPart_Template* p = BodyPart_Template::CreateNewObjectStatic();
            p->m_length = 0.4f;
            p->m_health = 2;
            p->m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.3f, 0.f));
            p->m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.3f, -1.f));
            p->m_spriteRenderer.m_backPoints.push_back(Vec2d(0.3f, -1.f));
            p->m_spriteRenderer.m_backPoints.push_back(Vec2d(0.3f, 0.f));
            snakeTpl.m_parts.push_back(p);
        }
        snakeTpl.m_hitMode = SnakeHit_Struck;
        snakeTpl.onTemplateLoaded();
        Actor* head = add("snake", Vec3d(Radius, 0.f, 0.f));
        scene->flushPending(0);
        snake = static_cast<Bor_SnakeAIComponent*>(snakeTpl.createComponent());
        snake->setTemplate(&snakeTpl);
        head->addComponent(snake);
        snake->onActorLoaded(Pickable::HotReloadType(0));
        snake->onBecomeActive();
        snake->setInitialNode(nodes[0]->GetComponent<Bor_BossMorayNodeComponent>());
    }
    ~SnakeWorld() {
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete scene;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
    }
    Actor* add(const std::string& name, const Vec3d& pos) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name.c_str()));
        a->setLocalInitialPos(pos);
        a->setLocalPos(pos);
        scene->registerPickable(a);
        return a;
    }
    void frame() { snake->Update(Dt); }
};

SnakeWorld& snakeWorld() {
    static SnakeWorld* s = [] {
        SnakeWorld* w = new SnakeWorld();
        // Two laps warm the trail, the outline and the node events.
        for (int i = 0; i < 600; ++i)
            w->frame();
        return w;
    }();
    return *s;
}

void BM_SnakeFrame(benchmark::State& state) {
    installCountingHooks();
    SnakeWorld& w = snakeWorld();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        w.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Parts);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_SnakeFrame)->Unit(benchmark::kMicrosecond);

// One segment of the loop, sampled at 64 distances a frame from its start
// to past its end, as a head walking it would.
template <bool Kept>
void sampleSegment(benchmark::State& state) {
    SnakeWorld& w = snakeWorld();
    const Bor_BossMorayNodeComponent::Segment segment(w.nodes[0], w.nodes[1], w.nodes[2]);
    const f32 curve = segment.computeCurveLength();
    const f32 total = curve + segment.m_straightLength;
    f32 sum = 0.f;
    for (auto _ : state) {
        for (u32 k = 0; k < 64; ++k) {
            f32 d = total * f32(k) / 63.f;
            Vec3d pos;
            if (Kept)
                segment.getPosAtDistCached(d, pos, curve);
            else
                segment.getPosAtDist(d, pos);
            sum += pos.x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 64);
}

void BM_SegmentKeptCurveLength(benchmark::State& state) { sampleSegment<true>(state); }
BENCHMARK(BM_SegmentKeptCurveLength)->Unit(benchmark::kMicrosecond);
void BM_SegmentChordWalk(benchmark::State& state) { sampleSegment<false>(state); }
BENCHMARK(BM_SegmentChordWalk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
