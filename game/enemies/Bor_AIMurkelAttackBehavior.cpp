/*
 * Runs a ground enemy's fight against one target: it detects, idles or walks while m_attackTimer
 * runs down, attacks and idles again. update refreshes the target's side and distance first
 * because the idle and move steps depend on them. Inside a step the order of the checks is their
 * priority, and one that takes over ends the step. m_blockedSide links the ground checks to the
 * rest: it holds back the squad avoidance and rules out the travel attack until an attack, a fall
 * or an activation clears it. Finished actions mostly lead back through startIdle.
 */
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AIMurkelAttackBehavior_Template::~Bor_AIMurkelAttackBehavior_Template() {
    delete m_detect;
    delete m_backDetect;
    delete m_fall;
    delete m_giveUp;
    delete m_outOfRange;
    delete m_attack;
    delete m_travelAttack;
}

void Bor_AIMurkelAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come first, then these in a fixed sequence that the stored data has to
    // match.
    Bor_AIGroundBaseMovementAttackBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_detect, flags);
    AIAction_Template::SerializeMember(serializer, m_backDetect, flags);
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_giveUp, flags);
    AIAction_Template::SerializeMember(serializer, m_outOfRange, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    AIAction_Template::SerializeMember(serializer, m_travelAttack, flags);
    serializer->Serialize(nullptr, m_pushedMoveDelay);
    serializer->Serialize(nullptr, m_moveStopDelay);
    serializer->Serialize(nullptr, m_slopeCheckDistance);
    serializer->Serialize(nullptr, m_maxSlopeUp);
    serializer->Serialize(nullptr, m_maxSlopeDown);
    serializer->Serialize(nullptr, m_giveUpRange);
    serializer->Serialize(nullptr, m_moveRanges, flags);
    serializer->Serialize(nullptr, m_outOfRangeAngle);
    serializer->Serialize(nullptr, m_outOfRangeDistance);
    serializer->Serialize(nullptr, m_attackDelay);
    serializer->Serialize(nullptr, m_travelAttackCheckDistance);
    serializer->Serialize(nullptr, m_setAttackTarget);
}

AIBehavior* Bor_AIMurkelAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIMurkelAttackBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIMurkelAttackBehavior::Bor_AIMurkelAttackBehavior()
    : m_groundAIComponent(nullptr), m_squadMember(nullptr), m_pushFactor(1.f), m_detect(nullptr), m_backDetect(nullptr),
      m_fall(nullptr), m_giveUp(nullptr), m_outOfRange(nullptr), m_attack(nullptr), m_travelAttack(nullptr),
      m_targetActor(nullptr), m_targetOnLeft(false), m_targetDistance(0.f), m_blockedSide(0), m_attackTimer(0.f),
      m_useTravelAttack(true), m_avoidTimer(0.f), m_pushed(false), m_moveRangeIndex(-1), m_facingLeft(false),
      m_pageExitSender(), m_attackCount(0) {}

// A template of another class, or none, is replaced by one shared set of defaults, so the result
// is never null.
const Bor_AIMurkelAttackBehavior_Template* Bor_AIMurkelAttackBehavior::getMurkelTemplate() const {
    static const Bor_AIMurkelAttackBehavior_Template s_defaults;
    const Bor_AIMurkelAttackBehavior_Template* tpl = DynamicCast<Bor_AIMurkelAttackBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIMurkelAttackBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    m_detect = createAiAction(tpl->m_detect);
    m_backDetect = createAiAction(tpl->m_backDetect);
    m_fall = createAiAction(tpl->m_fall);
    m_giveUp = createAiAction(tpl->m_giveUp);
    m_outOfRange = createAiAction(tpl->m_outOfRange);
    m_attack = createAiAction(tpl->m_attack);
    m_travelAttack = createAiAction(tpl->m_travelAttack);
    Bor_AIGroundBaseMovementAttackBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventTriggerChangePage::GetClassCRCStatic(), m_aiComponent);
    }
    m_groundAIComponent = DynamicCast<Bor_GroundAIComponent>(m_aiComponent);
    // A squad member that is already known is kept; the lookup runs only while there is none.
    if (!m_squadMember)
        m_squadMember = Bor_AIGroundSteps::squadMemberOf(m_actor);
}

Vec2d Bor_AIMurkelAttackBehavior::gravityDir() const {
    // Without an AI component, gravity points straight down, so the hole and slope probes still
    // have a direction to work with.
    return m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
}

bool Bor_AIMurkelAttackBehavior::moveWalksLeft() const {
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    // False also when m_move is not an AIWalkInDirAction, in which case markBlocked records side
    // 2.
    return walk && walk->isWalkingLeft();
}

