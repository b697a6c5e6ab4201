// Controller reading: the samples that the clock has passed, newest first.
#include <sdk/host/HostConfig.h>
#include <sdk/wpad/WPADInternal.h>

#include <string.h>

using namespace wpadhost;

namespace {

// Hands the game its controller samples. The channels live in the record that state() gives, and
// KPADInitEx must have started it before a read answers anything but KPAD_READ_ERR_INIT.
// KPADReadEx calls update() and then empties the channel's queue of unread samples into the
// caller's array; the other functions set callbacks and switches on a channel. Functions that take
// a channel number check it here first, and the channels are touched under an OSInterruptsOff
// guard.
bool validChan(int32_t chan) { return chan >= 0 && chan < WPAD_MAX_CONTROLLERS; }

} // namespace

extern "C" {

void KPADInitEx(void* work, uint32_t count) {
    const char* path = HostGetConfig()->controllerScript;
    // The configured file is read only while no script is loaded, so one loaded earlier stays. A
    // file that fails to load is reported and the start goes on.
    if (path && *path && state().script.empty()) {
        char error[128];
        if (!WPADHostLoadScriptFile(path, error, sizeof(error)))
            OSReport("controller script %s: %s\n", path, error);
    }
    OSInterruptsOff g;
    start();
}

void KPADReset(void) {
    OSInterruptsOff g;
    // Brought up to date before the clear, so that samples already due are dropped too and do not
    // turn up in the next read.
    update();
    for (Channel& c : state().ch)
        c.unread.clear();
}

void KPADShutdown(void) {
    OSInterruptsOff g;
    state().started = false;
    OSCancelAlarm(&state().eventAlarm);
    state().eventAlarmFor = size_t(-1);
    for (Channel& c : state().ch) {
        c.connectCb = nullptr;
        c.samplingCb = nullptr;
        c.extCb = nullptr;
        c.unread.clear();
    }
}

KPADConnectCallback KPADSetConnectCallback(int32_t chan, KPADConnectCallback cb) {
    if (!validChan(chan))
        return nullptr;
    OSInterruptsOff g;
    const KPADConnectCallback old = state().ch[chan].connectCb;
    state().ch[chan].connectCb = cb;
    // A remote connected before the callback was set is reported at once.
    if (cb && state().started && state().ch[chan].connected)
        cb(chan, KPAD_CONNECT);
    return old;
}

KPADSamplingCallback KPADSetSamplingCallback(int32_t chan, KPADSamplingCallback cb) {
    if (!validChan(chan))
        return nullptr;
    OSInterruptsOff g;
    const KPADSamplingCallback old = state().ch[chan].samplingCb;
    state().ch[chan].samplingCb = cb;
    return old;
}

int32_t KPADReadEx(int32_t chan, KPADStatus* samples, uint32_t length, int32_t* error) {
    int32_t err = KPAD_READ_ERR_NONE, n = 0;
    if (!validChan(chan) || !state().started) {
        err = KPAD_READ_ERR_INIT;
    } else {
        OSInterruptsOff g;
        update();
        Channel& c = state().ch[chan];
        if (!c.connected) {
            err = KPAD_READ_ERR_NO_CONTROLLER;
        } else if (c.unread.empty()) {
            err = KPAD_READ_ERR_NO_DATA;
        } else {
            // Walks from the back, where the newest sample is. With 5 unread and a length of 3,
            // the caller gets the 5th, 4th and 3rd; the clear below drops the two older ones as
            // well, so they are not given later.
            for (auto it = c.unread.rbegin(); it != c.unread.rend() && uint32_t(n) < length; ++it)
                samples[n++] = it->status;
            c.unread.clear();
        }
    }
    if (error)
        *error = err;
    return n;
}

uint32_t KPADGetMplsStatus(int32_t chan) {
    if (!validChan(chan))
        return 0;
    OSInterruptsOff g;
    update();
    const Channel& c = state().ch[chan];
    const bool mpls = c.connected && !c.mplsOff && (c.ext == WPAD_DEV_MPLS || c.ext == WPAD_DEV_MPLS_FREESTYLE);
    return mpls ? 0x01u : 0u;
}

void KPADDisableMpls(int32_t chan) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    state().ch[chan].mplsOff = true;
    record(chan, WPADHOST_MPLS_OFF, 0);
}

void KPADEnableDPD(int32_t chan) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    state().ch[chan].dpd = true;
    record(chan, WPADHOST_DPD, 1);
}

void KPADDisableDPD(int32_t chan) {
    if (!validChan(chan))
        return;
    OSInterruptsOff g;
    state().ch[chan].dpd = false;
    record(chan, WPADHOST_DPD, 0);
}

} // extern "C"
