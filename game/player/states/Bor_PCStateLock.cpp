#include "game/player/states/Bor_PCStateLock.h"

#include "game/player/Bor_PlayerControllerComponent.h"

namespace ZOK {

StringID StateLock::getAnimAction() const { return StringID("Lock"); }

void StateLock::onEnter() {
    Bor_State::onEnter();
    m_lockedHere = false;
    if (m_owner && !m_owner->m_actorLocked) {
        m_owner->actorLock();
        m_lockedHere = true;
    }
}

void StateLock::onExit() {
    if (m_owner && m_lockedHere)
        m_owner->clearActorLock();
    m_lockedHere = false;
}

void StateLock::update(f32 dt) {
    if (m_owner)
        m_owner->updateActorLock();
}

} // namespace ZOK