PolyLine* Bor_AIMurkelAttackBehavior::stickedPolyline() const {
    return m_physComponent ? m_physComponent->getStickedPolyline() : nullptr;
}

bool Bor_AIMurkelAttackBehavior::isAttacking() const {
    return m_currentAction && (m_currentAction == m_attack || m_currentAction == m_travelAttack);
}

bool Bor_AIMurkelAttackBehavior::isBlocked() const {
    // Side 1 is left, 2 is right and 0 is none, as markBlocked writes them. Only a block on the
    // target's side counts: with side 1 stored, a target that has crossed to the right is no
    // longer blocked.
    return (m_targetOnLeft && m_blockedSide == 1) || (!m_targetOnLeft && m_blockedSide == 2);
}

int Bor_AIMurkelAttackBehavior::canBeInterrupted() const {
    // Having no current action answers 1, so the behaviour can then be interrupted.
    return m_currentAction && m_currentAction->IsClassCRC(Bor_AIPerformHitAction::GetClassCRCStatic()) ? 0 : 1;
}

void Bor_AIMurkelAttackBehavior::refreshTarget() {
    if (!m_targetActor || !m_actor)
        return;
    const Vec2d d = m_targetActor->get2DPos() - m_actor->get2DPos();
    // An offset of (-3, 4) gives left and a distance of 5. A target straight above or below, with
    // x 0, counts as right.
    m_targetOnLeft = d.x < 0.f;
    m_targetDistance = std::sqrt(d.sqrnorm());
}

// Records the way the walk action points, which is not the target's side while the enemy is
// back-pedalling.
void Bor_AIMurkelAttackBehavior::markBlocked() { m_blockedSide = moveWalksLeft() ? 1 : 2; }

void Bor_AIMurkelAttackBehavior::startIdle() {
    if (m_targetOnLeft != m_facingLeft) {
        // The new side is stored before the turn starts. When the turn ends, onActionFinishedUturn
        // calls startIdle again and finds the sides equal, so it idles; it turns once more only if
        // the target has crossed meanwhile.
        m_facingLeft = m_targetOnLeft;
        performUTurnImmediate();
    } else {
        setAction(m_idle, 0);
    }
}

void Bor_AIMurkelAttackBehavior::startFall() {
    // The recorded block belonged to the ground that has just been lost.
    m_blockedSide = 0;
    setAction(m_fall, 0);
}

void Bor_AIMurkelAttackBehavior::startDetect() {
    if (!m_detect || (m_groundAIComponent && m_groundAIComponent->getSkipDetection())) {
        startIdle();
        return;
    }
    // Without a back-detect action the plain one plays even for a target behind, and startIdle
    // makes the turn when it ends.
    setAction(m_backDetect && m_targetOnLeft != m_facingLeft ? m_backDetect : m_detect, 0);
}

void Bor_AIMurkelAttackBehavior::onActivate() {
    Bor_AIGroundBaseMovementAttackBehavior::onActivate();
    m_targetActor = nullptr;
    m_blockedSide = 0;
    m_pushed = false;
    m_avoidTimer = 0.f;
    Bor_AIGroundSteps::enableAvoidance(m_actor, true);
    m_targetActor = AIUtils::getActor(m_target);
    if (m_targetActor && m_actor) {
        refreshTarget();
        // m_facingLeft is this class's own record of the side faced, taken here from the flip;
        // later turns towards the target update it themselves.
        m_facingLeft = m_actor->isFlipped() != 0;
    }
    // A start in the air plays the fall in place of the detection, and its end leads to startIdle.
    // An enemy without a mover is treated as grounded.
    if (m_physComponent && !m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    // The full delay is loaded here, so the first attack has to wait for it too.
    m_attackTimer = getMurkelTemplate()->m_attackDelay;
    startDetect();
}

void Bor_AIMurkelAttackBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementAttackBehavior::onDeactivate();
    // onActivate resolves m_target, so a new target has to be given before each activation.
    m_target = ObjectRef();
    m_targetActor = nullptr;
    Bor_AIGroundSteps::enableAvoidance(m_actor, false);
    setAIAnimInput(m_animatedComponent, StringID(BackPedalingInputId), 0);
}

void Bor_AIMurkelAttackBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementAttackBehavior::onEvent(event);
    // The sender is only noted here. updateMove reads it, and update clears it when it ends, so
    // one event affects one update at most.
    if (Bor_EventTriggerChangePage* exit = DynamicCast<Bor_EventTriggerChangePage>(event))
        m_pageExitSender = exit->getSender();
}

