// Three geometric decisions the hero's states share: the wall the hero may
// slide down (among the edges touching him, with the wall last slid as a
// fallback), the corner pose at the brink of a floor edge with the small
// step out of it, and the set-up of a jump out of a hang or a climb.
#include "core/Assert.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// Stands for no edge. As the largest u32 it also fails the range checks against an edge count, so
// an unset index is refused there too.
constexpr u32 NoEdge = 0xFFFFFFFFu;

// The actor's position along an edge, as a length from its start.
f32 positionOn(const PolyLineEdge& edge, const Vec2d& p) { return edge.getDirection().dot(p - edge.getPos()); }

} // namespace

// Runs the edge search from the actor's position once for each value of backward and answers true
// at the first hit. The polyline and edge found are thrown away; only the fact that there is one
// matters.
bool Bor_PlayerControllerComponent::hasFloorNear(PolyLine* polyline, u32 edgeIndex) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor || !polyline)
        return false;
    const Vec2d pos = m_actor->get2DPos();
    for (int backward = 0; backward < 2; ++backward) {
        PolyLine* found = nullptr;
        u32 foundEdge = NoEdge;
        if (AIUtils::searchEdgeAngle(pos, polyline, edgeIndex, backward, tpl->m_wallSlideCornerSearchDistance,
                                     m_currentGravityDir, 0.f, mover->getWallAngle(), &found, &foundEdge))
            return true;
    }
    return false;
}

