/*
 * Walks an enemy to and fro on its ground, turning at obstacles, at certain actors and at page
 * changes, and attacking enemies in its detection box. The update makes decisions while the idle
 * or walk action is current; the fall, pause and attack actions run until their end, which
 * onActionFinished turns into the next action. A pause leads to a U-turn, and the turn's end leads
 * back to walking. One cool-down timer, shared by the pause, the actor test and the page test,
 * spaces the turns. Events store a block or a page-change actor for the steps to read.
 */
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AISkorboPatrolBehavior_Template::~Bor_AISkorboPatrolBehavior_Template() {
    // The template owns its three action templates, while the behaviour holds the actions created
    // from them.
    delete m_fall;
    delete m_pause;
    delete m_attack;
}

void Bor_AISkorboPatrolBehavior_Template::serializeBox(CSerializerObject* serializer, AABB& box) {
    // The box lies inside two nested groups. If either is absent the box keeps the values it had,
    // and the outer group is closed even when the inner one did not open.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, box.m_min);
        serializer->Serialize(nullptr, box.m_max);
        serializer->CloseObjectGroup();
    }
    serializer->CloseObjectGroup();
}

void Bor_AISkorboPatrolBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    // The order of these reads is the order of the data, base fields first, so it must not be
    // changed on its own.
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_pause, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    serializer->Serialize(nullptr, m_uturnCooldown);
    serializeBox(serializer, m_detectionBox);
}

AIBehavior* Bor_AISkorboPatrolBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AISkorboPatrolBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AISkorboPatrolBehavior::Bor_AISkorboPatrolBehavior()
    : m_fall(nullptr), m_pause(nullptr), m_attack(nullptr), m_blockedPolyline(), m_blockedEdge(NoEdge),
      m_blockedContact(), m_phantomComponent(nullptr), m_uturnCooldownTimer(0.f), m_flameFxHandle(NoFx),
      m_pageChangeActor(), m_fireCount(0) {}

const Bor_AISkorboPatrolBehavior_Template* Bor_AISkorboPatrolBehavior::getPatrolTemplate() const {
    // A behaviour made in code without a template reads the defaults.
    static const Bor_AISkorboPatrolBehavior_Template s_defaults;
    // The result is not null, even for a template of another class, so callers read its fields
    // without a test.
    const Bor_AISkorboPatrolBehavior_Template* tpl = DynamicCast<Bor_AISkorboPatrolBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AISkorboPatrolBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AISkorboPatrolBehavior_Template* tpl = getPatrolTemplate();
    m_fall = createAiAction(tpl->m_fall);
    m_pause = createAiAction(tpl->m_pause);
    m_attack = createAiAction(tpl->m_attack);
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    if (!m_actor)
        return;
    if (m_aiComponent) {
        m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventTriggerChangePage::GetClassCRCStatic(), m_aiComponent);
    }
    // The component is optional; without it checkUturn looks for enemies and skips the sweep for
    // other actors.
    m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
}

void Bor_AISkorboPatrolBehavior::clearBlocked() {
    m_blockedPolyline = ObjectRef();
    // NoEdge is the value updateMove tests to tell that no block is pending.
    m_blockedEdge = NoEdge;
    m_blockedContact = Vec2d();
}

void Bor_AISkorboPatrolBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    // A block left from before activation would otherwise be judged in the first walking update.
    // The cool-down and the page-change actor are not reset here and carry over.
    clearBlocked();
    startIdle();
}

void Bor_AISkorboPatrolBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    // The marker that ends the flame may not come once the behaviour is inactive, so a running
    // effect is stopped here.
    if (m_fxControllerComponent)
        m_fxControllerComponent->stopFX(m_flameFxHandle, 0);
    m_flameFxHandle = NoFx;
}

void Bor_AISkorboPatrolBehavior::update(f32 dt) {
    // Both tests also require a current action, so a missing idle or walk action does not match a
    // null one.
    if (m_currentAction && m_currentAction == m_idle)
        updateIdle(dt);
    else if (m_currentAction && m_currentAction == m_move)
        updateMove(dt);
    // A block counts for the update that follows it only.
    clearBlocked();
    Bor_AIGroundBaseMovementBehavior::update(dt);
    // The result is clamped to exactly 0, which the tests against 0.f elsewhere depend on: 0.01
    // left with a dt of 0.016 gives 0, not -0.006. A cool-down started earlier in this same update
    // already loses one dt here.
    m_uturnCooldownTimer = m_uturnCooldownTimer - dt > 0.f ? m_uturnCooldownTimer - dt : 0.f;
}

