/*
 * Turns the Wii controller library's events and samples into per-pad connection states, button
 * statuses, stick positions and rumble. Library callbacks record an event per channel in static
 * arrays; the next updateAllInputState takes those records under the KPAD mutex, reads samples and
 * moves the pad through disconnected, connecting and connected. The getters then answer from the
 * results of that update without calling the library. Rumble requests and pointer wishes are
 * likewise stored and carried out by a later update. The adapter's constructor must clear the
 * event arrays before it registers callbacks, and its destructor silences the speakers and pads
 * before the library is shut down.
 */
#include "adapters/wii/InputAdapter_WII.h"

#include <string.h>

#include "adapters/wii/WiiPadServices.h"
#include "core/math/Vec3d.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/thread/Synchronize.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

WiiPadServices WiiPadServices::s_defaults;

bool WiiPadServices::isInHomeMenu() const {
    const SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system && system->isInHomeMenu();
}

bool WiiPadServices::isDisplayingSystemMessage() const {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc && trc->isDisplayingError() != 0;
}

// With no manager the answer is yes, unlike the two queries above, so a pad type change is not
// held back for want of one.
bool WiiPadServices::isPadTaskEnable() const {
    const TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return !trc || trc->isPadTaskEnable();
}

void WiiPadServices::addSystemMessage(i32 errorContext) {
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->addMessage(errorContext);
}

f64 WiiPadServices::getSystemTime() const {
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "start-up makes the system adapter");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        return system->getTime();
    // Ticks divided by ticks per second give seconds. Both sides become f64 first, so the fraction
    // survives: one and a half seconds of ticks gives 1.5, not 1.
    return f64(OSGetTime()) / f64(OS_TIMER_CLOCK);
}

OSMutex InputAdapter_WII::Wii_KPADMutex;
// One slot per channel, written by the callbacks and emptied by WiiPad::UpdateStatus. A second
// event before the next update overwrites the first, so just the latest is seen.
WiiPendingStatus InputAdapter_WII::Wii_JoyConnectStatus[InputAdapter::PadCount];
WiiPendingStatus InputAdapter_WII::Wii_JoyExtensionStatus[InputAdapter::PadCount];
u8 WiiPad::mu8_SensorBarPosition = 0;

namespace {

// The pads the info callback reaches, by channel.
WiiPad* g_wiiPads[InputAdapter::PadCount] = {};

// The callbacks index fixed arrays with the channel they are given, so they test it here first;
// negative values fail too.
bool wiiChannelOk(i32 channel) { return channel >= 0 && channel < i32(InputAdapter::PadCount); }

struct WiiButtonMapEntry {
    u32 mask;
    i32 slot;
};

// Each slot appears once in this table, and it must stay so: updateWiiStatuses reads and writes a
// slot's status per bit, so a second bit on the same slot would advance it twice in one frame.
const WiiButtonMapEntry WiiCoreMap[] = {
    {0x0001, InputAdapter::Button_Left},  {0x0002, InputAdapter::Button_Right}, {0x0004, InputAdapter::Button_Down},
    {0x0008, InputAdapter::Button_Up},    {0x0010, InputAdapter::Button_Plus},  {0x0100, InputAdapter::Button_Two},
    {0x0200, InputAdapter::Button_One},   {0x0400, InputAdapter::Button_B},     {0x0800, InputAdapter::Button_A},
    {0x1000, InputAdapter::Button_Minus}, {0x2000, InputAdapter::Button_Z},     {0x4000, InputAdapter::Button_C},
    {0x8000, InputAdapter::Button_Home}};

// The Classic Controller reports its own bit layout: 0x0010 is A here but Plus in the core table.
// Bit 8 has no entry and therefore stays unmapped.
const WiiButtonMapEntry WiiClassicMap[] = {
    {0x0001, InputAdapter::Button_Up},   {0x0002, InputAdapter::Button_Left}, {0x0004, InputAdapter::Button_ZR},
    {0x0008, InputAdapter::Button_X},    {0x0010, InputAdapter::Button_A},    {0x0020, InputAdapter::Button_Y},
    {0x0040, InputAdapter::Button_B},    {0x0080, InputAdapter::Button_ZL},   {0x0200, InputAdapter::Button_R},
    {0x0400, InputAdapter::Button_Plus}, {0x0800, InputAdapter::Button_Home}, {0x1000, InputAdapter::Button_Minus},
    {0x2000, InputAdapter::Button_L},    {0x4000, InputAdapter::Button_Down}, {0x8000, InputAdapter::Button_Right}};

// Turns each mask into its bit index, so 0x0800, which is bit 11, sets map[11] to Button_A. A mask
// must have exactly one bit set, since a combined mask equals no single bit and would be dropped.
// Bits without an entry keep what the caller put there, which is -1.
void writeWiiMap(i32 (&map)[32], const WiiButtonMapEntry* entries, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        for (u32 bit = 0; bit < 32; ++bit) {
            if (entries[i].mask == (1u << bit))
                map[bit] = entries[i].slot;
        }
    }
}

