#pragma once
// StateHangToIdle: the climb up from a hang onto the ledge. The body stays
// pinned to the hold and turns to the ledge's angle until the animation's
// can-exit marker; then the hold is released, the hero is put on the ledge's
// edge and walks for the rest of the animation. A jump leaves at once.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToIdle : public Bor_State {
    BOR_DECLARE_STATE(StateHangToIdle, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToIdle)

public:
    // The turn to the ledge's angle (seconds).
    static constexpr f32 s_turnTime = 0.2f;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;
    // Releases the hold and stands the hero on the ledge's edge.
    void clearHanging();

    f32 m_timer = 0.f;      // seconds since entry
    f32 m_startAngle = 0.f; // radians
    bool m_canExit = false;
    bool m_hangCleared = false;
};

} // namespace ZOK
