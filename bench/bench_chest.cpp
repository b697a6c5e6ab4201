// The chest's escape search at a think node: findPath on a 60-node graph (a
// grid of 10 x 6 nodes, each linked to its right and upper neighbours) with
// 8 think nodes, 7 of them held by a player, from the second node of the
// bottom row; the one free spot lies at the far corner, 13 steps away, so
// the depth-first search walks most of the graph. In us per search. Beside
// it the plain breadth-first search a user would write over the same
// adjacency lists, built once as index arrays, to the nearest free spot,
// and the graph's own neighbour answers for its 60 nodes alone. Goals:
// within 2x of the plain search, no allocation per warm search.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/ObjectPath.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_AIChest2Behavior.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Columns = 10;
constexpr u32 Rows = 6;
constexpr u32 Nodes = Columns * Rows;

struct OneWorld : SceneObjectPathWorlds {
    World* world = nullptr;
    u32 getWorldCount() const override { return world ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world; }
};

struct ChestGraph : OneWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    LinkManager* links = nullptr;
    Scene* scene = nullptr;
    TrajectoryNodeComponent_Template plainTpl, spotTpl;
    PlayerDetectorComponent_Template detectorTpl;
    std::vector<TrajectoryNodeComponent*> nodes;
    Actor* player = nullptr;
    Bor_AIChest2Behavior chest;
    // The plain search's arrays: neighbours by index, free spots.
    std::vector<std::vector<u32>> adjacency;
    std::vector<u8> freeSpot, spot;
    std::vector<u32> queue, from;
    std::vector<u8> seen;
    std::vector<u32> plainPath;

    static u32 at(u32 c, u32 r) { return r * Columns + c; }
    static bool isSpot(u32 c, u32 r) {
        return (c == 9 && r == 5) || (c == 5 && r == 0) || (c == 9 && r == 0) || (c == 0 && r == 5) ||
               (c == 5 && r == 5) || (c == 3 && r == 3) || (c == 7 && r == 2) || (c == 2 && r == 1);
    }

    ChestGraph() {
        objectIds.setTimeFunction(&getConsoleTime);
        BaseObjectFactory::create();
        SceneManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        links = LinkManager::create();
        links->init();
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/bench/chest.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        SceneObjectPathUtils::setWorlds(this);
        spotTpl.m_name = StringID(chest::ThinkOwnDetector);
        detectorTpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        player = add("player", Vec3d(-50.f, 0.f, 0.f));
        for (u32 r = 0; r < Rows; ++r)
            for (u32 c = 0; c < Columns; ++c) {
                Actor* a = add("n" + std::to_string(at(c, r)), Vec3d(2.f * f32(c), 2.f * f32(r), 0.f));
                a->addComponent(new LinkComponent());
                auto* n = new TrajectoryNodeComponent();
                n->setTemplate(isSpot(c, r) ? &spotTpl : &plainTpl);
                a->addComponent(n);
                nodes.push_back(n);
            }
        scene->flushPending(0);
        adjacency.resize(Nodes);
        freeSpot.assign(Nodes, 0);
        spot.assign(Nodes, 0);
        for (u32 r = 0; r < Rows; ++r)
            for (u32 c = 0; c < Columns; ++c) {
                const u32 i = at(c, r);
                LinkComponent* link = nodes[i]->getActor()->GetComponent<LinkComponent>();
                link->onActorLoaded(Pickable::HotReloadType(0));
                if (c + 1 < Columns)
                    linkNodes(i, at(c + 1, r));
                if (r + 1 < Rows)
                    linkNodes(i, at(c, r + 1));
                nodes[i]->onActorLoaded(Pickable::HotReloadType(0));
                if (isSpot(c, r)) {
                    spot[i] = 1;
                    auto* d = static_cast<PlayerDetectorComponent*>(detectorTpl.createComponent());
                    d->setTemplate(&detectorTpl);
                    nodes[i]->getActor()->addComponent(d);
                    d->onActorLoaded(Pickable::HotReloadType(0));
                    if (c == 9 && r == 5)
                        freeSpot[i] = 1; // the far corner: the one free spot
                    else
                        d->getActorsInside().push_back(ActorRef(player));
                }
            }
        queue.reserve(Nodes);
        from.assign(Nodes, 0);
        seen.assign(Nodes, 0);
        plainPath.reserve(Nodes);
    }
    ~ChestGraph() {
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete scene;
        LinkManager::destroy();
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
    void linkNodes(u32 i, u32 j) {
        nodes[i]->getActor()->GetComponent<LinkComponent>()->getChildren().push_back(
            ChildEntry(ObjectPath(("n" + std::to_string(j)).c_str())));
        links->addLink(nodes[i]->getActor()->getRef(), nodes[j]->getActor()->getRef());
        adjacency[i].push_back(j);
        adjacency[j].push_back(i);
    }

    u32 chestSearch() {
        Bor_AIChest2Behavior::NodeArray path, visited;
        visited.push_back(nodes[1]);
        chest.findPath(nodes[0], nodes[1], path, visited, 0, 0);
        return path.size();
    }
    // The graph's own answers the search asks of every node it reaches:
    // its children and parents, each node once.
    u32 neighbourLookups() {
        u32 total = 0;
        for (TrajectoryNodeComponent* n : nodes) {
            TrajectoryNodeComponent::NodeList around;
            n->getChildNodes(around, 0);
            n->getParentNodes(around, 0);
            total += around.size();
        }
        return total;
    }
    // Breadth first from node 1 (node 0 counts as visited, as the chest's
    // previous node is where it came from), through every node that is
    // not a spot, to the first free spot; the path written back to front.
    u32 plainSearch() {
        seen.assign(Nodes, 0);
        queue.clear();
        plainPath.clear();
        seen[0] = seen[1] = 1;
        queue.push_back(1);
        for (u32 head = 0; head < queue.size(); ++head) {
            const u32 n = queue[head];
            for (u32 m : adjacency[n]) {
                if (seen[m])
                    continue;
                seen[m] = 1;
                from[m] = n;
                if (freeSpot[m]) {
                    for (u32 k = m; k != 1; k = from[k])
                        plainPath.push_back(k);
                    return u32(plainPath.size());
                }
                if (!spot[m])
                    queue.push_back(m);
            }
        }
        return 0;
    }
};

ChestGraph& graph() {
    static ChestGraph* s = [] {
        auto* g = new ChestGraph();
        for (int i = 0; i < 4; ++i) { // warm: the candidate buffer has grown
            g->chestSearch();
            g->plainSearch();
        }
        return g;
    }();
    return *s;
}

template <u32 (ChestGraph::*Search)()>
void runSearches(benchmark::State& state) {
    installCountingHooks();
    ChestGraph& g = graph();
    u32 length = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        length = (g.*Search)();
        benchmark::DoNotOptimize(length);
    }
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["path"] = double(length);
}

void BM_ChestFindPath(benchmark::State& state) { runSearches<&ChestGraph::chestSearch>(state); }
BENCHMARK(BM_ChestFindPath)->Unit(benchmark::kMicrosecond);
void BM_ChestPlainBreadthFirst(benchmark::State& state) { runSearches<&ChestGraph::plainSearch>(state); }
BENCHMARK(BM_ChestPlainBreadthFirst)->Unit(benchmark::kMicrosecond);
void BM_ChestNeighbourLookups(benchmark::State& state) { runSearches<&ChestGraph::neighbourLookups>(state); }
BENCHMARK(BM_ChestNeighbourLookups)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
