/*
 * Searches the waypoint links for a route and writes it out from start to goal. pathFind expands
 * one waypoint at a time through processActor, which hands each link to processLink to be filed in
 * a list sorted by distance. When the goal turns up, its step sits at index 0 and buildPath
 * follows the from pointers back to the start. The step list is both the queue of open moves and
 * the record of how each waypoint was reached, so taken steps are marked and never removed.
 */
#include "game/friends/Bor_AINetworkUtils.h"

#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// The link tag and its values, by name (StringIDs ignore letter case).
const StringID& linkTypeTag() {
    static const StringID s_tag("WaypointLinkType");
    return s_tag;
}

// Left squared, since the search only compares distances.
f32 distSq2D(const Pickable* a, const Pickable* b) {
    const f32 dx = a->getPos().x - b->getPos().x;
    const f32 dy = a->getPos().y - b->getPos().y;
    return dx * dx + dy * dy;
}

} // namespace

WaypointLinkType Bor_AINetworkUtils::linkTypeFromTag(u32 tagValue) {
    static const StringID s_jump("jump");
    static const StringID s_wallJump("walljump");
    static const StringID s_wallRun("wallrun");
    if (tagValue == s_jump.getId())
        return WaypointLinkType_Jump;
    if (tagValue == s_wallJump.getId())
        return WaypointLinkType_WallJump;
    if (tagValue == s_wallRun.getId())
        return WaypointLinkType_WallRun;
    return WaypointLinkType_Walk;
}

bool Bor_AINetworkUtils::pathFind(Actor* start, Pickable* goal, Route& out) {
    out.clear();
    if (!start || !goal)
        return false;
    StepList steps;
    VisitedSet visited;
    StepResult result = processActor(start, goal, steps, visited);
    while (result == Step_Continue) {
        if (steps.empty())
            return false;
        const u32 n = steps.size();
        bool progress = false;
        bool expandedOne = false;
        // The list is sorted, so the first step not yet taken is the nearest to the goal.
        for (u32 i = 0; i < n && !expandedOne; ++i) {
            if (steps[i].expanded)
                continue;
            steps[i].expanded = 1;
            progress = true;
            Pickable* to = steps[i].to;
            // A second step to a waypoint already expanded is used up without another expansion,
            // and the scan moves on.
            if (visited.contains(to->getRef()))
                continue;
            // Only actors are ever added as open steps (processLink).
            result = processActor(static_cast<Actor*>(to), goal, steps, visited);
            // The steps are re-sorted: the next pass starts again at 0.
            expandedOne = true;
        }
        // Every step has been taken and none led to the goal. Each productive pass marks at least
        // one of at most 64 steps, so the loop ends.
        if (!progress)
            return false;
    }
    if (result != Step_Goal)
        return false;
    return buildPath(start, steps, out);
}

Bor_AINetworkUtils::StepResult Bor_AINetworkUtils::processActor(Actor* actor, Pickable* goal, StepList& steps,
                                                                VisitedSet& visited) {
    // Marked before its links are read, so a cycle back here is not expanded again.
    visited.insert(actor->getRef());
    const LinkComponent* links = actor->GetComponent<LinkComponent>();
    if (!links)
        return Step_Continue;
    const ChildEntryList& children = links->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        Pickable* object = links->getChildObject(children[i].getPath());
        if (!object)
            continue;
        // The tag of the first entry with this path.
        StringID tag;
        for (u32 k = 0; k < children.size(); ++k)
            if (children[k].getPath() == children[i].getPath()) {
                children[k].getTagValue(linkTypeTag(), tag);
                break;
            }
        const StepResult result = processLink(actor, object, goal, linkTypeFromTag(tag.getId()), steps);
        if (result != Step_Continue)
            return result;
    }
    return Step_Continue;
}

Bor_AINetworkUtils::StepResult Bor_AINetworkUtils::processLink(Pickable* from, Pickable* to, Pickable* goal,
                                                               WaypointLinkType type, StepList& steps) {
    PathStep step;
    step.from = from;
    step.to = to;
    step.type = type;
    // Tested before the actor cast, so that a goal which is no actor can still be reached.
    if (to == goal) {
        step.distSq = 0.f;
        step.expanded = 1;
        return steps.insertAt(0, step) ? Step_Goal : Step_Full;
    }
    if (!DynamicCast<Actor>(to))
        return Step_Continue;
    step.distSq = distSq2D(to, goal);
    u32 at = 0;
    // Passes over equals: with 4, 9, 9, 16 a new 9 goes in at index 3. buildPath relies on this
    // order among duplicates.
    while (at < steps.size() && !(steps[at].distSq > step.distSq))
        ++at;
    return steps.insertAt(at, step) ? Step_Continue : Step_Full;
}

bool Bor_AINetworkUtils::buildPath(Actor* start, const StepList& steps, Route& out) {
    out.clear();
    if (steps.empty())
        return false;
    const PathStep& last = steps[0];
    out.push_back({last.from, last.type});
    out.push_back({last.to, last.type});
    Pickable* current = last.from;
    while (current != start) {
        u32 i = 0;
        // Steps to the same waypoint have equal distances, so the first match is the earliest
        // added. Its from was expanded before current was, which keeps the walk back from looping.
        // For A to B by walk and B to G by jump, the route grows from B jump, G jump to A walk, B
        // jump, G jump.
        while (i < steps.size() && steps[i].to != current)
            ++i;
        // Every expanded waypoint but the start was reached by a step; a
        // route that would pass MaxRoute entries is no route.
        if (i == steps.size() || !out.insertAt(0, {steps[i].from, steps[i].type})) {
            out.clear();
            return false;
        }
        current = steps[i].from;
    }
    return !out.empty();
}

} // namespace ZOK
