// The console's input adapter over scripted controllers: connection
// settling, the status transitions, classic-only, the environment mask,
// short presses, rumble windows, the low-battery message, extension changes
// and the remote speakers.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sdk/ax/axrmt.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OSAlarm.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/InputAdapter_WII.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "adapters/wii/WiiPadServices.h"
#include "core/math/Vec3d.h"
#include "engine/world/WorldGameServices.h"

namespace {

using ZOK::InputAdapter;
using ZOK::InputAdapter_WII;
using ZOK::WiiPad;
using ZOK::WiiSpeaker;

// Answers the questions the adapter asks of the rest of the system from flags a test can flip
// between frames, and keeps the posted message contexts in order. By default nothing blocks the
// pads and pad tasks are allowed.
struct ScriptedPadServices : ZOK::WiiPadServices {
    bool homeMenu = false, message = false, padTasks = true;
    std::vector<int> posted;
    bool isInHomeMenu() const override { return homeMenu; }
    bool isDisplayingSystemMessage() const override { return message; }
    bool isPadTaskEnable() const override { return padTasks; }
    void addSystemMessage(i32 context) override { posted.push_back(context); }
};

// Installed as the world's game services, so a test can pause the game without a world.
struct PausedGame : ZOK::WorldGameServices {
    bool paused = false;
    bool isInPause() const override { return paused; }
};

// Runs the adapter on a virtual clock and host-side controllers. Time moves only when a test
// advances it, so delays such as the half second of settling can be checked to the millisecond
// without real waiting.
class InputAdapterWiiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock turns virtual before the system adapter is built, so nothing made afterwards
        // starts out on real time.
        HostSetVirtualClock(1);
        system.emplace();                      // the pads' clock, as start-up makes it
        HostAdvanceTime(OSSecondsToTicks(10)); // clear of the rumble guard after time 0
        WPADHostReset();
        AXHostRmtReset();
        ZOK::WorldGameServices::install(&game);
    }
    void TearDown() override {
        // The adapter goes first, while the system adapter, the services and the scripted pads it
        // works with still exist. The clock is switched back last.
        adapter.reset();
        system.reset();
        ZOK::WorldGameServices::install(nullptr);
        WPADHostReset();
        AXHostRmtReset();
        HostSetVirtualClock(0);
    }
    // Script lines read: time in milliseconds, pad, event. Times count from this call and not from
    // the clock's zero, which SetUp has already left 10 s behind. The script is set before the
    // adapter is built, so events at time 0 are there for its first frame.
    void start(const char* text) {
        char error[128] = "";
        ASSERT_EQ(WPADHostSetScript(text, strlen(text), error, sizeof(error)), 1) << error;
        adapter = std::make_unique<InputAdapter_WII>(&services);
    }
    // One frame of `ms` milliseconds: the clock moves, the alarms it made
    // due run, then the adapter reads the pads.
    void frame(double ms = 1000.0 / 60.0) {
        // Milliseconds become timer ticks and the cast drops the fraction, so a default frame
        // falls short of 1/60 s by less than one tick.
        HostAdvanceTime(OSTime(ms * OS_TIMER_CLOCK / 1000.0));
        OSHostFireDueAlarms();
        adapter->updateAllInputState();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Reads a status without moving time, so several buttons can be checked within one frame. The
    // slot must be below 32.
    InputAdapter::PressStatus button(unsigned pad, unsigned slot) const {
        InputAdapter::PressStatus out[32];
        adapter->getGamePadButtons(3, pad, out, 32);
        return out[slot];
    }
    // The motor commands the pad received, in order and with the stops included, which shows what
    // was sent even when the motor's state has since changed.
    std::vector<int> motorCommands(int chan) const {
        std::vector<int> out;
        for (uint32_t i = 0; i < WPADHostCommandCount(chan); ++i) {
            WPADHostCommand c;
            WPADHostGetCommand(chan, i, &c);
            if (c.kind == WPADHOST_MOTOR)
                out.push_back(c.value);
        }
        return out;
    }
    // Adds 1 for each speaker command of the wanted kind, the comparison serving as 0 or 1.
    int speakerCommands(int chan, int command) const {
        int n = 0;
        for (uint32_t i = 0; i < WPADHostCommandCount(chan); ++i) {
            WPADHostCommand c;
            WPADHostGetCommand(chan, i, &c);
            n += c.kind == WPADHOST_SPEAKER && c.value == command;
        }
        return n;
    }
    int streams(int chan) const {
        int n = 0;
        for (uint32_t i = 0; i < WPADHostCommandCount(chan); ++i) {
            WPADHostCommand c;
            WPADHostGetCommand(chan, i, &c);
            n += c.kind == WPADHOST_STREAM;
        }
        return n;
    }

    // Optional because it must be built in SetUp, after the clock turns virtual. Members are
    // destroyed in reverse order, so the adapter, declared last, would also go before the services
    // and the game it uses.
    std::optional<ZOK::SystemAdapter_WII> system;
    ScriptedPadServices services;
    PausedGame game;
    std::unique_ptr<InputAdapter_WII> adapter;
};

