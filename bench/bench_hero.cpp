// The hero's frame: four heroes with the real mover on a 200-edge floor in
// the physics world, in us per hero frame of the controller alone (the
// mover's own update is left out), beside the region and wind queries that
// frame makes, issued alone in the same run. Goal: the controller's frame
// within 2x of its queries; no allocation per warm frame. Then the
// tornado: the release state's frame beside the two sweeps it makes; then
// four dead souls: the soul's frame beside its camera-box query; then the
// hold search of four heroes falling past a row of ledge corners beside its
// two queries (goal: within 2x), the wall-slide search of four heroes
// beside a wall beside its contact scan and edge resolution (goal: within
// 2x), four heroes gliding (goal: 0 allocations per warm frame) and four
// climbing lianas beside the owner event each climbing frame sends, and a
// support carrying two passengers beside his head's phantom query and their
// sweeps; then the power-up displays: four heroes' heart and ten-particle
// gauge beside the same follow smoothings and manual-particle updates
// issued alone; then four heroes swimming under water in a 40-edge pool
// with the dive: the swim frame (its data refresh and its physics) beside
// the swim-data query issued alone (goal: within 2x; no allocation per warm
// frame), and four heroes swinging on a rope (goal: no allocation per warm
// frame); last, four heroes pressed together under the camera limits: their
// controller frame (soft collisions and the limits) beside the players
// query and the camera box queries it makes, issued alone (goal: within 2x;
// no allocation per warm frame); and four heroes flying through a star
// gate on a 20-point path beside the spline point and the two wobble noise
// values a star-gate frame may ask, issued alone (goal: within 1.5x; no
// allocation per warm frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_CameraEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "game/player/Bor_HeartShield.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_SuperPunchGauge.h"
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "game/player/states/Bor_PCStateStargate.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/MemoryDisc.h"
#include "support/StartupManagers.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Heroes = 4;
constexpr u32 Edges = 200;
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 Half = 100.f; // the floor runs from -Half to Half

struct Hero {
    Actor* actor = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    Bor_PlayerControllerComponent* controller = nullptr;
};

// A hero's actor at pos with the mover, then the controller, both loaded.
// Given a ground, the mover stands on that edge before the controller loads.
Hero makeHero(StickToPolylinePhysComponent_Template& moverTpl, Bor_PlayerControllerComponent_Template& heroTpl,
              const Vec3d& pos, PolyLine* ground = nullptr, u32 edge = 0) {
    Hero h;
    h.actor = new Actor();
    h.actor->setPos(pos);
    h.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    h.actor->onBecomeActive();
    h.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*h.actor, moverTpl);
    if (ground)
        h.mover->forceStickOnEdge(ground, &ground->getEdgeAt(edge), edge);
    h.controller = zoktest::addLoadedComponent<Bor_PlayerControllerComponent>(*h.actor, heroTpl);
    return h;
}

struct HeroLevel {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    AIManager ai;
    RegionsManager regions;
    Scene scene;
    StickToPolylinePhysComponent_Template moverTpl;
    Bor_PlayerControllerComponent_Template heroTpl;
    std::unique_ptr<PolyLine> floor;
    std::vector<Hero> heroes;

    HeroLevel() {
        EventManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        scene.setActive(1);
        floor.reset(new PolyLine());
        for (u32 i = 0; i <= Edges; ++i)
            floor->addPoint(Vec2d(-Half + f32(i) * (2.f * Half / f32(Edges)), 0.f));
        floor->forceRecomputeData();
        floor->onAddedToScene(&scene);
        floor->registerPhysic();
        world.update(Dt);
        // The floor is also a region of the layer (of a type the hero does
        // not act on): every hero's region query tests it.
        regions.addRegion(floor->getRef(), StringID("Floor"), DepthRange(0.f));
        for (u32 n = 0; n < Heroes; ++n)
            heroes.push_back(makeHero(moverTpl, heroTpl, Vec3d(-20.f + f32(n) * 10.f, 1.f, 0.f)));
    }
    ~HeroLevel() {
        for (Hero& h : heroes)
            delete h.actor;
        floor.reset();
        EventManager::destroy();
    }
    // The mover's step, which the measured frame leaves out.
    void settle() {
        for (Hero& h : heroes)
            h.mover->Update(Dt);
        world.update(Dt);
    }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
};

HeroLevel& level() {
    static HeroLevel* s = [] {
        HeroLevel* made = new HeroLevel();
        for (int i = 0; i < 60; ++i) {
            made->settle();
            made->frame();
        }
        return made;
    }();
    return *s;
}

void BM_HeroFrame(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["stuck"] = double(l.heroes[0].mover->isStuck() ? 1 : 0);
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond);

// The manual-time loop of the cases whose movers step between the measured
// frames: only `frame` is timed and counted; `between` runs after it, untimed.
// Answers the allocations counted over the run.
template <class Frame, class Between>
u64 timeFramesOnly(benchmark::State& state, Frame frame, Between between) {
    installCountingHooks();
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        s_counting = false;
        allocations += s_allocations;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        between();
    }
    return allocations;
}

// The region and wind queries of those heroes, alone.
void runQueries(benchmark::State& state, HeroLevel& l, const std::vector<Hero>& heroes) {
    AIUtils::PolylineRegionList regions;
    PhysActorForcesContainer wind;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Hero& h : heroes) {
            const Vec3d& p = h.actor->getPos();
            AIUtils::getPolylineRegions(DepthRange(p.z), Vec2d(p.x, p.y), regions);
            wind.clear();
            l.world.getWindForces(Vec2d(p.x, p.y), h.mover->getSpeed(), p.z, wind);
            benchmark::DoNotOptimize(regions);
            benchmark::DoNotOptimize(wind);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * heroes.size());
    state.counters["allocations"] = double(s_allocations);
}

// The same heroes' region and wind queries, alone.
void BM_HeroQueries(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    runQueries(state, l, l.heroes);
}
BENCHMARK(BM_HeroQueries)->Unit(benchmark::kMicrosecond);

// Four heroes walking and four sprinting on the same floor, each with its
// stick held right (and the sprint input for the second four): the ground
// locomotion, the path-block scan of the mover's contacts and the corner
// pose run in every frame. Their speeds come from 60 warm frames with the
// mover; the measured frame again leaves the mover out.
struct GroundHeroes {
    std::vector<Hero> heroes;

    explicit GroundHeroes(HeroLevel& l) {
        for (u32 n = 0; n < 2 * Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(-90.f + f32(n) * 4.f, 1.f, 0.f), l.floor.get(), n);
            h.controller->m_wasOnEdge = 1;
            heroes.push_back(h);
        }
        for (int i = 0; i < 60; ++i) {
            frame();
            for (Hero& h : heroes)
                h.mover->Update(Dt);
            l.world.update(Dt);
        }
    }
    ~GroundHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    void frame() {
        for (u32 n = 0; n < heroes.size(); ++n) {
            Bor_PlayerControllerComponent* c = heroes[n].controller;
            c->m_inputMoveX = 1.f;
            c->m_inputSprintHeld = n >= Heroes ? 1u : 0u;
            c->Update(Dt);
        }
    }
};

GroundHeroes& groundHeroes() {
    static GroundHeroes* s = new GroundHeroes(level());
    return *s;
}

void BM_HeroGroundFrame(benchmark::State& state) {
    installCountingHooks();
    GroundHeroes& g = groundHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        g.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * g.heroes.size());
    state.counters["allocations"] = double(s_allocations);
    u32 sprinting = 0, walking = 0;
    for (const Hero& h : g.heroes) {
        sprinting += (h.controller->m_moveFlags & Bor_PlayerControllerComponent::MoveFlag_Sprinting) ? 1u : 0u;
        walking += h.mover->getSpeed().x > 1.f ? 1u : 0u;
    }
    state.counters["sprinting"] = double(sprinting);
    state.counters["moving"] = double(walking);
}
BENCHMARK(BM_HeroGroundFrame)->Unit(benchmark::kMicrosecond);

// The region and wind queries of those eight heroes, alone.
void BM_HeroGroundQueries(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    runQueries(state, l, groundHeroes().heroes);
}
BENCHMARK(BM_HeroGroundQueries)->Unit(benchmark::kMicrosecond);

// --- the hero's events and animation inputs ----------------------------------
//
// The frame's usual events (a stick update, a physics update and an
// animation marker) through the hero's dispatch; an event that matches no
// row; the 70 class tests of such an event issued alone; and the animation
// input update of four heroes beside 35 plain writes into an input array.
// Goals: an unmatched event within 1.5x of the 70 tests, the stick and
// physics updates within a fifth of them, the input update within 2x of the
// plain writes; no allocation per warm frame.

void BM_HeroFrameEvents(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    Bor_PlayerControllerComponent* c = l.heroes[0].controller;
    EventStickOnPolylineUpdate stick;
    EventPhysicsUpdated physics;
    AnimGameplayEvent marker;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        c->internalOnEvent(&stick);
        c->internalOnEvent(&physics);
        c->internalOnEvent(&marker);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroFrameEvents);

