#include "game/player/states/Bor_PCStateHelicopter.h"

#include "engine/managers/RewardManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

} // namespace

StringID StateHelicopter::getAnimAction() const { return StringID("Helico"); }

void StateHelicopter::onEnter() {
    Bor_State::onEnter();
    m_firstFrame = true;
    m_released = false;
    m_graceTimer = 0.f;
    ++m_glideCount;
    Hero* c = m_owner;
    if (!c)
        return;
    c->cancelPhysicAirHit();
    c->m_airControlTimer = 0.f;
    if (c->m_stance != Hero::Stance_Whirlwing)
        c->setStance(Hero::Stance_Whirlwing);
    // The glide's timer runs while the state is current (a run without the
    // reward manager has no timers to keep).
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_TimerResume(GlideTimer, c->getPlayerIndex(), true);
}

void StateHelicopter::onExit() {
    const Hero* c = m_owner;
    if (!c)
        return;
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_TimerPause(GlideTimer, c->getPlayerIndex(), true);
}

void StateHelicopter::update(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    c->UpdatePhysicWhirlwing(dt);
    if (c->isHoldingHelicopterAction()) {
        m_released = false;
    } else if (m_released) {
        m_graceTimer = m_graceTimer - dt > 0.f ? m_graceTimer - dt : 0.f;
    } else {
        m_released = true;
        m_graceTimer = tpl->m_whirlwingReleaseGraceTime;
    }
    m_firstFrame = false;
}

bool StateHelicopter::checkStateChange(f32) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1, 2.
    if (checkBounce())
        return true;
    if (c->m_pedestalActor.isValid()) {
        c->changeState(&c->m_stateOnPedestal);
        return true;
    }
    // 3. Not on the first frame: a wall jump, or the fall once the grace
    // time after a release has run out.
    if (!m_firstFrame) {
        if (c->m_jumpBufferTimer != 0.f && c->tryWallJump(0))
            return true;
        if (m_released && m_graceTimer == 0.f) {
            c->m_whirlwingExitTimer = tpl->m_whirlwingExitTime;
            c->changeState(&c->m_stateFalling);
            return true;
        }
    }
    // 4. An air punch.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setAirPunch())
        return true;
    // 5. Landing.
    if (mover && mover->getStickedPolyline()) {
        c->changeState(&c->m_stateIdle);
        return true;
    }
    // 6. A hold.
    HangingInfo info;
    if (c->tryHanging(info)) {
        c->setHangState(info);
        return true;
    }
    // 7. Records a crush bounce for a later frame.
    c->checkFallOnCharacter();
    return false;
}

} // namespace ZOK
