// The shooter player's punch and its combo: movement locked until the
// chain window opens; a combo asked in the reshoot window alternates the
// two punches.
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

void ShooterCtl::StateAttack::onEnter() {
    m_comboRequested = 0;
    if (ShooterCtl* c = getController())
        c->setMarkerFlags(c->getMarkerFlags() | 0x2u);
}

void ShooterCtl::StateAttack::changeStateCheck(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine || m_machine->hasChangedThisFrame())
        return;
    if (c->isPrimaryAttackHeld())
        m_comboRequested = 1;
    const u32 before = getCurStateId();
    if (c->getMarkerFlags() & 0x1u)
        m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE_VACCUM, 1);
    if (getCurStateId() != before)
        return;
    if (m_comboRequested && (c->getMarkerFlags() & 0x4u) && !c->hasAmmo()) {
        if (before == STATE_ATTACK_START)
            m_machine->changeState(STATE_ATTACK_COMBO);
        else if (before == STATE_ATTACK_COMBO)
            m_machine->changeState(STATE_ATTACK_START);
    }
}

} // namespace ZOK
