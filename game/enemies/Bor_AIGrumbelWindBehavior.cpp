/*
 * Walks an enemy against a gust and uses a countdown and a flag to decide when the gust is over.
 * onActivate compares the wind stored by setData with the look direction and either turns first or
 * walks at once. onEvent raises m_windThisFrame and update consumes it, so the flag covers the
 * time between two updates.
 */
#include "game/enemies/Bor_AIGrumbelWindBehavior.h"

#include "engine/actors/Actor.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIBehavior* Bor_AIGrumbelWindBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGrumbelWindBehavior();
}

void Bor_AIGrumbelWindBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(WindStim::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIGrumbelWindBehavior::setData(const WindStim* stim) {
    if (stim)
        m_windDirection = stim->getWindForce();
}

void Bor_AIGrumbelWindBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    // A further gust only raises the flag; m_windDirection keeps what setData stored.
    if (DynamicCast<WindStim>(event))
        m_windThisFrame = true;
}

void Bor_AIGrumbelWindBehavior::startWalk() {
    // The side is read from the flip at this moment, so the walk has to start after the turn, not
    // before it.
    if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
        walk->setWalkLeft(m_actor && m_actor->isFlipped() ? 1 : 0);
    setAction(m_move, 0);
}

void Bor_AIGrumbelWindBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    m_windTimer = MinDuration;
    if (!m_actor)
        return;
    // A wind across (dot 0) or from ahead is walked into as it is.
    if (AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()).dot(m_windDirection) > 0.f) {
        performUTurnImmediate();
        // Without a u-turn action the flip was immediate and no action's end
        // will start the walk: it starts now.
        if (!m_uturn)
            startWalk();
    } else {
        startWalk();
    }
}

void Bor_AIGrumbelWindBehavior::onActionFinished() {
    Bor_AIGroundBaseMovementBehavior::onActionFinished();
    if (m_currentAction && m_currentAction == m_uturn)
        startWalk();
    else if (m_currentAction && m_currentAction == m_move && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

void Bor_AIGrumbelWindBehavior::update(f32 dt) {
    Bor_AIGroundBaseMovementBehavior::update(dt);
    // Losing the ground ends the behaviour at once, even before MinDuration has passed.
    if (!m_physComponent || !m_physComponent->getStickedPolyline()) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    if (!m_windThisFrame && m_windTimer == 0.f && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
    // Cleared after the test, so a gust that arrives before the next update is seen there. With a
    // dt of 0.1 the timer goes from 0.2 to 0.1 to 0, and the third update is the first that can
    // end for lack of wind.
    m_windThisFrame = false;
    m_windTimer = m_windTimer - dt > 0.f ? m_windTimer - dt : 0.f;
}

} // namespace ZOK
