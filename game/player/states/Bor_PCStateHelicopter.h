#pragma once
// StateHelicopter: the whirlwing glide. While the hero holds the input he
// comes down slowly under the whirlwing's air physics; a release starts a
// short grace time, and the hero falls unless the input is taken again
// within it. From the glide he lands, punches in the air, wall-jumps, grabs
// a hold or lands on a pedestal. The reward manager times the glide.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHelicopter : public Bor_State {
    BOR_DECLARE_STATE(StateHelicopter, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHelicopter)

public:
    // The reward manager's timer of the time spent gliding.
    static constexpr u32 GlideTimer = 3;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    f32 m_graceTimer = 0.f; // seconds left after a release
    bool m_firstFrame = false;
    bool m_released = false;
    u32 m_glideCount = 0; // glides begun (the program's closing report)
};

} // namespace ZOK
