/*
 * Keeps the hero still while he dances, until an event with a dance value of zero arrives. onEvent
 * only records the stop and checkStateChange acts on it, while onEnter and onExit switch the mover
 * off and on around the stay.
 */
#include "game/player/states/Bor_PCStateSnapDance.h"

#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

} // namespace

StringID StateSnapDance::getAnimAction() const { return StringID(Bor_PlayerInputIds::AnimSnapDance); }

void StateSnapDance::onEnter() {
    Bor_State::onEnter();
    // A stop left from an earlier dance would end this one at its first check.
    m_stop = false;
    Hero* c = m_owner;
    if (!c)
        return;
    // A dance asked for again while dancing goes on: the same dance.
    if (c->getPreviousState() != this)
        ++m_danceCount;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
        mover->setDisabled(1, 0, 1);
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    c->setSprinting(0);
}

void StateSnapDance::onExit() {
    if (m_owner)
        if (StickToPolylinePhysComponent* mover = m_owner->getCharacterPhys())
            mover->setDisabled(0, 0, 1);
}

void StateSnapDance::update(f32) {
    if (!m_owner)
        return;
    // Only the input is cleared; m_moveDir stays, and updateAnimInputs reads it for the up and
    // down inputs.
    m_owner->m_moveInput.x = 0.f;
    m_owner->setSprinting(0);
}

void StateSnapDance::onEvent(Event* event) {
    // A nonzero event that comes before the check cancels a waiting stop.
    if (const Bor_EventSnapDance* dance = DynamicCast<Bor_EventSnapDance>(event))
        m_stop = dance->m_dance == 0;
}

bool StateSnapDance::checkStateChange(f32) {
    if (!m_stop || !m_owner)
        return false;
    m_owner->changeState(&m_owner->m_stateIdle);
    return true;
}

void StateSnapDance::updateAnimInputs() {
    Hero* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    c->writeAnimInput(Bor_PlayerInputIds::SnapDanceSlot_Up, c->m_moveDir == Hero::MoveDir_Up ? 1.f : 0.f);
    c->writeAnimInput(Bor_PlayerInputIds::SnapDanceSlot_Down, c->m_moveDir == Hero::MoveDir_Down ? 1.f : 0.f);
}

} // namespace ZOK