void Bor_AIMurkelAttackBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    if (!m_animatedComponent)
        return;
    // Back-pedalling means that the walk action points away from the target's side.
    setAIAnimInput(m_animatedComponent, StringID(BackPedalingInputId), moveWalksLeft() != m_targetOnLeft ? 1u : 0u);
    // The cast lets the starting index of -1 go out as 0xFFFFFFFF.
    setAIAnimInput(m_animatedComponent, StringID(MoveRangeInputId), u32(m_moveRangeIndex));
}

void Bor_AIMurkelAttackBehavior::update(f32 dt) {
    // The pointer is resolved from the reference on each update, because the actor behind it may
    // have gone since the last one.
    m_targetActor = AIUtils::getActor(m_target);
    if (!AIUtils::isTargetStillValid(m_actor, m_targetActor)) {
        // An attack under way may play on without a valid target; in any other action the
        // behaviour reports its end.
        if (isAttacking())
            Bor_AIGroundBaseMovementAttackBehavior::update(dt);
        else if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        m_pageExitSender = ObjectRef();
        return;
    }
    refreshTarget();
    // Worked out here but applied only in the branches below, so time spent detecting, falling or
    // turning does not bring the attack nearer. The clamp serves the tests for exactly 0: 0.05
    // less a dt of 0.1 gives 0, not -0.05.
    const f32 lowered = m_attackTimer - dt > 0.f ? m_attackTimer - dt : 0.f;
    if (m_currentAction && m_currentAction == m_idle) {
        if (m_targetOnLeft != m_facingLeft) {
            m_facingLeft = m_targetOnLeft;
            performUTurnImmediate();
        } else {
            m_attackTimer = lowered;
            updateIdle(dt);
        }
    } else if (m_currentAction && m_currentAction == m_move) {
        // A turn takes up the whole step: neither the attack timer nor the ground checks advance
        // in that frame.
        if (m_targetOnLeft != m_facingLeft) {
            m_facingLeft = m_targetOnLeft;
            performUTurnImmediate();
        } else {
            m_attackTimer = lowered;
            updateMove(dt);
        }
    } else if (isAttacking()) {
        m_attackTimer = lowered;
    }
    Bor_AIGroundBaseMovementAttackBehavior::update(dt);
    m_pageExitSender = ObjectRef();
}

void Bor_AIMurkelAttackBehavior::updateIdle(f32 dt) {
    PolyLine* polyline = stickedPolyline();
    // A missing polyline means airborne only if there is a mover to report it.
    if (m_physComponent && !polyline) {
        startFall();
        return;
    }
    if (checkGiveUpRange())
        return;
    // Without a mover there is no ground to test.
    if (polyline)
        checkBlocked(polyline);
    m_avoidTimer += dt;
    // Avoidance comes before the two exits below, so an out-of-range reaction or an attack
    // replaces the idle or walk it has set.
    avoidOtherActors();
    if (checkOutOfRange())
        return;
    if (m_attackTimer != 0.f)
        return;
    chooseAndStartAttack();
}

void Bor_AIMurkelAttackBehavior::updateMove(f32 dt) {
    PolyLine* polyline = stickedPolyline();
    if (m_physComponent && !polyline) {
        startFall();
        return;
    }
    if (checkPageExitAhead() || checkGiveUpRange())
        return;
    if (polyline) {
        // The checks stop at the first that is true, so the stuck clock advances only in frames
        // without a wall, hole or bad slope. Each records the blocked side before startIdle halts
        // the walk, which keeps avoidOtherActors from setting off again towards the target.
        if (checkBlockingObstacle() || checkHole(polyline) || checkSlope(polyline) || checkStuck(dt)) {
            startIdle();
            return;
        }
    }
    m_avoidTimer += dt;
    avoidOtherActors();
    if (checkOutOfRange())
        return;
    if (m_attackTimer == 0.f)
        chooseAndStartAttack();
}

bool Bor_AIMurkelAttackBehavior::checkPageExitAhead() {
    const Actor* exit = AIUtils::getActor(m_pageExitSender);
    if (!exit || !m_actor)
        return false;
    const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
    // An exit level with the actor, with a dot of 0, does not count as ahead.
    if (!((exit->get2DPos() - m_actor->get2DPos()).dot(look) > 0.f))
        return false;
    if (m_attackTimer == 0.f) {
        // Refilling the timer here also limits the turning: until it has run down, another exit
        // event leads to startIdle instead.
        m_attackTimer = getMovementTemplate()->m_uturnDelay;
        performUTurnImmediate();
    } else {
        startIdle();
    }
    return true;
}

