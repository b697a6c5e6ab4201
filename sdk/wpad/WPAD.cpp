// The Wii Remote stand-in: the timeline, the sampling and the commands.
#include <sdk/host/HostConfig.h>
#include <sdk/host/HostFile.h>
#include <sdk/wpad/WPADInternal.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace wpadhost {

namespace {

constexpr uint32_t KeepSamples = 32;
// The marks kept (WPADHostMark): the oldest goes past this many.
constexpr size_t MaxMarks = 256;
constexpr int64_t Period = OS_TIMER_CLOCK / KPAD_SAMPLE_RATE;

void apply(const Event& e) {
    Channel& c = state().ch[e.chan];
    const int32_t chan = e.chan;
    switch (e.cmd) {
    case C_CONNECT:
        if (!c.connected) {
            c.connected = true;
            if (c.connectCb)
                c.connectCb(chan, KPAD_CONNECT);
        }
        break;
    case C_DISCONNECT:
        if (c.connected) {
            c.connected = false;
            c.speakerOn = false;
            c.unread.clear();
            if (c.connectCb)
                c.connectCb(chan, KPAD_DISCONNECT);
        }
        break;
    case C_EXT:
        if (c.ext != e.word) {
            c.ext = e.word;
            if (c.connected && c.extCb)
                c.extCb(chan, int32_t(e.word));
        }
        break;
    case C_BUTTONS:
        c.buttons = e.word;
        break;
    case C_CLASSIC:
        c.classic = e.word;
        break;
    case C_STICK:
        c.stick[0] = e.f[0];
        c.stick[1] = e.f[1];
        break;
    case C_LSTICK:
        c.lstick[0] = e.f[0];
        c.lstick[1] = e.f[1];
        break;
    case C_RSTICK:
        c.rstick[0] = e.f[0];
        c.rstick[1] = e.f[1];
        break;
    case C_ACC:
        memcpy(c.acc, e.f, sizeof(c.acc));
        break;
    case C_POINTER:
        c.pointerValid = true;
        c.pointer[0] = e.f[0];
        c.pointer[1] = e.f[1];
        break;
    case C_POINTER_OFF:
        c.pointerValid = false;
        break;
    case C_BATTERY:
        c.batteryLow = e.word != 0;
        break;
    case C_WAIT: // applyUpTo holds the timeline until its mark has come
        break;
    case C_PROBE:
        c.probeBusy = e.word != 0;
        break;
    default:
        break;
    }
}

void onEventAlarm(OSAlarm*, OSContext*) { update(); }

// Scripted events arrive as the console's would, without waiting for a
// controller call: an alarm is set for the next one.
void armEventAlarm() {
    State& s = state();
    if (!s.eventAlarmMade) {
        OSCreateAlarm(&s.eventAlarm);
        s.eventAlarmMade = true;
    }
    if (!s.started || s.next >= s.script.size() || s.holding) {
        if (s.eventAlarmFor != size_t(-1))
            OSCancelAlarm(&s.eventAlarm);
        s.eventAlarmFor = size_t(-1);
        return;
    }
    if (s.eventAlarmFor == s.next)
        return;
    s.eventAlarmFor = s.next;
    const int64_t due = s.t0 + s.held + int64_t(s.script[s.next].timeMs) * (OS_TIMER_CLOCK / 1000);
    const int64_t wait = due - OSGetTime();
    OSSetAlarm(&s.eventAlarm, wait > 0 ? wait : 0, onEventAlarm);
}

void takeSample(int32_t chan, int64_t time, bool event);

// A sample of every channel; it shows the events applied since the last one.
void sampleAll(int64_t time) {
    State& s = state();
    for (int32_t c = 0; c < WPAD_MAX_CONTROLLERS; ++c)
        takeSample(c, time, s.unsampled);
    s.unsampled = false;
}

// When an event of the script's clock is due: later by the time the
// timeline stood still in its waits.
int64_t eventTime(uint64_t ms) { return state().t0 + state().held + int64_t(ms) * (OS_TIMER_CLOCK / 1000); }

// The events due by `time`, in order. Each is seen by a sample before a
// later one changes the state again: when events of different times fall
// between two samples, a sample is taken at each of them, so that a press
// shorter than the sampling period (or than the time between two reads) is
// still read.
//
// A wait whose mark the program has not given yet holds the timeline where
// it stands: nothing later applies (the samples go on showing the state of
// the moment) until WPADHostMark gives the mark, and the events after it
// then come as much later as the timeline stood.
void applyUpTo(int64_t time) {
    State& s = state();
    while (!s.holding && s.next < s.script.size() && eventTime(s.script[s.next].timeMs) <= time) {
        const Event& w = s.script[s.next];
        if (w.cmd == C_WAIT && !markSeen(w.mark)) {
            s.holding = true;
            s.holdSince = eventTime(w.timeMs);
            break;
        }
        const Event& e = s.script[s.next++];
        if (s.unsampled && e.timeMs > s.lastEventMs)
            sampleAll(eventTime(s.lastEventMs));
        apply(e);
        s.unsampled = true;
        s.lastEventMs = e.timeMs;
    }
}

void takeSample(int32_t chan, int64_t time, bool event) {
    Channel& c = state().ch[chan];
    if (!c.connected)
        return;
    KPADStatus k{};
    k.hold = c.buttons;
    k.trig = c.buttons & ~c.prevHold;
    k.release = c.prevHold & ~c.buttons;
    c.prevHold = c.buttons;
    k.accX = c.acc[0];
    k.accY = c.acc[1];
    k.accZ = c.acc[2];
    k.dpdValid = (c.pointerValid && c.dpd) ? 1 : 0;
    if (k.dpdValid) {
        k.pointer[0] = c.pointer[0];
        k.pointer[1] = c.pointer[1];
        k.pointer[4] = 1.f; // distance
    }
    k.devType = uint8_t(c.ext);
    k.nunchukStick = Vec2{c.stick[0], c.stick[1]};
    k.classicHold = c.classic;
    k.classicLStick = Vec2{c.lstick[0], c.lstick[1]};
    k.classicRStick = Vec2{c.rstick[0], c.rstick[1]};
    k.time = uint64_t(time);
    c.unread.push_back(Sample{k, event});
    // Full: the oldest sample that shows no event goes (the oldest of all
    // when each shows one).
    if (c.unread.size() > KeepSamples) {
        auto drop = c.unread.begin();
        while (drop != c.unread.end() && drop->event)
            ++drop;
        c.unread.erase(drop != c.unread.end() ? drop : c.unread.begin());
    }
    if (c.samplingCb)
        c.samplingCb(chan);
}

// The answer of one speaker command, under the interrupts-off lock.
void answerSpeaker(int32_t chan, uint32_t command, WPADCallback cb) {
    Channel& c = state().ch[chan];
    const int32_t result = c.connected ? c.speakerResult : WPAD_ERR_NO_CONTROLLER;
    if (result == WPAD_ERR_NONE) {
        if (command == WPAD_SPEAKER_OFF)
            c.speakerOn = false;
        else if (command == WPAD_SPEAKER_ON)
            c.speakerOn = true;
    }
    if (cb)
        cb(chan, result);
}

void armReplyAlarm();

// Delivers the answers that are due, oldest first; a callback may queue
// further commands.
void deliverDueReplies() {
    State& s = state();
    const int64_t now = OSGetTime();
    while (!s.replies.empty() && s.replies.front().due <= now) {
        const SpeakerReply r = s.replies.front();
        s.replies.erase(s.replies.begin());
        answerSpeaker(r.chan, r.command, r.cb);
    }
    armReplyAlarm();
}

void onReplyAlarm(OSAlarm*, OSContext*) { deliverDueReplies(); }

void armReplyAlarm() {
    State& s = state();
    if (!s.replyAlarmMade) {
        OSCreateAlarm(&s.replyAlarm);
        s.replyAlarmMade = true;
    }
    if (s.replies.empty()) {
        OSCancelAlarm(&s.replyAlarm);
        return;
    }
    const int64_t wait = s.replies.front().due - OSGetTime();
    OSSetAlarm(&s.replyAlarm, wait > 0 ? wait : 0, onReplyAlarm);
}

} // namespace

