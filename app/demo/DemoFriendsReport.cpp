/*
 * Follows the demo's friend, found by name in the root scene, through its behavior tree, its facts
 * and the waypoint network. The per-frame step compares these with the values stored on the frame
 * before and adds up waypoints, route steps, distance and traversals. The frame line reads the
 * live state and leaves those figures alone, so the closing report depends on the per-frame step
 * having run.
 */
#include "app/demo/DemoFriendsReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoFriend.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BTActionWalkToTarget.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demofriendsreport {

namespace {

struct Figures {
    bool seen = false;
    u32 rescuedFrame = 0;
    bool rescued = false;
    u32 entered = 0;
    u32 steps = 0;
    ObjectRef lastWaypoint;
    ObjectRef lastStep;
    // Starts at -1, the same value the per-frame step uses when no link type is set.
    int lastStepType = -1;
    f32 followed = 0.f; // metres walked by the follow walk
    // Whether the follow walk also ran on the previous frame, which makes the stored position
    // usable for a distance.
    bool following = false;
    Vec2d lastPos;
    // This and the two traversal counts below are the highest values read from the nodes' own
    // counters, not sums.
    u32 jumps = 0;
    u32 pages = 0; // page-exit traversals
    u32 doors = 0; // door traversals
};
Figures s_figures;

Actor* findFriend(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (actor && std::strcmp(actor->getUserFriendly().cStr(), demo::FriendName) == 0)
            return actor;
    }
    return nullptr;
}

// Freed, and listed by the game manager.
bool reported(const Actor& actor, const Bor_FriendlyBTAIComponent& mind) {
    // Both conditions must hold: a friend that is rescued but not yet in the manager's list is not
    // reported.
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!mind.isRescued() || !game)
        return false;
    for (const Bor_GameManager::RescuedFriendly& r : game->getLevelRescued())
        if (r.m_friendly == actor.getRef())
            return true;
    return false;
}

// An invalid reference and one that resolves to no actor both read "none".
const char* nameOf(ObjectRef ref) {
    const Actor* actor = ref.isValid() ? AIUtils::getActor(ref) : nullptr;
    return actor ? actor->getUserFriendly().cStr() : "none";
}

// A missing fact leaves the default reference, so callers test whether the result is valid and
// need no separate answer.
ObjectRef refFact(const Blackboard& facts, u32 key) {
    ObjectRef out;
    facts.getFact<ObjectRef>(StringID(key), out);
    return out;
}

// The waypoint the network holds for player 0's hero.
ObjectRef heroWaypoint() {
    // Each link may be absent, such as no manager, no player or no hero's actor, and then the
    // result is a default reference, which the frame line shows as "none".
    const Bor_GameManager* game = Bor_GameManager::get();
    const Player* p0 = game && game->getMaxPlayerCount() > 0 ? game->getPlayer(0) : nullptr;
    const Actor* hero = p0 ? p0->getCurrentActorObject() : nullptr;
    const Bor_AINetworkManager* network = Bor_AINetworkManager::instance();
    return hero && network ? network->getWaypointFromActor(ActorRef(hero->getRef())).getObjectRef() : ObjectRef();
}

// The running leaf: down the deciders' running children.
BTNode* runningLeaf(Bor_FriendlyBTAIComponent& mind) {
    BTNode* node = mind.getBehaviorTree().getRoot();
    // The depth limit guarantees an end: after 16 steps the node reached is returned, whatever its
    // kind. The result can also be null when a decider has no running child.
    for (int depth = 0; depth < 16; ++depth) {
        BTDecider* decider = DynamicCast<BTDecider>(node);
        if (!decider)
            return node;
        node = decider->getCurrentChild();
    }
    return node;
}

// The game's own actions are tested before the general walk and idle; a leaf that matches none of
// them reads "other".
const char* leafName(const BTNode* leaf) {
    if (!leaf)
        return "none";
    if (DynamicCast<Bor_BTActionFollowTarget>(leaf))
        return "follow";
    if (DynamicCast<Bor_BTActionUseTeleport>(leaf))
        return "teleport";
    if (DynamicCast<Bor_BTActionWaypointPathFind>(leaf))
        return "route";
    if (DynamicCast<BTActionWalkToTarget>(leaf))
        return "walk";
    if (DynamicCast<BTActionStayIdle>(leaf))
        return "idle";
    return "other";
}

// The follow walk's jump between waypoints: its own flag, or the ground
// controller's jump to a target it started (the flag is cleared when the
// node is activated after deciding, while that jump goes on).
bool jumping(const Actor& actor, const Bor_BTActionFollowTarget& follow) {
    const GroundAIControllerComponent* legs = actor.GetComponent<GroundAIControllerComponent>();
    return follow.isJumping() || (legs && legs->m_navMode == GroundAIControllerComponent::NavMode_JumpToTarget);
}

} // namespace

void clear() { s_figures = Figures(); }

