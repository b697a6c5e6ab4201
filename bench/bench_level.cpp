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
// Then the section levels, a row each of a table (SectionLevels):
//   Shooter    the shooter's own level (`--shooter`) with its waves;
//   Boss/NAME  each boss arena (`--boss NAME`) at its busiest phase;
//   WorldMap   the world map with its panels (`--worldmap`);
//   Hud4Players the demo level's HUD row of four players, their counts
//              rising and pulsing together.
// A section level is the one the boot's map argument loads (the game
// manager places the players at its checkpoint, as a new game does), and
// its players reach what the section puts them in by the section's own pad
// road, the one demo_data writes into the program's script: the shooter's
// heroes walk into their parked flyers, a boss's fight is played. The road
// waits in the controllers' script until the level is up past the logo
// screen (a mark the bench gives), then plays from its first line; the
// frames run to the road's time the row names and the row's frames are
// timed there, before the road leaves the level. A road-driven case's
// remotes carry what the demo's script gives them (a Nunchuk on the first,
// a Classic Controller on the second). A new arena (or section) is a row.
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
// (`of_2ms`), as the section levels do. `allocating_frames` counts the
// timed frames that allocated at all (a spawn's, a first contact's).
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
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "soundengine/SornSingletonsServices.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoSections.h"
#include "tools/demo_data/DemoSystemFiles.h"
#include "tools/demo_data/sections/abyss/DemoAbyss.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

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
// The level's frames before the world map opens: the logo screen over.
constexpr u32 LevelFramesBeforeTheMap = 240;

struct Size {
    const char* name;
    u32 players;
    u32 creatures;
    bool cage = false;  // the rescue's cage, Brizzles' targets and medal (demo_data --cage)
    bool abyss = false; // the abyss's own level in place of the demo level (demo_data --abyss)
    u32 density = 1;    // the abyss's dark swarm at that multiple of its particles
    // A section of the demo written on the disc (its demo_data option, and
    // the option's value for one that takes one); null for none. With a
    // scenePath the case runs the section's own level and plays the
    // section's own pad road from the level's start, so that the players
    // reach what the section puts them in as the program's road does (the
    // shooter's flyers, a boss's fight).
    const char* section = nullptr;
    const char* value = nullptr;
    const char* scenePath = nullptr; // the section's level
    // The road's first line's time (its RoadStartMs), and the road's time at
    // which the timed frames start: the phase the case measures.
    u32 roadStartMs = 0;
    u32 roadFromMs = 0;
    u32 frames = TimedFrames; // the frames timed
    // The bench's own road for a case without a section's (its lines
    // "MS CHANNEL WHAT", MS from the mark the case gives once it is up).
    std::string (*road)() = nullptr;
    // After the level, the pause menu's world-map item: the frames are the
    // world map's, the mark given once it shows.
    bool worldMap = false;
    // A Glet lands for each player every half second, as a collected one
    // does: every player's HUD entry shown, its count rising, its icon
    // pulsing.
    bool hudGlets = false;
    // The case its frame is printed over (`of_peer`), by name; null for none.
    const char* peer = nullptr;
};
const Size Road{"road", 1, 0};
const Size RoadCage{"road_cage", 1, 0, true};
const Size Crowd50{"crowd_50", 4, 50};
const Size Crowd200{"crowd_200", 4, 200};
// The abyss at the hero's start: the dark swarm's row in view (500
// particles, then 1,000), four players.
const Size Abyss{"abyss", 4, 0, false, true, 1};
const Size AbyssDense{"abyss_dense", 4, 0, false, true, 2};

// The section's option on, as demo_data's command line sets it.
bool takeSection(tools::DemoCrowd& crowd, const Size& size) {
    unsigned count = 0;
    const tools::DemoSection* rows = tools::demoSections(count);
    for (unsigned i = 0; i < count; ++i) {
        if (std::string(rows[i].option) != size.section)
            continue;
        std::string error;
        if (rows[i].takeValue && !(size.value && rows[i].takeValue(crowd, size.value, error))) {
            std::fprintf(stderr, "%s %s: %s\n", size.section, size.value ? size.value : "", error.c_str());
            return false;
        }
        tools::setSectionOn(rows[i], crowd);
        return true;
    }
    std::fprintf(stderr, "no demo section %s\n", size.section);
    return false;
}

