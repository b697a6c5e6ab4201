#pragma once
// StatePlayAnim: plays the one animation an event asked for (the controller
// writes it before entering) and nothing else. It never leaves by itself:
// the script changes the state; leaving forgets the animation.
#include "core/id/StringID.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StatePlayAnim : public Bor_State {
    BOR_DECLARE_STATE(StatePlayAnim, Bor_State)
    BOR_DECLARE_STATE_CREATE(StatePlayAnim)

public:
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    StringID getAnimAction() const override;
    // The animation the state plays next.
    void setAnim(const StringID& anim) { m_animId = anim; }
    const StringID& getAnim() const { return m_animId; }

    StringID m_animId; // invalid after construction and after exit
};

} // namespace ZOK
