#include "game/player/states/Bor_PCStateLock.h"

#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

// A climb up from a ledge with a partner hanging on asks the partner to
// play its lock (the hanging state); the end of the climb, when the
// climber lets go onto the ledge (StateHangToIdle::clearHanging), sends
// the lock's end: a play-lock-animation event with its play flag clear.

namespace ZOK {

StringID StateLock::getAnimAction() const { return StringID("Lock"); }

void StateLock::setData(int lookRight) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    c->setLookRight(lookRight);
    c->m_desiredLookDir =
        lookRight ? Bor_PlayerControllerComponent::MoveDir_Right : Bor_PlayerControllerComponent::MoveDir_Left;
}

void StateLock::onEnter() {
    Bor_State::onEnter();
    m_lockedHere = false;
    m_released = false;
    if (m_owner && !m_owner->m_actorLocked) {
        m_owner->actorLock();
        m_lockedHere = true;
    }
}

void StateLock::onExit() {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    if (m_lockedHere)
        c->clearActorLock();
    m_lockedHere = false;
    c->clearHanging();
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->forceFindStickEdge();
}

void StateLock::update(f32) {
    if (m_owner)
        m_owner->updateActorLock();
}

void StateLock::onEvent(Event* event) {
    const Bor_EventPlayLockAnim* lock = DynamicCast<Bor_EventPlayLockAnim>(event);
    if (!lock)
        return;
    if (lock->m_enable) {
        if (AnimatedComponent* anim = m_owner ? m_owner->getAnimComponent() : nullptr)
            anim->resetCurTime();
        m_released = false;
    } else {
        m_released = true;
    }
}

bool StateLock::checkStateChange(f32) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c || !m_released)
        return false;
    ++m_releaseCount;
    c->changeState(&c->m_stateIdle);
    return true;
}

} // namespace ZOK
