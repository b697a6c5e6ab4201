/*
 * Moves a circular body by summing forces, turning them into speed and position, then sweeping the
 * path just travelled for polyline contacts. The contact chosen at the end of one frame leaves an
 * impulse that computeForces uses at the start of the next frame with time in it, in place of the
 * current speed. Events feed the same state: a hit waits as a direction and level, while a landing
 * adds to m_force and to the load that weakens later bounces. The phantom follows the actor so
 * that a hit's contacts can be matched to this body; it is created on loading and released by
 * clear().
 */
#include "gameplay/physics/BounceOnPolylinePhysComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

// Pins the class CRC at compile time, so a change to the value that identifies this class stops
// the build instead of passing unnoticed.
static_assert(BounceOnPolylinePhysComponent::GetClassCRCStatic() == 0x8106BEF6u,
              "class CRC of BounceOnPolylinePhysComponent");
static_assert(BounceOnPolylinePhysComponent_Template::GetClassCRCStatic() == 0x18FBE896u,
              "class CRC of BounceOnPolylinePhysComponent_Template");

namespace {

// The template a body without one reads: every default.
const BounceOnPolylinePhysComponent_Template& bounceDefaults() {
    // Made on the first call and never deleted, so references to it stay valid until the process
    // ends.
    static const BounceOnPolylinePhysComponent_Template* defaults = new BounceOnPolylinePhysComponent_Template();
    return *defaults;
}

// The contact's edge, or null when the polyline is gone or the index is not
// one of its edges.
const PolyLineEdge* bounceContactEdge(const SCollidableContact& contact) {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (contact.m_edgeIndex != PhysNoEdge)
        AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    return edge;
}

} // namespace

// --- template ---------------------------------------------------------------

BounceOnPolylinePhysComponent_Template::BounceOnPolylinePhysComponent_Template()
    : m_restitution(0.7f), m_minBounceSpeed(15.f), m_loadDecay(0.82f), m_loadUnit(1.f), m_hitForce(160.f),
      m_alignFactor(0.2f) {}

// The base's fields come first. No names are passed, so the order of these calls is the layout of
// the record and must not change on its own.
void BounceOnPolylinePhysComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PhysComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_restitution);
    serializer->Serialize(nullptr, m_minBounceSpeed);
    serializer->Serialize(nullptr, m_loadDecay);
    serializer->Serialize(nullptr, m_loadUnit);
    serializer->Serialize(nullptr, m_hitForce);
    serializer->Serialize(nullptr, m_alignFactor);
}

ActorComponent* BounceOnPolylinePhysComponent_Template::createComponent() const {
    return new (MemoryId::mId_Factory) BounceOnPolylinePhysComponent();
}

// --- component --------------------------------------------------------------

BounceOnPolylinePhysComponent::BounceOnPolylinePhysComponent()
    : m_users(), m_phantom(nullptr), m_shape(), m_filter(QueryFilter), m_bounceImpulse(), m_hitDirection(),
      m_hitLevel(0), m_previousPos(), m_load(0.f), m_phantomInserted(0) {}

// The phantom was given the address of m_shape, so it has to be released before the members are
// destroyed.
BounceOnPolylinePhysComponent::~BounceOnPolylinePhysComponent() { clear(); }

const BounceOnPolylinePhysComponent_Template* BounceOnPolylinePhysComponent::getBounceTemplate() const {
    return DynamicCast<BounceOnPolylinePhysComponent_Template>(m_template);
}

const BounceOnPolylinePhysComponent_Template& BounceOnPolylinePhysComponent::getBounceTemplateOrDefaults() const {
    const BounceOnPolylinePhysComponent_Template* tpl = getBounceTemplate();
    return tpl ? *tpl : bounceDefaults();
}

// --- phantom ----------------------------------------------------------------

