#pragma once
// StateHangToStanding: the ledge hung from ended in a floor edge; the hero
// steps onto it with its animation, pinned to the hold, and stands (or
// falls, when the mover finds no edge under him).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateHangToStanding : public Bor_State {
    BOR_DECLARE_STATE(StateHangToStanding, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateHangToStanding)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    bool m_canExit = false;
};

} // namespace ZOK
