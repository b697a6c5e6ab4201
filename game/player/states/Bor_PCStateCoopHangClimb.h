#pragma once
// StateCoopHangClimb: the short climb with which a hero hanging from another
// player moves past him onto the ledge or the rope that player holds. The
// hanging state stores the target and tells the partner; when the climb's
// animation ends the hero hangs from the ledge or climbs the rope.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCoopHangClimb : public Bor_State {
    BOR_DECLARE_STATE(StateCoopHangClimb, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCoopHangClimb)

public:
    static constexpr f32 s_blendTime = 0.1f;

    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    f32 m_blendTimer = 0.f;    // seconds left of the angle blend; 0 for a rope
    f32 m_startAngle = 0.f;    // radians
    bool m_targetLost = false; // the target no longer resolved at entry
};

} // namespace ZOK