// The return value does not tell whether a wall was found; for that the caller tests outPolyline.
// It is 1 when a touching edge that passed the corner test has orientation type 0, the kind
// calculateCornerPose treats as floor. Standing on a floor with no wall near gives 1 and a null
// polyline.
int Bor_PlayerControllerComponent::findWallSlidingPolyline(ObjectRef previousWall, u32 previousEdge,
                                                           PolyLine** outPolyline, u32* outEdge, int skipCornerTest,
                                                           int checkDirection) const {
    // 1.
    if (outPolyline)
        *outPolyline = nullptr;
    // Both outputs are reset before the guards, so an early return leaves null and NoEdge instead
    // of the caller's old values.
    if (outEdge)
        *outEdge = NoEdge;
    int result = 0;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!tpl || !mover || !m_actor || !outPolyline || !outEdge)
        return result;
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d& g = m_currentGravityDir;
    const f32 r = mover->getRadius();
    // 2. One encroachment query of a circle a margin wider than the mover.
    PhysContactsContainer contacts;
    // Without a world the contact list stays empty and the search goes straight to the fallback in
    // step 6.
    if (world) {
        const PhysShapeCircle probe(r + tpl->m_wallSlideProbeMargin);
        world->checkEncroachment(pos, pos, m_actor->getAngle(), &probe, CollisionGroup_Environment, m_actor->getDepth(),
                                 contacts);
    }
    // 3. The facing, already turned while a u-turn has not flipped the body.
    int flipped = m_actor->isFlipped() ? 1 : 0;
    if (m_uTurning && !m_uTurnDone)
        flipped = !flipped;
    const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), flipped);
    // A blocked speed with any non-zero component takes the place of the mover's speed in the
    // direction test below.
    const Vec2d& speed = (m_blockedSpeed.x != 0.f || m_blockedSpeed.y != 0.f) ? m_blockedSpeed : mover->getSpeed();
    // 4.
    PolyLine* best = nullptr;
    u32 bestEdge = NoEdge;
    f32 bestScore = 0.f;
    for (const SCollidableContact& contact : contacts) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!contactEdge(contact, polyline, edge))
            continue;
        // a. An owner that refuses the stick ends the search.
        if (Actor* owner = polyline->getOwnerActor()) {
            EventQueryCanStickOrCollide query;
            query.setSender(m_actor->getRef());
            owner->onEvent(&query);
            // This returns a plain 0 and not result: what earlier contacts gave is dropped, the
            // outputs stay empty and the fallback of step 6 is not tried.
            if (!query.getMayStick())
                return 0;
        }
        // b. Beyond an end of the edge, only a contact on the near side of
        // the corner's bisector counts.
        const f32 t = positionOn(*edge, pos);
        // Values from 0 to the length mean the actor is alongside the edge, and the corner tests
        // are skipped. On an edge of length 2, a position projected to 2.5 is past the end and to
        // -0.5 before the start.
        if (t < 0.f || t > edge->getLength()) {
            // The probe is wider than the mover by the margin. Past an end, a contact reached only
            // through that margin is dropped, while alongside the edge it still counts. Squares
            // are compared, so no root is needed.
            if ((contact.m_contactPoint - pos).sqrnorm() > r * r)
                continue;
            AIUtils::AdjacentEdgeData corner;
            AIUtils::getAdjacentEdgeData(polyline, *edge, contact.m_edgeIndex, g, t < 0.f ? 1 : 0, 1.f, t, corner);
            if (!(corner.m_length > 0.f))
                continue;
            const f32 gamma = acosClamped(corner.m_firstNormal.dot(corner.m_secondNormal));
            // An angle of zero between the normals means the two edges run straight on. There is
            // no bisector to decide by, and the contact is kept.
            if (gamma != 0.f) {
                // On the corner point itself the direction to the actor is
                // zero: its angle is taken as 0.
                const Vec2d toActor = unitOrZero(pos - corner.m_corner);
                const f32 a =
                    (toActor.x == 0.f && toActor.y == 0.f) ? 0.f : acosClamped(corner.m_firstNormal.dot(toActor));
                // The angle is measured from the first normal, so the comparison turns round with
                // the end. With normals 90 degrees apart the limit is 45: before the start the
                // actor must be at 45 or more, past the end at 45 or less. The angle 0 of the
                // corner point therefore passes past the end and fails before the start.
                if (t < 0.f ? !(a >= gamma * 0.5f) : !(a <= gamma * 0.5f))
                    continue;
            }
        }
        // c.
        const Vec2d& dir = edge->getDirection();
        // Set ahead of tests d to f, so an edge of this kind is reported even when it is then
        // refused as a wall.
        if (mover->getEdgeOrientationType(dir) == 0)
            result = 1;
        // d.
        const Vec2d n(-dir.y, dir.x);
        // The normal is the edge direction turned by a quarter: (1, 0) gives (0, 1). A contact
        // whose own normal points to the same side as it is skipped; one exactly at right angles
        // stays.
        if (contact.m_normal.dot(n) > 0.f)
            continue;
        // e.
        if (!isPolylineEdgeGoodForWallSlide(polyline, edge, contact.m_edgeIndex, skipCornerTest))
            continue;
        // f.
        if (checkDirection) {
            // One of the three reasons is enough: moving into the wall, holding the stick towards
            // it or looking at it. A speed of (1, 0) against a normal of (-1, 0) gives -1, below
            // -0.5, and counts as moving in. The stick counts only while the air control timer is
            // exactly 0.
            const bool into = speed.dot(n) < -0.5f;
            const bool pushes = m_airControlTimer == 0.f && ((m_moveDir == MoveDir_Right && n.x < 0.f) ||
                                                             (m_moveDir == MoveDir_Left && -n.x < 0.f));
            const bool faces = look.dot(n) < 0.f;
            if (!into && !pushes && !faces)
                continue;
        }
        // g. The lowest along gravity wins; the first of equals stays.
        const f32 score = (contact.m_contactPoint - pos).dot(g);
        // The test for no best yet is needed because a score can be negative. With gravity (0,
        // -1), a contact 0.3 above the actor scores -0.3 and would lose to the initial 0; one 0.4
        // below scores 0.4 and replaces it.
        if (!best || score > bestScore) {
            best = polyline;
            bestEdge = contact.m_edgeIndex;
            bestScore = score;
        }
    }
    // 5.
    if (best) {
        *outPolyline = best;
        *outEdge = bestEdge;
        return result;
    }
    // 6. The wall slid last, or its neighbour that turns the same way.
    PolyLine* previous = AIUtils::getPolyLine(previousWall);
    // The stored index is checked against the polyline as it is now, since it was remembered from
    // an earlier slide. From here on neither a contact nor checkDirection is asked for; the actor
    // only has to be alongside the edge.
    if (!previous || previousEdge >= AIUtils::getEdgeCount(previous))
        return result;
    const PolyLineEdge& edge = previous->getEdgeAt(previousEdge);
    const f32 t = positionOn(edge, pos);
    if (t >= 0.f && t <= edge.getLength()) {
        if (isPolylineEdgeGoodForWallSlide(previous, &edge, previousEdge, skipCornerTest)) {
            *outPolyline = previous;
            *outEdge = previousEdge;
        }
        // Alongside the old edge the answer is final: if that edge is not good for a slide, the
        // neighbour is not tried.
        return result;
    }
    PolyLine* nextPoly = nullptr;
    u32 nextEdge = NoEdge;
    // The direction flag is 0 for the neighbour at the start and 1 for the one at the end, the
    // same sense cornerKind uses below.
    AIUtils::getAdjacentEdge(previous, previousEdge, t < 0.f ? 0 : 1, nextPoly, nextEdge);
    if (!nextPoly || nextEdge == NoEdge || nextEdge >= AIUtils::getEdgeCount(nextPoly))
        return result;
    const PolyLineEdge& next = nextPoly->getEdgeAt(nextEdge);
    const f32 tn = positionOn(next, pos);
    // The neighbour must run less than 90 degrees off the old edge, so a right-angled turn, whose
    // dot product is 0, is refused. The actor must also lie within its length.
    if (next.getDirection().dot(edge.getDirection()) > 0.f && tn >= 0.f && tn <= next.getLength() &&
        isPolylineEdgeGoodForWallSlide(nextPoly, &next, nextEdge, skipCornerTest)) {
        *outPolyline = nextPoly;
        *outEdge = nextEdge;
    }
    return result;
}