void BounceOnPolylinePhysComponent::initPhantom() {
    // Set before the early return because the sweep in checkContacts uses this shape even when
    // there is no phantom.
    m_shape.setRadius(getRadius());
    PhysWorld* world = PhysWorld::instance();
    if (m_phantom || !world || !m_actor)
        return;
    PhysPhantomInitCommonInfo info;
    info.m_pos = m_actor->get2DPos();
    info.m_angle = m_actor->getAngle();
    info.m_owner = m_actor->getRef();
    // The phantom gets a pointer to the member, not a shape of its own. This component must
    // therefore stay at its address for as long as the phantom exists.
    info.m_shape = &m_shape;
    info.m_group = CollisionGroup_Environment;
    m_phantom = world->allocPhantom(info);
    if (m_phantom)
        m_phantom->updateAABB();
}

void BounceOnPolylinePhysComponent::clear() {
    if (!m_phantom)
        return;
    PhysWorld* world = PhysWorld::instance();
    // Without a world the phantom went with its pool.
    if (world) {
        // The world must let go of the phantom before its memory returns to the pool. One that was
        // never inserted skips this step.
        if (m_phantomInserted)
            world->removePhantom(m_phantom);
        world->deallocPhantom(m_phantom);
    }
    m_phantomInserted = 0;
    m_phantom = nullptr;
}

void BounceOnPolylinePhysComponent::onBecomeActive() {
    PhysWorld* world = PhysWorld::instance();
    // The inserted flag makes repeated activations harmless and tells clear() whether a removal is
    // due.
    if (!m_phantom || m_phantomInserted || !world || !m_actor)
        return;
    world->insertPhantom(m_phantom, m_actor->getDepth());
    m_phantomInserted = 1;
}

void BounceOnPolylinePhysComponent::onBecomeInactive() {
    PhysWorld* world = PhysWorld::instance();
    if (!m_phantom || !m_phantomInserted || !world)
        return;
    // The phantom stays allocated, so the next activation can insert it again without a new one.
    world->removePhantom(m_phantom);
    m_phantomInserted = 0;
}

// --- events -----------------------------------------------------------------

void BounceOnPolylinePhysComponent::onActorLoaded(Pickable::HotReloadType type) {
    PhysComponent::onActorLoaded(type);
    // Released first because initPhantom keeps an existing phantom. The new one takes the actor's
    // present position and angle and starts outside the world.
    clear();
    initPhantom();
    if (!m_actor)
        return;
    m_previousPos = m_actor->get2DPos();
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
}

void BounceOnPolylinePhysComponent::onEvent(Event* event) {
    if (const HitStim* hit = DynamicCast<HitStim>(event))
        storeHitInfo(hit);
    else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processNewUser(stick);
    // The base sees the event even when it was handled above.
    PhysComponent::onEvent(event);
}

void BounceOnPolylinePhysComponent::onForceMove() { setSpeed(Vec2d(0.f, 0.f)); }

void BounceOnPolylinePhysComponent::storeHitInfo(const HitStim* stim) {
    if (!stim || !m_phantom)
        return;
    // A stim can list several contacts, and only one naming this body's phantom counts. A later
    // hit replaces one still pending; the two are not added.
    for (u32 i = 0; i < stim->getContactCount(); ++i)
        if (stim->getContact(i).m_collidable == m_phantom->getRef()) {
            m_hitDirection = stim->getDirection();
            m_hitLevel = i32(stim->getLevel());
            return;
        }
}

