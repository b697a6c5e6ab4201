// The main loop's pass over recording stand-ins of every step: the order,
// a frame the system adapter refuses, pause, single step, time scale, the
// loading screen, system messages holding the draw, and the clear rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/TRCMessage.h"
#include "support/StartupManagers.h"

using namespace ZOK;

namespace {

// Records every step by name (with the dt where it takes one) and answers
// the queries from its fields.
class RecordingSteps : public FrameSteps {
public:
    // Step names in call order. Most queries are left out, so how often the driver asks them does
    // not affect an order check.
    std::vector<std::string> log;
    // Name and dt of the steps that take a dt, kept in call order beside the log; a test that runs
    // several frames has to clear both.
    std::vector<std::pair<std::string, f32>> dts;

    // The defaults describe a plain frame: allowed, not paused, no loading screen, a loading
    // thread present. A test changes only the fields it is about.
    bool allowed = true;
    bool paused = false;
    bool step = false;
    f32 scale = 1.f;
    bool metronomePaused = false;
    bool loadingUp = false;
    bool drawBlocked = false;
    u32 pauseCount = 0;
    bool rendererClears = true;
    bool clearToBlack = false;
    bool skipWorld = false;
    bool loadingThread = true;
    bool sceneBusy = false;
    bool exit = false;

    // The arguments of one clear, kept whole so that a test can check flags, colour and alpha.
    struct ClearCall {
        u32 flags;
        f32 r, g, b, a;
    };
    std::vector<ClearCall> clears;
    // The allowUnloads argument of each resource synchronisation, in call order.
    std::vector<bool> syncs;

    void n(const char* name) { log.push_back(name); }
    // Logs the name as well, so a step with a dt takes its place in the same order check as the
    // others.
    void d(const char* name, f32 dt) {
        log.push_back(name);
        dts.push_back({name, dt});
    }
    // Gives the dt of the first matching entry. A step that never ran gives -1, which equals
    // neither 0 nor a scaled step, so its absence fails the comparison as well.
    f32 dtOf(const char* name) const {
        for (const auto& e : dts)
            if (e.first == name)
                return e.second;
        return -1.f;
    }
    bool has(const char* name) const {
        for (const std::string& s : log)
            if (s == name)
                return true;
        return false;
    }
    int count(const char* name) const {
        int c = 0;
        for (const std::string& s : log)
            c += s == name;
        return c;
    }

