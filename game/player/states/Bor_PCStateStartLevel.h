#pragma once
// StateStartLevel: the hero's appearance at the start of a level. The
// animation decides when it may be cut short and when it is over, through
// two markers (Bor_PlayerInputIds): past the interruptible one any input of
// the player ends it, the end marker ends it in any case. An animation
// without markers never ends by itself.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateStartLevel : public Bor_State {
    BOR_DECLARE_STATE(StateStartLevel, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateStartLevel)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    bool m_animEnded = false;
    bool m_interruptible = false;
};

} // namespace ZOK