// Device type of the remote to extension kind.
i32 wiiExtensionOfDevice(i32 type) {
    switch (type) {
    case WPAD_DEV_CORE:
        return WiiPad::Ext_None;
    case WPAD_DEV_FREESTYLE:
        return WiiPad::Ext_Nunchuk;
    case WPAD_DEV_CLASSIC:
        return WiiPad::Ext_Classic;
    case WPAD_DEV_MPLS:
        return WiiPad::Ext_MotionPlus;
    case WPAD_DEV_MPLS_FREESTYLE:
        return WiiPad::Ext_MotionPlusNunchuk;
    default:
        return WiiPad::Ext_Unknown;
    }
}

// Works out edges from the previous status, so it must run once per frame. A button held for two
// updates goes JustPressed, Pressed, JustReleased, Released. Running it twice in a frame would
// turn JustPressed into Pressed before a reader sees it.
void updateWiiStatuses(const i32 (&map)[32], u32 hold, InputAdapter::PressStatus* status) {
    for (u32 bit = 0; bit < 32; ++bit) {
        const i32 s = map[bit];
        // Skips unmapped bits (-1) and slots beyond the button range.
        if (s < 0 || u32(s) >= InputAdapter::ButtonCount)
            continue;
        const bool down = (hold & (1u << bit)) != 0;
        const bool was =
            status[s] == InputAdapter::PressStatus_Pressed || status[s] == InputAdapter::PressStatus_JustPressed;
        if (down)
            status[s] = was ? InputAdapter::PressStatus_Pressed : InputAdapter::PressStatus_JustPressed;
        else
            status[s] = was ? InputAdapter::PressStatus_JustReleased : InputAdapter::PressStatus_Released;
    }
}

} // namespace

// ---- WiiPad

WiiPad::WiiPad()
    : m_chan(0), m_probedDevice(NotProbed), m_sampleCount(0), m_dpdState(3), m_dpdWanted(1), m_initialised(0),
      m_extension(Ext_Unknown), m_lastExtension(2), m_enabled(1), m_connectTime(0.0), m_state(State_Disconnected),
      m_rumbleDuration(0.0), m_rumbleStart(0.0), m_motorStopTime(0.0), m_motorOn(0), m_infoValid(1),
      m_batteryState(Battery_Unread), m_infoTime(WiiPadServices::defaults().getSystemTime()), m_owner(nullptr) {
    // m_infoValid starts at 1 with a zeroed m_info, so the first update reads the battery as good
    // and no warning appears before real data has arrived.
    memset(&m_status, 0, sizeof(m_status));
    memset(m_samples, 0, sizeof(m_samples));
    memset(&m_info, 0, sizeof(m_info));
    for (u32 i = 0; i < 32; ++i) {
        m_coreButtonMap[i] = m_classicButtonMap[i] = -1;
        m_coreButtonStatus[i] = m_classicButtonStatus[i] = InputAdapter::PressStatus_Released;
    }
}

WiiPad::~WiiPad() {
    if (m_initialised) {
        KPADSetConnectCallback(m_chan, nullptr);
        // The entry is cleared just when it still points here, so a pad registered later on the
        // same channel keeps its place. After that a late info callback finds null and returns.
        if (g_wiiPads[m_chan] == this)
            g_wiiPads[m_chan] = nullptr;
    }
}

// The owner's services win when it was given some. Before Init there is no owner, and the defaults
// answer.
WiiPadServices& WiiPad::services() const {
    return m_owner && m_owner->m_padServices ? *m_owner->m_padServices : WiiPadServices::defaults();
}

f64 WiiPad::now() const { return services().getSystemTime(); }

