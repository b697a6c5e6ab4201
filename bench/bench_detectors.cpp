// Detectors on warm frames. 200 phantom detectors (boxes of half-size 1)
// over 500 actor phantoms in one depth layer: each frame runs every
// detector's Update (its shape, its one swept query, its filters and list),
// set against the same 200 queries made as bare PhysWorld::collidePhantoms
// calls in the same run. 200 player detectors with four players: each frame
// runs every detector's Update, set against the bare box tests and
// collisions of the same shapes. 50 bounce triggers, each with four actors
// crossing in and out of its list every other frame: each frame runs every
// trigger's Update (the entries against the last frame's list, the bounces
// and the memories), set against a plain loop that diffs two
// std::vector<ActorRef> per trigger with std::find. A child launcher
// holding 20 waiting children disabled: its Update (each child's kept
// reference checked) set against the same hold with every child's path
// resolved every frame.
//
// Allocations are counted through the engine's memory hooks and the global
// operator new after a warm-up frame: the lists and the shapes have then
// reached their size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr int Phantoms = 500; // 25 x 20, two units apart
constexpr int Detectors = 200;

// Calling initPlayers in this constructor, where the object is already a BenchGame, means a
// virtual call made inside it reaches the override below and its limit of four.
class BenchGame : public GameManager {
public:
    BenchGame() { initPlayers(); }
    u32 getMaxPlayerCount() const override { return 4; }
};

// Members are destroyed in reverse order, so the id servers, world, managers and templates
// declared first outlive the actors below them. That matters because components keep working with
// templates passed by address. The phantoms vector holds plain pointers and frees nothing, which
// is why the destructor hands each phantom back to the world itself.
struct DetectorScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    // One shape serves all 500 phantoms by address. With radius 0.6 and centres two units apart,
    // neighbouring phantoms do not touch each other.
    PhysShapeCircle phantomShape{0.6f};
    PhantomDetectorComponent_Template phantomTemplate;
    PlayerDetectorComponent_Template playerTemplate;
    PlayerControllerComponent_Template controllerTemplate;
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<PhysPhantom*> phantoms;
    std::vector<std::unique_ptr<Actor>> zones;
    // Plain pointers to components attached to the actors in zones. They must not be used once
    // zones has been cleared.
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
            // Row by row: phantom 0 sits at (0, 0), phantom 26 at (2, 2) and phantom 499 at (48,
            // 38).
            info.m_pos = Vec2d(f32(i % 25) * 2.f, f32(i / 25) * 2.f);
            info.m_angle = 0.f;
            // Each phantom has its own owner actor, so one phantom stands for one actor in a
            // detector's list. The owners themselves are never positioned; only the phantom's
            // position is set.
            info.m_owner = owners.back()->getRef();
            info.m_shape = &phantomShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* p = world.allocPhantom(info);
            // Updating the box before insertion lets the phantom enter the world with bounds that
            // match its position and shape.
            p->updateAABB();
            world.insertPhantom(p, 0.f);
            phantoms.push_back(p);
        }
    }
    ~DetectorScene() {
        // Tear down from users to used: the pointers, the detector actors, the player actors, then
        // the game. The phantoms go last, while the world is still alive to take them back.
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
        // The cast is unchecked, so C has to be the type that this template's createComponent
        // makes. The template and the owning actor are both set before onActorLoaded, so the
        // component can rely on them while loading. The template is passed by address and must
        // outlive the component, hence the templates are scene members.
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
            // The steps 7 and 11 scatter the detectors without repeating a place within 200. Both
            // coordinates have the parity of i. For even i the box is centred on a phantom and
            // reaches only that one: the next centre is 2 away, 1 beyond the edge, more than the
            // radius 0.6. For odd i it is centred between four and touches them all: detector 1 at
            // (7, 11) spans 6 to 8 by 10 to 12, with a phantom centre on each corner.
            zones.back()->set2DPos(Vec2d(f32((i * 7) % 48), f32((i * 11) % 38)));
            detectors.push_back(load<C>(zones.back().get(), tpl));
        }
    }
    // Four active players spread over the field.
    void makePlayers() {
        // The game exists only in scenes that call this, so the phantom benchmarks run without
        // one.
        game.reset(new BenchGame());
        for (u32 i = 0; i < 4; ++i) {
            players.emplace_back(new Actor());
            Actor* a = players.back().get();
            // The players stand at x = 7, 17, 27 and 37 on the line y = 11. Player 0 is therefore
            // exactly at the centre of detector 1, while many other detectors have no player near.
            a->set2DPos(Vec2d(7.f + 10.f * f32(i), 11.f));
            load<PlayerControllerComponent>(a, controllerTemplate);
            Player* p = game->getPlayer(i);
            // The actor is registered for the player's current game mode first, then made the
            // current actor, and the player is switched on last, once it has an actor to be found
            // by.
            p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
            p->setCurrentActor(a->getRef());
            p->setActive(1);
        }
    }
    // The step is a constant 1/60 s and nothing here moves an actor or a phantom, so each frame
    // repeats the same queries and timings stay comparable.
    void frame() {
        for (ShapeDetectorComponent* d : detectors)
            d->Update(1.f / 60.f);
    }
    // Reads position and shape from the detectors, so callers run frame() once beforehand to have
    // the state an Update leaves. Start and end position are the same, which makes each sweep zero
    // length. The container is new for each query, so its size counts that query's contacts alone.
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
            // The detector's own sweep is prepared once and reused for the four players, even when
            // none of them passes the box test below.
            PhysSweepInfo ownSweep;
            PhysCollisionSolver::calculateSweepInfo(d->getShapePosition(), d->getShapePosition(), 0.f,
                                                    d->getCurrentShape(), ownSweep);
            for (const auto& p : players) {
                const Vec2d pos = p->get2DPos();
                AABB box;
                controllerTemplate.m_phantomShape->calculateAABB(pos, pos, 0.f, box);
                // The cheap box test spares most pairs the collision. Player 0's box spans 6.5 to
                // 7.5 in x and detector 0's spans -1 to 1, so that pair stops here, while detector
                // 1 goes on to the solver.
                if (!box.checkOverlap(own))
                    continue;
                PhysSweepInfo sweep;
                PhysCollisionSolver::calculateSweepInfo(pos, pos, 0.f, controllerTemplate.m_phantomShape, sweep);
                PhysContactsContainer found;
                // Adds one per colliding pair, however many contacts the solver writes;
                // bareQueries adds up the contacts themselves.
                contacts += PhysCollisionSolver::collide(sweep, ownSweep, found) ? 1u : 0u;
            }
        }
        return contacts;
    }
};

