/*
 * Chooses, frame by frame, what a fleeing ground walker does next. Activation compares the
 * threat's position with the look direction and either starts the move action or a u-turn. While
 * move or idle is current, update first lets updateRunning go through its checks (ground, edge,
 * enemy, wall, stuck), where the first that applies picks the action, and then runs the movement
 * base. When an action ends, onActionFinished goes back to the move action. The walk action holds
 * its own left flag, which is set again from the actor's flip after a turn.
 */
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AIGroundRunAwayBehavior_Template::~Bor_AIGroundRunAwayBehavior_Template() {
    delete m_jump;
    delete m_edgeJump;
    delete m_fall;
}

void Bor_AIGroundRunAwayBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come first, then the slots and distances in the order the header gives;
    // moving a call changes which value lands in which field.
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_jump, flags);
    AIAction_Template::SerializeMember(serializer, m_edgeJump, flags);
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    serializer->Serialize(nullptr, m_enemyDetectDistance);
    serializer->Serialize(nullptr, m_edgeJumpDistance);
}

AIBehavior* Bor_AIGroundRunAwayBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGroundRunAwayBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGroundRunAwayBehavior::Bor_AIGroundRunAwayBehavior()
    : m_jump(nullptr), m_edgeJump(nullptr), m_fall(nullptr), m_threat(), m_enemies(), m_jumpCount(0) {}

const Bor_AIGroundRunAwayBehavior_Template* Bor_AIGroundRunAwayBehavior::getRunAwayTemplate() const {
    // Stands in when the cast yields nothing, so callers can use the result without a null test.
    // Its three action slots are empty and its distances are the header's defaults.
    static const Bor_AIGroundRunAwayBehavior_Template s_defaults;
    const Bor_AIGroundRunAwayBehavior_Template* tpl = DynamicCast<Bor_AIGroundRunAwayBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundRunAwayBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIGroundRunAwayBehavior_Template* tpl = getRunAwayTemplate();
    m_jump = createAiAction(tpl->m_jump);
    m_edgeJump = createAiAction(tpl->m_edgeJump);
    m_fall = createAiAction(tpl->m_fall);
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
}

bool Bor_AIGroundRunAwayBehavior::walksLeft() const {
    // Asks the walk action, not the actor's flip. A move action of another class counts as walking
    // right.
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    return walk && walk->isWalkingLeft();
}

Vec2d Bor_AIGroundRunAwayBehavior::gravityDir() const {
    return m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
}

void Bor_AIGroundRunAwayBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    if (!m_actor)
        return;
    AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    bool behind = true; // no threat: run straight on
    if (const Actor* threat = AIUtils::getActor(m_threat)) {
        // The sign of the dot product tells the side. Looking along (1, 0) with the threat 3 units
        // to the left, u is (-1, 0) and the product -1, so it is behind. A threat on the same spot
        // gives a zero vector instead of a division by zero; 0 is not below 0, so the walker
        // turns.
        Vec2d u = threat->get2DPos() - m_actor->get2DPos();
        const f32 len2 = u.sqrnorm();
        u = len2 > 1e-10f ? u * (1.f / std::sqrt(len2)) : Vec2d(0.f, 0.f);
        behind = u.dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped())) < 0.f;
    }
    if (behind) {
        if (walk)
            walk->setWalkLeft(m_actor->isFlipped());
        setAction(m_move, 0);
    } else {
        // The walk's left flag is not touched here; onActionFinished sets it once the u-turn has
        // ended.
        performUTurnImmediate();
    }
}

void Bor_AIGroundRunAwayBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    // Forgotten so that a later activation without a new threat runs straight on instead of
    // fleeing an old one.
    m_threat = ObjectRef();
}

void Bor_AIGroundRunAwayBehavior::update(f32 dt) {
    // Jumps, falls and u-turns run to their end undisturbed, since the checks are skipped while
    // one is current. The step precedes the base's update, which thus works on the action just
    // chosen.
    if (m_currentAction && (m_currentAction == m_move || m_currentAction == m_idle))
        updateRunning(dt);
    Bor_AIGroundBaseMovementBehavior::update(dt);
}

void Bor_AIGroundRunAwayBehavior::performJump(bool atEdge) {
    AIAction* jump = atEdge ? m_edgeJump : m_jump;
    // Counted before setAction, while the current action still tells a new jump from one already
    // running. An empty slot is not counted.
    if (jump && m_currentAction != jump)
        ++m_jumpCount;
    setAction(jump, 0);
}