// The channel must be below PadCount, as it indexes g_wiiPads unchecked. The library must already
// be initialised, which mayInitAPI sees to.
void WiiPad::Init(i32 channel, InputAdapter_WII* owner) {
    m_chan = channel;
    m_owner = owner;
    for (u32 i = 0; i < 32; ++i) {
        m_coreButtonMap[i] = m_classicButtonMap[i] = -1;
        m_coreButtonStatus[i] = m_classicButtonStatus[i] = InputAdapter::PressStatus_Released;
    }
    writeWiiMap(m_coreButtonMap, WiiCoreMap, sizeof(WiiCoreMap) / sizeof(WiiCoreMap[0]));
    writeWiiMap(m_classicButtonMap, WiiClassicMap, sizeof(WiiClassicMap) / sizeof(WiiClassicMap[0]));
    g_wiiPads[channel] = this;
    KPADSetConnectCallback(channel, IO_ControllerConnectCallback);
    KPADSetSamplingCallback(channel, nullptr);
    m_initialised = 1;
    mu8_SensorBarPosition = WPADGetSensorBarPosition();
}

void WiiPad::Close() {
    // Forced, so the stop command goes out even if m_motorOn is 0, and sent before the link is
    // cut.
    StopMotor(true);
    WPADDisconnect(m_chan);
}

i32 WiiPad::GetType() const {
    switch (m_extension) {
    case Ext_Nunchuk:
        return 1;
    case Ext_Classic:
        return 2;
    case Ext_MotionPlusNunchuk:
        return 6;
    // No extension, an unknown one and MotionPlus alone all share type 0.
    default:
        return 0;
    }
}

// UpdateStatus goes first so that the buttons and pointer below work from this frame's samples and
// connection state.
void WiiPad::Update() {
    UpdateStatus();
    const f64 now = this->now();
    WiiPadServices& services = this->services();
    // The motor follows a time window set by RumbleSet. A rumble of 0.3 s requested at 10.0 starts
    // at the next update and stops at the first one from 10.3 on. The menu, pause and system
    // message silence it without moving the window, so a rumble with time left resumes when they
    // end.
    if (now - m_rumbleStart >= m_rumbleDuration || services.isInHomeMenu() || WorldGameServices::get().isInPause() ||
        services.isDisplayingSystemMessage()) {
        if (m_motorOn) {
            WPADControlMotor(m_chan, WPAD_MOTOR_STOP);
            m_motorStopTime = now;
            m_motorOn = 0;
        }
    } else if (!m_motorOn) {
        WPADControlMotor(m_chan, WPAD_MOTOR_RUMBLE);
        m_motorOn = 1;
    }
    UpdateButtons();
    UpdateDPDState();
}

