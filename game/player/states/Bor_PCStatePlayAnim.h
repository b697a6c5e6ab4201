#pragma once
// StatePlayAnim: playing an animation asked for by an event. Its checks report no change and its update does nothing
// until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "core/id/StringID.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StatePlayAnim : public Bor_State {
    BOR_DECLARE_STATE(StatePlayAnim, Bor_State)
    BOR_DECLARE_STATE_CREATE(StatePlayAnim)

public:
    StringID getAnimAction() const override;
    // The animation the state plays next.
    void setAnim(const StringID& anim) { m_anim = anim; }
    const StringID& getAnim() const { return m_anim; }

private:
    StringID m_anim;
};

} // namespace ZOK
