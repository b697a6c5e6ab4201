// The world map's characters: four characters (the main player's leader
// and three followers) on a chain of 200 trajectory nodes, a mid spot every
// 10 nodes, the leader's stick held along the chain (turned at its ends) so
// that it walks from spot to spot, lands, searches the next move and walks
// on, the followers replaying its ring of move records; in us per frame of
// the four controllers. Goal: no allocation per warm frame. Then the spot
// search the leader runs on arrival and on the stick: findSpot on a
// branching graph (three children a node, three levels, the spot on the
// last leaf it reaches) beside a plain breadth-first search over the same
// graph through the same neighbour queries, and one over index arrays.
// Goal: findSpot within 2x of the breadth-first search through the nodes.
// Last, the footpaths: ten spots each with a footpath of three spans (two
// nodes between it and the next spot), nine open and one growing, updated
// and drawn each frame, beside the bare renderer drawing the same curves
// and rebuilding the growing one's cut. Goal: within 1.5x of the bare
// renderer, no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "engine/display/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "game/worldmap/Bor_WM_LeadAbility.h"
#include "game/worldmap/Bor_WM_PathSearch.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 ChainNodes = 200;
constexpr u32 SpotEvery = 10;
constexpr u32 Characters = 4;

// The worlds the object paths are resolved in: one, whose root scene holds
// every actor of the benchmark.
struct OneWorld : SceneObjectPathWorlds {
    Scene* root = nullptr;
    World* world = nullptr;
    OneWorld() {
        root = Scene::CreateNewObjectStatic();
        root->setPath(Path("world/bench_worldmap.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(root);
        SceneObjectPathUtils::setWorlds(this);
    }
    ~OneWorld() override {
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete root;
    }
    u32 getWorldCount() const override { return 1; }
    World* getWorldAt(u32) const override { return world; }
};

struct MapGraph {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::System | testsupport::StartupManagers::Files |
                                          testsupport::StartupManagers::Inputs};
    std::unique_ptr<Bor_GameManager> game;
    LinkManager* links = nullptr;
    std::unique_ptr<OneWorld> worlds;
    TrajectoryNodeComponent_Template nodeTpl;
    Bor_WM_SpotComponent_Template midSpotTpl;

    MapGraph() {
        ActorsManager::create();
        GameplayFactoryFiller::fillEventComponents(ActorsManager::instance()->getEventsFactory());
        registerEvents(ActorsManager::instance()->getEventsFactory());
        game.reset(new Bor_GameManager());
        game->initPlayers();
        game->setMainIndexPlayer(0);
        links = LinkManager::create();
        links->init();
        worlds.reset(new OneWorld());
        midSpotTpl.m_isMid = 1;
    }
    ~MapGraph() {
        worlds.reset();
        LinkManager::destroy();
        game.reset();
        ActorsManager::destroy();
    }

    Actor* actor(const std::string& name, const Vec3d& pos) {
        Actor* a = Actor::CreateNewObjectStatic();
        a->setUserFriendly(String8(name.c_str()));
        a->setPos(pos);
        worlds->root->registerPickable(a);
        worlds->root->flushPending(0);
        return a;
    }
    TrajectoryNodeComponent* node(const std::string& name, const Vec3d& pos) {
        Actor* a = actor(name, pos);
        LinkComponent* link = new LinkComponent();
        a->addComponent(link);
        TrajectoryNodeComponent* n = new TrajectoryNodeComponent();
        n->setTemplate(&nodeTpl);
        a->addComponent(n);
        link->onActorLoaded(Pickable::HotReload_None);
        n->onActorLoaded(Pickable::HotReload_None);
        return n;
    }
    // A mid spot on the node, open in the progress (a mid spot's tag is its
    // actor's name).
    void midSpot(TrajectoryNodeComponent* n) {
        Bor_WM_SpotComponent* s = new Bor_WM_SpotComponent();
        s->setTemplate(&midSpotTpl);
        n->getActor()->addComponent(s);
        s->onActorLoaded(Pickable::HotReload_None);
        auto* level = static_cast<Bor_PersistentGameData_Level*>(
            game->getPersistentGameData()->getLevel(StringID(n->getActor()->getUserFriendly().cStr())));
        level->m_spotState = Spot_Open;
    }
    void link(TrajectoryNodeComponent* from, TrajectoryNodeComponent* to) {
        from->getLinkComponent()->getChildren().push_back(
            ChildEntry(ObjectPath(to->getActor()->getUserFriendly().cStr())));
        links->addLink(from->getActor()->getRef(), to->getActor()->getRef());
    }
};

// --- four characters walking the chain ----------------------------------------

struct WalkingParty {
    MapGraph graph;
    std::vector<TrajectoryNodeComponent*> chain;
    Bor_WM_ControllerComponent_Template tpl;
    std::vector<Bor_WM_ControllerComponent*> controllers;
    f32 stick = 1.f;
    u32 landings = 0;

