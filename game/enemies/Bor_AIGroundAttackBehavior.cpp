/*
 * Fights one target on the ground: it detects, walks or idles, picks an attack by area and delay,
 * and gives up when the target is too far or the way is blocked. Each update refreshes the
 * target's side and distance, runs the idle or move step, then lets the base class advance the
 * current action. Choosing and starting an attack are separate: getBestAttack records an entry and
 * asks the fight manager, and a Bor_EventAttackGranted reaching onEvent starts it. The steps share
 * the target's side, the facing and the blocked side, which decide between turning, idling and
 * giving up.
 */
#include "game/enemies/Bor_AIGroundAttackBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_FightManager.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AIGroundAttackBehavior_Template::AttackData::~AttackData() { delete m_action; }

// The action is owned, so the source must let go of it, or both destructors would delete the same
// one when entries are moved about in their container.
Bor_AIGroundAttackBehavior_Template::AttackData::AttackData(AttackData&& o) noexcept
    : m_area(o.m_area), m_delay(o.m_delay), m_action(o.m_action) {
    o.m_action = nullptr;
}

Bor_AIGroundAttackBehavior_Template::AttackData&
Bor_AIGroundAttackBehavior_Template::AttackData::operator=(AttackData&& o) noexcept {
    // Without the self check, the entry would delete the very action it is about to keep.
    if (this != &o) {
        delete m_action;
        m_area = o.m_area;
        m_delay = o.m_delay;
        m_action = o.m_action;
        o.m_action = nullptr;
    }
    return *this;
}

void Bor_AIGroundAttackBehavior_Template::AttackData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Only the area sits in a group of its own. When the group does not open, the area keeps its
    // values, and the delay and action are still serialized.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_area.m_min);
        serializer->Serialize(nullptr, m_area.m_max);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_delay);
    AIAction_Template::SerializeMember(serializer, m_action, flags);
}

// The attacks' actions are not deleted here, because each AttackData deletes its own.
Bor_AIGroundAttackBehavior_Template::~Bor_AIGroundAttackBehavior_Template() {
    delete m_detect;
    delete m_backDetect;
    delete m_jump;
    delete m_fall;
    delete m_giveUp;
    delete m_outOfRange;
}

// The fields carry no names, so the order of these calls is what identifies them: base fields
// first, then the six actions, the attack list and the limits. A new field must go where the data
// has it.
void Bor_AIGroundAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementAttackBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_detect, flags);
    AIAction_Template::SerializeMember(serializer, m_backDetect, flags);
    AIAction_Template::SerializeMember(serializer, m_jump, flags);
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_giveUp, flags);
    AIAction_Template::SerializeMember(serializer, m_outOfRange, flags);
    serializer->Serialize(nullptr, m_attacks, flags);
    serializer->Serialize(nullptr, m_slopeCheckDistance);
    serializer->Serialize(nullptr, m_maxSlopeUp);
    serializer->Serialize(nullptr, m_maxSlopeDown);
    serializer->Serialize(nullptr, m_giveUpRange);
    serializer->Serialize(nullptr, m_pushedMoveDelay);
    serializer->Serialize(nullptr, m_moveStopDelay);
    serializer->Serialize(nullptr, m_moveRanges, flags);
    serializer->Serialize(nullptr, m_faceTarget);
    serializer->Serialize(nullptr, m_outOfRangeAngle);
    serializer->Serialize(nullptr, m_outOfRangeDistance);
}

AIBehavior* Bor_AIGroundAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGroundAttackBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGroundAttackBehavior::Bor_AIGroundAttackBehavior()
    : m_groundAIComponent(nullptr), m_squadMember(nullptr), m_pushFactor(1.f), m_detect(nullptr), m_backDetect(nullptr),
      m_jump(nullptr), m_fall(nullptr), m_giveUp(nullptr), m_outOfRange(nullptr), m_targetActor(nullptr),
      m_targetOnLeft(false), m_targetDistance(0.f), m_facingLeft(false), m_timeSinceAttack(0.f), m_chosenAttack(-1),
      m_blockedSide(0), m_avoidTimer(0.f), m_pushed(false), m_moveRangeIndex(-1), m_savedFlip(false), m_grantCount(0) {}

