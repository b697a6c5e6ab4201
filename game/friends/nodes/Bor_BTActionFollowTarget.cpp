/*
 * Follows another actor across the waypoint network by picking one intermediate target at a time
 * and leaving the walking to the base class. setCurrentTargetPos plans the route and stores the
 * next stop in m_currentTarget and in the target fact; it runs from decide, after each landing and
 * whenever the search timer runs out. While m_jumping is set, update only steers the jump and
 * checks for the landing; otherwise it counts the timer down and walks.
 */
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_AINetworkUtils.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_BTActionFollowTarget_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base class's fields come first in the record, and m_reserved has to be read to reach
    // m_followFact behind it.
    BTActionWalkToTarget_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_reserved);
    serializer->Serialize(nullptr, m_followFact);
}

BTNode* Bor_BTActionFollowTarget_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionFollowTarget();
}

u32 Bor_BTActionFollowTarget_Template::getNodeClassCRC() const { return Bor_BTActionFollowTarget::GetClassCRCStatic(); }

const Bor_BTActionFollowTarget_Template* Bor_BTActionFollowTarget::getFollowTemplate() const {
    return DynamicCast<Bor_BTActionFollowTarget_Template>(m_template);
}

bool Bor_BTActionFollowTarget::validate(Actor* actor) const {
    const Bor_BTActionFollowTarget_Template* tpl = getFollowTemplate();
    return BTActionWalkToTarget::validate(actor) && tpl && tpl->m_followFact.isValid();
}

// Each failure gives an invalid reference, so callers need only test isValid.
ObjectRef Bor_BTActionFollowTarget::readFollowed() const {
    const Bor_BTActionFollowTarget_Template* tpl = getFollowTemplate();
    const Blackboard* facts = getBlackboard();
    ObjectRef ref;
    if (!tpl || !facts || !tpl->m_followFact.isValid() || !facts->getFact<ObjectRef>(tpl->m_followFact, ref))
        return ObjectRef();
    return ref;
}

// The random part spreads the route searches of several friends over different frames; a draw of
// 0.4 gives 0.7.
void Bor_BTActionFollowTarget::setSearchTime() { m_searchTimer = 0.5f + 0.5f * Seeder::getSharedSeeder().GetFloat(); }

// Has side effects: planning writes the target fact and may already start a jump on the controller
// before the node is active.
bool Bor_BTActionFollowTarget::decide(float) {
    m_followed = readFollowed();
    if (!m_followed.isValid())
        return false;
    setCurrentTargetPos();
    return m_currentTarget.isValid();
}

void Bor_BTActionFollowTarget::onActivate() {
    BTActionWalkToTarget::onActivate();
    // Clears the flag even if decide has just started a jump. The controller carries on with that
    // jump by itself, and update holds back planning until it is over.
    m_jumping = 0;
    setSearchTime();
}

