// The hero's holds: the search around the head for a ledge corner, a
// partner's hand or a climbable edge, the refusals of each, attaching to a
// hold (mover frozen, body snapped, owner told) and releasing it, where the
// hero hangs in the world, the checks the hanging states make every frame,
// and the three answers a partner asks of the hero it hangs on (its snap
// data, its hold, the hang-on record).
//
// Angles are radians. Main thread only.
#include <cmath>

#include "core/Assert.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The largest u32, so an index still at this value fails the `< getEdgeCount` tests made after
// each getAdjacentEdge call.
constexpr u32 HoldNoEdge = 0xFFFFFFFFu;
// The interaction answer of a player who may be hung on.
constexpr i32 HoldInteractionHangOn = 4;
// A corner that turns less than this (the dot of its two edge directions)
// is too flat to hang from.
constexpr f32 HangCornerMaxDot = 0.8f;

// The direction angle of a unit vector: acos of x, signed by y.
f32 directionAngle(const Vec2d& d) {
    // Acos alone gives 0 to pi, so (0, 1) and (0, -1) would both come out as pi/2; the sign of y
    // makes the second one -pi/2.
    const f32 a = acosClamped(d.x);
    return d.y < 0.f ? -a : a;
}

// Turns an angle from directionAngle back into its unit vector. Callers take it as the hang
// frame's sideways axis and build the up axis from it as (-a.y, a.x).
Vec2d holdUnit(f32 angle) { return Vec2d(std::cos(angle), std::sin(angle)); }

// The hang angle under a corner: the wall below turned a quarter turn
// (clockwise at the edge's start, counter-clockwise at its end), upright
// under a level ledge.
f32 hangAngleFromWall(const Vec2d& wallDir, int atEnd) {
    // Both ends of a level ledge give 0. At the end the wall runs down, (0, -1), and becomes (1,
    // 0); at the start the wall comes up into the edge, (0, 1), and becomes (1, 0) as well.
    return directionAngle(atEnd ? Vec2d(-wallDir.y, wallDir.x) : Vec2d(wallDir.y, -wallDir.x));
}

// The fraction of the edge nearest to p; a zero-length edge gives 0.
f32 projectOnEdge(const PolyLineEdge& edge, const Vec2d& p) {
    const Vec2d& v = edge.getVector();
    const f32 sq = v.sqrnorm();
    // Written as a negated test so that a NaN length is turned away too, before the division.
    if (!(sq > 0.f))
        return 0.f;
    return clampf((p - edge.getPos()).dot(v) / sq, 0.f, 1.f);
}

// The partner's snap angle, mirrored about its upright axis when the snap
// faces left.
f32 snapAngle(const EventQuerySnapData& snap, const Actor& partner) {
    // The lines after this return work out 2 * pa - snap angle, wrapped by atan2 into -pi to pi.
    // With the partner at 0.2 and the snap at 0.5, r is 0.3 and the result is -0.1: as far to one
    // side of the partner's angle as the snap was to the other.
    if (snap.getFacing())
        return snap.getAngle();
    const f32 pa = partner.getAngle();
    const f32 r = snap.getAngle() - pa;
    const f32 turn = 3.14159265f + pa;
    const Vec2d d(-std::cos(r), std::sin(r));
    const f32 c = std::cos(turn), s = std::sin(turn);
    return std::atan2(d.x * s + d.y * c, d.x * c - d.y * s);
}

} // namespace

// Answers 0 for smaller than the initial scale, 1 for equal and 2 for larger, comparing x only and
// with no tolerance. Without an actor it answers 1, the normal size.
u32 Bor_PlayerControllerComponent::getCharacterSize() const {
    if (!m_actor)
        return 1;
    const f32 now = m_actor->getScale().x, initial = m_actor->getWorldInitialScale().x;
    return now < initial ? 0u : (now > initial ? 2u : 1u);
}

void Bor_PlayerControllerComponent::sendToPolylineOwner(PolyLine* polyline, Event* event) {
    AIUtils::sendToPolylineOwner(polyline, event);
}

// Sends the same event as attaching does, with hanging at 0. The caller passes both the resolved
// polyline, which finds the owner, and its reference, which goes into the event, so this has to
// run before the caller clears its own reference.
void Bor_PlayerControllerComponent::tellHoldReleased(PolyLine* polyline, const ObjectRef& polylineRef, u32 edge) {
    EventHanging release;
    if (m_actor) {
        release.setSender(m_actor->getRef());
        release.setActor(m_actor->getRef());
    }
    release.setPolyline(polylineRef);
    release.setEdgeIndex(edge);
    release.setEnd(0.f);
    release.setCharacterSize(getCharacterSize());
    release.setHanging(0);
    sendToPolylineOwner(polyline, &release);
}

// --- the search -------------------------------------------------------------------------

