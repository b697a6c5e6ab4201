#include "app/HostProgram.h"

// Host program. The console's application framework starts the engine
// (ApplicationFramework_WII::init), runs its main loop (update) and tears
// it down (destroy). On the host the demo road rides on the loop: the
// demo level (the "map" scene) is loaded synchronously after init, then
// asynchronously while frames run, with one report line per frame; the
// loop ends when the road is over, or at the host's frame limit.
//
//   zok [host option]... [key=value | map]...
//   (`zok --help` lists the host options of app/HostOptions.h with their
//   defaults, and the engine options the framework reads). Every other
//   argument is an engine option; they are joined with ";" into the
//   command-argument text, for instance "fastexit=0" for the full teardown
//   and exit code 0 after the loop.
//
// Exit status: 2 for a host option refused (a malformed value, a pads script
// that does not read); 1 when the data folder is missing, the engine did not
// start, the demo road failed or the run saw a failure (a file missing or
// damaged, a data error), whatever ended the run; otherwise the framework's
// exit code (the option "fastexit", or 1 on this console). A fault stops
// the program with 128 + the signal number.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <sdk/ax/ax.h>
#include <sdk/dvd/dvd.h>
#include <sdk/host/HostConfig.h>
#include <sdk/host/HostWindow.h>
#include <sdk/nand/NANDHost.h>
#include <sdk/vi/VIHost.h>

#include "app/ApplicationFramework_WII.h"
#include "app/DataReport.h"
#include "app/FaultHandler.h"
#include "app/FrameLine.h"
#include "app/FrameTimes.h"
#include "app/HostOptions.h"
#include "app/LevelRoad.h"
#include "app/RecordReport.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/language/Language.h"
#include "core/memory/MEM_Manager.h"
#include "core/object/ObjectFactory.h"
#include "core/string/String8.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFX_ZlistTies.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/WorldFile.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "soundengine/Initializer.h"
#include "soundengine/MusicInstanceServices.h"
#include "soundengine/SornSingletonsServices.h"

using namespace ZOK;

namespace {

// A controllers' script plays the front end when one of its lines starts
// with "# The main menu" (the demo's script: press start, slot 0's new game).
bool scriptPlaysFrontEnd(const std::string& path) {
    if (path.empty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    char line[512];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file))
        found = std::strncmp(line, "# The main menu", 15) == 0;
    std::fclose(file);
    return found;
}

} // namespace

namespace {

int usage(const std::string& error) {
    std::fprintf(stderr, "zok: %s\n", error.c_str());
    std::fprintf(stderr, "usage: zok [host option]... [key=value | map]... (zok --help lists them)\n");
    return 2;
}

bool isFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The framework with the demo road riding on its loop: after each frame
// the road prints its line and moves on; the loop ends when it is over.
class HostApplication : public ApplicationFramework_WII {
public:
    explicit HostApplication(LevelRoad& road) : m_road(road), m_roadStarted(false) {
        FrameTimes::setCurrent(&m_frameTimes);
    }
    ~HostApplication() override { FrameTimes::setCurrent(nullptr); }

    void setRoadStarted() { m_roadStarted = true; }

    // The road's bookkeeping of each frame (its line, its reports) is not
    // the frame's: the frame times are taken around it.
    bool isExitRequested() override {
        m_frameTimes.frameStart();
        const bool over = m_roadStarted && m_road.afterFrame(getFrameDriver());
        m_frameTimes.frameDone();
        return over || ApplicationFramework_WII::isExitRequested();
    }

private:
    LevelRoad& m_road;
    FrameTimes m_frameTimes;
    bool m_roadStarted;
};

// The generic classes alone: the ten generic fillers into factories of
// their own, and the shells among them.
ApplicationFramework::ClassCounts countGenericClasses() {
    ObjectFactory f[11];
    GameplayFactoryFiller::fillEngineComponents(f[0]);
    GameplayFactoryFiller::fillGameplayComponents(f[0]);
    GameplayFactoryFiller::fillTemplateComponents(f[1]);
    GameplayFactoryFiller::fillAIComponents(f[2], f[3]);
    GameplayFactoryFiller::fillSequenceComponents(f[4]);
    GameplayFactoryFiller::fillEventComponents(f[5]);
    GameplayFactoryFiller::fillAnimTreeComponents(f[6]);
    GameplayFactoryFiller::fillMusicTreeComponents(f[7]);
    GameplayFactoryFiller::fillBtComponents(f[8]);
    GameplayFactoryFiller::fillClassComponents(f[9]);
    ApplicationFramework::ClassCounts counts;
    for (const ObjectFactory& factory : f) {
        counts.total += factory.getClassCount();
        counts.shells += factory.getShellCount();
    }
    return counts;
}

// The classes each factory holds after the registration (the demo's apart),
// then the generic, the game's, the shells among both, and the demo's.
void printFactories(const HostApplication& app) {
    if (!ActorsManager::instance() || !TemplateDatabase::instance() || !GameInterface::instance()) {
        std::printf("zok: factories: missing\n");
        return;
    }
    const ApplicationFramework::ClassCounts& c = app.getRegisteredClasses();
    const u32* n = c.perFactory;
    std::printf("zok: factories: component %u, AI behaviour %u, AI action %u, sequence event %u, event %u, "
                "anim-tree node %u, music-tree node %u, component template %u, BT node %u, class template %u, "
                "screen %u, persistent-data %u, project-data %u\n",
                n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11], n[12]);
    const ApplicationFramework::ClassCounts generic = countGenericClasses();
    std::printf("zok: classes: generic %u, game %u, shells %u (data naming them cannot be read yet), demo %u\n",
                generic.total, c.total - generic.total, c.shells, app.getDemoClassCount());
}

