/*
 * Drives the actor to its target as a state machine on m_walkState. decide tells whether there is
 * a target far enough away, and onActivate picks the first state. update then corrects the state
 * from the swim region and the stuck edge before it runs the ground, air or swim step. These steps
 * send move inputs and jump requests to the controller, and a false result ends the walk. State
 * changes go through setState, which pairs the controller flags and animation of the old and new
 * state. A target of (0, 0) stands for none.
 */
#include "gameplay/ai/BTActionWalkToTarget.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void BTActionWalkToTarget_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_walkAnim);
    serializer->Serialize(nullptr, m_swimAnim);
    serializer->Serialize(nullptr, m_fallAnim);
    serializer->Serialize(nullptr, m_jumpAnim);
    serializer->Serialize(nullptr, m_targetActorFact);
    serializer->Serialize(nullptr, m_targetPosFact);
    serializer->Serialize(nullptr, m_useUTurn);
    serializer->Serialize(nullptr, m_wallRun);
    serializer->Serialize(nullptr, m_sprint);
}

BTNode* BTActionWalkToTarget_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTActionWalkToTarget();
}

u32 BTActionWalkToTarget_Template::getNodeClassCRC() const { return BTActionWalkToTarget::GetClassCRCStatic(); }

const char* BTActionWalkToTarget::getWalkStateName(WalkState state) {
    switch (state) {
    case WalkState_Walk:
        return "walk";
    case WalkState_Fall:
        return "fall";
    case WalkState_Jump:
        return "jump";
    case WalkState_Swim:
        return "swim";
    default:
        return "none";
    }
}

const BTActionWalkToTarget_Template* BTActionWalkToTarget::getWalkTemplate() const {
    return DynamicCast<BTActionWalkToTarget_Template>(m_template);
}

void BTActionWalkToTarget::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_controller = actor ? actor->GetComponent<GroundAIControllerComponent>() : nullptr;
    m_mover = actor ? actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    m_animComponent = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
}

// One of the two fact ids is enough, since getTarget falls back from the actor to the position.
bool BTActionWalkToTarget::validate(Actor*) const {
    const BTActionWalkToTarget_Template* tpl = getWalkTemplate();
    return tpl && m_controller && m_mover && m_animComponent &&
           (tpl->m_targetActorFact.isValid() || tpl->m_targetPosFact.isValid());
}

// Tests presence alone. The actor fact may still refer to an object that cannot be resolved, in
// which case getTarget moves on to the position or to (0, 0).
bool BTActionWalkToTarget::hasTargetFact() const {
    const BTActionWalkToTarget_Template* tpl = getWalkTemplate();
    const Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return false;
    return (tpl->m_targetActorFact.isValid() && facts->hasFact(tpl->m_targetActorFact)) ||
           (tpl->m_targetPosFact.isValid() && facts->hasFact(tpl->m_targetPosFact));
}

Vec2d BTActionWalkToTarget::getTarget() const {
    const BTActionWalkToTarget_Template* tpl = getWalkTemplate();
    const Blackboard* facts = getBlackboard();
    if (!tpl || !facts)
        return Vec2d(0.f, 0.f);
    ObjectRef ref;
    // A fact that exists but does not lead to an actor is no failure here: the position fact below
    // gets its turn.
    if (tpl->m_targetActorFact.isValid() && facts->getFact(tpl->m_targetActorFact, ref) && ref.isValid())
        if (Actor* target = AIUtils::getActor(ref))
            return target->get2DPos();
    Vec2d pos;
    if (tpl->m_targetPosFact.isValid() && facts->getFact(tpl->m_targetPosFact, pos))
        return pos;
    return Vec2d(0.f, 0.f);
}