void WiiPad::UpdateStatus() {
    // The callbacks may run from interrupts and write the pending records. With interrupts off, no
    // event can land between copying a record and clearing it, where it would be lost. Every path
    // must reach the restore at the end, so add no early return.
    const BOOL level = OSDisableInterrupts();
    const f64 now = this->now();
    WiiPadServices& services = this->services();

    // The pending records are taken (and cleared) before acting on them, so
    // that an event raised by our own calls waits for the next frame.
    WiiPendingStatus connect = InputAdapter_WII::Wii_JoyConnectStatus[m_chan];
    InputAdapter_WII::Wii_JoyConnectStatus[m_chan].pending = 0;
    if (connect.pending) {
        if (connect.value == KPAD_DISCONNECT) {
            WPADSetExtensionCallback(m_chan, nullptr);
            m_extension = Ext_Unknown;
            m_state = State_Disconnected;
            m_owner->setPadConnected(m_chan, false);
            // Makes the next connection probe its extension afresh instead of trusting the one
            // attached before.
            m_probedDevice = NotProbed;
        } else if (connect.value == KPAD_CONNECT && m_state != State_Connected) {
            if (!m_enabled) {
                WPADDisconnect(m_chan); // a disabled pad is refused
            } else if (m_state == State_Disconnected) {
                // A new link gets half a second to settle. Connected at 10.0, the pad becomes
                // usable at the first update after 10.5; until then the owner is told it is not
                // connected.
                const f64 settled = now + 0.5;
                m_connectTime = m_connectTime > settled ? m_connectTime : settled;
                m_state = State_Connecting;
                m_owner->setPadConnected(m_chan, false);
                WPADSetExtensionCallback(m_chan, IO_ExtensionConnectCallback);
                // Drops samples of the earlier connection, so that buttons held when the link
                // broke do not show up as pressed on the new one.
                memset(&m_status, 0, sizeof(m_status));
                memset(m_samples, 0, sizeof(m_samples));
            }
        }
    }

    WiiPendingStatus extension = InputAdapter_WII::Wii_JoyExtensionStatus[m_chan];
    InputAdapter_WII::Wii_JoyExtensionStatus[m_chan].pending = 0;
    if (extension.pending) {
        if (extension.value != m_extension) {
            const bool wasMpls = m_extension == Ext_MotionPlus || m_extension == Ext_MotionPlusNunchuk;
            const bool isMpls = extension.value == Ext_MotionPlus || extension.value == Ext_MotionPlusNunchuk;
            if (wasMpls && !isMpls)
                KPADDisableMpls(m_chan);
            m_extension = extension.value;
            // Not forced: a stop command is sent just when the motor is running.
            StopMotor(false);
        }
        // MotionPlus is kept off.
        if (KPADGetMplsStatus(m_chan) & 0xFF)
            KPADDisableMpls(m_chan);
    }

    // Reading comes before the step from connecting to connected, so the first samples are read
    // one update after the pad is reported connected. On a read error or no samples, m_status
    // keeps its last values.
    if (m_state == State_Connected) {
        i32 error = 0;
        m_sampleCount = KPADReadEx(m_chan, m_samples, SampleCount, &error);
        if (error == KPAD_READ_ERR_NONE && m_sampleCount > 0)
            ComputeKStatus();
    }
    if (m_state == State_Connecting && now > m_connectTime) {
        m_state = State_Connected;
        m_owner->setPadConnected(m_chan, true);
        // A pad that connects while the home menu is open missed homeMenuStart, so it picks up the
        // menu's need for the pointer here.
        m_dpdWanted = services.isInHomeMenu() ? 1 : 0;
        m_connectTime = 0.0;
    }
    if (m_state == State_Connected && m_probedDevice == NotProbed)
        CheckExtensionControllerType();
    // An unknown extension is reported again each frame, even if unchanged, until a probe or an
    // extension event names it.
    if (m_state == State_Connected && (m_extension != m_lastExtension || m_extension == Ext_Unknown))
        OnExtensionChange();

    UpdateWPADInfo();
    i32 battery = Battery_Unread;
    if (m_infoValid)
        battery = m_info.lowBat ? Battery_Low : Battery_Good;
    // Acts on the change alone, so a battery that stays low warns once. If the reading becomes
    // good or unread and then low again, the warning is repeated.
    if (battery != m_batteryState) {
        m_batteryState = battery;
        if (battery == Battery_Low)
            services.addSystemMessage(507);
    }
    OSRestoreInterrupts(level);
}

// Merges the frame's samples into one status, starting from sample 0. Buttons are OR-ed, so a tap
// that began and ended between two updates still counts: holds of 0x0800 and 0x0100 give 0x0900.
// Needs at least one sample, which the caller checks.
void WiiPad::ComputeKStatus() {
    const i32 count = m_sampleCount < i32(SampleCount) ? m_sampleCount : i32(SampleCount);
    m_status = m_samples[0];
    for (i32 i = 1; i < count; ++i) {
        const KPADStatus& s = m_samples[i];
        m_status.hold |= s.hold;
        // The pointer comes from the sample with the highest dpdValid, and the lowest index wins a
        // tie: values 0, 2, 2 take the pointer of sample 1.
        if (s.dpdValid > m_status.dpdValid) {
            memcpy(m_status.pointer, s.pointer, sizeof(m_status.pointer));
            m_status.dpdValid = s.dpdValid;
        }
        if (m_extension == Ext_Classic)
            m_status.classicHold |= s.classicHold;
    }
}

void WiiPad::UpdateButtons() {
    if (m_state != State_Connected)
        return;
    updateWiiStatuses(m_coreButtonMap, m_status.hold, m_coreButtonStatus);
    // Without a Classic Controller its buttons read up, so a button held
    // when it was pulled out is released instead of staying held.
    updateWiiStatuses(m_classicButtonMap, m_extension == Ext_Classic ? m_status.classicHold : 0u,
                      m_classicButtonStatus);
}