    void bootLoaderUpdate() override { n("bootLoader"); }
    void checkActiveThreads() override { n("threads"); }
    void applyMainCamera() override { n("camera"); }
    void systemUpdate() override { n("system"); }
    // This query is logged, unlike the pause and scale ones, because its place in the frame
    // matters: it comes after the system update and decides whether the rest runs.
    bool gameUpdateAllowed() override {
        n("allowed?");
        return allowed;
    }
    bool isCheatPaused() override { return paused; }
    bool isStepOneFramePending() override { return step; }
    f32 getTimeScale() override { return scale; }
    // Also drops the request itself, so that the driver sees no pending step on the next frame.
    void clearStepOneFrame() override {
        n("clearStep");
        step = false;
    }
    void cheatManagerUpdate(f32 dt) override { d("cheats", dt); }
    void gameManagerUpdate(f32 dt) override { d("gameManager", dt); }
    void threadStartFrame() override { n("threadStartFrame"); }
    void readFrameSystemTime() override { n("systemTime"); }
    void worldStartFrame() override { n("worldStartFrame"); }
    void contextIconsUpdate(f32 dt) override { d("contextIcons", dt); }
    void sceneAsynchronousLoading() override { n("sceneLoading"); }
    void preWorldUpdate(f32 dt) override { d("preWorld", dt); }
    void updateSceneGraph(f32 dt) override { d("sceneGraph", dt); }
    void postWorldUpdate(f32 dt) override { d("postWorld", dt); }
    void updateViewsBehavior(f32 dt) override { d("views", dt); }
    void updateFrame(f32 dt) override { d("updateFrame", dt); }
    bool isMetronomePaused() override { return metronomePaused; }
    void metronomeResume() override { n("metronomeResume"); }
    void metronomeUpdate(f32 dt) override { d("metronome", dt); }
    void metronomePause() override { n("metronomePause"); }
    bool isLoadingScreenUp() override { return loadingUp; }
    void loadingScreenUpdate(f32 dt) override { d("loadingScreenUpdate", dt); }
    void loadingScreenDraw() override { n("loadingScreenDraw"); }
    void animSynchronize() override { n("animSync"); }
    void soundUpdate(f32 dt) override { d("sound", dt); }
    bool isDrawBlockedBySystemMessages() override { return drawBlocked; }
    u32 getSystemMessagePauseCount() override { return pauseCount; }
    void startRendering() override { n("startRendering"); }
    void worldStartDraw() override { n("worldStartDraw"); }
    void friezeDrawAnimations() override { n("friezes"); }
    void worldDraw() override { n("worldDraw"); }
    void gameManagerDraw() override { n("gameManagerDraw"); }
    bool isRendererClearEnabled() override { return rendererClears; }
    bool isClearToBlack() override { return clearToBlack; }
    bool isSkipWorldDraw() override { return skipWorld; }
    // Three different values, none of them 0, so swapped channels or a black clear cannot pass for
    // the background colour.
    void getClearColor(f32& r, f32& g, f32& b) override {
        r = 0.1f;
        g = 0.2f;
        b = 0.4f;
    }
    void clear(u32 flags, f32 r, f32 g, f32 b, f32 a) override {
        n("clear");
        clears.push_back({flags, r, g, b, a});
    }
    void drawPrimitives() override { n("drawPrimitives"); }
    void render2D() override { n("render2D"); }
    void videoRender() override { n("videoRender"); }
    void worldEndDraw() override { n("worldEndDraw"); }
    void present() override { n("present"); }
    bool hasResourceLoadingThread() override { return loadingThread; }
    void resourcesLoadOnThisThread() override { n("loadFiles"); }
    bool isSceneLoadBusy() override { return sceneBusy; }
    // The flag is kept apart from the name because the log alone could not tell a pass that may
    // unload from one that may not.
    void resourcesSynchronize(bool allowUnloads) override {
        n("resourcesSync");
        syncs.push_back(allowUnloads);
    }
    void systemMessagesUpdate() override { n("systemMessages"); }
    void rewardsUpdate() override { n("rewards"); }
    void videoUpdate(f32 dt) override { d("video", dt); }
    void savegameUpdate() override { n("savegame"); }
    void closePendingBundles() override { n("closeBundles"); }
    // Logged because the exit query has a fixed place near the end, and its answer is what
    // runFrame returns.
    bool isExitRequested() override {
        n("exit?");
        return exit;
    }
    void dispatchInput() override { n("input"); }
};

// Runs the driver on recorded steps. Frame count and elapsed time live in a global record, so they
// are set to 0 before and after each test.
class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::m_this.setFrameCount(0);
        Singletons::m_this.m_elapsedTime = 0.f;
        m_driver.setSteps(&m_steps);
    }
    void TearDown() override {
        Singletons::m_this.setFrameCount(0);
        Singletons::m_this.m_elapsedTime = 0.f;
    }
    // Declared before the driver, which keeps a pointer to it; the steps are thus destroyed after
    // the driver.
    RecordingSteps m_steps;
    FrameDriver m_driver;
};

// One frame at 60 per second, about 0.0167 s.
constexpr f32 Step = 1.f / 60.f;

} // namespace

TEST_F(FrameDriverTest, AnAllowedFrameRunsEveryStepInOrder) {
    EXPECT_FALSE(m_driver.runFrame(Step));
    // The camera is applied twice, once before the updates and once after the world starts its
    // draw. The step request is cleared in every allowed frame, even when none was made. There is
    // no file loading on this thread, since a loading thread is reported, and no loading-screen
    // entry.
    const std::vector<std::string> expected = {"bootLoader",
                                               "threads",
                                               "camera",
                                               "system",
                                               "allowed?",
                                               "gameManager",
                                               "threadStartFrame",
                                               "systemTime",
                                               "worldStartFrame",
                                               "contextIcons",
                                               "cheats",
                                               "sceneLoading",
                                               "preWorld",
                                               "sceneGraph",
                                               "postWorld",
                                               "views",
                                               "updateFrame",
                                               "metronome",
                                               "clearStep",
                                               "animSync",
                                               "sound",
                                               "startRendering",
                                               "worldStartDraw",
                                               "camera",
                                               "friezes",
                                               "worldDraw",
                                               "gameManagerDraw",
                                               "clear",
                                               "drawPrimitives",
                                               "render2D",
                                               "videoRender",
                                               "worldEndDraw",
                                               "present",
                                               "resourcesSync",
                                               "systemMessages",
                                               "rewards",
                                               "video",
                                               "savegame",
                                               "closeBundles",
                                               "exit?",
                                               "input"};
    EXPECT_EQ(m_steps.log, expected);
    EXPECT_EQ(Singletons::m_this.getFrameCount(), 1u);
    // Starting from 0, one frame adds exactly the dt that was passed in.
    EXPECT_FLOAT_EQ(Singletons::m_this.m_elapsedTime, Step);
    EXPECT_EQ(m_driver.getFramesRun(), 1u);
    EXPECT_EQ(m_driver.getFramesDrawn(), 1u);
    // Must hold before the element below is read.
    ASSERT_EQ(m_steps.syncs.size(), 1u);
    EXPECT_TRUE(m_steps.syncs[0]) << "no scene load: unloads allowed";
    // Every manager got the same dt.
    for (const auto& e : m_steps.dts)
        EXPECT_FLOAT_EQ(e.second, Step) << e.first;

    m_steps.exit = true;
    EXPECT_TRUE(m_driver.runFrame(Step)) << "the pass answers isExitRequested";
}