TEST_F(InputAdapterWiiTest, ARemoteIsConnectedHalfASecondAfterItsEvent) {
    start("0 1 connect\n");
    frame(10);
    EXPECT_FALSE(adapter->isPadConnected(1));
    EXPECT_EQ(adapter->getPad(1)->getState(), WiiPad::State_Connecting);
    // The checks fall at 10, 490 and 520 ms, either side of the 500 ms settling time. Until it has
    // passed the pad is in the connecting state and is not counted.
    frame(480); // 490 ms after the event
    EXPECT_FALSE(adapter->isPadConnected(1));
    EXPECT_EQ(adapter->getGamePadCount(), 0u);
    frame(30);
    EXPECT_TRUE(adapter->isPadConnected(1));
    EXPECT_EQ(adapter->getGamePadCount(), 1u);
    EXPECT_EQ(adapter->getPadType(1), InputAdapter::PadType_WiiSideway);
    EXPECT_EQ(adapter->getPad(4), nullptr);
}

TEST_F(InputAdapterWiiTest, TheFourStatusTransitionsAndAShortPress) {
    // A held 100 ms; B pressed for 2 ms inside one frame.
    start("0 0 connect\n605 0 buttons 0x0800\n705 0 buttons 0\n"
          "805 0 buttons 0x0400\n807 0 buttons 0\n");
    // Past the settling time and just before the first press at 605 ms, so the steps below start
    // with both buttons up.
    frames(36); // 600 ms
    struct Step {
        double ms;
        InputAdapter::PressStatus a, b;
    };
    // Every sample of a frame counts: the frame that read the last held
    // sample still sees the button down.
    const Step steps[] = {
        {10, InputAdapter::PressStatus_JustPressed, InputAdapter::PressStatus_Released},  // 610
        {20, InputAdapter::PressStatus_Pressed, InputAdapter::PressStatus_Released},      // 630
        {80, InputAdapter::PressStatus_Pressed, InputAdapter::PressStatus_Released},      // 710
        {20, InputAdapter::PressStatus_JustReleased, InputAdapter::PressStatus_Released}, // 730
        {20, InputAdapter::PressStatus_Released, InputAdapter::PressStatus_Released},     // 750
        {60, InputAdapter::PressStatus_Released, InputAdapter::PressStatus_JustPressed},  // 810
        {16, InputAdapter::PressStatus_Released, InputAdapter::PressStatus_JustReleased},
        {16, InputAdapter::PressStatus_Released, InputAdapter::PressStatus_Released},
    };
    for (const Step& s : steps) {
        frame(s.ms);
        EXPECT_EQ(button(0, InputAdapter::Button_A), s.a) << "after " << s.ms;
        EXPECT_EQ(button(0, InputAdapter::Button_B), s.b) << "after " << s.ms;
    }
}