bool Bor_PlayerControllerComponent::tryHanging(HangingInfo& info) const {
    // The search only fills info and changes nothing on the hero; setHangState acts on the result.
    // Ledges are tried before partners and climb holds, and within each pass the first contact
    // accepted wins, not the nearest.
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!tpl || !mover || !m_actor || !world)
        return false;
    // 1.
    if (isCameraLimited())
        return false;
    // 2. Upright, unless running off a wall.
    const Vec2d& g = m_currentGravityDir;
    // Gravity turned a quarter turn counter-clockwise: (0, -1) gives (1, 0), the direction the
    // body's own x axis has when the hero stands upright.
    const Vec2d side(-g.y, g.x);
    const f32 angle = m_actor->getAngle();
    // A dot of 0.5 is a tilt of 60 degrees, so a hero leaning further than that off gravity's
    // upright can't grab. A wall-run jump is let through because the body is still turned then.
    if (!m_wallRunJumpActive && holdUnit(angle).dot(side) < 0.5f)
        return false;
    // 3. The head.
    const Vec2d up(-std::sin(angle), std::cos(angle));
    // Goes down by the radius from the actor's position and then up by the full height. Upright at
    // y 2, with radius 0.5 and height 1.8, the probe sits at y 3.3.
    const Vec2d probe = m_actor->get2DPos() - up * mover->getRadius() + up * calculateHeight();
    const PhysShapeCircle shape(tpl->m_hangProbeRadius * m_actor->getScale().y);
    const f32 depth = m_actor->getDepth();
    // 4. Ledges.
    PhysContactsContainer contacts;
    world->checkEncroachment(probe, probe, angle, &shape, CollisionGroup_Environment, depth, contacts);
    // A refused contact doesn't end the search. The processContact methods write info only when
    // they accept, so the next contact starts with it untouched.
    for (const SCollidableContact& contact : contacts) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!contactEdge(contact, polyline, edge))
            continue;
        if (processContactHangSide(contact, polyline, edge, contact.m_edgeIndex, probe, info))
            return true;
    }
    // 5. Partners and climb holds.
    contacts.clear();
    // Reuses the container emptied just above; without that the ledge contacts already refused
    // would be gone through again as climb holds.
    world->collidePhantoms(probe, probe, angle, &shape, depth, CollisionGroup_Environment | CollisionGroup_Actor,
                           contacts);
    for (const SCollidableContact& contact : contacts) {
        // A contact without an edge belongs to an actor's shape and not to a polyline, so it must
        // not reach contactEdge. The hero's own group is searched too, hence the test against
        // m_actor.
        if (contact.m_edgeIndex == PhysNoEdge) {
            Actor* partner = AIUtils::getActor(contact.m_owner);
            if (partner && partner != m_actor && processContactClimbActor(partner, probe, info))
                return true;
            continue;
        }
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (contactEdge(contact, polyline, edge) && processContactClimbPolyline(contact, polyline, edge, probe, info))
            return true;
    }
    // 6.
    return false;
}

bool Bor_PlayerControllerComponent::processContactHangSide(const SCollidableContact& contact, PolyLine* polyline,
                                                           const PolyLineEdge* edge, u32 edgeIndex, const Vec2d& probe,
                                                           HangingInfo& out) const {
    // Tests run from the contact's owner and material to the corner's place, and the world query
    // inside isValidPointForHanging comes last, so it is made only for a corner the hero could
    // really reach.
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor || !polyline || !edge)
        return false;
    // 1.
    if (polyline->getOwnerActor() == m_actor)
        return false;
    // 2. The re-grab delay.
    if (m_hangLockTimer != 0.f && polyline->getRef() == m_lastHangPolyline)
        return false;
    // 3, 4.
    if (const Bor_GameMaterial_Template* material = edgeMaterial(edge))
        if (material->getHurtLevel() != 0 || !material->isHangable())
            return false;
    // Ledges have to be solid. Non-solid edges are left to processContactClimbPolyline, which
    // demands the opposite, so one edge can't be taken both ways.
    if (isNonSolid(edge))
        return false;
    // 5.
    if (m_stance != Stance_WallSlide && mover->getSpeed().dot(m_currentGravityDir) < -tpl->m_hangMaxUpSpeed)
        return false;
    // 6. The nearer end, inside the grab box on the side the hero faces.
    const Vec2d start = edge->getPos(), end = edge->getPos() + edge->getVector();
    // Equal distances go to the start. The flag is turned round when passed on below, since the
    // validity checks ask for atEnd.
    const int atStart = (start - probe).sqrnorm() <= (end - probe).sqrnorm() ? 1 : 0;
    const Vec2d corner = atStart ? start : end;
    // The side reached for is the input direction if there is one. Without input it is the way the
    // hero looks, reversed during an unfinished U-turn because the hero is about to face the other
    // way.
    bool right = isLookingRight();
    if (m_moveDir == MoveDir_Right)
        right = true;
    else if (m_moveDir == MoveDir_Left)
        right = false;
    else if (m_uTurning && !m_uTurnDone)
        right = !right;
    const f32 scale = m_actor->getScale().y;
    // The box is authored for a hero facing right, so its centre is mirrored for the left: a
    // centre at x 0.5 with half width 0.3 covers 0.2 to 0.8 on the right and -0.8 to -0.2 on the
    // left.
    Vec2d centre = tpl->m_hangGrabBoxCenter * scale;
    if (!right)
        centre.x = -centre.x;
    const Vec2d half = tpl->m_hangGrabBoxHalfSize * scale;
    // The corner is taken into the hero's own frame, so the grab box moves and turns with the body
    // and a plain compare per axis is enough.
    const Vec2d local = toLocal(corner, m_actor->get2DPos(), m_actor->getAngle());
    if (std::fabs(local.x - centre.x) > half.x || std::fabs(local.y - centre.y) > half.y)
        return false;
    // 7.
    if (!isValidPointForHanging(polyline, edge, edgeIndex, !atStart))
        return false;
    (void)contact;
    // Reset first so that no partner, kind or climb flag from an earlier search survives in a
    // ledge hold.
    out = HangingInfo();
    out.m_pos = corner;
    out.m_polyline = polyline->getRef();
    out.m_edgeIndex = edgeIndex;
    out.m_atEdgeStart = u32(atStart);
    return true;
}

