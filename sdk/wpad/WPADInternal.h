#pragma once
// State shared by the Wii Remote and controller-reading stand-ins.
#include <sdk/kpad/kpad.h>
#include <sdk/os/OSAlarm.h>
#include <sdk/wpad/WPADHost.h>
#include <sdk/wpad/wpad.h>

#include <string>
#include <vector>

namespace wpadhost {

enum Command : uint8_t {
    C_CONNECT,
    C_DISCONNECT,
    C_EXT,
    C_BUTTONS,
    C_CLASSIC,
    C_STICK,
    C_LSTICK,
    C_RSTICK,
    C_ACC,
    C_POINTER,
    C_POINTER_OFF,
    C_BATTERY,
    C_PROBE,
    C_WAIT
};

struct Event {
    uint64_t timeMs;
    uint8_t chan;
    uint8_t cmd;
    uint32_t word;
    float f[3];
    std::string mark; // C_WAIT: the mark it waits for
};

// Parses a script; false with "line N: cause" in `error`.
bool parseScript(const char* text, size_t size, std::vector<Event>& out, std::string& error);

// Commands the record of a channel keeps (WPADHostCommandCount).
constexpr uint32_t CommandsKept = 4096;
// A sample taken, and whether it is the first to show a scripted event
// (those are dropped last when the unread samples overflow, so that every
// event reaches a reader at least once).
struct Sample {
    KPADStatus status;
    bool event;
};

struct Channel {
    bool connected = false;
    uint32_t ext = WPAD_DEV_CORE;
    uint32_t buttons = 0, classic = 0;
    float stick[2] = {}, lstick[2] = {}, rstick[2] = {}, acc[3] = {};
    bool pointerValid = false;
    float pointer[2] = {};
    bool batteryLow = false, probeBusy = false;
    bool dpd = false, speakerOn = false, mplsOff = false;
    // How speaker commands answer (WPADHostSetSpeakerReply).
    int32_t speakerDelayMs = 0, speakerResult = WPAD_ERR_NONE;
    uint32_t prevHold = 0;
    KPADConnectCallback connectCb = nullptr;
    KPADSamplingCallback samplingCb = nullptr;
    WPADExtensionCallback extCb = nullptr;
    std::vector<Sample> unread; // oldest first
    std::vector<WPADHostCommand> commands;
};

// A speaker command whose answer is due later.
struct SpeakerReply {
    int64_t due;
    int32_t chan;
    uint32_t command;
    WPADCallback cb;
};

struct State {
    std::vector<Event> script;
    size_t next = 0;
    bool started = false;
    int64_t t0 = 0;
    int64_t lastSample = 0; // index of the last sample taken
    // The waits: the clock ticks the timeline has stood still in waits
    // (its events come that much later), whether it stands in one now and
    // since when, and the marks the program has given since the start.
    int64_t held = 0;
    bool holding = false;
    int64_t holdSince = 0;
    std::vector<std::string> marks;
    // Events applied since the last sample, and the time of the last one
    // applied (milliseconds of the script).
    bool unsampled = false;
    uint64_t lastEventMs = 0;
    Channel ch[WPAD_MAX_CONTROLLERS];
    std::vector<SpeakerReply> replies; // by due time
    OSAlarm replyAlarm;                // set for the first reply
    bool replyAlarmMade = false;
    OSAlarm eventAlarm;                // set for the next scripted event
    size_t eventAlarmFor = size_t(-1); // the script index it is set for
    bool eventAlarmMade = false;
    // The channels a line of the script names, and the live remotes
    // (WPADHostSetLive) of the others.
    bool scripted[WPAD_MAX_CONTROLLERS] = {};
    bool liveGiven[WPAD_MAX_CONTROLLERS] = {};
    WPADHostLiveRemote live[WPAD_MAX_CONTROLLERS] = {};
};

State& state();
// Events and samples up to now; runs under the interrupts-off lock.
void update();
// A new timeline from now.
void start();
// A live remote's state onto its channel (the callbacks of a connection or
// an extension change called); under the interrupts-off lock.
void applyLive(int32_t chan);
void record(int32_t chan, uint32_t kind, int32_t value);
// Whether the program has given `mark` since the timeline started.
bool markSeen(const std::string& mark);

} // namespace wpadhost
