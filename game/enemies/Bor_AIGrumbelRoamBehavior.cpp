/*
 * Runs the Grumbel's walk as a small state machine over its actions. Idle leads to move; an
 * obstacle leads to the pause, the pause to a u-turn, and the end of the u-turn flips the actor
 * and starts move again, while fall and attack return to idle. Events only note what happened (the
 * blocking edge, the page-change sender), and the next update acts on the note and then drops it.
 * The cool-down timer is shared by the turns and by idle, which waits for it before walking.
 */
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template -----------------------------------------------------------------

Bor_AIGrumbelRoamBehavior_Template::~Bor_AIGrumbelRoamBehavior_Template() {
    delete m_fall;
    delete m_pause;
    delete m_attack;
}

void Bor_AIGrumbelRoamBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_pause, flags);
    AIAction_Template::SerializeMember(serializer, m_attack, flags);
    serializer->Serialize(nullptr, m_uturnCooldown);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_detectionBox);
}

AIBehavior* Bor_AIGrumbelRoamBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGrumbelRoamBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGrumbelRoamBehavior::Bor_AIGrumbelRoamBehavior()
    : m_fall(nullptr), m_pause(nullptr), m_attack(nullptr), m_blockedPolyline(), m_blockedEdge(NoEdge),
      m_blockedContact(), m_phantomComponent(nullptr), m_uturnCooldownTimer(0.f), m_pageChangeActor() {}

const Bor_AIGrumbelRoamBehavior_Template* Bor_AIGrumbelRoamBehavior::getGrumbelTemplate() const {
    // Used when the cast yields nothing, so callers need no null test. Its action slots are empty
    // and its detection box is a single point.
    static const Bor_AIGrumbelRoamBehavior_Template s_defaults;
    const auto* tpl = DynamicCast<Bor_AIGrumbelRoamBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGrumbelRoamBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIGrumbelRoamBehavior_Template* tpl = getGrumbelTemplate();
    m_fall = createAiAction(tpl->m_fall);
    m_pause = createAiAction(tpl->m_pause);
    m_attack = createAiAction(tpl->m_attack);
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    if (!m_actor)
        return;
    if (m_aiComponent) {
        // The AI component is the registered listener, not this behaviour; without a component
        // neither event is asked for.
        m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventTriggerChangePage::GetClassCRCStatic(), m_aiComponent);
    }
    m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
}

void Bor_AIGrumbelRoamBehavior::clearBlocked() {
    // These three describe one block and are reset together, so an edge index is not paired with
    // another polyline.
    m_blockedPolyline = ObjectRef();
    m_blockedEdge = NoEdge;
    m_blockedContact = Vec2d();
}

void Bor_AIGrumbelRoamBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    // A block noted before this activation must not be taken for a new one.
    clearBlocked();
    startIdle();
}

void Bor_AIGrumbelRoamBehavior::update(f32 dt) {
    if (m_currentAction && m_currentAction == m_idle) {
        updateIdle(dt);
    } else if (m_currentAction && m_currentAction == m_move) {
        updateMove(dt);
    } else if (m_currentAction && m_currentAction == m_fall && m_aiComponent) {
        // During a fall the noted block is the surface that was hit. The edge starts as null, so
        // when the lookup finds none no material is read and the fall goes on.
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(m_blockedPolyline, m_blockedEdge, polyline, edge);
        const Bor_GameMaterial_Template* material =
            edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())) : nullptr;
        if (material && material->isDeadly()) {
            m_aiComponent->setHealth(0);
            m_aiComponent->onBehaviorFinished();
            // Leaves before the base's update, as the behaviour has just been reported finished.
            return;
        }
    }
    // Must come after the steps above, which read the block, and before the base's update, so that
    // a block reported from within that update is kept for the next one.
    clearBlocked();
    Bor_AIGroundBaseMovementBehavior::update(dt);
    m_pageChangeActor = ObjectRef();
    // Clamped to exactly 0 because turnAway and updateIdle compare with 0. From 0.3 with steps of
    // 0.25 it goes to about 0.05 and then to 0, not below.
    m_uturnCooldownTimer = m_uturnCooldownTimer - dt > 0.f ? m_uturnCooldownTimer - dt : 0.f;
}

void Bor_AIGrumbelRoamBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event))
        processEventBlockedByPolyline(blocked);
    else if (Bor_EventTriggerChangePage* page = DynamicCast<Bor_EventTriggerChangePage>(event))
        m_pageChangeActor = page->getSender();
}

void Bor_AIGrumbelRoamBehavior::processEventBlockedByPolyline(EventBlockedByPolyline* event) {
    // A polyline gone since the block is forgotten.
    if (!event || !AIUtils::getPolyLine(event->getPolyline()))
        return;
    // A later block in the same frame overwrites an earlier one; the next update sees the last.
    m_blockedPolyline = event->getPolyline();
    m_blockedEdge = event->getEdgeIndex();
    m_blockedContact = event->getContact();
}