State& state() {
    static State s;
    return s;
}

void start() {
    State& s = state();
    for (Channel& c : s.ch) {
        c.connected = false;
        c.ext = WPAD_DEV_CORE;
        c.buttons = c.classic = c.prevHold = 0;
        c.pointerValid = c.batteryLow = c.probeBusy = c.dpd = c.speakerOn = c.mplsOff = false;
        c.unread.clear();
    }
    s.next = 0;
    s.t0 = OSGetTime();
    s.held = 0;
    s.holding = false;
    s.marks.clear();
    s.lastSample = 0;
    s.unsampled = false;
    s.lastEventMs = 0;
    s.started = true;
    s.eventAlarmFor = size_t(-1);
    for (int32_t chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan)
        if (s.liveGiven[chan] && !s.scripted[chan])
            applyLive(chan);
    applyUpTo(s.t0);
    armEventAlarm();
}

void update() {
    State& s = state();
    if (!s.started)
        return;
    const int64_t now = OSGetTime();
    const int64_t current = (now - s.t0) / Period;
    // After a long gap only the newest samples are taken, and those that
    // show an event (the events apply in order, each seen by a sample).
    for (int64_t k = s.lastSample + 1; k <= current; ++k) {
        const int64_t t = s.t0 + k * Period;
        applyUpTo(t);
        if (!s.unsampled && current - k >= int64_t(KeepSamples))
            continue;
        sampleAll(t);
    }
    s.lastSample = current > s.lastSample ? current : s.lastSample;
    applyUpTo(now);
    if (!s.replies.empty() && s.replies.front().due <= now)
        deliverDueReplies();
    armEventAlarm();
}