bool Bor_PlayerControllerComponent::isEdgeDirValidToHang(PolyLine* polyline, u32 edgeIndex, const PolyLineEdge* edge,
                                                         int atEnd) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !polyline || !edge)
        return false;
    // 1.
    PolyLine* adjacent = nullptr;
    u32 adjacentEdge = HoldNoEdge;
    // Fetches the neighbour past the end or before the start; that edge is the wall under the
    // corner. An open end has no neighbour and is refused just below, since there would be nothing
    // to hang against.
    AIUtils::getAdjacentEdge(polyline, edgeIndex, atEnd ? 1 : 0, adjacent, adjacentEdge);
    if (!adjacent || adjacentEdge >= AIUtils::getEdgeCount(adjacent))
        return false;
    const Vec2d& dir = edge->getDirection();
    const Vec2d& wall = adjacent->getEdgeAt(adjacentEdge).getDirection();
    // 2.
    const Vec2d& g = m_currentGravityDir;
    const Vec2d side(-g.y, g.x);
    // The edge must run along the side axis and not against it: an edge drawn the other way gives
    // an angle near pi and fails the limit. The edge and its wall must also be of different
    // orientation types, 0 and 1.
    if (mover->getEdgeOrientationType(dir) != 0 || acosClamped(dir.dot(side)) > tpl->m_hangEdgeMaxAngle.ToRadians() ||
        mover->getEdgeOrientationType(wall) != 1)
        return false;
    // 3. A corner that turns down, and enough.
    const Vec2d& first = atEnd ? dir : wall;
    const Vec2d& second = atEnd ? wall : dir;
    // The two directions are in drawing order. (1, 0) then (0, -1) has cross -1 and dot 0 and
    // passes; (1, 0) then (0, 1) has cross 1 and turns up, so it fails. A turn down of 30 degrees
    // has dot 0.87 and is too flat, one of 45 degrees has 0.71 and passes. A straight run passes
    // the cross test but fails on its dot of 1.
    return !(first.cross(second) > 0.f) && !(first.dot(second) > HangCornerMaxDot);
}

bool Bor_PlayerControllerComponent::isValidPointForHanging(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                                           int atEnd) const {
    // The corner's shape is checked first because it needs no world query; only a good corner is
    // tested for room for the body.
    if (!isEdgeDirValidToHang(polyline, edgeIndex, edge, atEnd))
        return false;
    // calculateHangPosCheck can return without writing either value, so both need a starting value
    // here.
    Vec2d pos(0.f, 0.f);
    f32 angle = 0.f;
    calculateHangPosCheck(polyline, edge, edgeIndex, atEnd, pos, angle);
    return !isHangingPosColliding(pos, angle, 0);
}

void Bor_PlayerControllerComponent::calculateHangPosCheck(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                                          int atEnd, Vec2d& pos, f32& angle) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !polyline || !edge)
        return;
    // The frame follows the wall beside the corner. Where there is no neighbour the edge's own
    // direction serves instead, so an angle is always written once the inputs are there.
    PolyLine* adjacent = nullptr;
    u32 adjacentEdge = HoldNoEdge;
    AIUtils::getAdjacentEdge(polyline, edgeIndex, atEnd ? 1 : 0, adjacent, adjacentEdge);
    if (adjacent && adjacentEdge < AIUtils::getEdgeCount(adjacent))
        angle = hangAngleFromWall(adjacent->getEdgeAt(adjacentEdge).getDirection(), atEnd);
    else
        angle = directionAngle(edge->getDirection());
    const Vec2d a = holdUnit(angle);
    const Vec2d u(-a.y, a.x);
    const Vec2d offset = tpl->m_hangPosCheckOffset * (m_actor ? m_actor->getScale().y : 1.f);
    // The check position goes outward past the corner, then down. For a level ledge ending at (5,
    // 3) and an offset of (0.4, 1) it is (5.4, 2); for a start at (1, 3) it is (0.6, 2).
    pos = atEnd ? edge->getPos() + edge->getVector() + a * offset.x : edge->getPos() - a * offset.x;
    pos -= u * offset.y;
}

bool Bor_PlayerControllerComponent::isHangingPosColliding(const Vec2d& pos, f32 angle, int coop) const {
    const PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!world || !m_actor)
        return false;
    PhysContactsContainer contacts;
    // The same point is given as start and end, so this asks what the box overlaps where it stands
    // and sweeps nothing. The held ledge isn't left out of the contacts, so the check offset must
    // keep the box clear of its wall.
    world->checkEncroachment(pos, pos, angle, coop ? &m_hangCheckBoxB : &m_hangCheckBoxA, CollisionGroup_Environment,
                             m_actor->getDepth(), contacts);
    for (const SCollidableContact& contact : contacts) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!contactEdge(contact, polyline, edge))
            continue;
        const Bor_GameMaterial_Template* material = edgeMaterial(edge);
        // Only a material that says so lets the box overlap it; an edge with no material blocks.
        if (!material || !material->isNoHangClimbCollision())
            return true;
    }
    return false;
}

