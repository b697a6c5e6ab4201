#pragma once
// The console's input adapter over the controller services (KPAD and WPAD):
// one WiiPad per channel tracks connection with a half-second settling
// delay, detects the extension, merges every sample of a frame so that no
// short press is lost, maps the buttons to the engine's slots, drives the
// rumble motor, keeps the pointer camera on only for the home-button menu,
// polls the battery, and the speaker service streams to each connected
// remote.
//
// The system adapter creates the one instance when it opens the graphics
// (plain constructor: it starts the controller library) and calls
// updateAllInputState once per frame and the home-menu calls around the
// home-button menu. SDK callbacks run in interrupt context and only set the
// pending records that the pads take over with interrupts disabled; every
// KPAD use is made under Wii_KPADMutex.
#include <sdk/kpad/kpad.h>
#include <sdk/wpad/wpad.h>

#include "adapters/wii/WiiSpeaker.h"
#include "engine/adapters/InputAdapter.h"

namespace ZOK {

class InputAdapter_WII;
class WiiPadServices;
class Vec3d;

// A value an SDK callback left for a pad.
struct WiiPendingStatus {
    u8 pending;
    i32 value;
};

class WiiPad {
public:
    enum PadState : i32 { State_Disconnected = 0, State_Connected = 1, State_Connecting = 2 };
    enum Extension : i32 {
        Ext_None = 0,
        Ext_Unknown = 1, // not determined
        Ext_Nunchuk = 3,
        Ext_Classic = 4,
        Ext_MotionPlus = 5,
        Ext_MotionPlusNunchuk = 6
    };
    enum Battery : i32 { Battery_Unread = 1, Battery_Low = 0x10002, Battery_Good = 0x10003 };
    static constexpr u32 NotProbed = 0xFD;
    static constexpr u32 SampleCount = 32;

    WiiPad();
    ~WiiPad();

    void Init(i32 channel, InputAdapter_WII* owner);
    void Close();
    void Update();
    void RumbleSet(f64 duration);
    void StopMotor(bool force);
    // The extension for the home-button menu: 1 Nunchuk, 2 Classic,
    // 6 MotionPlus with Nunchuk, else 0.
    i32 GetType() const;

    i32 getState() const { return m_state; }
    i32 getExtension() const { return m_extension; }
    bool isMotorOn() const { return m_motorOn != 0; }
    i32 getBatteryState() const { return m_batteryState; }
    const KPADStatus& getStatus() const { return m_status; }
    InputAdapter::PressStatus getCoreStatus(u32 slot) const { return m_coreButtonStatus[slot]; }
    InputAdapter::PressStatus getClassicStatus(u32 slot) const { return m_classicButtonStatus[slot]; }

    static void IO_ControllerConnectCallback(i32 channel, i32 result);
    static void IO_ExtensionConnectCallback(i32 channel, i32 deviceType);
    static void WPADGetInfo_Callback(i32 channel, i32 result);

    static u8 mu8_SensorBarPosition;

private:
    friend class InputAdapter_WII;
    void UpdateStatus();
    void ComputeKStatus();
    void UpdateButtons();
    void CheckExtensionControllerType();
    void OnExtensionChange();
    // The owner's pad services (the defaults before Init).
    WiiPadServices& services() const;
    f64 now() const;
    void UpdateWPADInfo();
    void UpdateDPDState();

    i32 m_chan;
    i32 m_coreButtonMap[32];
    InputAdapter::PressStatus m_coreButtonStatus[InputAdapter::ButtonCount];
    i32 m_classicButtonMap[32];
    InputAdapter::PressStatus m_classicButtonStatus[InputAdapter::ButtonCount];
    u32 m_probedDevice;
    i32 m_sampleCount;
    KPADStatus m_status;
    i32 m_dpdState;
    i32 m_dpdWanted;
    u8 m_initialised;
    i32 m_extension;
    i32 m_lastExtension;
    KPADStatus m_samples[SampleCount];
    i32 m_enabled;
    f64 m_connectTime;
    i32 m_state;
    f64 m_rumbleDuration, m_rumbleStart, m_motorStopTime;
    u8 m_motorOn;
    WPADInfo m_info;
    u8 m_infoValid;
    i32 m_batteryState;
    f64 m_infoTime;
    InputAdapter_WII* m_owner;
};

class InputAdapter_WII : public InputAdapter {
public:
    // The pads' services: null for the defaults (WiiPadServices). The
    // adapter does not own them; they outlive it.
    explicit InputAdapter_WII(WiiPadServices* padServices = nullptr);
    ~InputAdapter_WII() override;
    // The console's input adapter while one exists (the home-button menu
    // drives it directly).
    static InputAdapter_WII* getWiiInstance() { return s_wiiInstance; }

    // Reads every pad; switches the speakers of pads that came or went.
    void updateAllInputState();

    u32 getGamePadCount() const override { return m_connectedCount; }
    void getGamePadPos(u32 environment, u32 pad, f32* out, u32 count) const override;
    void getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const override;
    void setIsPadEnable(u32 pad, bool enable) override;
    bool getIsPadEnable(u32 pad) const override;
    void startRumble(u32 pad, f64 duration, f32, f32) override;
    void stopRumble(u32 pad) override;
    void pauseAllRumble(bool pause) override;

    // The merged acceleration of a connected pad; `out` untouched otherwise.
    void getWiimoteAcc(u32 pad, Vec3d* out) const override;

    void homeMenuStart();
    void homeMenuStop();
    void onHBMHasReassignedControllers();

    // The pad of a channel (0 to 3), null above.
    const WiiPad* getPad(u32 pad) const { return pad < PadCount ? &m_pads[pad] : nullptr; }
    WiiSpeaker& getSpeaker() { return m_speaker; }
    bool isRumblePaused() const { return m_rumblePaused != 0; }

    static void* WPADalloc32(u32 size);
    static u8 WPADfree32(void* p);

    static OSMutex Wii_KPADMutex;
    static WiiPendingStatus Wii_JoyConnectStatus[PadCount];
    static WiiPendingStatus Wii_JoyExtensionStatus[PadCount];

private:
    static InputAdapter_WII* s_wiiInstance;
    friend class WiiPad;
    void mayInitAPI();
    void closeAPI();
    void setPadConnected(i32 channel, bool connected) { m_padConnected[channel] = connected ? 1 : 0; }
    void setPadType(i32 channel, PadType type) { m_padType[channel] = type; }

    WiiPadServices* m_padServices;
    WiiPad m_pads[PadCount];
    WiiSpeaker m_speaker;
    u32 m_connectedCount;
    u8 m_kpadWork[64 * 64]; // 64 unified samples for KPADInitEx
    i32 m_rumblePaused;
};

} // namespace ZOK
