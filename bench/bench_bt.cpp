// Behaviour trees: a 4-level tree of fact deciders with 3 children each
// ticked on 100 actors, beside a hand-written switch over the same
// conditions; and blackboard set/get beside a flat sorted array of the same
// keys. Goals: the tree within 3x of the switch, the blackboard within 2x
// of the array, no allocation once warm (the facts' free lists).
// - 8 friends following a hero over a 40-waypoint chain (the follow walk,
//   its route planned every 0.5 to 1.0 s), beside the same friends with the
//   engine walk alone straight at him; each frame every friend's tree,
//   controller and mover update. Goal: within 1.5x of the walk alone, no
//   allocation per warm frame.
// - 10 pedestal friends, each carrying 2 riders that ask it for its top
//   every frame (its tree: the pedestal node's sweep at the top, the
//   upright turn, the riders' queries answered), beside the same phantom
//   sweep and the same two query events answered by hand. Goal: within
//   1.5x, no allocation per warm frame.
// - 10 fighting friends whose punch refills its hit queue every frame (two
//   sweeps, the filter, the groups, the queue of 3) beside the two bare
//   sweeps alone; and the attack-target search over 100 candidates beside
//   the bare layer query. Goals: within 1.5x, no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionPerformPedestal.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BTActionWalkToTarget.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/AllocationCounter.h"

namespace {

using namespace ZOK;

// The sizes multiply: with 3 children at each of 4 levels makeLevel() builds 1 + 3 + 9 + 27 = 40
// deciders, 120 fact conditions and 81 leaf actions, all in one template that the 100 actors
// share. Raising either number grows the template as a power, while the number of distinct facts
// grows only as Levels * Children, here 12.
constexpr int Levels = 4;
constexpr int Children = 3;
constexpr int Actors = 100;

// Each level takes a block of 16 keys, so keys stay distinct only while Children is at most 16.
// Level 2, child 1 gives 0x1000 + 32 + 1 = 0x1021. The key does not depend on the branch above, so
// all conditions at the same level and child test the same fact.
StringID keyOf(int level, int child) { return StringID(u32(0x1000 + level * 16 + child)); }

// Level l's child c decides while the fact (l, c) is held; leaves run.
BTNode_Template* makeLevel(int level) {
    // The recursion ends one step past the last decider level: levels 0 to 3 make deciders, and
    // level 4 makes the action that hangs below a condition of level 3.
    if (level == Levels)
        return BTAction_Template::CreateNewObjectStatic();
    BTDecider_Template* decider = BTDecider_Template::CreateNewObjectStatic();
    for (int c = 0; c < Children; ++c) {
        BTDeciderHasFact_Template* cond = BTDeciderHasFact_Template::CreateNewObjectStatic();
        cond->m_requiredFacts.push_back(keyOf(level, c));
        cond->m_recheckCondition = 1;
        BTNodeTemplate_Ref inner;
        inner.m_node = makeLevel(level + 1);
        cond->m_childRefs.push_back(std::move(inner));
        BTNodeTemplate_Ref ref;
        ref.m_node = cond;
        decider->m_childRefs.push_back(std::move(ref));
    }
    return decider;
}

// Which child of each level is true for an actor on a frame.
int choice(int actor, int level, int frame) { return (actor + level + frame / 7) % Children; }

// Leaves exactly one fact held per level: 4 sets and 8 removals per actor and frame. The tree row
// and the switch row both call this inside their timed loop, so its cost is part of both results
// and pulls their ratio towards 1.
void setFacts(Blackboard& facts, int actor, int frame) {
    for (int l = 0; l < Levels; ++l)
        for (int c = 0; c < Children; ++c) {
            // The choice holds for 7 frames and then moves on by one child at all levels together.
            // For actor 5 at level 2, frame 20 gives (5 + 2 + 2) % 3 = 0 and frame 21 gives (5 + 2
            // + 3) % 3 = 1. Most ticks therefore find the branch of the tick before, and every
            // seventh has to switch.
            if (c == choice(actor, l, frame))
                facts.setInternalFact(keyOf(l, c), true);
            else
                facts.removeFact(keyOf(l, c));
        }
}

// There is no warm-up here: the first iterations, in which the blackboards get their first facts,
// are timed with the rest. The template is declared before the trees that are initialised from its
// address, so it is destroyed after them. The trees run without an actor, which works only while
// the nodes used need none.
void BM_TreeTick(benchmark::State& state) {
    BehaviorTree_Template tpl;
    tpl.m_root.m_node = makeLevel(0);
    std::vector<std::unique_ptr<BehaviorTree>> trees;
    for (int a = 0; a < Actors; ++a) {
        trees.push_back(std::make_unique<BehaviorTree>());
        trees.back()->init(&tpl, nullptr);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int a = 0; a < Actors; ++a) {
            setFacts(trees[a]->getBlackboard(), a, frame);
            benchmark::DoNotOptimize(trees[a]->update(1.f / 60.f));
        }
        ++frame;
    }
    // Summed over all 100 blackboards once the loop has ended. Since setFacts() keeps removing and
    // setting the same 12 keys, a sum that does not rise with the number of iterations shows that
    // removed facts are used again.
    u32 made = 0;
    for (auto& t : trees)
        made += t->getBlackboard().getAllocatedFactCount();
    state.counters["facts made"] = made;
}
BENCHMARK(BM_TreeTick);