namespace {

// Exact comparison works because getTarget returns a literal (0, 0) for no target. A fact holding
// exactly that position is treated the same way.
bool isZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

// The limit is on the squared length, so vectors up to 0.00001 long give (0, 0) instead of a
// division by nearly zero. Dot products with the result are then 0.
Vec2d safeNormalized(const Vec2d& v) { return v.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : v.normalized(); }

// p projected on the line of the edge.
Vec2d projectOnEdge(const PolyLineEdge& edge, const Vec2d& p) {
    // Relies on getDirection having length 1. With the edge at (1, 0), direction (1, 0) and p (4,
    // 2), the dot product is 3 and the result (4, 0). The result is not clamped and may lie beyond
    // the ends of the edge.
    const Vec2d v = edge.getDirection();
    return edge.getPos() + v * v.dot(p - edge.getPos());
}

} // namespace

// A target on the n side of the edge, or on its line, is projected onto the line, so its height
// does not count for arrival. With the edge at (0, 0) and direction (1, 0), n is (0, 1): target
// (3, 2) becomes (3, 0), while (3, -2) is returned unchanged and keeps its distance.
Vec2d BTActionWalkToTarget::getTargetPoint(const PolyLineEdge* edge) const {
    const Vec2d target = getTarget();
    if (isZero(target) || !edge)
        return target;
    const Vec2d v = edge->getDirection();
    const Vec2d n(-v.y, v.x);
    if (n.dot(safeNormalized(target - edge->getPos())) >= 0.f)
        return projectOnEdge(*edge, target);
    return target;
}

// Projected in the same way as the target, so that the difference of the two is measured along the
// edge and not from the actor's centre above it.
Vec2d BTActionWalkToTarget::getCurrentPoint(const PolyLineEdge* edge) const {
    Actor* actor = getActor();
    const Vec2d at = actor ? actor->get2DPos() : Vec2d(0.f, 0.f);
    return edge ? projectOnEdge(*edge, at) : at;
}

bool BTActionWalkToTarget::decide(float) {
    if (!hasTargetFact() || !m_mover)
        return false;
    const PolyLineEdge* edge = m_mover->getStickedEdge();
    const Vec2d target = getTargetPoint(edge);
    if (isZero(target))
        return false;
    // The limit is a squared distance, about 0.32 units. It is wider than the 0.05 at which
    // updateGround stops, so an actor that has arrived does not set off again for a tiny shift of
    // the target.
    if ((target - getCurrentPoint(edge)).sqrnorm() <= 0.1f)
        return false;
    if (edge)
        return true;
    Actor* actor = getActor();
    const Vec2d dir = safeNormalized(target - (actor ? actor->get2DPos() : Vec2d(0.f, 0.f)));
    // Without an edge, a target nearly in line with gravity, up or down, is refused, as steering
    // sideways would not help. With gravity (0, -1) and a target 1 to the right and 3 below, the
    // value is about 0.95, so the walk does not start.
    return std::fabs(dir.dot(m_mover->getCurrentGravityDir())) <= 0.9f;
}

ObjectRef BTActionWalkToTarget::findSwimPolyline() const {
    Actor* actor = getActor();
    if (!actor)
        return ObjectRef();
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(actor->getDepth()), actor->get2DPos(), regions);
    static const StringID s_swim("Swim");
    for (u32 i = 0; i < regions.size(); ++i)
        if (regions[i].m_regionType == s_swim)
            return regions[i].m_polyline;
    return ObjectRef();
}

void BTActionWalkToTarget::playAnim(const StringID& anim) {
    if (m_animComponent && anim.isValid())
        m_animComponent->setAnim(anim, 0xFFFFFFFFu);
}

// Toggles the facing instead of setting it, so it must run once per turn. Both callers test
// m_turning first, and this clears it.
void BTActionWalkToTarget::finishTurn() {
    m_turning = 0;
    if (Actor* actor = getActor())
        actor->setFlipped(actor->isFlipped() ? 0 : 1);
}