void Bor_AIGrumbelRoamBehavior::startIdle() { setAction(m_idle, 0); }

void Bor_AIGrumbelRoamBehavior::startFall() { setAction(m_fall, 0); }

// An empty pause slot leaves the walker where it is.
void Bor_AIGrumbelRoamBehavior::startAnimPause() { setAction(m_pause, 0); }

void Bor_AIGrumbelRoamBehavior::startMove(int walkLeft) {
    if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
        walk->setWalkLeft(walkLeft ? 1 : 0);
    setAction(m_move, 1);
}

void Bor_AIGrumbelRoamBehavior::onActionFinishedPause() {
    // Armed before the turn, so an actor met just after it makes turnAway idle instead of turning
    // straight back.
    m_uturnCooldownTimer = getGrumbelTemplate()->m_uturnCooldown;
    performUTurnImmediate();
}

void Bor_AIGrumbelRoamBehavior::onActionFinishedUturn() {
    if (!m_actor)
        return;
    // The flip comes before startMove, which reads it for the direction: an unflipped actor
    // becomes flipped and walks left. The other order would walk it back into what it turned from.
    m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
    startMove(m_actor->isFlipped());
}

void Bor_AIGrumbelRoamBehavior::onActionFinished() {
    // Goes first because its hooks deal with the ends of u-turn, bounce and move; fall, attack and
    // pause are handled below.
    Bor_AIGroundBaseMovementBehavior::onActionFinished();
    // The base's dispatch may have changed the action: the end of the walk
    // has started the pause, which is seen here and turns at once.
    if (!m_currentAction)
        return;
    if (m_currentAction == m_fall || m_currentAction == m_attack)
        startIdle();
    else if (m_currentAction == m_pause)
        onActionFinishedPause();
}

bool Bor_AIGrumbelRoamBehavior::isAhead(const Vec2d& pos) const {
    // Only the sign matters: looking along (1, 0), a point 2 units to the right gives 2 and is
    // ahead, while one straight above gives 0 and is not. The caller must have checked m_actor.
    return AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()).dot(pos - m_actor->get2DPos()) > 0.f;
}

void Bor_AIGrumbelRoamBehavior::turnAway() {
    // Without the cool-down, a walker between two such actors could turn on every update. While it
    // runs the walker stands in idle, and updateIdle sets it walking again once the timer is 0.
    if (m_uturnCooldownTimer == 0.f) {
        m_uturnCooldownTimer = getGrumbelTemplate()->m_uturnCooldown;
        performUTurnImmediate();
    } else {
        startIdle();
    }
}

void Bor_AIGrumbelRoamBehavior::updateIdle(f32) {
    if (!m_physComponent || !m_actor)
        return;
    if (!m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    // An attack does not wait for the cool-down; only the walk below does.
    if (checkAttack())
        return;
    if (m_uturnCooldownTimer == 0.f)
        startMove(m_actor->isFlipped());
}

bool Bor_AIGrumbelRoamBehavior::updateMove(f32) {
    if (!m_physComponent || !m_actor)
        return true;
    // The steps below are in order of priority, and the first that acts ends the update's choice,
    // so that a later one can't replace the action just started. Losing the ground comes first,
    // since the edge tests need a polyline.
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline) {
        startFall();
        return false;
    }
    if (Actor* page = AIUtils::getActor(m_pageChangeActor))
        if (isAhead(page->get2DPos())) {
            turnAway();
            return false;
        }
    if (checkBlockingContacts())
        return false;
    // The mover's current contacts were tried just before; this adds the block noted by the event,
    // which those contacts may not hold.
    if (m_blockedPolyline.isValid() && m_blockedEdge != NoEdge &&
        checkBlockingContact(m_blockedPolyline, m_blockedEdge, m_blockedContact))
        return false;
    if (checkPolylineObstacles(polyline, m_physComponent->getStickedEdgeIndex()))
        return false;
    if (checkUturn())
        return false;
    // Last, so an obstacle or an actor to turn from wins over an enemy in the same update.
    return !checkAttack();
}

bool Bor_AIGrumbelRoamBehavior::checkUturn() {
    // Without a phantom the walker has no shape to look with.
    const PhysShape* shape = m_phantomComponent ? m_phantomComponent->getCurrentShape() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    if (!shape || !world || !m_actor || !m_aiComponent)
        return false;
    const FactionManager* factions = FactionManager::instance();
    if (!factions)
        return false;
    PhysContactsContainer contacts;
    const Vec2d pos = m_actor->get2DPos();
    // Start and end are the same point, so this tests what the shape overlaps where the walker
    // stands, not a path.
    world->collidePhantoms(pos, pos, m_actor->getAngle(), shape, m_actor->getDepth(), TurnAwayFilter, contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        // The contact's owner is tried first and the touched object itself second; a contact that
        // leads to no actor either way is skipped.
        Actor* other = AIUtils::getActor(contact.m_owner);
        if (!other)
            other = AIUtils::getActor(contact.m_collidable);
        if (!other || other == m_actor)
            continue;
        // Asked from the walker's faction towards the other's, so the other way round plays no
        // part here.
        if (!factions->hasInteraction(m_aiComponent->getFaction(), AIUtils::getFaction(other),
                                      Interaction(TurnAwayInteraction)))
            continue;
        if (!isAhead(other->get2DPos()))
            continue;
        // One turn is enough: the loop stops at the first match, as a second call would find the
        // cool-down running and replace the turn with idle.
        turnAway();
        return true;
    }
    return false;
}

