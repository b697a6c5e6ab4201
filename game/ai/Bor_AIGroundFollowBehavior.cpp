/*
 * Makes a roaming walker follow a target actor: it keeps facing the target, makes way for squad
 * neighbours, and gives up when the target is lost or too far away. Activation plays the detect
 * action, whose end leads to idle; the idle and move steps then check the target first, refresh
 * its side, turn if needed and let the avoidance choose between idle and move. m_targetOnLeft is
 * shared by the turning, animation and avoidance code. Giving up ends in onBehaviorFinished,
 * either at once or after the give-up action.
 */
#include "game/ai/Bor_AIGroundFollowBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIGroundSharedSteps.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AIGroundFollowBehavior_Template::~Bor_AIGroundFollowBehavior_Template() {
    delete m_detect;
    delete m_giveUp;
}

// The roam's fields come first in the data, then these in the order of the calls.
void Bor_AIGroundFollowBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundRoamBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_detect, flags);
    AIAction_Template::SerializeMember(serializer, m_giveUp, flags);
    serializer->Serialize(nullptr, m_giveUpRange);
    serializer->Serialize(nullptr, m_pushedMoveDelay);
    serializer->Serialize(nullptr, m_moveStopDelay);
}

AIBehavior* Bor_AIGroundFollowBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGroundFollowBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGroundFollowBehavior::Bor_AIGroundFollowBehavior()
    : m_detect(nullptr), m_giveUp(nullptr), m_followTarget(), m_targetOnLeft(false), m_squadMember(nullptr),
      m_pushFactor(1.f), m_avoidTimer(0.f), m_pushed(false) {}

const Bor_AIGroundFollowBehavior_Template* Bor_AIGroundFollowBehavior::getFollowTemplate() const {
    static const Bor_AIGroundFollowBehavior_Template s_defaults;
    const Bor_AIGroundFollowBehavior_Template* tpl = DynamicCast<Bor_AIGroundFollowBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundFollowBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIGroundFollowBehavior_Template* tpl = getFollowTemplate();
    m_detect = createAiAction(tpl->m_detect);
    m_giveUp = createAiAction(tpl->m_giveUp);
    Bor_AIGroundRoamBehavior::onActorLoaded(type);
    // Set after the roam's load so that the load cannot overwrite it.
    m_canJumpHoles = true;
}

Bor_SquadMemberData* Bor_AIGroundFollowBehavior::squadMember() const {
    // Looked up each time: the actor's avoidance component registers after
    // the behaviours load and removes its record when the actor goes
    // inactive, so a pointer kept from loading would be missing or stale.
    return m_squadMember ? m_squadMember : Bor_AIGroundSteps::squadMemberOf(m_actor);
}

void Bor_AIGroundFollowBehavior::refreshTargetSide(const Actor* target) {
    // Without a target the last known side stays. A target at x 3 and an actor at x 5 give -2, so
    // left; an equal x counts as right.
    if (target && m_actor)
        m_targetOnLeft = target->get2DPos().x - m_actor->get2DPos().x < 0.f;
}

void Bor_AIGroundFollowBehavior::onActivate() {
    // The roam's start (idle delay, then startIdle with the side the target
    // had at the previous activation).
    Bor_AIGroundRoamBehavior::onActivate();
    m_pushed = false;
    m_avoidTimer = 0.f;
    Bor_AIGroundSteps::enableAvoidance(m_actor, true);
    // Done after the roam's start, which therefore still used the old side; the action set next
    // replaces the one that start chose.
    refreshTargetSide(AIUtils::getActor(m_followTarget));
    setAction(m_detect ? m_detect : m_idle, 0);
}

void Bor_AIGroundFollowBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    // The target is forgotten, so a new one must be set before the behaviour steps again, or
    // checkTarget gives up at once.
    m_followTarget = ObjectRef();
    Bor_AIGroundSteps::enableAvoidance(m_actor, false);
}

void Bor_AIGroundFollowBehavior::startIdle() {
    // A flipped actor faces left, so a mismatch means its back is to the target. The u-turn is
    // immediate here, without the uturnDelay of performUTurn.
    if (m_actor && m_targetOnLeft != (m_actor->isFlipped() != 0))
        performUTurnImmediate();
    else
        setAction(m_idle, 0);
}