// Asks the partner where its hand is through an event that onEvent fills in before it returns; a
// partner hero answers it in processSnapDataQuery. Used both when grabbing and by
// isCurrentHangColliding while holding, so the two judge the same box.
bool Bor_PlayerControllerComponent::getHangCoopCollisionData(Actor* partner, Vec2d& boxPos, f32& angle, Vec2d& hangPos,
                                                             u32& side) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!partner || !tpl || !m_actor)
        return false;
    EventQuerySnapData snap;
    snap.setSender(m_actor->getRef());
    partner->onEvent(&snap);
    hangPos = snap.getPosition().truncateTo2D();
    angle = snapAngle(snap, *partner);
    side = snap.getFacing() ? 1u : 0u;
    // The co-op box hangs below the hand, in the hang frame.
    const Vec2d size = tpl->m_hangCoopCollisionSize * m_actor->getScale().y;
    const Vec2d a = holdUnit(angle);
    const Vec2d u(-a.y, a.x);
    boxPos = hangPos - u * size.y;
    (void)size.x;
    return true;
}

bool Bor_PlayerControllerComponent::processContactClimbActor(Actor* partner, const Vec2d& probe,
                                                             HangingInfo& out) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor || !partner)
        return false;
    // The partner just let go of stays refused until the timer reaches 0; clearHanging starts the
    // timer and records the partner. Other partners can be taken at once.
    if (m_hangLockTimer != 0.f && ActorRef(partner) == m_lastHangPartner)
        return false;
    // Speed along gravity is negative while rising. With gravity (0, -1), a rise of 5 gives -5,
    // and a limit of 3 refuses it because -5 < -3; falling at any speed passes.
    if (mover->getSpeed().dot(m_currentGravityDir) < -tpl->m_hangMaxUpSpeed)
        return false;
    EventInteractionQuery query;
    query.setSender(m_actor->getRef());
    partner->onEvent(&query);
    // The partner itself decides whether it may be hung on; any other answer, or the event coming
    // back unanswered, refuses the hold.
    if (query.getAnswer() != HoldInteractionHangOn)
        return false;
    Vec2d boxPos(0.f, 0.f), hangPos(0.f, 0.f);
    f32 angle = 0.f;
    u32 side = 0;
    if (!getHangCoopCollisionData(partner, boxPos, angle, hangPos, side))
        return false;
    const f32 reach = tpl->m_hangPartnerGrabDistance * m_actor->getScale().y;
    // Squared lengths spare a square root, and the distance test stands first so that a hand out
    // of reach costs no world query.
    if ((hangPos - probe).sqrnorm() > reach * reach || isHangingPosColliding(boxPos, angle, 1))
        return false;
    out = HangingInfo();
    out.m_pos = hangPos;
    out.m_partner = ActorRef(partner);
    // There is no edge here, so the field carries the partner's facing instead; hangFromPoint
    // reads it to choose the way the hero looks.
    out.m_atEdgeStart = side;
    // Becomes m_coopHangRole in hangFromPoint, where 2 marks a hero that hangs on a partner with
    // nobody hanging on it.
    out.m_kind = 2;
    return true;
}

bool Bor_PlayerControllerComponent::processContactClimbPolyline(const SCollidableContact& contact, PolyLine* polyline,
                                                                const PolyLineEdge* edge, const Vec2d& probe,
                                                                HangingInfo& out) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor || !polyline || !edge)
        return false;
    if (polyline->getOwnerActor() == m_actor || !isNonSolid(edge))
        return false;
    // Unlike a ledge, a climb hold needs a material, because being climbable is a property that
    // only the material can grant.
    const Bor_GameMaterial_Template* material = edgeMaterial(edge);
    if (!material || material->getHurtLevel() != 0 || !material->isClimbFromPoint())
        return false;
    if (m_climbLockTimer != 0.f && polyline->getRef() == m_lastClimbPolyline)
        return false;
    // Vertical climbs can be caught while rising at any speed; the upward limit is for the others.
    if (!material->isVerticalClimb() && mover->getSpeed().dot(m_currentGravityDir) < -tpl->m_hangMaxUpSpeed)
        return false;
    // The hold is the point of the edge nearest to the head. For an edge from (0, 0) along (4, 0)
    // and a probe at (3, 1), t is 12 / 16 = 0.75 and the point is (3, 0), at distance 1.
    const f32 t = projectOnEdge(*edge, probe);
    const Vec2d point = edge->getPos() + edge->getVector() * t;
    if ((point - probe).sqrnorm() > tpl->m_climbGrabDistance * tpl->m_climbGrabDistance)
        return false;
    const Vec2d& g = m_currentGravityDir;
    // The climb frame follows gravity and not the edge, the same angle getWorldClimbPos gives
    // later, so the room tested is the room the hero will take up.
    if (checkClimbCollision(polyline->getRef(), contact.m_edgeIndex, point, directionAngle(Vec2d(-g.y, g.x))))
        return false;
    out = HangingInfo();
    out.m_pos = point;
    out.m_polyline = polyline->getRef();
    out.m_edgeIndex = contact.m_edgeIndex;
    // A climb hold has no near end, so the field keeps the way the hero already looks.
    out.m_atEdgeStart = isLookingRight() ? 1u : 0u;
    out.m_climb = 1;
    return true;
}