void BM_HeroStickAndPhysicsEvents(benchmark::State& state) {
    HeroLevel& l = level();
    Bor_PlayerControllerComponent* c = l.heroes[0].controller;
    EventStickOnPolylineUpdate stick;
    EventPhysicsUpdated physics;
    for (auto _ : state) {
        c->internalOnEvent(&stick);
        c->internalOnEvent(&physics);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HeroStickAndPhysicsEvents);

void BM_HeroUnmatchedEvent(benchmark::State& state) {
    HeroLevel& l = level();
    Bor_PlayerControllerComponent* c = l.heroes[0].controller;
    Bor_EventQueryHitType unmatched;
    for (auto _ : state)
        benchmark::DoNotOptimize(c->internalOnEvent(&unmatched));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroUnmatchedEvent);

void BM_HeroSeventyClassTests(benchmark::State& state) {
    u32 count = 0;
    const u32* classes = Bor_PlayerControllerComponent::actorEventClasses(count);
    Bor_EventQueryHitType unmatched;
    const Event* e = &unmatched;
    for (auto _ : state) {
        u32 hits = 0;
        for (u32 i = 0; i < 70 && i < count; ++i)
            hits += e->IsClassCRC(classes[i]) ? 1u : 0u;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroSeventyClassTests);

struct AnimHeroes {
    std::vector<Hero> heroes;
    std::vector<AnimatedComponent*> anims;

    explicit AnimHeroes(HeroLevel& l) {
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h;
            h.actor = new Actor();
            h.actor->setPos(Vec3d(30.f + f32(n) * 4.f, 3.f, 0.f));
            h.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*h.actor, l.moverTpl);
            AnimatedComponent* anim = new AnimatedComponent();
            for (u32 i = 0; i < Bor_PlayerInputIds::AnimInputCount; ++i)
                anim->getInputs().push_back(Input(StringID(Bor_PlayerInputIds::AnimInputNames[i]), InputType_F32));
            h.actor->addComponent(anim);
            h.controller = zoktest::addLoadedComponent<Bor_PlayerControllerComponent>(*h.actor, l.heroTpl);
            h.controller->onResourceReady();
            h.mover->setSpeed(Vec2d(2.f, 1.f));
            heroes.push_back(h);
            anims.push_back(anim);
        }
    }
};

AnimHeroes& animHeroes() {
    static AnimHeroes* s = new AnimHeroes(level());
    return *s;
}

void BM_HeroAnimInputs(benchmark::State& state) {
    installCountingHooks();
    AnimHeroes& a = animHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (Hero& h : a.heroes)
            h.controller->updateAnimInput();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * a.heroes.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroAnimInputs);

// 35 writes into each of four input arrays, the indices known.
void BM_HeroPlainInputWrites(benchmark::State& state) {
    AnimHeroes& a = animHeroes();
    f32 v = 0.f;
    for (auto _ : state) {
        for (AnimatedComponent* anim : a.anims) {
            SafeArray<Input>& inputs = anim->getInputs();
            for (u32 i = 0; i < 35; ++i)
                inputs[i].setFromF32(v + f32(i));
        }
        v += 1.f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * a.anims.size());
}
BENCHMARK(BM_HeroPlainInputWrites);
// Four heroes jumping again and again on the same floor: each presses the
// jump whenever it stands idle, so the frames run the take-off, the jump
// state's rise with its sustain and apex lift, the fall and the landing,
// with the air steering and the wall-jump probe of the air states. The
// mover steps between the frames, as in play; only the controllers'
// frames are timed (manual time).
struct JumpingHeroes {
    std::vector<Hero> heroes;
    HeroLevel& level;
    u32 takeOffs = 0;

    explicit JumpingHeroes(HeroLevel& l) : level(l) {
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h =
                makeHero(l.moverTpl, l.heroTpl, Vec3d(40.f + f32(n) * 10.f, 1.f, 0.f), l.floor.get(), 140 + 10 * n);
            h.controller->m_wasOnEdge = 1;
            heroes.push_back(h);
        }
        for (int i = 0; i < 240; ++i) {
            frame();
            step();
        }
    }
    ~JumpingHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    void frame() {
        for (Hero& h : heroes) {
            Bor_PlayerControllerComponent* c = h.controller;
            const bool idle = c->getCurrentState() == &c->m_stateIdle;
            c->m_inputJumpPressed = idle ? 1u : 0u;
            c->m_inputJumpHeld = idle ? 0u : 1u;
            c->Update(Dt);
            takeOffs += idle && c->getCurrentState() == &c->m_stateJump ? 1u : 0u;
        }
    }
    void step() {
        for (Hero& h : heroes)
            h.mover->Update(Dt);
        level.world.update(Dt);
    }
};

JumpingHeroes& jumpingHeroes() {
    static JumpingHeroes* s = new JumpingHeroes(level());
    return *s;
}

void BM_HeroJumpFrame(benchmark::State& state) {
    JumpingHeroes& j = jumpingHeroes();
    j.takeOffs = 0;
    u32 airborne = 0, frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&] { j.frame(); },
        [&] {
            for (const Hero& h : j.heroes)
                airborne += h.mover->isStuck() ? 0u : 1u;
            ++frames;
            j.step();
        });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["take-offs"] = double(j.takeOffs);
    state.counters["airborne share"] = frames ? double(airborne) / double(frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroJumpFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What an airborne hero asks of the world in a frame: the region and wind
// queries, and the wall-jump probe (an encroachment query of its circle).
void BM_HeroJumpQueries(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    JumpingHeroes& j = jumpingHeroes();
    AIUtils::PolylineRegionList regions;
    PhysActorForcesContainer wind;
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Hero& h : j.heroes) {
            const Vec3d& p = h.actor->getPos();
            AIUtils::getPolylineRegions(DepthRange(p.z), Vec2d(p.x, p.y), regions);
            wind.clear();
            l.world.getWindForces(Vec2d(p.x, p.y), h.mover->getSpeed(), p.z, wind);
            contacts.clear();
            const PhysShapeCircle probe(l.heroTpl.m_wallJumpProbeRadius + h.mover->getRadius());
            l.world.checkEncroachment(Vec2d(p.x, p.y), Vec2d(p.x, p.y), 0.f, &probe, CollisionGroup_Environment, p.z,
                                      contacts);
            benchmark::DoNotOptimize(regions);
            benchmark::DoNotOptimize(wind);
            benchmark::DoNotOptimize(contacts);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroJumpQueries)->Unit(benchmark::kMicrosecond);

// --- the tornado ---------------------------------------------------------------------------------

// Four heroes in the spinning dash, a permanent hit, carried at the dash's
// speed through a row of ten target posts (polylines owned by actors) on the
// floor left of the others, and brought back to the row's start when past
// it. The release state's frame (the queue filled from both sweeps, then
// filtered, grouped and sorted, the memory aged and the hits released) is
// timed beside the two sweeps it makes, issued alone with the same polygon.
constexpr u32 Targets = 10;
constexpr f32 RowStart = -96.f;
constexpr f32 RowEnd = -70.f;

struct TornadoHeroes {
    HeroLevel& level;
    std::vector<Hero> heroes;
    std::vector<std::unique_ptr<PolyLine>> posts;
    std::vector<Actor*> owners;
    u64 hitsReceived = 0;

    struct Counter final : IEventListener {
        u64* hits = nullptr;
        void onEvent(Event* e) override {
            if (DynamicCast<PunchStim>(e))
                ++*hits;
        }
    } counter;

    explicit TornadoHeroes(HeroLevel& l) : level(l) {
        if (!StimsManager::instance())
            StimsManager::createSingleton();
        counter.hits = &hitsReceived;
        for (u32 t = 0; t < Targets; ++t) {
            const f32 x = RowStart + 4.f + 2.f * f32(t);
            Actor* owner = new Actor();
            owner->registerEvent(PunchStim::GetClassCRCStatic(), &counter);
            owners.push_back(owner);
            posts.emplace_back(new PolyLine());
            posts.back()->addPoint(Vec2d(x, 0.1f));
            posts.back()->addPoint(Vec2d(x, 1.5f));
            posts.back()->forceRecomputeData();
            posts.back()->setOwnerActor(owner);
            posts.back()->onAddedToScene(&l.scene);
            posts.back()->registerPhysic();
        }
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(RowStart + 1.5f * f32(n), 0.5f, 0.f), l.floor.get(), 2 + n);
            h.actor->setWorldInitialScale(Vec2d(1.f, 1.f));
            h.controller->setCurrentPunch(Bor_PlayerControllerComponent::Punch_Tornado, 1);
            h.controller->changeState(&h.controller->m_stateHitRelease);
            StateHitRelease& s = h.controller->m_stateHitRelease;
            s.m_permanentHit = true;
            // The dash's box: around the hero, half a unit ahead and behind.
            const Vec2d p = h.actor->get2DPos();
            const Vec2d pts[4] = {p + Vec2d(-0.6f, -0.3f), p + Vec2d(-0.6f, 0.8f), p + Vec2d(0.6f, 0.8f),
                                  p + Vec2d(0.6f, -0.3f)};
            s.calculateHitShapeFromPolyLine(pts, 4);
            heroes.push_back(h);
        }
        l.world.update(Dt);
        for (int i = 0; i < 240; ++i)
            frame();
    }
    ~TornadoHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
        posts.clear();
        for (Actor* a : owners)
            delete a;
    }
    // On along the row at the dash's speed, back to its start past its end.
    void move() {
        for (Hero& h : heroes) {
            Vec3d p = h.actor->getPos();
            p.x += level.heroTpl.m_tornadoSpeed * Dt;
            if (p.x > RowEnd)
                p.x = RowStart;
            h.actor->setPos(p);
        }
    }
    void frame() {
        for (Hero& h : heroes) {
            StateHitRelease& s = h.controller->m_stateHitRelease;
            s.m_hitQueue.clear();
            s.fillHitQueue(0, Vec2d(1.f, 0.f));
            s.release();
            s.updateMemorizedHits(Dt);
        }
    }
};

