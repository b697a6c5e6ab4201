#pragma once
// The ground creatures' attack, as far as the ground AI drives it: the
// target the AI gives it, whether a running attack may be interrupted, and
// the call that tells it a Murkel released from a creature is attacking.
// Its template (Bor_AIBehaviorShells.h) makes it; its own moves and data
// come with the enemies that use it.
// WAITS: «Ground enemies attack» (the attack's moves, actions and data)
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIGroundAttackBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundAttackBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}

    virtual int canBeInterrupted() const { return 1; }
    virtual void HACK_setMurkelifyAction() { ++m_murkelifyActionCalls; }

    const ObjectRef& getTarget() const { return m_target; }
    void setTarget(const ObjectRef& target) { m_target = target; }
    int getMurkelifyActionCalls() const { return m_murkelifyActionCalls; }

private:
    ObjectRef m_target;
    int m_murkelifyActionCalls = 0;
};

} // namespace ZOK
