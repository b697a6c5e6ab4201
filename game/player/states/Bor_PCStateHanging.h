#pragma once
// StateHanging: the hero hangs below a ledge's corner or from another
// player's hand. He may punch, let go (a fall, or a slide down the wall
// below), jump (the climbing jump), climb up onto the ledge or past the
// partner he hangs from; a ledge that ends carries him onto a floor or lets
// him fall. The hold itself (edge, partner, place, the body snapped to it)
// is the controller's (Bor_PlayerHang.cpp); this state makes the decisions.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHanging : public Bor_State {
    BOR_DECLARE_STATE(StateHanging, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHanging)

public:
    // The angle blend toward the hang angle after a fresh hang (seconds).
    static constexpr f32 s_blendTime = 0.1f;

    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;
    // The stick read for the hang: the climb-up wish and the side input.
    void updateInput(f32 dt);
    // A wall below the hero's side to slide down, given to the wall slide.
    bool tryWallSlide();

    f32 m_blendTimer = 0.f; // seconds into the angle blend; 1 for none
    f32 m_startAngle = 0.f; // radians, when the hang was set up
    bool m_settled = false; // the hang animation allows actions
    bool m_firstFrame = false;
    bool m_climbUpRequested = true;
    bool m_stickReleased = false; // the stick has rested since the hang began
    bool m_coopJumpRequested = false;
};

} // namespace ZOK
