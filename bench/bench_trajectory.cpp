// Trajectory followers: 200 followers walking a looping 20-node graph with
// curved corners, and 200 curve followers looping on 10-segment curves, in
// us per frame, each beside a plain loop that places the same number of
// actors from precomputed polyline points of the same paths. Goals: the
// graph followers within 4x their plain loop (they rebuild a segment per
// update and per node step), the curve followers within 2x, no allocation
// per warm frame.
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
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "gameplay/sequence/CurveFollowerComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Followers = 200;
constexpr u32 Nodes = 20;
constexpr u32 Segments = 10;
constexpr f32 Dt = 1.f / 60.f;
// A frame covers Speed * Dt = 3 / 60 = 0.05, exactly one Spacing, so a plain actor moves on by
// about one polyline point per frame.
constexpr f32 Speed = 3.f;
constexpr f32 Spacing = 0.05f; // the plain loops' polyline step

// Presents a single world to the object path lookup. The count is 0 until world is set, and
// getWorldAt ignores its index, so only index 0 has a meaning.
struct OneWorld : SceneObjectPathWorlds {
    World* world = nullptr;
    u32 getWorldCount() const override { return world ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world; }
};

// A polyline of points every Spacing along a path, walked by distance.
struct Polyline {
    // Needs at least two points before length() or at() is used: both subtract from the unsigned
    // size, which would wrap on a shorter list.
    std::vector<Vec3d> points;
    // Counts each gap as a full Spacing, even where the last step before a segment's end is
    // shorter. It is therefore the range of s that at() takes, not a measured arc length.
    f32 length() const { return Spacing * f32(points.size() - 1); }
    // Interpolates between the two points around s, which must not be negative. For s = 0.12, k is
    // 2.4, so the result lies 0.4 of the way from points[2] to points[3]. dir is that whole gap,
    // not normalized.
    Vec3d at(f32 s, Vec3d& dir) const {
        const f32 k = s / Spacing;
        u32 i = u32(k);
        // At the very end there is no next point. With 21 points and s = 1.0, k is 20, i is pulled
        // back to 19 and f becomes 1, which gives the last point.
        if (i + 1 >= points.size())
            i = u32(points.size()) - 2;
        const f32 f = k - f32(i);
        dir = points[i + 1] - points[i];
        return points[i] + dir * f;
    }
};

// Is itself the world list handed to SceneObjectPathUtils, so it must stay at the same address
// while registered there. Each template is shared by all the components of its kind.
struct Graph : OneWorld {
    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    Scene* scene = nullptr;
    TrajectoryNodeComponent_Template nodeTpl;
    TrajectoryFollowerComponent_Template followerTpl;
    CurveComponent_Template curveTpl;
    CurveFollowerComponent_Template curveFollowerTpl;
    std::vector<TrajectoryNodeComponent*> nodes;
    std::vector<TrajectoryFollowerComponent*> followers;
    std::vector<Actor*> plainActors;
    std::vector<f32> plainDistance;
    Polyline graphLine;
    std::vector<CurveFollowerComponent*> curveFollowers;
    std::vector<Actor*> plainCurveActors;
    std::vector<f32> plainCurveDistance;
    Polyline curveLine;

