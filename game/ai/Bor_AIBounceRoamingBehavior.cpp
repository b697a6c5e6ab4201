/*
 * Alternates idling and moving by means of a timer that does not itself change the action. When
 * the timer runs out, update raises m_timeUp, and the switch waits until the current action
 * reports its end to onActionFinished. If there is time left at the end of a move or hop,
 * updateMove looks at the ground ahead and picks between moving on, hopping and toggling. The
 * direction lives in m_facingFlag, which startIdle turns and startMove applies to the actor.
 */
#include "game/ai/Bor_AIBounceRoamingBehavior.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// These deletes are why the template cannot be copied: a copy would free the same actions a second
// time.
Bor_AIBounceRoamingBehavior_Template::~Bor_AIBounceRoamingBehavior_Template() {
    delete m_moveAction;
    delete m_idleAction;
    delete m_hopAction;
}

void Bor_AIBounceRoamingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_moveAction, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_hopAction, flags);
    serializer->Serialize(nullptr, m_minMoveTime);
    serializer->Serialize(nullptr, m_maxMoveTime);
    serializer->Serialize(nullptr, m_minIdleTime);
    serializer->Serialize(nullptr, m_maxIdleTime);
    serializer->Serialize(nullptr, m_wallCheckDistance);
    serializer->Serialize(nullptr, m_maxHopHeight);
}

AIBehavior* Bor_AIBounceRoamingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBounceRoamingBehavior();
}

const Bor_AIBounceRoamingBehavior_Template* Bor_AIBounceRoamingBehavior::getBounceTemplate() const {
    return DynamicCast<Bor_AIBounceRoamingBehavior_Template>(m_template);
}

// Maps the shared random number onto the range: 0.25 between 1 and 2 gives 1.25. The sequence
// advances even when min equals max.
f32 Bor_AIBounceRoamingBehavior::draw(f32 min, f32 max) const {
    return min + (max - min) * Seeder::getSharedSeeder().GetFloat();
}

void Bor_AIBounceRoamingBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIBounceRoamingBehavior_Template* tpl = getBounceTemplate();
    // Once the list holds actions, a repeated load keeps them instead of creating another set; the
    // mover below is looked up again each time.
    if (tpl && m_actions.empty()) {
        m_moveAction = createAiAction(tpl->m_moveAction);
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_hopAction = createAiAction(tpl->m_hopAction);
    }
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (m_actor)
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIBounceRoamingBehavior::onActivate() {
    const Bor_AIBounceRoamingBehavior_Template* tpl = getBounceTemplate();
    if (!tpl)
        return;
    if (m_stickPhys)
        m_stickPhys->setSpeed(Vec2d(0.f, 0.f));
    // This also turns m_facingFlag, so a new creature, starting at 0, makes its first move with
    // the flag at 1.
    startIdle();
    // Only the second idle time counts; the shared sequence moves twice.
    m_timer = draw(tpl->m_minIdleTime, tpl->m_maxIdleTime);
    if (m_stickPhys) {
        // Saved before it is zeroed, so that onDeactivate can put it back. Activation and
        // deactivation have to pair up: activating twice in a row would save the 0.
        m_savedLandingTransfer = m_stickPhys->getSpeedTransferMultiplier();
        m_stickPhys->setSpeedTransferMultiplier(0.f);
    }
}

void Bor_AIBounceRoamingBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    if (m_stickPhys)
        m_stickPhys->setSpeedTransferMultiplier(m_savedLandingTransfer);
}

void Bor_AIBounceRoamingBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // The flag stays up until toggleMoveIdle clears it. An idle drawn at 3.5 s whose action ends
    // at 4 s gives way to the move at 4 s.
    m_timer -= dt;
    if (m_timer <= 0.f)
        m_timeUp = 1;
}

void Bor_AIBounceRoamingBehavior::startIdle() {
    const Bor_AIBounceRoamingBehavior_Template* tpl = getBounceTemplate();
    if (!tpl)
        return;
    if (m_stickPhys)
        m_stickPhys->setSpeed(Vec2d(0.f, 0.f));
    setAction(m_idleAction, 0);
    m_timer = draw(tpl->m_minIdleTime, tpl->m_maxIdleTime);
    // Just the flag turns here. The actor is flipped in startMove, so it idles still looking the
    // old way.
    m_facingFlag = m_facingFlag ? 0 : 1;
}