void applyLive(int32_t chan) {
    const WPADHostLiveRemote& l = state().live[chan];
    Channel& c = state().ch[chan];
    if (!l.connected) {
        if (c.connected) {
            c.connected = false;
            c.speakerOn = false;
            c.unread.clear();
            if (c.connectCb)
                c.connectCb(chan, KPAD_DISCONNECT);
        }
        return;
    }
    if (!c.connected) {
        c.connected = true;
        if (c.connectCb)
            c.connectCb(chan, KPAD_CONNECT);
    }
    if (c.ext != l.ext) {
        c.ext = l.ext;
        if (c.extCb)
            c.extCb(chan, int32_t(l.ext));
    }
    c.buttons = l.buttons;
    c.stick[0] = l.stick[0];
    c.stick[1] = l.stick[1];
    memcpy(c.acc, l.acc, sizeof(c.acc));
}

bool markSeen(const std::string& mark) {
    const std::vector<std::string>& marks = state().marks;
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

void record(int32_t chan, uint32_t kind, int32_t value) {
    // A remote's speaker streams a command every few milliseconds while it
    // plays: the record keeps the latest CommandsKept, in room taken once,
    // so that a long run neither grows nor allocates for it.
    std::vector<WPADHostCommand>& commands = state().ch[chan].commands;
    if (commands.capacity() < CommandsKept)
        commands.reserve(CommandsKept);
    if (commands.size() == CommandsKept)
        commands.erase(commands.begin(), commands.begin() + CommandsKept / 2);
    commands.push_back(WPADHostCommand{kind, value, OSGetTime()});
}

} // namespace wpadhost

using namespace wpadhost;