void Bor_AISkorboPatrolBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        // A polyline destroyed before the event is handled is no block.
        if (blocked->getPolyline().getObject()) {
            m_blockedPolyline = blocked->getPolyline();
            m_blockedEdge = blocked->getEdgeIndex();
            m_blockedContact = blocked->getContact();
        }
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(EnemyIds::FlameStartMarker)) {
            ++m_fireCount;
            if (m_fxControllerComponent)
                m_flameFxHandle = m_fxControllerComponent->playFX(StringID(EnemyIds::FlameFxId));
        } else if (marker->m_name == StringID(EnemyIds::FlameStopMarker)) {
            // Without a running effect the handle is the invalid one, which
            // the controller ignores.
            if (m_fxControllerComponent)
                m_fxControllerComponent->stopFX(m_flameFxHandle, 0);
            m_flameFxHandle = NoFx;
        }
    } else if (Bor_EventTriggerChangePage* page = DynamicCast<Bor_EventTriggerChangePage>(event)) {
        // The sender is kept as a reference and looked up when needed, so an actor that has gone
        // by then reads as no page change.
        m_pageChangeActor = ActorRef(page->getSender());
    }
}

void Bor_AISkorboPatrolBehavior::startIdle() { setAction(m_idle, 0); }

void Bor_AISkorboPatrolBehavior::startFall() { setAction(m_fall, 0); }

void Bor_AISkorboPatrolBehavior::startAttack() { setAction(m_attack, 0); }

void Bor_AISkorboPatrolBehavior::startMove(bool walkLeft) {
    // Without a walk action there is no walk: the walker stays where it is.
    if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
        walk->setWalkLeft(walkLeft ? 1 : 0);
    setAction(m_move, 1);
}

void Bor_AISkorboPatrolBehavior::startAnimPause() {
    // Without a pause action no end would ever be reported, so the turn that follows a pause is
    // made at once.
    if (m_pause)
        setAction(m_pause, 0);
    else
        onActionFinishedPause();
}

void Bor_AISkorboPatrolBehavior::onActionFinishedPause() {
    // The cool-down starts with the turn, so an actor or page change met just after it makes the
    // walker wait instead of turning straight back.
    m_uturnCooldownTimer = getPatrolTemplate()->m_uturnCooldown;
    performUTurnImmediate();
}

void Bor_AISkorboPatrolBehavior::onActionFinishedUturn() {
    Bor_AIGroundBaseMovementBehavior::onActionFinishedUturn();
    // The facing is read after the base has finished the turn, so the walk goes the new way.
    startMove(m_actor && m_actor->isFlipped());
}

void Bor_AISkorboPatrolBehavior::onActionFinished() {
    Bor_AIGroundBaseMovementBehavior::onActionFinished();
    // What is current now: a move's end has just started the pause, which
    // therefore ends at once into the cool-down and the turn.
    AIAction* current = m_currentAction;
    if (!current)
        return;
    // A fall and an attack both return to idle, whose next update tests the ground and the enemy
    // again. An enemy still in the box is therefore attacked again before any walking.
    if (current == m_fall || current == m_attack)
        startIdle();
    else if (current == m_pause)
        onActionFinishedPause();
}

f32 Bor_AISkorboPatrolBehavior::aheadness(const Vec2d& pos) const {
    if (!m_actor)
        return 0.f;
    // The sign tells the side and the size the distance along the look direction. For a walker at
    // (2, 0) looking right, a point at (5, 0) gives 3, and the same point gives -3 once it looks
    // left. Without an actor the result is 0, which callers treat as not ahead.
    return (pos - m_actor->get2DPos()).dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()));
}

// Standing idle while the cool-down runs keeps a walker caught between two such actors from
// flipping every frame.
void Bor_AISkorboPatrolBehavior::turnAwayOrWait() {
    if (m_uturnCooldownTimer == 0.f) {
        m_uturnCooldownTimer = getPatrolTemplate()->m_uturnCooldown;
        performUTurnImmediate();
    } else {
        startIdle();
    }
}

