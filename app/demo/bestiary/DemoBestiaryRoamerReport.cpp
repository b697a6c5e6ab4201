/*
 * Reports where the ground walker is, which step of its roam it is taking, and how often it took
 * the notable ones. frameText finds the roamer by name, compares its current action with the
 * actions the roam behaviour owns, and counts an action when it differs from the one of the
 * previous frame. s_tally carries that previous action and the counts between calls, until
 * reportText prints them and clear starts afresh.
 */
#include "app/demo/bestiary/DemoBestiaryRoamerReport.h"

#include <cstdio>

#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/demo/DemoAI.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryroamerreport {

namespace {

constexpr const char* RoamerName = "bestiary_roamer";

struct Tally {
    bool seen = false;
    // The action of the previous frame, kept to be compared by address and not followed.
    const AIAction* last = nullptr;
    unsigned climbs = 0;
    unsigned drops = 0;
    unsigned walls = 0;
    unsigned waypoints = 0;
    unsigned uturns = 0;
};
Tally s_tally;

// Names an action by which of the roam's own actions it is, not by its class, so two actions of
// one class can still get different words. Both pauses print as "pause", though frameText counts
// just the walk-end one.
const char* roamStep(const Bor_AIGroundRoamBehavior* roam, const AIAction* action) {
    if (!roam || !action)
        return "none";
    if (action == roam->getIdleAction())
        return "idle";
    if (action == roam->getMoveAction())
        return "move";
    if (action == roam->getJumpUpAction())
        return "jump_up";
    if (action == roam->getJumpDownAction())
        return "drop";
    if (action == roam->getHitWallAction())
        return "hit_wall";
    if (action == roam->getUturnAction())
        return "uturn";
    if (action == roam->getFallAction())
        return "fall";
    if (action == roam->getBlockedPauseAction())
        return "blocked";
    if (action == roam->getSlopePauseAction())
        return "slope";
    if (action == roam->getWalkEndPauseAction() || action == roam->getDefaultPauseAction())
        return "pause";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* roamer = findDemoActor(world, RoamerName);
    const AIComponent* mind = roamer ? roamer->GetComponent<AIComponent>() : nullptr;
    if (!mind)
        return std::string();
    s_tally.seen = true;
    // Null while another behaviour, such as a hit reaction, is current. The field then shows that
    // behaviour's name with "none" for the step.
    const Bor_AIGroundRoamBehavior* roam = DynamicCast<Bor_AIGroundRoamBehavior>(mind->getCurrentBehavior());
    const AIAction* action = roam ? roam->getCurrentAction() : nullptr;
    // Each climb, drop, wall, waypoint pause (the walk-end pause: the
    // roamer's walks never end by themselves) and turn it starts.
    if (action && action != s_tally.last) {
        if (action == roam->getJumpUpAction())
            ++s_tally.climbs;
        else if (action == roam->getJumpDownAction())
            ++s_tally.drops;
        else if (action == roam->getHitWallAction())
            ++s_tally.walls;
        else if (action == roam->getWalkEndPauseAction())
            ++s_tally.waypoints;
        else if (action == roam->getUturnAction())
            ++s_tally.uturns;
    }
    // Stored on each frame the roamer is found, even when null. A climb lasting 30 frames counts
    // once; climb, move, climb counts twice; and a climb resumed after a hit reaction was seen
    // counts again.
    s_tally.last = action;
    char field[160];
    std::snprintf(field, sizeof(field), "  roamer %s %s at %.2f %.2f",
                  demobestiaryreport::behaviorName(mind->getCurrentBehavior()), roamStep(roam, action),
                  double(roamer->get2DPos().x), double(roamer->get2DPos().y));
    return field;
}

std::string reportText() {
    // Tells a roamer that was never found from one that was found and did nothing, which prints
    // zeros.
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "bestiary: roamer climbs %u drops %u walls %u waypoint %u u-turns %u",
                  s_tally.climbs, s_tally.drops, s_tally.walls, s_tally.waypoints, s_tally.uturns);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryroamerreport
} // namespace ZOK
