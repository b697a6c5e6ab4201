/*
 * Drives a walking Skorbo through named states: idle, patrol, attack, turning walk, catching, fall
 * and crushed. Changes of state go through startState, which undoes what the old state set up
 * before starting the new one's action or animation. Each update refreshes the player target first
 * and then runs the current state's checks for ground, obstacles and attack, while the end of an
 * action leads back to idle or patrol. Events can break in from outside, by a landing enemy, a
 * crushing punch, an activation or a detach. Obstacles are looked for both along the polyline
 * underfoot and among the mover's contacts.
 */
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AISkorboWaiterBehavior_Template::~Bor_AISkorboWaiterBehavior_Template() {
    // Only this class's own five slots; the base destructor runs afterwards for the movement
    // template's.
    delete m_fall;
    delete m_attack;
    delete m_patrol;
    delete m_crushed;
    delete m_uturnWalk;
}

void Bor_AISkorboWaiterBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    // The stored order, not the members' declared one.
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_patrol, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    AIAction_Template::SerializeMember(serializer, m_crushed, flags);
    AIAction_Template::SerializeMember(serializer, m_uturnWalk, flags);
    // Uses the patrol template's helper, so a change to that nested box layout affects this
    // template as well.
    Bor_AISkorboPatrolBehavior_Template::serializeBox(serializer, m_targetBox);
    serializer->Serialize(nullptr, m_flamesFx);
    serializer->Serialize(nullptr, m_catchAnim);
    serializer->Serialize(nullptr, m_crushSpeed);
    serializer->Serialize(nullptr, m_targetDelay);
    serializer->Serialize(nullptr, m_brakeFactor);
}

AIBehavior* Bor_AISkorboWaiterBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AISkorboWaiterBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AISkorboWaiterBehavior::Bor_AISkorboWaiterBehavior()
    : m_state(State_None), m_fall(nullptr), m_attack(nullptr), m_patrol(nullptr), m_crushed(nullptr),
      m_uturnWalk(nullptr), m_phantomComponent(nullptr), m_flamesFxHandle(NoFx), m_target(), m_targetBehind(0),
      m_targetTime(0.f), m_timeSinceAttack(0.f), m_activationDriven(0), m_activated(0), m_catchCount(0) {}

const Bor_AISkorboWaiterBehavior_Template* Bor_AISkorboWaiterBehavior::getWaiterTemplate() const {
    static const Bor_AISkorboWaiterBehavior_Template s_defaults;
    const Bor_AISkorboWaiterBehavior_Template* tpl = DynamicCast<Bor_AISkorboWaiterBehavior_Template>(m_template);
    // When the cast fails the shared defaults are returned, so callers need no null test.
    return tpl ? tpl : &s_defaults;
}

AIAction* Bor_AISkorboWaiterBehavior::getPatrolAction() const { return m_patrol; }

const char* Bor_AISkorboWaiterBehavior::getStateName(WaiterState state) {
    // State_None and values outside the enum both end at the last return. As there is no default
    // label, compilers can warn when a new state is left out here.
    switch (state) {
    case State_Idle:
        return "Idle";
    case State_Attack:
        return "Attack";
    case State_UturnWalk:
        return "UturnWalk";
    case State_CatchOnTray:
        return "CatchOnTray";
    case State_Patrol:
        return "Patrol";
    case State_Fall:
        return "Fall";
    case State_Crushed:
        return "Crushed";
    case State_None:
        break;
    }
    return "None";
}

void Bor_AISkorboWaiterBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    const Bor_AISkorboWaiterBehavior_Template* tpl = getWaiterTemplate();
    m_attack = createAiAction(tpl->m_attack);
    m_fall = createAiAction(tpl->m_fall);
    // Kept as the concrete walk action because entering Patrol has to set its direction.
    m_patrol = createAiActionAndCast<AIWalkInDirAction>(tpl->m_patrol);
    m_crushed = createAiAction(tpl->m_crushed);
    m_uturnWalk = createAiAction(tpl->m_uturnWalk);
    if (!m_actor)
        return;
    // These are the event classes that onEvent tells apart. A new branch there also needs its
    // class registered, unless the base already does it.
    if (m_aiComponent)
        for (u32 crc : {AnimGameplayEvent::GetClassCRCStatic(), EventActivate::GetClassCRCStatic(),
                        EventStickOnPolyline::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                        EventDetach::GetClassCRCStatic(), EventQueryCanReceiveHit::GetClassCRCStatic()})
            m_actor->registerEvent(crc, m_aiComponent);
    if (m_animatedComponent)
        m_animatedComponent->setBankState(1);
    m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
}