void WiiPad::CheckExtensionControllerType() {
    const i32 error = WPADProbe(m_chan, &m_probedDevice);
    if (error != WPAD_ERR_NONE) {
        // A busy channel leaves the kind open, while other errors count as no extension. Both
        // cases are probed again.
        m_extension = error == WPAD_ERR_BUSY ? Ext_Unknown : Ext_None;
        m_probedDevice = NotProbed; // probed again next frame
        return;
    }
    const i32 ext = wiiExtensionOfDevice(i32(m_probedDevice));
    // A device that was probed but not recognised is treated as a bare remote, which also ends the
    // per-frame reports for unknown extensions.
    m_extension = ext == Ext_Unknown ? Ext_None : ext;
}

void WiiPad::OnExtensionChange() {
    if (!services().isPadTaskEnable())
        return; // tried again next frame
    InputAdapter::PadType type = InputAdapter::PadType_WiiSideway;
    if (m_extension == Ext_Nunchuk || m_extension == Ext_MotionPlusNunchuk)
        type = InputAdapter::PadType_WiiNunchuk;
    else if (m_extension == Ext_Classic)
        type = InputAdapter::PadType_WiiClassic;
    m_owner->setPadType(m_chan, type);
    // Stored only after the owner has been told; on the early return above it stays old, and that
    // difference is what triggers the retry.
    m_lastExtension = m_extension;
}

void WiiPad::UpdateWPADInfo() {
    const f64 now = this->now();
    // Asks for battery data at most every five seconds and not while the motor runs. The answer
    // arrives later through the callback, so m_info can hold older data until then.
    if (!m_motorOn && now - m_infoTime >= 5.0) {
        WPADGetInfoAsync(m_chan, &m_info, WPADGetInfo_Callback);
        m_infoTime = now;
    }
}

// Only opens the window; Update starts the motor. Requests within 0.05 s of the last stop are
// dropped, not queued: after a stop at 20.00, one at 20.03 is ignored and one at 20.06 is taken. A
// request taken during a rumble replaces its window.
void WiiPad::RumbleSet(f64 duration) {
    const f64 now = this->now();
    if (WPADIsMotorEnabled() && now > m_motorStopTime + 0.05) {
        m_rumbleDuration = duration;
        m_rumbleStart = now;
    }
}

void WiiPad::StopMotor(bool force) {
    if (force || m_motorOn) {
        WPADControlMotor(m_chan, WPAD_MOTOR_STOP);
        m_motorStopTime = now();
        m_motorOn = 0;
    }
}

void WiiPad::UpdateDPDState() {
    if (m_dpdWanted != m_dpdState && m_state == State_Connected) {
        if (m_dpdWanted)
            KPADEnableDPD(m_chan);
        else
            KPADDisableDPD(m_chan);
    }
    // The real state is read back each frame instead of assumed, so a switch that has not taken
    // effect is requested again at the next update.
    m_dpdState = WPADIsDpdEnabled(m_chan);
}

// Records the event and leaves the work to UpdateStatus. The value is written before the flag, so
// a set flag always comes with its value.
void WiiPad::IO_ControllerConnectCallback(i32 channel, i32 result) {
    if (!wiiChannelOk(channel))
        return;
    InputAdapter_WII::Wii_JoyConnectStatus[channel].value = result;
    InputAdapter_WII::Wii_JoyConnectStatus[channel].pending = 1;
}

void WiiPad::IO_ExtensionConnectCallback(i32 channel, i32 deviceType) {
    if (!wiiChannelOk(channel))
        return;
    InputAdapter_WII::Wii_JoyExtensionStatus[channel].value = wiiExtensionOfDevice(deviceType);
    InputAdapter_WII::Wii_JoyExtensionStatus[channel].pending = 1;
}

// Other results leave m_infoValid alone, so a passing error keeps the last battery reading. A
// missing controller makes it unread.
void WiiPad::WPADGetInfo_Callback(i32 channel, i32 result) {
    if (!wiiChannelOk(channel) || !g_wiiPads[channel])
        return;
    if (result == WPAD_ERR_NONE)
        g_wiiPads[channel]->m_infoValid = 1;
    else if (result == WPAD_ERR_NO_CONTROLLER)
        g_wiiPads[channel]->m_infoValid = 0;
}

// ---- InputAdapter_WII