TornadoHeroes& tornadoHeroes() {
    static TornadoHeroes* s = new TornadoHeroes(level());
    return *s;
}

void BM_HeroTornadoFrame(benchmark::State& state) {
    TornadoHeroes& t = tornadoHeroes();
    const u64 hitsBefore = t.hitsReceived;
    const u64 allocations = timeFramesOnly(
        state, [&] { t.frame(); }, [&] { t.move(); });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["hits per frame"] =
        state.iterations() ? double(t.hitsReceived - hitsBefore) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_HeroTornadoFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The two sweeps of that frame alone: the solid and the phantom one.
void BM_HeroTornadoSweeps(benchmark::State& state) {
    installCountingHooks();
    HeroLevel& l = level();
    TornadoHeroes& t = tornadoHeroes();
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Hero& h : t.heroes) {
            const StateHitRelease& s = h.controller->m_stateHitRelease;
            const Vec2d p = h.actor->get2DPos();
            contacts.clear();
            l.world.checkEncroachment(p, p, h.actor->getAngle(), &s.m_hitShape, ECollisionFilter(2),
                                      h.actor->getDepth(), contacts);
            l.world.collidePhantoms(p, p, h.actor->getAngle(), &s.m_hitShape, h.actor->getDepth(), ECollisionFilter(30),
                                    contacts);
            benchmark::DoNotOptimize(contacts);
        }
        s_counting = false;
        t.move();
        s_counting = true;
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroTornadoSweeps)->Unit(benchmark::kMicrosecond);

// Four more heroes, dead souls above the floor, each steered round a circle
// of its own (the stick turns a little every frame) inside a camera's view;
// the soul's frame (its soft collisions, steering, spring and tilt) beside
// the camera-box query it makes, issued alone.
struct SoulHeroes {
    CameraControllerManager cameras;
    std::vector<Hero> heroes;
    f32 phase = 0.f;

    SoulHeroes() {
        HeroLevel& l = level();
        cameras.setCameraView(Vec3d(0.f, 5.f, 13.f), 1.f, Vec3d(1.f, 0.f, 0.f));
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(-6.f + f32(n) * 4.f, 5.f, 0.f));
            h.controller->changeState(&h.controller->m_stateDeadSoul);
            heroes.push_back(h);
        }
    }
    ~SoulHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    // The sticks turned, and the movers' step (left out of the measure).
    void steer() {
        phase += 0.05f;
        for (u32 n = 0; n < heroes.size(); ++n) {
            const f32 a = phase + f32(n);
            heroes[n].controller->m_inputMoveX = std::cos(a);
            heroes[n].controller->m_inputMoveY = std::sin(a);
        }
    }
    void settle() {
        for (Hero& h : heroes)
            h.mover->Update(Dt);
    }
};

SoulHeroes& soulHeroes() {
    static SoulHeroes* s = [] {
        SoulHeroes* made = new SoulHeroes();
        for (int i = 0; i < 60; ++i) {
            made->steer();
            for (Hero& h : made->heroes)
                h.controller->m_stateDeadSoul.update(Dt);
            made->settle();
        }
        return made;
    }();
    return *s;
}

void BM_HeroDeadSoulFrame(benchmark::State& state) {
    installCountingHooks();
    SoulHeroes& souls = soulHeroes();
    s_allocations = 0;
    for (auto _ : state) {
        souls.steer();
        // Manual time: the movers' step between frames is left out without
        // the pause and resume, whose own cost would outweigh the frame.
        const auto start = std::chrono::steady_clock::now();
        s_counting = true;
        for (Hero& h : souls.heroes)
            h.controller->m_stateDeadSoul.update(Dt);
        s_counting = false;
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        souls.settle();
    }
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroDeadSoulFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The camera-box query of that frame alone, once per soul.
void BM_HeroDeadSoulCameraBox(benchmark::State& state) {
    SoulHeroes& souls = soulHeroes();
    for (auto _ : state)
        for (const Hero& h : souls.heroes) {
            AABB box;
            benchmark::DoNotOptimize(souls.cameras.getAABB(h.actor->getDepth(), box));
            benchmark::DoNotOptimize(box);
        }
    state.SetItemsProcessed(state.iterations() * Heroes);
}
BENCHMARK(BM_HeroDeadSoulCameraBox)->Unit(benchmark::kMicrosecond);

// --- the power-up displays ---------------------------------------------------

constexpr u32 GaugeParticles = 10;
const StringID GaugeFx("gauge");
const StringID GaugeTrail("trail");

// A heart display whose heart is an actor the bench places (no spawner).
class BenchHeart : public Bor_HeartShield {
public:
    void adopt(Actor* heart) {
        m_heartActor = ActorRef(heart);
        m_initialized = 1;
        m_heartWanted = 1;
    }
};

struct DisplayHero {
    Actor* actor = nullptr;
    Actor* heart = nullptr;
    FxBankComponent* bank = nullptr;
    FXControllerComponent* fx = nullptr;
    std::unique_ptr<BenchHeart> heartDisplay;
    std::unique_ptr<Bor_SuperPunchGauge> gauge;
    // The comparison's own follow states.
    Vec3d pos[GaugeParticles + 1], speed[GaugeParticles + 1], prev[GaugeParticles + 1];
};

struct DisplayHeroes {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::System};
    HeapBufferGFXAdapter gfx;
    CinematicManager cinematics;
    std::unique_ptr<Bor_GameManager> game;
    FxBankComponent_Template bankTpl;
    FXControllerComponent_Template fxTpl;
    Bor_HeartShield_Template heartTpl;
    Bor_SuperPunchGauge_Template gaugeTpl;
    std::vector<DisplayHero> heroes;
    f32 time = 0.f;

    DisplayHeroes() {
        gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 32);
        ZOK_ParticleGenerator::initPool();
        game.reset(new Bor_GameManager());
        game->initPlayers();
        Bor_PowerUpManager_Template ammo;
        ammo.m_ammoA = GaugeParticles;
        game->getPowerUpManager().init(&ammo);
        FxDescriptor_Template* d = new FxDescriptor_Template(GaugeTrail);
        d->m_generatorTemplate.m_params.setNumberPhase(1);
        d->m_generatorTemplate.m_params.m_maxParticles = GaugeParticles;
        bankTpl.m_descriptors.push_back(d);
        FXControl c;
        c.m_name = GaugeFx;
        c.m_fx = GaugeTrail;
        fxTpl.m_fxControls.push_back(c);
        fxTpl.onTemplateLoaded();
        heartTpl.m_powerUpId = Bor_PowerUpManager::Heart;
        heartTpl.m_heartOffset = Vec2d(-0.7f, 0.9f);
        heartTpl.m_followSpeedBlend = 0.5f;
        heartTpl.m_followMaxSpeed = 4.f;
        gaugeTpl.m_powerUpId = Bor_PowerUpManager::VolatileA;
        gaugeTpl.m_fxName = GaugeFx;
        gaugeTpl.m_particleGenName = GaugeTrail;
        gaugeTpl.m_firstParticleOffset = Vec2d(-0.8f, 0.3f);
        gaugeTpl.m_nextParticleOffset = Vec2d(-0.35f, 0.15f);
        gaugeTpl.m_followSpeedBlend = 0.6f;
        gaugeTpl.m_followMaxSpeed = 6.f;
        heroes.resize(Heroes);
        for (u32 n = 0; n < Heroes; ++n) {
            DisplayHero& h = heroes[n];
            h.actor = new Actor();
            h.actor->setPos(Vec3d(f32(n) * 5.f, 0.f, 0.f));
            h.heart = new Actor();
            Bor_Player* player = game->getBorPlayer(n);
            player->setActive(1);
            player->m_hitPoints = player->m_maxHitPoints;
            player->registerActor(h.actor->getRef(), 0, 1, 1);
            h.bank = zoktest::addLoadedComponent<FxBankComponent>(*h.actor, bankTpl);
            h.fx = zoktest::addLoadedComponent<FXControllerComponent>(*h.actor, fxTpl);
            h.heartDisplay.reset(new BenchHeart());
            h.heartDisplay->init(h.actor, n, &heartTpl);
            h.heartDisplay->adopt(h.heart);
            h.gauge.reset(new Bor_SuperPunchGauge());
            h.gauge->init(h.actor, n, &gaugeTpl);
            h.gauge->onActorLoaded(Pickable::HotReloadType(0));
            game->getPowerUpManager().setEnabled(Bor_PowerUpManager::Heart, n, 1);
            game->getPowerUpManager().setEnabled(Bor_PowerUpManager::VolatileA, n, 1);
        }
    }
    ~DisplayHeroes() {
        for (DisplayHero& h : heroes) {
            h.heartDisplay->init(nullptr, 0, nullptr);
            h.gauge.reset();
            delete h.actor;
            delete h.heart;
        }
        game.reset();
        ZOK_ParticleGenerator::freePool();
    }
    // The heroes run to and fro, so that every follow has work.
    void move() {
        time += Dt;
        for (u32 n = 0; n < Heroes; ++n)
            heroes[n].actor->setPos(Vec3d(f32(n) * 5.f + 3.f * std::sin(time), 0.5f * std::sin(3.f * time), 0.f));
    }
};

