// A steady frame: 2,000 actors of four components each in a world without
// cells (every actor active every frame), seen by the main camera. Each
// iteration is one whole frame through the frame driver: thread frame
// start, the frame counter, WorldManager::startFrame (active lists, pending
// registrations, the update groups), the scene loader's poll,
// updateSceneGraph (both update passes and the services) and the draw
// (draw lists, draw groups, post-draw, 2D). Allocations are counted through
// the engine's memory hooks and the global operator new once a few frames
// have run, so every list has grown to its size: the figure reported is the
// count per frame once warm. The second case runs the same frames with the
// game's hook object and its managers up, so that the figure includes its
// hooks before and after the scene-graph update and the views' update. The
// last two run the program's frame under a game screen: that frame, then
// the game manager's update and the screen's (the gameplay screen ready on
// this world with four players active, or the main menu on its slot list
// with the context icons). The case holds the screen and updates it after
// the game manager, as the game manager's own update does its current
// screen's: a screen change through the game manager would load a map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/ScreenBenchSetup.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_GameInterface.h"
#include "support/AllocationCounter.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// --- components -------------------------------------------------------------------

u64 s_updates = 0;
u64 s_draws = 0;

// A little work per update so that the calls are not optimised away.
class BenchComp : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(BenchComp, ActorComponent)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override {
        m_time += dt;
        ++s_updates;
    }
    f32 m_time = 0.f;
};

class MoveComp : public BenchComp {
    ZOK_DECLARE_CLASS_CRC(MoveComp, BenchComp)
    ZOK_DECLARE_CREATE_NEW(MoveComp, MemoryId::mId_ConfigTemplate)
};
class TimerComp : public BenchComp {
    ZOK_DECLARE_CLASS_CRC(TimerComp, BenchComp)
    ZOK_DECLARE_CREATE_NEW(TimerComp, MemoryId::mId_ConfigTemplate)
};
class StateComp : public BenchComp {
    ZOK_DECLARE_CLASS_CRC(StateComp, BenchComp)
    ZOK_DECLARE_CREATE_NEW(StateComp, MemoryId::mId_ConfigTemplate)
};
// Updates and draws.
class ShowComp : public BenchComp {
    ZOK_DECLARE_CLASS_CRC(ShowComp, BenchComp)
    ZOK_DECLARE_CREATE_NEW(ShowComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsDraw() const override { return true; }
    void Draw() override { ++s_draws; }
};

template <class C>
class BenchCompTemplate : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BenchCompTemplate, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BenchCompTemplate, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) C(); }
    u32 getComponentClassCRC() const override { return C::GetClassCRCStatic(); }
};

// The actors' shared template: the four component templates.
class BenchTemplate : public Actor_Template {
public:
    BenchTemplate() {
        m_components.push_back(BenchCompTemplate<MoveComp>::CreateNewObjectStatic());
        m_components.push_back(BenchCompTemplate<TimerComp>::CreateNewObjectStatic());
        m_components.push_back(BenchCompTemplate<StateComp>::CreateNewObjectStatic());
        m_components.push_back(BenchCompTemplate<ShowComp>::CreateNewObjectStatic());
    }
};

// --- the world --------------------------------------------------------------------

constexpr int Actors = 2000;
constexpr int Columns = 50; // 50 x 40 actors, 10 units apart
constexpr f32 Spacing = 10.f;

struct SteadyWorld {
    IdServer* ids = nullptr;
    ObjectIdServer* objectIds = nullptr;
    BenchTemplate* tpl = nullptr;
    FrameDriver driver;

    SteadyWorld() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        SceneManager::create();
        WorldManager* wm = WorldManager::create();
        View* view = View::createView("main", 1, 0);
        view->createCamera();
        view->setActive(1);
        view->getCamera()->update(0.f);
        view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 1000.f));
        wm->init();

        tpl = new (MemoryId::mId_Factory) BenchTemplate();
        const ObjectRef ref = wm->createAndLoadEmptyWorld(1);
        World* world = static_cast<World*>(ref.getObject());
        Scene* scene = world->getRootScene();
        for (int i = 0; i < Actors; ++i) {
            Actor* a = new (MemoryId::mId_Actor) Actor();
            a->setInstanceTemplate(tpl, 0);
            scene->registerPickable(a);
        }
        scene->flushPending(0);
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            Actor* a = scene->getActors()[i];
            a->onLoaded(Pickable::HotReload_None);
            const int cx = int(i) % Columns, cy = int(i) / Columns;
            a->setPos(Vec3d((f32(cx) - Columns / 2) * Spacing, (f32(cy) - 20) * Spacing, 0.f));
        }
        wm->switchToWorld(ref);
    }
    ~SteadyWorld() {
        WorldManager::deleteInstance();
        delete tpl;
        View::deleteAll();
        SceneManager::destroy();
        Pickable::registerAllModifiedInWorldCells();
        delete objectIds;
        delete ids;
    }

    void frame() { driver.runFrame(1.f / 60.f); }
};