bool Bor_AISkorboPatrolBehavior::checkPageChange() {
    Actor* page = m_pageChangeActor.getActor();
    // A page-change actor that is behind or level is kept, not forgotten, and counts as soon as
    // the walker faces it.
    if (!page || aheadness(page->get2DPos()) <= 0.f)
        return false;
    if (m_uturnCooldownTimer == 0.f) {
        m_uturnCooldownTimer = getPatrolTemplate()->m_uturnCooldown;
        performUTurnImmediate();
        m_pageChangeActor = ActorRef();
    } else {
        // The actor stays stored while the walker waits, so updateIdle makes the turn when the
        // cool-down ends. It is cleared once a turn has been made for it.
        startIdle();
    }
    return true;
}

void Bor_AISkorboPatrolBehavior::updateIdle(f32) {
    // Without a mover there is no ground to test: the walker idles.
    if (!m_physComponent || !m_actor)
        return;
    if (!m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    // These come before the cool-down test, so waiting does not hold back an attack or a turn
    // toward an enemy.
    if (checkUturn() || checkAttack())
        return;
    // The rest of the cool-down is spent standing; both the page-change turn and the walk wait for
    // it.
    if (m_uturnCooldownTimer != 0.f)
        return;
    Actor* page = m_pageChangeActor.getActor();
    if (page && aheadness(page->get2DPos()) > 0.f) {
        m_uturnCooldownTimer = getPatrolTemplate()->m_uturnCooldown;
        performUTurnImmediate();
        m_pageChangeActor = ActorRef();
        return;
    }
    // The walker sets off the way it already faces.
    startMove(m_actor->isFlipped() != 0);
}

void Bor_AISkorboPatrolBehavior::updateMove(f32) {
    if (!m_physComponent || !m_actor)
        return;
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline) {
        startFall();
        return;
    }
    // Each test below that returns true has already changed the action or started a turn, so the
    // step must return there or a later test would override that choice.
    if (checkPageChange())
        return;
    if (checkBlockingContacts())
        return;
    // The block reported by event is tried after the mover's own contacts and goes through the
    // same test. Both parts must be set, as clearBlocked resets them together.
    if (m_blockedPolyline.isValid() && m_blockedEdge != NoEdge &&
        checkBlockingContact(m_blockedPolyline, m_blockedEdge, m_blockedContact))
        return;
    if (checkPolylineObstacles(polyline, m_physComponent->getStickedEdgeIndex()))
        return;
    if (checkUturn())
        return;
    checkAttack();
}

bool Bor_AISkorboPatrolBehavior::checkUturn() {
    if (!m_actor)
        return false;
    const Bor_AISkorboPatrolBehavior_Template* tpl = getPatrolTemplate();
    // The closest enemy in the box decides. If it is behind, the walker turns at once without
    // reading or starting the cool-down; if not, it is left to checkAttack and the search goes on
    // for actors to turn away from.
    if (Actor* enemy = AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), tpl->m_detectionBox, nullptr))
        if (aheadness(enemy->get2DPos()) < 0.f) {
            performUTurnImmediate();
            return true;
        }
    // The actors to turn away from are those the phantom touches; without
    // one there is no sweep.
    const PhysShape* shape = m_phantomComponent ? m_phantomComponent->getCurrentShape() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    const FactionManager* factions = FactionManager::instance();
    if (!shape || !world || !factions || !m_aiComponent)
        return false;
    PhysContactsContainer contacts;
    const Vec2d at = m_actor->get2DPos();
    // Start and end are the same point, so this tests what the phantom overlaps now and not a
    // movement.
    world->collidePhantoms(at, at, m_actor->getAngle(), shape, m_actor->getDepth(), ECollisionFilter(SweepFilter),
                           contacts);
    const ObjectRef self = m_actor->getRef();
    const u32 ownFaction = m_aiComponent->getFaction();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        const ObjectRef ref = contact.m_owner.isValid() ? contact.m_owner : contact.m_collidable;
        if (ref == self)
            continue;
        Actor* other = AIUtils::getActor(ref);
        if (!other || other == m_actor)
            continue;
        // Factions decide who is turned from: the walker's own faction must have the turn-away
        // interaction with the other's.
        if (!factions->hasInteraction(ownFaction, AIUtils::getFaction(other), Interaction(TurnAwayInteraction)))
            continue;
        // An actor behind or level is passed over, so once the walker has turned, the same actor
        // does not turn it back.
        if (aheadness(other->get2DPos()) <= 0.f)
            continue;
        // The first actor that passes the tests settles the matter, and the remaining contacts are
        // not looked at.
        turnAwayOrWait();
        return true;
    }
    return false;
}