TEST_F(FrameDriverTest, ARefusedFrameKeepsInputAndAnimationsGoingAndNothingElse) {
    m_steps.allowed = false;
    m_driver.runFrame(Step);
    // After the refusal only the exit query, the input and the animation synchronisation follow.
    // The synchronisation comes last here, whereas an allowed frame does it before the sound.
    const std::vector<std::string> expected = {"bootLoader", "threads", "camera", "system",
                                               "allowed?",   "exit?",   "input",  "animSync"};
    EXPECT_EQ(m_steps.log, expected);
    // Only allowed frames count in the global record. The driver's own run count also includes
    // refused passes, so it reads 1 below while the record stays at 0.
    EXPECT_EQ(Singletons::m_this.getFrameCount(), 0u);
    EXPECT_EQ(Singletons::m_this.m_elapsedTime, 0.f);
    EXPECT_EQ(m_driver.getFramesDrawn(), 0u);
    EXPECT_EQ(m_driver.getFramesRun(), 1u);
}

TEST_F(FrameDriverTest, PauseGivesZeroDtAndHoldsTheMetronomeWhileTimeAndFramesGoOn) {
    // Pause does not skip the managers: they are still called, with a dt of 0, so code that has to
    // run each frame keeps running.
    m_steps.paused = true;
    m_driver.runFrame(Step);
    for (const char* name : {"gameManager", "sceneGraph", "views", "cheats", "preWorld", "postWorld", "video"})
        EXPECT_EQ(m_steps.dtOf(name), 0.f) << name;
    // The metronome is fed the unscaled dt, so a zero dt would not hold it; its update is left out
    // instead.
    EXPECT_FALSE(m_steps.has("metronome"));
    EXPECT_TRUE(m_steps.has("clearStep"));
    EXPECT_EQ(Singletons::m_this.getFrameCount(), 1u);
    // Elapsed time takes the real dt, so it grows by a full step although the managers got 0.
    EXPECT_FLOAT_EQ(Singletons::m_this.m_elapsedTime, Step);
    EXPECT_TRUE(m_steps.has("present")) << "a paused game is still drawn";
}

TEST_F(FrameDriverTest, AStepRequestRunsOneNormalFrameAndMovesAPausedMetronomeOnce) {
    // Pause and step request are set together: the request wins for this one frame, and the
    // managers get the full step in place of 0.
    m_steps.paused = true;
    m_steps.step = true;
    m_steps.metronomePaused = true;
    m_driver.runFrame(Step);
    EXPECT_FLOAT_EQ(m_steps.dtOf("gameManager"), Step);
    EXPECT_FLOAT_EQ(m_steps.dtOf("metronome"), Step);
    const std::vector<std::string>& log = m_steps.log;
    // Position of the first entry with this name, or the log's length if there is none. A missing
    // step therefore fails wherever it stands on the left of a comparison.
    auto at = [&](const char* name) { return std::find(log.begin(), log.end(), name) - log.begin(); };
    // A paused metronome has to be resumed to move and paused again after its update, or it would
    // run on by itself after the single step.
    EXPECT_LT(at("metronomeResume"), at("metronome"));
    EXPECT_LT(at("metronome"), at("metronomePause"));
    EXPECT_LT(at("metronomePause"), at("clearStep"));
    // The recorder drops the flag only when the driver calls clearStepOneFrame, so this shows that
    // the call was made.
    EXPECT_FALSE(m_steps.step) << "the request is cleared";

    // The next frame is held again.
    m_steps.log.clear();
    m_steps.dts.clear();
    m_driver.runFrame(Step);
    EXPECT_EQ(m_steps.dtOf("gameManager"), 0.f);
    EXPECT_FALSE(m_steps.has("metronome"));

    // A step with a running metronome neither resumes nor pauses it.
    m_steps.log.clear();
    m_steps.step = true;
    // The cheat pause is still on, but the metronome itself is not paused. There is no state to
    // restore, so it is updated once with no resume or pause around it.
    m_steps.metronomePaused = false;
    m_driver.runFrame(Step);
    EXPECT_EQ(m_steps.count("metronome"), 1);
    EXPECT_FALSE(m_steps.has("metronomeResume"));
    EXPECT_FALSE(m_steps.has("metronomePause"));
}