    Graph() {
        objectIds.setTimeFunction(&getConsoleTime);
        BaseObjectFactory::create();
        SceneManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/bench/graph.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        // Comes once world is set and before makeGraph, whose links name their next node by object
        // path.
        SceneObjectPathUtils::setWorlds(this);
        followerTpl.m_speed = Speed;
        curveFollowerTpl.m_speed = Speed;
        curveFollowerTpl.m_loop = 1;
        // The graph has to come first: makeFollowers activates its walkers on nodes and spreads
        // the plain actors over graphLine.
        makeGraph();
        makeFollowers();
        makeCurves();
    }
    ~Graph() {
        // Unregistered first, since the path lookup would otherwise still reach a world that is
        // about to be deleted.
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete scene;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
    }
    // Only registers the actor. The caller attaches the components, then calls flushPending once
    // for its whole batch.
    Actor* add(const std::string& name, const Vec3d& pos) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name.c_str()));
        a->setLocalInitialPos(pos);
        a->setLocalPos(pos);
        a->setLocalInitialRot(0.f);
        scene->registerPickable(a);
        return a;
    }
    // A zigzag of 20 nodes, each corner of radius 0.5, the last linked back
    // to the first.
    void makeGraph() {
        for (u32 i = 0; i < Nodes; ++i) {
            Actor* a = add("node_" + std::to_string(i), Vec3d(3.f * f32(i), (i % 2) ? 2.f : 0.f, 0.f));
            a->setScale(Vec2d(0.5f, 0.5f));
            a->addComponent(new LinkComponent());
            auto* n = new TrajectoryNodeComponent();
            n->setTemplate(&nodeTpl);
            a->addComponent(n);
            nodes.push_back(n);
        }
        scene->flushPending(0);
        // A second pass, because links point forward: node_0 names node_1, which must exist by
        // then, and node_19 names node_0 through (19 + 1) % 20.
        for (u32 i = 0; i < Nodes; ++i) {
            LinkComponent* link = nodes[i]->getLinkComponent();
            if (!link)
                link = nodes[i]->getActor()->GetComponent<LinkComponent>();
            link->getChildren().push_back(ChildEntry(ObjectPath(("node_" + std::to_string((i + 1) % Nodes)).c_str())));
            nodes[i]->onActorLoaded(Pickable::HotReloadType(0));
        }
        // The loop as a polyline, segment by segment from node 0.
        TrajectoryData data;
        for (u32 i = 0; i < Nodes; ++i) {
            // Takes the node before the segment, its two ends and the node after. Segment 0 uses
            // nodes 19, 0, 1 and 2; adding Nodes - 1 instead of subtracting 1 keeps the unsigned
            // index from wrapping.
            data.init(nodes[(i + Nodes - 1) % Nodes], nodes[i], nodes[(i + 1) % Nodes], nodes[(i + 2) % Nodes]);
            const TrajectorySegment seg(data);
            // Stops short of the segment's end, which the next segment's point at d = 0 supplies,
            // so no corner is stored twice.
            for (f32 d = 0.f; d < seg.m_totalLength; d += Spacing) {
                Vec3d p;
                seg.getPosAt(d, p);
                graphLine.points.push_back(p);
            }
        }
        // Repeats the first point to close the loop; without it the walk would jump across the
        // last gap when it wraps.
        graphLine.points.push_back(graphLine.points.front());
    }
    void makeFollowers() {
        for (u32 i = 0; i < Followers; ++i) {
            Actor* a = add("walker_" + std::to_string(i), Vec3d());
            auto* f = new TrajectoryFollowerComponent();
            f->setTemplate(&followerTpl);
            a->addComponent(f);
            f->onActorLoaded(Pickable::HotReloadType(0));
            // 200 walkers on 20 nodes: ten start together on each.
            f->activate(nodes[i % Nodes]);
            followers.push_back(f);
            plainActors.push_back(add("plain_" + std::to_string(i), Vec3d()));
            // Spreads the plain actors likewise, ten to a start: numbers 5 and 25 both begin a
            // quarter of the way round.
            plainDistance.push_back(graphLine.length() * f32(i % Nodes) / f32(Nodes));
        }
        scene->flushPending(0);
    }
    // Ten segments of a wave, each 2 long, on every curve actor.
    void makeCurves() {
        for (u32 i = 0; i < Followers; ++i) {
            Actor* a = add("leaf_" + std::to_string(i), Vec3d(0.f, 10.f + f32(i), 0.f));
            auto* c = new CurveComponent();
            c->setTemplate(&curveTpl);
            for (u32 k = 0; k <= Segments; ++k) {
                const f32 x = 2.f * f32(k), y = (k % 2) ? 1.f : 0.f;
                // Eleven nodes bound the ten segments. Node 3 is at (6, 1), with its two control
                // points at x = 5.3 and 6.7 on the same height.
                c->getNodes().push_back(
                    CurveComponent::TrajectoryNode(Vec3d(x, y, 0), Vec3d(x - 0.7f, y, 0), Vec3d(x + 0.7f, y, 0)));
            }
            a->addComponent(c);
            c->onActorLoaded(Pickable::HotReloadType(0));
            auto* f = new CurveFollowerComponent();
            f->setTemplate(&curveFollowerTpl);
            a->addComponent(f);
            f->onActorLoaded(Pickable::HotReloadType(0));
            f->start();
            // Actor 100 runs 700 % 600 = 100 updates, about 5 units at 0.05 each.
            for (u32 k = 0; k < (i * 7) % 600; ++k)
                f->Update(Dt); // spread along the curve
            curveFollowers.push_back(f);
            // All the curves have the same nodes, so sampling the first one is enough.
            if (i == 0)
                for (f32 d = 0.f; d < c->getTotalLength(); d += Spacing)
                    curveLine.points.push_back(c->getPosAtDist(d));
            plainCurveActors.push_back(add("plain_leaf_" + std::to_string(i), Vec3d()));
            // Read after the spreading updates, so that each plain actor starts at its follower's
            // distance.
            plainCurveDistance.push_back(f->getDistance());
        }
        scene->flushPending(0);
    }

    void followerFrame() {
        for (TrajectoryFollowerComponent* f : followers)
            f->Update(Dt);
    }
    // The same number of actors placed from the loop's polyline: position,
    // angle from the direction, facing.
    void plainFrame() {
        const f32 length = graphLine.length();
        for (u32 i = 0; i < Followers; ++i) {
            f32 s = plainDistance[i] + Speed * Dt;
            // One subtraction is enough, as a step is far shorter than the loop. The overshoot is
            // kept: 0.02 past the end becomes 0.02 from the start.
            if (s >= length)
                s -= length;
            plainDistance[i] = s;
            Vec3d dir;
            const Vec3d p = graphLine.at(s, dir);
            plainActors[i]->updateComponentPosAngle(p, std::atan2(dir.y, dir.x), nullptr);
            plainActors[i]->setFlipped(0);
        }
    }
    void curveFrame() {
        for (CurveFollowerComponent* f : curveFollowers)
            f->Update(Dt);
    }
    void plainCurveFrame() {
        const f32 length = curveLine.length();
        for (u32 i = 0; i < Followers; ++i) {
            f32 s = plainCurveDistance[i] + Speed * Dt;
            // Unlike plainFrame, drops the overshoot and restarts at 0. A distance equal to length
            // is let through, since at() handles it. Only the position is set here; dir goes
            // unused.
            if (s > length)
                s = 0.f;
            plainCurveDistance[i] = s;
            Vec3d dir;
            plainCurveActors[i]->setPos(curveLine.at(s, dir));
        }
    }
};

