#pragma once
// StateLock: held still while something else drives the hero (the
// controller's actor lock), playing a lock animation. Entry takes the actor
// lock unless it is already held, each update keeps it, and exit gives back
// only the lock this state took. A play-lock-animation event restarts the
// animation (and cancels a pending release) or, with its play flag clear,
// ends the lock: the hero goes to the idle state, his hang cleared and his
// edge searched again.
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateLock : public Bor_State {
    BOR_DECLARE_STATE(StateLock, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateLock)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;
    // The facing of the lock: the actor's look and the desired look
    // direction (right or left).
    void setData(int lookRight);

    bool m_lockedHere = false; // this state took the actor lock
    bool m_released = false;   // an event asked to end the lock
    u32 m_releaseCount = 0;    // locks ended by their partner (the program's closing report)
};

} // namespace ZOK