DisplayHeroes& displayHeroes() {
    static DisplayHeroes* s = [] {
        DisplayHeroes* made = new DisplayHeroes();
        for (int i = 0; i < 60; ++i) {
            made->move();
            for (DisplayHero& h : made->heroes) {
                h.heartDisplay->update(Dt);
                h.gauge->update(Dt);
            }
        }
        return made;
    }();
    return *s;
}

// The heart's and the gauge's update for the four heroes.
void BM_HeroDisplaysFrame(benchmark::State& state) {
    installCountingHooks();
    DisplayHeroes& d = displayHeroes();
    u32 shown = 0;
    for (DisplayHero& h : d.heroes)
        shown += u32(h.gauge->getParticles().size());
    s_allocations = 0;
    for (auto _ : state) {
        d.move();
        s_counting = true;
        for (DisplayHero& h : d.heroes) {
            h.heartDisplay->update(Dt);
            h.gauge->update(Dt);
        }
        s_counting = false;
    }
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["particles"] = double(shown);
}
BENCHMARK(BM_HeroDisplaysFrame)->Unit(benchmark::kMicrosecond);

// The same smoothings (one for the heart, one per particle) and manual
// particle updates, issued alone on the same generators; with `facing`,
// what the gauge's trail adds per particle written out as well: each
// particle turned to face the hero (the direction normalised, split into an
// angle and a flip) and the trail's box grown round it.
void displaysPlainLoop(benchmark::State& state, bool facing) {
    DisplayHeroes& d = displayHeroes();
    for (auto _ : state) {
        d.move();
        for (DisplayHero& h : d.heroes) {
            ZOK_ParticleGenerator* gen = h.gauge->getParticleGenerator();
            const Vec3d target = h.actor->getPos();
            AABB box(Vec2d(target.x, target.y));
            for (u32 i = 0; i <= GaugeParticles; ++i) {
                AIUtils::advancedVandelSmooth(h.pos[i], h.speed[i], h.prev[i], target, 0.6f, 0.f, 6.f, 0.f, 1.f, Dt);
                if (i == GaugeParticles || !gen)
                    continue;
                f32 angle = 0.f;
                int flipped = 0;
                if (facing) {
                    Vec2d dir(target.x - h.pos[i].x, target.y - h.pos[i].y);
                    const f32 sq = dir.sqrnorm();
                    if (sq > 1e-10f) {
                        dir = dir * (1.f / std::sqrt(sq));
                        AIUtils::getAngleAndFlipped(dir, angle, flipped);
                    }
                    box.grow(Vec2d(h.pos[i].x, h.pos[i].y));
                }
                gen->changeManualParticleState(i, 1);
                gen->changeManualParticleFlip(i, flipped);
                gen->changeManualParticleAlpha(i, 255);
                gen->updateManualParticle(i, h.pos[i], Vec3d(0.f, 0.f, 0.f), angle);
            }
            benchmark::DoNotOptimize(h.pos);
            benchmark::DoNotOptimize(box);
        }
    }
    state.SetItemsProcessed(state.iterations() * Heroes);
}

void BM_HeroDisplaysSmoothAndParticles(benchmark::State& state) { displaysPlainLoop(state, false); }
BENCHMARK(BM_HeroDisplaysSmoothAndParticles)->Unit(benchmark::kMicrosecond);

void BM_HeroDisplaysSmoothParticlesAndFacing(benchmark::State& state) { displaysPlainLoop(state, true); }
BENCHMARK(BM_HeroDisplaysSmoothParticlesAndFacing)->Unit(benchmark::kMicrosecond);

// --- holds, walls and the glide -----------------------------------------------------------------

// Ten blocks in the air left of the other heroes (x -95 to -65, tops at
// y 20), each a closed square whose top left corner is a ledge, and a tall
// wall right of the jumping heroes (x 92, y 0 to 30). Four heroes fall past
// the blocks' left faces, 0.05 a frame through 4 units around each corner,
// facing them; four more stand in the air against the wall, facing it.
struct HoldHeroes {
    HeroLevel& level;
    std::vector<std::unique_ptr<PolyLine>> blocks;
    std::unique_ptr<PolyLine> wall;
    std::vector<Hero> fallers;
    std::vector<Hero> sliders;
    f32 drop = 0.f;
    u32 holds = 0;

    static constexpr f32 BlockTop = 20.f;
    static constexpr f32 WallX = 92.f;

    explicit HoldHeroes(HeroLevel& l) : level(l) {
        for (u32 k = 0; k < 10; ++k) {
            const f32 x = -95.f + f32(k) * 3.f;
            PolyLine* p = new PolyLine();
            // Up the left face, along the top, down the right face: the
            // corner held is inside the line, between its first two edges.
            for (const Vec2d& v : {Vec2d(x, BlockTop - 3.f), Vec2d(x, BlockTop), Vec2d(x + 1.5f, BlockTop),
                                   Vec2d(x + 1.5f, BlockTop - 3.f), Vec2d(x, BlockTop - 3.f)})
                p->addPoint(v);
            p->forceRecomputeData();
            p->onAddedToScene(&l.scene);
            p->registerPhysic();
            blocks.emplace_back(p);
        }
        wall.reset(new PolyLine());
        wall->addPoint(Vec2d(WallX, 0.f));
        wall->addPoint(Vec2d(WallX, 30.f));
        wall->forceRecomputeData();
        wall->onAddedToScene(&l.scene);
        wall->registerPhysic();
        l.world.update(Dt);
        for (u32 n = 0; n < Heroes; ++n) {
            fallers.push_back(makeHero(l.moverTpl, l.heroTpl, Vec3d(fallerX(n), BlockTop + 2.f, 0.f)));
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(WallX - 0.52f, 6.f + 5.f * f32(n), 0.f));
            h.mover->setSpeed(Vec2d(0.5f, -3.f));
            sliders.push_back(h);
        }
        for (Hero& h : fallers)
            h.mover->setSpeed(Vec2d(0.f, -3.f));
        // A first frame of each controller: the gravity at the hero, which
        // the searches read.
        for (std::vector<Hero>* list : {&fallers, &sliders})
            for (Hero& h : *list)
                h.controller->Update(Dt);
    }
    ~HoldHeroes() {
        for (Hero& h : fallers)
            delete h.actor;
        for (Hero& h : sliders)
            delete h.actor;
    }
    // Hero n by the left face of block 2n, its head within the hold
    // search's reach of the face (0.25 of the probe's 0.32).
    f32 fallerX(u32 n) const { return -95.f + f32(2 * n) * 3.f - 0.25f; }
    // The next drop of the fall, the same for the four.
    void fall() {
        drop += 0.05f;
        if (drop > 4.f)
            drop = 0.f;
        for (u32 n = 0; n < Heroes; ++n)
            fallers[n].actor->setPos(Vec3d(fallerX(n), BlockTop + 2.f - drop, 0.f));
    }
    // The head probe of the hold search.
    static Vec2d headProbe(const Hero& h) {
        const f32 angle = h.actor->getAngle();
        const Vec2d up(-std::sin(angle), std::cos(angle));
        return h.actor->get2DPos() - up * h.mover->getRadius() + up * h.controller->calculateHeight();
    }
};

HoldHeroes& holdHeroes() {
    static HoldHeroes* s = new HoldHeroes(level());
    return *s;
}

