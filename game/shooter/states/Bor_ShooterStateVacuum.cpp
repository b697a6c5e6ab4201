// The shooter player's vacuum: start, loop, catches, the finished states
// and the quick vacuum (7 to 16). The outline opens over the skill's
// opening time and closes over its closing time.
#include "game/shooter/Bor_ShooterControllerComponent.h"

#include "engine/display/AnimatedComponent.h"
#include "engine/managers/RewardManager.h"

namespace ZOK {

using ShooterCtl = Bor_ShooterControllerComponent;

namespace {

constexpr u32 VacuumStateProgressInput = 0x1329C7FCu;
constexpr u32 VacuumStateSwallowReward = 24;

bool vacuumStateFinished(u32 id) {
    return BasicStateMachine::isStateInGroupRange(id, ShooterCtl::STATE_VACCUM_FINISHED, 15);
}
// Lets onExit() tell a step between two vacuum states from a real departure.
bool vacuumStateInGroup(u32 id) {
    return BasicStateMachine::isStateInGroupRange(id, ShooterCtl::STATE_VACCUM_START, ShooterCtl::STATE_VACCUM_QUICK);
}

// The time over the duration; with a duration of 0 the outline is fully
// open while opening and shut while closing.
f32 vacuumStateRatio(f32 time, f32 duration, bool opening) {
    if (duration <= 0.f)
        return opening ? 1.f : 0.f;
    return time / duration;
}

// While closing, the ratio can exceed 1: with an opening time of 0.4 and a closing time of 0.2, a
// full vacuum starts closing at 0.4 / 0.2 = 2. The clamp then holds the outline fully open until
// the time falls below 0.2.
f32 vacuumStateClamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace

// The times and the stop request are reset only on entry from another implement; steps between
// vacuum states carry them on, which the closing depends on.
void ShooterCtl::StateVacuum::onEnter() {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    if (m_machine->isImplementChanged()) {
        m_openingTime = 0.f;
        m_progressTime = 0.f;
        m_stopRequested = 0;
    }
    VacuumSkill& vacuum = c->getVacuumSkill();
    const u32 id = getCurStateId();
    if (id == STATE_VACCUM_START) {
        // Paired with removeVacuum() in onExit(), which runs once the next state lies outside the
        // vacuum group.
        vacuum.addVacuum();
        vacuum.setOutlineScale(0.f);
        m_openingTime = 0.f;
    } else if (id == STATE_VACCUM_LOOP) {
        // The cooldown starts with the loop, so a vacuum stopped during its start does not set it.
        // StateNormal refuses a new vacuum while it is above 0.
        if (const VacuumSkill_Template* tpl = vacuum.getTemplate())
            c->setVacuumCoolDown(tpl->m_coolDownTime);
        vacuum.setOutlineScale(1.f);
    } else if (id == STATE_VACCUM_FINISHED_FROM_START) {
        // changeStateCheck() has already converted this to closing time when a stop was requested,
        // so the closing animation begins as far open as the outline.
        m_progressTime = m_openingTime;
    }
}

void ShooterCtl::StateVacuum::onExit() {
    Bor_ShooterStateImplement::onExit();
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 next = m_machine->getPendingStateId();
    if (!vacuumStateInGroup(next)) {
        c->getVacuumSkill().removeVacuum();
        c->getVacuumSkill().aspirationFinished();
    }
}

// Turns two general requests into concrete states. A finish becomes the full or the plain one, and
// a catch returns to the loop only if the vacuum is neither finishing nor asked to stop. A request
// made from outside the group passes unchanged.
u32 ShooterCtl::StateVacuum::onValidateStateChange(u32 currentId, u32 requestedId) {
    ShooterCtl* c = getController();
    if (!c || !vacuumStateInGroup(currentId))
        return requestedId;
    if (requestedId == STATE_VACCUM_FINISHED)
        return c->getVacuumSkill().isFull(0) ? u32(STATE_VACCUM_FINISHED_FULL) : u32(STATE_VACCUM_FINISHED_FROM_START);
    if (requestedId == STATE_VACCUM_CATCH)
        return vacuumStateFinished(currentId) || m_stopRequested ? u32(STATE_VACCUM_FINISHED_CATCH)
                                                                 : u32(STATE_VACCUM_LOOP_CATCH);
    return requestedId;
}

u32 ShooterCtl::StateVacuum::onEvaluateNextStateConditions(u32 id) {
    ShooterCtl* c = getController();
    if (!c || !m_machine || (id != STATE_VACCUM_START && id != STATE_VACCUM_LOOP))
        return BasicState::NoState;
    if (!c->getShooterTemplate()->m_releaseToStop)
        return BasicState::NoState;
    // The second argument 0 only asks and changes no state. No answer to the vacuum question means
    // the player no longer wants it, so the vacuum should finish.
    return m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE_VACCUM, 0) == BasicState::NoState
               ? u32(STATE_VACCUM_FINISHED)
               : BasicState::NoState;
}

// Handles, in this order, the release of the button, an attack that cuts in and the normal finish.
// The attack comes first, so releasing and attacking together skips the closing states.
void ShooterCtl::StateVacuum::changeStateCheck(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    const VacuumSkill_Template* skill = c->getVacuumSkill().getTemplate();
    // 1.
    if (!vacuumStateFinished(id))
        c->setSecondaryHoldTime(0.f);
    // 2. The opening time is carried over to the closing scale.
    if (!m_stopRequested && onEvaluateNextStateConditions(STATE_VACCUM_LOOP) != BasicState::NoState) {
        // Stays set until the implement is entered anew, so pressing again cannot reopen a closing
        // vacuum and the conversion below happens once.
        m_stopRequested = 1;
        // Keeps the open share when the divisor changes. With an opening time of 0.4, a closing
        // time of 0.2 and 0.3 reached, 0.3 / 0.4 * 0.2 = 0.15, and 0.15 / 0.2 is still 0.75, so
        // the outline does not jump.
        if (skill)
            m_openingTime = skill->m_openingTime > 0.f ? m_openingTime / skill->m_openingTime * skill->m_closingTime
                                                       : skill->m_closingTime;
    }
    // 3.
    const u32 next = m_machine->evaluateNextStateConditions(STATE_NORMAL_CHOOSE_ATTACK, 0);
    // Step 1 has just cleared the hold time outside the finished states, so an open vacuum yields
    // to an attack only after a stop request.
    if (next != BasicState::NoState && (c->getSecondaryHoldTime() > 0.f || m_stopRequested)) {
        m_machine->changeState(next);
        return;
    }
    // 4.
    if ((id == STATE_VACCUM_START || id == STATE_VACCUM_LOOP) && m_stopRequested)
        m_machine->changeState(STATE_VACCUM_FINISHED);
}

// Drives the outline, the pull and the swallowing. The catch is tested after aspirationUpdate(),
// so it sees what this frame's update swallowed.
void ShooterCtl::StateVacuum::update(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    VacuumSkill& vacuum = c->getVacuumSkill();
    const VacuumSkill_Template* skill = vacuum.getTemplate();
    const f32 opening = skill ? skill->m_openingTime : 0.f;
    const f32 closing = skill ? skill->m_closingTime : 0.f;
    // 1.
    f32 r = 0.f;
    if (!vacuumStateFinished(id) && !m_stopRequested) {
        // One timer serves both ways: it climbs to the opening time here and runs down to 0 below.
        m_openingTime = m_openingTime + dt < opening ? m_openingTime + dt : opening;
        r = vacuumStateRatio(m_openingTime, opening, true);
    } else {
        m_openingTime = m_openingTime - dt > 0.f ? m_openingTime - dt : 0.f;
        r = vacuumStateRatio(m_openingTime, closing, false);
    }
    // 2.
    vacuum.setOutlineScale(vacuumStateClamp01(r));
    // 3.
    if (id != STATE_VACCUM_FINISHED_FULL)
        vacuum.aspirate();
    // A full vacuum takes in nothing new, but the actors already being pulled are still moved to
    // the mouth.
    Vec3d mouth;
    c->getSwallowPos(mouth);
    vacuum.aspirationUpdate(dt, mouth);
    // 4.
    if (vacuumStateInGroup(getCurStateId()) && vacuum.hasSwallowedThisFrame()) {
        if (RewardManager* rewards = RewardManager::instance())
            rewards->Action_New(VacuumStateSwallowReward, c->getPlayerIndex(), 1.f);
        // With a capacity per use, the total swallowed is held against the skill's threshold;
        // otherwise the skill's own isFull() decides. Without a skill template the per-use case is
        // not full.
        const bool perUse = c->getShooterTemplate()->m_perUseCapacity != 0;
        const bool full = perUse ? skill && vacuum.getSwallowedTotal() >= skill->m_fullThreshold : vacuum.isFull(0);
        // The general catch state is refined by onValidateStateChange().
        m_machine->changeState(full ? u32(STATE_VACCUM_FINISHED_FULL) : u32(STATE_VACCUM_CATCH));
    }
}

// A finish returns to normal flight only when the pull list is empty, so actors still on their way
// to the mouth are not dropped.
void ShooterCtl::StateVacuum::changeStateCheckAnimFinished() {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    if (id == STATE_VACCUM_START)
        m_machine->changeState(STATE_VACCUM_LOOP);
    else if ((id == STATE_VACCUM_FINISHED_FROM_START || id == STATE_VACCUM_FINISHED_FULL) &&
             c->getVacuumSkill().getAspirationList().size() == 0)
        m_machine->changeState(STATE_NORMAL);
}

// Feeds the animation its progress by hand for the start and the plain finish, and marks the state
// finished when the skill's time has run out. The other states return without touching the input.
void ShooterCtl::StateVacuum::updateAnimation(f32 dt) {
    ShooterCtl* c = getController();
    if (!c || !m_machine)
        return;
    const u32 id = getCurStateId();
    f32 input = 0.f;
    if (id == STATE_VACCUM_START) {
        m_progressTime += dt;
        const f32 duration = getAnimDuration(id);
        // A duration of 0 counts as complete, so the state finishes in its first update.
        f32 ratio = duration > 0.f ? m_progressTime / duration : 1.f;
        if (ratio >= 1.f) {
            m_progressTime = duration;
            ratio = 1.f;
            m_machine->setCurStateFinished();
        }
        input = ratio;
    } else if (id == STATE_VACCUM_FINISHED_FROM_START) {
        m_progressTime -= dt;
        const f32 duration = getAnimDuration(id);
        f32 ratio = duration > 0.f ? m_progressTime / duration : 0.f;
        if (ratio <= 0.f) {
            m_progressTime = 0.f;
            ratio = 0.f;
            m_machine->setCurStateFinished();
        }
        // The time runs down while the input runs up: 0.15 left of 0.2 gives an input of 0.25, and
        // the end gives 1. A vacuum stopped half open therefore enters the closing animation
        // partway through.
        input = 1.f - ratio;
    } else {
        return;
    }
    if (AnimatedComponent* anim = c->getAnimComponent()) {
        const i32 index = anim->findInputIndex(StringID(VacuumStateProgressInput));
        // A negative index means the animation has no such input, and nothing is written.
        if (index >= 0)
            anim->getInputs()[u32(index)].setFromF32(input);
    }
}

// The start and the plain finish take their length from the skill, which keeps the animation in
// step with the outline. For other ids the length is that of the current state's animation,
// whichever id was passed.
f32 ShooterCtl::StateVacuum::getAnimDuration(u32 id) const {
    ShooterCtl* c = getController();
    const VacuumSkill_Template* skill = c ? c->getVacuumSkill().getTemplate() : nullptr;
    if (id == STATE_VACCUM_START)
        return skill ? skill->m_openingTime : 0.f;
    if (id == STATE_VACCUM_FINISHED_FROM_START)
        return skill ? skill->m_closingTime : 0.f;
    const WithAnimState* state = m_machine ? DynamicCast<WithAnimState>(m_machine->getCurState()) : nullptr;
    return state ? state->getCurAnimDuration() : 0.f;
}

} // namespace ZOK
