// The shooter player's spit of swallowed actors (17 to 19) and its base
// shot from the pool (20, 21).
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

// The opening states drop any old request and hold time, so the next shot needs a fresh press. The
// swallowed actors leave on entry to the end state, not at the start of the spit.
void ShooterCtl::StateSpit::onEnter() {
    ShooterCtl* c = getController();
    if (!c)
        return;
    const u32 id = getCurStateId();
    if (id == STATE_SPIT_START || id == STATE_SPIT_BASESHOOT || id == STATE_SPIT_BASESHOOT_RESTART) {
        m_shootRequested = 0;
        c->setSecondaryHoldTime(0.f);
    } else if (id == STATE_SPIT_END) {
        c->spit();
    }
}

// Callers ask only for STATE_SPIT_START, and the choice between spit and base shot is made here.
// With no used units and nothing being pulled in, the request becomes the base shot, or its
// restart when the previous state was already the base shot.
u32 ShooterCtl::StateSpit::onValidateStateChange(u32 currentId, u32 requestedId) {
    ShooterCtl* c = getController();
    if (!c || requestedId != STATE_SPIT_START)
        return requestedId;
    const VacuumSkill& vacuum = c->getVacuumSkill();
    if (vacuum.getUsedUnits() != 0 || vacuum.getAspirationList().size() != 0)
        return requestedId;
    return m_machine && m_machine->getPrevStateId() == STATE_SPIT_BASESHOOT ? u32(STATE_SPIT_BASESHOOT_RESTART)
                                                                            : u32(STATE_SPIT_BASESHOOT);
}

// Records a shot request in one frame and spends it in a later one, when the marker flags allow
// it. A press made too early is therefore kept, not lost.
void ShooterCtl::StateSpit::changeStateCheck(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    // The restart is only a way back into the base shot: it returns in the
    // update that entered it.
    if (id == STATE_SPIT_BASESHOOT_RESTART) {
        m_machine->changeState(STATE_SPIT_BASESHOOT);
        return;
    }
    // 1.
    if (m_machine->hasChangedThisFrame())
        return;
    // 2.
    const Bor_ShooterControllerComponent_Template* tpl = c->getShooterTemplate();
    if (c->isPrimaryAttackHeld() ||
        (c->isSecondaryAttackHeld() && c->getSecondaryHoldTime() >= tpl->m_secondaryHoldTime)) {
        // Cleared so that a button still held must fill the whole hold time again before it counts
        // as another request.
        c->setSecondaryHoldTime(0.f);
        m_shootRequested = 1;
    }
    const bool chain = (c->getMarkerFlags() & 0x1u) != 0;
    // 3.
    if (id == STATE_SPIT_END || id == STATE_SPIT_TO_STAND) {
        // In the chain window a request wins over the vacuum: it becomes a spit while there is
        // ammo, a punch otherwise. With no request the vacuum question is asked.
        if (m_shootRequested && c->hasAmmo() && chain)
            m_machine->changeState(STATE_SPIT_START);
        else if (m_shootRequested && chain)
            m_machine->changeState(STATE_ATTACK_START);
        else if (chain)
            m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE_VACCUM, 1);
        return;
    }
    // 5.
    if (id == STATE_SPIT_BASESHOOT && (c->getMarkerFlags() & 0x4u) && m_shootRequested) {
        // Request and flag are both spent before the change, so one press and one window give one
        // more shot.
        m_shootRequested = 0;
        c->setMarkerFlags(c->getMarkerFlags() & ~0x4u);
        m_machine->changeState(STATE_SPIT_BASESHOOT_RESTART);
        return;
    }
    // 6.
    m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE_VACCUM, 1);
}

// Leads the spit back to normal flight in two steps, end then stand. A base shot that ends with an
// unspent request inside its window still restarts, by the same rule as in changeStateCheck().
void ShooterCtl::StateSpit::changeStateCheckAnimFinished() {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    if (id == STATE_SPIT_END) {
        m_machine->changeState(STATE_SPIT_TO_STAND);
    } else if (id == STATE_SPIT_TO_STAND) {
        m_machine->changeState(STATE_NORMAL);
    } else if (id == STATE_SPIT_BASESHOOT && (c->getMarkerFlags() & 0x4u) && m_shootRequested) {
        m_shootRequested = 0;
        c->setMarkerFlags(c->getMarkerFlags() & ~0x4u);
        m_machine->changeState(STATE_SPIT_BASESHOOT_RESTART);
    }
}

} // namespace ZOK
