/*
 * Runs a chain of quick punches inside one state, on top of the hit release it derives from.
 * update turns buffered presses into a queue and spends one on the next punch once the current one
 * is released and its combo marker has come. checkStateChange reads the same count, queue and
 * marker window to pick the finisher, a directional punch or the way out. A punch after the first
 * begins in startPunch, which closes the window until the next marker.
 */
#include "game/player/states/Bor_PCStatePunchComboMitraille.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {
typedef Bor_PlayerControllerComponent Hero;
}

StringID StatePunchComboMitraille::getAnimAction() const { return StringID("PunchCombo"); }

bool StatePunchComboMitraille::isGrounded() const {
    const Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    return (mover && mover->isStuck()) || (c && c->m_pedestalActor.isValid());
}

void StatePunchComboMitraille::onEnter() {
    Hero* c = m_owner;
    // Set ahead of the base entry, so the hit release starts with the quick punch already chosen.
    if (c)
        c->m_currentPunchType = Hero::Punch_Quick;
    StateHitRelease::onEnter();
    m_punchCount = 1;
    m_punchActive = true;
    m_comboVariant = 0;
    m_comboWindowOpen = false;
    if (c)
        c->m_comboQueuedPresses = 0;
    ++m_chainedPunches;
}

void StatePunchComboMitraille::onEvent(Event* event) {
    StateHitRelease::onEvent(event);
    static const StringID combo(Bor_PlayerInputIds::MarkerCombo);
    // startPunch shuts the window again, so each punch of the chain needs its own marker.
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == combo)
            m_comboWindowOpen = true;
}

// The caller must have checked the owner, and sets the count, variant and queue itself. The last
// punch's hit result is cleared here so that it cannot count for the new one.
void StatePunchComboMitraille::startPunch() {
    Hero* c = m_owner;
    resetPunchMembers();
    m_comboWindowOpen = false;
    c->m_punchHitRatio = 1.f;
    c->m_punchHitResult = 0;
    m_punchActive = true;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->resetTree();
    m_enemyTouched = false;
    ++m_chainedPunches;
}

void StatePunchComboMitraille::update(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    // 1.
    c->setCurrentPunch(Hero::Punch_Quick, isGrounded() ? tpl->m_tapPunchLevel : tpl->m_punchLevelH);
    StateHitRelease::update(dt);
    // The base update may have changed the state; going on would start a punch in a state already
    // left.
    if (c->getCurrentState() != this)
        return;
    c->updateCurrentPunchOrientation();
    // 2.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) {
        if (m_punchActive) {
            // The queue is capped: with a limit of 2 and 2 presses waiting, a third gives 3 and is
            // cut to 2. Clearing the buffer timer keeps one press from counting again at the next
            // update.
            const u32 queued = c->m_comboQueuedPresses + 1;
            c->m_comboQueuedPresses = queued < tpl->m_comboMaxQueuedPresses ? queued : tpl->m_comboMaxQueuedPresses;
            c->m_hitBufferTimer = 0.f;
        } else {
            c->m_hitBufferTimer = 0.f;
            m_punchCount = 1;
            startPunch();
            m_comboVariant = 0;
            c->m_comboQueuedPresses = 0;
            m_switchTimer = tpl->m_hitSwitchWindow;
        }
        return;
    }
    // 3.
    if (!m_released)
        return;
    if (!m_releaseEachFrame)
        m_punchActive = false;
    // With a ground chain length of 3, punches 2 and 3 start here; at 3 the test fails and
    // checkStateChange turns the next queued press into the finisher. In the air the length is not
    // tested.
    if (c->m_comboQueuedPresses != 0 && m_comboWindowOpen &&
        (f32(m_punchCount) < tpl->m_comboGroundChainLength || !isGrounded())) {
        ++m_punchCount;
        startPunch();
        const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
        // A pedestal counts as ground for the chain length above but takes the air variants here.
        const u32 variants = (mover && mover->isStuck() && !c->m_pedestalActor.isValid())
                                 ? tpl->m_comboGroundAnimVariants
                                 : tpl->m_comboAirAnimVariants;
        // With 2 variants, punch 2 gives 1 and punch 3 gives 0. The count is at least 1 here, so
        // the subtraction in variantOf cannot wrap.
        m_comboVariant = variantOf(m_punchCount, variants);
        --c->m_comboQueuedPresses;
    }
}