InputAdapter_WII::InputAdapter_WII(WiiPadServices* padServices)
    : m_padServices(padServices), m_connectedCount(0), m_rumblePaused(0) {
    // Everything is cleared before mayInitAPI, because the library takes m_kpadWork as its work
    // memory and callbacks registered there may record events at once, which a later clear would
    // erase.
    memset(m_kpadWork, 0, sizeof(m_kpadWork));
    memset(Wii_JoyConnectStatus, 0, sizeof(Wii_JoyConnectStatus));
    memset(Wii_JoyExtensionStatus, 0, sizeof(Wii_JoyExtensionStatus));
    mayInitAPI();
    s_wiiInstance = this;
}

InputAdapter_WII::~InputAdapter_WII() {
    closeAPI();
    if (s_wiiInstance == this)
        s_wiiInstance = nullptr;
}

InputAdapter_WII* InputAdapter_WII::s_wiiInstance = nullptr;

// The flags apply to the whole thread, so the push and pop must stay paired around this one
// allocation. Blocks are aligned to 32 bytes, the console's cache line.
void* InputAdapter_WII::WPADalloc32(u32 size) {
    // The controller library's blocks go to the second bank, never the first.
    MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2 | MEM_FLAG_NO_FALLBACK);
    void* p = Memory::alignedMallocCategory(size, 32, MemoryId::mId_System);
    MEM_Manager::PopThreadFlags();
    return p;
}

u8 InputAdapter_WII::WPADfree32(void* p) {
    Memory::alignedFree(p);
    return 1;
}

void InputAdapter_WII::mayInitAPI() {
    Synchronize::createCriticalSection(&Wii_KPADMutex);
    Synchronize::enterCriticalSection(&Wii_KPADMutex);
    // Registered before KPADInitEx, since the library allocates through these functions once it
    // starts.
    WPADRegisterAllocator(WPADalloc32, WPADfree32);
    KPADInitEx(m_kpadWork, 64);
    KPADReset();
    for (i32 i = 0; i < i32(PadCount); ++i)
        m_pads[i].Init(i, this);
    Synchronize::leaveCriticalSection(&Wii_KPADMutex);
    m_speaker.ProcessStart();
}

void InputAdapter_WII::closeAPI() {
    Synchronize::enterCriticalSection(&Wii_KPADMutex);
    for (i32 i = 0; i < i32(PadCount); ++i) {
        // The speaker is shut down while the pad is still linked; Close then cuts the link.
        // KPADShutdown waits until all pads are done.
        m_speaker.TurnOff(i);
        // A speaker that never answers is taken off after the wait, so that
        // the streaming alarm stops with the adapter.
        if (!m_speaker.WaitForShutdown(i))
            m_speaker.Disconnect(i);
        m_pads[i].Close();
    }
    m_speaker.ProcessStop();
    KPADShutdown();
    Synchronize::leaveCriticalSection(&Wii_KPADMutex);
}

void InputAdapter_WII::updateAllInputState() {
    Synchronize::enterCriticalSection(&Wii_KPADMutex);
    m_connectedCount = 0;
    for (i32 i = 0; i < i32(PadCount); ++i) {
        // The state is compared around Update, so the speaker is attached or detached once per
        // transition, whatever caused it.
        const i32 before = m_pads[i].getState();
        m_pads[i].Update();
        const i32 after = m_pads[i].getState();
        if (after == WiiPad::State_Connected)
            ++m_connectedCount;
        if (before != WiiPad::State_Connected && after == WiiPad::State_Connected)
            m_speaker.Connect(i);
        else if (before == WiiPad::State_Connected && after != WiiPad::State_Connected)
            m_speaker.Disconnect(i);
    }
    Synchronize::leaveCriticalSection(&Wii_KPADMutex);
}

void InputAdapter_WII::getGamePadPos(u32 environment, u32 pad, f32* out, u32 count) const {
    // Cleared before the checks, so a disconnected pad, a refused environment or a bare remote
    // reads as centred sticks.
    fillZero(out, count);
    if (!out || !isPadConnected(pad) || !isEnvironmentAllowed(environment))
        return;
    const WiiPad& p = m_pads[pad];
    const KPADStatus& s = p.getStatus();
    // Only below the count.
    auto put = [&](u32 i, f32 v) {
        if (i < count)
            out[i] = v;
    };
    const i32 ext = p.getExtension();
    if (ext == WiiPad::Ext_Nunchuk || ext == WiiPad::Ext_MotionPlusNunchuk) {
        put(0, s.nunchukStick.x);
        put(1, s.nunchukStick.y);
    } else if (ext == WiiPad::Ext_Classic) {
        put(0, s.classicLStick.x);
        put(1, s.classicLStick.y);
        // The right stick sits at 3 and 4, and index 2 stays zero. With a count of 4, put stores
        // its x and drops its y.
        if (count > 3) {
            put(3, s.classicRStick.x);
            put(4, s.classicRStick.y);
        }
    }
}

