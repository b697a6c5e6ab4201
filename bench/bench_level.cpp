// A whole level's frame as the game fills. The program's own start-up (the
// Wii application framework over the program's memory manager and global
// operators, the host set-up the program makes for --virtual-clock) on the
// demo level that tools/demo_data writes, at three sizes:
//   road       the demo level as `make run` plays it (one player);
//   crowd_50   four players and 50 creatures (`--players 4 --creatures 50`);
//   crowd_200  four players and 200 creatures, their friezes, lamps
//              (sparks) and sounds (`--players 4 --creatures 200`);
//   abyss      the abyss's own level (`--abyss`) with four players at its
//              start, its dark swarm's row in view (500 particles), and
//   abyss_dense the same with twice the swarm's particles (its frame over
//              abyss's, `of_abyss`, and its growth over the empty level's
//              frame when the abyss's is above it: linear is 2);
// beside the frame of an empty level in the same run (a world with nothing
// in it made current after the same start-up, with one player and with four).
// The disc holds the console's screens too (the logo screen, which the first
// remote's A ends, and the home-button menu's files). The level is loaded
// through the game manager after the first frame, as the program's road
// loads it; the players past the first join as a controller would make them
// (a remote each), and every hero stands at the hero's start. The frames run
// on the virtual clock with the rasteriser off, one display retrace each,
// each waiting first for the work the last handed the loading threads (as
// the program's road does), after the remotes have settled and twelve
// seconds of warm-up in which every texture and sound loads and the level's
// timed spawner ends its bursts: the frames are the same pinned to one core
// or not, and a case whose game is paused after the warm-up fails.
//
// Each case prints its main thread's CPU time per frame (the ratios are of
// it), the wall time (with `taskset -c N` every thread shares one core),
// the process's CPU time, the allocations per warm frame of every thread
// through the engine's hooks (the program's global new goes through them),
// the AI registry's count (the creatures and heroes active), the demo
// movers' updates per frame (the level's walkers and creatures) and the
// voices the sound stand-in mixes at the end. The crowd
// cases print their frame over the road's (`of_road`) and over the empty
// level with four players (`of_empty`); crowd_200 prints the growth of the
// level's share of the frame from 50 to 200 creatures (`growth`, where
// linear is 4) and its frame in milliseconds against the 2 ms goal
// (`of_2ms`).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <sdk/ax/ax.h>
#include <sdk/dvd/DVDHost.h>
#include <sdk/dvd/dvd.h>
#include <sdk/hbm/hbm.h>
#include <sdk/host/HostConfig.h>
#include <sdk/nand/NANDHost.h>
#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/VIHost.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/SystemAdapter_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "app/ApplicationFramework_WII.h"
#include "app/LevelRoadInternal.h"
#include "bench/BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/managers/WorldManager.h"
#include "engine/object/Pickable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/DemoLevel.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "soundengine/SornSingletonsServices.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoSystemFiles.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

// The program's global new and delete go through the engine's hooks: they
// are counted there.
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;
namespace fs = std::filesystem;