bool StatePunchComboMitraille::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    // 1.
    if (checkBounce())
        return true;
    // 2.
    if (c->m_punchHitResult == 2) {
        if (isCurrentAnimFinished()) {
            changeToNextState();
            return true;
        }
        return false;
    }
    const bool grounded = isGrounded();
    bool changed = false;
    // 3. The finisher.
    if (f32(m_punchCount) >= tpl->m_comboGroundChainLength && grounded && m_comboWindowOpen &&
        c->m_comboQueuedPresses != 0) {
        // The punch is set before the change, so the hit release state finds its type and level in
        // place.
        c->setCurrentPunch(Hero::Punch_Front, tpl->m_comboFinisherPunchLevel);
        c->changeState(&c->m_stateHitRelease);
        changed = true;
    }
    // 4. A new press with a direction.
    const bool press = c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f;
    if (!changed && press) {
        if (c->m_moveDir == Hero::MoveDir_Down && grounded) {
            c->setCurrentPunch(Hero::Punch_Crouch, tpl->m_punchLevelA);
            c->changeState(&c->m_stateHitRelease);
            return true;
        }
        if (c->m_moveDir == Hero::MoveDir_Down && !grounded && !c->isOnGeyser() && c->m_crushCooldownTimer == 0.f) {
            c->setCurrentPunch(Hero::Punch_Crush, tpl->m_crushBaseLevel);
            c->cancelPhysicAirHit();
            c->changeState(&c->m_stateHitRelease);
            changed = true;
        } else if (c->m_moveDir == Hero::MoveDir_Up && !grounded) {
            c->setCurrentPunch(Hero::Punch_Up, tpl->m_punchLevelE);
            c->changeState(&c->m_stateHitRelease);
            changed = true;
        }
    }
    // A change made stands: the later steps would change the state again.
    if (changed || c->getCurrentState() != this)
        return true;
    // 5.
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    // In the air a look against the flip ends the combo as soon as m_canExit allows, even with
    // presses queued.
    if (!grounded && m_canExit && m_actor) {
        const u32 look = c->getLookDirection();
        if ((look == Hero::MoveDir_Right && m_actor->isFlipped()) ||
            (look == Hero::MoveDir_Left && !m_actor->isFlipped())) {
            changeToNextState();
            return true;
        }
    }
    // 6.
    if (c->m_comboQueuedPresses == 0) {
        // Reached only with an empty queue. Moving or jumping cuts the animation short only while
        // the mover is stuck; a pedestal alone is not enough.
        bool end = isCurrentAnimFinished();
        if (!end && m_canExit)
            end = (checkChangeStateWantsMove() && stuck) || (c->m_jumpBufferTimer != 0.f && stuck) ||
                  c->shouldTriggerHelicopterAction() || m_crouchChanged;
        if (!end && c->m_stance == Hero::Stance_Swim) {
            PolyLine* water = AIUtils::getPolyLine(c->m_swimPolyline);
            if (water)
                c->swimingUpdatePolylines(water, dt);
            end = !water || c->m_swimSurfaceEdge == 0xFFFFFFFFu;
        }
        if (end) {
            changeToNextState();
            return true;
        }
    }
    return false;
}

Vec2d StatePunchComboMitraille::getBaseHitDir() const {
    const Hero* c = m_owner;
    if (c && c->m_uTurning && m_actor) {
        // During a turn the hit goes to the side he is turning to: angle 0 gives pi and (-1, 0)
        // unflipped, or 2 pi and (1, 0) flipped.
        f32 a = m_actor->getAngle() + MTH_PI;
        if (m_actor->isFlipped())
            a += MTH_PI;
        return Vec2d(std::cos(a), std::sin(a));
    }
    return StateHitRelease::getBaseHitDir();
}

void StatePunchComboMitraille::updateAnimInputs() {
    StateHitRelease::updateAnimInputs();
    Hero* c = m_owner;
    AnimatedComponent* anim = c ? c->getAnimComponent() : nullptr;
    if (!anim || !c->m_animInputsResolved)
        return;
    const u32 index = c->getAnimInputIndices()[Bor_PlayerInputIds::HitReleaseSlot_ComboVariant];
    SafeArray<Input>& inputs = anim->getInputs();
    // An index past the inputs is skipped, not written.
    if (index < inputs.size())
        inputs[index].setFromF32(f32(m_comboVariant));
}

} // namespace ZOK
