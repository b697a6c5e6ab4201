// The controller stand-in: the script reader, samples at a fixed rate
// (newest first), callbacks, recorded commands, the speaker encoder and the
// remote outputs of the mixer.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <sdk/ax/axrmt.h>
#include <sdk/host/HostConfig.h>
#include <sdk/kpad/kpad.h>
#include <sdk/os/OSAlarm.h>
#include <sdk/wpad/WPADHost.h>

namespace {

std::vector<std::string> g_events;
void onConnect(int32_t chan, int32_t result) {
    g_events.push_back("connect " + std::to_string(chan) + " " + std::to_string(result));
}
void onExtension(int32_t chan, int32_t type) {
    g_events.push_back("ext " + std::to_string(chan) + " " + std::to_string(type));
}
void onResult(int32_t chan, int32_t result) { g_events.push_back("result " + std::to_string(result)); }

class KPADTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostSetVirtualClock(1);
        g_events.clear();
    }
    void TearDown() override {
        KPADShutdown();
        WPADHostReset();
        AXHostRmtReset();
        HostGetConfig()->controllerScript = nullptr;
        HostSetVirtualClock(0);
    }
    void script(const char* text) {
        char error[128] = "";
        ASSERT_EQ(WPADHostSetScript(text, strlen(text), error, sizeof(error)), 1) << error;
    }
    static void advanceMs(double ms) { HostAdvanceTime(OSTime(ms * OS_TIMER_CLOCK / 1000.0)); }
};

TEST(ControllerScript, BadLinesAreRefusedWithTheirNumber) {
    static const char BadCoreWord[] = "line 1: bad button word (a number, or names joined by +: LEFT RIGHT DOWN UP "
                                      "PLUS TWO ONE B A MINUS Z C HOME)";
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 0 connect\n5 0 jump\n", "line 2: unknown command"},
        {"# only a comment\n\n  \n0 4 connect", "line 4: bad channel"},
        {"x 0 connect", "line 1: bad time"},
        {"-5 0 connect", "line 1: bad time"},
        {"100000001 0 connect", "line 1: bad time"},
        {"10 0 connect\n5 0 buttons 1", "line 2: time goes back"},
        {"0 0", "line 1: expected TIME CHANNEL COMMAND"},
        {"0 0 connect now", "line 1: no arguments expected"},
        {"0 0 buttons 0x1G", BadCoreWord},
        {"0 0 buttons 0x100000000", BadCoreWord},
        {"0 0 buttons A+Q", BadCoreWord},
        {"0 0 buttons A+", BadCoreWord},
        {"0 0 buttons +A", BadCoreWord},
        {"0 0 classic ONE", "line 1: bad button word (a number, or names joined by +: UP LEFT ZR X A Y B ZL R PLUS "
                            "HOME MINUS L DOWN RIGHT)"},
        {"0 0 stick 0.5", "line 1: bad stick"},
        {"0 0 stick 1.5 0", "line 1: bad stick"},
        {"0 0 stick nan 0", "line 1: bad stick"},
        {"0 0 acc 1 2 3 4", "line 1: too many fields"},
        {"0 0 ext 256", "line 1: bad extension type"},
        {"0 0 battery empty", "line 1: battery takes low or ok"},
        {"0 0 pointer on", "line 1: bad pointer"},
        {"0 0 wait", "line 1: wait takes a mark"},
    };
    for (const Case& c : cases) {
        char error[192] = "";
        EXPECT_EQ(WPADHostCheckScript(c.text, strlen(c.text), error, sizeof(error)), 0) << c.text;
        EXPECT_STREQ(error, c.error) << c.text;
    }
    const char good[] = "0 0 connect # a comment\r\n5 0 ext nunchuk\n5 1 ext 7\n6 0 pointer off\n7 0 acc -1 0 1.5\n";
    EXPECT_EQ(WPADHostCheckScript(good, sizeof(good) - 1, nullptr, 0), 1);
    const char nul[] = "0 0 connect\n0 0 dis\0connect\n";
    char error[64];
    EXPECT_EQ(WPADHostCheckScript(nul, sizeof(nul) - 1, error, sizeof(error)), 0);
    EXPECT_STREQ(error, "line 2: NUL byte");
}