// The same conditions, hand-written: per level the first held fact.
void BM_SwitchTick(benchmark::State& state) {
    std::vector<std::unique_ptr<Blackboard>> boards;
    for (int a = 0; a < Actors; ++a)
        boards.push_back(std::make_unique<Blackboard>());
    // One flat table, row by row: actor a's level l sits at a * Levels + l, so actor 7 at level 2
    // uses slot 30. The value is the child chosen, or -1 when no fact of that level is held.
    std::vector<int> running(Actors * Levels, -1);
    int frame = 0;
    for (auto _ : state) {
        for (int a = 0; a < Actors; ++a) {
            Blackboard& facts = *boards[a];
            setFacts(facts, a, frame);
            for (int l = 0; l < Levels; ++l) {
                int chosen = -1;
                // The test on chosen ends the scan at the first held fact, so a level costs one to
                // three lookups. The levels are checked independently, yet they give the same path
                // as the nested tree, because its conditions use the same keys in every branch.
                for (int c = 0; c < Children && chosen < 0; ++c)
                    switch (facts.hasFact(keyOf(l, c)) ? 1 : 0) {
                    case 1:
                        chosen = c;
                        break;
                    default:
                        break;
                    }
                running[a * Levels + l] = chosen;
            }
            benchmark::DoNotOptimize(running.data());
        }
        ++frame;
    }
}
BENCHMARK(BM_SwitchTick);

constexpr int Keys = 16;