const Bor_AIGroundAttackBehavior_Template* Bor_AIGroundAttackBehavior::getAttackTemplate() const {
    // A missing or different template gives shared defaults, so callers can use the result without
    // a null test.
    static const Bor_AIGroundAttackBehavior_Template s_defaults;
    const Bor_AIGroundAttackBehavior_Template* tpl = DynamicCast<Bor_AIGroundAttackBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundAttackBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    m_detect = createAiAction(tpl->m_detect);
    m_backDetect = createAiAction(tpl->m_backDetect);
    m_jump = createAiAction(tpl->m_jump);
    m_fall = createAiAction(tpl->m_fall);
    m_giveUp = createAiAction(tpl->m_giveUp);
    m_outOfRange = createAiAction(tpl->m_outOfRange);
    // One slot per entry, so that entry i and action i stay paired.
    m_attackActions.clear();
    for (u32 i = 0; i < tpl->m_attacks.size(); ++i)
        m_attackActions.push_back(createAiAction(tpl->m_attacks[i].m_action));
    Bor_AIGroundBaseMovementAttackBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), m_aiComponent);
    // The cast gives null for a mind of another kind, and startDetect then skips detection.
    m_groundAIComponent = DynamicCast<Bor_GroundAIComponent>(m_aiComponent);
    if (!m_squadMember)
        m_squadMember = Bor_AIGroundSteps::squadMemberOf(m_actor);
}

Vec2d Bor_AIGroundAttackBehavior::gravityDir() const {
    return m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
}

bool Bor_AIGroundAttackBehavior::moveWalksLeft() const {
    // Without a walk action this answers false, which the callers take as walking right.
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    return walk && walk->isWalkingLeft();
}

bool Bor_AIGroundAttackBehavior::isPerformingHit() const {
    return m_currentAction && m_currentAction->IsClassCRC(Bor_AIPerformHitAction::GetClassCRCStatic());
}

// Only a hit in progress refuses interruption.
int Bor_AIGroundAttackBehavior::canBeInterrupted() const { return isPerformingHit() ? 0 : 1; }

void Bor_AIGroundAttackBehavior::HACK_setMurkelifyAction() {
    // The search runs from the last slot down, so the last attack that has an action is used, with
    // no request, delay or area test. When no slot has one, the current action stays.
    for (u32 i = m_attackActions.size(); i > 0; --i)
        if (m_attackActions[i - 1]) {
            setAction(m_attackActions[i - 1], 0);
            return;
        }
}

void Bor_AIGroundAttackBehavior::refreshTarget() {
    if (!m_targetActor || !m_actor)
        return;
    // A target at (-3, 4) from the actor is on the left at distance 5. A target straight above or
    // below counts as on the right.
    const Vec2d d = m_targetActor->get2DPos() - m_actor->get2DPos();
    m_targetOnLeft = d.x < 0.f;
    m_targetDistance = std::sqrt(d.x * d.x + d.y * d.y);
}

void Bor_AIGroundAttackBehavior::onActivate() {
    Bor_AIGroundBaseMovementAttackBehavior::onActivate();
    m_targetActor = nullptr;
    m_chosenAttack = -1;
    m_timeSinceAttack = 0.f;
    m_blockedSide = 0;
    m_pushed = false;
    m_avoidTimer = 0.f;
    Bor_AIGroundSteps::enableAvoidance(m_actor, true);
    // The flip is saved before the first update, since a template that faces the target puts this
    // value back at the start of each update.
    m_savedFlip = m_actor && m_actor->isFlipped();
    m_targetActor = AIUtils::getActor(m_target);
    if (m_targetActor) {
        refreshTarget();
        m_facingLeft = m_actor->isFlipped() != 0;
    }
    // A mover attached to no polyline is in the air, so it has to land before it detects. Without
    // a mover there is no fall to wait for.
    if (m_physComponent && !m_physComponent->getStickedPolyline())
        startFall();
    else
        startDetect();
}

void Bor_AIGroundAttackBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementAttackBehavior::onDeactivate();
    m_target = ObjectRef();
    m_targetActor = nullptr;
    Bor_AIGroundSteps::enableAvoidance(m_actor, false);
    // The input is cleared here so that back-pedalling does not stay set for whatever runs next.
    setAIAnimInput(m_animatedComponent, StringID(BackPedalingInputId), 0);
    m_timeSinceAttack = 0.f;
    m_chosenAttack = -1;
}