void Bor_AISkorboWaiterBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    // Passes through startState, so the exit work of whatever state was held at deactivation runs
    // first. After construction that is State_None, which has none.
    startState(State_Idle);
}

void Bor_AISkorboWaiterBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    // Deactivation does not go through leaveState, so the effect and the phantom's collision have
    // to be restored here by hand.
    stopFlamesFX();
    setPhantomCollision(true);
}

void Bor_AISkorboWaiterBehavior::setPhantomCollision(bool on) {
    // Without a phantom there is nothing to switch.
    if (m_phantomComponent)
        m_phantomComponent->setDisabled(on ? 0 : 1);
}

// The order matters: leaving may flip the actor, and entering Patrol reads that flip. Starting the
// state already held runs both halves too: a second crush turns the collision on, then off again,
// and restarts the action.
void Bor_AISkorboWaiterBehavior::startState(WaiterState newState) {
    leaveState(m_state);
    m_state = newState;
    enterState(newState);
}

void Bor_AISkorboWaiterBehavior::leaveState(WaiterState state) {
    switch (state) {
    case State_Attack:
        stopFlamesFX();
        // The pause before the next attack is measured from the end of this one, whichever way it
        // ended.
        m_timeSinceAttack = 0.f;
        break;
    case State_Crushed:
        setPhantomCollision(true);
        break;
    // The flip belongs to leaving, so it happens however the turning walk is cut short. An
    // unflipped walker becomes flipped here, and the Patrol entered next then gets a walkLeft of
    // 1.
    case State_UturnWalk:
        if (m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        break;
    case State_CatchOnTray:
        // The walk goes on with its own animation again.
        if (m_currentAction && m_currentAction->getTemplate())
            m_currentAction->playAction(m_currentAction->getTemplate()->m_animName);
        break;
    default:
        break;
    }
}

void Bor_AISkorboWaiterBehavior::enterState(WaiterState state) {
    switch (state) {
    case State_Idle:
        setAction(m_idle, 0);
        break;
    case State_Attack:
        setAction(m_attack, 0);
        break;
    case State_UturnWalk:
        setAction(m_uturnWalk, 0);
        break;
    // No action is set: the state is entered from Patrol, so the walk action stays current and
    // keeps moving the actor while only the animation changes.
    case State_CatchOnTray: {
        ++m_catchCount;
        const StringID& anim = getWaiterTemplate()->m_catchAnim;
        if (m_currentAction && anim.isValid())
            m_currentAction->playAction(anim);
        break;
    }
    case State_Patrol:
        if (m_patrol)
            m_patrol->setWalkLeft(m_actor && m_actor->isFlipped() ? 1 : 0);
        setAction(m_patrol, 0);
        break;
    case State_Fall:
        setAction(m_fall, 0);
        break;
    case State_Crushed:
        setAction(m_crushed, 0);
        // Paired with leaveState, which switches the collision back on when Crushed ends.
        setPhantomCollision(false);
        break;
    default:
        break;
    }
}

// The common exit for whichever action ends, so attack, turning walk, fall and crushed need no
// follow-up of their own.
void Bor_AISkorboWaiterBehavior::onActionFinished() { startState(heldIdle() ? State_Idle : State_Patrol); }

void Bor_AISkorboWaiterBehavior::startFlamesFX() {
    // A second start marker while the fire burns does nothing; otherwise the handle of the running
    // effect would be overwritten and could no longer be stopped.
    if (!m_fxControllerComponent || m_flamesFxHandle != NoFx)
        return;
    m_flamesFxHandle = m_fxControllerComponent->playFX(getWaiterTemplate()->m_flamesFx);
}

void Bor_AISkorboWaiterBehavior::stopFlamesFX() {
    // Can be reached twice for one fire, by the stop marker and then by leaving Attack; the
    // cleared handle makes the second call do nothing.
    if (!m_fxControllerComponent || m_flamesFxHandle == NoFx)
        return;
    m_fxControllerComponent->stopFX(m_flamesFxHandle, 0);
    m_flamesFxHandle = NoFx;
}

void Bor_AISkorboWaiterBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(EnemyIds::FlameStartMarker))
            startFlamesFX();
        else if (marker->m_name == StringID(EnemyIds::FlameStopMarker))
            stopFlamesFX();
    } else if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        Actor* lander = AIUtils::getActor(stick->getActor());
        // Only an enemy that has just stuck counts; an event saying that an actor came off, or one
        // about a friend, ends here.
        if (!lander || !stick->getStuck() || !m_aiComponent ||
            !AIUtils::isEnemy(m_aiComponent->getFaction(), AIUtils::getFaction(lander), nullptr))
            return;
        // Downward speed is negative, so faster means smaller: with a crushSpeed of -5, landing at
        // -8 crushes and landing at -3 or exactly -5 does not. A crush works from every state, a
        // catch only from Patrol.
        if (stick->getSpeed().y < getWaiterTemplate()->m_crushSpeed)
            startState(State_Crushed);
        else if (m_state == State_Patrol)
            startState(State_CatchOnTray);
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        // The state stays: the collision comes back when the machine next
        // leaves Crushed or the behaviour is deactivated.
        if (punch->m_receiveHitType == CrushingHitType && !(m_currentAction && m_currentAction == m_fall)) {
            // A walker in its fall action is not crushed by a punch. The null test in the
            // condition keeps a missing fall action from matching a null current action.
            setAction(m_crushed, 0);
            setPhantomCollision(false);
        }
    } else if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // Needed beside the value itself: m_activated is 0 both before any such event and after
        // one that switched it off.
        m_activationDriven = 1;
        m_activated = activate->getActivate();
    } else if (DynamicCast<EventDetach>(event)) {
        // No state is started here; patrol, attack and catch each start the fall themselves once
        // the mover reports no polyline.
        if (m_physComponent)
            m_physComponent->unstick(0);
    } else if (EventQueryCanReceiveHit* query = DynamicCast<EventQueryCanReceiveHit>(event)) {
        // A hit straight down, or one without a direction, is refused.
        const HitStim* stim = query->getStim();
        bool can = stim != nullptr;
        if (stim) {
            const Vec2d dir = stim->getDirection();
            // A direction of (0, -1) or (0, 0) is refused, while (0.5, -0.8) passes for its
            // sideways part and (0, 1) because it points up. A query without a stim is refused as
            // well.
            if (dir.y < 0.00001f && std::fabs(dir.x) < 0.00001f)
                can = false;
        }
        query->setCanReceive(can ? 1 : 0);
    }
}