TEST_F(KPADTest, APressShorterThanAFrameIsSeen) {
    script("0 0 connect\n10 0 buttons 0x0800\n13 0 buttons 0\n");
    KPADInitEx(nullptr, 64);
    KPADStatus s[32];
    int32_t err = 1;
    advanceMs(1000.0 / 60.0); // one frame: samples at 5, 10 and 15 ms
    const int32_t n = KPADReadEx(0, s, 32, &err);
    EXPECT_EQ(err, KPAD_READ_ERR_NONE);
    ASSERT_EQ(n, 3);
    EXPECT_GT(s[0].time, s[1].time); // newest first
    EXPECT_EQ(s[2].hold, 0u);
    EXPECT_EQ(s[1].hold, 0x0800u); // the 3 ms press
    EXPECT_EQ(s[1].trig, 0x0800u);
    EXPECT_EQ(s[0].hold, 0u);
    EXPECT_EQ(s[0].release, 0x0800u);
    EXPECT_EQ(KPADReadEx(0, s, 32, &err), 0); // nothing new
    EXPECT_EQ(err, KPAD_READ_ERR_NO_DATA);
    EXPECT_EQ(KPADReadEx(1, s, 32, &err), 0); // never connected
    EXPECT_EQ(err, KPAD_READ_ERR_NO_CONTROLLER);
    advanceMs(1000.0); // a long gap keeps the newest 32, and asks for 2 only
    EXPECT_EQ(KPADReadEx(0, s, 2, &err), 2);
}

// The script's end, in its own milliseconds, and whether the timeline has
// applied it: the road of the program runs until then.
TEST_F(KPADTest, TheScriptsEndIsKnownAndPlayedOutOnceTheClockPassesIt) {
    EXPECT_EQ(WPADHostScriptEndMs(), 0u) << "no script";
    EXPECT_EQ(WPADHostScriptDone(), 0) << "no timeline started";
    script("0 0 connect\n# a comment\n250 0 buttons A\n40 1 connect\n");
    EXPECT_EQ(WPADHostScriptEndMs(), 250u) << "the latest event, whatever the line order";
    EXPECT_EQ(WPADHostScriptDone(), 0) << "not started";
    KPADInitEx(nullptr, 64);
    advanceMs(249.0);
    EXPECT_EQ(WPADHostScriptDone(), 0);
    advanceMs(2.0);
    EXPECT_EQ(WPADHostScriptDone(), 1);
    script("");
    EXPECT_EQ(WPADHostScriptEndMs(), 0u);
    EXPECT_EQ(WPADHostScriptDone(), 1) << "an empty script has nothing left to play";
}

// A wait holds every channel's events until the program gives its mark;
// those after it come as much later as the timeline stood, the samples go
// on meanwhile, and a mark given before the wait is reached lets it pass.
TEST_F(KPADTest, AWaitHoldsTheTimelineUntilItsMarkAndLaterEventsComeThatMuchLater) {
    script("0 0 connect\n0 1 connect\n100 0 wait menu PressStart\n200 0 buttons A\n200 1 buttons B\n"
           "300 0 wait screen Gameplay\n400 0 buttons 0\n");
    KPADInitEx(nullptr, 64);
    KPADStatus s[32];
    int32_t err = 0;
    advanceMs(1000.0);
    EXPECT_EQ(WPADHostHolding(), 1);
    EXPECT_EQ(WPADHostScriptDone(), 0);
    ASSERT_GT(KPADReadEx(0, s, 32, &err), 0) << "the samples go on in a wait";
    EXPECT_EQ(s[0].hold, 0u);
    WPADHostMark("screen Gameplay"); // not the mark waited for: kept for the later wait
    EXPECT_EQ(WPADHostHolding(), 1);
    WPADHostMark("menu PressStart"); // at 1000 ms: the press is due 100 ms on
    EXPECT_EQ(WPADHostHolding(), 0);
    advanceMs(99.0);
    KPADReadEx(0, s, 32, &err);
    EXPECT_EQ(s[0].hold, 0u);
    advanceMs(2.0);
    KPADReadEx(0, s, 32, &err);
    EXPECT_EQ(s[0].hold, 0x0800u);
    KPADReadEx(1, s, 32, &err);
    EXPECT_EQ(s[0].hold, 0x0400u) << "the other channel waited too";
    advanceMs(200.0); // the second wait's mark came before it: it passes
    EXPECT_EQ(WPADHostHolding(), 0);
    KPADReadEx(0, s, 32, &err);
    EXPECT_EQ(s[0].hold, 0u);
    EXPECT_EQ(WPADHostScriptDone(), 1);
}