namespace {

bool validChan(int32_t chan) { return chan >= 0 && chan < WPAD_MAX_CONTROLLERS; }

WPADAlloc g_alloc = nullptr;
WPADFree g_free = nullptr;

const int StepTable[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int IndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

uint8_t encodeSample(WENCInfo* s, int16_t sample) {
    const int step = StepTable[s->stepIndex];
    int diff = int(sample) - s->predictor;
    uint8_t code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int delta = step >> 3;
    if (diff >= step) {
        code |= 4;
        diff -= step;
        delta += step;
    }
    if (diff >= step >> 1) {
        code |= 2;
        diff -= step >> 1;
        delta += step >> 1;
    }
    if (diff >= step >> 2) {
        code |= 1;
        delta += step >> 2;
    }
    s->predictor += (code & 8) ? -delta : delta;
    s->predictor = std::clamp(s->predictor, -32768, 32767);
    s->stepIndex = std::clamp(s->stepIndex + IndexTable[code & 7], 0, 88);
    return code;
}

} // namespace

extern "C" {

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free) {
    g_alloc = alloc;
    g_free = free;
}

WPADExtensionCallback WPADSetExtensionCallback(int32_t chan, WPADExtensionCallback cb) {
    if (!validChan(chan))
        return nullptr;
    OSInterruptsOff g;
    const WPADExtensionCallback old = state().ch[chan].extCb;
    state().ch[chan].extCb = cb;
    return old;
}

int32_t WPADProbe(int32_t chan, uint32_t* type) {
    if (!validChan(chan))
        return WPAD_ERR_NO_CONTROLLER;
    OSInterruptsOff g;
    update();
    const Channel& c = state().ch[chan];
    if (!c.connected)
        return WPAD_ERR_NO_CONTROLLER;
    if (c.probeBusy)
        return WPAD_ERR_BUSY;
    if (type)
        *type = c.ext;
    return WPAD_ERR_NONE;
}

void WPADControlMotor(int32_t chan, uint32_t command) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    record(chan, WPADHOST_MOTOR, int32_t(command));
}

BOOL WPADIsMotorEnabled(void) { return HostGetConfig()->rumbleDisabled ? 0 : 1; }

int32_t WPADGetInfoAsync(int32_t chan, WPADInfo* info, WPADCallback cb) {
    if (!validChan(chan))
        return WPAD_ERR_NO_CONTROLLER;
    OSInterruptsOff g;
    update();
    const Channel& c = state().ch[chan];
    const int32_t result = c.connected ? WPAD_ERR_NONE : WPAD_ERR_NO_CONTROLLER;
    if (c.connected && info) {
        memset(info, 0, sizeof(*info));
        info->dpd = c.dpd;
        info->speaker = c.speakerOn;
        info->attach = c.ext != WPAD_DEV_CORE;
        info->lowBat = c.batteryLow;
        info->battery = c.batteryLow ? 1 : 4;
    }
    if (cb)
        cb(chan, result);
    return result;
}

void WPADDisconnect(int32_t chan) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    update();
    record(chan, WPADHOST_DISCONNECT, 0);
    Channel& c = state().ch[chan];
    if (c.connected) {
        c.connected = false;
        c.speakerOn = false;
        c.unread.clear();
        if (c.connectCb)
            c.connectCb(chan, KPAD_DISCONNECT);
    }
}

uint8_t WPADGetSensorBarPosition(void) { return 0; }

BOOL WPADIsDpdEnabled(int32_t chan) {
    if (!validChan(chan))
        return 0;
    OSInterruptsOff g;
    return state().ch[chan].dpd ? 1 : 0;
}