void BM_HeroLedgeSearch(benchmark::State& state) {
    installCountingHooks();
    HoldHeroes& w = holdHeroes();
    w.holds = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        w.fall();
        for (const Hero& h : w.fallers) {
            HangingInfo info;
            const bool found = h.controller->tryHanging(info);
            w.holds += found ? 1u : 0u;
            benchmark::DoNotOptimize(info);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["holds found share"] = double(w.holds) / double(state.iterations() * Heroes);
}
BENCHMARK(BM_HeroLedgeSearch)->Unit(benchmark::kMicrosecond);

// The search's two queries at the same heads, alone: the encroachment of
// the head's circle and the phantoms it touches.
void BM_HeroLedgeSearchQueries(benchmark::State& state) {
    installCountingHooks();
    HoldHeroes& w = holdHeroes();
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        w.fall();
        for (const Hero& h : w.fallers) {
            const Vec2d probe = HoldHeroes::headProbe(h);
            const PhysShapeCircle shape(w.level.heroTpl.m_hangProbeRadius * h.actor->getScale().y);
            const f32 angle = h.actor->getAngle();
            contacts.clear();
            w.level.world.checkEncroachment(probe, probe, angle, &shape, CollisionGroup_Environment,
                                            h.actor->getDepth(), contacts);
            benchmark::DoNotOptimize(contacts);
            contacts.clear();
            w.level.world.collidePhantoms(probe, probe, angle, &shape, h.actor->getDepth(),
                                          CollisionGroup_Environment | CollisionGroup_Actor, contacts);
            benchmark::DoNotOptimize(contacts);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroLedgeSearchQueries)->Unit(benchmark::kMicrosecond);

void BM_HeroWallSlideSearch(benchmark::State& state) {
    installCountingHooks();
    HoldHeroes& w = holdHeroes();
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (const Hero& h : w.sliders) {
            PolyLine* polyline = nullptr;
            u32 edge = 0;
            benchmark::DoNotOptimize(
                h.controller->findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &polyline, &edge, 0, 1));
            found += polyline ? 1u : 0u;
        }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["walls found share"] = double(found) / double(state.iterations() * Heroes);
}
BENCHMARK(BM_HeroWallSlideSearch)->Unit(benchmark::kMicrosecond);

// That search's contact scan (the circle a margin wider than the mover) and
// the resolution of each contact's polyline and edge, alone.
void BM_HeroWallSlideScan(benchmark::State& state) {
    installCountingHooks();
    HoldHeroes& w = holdHeroes();
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (const Hero& h : w.sliders) {
            const Vec2d pos = h.actor->get2DPos();
            const PhysShapeCircle probe(h.mover->getRadius() + w.level.heroTpl.m_wallSlideProbeMargin);
            contacts.clear();
            w.level.world.checkEncroachment(pos, pos, h.actor->getAngle(), &probe, CollisionGroup_Environment,
                                            h.actor->getDepth(), contacts);
            for (const SCollidableContact& c : contacts) {
                PolyLine* polyline = nullptr;
                const PolyLineEdge* edge = nullptr;
                AIUtils::getPolyLine(c.m_collidable, c.m_edgeIndex, polyline, edge);
                benchmark::DoNotOptimize(edge);
            }
        }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroWallSlideScan)->Unit(benchmark::kMicrosecond);

// Four heroes in the wall-slide state down that wall, from 25 high to the
// floor, put back at the top in the state again once they leave it (landed
// or let go). The mover steps between the frames, as in play; only the
// controllers' frames are timed (manual time).
struct SlidingHeroes {
    HoldHeroes& walls;
    std::vector<Hero> heroes;
    u32 sliding = 0, frames = 0;

    explicit SlidingHeroes(HoldHeroes& w) : walls(w) {
        for (u32 n = 0; n < Heroes; ++n)
            heroes.push_back(
                makeHero(w.level.moverTpl, w.level.heroTpl, Vec3d(HoldHeroes::WallX - 0.52f, 25.f - f32(n), 0.f)));
        for (Hero& h : heroes)
            restart(h);
        for (int i = 0; i < 120; ++i) {
            frame();
            step();
        }
    }
    ~SlidingHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    void restart(Hero& h) {
        h.actor->setPos(Vec3d(HoldHeroes::WallX - 0.52f, 25.f, 0.f));
        h.actor->setFlipped(0);
        h.mover->setSpeed(Vec2d(0.5f, -1.f));
        h.controller->m_stateWallSlide.setWallPolyline(walls.wall->getRef(), 0);
        h.controller->changeState(&h.controller->m_stateWallSlide);
    }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
    void step() {
        for (Hero& h : heroes) {
            Bor_PlayerControllerComponent* c = h.controller;
            const bool slides = c->getCurrentState() == &c->m_stateWallSlide;
            sliding += slides ? 1u : 0u;
            if (!slides)
                restart(h);
            else
                h.mover->Update(Dt);
        }
        ++frames;
        walls.level.world.update(Dt);
    }
};

SlidingHeroes& slidingHeroes() {
    static SlidingHeroes* s = new SlidingHeroes(holdHeroes());
    return *s;
}

void BM_HeroWallSlideFrame(benchmark::State& state) {
    SlidingHeroes& w = slidingHeroes();
    w.sliding = w.frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&] { w.frame(); }, [&] { w.step(); });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["sliding share"] = w.frames ? double(w.sliding) / double(w.frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroWallSlideFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Four heroes gliding: the whirlwing's movement step (its speed caps, its
// fall and its one wind query), held high in the air between frames.
void BM_HeroGlide(benchmark::State& state) {
    installCountingHooks();
    HoldHeroes& w = holdHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        w.fall();
        for (const Hero& h : w.fallers)
            h.controller->UpdatePhysicWhirlwing(Dt);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroGlide)->Unit(benchmark::kMicrosecond);

// Four lianas high over the floor (x -40 to -10, from y 50 down to 42), each
// a phantom polyline of the climbable, vertical-climb material owned by an
// actor, as the demo's; its material comes from a disc in memory through
// the template database, as in the game. A hero climbs each, the stick up
// for 90 frames (3 up the liana), then down for 90: the vertical climb's
// slide, which reaches the liana's foot and rests there for its last
// frames. The mover steps between the frames, as in play; only the controllers' frames
// are timed (manual time).
struct ClimbingHeroes {
    HeroLevel& level;
    testsupport::MemoryDisc disc;
    FileServer* fileServer = nullptr;
    TemplateDatabase* db = nullptr;
    const Bor_GameMaterial_Template* vineMaterial = nullptr;
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<std::unique_ptr<PolyLine>> lianas;
    std::vector<PhysPhantom*> phantoms;
    std::vector<Hero> heroes;
    u32 climbing = 0, frames = 0, tick = 0;

    static constexpr f32 Top = 50.f;
    static constexpr f32 Length = 8.f;
    static f32 lianaX(u32 n) { return -40.f + 10.f * f32(n); }

    explicit ClimbingHeroes(HeroLevel& l) : level(l) {
        disc.install();
        fileServer = new FileServer();
        fileServer->rebuildCookDepot(String("WII"));
        db = TemplateDatabase::create();
        db->setCookedData(1);
        const Path path("world/liana.gmt");
        Bor_GameMaterial_Template vine;
        vine.m_solid = 0;
        vine.m_climbFromPoint = 1;
        vine.m_reserved1 = 1; // vertical climb
        vine.m_noHangClimbCollision = 1;
        disc.put(String8(fileServer->getCookedName(path.getString(), 1).cStr()).cStr(),
                 tools::writeGameMaterialFile(vine));
        vineMaterial = db->getTemplate<Bor_GameMaterial_Template>(this, path);
        for (u32 n = 0; n < Heroes; ++n) {
            owners.emplace_back(new Actor());
            PolyLine* p = new PolyLine();
            p->addPoint(Vec2d(lianaX(n), Top));
            p->addPoint(Vec2d(lianaX(n), Top - Length));
            p->setOwnerActor(owners.back().get());
            p->getPointList().setGameMaterial(path.getStringID());
            p->forceRecomputeData();
            p->setPhysShape(new PhysShapePolyline(p));
            PhysPhantom* phantom = p->allocShapePhantom();
            l.world.insertPhantom(phantom, 0.f);
            phantoms.push_back(phantom);
            lianas.emplace_back(p);
            heroes.push_back(makeHero(l.moverTpl, l.heroTpl, Vec3d(lianaX(n), Top - Length / 2.f, 0.f)));
        }
        l.world.update(Dt);
        for (u32 n = 0; n < Heroes; ++n)
            grab(n);
        for (int i = 0; i < 120; ++i) {
            frame();
            step();
        }
    }
    ~ClimbingHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
        for (PhysPhantom* p : phantoms) {
            level.world.removePhantom(p);
            level.world.deallocPhantom(p);
        }
        for (auto& p : lianas) {
            delete p->getPhysShape();
            p->setPhysShape(nullptr);
        }
        lianas.clear();
        World::getMaterialClients().freeUsedTemplates();
        TemplateDatabase::destroy();
        delete fileServer;
        testsupport::MemoryDisc::uninstall();
    }
    // Hero n takes its liana half-way down.
    void grab(u32 n) {
        Hero& h = heroes[n];
        HangingInfo info;
        info.m_pos = Vec2d(lianaX(n), Top - Length / 2.f);
        info.m_polyline = lianas[n]->getRef();
        info.m_edgeIndex = 0;
        info.m_climb = 1;
        h.actor->setPos(Vec3d(info.m_pos.x, info.m_pos.y, 0.f));
        h.controller->setHangState(info);
    }
    void frame() {
        const f32 stick = (tick / 90u) % 2u == 0u ? 1.f : -1.f;
        for (Hero& h : heroes) {
            h.controller->m_inputMoveX = 0.f;
            h.controller->m_inputMoveY = stick;
            h.controller->Update(Dt);
        }
        ++tick;
    }
    void step() {
        for (u32 n = 0; n < Heroes; ++n) {
            Bor_PlayerControllerComponent* c = heroes[n].controller;
            const bool climbs = c->getCurrentState() == &c->m_stateClimbing;
            climbing += climbs ? 1u : 0u;
            if (!climbs)
                grab(n);
            heroes[n].mover->Update(Dt);
        }
        ++frames;
        level.world.update(Dt);
    }
};

ClimbingHeroes& climbingHeroes() {
    static ClimbingHeroes* s = new ClimbingHeroes(level());
    return *s;
}

