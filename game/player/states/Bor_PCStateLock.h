#pragma once
// StateLock: held still while something else drives the hero, playing a lock animation. Entry takes the controller's
// actor lock unless it is already held, each update keeps it, and exit gives back the lock this state took. Its checks
// report no change until its behaviour is built.
// WAITS: the state's behaviour (the lock animation's events, its checks, the facing of setData).
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateLock : public Bor_State {
    BOR_DECLARE_STATE(StateLock, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateLock)

public:
    void onEnter() override;
    void onExit() override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;
    // The lock animation's value, kept for the lock's behaviour.
    void setData(i32 value) { m_data = value; }
    i32 getData() const { return m_data; }

    bool m_lockedHere = false; // this state took the actor lock

private:
    i32 m_data = 0;
};

} // namespace ZOK