bool Bor_PlayerControllerComponent::checkClimbCollision(const ObjectRef& polyline, u32 edgeIndex, const Vec2d& point,
                                                        f32 angle) const {
    const PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!world || !m_actor)
        return false;
    (void)edgeIndex;
    // The climb box hangs below the hands, along the hang frame.
    const Vec2d a = holdUnit(angle);
    const Vec2d u(-a.y, a.x);
    const Vec2d pos = point - u * m_climbCheckBox.getExtent().y;
    PhysContactsContainer contacts;
    world->checkEncroachment(pos, pos, angle, &m_climbCheckBox, CollisionGroup_Environment, m_actor->getDepth(),
                             contacts);
    for (const SCollidableContact& contact : contacts) {
        PolyLine* other = nullptr;
        const PolyLineEdge* edge = nullptr;
        // The polyline being climbed runs through the box, so its own contacts must not refuse the
        // hold.
        if (!contactEdge(contact, other, edge) || other->getRef() == polyline)
            continue;
        const Bor_GameMaterial_Template* material = edgeMaterial(edge);
        if (!material || !material->isNoHangClimbCollision())
            return true;
    }
    return false;
}

bool Bor_PlayerControllerComponent::tryHangFromPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                                        int nearStart, HangingInfo& info) {
    // For a caller that already knows the edge and the end. The re-grab delay, the upward speed
    // limit, the grab box and the hurt level are not looked at here, so a hold refused by the
    // search may be accepted.
    if (!polyline || !edge || isCameraLimited())
        return false;
    if (const Bor_GameMaterial_Template* material = edgeMaterial(edge))
        if (!material->isHangable())
            return false;
    // The end flag is turned round, since the validity checks take atEnd and this method takes
    // nearStart.
    if (!isValidPointForHanging(polyline, edge, edgeIndex, nearStart ? 0 : 1))
        return false;
    info = HangingInfo();
    info.m_pos = nearStart ? edge->getPos() : edge->getPos() + edge->getVector();
    info.m_polyline = polyline->getRef();
    info.m_edgeIndex = edgeIndex;
    info.m_atEdgeStart = nearStart ? 1u : 0u;
    return true;
}

// The hold is stored before the state changes, so that the state entered finds this one and not
// the last. Ledges and partners share the hanging state; only a climb hold has m_climb set.
void Bor_PlayerControllerComponent::setHangState(const HangingInfo& info) {
    m_pendingHangInfo = info;
    if (info.m_climb)
        changeState(&m_stateClimbing);
    else
        changeState(&m_stateHanging);
}

// --- attaching and releasing ------------------------------------------------------------------

namespace {

// The mover stopped and switched off while the hero holds on; its speed
// before is returned.
Vec2d freezeMover(StickToPolylinePhysComponent* mover) {
    if (!mover)
        return Vec2d(0.f, 0.f);
    // Read before it is zeroed below. The attaching methods pass it on, so the owner of the
    // polyline learns how fast the hero arrived.
    const Vec2d speed = mover->getSpeed();
    mover->setDisabled(1);
    mover->resetForces();
    mover->setSpeed(Vec2d(0.f, 0.f));
    mover->resetWorldSpeed();
    return speed;
}

} // namespace

// Takes either a ledge or a partner, chosen by whether info has a polyline. Whatever it sets here,
// clearHanging undoes: the disabled mover, the binding, the owner's notice and the magic box lock.
bool Bor_PlayerControllerComponent::hangFromPoint(const HangingInfo& info) {
    if (!m_actor)
        return false;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // 1.
    const Vec2d speed = freezeMover(mover);
    m_wallRunJumpActive = 0;
    m_punchAfterJump = 0;
    // 2.
    if (getCurrentState() != &m_stateIdleToHang)
        setLookRight(info.m_atEdgeStart ? 1 : 0);
    m_hangEdgeIndex = info.m_edgeIndex;
    // The hold's place as a fraction of the edge, 0 at the start and 1 at the end. The per-frame
    // checks read the end back by comparing it with 0.5.
    m_edgeDistance = info.m_atEdgeStart ? 0.f : 1.f;
    m_frameAppliedForce = Vec2d(0.f, 0.f);
    if (info.m_polyline.isValid()) {
        // 3. A ledge.
        PolyLine* polyline = AIUtils::getPolyLine(info.m_polyline);
        if (!polyline)
            return false;
        m_hangPolyline = info.m_polyline;
        // Only one kind of hold is kept at a time. getWorldHangPos looks at the partner first, so
        // an old one left here would take over from the ledge.
        m_hangCharacter = ActorRef();
        EventHanging hanging;
        hanging.setSender(m_actor->getRef());
        hanging.setActor(m_actor->getRef());
        hanging.setPolyline(info.m_polyline);
        hanging.setEdgeIndex(info.m_edgeIndex);
        hanging.setWeight(mover ? mover->getWeight() : 0.f);
        // Despite the setter's name, this carries the speed the hero had before the mover was
        // stopped.
        hanging.setPosition(speed);
        hanging.setEnd(info.m_atEdgeStart ? 0.f : 1.f);
        hanging.setCharacterSize(getCharacterSize());
        hanging.setHanging(1);
        sendToPolylineOwner(polyline, &hanging);
    } else {
        // 4. A partner.
        m_hangPolyline = ObjectRef();
        if (Actor* partner = info.m_partner.getActor()) {
            // This field names the partner the hero hangs on, whereas m_carriedPartner names the
            // one hanging on the hero. processHangOnCharacter tests it to tell the middle of a
            // chain from its top.
            m_coopCarriedPartner = info.m_partner;
            m_hangCharacter = info.m_partner;
            // As the partner's child, the hero is carried along while its own mover is switched
            // off.
            partner->getBinding()->bindChild(m_actor->getRef());
            Bor_EventHangOnCharacter hangOn;
            hangOn.setSender(m_actor->getRef());
            hangOn.m_hanging = 1;
            partner->onEvent(&hangOn);
        }
    }
    // 5.
    m_coopHangRole = info.m_kind;
    if (AnimatedComponent* anim = getAnimComponent())
        anim->lockMagicBox(Vec3d(info.m_pos.x, info.m_pos.y, m_actor->getDepth()),
                           AnimatedComponent::s_MagicBoxLockTimer);
    playSnapFX();
    restartRewardRecord(false);
    return true;
}