void BM_HeroClimbFrame(benchmark::State& state) {
    ClimbingHeroes& w = climbingHeroes();
    w.climbing = w.frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&] { w.frame(); }, [&] { w.step(); });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["climbing share"] = w.frames ? double(w.climbing) / double(w.frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroClimbFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a climbing frame asks of the world, alone: the liana's polyline
// resolved from its reference and the hang update sent to its owner actor.
void BM_HeroClimbOwnerEvent(benchmark::State& state) {
    installCountingHooks();
    ClimbingHeroes& w = climbingHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (u32 n = 0; n < Heroes; ++n) {
            PolyLine* liana = AIUtils::getPolyLine(w.lianas[n]->getRef());
            EventHangUpdate update;
            update.setSender(w.heroes[n].actor->getRef());
            update.setPolyline(w.lianas[n]->getRef());
            update.setEdgeIndex(0);
            if (liana && liana->getOwnerActor())
                liana->getOwnerActor()->onEvent(&update);
            benchmark::DoNotOptimize(update);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroClimbOwnerEvent)->Unit(benchmark::kMicrosecond);

// Four heroes under water in a closed pool of 40 edges (x 150 to 170, its
// surface at y 0 and its bottom at -20, away from the floor), a region of
// the swim type, with the dive power-up on (the displays' game manager's):
// each swims with the stick held its own way, deep enough that the surface
// is beyond its open-surface test, and off the outline's corners' heights
// and columns (the inside test's rays would pass through a corner). The
// mover does not step: the heroes stay where they are, the swim forces
// computed afresh each frame.
struct SwimHeroes {
    HeroLevel& level;
    std::unique_ptr<PolyLine> pool;
    std::vector<Hero> heroes;

    static constexpr f32 Left = 150.f, Right = 170.f, Bottom = -20.f;

    explicit SwimHeroes(HeroLevel& l) : level(l) {
        Bor_GameManager* game = displayHeroes().game.get();
        game->getPowerUpManager().setEnabled(Bor_PlayerControllerComponent::divePowerUp(), 1);
        // The bottom in 20 edges, the right side in 5, the surface (right to
        // left: the water on the outline's left) in 10, the left side in 5.
        pool.reset(new PolyLine());
        for (u32 i = 0; i < 20; ++i)
            pool->addPoint(Vec2d(Left + f32(i), Bottom));
        for (u32 i = 0; i < 5; ++i)
            pool->addPoint(Vec2d(Right, Bottom + 4.f * f32(i)));
        for (u32 i = 0; i < 10; ++i)
            pool->addPoint(Vec2d(Right - 2.f * f32(i), 0.f));
        for (u32 i = 0; i < 5; ++i)
            pool->addPoint(Vec2d(Left, -4.f * f32(i)));
        pool->setLoop(1);
        pool->forceRecomputeData();
        l.regions.addRegion(pool->getRef(), Bor_PlayerControllerComponent::swimRegionType(), DepthRange(0.f));
        const Vec2d sticks[Heroes] = {Vec2d(1.f, 0.f), Vec2d(-0.7f, -0.7f), Vec2d(0.f, 1.f), Vec2d(0.6f, -0.4f)};
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(Left + 3.5f + 4.f * f32(n), -6.5f - 2.f * f32(n), 0.f));
            Bor_PlayerControllerComponent* c = h.controller;
            c->m_currentGravityDir = Vec2d(0.f, -1.f);
            c->m_currentGravity = Vec2d(0.f, -30.f);
            c->setSwimingPolyline(pool.get());
            c->changeState(&c->m_stateSwimIdle);
            c->m_moveData.update(sticks[n]);
            c->m_analogMoveData.update(sticks[n]);
            c->m_moveInput = sticks[n];
            heroes.push_back(h);
        }
        for (int i = 0; i < 60; ++i)
            frame();
    }
    ~SwimHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    void frame() {
        for (Hero& h : heroes) {
            h.controller->swimingUpdatePolylines(pool.get(), Dt);
            h.controller->UpdatePhysicSwim(Dt);
        }
    }
};

SwimHeroes& swimHeroes() {
    static SwimHeroes* s = new SwimHeroes(level());
    return *s;
}

void BM_HeroSwimFrame(benchmark::State& state) {
    installCountingHooks();
    SwimHeroes& w = swimHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        w.frame();
    s_counting = false;
    u32 under = 0;
    for (const Hero& h : w.heroes)
        under += (h.controller->m_swimInside && !h.controller->m_swimOnSurface) ? 1u : 0u;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["under water"] = double(under);
}
BENCHMARK(BM_HeroSwimFrame)->Unit(benchmark::kMicrosecond);

// The same heroes' swim-data query, alone.
void BM_HeroSwimQuery(benchmark::State& state) {
    SwimHeroes& w = swimHeroes();
    const f32 range = w.level.heroTpl.m_swimSurfaceRange;
    for (auto _ : state) {
        for (const Hero& h : w.heroes) {
            u32 surfaceEdge = 0, closestEdge = 0;
            f32 surfaceRatio = 0.f, closestRatio = 0.f;
            int near = 0, inside = 0;
            AIUtils::getSwimingPolylineData(w.pool.get(), h.actor->getPos(), Vec2d(0.f, 1.f), range, surfaceEdge,
                                            surfaceRatio, near, closestEdge, closestRatio, inside);
            benchmark::DoNotOptimize(surfaceEdge);
            benchmark::DoNotOptimize(closestRatio);
            benchmark::DoNotOptimize(inside);
        }
    }
    state.SetItemsProcessed(state.iterations() * Heroes);
}
BENCHMARK(BM_HeroSwimQuery)->Unit(benchmark::kMicrosecond);

// Four heroes on ropes of 3 hanging from swing actors high above the floor
// (a maximum angle of 0.9, caught off the vertical): the controller's frame
// in the swing state, its pendulum and its one sweep; a hero that leaves
// the state is latched again.
struct SwingHeroes {
    HeroLevel& level;
    std::vector<std::unique_ptr<Actor>> swings;
    std::vector<Hero> heroes;
    u32 swinging = 0, frames = 0;

    explicit SwingHeroes(HeroLevel& l) : level(l) {
        for (u32 n = 0; n < Heroes; ++n) {
            const Vec2d pivot(-60.f + 8.f * f32(n), 40.f);
            swings.emplace_back(new Actor());
            swings.back()->setPos(Vec3d(pivot.x, pivot.y, 0.f));
            heroes.push_back(makeHero(l.moverTpl, l.heroTpl, Vec3d(pivot.x + 1.5f, pivot.y - 2.6f, 0.f)));
            latch(n);
        }
        for (int i = 0; i < 180; ++i)
            frame();
    }
    ~SwingHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    void latch(u32 n) {
        Bor_PlayerControllerComponent* c = heroes[n].controller;
        const Vec3d& pivot = swings[n]->getPos();
        heroes[n].actor->setPos(Vec3d(pivot.x + 1.5f, pivot.y - 2.6f, 0.f));
        heroes[n].mover->setSpeed(Vec2d(0.f, 0.f));
        c->m_currentGravityDir = Vec2d(0.f, -1.f);
        c->m_currentGravity = Vec2d(0.f, -30.f);
        Bor_EventSwingLatch event(swings[n]->getRef(), 3.f, Angle(0.9f), 1.f);
        c->processSwingLatchEvent(&event);
        c->changeState(&c->m_stateSwing);
    }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
    void check() {
        for (u32 n = 0; n < Heroes; ++n) {
            Bor_PlayerControllerComponent* c = heroes[n].controller;
            const bool on = c->getCurrentState() == &c->m_stateSwing;
            swinging += on ? 1u : 0u;
            if (!on)
                latch(n);
        }
        ++frames;
    }
};

// A support and his passengers: four more heroes on the floor (x 30 to 39),
// their phantoms in the physics world. The first carries the second and the
// third on his head and walks them right from x 30 to 60, where the untimed
// step puts the three back at x 30 (a turn waits for an animation these
// heroes lack); the fourth stands beside them. The support's frame makes one
// phantom query around his head point (his passengers, already carried, are
// skipped); each passenger's pedestal frame one sweep of its circle from
// where it stood to where the support carried it; each of the three one
// low-roof check (his standing box against the floor). The head point is
// the actor's position raised by 1.5 (the game's hero looks up a head bone).
// The movers step between the frames, as in play; only the three carrying
// and carried heroes' controller frames are timed (manual time).
class BenchHeadHero : public Bor_PlayerControllerComponent {
public:
    Vec2d getPedestalPos() override { return m_actor ? m_actor->get2DPos() + Vec2d(0.f, 1.5f) : Vec2d(0.f, 0.f); }
};

struct PedestalHeroes {
    HeroLevel& level;
    Bor_PlayerControllerComponent_Template heroTpl;
    std::vector<Hero> heroes;         // the support, two passengers, a bystander
    Vec2d lastMove = Vec2d(0.f, 0.f); // the support's over the last step
    u32 tick = 0, frames = 0, carried = 0, moved = 0;