// What init brought up, for the report.
void printStartup(const HostApplication& app) {
    const Singletons& s = Singletons::m_this;
    const HostConfig* host = HostGetConfig();
    std::printf("zok: memory manager %s over MEM1 %u KiB and MEM2 %u KiB\n",
                MEM_Manager::ms_pInstance ? "up" : "missing", host->mem1ArenaSize >> 10, host->mem2ArenaSize >> 10);
    GFXAdapter* gfx = s.m_gfxAdapter;
    std::printf("zok: framework up: renderer %s (%ux%u), system adapter %s, input adapter %s, sound adapter %s\n",
                gfx ? gfx->getRenderName() : "missing", gfx ? gfx->getScreenWidth() : 0u,
                gfx ? gfx->getScreenHeight() : 0u, s.m_systemAdapter ? s.m_systemAdapter->getPlatformName() : "missing",
                s.m_inputAdapter ? "up" : "missing", s.m_soundAdapter ? "up" : "missing");
    if (const sorn::EngineInitializer* sound = sorn::EngineInitializer::singleton())
        std::printf("zok: sound engine: output %s, stream buffers %u bytes\n",
                    sound->isMonoOutput() ? "mono" : "stereo",
                    sound->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, 2));
    else
        std::printf("zok: sound engine: missing\n");
    const ResourceManager* resources = ResourceManager::instance();
    std::printf("zok: scene manager (loader thread %s), resource manager (loading thread %s), %u static world(s)\n",
                s.m_sceneManager && s.m_sceneManager->hasLoaderThread() ? "up" : "missing",
                resources && resources->isAsyncLoadingEnabled() ? "up" : "missing",
                s.m_worldManager ? s.m_worldManager->getWorldCount() : 0u);
    std::printf("zok: cooked folder \"%s\", map \"%s\", boot table %s at step %u\n",
                s.m_fileServer ? String8(s.m_fileServer->getCookedFolder().cStr()).cStr() : "",
                String8(app.getMapPath().cStr()).cStr(), app.usesToMapBootTable() ? "to the map" : "normal",
                BootLoader::getStep());
    if (const LocalisationManager* texts = s.m_localisationManager) {
        std::printf("zok: language %d (console %d), title \"%s\"\n", int(texts->getCurrentLanguage()),
                    int(host->language), String8(texts->getText(LocalisationId(demo::TitleTextId)).cStr()).cStr());
        // A language the texts lack is said, never fallen back from silently.
        if (texts->getWantedLanguage() != texts->getCurrentLanguage())
            std::fprintf(stderr, "zok: the texts lack %s (console language %d): the %s texts are used\n",
                         getLanguageName(texts->getWantedLanguage()), int(host->language),
                         getLanguageName(texts->getCurrentLanguage()));
    }
    printFactories(app);
    const GameManager* game = GameManager::instance();
    if (!game) {
        std::printf("zok: no game manager\n");
        return;
    }
    // The game's manager names itself and the counts of its configuration.
    char gameText[96] = "";
    char countsText[64] = "";
    if (const Bor_GameManager* bor = Bor_GameManager::get()) {
        std::snprintf(gameText, sizeof(gameText), " (%s)", String8(bor->getName().cStr()).cStr());
        if (const Bor_GameManagerConfig_Template* config = bor->getTemplate()) {
            const u32 maps = config->getMapCount();
            const u32 missions = config->getMissionCount();
            std::snprintf(countsText, sizeof(countsText), ": %u map%s, %u mission%s", maps, maps == 1 ? "" : "s",
                          missions, missions == 1 ? "" : "s");
        }
    }
    std::printf("zok: game manager %s%s, configuration \"%s\"%s, screen %s\n",
                game->isInitialized() ? "up" : "not initialised", gameText, game->getConfigPath().getString8().cStr(),
                countsText, game->getCurrentScreenName().getLen() ? game->getCurrentScreenName().cStr() : "(none)");
}

