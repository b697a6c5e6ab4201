/*
 * Finds the coward each frame, names its current behavior and the action within it, and remembers
 * in s_tally whether it ever ran away and how often it jumped. The closing line is built from that
 * tally alone, so it works after the actor has left. clear starts a new count.
 */
#include "app/demo/bestiary/DemoBestiaryCowardReport.h"

#include <cstdio>

#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiarycowardreport {

namespace {

constexpr const char* CowardName = "coward_01";

struct Tally {
    bool seen = false;
    bool fled = false;
    unsigned jumps = 0;
};
Tally s_tally;

// Names the action by comparing its pointer with those the behavior hands out. Null is turned away
// first, since it would match a getter that returned null. Both the plain jump and the edge jump
// read as "jump".
const char* step(const Bor_AIGroundRunAwayBehavior* r, const AIAction* action) {
    if (!r || !action)
        return "none";
    if (action == r->getIdleAction())
        return "idle";
    if (action == r->getMoveAction())
        return "run";
    if (action == r->getJumpAction() || action == r->getEdgeJumpAction())
        return "jump";
    if (action == r->getUturnAction())
        return "uturn";
    if (action == r->getFallAction())
        return "fall";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* coward = findDemoActor(world, CowardName);
    const AIComponent* mind = coward ? coward->GetComponent<AIComponent>() : nullptr;
    if (!mind)
        return std::string();
    s_tally.seen = true;
    const Bor_AIGroundRunAwayBehavior* r = DynamicCast<Bor_AIGroundRunAwayBehavior>(mind->getCurrentBehavior());
    const AIAction* action = r ? r->getCurrentAction() : nullptr;
    // Being in the run-away behavior on one frame is enough to count as fled. The jump count is
    // read only while that behavior is current, so the last one read stays when the coward goes
    // back to another.
    if (r) {
        s_tally.fled = true;
        s_tally.jumps = r->getJumpCount();
    }
    char field[160];
    std::snprintf(field, sizeof(field), "  coward %s %s at %.2f %.2f",
                  demobestiaryreport::behaviorName(mind->getCurrentBehavior()), step(r, action),
                  double(coward->get2DPos().x), double(coward->get2DPos().y));
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    if (s_tally.fled)
        std::snprintf(text, sizeof(text), "bestiary: %s fled, jumps %u", CowardName, s_tally.jumps);
    else
        std::snprintf(text, sizeof(text), "bestiary: %s stood", CowardName);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarycowardreport
} // namespace ZOK