int32_t WPADControlSpeaker(int32_t chan, uint32_t command, WPADCallback cb) {
    if (!validChan(chan))
        return WPAD_ERR_NO_CONTROLLER;
    OSInterruptsOff g;
    update();
    Channel& c = state().ch[chan];
    record(chan, WPADHOST_SPEAKER, int32_t(command));
    if (!c.connected) {
        if (cb)
            cb(chan, WPAD_ERR_NO_CONTROLLER);
        return WPAD_ERR_NO_CONTROLLER;
    }
    if (c.speakerDelayMs == 0) {
        answerSpeaker(chan, command, cb);
    } else if (c.speakerDelayMs > 0) {
        State& s = state();
        const SpeakerReply r{OSGetTime() + int64_t(c.speakerDelayMs) * (OS_TIMER_CLOCK / 1000), chan, command, cb};
        auto at = s.replies.begin();
        while (at != s.replies.end() && at->due <= r.due)
            ++at;
        s.replies.insert(at, r);
        armReplyAlarm();
    }
    // The command was accepted; its answer comes through the callback.
    return WPAD_ERR_NONE;
}

BOOL WPADCanSendStreamData(int32_t chan) {
    if (!validChan(chan))
        return 0;
    OSInterruptsOff g;
    update();
    return state().ch[chan].connected && state().ch[chan].speakerOn ? 1 : 0;
}

int32_t WPADSendStreamData(int32_t chan, const void* data, uint16_t length) {
    if (!validChan(chan))
        return WPAD_ERR_NO_CONTROLLER;
    OSInterruptsOff g;
    if (!WPADCanSendStreamData(chan))
        return WPAD_ERR_TRANSFER;
    record(chan, WPADHOST_STREAM, length);
    return WPAD_ERR_NONE;
}

int32_t WENCGetEncodeData(WENCInfo* info, uint32_t flag, const int16_t* samples, int32_t count, uint8_t* out) {
    if (!info || count <= 0)
        return 0;
    if (flag == WENC_FLAG_FIRST) {
        info->predictor = 0;
        info->stepIndex = 0;
    }
    info->stepIndex = std::clamp(info->stepIndex, 0, 88);
    info->predictor = std::clamp(info->predictor, -32768, 32767);
    for (int32_t i = 0; i < count; i += 2) {
        const uint8_t hi = encodeSample(info, samples[i]);
        const uint8_t lo = i + 1 < count ? encodeSample(info, samples[i + 1]) : 0;
        out[i / 2] = uint8_t((hi << 4) | lo);
    }
    return (count + 1) / 2;
}

int WPADHostCheckScript(const char* text, size_t size, char* error, size_t errorSize) {
    std::vector<Event> events;
    std::string cause;
    const bool ok = parseScript(text, size, events, cause);
    if (!ok && error && errorSize)
        snprintf(error, errorSize, "%s", cause.c_str());
    return ok ? 1 : 0;
}

int WPADHostSetScript(const char* text, size_t size, char* error, size_t errorSize) {
    std::vector<Event> events;
    std::string cause;
    if (!parseScript(text, size, events, cause)) {
        if (error && errorSize)
            snprintf(error, errorSize, "%s", cause.c_str());
        return 0;
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.timeMs < b.timeMs; });
    OSInterruptsOff g;
    State& s = state();
    s.script.swap(events);
    for (bool& named : s.scripted)
        named = false;
    for (const Event& e : s.script)
        s.scripted[e.chan] = true;
    if (s.started)
        start();
    return 1;
}

int WPADHostLoadScriptFile(const char* path, char* error, size_t errorSize) {
    // A FIFO, a folder or a device is refused before it is opened.
    char* text = nullptr;
    size_t size = 0;
    if (!HostReadRegularFile(path, "a controllers' script", WPADHostMaxScriptBytes, &text, &size, error, errorSize))
        return 0;
    const int installed = WPADHostSetScript(text ? text : "", size, error, errorSize);
    free(text);
    return installed;
}