    WalkingParty() {
        for (u32 i = 0; i < ChainNodes; ++i) {
            // A gentle wave, so that the segments are not all level.
            const f32 y = (i % 4 == 1) ? 0.5f : (i % 4 == 3 ? -0.5f : 0.f);
            chain.push_back(graph.node("n" + std::to_string(i), Vec3d(f32(i), y, 0.f)));
            if (i > 0)
                graph.link(chain[i - 1], chain[i]);
        }
        for (u32 i = 0; i < ChainNodes; i += SpotEvery)
            graph.midSpot(chain[i]);
        graph.midSpot(chain[ChainNodes - 1]);
        ObjectPath start;
        SceneObjectPathUtils::getAbsolutePathFromObject(chain[0]->getActor(), start);
        std::string startText;
        start.toString(startText);
        tpl.m_leadAbilityTemplate.m_defaultSpotPath = String8(startText.c_str());
        tpl.m_leadAbilityTemplate.m_walkSpeed = 6.f;
        tpl.m_leadAbilityTemplate.m_followerOffsets = {Vec3d(-0.5f, 0.f, 0.f), Vec3d(-1.f, 0.f, 0.f),
                                                       Vec3d(-1.5f, 0.f, 0.f)};
        for (u32 i = 0; i < Characters; ++i) {
            Actor* a = graph.actor("character_" + std::to_string(i), Vec3d(0.f, 0.f, 0.f));
            auto* c = new Bor_WM_ControllerComponent();
            c->setTemplate(&tpl);
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReload_None);
            if (Player* player = graph.game->getPlayer(i)) {
                player->registerActor(a->getRef(), wmcontroller::WorldMapMode, 1, 1);
                player->setActive(1);
            }
            EventPlayerIndexChange index(i);
            c->onEvent(&index);
            controllers.push_back(c);
        }
        for (Bor_WM_ControllerComponent* c : controllers)
            c->onBecomeActive();
        // The first frame stands the leader on its spot and asks for the
        // unlock sequence, which the benchmark does not play.
        frame();
        graph.game->stopAllSequences();
        for (int i = 0; i < 600; ++i)
            frame();
    }
    ~WalkingParty() {
        for (Bor_WM_ControllerComponent* c : controllers)
            c->onBecomeInactive();
    }
    Bor_WM_LeadAbility& lead() { return controllers[0]->getLeadAbility(); }
    void frame() {
        const f32 x = controllers[0]->getActor()->getPos().x;
        if (!controllers[0]->isMoving()) {
            if (x >= f32(ChainNodes - 1) - 0.01f)
                stick = -1.f;
            else if (x <= 0.01f)
                stick = 1.f;
            ++landings;
        }
        lead().Receive(0, stick, StringID(wmlead::ActionStickX));
        for (Bor_WM_ControllerComponent* c : controllers)
            c->Update(Dt);
    }
};

WalkingParty& party() {
    static WalkingParty* s = new WalkingParty();
    return *s;
}

void BM_WorldMapFourCharactersWalking(benchmark::State& state) {
    installCountingHooks();
    WalkingParty& p = party();
    const u32 landingsBefore = p.landings;
    const f32 startX = p.controllers[0]->getActor()->getPos().x;
    f32 walked = 0.f, lastX = startX;
    u64 allocatingFrames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        const u64 before = s_allocations;
        p.frame();
        allocatingFrames += s_allocations != before ? 1u : 0u;
        const f32 x = p.controllers[0]->getActor()->getPos().x;
        walked += x > lastX ? x - lastX : lastX - x;
        lastX = x;
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Characters);
    state.counters["allocs/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["allocating_frames"] = double(allocatingFrames);
    state.counters["walked/frame"] = double(walked) / double(state.iterations());
    state.counters["stops"] = double(p.landings - landingsBefore);
    u32 following = 0;
    for (u32 i = 1; i < Characters; ++i)
        following += p.controllers[i]->getFollowAbility().isActive() ? 1u : 0u;
    state.counters["following"] = double(following);
    state.counters["offset3"] = double(p.lead().getFrameOffset(2));
}
BENCHMARK(BM_WorldMapFourCharactersWalking)->Unit(benchmark::kMicrosecond);

// --- the spot search ---------------------------------------------------------

constexpr u32 Branching = 3;
constexpr u32 Levels = 3; // below the root: 3 + 9 + 27 nodes