bool Bor_AISkorboPatrolBehavior::checkAttack() {
    if (!m_actor)
        return false;
    // Both walking and idling call this after checkUturn, which has already turned toward a
    // closest enemy behind, so the one found here is ahead or level.
    if (!AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), getPatrolTemplate()->m_detectionBox, nullptr))
        return false;
    startAttack();
    return true;
}

bool Bor_AISkorboPatrolBehavior::checkBlockingContacts() {
    if (!m_physComponent || !m_actor)
        return false;
    // These are the contacts the mover holds, and the first one that blocks starts the pause and
    // ends the search.
    const PhysContactsContainer& contacts = m_physComponent->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        // The mover keeps the touched body as the collidable and its
        // polyline as the owner.
        if (contact.m_collidable == m_actor->getRef())
            continue;
        const ObjectRef polyline = contact.m_owner.isValid() ? contact.m_owner : contact.m_collidable;
        if (checkBlockingContact(polyline, contact.m_edgeIndex, contact.m_contactPoint))
            return true;
    }
    return false;
}

bool Bor_AISkorboPatrolBehavior::checkBlockingContact(const ObjectRef& polylineRef, u32 edgeIndex,
                                                      const Vec2d& contactPos) {
    if (!m_actor || polylineRef == m_actor->getRef())
        return false;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(polylineRef, edgeIndex, polyline, edge);
    // A polyline that has gone or an edge index that does not resolve is no obstacle.
    if (!polyline || !edge)
        return false;
    // Lines of the walker itself and of actors below it in its binding move along with it and must
    // not stop it.
    if (Actor* owner = polyline->getOwnerActor())
        if (owner == m_actor || m_actor->getBinding()->isDescendant(owner->getRef()))
            return false;
    const Vec2d dir = edge->getDirection();
    const f32 length = edge->getLength();
    f32 t = dir.dot(contactPos - edge->getPos());
    // The contact may project past the ends of the edge, so it is held to the range from 0 to the
    // length: on an edge 3 long, 3.2 becomes 3 and -0.1 becomes 0.
    t = t < 0.f ? 0.f : (t > length ? length : t);
    // This is how much of the edge remains past the contact, toward its end for an unflipped
    // walker and toward its start for a flipped one. On an edge 3 long touched at 0.5, that is 2.5
    // or 0.5; with a climb height of 1 the first blocks and the second does not.
    const f32 beyond = m_actor->isFlipped() ? t : length - t;
    const AIUtils::EdgeType type = AIUtils::getEdgeType(*edge);
    // A contact blocks if it lies ahead, its edge is a wall or a roof, and more of that edge
    // remains than the walker can climb.
    if (aheadness(contactPos) > 0.f && (type == AIUtils::EdgeType_Wall || type == AIUtils::EdgeType_Roof) &&
        beyond > getMovementTemplate()->m_maxClimbHeight) {
        startAnimPause();
        return true;
    }
    return false;
}

bool Bor_AISkorboPatrolBehavior::checkPolylineObstacles(PolyLine* polyline, u32 edgeIndex) {
    if (!m_actor)
        return false;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    AIUtils::EdgeType type = AIUtils::EdgeType_None;
    f32 distance = 0.f, nextLength = 0.f;
    int rises = 0;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    const u32 next = AIUtils::getNextEdgeInfo(m_actor->get2DPos(), polyline, edgeIndex, m_actor->isFlipped(), gravity,
                                              type, distance, nextLength, rises, nullptr);
    bool stop = false;
    // Where the line ends, the distance to the end alone decides; there is no next length to
    // compare.
    if (next == NoEdge)
        stop = distance < tpl->m_holeDetectDistance;
    else if (type == AIUtils::EdgeType_Wall || type == AIUtils::EdgeType_Roof)
        stop = rises ? distance < tpl->m_wallDetectDistance && nextLength > tpl->m_maxClimbHeight
                     : distance < tpl->m_holeDetectDistance && nextLength > tpl->m_maxDropDepth;
    if (!stop)
        return false;
    // The walker does not turn here: the pause runs first, and its end starts the cool-down and
    // the turn.
    startAnimPause();
    return true;
}

} // namespace ZOK