void Bor_AISkorboWaiterBehavior::updateTarget(f32 dt) {
    Actor* player = m_actor ? AIUtils::getClosestLivePlayer(m_actor, getWaiterTemplate()->m_targetBox) : nullptr;
    if (!player) {
        // Losing the player for one frame starts the delay again from 0, so the time in the box
        // must be unbroken.
        m_target = ActorRef();
        m_targetTime = 0.f;
        return;
    }
    m_target = ActorRef(player);
    m_targetBehind =
        (player->get2DPos() - m_actor->get2DPos()).dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped())) <
                0.f
            ? 1
            : 0;
    // Counts as long as some live player is in the box; a change of which one is closest does not
    // restart it.
    m_targetTime += dt;
}

bool Bor_AISkorboWaiterBehavior::checkAttack() const {
    // The two clocks run independently and the later one decides. m_timeSinceAttack starts at 0,
    // so even the first attack waits for AttackPause.
    return m_target.isValid() && m_targetTime >= getWaiterTemplate()->m_targetDelay && m_timeSinceAttack >= AttackPause;
}

void Bor_AISkorboWaiterBehavior::update(f32 dt) {
    Bor_AIGroundBaseMovementBehavior::update(dt);
    // Has to come before the switch, so that patrolStep judges the attack by this frame's target
    // and side.
    updateTarget(dt);
    switch (m_state) {
    case State_Idle:
        if (!heldIdle())
            startState(State_Patrol);
        break;
    case State_Patrol:
        patrolStep();
        break;
    case State_CatchOnTray:
        catchStep();
        break;
    // The ground is tested first, since losing it ends the attack. An obstacle only brakes the
    // walker, so the fire is not cut short by a turn.
    case State_Attack:
        // Without a mover nothing tests the ground.
        if (m_physComponent && !m_physComponent->getStickedPolyline())
            startState(State_Fall);
        else if (checkObstacle(true))
            brake();
        break;
    // There is no ground test here: the crushed action plays to its end even with nothing
    // underfoot. The obstacle is looked for on the facing side, not the side of the slide.
    case State_Crushed:
        if (checkObstacle(false))
            brake();
        break;
    default:
        // The turning walk and the fall move on when their actions end.
        break;
    }
    if (m_state != State_Attack)
        m_timeSinceAttack += dt;
}