// Sums the lists left by the latest frame. It is called after the timed loop, so it costs the
// measurement nothing.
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
    // The warm-up frame runs before the counter is cleared and switched on, so building the scene
    // and the first growth of lists and shapes are left out of the count.
    s.frame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        ++frames;
    }
    s_counting = false;
    // The total is divided by the frames run, so a single allocation in a long run shows as a
    // small fraction, not as zero.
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
    // Players come before the warm-up frame, so that frame already fills the lists. The
    // constructor's 500 phantoms are in the world here too.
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

// 50 bounce triggers with four actors each, inside on even frames and
// outside on odd ones.
constexpr int BounceTriggers = 50;
constexpr int CrossingActors = 4;

// The detectors are only carriers of lists here: fillLists writes the lists directly and no
// detector is updated, so the measured work is that of the triggers plus the filling.
struct BounceScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    ShapeDetectorComponent_Template detectorTemplate;
    Bor_TriggerBounceComponent_Template bounceTemplate;
    std::vector<std::unique_ptr<Actor>> triggers;
    std::vector<std::unique_ptr<Actor>> crossers;
    std::vector<ShapeDetectorComponent*> detectors;
    std::vector<Bor_TriggerBounceComponent*> bouncers;
    u64 frameIndex = 0;

    BounceScene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        detectorTemplate.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
        // This scene creates no AIManager, so the triggers are told not to register in one.
        bounceTemplate.m_registerInAIManager = 0;
        for (int i = 0; i < BounceTriggers; ++i) {
            triggers.emplace_back(new Actor());
            Actor* t = triggers.back().get();
            t->set2DPos(Vec2d(f32(i) * 4.f, 0.f));
            // The detector is loaded first, so it is already on the actor when the bounce
            // component loads.
            detectors.push_back(load<ShapeDetectorComponent>(t, detectorTemplate));
            bouncers.push_back(load<Bor_TriggerBounceComponent>(t, bounceTemplate));
            // No scene drives these actors, so activation is called by hand.
            bouncers.back()->onBecomeActive();
            for (int j = 0; j < CrossingActors; ++j) {
                crossers.emplace_back(new Actor());
                // All four stand within their own trigger's box: trigger 2 at x = 8 gets actors at
                // 8, 8.2, 8.4 and 8.6, each at y = 0.5.
                crossers.back()->set2DPos(Vec2d(f32(i) * 4.f + 0.2f * f32(j), 0.5f));
            }
        }
    }
    ~BounceScene() {
        // Without these explicit calls the crossers, declared after the triggers, would be
        // destroyed first. This order removes the triggers while the actors named in their lists
        // still exist.
        bouncers.clear();
        detectors.clear();
        triggers.clear();
        crossers.clear();
    }
    template <class C, class T>
    C* load(Actor* a, const T& tpl) {
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    // The detectors' lists as the frame gives them.
    void fillLists() {
        const bool inside = (frameIndex++ % 2) == 0;
        for (int i = 0; i < BounceTriggers; ++i) {
            DetectedActorList& list = detectors[size_t(i)]->getActorsInside();
            list.clear();
            // The crossers lie in one flat array, four per trigger: trigger 3 takes indices 12 to
            // 15. On outside frames the list just stays empty.
            if (inside)
                for (int j = 0; j < CrossingActors; ++j)
                    list.push_back(ActorRef(crossers[size_t(i * CrossingActors + j)].get()));
        }
    }
    void frame() {
        fillLists();
        for (Bor_TriggerBounceComponent* b : bouncers)
            b->Update(1.f / 60.f);
    }
    u32 bounces() const {
        u32 n = 0;
        for (const Bor_TriggerBounceComponent* b : bouncers)
            n += b->getBounceCount();
        return n;
    }
};