TEST_F(InputAdapterWiiTest, ClassicOnlyAndTheEnvironmentMask) {
    // The remote's 0x8800 is home (0x8000) plus A (0x0800), and the Classic's 0x0010 is its own A.
    // The Classic never sends home, so the home press still seen in classic-only mode comes from
    // the remote.
    start("0 0 connect\n0 0 ext classic\n0 0 lstick 0.5 -0.25\n0 0 rstick 0.75 1\n"
          "600 0 buttons 0x8800\n600 0 classic 0x0010\n");
    frames(40);
    ASSERT_TRUE(adapter->isPadConnected(0));
    EXPECT_EQ(adapter->getPadType(0), InputAdapter::PadType_WiiClassic);
    // Remote A (core) and Classic A both down; classic-only reads the Classic
    // alone except home, which either gives.
    EXPECT_NE(button(0, InputAdapter::Button_A), InputAdapter::PressStatus_Released);
    frames(1);
    adapter->setClassicOnly(true);
    EXPECT_EQ(button(0, InputAdapter::Button_A), InputAdapter::PressStatus_Pressed);
    EXPECT_EQ(button(0, InputAdapter::Button_Home), InputAdapter::PressStatus_Pressed);

    float pos[6];
    // The left stick's x and y are in slots 0 and 1, the right stick's in 3 and 4. The scripted
    // values are exact in binary, so they can be compared for equality.
    adapter->getGamePadPos(1, 0, pos, 6);
    EXPECT_EQ(pos[0], 0.5f);
    EXPECT_EQ(pos[1], -0.25f);
    EXPECT_EQ(pos[3], 0.75f);
    EXPECT_EQ(pos[4], 1.f);
    // Bit 0 cleared: environment 1 reads 0.0, 2 and 3 still read; buttons
    // are not affected.
    adapter->clearInputEnvironmentBits(InputAdapter::Environment_Gameplay);
    adapter->getGamePadPos(1, 0, pos, 6);
    for (float p : pos)
        EXPECT_EQ(p, 0.f);
    adapter->getGamePadPos(3, 0, pos, 6);
    EXPECT_EQ(pos[0], 0.5f);
    EXPECT_EQ(button(0, InputAdapter::Button_A), InputAdapter::PressStatus_Pressed);
    // Counts below 5 write only below the count; pads above 3 read zero.
    float few[5] = {9, 9, 9, 9, 9};
    // With a count of 4, slot 3 receives the right stick's x and slot 4 keeps its 9, a value no
    // stick gives, so a write past the count would show.
    adapter->getGamePadPos(3, 0, few, 4);
    EXPECT_EQ(few[3], 0.75f);
    EXPECT_EQ(few[4], 9.f);
    float two[3] = {9, 9, 9};
    adapter->getGamePadPos(3, 0, two, 2);
    EXPECT_EQ(two[2], 9.f);
    adapter->getGamePadPos(3, 7, pos, 6);
    EXPECT_EQ(pos[0], 0.f);
    InputAdapter::PressStatus many[40];
    // Forty are asked for where the pad has 32 slots: the surplus is filled with Released and not
    // left as it was, so a caller may pass a larger array.
    adapter->getGamePadButtons(3, 0, many, 40);
    for (int i = 32; i < 40; ++i)
        EXPECT_EQ(many[i], InputAdapter::PressStatus_Released);
    adapter->getGamePadButtons(3, 9, many, 40);
    EXPECT_EQ(many[InputAdapter::Button_Home], InputAdapter::PressStatus_Released);
}

TEST_F(InputAdapterWiiTest, ClassicButtonsHeldWhenPulledOutAreReleased) {
    // The script never lets go of the Classic's A. The pull at 700 ms falls between the 40 frames
    // (about 667 ms) and the next three (about 717 ms), so the release can only come from losing
    // the extension.
    start("0 0 connect\n0 0 ext classic\n0 0 classic 0x0010\n700 0 ext none\n");
    frames(40);
    EXPECT_EQ(button(0, InputAdapter::Button_A), InputAdapter::PressStatus_Pressed);
    frames(3);
    EXPECT_EQ(button(0, InputAdapter::Button_A), InputAdapter::PressStatus_Released);
    EXPECT_EQ(adapter->getPadType(0), InputAdapter::PadType_WiiSideway);
}