namespace {

// Twelve seconds: the logo screen (skipped by a button at 2.5 s), every
// texture and sound loaded, the timed spawner's two bursts over (by 8 s).
constexpr u32 WarmUpFrames = 720;
constexpr u32 TimedFrames = 600;

struct Size {
    const char* name;
    u32 players;
    u32 creatures;
    bool cage = false;  // the rescue's cage, Brizzles' targets and medal (demo_data --cage)
    bool abyss = false; // the abyss's own level in place of the demo level (demo_data --abyss)
    u32 density = 1;    // the abyss's dark swarm at that multiple of its particles
};
const Size Road{"road", 1, 0};
const Size RoadCage{"road_cage", 1, 0, true};
const Size Crowd50{"crowd_50", 4, 50};
const Size Crowd200{"crowd_200", 4, 200};
// The abyss at the hero's start: the dark swarm's row in view (500
// particles, then 1,000), four players.
const Size Abyss{"abyss", 4, 0, false, true, 1};
const Size AbyssDense{"abyss_dense", 4, 0, false, true, 2};

// The discs of the run, written once, removed at exit.
struct Discs {
    std::string root;
    std::map<std::string, std::string> folders;
    ~Discs() {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
    // The folder holding the level of that size, written on first use;
    // empty when the writers failed.
    std::string folder(const Size& size) {
        auto it = folders.find(size.name);
        if (it != folders.end())
            return it->second;
        if (root.empty()) {
            char dir[] = "/tmp/zok_bench_level_XXXXXX";
            if (!mkdtemp(dir))
                return std::string();
            root = dir;
        }
        const std::string dir = root + "/" + size.name;
        tools::DemoCrowd crowd;
        crowd.players = size.players;
        crowd.creatures = size.creatures;
        crowd.cage = size.cage;
        crowd.abyss = size.abyss;
        crowd.abyssDensity = size.density;
        bool written = false;
        {
            // The writers' actors and scene take handles and ids.
            IdServer ids;
            ObjectIdServer objectIds;
            tools::DemoDataSummary summary;
            // The console's screens too: the system adapter sets up the logo
            // screen and the home-button menu from them (and would look for
            // them every frame without them).
            written =
                tools::writeDemoData(dir, summary, tools::DemoDamage::None, crowd) && tools::writeDemoSystemFiles(dir);
            Pickable::registerAllModifiedInWorldCells();
        }
        folders[size.name] = written ? dir : std::string();
        return folders[size.name];
    }
};

Discs& discs() {
    static Discs d;
    return d;
}

double processCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The program started on a disc, as main starts it with --virtual-clock.
class Program {
public:
    Program(const std::string& disc, u32 players) : m_saved(*HostGetConfig()) {
        char nand[] = "/tmp/zok_bench_nand_XXXXXX";
        if (mkdtemp(nand))
            m_nand = nand;
        HostConfig* host = HostGetConfig();
        m_disc = disc;
        host->discRoot = m_disc.c_str();
        host->nandRoot = m_nand.c_str();
        host->controllerScript = nullptr;
        host->resourceThread = 1;
        host->rasterise = 0;
        host->language = SC_LANG_ENGLISH;
        HostSetVirtualClock(1);
        HostSetClockDriver([] { VIHostRunDueRetraces(); });
        // The console's storage, disc, controllers and home-button menu as
        // at power-on (a case before this one ran the same program).
        NANDHostReset();
        DVDHostReset();
        WPADHostReset();
        HBMHostReset();
        // A remote per player, connected from the start; the first one's A
        // ends the logo screen (a press counts once the first picture has
        // held for a second).
        std::string script;
        for (u32 chan = 0; chan < players; ++chan)
            script += "0 " + std::to_string(chan) + " connect\n";
        script += "2500 0 buttons A\n2600 0 buttons 0\n";
        char error[128];
        WPADHostSetScript(script.c_str(), script.size(), error, sizeof(error));
        TRCManagerAdapter_WII::resetExitRequest();
        DVDInit();
        Wii_StartIdleThread();
        GameplaySingletonsServices::install();
        SornSingletonsServices::install();
        m_app.reset(new ApplicationFramework_WII());
        m_app->setCommandLine(String((std::string("map=") + demo::ScenePath + ";fastexit=0").c_str()));
        m_up = m_app->init(String("WII"), String(""), String(""));
    }
    ~Program() {
        m_app->destroy();
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->stopThreads();
        if (ResourceManager* resources = ResourceManager::instance())
            resources->stopAsync();
        m_app.reset();
        SornSingletonsServices::uninstall();
        GameplaySingletonsServices::uninstall();
        VIHostReset();
        WPADHostReset();
        Wii_StopIdleThread();
        HostClearClockDriver();
        HostSetVirtualClock(0);
        HostRestoreConfig(&m_saved);
        std::error_code ec;
        fs::remove_all(m_nand, ec);
    }

    bool isUp() const { return m_up; }
    bool inLogoScreen() const {
        const auto* system = static_cast<const SystemAdapter_WII*>(TemplateSingleton<SystemAdapter>::instance());
        return system && system->isInSplashScreen();
    }
    const char* failure() const { return m_app->getInitFailure(); }