struct BranchingGraph {
    MapGraph graph;
    std::vector<TrajectoryNodeComponent*> nodes; // breadth-first order, the root first
    std::vector<std::vector<u32>> children;      // the same graph as index arrays
    TrajectoryNodeComponent* spot = nullptr;

    BranchingGraph() {
        nodes.push_back(graph.node("b0", Vec3d(0.f, 0.f, 0.f)));
        children.emplace_back();
        u32 levelStart = 0, levelCount = 1;
        for (u32 level = 1; level <= Levels; ++level) {
            for (u32 i = 0; i < levelCount; ++i) {
                const u32 parent = levelStart + i;
                for (u32 k = 0; k < Branching; ++k) {
                    const u32 index = u32(nodes.size());
                    const Vec3d pos(f32(level), f32(index) * 0.1f, 0.f);
                    nodes.push_back(graph.node("b" + std::to_string(index), pos));
                    children.emplace_back();
                    graph.link(nodes[parent], nodes[index]);
                    children[parent].push_back(index);
                }
            }
            levelStart += levelCount;
            levelCount *= Branching;
        }
        // The spot on the last leaf: both searches meet every node first.
        spot = nodes.back();
        graph.midSpot(spot);
    }
};

BranchingGraph& branching() {
    static BranchingGraph* s = new BranchingGraph();
    return *s;
}

bool isSpot(const TrajectoryNodeComponent* n) {
    const Actor* a = n ? n->getActor() : nullptr;
    return a && a->GetComponent<Bor_WM_SpotComponent>();
}

void BM_WorldMapFindSpot(benchmark::State& state) {
    installCountingHooks();
    BranchingGraph& g = branching();
    u32 found = 0, length = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        TrajectoryNodeComponent::NodeList path, visited;
        visited.push_back(g.nodes[0]);
        found += wmpath::findSpot(g.nodes[0], path, visited, 0) ? 1u : 0u;
        length = u32(path.size());
        benchmark::DoNotOptimize(path);
    }
    s_counting = false;
    state.counters["found"] = double(found) / double(state.iterations());
    state.counters["path"] = double(length);
    state.counters["nodes"] = double(g.nodes.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_WorldMapFindSpot)->Unit(benchmark::kMicrosecond);

// A plain breadth-first search over the same nodes: the same child and
// parent queries, the same spot test, a queue in a fixed array.
void BM_WorldMapBreadthFirstThroughNodes(benchmark::State& state) {
    installCountingHooks();
    BranchingGraph& g = branching();
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        TrajectoryNodeComponent::NodeList queue;
        queue.push_back(g.nodes[0]);
        const TrajectoryNodeComponent* hit = nullptr;
        for (u32 head = 0; head < queue.size() && !hit; ++head) {
            TrajectoryNodeComponent::NodeList next;
            queue[head]->getChildNodes(next, 0);
            queue[head]->getParentNodes(next, 0);
            for (u32 i = 0; i < next.size() && !hit; ++i) {
                bool seen = false;
                for (u32 v = 0; v < queue.size() && !seen; ++v)
                    seen = queue[v] == next[i];
                if (seen)
                    continue;
                queue.push_back(next[i]);
                if (isSpot(next[i]))
                    hit = next[i];
            }
        }
        found += hit ? 1u : 0u;
        benchmark::DoNotOptimize(hit);
    }
    s_counting = false;
    state.counters["found"] = double(found) / double(state.iterations());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_WorldMapBreadthFirstThroughNodes)->Unit(benchmark::kMicrosecond);

// The same breadth-first search over index arrays: the graph's shape alone,
// no link lookups.
void BM_WorldMapBreadthFirstOverArrays(benchmark::State& state) {
    BranchingGraph& g = branching();
    const u32 target = u32(g.nodes.size()) - 1;
    u32 found = 0;
    for (auto _ : state) {
        u32 queue[64];
        bool seen[64] = {};
        u32 tail = 0;
        queue[tail++] = 0;
        seen[0] = true;
        bool hit = false;
        for (u32 head = 0; head < tail && !hit; ++head)
            for (u32 c : g.children[queue[head]]) {
                if (seen[c])
                    continue;
                seen[c] = true;
                queue[tail++] = c;
                if (c == target) {
                    hit = true;
                    break;
                }
            }
        found += hit ? 1u : 0u;
        benchmark::DoNotOptimize(queue);
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_WorldMapBreadthFirstOverArrays)->Unit(benchmark::kNanosecond);

} // namespace

// --- the footpaths -----------------------------------------------------------

constexpr u32 Footpaths = 10;