void BounceOnPolylinePhysComponent::processNewUser(const EventStickOnPolyline* event) {
    if (!event)
        return;
    const Actor* user = AIUtils::getActor(event->getActor());
    const StickToPolylinePhysComponent* mover = user ? user->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    // An actor without the mover component weighs one load unit, so it weakens the boost by
    // exactly one step of the load decay.
    const f32 weight = mover ? mover->getWeight() : getBounceTemplateOrDefaults().m_loadUnit;
    if (event->getStuck()) {
        m_users.push_back(event->getActor());
        m_load += weight;
        // The landing pushes the body for one frame.
        const f32 frameTime = Singletons::m_this.getFrameTime();
        // applyForces multiplies by the frame's time again, so the body gains the landing speed
        // itself: a speed of 6 at 0.02 s becomes a force of 300, and 300 * 0.02 is 6. A frame time
        // of 0 would divide by zero and adds no push.
        if (frameTime > 0.f)
            m_force += event->getSpeed() / frameTime;
        return;
    }
    // A leave event from an actor that is not in the list must not lower the load.
    const i32 index = m_users.find(event->getActor());
    if (index < 0)
        return;
    m_users.removeAt(u32(index));
    m_load -= weight;
    // Weights that changed while standing leave no load behind.
    if (m_users.empty())
        m_load = 0.f;
}

// --- frame ------------------------------------------------------------------

void BounceOnPolylinePhysComponent::Update(f32 dt) {
    if (m_disabled || !m_actor)
        return;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "a bouncing body updates without physics world");
    if (!PhysWorld::instance())
        return;
    // The order matters: the move needs the summed forces, and the sweep needs both the previous
    // position that applyForces stores and the new one.
    computeForces(dt);
    applyForces(dt);
    // A paused frame turns nothing either.
    if (dt > 0.f)
        alignWithGravity();
    // Forces last one frame. Clearing them on a paused frame too keeps gravity from piling up
    // while nothing moves.
    m_force = Vec2d(0.f, 0.f);
    checkContacts();
}

void BounceOnPolylinePhysComponent::computeForces(f32 dt) {
    const PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    const BounceOnPolylinePhysComponent_Template& tpl = getBounceTemplateOrDefaults();
    const Vec2d pos = m_actor->get2DPos();
    const f32 z = m_actor->getDepth();
    PhysActorForcesContainer forces;
    world->getWindForces(pos, m_speed, z, forces);
    Vec2d wind;
    for (const PhysActorForce& force : forces)
        wind += force.m_force;
    // Kept in members because computeBoostVector reads the direction later in the same frame, when
    // contacts are processed.
    m_currentGravity = world->getGravity(pos, z);
    m_currentGravityDir = physNormalized(m_currentGravity);
    // Added, not assigned, so that a landing push already in m_force survives.
    m_force += wind * m_windMultiplier + m_currentGravity * m_gravityMultiplier;
    // The impulse and the hit become forces of one frame: a frame without
    // time (the game paused) keeps them for the next one.
    if (!(dt > 0.f))
        return;
    // An impulse of (0, 0) means no bounce is pending, and the present speed carries on.
    if (m_bounceImpulse.x != 0.f || m_bounceImpulse.y != 0.f) {
        // With the old speed gone, the division by dt and the later multiplication cancel out: an
        // impulse of 10 at 0.02 s is a force of 500 and gives a speed of 10. This frame's gravity
        // and wind come on top.
        setSpeed(Vec2d(0.f, 0.f));
        m_force += m_bounceImpulse / dt;
        m_bounceImpulse = Vec2d(0.f, 0.f);
    }
    if (m_hitDirection.x != 0.f || m_hitDirection.y != 0.f) {
        // Unlike the bounce, this is not divided by dt. Level 2 with the default 160 gives a force
        // of 480 along a unit direction, which adds a speed of 9.6 in a frame of 0.02 s.
        m_force += m_hitDirection * (f32(1 + m_hitLevel) * tpl.m_hitForce);
        m_hitDirection = Vec2d(0.f, 0.f);
        m_hitLevel = 0;
    }
}

void BounceOnPolylinePhysComponent::applyForces(f32 dt) {
    if (!m_actor)
        return;
    // Keeps the frame's sum readable after Update has cleared m_force.
    m_totalForce = m_force;
    // The speed is updated before the position, so the move below already includes this frame's
    // forces and any bounce impulse.
    setSpeed(m_speed + m_force * dt);
    m_previousPos = m_actor->get2DPos();
    const Vec2d pos = m_previousPos + m_speed * dt;
    m_actor->set2DPos(pos);
    // The phantom has to move with the actor, or hits would be tested against the place it left.
    if (m_phantom) {
        m_phantom->setPos(pos);
        m_phantom->setAngle(m_actor->getAngle());
        m_phantom->updateAABB();
    }
}