void Bor_AIGroundFollowBehavior::updateAnimInputs() {
    Bor_AIGroundRoamBehavior::updateAnimInputs();
    if (!m_animatedComponent)
        return;
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    const bool walksLeft = walk && walk->isWalkingLeft();
    // The input is 1 when the walk direction and the target's side differ: walking right with the
    // target on the left is backpedalling. Without a walk action the direction counts as right.
    setAIAnimInput(m_animatedComponent, StringID(BackPedalingInputId), walksLeft != m_targetOnLeft ? 1u : 0u);
}

void Bor_AIGroundFollowBehavior::giveUp() {
    // With a give-up action the behaviour finishes only when that action ends, in
    // onActionFinished; without one it finishes now.
    if (m_giveUp)
        setAction(m_giveUp, 0);
    else if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

// Returns true when it gave up, and the caller must then stop its step, since the action may have
// changed or the behaviour ended. A false result also guarantees a target and an actor, so the
// callers use m_actor without a test.
bool Bor_AIGroundFollowBehavior::checkTarget(f32) {
    const Actor* target = AIUtils::getActor(m_followTarget);
    if (!target || !m_actor) {
        giveUp();
        return true;
    }
    const Vec2d d = target->get2DPos() - m_actor->get2DPos();
    const f32 range = getFollowTemplate()->m_giveUpRange;
    // Compares squares to avoid a root. With a range of 5, an offset of (3, 4) gives 25 > 25,
    // which is false, so a target exactly at the limit is still followed.
    if (d.x * d.x + d.y * d.y > range * range) {
        giveUp();
        return true;
    }
    return false;
}

void Bor_AIGroundFollowBehavior::updateIdle(f32 dt) {
    if (checkTarget(dt))
        return;
    refreshTargetSide(AIUtils::getActor(m_followTarget));
    if (m_targetOnLeft != (m_actor->isFlipped() != 0))
        performUTurnImmediate();
    m_avoidTimer += dt;
    avoidOtherActors();
}

bool Bor_AIGroundFollowBehavior::updateMove(f32 dt) {
    // Restarted each step, so that the roam's stuck test (which adds one
    // frame to it) fires only on a single frame of at least stuckDelay: a
    // follower pressed against a wall does not pause for being stuck.
    m_stuckTimer = 0.f;
    if (checkTarget(dt))
        return false;
    // A false result from the roam's step ends this one too, so the turn and the avoidance do not
    // override what it decided.
    if (!Bor_AIGroundRoamBehavior::updateMove(dt))
        return false;
    refreshTargetSide(AIUtils::getActor(m_followTarget));
    if (m_targetOnLeft != (m_actor->isFlipped() != 0))
        performUTurnImmediate();
    m_avoidTimer += dt;
    avoidOtherActors();
    return true;
}

void Bor_AIGroundFollowBehavior::avoidOtherActors() {
    Bor_SquadMemberData* member = squadMember();
    // An actor without a squad record keeps its current action.
    if (!member)
        return;
    const Bor_AIGroundFollowBehavior_Template* tpl = getFollowTemplate();
    const Bor_AIGroundSteps::SquadInput in = Bor_AIGroundSteps::squadInput(
        member, m_targetOnLeft, m_move, m_currentAction, m_pushFactor, tpl->m_pushedMoveDelay, tpl->m_moveStopDelay);
    // No speed table here: the walk keeps its speed.
    const Bor_AIGroundSteps::SquadResult r = Bor_AIGroundSteps::avoidNeighbors(in, m_avoidTimer, m_pushed);
    // The 0 asks for no restart, as this runs every step and often picks the action that is
    // already running.
    setAction(Bor_AIGroundSteps::decidedAction(r.decision, m_idle, m_move), 0);
}

void Bor_AIGroundFollowBehavior::onActionFinished() {
    AIAction* ended = m_currentAction;
    // The null tests keep an empty detect or give-up slot from matching when there is no current
    // action.
    if (ended && ended == m_detect) {
        setAction(m_idle, 0);
    } else if (ended && ended == m_giveUp) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
    } else {
        // Other actions, including the u-turn and the bounces, are left to the roam's handling.
        Bor_AIGroundRoamBehavior::onActionFinished();
    }
}

} // namespace ZOK