bool Bor_PlayerControllerComponent::climbFromPoint(const HangingInfo& info) {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    // Resolved before anything is changed, so a hold whose polyline or edge has gone returns false
    // with the mover still running.
    AIUtils::getPolyLine(info.m_polyline, info.m_edgeIndex, polyline, edge);
    if (!polyline || !edge || !m_actor)
        return false;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    const Vec2d speed = freezeMover(mover);
    m_wallRunJumpActive = 0;
    m_punchAfterJump = 0;
    m_climbPolyline = info.m_polyline;
    m_climbEdgeIndex = info.m_edgeIndex;
    // The world point becomes a fraction of the edge, which stays right if the edge moves;
    // getWorldClimbPos turns it back into a point.
    m_edgeDistance = projectOnEdge(*edge, info.m_pos);
    // The climb-edge state starts afresh.
    m_climbSpeed = 0.f;
    m_climbLastMoveSign = 0.f;
    setSprinting(0);
    m_constrainedEdgeIndex = HoldNoEdge;
    m_constrainedT = 0.f;
    m_climbAtEnd = m_climbAtConstraint = m_climbMovedDown = 0;
    m_climbInputBlocked = 1;
    const Bor_GameMaterial_Template* material = edgeMaterial(edge);
    // The three material answers are kept for the length of the climb. An edge without a material
    // gives 0 for each, and clearClimbing resets them.
    m_climbVertical = material && material->isVerticalClimb() ? 1u : 0u;
    m_climbSlide = material && material->isLianaSlide() ? 1u : 0u;
    m_climbSideImpulseFlag = material && material->isClimbSideImpulse() ? 1u : 0u;
    if (AnimatedComponent* anim = getAnimComponent())
        anim->lockMagicBox(Vec3d(info.m_pos.x, info.m_pos.y, m_actor->getDepth()),
                           AnimatedComponent::s_MagicBoxLockTimer);
    EventHanging hanging;
    hanging.setSender(m_actor->getRef());
    hanging.setActor(m_actor->getRef());
    hanging.setPolyline(info.m_polyline);
    hanging.setEdgeIndex(info.m_edgeIndex);
    hanging.setWeight(mover ? mover->getWeight() : 0.f);
    hanging.setPosition(speed);
    // A climb hold can be anywhere on the edge, so the fraction itself is sent where a ledge sends
    // 0 or 1.
    hanging.setEnd(m_edgeDistance);
    hanging.setCharacterSize(getCharacterSize());
    hanging.setHanging(1);
    sendToPolylineOwner(polyline, &hanging);
    setStance(Stance_Climb);
    playSnapFX();
    restartRewardRecord(false);
    return true;
}

// May be called more than once. Without the early return a second call would restart the re-grab
// delay and overwrite the last hold with empty references, so the ledge just released could be
// grabbed again at once.
void Bor_PlayerControllerComponent::clearHanging() {
    const bool onPartner = m_hangCharacter.isValid();
    if (!onPartner && !m_hangPolyline.isValid() && m_hangEdgeIndex == HoldNoEdge)
        return; // nothing held: released once already
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (onPartner) {
        // The reference may be set while its actor is gone. The release event is then skipped, but
        // the unbinding and the clearing below still take place.
        if (Actor* partner = m_hangCharacter.getActor()) {
            Bor_EventHangOnCharacter release;
            if (m_actor)
                release.setSender(m_actor->getRef());
            release.m_hanging = 0;
            partner->onEvent(&release);
        }
        if (m_actor)
            m_actor->getBinding()->unbindFromParent();
    } else if (PolyLine* polyline = AIUtils::getPolyLine(m_hangPolyline)) {
        tellHoldReleased(polyline, m_hangPolyline, m_hangEdgeIndex);
    }
    if (tpl)
        m_hangLockTimer = tpl->m_rehangDelay;
    // Copied before the references are cleared. Only one of the two is set, so the delay applies
    // to the ledge or to the partner just released.
    m_lastHangPartner = m_hangCharacter;
    m_lastHangPolyline = m_hangPolyline;
    m_hangPolyline = ObjectRef();
    m_hangCharacter = ActorRef();
    m_coopCarriedPartner = ActorRef();
    m_coopHangRole = 0;
    m_hangEdgeIndex = HoldNoEdge;
    // A U-turn under way still needs its desired direction, so it is left alone then.
    if (!m_uTurning)
        resetDesiredLookDir();
    // Gives movement back to the mover that freezeMover switched off. The speed it took away isn't
    // put back here.
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setDisabled(0);
    if (AnimatedComponent* anim = getAnimComponent())
        anim->releaseMagicBox();
}