// The section's own pad road, as demo_data writes it into the program's
// script (null for a section without one).
std::string (*sectionRoad(const Size& size))() {
    unsigned count = 0;
    const tools::DemoSection* rows = tools::demoSections(count);
    for (unsigned i = 0; i < count; ++i)
        if (std::string(rows[i].option) == size.section)
            return rows[i].padRoad;
    return nullptr;
}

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
        std::string leaf = size.name;
        for (char& c : leaf)
            if (c == '/')
                c = '_';
        const std::string dir = root + "/" + leaf;
        tools::DemoCrowd crowd;
        crowd.players = size.players;
        crowd.creatures = size.creatures;
        crowd.cage = size.cage;
        crowd.abyss = size.abyss;
        crowd.abyssDensity = size.density;
        if (size.section && !takeSection(crowd, size)) {
            folders[size.name] = std::string();
            return std::string();
        }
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

// The mark the bench gives the controllers' timeline once a section's level
// is up, and the script's time of the wait for it (past the logo screen's A).
constexpr const char* LevelUpMark = "bench level up";
constexpr u32 RoadWaitMs = 2700;

// A section's pad road (its lines "MS CHANNEL WHAT", MS from roadStartMs on)
// held by a wait for LevelUpMark and played from it: the road's first line
// comes as the level is up, as it comes in the program's road once the
// level's opening pause has closed.
std::string shiftedRoad(const std::string& road, u32 roadStartMs) {
    std::string out = std::to_string(RoadWaitMs) + " 0 wait " + LevelUpMark + "\n";
    size_t at = 0;
    while (at < road.size()) {
        size_t end = road.find('\n', at);
        if (end == std::string::npos)
            end = road.size();
        const std::string line = road.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        const unsigned long ms = std::strtoul(line.substr(0, space).c_str(), nullptr, 10);
        const u32 from = ms > roadStartMs ? u32(ms - roadStartMs) : 0;
        out += std::to_string(RoadWaitMs + from) + line.substr(space) + "\n";
    }
    return out;
}

