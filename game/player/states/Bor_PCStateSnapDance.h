#pragma once
// StateSnapDance: the hero held still for a dance moment a snap-dance event
// starts: the mover stopped and off, no sprint, the stick's side ignored; up
// and down move the dance poses. A snap-dance event whose dance is over ends
// it.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateSnapDance : public Bor_State {
    BOR_DECLARE_STATE(StateSnapDance, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateSnapDance)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // The stick up and the stick down.
    void updateAnimInputs() override;
    // The idle state's action.
    StringID getAnimAction() const override;

    bool m_stop = false;
    u32 m_danceCount = 0; // dances begun (the program's closing report)
};

} // namespace ZOK