void Bor_PlayerControllerComponent::setPrevWallSlide(ObjectRef polyline, u32 edge) {
    // The index counts edges of this very polyline, so the two are set together.
    m_stickWallPolyline = polyline;
    m_stickWallEdgeIndex = edge;
}

// --- corner poses ---------------------------------------------------------------------

u32 Bor_PlayerControllerComponent::calculateCornerPose() const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // Pose 0 means none, and a turn under way gives it because the facing is about to change.
    if (m_uTurning || !tpl || !mover || !m_actor)
        return 0;
    PolyLine* polyline = mover->getStickedPolyline();
    const PolyLineEdge* edge = mover->getStickedEdge();
    if (!polyline || !edge)
        return 0;
    if (const Bor_GameMaterial_Template* material = edgeMaterial(edge))
        if (material->isNoCorner())
            return 0;
    const f32 d = mover->getRelDist();
    const f32 reach = tpl->m_cornerPoseDistance;
    const Vec2d& e = edge->getDirection();
    const u32 edgeKind = mover->getEdgeOrientationType(e);
    const bool right = !m_actor->isFlipped();
    // The kind of corner with the adjacent edge: 0 a drop (floor to wall),
    // 1 a rise (wall to floor), -1 none. An open end is a drop.
    auto cornerKind = [&](int forward) -> int {
        // Comes before the look at edgeKind, so an open end is a drop on whatever kind of edge the
        // hero stands.
        PolyLine* adjacent = nullptr;
        u32 adjacentEdge = NoEdge;
        AIUtils::getAdjacentEdge(polyline, mover->getStickedEdgeIndex(), forward, adjacent, adjacentEdge);
        if (!adjacent || adjacentEdge == NoEdge || adjacentEdge >= AIUtils::getEdgeCount(adjacent))
            return 0;
        const Vec2d& a = adjacent->getEdgeAt(adjacentEdge).getDirection();
        // The edge that comes first along the polyline goes on the left of the cross product, so
        // the sign means the same at both ends. From (1, 0) to (0, -1) it is -1, an outward
        // corner; a straight or inward one gives no pose.
        const f32 turn = forward ? e.cross(a) : a.cross(e);
        if (!(turn < 0.f))
            return -1;
        const u32 adjacentKind = mover->getEdgeOrientationType(a);
        if (adjacentKind == 1 && edgeKind == 0)
            return 0;
        if (adjacentKind == 0 && edgeKind == 1)
            return 1;
        return -1;
    };
    // The start is tested first and decides alone. With length 1, reach 0.6 and distance 0.5 both
    // ends are in reach, yet only the start is looked at, even if it yields no corner.
    if (d <= reach) {
        const int kind = cornerKind(0);
        if (kind < 0)
            return 0;
        // For a drop, pose 1 goes with facing right at the start or left at the end, and pose 2
        // with the other two cases. A rise swaps them. exitCornerPose relies on this pairing to
        // find its direction.
        return right ? (kind == 0 ? 1u : 2u) : (kind == 0 ? 2u : 1u);
    }
    if (d >= edge->getLength() - reach) {
        const int kind = cornerKind(1);
        if (kind < 0)
            return 0;
        return right ? (kind == 0 ? 2u : 1u) : (kind == 0 ? 1u : 2u);
    }
    return 0;
}

void Bor_PlayerControllerComponent::exitCornerPose(u32 pose, f32 distance) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    if (!edge || !m_actor)
        return;
    const bool right = isLookingRight();
    // Works back from pose and facing to the end of the edge, with every pose but 1 handled as 2.
    // A drop at the start gives +1 for either facing and one at the end gives -1, so the step
    // leads away from the brink. For a rise the signs are reversed and the step leads over the
    // corner.
    const f32 s = ((pose == 1 && right) || (pose != 1 && !right)) ? 1.f : -1.f;
    const Vec3d& pos = m_actor->getPos();
    const Vec2d step = edge->getDirection() * (s * distance);
    m_actor->updateComponentPosAngle(Vec3d(pos.x + step.x, pos.y + step.y, pos.z), m_actor->getAngle(), this);
}

// --- a jump out of a hang or a climb ---------------------------------------------------