// The program started on a disc, as main starts it with --virtual-clock.
class Program {
public:
    // road: a section's pad road (its times from roadStartMs), played from
    // the mark the case gives once its level is up (LevelUpMark).
    // bootMap: the level the boot's map argument loads.
    Program(const std::string& disc, u32 players, const std::string& road = std::string(), u32 roadStartMs = 0,
            const char* bootMap = demo::ScenePath)
        : m_players(players), m_saved(*HostGetConfig()) {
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
        // A road's remotes carry what the demo's script gives them: the
        // first a Nunchuk (the stick the hero walks by), the second a
        // Classic Controller (which a road may swap for a Nunchuk).
        if (!road.empty())
            script += players > 1 ? "0 0 ext nunchuk\n0 1 ext classic\n" : "0 0 ext nunchuk\n";
        script += "2500 0 buttons A\n2600 0 buttons 0\n";
        m_road = !road.empty();
        if (m_road)
            script += shiftedRoad(road, roadStartMs);
        char error[128];
        WPADHostSetScript(script.c_str(), script.size(), error, sizeof(error));
        TRCManagerAdapter_WII::resetExitRequest();
        DVDInit();
        Wii_StartIdleThread();
        GameplaySingletonsServices::install();
        SornSingletonsServices::install();
        m_app.reset(new ApplicationFramework_WII());
        m_app->setCommandLine(String((std::string("map=") + bootMap + ";fastexit=0").c_str()));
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
    // With more than one player, the players join in slot order (each
    // takes the first free pad: slot N pad N), player 0 too, whom the
    // level's load has not yet made active (a player joining first would
    // take pad 0 and player 0's place, and the load then activates no
    // one); every hero stands at the hero's start, a unit apart. Returns
    // the heroes placed.
    u32 placePlayers(u32 players) {
        GameManager* game = GameManager::instance();
        if (!game)
            return 0;
        for (u32 slot = 0; slot < players && players > 1; ++slot)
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
    // Frames until the logo screen has ended, the level has placed the
    // players at its checkpoint and the controllers' timeline waits for the
    // level (a minute at most); then player 0's hero listens to the
    // controllers, as the program's road makes it once the level shows, and
    // the timeline goes on. False when that never came.
    bool runUntilLevelUp() {
        GameManager* game = GameManager::instance();
        return runUntilUp([game] { return game && game->getCurrentCheckpointRef().isValid(); });
    }
    // The same once the world map shows (its screen current, the loading
    // screen gone).
    bool runUntilWorldMapUp() {
        GameManager* game = GameManager::instance();
        return runUntilUp([game] {
            GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
            return screen && screen->IsClassCRC(Bor_GameScreen_WorldMap::GetClassCRCStatic()) &&
                   !game->isLoadingVisible();
        });
    }
    template <class Up>
    bool runUntilUp(Up up) {
        GameManager* game = GameManager::instance();
        for (u32 i = 0; i < 3600; ++i) {
            if (!inLogoScreen() && (!m_road || WPADHostHolding()) && up()) {
                Player* player = game ? game->getPlayer(0) : nullptr;
                Actor* actor = player ? DynamicCast<Actor>(player->getActorForMode(0, 1).getObject()) : nullptr;
                Bor_PlayerControllerComponent* hero =
                    actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
                if (hero && !hero->m_listenerRegistered)
                    hero->addListener();
                if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
                    trc->enablePadTask();
                WPADHostMark(LevelUpMark);
                return true;
            }
            frame();
        }
        return false;
    }
    // One display retrace later, the main loop's pass. As the program's
    // road on the virtual clock, the frame first waits for the work the
    // last one handed the loading threads: what a frame finds loaded then
    // depends on the frames run, not on how the threads shared the cores.
    void frame() {
        if (m_hudGlets && m_frames % 30 == 0)
            for (u32 player = 0; player < m_players; ++player)
                Bor_PlayerHudScoreComponent::addPendingScoreIncrement(player, 1);
        ++m_frames;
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
public:
    bool m_hudGlets = false;

private:
    u32 m_players = 0;
    u32 m_frames = 0;
    bool m_road = false; // the script waits for the case's mark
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
__attribute__((noinline)) u64 runTimedFrames(Program& program, benchmark::State& state, u64& allocatingFrames) {
    u64 frames = 0;
    u64 before = s_allocations;
    for (auto _ : state) {
        program.frame();
        ++frames;
        if (s_allocations != before) {
            ++allocatingFrames;
            before = s_allocations;
        }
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
    // A section's road; the boss arena selected again (the writer selects
    // it as it writes, and this disc may have been written before another).
    std::string road;
    if (size.section) {
        tools::DemoCrowd crowd;
        if (!takeSection(crowd, size)) {
            state.SkipWithError("the section's option is refused");
            return;
        }
        if (std::string(*padRoad)() = sectionRoad(size))
            road = padRoad();
    }
    if (size.road)
        road = size.road();
    Program program(disc, size.players, road, size.roadStartMs, size.scenePath ? size.scenePath : demo::ScenePath);
    if (!program.isUp()) {
        state.SkipWithError(program.failure());
        return;
    }
    program.m_hudGlets = size.hudGlets;
    // The level comes after the first frame, as in the program's road: the
    // boot's first step spawns the players' heroes.
    program.warmFrame();
    program.settleRemotes();
    if (!program.remotesConnected(size.players)) {
        state.SkipWithError("the remotes did not connect");
        return;
    }
    const char* scene = size.scenePath ? size.scenePath : size.abyss ? demoabyss::ScenePath : demo::ScenePath;
    if (!size.scenePath && !size.worldMap && !(empty ? program.loadEmptyLevel() : program.loadLevel(scene))) {
        state.SkipWithError("the level did not load");
        return;
    }
    u32 placed = 0;
    if (size.scenePath) {
        // The section's level places its players at its checkpoint and its
        // road joins player 1 as the program's does: the frames run until
        // the logo screen has ended and the level has placed them, then the
        // road plays from its start to the phase measured.
        if (!program.runUntilLevelUp()) {
            state.SkipWithError("the section's level did not come up");
            return;
        }
        for (u32 i = 0; i < size.roadFromMs * 60 / 1000; ++i)
            program.warmFrame();
        placed = GameManager::instance()->getNumActivePlayers();
    } else if (size.worldMap) {
        // The level until the logo screen has ended, then the world map as
        // the pause menu's item opens it; its road from the mark.
        placed = program.placePlayers(size.players);
        for (u32 i = 0; i < LevelFramesBeforeTheMap; ++i)
            program.warmFrame();
        Bor_GameManager* game = Bor_GameManager::get();
        if (!game) {
            state.SkipWithError("no game manager");
            return;
        }
        game->resetToWorldMap(1);
        if (!program.runUntilWorldMapUp()) {
            state.SkipWithError("the world map did not show");
            return;
        }
        for (u32 i = 0; i < size.roadFromMs * 60 / 1000; ++i)
            program.warmFrame();
    } else {
        placed = program.placePlayers(size.players);
        for (u32 i = 0; i < WarmUpFrames; ++i)
            program.warmFrame();
    }

    if (program.inLogoScreen()) {
        state.SkipWithError("the logo screen did not end");
        return;
    }
    // The timed frames are the running level's, never a paused game's.
    if (GameManager::instance()->isInPause()) {
        state.SkipWithError("the game is paused after the warm-up");
        return;
    }
    // Every player of the case plays.
    if (GameManager::instance()->getNumActivePlayers() != size.players) {
        state.SkipWithError("not every player of the case is active after the warm-up");
        return;
    }
    const u32 moves0 = DemoMoverComponent::s_totalUpdates;
    const double process0 = processCpuSeconds();
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    u64 allocatingFrames = 0;
    const u64 frames = runTimedFrames(program, state, allocatingFrames);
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
    // The frames that allocated at all (a spawn's frame, a first contact).
    state.counters["allocating_frames"] = double(allocatingFrames);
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
        // Over the empty level with as many players.
        ratio("of_empty", size.players > 1 ? "empty_4p" : "empty_1p");
    }
    if (size.section || size.hudGlets)
        state.counters["of_2ms"] = cpu / 2e-3;
    if (size.peer)
        ratio("of_peer", size.peer);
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
// A boss arena's row: the boss level (`--boss value`), one player, the
// arena's road timed from fromMs for that many frames.
constexpr Size bossArena(const char* name, const char* value, u32 fromMs, u32 frames) {
    return Size{.name = name,
                .players = 1,
                .creatures = 0,
                .section = "--boss",
                .value = value,
                .scenePath = demobosses::ScenePath,
                .roadStartMs = demobosses::RoadStartMs,
                .roadFromMs = fromMs,
                .frames = frames};
}

// The section levels, a row each, after the cases above (their peers): the
// benchmark is BM_LevelFrame_<name>. A section's row names its demo_data
// option (and value), its level, its road's start and the phase measured:
// the road's time the timed frames start at, and their count, which ends
// before the road leaves the level.
const Size SectionLevels[] = {
    // The shooter: the hero and player 1 walk into their parked flyers at
    // shooter_cp_01 (about 2 s into the road); the frames from 8 s to 14 s
    // of it: the pod's shots, the water band, sucker_01's mine, wave_01's
    // trigger and its three flyers swallowed, before the exit's landing.
    {.name = "Shooter",
     .players = 2,
     .creatures = 0,
     .section = "--shooter",
     .scenePath = demoshootersection::ScenePath,
     .roadStartMs = demoshootersection::RoadStartMs,
     .roadFromMs = 8000,
     .frames = 360},
    // The world map with its panels (the statistics board, and the world
    // recap of the --worldmap section), four players, the leader on the
    // first level's spot.
    {.name = "WorldMap",
     .players = 4,
     .creatures = 0,
     .section = "--worldmap",
     .roadFromMs = 2000,
     .frames = 300,
     .worldMap = true},
    // The HUD of four players: the demo level, four players, a Glet landing
    // for each every half second, over the same level without them.
    {.name = "Level4Players", .players = 4, .creatures = 0, .frames = 600},
    {.name = "Hud4Players", .players = 4, .creatures = 0, .frames = 600, .hudGlets = true, .peer = "Level4Players"},
    // The boss arenas, each at its fight's busiest phase: the span of the
    // arena's road in which the most actors update (the boss's parts, its
    // attacks, its children), from a run of the whole road, ending before
    // the boss's death and the end-of-level map it loads.
    //   moray   1-4 s: the steps' zones walked through as the moray swims
    //           its nodes, the last step's weak point shown and punched;
    //   hunter  3-8 s: at slot 1 in its sight, its burst and its seeds,
    //           then the punch that sends it away;
    //   bird    2.5-5.5 s: woken, the hero on its tail punching it;
    //   plant   1-6 s: its walk started, the arena woken, the punches;
    //   mama    2-4 s: punched, her children out;
    //   gmoray  1-4 s: set off, the hero flown in beside it and
    //           shooting, its first two tails taken;
    //   golem   1.6-6.6 s: its face up, its wind-up and blow, the hero
    //           back and in again, its first two weak points punched;
    //   jalapeno 0.5-3.3 s: the last of its fire burst, the hero walked
    //           through where it burned, its first punch's hits.
    bossArena("Boss/moray", "moray", 1000, 180),
    bossArena("Boss/hunter", "hunter", 3000, 300),
    bossArena("Boss/bird", "bird", 2500, 180),
    bossArena("Boss/plant", "plant", 1000, 300),
    bossArena("Boss/mama", "mama", 2000, 120),
    bossArena("Boss/gmoray", "gmoray", 1000, 180),
    bossArena("Boss/golem", "golem", 1600, 300),
    bossArena("Boss/jalapeno", "jalapeno", 500, 170),
};

BENCHMARK(BM_LevelFrame_Empty1Player)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Road)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_RoadCage)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Empty4Players)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Crowd50)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Crowd200)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_Abyss)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_AbyssDense)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);

void registerSectionLevels() {
    for (const Size& size : SectionLevels)
        benchmark::RegisterBenchmark((std::string("BM_LevelFrame_") + size.name).c_str(),
                                     [&size](benchmark::State& state) { runLevel(state, size, false); })
            ->Iterations(size.frames)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    registerSectionLevels();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