bool Bor_AIGroundRunAwayBehavior::hasEnemyInFront() {
    if (!m_actor || !m_aiComponent)
        return false;
    const f32 range = getRunAwayTemplate()->m_enemyDetectDistance;
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
    m_enemies.clear();
    AIUtils::getEnemies(m_aiComponent->getFaction(), DepthRange(m_actor->getDepth()), m_enemies);
    for (u32 i = 0; i < m_enemies.size(); ++i) {
        const Actor* enemy = m_enemies[i];
        if (!enemy || enemy == m_actor)
            continue;
        const Vec2d d = enemy->get2DPos() - pos;
        // Squares are compared, so no root is needed. With a range of 1.5 an enemy at (1, 1) is in
        // reach (2 <= 2.25), one at (1.2, 1) is not (2.44). An enemy exactly level with the walker
        // has a product of 0 and is not ahead.
        if (d.sqrnorm() <= range * range && d.dot(look) > 0.f)
            return true;
    }
    return false;
}

void Bor_AIGroundRunAwayBehavior::updateRunning(f32 dt) {
    // The mover is read every frame; without one there is nothing to run on.
    if (!m_physComponent || !m_actor)
        return;
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline) {
        setAction(m_fall, 0);
        return;
    }
    const Bor_AIGroundRunAwayBehavior_Template* tpl = getRunAwayTemplate();
    const u32 edge = m_physComponent->getStickedEdgeIndex();
    const int left = walksLeft() ? 1 : 0;
    const f32 remaining = AIUtils::getRemainingDistanceOnEdge(m_actor->get2DPos(), gravityDir(), polyline, edge, left,
                                                              EdgeMinDropLength, tpl->m_edgeJumpDistance);
    // Tested before enemies and walls, so the edge jump wins when several apply. With the default
    // 0.5, 0.4 units of ground left jumps and exactly 0.5 runs on.
    if (remaining < tpl->m_edgeJumpDistance) {
        performJump(true);
        return;
    }
    if (hasEnemyInFront()) {
        performJump(false);
        return;
    }
    f32 height = 0.f;
    if (AIUtils::hasWallInFront(m_actor, left, polyline, edge, tpl->m_wallDetectDistance, m_physComponent->getRadius(),
                                gravityDir(), height, nullptr, nullptr)) {
        // The utility answers the height squared; the limit is a distance.
        height = height > 0.f ? std::sqrt(height) : 0.f;
        if (height < tpl->m_maxClimbHeight)
            performJump(false);
        else
            performUTurn(dt);
        return;
    }
    // The speed along the ground, whichever way it points; movement across the ground does not
    // count as running.
    const f32 speed = std::fabs(m_physComponent->getSpeed().dot(m_physComponent->getGroundDir()));
    if (speed >= StuckSpeed) {
        m_stuckTimer = 0.f;
        return;
    }
    // Frames that returned earlier neither add to the timer nor reset it. With a stuckDelay of 1
    // and steps of 0.25 the fourth slow frame reaches the limit.
    m_stuckTimer += dt;
    const bool moving = m_move && m_currentAction == m_move;
    if (m_stuckTimer >= tpl->m_stuckDelay) {
        // Tested before the u-turn makes idle current: a runner that stops
        // goes idle with its timer restarted; standing idle, the timer grows
        // again and from stuckDelay on the u-turn is asked every frame.
        if (moving)
            m_stuckTimer = 0.f;
        performUTurn(dt);
    } else if (moving) {
        // Slow but not yet stuck: the walk is pointed the way the actor faces again.
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
            walk->setWalkLeft(m_actor->isFlipped());
    }
}

void Bor_AIGroundRunAwayBehavior::onActionFinished() {
    AIAction* ended = m_currentAction;
    if (!ended)
        return;
    if (m_uturn && ended == m_uturn) {
        onActionFinishedUturn();
        // Read after the u-turn's handler, so a flip made there is the one the walk follows.
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
            walk->setWalkLeft(m_actor && m_actor->isFlipped());
    } else {
        // The bounce and move ends keep their (empty) hooks.
        Bor_AIGroundBaseMovementBehavior::onActionFinished();
    }
    setAction(m_move, 0);
    // Slow frames from before the action must not count towards the next stuck test.
    m_stuckTimer = 0.f;
}

} // namespace ZOK