int WPADHostSetLive(int32_t chan, const WPADHostLiveRemote* remote) {
    if (chan < 0 || chan >= WPAD_MAX_CONTROLLERS || !remote)
        return 0;
    OSInterruptsOff g;
    State& s = state();
    if (s.scripted[chan])
        return 0;
    s.live[chan] = *remote;
    s.liveGiven[chan] = true;
    if (!s.started)
        return 1; // applied when the timeline starts
    // The samples up to now show the state before the change; one taken now
    // shows the change, however soon the next one undoes it.
    update();
    const Channel& c = s.ch[chan];
    const bool moved = c.buttons != remote->buttons || c.stick[0] != remote->stick[0] ||
                       c.stick[1] != remote->stick[1] || memcmp(c.acc, remote->acc, sizeof(c.acc)) != 0;
    applyLive(chan);
    if (moved && c.connected)
        takeSample(chan, OSGetTime(), true);
    return 1;
}

int WPADHostIsScripted(int32_t chan) {
    if (chan < 0 || chan >= WPAD_MAX_CONTROLLERS)
        return 0;
    OSInterruptsOff g;
    return state().scripted[chan] ? 1 : 0;
}

void WPADHostUpdate(void) {
    OSInterruptsOff g;
    update();
}

void WPADHostMark(const char* mark) {
    if (!mark)
        return;
    OSInterruptsOff g;
    State& s = state();
    if (!s.started)
        return;
    // The events due up to now first, so that a wait reached by now holds
    // before the mark is counted.
    update();
    if (!markSeen(mark)) {
        // A long run gives many marks; the marks a script can wait for are few.
        if (s.marks.size() >= MaxMarks)
            s.marks.erase(s.marks.begin());
        s.marks.push_back(mark);
    }
    if (s.holding && s.next < s.script.size() && s.script[s.next].mark == mark) {
        const int64_t now = OSGetTime();
        s.held += now > s.holdSince ? now - s.holdSince : 0;
        s.holding = false;
        ++s.next; // the wait itself
        update();
    }
}

int WPADHostHolding(void) {
    OSInterruptsOff g;
    update();
    return state().holding ? 1 : 0;
}

uint64_t WPADHostScriptEndMs(void) {
    OSInterruptsOff g;
    const State& s = state();
    // The script is kept sorted by time.
    return s.script.empty() ? 0 : s.script.back().timeMs;
}

int WPADHostScriptDone(void) {
    OSInterruptsOff g;
    update();
    const State& s = state();
    return s.started && s.next >= s.script.size() ? 1 : 0;
}

uint32_t WPADHostCommandCount(int32_t chan) {
    if (!validChan(chan))
        return 0;
    OSInterruptsOff g;
    return uint32_t(state().ch[chan].commands.size());
}

int WPADHostGetCommand(int32_t chan, uint32_t index, WPADHostCommand* out) {
    if (!validChan(chan))
        return 0;
    OSInterruptsOff g;
    const auto& cmds = state().ch[chan].commands;
    if (index >= cmds.size())
        return 0;
    *out = cmds[index];
    return 1;
}

void WPADHostSetSpeakerReply(int32_t chan, int32_t delayMs, int32_t result) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    state().ch[chan].speakerDelayMs = delayMs;
    state().ch[chan].speakerResult = result;
}

uint32_t WPADHostPendingSpeakerReplies(void) {
    OSInterruptsOff g;
    return uint32_t(state().replies.size());
}

void WPADHostReset(void) {
    OSInterruptsOff g;
    State& s = state();
    s.script.clear();
    s.started = false;
    s.held = 0;
    s.holding = false;
    s.marks.clear();
    for (Channel& c : s.ch)
        c = Channel();
    for (int32_t chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan) {
        s.scripted[chan] = false;
        s.liveGiven[chan] = false;
        s.live[chan] = WPADHostLiveRemote{};
    }
    s.replies.clear();
    if (s.replyAlarmMade)
        OSCancelAlarm(&s.replyAlarm);
    if (s.eventAlarmMade)
        OSCancelAlarm(&s.eventAlarm);
    s.eventAlarmFor = size_t(-1);
}

} // extern "C"