TEST_F(InputAdapterWiiTest, RumbleWindows) {
    start("0 0 connect\n0 2 connect\n0 2 ext classic\n");
    frames(40);
    const int on = WPAD_MOTOR_RUMBLE, off = WPAD_MOTOR_STOP;
    // A 1 s rumble: stopRumble stops it for one frame only.
    adapter->startRumble(0, 1.0, 1.f, 1.f);
    // The motor is looked at only after a frame has run the request, whereas stopRumble is checked
    // at once, with no frame between.
    frame();
    EXPECT_TRUE(adapter->getPad(0)->isMotorOn());
    adapter->stopRumble(0);
    EXPECT_FALSE(adapter->getPad(0)->isMotorOn());
    frame();
    EXPECT_TRUE(adapter->getPad(0)->isMotorOn());
    // Paused, a system message, the home-button menu: off while they last.
    for (int which = 0; which < 3; ++which) {
        // One cause at a time. The motor comes back after each because the rumble's own second is
        // still running: by the end of the loop eight default frames, about 133 ms, have passed.
        if (which == 0)
            game.paused = true;
        if (which == 1)
            services.message = true;
        if (which == 2)
            services.homeMenu = true;
        frame();
        EXPECT_FALSE(adapter->getPad(0)->isMotorOn()) << which;
        game.paused = services.message = services.homeMenu = false;
        frame();
        EXPECT_TRUE(adapter->getPad(0)->isMotorOn()) << which;
    }
    frame(1000); // the second is over
    EXPECT_FALSE(adapter->getPad(0)->isMotorOn());
    // 0.03 s after the stop a request is dropped; after 0.05 s it is taken.
    frame(30);
    // The motor stopped in the 1000 ms frame, so this request comes 30 ms after the stop and the
    // next one 61 ms after it, either side of the guard.
    adapter->startRumble(0, 1.0, 1.f, 1.f);
    frame(1);
    EXPECT_FALSE(adapter->getPad(0)->isMotorOn());
    frame(30);
    adapter->startRumble(0, 1.0, 1.f, 1.f);
    frame(1);
    EXPECT_TRUE(adapter->getPad(0)->isMotorOn());
    adapter->pauseAllRumble(true);
    EXPECT_FALSE(adapter->getPad(0)->isMotorOn());
    EXPECT_TRUE(adapter->isRumblePaused());
    // Classic Controllers and absent pads are never rumbled.
    adapter->startRumble(2, 1.0, 1.f, 1.f);
    // Pad 1 never connected and 9 is beyond the four pads. Such requests must be ignored without
    // touching another pad.
    adapter->startRumble(1, 1.0, 1.f, 1.f);
    adapter->startRumble(9, 1.0, 1.f, 1.f);
    frame();
    // (pausing stopped every motor, absent or not)
    for (int c : motorCommands(1))
        EXPECT_EQ(c, off);
    for (int c : motorCommands(2))
        EXPECT_EQ(c, off);
    const std::vector<int> pad0 = motorCommands(0);
    // front() needs a non-empty list. The first command being "on" shows that no stop was sent to
    // pad 0 before its first rumble.
    ASSERT_FALSE(pad0.empty());
    EXPECT_EQ(pad0.front(), on);
}

TEST_F(InputAdapterWiiTest, LowBatteryIsPostedOncePerTransition) {
    start("0 0 connect\n6000 0 battery low\n20000 0 battery ok\n30000 0 battery low\n");
    for (int i = 0; i < 40 * 60; ++i) // 40 s in frames: info is read every 5 s
        frame();
    // The first low is seen by about 11 s and stays low over later reads without a second post.
    // The "ok" at 20 s ends it, and the low at 30 s, seen by about 35 s, posts again: two messages
    // for two transitions.
    EXPECT_EQ(services.posted, (std::vector<int>{507, 507}));
    EXPECT_EQ(adapter->getPad(0)->getBatteryState(), WiiPad::Battery_Low);
}

TEST_F(InputAdapterWiiTest, ExtensionChangesOnlyWhilePadTasksAreAllowed) {
    start("0 0 connect\n0 0 stick 0.5 0.5\n1000 0 ext nunchuk\n");
    frames(40);
    EXPECT_EQ(adapter->getPadType(0), InputAdapter::PadType_WiiSideway);
    services.padTasks = false;
    frames(40); // past 1 s
    // The pad's extension follows the hardware at once, but the type the game sees is held back
    // while pad tasks are not allowed. It catches up in the first frame after they are allowed
    // again.
    EXPECT_EQ(adapter->getPad(0)->getExtension(), WiiPad::Ext_Nunchuk);
    EXPECT_EQ(adapter->getPadType(0), InputAdapter::PadType_WiiSideway);
    services.padTasks = true;
    frame();
    EXPECT_EQ(adapter->getPadType(0), InputAdapter::PadType_WiiNunchuk);
    EXPECT_EQ(adapter->getPad(0)->GetType(), 1);
    float pos[2];
    adapter->getGamePadPos(1, 0, pos, 2);
    EXPECT_EQ(pos[0], 0.5f);
}

