// The friends' waypoint network on warm frames.
//
// - 100 waypoints (boxes of half-size 1, one every 1.5 units along a row)
//   and 6 registered actors walking along the row, each answering the shape
//   query with its circle: each frame runs every waypoint's Update (its own
//   box, the box rejection of each actor, the exact collision of the
//   overlapping ones, the entries told and recorded, the list replaced),
//   beside a plain loop of the same box tests and collide calls over the
//   same shapes. Goal: within 1.3x of that loop; no allocation per warm
//   frame.
// - pathFind over a 60-waypoint graph (each waypoint linked to the next
//   two) from the first to the last. Goal: no allocation once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/Scene.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_AINetworkUtils.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Waypoints = 100;
constexpr int Walkers = 6;
constexpr f32 WaypointSpacing = 1.5f;

// Answers the shape query with the walker's circle, as a phantom does.
class ShapeAnswer final : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return nullptr; }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override {
        if (EventQueryPhysShape* query = DynamicCast<EventQueryPhysShape>(event))
            query->setShape(&circle);
    }
    PhysShapeCircle circle{0.5f};
};

struct Row {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Bor_AINetworkComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> waypoints;
    std::vector<Bor_AINetworkComponent*> components;
    std::vector<std::unique_ptr<Actor>> walkers;
    std::vector<ShapeAnswer*> answers;
    u32 frameIndex = 0;

    Row() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        Bor_AINetworkManager::create();
        tpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        for (int i = 0; i < Waypoints; ++i) {
            waypoints.emplace_back(new Actor());
            waypoints.back()->setPos(Vec3d(f32(i) * WaypointSpacing, 0.f, 0.f));
            Bor_AINetworkComponent* c = static_cast<Bor_AINetworkComponent*>(tpl.createComponent());
            c->setTemplate(&tpl);
            waypoints.back()->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            components.push_back(c);
        }
        for (int i = 0; i < Walkers; ++i) {
            walkers.emplace_back(new Actor());
            ShapeAnswer* answer = new ShapeAnswer();
            walkers.back()->addComponent(answer);
            walkers.back()->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), answer);
            answers.push_back(answer);
            Bor_AINetworkManager::instance()->registerActor(ActorRef(walkers.back()->getRef()));
        }
        place();
    }
    ~Row() {
        walkers.clear();
        waypoints.clear();
        Bor_AINetworkManager::destroy();
    }
    // The walkers spread along the row, moving a little each frame (so that
    // they enter and leave waypoints), back to the start past its end.
    void place() {
        const f32 length = f32(Waypoints) * WaypointSpacing;
        for (int i = 0; i < Walkers; ++i) {
            const f32 x = f32(i) * length / f32(Walkers) + f32(frameIndex % 600) * 0.25f;
            walkers[size_t(i)]->setPos(Vec3d(x < length ? x : x - length, 0.3f, 0.f));
        }
        ++frameIndex;
    }
    void frame() {
        place();
        for (Bor_AINetworkComponent* c : components)
            c->Update(1.f / 60.f);
    }
    // The same box tests and collide calls, bare.
    u32 plainFrame(PhysContactsContainer& contacts) {
        place();
        u32 touching = 0;
        const PhysShape* own = components[0]->getScaledShape();
        for (const std::unique_ptr<Actor>& w : waypoints) {
            const Vec2d pos = w->get2DPos();
            AABB box;
            own->calculateAABB(pos, pos, 0.f, box);
            PhysSweepInfo ownSweep;
            PhysCollisionSolver::calculateSweepInfo(pos, pos, 0.f, own, ownSweep);
            for (size_t i = 0; i < walkers.size(); ++i) {
                const Vec2d at = walkers[i]->get2DPos();
                AABB other;
                answers[i]->circle.calculateAABB(at, at, 0.f, other);
                if (!box.checkOverlap(other))
                    continue;
                PhysSweepInfo sweep;
                PhysCollisionSolver::calculateSweepInfo(at, at, 0.f, &answers[i]->circle, sweep);
                contacts.clear();
                PhysCollisionSolver::collide(sweep, ownSweep, contacts);
                touching += contacts.size() ? 1u : 0u;
            }
        }
        return touching;
    }
};

void BM_WaypointsFrame(benchmark::State& state) {
    installCountingHooks();
    Row row;
    for (int i = 0; i < 700; ++i) // every walker through the whole row: the lists at their size
        row.frame();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        row.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Waypoints);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_WaypointsFrame)->Unit(benchmark::kMicrosecond);

void BM_WaypointsPlainLoop(benchmark::State& state) {
    Row row;
    PhysContactsContainer contacts;
    u32 touching = 0;
    for (auto _ : state)
        touching += row.plainFrame(contacts);
    benchmark::DoNotOptimize(touching);
    state.SetItemsProcessed(state.iterations() * Waypoints);
}
BENCHMARK(BM_WaypointsPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_PathFind60(benchmark::State& state) {
    installCountingHooks();
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
    Scene* scene = Scene::CreateNewObjectStatic();
    std::vector<Actor*> graph;
    constexpr int Nodes = 60;
    for (int i = 0; i < Nodes; ++i) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(("wp" + std::to_string(i)).c_str()));
        a->setPos(Vec3d(f32(i), f32(i % 3), 0.f));
        LinkComponent* links = LinkComponent::CreateNewObjectStatic();
        for (int k = 1; k <= 2; ++k)
            if (i + k < Nodes)
                links->getChildren().push_back(ChildEntry(ObjectPath(("wp" + std::to_string(i + k)).c_str())));
        a->addComponent(links);
        scene->registerPickable(a);
        graph.push_back(a);
    }
    scene->flushPending(0);
    Bor_AINetworkUtils::Route route;
    const bool found = Bor_AINetworkUtils::pathFind(graph.front(), graph.back(), route); // warm
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        Bor_AINetworkUtils::pathFind(graph.front(), graph.back(), route);
        benchmark::DoNotOptimize(route.size());
    }
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["found"] = found ? 1.0 : 0.0;
    state.counters["route"] = double(route.size());
    delete scene;
}
BENCHMARK(BM_PathFind60)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