// Every key is written before any is read, so each getFact() looks up a fact that is present. The
// 16 keys lie 37 apart, from 0x2000 up to 0x2000 + 555, and the same formula feeds the array row.
// Change it in both or the two stop being comparable.
void BM_BlackboardSetGet(benchmark::State& state) {
    Blackboard facts;
    int v = 0;
    for (auto _ : state) {
        for (int k = 0; k < Keys; ++k)
            facts.setInternalFact(StringID(u32(0x2000 + k * 37)), k);
        for (int k = 0; k < Keys; ++k)
            facts.getFact(StringID(u32(0x2000 + k * 37)), v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_BlackboardSetGet);

void BM_SortedArraySetGet(benchmark::State& state) {
    struct Entry {
        u32 key;
        int value;
    };
    std::vector<Entry> entries;
    // Room for all 16 distinct keys up front: insert() never has to reallocate, so the array row
    // pays for searching and writing only.
    entries.reserve(Keys);
    // Gives the first entry whose key is not below the one asked for. That is either the entry
    // itself or the place where inserting it keeps the array sorted, which the binary search
    // depends on. In the first iteration the ascending keys are all appended; from then on each
    // one is found and overwritten.
    auto find = [&](u32 key) {
        return std::lower_bound(entries.begin(), entries.end(), key, [](const Entry& e, u32 k) { return e.key < k; });
    };
    int v = 0;
    for (auto _ : state) {
        for (int k = 0; k < Keys; ++k) {
            const u32 key = u32(0x2000 + k * 37);
            auto it = find(key);
            if (it != entries.end() && it->key == key)
                it->value = k;
            else
                entries.insert(it, Entry{key, k});
        }
        for (int k = 0; k < Keys; ++k) {
            auto it = find(u32(0x2000 + k * 37));
            // Testing for the end is enough here, without comparing the key, because the loop
            // above has just made sure that every key asked for is present.
            if (it != entries.end())
                v = it->value;
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_SortedArraySetGet);

// --- friends following a hero over the waypoints ---

constexpr int Friends = 8;
constexpr int ChainWaypoints = 40;
const StringID FollowedFact("followed");
const StringID WalkTargetFact("walkTarget");

// Makes the component through its template and sets that template before the actor receives the
// component. The cast is unchecked: the caller must name as C the type that tpl.createComponent()
// really makes, or a base of it.
template <class C, class T>
C* addComponent(Actor& actor, T& tpl) {
    C* c = static_cast<C*>(tpl.createComponent());
    c->setTemplate(&tpl);
    actor.addComponent(c);
    return c;
}

// The world for both follow rows. Only the root node and the fact it walks to differ with the
// flag; chain, hero, components and positions are the same, so the difference in time comes from
// the node. Members are destroyed in reverse order, so the id servers, physics world and actors
// manager, declared first, outlive everything built on them.
struct FriendsRow {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Scene* scene = nullptr;
    std::vector<Actor*> chain;
    Actor* hero = nullptr;
    StickToPolylinePhysComponent_Template moverTpl;
    Bor_GroundAIControllerComponent_Template controllerTpl;
    AnimLightComponent_Template animTpl;
    BehaviorTree_Template treeTpl;
    std::vector<std::unique_ptr<Actor>> friends;
    std::vector<std::unique_ptr<BehaviorTree>> trees;
    std::vector<GroundAIControllerComponent*> controllers;
    std::vector<StickToPolylinePhysComponent*> movers;

    explicit FriendsRow(bool follow) {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        Bor_AINetworkManager::create();
        Seeder::resetShared();
        // The chain of waypoints, each linked to the next.
        scene = Scene::CreateNewObjectStatic();
        // Waypoint i stands at x = 2 * i, so the chain runs from 0 to 78. Links are paths made
        // from the names, so the name set here and the one in the link must be built alike. The
        // last waypoint gets no link, which leaves the chain open.
        for (int i = 0; i < ChainWaypoints; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setUserFriendly(String8(("wp" + std::to_string(i)).c_str()));
            a->setPos(Vec3d(f32(i) * 2.f, 0.f, 0.f));
            LinkComponent* links = LinkComponent::CreateNewObjectStatic();
            if (i + 1 < ChainWaypoints)
                links->getChildren().push_back(ChildEntry(ObjectPath(("wp" + std::to_string(i + 1)).c_str())));
            a->addComponent(links);
            scene->registerPickable(a);
            chain.push_back(a);
        }
        hero = Actor::CreateNewObjectStatic();
        hero->setPos(Vec3d(f32(ChainWaypoints - 1) * 2.f, 0.f, 0.f));
        scene->registerPickable(hero);
        // The registered actors are flushed into the scene before anything below passes on
        // references to the hero and the waypoints.
        scene->flushPending(0);
        Bor_AINetworkManager::instance()->registerActor(ActorRef(hero->getRef()));
        // The hero's waypoint is the last one, at his own x of 78. A friend starting at waypoint 4
        // * i thus has 39 - 4 * i links ahead: 39 for the first friend, 11 for the eighth.
        Bor_AINetworkManager::instance()->updateWaypoint(ActorRef(hero->getRef()), ActorRef(chain.back()->getRef()));
        controllerTpl.m_walkForce = 8000.f;
        controllerTpl.m_walkMaxSpeed = 4.f;
        BTActionWalkToTarget_Template* walk = follow ? Bor_BTActionFollowTarget_Template::CreateNewObjectStatic()
                                                     : BTActionWalkToTarget_Template::CreateNewObjectStatic();
        // The plain walk reads the hero straight from FollowedFact. The follow node gets the hero
        // through m_followFact instead and walks to a second fact, so that the target of the
        // moment can be a waypoint without overwriting who is followed. The cast below holds
        // because the same flag chose the allocated type.
        walk->m_targetActorFact = follow ? WalkTargetFact : FollowedFact;
        walk->m_useUTurn = 0;
        if (follow)
            static_cast<Bor_BTActionFollowTarget_Template*>(walk)->m_followFact = FollowedFact;
        treeTpl.m_root.m_node = walk;
        for (int i = 0; i < Friends; ++i) {
            friends.emplace_back(new Actor());
            Actor& a = *friends.back();
            movers.push_back(addComponent<StickToPolylinePhysComponent>(a, moverTpl));
            controllers.push_back(addComponent<Bor_GroundAIControllerComponent>(a, controllerTpl));
            addComponent<AnimLightComponent>(a, animTpl);
            // Loading waits until all three components are on the actor, so that one that looks
            // for another while loading can find it whatever the order they were added in.
            for (u32 c = 0; c < a.getComponents().size(); ++c)
                a.getComponents()[c]->onActorLoaded(Pickable::HotReloadType(0));
            trees.emplace_back(new BehaviorTree());
            trees.back()->init(&treeTpl, &a);
            Blackboard& facts = trees.back()->getBlackboard();
            facts.setInternalFact<ObjectRef>(FollowedFact, hero->getRef());
            // Must agree with place(): friend 3 gets waypoint 12, which stands at x = 24, and is
            // placed at x = 24.3. The highest index used is 28, so adding friends or widening the
            // step of 4 has to keep (Friends - 1) * 4 below ChainWaypoints.
            facts.setInternalFact<ObjectRef>(StringID(friendfacts::CurrentWaypoint), chain[size_t(i * 4)]->getRef());
        }
        // Positions and facts are both set before the roots decide for the first time, so the
        // first decision already sees each friend at its waypoint with a hero to follow. A root
        // that declines is not activated here.
        place();
        for (std::unique_ptr<BehaviorTree>& tree : trees)
            if (tree->getRoot()->decide(0.f))
                tree->getRoot()->onActivate();
    }
    // The trees go first because each was initialised with a pointer to its friend. The friends
    // follow, then the network manager, and last the scene in which the hero and the waypoints are
    // registered.
    ~FriendsRow() {
        trees.clear();
        friends.clear();
        Bor_AINetworkManager::destroy();
        delete scene;
    }
    // Each friend back at its own waypoint (in the air there is no ground:
    // the walk steers and the mover falls a frame).
    void place() {
        for (int i = 0; i < Friends; ++i)
            friends[size_t(i)]->setPos(Vec3d(f32(i * 4) * 2.f + 0.3f, 0.5f, 0.f));
    }
    // Putting the friends back first keeps the work constant: without it they would near the hero
    // as iterations add up, and the time would depend on how long the benchmark runs. The tree
    // updates before the controller, and the controller before the mover, so a walk order takes
    // effect in the same frame; clearFrame() comes last, once the mover has run.
    void frame() {
        place();
        for (int i = 0; i < Friends; ++i) {
            trees[size_t(i)]->update(1.f / 60.f);
            controllers[size_t(i)]->Update(1.f / 60.f);
            movers[size_t(i)]->Update(1.f / 60.f);
            controllers[size_t(i)]->clearFrame();
        }
    }
};

void runFriends(benchmark::State& state, bool follow) {
    benchsupport::installCountingHooks();
    FriendsRow row(follow);
    for (int i = 0; i < 240; ++i) // four seconds: every friend's route planned several times
        row.frame();
    // The counter is zeroed only after the warm-up, and counting stops before the results are
    // stored, as writing to state.counters can itself allocate. The figure reported is the total
    // over all iterations, not a mean per frame, so the goal is met only at zero.
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (auto _ : state)
        row.frame();
    benchsupport::s_counting = false;
    state.SetItemsProcessed(state.iterations() * Friends);
    state.counters["allocations"] = double(benchsupport::s_allocations);
}

void BM_FollowFriends(benchmark::State& state) { runFriends(state, true); }
BENCHMARK(BM_FollowFriends)->Unit(benchmark::kMicrosecond);

void BM_WalkFriends(benchmark::State& state) { runFriends(state, false); }
BENCHMARK(BM_WalkFriends)->Unit(benchmark::kMicrosecond);

// --- pedestals carrying riders ---

constexpr int Pedestals = 10;
// Also fixes the layout of the listeners: each pedestal has a block of RidersEach + 1 slots, its
// own first and its riders' after it.
constexpr int RidersEach = 2;

// The pedestal node with its top where the row puts it (no skeleton here).
class BenchPedestal : public Bor_BTActionPerformPedestal {
public:
    // Answers with the stored point instead of one worked out from a bone. The row must set top
    // before it activates the node.
    Vec2d getPedestalPos() const override { return top; }
    Vec2d top;
};

// Makes the tree build a BenchPedestal for this node. The row's casts of getRoot() to
// BenchPedestal rest on this override and on this template being the root.
class BenchPedestal_Template : public Bor_BTActionPerformPedestal_Template {
public:
    BTNode* createBTNode() const override { return new (MemoryId::mId_System) BenchPedestal(); }
};

// A rider: takes every offer; or, in the bare row, a supporter answering
// the query by hand with its top and its two riders.
struct PedestalListener : IEventListener {
    // The event's type picks the role. A support check is a pedestal's offer: it is accepted by
    // setting the flag, and the sender is kept. An info query is answered with the top and both
    // riders, which must have been filled in beforehand. Any other event is ignored.
    void onEvent(Event* event) override {
        if (auto* check = DynamicCast<Bor_EventCheckPedestalSupport>(event)) {
            check->m_flag = 1;
            support = check->getSender();
        } else if (auto* info = DynamicCast<Bor_EventQueryPedestalInfo>(event)) {
            info->m_isPedestal = 1;
            info->m_pedestalPos = top;
            for (const ObjectRef& r : riders)
                info->addSupported(r);
        }
    }
    ObjectRef support;
    Vec2d top;
    ObjectRef riders[RidersEach];
};

struct PedestalRow {
    // --- fighting friends and the target search ---

    constexpr int Fighters = 10;
    constexpr int Candidates = 100;
    const StringID AttackTargetFact("attackTarget");

    struct FightRow {
        IdServer ids;
        ObjectIdServer objectIds;
        PhysWorld world;
        ActorsManager actors;
        Scene* scene = nullptr;
        StickToPolylinePhysComponent_Template moverTpl;
        Bor_GroundAIControllerComponent_Template controllerTpl;
        AnimatedComponent_Template animTpl;
        PhantomComponent_Template phantomTpl;
        BehaviorTree_Template treeTpl;
        std::vector<Actor*> pedestals;
        std::vector<Actor*> riders;
        std::vector<std::unique_ptr<BehaviorTree>> trees;
        std::vector<PedestalListener> listeners;
        std::vector<PhantomComponent*> phantoms;
        bool bare;

        explicit PedestalRow(bool bareRow) : bare(bareRow) {
            GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
            registerEvents(actors.getEventsFactory());
            scene = Scene::CreateNewObjectStatic();
            phantomTpl.setShape(new PhysShapeCircle(0.3f));
            // The same value that frame() passes to collidePhantoms() in the bare sweep; the two
            // have to be changed together.
            phantomTpl.m_collisionFilter = 4;
            auto* node = new BenchPedestal_Template();
            node->m_pedestalAnim = StringID("pedestal");
            node->m_jumpAnim = StringID("jump");
            node->m_pedestalBone = StringID("head");
            node->m_supportDistance = 1.f;
            treeTpl.m_root.m_node = node;
            // Sized once, before any listener is registered. The actors are given the addresses of
            // these elements, so growing the vector later would leave them with dangling pointers.
            listeners.resize(size_t(Pedestals * (RidersEach + 1)));
            for (int i = 0; i < Pedestals; ++i) {
                Actor* a = Actor::CreateNewObjectStatic();
                a->setPos(Vec3d(f32(i) * 5.f, 0.f, 0.f));
                scene->registerPickable(a);
                pedestals.push_back(a);
                for (int r = 0; r < RidersEach; ++r) {
                    Actor* b = Actor::CreateNewObjectStatic();
                    // Riders stand 0.1 above the top of their pedestal, which is at y = 1, and 0.1
                    // apart: about 0.10 and 0.14 from it, well within the support distance of 1.
                    // The next pedestal is 5 away, so its riders stay out of reach.
                    b->setPos(Vec3d(f32(i) * 5.f + 0.1f * f32(r), 1.1f, 0.f));
                    scene->registerPickable(b);
                    riders.push_back(b);
                }
            }
            scene->flushPending(0);
            for (Actor* b : riders) {
                phantoms.push_back(addComponent<PhantomComponent>(*b, phantomTpl));
                b->getComponents()[0]->onActorLoaded(Pickable::HotReloadType(0));
            }
            for (int i = 0; i < Pedestals; ++i) {
                Actor& a = *pedestals[size_t(i)];
                const Vec2d top(f32(i) * 5.f, 1.f);
                for (int r = 0; r < RidersEach; ++r) {
                    // Slot 0 of each block is the pedestal's, hence the 1 + r. Rider 1 of pedestal
                    // 2 uses listener 2 * 3 + 1 + 1 = 8 and is riders[5].
                    PedestalListener& l = listeners[size_t(i * (RidersEach + 1) + 1 + r)];
                    riders[size_t(i * RidersEach + r)]->registerEvent(
                        Bor_EventCheckPedestalSupport::GetClassCRCStatic(), &l);
                }
                // Both rows hold the pedestals' own phantoms: the sweeps meet the same world.
                phantoms.push_back(addComponent<PhantomComponent>(a, phantomTpl));
                // A bare pedestal gets a listener in place of a tree, so the queries in frame()
                // are still answered. It has only its phantom, which is why component 0 is the one
                // to load. As trees stays empty in this row, frame() must test bare before it
                // indexes trees.
                if (bare) {
                    a.getComponents()[0]->onActorLoaded(Pickable::HotReloadType(0));
                    PedestalListener& l = listeners[size_t(i * (RidersEach + 1))];
                    l.top = top;
                    for (int r = 0; r < RidersEach; ++r)
                        l.riders[r] = riders[size_t(i * RidersEach + r)]->getRef();
                    a.registerEvent(Bor_EventQueryPedestalInfo::GetClassCRCStatic(), &l);
                    continue;
                }
                addComponent<AnimatedComponent>(a, animTpl);
                addComponent<StickToPolylinePhysComponent>(a, moverTpl);
                addComponent<Bor_GroundAIControllerComponent>(a, controllerTpl);
                for (u32 c = 0; c < a.getComponents().size(); ++c)
                    a.getComponents()[c]->onActorLoaded(Pickable::HotReloadType(0));
                trees.emplace_back(new BehaviorTree());
                trees.back()->init(&treeTpl, &a);
                auto* pedestal = static_cast<BenchPedestal*>(trees.back()->getRoot());
                // Set before onActivate(), because getPedestalPos() returns this point from the
                // first call on. One tree is added per pedestal in order, so trees[i] belongs to
                // pedestals[i].
                pedestal->top = top;
                pedestal->onActivate();
            }
            // Runs once all actors are placed. The update with a time step of zero lets each
            // phantom take up its position without moving anything before the first frame.
            for (PhantomComponent* p : phantoms) {
                p->onBecomeActive();
                p->Update(0.f);
            }
        }
        ~PedestalRow() {
            trees.clear();
            delete scene;
        }
        void frame() {
            for (int i = 0; i < Pedestals; ++i) {
                Actor& a = *pedestals[size_t(i)];
                if (bare) {
                    // The sweep at the top, each contact resolved.
                    const Vec2d top(f32(i) * 5.f, 1.f);
                    const PhysShapeCircle probe(0.5f);
                    PhysContactsContainer contacts;
                    // Start and end are the same point, so the sweep has no length and amounts to
                    // an overlap test at the top. A probe of 0.5 against rider circles of 0.3
                    // reaches 0.8, which takes in both riders.
                    world.collidePhantoms(top, top, a.getAngle(), &probe, a.getDepth(), 4, contacts);
                    for (const SCollidableContact& contact : contacts)
                        benchmark::DoNotOptimize(AIUtils::getActor(contact.m_owner));
                } else {
                    trees[size_t(i)]->update(1.f / 60.f);
                }
                // Each rider asks for the top and the riders.
                for (int r = 0; r < RidersEach; ++r) {
                    // A fresh event for each query, so the list of supported riders starts empty
                    // and does not pile up. onEvent() has filled it by the time it returns, so the
                    // size can be read at once. Both rows ask 20 such questions a frame.
                    Bor_EventQueryPedestalInfo info;
                    info.setSender(riders[size_t(i * RidersEach + r)]->getRef());
                    a.onEvent(&info);
                    benchmark::DoNotOptimize(info.m_supported.size());
                }
            }
        }
    };

    void runPedestals(benchmark::State& state, bool bare) {
        benchsupport::installCountingHooks();
        PedestalRow row(bare);
        for (int i = 0; i < 60; ++i)
            row.frame();
        // Taken after the 60 warm-up frames and outside the timed loop. If every pedestal has kept
        // both riders this is 10 * 2 = 20; a lower figure means the timed frames carry less than
        // intended. The bare row has no trees, so it reports no such counter.
        u32 carried = 0;
        for (const std::unique_ptr<BehaviorTree>& tree : row.trees)
            carried += static_cast<const BenchPedestal*>(tree->getRoot())->getRiderCount();
        benchsupport::s_allocations = 0;
        benchsupport::s_counting = true;
        for (auto _ : state)
            row.frame();
        benchsupport::s_counting = false;
        state.SetItemsProcessed(state.iterations() * Pedestals);
        state.counters["allocations"] = double(benchsupport::s_allocations);
        if (!bare)
            state.counters["riders"] = double(carried);
    }

    void BM_PedestalFriends(benchmark::State& state) { runPedestals(state, false); }
    BENCHMARK(BM_PedestalFriends)->Unit(benchmark::kMicrosecond);

    void BM_BarePedestalSweep(benchmark::State& state) { runPedestals(state, true); }
    BENCHMARK(BM_BarePedestalSweep)->Unit(benchmark::kMicrosecond);
    AIManager ai;
    FactionManager factions;
    StickToPolylinePhysComponent_Template moverTpl;
    AnimLightComponent_Template animTpl;
    PhantomComponent_Template phantomTpl;
    BehaviorTree_Template hitTpl;
    BehaviorTree_Template findTpl;
    std::vector<std::unique_ptr<Actor>> fighters;
    std::vector<std::unique_ptr<Actor>> others;
    std::vector<std::unique_ptr<BehaviorTree>> trees;
    std::unique_ptr<BehaviorTree> finder;
    PhysShapePolygon bareShape;
    AIManager::ActorList bareList;

    FightRow() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        // A 4 by 4 table with every relation at 0, then a single entry set: faction 2 towards
        // faction 3. Relations are directed, so 3 towards 2 stays 0. Fighters look for targets as
        // faction 2, which leaves faction 3 as the only one they have a relation with.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(4);
        for (u32 a = 0; a < 4; ++a)
            for (u32 b = 0; b < 4; ++b)
                rows[a].m_relations.push_back(0);
        rows[2].m_relations[3] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        factions.setRelations(rows);
        moverTpl.m_radius = 0.5f;
        phantomTpl.setShape(new PhysShapeCircle(0.3f));
        phantomTpl.m_collisionFilter = 4;
        auto* hit = Bor_BTActionHitTarget_Template::CreateNewObjectStatic();
        Bor_BTActionHitTarget_Template::AttackData attack;
        attack.m_anim = StringID("punch");
        hit->m_attacks.push_back(attack);
        hitTpl.m_root.m_node = hit;
        auto* find = Bor_BTActionFindAttackTarget_Template::CreateNewObjectStatic();
        find->m_targetFact = AttackTargetFact;
        find->m_range = 5.f;
        findTpl.m_root.m_node = find;
        // Each fighter 10 apart, an enemy 1.5 before it and a friend of no
        // faction 2.0 before it: both in its hit area.
        static const Vec2d area[] = {Vec2d(0.2f, 0.5f), Vec2d(3.f, 0.5f), Vec2d(3.f, -0.5f), Vec2d(0.2f, -0.5f)};
        for (int i = 0; i < Fighters; ++i) {
            // Fighter 2 stands at x = 20, its hit area spans 20.2 to 23, and its two targets are
            // at 21.5 and 22. The next fighter at 30 starts beyond that, so no area reaches a
            // neighbour's targets.
            const f32 x = f32(i) * 10.f;
            target(x + 1.5f, 3);
            target(x + 2.f, 0);
            fighters.emplace_back(new Actor());
            Actor& a = *fighters.back();
            a.setPos(Vec3d(x, 0.f, 0.f));
            addComponent<StickToPolylinePhysComponent>(a, moverTpl);
            addComponent<AnimLightComponent>(a, animTpl);
            for (u32 c = 0; c < a.getComponents().size(); ++c)
                a.getComponents()[c]->onActorLoaded(Pickable::HotReloadType(0));
            trees.emplace_back(new BehaviorTree());
            trees.back()->init(&hitTpl, &a);
            trees.back()->getBlackboard().setInternalFact<u32>(StringID(friendfacts::HitFaction), 2u);
            trees.back()->getRoot()->onActivate();
            // The marker carries its polygon in world space, so the local area is shifted by the
            // fighter's position. It is sent after the tree's root was activated, and no closing
            // marker follows, so the filling is not ended from here.
            Vec2d world[4];
            for (int k = 0; k < 4; ++k)
                world[k] = area[k] + Vec2d(x, 0.f);
            AnimPolylineEvent fill;
            fill.m_name = StringID(friendmarkers::QueueFillStart);
            fill.setPoints(world, 4);
            a.onEvent(&fill);
        }
        // Here the area stays local, because bareFrame() passes each fighter's position with the
        // shape. One shape thus serves all ten. The edges are built from the points, so
        // buildEdges() has to come after setPoints().
        bareShape.setPoints(area, 4);
        bareShape.buildEdges();
        // The search: 100 candidates 6 apart, only the last within range of
        // the searcher, so that every frame scans them all.
        for (int i = 0; i < Candidates; ++i)
            target(f32(-6 * (Candidates - 1 - i)) - 1000.f, 3, false);
        Actor* searcher = others.back().get();
        searcher->setPos(Vec3d(-1000.f + 2.f, 0.f, 0.f));
        finder.reset(new BehaviorTree());
        finder->init(&findTpl, searcher);
        finder->getBlackboard().setInternalFact<u32>(StringID(friendfacts::HitFaction), 2u);
    }
    // Adds an actor at x that the AI manager knows by faction. Without a body it gets no phantom,
    // so the sweeps have nothing of it to meet and only the search sees it. The actor is kept in
    // others, and its faction is set only if the manager returned data for it.
    void target(f32 x, u32 faction, bool body = true) {
        others.emplace_back(new Actor());
        Actor& a = *others.back();
        a.setPos(Vec3d(x, 0.f, 0.f));
        if (body) {
            PhantomComponent* p = addComponent<PhantomComponent>(a, phantomTpl);
            p->onActorLoaded(Pickable::HotReloadType(0));
            a.onBecomeActive();
            p->Update(0.f);
        }
        if (AIData* data = ai.addActor(ActorRef(a.getRef()), DepthRange(0.f)))
            data->m_faction = faction;
    }
    // Only the trees run: the movers are never updated here, so the fighters stay where the
    // constructor put them and each frame meets the same targets.
    void fightFrame() {
        for (std::unique_ptr<BehaviorTree>& tree : trees)
            tree->update(1.f / 60.f);
    }
    // Two overlap tests per fighter at its own position, one through checkEncroachment() and one
    // through collidePhantoms(), both given the same container. Nothing is filtered, grouped or
    // queued afterwards, which is the work the fighting row adds.
    void bareFrame() {
        for (std::unique_ptr<Actor>& a : fighters) {
            PhysContactsContainer contacts;
            const Vec2d p = a->get2DPos();
            world.checkEncroachment(p, p, 0.f, &bareShape, 2, 0.f, contacts);
            world.collidePhantoms(p, p, 0.f, &bareShape, 0.f, 30, contacts);
            benchmark::DoNotOptimize(contacts.size());
        }
    }
    // Removing the target found by the previous frame makes every call start without one. Only
    // decide() is called, so the node is timed for its search and never activated.
    void searchFrame() {
        finder->getBlackboard().removeFact(AttackTargetFact);
        finder->getRoot()->decide(1.f / 60.f);
    }
    // The list is a member and is cleared rather than made anew each frame. The layer queried also
    // holds the 20 targets placed before the fighters, which the search's node shares with this
    // row.
    void bareSearchFrame() {
        bareList.clear();
        ai.getActorsFromLayer(DepthRange(0.f), bareList);
        benchmark::DoNotOptimize(bareList.size());
    }
};

// All four fight benchmarks build the same full FightRow and differ only in the step they pass, so
// the layout of the world cannot explain a difference between them. The step is also what warms
// the row for 60 frames. The items argument sets the unit of the reported rate: fighters for the
// hit rows, candidates for the search rows.
template <class F>
void runFight(benchmark::State& state, F step, int items) {
    benchsupport::installCountingHooks();
    FightRow row;
    for (int i = 0; i < 60; ++i)
        step(row);
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (auto _ : state)
        step(row);
    benchsupport::s_counting = false;
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["allocations"] = double(benchsupport::s_allocations);
}

void BM_FightingFriends(benchmark::State& state) {
    runFight(
        state, [](FightRow& r) { r.fightFrame(); }, Fighters);
}
BENCHMARK(BM_FightingFriends)->Unit(benchmark::kMicrosecond);

void BM_BareHitSweeps(benchmark::State& state) {
    runFight(
        state, [](FightRow& r) { r.bareFrame(); }, Fighters);
}
BENCHMARK(BM_BareHitSweeps)->Unit(benchmark::kMicrosecond);

void BM_AttackTargetSearch(benchmark::State& state) {
    runFight(
        state, [](FightRow& r) { r.searchFrame(); }, Candidates);
}
BENCHMARK(BM_AttackTargetSearch)->Unit(benchmark::kMicrosecond);

void BM_BareLayerQuery(benchmark::State& state) {
    runFight(
        state, [](FightRow& r) { r.bareSearchFrame(); }, Candidates);
}
BENCHMARK(BM_BareLayerQuery)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