struct FootpathField {
    MapGraph graph;
    Texture texture{Path("bench/path.tga")};
    Bor_WM_FootpathComponent_Template tpl;
    std::vector<Bor_WM_FootpathComponent*> paths;

    FootpathField() {
        // Slow enough that the growing branch never arrives while timed.
        tpl.m_openSpeed = 0.0001f;
        tpl.m_fadeTime = 0.f;
        std::vector<TrajectoryNodeComponent*> spots;
        for (u32 i = 0; i <= Footpaths; ++i) {
            const f32 x = 3.f * f32(i);
            TrajectoryNodeComponent* spot = graph.node("spot" + std::to_string(i), Vec3d(x, 0.f, 0.f));
            auto* path = new Bor_WM_FootpathComponent();
            path->setTemplate(&tpl);
            spot->getActor()->addComponent(path);
            path->onActorLoaded(Pickable::HotReload_None);
            path->getRenderer().m_textureId = ResourceID(&texture);
            graph.midSpot(spot);
            // The last spot is completed too: every branch but the first
            // opens at once.
            if (i > 0)
                static_cast<Bor_PersistentGameData_Level*>(
                    graph.game->getPersistentGameData()->getLevel(StringID(("spot" + std::to_string(i)).c_str())))
                    ->m_spotState = Spot_Completed;
            if (!spots.empty()) {
                TrajectoryNodeComponent* a = graph.node("a" + std::to_string(i), Vec3d(x - 2.f, 1.f, 0.f));
                TrajectoryNodeComponent* b = graph.node("b" + std::to_string(i), Vec3d(x - 1.f, -1.f, 0.f));
                graph.link(spots.back(), a);
                graph.link(a, b);
                graph.link(b, spot);
            }
            spots.push_back(spot);
            if (i < Footpaths)
                paths.push_back(path);
        }
        // Mid spots count as completed destinations only once reached: the
        // first footpath grows, the others open at once.
        for (Bor_WM_FootpathComponent* p : paths)
            p->forceOpen();
        paths[0]->open();
        frame();
    }
    ~FootpathField() { texture.m_atlas = nullptr; }
    void frame() {
        for (Bor_WM_FootpathComponent* p : paths) {
            p->Update(Dt);
            p->Draw();
        }
    }
};

void BM_WorldMapFootpathsDrawn(benchmark::State& state) {
    installCountingHooks();
    FootpathField f;
    for (int i = 0; i < 10; ++i)
        f.frame();
    u64 allocatingFrames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        const u64 before = s_allocations;
        f.frame();
        allocatingFrames += s_allocations != before ? 1u : 0u;
    }
    s_counting = false;
    u32 growing = 0, open = 0;
    for (const Bor_WM_FootpathComponent* p : f.paths)
        for (const Bor_WM_FootpathComponent::Branch& b : p->getBranches()) {
            growing += b.state == Bor_WM_FootpathComponent::Branch_Opening ? 1u : 0u;
            open += b.state == Bor_WM_FootpathComponent::Branch_Open ? 1u : 0u;
        }
    state.counters["allocs/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["allocating_frames"] = double(allocatingFrames);
    state.counters["growing"] = double(growing);
    state.counters["open"] = double(open);
}
BENCHMARK(BM_WorldMapFootpathsDrawn)->Unit(benchmark::kMicrosecond);

// The bare renderer over the same ten curves (the footpaths' own, copied),
// the first one's cut rebuilt each frame as a growing branch's is.
void BM_WorldMapFootpathCurvesBareRenderer(benchmark::State& state) {
    installCountingHooks();
    FootpathField f;
    std::vector<BezierCurve> curves;
    std::vector<Vector<BezierPatch>> patches(Footpaths);
    for (u32 i = 0; i < Footpaths; ++i) {
        curves.push_back(f.paths[i]->getBranches()[0].curve);
        patches[i].resize(curves.back().getEdgeCount());
    }
    BezierCurveRenderer renderer = f.paths[0]->getRenderer();
    BezierCurve cut, scratch;
    f32 progress = 1.f;
    const auto frame = [&] {
        progress += Dt * 0.0001f;
        u32 edge = 0;
        curves[0].getCut(scratch, edge, progress);
        cut.m_points = scratch.m_points;
        cut.buildEdges(f.tpl.m_edgesPerSpan);
        renderer.draw(patches[0], cut, nullptr, false);
        for (u32 i = 1; i < Footpaths; ++i)
            renderer.draw(patches[i], curves[i], nullptr, false);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        frame();
    s_counting = false;
    state.counters["allocs/frame"] = double(s_allocations) / double(state.iterations());
}
BENCHMARK(BM_WorldMapFootpathCurvesBareRenderer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