void Bor_AISkorboWaiterBehavior::patrolStep() {
    if (!m_physComponent || !m_actor)
        return;
    // Must precede the other checks: a walker off the ground falls rather than attacks or turns.
    if (!m_physComponent->getStickedPolyline()) {
        startState(State_Fall);
        return;
    }
    // A player behind only causes a flip in this frame. Both clocks stay run out, so the next
    // update finds the player ahead, if still in the box, and starts the attack.
    if (checkAttack()) {
        if (m_targetBehind)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        else
            startState(State_Attack);
        return;
    }
    // Skips the obstacle check while the walker still slides backwards after a turn: flipped with
    // a speed of +1 compares true with false, so the edge it just turned from does not turn it
    // again. Unflipped at +2 or flipped at -2 is moving ahead.
    const bool movingAhead = (m_physComponent->getSpeed().x > 0.f) == !m_actor->isFlipped();
    if (movingAhead && checkObstacle(true))
        startState(State_UturnWalk);
}

void Bor_AISkorboWaiterBehavior::catchStep() {
    // Unlike in patrol, a missing mover does not stop the step; the catch can still end with its
    // animation.
    if (m_physComponent && !m_physComponent->getStickedPolyline()) {
        startState(State_Fall);
        return;
    }
    if (checkObstacle(false)) {
        startState(State_UturnWalk);
        return;
    }
    // A looped catch animation does not end the state here; an obstacle, lost ground, a crush or
    // the end of the walk action does. Without the component the catch ends at its first step.
    if (!m_animLightComponent || (!m_animLightComponent->isAnimLooped() && m_animLightComponent->isSubAnimFinished()))
        startState(State_Patrol);
}

void Bor_AISkorboWaiterBehavior::brake() {
    // Adds to the force already set instead of replacing it. The drag grows with speed: a speed of
    // (2, 0) and a factor of 3 add (-6, 0).
    if (m_physComponent)
        m_physComponent->setForce(m_physComponent->getForce() +
                                  m_physComponent->getSpeed() * -getWaiterTemplate()->m_brakeFactor);
}

bool Bor_AISkorboWaiterBehavior::checkObstacle(bool bySpeed) const {
    // This test also covers the two helpers below, which use the mover and the actor without
    // checking them.
    if (!m_physComponent || !m_actor)
        return false;
    // By speed, a standing walker counts as going left, because a speed of 0 is not above 0.
    const bool left = bySpeed ? !(m_physComponent->getSpeed().x > 0.f) : m_actor->isFlipped() != 0;
    return checkPolylineAhead(left) || checkContactsAhead(left);
}

