#pragma once
// StateSwimIdle: in water, swimming or floating. Its update runs the swim
// frame (a boost while jump is held); from here the hero jumps out at an
// open surface after a second in water (the dolphin jump), punches under
// water, leaves through the surface sprinting up with the dive power-up,
// rises out on an updraft at the surface, or climbs out onto ground.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateSwimIdle : public Bor_State {
    BOR_DECLARE_STATE(StateSwimIdle, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateSwimIdle)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The swim turn's end clears the side flip.
    void onEvent(Event* event) override;
    // The dive power-up, the diving plunge, the bend and the side flip.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    // Long enough in water, a jump asked for and open air above.
    bool shouldJumpOutOfWater() const;
    // At the surface, not sinking, and the winds on the hero lift him.
    bool tryExitFromCurrent() const;

    bool m_divePowerUp = false;
    bool m_firstFrame = false;
    u32 m_swimCount = 0; // entries into the water (the program's closing report)
};

} // namespace ZOK