// Every scripted event reaches a reader at least once, in order: a press
// that falls between two sampling points, and one that starts and ends
// while nobody reads for longer than the samples kept.
TEST_F(KPADTest, EveryEventIsSeenOnceAtLeastBetweenSamplesAndAcrossLongGaps) {
    script("0 0 connect\n11 0 buttons 0x0800\n13 0 buttons 0\n"
           "1000 0 buttons 0x8000\n1100 0 buttons 0\n"
           "3000 0 buttons 0x0001\n3001 0 buttons 0x0002\n3002 0 buttons 0x0004\n3003 0 buttons 0\n");
    KPADInitEx(nullptr, 64);
    KPADStatus s[32];
    int32_t err = 1;
    // Samples at 5, 10 and 15 ms: the press from 11 to 13 ms is between two.
    advanceMs(1000.0 / 60.0);
    int32_t n = KPADReadEx(0, s, 32, &err);
    ASSERT_EQ(err, KPAD_READ_ERR_NONE);
    uint32_t seen = 0;
    for (int32_t i = 0; i < n; ++i)
        seen |= s[i].hold;
    EXPECT_EQ(seen, 0x0800u);
    for (int32_t i = 1; i < n; ++i)
        EXPECT_GT(s[i - 1].time, s[i].time) << "newest first";
    // Two seconds without a read: the 100 ms Home press lies far behind the
    // 32 samples kept.
    advanceMs(2000.0);
    n = KPADReadEx(0, s, 32, &err);
    ASSERT_EQ(n, 32);
    seen = 0;
    for (int32_t i = 0; i < n; ++i)
        seen |= s[i].trig;
    EXPECT_EQ(seen, 0x8000u);
    // Three presses a millisecond apart, then the release, read a second
    // later: each shows, oldest last.
    advanceMs(1000.0);
    n = KPADReadEx(0, s, 32, &err);
    std::vector<uint32_t> holds;
    for (int32_t i = n; i-- > 0;)
        if (holds.empty() || holds.back() != s[i].hold)
            holds.push_back(s[i].hold);
    EXPECT_EQ(holds, (std::vector<uint32_t>{0u, 0x0001u, 0x0002u, 0x0004u, 0u}));
}

TEST_F(KPADTest, ButtonNamesGiveTheControllersMasks) {
    script("0 0 connect\n0 0 ext classic\n10 0 buttons a+HOME\n10 0 classic Home+ZL\n20 0 buttons 0x0800\n");
    KPADInitEx(nullptr, 64);
    advanceMs(15);
    KPADStatus s[8];
    int32_t err;
    ASSERT_GE(KPADReadEx(0, s, 8, &err), 1);
    EXPECT_EQ(s[0].hold, 0x8800u);        // A and Home on the remote
    EXPECT_EQ(s[0].classicHold, 0x0880u); // Home and ZL on the Classic Controller
    advanceMs(10);
    ASSERT_GE(KPADReadEx(0, s, 8, &err), 1);
    EXPECT_EQ(s[0].hold, 0x0800u); // a mask still reads as before
}

