#pragma once
// StateExitLevel: the hero's level-exit animation when the level is won.
// Once the animation's end marker has come, the game manager is told every
// frame (Bor_EventSequenceFinished) until it changes the state; the state
// never leaves by itself and ignores the player's input.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateExitLevel : public Bor_State {
    BOR_DECLARE_STATE(StateExitLevel, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateExitLevel)

public:
    // The exit animation's action and its end marker, by their values.
    static constexpr u32 ActionExitLevel = 0x62A79B79u; // "ExitLevel"
    static constexpr u32 MarkerExitLevelEnd = 0x582395E1u;

    void onEnter() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    bool m_sequenceFinished = false;
    u32 m_finishedSent = 0; // events sent to the game manager (the program's closing report)
};

} // namespace ZOK