void BounceOnPolylinePhysComponent::alignWithGravity() {
    const PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    const Vec2d down = physNormalized(world->getGravity(m_actor->get2DPos(), m_actor->getDepth()));
    // No gravity: no upright.
    if (down.x == 0.f && down.y == 0.f)
        return;
    // Upright is a quarter turn from the direction of gravity. For gravity (0, -1), atan2 gives
    // minus 90 degrees, so the target angle is 0.
    const f32 target = std::atan2(down.y, down.x) + MTH_PIBY2;
    const f32 angle = m_actor->getAngle();
    // Closes a fixed share of the remaining gap per frame, whatever dt is: 90 degrees off with 0.2
    // turns 18 degrees, then 14.4 of the remaining 72. The shortest delta avoids the long way
    // round.
    const f32 step = getShortestAngleDelta(angle, target) * getBounceTemplateOrDefaults().m_alignFactor;
    m_actor->setAngle(canonizeAngle(angle + step));
}

void BounceOnPolylinePhysComponent::checkContacts() {
    const PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    PhysContactsContainer contacts;
    world->checkEncroachment(m_previousPos, m_actor->get2DPos(), m_actor->getAngle(), &m_shape, m_filter,
                             m_actor->getDepth(), contacts);
    const SCollidableContact* best = nullptr;
    // Valid contacts have a negative dot product, so the first one always replaces this start
    // value.
    f32 bestDot = MTH_HUGE;
    for (const SCollidableContact& contact : contacts) {
        if (!isAValidContact(contact, m_speed))
            continue;
        // The edge cannot be null here because isAValidContact has already rejected contacts
        // without one. The lowest value is the most head-on: speed (3, -4) gives -4 on a floor
        // with normal (0, 1) and -3 on a wall with normal (-1, 0), so the floor is chosen. Only
        // one contact is processed, as each would overwrite the impulse of the last.
        const f32 d = bounceContactEdge(contact)->getDirection().getPerpendicular().dot(m_speed);
        if (d < bestDot) {
            bestDot = d;
            best = &contact;
        }
    }
    if (best)
        processContact(*best);
}

// The actor's own polylines are excluded because they move with the body, which would otherwise
// bounce off itself. Edges act from one side only: a body moving along an edge, standing still or
// coming from behind gives a dot product of 0 or more and is let through.
bool BounceOnPolylinePhysComponent::isAValidContact(const SCollidableContact& contact, const Vec2d& speed) const {
    const PolyLineEdge* edge = bounceContactEdge(contact);
    if (!edge)
        return false;
    // The actor's components walked in place: no list is made per contact.
    for (u32 i = 0; m_actor && i < m_actor->getComponentCount(); ++i)
        if (const PolylineComponent* own = DynamicCast<PolylineComponent>(m_actor->getComponentAt(i)))
            if (own->containsPolyline(contact.m_owner))
                return false;
    return edge->getDirection().getPerpendicular().dot(speed) < 0.f;
}

