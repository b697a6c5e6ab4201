/*
 * Drives each remote's speaker through a chain of asynchronous requests: a switch-on request leads
 * to OnCallback, which asks for play, and PlayCallback then marks the channel ready for Update to
 * stream. Each callback acts only if the channel is still in the state its request left, so an
 * answer that comes after a disconnect or suspend changes nothing. One periodic alarm serves all
 * four channels; it is not started while a channel is suspended, and is cancelled only once each
 * is off or suspended. To close down, turn the channels off, wait for them, then call ProcessStop.
 */
#include "adapters/wii/WiiSpeaker.h"

#include <sdk/ax/axrmt.h>
#include <string.h>

namespace ZOK {

WiiSpeaker::ChannelInfo WiiSpeaker::_info[WiiSpeaker::ChannelCount];
i16 WiiSpeaker::AudioBuffer[WiiSpeaker::ChannelCount][WiiSpeaker::SamplesPerTick];
OSAlarm WiiSpeaker::SpeakerAlarm;

namespace {

// Restores the level it found instead of enabling outright, so guards can nest: HomeButtonFinish
// holds one while TurnOn takes another.
struct SpeakerInterruptsOff {
    SpeakerInterruptsOff() : level(OSDisableInterrupts()) {}
    ~SpeakerInterruptsOff() { OSRestoreInterrupts(level); }
    BOOL level;
};

} // namespace

OSTime WiiSpeaker::getAlarmPeriod() {
    // The bus clock is four times the timer clock; 6666667 ns in its ticks.
    const OSTime busClock = OSTime(OS_TIMER_CLOCK) * 4;
    // With a 60.75 MHz timer the bus clock is 243000000: 486 * 6666667 / 8000 gives 405000 ticks.
    // The product, 3240000162, does not fit a signed 32-bit value, hence OSTime.
    return (busClock / 500000) * 6666667 / 8000;
}

i32 WiiSpeaker::getState(i32 channel) {
    if (!validChannel(channel))
        return State_Off;
    SpeakerInterruptsOff off;
    return _info[channel].state;
}

i32 WiiSpeaker::getMute(i32 channel) {
    if (!validChannel(channel))
        return Mute_None;
    SpeakerInterruptsOff off;
    return _info[channel].mute;
}

bool WiiSpeaker::anySuspended() {
    for (const ChannelInfo& info : _info) {
        if (info.state == State_Suspended)
            return true;
    }
    return false;
}

// A channel still switching off counts as in use and keeps the alarm running.
bool WiiSpeaker::allOffOrSuspended() {
    for (const ChannelInfo& info : _info) {
        if (info.state != State_Off && info.state != State_Suspended)
            return false;
    }
    return true;
}

// Callers hold interrupts off, so the check of m_running and the start of the alarm cannot be
// split by a callback.
void WiiSpeaker::startService() {
    if (m_running || anySuspended())
        return;
    for (ChannelInfo& info : _info)
        info.mute = Mute_None;
    OSCreateAlarm(&SpeakerAlarm);
    OSSetPeriodicAlarm(&SpeakerAlarm, OSGetTime(), getAlarmPeriod(), Update);
    m_running = 1;
}

void WiiSpeaker::ProcessStart() {
    SpeakerInterruptsOff off;
    startService();
}

// Does nothing while a channel is in use.
void WiiSpeaker::ProcessStop() {
    SpeakerInterruptsOff off;
    if (m_running && allOffOrSuspended()) {
        OSCancelAlarm(&SpeakerAlarm);
        m_running = 0;
    }
}

void WiiSpeaker::Connect(i32 channel) {
    if (!validChannel(channel))
        return;
    SpeakerInterruptsOff off;
    // A suspended channel is left for HomeButtonFinish to switch on.
    if (_info[channel].state == State_Suspended)
        return;
    _info[channel].state = State_SwitchingOn;
    _info[channel].mute = Mute_None;
    WPADControlSpeaker(channel, WPAD_SPEAKER_ON, OnCallback);
    startService();
}

void WiiSpeaker::Disconnect(i32 channel) {
    if (!validChannel(channel))
        return;
    SpeakerInterruptsOff off;
    // The remote is gone: no switch-off request is sent.
    if (_info[channel].state != State_Suspended)
        _info[channel].state = State_Off;
}

void WiiSpeaker::TurnOn(i32 channel) {
    if (!validChannel(channel))
        return;
    SpeakerInterruptsOff off;
    if (_info[channel].state != State_Off)
        return;
    _info[channel].state = State_SwitchingOn;
    _info[channel].mute = Mute_None;
    WPADControlSpeaker(channel, WPAD_SPEAKER_ON, OnCallback);
}

void WiiSpeaker::TurnOff(i32 channel) {
    if (!validChannel(channel))
        return;
    SpeakerInterruptsOff off;
    if (_info[channel].state <= State_Off)
        return;
    _info[channel].state = State_SwitchingOff;
    _info[channel].mute = Mute_None;
    WPADControlSpeaker(channel, WPAD_SPEAKER_OFF, OffCallback);
}

// Sleeps, so it belongs on a thread with interrupts enabled; OffCallback is what ends the wait
// after TurnOff. A suspended channel does not turn off by itself and runs into the deadline.
bool WiiSpeaker::WaitForShutdown(i32 channel) {
    if (!validChannel(channel))
        return true;
    const OSTime deadline = OSGetTime() + OSSecondsToTicks(1);
    for (;;) {
        if (getState(channel) == State_Off)
            return true;
        if (OSGetTime() >= deadline)
            return false;
        OSSleepTicks(OSTick(OSMillisecondsToTicks(1)));
    }
}

void WiiSpeaker::HomeButtonStart() {
    SpeakerInterruptsOff off;
    for (i32 c = 0; c < i32(ChannelCount); ++c) {
        if (_info[c].state > State_Off) {
            // OffCallback ignores this state, so the channel stays marked for HomeButtonFinish.
            _info[c].state = State_Suspended;
            _info[c].mute = Mute_None;
            WPADControlSpeaker(c, WPAD_SPEAKER_OFF, OffCallback);
        }
    }
    if (m_running && allOffOrSuspended()) {
        OSCancelAlarm(&SpeakerAlarm);
        m_running = 0;
    }
}

void WiiSpeaker::HomeButtonFinish() {
    SpeakerInterruptsOff off;
    for (i32 c = 0; c < i32(ChannelCount); ++c) {
        if (_info[c].state == State_Suspended) {
            // TurnOn accepts only channels that are off. Clearing every suspended state also lets
            // startService pass its check below.
            _info[c].state = State_Off;
            TurnOn(c);
        }
    }
    startService();
}

void WiiSpeaker::OnCallback(i32 channel, i32 result) {
    if (result != WPAD_ERR_NONE || !validChannel(channel) || _info[channel].state != State_SwitchingOn)
        return;
    _info[channel].state = State_Starting;
    _info[channel].mute = Mute_None;
    WPADControlSpeaker(channel, WPAD_SPEAKER_PLAY, PlayCallback);
}

void WiiSpeaker::PlayCallback(i32 channel, i32 result) {
    if (result != WPAD_ERR_NONE || !validChannel(channel) || _info[channel].state != State_Starting)
        return;
    _info[channel].state = State_Ready;
    memset(&_info[channel].encoder, 0, sizeof(_info[channel].encoder));
}

void WiiSpeaker::OffCallback(i32 channel, i32 result) {
    // Off whatever the answer: the speaker is not used any more.
    if (validChannel(channel) && _info[channel].state == State_SwitchingOff)
        _info[channel].state = State_Off;
}

void WiiSpeaker::MuteOnCallback(i32 channel, i32 result) {
    if (result != WPAD_ERR_NONE || !validChannel(channel))
        return;
    if (_info[channel].state == State_Streaming && _info[channel].mute == Mute_Requested)
        _info[channel].mute = Mute_Done;
}

void WiiSpeaker::Update(OSAlarm*, OSContext*) {
    bool delivered = false;
    for (i32 c = 0; c < i32(ChannelCount); ++c) {
        ChannelInfo& info = _info[c];
        // Samples are fetched even for a channel that is off, since the advance at the end moves
        // on for all channels together.
        const u32 n = AXRmtGetSamples(c, AudioBuffer[c], SamplesPerTick);
        if (n > 0) {
            delivered = true;
            if (info.state > State_Off) {
                const BOOL level = OSDisableInterrupts();
                if (WPADCanSendStreamData(c)) {
                    // Two samples go into a byte: 40 samples take 20 bytes.
                    u8 encoded[(SamplesPerTick + 1) / 2];
                    i32 length = 0;
                    // The state moves on only when the remote can take data, so a refused tick
                    // leaves the channel ready and the first block sent still carries the FIRST
                    // flag.
                    if (info.state == State_Ready) {
                        info.state = State_Streaming;
                        info.mute = Mute_None;
                        length = WENCGetEncodeData(&info.encoder, WENC_FLAG_FIRST, AudioBuffer[c], i32(n), encoded);
                    } else if (info.state == State_Streaming) {
                        length = WENCGetEncodeData(&info.encoder, WENC_FLAG_CONT, AudioBuffer[c], i32(n), encoded);
                    }
                    if (length > 0)
                        WPADSendStreamData(c, encoded, u16(length));
                }
                OSRestoreInterrupts(level);
            }
        }
        if (info.state == State_Streaming && info.mute == Mute_None) {
            // Set before the request so that the next tick does not ask again.
            info.mute = Mute_Requested;
            WPADControlSpeaker(c, WPAD_SPEAKER_MUTE, MuteOnCallback);
        }
    }
    // Called once, after all four channels have read the same stretch.
    if (delivered)
        AXRmtAdvancePtr(SamplesPerTick);
}

} // namespace ZOK
