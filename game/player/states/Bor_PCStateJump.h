#pragma once
// StateJump: the rising part of every jump of the hero: the ground jump,
// wall jumps, jumps out of a wall slide, bounces, the late jump and the
// wall-run jump. Entry performs the jump (or the pending bounce); while
// current it steers in the air, sustains the rise while the button is held,
// and hands over to the glide, a hold, a wall slide, the idle state on
// landing, or the falling state once the jump animation has played out, an
// updraft takes over or a wall-run jump times out. It also throws the
// delayed punch of a jump that began with one.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateJump : public Bor_State {
    BOR_DECLARE_STATE(StateJump, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateJump)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // Acrobatic stage, aim, wall-run jump and carrying a player.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    // Starts the jump again without leaving the state: neither onExit nor
    // onEnter runs.
    void restartJump();
    void setupJump();
    // A rising jump in an updraft.
    bool checkExitFromCurrent() const;

    u32 m_aimInput = 1;             // 0 stick up, 1 neutral or sideways, 2 stick down
    f32 m_sustainMinTime = 0.f;     // seconds of sustain still owed to a tap
    f32 m_wallRunJumpTimer = 0.f;   // seconds left of a wall-run jump; 0 for another jump
    f32 m_sustainElapsed = 0.f;     // seconds the jump has been sustained
    f32 m_punchDelay = 0.f;         // seconds before the punch of a jump begun with one
    f32 m_airTime = 0.f;            // the air time a down-punch bounce jump sets; a normal punch clears it
    bool m_firstFrame = true;       // (re)started, no update since
    bool m_skipPerformJump = false; // the changing state gave the impulse already
    bool m_sustaining = false;
    bool m_jumpReleased = false; // the jump buttons released since the jump began
    bool m_bounced = false;      // a bounce whose start motion plays
};

} // namespace ZOK