void BM_BounceTriggers_50With4Crossing(benchmark::State& state) {
    installCountingHooks();
    BounceScene s;
    // Four frames are two full cycles of entering and leaving. They leave frameIndex at 4, so the
    // first timed frame is again an inside one.
    for (int i = 0; i < 4; ++i)
        s.frame();
    // Bounce counts accumulate from the start, so the warm-up's share is remembered and subtracted
    // from the result.
    const u32 before = s.bounces();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["bounces_per_frame"] = frames ? double(s.bounces() - before) / double(frames) : 0.0;
}
BENCHMARK(BM_BounceTriggers_50With4Crossing)->Unit(benchmark::kMicrosecond);

// The same entries found by a plain loop: per trigger, the detector's list
// against the last frame's copy in a std::vector, with std::find.
void BM_PlainListDiff_50With4Crossing(benchmark::State& state) {
    BounceScene s;
    std::vector<std::vector<ActorRef>> previous(BounceTriggers);
    u64 entries = 0, frames = 0;
    for (auto _ : state) {
        // Filling the lists is timed here as it is in the trigger benchmark, so both sides carry
        // the same extra cost.
        s.fillLists();
        for (int i = 0; i < BounceTriggers; ++i) {
            const DetectedActorList& list = s.detectors[size_t(i)]->getActorsInside();
            std::vector<ActorRef>& prev = previous[size_t(i)];
            for (u32 k = 0; k < list.size(); ++k)
                if (std::find(prev.begin(), prev.end(), list[k]) == prev.end())
                    ++entries;
            // The copy is replaced only after the comparison; done earlier, each actor would be
            // found and no entry counted. An outside frame stores an empty list, so the next
            // inside frame counts all four again.
            prev.assign(list.data(), list.data() + list.size());
        }
        benchmark::DoNotOptimize(entries);
        ++frames;
    }
    // An inside frame gives 50 x 4 = 200 entries and an outside frame none, so an even number of
    // frames averages 100; a single frame reports 200.
    state.counters["entries_per_frame"] = frames ? double(entries) / double(frames) : 0.0;
}
BENCHMARK(BM_PlainListDiff_50With4Crossing)->Unit(benchmark::kMicrosecond);

