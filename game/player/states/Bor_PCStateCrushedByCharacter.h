#pragma once
// StateCrushedByCharacter: another character landed on the hero, who plays
// the squashed animation. Until the animation's can-exit marker the stick
// has no effect; past it any input (stick, jump, a fresh hit request) ends
// the state early, as does the animation's end: to the idle state on an
// edge, else to falling. The hero keeps the ground or air physics meanwhile.
// A second crush restarts the animation in place (restart).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateCrushedByCharacter : public Bor_State {
    BOR_DECLARE_STATE(StateCrushedByCharacter, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateCrushedByCharacter)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    // The current animation from its start again.
    void restart();

    bool m_canExit = false;
};

} // namespace ZOK