void BounceOnPolylinePhysComponent::processContact(const SCollidableContact& contact) {
    const PolyLineEdge* edge = bounceContactEdge(contact);
    if (!edge || !m_actor)
        return;
    const BounceOnPolylinePhysComponent_Template& tpl = getBounceTemplateOrDefaults();
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d& point = contact.m_contactPoint;

    // 1. The edge's normal beside the edge, the way from the touched point
    // past its ends (the edge's normal again when the centre is on it).
    const Vec2d edgeNormal = edge->getDirection().getPerpendicular();
    // The centre's distance along the edge from its start. On an edge of length 5, a value of 2 is
    // beside the edge, while -1 or 6 is past an end and is treated as a hit on a corner.
    const f32 along = (pos - edge->getPos()).dot(edge->getDirection());
    Vec2d normal = edgeNormal;
    if (along < 0.f || along > edge->getLength()) {
        const Vec2d away = physNormalized(pos - point);
        if (away.x != 0.f || away.y != 0.f)
            normal = away;
    }

    // 2. Back along the motion line to where the circle first touches the
    // edge's line. Without a distance to the contact or a crossing of the
    // two lines there is no such place: the position stays.
    const f32 gap = physLength(point - pos);
    Vec2d crossing;
    // The gap is a divisor below, so it must not be near zero. The line test fails when the body
    // moves parallel to the edge.
    if (gap * gap > PhysNormalizeEpsilon &&
        intersectionLineLine(pos, pos + m_speed, edge->getPos(), edge->getPos() + edge->getVector(), crossing)) {
        // Scales the centre's distance from the crossing until its height above the line equals
        // the radius. With the crossing at (0, 0), the centre at (0.3, 0.4), the contact at (0.3,
        // 0) and radius 1, the factor is 2.5 and the centre goes to (0.75, 1).
        const Vec2d placed = crossing + (pos - crossing) * (m_shape.getRadius() / gap);
        m_actor->set2DPos(placed);
        if (m_phantom) {
            m_phantom->setPos(placed);
            m_phantom->updateAABB();
        }
    }

    // 3. The reflected speed, kept in part and topped up off the ground.
    const Vec2d dir = physNormalized(m_speed);
    // Flips the part of the direction along the normal: (0.6, -0.8) against (0, 1) becomes (0.6,
    // 0.8).
    const Vec2d reflected = dir - normal * (2.f * dir.dot(normal));
    // Past an end, the normal differs from the edge's, and the body may already be moving away
    // from the corner. Reflecting would send it back in, so no impulse is stored and the speed
    // stays as it is.
    if (reflected.dot(normal) < 0.f) {
        m_bounceImpulse = Vec2d(0.f, 0.f);
        return;
    }
    // At speed 10 and restitution 0.7, the direction (0.6, 0.8) gives (4.2, 5.6). On level ground
    // without load, the default boost raises that to (4.2, 15).
    const Vec2d bounce = reflected * (physLength(m_speed) * tpl.m_restitution);
    m_bounceImpulse = bounce + computeBoostVector(bounce, normal);
}

f32 BounceOnPolylinePhysComponent::getLoadFactor() const {
    const BounceOnPolylinePhysComponent_Template& tpl = getBounceTemplateOrDefaults();
    if (tpl.m_loadUnit == 0.f)
        return m_load == 0.f ? 1.f : 0.f;
    // With the defaults, a load of 2 gives 0.82 * 0.82, about 0.67. A load of 8 gives about 0.204
    // and still gets a boost, while 9 gives about 0.168 and falls below MinLoadFactor.
    return std::pow(tpl.m_loadDecay, m_load / tpl.m_loadUnit);
}

Vec2d BounceOnPolylinePhysComponent::computeBoostVector(const Vec2d& bounce, const Vec2d& dir) const {
    const f32 factor = getLoadFactor();
    // Written so that a factor that is no number (bad data) gives no boost.
    if (!(factor >= MinLoadFactor))
        return Vec2d();
    const f32 target = factor * getBounceTemplateOrDefaults().m_minBounceSpeed;
    const f32 along = bounce.dot(dir);
    // The gravity direction against the contact normal: -1 on level ground, 0 on a vertical wall
    // or without gravity, and above 0 under a ceiling.
    const f32 facing = m_currentGravityDir.dot(dir);
    if (along > target || facing > 0.f)
        return Vec2d();
    // Only the missing speed is added, scaled by how much the surface faces up. With a target of
    // 15 and 5.6 along the normal, level ground adds 9.4, a 45 degree slope about 6.6 and a
    // vertical wall nothing.
    return dir * ((target - along) * -facing);
}

} // namespace ZOK