// A launcher and its 20 waiting children in one scene, the children named
// "child_N" and linked by those names.
constexpr int WaitingChildren = 20;

// Answers yes to a child launch query and ignores other events, for which the cast gives null. It
// keeps no state, so one instance serves all the children.
class AcceptLaunch final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryChildLaunch>(e))
            q->m_value = 1;
    }
};

struct LaunchScene {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Scene scene;
    AcceptLaunch accept;
    LinkComponent_Template linkTemplate;
    Bor_ChildLaunchComponent_Template launchTemplate;
    std::vector<std::unique_ptr<Actor>> owned;
    Actor* launcherActor = nullptr;
    Bor_ChildLaunchComponent* launcher = nullptr;
    LinkComponent* links = nullptr;

    Actor* named(const char* name) {
        owned.emplace_back(new Actor());
        Actor* a = owned.back().get();
        // The name is what the links refer to, so it is set before the actor is registered with
        // the scene.
        a->setUserFriendly(String8(name));
        scene.registerPickable(a);
        return a;
    }
    LaunchScene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        scene.setActive(1);
        launcherActor = named("launcher");
        links = LinkComponent::CreateNewObjectStatic();
        for (int i = 0; i < WaitingChildren; ++i) {
            char name[16];
            std::snprintf(name, sizeof(name), "child_%d", i);
            Actor* child = named(name);
            child->registerEvent(Bor_EventQueryChildLaunch::GetClassCRCStatic(), &accept);
            // The path is the bare child name, so it is resolved relative to the launcher's place
            // in the same scene.
            links->getChildren().push_back(ChildEntry(ObjectPath(name)));
        }
        // Flushing takes the pending actors into the scene before any component loads, so the
        // children can be found by path from then on.
        scene.flushPending(0);
        // The link component is attached and loaded with its child list complete before the
        // launcher component is created, since the launcher takes its children from the links.
        launcherActor->addComponent(links);
        links->setTemplate(&linkTemplate);
        links->onActorLoaded(Pickable::HotReloadType(0));
        launcher = static_cast<Bor_ChildLaunchComponent*>(launchTemplate.createComponent());
        launcher->setTemplate(&launchTemplate);
        launcherActor->addComponent(launcher);
        launcher->onActorLoaded(Pickable::HotReloadType(0));
        launcher->onBecomeActive();
    }
    ~LaunchScene() {
        // The scene must let go of the actors before they are deleted: they are unregistered, the
        // pending removals are flushed, and only then does clearing owned free them.
        for (auto& a : owned)
            scene.unregisterPickable(a.get(), 0);
        scene.flushPending(0);
        owned.clear();
    }
};

void BM_LauncherHold_20WaitingKeptReferences(benchmark::State& state) {
    installCountingHooks();
    LaunchScene s;
    // One untimed Update first, so work done only on the first pass falls outside both the timing
    // and the allocation count.
    s.launcher->Update(1.f / 60.f);
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.launcher->Update(1.f / 60.f);
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    // Shows how many children were still held at the end; it stays at 20 as long as none has been
    // launched.
    state.counters["waiting"] = double(s.launcher->getChildCount() - s.launcher->getLaunchedCount());
}
BENCHMARK(BM_LauncherHold_20WaitingKeptReferences)->Unit(benchmark::kMicrosecond);

// The same hold resolving every waiting child's path every frame.
void BM_LauncherHold_20WaitingResolvedEveryFrame(benchmark::State& state) {
    LaunchScene s;
    u64 held = 0;
    for (auto _ : state) {
        for (const ChildEntry& child : s.links->getChildren()) {
            // The launcher's actor serves only as the starting point of the path; the launcher
            // component itself is not updated in this benchmark.
            Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(s.launcherActor, child.getPath());
            // A path that finds nothing is skipped, and the type is checked because the cast to
            // Actor below is unchecked.
            if (object && object->getObjectType() == BaseObject::eActor) {
                static_cast<Actor*>(object)->disable();
                ++held;
            }
        }
        benchmark::DoNotOptimize(held);
    }
    // Gives 20 when each child's path resolves to an actor; a lower value means that some paths
    // did not.
    state.counters["held_per_frame"] = double(held) / double(state.iterations());
}
BENCHMARK(BM_LauncherHold_20WaitingResolvedEveryFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