    explicit PedestalHeroes(HeroLevel& l) : level(l) {
        heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h;
            h.actor = new Actor();
            h.actor->setPos(Vec3d(30.f + 3.f * f32(n == 3 ? 3 : 0), 1.f, 0.f));
            h.actor->setWorldInitialScale(Vec2d(1.f, 1.f));
            h.actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
            h.actor->onBecomeActive();
            h.mover = static_cast<StickToPolylinePhysComponent*>(l.moverTpl.createComponent());
            h.mover->setTemplate(&l.moverTpl);
            h.actor->addComponent(h.mover);
            h.mover->onActorLoaded(Pickable::HotReloadType(0));
            const u32 edge = u32(h.actor->getPos().x + Half);
            h.mover->forceStickOnEdge(l.floor.get(), &l.floor->getEdgeAt(edge), edge);
            h.controller = new BenchHeadHero();
            h.controller->setTemplate(&heroTpl);
            h.actor->addComponent(h.controller);
            h.controller->onActorLoaded(Pickable::HotReloadType(0));
            h.controller->m_wasOnEdge = 1;
            h.controller->m_currentGravityDir = Vec2d(0.f, -1.f);
            if (PhysPhantom* phantom = h.controller->getPhantom())
                l.world.insertPhantom(phantom, 0.f);
            heroes.push_back(h);
        }
        heroes[0].controller->setSupporting(1);
        for (u32 n = 1; n <= 2; ++n)
            seat(n);
        for (int i = 0; i < 60; ++i) {
            frame();
            step();
        }
        frames = carried = moved = 0;
    }
    ~PedestalHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    // Passenger n onto the support's head, the hop already over.
    void seat(u32 n) {
        Bor_PlayerControllerComponent* support = heroes[0].controller;
        Bor_PlayerControllerComponent* c = heroes[n].controller;
        const ObjectRef ref = heroes[n].actor->getRef();
        if (support->m_supportedPlayers.find(ref) < 0)
            support->m_supportedPlayers.push_back(ref);
        c->startOnPedestal(heroes[0].actor->getRef(), support->getPedestalPos());
        heroes[n].actor->set2DPos(c->m_pedestalTarget);
        c->m_pedestalHopTimer = 0.f;
        c->changeState(&c->m_stateOnPedestal);
    }
    // The three timed frames: the support walking, his two passengers.
    void frame() {
        Bor_PlayerControllerComponent* support = heroes[0].controller;
        support->m_inputMoveX = 1.f;
        support->m_inputMoveY = 0.f;
        support->Update(Dt);
        heroes[1].controller->Update(Dt);
        heroes[2].controller->Update(Dt);
        ++tick;
    }
    // The bystander's frame, the movers' step and the world's, untimed.
    void step() {
        heroes[3].controller->Update(Dt);
        const Vec2d before = heroes[0].actor->get2DPos();
        for (Hero& h : heroes)
            h.mover->Update(Dt);
        level.world.update(Dt);
        lastMove = heroes[0].actor->get2DPos() - before;
        moved += (lastMove.x != 0.f || lastMove.y != 0.f) ? 1u : 0u;
        // Back to the start past x 60 (a turn waits for an animation these
        // heroes lack): the passengers follow on their next frame.
        if (heroes[0].actor->getPos().x > 60.f) {
            Hero& s = heroes[0];
            const Vec2d shift = Vec2d(30.f, 1.f) - s.actor->get2DPos();
            s.actor->setPos(Vec3d(30.f, 1.f, 0.f));
            const u32 edge = u32(30.f + Half);
            s.mover->forceStickOnEdge(level.floor.get(), &level.floor->getEdgeAt(edge), edge);
            for (u32 n = 1; n <= 2; ++n)
                heroes[n].actor->set2DPos(heroes[n].actor->get2DPos() + shift);
        }
        for (u32 n = 1; n <= 2; ++n) {
            Bor_PlayerControllerComponent* c = heroes[n].controller;
            if (c->getCurrentState() == &c->m_stateOnPedestal)
                ++carried;
            else
                seat(n);
        }
        ++frames;
    }
};

SwingHeroes& swingHeroes() {
    static SwingHeroes* s = new SwingHeroes(level());
    return *s;
}

void BM_HeroSwingFrame(benchmark::State& state) {
    SwingHeroes& w = swingHeroes();
    w.swinging = w.frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&w] { w.frame(); }, [&w] { w.check(); });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["swinging share"] = w.frames ? double(w.swinging) / double(w.frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroSwingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
PedestalHeroes& pedestalHeroes() {
    static PedestalHeroes* s = new PedestalHeroes(level());
    return *s;
}

void BM_HeroPedestalFrame(benchmark::State& state) {
    installCountingHooks();
    PedestalHeroes& w = pedestalHeroes();
    w.frames = w.carried = w.moved = 0;
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        const auto start = std::chrono::steady_clock::now();
        w.frame();
        const auto end = std::chrono::steady_clock::now();
        s_counting = false;
        allocations += s_allocations;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        w.step();
    }
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["allocations"] = double(allocations);
    state.counters["carried share"] = w.frames ? double(w.carried) / double(w.frames * 2) : 0.0;
    state.counters["support moving share"] = w.frames ? double(w.moved) / double(w.frames) : 0.0;
    state.counters["passengers listed"] = double(w.heroes[0].controller->m_supportedPlayers.size());
}
BENCHMARK(BM_HeroPedestalFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same queries alone: the phantom query around the support's head, the
// low-roof check each of the three makes (the idle state's and the pedestal
// state's), and each passenger's sweep over the support's last move.
void BM_HeroPedestalQueries(benchmark::State& state) {
    installCountingHooks();
    PedestalHeroes& w = pedestalHeroes();
    const Bor_PlayerControllerComponent_Template& tpl = w.heroTpl;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        const Actor* support = w.heroes[0].actor;
        const Vec2d head = support->get2DPos() + Vec2d(0.f, 1.5f);
        const PhysShapeCircle probe(tpl.m_supportProbeRadius);
        PhysContactsContainer around;
        w.level.world.collidePhantoms(head, head, support->getAngle(), &probe, support->getDepth(),
                                      CollisionGroup_Actor, around);
        benchmark::DoNotOptimize(around);
        // Each of the three's low-roof check: his standing box where his
        // phantom is.
        for (u32 n = 0; n <= 2; ++n) {
            const Bor_PlayerControllerComponent* c = w.heroes[n].controller;
            const Actor* a = w.heroes[n].actor;
            const PhysPhantom* phantom = c->getPhantom();
            const Vec2d at = phantom ? phantom->getPos() : a->get2DPos();
            PhysContactsContainer roof;
            w.level.world.checkEncroachment(at, at, phantom ? phantom->getAngle() : a->getAngle(),
                                            c->m_scaledStandShape, CollisionGroup_Environment, a->getDepth(), roof);
            benchmark::DoNotOptimize(roof);
        }
        for (u32 n = 1; n <= 2; ++n) {
            const Actor* a = w.heroes[n].actor;
            const PhysShapeCircle body(w.heroes[n].mover->getRadius());
            PhysContactsContainer swept;
            w.level.world.checkEncroachment(a->get2DPos() - w.lastMove, a->get2DPos(), a->getAngle(), &body,
                                            CollisionGroup_Environment, a->getDepth(), swept);
            benchmark::DoNotOptimize(swept);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroPedestalQueries)->Unit(benchmark::kMicrosecond);

// --- camera limits and soft collisions -------------------------------------------------------

// The main camera of the pressed heroes: it looks at them and answers the
// limiter query with an eject box 1 and a death box 4 outside its view.
class LimitsBenchCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return m_pos; }
    f32 getDepth() const override { return m_pos.z; }
    void onCameraEvent(Event* event) override {
        if (auto* query = DynamicCast<Bor_EventQueryCameraLimiter>(event)) {
            query->m_data = m_data;
            query->m_answered = 1;
        }
    }
    Vec3d m_pos;
    Bor_CameraLimiterData m_data;
};

constexpr f32 PressedX = 30.f; // where the four stand, a quarter apart

// Four heroes of players 0 to 3 standing idle a quarter of a unit apart on
// the floor, camera subjects of the game's director under the limits: each
// frame every hero pushes himself from the three others (twelve pushes) and
// runs the camera limits (on screen, inside the eject box). The movers do
// not step, so they stay pressed together; their forces are cleared
// between the measured frames.
struct PressedHeroes {
    std::unique_ptr<Bor_GameManager> ownGame;
    Bor_CameraControllerManager* director = nullptr;
    LimitsBenchCamera camera;
    CameraSubjectComponent_Template subjectTpl;
    std::vector<Hero> heroes;
    std::vector<CameraSubjectComponent*> subjects;

    PressedHeroes() {
        HeroLevel& l = level();
        Bor_GameManager* game = Bor_GameManager::get();
        if (!game) {
            ownGame.reset(new Bor_GameManager());
            ownGame->initPlayers();
            game = ownGame.get();
        }
        director = new Bor_CameraControllerManager();
        Bor_CameraLimiterData& d = camera.m_data;
        d.m_ejectEnabled = 1;
        d.m_ejectMarginLeft = d.m_ejectMarginRight = d.m_ejectMarginTop = d.m_ejectMarginBottom = 1.f;
        d.m_ejectLeft = d.m_ejectRight = d.m_ejectTop = d.m_ejectBottom = 1;
        d.m_ejectStrength = 3.f;
        d.m_deathEnabled = 1;
        d.m_deathMarginLeft = d.m_deathMarginRight = d.m_deathMarginTop = d.m_deathMarginBottom = 4.f;
        d.m_offscreenDeathDelay = 2.f;
        d.m_limiterActive = 1;
        camera.m_pos = Vec3d(PressedX + 0.4f, 1.f, 10.f);
        director->registerCameraController(&camera);
        director->setMainCameraController(&camera, 1.f, 1.f);
        for (u32 n = 0; n < Heroes; ++n) {
            const f32 x = PressedX + 0.25f * f32(n);
            const u32 edge = u32(x + Half);
            Hero h = makeHero(l.moverTpl, l.heroTpl, Vec3d(x, 0.5f, 0.f), l.floor.get(), edge);
            h.actor->setWorldInitialScale(Vec2d(1.f, 1.f));
            h.actor->setScale(Vec2d(1.f, 1.f));
            Bor_Player* player = game->getBorPlayer(n);
            player->setActive(1);
            player->setCurrentGameMode(0);
            player->m_hitPoints = player->m_maxHitPoints;
            player->registerActor(h.actor->getRef(), 0, 1, 1);
            player->setCurrentActor(h.actor->getRef());
            EventPlayerIndexChange change(n);
            h.actor->onEvent(&change);
            h.controller->m_wasOnEdge = 1;
            h.controller->changeState(&h.controller->m_stateIdle);
            CameraSubjectComponent* subject = zoktest::addLoadedComponent<CameraSubjectComponent>(*h.actor, subjectTpl);
            h.controller->m_cameraSubject = subject;
            director->registerSubject(h.actor->getRef(), 0.f, 1, 0, 0);
            heroes.push_back(h);
            subjects.push_back(subject);
        }
        director->onEndUpdateProcess(Dt);
    }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
    void clearForces() {
        for (Hero& h : heroes)
            h.mover->resetForces();
    }
    u32 pushes() const {
        u32 n = 0;
        for (const Hero& h : heroes)
            n += h.controller->m_softCollisionPairs;
        return n;
    }
};