void InputAdapter_WII::getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const {
    if (!out)
        return;
    const bool connected = isPadConnected(pad);
    for (u32 i = 0; i < count; ++i) {
        if (!connected || i >= ButtonCount) {
            out[i] = PressStatus_Released;
            continue;
        }
        const WiiPad& p = m_pads[pad];
        // In classic-only mode the remote's own buttons are ignored while a Classic Controller is
        // attached, except Home, which still goes through the merge below.
        if (m_classicOnly && i != Button_Home && p.getExtension() == WiiPad::Ext_Classic) {
            out[i] = p.getClassicStatus(i);
        } else {
            const PressStatus core = p.getCoreStatus(i);
            // The remote wins unless its button is fully released. If it reads JustReleased while
            // the Classic button is Pressed, the caller gets JustReleased for that frame and
            // Pressed on the next.
            out[i] = core != PressStatus_Released ? core : p.getClassicStatus(i);
        }
    }
}

// Leaves the vector untouched when the pad is not connected, so the caller must set it beforehand.
void InputAdapter_WII::getWiimoteAcc(u32 pad, Vec3d* out) const {
    if (!out || !isPadConnected(pad))
        return;
    const KPADStatus& s = m_pads[pad].getStatus();
    *out = Vec3d(s.accX, s.accY, s.accZ);
}

void InputAdapter_WII::setIsPadEnable(u32 pad, bool enable) {
    if (pad >= PadCount)
        return;
    if (!enable && m_padConnected[pad])
        WPADDisconnect(i32(pad));
    // UpdateStatus reads this flag to turn away a later connect event, so a disabled pad cannot
    // simply come back.
    m_pads[pad].m_enabled = enable ? 1 : 0;
}

bool InputAdapter_WII::getIsPadEnable(u32 pad) const { return pad < PadCount && m_pads[pad].m_enabled != 0; }

// The two unnamed values are ignored because the motor is just on or off. Pads of the Classic type
// do not rumble.
void InputAdapter_WII::startRumble(u32 pad, f64 duration, f32, f32) {
    if (isPadConnected(pad) && m_padType[pad] != PadType_WiiClassic)
        m_pads[pad].RumbleSet(duration);
}

void InputAdapter_WII::stopRumble(u32 pad) {
    if (pad < PadCount)
        m_pads[pad].StopMotor(false);
}

void InputAdapter_WII::pauseAllRumble(bool pause) {
    m_rumblePaused = pause ? 1 : 0;
    if (pause) {
        // Forced, so each pad gets a stop command even where m_motorOn is already 0.
        for (WiiPad& p : m_pads)
            p.StopMotor(true);
    }
}

void InputAdapter_WII::homeMenuStart() {
    m_speaker.HomeButtonStart();
    for (u32 i = 0; i < PadCount; ++i) {
        if (isPadConnected(i)) {
            // Merely a wish: the pad's next Update switches the pointer on. homeMenuStop withdraws
            // it the same way.
            m_pads[i].m_dpdWanted = 1;
            stopRumble(i);
        }
    }
}

void InputAdapter_WII::homeMenuStop() {
    m_speaker.HomeButtonFinish();
    for (u32 i = 0; i < PadCount; ++i) {
        if (isPadConnected(i))
            m_pads[i].m_dpdWanted = 0;
    }
}

void InputAdapter_WII::onHBMHasReassignedControllers() {
    for (u32 i = 0; i < PadCount; ++i) {
        // Registers the extension callback again on connected channels, so that plugging in or
        // pulling out an extension keeps reaching UpdateStatus after the reassignment.
        if (m_padConnected[i])
            WPADSetExtensionCallback(i32(i), WiiPad::IO_ExtensionConnectCallback);
    }
}

} // namespace ZOK