// Live input (the window's keyboard and pads): a state given before the
// timeline starts connects at its start, a tap between two samples is still
// read, a scripted channel refuses it, and a disconnection is told.
TEST_F(KPADTest, ALiveRemoteTakesItsStateAtOnceUnlessTheScriptNamesIt) {
    script("0 1 connect\n0 1 buttons B\n");
    WPADHostLiveRemote live{};
    live.connected = 1;
    live.ext = WPAD_DEV_FREESTYLE;
    EXPECT_EQ(WPADHostSetLive(0, &live), 1);
    EXPECT_EQ(WPADHostSetLive(1, &live), 0) << "the script names remote 1";
    EXPECT_EQ(WPADHostIsScripted(1), 1);
    EXPECT_EQ(WPADHostIsScripted(0), 0);
    KPADSetConnectCallback(0, onConnect);
    WPADSetExtensionCallback(0, onExtension);
    KPADInitEx(nullptr, 64);
    EXPECT_EQ(g_events, (std::vector<std::string>{"connect 0 0", "ext 0 1"}));
    advanceMs(6);
    KPADStatus s[32];
    int32_t err = 1;
    ASSERT_GE(KPADReadEx(0, s, 32, &err), 1);
    EXPECT_EQ(s[0].devType, uint8_t(WPAD_DEV_FREESTYLE));
    // Pressed and let go 1 ms apart, both between two samples.
    advanceMs(1);
    live.buttons = 0x0800;
    live.stick[0] = 1.f;
    EXPECT_EQ(WPADHostSetLive(0, &live), 1);
    advanceMs(1);
    live.buttons = 0;
    EXPECT_EQ(WPADHostSetLive(0, &live), 1);
    advanceMs(5);
    const int32_t n = KPADReadEx(0, s, 32, &err);
    ASSERT_GE(n, 2);
    uint32_t trig = 0;
    for (int32_t i = 0; i < n; ++i)
        trig |= s[i].trig;
    EXPECT_EQ(trig, 0x0800u);
    EXPECT_EQ(s[0].hold, 0u);
    EXPECT_FLOAT_EQ(s[0].nunchukStick.x, 1.f);
    ASSERT_GE(KPADReadEx(1, s, 32, &err), 1);
    EXPECT_EQ(s[0].hold, 0x0400u);
    live = WPADHostLiveRemote{};
    EXPECT_EQ(WPADHostSetLive(0, &live), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"connect 0 0", "ext 0 1", "connect 0 -1"}));
    EXPECT_EQ(KPADReadEx(0, s, 32, &err), 0);
    EXPECT_EQ(err, KPAD_READ_ERR_NO_CONTROLLER);
}

TEST_F(KPADTest, CallbacksFollowTheTimeline) {
    script("0 2 connect\n20 2 ext nunchuk\n20 2 stick 0.5 -0.25\n30 2 ext mplus\n40 2 disconnect\n");
    KPADSetConnectCallback(2, onConnect);
    WPADSetExtensionCallback(2, onExtension);
    KPADInitEx(nullptr, 64);
    EXPECT_EQ(g_events, std::vector<std::string>{"connect 2 0"});
    uint32_t type = 99;
    EXPECT_EQ(WPADProbe(2, &type), WPAD_ERR_NONE);
    EXPECT_EQ(type, uint32_t(WPAD_DEV_CORE));
    advanceMs(25);
    KPADStatus s[32];
    int32_t err;
    ASSERT_GT(KPADReadEx(2, s, 32, &err), 0);
    EXPECT_FLOAT_EQ(s[0].nunchukStick.x, 0.5f);
    EXPECT_EQ(s[0].devType, uint8_t(WPAD_DEV_FREESTYLE));
    EXPECT_EQ(KPADGetMplsStatus(2), 0u);
    advanceMs(10);
    EXPECT_EQ(KPADGetMplsStatus(2) & 0xFF, 1u);
    KPADDisableMpls(2);
    EXPECT_EQ(KPADGetMplsStatus(2), 0u);
    advanceMs(10);
    WPADHostUpdate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"connect 2 0", "ext 2 1", "ext 2 5", "connect 2 -1"}));
    EXPECT_EQ(WPADProbe(2, &type), WPAD_ERR_NO_CONTROLLER);
}