bool Bor_AIGrumbelRoamBehavior::checkAttack() {
    if (!m_actor ||
        !AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), getGrumbelTemplate()->m_detectionBox, nullptr))
        return false;
    setAction(m_attack, 0);
    // True even when the attack slot is empty, so the caller skips its remaining steps; in idle
    // that means no walk is started while the enemy is there.
    return true;
}

bool Bor_AIGrumbelRoamBehavior::checkBlockingContacts() {
    if (!m_physComponent || !m_actor)
        return false;
    const PhysContactsContainer& contacts = m_physComponent->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_collidable == m_actor->getRef())
            continue;
        // The touched body's owner is its polyline.
        const ObjectRef polyline = AIUtils::getPolyLine(contact.m_owner) ? contact.m_owner : contact.m_collidable;
        if (checkBlockingContact(polyline, contact.m_edgeIndex, contact.m_contactPoint))
            return true;
    }
    return false;
}

bool Bor_AIGrumbelRoamBehavior::checkBlockingContact(ObjectRef ref, u32 edgeIndex, const Vec2d& contact) {
    if (!m_actor || ref == m_actor->getRef())
        return false;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(ref, edgeIndex, polyline, edge);
    if (!polyline || !edge)
        return false;
    // The walker's own polylines, and those of actors bound below it, travel with it and must not
    // stop it.
    if (Actor* owner = polyline->getOwnerActor())
        if (owner == m_actor || m_actor->getBinding()->isDescendant(owner->getRef()))
            return false;
    const f32 length = edge->getLength();
    // Distance of the contact along the edge from its start, held within the edge so that a
    // contact slightly past an end can't give a negative or overlong rest.
    f32 t = edge->getDirection().dot(contact - edge->getPos());
    t = t < 0.f ? 0.f : (t > length ? length : t);
    // The part of the edge beyond the contact, measured by the way the walker faces. On an edge of
    // length 3 touched at 1, an unflipped walker has 2 beyond and a flipped one 1; with a
    // maxClimbHeight of 1.5 only the first is blocked.
    const f32 beyond = m_actor->isFlipped() ? t : length - t;
    const AIUtils::EdgeType type = AIUtils::getEdgeType(*edge);
    if (!isAhead(contact) || (type != AIUtils::EdgeType_Wall && type != AIUtils::EdgeType_Roof) ||
        beyond <= getMovementTemplate()->m_maxClimbHeight)
        return false;
    startAnimPause();
    return true;
}

bool Bor_AIGrumbelRoamBehavior::checkPolylineObstacles(PolyLine* polyline, u32 edgeIndex) {
    if (!polyline || !m_actor)
        return false;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    AIUtils::EdgeType type = AIUtils::EdgeType_None;
    f32 left = 0.f;
    f32 nextLength = 0.f;
    int turnsLeft = 0;
    PolyLine* nextPolyline = nullptr;
    const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    // Looks at the edge that follows in the facing direction: left receives the ground remaining
    // before it, nextLength its length and type its kind.
    const u32 next = AIUtils::getNextEdgeInfo(m_actor->get2DPos(), polyline, edgeIndex, m_actor->isFlipped(), down,
                                              type, left, nextLength, turnsLeft, &nextPolyline);
    bool stop = false;
    // Tested first, because type and nextLength describe a next edge and here there is none: the
    // end of the polyline stops the walker by distance alone. Otherwise both distance and length
    // must pass. With a holeDetectDistance of 0.5 and a maxDropDepth of 2, a wall of length 3
    // stops it at 0.4 units, one of 1.5 does not. Edges that are neither wall nor roof let it walk
    // on.
    if (next == NoEdge)
        stop = left < tpl->m_holeDetectDistance;
    else if (type == AIUtils::EdgeType_Wall)
        // A wall is judged with the drop distances whether it rises or falls.
        stop = left < tpl->m_holeDetectDistance && nextLength > tpl->m_maxDropDepth;
    else if (type == AIUtils::EdgeType_Roof)
        stop = left < tpl->m_wallDetectDistance && nextLength > tpl->m_maxClimbHeight;
    if (stop)
        startAnimPause();
    // Tells that an obstacle was found, even if the pause slot is empty; updateMove then skips its
    // later steps.
    return stop;
}

} // namespace ZOK
