#pragma once
// StateHitPrepare: the wind-up of a punch. While the attack input stays
// held on the ground the punch charges through levels (only while the
// charge animation is in its non-looping part); released early it becomes
// the quick punch of the combo, later the charged front punch. A u-turn
// running at entry turns into a u-turn kick on an early release.
#include "game/player/states/Bor_PCStateHitBase.h"

namespace ZOK {

class StateHitPrepare : public StateHitBase {
    BOR_DECLARE_STATE(StateHitPrepare, StateHitBase)
    BOR_DECLARE_STATE_CREATE(StateHitPrepare)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The charge's progress and the pending u-turn kick.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    // The charge time toward the next level.
    f32 getChargeTime() const;
    // The charge input: the share of the current level's time, 1 when that
    // time is 0 or less.
    f32 getChargeInput() const;

    u32 m_chargeLevel = 0;
    f32 m_chargeTimer = 0.f;
    bool m_firstFrame = false;
    bool m_uTurnKickPending = false;
};

} // namespace ZOK