void Bor_AIBounceRoamingBehavior::startMove() {
    const Bor_AIBounceRoamingBehavior_Template* tpl = getBounceTemplate();
    if (!tpl)
        return;
    if (m_stickPhys)
        m_stickPhys->setSpeed(Vec2d(0.f, 0.f));
    if (m_actor)
        m_actor->setFlipped(m_facingFlag);
    // A walk goes its own way, not the facing's: told the facing, it goes
    // where the creature now looks (it would otherwise turn it back).
    if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_moveAction))
        walk->setWalkLeft(m_facingFlag);
    setAction(m_moveAction, 0);
    m_timer = draw(tpl->m_minMoveTime, tpl->m_maxMoveTime);
}

void Bor_AIBounceRoamingBehavior::toggleMoveIdle() {
    m_timeUp = 0;
    // Anything but a running move leads to a move, so a hop that ends with the time up is followed
    // by a move in the same direction. The null test keeps a missing move action from matching an
    // empty current action.
    if (m_currentAction == m_moveAction && m_moveAction)
        startIdle();
    else
        startMove();
}

void Bor_AIBounceRoamingBehavior::onActionFinished() {
    if (m_timeUp) {
        toggleMoveIdle();
        return;
    }
    AIAction* finished = m_currentAction;
    // An idle that ends early is left as it is; the next idle end after the timer runs out starts
    // the move.
    if (!finished || finished == m_idleAction)
        return;
    if (finished == m_moveAction || finished == m_hopAction)
        updateMove();
    // updateMove may have chosen the action that just ended, such as a move on clear ground or a
    // second hop. It is then restarted by hand, with the number drawn between the two calls so
    // that it is in place when the action activates.
    if (m_currentAction == finished) {
        // The same action again, with a new animation draw.
        finished->onDeactivate();
        if (m_aiComponent)
            m_aiComponent->computeRandomAnimNumber();
        finished->onActivate();
    }
}

void Bor_AIBounceRoamingBehavior::updateMove() {
    const Bor_AIBounceRoamingBehavior_Template* tpl = getBounceTemplate();
    if (!tpl || !m_actor || !m_aiComponent)
        return;
    const int backward = m_actor->isFlipped() ? 1 : 0;
    const Vec2d gravity = m_aiComponent->getCurrentGravityDir();
    PolyLine* polyline = m_stickPhys ? m_stickPhys->getStickedPolyline() : nullptr;
    // Off the ground there is no edge to examine, so both tests are skipped and the move action is
    // set.
    if (m_stickPhys && polyline) {
        const f32 speed = std::fabs(m_stickPhys->getSpeed().x);
        const f32 remaining = AIUtils::getRemainingDistanceOnEdge(
            m_actor->get2DPos(), gravity, polyline, m_stickPhys->getStickedEdgeIndex(), backward, 0.f, speed);
        // The speed figure serves as the distance to keep: at speed 2 with 1.5 left, the creature
        // toggles. This comes before the wall test, so a wall close to the end of the edge is not
        // hopped.
        if (remaining < speed) {
            toggleMoveIdle();
            return;
        }
        f32 height = 0.f;
        if (AIUtils::hasWallInFront(m_actor, backward, polyline, m_stickPhys->getStickedEdgeIndex(),
                                    tpl->m_wallCheckDistance, m_stickPhys->getRadius(), gravity, height, nullptr,
                                    nullptr)) {
            // A wall exactly at the limit is still hopped: with a limit of 3, a height of 3 gives
            // a hop and 3.2 a toggle.
            if (tpl->m_maxHopHeight >= height) {
                if (m_hopAction)
                    ++m_hops;
                setAction(m_hopAction, 0);
            } else {
                toggleMoveIdle();
            }
            return;
        }
    }
    setAction(m_moveAction, 0);
}

} // namespace ZOK
