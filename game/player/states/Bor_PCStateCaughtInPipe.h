#pragma once
// StateCaughtInPipe: the hero travels inside a pipe. The mover is off while
// the pipe moves the actor; the pipe lets him go with a caught-in-pipe event
// whose caught flag is clear. Released, he falls, or glides at once when he
// holds the whirlwing input and has its power-up. A glide's effect stops for
// the travel and starts again on leaving while still in the whirlwing stance.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCaughtInPipe : public Bor_State {
    BOR_DECLARE_STATE(StateCaughtInPipe, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCaughtInPipe)

public:
    // The in-pipe animation's action, by its value.
    static constexpr u32 ActionInPipe = 0xE541446Cu;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    bool m_released = false;
};

} // namespace ZOK
