#pragma once
// The state of one device control (SInputInfo) and the functions that turn
// each frame's raw sample into edge-aware states (pressed this frame, held,
// released, changed) and test action inputs against them.
#include <bit>

#include "core/types.h"

namespace ZOK {

class ZInput;

struct SInputInfo {
    enum InputType : i32 { InputType_Axis = 0, InputType_Button = 1, InputType_Accelerometer = 2 };
    // Button states.
    enum : i32 { Button_Released = 0, Button_JustPressed = 1, Button_Held = 2 };
    // Axis phases.
    enum : i32 { Axis_Rest = 0, Axis_Started = 1, Axis_Continuing = 2 };

    // Axis: position (float); button: state (int); accelerometer: x (float).
    u32 m_value;
    // Axis: phase (int); accelerometer: y (float).
    u32 m_phase;
    f32 m_accZ;
    f32 m_prevAcc[3]; // accelerometer: previous x, y, z
    i32 m_type;       // InputType
    f64 m_pressTime;  // seconds: button pressed, axis left 0
    i32 m_changed;

    f32 valueF() const { return std::bit_cast<f32>(m_value); }
    i32 valueI() const { return std::bit_cast<i32>(m_value); }
    f32 phaseF() const { return std::bit_cast<f32>(m_phase); }
    i32 phaseI() const { return std::bit_cast<i32>(m_phase); }
    void setValueF(f32 v) { m_value = std::bit_cast<u32>(v); }
    void setValueI(i32 v) { m_value = std::bit_cast<u32>(v); }
    void setPhaseF(f32 v) { m_phase = std::bit_cast<u32>(v); }
    void setPhaseI(i32 v) { m_phase = std::bit_cast<u32>(v); }
};

class InputUtils {
public:
    // The system clock in seconds (0 without a system adapter).
    static f64 now();

    // raw m_value 0 or 1.
    static void ProcessButton(SInputInfo& state, const SInputInfo& raw);
    static void ProcessAxis(SInputInfo& state, const SInputInfo& raw);
    // Copies the current and previous accelerations.
    static void ProcessAccelerometer(SInputInfo& state, const SInputInfo& raw);

    // Tests one input against a control's state for player p (below 4);
    // sets m_matched[p] on a match.
    static void UpdateActionInput(ZInput& input, const SInputInfo& control, u32 p);
};

} // namespace ZOK
