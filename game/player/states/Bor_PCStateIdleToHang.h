#pragma once
// StateIdleToHang: the drop from standing at a ledge's corner into a hang
// from it. It hangs the hero from the corner the idle state found, blends
// the actor's angle to the hang angle in 0.1 s while the hands stay pinned
// to the corner, and hangs when its animation ends; a jump is taken once
// the animation allows it.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateIdleToHang : public Bor_State {
    BOR_DECLARE_STATE(StateIdleToHang, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateIdleToHang)

public:
    static constexpr f32 s_blendTime = 0.1f;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // The controller's corner pose, as the idle state writes it.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    f32 m_blendElapsed = 0.f; // seconds, capped at s_blendTime
    f32 m_startAngle = 0.f;   // radians
    bool m_jumpAllowed = false;
};

} // namespace ZOK