TEST_F(InputAdapterWiiTest, DisconnectionAndDisabledPads) {
    start("0 0 connect\n0 0 acc 1 2 3\n1000 0 disconnect\n1500 0 connect\n");
    frames(40);
    ZOK::Vec3d acc(9, 9, 9);
    adapter->getWiimoteAcc(0, &acc);
    EXPECT_EQ(acc.x, 1.f);
    EXPECT_EQ(acc.z, 3.f);
    frames(30); // past 1 s
    EXPECT_FALSE(adapter->isPadConnected(0));
    // For a pad that is not connected the output is left alone and not zeroed, so callers must set
    // it beforehand. The stick and button reads differ: they do write for a missing pad.
    ZOK::Vec3d untouched(9, 9, 9);
    adapter->getWiimoteAcc(0, &untouched);
    EXPECT_EQ(untouched.x, 9.f);
    // A disabled pad is refused when it connects again.
    adapter->setIsPadEnable(0, false);
    EXPECT_FALSE(adapter->getIsPadEnable(0));
    EXPECT_FALSE(adapter->getIsPadEnable(4));
    // 130 frames in all reach about 2167 ms, beyond the 2000 ms at which the reconnection of 1500
    // would have settled. The pad is thus absent because it is disabled and not because it is
    // still connecting.
    frames(60);
    EXPECT_FALSE(adapter->isPadConnected(0));
}

TEST_F(InputAdapterWiiTest, SpeakerFollowsTheRemoteAndIsMutedAsItStreams) {
    start("0 0 connect\n");
    // The speaker's alarm runs from the adapter's construction, before any remote is connected.
    EXPECT_TRUE(adapter->getSpeaker().isRunning());
    EXPECT_EQ(WiiSpeaker::getAlarmPeriod(), 405000);
    EXPECT_EQ(WiiSpeaker::getAlarm().period, 405000);
    frames(40);
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Ready);
    // The first block goes out with the mute request in the same tick.
    int16_t samples[80] = {};
    // Two blocks' worth of silence: each alarm tick sends one block of 40 samples, so the second
    // tick empties the queue.
    AXHostRmtPush(0, samples, 80);
    // The clock is moved by exactly one alarm period instead of a frame, so a single tick can be
    // checked without reading the pads.
    HostAdvanceTime(WiiSpeaker::getAlarmPeriod());
    OSHostFireDueAlarms();
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Streaming);
    EXPECT_EQ(WiiSpeaker::getMute(0), WiiSpeaker::Mute_Done);
    EXPECT_EQ(streams(0), 1);
    EXPECT_EQ(speakerCommands(0, WPAD_SPEAKER_MUTE), 1);
    HostAdvanceTime(WiiSpeaker::getAlarmPeriod());
    OSHostFireDueAlarms();
    EXPECT_EQ(streams(0), 2);
    EXPECT_EQ(AXHostRmtAvailable(0), 0u);
}

TEST_F(InputAdapterWiiTest, SpeakerStatesAroundTheHomeButtonMenu) {
    start("0 0 connect\n2000 0 disconnect\n2500 0 connect\n");
    frames(40);
    ASSERT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Ready);
    adapter->homeMenuStart();
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Suspended);
    EXPECT_FALSE(adapter->getSpeaker().isRunning());
    // With the alarm cancelled, no tick can send sound while the menu is open.
    EXPECT_FALSE(OSHostIsAlarmSet(&WiiSpeaker::getAlarm()));
    // The remote goes and comes back while the menu is open: suspended still.
    frames(180);
    // About 3.7 s in: the remote left at 2 s, came back at 2.5 s and settled at 3 s, all with the
    // menu open. Reconnecting must not bring the speaker out of suspension.
    EXPECT_TRUE(adapter->isPadConnected(0));
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Suspended);
    adapter->homeMenuStop();
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Ready);
    EXPECT_TRUE(adapter->getSpeaker().isRunning());
    // One switch-on belongs to the first connection, so the reconnection and the closing of the
    // menu together sent only one more.
    EXPECT_EQ(speakerCommands(0, WPAD_SPEAKER_ON), 2);
}