void Bor_PlayerControllerComponent::clearClimbing() {
    // Makes a second call harmless, as in clearHanging: the regrab delay isn't restarted and the
    // last polyline isn't lost.
    if (!m_climbPolyline.isValid())
        return;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (PolyLine* polyline = AIUtils::getPolyLine(m_climbPolyline)) {
        tellHoldReleased(polyline, m_climbPolyline, m_climbEdgeIndex);
    }
    if (tpl)
        m_climbLockTimer = tpl->m_climbRegrabDelay;
    // Must come before the next line clears the reference, since processContactClimbPolyline
    // compares against it while the lock timer runs.
    m_lastClimbPolyline = m_climbPolyline;
    m_climbPolyline = ObjectRef();
    m_climbEdgeIndex = HoldNoEdge;
    m_climbVertical = m_climbSlide = m_climbSideImpulseFlag = 0;
    m_climbSpeed = 0.f;
    m_climbAtEnd = m_climbAtConstraint = 0;
    m_constrainedEdgeIndex = HoldNoEdge;
    m_allowHangCoop = 0;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setDisabled(0);
    if (AnimatedComponent* anim = getAnimComponent())
        anim->releaseMagicBox();
}

// --- where the hero holds on, and the frame's checks -----------------------------------------

bool Bor_PlayerControllerComponent::getHangEdgePolyline(PolyLine*& polyline, const PolyLineEdge*& edge) const {
    // Both outputs are nulled first, so a caller never sees an old pointer after a false. The
    // pointers are looked up from the reference on each call and not kept, because the polyline
    // can go away while the hero hangs.
    polyline = nullptr;
    edge = nullptr;
    if (m_hangPolyline.isValid() && m_hangEdgeIndex != HoldNoEdge)
        AIUtils::getPolyLine(m_hangPolyline, m_hangEdgeIndex, polyline, edge);
    return polyline && edge;
}

bool Bor_PlayerControllerComponent::getClimbEdgePolyline(PolyLine*& polyline, const PolyLineEdge*& edge) const {
    polyline = nullptr;
    edge = nullptr;
    if (m_climbPolyline.isValid() && m_climbEdgeIndex != HoldNoEdge)
        AIUtils::getPolyLine(m_climbPolyline, m_climbEdgeIndex, polyline, edge);
    return polyline && edge;
}

bool Bor_PlayerControllerComponent::getWorldHangPos(Vec2d& pos, f32& angle) const {
    if (m_hangCharacter.isValid()) {
        Actor* partner = m_hangCharacter.getActor();
        if (!partner)
            return false;
        EventQuerySnapData snap;
        if (m_actor)
            snap.setSender(m_actor->getRef());
        // Asked afresh on each call, so the hold follows the partner's hand as it moves.
        partner->onEvent(&snap);
        pos = snap.getPosition().truncateTo2D();
        angle = snapAngle(snap, *partner);
        return true;
    }
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (!getHangEdgePolyline(polyline, edge))
        return false;
    const int atEnd = m_edgeDistance < 0.5f ? 0 : 1;
    pos = atEnd ? edge->getPos() + edge->getVector() : edge->getPos();
    PolyLine* adjacent = nullptr;
    u32 adjacentEdge = HoldNoEdge;
    AIUtils::getAdjacentEdge(polyline, m_hangEdgeIndex, atEnd, adjacent, adjacentEdge);
    // With no neighbouring edge the angle is left as the caller passed it, although the method
    // returns true; the caller must give it a usable value beforehand.
    if (adjacent && adjacentEdge < AIUtils::getEdgeCount(adjacent))
        angle = hangAngleFromWall(adjacent->getEdgeAt(adjacentEdge).getDirection(), atEnd);
    return true;
}

bool Bor_PlayerControllerComponent::getWorldClimbPos(Vec2d& pos, f32& angle) const {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (!getClimbEdgePolyline(polyline, edge))
        return false;
    // An edge from (0, 0) along (0, 8) and a fraction of 0.25 give (0, 2).
    pos = edge->getPos() + edge->getVector() * m_edgeDistance;
    const Vec2d& g = m_currentGravityDir;
    angle = directionAngle(Vec2d(-g.y, g.x));
    return true;
}

bool Bor_PlayerControllerComponent::isCurrentHangValid() const {
    // First that the thing held still exists, then that the body still has room there. The order
    // matters because isCurrentHangColliding answers false for a hold it can't find, which alone
    // would look like a good hold.
    if (m_hangPolyline.isValid()) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!getHangEdgePolyline(polyline, edge))
            return false;
    } else if (m_hangCharacter.isValid()) {
        if (!m_hangCharacter.getActor())
            return false;
    } else {
        return false;
    }
    return !isCurrentHangColliding();
}