// The game's hook object for the frames of one case, with what the
// singletons record would delete after it.
struct GameHooks {
    explicit GameHooks(bool on) : game(on ? new (MemoryId::mId_Gameplay) Bor_GameInterface() : nullptr) {}
    ~GameHooks() {
        if (!game)
            return;
        delete game;
        delete Singletons::m_this.m_cheatManager;
        Singletons::m_this.m_cheatManager = nullptr;
        delete CameraControllerManager::instance();
    }
    Bor_GameInterface* game;
};

// The frames of one case, `frame` running one: 8 to warm up (every list
// grows to its size), then the timed ones, their allocations counted.
template <class Frame>
void runCountedFrames(benchmark::State& state, Frame&& frame) {
    s_allocations = 0;
    s_counting = true;
    for (int i = 0; i < 8; ++i)
        frame();
    s_counting = false;
    const u64 warmUpAllocations = s_allocations;

    u64 frames = 0;
    s_allocations = 0;
    s_updates = 0;
    s_draws = 0;
    s_counting = true;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    s_counting = false;
    const double n = frames ? double(frames) : 1.0;
    state.counters["allocations_per_frame_warm"] = double(s_allocations) / n;
    state.counters["allocations_warm_total"] = double(s_allocations);
    state.counters["allocations_warm_up"] = double(warmUpAllocations);
    state.counters["component_updates_per_frame"] = double(s_updates) / n;
    state.counters["draws_per_frame"] = double(s_draws) / n;
    state.counters["actors"] = double(Actors);
}

void runSteadyFrames(benchmark::State& state, bool withGame) {
    installCountingHooks();
    Singletons::m_this.setFrameCount(100);
    {
        SteadyWorld w;
        GameHooks hooks(withGame);
        runCountedFrames(state, [&] { w.frame(); });
    }
    Singletons::m_this.setFrameCount(0);
}

void BM_SteadyFrame_2000Actors(benchmark::State& state) { runSteadyFrames(state, false); }
BENCHMARK(BM_SteadyFrame_2000Actors)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrame_2000Actors_GameInterface(benchmark::State& state) { runSteadyFrames(state, true); }
BENCHMARK(BM_SteadyFrame_2000Actors_GameInterface)->Unit(benchmark::kMicrosecond);

// The program's frame under a game screen: the steady world, the managers
// the screens call beside the frame's (the system adapter, the reward
// sessions, the menus and the pads; the game's hook object makes the
// cinematics the join handler asks), the hook object with its game manager
// and `active` players active. `frame` runs the frame, then the game
// manager's update.
struct ScreenFrame {
    static constexpr f32 Dt = 1.f / 60.f;
    SteadyWorld w;
    testsupport::StartupManagers managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::System |
                                          testsupport::StartupManagers::Rewards | testsupport::StartupManagers::Menus |
                                          testsupport::StartupManagers::Inputs};
    GameHooks hooks{true};
    Bor_GameManager* game = Bor_GameManager::get();

    explicit ScreenFrame(u32 active) { benchscreens::makePlayers(*game, active); }
    void frame() {
        w.frame();
        game->update(Dt);
    }
};

// The frames of a case under a screen, the frame counter as runSteadyFrames
// sets it.
template <class Case>
void runScreenCase(benchmark::State& state, Case&& run) {
    installCountingHooks();
    Singletons::m_this.setFrameCount(100);
    run();
    Singletons::m_this.setFrameCount(0);
}

void BM_SteadyFrame_2000Actors_GameplayScreen_FourPlayers(benchmark::State& state) {
    runScreenCase(state, [&] {
        ScreenFrame f(4);
        benchscreens::ReadyGameplay screen;
        World* world = DynamicCast<World>(WorldManager::instance()->getCurrentWorld().getObject());
        screen.adopt(world);
        if (!world || !screen.isReady()) {
            state.SkipWithError("the gameplay screen did not become ready on the frame's world");
        } else {
            u32 joined = 0;
            runCountedFrames(state, [&] {
                f.frame();
                screen.update();
                joined += screen.getLastJoined() >= 0 ? 1u : 0u;
            });
            state.counters["players_active"] = double(f.game->getNumActivePlayers());
            state.counters["joins"] = double(joined);
        }
        // (The screen's world is the frame's, deleted with it.)
        screen.close();
    });
}
BENCHMARK(BM_SteadyFrame_2000Actors_GameplayScreen_FourPlayers)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrame_2000Actors_MainMenuSlotList(benchmark::State& state) {
    runScreenCase(state, [&] {
        ScreenFrame f(1);
        benchscreens::SlotList list;
        runCountedFrames(state, [&] {
            f.frame();
            list.screen.update();
        });
        if (!list.onSlotList())
            state.SkipWithError("the main menu left its slot list");
        state.counters["slot_item_selected"] = list.slotSelected() ? 1.0 : 0.0;
        state.counters["icons_shown"] = list.icons.isVisible() ? 1.0 : 0.0;
    });
}
BENCHMARK(BM_SteadyFrame_2000Actors_MainMenuSlotList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