TEST_F(InputAdapterWiiTest, SpeakerSwitchingWithLateAndFailedAnswers) {
    // Pad 1's speaker commands are answered after 20 ms. This is set before the connection because
    // the adapter asks the speaker on as soon as the remote has settled.
    WPADHostSetSpeakerReply(1, 20, WPAD_ERR_NONE);
    start("0 1 connect\n");
    frames(32);
    frame(); // connected now: the speaker is asked on
    ASSERT_TRUE(adapter->isPadConnected(1));
    EXPECT_EQ(WiiSpeaker::getState(1), WiiSpeaker::State_SwitchingOn);
    // Switching on takes two answers in turn, 20 ms each: the first moves SwitchingOn to Starting,
    // the second moves Starting to Ready.
    frame(20);
    EXPECT_EQ(WiiSpeaker::getState(1), WiiSpeaker::State_Starting);
    frame(20);
    EXPECT_EQ(WiiSpeaker::getState(1), WiiSpeaker::State_Ready);
    // A failed answer leaves the state as it is.
    WPADHostSetSpeakerReply(1, 0, WPAD_ERR_TRANSFER);
    // Disconnect drops the Ready state first, so TurnOn begins again and its failed answer shows
    // as a state stuck at SwitchingOn.
    adapter->getSpeaker().Disconnect(1);
    adapter->getSpeaker().TurnOn(1);
    EXPECT_EQ(WiiSpeaker::getState(1), WiiSpeaker::State_SwitchingOn);
    // Off comes whatever the answer.
    adapter->getSpeaker().TurnOff(1);
    EXPECT_EQ(WiiSpeaker::getState(1), WiiSpeaker::State_Off);
}

// Made without the fixture, so that the test decides when the adapter is destroyed and what the
// clock does meanwhile. The adapter is also built here without a services object.
TEST(InputAdapterWiiShutdown, ClosingGivesUpOnASilentSpeakerAfterOneSecond) {
    HostSetVirtualClock(1);
    ZOK::SystemAdapter_WII system;
    WPADHostReset();
    const char* text = "0 0 connect\n";
    ASSERT_EQ(WPADHostSetScript(text, strlen(text), nullptr, 0), 1);
    std::atomic<bool> done{false};
    {
        auto adapter = std::make_unique<InputAdapter_WII>();
        for (int i = 0; i < 40; ++i) {
            // 40 steps of 16 ms make 640 ms, enough for the remote to settle and its speaker to
            // become ready.
            HostAdvanceTime(OSMillisecondsToTicks(16));
            adapter->updateAllInputState();
        }
        ASSERT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Ready);
        // Set only once the speaker is ready, so that the silence meets the switching off and not
        // the switching on.
        WPADHostSetSpeakerReply(0, -1, WPAD_ERR_NONE); // never answers
        // The clock moves on another thread while the destructor waits.
        std::thread clock([&] {
            // The virtual clock stands still by itself, so a wait measured on it would not end
            // without this thread. Moving 50 ms for each millisecond slept keeps the real wait
            // short. The flag is atomic because both threads use it.
            while (!done) {
                HostAdvanceTime(OSMillisecondsToTicks(50));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const OSTime before = OSGetTime();
        adapter.reset();
        done = true;
        // The thread uses `done` by reference and must be joined before the block ends. The flag
        // is set first, or the join would wait for good.
        clock.join();
        // Only the lower bound is checked, since the clock thread may run on past the moment the
        // destructor returns.
        EXPECT_GE(OSGetTime() - before, OSSecondsToTicks(1));
    }
    // The speaker's state and alarm are static and can be read after the adapter is gone. Giving
    // up must still end in Off with no alarm set, so that no tick arrives after destruction.
    EXPECT_EQ(WiiSpeaker::getState(0), WiiSpeaker::State_Off);
    EXPECT_FALSE(OSHostIsAlarmSet(&WiiSpeaker::getAlarm()));
    WPADHostReset();
    HostSetVirtualClock(0);
}

} // namespace