void Bor_AIGroundAttackBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementAttackBehavior::onEvent(event);
    if (Bor_EventAttackGranted* granted = DynamicCast<Bor_EventAttackGranted>(event)) {
        // A grant is turned down during a U-turn or while the target is behind, as the hit would
        // start facing the wrong way. The null test on the U-turn keeps a missing one from
        // matching a missing current action.
        if ((m_uturn && m_currentAction == m_uturn) || m_targetOnLeft != m_facingLeft)
            return;
        granted->m_accepted = 1;
        startAttack();
    }
}

void Bor_AIGroundAttackBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    if (!m_animatedComponent)
        return;
    // Walking away from the target's side while facing it is back-pedalling: with the target on
    // the left and the walk to the right, the input is 1.
    setAIAnimInput(m_animatedComponent, StringID(BackPedalingInputId), moveWalksLeft() != m_targetOnLeft ? 1u : 0u);
    setAIAnimInput(m_animatedComponent, StringID(MoveRangeInputId), u32(m_moveRangeIndex));
}

void Bor_AIGroundAttackBehavior::startAttack() {
    if (m_chosenAttack < 0 || u32(m_chosenAttack) >= m_attackActions.size() || !m_attackActions[m_chosenAttack])
        return;
    AIAction* attack = m_attackActions[m_chosenAttack];
    // The delay counts from the start of an attack, not its end, since update keeps adding time
    // during the hit. With a delay of 2 seconds, a hit lasting 1.5 leaves half a second to wait.
    m_timeSinceAttack = 0.f;
    m_avoidTimer = 0.f;
    if (m_actor)
        m_actor->setFlipped(m_targetOnLeft ? 1 : 0);
    // The target is handed over before setAction, so the hit already has it when it becomes
    // current.
    if (AIPerformHitAction* hit = DynamicCast<AIPerformHitAction>(attack))
        hit->setTarget(m_target);
    setAction(attack, 0);
    ++m_grantCount;
}

void Bor_AIGroundAttackBehavior::startDetect() {
    if (m_detect && m_groundAIComponent && !m_groundAIComponent->getSkipDetection()) {
        // The back version plays only when it exists and the target is behind; otherwise the
        // normal detection serves both sides.
        setAction(m_backDetect && m_targetOnLeft != m_facingLeft ? m_backDetect : m_detect, 0);
        return;
    }
    faceTarget();
}

// Without a fall action the walker idles through the fall: the idle step
// falls again each frame until it has landed, then fights on (the empty
// slot made current would leave it with no action for good).
void Bor_AIGroundAttackBehavior::startFall() {
    m_blockedSide = 0;
    setAction(m_fall ? m_fall : m_idle, 0);
}

void Bor_AIGroundAttackBehavior::faceTarget() {
    if (m_targetOnLeft != m_facingLeft) {
        // The facing is updated before the turn, not after it. When the turn ends,
        // onActionFinishedUturn calls this method again, finds both sides equal and goes to idle
        // instead of turning once more.
        m_facingLeft = m_targetOnLeft;
        performUTurnImmediate();
    } else {
        setAction(m_idle, 0);
    }
}

// The side stored is the one walked towards, 1 for left and 2 for right; 0 elsewhere means not
// blocked.
void Bor_AIGroundAttackBehavior::markBlocked() { m_blockedSide = moveWalksLeft() ? 1 : 2; }

