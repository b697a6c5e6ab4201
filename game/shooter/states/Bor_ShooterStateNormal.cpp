// The shooter player's normal flight: every frame a pressed action may
// leave it; it answers the action questions 3 (any), 4 (attack) and 5
// (vacuum).
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

void ShooterCtl::StateNormal::changeStateCheck(f32 dt) {
    if (m_machine)
        m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE, 1);
}

u32 ShooterCtl::StateNormal::onEvaluateNextStateConditions(u32 id) {
    ShooterCtl* c = getController();
    if (!c)
        return BasicState::NoState;
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    u32 next = BasicState::NoState;
    // 1. The vacuum question.
    if (id == STATE_NORMAL_CHOOSE_VACCUM || id == STATE_NORMAL_CHOOSE) {
        const VacuumSkill& vacuum = c->getVacuumSkill();
        if ((vacuum.isFull(0) && tpl->m_perUseCapacity == 0) || c->getVacuumCoolDown() > 0.f)
            next = c->isVacuumAHeld() ? u32(STATE_NORMAL_CANTVACCUM) : BasicState::NoState;
        else if (c->isVacuumAHeld() || c->isVacuumBHeld())
            next = STATE_VACCUM_START;
    }
    // 2. The attack question wins when it fires.
    if (id == STATE_NORMAL_CHOOSE || id == STATE_NORMAL_CHOOSE_ATTACK) {
        if (c->isPrimaryAttackHeld() ||
            (c->isSecondaryAttackHeld() && c->getSecondaryHoldTime() >= tpl->m_secondaryHoldTime)) {
            const bool pulling = c->getVacuumSkill().getAspirationList().size() != 0;
            next = c->hasAmmo() || pulling ? u32(STATE_SPIT_START) : u32(STATE_ATTACK_START);
        }
    }
    return next;
}

void ShooterCtl::StateNormal::changeStateCheckAnimFinished() {
    if (m_machine && getCurStateId() == STATE_NORMAL_CANTVACCUM)
        m_machine->changeState(STATE_NORMAL);
}

} // namespace ZOK