bool Bor_PlayerControllerComponent::isCurrentHangColliding() const {
    if (m_hangCharacter.isValid()) {
        Vec2d boxPos(0.f, 0.f), hangPos(0.f, 0.f);
        f32 angle = 0.f;
        u32 side = 0;
        // A partner that is gone reaches getHangCoopCollisionData as null and makes it return
        // false, so no box is tested.
        return getHangCoopCollisionData(m_hangCharacter.getActor(), boxPos, angle, hangPos, side) &&
               isHangingPosColliding(boxPos, angle, 1);
    }
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (!getHangEdgePolyline(polyline, edge))
        return false;
    Vec2d pos(0.f, 0.f);
    f32 angle = 0.f;
    // The same position and box as when the ledge was grabbed, so a hold accepted by the search
    // isn't dropped on the next frame unless the surroundings have changed.
    calculateHangPosCheck(polyline, edge, m_hangEdgeIndex, m_edgeDistance < 0.5f ? 0 : 1, pos, angle);
    return isHangingPosColliding(pos, angle, 0);
}

bool Bor_PlayerControllerComponent::isHangTopColliding() const {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (!getHangEdgePolyline(polyline, edge))
        return false;
    // The hang box stood on the ledge just inside the corner, where the
    // climb up puts the hero.
    const int atEnd = m_edgeDistance < 0.5f ? 0 : 1;
    const Vec2d& dir = edge->getDirection();
    const Vec2d corner = atEnd ? edge->getPos() + edge->getVector() : edge->getPos();
    const Vec2d inward = atEnd ? -dir : dir;
    const Vec2d up(-dir.y, dir.x);
    const Vec2d& extent = m_hangCheckBoxA.getExtent();
    constexpr f32 Clearance = 0.05f;
    // The clearance lifts the box off the ledge, which would otherwise count as a contact. With an
    // extent of (0.3, 0.9) and a level edge ending at (5, 3), the box stands at (4.65, 3.95).
    const Vec2d pos = corner + inward * (extent.x + Clearance) + up * (extent.y + Clearance);
    return isHangingPosColliding(pos, directionAngle(dir), 0);
}

// --- what a partner asks ------------------------------------------------------------------

void Bor_PlayerControllerComponent::processSnapDataQuery(EventQuerySnapData* event) {
    if (!event || !m_actor)
        return;
    const AnimatedComponent* anim = getAnimComponent();
    // The actor's own position and angle serve only when no skeleton is loaded or it has no bones.
    // With a skeleton but no matching bone, the event's position and angle stay as they came.
    if (anim && anim->isLoaded() && anim->getBoneCount() != 0) {
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        const i32 bone = tpl && tpl->m_snapDataId.isValid() ? anim->getBoneIndex(tpl->m_snapDataId) : -1;
        Vec2d pos(0.f, 0.f), dir(0.f, 0.f);
        if (bone >= 0 && anim->getBonePos(u32(bone), pos, 0)) {
            // The bone position is flat, so the depth is taken from the actor.
            event->setPosition(Vec3d(pos.x, pos.y, m_actor->getDepth()));
            if (anim->getBoneOrientation(u32(bone), dir))
                event->setAngle(std::atan2(dir.y, dir.x));
        }
    } else {
        event->setPosition(m_actor->getPos());
        event->setAngle(m_actor->getAngle());
    }
    // The angle above is sent unmirrored; a flipped hero answers 0 here, and snapAngle on the
    // asking side does the mirroring.
    event->setFacing(m_actor->isFlipped() ? 0 : 1);
}

void Bor_PlayerControllerComponent::processHangOnCharacter(Bor_EventHangOnCharacter* event) {
    if (!event)
        return;
    if (event->m_hanging) {
        // 1 is a hero with somebody hanging on it, 3 one that also hangs on a partner itself. In a
        // chain where C holds B and A then grabs B, B goes from 2 to 3.
        m_coopHangRole = m_coopCarriedPartner.isValid() ? 3u : 1u;
        m_carriedPartner = ActorRef(event->getSender());
    } else {
        m_carriedPartner = ActorRef();
        // When the one below lets go, a hero in the middle of a chain goes back from 3 to 2, still
        // hanging on its own partner; any other role ends at 0.
        m_coopHangRole = m_coopHangRole == 3 ? 2u : 0u;
    }
}

void Bor_PlayerControllerComponent::processQueryHangInfo(Bor_EventQueryHangInfo* event) {
    // A hero hanging on a partner leaves the event as it came, since it has no polyline of its own
    // to report.
    if (!event || m_coopHangRole == 2 || m_coopHangRole == 3)
        return;
    // A climb hold is reported before a ledge, and the two mark different kind fields, so the
    // asker can tell which polyline it was given.
    if (m_climbPolyline.isValid()) {
        event->m_firstKind = 1;
        event->m_hangObject = m_climbPolyline;
        event->m_hangIndex = i32(m_climbEdgeIndex);
    } else if (m_hangPolyline.isValid() || m_hangCharacter.isValid()) {
        event->m_secondKind = 1;
        event->m_hangObject = m_hangPolyline;
        event->m_hangIndex = i32(m_hangEdgeIndex);
    }
    // Written even when nothing is held, so the asker has to look at the kind fields first.
    event->m_hangFloat = m_edgeDistance;
    event->m_hangValue = i32(m_hangMode);
}

} // namespace ZOK