TEST_F(FrameDriverTest, TimeScaleScalesEveryManagerButTheMetronome) {
    // Half speed turns the step of 1/60 into 1/120 for the scaled managers.
    m_steps.scale = 0.5f;
    m_driver.runFrame(Step);
    for (const char* name : {"gameManager", "sceneGraph", "views", "sound", "video", "contextIcons"})
        EXPECT_FLOAT_EQ(m_steps.dtOf(name), Step * 0.5f) << name;
    // The metronome gets the raw step, so its time does not follow the time scale.
    EXPECT_FLOAT_EQ(m_steps.dtOf("metronome"), Step);
    EXPECT_FLOAT_EQ(Singletons::m_this.m_elapsedTime, Step) << "elapsed time is not scaled";
    // The driver reports the dt after scaling, not the one it was given.
    EXPECT_FLOAT_EQ(m_driver.getLastDt(), Step * 0.5f);
}

TEST_F(FrameDriverTest, TheLoadingScreenReplacesTheWorldAndClearsItself) {
    // Combined with a time scale to show that the loading screen is updated with the scaled dt
    // too.
    m_steps.loadingUp = true;
    m_steps.scale = 0.5f;
    m_driver.runFrame(Step);
    EXPECT_FLOAT_EQ(m_steps.dtOf("loadingScreenUpdate"), Step * 0.5f);
    EXPECT_TRUE(m_steps.has("loadingScreenDraw"));
    EXPECT_FALSE(m_steps.has("worldDraw"));
    EXPECT_FALSE(m_steps.has("friezes"));
    EXPECT_FALSE(m_steps.has("gameManagerDraw"));
    EXPECT_FALSE(m_steps.has("clear")) << "no background clear under the loading screen";
    // The primitives and the 2D pass still run, so what the loading screen submits can reach the
    // frame.
    EXPECT_TRUE(m_steps.has("drawPrimitives"));
    EXPECT_TRUE(m_steps.has("render2D"));

    // Without it, no loading-screen update or draw.
    m_steps.log.clear();
    m_steps.loadingUp = false;
    m_driver.runFrame(Step);
    EXPECT_FALSE(m_steps.has("loadingScreenUpdate"));
    EXPECT_FALSE(m_steps.has("loadingScreenDraw"));
}

TEST_F(FrameDriverTest, SystemMessagesHoldTheDraw) {
    // A disc error on screen or an exit in progress: nothing drawn or
    // presented, the rest of the frame runs.
    m_steps.drawBlocked = true;
    m_driver.runFrame(Step);
    EXPECT_FALSE(m_steps.has("startRendering"));
    EXPECT_FALSE(m_steps.has("present"));
    EXPECT_TRUE(m_steps.has("sceneGraph"));
    EXPECT_TRUE(m_steps.has("resourcesSync"));
    EXPECT_EQ(m_driver.getFramesDrawn(), 0u);

    // Their pause count: rendering starts and is presented, the content is
    // not drawn.
    m_steps.log.clear();
    m_steps.drawBlocked = false;
    // A count above 0 takes the other path: the frame is started and presented, but drawContent's
    // steps are left out.
    m_steps.pauseCount = 1;
    m_driver.runFrame(Step);
    EXPECT_TRUE(m_steps.has("startRendering"));
    EXPECT_TRUE(m_steps.has("present"));
    EXPECT_FALSE(m_steps.has("worldStartDraw"));
    EXPECT_FALSE(m_steps.has("drawPrimitives"));
}

