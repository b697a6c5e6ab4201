#pragma once
// StateFalling: the hero in the air without the jump's own control: after
// walking off an edge, the end of a rise, letting go of a hold or a hit.
// It steers in the air, lands (idle state), and offers the air actions in
// their order: a pedestal, a bounce, an air punch, a late jump, a surf jump
// from a wind that allows one, a wall jump, the glide, a hold, a wall slide,
// landing on a character. It drives the upright cursor and the fall mode of
// the animation.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateFalling : public Bor_State {
    BOR_DECLARE_STATE(StateFalling, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateFalling)

public:
    // The fall modes of the animation.
    enum : u32 { FallStickUp = 0, FallNeutral = 1, FallStickDown = 2, FallSurfing = 3, FallUpdraft = 4 };

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The fall mode and the upright cursor.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    // The surf and updraft fall modes from the winds on the hero.
    void updateSurfing();

    u32 m_fallMode = FallNeutral;
    f32 m_uprightCursor = 0.f;   // 1 once back upright
    f32 m_startAngleDelta = 0.f; // radians from upright at entry
    f32 m_fallTime = 0.f;        // seconds
    bool m_fellOff = true;       // fell without jumping
    bool m_firstFrame = false;
    bool m_jumpReleased = false;
    bool m_keepUTurnOnEnter = false; // set by the wall slide letting go with a u-turn
};

} // namespace ZOK