void Bor_AIGroundAttackBehavior::update(f32 dt) {
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    // A choice lasts only until the next update, so a grant cannot start an entry picked from an
    // older target position.
    m_chosenAttack = -1;
    const bool hitting = isPerformingHit();
    m_targetActor = AIUtils::getActor(m_target);
    if (!AIUtils::isTargetStillValid(m_actor, m_targetActor)) {
        // When the target is lost, a hit already under way is still advanced to its end; in other
        // actions the behaviour finishes at once.
        if (hitting) {
            Bor_AIGroundBaseMovementAttackBehavior::update(dt);
        } else if (m_aiComponent) {
            m_aiComponent->onBehaviorFinished();
        }
        return;
    }
    // The flip saved at the end of the last update is put back first, so that the steps and the
    // base update work with their own flip and not with the one forced towards the target.
    if (tpl->m_faceTarget && m_actor)
        m_actor->setFlipped(m_savedFlip ? 1 : 0);
    m_timeSinceAttack += dt;
    refreshTarget();
    if (m_currentAction && m_currentAction == m_idle) {
        // A change of side comes before the rest of the step: the walker turns this frame and
        // tests neither ground nor attacks until it faces the target.
        if (m_targetOnLeft != m_facingLeft)
            performUTurnImmediate();
        else
            updateIdle(dt);
        m_facingLeft = m_targetOnLeft;
    } else if (m_currentAction && m_currentAction == m_move) {
        if (m_targetOnLeft != m_facingLeft)
            performUTurnImmediate();
        else
            updateMove(dt);
        m_facingLeft = m_targetOnLeft;
    }
    // The base update runs after the step, so it advances the action the step has just set.
    Bor_AIGroundBaseMovementAttackBehavior::update(dt);
    if (m_targetActor && tpl->m_faceTarget && m_actor) {
        // The flip must be saved before it is overwritten, or the next update would put back the
        // forced one.
        m_savedFlip = m_actor->isFlipped() != 0;
        m_actor->setFlipped(m_targetOnLeft ? 1 : 0);
    }
}

