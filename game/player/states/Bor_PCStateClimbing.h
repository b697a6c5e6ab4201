#pragma once
// StateClimbing: the hero holds on to a climbable polyline (a rope, a
// liana) and moves along it with the controller's climbing physics
// (Bor_PlayerClimb.cpp). The state decides when he lets go (a fall), jumps
// off, punches, and pushes the rope when the climbing animation says so.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateClimbing : public Bor_State {
    BOR_DECLARE_STATE(StateClimbing, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateClimbing)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    // At the end of the polyline's last edge.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;
    // Let go with the exit's crouch lock and fall speed cap.
    void exitToFall();
    // The climbing animation's push on the rope's owner.
    void sendMoveImpulseEvent();
};

} // namespace ZOK