bool Bor_AISkorboWaiterBehavior::checkPolylineAhead(bool left) const {
    PolyLine* poly = m_physComponent->getStickedPolyline();
    if (!poly)
        return false;
    const Vec2d speed = m_physComponent->getSpeed();
    // The distance grows with speed: (3, 4) has length 5, so a holeDetectDistance of 0.5 looks 2.5
    // ahead. At rest it is 0, and the first step of the walk below already answers false.
    const f32 lookAhead = std::sqrt(speed.dot(speed)) * getMovementTemplate()->m_holeDetectDistance;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    u32 edge = m_physComponent->getStickedEdgeIndex();
    const PolyLine* startPoly = poly;
    const u32 startEdge = edge;
    Vec2d pos = m_actor->get2DPos();
    f32 sum = 0.f;
    // One pass over the edges at most: a closed polyline shorter than the
    // look-ahead would otherwise be walked round for ever.
    for (u32 walked = 0; walked < AIUtils::s_maxWalkedEdges; ++walked) {
        AIUtils::EdgeType type = AIUtils::EdgeType_None;
        f32 distance = 0.f, nextLength = 0.f;
        int turnsLeft = 0;
        PolyLine* nextPoly = poly;
        const u32 next = AIUtils::getNextEdgeInfo(pos, poly, edge, left ? 1 : 0, gravity, type, distance, nextLength,
                                                  turnsLeft, &nextPoly);
        sum += distance;
        // Tested before the edge type, so trouble beyond the look-ahead is ignored. With 2.5 to
        // cover and stretches of 1 and 2, the sum goes from 1 to 3 and the way is free whatever
        // follows.
        if (sum >= lookAhead)
            return false;
        // Either the polyline ends here or the next edge is no ground to walk on.
        if (next == Bor_AISkorboPatrolBehavior::NoEdge || type != AIUtils::EdgeType_Ground)
            return true;
        // Guards the getEdgeAt calls below against an index outside the next polyline.
        if (!nextPoly || next >= AIUtils::getEdgeCount(nextPoly))
            return false;
        // From the start of the next stretch: the current edge's start going
        // left, the next edge's start going right.
        pos = left ? poly->getEdgeAt(edge).getPos() : nextPoly->getEdgeAt(next).getPos();
        poly = nextPoly;
        edge = next;
        // Back at the starting edge, the whole loop has proved to be ground.
        if (poly == startPoly && edge == startEdge)
            return false;
    }
    // Running out of steps counts as a free way.
    return false;
}

bool Bor_AISkorboWaiterBehavior::checkContactsAhead(bool left) const {
    const ObjectRef self = m_actor->getRef();
    const ObjectRef ground = m_physComponent->getStickedPolylineRef();
    // Built from the side asked about, not the actor's flip, so a walker sliding backwards is
    // checked where it is going.
    const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), left ? 1 : 0);
    const PhysContactsContainer& contacts = m_physComponent->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        const ObjectRef ref = contact.m_owner.isValid() ? contact.m_owner : contact.m_collidable;
        // Contacts with itself and with the polyline it stands on would otherwise count as
        // obstacles.
        if (contact.m_collidable == self || ref == self || ref == ground)
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(ref, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge)
            continue;
        // Skips polylines that belong to the walker or to an actor its binding reports as a
        // descendant, so what it carries along does not block it.
        if (Actor* owner = polyline->getOwnerActor())
            if (owner == m_actor || m_actor->getBinding()->isDescendant(owner->getRef()))
                continue;
        if (contact.m_edgeIndex + 1 >= AIUtils::getEdgeCount(polyline))
            continue;
        // Contacts behind or exactly level are ignored: looking along (1, 0), one at offset (-0.5,
        // 1) gives -0.5 and does not count.
        if ((contact.m_contactPoint - m_actor->get2DPos()).dot(look) <= 0.f)
            continue;
        // Ground ahead can be walked onto, so only other edge types block. One such contact is
        // enough.
        if (AIUtils::getEdgeType(*edge) != AIUtils::EdgeType_Ground)
            return true;
    }
    return false;
}

} // namespace ZOK
