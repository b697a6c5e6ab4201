#pragma once
// StateLock: held still while something else drives the hero, playing a lock animation. Its checks report no change and
// its update does nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateLock : public Bor_State {
    BOR_DECLARE_STATE(StateLock, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateLock)

public:
    StringID getAnimAction() const override;
    // The lock animation's value, kept for the lock's behaviour.
    void setData(i32 value) { m_data = value; }
    i32 getData() const { return m_data; }

private:
    i32 m_data = 0;
};

} // namespace ZOK