// Without the friend or its mind the step returns early and the stored values wait unchanged for
// the next frame that has them.
void afterFrame(const World* world) {
    Actor* actor = findFriend(world);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!mind)
        return;
    s_figures.seen = true;
    // Taken once, so the frame number stays that of the first frame on which the friend was
    // reported.
    if (!s_figures.rescued && reported(*actor, *mind)) {
        s_figures.rescued = true;
        s_figures.rescuedFrame = Singletons::m_this.getFrameCount();
    }
    const ObjectRef waypoint = mind->getCurrentWaypoint();
    // Counts arrivals, not distinct waypoints: going from A to none and back to A counts 2,
    // because the stored value is updated even when the friend is at no waypoint.
    if (waypoint.isValid() && waypoint != s_figures.lastWaypoint)
        ++s_figures.entered;
    s_figures.lastWaypoint = waypoint;
    const Blackboard& facts = mind->getFacts();
    const ObjectRef step = refFact(facts, friendfacts::ObjectiveWaypoint);
    int type = -1;
    facts.getFact<int>(StringID(friendfacts::ObjectiveLinkType), type);
    // A step is the objective waypoint together with its link type, so the same waypoint with the
    // type going from 1 to 2 counts as a new step. Clearing the objective adds nothing.
    if (step.isValid() && (step != s_figures.lastStep || type != s_figures.lastStepType))
        ++s_figures.steps;
    s_figures.lastStep = step;
    s_figures.lastStepType = type;
    Bor_BTActionFollowTarget* follow = DynamicCast<Bor_BTActionFollowTarget>(runningLeaf(*mind));
    if (follow) {
        // The first frame of a follow walk only stores the position. Adding a distance there would
        // include ground covered while another node ran.
        if (s_figures.following)
            s_figures.followed += (actor->get2DPos() - s_figures.lastPos).norm();
        s_figures.lastPos = actor->get2DPos();
        // Raised only when the node's count is higher, so reading the same value on many frames
        // adds nothing.
        if (follow->getJumpCount() > s_figures.jumps)
            s_figures.jumps = follow->getJumpCount();
    }
    // Set after the distance was added, since that test needs the previous frame's value.
    s_figures.following = follow != nullptr;
    if (const Bor_BTActionUseTeleport* teleport = DynamicCast<Bor_BTActionUseTeleport>(runningLeaf(*mind))) {
        if (teleport->getPageCount() > s_figures.pages)
            s_figures.pages = teleport->getPageCount();
        if (teleport->getDoorCount() > s_figures.doors)
            s_figures.doors = teleport->getDoorCount();
    }
}

std::string frameText(const World* world) {
    Actor* actor = findFriend(world);
    Bor_FriendlyBTAIComponent* mind = actor ? actor->GetComponent<Bor_FriendlyBTAIComponent>() : nullptr;
    if (!mind)
        return "friend none";
    const Blackboard& facts = mind->getFacts();
    int order = 0;
    // Without an order fact the line shows 4 if the target waypoint is a valid reference, and 0
    // otherwise.
    if (!facts.getFact<int>(StringID(friendfacts::CurrentOrder), order))
        order = refFact(facts, friendfacts::TargetWaypoint).isValid() ? 4 : 0;
    // Kept as text so that a missing link type reads "none" and can't be mistaken for type 0.
    char type[16] = "none";
    int linkType = 0;
    if (facts.getFact<int>(StringID(friendfacts::ObjectiveLinkType), linkType))
        std::snprintf(type, sizeof(type), "%d", linkType);
    const BTNode* leaf = runningLeaf(*mind);
    const Bor_BTActionFollowTarget* follow = DynamicCast<Bor_BTActionFollowTarget>(leaf);
    const Bor_BTActionUseTeleport* teleport = DynamicCast<Bor_BTActionUseTeleport>(leaf);
    const char* flag = follow && jumping(*actor, *follow) ? " jump" : "";
    // A page change or a door traversal puts its own word in the flag; any other teleport mode
    // leaves it as it was.
    if (teleport && teleport->getMode() == Bor_BTActionUseTeleport::Mode_ChangePage)
        flag = " spline";
    else if (teleport && teleport->getMode() == Bor_BTActionUseTeleport::Mode_Door)
        flag = " door";
    char text[256];
    std::snprintf(text, sizeof(text),
                  "friend %s rescued %d wp %s order %d next %s type %s hero wp %s node %s%s at %.2f %.2f",
                  demo::FriendName, reported(*actor, *mind) ? 1 : 0, nameOf(mind->getCurrentWaypoint()), order,
                  nameOf(refFact(facts, friendfacts::ObjectiveWaypoint)), type, nameOf(heroWaypoint()), leafName(leaf),
                  flag, double(actor->get2DPos().x), double(actor->get2DPos().y));
    return text;
}

std::string reportText() {
    if (!s_figures.seen)
        return "friends: none";
    // Text again, so that a friend never rescued reads "none" and not frame 0.
    char rescued[24] = "none";
    if (s_figures.rescued)
        std::snprintf(rescued, sizeof(rescued), "%u", s_figures.rescuedFrame);
    char text[200];
    // The distance is summed in fractions and cut to whole metres only here, so 12.9 prints as 12.
    std::snprintf(text, sizeof(text),
                  "friends: %s rescued at frame %s, waypoints entered %u, route steps %u, followed %u m, jumps %u, "
                  "traversals page %u door %u",
                  demo::FriendName, rescued, s_figures.entered, s_figures.steps, u32(s_figures.followed),
                  s_figures.jumps, s_figures.pages, s_figures.doors);
    return text;
}

} // namespace demofriendsreport
} // namespace ZOK