void BTActionWalkToTarget::setState(WalkState state) {
    const BTActionWalkToTarget_Template* tpl = getWalkTemplate();
    // Asking for the current state does nothing, so its animation is not restarted.
    if (state == m_walkState || !tpl || !m_controller)
        return;
    // The new state would cut off the turn animation, so the flip is made now; otherwise the actor
    // would go on facing the old way.
    if (m_turning)
        finishTurn();
    // Leaving water takes the polyline away from the controller. A jump out of it also starts a
    // 0.5 s timer, during which checkStateChange ignores water; the actor is still inside the
    // region at that moment and would go straight back to swimming.
    if (m_walkState == WalkState_Swim) {
        m_controller->setSwimingPolylineData(ObjectRef(), 0xFFFFFFFFu, 0.f, 0);
        if (state == WalkState_Jump)
            m_jumpTimer = 0.5f;
    }
    // The leaving part uses the old state, so it has to come before the assignment below. m_sprint
    // is touched just when the template asks for it, which leaves a value set elsewhere alone.
    if (m_walkState == WalkState_Walk) {
        m_controller->m_wallRun = 0;
        if (tpl->m_sprint)
            m_controller->m_sprint = 0;
    }
    m_walkState = state;
    switch (state) {
    case WalkState_Jump:
        playAnim(tpl->m_jumpAnim);
        break;
    case WalkState_Fall:
        playAnim(tpl->m_fallAnim);
        break;
    case WalkState_Swim:
        playAnim(tpl->m_swimAnim);
        break;
    // Walk is handled here. The flags set now are the ones cleared above when walking ends.
    default:
        m_controller->m_wallRun = tpl->m_wallRun;
        playAnim(tpl->m_walkAnim);
        if (tpl->m_sprint)
            m_controller->m_sprint = 1;
        break;
    }
}

void BTActionWalkToTarget::onActivate() {
    m_turning = 0;
    // With None as the old state, setState accepts whichever state is chosen next and skips both
    // leaving branches.
    m_walkState = WalkState_None;
    const ObjectRef swim = findSwimPolyline();
    if (swim.isValid()) {
        m_swimPolyline = swim;
        setState(WalkState_Swim);
    } else {
        setState(m_mover && m_mover->getStickedEdge() ? WalkState_Walk : WalkState_Fall);
    }
}

// In the walk and fall states water goes before the edge. Swim has no case of its own, because
// updateSwim decides when swimming ends.
void BTActionWalkToTarget::checkStateChange(ObjectRef swim) {
    if (swim.isValid())
        m_swimPolyline = swim;
    const bool onEdge = m_mover && m_mover->getStickedEdge();
    switch (m_walkState) {
    case WalkState_Walk:
        if (swim.isValid())
            setState(WalkState_Swim);
        else if (!onEdge)
            setState(WalkState_Fall);
        break;
    case WalkState_Fall:
        if (swim.isValid())
            setState(WalkState_Swim);
        else if (onEdge)
            setState(WalkState_Walk);
        break;
    case WalkState_Jump:
        // The timer is compared with exactly 0, which holds because update clamps it there. An
        // edge can end the jump while the timer is still running.
        if (swim.isValid() && m_jumpTimer == 0.f)
            setState(WalkState_Swim);
        else if (onEdge)
            setState(WalkState_Walk);
        break;
    default:
        break;
    }
}

bool BTActionWalkToTarget::update(float dt) {
    // Counts down and stops at exactly 0: with 0.2 left and dt 0.3 the result is 0, not -0.1.
    if (m_jumpTimer != 0.f)
        m_jumpTimer = m_jumpTimer - dt > 0.f ? m_jumpTimer - dt : 0.f;
    // Emptied before the lookup, so after checkStateChange it holds the region found in this
    // update or nothing.
    m_swimPolyline = ObjectRef();
    const ObjectRef swim = findSwimPolyline();
    // Each change can make another one true (walk -> fall -> swim).
    for (int i = 0; i < 4; ++i) {
        const WalkState before = m_walkState;
        checkStateChange(swim);
        if (m_walkState == before)
            break;
    }
    switch (m_walkState) {
    case WalkState_Walk:
        return updateGround(dt);
    case WalkState_Fall:
    case WalkState_Jump:
        return updateAir(dt);
    case WalkState_Swim:
        return updateSwim(dt);
    default:
        return true;
    }
}