// The mix's length and levels and, with --audio-out, the file finished:
// false when it could not be written whole.
bool reportAudio(const std::string& file) {
    AXHostLevels levels;
    AXHostGetLevels(&levels);
    const u64 written = AXHostRecordedFrames();
    char why[256] = "";
    const bool finished = AXHostStopRecording(why, sizeof(why)) != 0;
    std::printf("zok: audio mixed %.3f s (%llu stereo samples at %d Hz): peak %d of 32767, %llu sample(s) clipped, "
                "RMS %.1f%s%s\n",
                double(levels.frames) / double(AX_SAMPLE_RATE), (unsigned long long)levels.frames, int(AX_SAMPLE_RATE),
                int(levels.peak), (unsigned long long)levels.clipped, levels.rms, file.empty() ? "" : "; written to ",
                file.c_str());
    if (!file.empty() && written != levels.frames)
        std::fprintf(stderr, "zok: the audio file \"%s\" holds %llu of the %llu samples mixed\n", file.c_str(),
                     (unsigned long long)written, (unsigned long long)levels.frames);
    if (!finished)
        std::fprintf(stderr, "zok: the audio file \"%s\": %s\n", file.c_str(), why);
    return finished && (file.empty() || written == levels.frames);
}

// A data folder that cannot start the game (empty, or another folder than
// the game's data: no game configuration) fails at start-up, naming the
// first file that failed, instead of running frames with nothing to play.
bool gameCanStart(const char* disc) {
    const GameManager* game = GameManager::instance();
    if (!game || game->isInitialized())
        return true;
    std::string first;
    if (report::firstLoadFailure(first))
        std::fprintf(stderr, "zok: the data folder %s cannot start the game: its first failed file is %s\n", disc,
                     first.c_str());
    else
        std::fprintf(stderr, "zok: the data folder %s cannot start the game: %s\n", disc, game->getLastError().cStr());
    return false;
}

} // namespace