void Bor_AIMurkelAttackBehavior::onFinishedGiveUp() {
    // Reached when the give-up action ends, or directly from checkGiveUpRange if that slot is
    // empty.
    performUTurnImmediate();
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

bool Bor_AIMurkelAttackBehavior::checkGiveUpRange() {
    // A target at exactly the give-up range is still pursued.
    if (m_targetDistance <= getMurkelTemplate()->m_giveUpRange)
        return false;
    if (m_giveUp)
        setAction(m_giveUp, 0);
    else
        onFinishedGiveUp();
    return true;
}

bool Bor_AIMurkelAttackBehavior::holeTowardsTarget(PolyLine* polyline, f32 distance) const {
    if (!m_physComponent || !m_actor || !polyline)
        return false;
    // The call needs somewhere to write the depth; only the yes or no is used. A missing mover,
    // actor or polyline was already answered as no hole.
    f32 depth = 0.f;
    return AIUtils::hasHoleInFront(m_actor, m_targetOnLeft, polyline, m_physComponent->getStickedEdgeIndex(), distance,
                                   m_physComponent->getRadius(), gravityDir(), depth) != 0;
}

bool Bor_AIMurkelAttackBehavior::slopeInvalid(PolyLine* polyline) const {
    if (!m_physComponent || !m_actor || !polyline)
        return false;
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    // The slope is measured on the side the walk action points to, whereas holeTowardsTarget
    // probes the target's side.
    const f32 angle = AIUtils::getSlopeAngle(m_actor->get2DPos(), polyline, m_physComponent->getStickedEdgeIndex(),
                                             moveWalksLeft(), tpl->m_slopeCheckDistance, gravityDir(), nullptr);
    return !Bor_AIGroundSteps::isValidSlope(angle, tpl->m_maxSlopeUp, tpl->m_maxSlopeDown);
}

void Bor_AIMurkelAttackBehavior::checkBlocked(PolyLine* polyline) {
    // While idling one reason is enough, since each of them writes the same m_blockedSide; the
    // wall is looked for only when hole and slope have found nothing.
    if (holeTowardsTarget(polyline, getMovementTemplate()->m_holeDetectDistance) || slopeInvalid(polyline))
        markBlocked();
    else
        checkBlockingObstacle();
}

bool Bor_AIMurkelAttackBehavior::checkBlockingObstacle() {
    // The call fills these three, but only its result matters here.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    const SCollidableContact* contact = nullptr;
    if (!Bor_AIGroundSteps::findFacingWall(m_actor, m_physComponent, polyline, edge, contact))
        return false;
    markBlocked();
    return true;
}

bool Bor_AIMurkelAttackBehavior::checkHole(PolyLine* polyline) {
    if (!holeTowardsTarget(polyline, getMovementTemplate()->m_holeDetectDistance))
        return false;
    markBlocked();
    return true;
}

bool Bor_AIMurkelAttackBehavior::checkSlope(PolyLine* polyline) {
    if (!slopeInvalid(polyline))
        return false;
    markBlocked();
    return true;
}

bool Bor_AIMurkelAttackBehavior::checkStuck(f32 dt) {
    if (!m_physComponent)
        return false;
    // The mover's averaged speed along the ground, not this frame's.
    if (std::fabs(m_physComponent->getWorldSpeedAverageH()) >= StuckSpeed) {
        m_stuckTimer = 0.f;
        return false;
    }
    // Slow frames add up until m_stuckDelay, and a single frame at StuckSpeed or more starts the
    // count again. With a delay of 0.5 and a dt of 0.2, the third slow frame reaches 0.6 and marks
    // the side as blocked.
    m_stuckTimer += dt;
    if (m_stuckTimer < getMovementTemplate()->m_stuckDelay)
        return false;
    markBlocked();
    return true;
}

bool Bor_AIMurkelAttackBehavior::checkOutOfRange() {
    // With an empty slot no target counts as out of reach, so the attack timer goes on deciding.
    if (!m_outOfRange || !m_actor || !m_targetActor)
        return false;
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    if (!Bor_AIGroundSteps::isOutOfReach(m_targetActor->get2DPos() - m_actor->get2DPos(), m_targetDistance,
                                         tpl->m_outOfRangeDistance, tpl->m_outOfRangeAngle))
        return false;
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    setAction(m_outOfRange, 0);
    return true;
}

void Bor_AIMurkelAttackBehavior::avoidOtherActors() {
    // Unlike the ground attack, a walker blocked towards its target keeps
    // its side-step as it is.
    if (isBlocked() || !m_squadMember)
        return;
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    // The walk action, the current action and the target's side are gathered into one input for
    // avoidNeighbors, whose decision then picks between idle and move.
    const Bor_AIGroundSteps::SquadInput in =
        Bor_AIGroundSteps::squadInput(m_squadMember, m_targetOnLeft, m_move, m_currentAction, m_pushFactor,
                                      tpl->m_pushedMoveDelay, tpl->m_moveStopDelay);
    const Bor_AIGroundSteps::SquadResult r = Bor_AIGroundSteps::avoidNeighbors(in, m_avoidTimer, m_pushed);
    setAction(Bor_AIGroundSteps::decidedAction(r.decision, m_idle, m_move), 0);
    // m_moveRangeIndex is the value that updateAnimInputs passes on to the animation.
    Bor_AIGroundSteps::applyMoveRanges(tpl->m_moveRanges.data(), tpl->m_moveRanges.size(), r.offset, in.walk,
                                       m_moveRangeIndex);
}

void Bor_AIMurkelAttackBehavior::chooseAndStartAttack() {
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    // A block on either side rules out the travel attack, even if the target has since crossed to
    // the other side.
    m_useTravelAttack = m_blockedSide != 1 && m_blockedSide != 2;
    // A polyline can only come from m_physComponent, so the block below may use that pointer
    // without a test.
    if (PolyLine* polyline = stickedPolyline()) {
        if (holeTowardsTarget(polyline, tpl->m_travelAttackCheckDistance)) {
            m_useTravelAttack = false;
        } else {
            f32 height = 0.f;
            if (AIUtils::hasWallInFront(m_actor, m_targetOnLeft, polyline, m_physComponent->getStickedEdgeIndex(),
                                        tpl->m_travelAttackCheckDistance, m_physComponent->getRadius(), gravityDir(),
                                        height, nullptr, nullptr)) {
                // The utility answers the height squared; the limit is a
                // distance.
                height = height > 0.f ? std::sqrt(height) : 0.f;
                // Taking the root first matters: a squared height of 2.25 is a wall of 1.5, which
                // a limit of 2 allows, while 2.25 itself would exceed it.
                if (height > tpl->m_maxClimbHeight)
                    m_useTravelAttack = false;
            }
        }
    }
    startAttack();
}

void Bor_AIMurkelAttackBehavior::startAttack() {
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    m_stuckTimer = 0.f;
    // chooseAndStartAttack has already used the block, so it is dropped here and the ground is
    // judged afresh after the attack.
    m_blockedSide = 0;
    // The two attacks do not stand in for each other: an empty slot means no attack this time.
    AIAction* attack = m_useTravelAttack ? m_travelAttack : m_attack;
    if (!attack) {
        // The data left this attack out: idle and wait for the next turn.
        m_attackTimer = tpl->m_attackDelay;
        startIdle();
        return;
    }
    // The travel attack is given the target whenever it can take one; the other attack only if the
    // template asks for it.
    if (m_useTravelAttack || tpl->m_setAttackTarget)
        if (AIPerformHitAction* hit = DynamicCast<AIPerformHitAction>(attack))
            hit->setTarget(m_target);
    setAction(attack, 0);
    ++m_attackCount;
}

void Bor_AIMurkelAttackBehavior::onActionFinished() {
    // Kept before the base call, which may change m_currentAction, because the branches below ask
    // which action has ended.
    AIAction* ended = m_currentAction;
    Bor_AIGroundBaseMovementAttackBehavior::onActionFinished();
    // Also keeps an empty slot from matching, as null would equal null in the comparisons below.
    if (!ended)
        return;
    const Bor_AIMurkelAttackBehavior_Template* tpl = getMurkelTemplate();
    if (ended == m_attack || ended == m_travelAttack) {
        // The delay runs from the end of the attack, whatever was left on the timer.
        m_attackTimer = tpl->m_attackDelay;
        startIdle();
    } else if (ended == m_detect || ended == m_fall) {
        startIdle();
    } else if (ended == m_giveUp) {
        onFinishedGiveUp();
    } else if (ended == m_outOfRange) {
        // Still out of reach: the reaction plays again from its start.
        if (checkOutOfRange())
            setAction(m_outOfRange, 1);
        else
            startIdle();
    } else if (ended == m_backDetect) {
        // The recorded side and the actor's flip change together, so the idle step does not see a
        // mismatch and ask for a second turn.
        m_facingLeft = m_targetOnLeft;
        if (m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        setAction(m_idle, 0);
    }
}

void Bor_AIMurkelAttackBehavior::onActionFinishedUturn() {
    Bor_AIGroundBaseMovementAttackBehavior::onActionFinishedUturn();
    // Goes through startIdle rather than setting the idle action, so a target that crossed during
    // the turn causes another one.
    startIdle();
}

} // namespace ZOK