void Bor_PlayerControllerComponent::prepareClimbingJump() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    // 1.
    m_forceSideImpulse = 0;
    // The plain jump is the default; only the hang angle test in step 4 can choose another state.
    PlayerControllerState* target = &m_stateJump;
    bool hangingOnPartner = false;
    // 2. Hanging on another player: the partner lets go of us.
    if (m_coopHangRole == 2 || m_coopHangRole == 3) {
        // Set even if the partner no longer resolves to an actor, so steps 3 and 4 are skipped for
        // these roles in any case.
        hangingOnPartner = true;
        if (Actor* partner = m_hangCharacter.getActor()) {
            Bor_EventQueryHangInfo info;
            partner->onEvent(&info);
            // The partner fills in the query while handling it. If it holds on to nothing valid,
            // no release is sent and nothing is taken over.
            if (info.m_hangObject.isValid()) {
                Bor_EventHangOnCharacter release;
                if (m_actor)
                    release.setSender(m_actor->getRef());
                release.m_hanging = 0;
                partner->onEvent(&release);
                m_edgeDistance = info.m_hangFloat;
                // What the partner hung on passes to this hero: the first kind is remembered as
                // the last climb, with a delay running, the other becomes his own hang polyline.
                if (info.m_firstKind) {
                    m_climbLockTimer = tpl->m_climbRegrabDelay;
                    m_lastClimbPolyline = info.m_hangObject;
                } else {
                    m_hangPolyline = info.m_hangObject;
                }
            }
        }
    }
    // Read after step 2, which may just have set the hang polyline; read earlier, it would miss
    // that and choose the climb settings in step 5.
    const bool hanging = m_hangPolyline.isValid() || m_hangCharacter.isValid();
    if (!hangingOnPartner) {
        // 3. Carrying a hanging partner: it jumps too.
        if (m_coopHangRole == 1)
            if (Actor* partner = m_carriedPartner.getActor()) {
                Bor_EventHangCoopJump jump;
                partner->onEvent(&jump);
            }
        // 4. A hang angle behind the upright one climbs out first.
        if (hanging) {
            Vec2d hangPos;
            f32 hangAngle = 0.f;
            getWorldHangPos(hangPos, hangAngle);
            const Vec2d& g = m_currentGravityDir;
            // The arc cosine alone has no sign, so the side comes from gravity's x. Gravity (0,
            // -1) gives 0, (1, 0) gives 90 degrees and (-1, 0) gives -90.
            f32 upright = acosClamped(-g.y);
            if (!(g.x > 0.f))
                upright = -upright;
            f32 delta = getShortestAngleDelta(hangAngle, upright);
            // Mirrored for a flipped actor so that the sign means the same for both facings. This
            // comes before the u-turn below is started.
            if (m_actor && m_actor->isFlipped())
                delta = -delta;
            if (m_moveInput.x < 0.f)
                startUTurn(1);
            target = delta >= 0.f ? static_cast<PlayerControllerState*>(&m_stateJump) : &m_stateHangToJump;
        }
    }
    // 5. The jump setting.
    if (hanging) {
        // Hanging takes precedence over both climb settings and leaves the side impulse at the 0
        // of step 1. In each branch the settings are written before changeState, so they are in
        // place when the new state is entered.
        m_jumpMoveScale = tpl->m_hangJumpMoveScale;
        m_jumpStillScale = tpl->m_hangJumpStillScale;
        m_jumpSidePush = m_moveInput.x < 0.f ? tpl->m_hangJumpBackPush : 0.f;
    } else if (m_climbVertical) {
        // Doubled for a sprint that nothing rules out, such as a guided move, a supporting or
        // sliding flag, or death: a push of 3 becomes 6.
        f32 push = tpl->m_climbJumpAltSidePush;
        if ((m_inputSprintHeld || m_sprintLatched) && !m_moveToPointActive &&
            !(m_moveFlags & (MoveFlag_Supporting | MoveFlag_Sliding)) && !isDead())
            push *= 2.f;
        m_forceSideImpulse = m_climbSideImpulseFlag;
        m_jumpMoveScale = tpl->m_climbJumpAltMoveScale;
        m_jumpStillScale = tpl->m_climbJumpAltStillScale;
        m_jumpSidePush = push;
    } else {
        // A slide forces the side impulse whatever the climb flag says; otherwise the flag
        // decides, as it does for the vertical climb.
        if (m_climbSlide) {
            m_forceSideImpulse = 1;
            m_keepSideSpeedOnClimbJump = 1;
            m_climbJumpAirControlBlockTime = tpl->m_climbEndJumpAirControlTime;
        } else {
            m_forceSideImpulse = m_climbSideImpulseFlag;
        }
        m_jumpMoveScale = tpl->m_climbJumpMoveScale;
        m_jumpStillScale = tpl->m_climbJumpStillScale;
        m_jumpSidePush = tpl->m_climbJumpSidePush;
    }
    // 6.
    changeState(target);
}

} // namespace ZOK
