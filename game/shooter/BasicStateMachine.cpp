/*
 * Implements a state machine whose records hold per-state data and whose implements hold the
 * behaviour, plus a layer that ties each state to an animation. The owner sizes the table with
 * setStateCount, fills it with addState and then calls update, which may go through several
 * changes in one frame. changeState validates the target before it touches the current state. The
 * animation layer wraps both calls: its changeState only records what to play, and the end of its
 * update starts it for the state the frame ended in.
 */
#include "game/shooter/BasicStateMachine.h"

#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"

namespace ZOK {

namespace {

// The system clock; 0 without a system adapter (tests that build none).
f64 clockNow() {
    SystemAdapter* system = Singletons::m_this.m_systemAdapter;
    return system ? system->getTime() : 0.0;
}

void setInputByName(AnimatedComponent* anim, const StringID& name, f32 value) {
    if (!anim || !name.isValid())
        return;
    // A negative index means the animation has no input of that name, so states work without a
    // matching input.
    const i32 index = anim->findInputIndex(name);
    if (index >= 0)
        anim->getInputs()[u32(index)].setFromF32(value);
}

} // namespace

// --- records ---------------------------------------------------------------

void WithAnimState::startAnimation(AnimatedComponent* anim, const StringID& fallback) {
    if (!anim)
        return;
    // The fallback is used only when nothing plays and nothing is requested, so it never replaces
    // a request.
    if (!m_playingAnimation.isValid() && !m_requestedAnimation.isValid()) {
        if (!fallback.isValid())
            return;
        m_requestedAnimation = fallback;
    }
    // Called each update, so an unchanged request must not set the animation again; that happens
    // only for a different id or a restart. Clearing the flag below makes a restart act once.
    if (m_requestedAnimation != m_playingAnimation || m_restartRequest) {
        anim->setAnim(m_requestedAnimation, 0xFFFFFFFFu);
        if (m_restartRequest)
            anim->resetTree();
        m_playingAnimation = m_requestedAnimation;
        m_restartRequest = false;
    }
}

f32 WithAnimState::getCurAnimDuration() const {
    if (!m_playingAnimation.isValid())
        return 0.f;
    const WithAnimStateMachine* machine = DynamicCast<WithAnimStateMachine>(m_machine);
    AnimatedComponent* anim = machine ? machine->getAnimComponent() : nullptr;
    if (!anim)
        return 0.f;
    const SubAnim* sub = anim->getSubAnimSet().getSubAnim(m_playingAnimation);
    const SubAnim_Template* range = sub ? sub->getTemplate() : nullptr;
    // The length is the range's stop minus its start, so 10 to 34 gives 24; a missing machine,
    // component or range gives 0.
    return range ? range->m_stop - range->m_start : 0.f;
}

// --- basic machine ---------------------------------------------------------

BasicStateMachine::~BasicStateMachine() {
    // Only records marked as owned are deleted, but every registered implement is, so an implement
    // passed to addState must come from new and belong to this machine.
    for (BasicState*& state : m_states) {
        if (state && state->m_owned)
            delete state;
        state = nullptr;
    }
    for (BasicStateImplement*& impl : m_implements) {
        delete impl;
        impl = nullptr;
    }
    m_states.clear();
    m_implements.clear();
    m_curState = nullptr;
    m_curImplement = nullptr;
}

// Comes before addState, which rejects ids outside the table: a count of 4 allows ids 0 to 3.
void BasicStateMachine::setStateCount(u32 count) {
    m_states.clear();
    m_states.resize(count);
    for (u32 i = 0; i < count; ++i)
        m_states[i] = nullptr;
}

BasicState* BasicStateMachine::createState() {
    BasicState* state = new (MemoryId::mId_Gameplay) BasicState();
    if (state)
        state->m_owned = 1;
    return state;
}

BasicState* BasicStateMachine::addState(u32 id, const StringID& name, BasicStateImplement* impl) {
    // The array is the owner's to size: an id past it is a fault of the
    // owner's table, not of data.
    ZOK_ASSERT_MSG(id < m_states.size(), "state id %u past the %u records", id, m_states.size());
    if (id >= m_states.size())
        return nullptr;
    BasicState* state = createState();
    if (!state)
        return nullptr;
    state->m_name = name;
    state->m_machine = this;
    state->m_implement = impl;
    BasicState* old = m_states[id];
    // The record of the current state is spared because m_curState still points to it.
    if (old && old != state && old->m_owned && old != m_curState)
        delete old;
    m_states[id] = state;
    if (impl) {
        // Several states may share one implement. It is registered once, so that the destructor
        // deletes it once.
        bool known = false;
        for (BasicStateImplement* existing : m_implements)
            known = known || existing == impl;
        if (!known) {
            // Grows only when full: a capacity below 5 becomes 8, then 16, 32 and so on.
            if (m_implements.size() == m_implements.capacity())
                m_implements.reserve(m_implements.capacity() < 5 ? 8 : m_implements.capacity() * 2);
            m_implements.push_back(impl);
            impl->setStateMachine(this);
        }
    }
    return state;
}

bool BasicStateMachine::changeState(u32 id) {
    // 1. Validation, bounded.
    m_pendingStateId = id;
    BasicState* record = nullptr;
    u32 looked = id;
    for (u32 pass = 0; pass < MaxPasses; ++pass) {
        looked = m_pendingStateId;
        record = getState(looked);
        if (!record || !record->m_implement)
            break;
        // The target's implement may accept by answering the same id, redirect with another id, or
        // refuse with NoState. If 3 answers 5 and 5 answers 5, state 5 is entered. On a refusal
        // the current state has not been exited and stays as it was. A record without an implement
        // is accepted unasked.
        const u32 answer = record->m_implement->onValidateStateChange(m_curStateId, looked);
        if (answer == BasicState::NoState) {
            m_pendingStateId = BasicState::NoState;
            return false;
        }
        m_pendingStateId = answer;
        if (answer == looked)
            break;
    }
    // After 100 unstable passes the record last looked up is entered under
    // the last answer.
    // 2.
    if (!record) {
        m_pendingStateId = BasicState::NoState;
        return false;
    }
    // 3.
    m_implementChanged = m_curImplement != record->m_implement;
    if (m_curImplement)
        m_curImplement->onExit();
    // 4.
    m_prevStateId = m_curStateId;
    m_curStateId = m_pendingStateId;
    m_curState = record;
    // The reset comes before onEnter, so what onEnter writes into the record is kept.
    record->reset();
    m_curImplement = record->m_implement;
    // 5.
    m_entryTime = clockNow();
    m_timeInState = 0.f;
    // 6.
    if (m_curImplement)
        m_curImplement->onEnter();
    m_pendingStateId = BasicState::NoState;
    m_changedThisFrame = true;
    m_implementChanged = false;
    return true;
}

void BasicStateMachine::update(f32 dt) {
    // A state entered at the current clock reading gets no time yet, so its first update can still
    // see 0. Without a system clock the difference stays 0 and no time is added.
    if (clockNow() - m_entryTime > 0.0)
        m_timeInState += dt;
    // If the change is refused, the record stays finished and the change is tried again on the
    // next update.
    if (m_curState && m_curState->m_finished && m_curState->m_nextStateOnFinish != BasicState::NoState)
        changeState(m_curState->m_nextStateOnFinish);
    if (m_curState && m_curImplement) {
        u32 before = m_curStateId;
        m_curImplement->changeStateCheck(dt);
        // A newly entered state is checked in the same frame, until the id stays the same or the
        // pass limit is reached. Going from 1 to 2 to 4 takes three checks, and only the implement
        // of 4 then gets update.
        for (u32 pass = 1; pass < MaxPasses && m_curStateId != before && m_curImplement; ++pass) {
            before = m_curStateId;
            m_curImplement->changeStateCheck(dt);
        }
    }
    if (m_curImplement)
        m_curImplement->update(dt);
    m_changedThisFrame = false;
}

u32 BasicStateMachine::evaluateNextStateConditions(u32 id, int apply) {
    BasicState* state = getState(id);
    if (!state || !state->m_implement)
        return BasicState::NoState;
    // Asks the implement of the given id, which need not be the current state. The returned id is
    // its answer, even if changeState then redirects or refuses it.
    const u32 next = state->m_implement->onEvaluateNextStateConditions(id);
    if (next != BasicState::NoState && apply)
        changeState(next);
    return next;
}

void BasicStateMachine::setCurStateFinished() {
    // Only marks the record; the move to the next state happens in update.
    if (m_curState)
        m_curState->m_finished = 1;
}

void BasicStateMachine::onEvent(Event* event) {
    if (m_curImplement)
        m_curImplement->onEvent(event);
}

// --- animation layer -------------------------------------------------------

BasicState* WithAnimStateMachine::createState() {
    WithAnimState* state = new (MemoryId::mId_Gameplay) WithAnimState();
    if (!state)
        return nullptr;
    state->reset();
    state->m_owned = 1;
    return state;
}

bool WithAnimStateMachine::changeStateRestartAnim(u32 id) {
    // changeState clears this request whether it succeeds or fails, so it cannot leak into a later
    // change.
    m_restartRequest = true;
    return changeState(id);
}

bool WithAnimStateMachine::changeState(u32 id) {
    // 1.
    const bool changedEarlier = m_changedThisFrame;
    const u32 oldId = m_curStateId;
    if (!BasicStateMachine::changeState(id)) {
        m_restartRequest = false;
        return false;
    }
    // 2.
    m_endMarker = false;
    WithAnimState* record = DynamicCast<WithAnimState>(m_curState);
    if (record && m_animComponent) {
        const WithAnimState* previous = DynamicCast<WithAnimState>(getState(oldId));
        bool restart = true;
        // The animation runs on only between two states that share it. After an earlier change in
        // the same frame, the previous state's animation may only have been requested and not
        // started, so an equal id proves nothing and the restart stays.
        if (!m_restartRequest && !changedEarlier && previous && !record->m_restartSameAnim &&
            previous->m_animation == record->m_animation)
            restart = false;
        // The old input is lowered before the new one is raised; if both states have the same
        // name, the other order would leave it at 0.
        if (previous)
            setInputByName(m_animComponent, previous->m_name, 0.f);
        setInputByName(m_animComponent, record->m_name, 1.f);
        // The base call has already run onEnter, so an m_animation changed there is the one
        // requested.
        record->m_requestedAnimation = record->m_animation;
        record->m_restartRequest = restart;
    }
    // 3.
    m_restartRequest = false;
    return true;
}

void WithAnimStateMachine::update(f32 dt) {
    // 1.
    WithAnimStateImplement* impl = DynamicCast<WithAnimStateImplement>(m_curImplement);
    // 2.
    if (WithAnimState* record = DynamicCast<WithAnimState>(m_curState)) {
        bool endsNow = false;
        if (m_animComponent)
            endsNow = (record->m_finishOnAnimEnd && m_animComponent->isAnimToPlayFinished()) ||
                      (record->m_finishOnEndMarker && m_endMarker);
        // Decided before the base update, so a state that ends now can move to its next state in
        // the same frame. While the record stays current and finished, the implement is told again
        // on each update.
        if (endsNow || record->m_finished) {
            record->m_finished = 1;
            if (impl)
                impl->changeStateCheckAnimFinished();
        }
    }
    // 3.
    BasicStateMachine::update(dt);
    // 4.
    if (WithAnimState* record = DynamicCast<WithAnimState>(m_curState)) {
        if (WithAnimStateImplement* now = DynamicCast<WithAnimStateImplement>(m_curImplement))
            now->chooseAnimation();
        record->startAnimation(m_animComponent, record->m_animation);
        if (WithAnimStateImplement* now = DynamicCast<WithAnimStateImplement>(m_curImplement))
            now->updateAnimation(dt);
    }
}

} // namespace ZOK
