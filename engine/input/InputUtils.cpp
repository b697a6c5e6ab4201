/*
 * Turns raw control samples into edge-aware states and tests action conditions against them. The
 * Process functions compare each sample with what the state already holds, so the same state
 * object has to be passed again every frame. They raise m_changed and do not lower it.
 * UpdateActionInput reads both the state and that flag, so it belongs after them in the frame.
 */
#include "engine/input/InputUtils.h"

#include "core/TemplateSingleton.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/input/ZInputManager_Template.h"

namespace ZOK {

f64 InputUtils::now() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

// Raw samples 0, 1, 1, 0 give released, just pressed, held, released. A further 1 while held takes
// no branch and leaves the state and m_changed as they are.
void InputUtils::ProcessButton(SInputInfo& state, const SInputInfo& raw) {
    const i32 current = state.valueI();
    const bool down = raw.valueI() != 0;
    if (current == SInputInfo::Button_Released && down) {
        state.setValueI(SInputInfo::Button_JustPressed);
        state.m_pressTime = now();
        state.m_changed = 1;
    } else if ((current == SInputInfo::Button_JustPressed || current == SInputInfo::Button_Held) && !down) {
        state.setValueI(SInputInfo::Button_Released);
        state.m_changed = 1;
    } else if (current == SInputInfo::Button_JustPressed && down) {
        state.setValueI(SInputInfo::Button_Held);
        state.m_changed = 1;
    }
}

// The phase is chosen from the old position, so the new one is stored last. From 0, a sample of
// 0.5 starts the axis; a second 0.5 makes it continuing and still raises m_changed.
void InputUtils::ProcessAxis(SInputInfo& state, const SInputInfo& raw) {
    const f32 stored = state.valueF();
    const f32 value = raw.valueF();
    if (stored == 0.f && value != 0.f) {
        state.setPhaseI(SInputInfo::Axis_Started);
        state.m_pressTime = now();
        state.m_changed = 1;
    } else if (stored != 0.f && value == 0.f) {
        state.setPhaseI(SInputInfo::Axis_Rest);
        state.m_changed = 1;
    } else if (stored != 0.f && value != 0.f) {
        state.setPhaseI(SInputInfo::Axis_Continuing);
        state.m_changed = 1;
    }
    if (value != stored) {
        state.setValueF(value);
        state.m_changed = 1;
    }
}

void InputUtils::ProcessAccelerometer(SInputInfo& state, const SInputInfo& raw) {
    state.m_value = raw.m_value;
    state.m_phase = raw.m_phase;
    state.m_accZ = raw.m_accZ;
    for (u32 i = 0; i < 3; ++i)
        state.m_prevAcc[i] = raw.m_prevAcc[i];
}

void InputUtils::UpdateActionInput(ZInput& input, const SInputInfo& control, u32 p) {
    const bool axis = control.m_type == SInputInfo::InputType_Axis;
    // Both bounds are excluded: with a range of 0.2 to 0.8, a value of 0.8 returns before any mode
    // is looked at.
    if (axis && (input.m_range.x != 0.f || input.m_range.y != 0.f)) {
        const f32 value = control.valueF();
        if (!(input.m_range.x < value && value < input.m_range.y))
            return;
    }
    input.m_modeKind = ZInput::modeKindOf(input.m_mode);
    bool matched = false;
    switch (input.m_modeKind) {
    case ZInput::Mode_Active:
        // m_changed lets a control that has just gone back to zero match once more.
        matched = axis ? (control.valueF() != 0.f || control.m_changed) : (control.m_value != 0 || control.m_changed);
        break;
    case ZInput::Mode_Shake: {
        const f32 y = control.phaseF();
        const f32 previous = control.m_prevAcc[1];
        const f32 threshold = input.m_threshold;
        const bool sameSign = (y < 0.f && threshold < 0.f) || (y > 0.f && threshold > 0.f);
        const f32 absY = y < 0.f ? -y : y;
        const f32 absThreshold = threshold < 0.f ? -threshold : threshold;
        if (sameSign && absY > absThreshold && y - previous > 0.f) {
            const f64 t = now();
            // With a delay of 0.5 and a last match at 10.0, the next shake must come later than
            // 10.5.
            if (t > input.m_lastTrigger[p] + f64(input.m_delay)) {
                input.m_lastTrigger[p] = t;
                matched = true;
            }
        }
        break;
    }
    case ZInput::Mode_JustPressed:
    case ZInput::Mode_JustReleased:
    case ZInput::Mode_Held: {
        // Button states and axis phases use the same numbers 0, 1 and 2, so one comparison serves
        // both. Phase 0 lasts while the control rests, hence the extra m_changed test for a
        // release.
        const i32 phase = axis ? control.phaseI() : control.valueI();
        if (input.m_modeKind == ZInput::Mode_JustPressed)
            matched = phase == 1;
        else if (input.m_modeKind == ZInput::Mode_JustReleased)
            matched = phase == 0 && control.m_changed;
        else
            matched = phase == 2;
        break;
    }
    default:
        break;
    }
    // The flag is only raised here; ZAction::Reset lowers it.
    if (matched)
        input.m_matched[p] = 1;
}

} // namespace ZOK
