#pragma once
// The ground creatures' attack, as far as the ground AI drives it: the
// target the AI gives it, whether a running attack may be interrupted, and
// the call that tells it a Murkel released from a creature is attacking.
// Its template (Bor_AIBehaviorShells.h) makes it; its own moves and data
// come with the enemies that use it.
// WAITS: «Ground enemies attack» (the attack's moves, actions and data)
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"

namespace ZOK {

class Bor_AIGroundAttackBehavior : public Bor_AIGroundBaseMovementAttackBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundAttackBehavior, Bor_AIGroundBaseMovementAttackBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override { Bor_AIGroundBaseMovementBehavior::onActivate(); }

    void HACK_setMurkelifyAction() override { ++m_murkelifyActionCalls; }
    int getMurkelifyActionCalls() const { return m_murkelifyActionCalls; }

private:
    int m_murkelifyActionCalls = 0;
};

} // namespace ZOK