// Starts from the followed actor itself and replaces it only when a usable route exists. With no
// network, no known waypoint, both ends at the same waypoint or no path found, the friend
// therefore heads straight for the actor.
void Bor_BTActionFollowTarget::setCurrentTargetPos() {
    const Bor_BTActionFollowTarget_Template* tpl = getFollowTemplate();
    Blackboard* facts = getBlackboard();
    Actor* actor = getActor();
    // 1.
    m_currentTarget = m_followed;
    // 2.-4.
    const Bor_AINetworkManager* network = Bor_AINetworkManager::instance();
    const ActorRef goalRef = network ? network->getWaypointFromActor(ActorRef(m_followed)) : ActorRef();
    ObjectRef startRef;
    if (facts)
        facts->getFact<ObjectRef>(StringID(friendfacts::CurrentWaypoint), startRef);
    Actor* goal = goalRef.isValid() ? goalRef.getActor() : nullptr;
    Actor* start = startRef.isValid() ? AIUtils::getActor(startRef) : nullptr;
    Bor_AINetworkUtils::Route route;
    if (actor && goal && start && startRef != goalRef.getObjectRef() &&
        Bor_AINetworkUtils::pathFind(start, goal, route) && route.size() >= 2 && route[1].waypoint) {
        // The link to the next waypoint is stored with the one it leaves: in a route A (jump), B
        // (walk), C, route[0] gives the jump and route[1] the place to land, B.
        const WaypointLinkType link = route[0].type;
        Pickable* next = route[1].waypoint;
        if (link == WaypointLinkType_Jump || link == WaypointLinkType_WallJump) {
            // 5. Measured on the edge's line when standing.
            Vec2d from = start->get2DPos();
            if (const PolyLineEdge* edge = m_mover ? m_mover->getStickedEdge() : nullptr) {
                const Vec2d d = edge->getDirection();
                // Projects the waypoint onto the edge's line, so its height above the ground does
                // not count as distance. For an edge at (0, 0) with direction (1, 0), a waypoint
                // at (4, 1.5) becomes (4, 0).
                from = edge->getPos() + d * d.dot(from - edge->getPos());
            }
            if ((actor->get2DPos() - from).sqrnorm() < JumpStartDistSq) {
                m_jumping = 1;
                ++m_jumpCount;
                m_jumpPos = start->getPos();
                if (m_animComponent && tpl && tpl->m_jumpAnim.isValid())
                    m_animComponent->setAnim(tpl->m_jumpAnim);
                if (m_controller)
                    m_controller->jumpToTarget(next->getPos());
                m_currentTarget = next->getRef();
            } else {
                // Too far away to jump: walk to the start waypoint first, and a later plan begins
                // the jump from there.
                m_currentTarget = start->getRef();
            }
        } else {
            // 6.
            m_currentTarget = next->getRef();
        }
    }
    // 7.
    if (facts && tpl && tpl->m_targetActorFact.isValid())
        facts->setInternalFact<ObjectRef>(tpl->m_targetActorFact, m_currentTarget);
}

// Compares each axis with the last point aimed at. A missing actor counts as landed, so the jump
// state cannot stick.
bool Bor_BTActionFollowTarget::hasLanded() const {
    const Actor* actor = getActor();
    if (!actor)
        return true;
    const Vec3d p = actor->getPos();
    return std::fabs(p.x - m_jumpPos.x) <= LandingEpsilon && std::fabs(p.y - m_jumpPos.y) <= LandingEpsilon &&
           std::fabs(p.z - m_jumpPos.z) <= LandingEpsilon;
}

bool Bor_BTActionFollowTarget::update(float dt) {
    if (m_jumping) {
        // 1.
        const bool landed = hasLanded();
        // 2.
        Actor* target = m_currentTarget.isValid() ? AIUtils::getActor(m_currentTarget) : nullptr;
        // The landing test above used the previous frame's aim; only now is the aim renewed, so a
        // moving waypoint is tracked. If the target is gone, the last aim is kept.
        const Vec3d aim = target ? target->getPos() : m_jumpPos;
        if (m_controller)
            m_controller->jumpToTarget(aim);
        m_jumpPos = aim;
        // 3.
        if (landed) {
            // Has to come before planning, which may set the flag again for a second jump straight
            // after this one; clearing it afterwards would lose that jump.
            m_jumping = 0;
            setCurrentTargetPos();
            setSearchTime();
        }
        // 4.
        return true;
    }
    // 1.
    m_followed = readFollowed();
    // The followed actor is read again each frame, so removing the fact ends the node at once,
    // while a changed fact alters the route only at the next plan.
    if (!m_followed.isValid())
        return false;
    // 2. Not while the controller's jump that deciding started goes on: in
    // the air, past its start waypoint and not yet in the next one, the
    // friend would be sent back to the jump start and come down short of
    // the far side (or in the gap). The timer stays due, so the route is
    // planned in the first frame after that jump.
    m_searchTimer -= dt;
    const bool controllerJumping =
        m_controller && m_controller->m_navMode == GroundAIControllerComponent::NavMode_JumpToTarget;
    if (m_searchTimer <= 0.f && !controllerJumping) {
        setCurrentTargetPos();
        setSearchTime();
    }
    // 3.
    return BTActionWalkToTarget::update(dt);
}

} // namespace ZOK
