#pragma once
// StateOnPedestal: standing on another player who carries him. The hero
// does not walk, turns to face the stick, plays the idle action (the fall
// while he still hops on) and leaves, in this order of checks, when the
// pedestal is lost, by pressing down where the pedestal lets him drop, by a
// jump that takes the pedestal's side speed, by a punch, when the pedestal
// carries him into a wall or roof, or under a low roof. The controller's
// pedestal step (UpdateSupported) moves him with the support.
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateOnPedestal : public Bor_State {
    BOR_DECLARE_STATE(StateOnPedestal, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateOnPedestal)

public:
    void onEnter() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    // The side speed a jump takes from a pedestal that moved by `moved`
    // over the last frame of frameTime seconds, along the side axis; none
    // for a frame of no duration (a paused frame), which has no speed.
    static Vec2d inheritedJumpSpeed(const Vec2d& side, const Vec2d& moved, f32 frameTime);

    Vec2d m_previousPos = Vec2d(0.f, 0.f); // the actor's position at the end of the last update
    int m_pedestalAllowed = 1;             // kept by the controller's support check
    bool m_firstFrame = false;             // from entry to the end of the first update
};

} // namespace ZOK