// Built on the first call and kept until the process ends. The four benchmarks share it, so each
// goes on from where earlier frames left its actors.
Graph& graph() {
    static Graph* s = [] {
        Graph* g = new Graph();
        // 240 frames at 0.05 are 12 units, against about 3.6 between neighbouring nodes, so a
        // walker passes some three of them.
        for (int i = 0; i < 240; ++i) { // warm: every follower has stepped nodes
            g->followerFrame();
            g->plainFrame();
            g->curveFrame();
            g->plainCurveFrame();
        }
        return g;
    }();
    return *s;
}

// The frame is a template argument, so each benchmark gets its own loop with a target known at
// compile time.
template <void (Graph::*Frame)()>
void runFrames(benchmark::State& state) {
    installCountingHooks();
    // Fetched before counting starts, so that building and warming the scene on first use is not
    // counted.
    Graph& g = graph();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        (g.*Frame)();
    // Switched off before the counters are filled, as inserting into their map allocates.
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Followers);
    // The total over the whole run, not divided by the iterations: a single allocation anywhere
    // shows up as 1.
    state.counters["allocations"] = double(s_allocations);
}

void BM_TrajectoryFollowers(benchmark::State& state) { runFrames<&Graph::followerFrame>(state); }
BENCHMARK(BM_TrajectoryFollowers)->Unit(benchmark::kMicrosecond);
void BM_TrajectoryPlainLoop(benchmark::State& state) { runFrames<&Graph::plainFrame>(state); }
BENCHMARK(BM_TrajectoryPlainLoop)->Unit(benchmark::kMicrosecond);
void BM_CurveFollowers(benchmark::State& state) { runFrames<&Graph::curveFrame>(state); }
BENCHMARK(BM_CurveFollowers)->Unit(benchmark::kMicrosecond);
void BM_CurvePlainLoop(benchmark::State& state) { runFrames<&Graph::plainCurveFrame>(state); }
BENCHMARK(BM_CurvePlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
