/*
 * Charges a punch while the attack input is held and picks which punch comes out. Entry clears the
 * charge, update runs the base movement and then raises the level, and checkStateChange reads that
 * level to choose between a u-turn kick, the quick combo punch and the charged release. The
 * first-frame flag, set on entry and cleared in update, guarantees one update before a punch can
 * leave.
 */
#include "game/player/states/Bor_PCStateHitPrepare.h"

#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {
typedef Bor_PlayerControllerComponent Hero;
}

StringID StateHitPrepare::getAnimAction() const { return StringID("HitPrepare"); }

f32 StateHitPrepare::getChargeTime() const {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    if (!tpl)
        return 0.f;
    // Level 0 charges by the first time, level 1 by the second, and level 2 or higher keeps using
    // the third.
    if (m_chargeLevel == 0)
        return tpl->m_hitChargeTime1;
    return m_chargeLevel == 1 ? tpl->m_hitChargeTime2 : tpl->m_hitChargeTime3;
}

f32 StateHitPrepare::getChargeInput() const {
    const f32 time = getChargeTime();
    // A charge time of 0 from data would give an infinite input.
    return time > 0.f ? m_chargeTimer / time : 1.f;
}

void StateHitPrepare::onEnter() {
    // 1.
    StateHitBase::onEnter();
    Hero* c = m_owner;
    if (!c)
        return;
    // 2.
    m_chargeTimer = 0.f;
    m_chargeLevel = 0;
    m_firstFrame = true;
    // 3.
    m_uTurnKickPending = c->m_uTurning != 0;
    // The turn is noted in the flag before it is reset, so the kick can still be chosen later.
    if (m_uTurnKickPending)
        c->resetUTurn();
    // 4.
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover && !mover->isStuck() && c->m_stance == Hero::Stance_Stand)
        c->preparePhysicAirHit();
}

bool StateHitPrepare::checkStateChange(f32) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    // 1.
    if (checkBounce())
        return true;
    const bool attack = c->m_inputAttackPressed || c->m_inputAttackHeld;
    // 2.
    if (!m_firstFrame && !attack && m_uTurnKickPending && !c->m_hangPolyline.isValid() &&
        !c->m_hangCharacter.isValid()) {
        c->setUTurnKick();
        return true;
    }
    // 3.
    if (m_firstFrame)
        return false;
    // 4.
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // Holding keeps the charge going only on an edge; off it, the punch goes out although the
    // input is still held.
    if (attack && mover && mover->isStuck())
        return false;
    // 5, 6.
    if (m_chargeLevel == 0 && (c->m_stance == Hero::Stance_Stand || c->m_stance == Hero::Stance_Swim)) {
        c->setCurrentPunch(Hero::Punch_Quick, tpl->m_tapPunchLevel);
        c->changeState(&c->m_statePunchComboMitraille);
        return true;
    }
    // Reached after at least one full charge, or at level 0 from a stance other than standing or
    // swimming.
    c->setCurrentPunch(Hero::Punch_Front, m_chargeLevel);
    c->changeState(&c->m_stateHitRelease);
    return true;
}

void StateHitPrepare::update(f32 dt) {
    Hero* c = m_owner;
    if (!c)
        return;
    // 1.
    StateHitBase::update(dt);
    // 2.
    AnimatedComponent* anim = c->getAnimComponent();
    if (!anim || !anim->getPendingRequest().isValid()) {
        m_chargeTimer += dt;
        const f32 time = getChargeTime();
        if (m_chargeTimer >= time) {
            // The surplus carries over: with a time of 0.4, a timer of 0.41 restarts at 0.01. A
            // looped animation wraps the timer in the same way but gains no level and keeps the
            // u-turn kick pending.
            m_chargeTimer -= time;
            if (!AIUtils::isAnimLooped(anim, anim)) {
                m_uTurnKickPending = false;
                ++m_chargeLevel;
            }
        }
    }
    // 3.
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (const u32 pose = c->calculateCornerPose())
        if (mover && mover->getSpeed().x == 0.f && mover->getSpeed().y == 0.f)
            c->exitCornerPose(pose, dt);
    // 4.
    m_firstFrame = false;
    // Set again here so that the current punch follows a level gained in this update.
    c->setCurrentPunch(Hero::Punch_Front, m_chargeLevel);
    c->updateCurrentPunchOrientation();
    // 5.
    if (mover && mover->isStuck())
        c->setActionPose(Hero::ActionPose_Timed);
}

void StateHitPrepare::updateAnimInputs() {
    Hero* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    auto write = [c](u32 slot, f32 value) { c->writeAnimInput(slot, value); };
    write(Bor_PlayerInputIds::HitPrepareSlot_Charge, getChargeInput());
    write(Bor_PlayerInputIds::HitPrepareSlot_UTurnKick, m_uTurnKickPending ? 1.f : 0.f);
}

} // namespace ZOK
