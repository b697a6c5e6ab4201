/*
 * Turns polled pad input into per-control states and then into action values, with one static row
 * table per concrete device. Update fills a shared raw buffer through the virtual
 * UpdateDeviceInfo, then folds each raw sample into the matching entry of m_info according to its
 * type. ProcessActions reads those states, so Update must run before it in a frame for the values
 * to be current. A row's position in its table is the control's index everywhere: in m_info, in
 * the raw buffer and in m_controls.
 */
#include "engine/input/IInputDevice.h"

#include <cstring>

#include "core/Assert.h"
#include "core/math/Vec3d.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/input/ZInputManager_Template.h"

namespace ZOK {

namespace {

constexpr i32 AxisInput = SInputInfo::InputType_Axis;
constexpr i32 ButtonInput = SInputInfo::InputType_Button;
constexpr i32 AccelerometerInput = SInputInfo::InputType_Accelerometer;

const IInputDevice::ControlRow* wiimoteRows();

// The raw sample buffer of every device: grown to the largest control count,
// never shrunk, kept until exit.
IInputDevice::SDeviceInfo& sharedRawSample() {
    static IInputDevice::SDeviceInfo s_raw;
    return s_raw;
}

} // namespace

// The states cannot be sized here: InitDeviceInfo is virtual and the derived class is not built
// yet, so the first Update does it.
IInputDevice::IInputDevice(u32 pad, u32 typeMask) : m_pad(pad), m_initialised(false), m_typeMask(typeMask) {}

IInputDevice::~IInputDevice() {}

void IInputDevice::Update() {
    // Done even when the pad is not connected, so names and controls can be looked up after the
    // first Update whatever the pad's state.
    if (!m_initialised) {
        InitDeviceInfo();
        m_initialised = true;
    }
    ImplUpdate();
}

bool IInputDevice::isActive() const {
    const InputAdapter* adapter = InputAdapter::instance();
    if (!adapter || !adapter->isPadConnected(m_pad))
        return false;
    const i32 type = adapter->getPadType(m_pad);
    // The range test comes first because a shift by a negative count or by 32 or more is
    // undefined. Example: mask 24 has bits 3 and 4 set, so type 4 gives 24 & 16 = 16 and is
    // active, while type 5 gives 24 & 32 = 0 and is not. Type 4 also satisfies mask 16, so two
    // devices on one pad can be active together.
    return type >= 0 && type < 32 && (m_typeMask & (1u << u32(type))) != 0;
}

void IInputDevice::ImplUpdate() {
    if (!isActive())
        return;
    const u32 count = u32(m_info.size());
    SDeviceInfo& raw = sharedRawSample();
    // The buffer may be longer than this device's table after a larger device has used it, so code
    // filling it must go by its own control count, not by raw.size().
    if (raw.size() < count)
        raw.resize(count);
    // Removes what the previous device left at the same indexes; a control that no sampler writes
    // then reads as 0.
    std::memset(static_cast<void*>(raw.data()), 0, sizeof(SInputInfo) * count);
    UpdateDeviceInfo(raw);
    for (u32 i = 0; i < count; ++i) {
        SInputInfo& state = m_info[i];
        // Cleared before the type is examined, so a state of an unlisted type reports no change.
        state.m_changed = 0;
        switch (state.m_type) {
        case AxisInput:
            InputUtils::ProcessAxis(state, raw[i]);
            break;
        case ButtonInput:
            InputUtils::ProcessButton(state, raw[i]);
            break;
        case AccelerometerInput:
            InputUtils::ProcessAccelerometer(state, raw[i]);
            break;
        default:
            break;
        }
    }
}

void IInputDevice::ProcessActions(Vector<ZAction>* actions) {
    // The pad indexes the per-pad arrays of inputs and actions below, hence the upper bound.
    if (!actions || !isActive() || m_pad >= 4)
        return;
    const u32 p = m_pad;
    for (ZAction& action : *actions) {
        for (ZInput& input : action.m_inputs) {
            // An input already matched for this pad is left alone, so the first device to match it
            // decides its value. Nothing here clears the flag.
            if (input.m_matched[p])
                continue;
            const i32 index = TranslateControl(input.m_control, m_controls);
            // Stored even when it is -1, and overwritten by the next device that evaluates this
            // input; it is an index into this device's table only.
            input.m_controlIndex = index;
            if (index < 0 || u32(index) >= m_info.size())
                continue;
            const SInputInfo& control = m_info[u32(index)];
            InputUtils::UpdateActionInput(input, control, p);
            if (!input.m_matched[p])
                continue;
            // The value of the last matching input: an axis its position, a
            // pressed button or the accelerometer 1. A released button
            // leaves the value as it was, and the invert and scale of the
            // action are applied once, to the value this input set.
            bool set = true;
            f32 value = 0.f;
            if (control.m_type == AxisInput)
                value = control.valueF();
            else if (control.m_type == ButtonInput) {
                set = control.valueI() != SInputInfo::Button_Released;
                value = 1.f;
            } else
                value = 1.f;
            if (set) {
                // Example: an axis at 0.5 with invert set and a scale of 2 becomes -0.5, then -1.
                // A scale of 0 means unscaled, and a zero value skips both steps, so it is never
                // turned into -0.
                if (value != 0.f) {
                    if (action.m_invert)
                        value = -value;
                    if (action.m_scale != 0.f)
                        value *= action.m_scale;
                }
                action.m_value[p] = value;
            }
            // Counts a matched released button too, although that one leaves the value untouched.
            ++action.m_matchCount[p];
        }
    }
}

i32 IInputDevice::TranslateControl(const StringID& name, const Map<StringID, i32>& controls) {
    // Uses find because operator[] would insert a missing name.
    auto it = controls.find(name);
    return it == controls.end() ? -1 : it->second;
}

const SInputInfo* IInputDevice::findState(const char* control) const {
    // Before the first Update both containers are empty, so the result is null. The pointer refers
    // into m_info and must not be kept across a resize of it.
    const i32 index = TranslateControl(StringID(control), m_controls);
    return index < 0 || u32(index) >= m_info.size() ? nullptr : &m_info[u32(index)];
}

void IInputDevice::initFromRows(const ControlRow* rows, u32 count, const char* deviceName) {
    m_info.resize(count);
    if (count)
        std::memset(static_cast<void*>(m_info.data()), 0, sizeof(SInputInfo) * count);
    m_controls.clear();
    for (u32 i = 0; i < count; ++i) {
        m_info[i].m_type = rows[i].type;
        // If two rows had the same name, the later one would own it and the earlier control could
        // not be reached by name.
        m_controls[StringID(rows[i].name)] = i32(i);
    }
    m_deviceName = StringID(deviceName);
}

void IInputDevice::sampleButtons(u32 pad, const ControlRow* rows, u32 count, SDeviceInfo& raw) {
    InputAdapter::PressStatus status[InputAdapter::ButtonCount];
    const InputAdapter* adapter = InputAdapter::instance();
    if (adapter)
        adapter->getGamePadButtons(InputAdapter::Environment_All, pad, status, InputAdapter::ButtonCount);
    else
        for (auto& s : status)
            s = InputAdapter::PressStatus_Released;
    for (u32 i = 0; i < count; ++i) {
        // Rows of other types keep the sample they have, which lets sampleAxes and sampleButtons
        // run over the same table in either order.
        if (rows[i].type != ButtonInput || rows[i].source >= InputAdapter::ButtonCount)
            continue;
        const InputAdapter::PressStatus s = status[rows[i].source];
        raw[i].setValueI(s == InputAdapter::PressStatus_Pressed || s == InputAdapter::PressStatus_JustPressed ? 1 : 0);
    }
}

namespace {

// Axis rows read position slots: the raw sample of each from the adapter.
void sampleAxes(u32 pad, const IInputDevice::ControlRow* rows, u32 count, IInputDevice::SDeviceInfo& raw) {
    // Zeroed so that every axis reads 0 when there is no adapter to fill the positions.
    f32 positions[6] = {};
    ZOK_ASSERT_MSG(InputAdapter::instance(), "opening the graphics makes the input adapter");
    if (const InputAdapter* adapter = InputAdapter::instance())
        adapter->getGamePadPos(InputAdapter::Environment_All, pad, positions, 6);
    for (u32 i = 0; i < count; ++i)
        if (rows[i].type == AxisInput && rows[i].source < 6)
            raw[i].setValueF(positions[rows[i].source]);
}

// ACCELEROMETER must stay the last row, since ZWiimote_wii::UpdateDeviceInfo finds it at
// ControlCount - 1. Its source is not read, as sampleButtons skips its type.
const IInputDevice::ControlRow WiimoteRows[ZWiimote_wii::ControlCount] = {
    {"DPAD_UP", ButtonInput, InputAdapter::Button_Up},
    {"DPAD_DOWN", ButtonInput, InputAdapter::Button_Down},
    {"DPAD_LEFT", ButtonInput, InputAdapter::Button_Left},
    {"DPAD_RIGHT", ButtonInput, InputAdapter::Button_Right},
    {"BUTTON_MINUS", ButtonInput, InputAdapter::Button_Minus},
    {"BUTTON_PLUS", ButtonInput, InputAdapter::Button_Plus},
    {"BUTTON_1", ButtonInput, InputAdapter::Button_One},
    {"BUTTON_2", ButtonInput, InputAdapter::Button_Two},
    {"BUTTON_A", ButtonInput, InputAdapter::Button_A},
    {"BUTTON_B", ButtonInput, InputAdapter::Button_B},
    {"ACCELEROMETER", AccelerometerInput, 0},
};

const IInputDevice::ControlRow NunchukRows[ZNunchuck_wii::ControlCount] = {
    {"STICK_X", AxisInput, 0},
    {"STICK_Y", AxisInput, 1},
    {"BUTTON_C", ButtonInput, InputAdapter::Button_C},
    {"BUTTON_Z", ButtonInput, InputAdapter::Button_Z},
};

// The right stick uses slots 3 and 4, not 2 and 3. New rows need ControlCount raised with them; a
// count above the number of rows would leave entries with a null name.
const IInputDevice::ControlRow ClassicRows[ZClassic_wii::ControlCount] = {
    {"STICK_LX", AxisInput, 0},
    {"STICK_LY", AxisInput, 1},
    {"STICK_RX", AxisInput, 3},
    {"STICK_RY", AxisInput, 4},
    {"DPAD_UP", ButtonInput, InputAdapter::Button_Up},
    {"DPAD_DOWN", ButtonInput, InputAdapter::Button_Down},
    {"DPAD_LEFT", ButtonInput, InputAdapter::Button_Left},
    {"DPAD_RIGHT", ButtonInput, InputAdapter::Button_Right},
    {"BUTTON_ZL", ButtonInput, InputAdapter::Button_ZL},
    {"BUTTON_ZR", ButtonInput, InputAdapter::Button_ZR},
    {"BUTTON_SELECT", ButtonInput, InputAdapter::Button_Minus},
    {"BUTTON_START", ButtonInput, InputAdapter::Button_Plus},
    {"BUTTON_R", ButtonInput, InputAdapter::Button_R},
    {"BUTTON_L", ButtonInput, InputAdapter::Button_L},
    {"BUTTON_A", ButtonInput, InputAdapter::Button_A},
    {"BUTTON_B", ButtonInput, InputAdapter::Button_B},
    {"BUTTON_X", ButtonInput, InputAdapter::Button_X},
    {"BUTTON_Y", ButtonInput, InputAdapter::Button_Y},
};

const IInputDevice::ControlRow* wiimoteRows() { return WiimoteRows; }

} // namespace

void ZWiimote_wii::InitDeviceInfo() { initFromRows(WiimoteRows, ControlCount, "SIDEWAY"); }

void ZWiimote_wii::UpdateDeviceInfo(SDeviceInfo& raw) {
    sampleButtons(m_pad, wiimoteRows(), ControlCount, raw);
    // The accelerometer: this frame's vector, and the state's as previous.
    const u32 acc = ControlCount - 1;
    Vec3d vector(0.f, 0.f, 0.f);
    ZOK_ASSERT_MSG(InputAdapter::instance(), "opening the graphics makes the input adapter");
    if (const InputAdapter* adapter = InputAdapter::instance())
        adapter->getWiimoteAcc(m_pad, &vector);
    // ImplUpdate processes the states only after this method returns, so m_info still holds the
    // earlier vector here. Its x is kept as the value, y as the phase and z in m_accZ, the same
    // layout as the new sample written below.
    const SInputInfo& state = m_info[acc];
    raw[acc].m_prevAcc[0] = state.valueF();
    raw[acc].m_prevAcc[1] = state.phaseF();
    raw[acc].m_prevAcc[2] = state.m_accZ;
    raw[acc].setValueF(vector.x);
    raw[acc].setPhaseF(vector.y);
    raw[acc].m_accZ = vector.z;
}

void ZNunchuck_wii::InitDeviceInfo() { initFromRows(NunchukRows, ControlCount, "NUNCHUCK"); }

void ZNunchuck_wii::UpdateDeviceInfo(SDeviceInfo& raw) {
    sampleAxes(m_pad, NunchukRows, ControlCount, raw);
    sampleButtons(m_pad, NunchukRows, ControlCount, raw);
}

void ZClassic_wii::InitDeviceInfo() { initFromRows(ClassicRows, ControlCount, "CLASSIC"); }

void ZClassic_wii::UpdateDeviceInfo(SDeviceInfo& raw) {
    sampleAxes(m_pad, ClassicRows, ControlCount, raw);
    sampleButtons(m_pad, ClassicRows, ControlCount, raw);
}

} // namespace ZOK
