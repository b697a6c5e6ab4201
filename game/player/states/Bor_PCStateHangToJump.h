#pragma once
// StateHangToJump: the 0.1 s blend from the hang pose toward upright, the
// body still pinned to the hold, before the climbing jump takes off.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToJump : public Bor_State {
    BOR_DECLARE_STATE(StateHangToJump, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToJump)

public:
    static constexpr f32 s_blendTime = 0.1f;

    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The blend's progress, 0 to 1.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    f32 m_timer = 0.f; // seconds, capped at s_blendTime
};

} // namespace ZOK
