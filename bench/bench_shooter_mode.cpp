// The shooter mode's frame: four flying players in a section of 8 shooter
// checkpoints (two of them a switch point and an exit), each frame the
// mode-1 controller's update (the visibility of the parked flyers against
// twice the screen, the records) and the 8 checkpoints' updates (per
// player the mode test and, at the switch point and the exit, the contact
// test), beside the bare loop: the same four box tests against the same
// rectangle and the same per-checkpoint, per-player mode reads by hand.
// Goal: no allocation per warm frame.
//
// Then the flight: the same section with its two water regions, each frame
// the mode's and checkpoints' updates and the four flyers' controllers
// (the water regions, the states, the move, the soft clamp against the
// view, the contacts, the animation inputs; the movers' own steps are left
// out, as the hero's frame leaves them out). Its figure stands beside the
// platform hero's frame of four heroes (bench_hero's BM_HeroFrame, in the
// same run): goal within 1.5x, no allocation per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Flyers = 4;
constexpr u32 Checkpoints = 8;
constexpr u32 WaterRegions = 2;
constexpr f32 Dt = 1.f / 60.f;

// The game's manager with its four slots and the controllers of modes 0
// and 1, as its late start-up makes them.
class ModeGameManager : public Bor_GameManager {
public:
    ModeGameManager() {
        initPlayers();
        m_gameModeControllers.push_back(new GameModeController(0));
        m_gameModeControllers.push_back(new Bor_ShooterGameModeController(1));
        m_gameModeParameterFactory->RegisterObject<Bor_ShooterGameModeParameters>();
    }
    Bor_ShooterGameModeController& shooter() {
        return *static_cast<Bor_ShooterGameModeController*>(m_gameModeControllers[1]);
    }
};

struct ShooterSection {
    testsupport::StartupManagers startup{testsupport::StartupManagers::Files | testsupport::StartupManagers::Worlds |
                                         testsupport::StartupManagers::Messages};
    PhysWorld world;
    ActorsManager actors;
    RegionsManager regions;
    std::unique_ptr<Bor_CameraControllerManager> director;
    Scene scene;
    std::unique_ptr<ModeGameManager> game;
    std::vector<std::unique_ptr<Bor_ShooterCheckPointComponent_Template>> tpls;
    std::vector<Actor*> owned;
    std::vector<Bor_ShooterCheckPointComponent*> checkpoints;
    std::vector<Actor*> flyers;
    Bor_ShooterGameModeParameters params;
    // The flight: the flyers' movers and controllers, the water regions,
    // the main view.
    StickToPolylinePhysComponent_Template moverTpl;
    Bor_ShooterControllerComponent_Template flyerTpl;
    std::vector<Bor_ShooterControllerComponent*> controllers;
    std::vector<std::unique_ptr<PolyLine>> water;
    View* view = nullptr;