    // The level through the game manager, as the program's road loads it.
    bool loadLevel(const char* scenePath) {
        GameManager* game = GameManager::instance();
        return game && game->createAndLoadMap(Path(scenePath), 0, 0, 0, GameManager::LevelName_MapPath).isValid();
    }
    // A world with nothing in it, made current.
    bool loadEmptyLevel() {
        WorldManager* worlds = WorldManager::instance();
        if (!worlds)
            return false;
        const ObjectRef ref = worlds->createAndLoadEmptyWorld(0);
        if (!ref.isValid())
            return false;
        worlds->switchToWorld(ref);
        if (LoadingScreen* screen = LoadingScreen::instance())
            screen->hide();
        return true;
    }
    // The players past the first join (the pads they take are the free
    // ones), and every hero stands at the hero's start, a unit apart.
    u32 placePlayers(u32 players) {
        GameManager* game = GameManager::instance();
        if (!game)
            return 0;
        for (u32 slot = 1; slot < players; ++slot)
            if (Player* player = game->getPlayer(slot))
                if (!player->isActive())
                    game->changePlayerActivation(slot, 0);
        u32 placed = 0;
        for (u32 slot = 0; slot < players; ++slot) {
            Player* player = game->getPlayer(slot);
            Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
            if (!actor)
                continue;
            const Vec3d start(demo::HeroStartX + f32(slot), demo::HeroStartY, 0.f);
            actor->setWorldInitialPos(start);
            actor->forceMove(start);
            if (Bor_PlayerControllerComponent* hero = actor->GetComponent<Bor_PlayerControllerComponent>())
                if (!hero->m_listenerRegistered)
                    hero->addListener();
            ++placed;
        }
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->enablePadTask();
        return placed;
    }
    // One display retrace later, the main loop's pass. As the program's
    // road on the virtual clock, the frame first waits for the work the
    // last one handed the loading threads: what a frame finds loaded then
    // depends on the frames run, not on how the threads shared the cores.
    void frame() {
        levelroad::waitForLoadingThreads();
        HostAdvanceTime(OS_TIMER_CLOCK / 60);
        VIHostRunDueRetraces();
        m_app->getFrameDriver().runFrame();
    }
    void warmFrame() { frame(); }
    // The console idles half a second of its clock: the remotes connected
    // at power-on (which the first frame saw connect) have settled by the
    // next frame, as they have long before a level on a console. Without
    // it the level the boot's map argument loads is playable before they
    // settle (0.5 s after their connection): the pad task posts the
    // disconnection message, which shows once the logo screen is over and
    // leaves the game in its pause menu. The game's frames and their time
    // step are not changed.
    void settleRemotes() {
        HostAdvanceTime(OS_TIMER_CLOCK / 10 * 6);
        VIHostRunDueRetraces();
        frame();
    }
    // Every remote of the run reads connected.
    bool remotesConnected(u32 players) const {
        const InputAdapter* input = InputAdapter::instance();
        for (u32 pad = 0; pad < players; ++pad)
            if (!input || !input->isPadConnected(pad))
                return false;
        return true;
    }

private:
    HostConfig m_saved;
    std::string m_disc;
    std::string m_nand;
    std::unique_ptr<ApplicationFramework> m_app;
    bool m_up = false;
};

// CPU seconds per frame of each case of the run, by name.
std::map<std::string, double>& frameTimes() {
    static std::map<std::string, double> times;
    return times;
}

// The timed frames in a function of their own, so that a profiler can be
// told to record them alone (valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*runTimedFrames*').
__attribute__((noinline)) u64 runTimedFrames(Program& program, benchmark::State& state) {
    u64 frames = 0;
    for (auto _ : state) {
        program.frame();
        ++frames;
    }
    return frames;
}

void runLevel(benchmark::State& state, const Size& size, bool empty) {
    installCountingHooks();
    const std::string disc = discs().folder(size);
    if (disc.empty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    Program program(disc, size.players);
    if (!program.isUp()) {
        state.SkipWithError(program.failure());
        return;
    }
    // The level comes after the first frame, as in the program's road: the
    // boot's first step spawns the players' heroes.
    program.warmFrame();
    program.settleRemotes();
    if (!program.remotesConnected(size.players)) {
        state.SkipWithError("the remotes did not connect");
        return;
    }
    if (!(empty ? program.loadEmptyLevel() : program.loadLevel(size.abyss ? demoabyss::ScenePath : demo::ScenePath))) {
        state.SkipWithError("the level did not load");
        return;
    }
    const u32 placed = program.placePlayers(size.players);
    for (u32 i = 0; i < WarmUpFrames; ++i)
        program.warmFrame();

    if (program.inLogoScreen()) {
        state.SkipWithError("the logo screen did not end");
        return;
    }
    // The timed frames are the running level's, never a paused game's.
    if (GameManager::instance()->isInPause()) {
        state.SkipWithError("the game is paused after the warm-up");
        return;
    }
    const u32 moves0 = DemoMoverComponent::s_totalUpdates;
    const double process0 = processCpuSeconds();
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    const u64 frames = runTimedFrames(program, state);
    const double cpu = clock.perIteration(state);
    s_counting = false;
    const double n = frames ? double(frames) : 1.0;
    const u64 allocations = s_allocations;
    const double processCpu = (processCpuSeconds() - process0) / n;
    const double moves = double(DemoMoverComponent::s_totalUpdates - moves0) / n;

    const std::string name =
        std::string(empty ? "empty_" : "") + (empty ? std::to_string(size.players) + "p" : size.name);
    frameTimes()[name] = cpu;
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["process_cpu_ms"] = processCpu * 1e3;
    state.counters["allocations_per_frame"] = double(allocations) / n;
    state.counters["heroes"] = double(placed);
    state.counters["mover_updates_per_frame"] = moves;
    // The voices the sound stand-in mixes (the lamps' hums, the steps).
    state.counters["voices"] = double(AXHostVoicesInUse());
    state.counters["ai_filed"] = AIManager::instance() ? double(AIManager::instance()->getActorCount()) : 0.0;
    auto ratio = [&](const char* counter, const char* peer) {
        const auto it = frameTimes().find(peer);
        if (it != frameTimes().end() && it->second > 0.0)
            state.counters[counter] = cpu / it->second;
    };
    if (!empty && (size.creatures || size.cage)) {
        ratio("of_road", "road");
        ratio("of_empty", "empty_4p");
    } else if (!empty) {
        ratio("of_empty", "empty_1p");
    }
    if (!empty && size.abyss) {
        ratio("of_empty", "empty_4p");
        state.counters["of_2ms"] = cpu / 2e-3;
        // The level's own share of the frame with twice the particles
        // (linear is 2).
        const auto e = frameTimes().find("empty_4p");
        const auto a = frameTimes().find(Abyss.name);
        if (size.density > 1 && e != frameTimes().end() && a != frameTimes().end() && a->second > e->second)
            state.counters["density_growth"] = (cpu - e->second) / (a->second - e->second);
        // The whole frame with twice the particles over the frame with them
        // once (the level's share is at most all of it: no worse than
        // linear is below 2).
        if (size.density > 1 && a != frameTimes().end() && a->second > 0.0)
            state.counters["of_abyss"] = cpu / a->second;
    }
    if (!empty && size.creatures == Crowd200.creatures) {
        // The level's own share of the frame, from 50 to 200 creatures.
        const auto e = frameTimes().find("empty_4p");
        const auto c = frameTimes().find(Crowd50.name);
        if (e != frameTimes().end() && c != frameTimes().end() && c->second > e->second)
            state.counters["growth"] = (cpu - e->second) / (c->second - e->second);
        state.counters["of_2ms"] = cpu / 2e-3;
    }
}

void BM_LevelFrame_Empty1Player(benchmark::State& state) { runLevel(state, Road, true); }
void BM_LevelFrame_Road(benchmark::State& state) { runLevel(state, Road, false); }
// The road's level with the rescue's cage, its Brizzles' targets and the
// medal standing (no pad breaks it).
void BM_LevelFrame_RoadCage(benchmark::State& state) { runLevel(state, RoadCage, false); }
void BM_LevelFrame_Empty4Players(benchmark::State& state) { runLevel(state, Crowd50, true); }
void BM_LevelFrame_Crowd50(benchmark::State& state) { runLevel(state, Crowd50, false); }
void BM_LevelFrame_Crowd200(benchmark::State& state) { runLevel(state, Crowd200, false); }
void BM_LevelFrame_Abyss(benchmark::State& state) { runLevel(state, Abyss, false); }
void BM_LevelFrame_AbyssDense(benchmark::State& state) { runLevel(state, AbyssDense, false); }

// Peers first: each case prints its ratios to the ones before it.
BENCHMARK(BM_LevelFrame_Empty1Player)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Road)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_RoadCage)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Empty4Players)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Crowd50)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Crowd200)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Abyss)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_AbyssDense)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