TEST_F(FrameDriverTest, TheClearRules) {
    // The three inputs of the decision, whether a clear is expected, and its colour. The colour is
    // not read in the row without a clear.
    struct Case {
        bool rendererClears, clearToBlack, loadingUp;
        bool clears;
        f32 r, g, b;
    };
    // A clear happens if the renderer does not clear, or black is asked for, or no loading screen
    // is up. It is black in the first two cases and takes the background colour otherwise. Row 4
    // meets none of the three, so it has no clear; row 6 meets the first, so it clears to black
    // under the loading screen.
    const Case cases[] = {
        {true, false, false, true, 0.1f, 0.2f, 0.4f}, // the background colour
        {false, false, false, true, 0.f, 0.f, 0.f},   // the renderer does not clear: black
        {true, true, false, true, 0.f, 0.f, 0.f},     // a transition: black
        {true, false, true, false, 0.f, 0.f, 0.f},    // the loading screen clears itself
        {true, true, true, true, 0.f, 0.f, 0.f},      // black wins over the loading screen
        {false, false, true, true, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row, so that the clear list holds only this row's calls.
        RecordingSteps steps;
        steps.rendererClears = c.rendererClears;
        steps.clearToBlack = c.clearToBlack;
        steps.loadingUp = c.loadingUp;
        FrameDriver driver(&steps);
        // Called directly, without runFrame, so that only the content part of the draw is run.
        driver.drawContent();
        const std::string what = std::string("renderer clears ") + (c.rendererClears ? "1" : "0") + ", black " +
                                 (c.clearToBlack ? "1" : "0") + ", loading " + (c.loadingUp ? "1" : "0");
        // Stops on a wrong count, so that clears[0] is read only when it exists.
        ASSERT_EQ(steps.clears.size(), c.clears ? 1u : 0u) << what;
        if (c.clears) {
            EXPECT_EQ(steps.clears[0].flags, FrameDriver::ClearColorBuffer) << what;
            EXPECT_FLOAT_EQ(steps.clears[0].r, c.r) << what;
            EXPECT_FLOAT_EQ(steps.clears[0].g, c.g) << what;
            EXPECT_FLOAT_EQ(steps.clears[0].b, c.b) << what;
            // Alpha is 0 for both the background colour and black.
            EXPECT_EQ(steps.clears[0].a, 0.f) << what;
        }
    }
}

TEST_F(FrameDriverTest, SkipWorldDrawLeavesTheWorldThe2DPassAndTheVideoOut) {
    m_steps.skipWorld = true;
    m_driver.drawContent();
    // The friezes, the world, the game manager, the 2D pass and the video are missing, while the
    // clear and the primitives stay. The start of rendering and the present belong to runFrame and
    // so do not appear here.
    const std::vector<std::string> expected = {"worldStartDraw", "camera", "clear", "drawPrimitives", "worldEndDraw"};
    EXPECT_EQ(m_steps.log, expected);
}

TEST_F(FrameDriverTest, ResourcesLoadOnTheMainThreadWithoutALoadingThreadAndUnloadsWaitForSceneLoads) {
    // Two separate conditions in one frame: without a loading thread the files are loaded by this
    // pass, and a busy scene load turns unloading off.
    m_steps.loadingThread = false;
    m_steps.sceneBusy = true;
    m_driver.runFrame(Step);
    const std::vector<std::string>& log = m_steps.log;
    auto at = [&](const char* name) { return std::find(log.begin(), log.end(), name) - log.begin(); };
    // Checked first, because a missing entry would give the log's length and the comparison with
    // "present" below would still pass.
    ASSERT_TRUE(m_steps.has("loadFiles"));
    EXPECT_LT(at("present"), at("loadFiles"));
    // Files are loaded before the synchronisation, so the same frame can take up what was just
    // loaded.
    EXPECT_LT(at("loadFiles"), at("resourcesSync"));
    ASSERT_EQ(m_steps.syncs.size(), 1u);
    // The synchronisation itself still runs during a scene load; only its permission to unload is
    // withheld.
    EXPECT_FALSE(m_steps.syncs[0]);
}

// The engine's own steps run with no manager at all.
TEST(FrameDriverEngineSteps, AFrameWithNoManagersRuns) {
    Singletons::m_this.setFrameCount(0);
    // Kept so that the test can measure a difference and then restore the global value, since this
    // test has no fixture to reset it.
    const f32 elapsed = Singletons::m_this.m_elapsedTime;
    // With no recorder given, the driver uses the engine's own steps, which have to cope with each
    // manager being absent.
    FrameDriver driver;
    // Without an argument the pass takes its dt from the global record's frame time, which the
    // elapsed-time check below relies on.
    EXPECT_FALSE(driver.runFrame());
    EXPECT_EQ(Singletons::m_this.getFrameCount(), 1u);
    EXPECT_FLOAT_EQ(Singletons::m_this.m_elapsedTime - elapsed, Singletons::m_this.getFrameTime());
    Singletons::m_this.setFrameCount(0);
    Singletons::m_this.m_elapsedTime = elapsed;
}

// The engine's steps reach the record's managers and configuration: the
// cheat manager, the game metronome, the system messages (while their
// switch is on), the save adapter, and the draw's holds and switches.
TEST(FrameDriverEngineSteps, TheStepsReachTheRecordsManagersAndConfiguration) {
    // Constructing a cheat manager publishes it as the instance, so the step finds this one
    // without being told about it.
    struct CountingCheats : CheatManager {
        void update(f32) override { ++updates; }
        u32 updates = 0;
    } cheats;
    // Counts its runs, to show whether the system messages update reached the adapter's tasks.
    struct CountingTask : TRCTask {
        void run() override { ++runs; }
        u32 runs = 0;
    };
    // Like the cheat manager, it is not registered anywhere in the test: being constructed is
    // enough for the step to find it.
    struct CountingSave : Adapter_Savegame {
        void update() override { ++updates; }
        u32 updates = 0;
    } save;
    // Declared before the metronomes and the message adapter, so it is destroyed after them.
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game);
    metronomes.start(MetronomeType_Game);
    TRCManagerAdapter trc;
    trc.init();
    // The raw pointer is read after each update, so the adapter must keep the task alive once it
    // has run.
    CountingTask* task = new CountingTask();
    trc.addTask(task);
    EngineConfig config;
    Singletons& s = Singletons::m_this;
    // The global record now points at locals of this test, so both pointers are set back to null
    // before the function ends.
    s.m_trcAdapter = &trc;
    s.m_config = &config;

    FrameSteps steps;
    steps.cheatManagerUpdate(0.f);
    EXPECT_EQ(cheats.updates, 1u);
    steps.metronomeUpdate(0.5f);
    // Half a second passed in moves the running game metronome from 0 to 0.5.
    EXPECT_FLOAT_EQ(metronomes.getMetronome(MetronomeType_Game)->getTime(), 0.5f);
    steps.metronomePause();
    EXPECT_TRUE(steps.isMetronomePaused());
    steps.metronomeResume();
    EXPECT_FALSE(steps.isMetronomePaused());
    steps.savegameUpdate();
    EXPECT_EQ(save.updates, 1u);
    steps.systemMessagesUpdate();
    EXPECT_EQ(task->runs, 1u);
    // The switch is read at each update, so changing it in the installed configuration takes
    // effect on the next call, and the run count stays at 1.
    config.trcEnabled = 0;
    steps.systemMessagesUpdate();
    EXPECT_EQ(task->runs, 1u) << "the switch is off";

    EXPECT_FALSE(steps.isDrawBlockedBySystemMessages());
    // The disc error and the exit state each block the draw by themselves. Each is set back to 0
    // before the next is tried, so that neither hides the other.
    trc.m_discErrorShown.store(1);
    EXPECT_TRUE(steps.isDrawBlockedBySystemMessages());
    trc.m_discErrorShown.store(0);
    trc.m_exitState.store(2);
    EXPECT_TRUE(steps.isDrawBlockedBySystemMessages());
    trc.m_exitState.store(0);
    // The count is passed on as a number, not reduced to a yes or no: 2 comes back as 2.
    trc.m_displaySuspendCount.store(2);
    EXPECT_EQ(steps.getSystemMessagePauseCount(), 2u);
    trc.m_displaySuspendCount.store(0);

    config.clearToBlack = 1;
    config.skipWorldDraw = 1;
    // Only red is changed, so green and blue must still show the configuration's defaults of 0.2
    // and 0.4.
    config.clearColor[0] = 0.5f;
    EXPECT_TRUE(steps.isClearToBlack());
    EXPECT_TRUE(steps.isSkipWorldDraw());
    f32 r, g, b;
    steps.getClearColor(r, g, b);
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_FLOAT_EQ(g, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.4f);
    // Clears the pointers before the locals die and sets up the last check: with no configuration,
    // red goes from 0.5 back to the default 0.1 and the black clear is off.
    s.m_trcAdapter = nullptr;
    s.m_config = nullptr;
    EXPECT_FALSE(steps.isClearToBlack()) << "no configuration: the defaults";
    steps.getClearColor(r, g, b);
    EXPECT_FLOAT_EQ(r, 0.1f);
}