// Takes contact normals to point from the actor towards the obstacle. For unit vectors, 0.5 means
// within 60 degrees of dir: moving along (1, 0), a wall with normal (1, 0) gives 1 and blocks, a
// floor with normal (0, -1) gives 0 and does not. Contacts without an edge index are passed over.
bool BTActionWalkToTarget::isBlocked(const Vec2d& dir) const {
    if (!m_mover)
        return false;
    const PhysContactsContainer& contacts = m_mover->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i)
        if (contacts[i].m_edgeIndex != 0xFFFFFFFFu && contacts[i].m_normal.dot(dir) >= 0.5f)
            return true;
    return false;
}

// Leaves a request for the controller and does not change m_walkState; the ground and swim steps
// call setState themselves.
void BTActionWalkToTarget::requestJump() {
    if (!m_controller)
        return;
    m_controller->m_jumpRequested = 1;
    m_controller->m_airJumpAllowed = 0;
}

bool BTActionWalkToTarget::updateGround(float dt) {
    const BTActionWalkToTarget_Template* tpl = getWalkTemplate();
    Actor* actor = getActor();
    if (!tpl || !actor || !m_mover || !m_controller)
        return false;
    // While the turn animation plays no new input is sent; the zero input from the start of the
    // turn was the last. Once it ends, the actor is flipped and walks on in the same update.
    if (m_turning) {
        if (!m_animComponent || m_animComponent->isSubAnimFinished())
            finishTurn();
        else
            return true;
    }
    const PolyLineEdge* edge = m_mover->getStickedEdge();
    if (!edge)
        return false;
    const Vec2d target = getTargetPoint(edge);
    if (isZero(target))
        return false;
    const Vec2d v = edge->getDirection();
    const Vec2d d = target - actor->get2DPos();
    // Points the edge direction at the target: direction (1, 0) with a target at -2 gives (-1, 0).
    Vec2d move = v.dot(d) < 0.f ? v * -1.f : v;
    // Tested before arrival, so a wall met just ahead of the target still leads to a jump.
    if (isBlocked(move)) {
        requestJump();
        setState(WalkState_Jump);
        m_controller->setMoveInputs(move);
        return true;
    }
    const f32 dist = (target - getCurrentPoint(edge)).norm();
    // The second test catches a target that this frame's step would pass. At speed 3 and dt 0.05
    // the step is 0.15, so a target 0.1 away counts as reached; without it the actor could swing
    // back and forth around the point.
    if (dist < 0.05f || dist < std::fabs(v.dot(m_mover->getSpeed())) * dt) {
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        const Vec2d n(-v.y, v.x);
        // A projected target lies on the edge line, so the actor's centre is put one radius away
        // from it along n.
        const Vec2d place = target + n * m_mover->getRadius();
        actor->updateComponentPosAngle(Vec3d(place.x, place.y, actor->getDepth()), actor->getAngle(), nullptr);
        m_controller->setMoveInputs(Vec2d(0.f, 0.f));
        return false;
    }
    const Vec2d g = m_mover->getCurrentGravityDir();
    const Vec2d ref(-g.y, g.x);
    // ref is gravity turned by 90 degrees, (1, 0) for gravity (0, -1), so a target to the left
    // gives a negative value and wants flipped.
    const int wantFlipped = ref.dot(d) < 0.f ? 1 : 0;
    if ((actor->isFlipped() != 0) != (wantFlipped != 0)) {
        // With a U-turn the actor stands still and is flipped when the animation ends. Otherwise
        // it is flipped at once and keeps moving.
        if (tpl->m_useUTurn) {
            m_turning = 1;
            move = Vec2d(0.f, 0.f);
        } else {
            actor->setFlipped(wantFlipped);
        }
    }
    m_controller->setMoveInputs(move);
    return true;
}

