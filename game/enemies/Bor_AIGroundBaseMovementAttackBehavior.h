#pragma once
// The base of the ground walkers that fight: a movement behaviour that holds
// the target its AI component chose and answers that component's two
// questions (may the running attack be left, and the call that turns a
// Murkeled walker back to its attack). Never made on its own: its template
// makes no behaviour.
//
// Bor_AIGroundBaseMovementAttackBehavior_Template adds no field: its data is
// that of the movement template.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class Bor_AIGroundBaseMovementAttackBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseMovementAttackBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
};

class Bor_AIGroundBaseMovementAttackBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundBaseMovementAttackBehavior, Bor_AIGroundBaseMovementBehavior)

public:
    // --- slots 25 and 26 ---
    // Asked by the ground AI component every frame of its attack before it
    // may leave the behaviour: always in this base.
    virtual int canBeInterrupted() const { return 1; }
    // Called when a Murkeled walker is turned back: nothing in this base.
    virtual void HACK_setMurkelifyAction() {}

    // The actor to attack; the AI component writes it before activating
    // the behaviour.
    const ObjectRef& getTarget() const { return m_target; }
    void setTarget(const ObjectRef& target) { m_target = target; }

protected:
    ObjectRef m_target;
};

} // namespace ZOK