int ZOK::runHostProgram(int argc, char** argv) {
    // Line by line, so that stdout and stderr keep their order in one file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Wii_InstallRetailErrorHandler();

    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error))
        return usage(error);
    if (options.help) {
        printHostHelp(stdout);
        return 0;
    }
    // An engine option whose value the framework would read as something
    // else (a word as 0, a language past the table) is refused as a
    // malformed host option is.
    if (!checkEngineOptions(options.commandLine, error))
        return usage(error);
    // A script that does not read would leave the run without its
    // controllers: refused before anything starts.
    if (!options.pads.empty() && !checkPadScript(options.pads, error)) {
        std::fprintf(stderr, "zok: %s: %s\n", options.pads.c_str(), error.c_str());
        return 2;
    }
    for (const std::string& entry : unreadEngineOptions(options.commandLine))
        std::fprintf(stderr, "zok: warning: nothing reads the engine option \"%s\"; the framework reads %s\n",
                     entry.c_str(), frameworkEngineOptionKeys().c_str());
    const char* data = options.data.c_str();
    if (!isFolder(data)) {
        std::fprintf(stderr, "zok: no demo data folder \"%s\" (write one with: demo_data %s)\n", data, data);
        return 1;
    }
    // The disc is the demo data folder, taken as an absolute path so that
    // nothing depends on the working folder afterwards.
    static char disc[PATH_MAX];
    if (!realpath(data, disc)) {
        std::fprintf(stderr, "zok: cannot resolve \"%s\"\n", data);
        return 1;
    }
    HostConfig* host = HostGetConfig();
    host->discRoot = disc;
    if (!options.nand.empty()) {
        host->nandRoot = options.nand.c_str();
        // A root that cannot serve as the storage fails the run (the menu's
        // staging and the saves would fail one by one, silently).
        char why[256] = "";
        if (!NANDHostCheckRoot(why, sizeof(why)))
            report::fileError(options.nand.c_str(),
                              (std::string(why) + " (the folder that stands for the console's storage)").c_str());
    }
    if (!options.pads.empty())
        host->controllerScript = options.pads.c_str();
    host->frameLimit = options.frameLimit;
    frameline::setMode(options.frameLine == "every" ? FrameLineMode::Every : FrameLineMode::Changes);
    frameline::reset();
    // Unpaced: the display's retraces follow the frames too.
    host->unpacedVideo = options.paced ? 0 : 1;
    if (options.language >= 0)
        host->language = options.language;
    // The resource manager's loading thread reads the files.
    host->resourceThread = 1;
    if (options.raster)
        host->rasterise = 1;
    if (options.rasterFrom) {
        host->rasterise = 1;
        host->rasteriseFrom = options.rasterFrom;
    }
    host->rasteriseUntil = options.rasterUntil;
    if (!options.frameFolder.empty()) {
        unsigned removed = 0;
        if (!prepareFrameFolder(options.frameFolder, removed, error)) {
            std::fprintf(stderr, "zok: %s\n", error.c_str());
            return 1;
        }
        host->rasterise = 1;
        host->frameFolder = options.frameFolder.c_str();
        host->frameEvery = options.frameEvery ? options.frameEvery : 1;
        host->frameFilesFrom = options.framesOutFrom;
        // Without --raster the rasteriser draws only the frames it writes.
        host->rasteriseWrittenOnly = options.raster ? 0 : 1;
        std::printf("zok: frames to %s, every %u%s", host->frameFolder, host->frameEvery,
                    options.raster ? "; every frame drawn" : "");
        if (options.framesOutFrom)
            std::printf("; written from frame %u on", options.framesOutFrom);
        if (removed)
            std::printf("; %u frame_*.png of an earlier run removed", removed);
        std::printf("\n");
    }
    if (options.drawEvery) {
        host->rasterise = 1;
        host->frameEvery = options.drawEvery;
        host->drawWithoutFiles = 1;
        host->rasteriseWrittenOnly = options.raster ? 0 : 1;
        std::printf("zok: frames drawn every %u, none written%s\n", host->frameEvery,
                    options.raster ? "; every frame drawn" : "");
    }
    if (!options.audioFile.empty()) {
        char why[256] = "";
        if (!prepareAudioFile(options.audioFile, error)) {
            std::fprintf(stderr, "zok: %s\n", error.c_str());
            return 1;
        }
        if (!AXHostStartRecording(options.audioFile.c_str(), why, sizeof(why))) {
            std::fprintf(stderr, "zok: the audio file \"%s\": %s\n", options.audioFile.c_str(), why);
            return 1;
        }
        std::printf("zok: audio to %s, 16-bit stereo WAV at %d Hz\n", options.audioFile.c_str(), int(AX_SAMPLE_RATE));
    }
    if (options.rasterThreads)
        host->rasterThreads = int32_t(options.rasterThreads);
    if (options.window) {
        // Every frame is drawn, to be shown.
        host->rasterise = 1;
        host->rasteriseWrittenOnly = 0;
        char why[256] = "";
        if (!HostWindowOpen(why, sizeof(why))) {
            std::fprintf(stderr, "zok: --window: %s\n", why);
            return 1;
        }
        std::printf("zok: window open: remote 0 on the keyboard, remotes 1-3 on gamepads%s\n",
                    options.pads.empty() ? "" : " (the script's remotes stay scripted)");
    }
    if (options.virtualClock ||
        (!options.window && (!options.frameFolder.empty() || options.drawEvery || !options.audioFile.empty()))) {
        // Frame contents and scripted timelines never depend on timing; the
        // main thread drives the clock.
        HostSetVirtualClock(1);
        HostSetClockDriver([] { VIHostRunDueRetraces(); });
        // Primitives of one depth in the order they were queued, not by
        // their addresses, which change from run to run.
        setZListTieKey(ZListTieKey::QueueOrder);
    }
    DVDInit();
    Wii_StartIdleThread();
    std::printf("zok: disc root %s\n", disc);

    // The game's screens load the level: with a controllers' script that
    // plays the front end (one holding a line "# The main menu...", as the
    // demo's does) the boot runs its normal table (the splash, the main menu
    // and a new game), and so it does in the window, where a person presses
    // start; without either nobody presses start, so the boot goes
    // straight to the demo level through its table to the map.
    std::string commandLine = options.commandLine;
    if (!options.window && !scriptPlaysFrontEnd(options.pads) && commandLine.find("map=") == std::string::npos) {
        bool bare = false;
        for (size_t at = 0; at <= commandLine.size() && !commandLine.empty();) {
            const size_t end = std::min(commandLine.find(';', at), commandLine.size());
            if (end > at && commandLine.substr(at, end - at).find('=') == std::string::npos)
                bare = true;
            at = end + 1;
        }
        if (!bare)
            commandLine += std::string(commandLine.empty() ? "" : ";") + "map=" + demo::ScenePath;
    }

    LevelRoadOptions roadOptions;
    roadOptions.levelFrames = options.frames;
    roadOptions.paced = options.paced;
    roadOptions.dvdErrorAt = options.dvdErrorAt;
    if (options.window) {
        // A person takes the time the screens need.
        roadOptions.played = true;
        roadOptions.maxLogoFrames = roadOptions.maxFrontEndFrames = UINT_MAX;
    }
    LevelRoad road(roadOptions);

    int result = 1;
    // Why the run ends with its code, when no failure explains it: the
    // console's own exit code when nothing chose one.
    const char* exitReason = "";
    // The gameplay managers the Singletons record holds (the region manager)
    // and the sound engine's bridge and music instances.
    GameplaySingletonsServices::install();
    SornSingletonsServices::install();
    MusicInstanceServices::install();
    {
        HostApplication app(road);
        app.setCommandLine(String(commandLine.c_str()));
        if (app.init(String("WII"), String(""), String(""))) {
            printStartup(app);
            report::printLoadFailures();
            if (!gameCanStart(disc)) {
                result = 1;
            } else if (road.start(app.getMapPath())) {
                app.setRoadStarted();
                app.update();
                // The frame limit (the power button) may end the loop before
                // the road: an exit like any other.
                result = road.isOver() && road.getResult() != 0 ? 1 : int(app.getExitCode());
                if (result != 0 && !(road.isOver() && road.getResult() != 0) && app.getFastExitCode() == -1)
                    exitReason = " (the console's default exit: fastexit=0 gives 0 and the full teardown)";
                if (!road.isOver())
                    std::printf("zok: the loop ended at frame %u, before the demo road was over\n", app.getFramesRun());
                if (!reportAudio(options.audioFile))
                    result = 1;
                if (options.window) {
                    HostWindowFlush();
                    uint64_t last = 0;
                    const bool any = HostWindowPresentedHashes(&last, 1) == 1;
                    std::printf("zok: window: %u frame(s) shown", HostWindowPresentedFrames());
                    if (any)
                        std::printf(", the last hash %016llx", (unsigned long long)last);
                    std::printf("\n");
                }
                // What the run had, before the teardown releases it.
                std::fputs(recordReport().c_str(), stdout);
            }
            // Whatever ended the run (the road, the frame limit), a failure
            // it saw is not a success.
            const u32 failures = report::getFailureCount();
            if (failures && result == 0) {
                std::fprintf(stderr, "zok: the run saw %u failure(s) (named above)\n", failures);
                result = 1;
            }
            if (failures)
                exitReason = "";
        } else if (app.hasEndedAtOnce()) {
            result = 0;
        } else {
            report::printLoadFailures();
            std::fprintf(stderr, "zok: the engine did not start: %s\n", app.getInitFailure());
        }
        app.destroy();
        // A run that ended before its report still leaves a whole file.
        AXHostStopRecording(nullptr, 0);
        // A run that ends without the full teardown (any exit code but 0)
        // leaves the record up: the system-message manager's threads still
        // poll the disc, the scene loader may still be reading a prefetched
        // scene (its paths go to the path dictionary) and the loading thread
        // still frees its lists, so they end here, before the program's
        // statics (the disc, the memory manager) go.
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            trc->stopThreads();
        if (SceneManager* scenes = SceneManager::instance())
            scenes->stopLoader();
        // A start-up that stopped early made no resource manager.
        if (ResourceManager* resources = ResourceManager::instance())
            resources->stopAsync();
        std::printf("zok: shut down\n");
    }
    SornSingletonsServices::uninstall();
    GameplaySingletonsServices::uninstall();
    // The host's video stand-in stops its retrace thread (a console's
    // video interface runs until power-off), and the idle thread ends.
    VIHostReset();
    HostWindowClose();
    Wii_StopIdleThread();
    std::printf("zok: exit %d%s\n", result, exitReason);
    return result;
}