bool BTActionWalkToTarget::updateAir(float) {
    Actor* actor = getActor();
    if (!actor || !m_mover || !m_controller)
        return true;
    // Steers at the target itself, as there is no edge to project it on. Within one radius no new
    // input is sent, which avoids a direction that jumps about near the target.
    const Vec2d d = getTarget() - actor->get2DPos();
    if (d.norm() > m_mover->getRadius()) {
        const Vec2d dir = safeNormalized(d);
        m_controller->setMoveInputs(dir);
        // A further jump is requested against a wall during a jump, but not during a fall.
        if (m_walkState == WalkState_Jump && isBlocked(dir))
            requestJump();
    }
    // The air step does not end the walk; landing or water changes the state in checkStateChange.
    return true;
}

bool BTActionWalkToTarget::updateSwim(float dt) {
    Actor* actor = getActor();
    if (!actor || !m_mover || !m_controller)
        return true;
    const ObjectRef swim = findSwimPolyline();
    PolyLine* water = AIUtils::getPolyLine(swim.isValid() ? swim : m_swimPolyline);
    if (!water) {
        m_swimPolyline = ObjectRef();
        setState(WalkState_Fall);
        return true;
    }
    m_swimPolyline = swim.isValid() ? swim : m_swimPolyline;
    const Vec2d g = m_mover->getCurrentGravityDir();
    u32 surfaceEdge = 0xFFFFFFFFu, closestEdge = 0xFFFFFFFFu;
    f32 surfaceRatio = 0.f, closestRatio = 0.f;
    int nearSurface = 0, inside = 0;
    AIUtils::getSwimingPolylineData(water, actor->getPos(), g, 1.f, surfaceEdge, surfaceRatio, nearSurface, closestEdge,
                                    closestRatio, inside);
    m_controller->setSwimingPolylineData(m_swimPolyline, surfaceEdge, surfaceRatio, nearSurface);
    if (!inside) {
        // Also catches the 0xFFFFFFFF start value, which remains if no closest edge was found,
        // before it is used as an index.
        if (closestEdge >= AIUtils::getEdgeCount(water)) {
            setState(WalkState_Fall);
            m_swimPolyline = ObjectRef();
            return true;
        }
        const PolyLineEdge& e = water->getEdgeAt(closestEdge);
        // closestRatio is the share of the edge's length: an edge from (2, 0) with vector (4, 0)
        // and ratio 0.25 gives (3, 0).
        const Vec2d q = e.getPos() + e.getVector() * closestRatio;
        // A squared limit, so 0.5 units. Farther out the actor falls; nearer, it is put back at
        // the edge of the water, moved to a free place for its radius.
        if ((actor->get2DPos() - q).sqrnorm() > 0.25f) {
            setState(WalkState_Fall);
            m_swimPolyline = ObjectRef();
            return true;
        }
        Vec2d free = q;
        AIUtils::findFreeCollisionPosition(free, q, m_mover->getRadius(), actor->getDepth(), 1);
        actor->updateComponentPosAngle(Vec3d(free.x, free.y, actor->getDepth()), actor->getAngle(), nullptr);
    }
    const Vec2d d = getTarget() - actor->get2DPos();
    Vec2d dir = safeNormalized(d);
    // Reached when this frame's step towards the target covers the rest: speed 4 and dt 0.1 make
    // 0.4, enough for a distance of 0.3. A distance of 0 also passes.
    if (dt * dir.dot(m_mover->getSpeed()) >= d.norm())
        return false;
    if (isBlocked(dir)) {
        // Near the surface a blocked swimmer jumps out. Deeper down it swims against gravity
        // instead, until the surface is near enough for that jump.
        if (nearSurface) {
            requestJump();
            setState(WalkState_Jump);
            return true;
        }
        dir = g * -1.f;
    }
    m_controller->setMoveInputs(dir);
    return true;
}

void BTActionWalkToTarget::updateAnimInput() {
    AnimatedComponent* animated = DynamicCast<AnimatedComponent>(m_animComponent);
    if (!animated)
        return;
    const i32 index = animated->findInputIndex(StringID(TurnInput));
    // Written in every state, so the input falls back to 0 once finishTurn has run.
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromU32(u32(m_turning));
}

} // namespace ZOK
