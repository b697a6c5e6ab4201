#pragma once
// Streams what the mixer makes for the Wii Remote speakers to the four
// remotes: each speaker is switched on when its remote connects and off
// when it goes or the home-button menu opens; every 6.666667 ms a periodic
// alarm encodes 40 samples per channel and sends them while the remote
// takes stream data, and a streaming speaker is muted at once, so the
// remotes stay silent. The input adapter owns the one instance.
//
// The channel records are class data shared with the alarm handler and
// the remote's callbacks (interrupt context): the main-thread operations
// change them with interrupts disabled.
#include <sdk/os/OSAlarm.h>
#include <sdk/wpad/wpad.h>

#include "core/types.h"

namespace ZOK {

class WiiSpeaker {
public:
    enum State : i32 {
        State_Off = 0,
        State_SwitchingOn = 1,
        State_Starting = 2,
        State_Ready = 3,
        State_Streaming = 4,
        State_SwitchingOff = 5,
        State_Suspended = 6 // home-button menu
    };
    enum Mute : i32 { Mute_None = 0, Mute_Requested = 1, Mute_Done = 2 };

    static constexpr u32 ChannelCount = 4;
    static constexpr u32 SamplesPerTick = 40;

    struct ChannelInfo {
        WENCInfo encoder;
        i32 mute;
        i32 state;
    };

    WiiSpeaker() : m_running(0) {}

    void ProcessStart();
    void ProcessStop();
    void Connect(i32 channel);
    void Disconnect(i32 channel);
    void TurnOn(i32 channel);
    void TurnOff(i32 channel);
    // Waits, sleeping, until the channel is off; gives up after 1 s of the
    // clock and answers false then.
    bool WaitForShutdown(i32 channel);
    void HomeButtonStart();
    void HomeButtonFinish();

    bool isRunning() const { return m_running != 0; }
    static i32 getState(i32 channel);
    static i32 getMute(i32 channel);
    // The alarm's period: 6666667 ns in OS timer ticks.
    static OSTime getAlarmPeriod();
    static OSAlarm& getAlarm() { return SpeakerAlarm; }

    // The alarm handler: one tick of streaming.
    static void Update(OSAlarm* alarm, OSContext* context);
    // Remote callbacks.
    static void OnCallback(i32 channel, i32 result);
    static void PlayCallback(i32 channel, i32 result);
    static void OffCallback(i32 channel, i32 result);
    static void MuteOnCallback(i32 channel, i32 result);

    static ChannelInfo _info[ChannelCount];
    static i16 AudioBuffer[ChannelCount][SamplesPerTick];
    static OSAlarm SpeakerAlarm;

private:
    static bool validChannel(i32 channel) { return channel >= 0 && channel < i32(ChannelCount); }
    static bool anySuspended();
    static bool allOffOrSuspended();
    void startService();

    i32 m_running; // the periodic service runs
};

} // namespace ZOK