TEST_F(KPADTest, CommandsAreRecordedAndTheSpeakerStreams) {
    script("0 0 connect\n0 0 pointer 0.25 -0.5\n0 0 battery low\n50 0 probe busy\n");
    KPADInitEx(nullptr, 64);
    WPADControlMotor(0, WPAD_MOTOR_RUMBLE);
    WPADControlMotor(0, WPAD_MOTOR_STOP);
    KPADEnableDPD(0);
    EXPECT_TRUE(WPADIsDpdEnabled(0));
    EXPECT_FALSE(WPADCanSendStreamData(0));
    EXPECT_EQ(WPADControlSpeaker(0, WPAD_SPEAKER_ON, onResult), WPAD_ERR_NONE);
    EXPECT_TRUE(WPADCanSendStreamData(0));
    const uint8_t data[20] = {};
    EXPECT_EQ(WPADSendStreamData(0, data, 20), WPAD_ERR_NONE);
    EXPECT_EQ(WPADControlSpeaker(3, WPAD_SPEAKER_ON, onResult), WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(g_events, (std::vector<std::string>{"result 0", "result -1"}));
    const uint32_t kinds[] = {WPADHOST_MOTOR, WPADHOST_MOTOR, WPADHOST_DPD, WPADHOST_SPEAKER, WPADHOST_STREAM};
    const int32_t values[] = {1, 0, 1, WPAD_SPEAKER_ON, 20};
    ASSERT_EQ(WPADHostCommandCount(0), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        WPADHostCommand c;
        ASSERT_TRUE(WPADHostGetCommand(0, i, &c));
        EXPECT_EQ(c.kind, kinds[i]);
        EXPECT_EQ(c.value, values[i]);
    }
    advanceMs(5);
    KPADStatus s[4];
    int32_t err;
    ASSERT_EQ(KPADReadEx(0, s, 4, &err), 1);
    EXPECT_EQ(s[0].dpdValid, 1);
    EXPECT_FLOAT_EQ(s[0].pointer[1], -0.5f);
    WPADInfo info;
    EXPECT_EQ(WPADGetInfoAsync(0, &info, onResult), WPAD_ERR_NONE);
    EXPECT_TRUE(info.lowBat);
    advanceMs(50);
    uint32_t type;
    EXPECT_EQ(WPADProbe(0, &type), WPAD_ERR_BUSY);
    EXPECT_TRUE(WPADIsMotorEnabled());
    HostGetConfig()->rumbleDisabled = 1;
    EXPECT_FALSE(WPADIsMotorEnabled());
    HostGetConfig()->rumbleDisabled = 0;
}

TEST_F(KPADTest, AStreamingSpeakerKeepsTheRecordBoundedAndItsLatestCommands) {
    // A remote's speaker streams every few milliseconds for as long as a
    // sound plays: the record keeps the latest commands, in order, within
    // its bound of 4096.
    script("0 0 connect\n");
    KPADInitEx(nullptr, 64);
    for (int32_t i = 0; i < 5000; ++i)
        WPADControlMotor(0, (i & 1) ? WPAD_MOTOR_STOP : WPAD_MOTOR_RUMBLE);
    KPADEnableDPD(0);
    const uint32_t count = WPADHostCommandCount(0);
    EXPECT_GE(count, 2048u);
    EXPECT_LE(count, 4096u);
    WPADHostCommand last, before, earlier;
    ASSERT_TRUE(WPADHostGetCommand(0, count - 1, &last));
    ASSERT_TRUE(WPADHostGetCommand(0, count - 2, &before));
    ASSERT_TRUE(WPADHostGetCommand(0, count - 3, &earlier));
    EXPECT_EQ(last.kind, uint32_t(WPADHOST_DPD));
    EXPECT_EQ(before.kind, uint32_t(WPADHOST_MOTOR));
    EXPECT_EQ(before.value, 0) << "the 5000th command stopped the motor";
    EXPECT_EQ(earlier.value, 1) << "the 4999th started it";
    EXPECT_FALSE(WPADHostGetCommand(0, count, &last));
}

TEST_F(KPADTest, SpeakerAnswersCanComeLateFailOrNever) {
    script("0 0 connect\n0 1 connect\n");
    KPADInitEx(nullptr, 64);
    // Late: accepted now, answered by the alarm once the clock has passed.
    WPADHostSetSpeakerReply(0, 20, WPAD_ERR_NONE);
    EXPECT_EQ(WPADControlSpeaker(0, WPAD_SPEAKER_ON, onResult), WPAD_ERR_NONE);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(WPADCanSendStreamData(0));
    EXPECT_EQ(WPADHostPendingSpeakerReplies(), 1u);
    advanceMs(19);
    OSHostFireDueAlarms();
    EXPECT_TRUE(g_events.empty());
    advanceMs(1);
    OSHostFireDueAlarms();
    {
        OSInterruptsOff off; // the alarm thread may have answered: read under the lock
        EXPECT_EQ(g_events, (std::vector<std::string>{"result 0"}));
    }
    EXPECT_TRUE(WPADCanSendStreamData(0));
    // A failed answer changes nothing on the remote.
    WPADHostSetSpeakerReply(0, 0, WPAD_ERR_TRANSFER);
    g_events.clear();
    WPADControlSpeaker(0, WPAD_SPEAKER_OFF, onResult);
    EXPECT_EQ(g_events, (std::vector<std::string>{"result -3"}));
    EXPECT_TRUE(WPADCanSendStreamData(0));
    // Never: the command is recorded and no answer comes.
    WPADHostSetSpeakerReply(1, -1, WPAD_ERR_NONE);
    g_events.clear();
    EXPECT_EQ(WPADControlSpeaker(1, WPAD_SPEAKER_ON, onResult), WPAD_ERR_NONE);
    advanceMs(1000);
    OSHostFireDueAlarms();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(WPADHostPendingSpeakerReplies(), 0u);
    // A remote gone before its late answer answers "no controller".
    WPADHostSetSpeakerReply(0, 10, WPAD_ERR_NONE);
    WPADControlSpeaker(0, WPAD_SPEAKER_OFF, onResult);
    WPADDisconnect(0);
    advanceMs(10);
    OSHostFireDueAlarms();
    {
        OSInterruptsOff off;
        EXPECT_EQ(g_events, (std::vector<std::string>{"result -1"}));
    }
    EXPECT_FALSE(WPADCanSendStreamData(0));
}

TEST_F(KPADTest, ScriptFileNamedInTheHostConfiguration) {
    char path[] = "/tmp/zok_kpad_script_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const char text[] = "0 1 connect\n0 1 buttons 4\n";
    ASSERT_EQ(write(fd, text, sizeof(text) - 1), ssize_t(sizeof(text) - 1));
    close(fd);
    HostGetConfig()->controllerScript = path;
    KPADInitEx(nullptr, 64);
    advanceMs(5);
    KPADStatus s[4];
    int32_t err;
    ASSERT_EQ(KPADReadEx(1, s, 4, &err), 1);
    EXPECT_EQ(s[0].hold, 4u);
    unlink(path);
}

TEST(SpeakerEncoder, HalfAByteASampleAndAFreshStateForEachStream) {
    struct Case {
        int32_t n;
        int32_t bytes;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {40, 20}, {41, 21}};
    int16_t samples[41];
    for (int i = 0; i < 41; ++i)
        samples[i] = int16_t(i * 800 - 16000);
    for (const Case& c : cases) {
        WENCInfo info{};
        uint8_t out[32];
        memset(out, 0xEE, sizeof(out));
        EXPECT_EQ(WENCGetEncodeData(&info, WENC_FLAG_FIRST, samples, c.n, out), c.bytes) << c.n;
        EXPECT_EQ(out[c.bytes], 0xEE) << c.n; // nothing past the output
    }
    WENCInfo a{}, b{};
    uint8_t first[20], again[20], cont[20];
    WENCGetEncodeData(&a, WENC_FLAG_FIRST, samples, 40, first);
    WENCGetEncodeData(&a, WENC_FLAG_CONT, samples, 40, cont); // continues from a's state
    WENCGetEncodeData(&b, WENC_FLAG_FIRST, samples, 40, again);
    EXPECT_EQ(memcmp(first, again, 20), 0);
    EXPECT_NE(memcmp(first, cont, 20), 0);
}

TEST(RemoteOutputs, SamplesAreTakenFortyAtATime) {
    int16_t in[100];
    for (int i = 0; i < 100; ++i)
        in[i] = int16_t(i);
    AXHostRmtPush(1, in, 100);
    int16_t out[40];
    EXPECT_EQ(AXRmtGetSamples(1, out, 40), 40u);
    EXPECT_EQ(out[39], 39);
    EXPECT_EQ(AXRmtGetSamples(0, out, 40), 0u);
    AXRmtAdvancePtr(40);
    EXPECT_EQ(AXHostRmtAvailable(1), 60u);
    EXPECT_EQ(AXRmtGetSamples(1, out, 40), 40u);
    EXPECT_EQ(out[0], 40);
    AXRmtAdvancePtr(40);
    EXPECT_EQ(AXRmtGetSamples(1, out, 40), 20u);
    AXHostRmtReset();
    // A second at most per remote: the oldest samples go first, and the
    // queue keeps its order across its wrap.
    std::vector<int16_t> many(6100);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = int16_t(i);
    AXHostRmtPush(2, many.data(), 6100);
    EXPECT_EQ(AXHostRmtAvailable(2), 6000u);
    EXPECT_EQ(AXRmtGetSamples(2, out, 40), 40u);
    EXPECT_EQ(out[0], 100);
    AXRmtAdvancePtr(5980);
    AXHostRmtPush(2, many.data(), 30);
    EXPECT_EQ(AXRmtGetSamples(2, out, 40), 40u);
    EXPECT_EQ(out[0], 6080);
    EXPECT_EQ(out[19], 6099);
    EXPECT_EQ(out[20], 0);
    EXPECT_EQ(out[39], 19);
    AXHostRmtReset();
    EXPECT_EQ(AXHostRmtAvailable(2), 0u);
}

} // namespace