PressedHeroes& pressedHeroes() {
    static PressedHeroes* s = [] {
        PressedHeroes* made = new PressedHeroes();
        for (int i = 0; i < 60; ++i) {
            made->frame();
            made->clearForces();
        }
        return made;
    }();
    return *s;
}

// The four pressed heroes' controller frames.
void BM_HeroPressedFrame(benchmark::State& state) {
    PressedHeroes& p = pressedHeroes();
    const u64 allocations = timeFramesOnly(
        state, [&p] { p.frame(); }, [&p] { p.clearForces(); });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["softcoll"] = double(p.pushes());
    u32 dead = 0;
    for (const Hero& h : p.heroes)
        dead += h.controller->isDead() ? 1u : 0u;
    state.counters["dead"] = double(dead);
}
BENCHMARK(BM_HeroPressedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Their players query and camera box queries alone: per hero the players
// at his depth, the eject box and the on-screen test.
void BM_HeroPressedQueries(benchmark::State& state) {
    installCountingHooks();
    PressedHeroes& p = pressedHeroes();
    AIUtils::ActorList players;
    const Bor_CameraLimiterData& limits = p.director->getLimiterData();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (u32 n = 0; n < p.heroes.size(); ++n) {
            const f32 z = p.heroes[n].actor->getDepth();
            players.clear();
            AIUtils::getPlayers(DepthRange(z), players);
            AABB eject;
            benchmark::DoNotOptimize(limits.getEjectAABB(z, eject));
            benchmark::DoNotOptimize(eject);
            benchmark::DoNotOptimize(p.subjects[n]->isSubjectOnScreen(1));
            benchmark::DoNotOptimize(players);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
    state.counters["players"] = double(players.size());
}
BENCHMARK(BM_HeroPressedQueries)->Unit(benchmark::kMicrosecond);

// --- the scripted flight -------------------------------------------------------------------------

// Four heroes flying to a polyline target, the level's 200-edge floor,
// without an edge index: each check walks the edges to the one under the
// hero, and each frame moves him by a teleport. Between the measured frames
// a hero that came down (or landed) goes back up into the flight.
struct FlyingHeroes {
    std::vector<Hero> heroes;
    HeroLevel& level;

    explicit FlyingHeroes(HeroLevel& l) : level(l) {
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, start(n));
            h.controller->m_currentGravityDir = Vec2d(0.f, -1.f);
            h.controller->m_currentGravity = Vec2d(0.f, -30.f);
            heroes.push_back(h);
        }
        for (int i = 0; i < 30; ++i) {
            relaunch();
            frame();
        }
    }
    ~FlyingHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    static Vec3d start(u32 n) { return Vec3d(40.f + f32(n) * 12.f, 6.f, 0.f); }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
    void relaunch() {
        for (u32 n = 0; n < Heroes; ++n) {
            Bor_PlayerControllerComponent* c = heroes[n].controller;
            if (c->getCurrentState() == &c->m_stateJumpToPos && heroes[n].actor->getPos().y > 3.f)
                continue;
            c->changeState(&c->m_stateFalling);
            heroes[n].actor->setPos(start(n));
            c->m_stateJumpToPos.setTargetPoly(level.floor->getRef(), StateJumpToPos::NoEdge, 0.f);
            c->changeState(&c->m_stateJumpToPos);
        }
    }
};

FlyingHeroes& flyingHeroes() {
    static FlyingHeroes* s = new FlyingHeroes(level());
    return *s;
}

void BM_HeroJumpToPosFrame(benchmark::State& state) {
    FlyingHeroes& f = flyingHeroes();
    u32 flying = 0, frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&] { f.frame(); },
        [&] {
            for (const Hero& h : f.heroes)
                flying += h.controller->getCurrentState() == &h.controller->m_stateJumpToPos ? 1u : 0u;
            ++frames;
            f.relaunch();
        });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["in flight share"] = frames ? double(flying) / double(frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroJumpToPosFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same walk over the floor's edges for the four heroes, alone.
void BM_HeroJumpToPosWalk(benchmark::State& state) {
    installCountingHooks();
    FlyingHeroes& f = flyingHeroes();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (const Hero& h : f.heroes) {
            Vec2d point;
            benchmark::DoNotOptimize(StateJumpToPos::pointOnPolyline(*f.level.floor, h.actor->get2DPos(), point));
            benchmark::DoNotOptimize(point);
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroJumpToPosWalk)->Unit(benchmark::kMicrosecond);

// --- the star gate -------------------------------------------------------------------------------

// Four heroes in the star gate's travel stage, each on a 20-point path a
// unit a second long above the floor. Between the measured frames a hero
// near the end of his path is given it again (the state copies it into the
// points it keeps).
struct GateHeroes {
    enum : u32 { PathPoints = 20 };
    static constexpr f32 PathTime = 2.f * f32(PathPoints - 1);
    std::vector<Hero> heroes;
    std::vector<Spline> paths;

    explicit GateHeroes(HeroLevel& l) {
        for (u32 n = 0; n < Heroes; ++n) {
            Hero h = makeHero(l.moverTpl, l.heroTpl, start(n));
            heroes.push_back(h);
            Spline path;
            for (u32 k = 0; k < PathPoints; ++k)
                path.AddSplinePoint(start(n) + Vec3d(3.f * f32(k), std::sin(f32(k)), 0.f), Spline::interp_spline,
                                    2.f * f32(k));
            paths.push_back(path);
            launch(n);
        }
        for (int i = 0; i < 30; ++i)
            frame();
    }
    ~GateHeroes() {
        for (Hero& h : heroes)
            delete h.actor;
    }
    static Vec3d start(u32 n) { return Vec3d(-60.f, 10.f + 4.f * f32(n), 0.f); }
    void launch(u32 n) {
        Bor_PlayerControllerComponent* c = heroes[n].controller;
        if (c->getCurrentState() != &c->m_stateStargate)
            c->changeState(&c->m_stateStargate);
        Bor_EventStargateUse use;
        use.m_stage = StateStargate::Stage_Travel;
        use.m_path = paths[n];
        c->m_stateStargate.onEvent(&use);
        // A path given again in the same stage starts over.
        c->m_stateStargate.m_stageJustSet = true;
    }
    void frame() {
        for (Hero& h : heroes)
            h.controller->Update(Dt);
    }
    void relaunch() {
        for (u32 n = 0; n < Heroes; ++n) {
            const StateStargate& s = heroes[n].controller->m_stateStargate;
            if (s.m_stage != StateStargate::Stage_Travel || s.m_stageTime > PathTime - 1.f)
                launch(n);
        }
    }
};

GateHeroes& gateHeroes() {
    static GateHeroes* s = new GateHeroes(level());
    return *s;
}

void BM_HeroStargateFrame(benchmark::State& state) {
    GateHeroes& g = gateHeroes();
    u32 travelling = 0, frames = 0;
    const u64 allocations = timeFramesOnly(
        state, [&] { g.frame(); },
        [&] {
            for (const Hero& h : g.heroes)
                travelling += h.controller->m_stateStargate.m_stage == StateStargate::Stage_Travel ? 1u : 0u;
            ++frames;
            g.relaunch();
        });
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(allocations);
    state.counters["travel share"] = frames ? double(travelling) / double(frames * Heroes) : 0.0;
}
BENCHMARK(BM_HeroStargateFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same spline point and two noise values for the four heroes, alone.
void BM_HeroStargateSplineAndNoise(benchmark::State& state) {
    installCountingHooks();
    GateHeroes& g = gateHeroes();
    s_allocations = 0;
    s_counting = true;
    f32 t = 0.f;
    for (auto _ : state) {
        t = t + Dt < GateHeroes::PathTime ? t + Dt : 0.f;
        for (u32 n = 0; n < Heroes; ++n) {
            const StateStargate& s = g.heroes[n].controller->m_stateStargate;
            Vec3d at;
            g.paths[n].GetInterpolatedAtTime(t, at);
            benchmark::DoNotOptimize(at);
            benchmark::DoNotOptimize(s.m_noiseX.Get(t));
            benchmark::DoNotOptimize(s.m_noiseY.Get(t));
        }
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Heroes);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HeroStargateSplineAndNoise)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