void Bor_AIGroundAttackBehavior::updateIdle(f32 dt) {
    if (m_physComponent && !m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    // Each check that answers true has already set an action or finished the behaviour. The step
    // must stop there, or the avoidance below would replace that action.
    if (checkGiveUpRange() || checkBlocked())
        return;
    m_avoidTimer += dt;
    avoidOtherActors();
    // Being out of range matters only when no attack fits, so a reachable target is attacked
    // first.
    if (!getBestAttack())
        checkOutOfRange();
}

void Bor_AIGroundAttackBehavior::updateMove(f32 dt) {
    PolyLine* polyline = m_physComponent ? m_physComponent->getStickedPolyline() : nullptr;
    if (m_physComponent && !polyline) {
        startFall();
        return;
    }
    if (checkGiveUpRange())
        return;
    // Without a mover there is no ground to test.
    if (polyline && (checkBlockingObstacle() || checkHole(polyline) || checkSlope(polyline) || checkStuck(dt)))
        return;
    m_avoidTimer += dt;
    avoidOtherActors();
    if (!getBestAttack())
        checkOutOfRange();
}

void Bor_AIGroundAttackBehavior::onFinishedGiveUp() {
    // The walker turns round before it reports the end, both when there is no give-up action and
    // after that action has played.
    performUTurnImmediate();
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

bool Bor_AIGroundAttackBehavior::checkGiveUpRange() {
    // A target exactly at the range is still fought. With a give-up action the behaviour ends only
    // once that action has finished, through onActionFinished.
    if (m_targetDistance <= getAttackTemplate()->m_giveUpRange)
        return false;
    if (m_giveUp)
        setAction(m_giveUp, 0);
    else
        onFinishedGiveUp();
    return true;
}

bool Bor_AIGroundAttackBehavior::checkBlocked() {
    // The mark counts only while the target is on the blocked side. If the walker was stopped
    // going left and the target crosses to the right, the fight goes on; a jump or a fall clears
    // the mark.
    if (!((m_targetOnLeft && m_blockedSide == 1) || (!m_targetOnLeft && m_blockedSide == 2)))
        return false;
    if (m_giveUp)
        setAction(m_giveUp, 0);
    else
        onFinishedGiveUp();
    return true;
}

bool Bor_AIGroundAttackBehavior::getBestAttack() {
    if (!m_actor || !m_targetActor)
        return false;
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    const Vec2d rel = m_targetActor->get2DPos() - m_actor->get2DPos();
    // The list order is the priority: the first entry that passes its delay, area and hit tests
    // wins, even if a later one would fit too.
    for (u32 i = 0; i < tpl->m_attacks.size() && i < m_attackActions.size(); ++i) {
        const Bor_AIGroundAttackBehavior_Template::AttackData& entry = tpl->m_attacks[i];
        // An entry without an action is never chosen.
        if (!m_attackActions[i] || !(m_timeSinceAttack > entry.m_delay))
            continue;
        f32 minX = entry.m_area.m_min.x, maxX = entry.m_area.m_max.x;
        // Areas are written for a target on the right and mirrored for the left. An area from x 1
        // to 3 becomes -3 to -1, so a target at x -2 is inside. The vertical range stays as it is.
        if (!(rel.x > 0.f)) {
            minX = -entry.m_area.m_max.x;
            maxX = -entry.m_area.m_min.x;
        }
        if (rel.x < minX || rel.x > maxX || rel.y < entry.m_area.m_min.y || rel.y > entry.m_area.m_max.y)
            continue;
        // The extra validity test applies to Bor_AIPerformHitAction alone; an attack of another
        // kind needs only its delay and area.
        const Bor_AIPerformHitAction* hit = DynamicCast<Bor_AIPerformHitAction>(m_attackActions[i]);
        if (hit && !hit->isValid(m_actor, m_targetActor))
            continue;
        // The index is stored before the request, so a grant delivered during that call already
        // finds the entry to start.
        m_chosenAttack = i32(i);
        // Levels without fights run without the manager.
        if (Bor_FightManager* fights = Bor_FightManager::instance())
            fights->requestAttack(ActorRef(m_actor->getRef()), ActorRef(m_target), ObjectRef());
        return true;
    }
    return false;
}

bool Bor_AIGroundAttackBehavior::checkOutOfRange() {
    if (!m_outOfRange || !m_actor || !m_targetActor)
        return false;
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    if (!Bor_AIGroundSteps::isOutOfReach(m_targetActor->get2DPos() - m_actor->get2DPos(), m_targetDistance,
                                         tpl->m_outOfRangeDistance, tpl->m_outOfRangeAngle))
        return false;
    // onActionFinished comes here while this same action is still current, so the animation time
    // is reset to play it again from the start.
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    setAction(m_outOfRange, 0);
    return true;
}

bool Bor_AIGroundAttackBehavior::checkBlockingObstacle() {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    const SCollidableContact* contact = nullptr;
    if (!Bor_AIGroundSteps::findFacingWall(m_actor, m_physComponent, polyline, edge, contact))
        return false;
    return checkBlockingPolyline(polyline, edge, contact->m_edgeIndex, contact->m_contactPoint);
}

bool Bor_AIGroundAttackBehavior::checkBlockingPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                                       const Vec2d& position) {
    if (!polyline || !edge)
        return false;
    f32 height = 0.f;
    AIUtils::hasWallInFront(position, edge->getVector().y < 0.f ? 1 : 0, polyline, edgeIndex, 0.5f, 5.f, height, 0);
    // A wall is jumped only when its height is above 0 and below the climb limit. With a limit of
    // 1.5, a height of 1 is jumped and one of 1.5 blocks.
    if (height > 0.f && height < getMovementTemplate()->m_maxClimbHeight && m_jump) {
        m_blockedSide = 0;
        setAction(m_jump, 0);
    } else {
        // After the mark, faceTarget leads to idle when the target is ahead, and the next idle
        // step finds the mark in checkBlocked and gives up.
        markBlocked();
        faceTarget();
    }
    return true;
}

bool Bor_AIGroundAttackBehavior::checkHole(PolyLine* polyline) {
    if (!m_physComponent || !m_actor)
        return false;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    f32 depth = 0.f;
    if (!AIUtils::hasHoleInFront(m_actor, m_targetOnLeft, polyline, m_physComponent->getStickedEdgeIndex(),
                                 tpl->m_holeDetectDistance, m_physComponent->getRadius(), gravityDir(), depth))
        return false;
    // The utility answers the depth squared; the limit is a distance.
    depth = depth > 0.f ? std::sqrt(depth) : 0.f;
    // With a limit of 4, a squared depth of 9 gives 3 and the walker jumps; compared unconverted,
    // 9 would have stopped it. A depth equal to the limit blocks.
    if (depth < tpl->m_maxDropDepth && m_jump) {
        m_blockedSide = 0;
        setAction(m_jump, 0);
    } else {
        markBlocked();
        faceTarget();
    }
    return true;
}

bool Bor_AIGroundAttackBehavior::checkSlope(PolyLine* polyline) {
    if (!m_physComponent || !m_actor)
        return false;
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    const f32 angle = AIUtils::getSlopeAngle(m_actor->get2DPos(), polyline, m_physComponent->getStickedEdgeIndex(),
                                             moveWalksLeft(), tpl->m_slopeCheckDistance, gravityDir(), nullptr);
    const bool valid = Bor_AIGroundSteps::isValidSlope(angle, tpl->m_maxSlopeUp, tpl->m_maxSlopeDown);
    if (valid)
        return false;
    // A slope beyond the limits has no jump to fall back on, so it blocks the side directly.
    markBlocked();
    faceTarget();
    return true;
}

bool Bor_AIGroundAttackBehavior::checkStuck(f32 dt) {
    if (!m_physComponent)
        return false;
    // Only the speed along the ground counts, in either direction, so movement away from the
    // surface does not hide that the walker makes no headway.
    const f32 speed = std::fabs(m_physComponent->getSpeed().dot(m_physComponent->getGroundDir()));
    if (speed >= 0.1f) {
        m_stuckTimer = 0.f;
        return false;
    }
    // The slow time must be unbroken, as one frame at 0.1 or faster resets it. With a delay of 0.5
    // and frames of 0.25, the second slow frame in a row blocks the side.
    m_stuckTimer += dt;
    if (m_stuckTimer < getMovementTemplate()->m_stuckDelay)
        return false;
    markBlocked();
    faceTarget();
    return true;
}

void Bor_AIGroundAttackBehavior::avoidOtherActors() {
    // Without a squad member the current action is left alone.
    if (!m_squadMember)
        return;
    const Bor_AIGroundAttackBehavior_Template* tpl = getAttackTemplate();
    const Bor_AIGroundSteps::SquadInput in =
        Bor_AIGroundSteps::squadInput(m_squadMember, m_targetOnLeft, m_move, m_currentAction, m_pushFactor,
                                      tpl->m_pushedMoveDelay, tpl->m_moveStopDelay);
    const Bor_AIGroundSteps::SquadResult r = Bor_AIGroundSteps::avoidNeighbors(in, m_avoidTimer, m_pushed);
    // This is where the idle and move steps pass into each other: the squad decision picks which
    // of the two actions runs next. The attack and range checks come after it in both steps, so
    // they can still replace the choice.
    setAction(Bor_AIGroundSteps::decidedAction(r.decision, m_idle, m_move), 0);
    Bor_AIGroundSteps::applyMoveRanges(tpl->m_moveRanges.data(), tpl->m_moveRanges.size(), r.offset, in.walk,
                                       m_moveRangeIndex);
}

void Bor_AIGroundAttackBehavior::onActionFinished() {
    Bor_AIGroundBaseMovementAttackBehavior::onActionFinished();
    AIAction* current = m_currentAction;
    if (!current)
        return;
    if (current->IsClassCRC(Bor_AIPerformHitAction::GetClassCRCStatic())) {
        faceTarget();
    } else if (current == m_detect || current == m_fall) {
        faceTarget();
    } else if (current == m_jump) {
        // The stuck time and the blocked side belong to the ground before the jump; kept, they
        // could stop the walk that follows.
        m_stuckTimer = 0.f;
        m_blockedSide = 0;
        setAction(m_move, 0);
    } else if (current == m_giveUp) {
        onFinishedGiveUp();
    } else if (current == m_outOfRange) {
        // The action repeats for as long as the target stays out of reach, then the walker faces
        // the target and fights on.
        if (!checkOutOfRange())
            faceTarget();
    } else if (current == m_backDetect) {
        // Detection from behind ends with the actor turned round, so the flip is toggled here and
        // idle follows directly, without a U-turn.
        m_facingLeft = m_targetOnLeft;
        if (m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        setAction(m_idle, 0);
    }
}

void Bor_AIGroundAttackBehavior::onActionFinishedUturn() {
    Bor_AIGroundBaseMovementAttackBehavior::onActionFinishedUturn();
    faceTarget();
}

} // namespace ZOK