    Actor* actorAt(const Vec3d& p) {
        Actor* a = new Actor();
        a->setPos(p);
        a->setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
        a->onBecomeActive();
        owned.push_back(a);
        return a;
    }
    ShooterSection() {
        EventManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        director.reset(new Bor_CameraControllerManager());
        scene.setActive(1);
        game.reset(new ModeGameManager());
        moverTpl.m_gravityMultiplier = 0.f;
        flyerTpl.m_phantomShape = new PhysShapeCircle(0.5f);
        // Two water bands low in the section, 20 wide.
        for (u32 i = 0; i < WaterRegions; ++i) {
            water.emplace_back(new PolyLine());
            PolyLine& band = *water.back();
            const f32 x0 = f32(i) * 30.f;
            for (const Vec2d& p :
                 {Vec2d(x0, -6.f), Vec2d(x0 + 20.f, -6.f), Vec2d(x0 + 20.f, 1.5f), Vec2d(x0, 1.5f), Vec2d(x0, -6.f)})
                band.addPoint(p);
            band.forceRecomputeData();
            band.onAddedToScene(&scene);
            regions.addRegion(band.getRef(), StringID("swim"), DepthRange(0.f));
        }
        for (u32 i = 0; i < Checkpoints; ++i) {
            tpls.emplace_back(new Bor_ShooterCheckPointComponent_Template());
            tpls.back()->m_switchPoint = i == 3 ? 1 : 0;
            tpls.back()->m_exit = i == Checkpoints - 1 ? 1 : 0;
            Actor* a = actorAt(Vec3d(4.f + f32(i) * 8.f, 0.f, 0.f));
            checkpoints.push_back(zoktest::addLoadedComponent<Bor_ShooterCheckPointComponent>(*a, *tpls.back()));
        }
        Bor_ShooterGameModeController& mode = game->shooter();
        mode.registerGameModeParameters(&params, checkpoints[0]->getActor()->getRef());
        for (u32 i = 0; i < Flyers; ++i) {
            Player& p = *game->getPlayer(i);
            p.setID(StringID(i == 0 ? "p0" : i == 1 ? "p1" : i == 2 ? "p2" : "p3"));
            Actor* platform = actorAt(Vec3d(-4.f, 0.f, 0.f));
            Actor* flyer = actorAt(Vec3d(4.f, f32(i), 0.f));
            flyers.push_back(flyer);
            zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*flyer, moverTpl);
            p.registerActor(platform->getRef(), 0, 0, 1);
            mode.addRegisteredPlayerActor(p.getID(), flyer->getRef());
            p.setActive(1);
        }
        mode.spawnPlayerActors(StringID());
        mode.onCheckPointLoaded(checkpoints[0]->getActor()->getRef());
        // The screen far ahead: the visibility test runs every frame.
        director->setScreenAABB(AABB(Vec2d(200.f, -5.f), Vec2d(210.f, 5.f)));
        // The flyers' controllers, each flyer its player's current actor in
        // the shooter mode; the main view frames them (the clamp's box).
        for (u32 i = 0; i < Flyers; ++i) {
            Player& p = *game->getPlayer(i);
            p.registerActor(flyers[i]->getRef(), 1, 0, 1);
            p.setCurrentGameMode(1);
            p.setCurrentActor(flyers[i]->getRef());
            controllers.push_back(zoktest::addLoadedComponent<Bor_ShooterControllerComponent>(*flyers[i], flyerTpl));
            controllers.back()->getStateMachine().changeState(Bor_ShooterControllerComponent::STATE_NORMAL);
            // Inside the view: two in the first water band, two in the sky.
            flyers[i]->setPos(Vec3d(4.f + f32(i), i < 2 ? -2.f - f32(i) : 2.f + f32(i), 0.f));
        }
        director->setScreenRatio(1.f);
        director->setCameraView(Vec3d(4.f, 0.f, 10.f), 2.f * std::atan(0.5f), Vec3d(4.f, 0.f, 0.f));
        if (!View::m_mainView) {
            view = View::createView("main", 1, 0);
            view->createCamera();
        }
    }
    ~ShooterSection() {
        controllers.clear();
        if (view)
            View::deleteView(view);
        game.reset();
        for (Actor* a : owned)
            delete a;
        director.reset();
        EventManager::destroy();
    }
    void frame() {
        game->shooter().update();
        for (Bor_ShooterCheckPointComponent* cp : checkpoints)
            cp->Update(1.f / 60.f);
    }
    void flightFrame() {
        frame();
        for (Bor_ShooterControllerComponent* c : controllers)
            c->Update(Dt);
    }
    void bareFrame() {
        const AABB& screen = director->getScreenAABB();
        const Vec2d centre = screen.getCenter();
        const Vec2d half = screen.m_max - screen.m_min;
        const AABB doubled(centre - half, centre + half);
        u32 overlaps = 0;
        for (Actor* f : flyers)
            overlaps += f->updateAbsoluteAABB().checkOverlap(doubled) ? 1u : 0u;
        for (Bor_ShooterCheckPointComponent* cp : checkpoints)
            for (u32 i = 0; i < Flyers; ++i)
                overlaps += game->getPlayer(i)->getCurrentGameMode() + (cp->isTouching(i) ? 1u : 0u);
        benchmark::DoNotOptimize(overlaps);
    }
};

ShooterSection& section() {
    static ShooterSection* s = [] {
        ShooterSection* made = new ShooterSection();
        made->frame();
        return made;
    }();
    return *s;
}

void BM_ShooterModeFrame_4Flyers8Checkpoints(benchmark::State& state) {
    installCountingHooks();
    ShooterSection& s = section();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.frame();
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["inShooterMode"] = double(s.game->getPlayer(0)->getCurrentGameMode());
}
BENCHMARK(BM_ShooterModeFrame_4Flyers8Checkpoints)->Unit(benchmark::kMicrosecond);

void BM_BareModeTests_4Flyers8Checkpoints(benchmark::State& state) {
    ShooterSection& s = section();
    for (auto _ : state)
        s.bareFrame();
}
BENCHMARK(BM_BareModeTests_4Flyers8Checkpoints)->Unit(benchmark::kMicrosecond);

void BM_ShooterFlightFrame_4Flyers8Checkpoints2Water(benchmark::State& state) {
    installCountingHooks();
    ShooterSection& s = section();
    s.flightFrame(); // warm
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.flightFrame();
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    u32 inWater = 0;
    u32 flying = 0;
    for (u32 i = 0; i < Flyers; ++i) {
        inWater += s.controllers[i]->isInWater() ? 1u : 0u;
        flying += s.controllers[i]->isPlayerInShooterMode() && !s.controllers[i]->isDead() ? 1u : 0u;
    }
    state.counters["inWater"] = double(inWater);
    state.counters["flying"] = double(flying);
    state.counters["normal"] =
        double(s.controllers[0]->getStateId() == Bor_ShooterControllerComponent::STATE_NORMAL ? 1 : 0);
}
BENCHMARK(BM_ShooterFlightFrame_4Flyers8Checkpoints2Water)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
