#pragma once
// The engine's reaction to being hit: the kind of behaviour the simple and
// timed-spawner AI components hand their hit stims to (the game's
// receive-hit behaviour derives from it and reacts in full). The component
// asks canReceiveHit first, makes the behaviour current, then gives it the
// stim with setData; the behaviour has the component apply the damage.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class HitStim;

class AIReceiveHitBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIReceiveHitBehavior, AIBehavior)

public:
    // --- added here, in slot order ---
    using AIBehavior::setData;
    // The component takes the hit at its level's damage.
    virtual void setData(HitStim* stim);
    // Every hit is taken.
    virtual int canReceiveHit(HitStim* stim) { return stim ? 1 : 0; }
};

} // namespace ZOK
