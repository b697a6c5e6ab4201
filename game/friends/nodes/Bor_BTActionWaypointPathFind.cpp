/*
 * Starts a route step only when there is a change to act on, then does all the work at activation.
 * Two waypoint facts go in, a direct or planned step is chosen, and setObjective puts it on the
 * blackboard. The node keeps no state of its own.
 */
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"

#include "engine/actors/Actor.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

BTNode* Bor_BTActionWaypointPathFind_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionWaypointPathFind();
}

u32 Bor_BTActionWaypointPathFind_Template::getNodeClassCRC() const {
    return Bor_BTActionWaypointPathFind::GetClassCRCStatic();
}

namespace {

// The actor an ObjectRef fact names, or null (absent, of another type, gone).
Actor* factActor(const Blackboard& facts, u32 key) {
    ObjectRef ref;
    return facts.getFact<ObjectRef>(StringID(key), ref) ? AIUtils::getActor(ref) : nullptr;
}

} // namespace

// The target is resolved here too, so a change flag whose target waypoint is gone does not start
// the node.
bool Bor_BTActionWaypointPathFind::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::WaypointChanged)) &&
           factActor(*facts, friendfacts::TargetWaypoint) != nullptr;
}

void Bor_BTActionWaypointPathFind::onActivate() {
    Blackboard* facts = getBlackboard();
    if (!facts)
        return;
    // 1.
    Actor* start = factActor(*facts, friendfacts::CurrentWaypoint);
    Actor* target = factActor(*facts, friendfacts::TargetWaypoint);
    // 2.
    if (!target)
        return;
    // 3.
    if (!start) {
        setObjective(target, WaypointLinkType_Walk);
        return;
    }
    // 4. The waypoint after start and the kind of the link to it.
    Bor_AINetworkUtils::Route route;
    // For a route A, B, C with a jump from A to B and a walk from B to C, the step is B with the
    // jump: the link kind is read from the entry the link leaves. Reading route[1] needs two or
    // more entries whenever pathFind returns true.
    if (Bor_AINetworkUtils::pathFind(start, target, route))
        setObjective(route[1].waypoint, route[0].type);
    else
        setObjective(target, WaypointLinkType_Walk);
}

void Bor_BTActionWaypointPathFind::setObjective(Pickable* waypoint, WaypointLinkType type) {
    Blackboard* facts = getBlackboard();
    // Without a waypoint the three facts of the previous step stay as they were.
    if (!facts || !waypoint)
        return;
    facts->setInternalFact<Vec2d>(StringID(friendfacts::ObjectivePos), waypoint->get2DPos());
    facts->setInternalFact<ObjectRef>(StringID(friendfacts::ObjectiveWaypoint), waypoint->getRef());
    facts->setInternalFact<int>(StringID(friendfacts::ObjectiveLinkType), int(type));
}

} // namespace ZOK
