/*
 * Follows the chase swarm from frame to frame, returning its live figures as text while it is
 * started and keeping totals for the closing line. frameText fills s_tally, reportText and wasSeen
 * read it, and clear resets it. Starts are found by comparing each call with the one before; the
 * other totals are copied from the swarm.
 */
#include "app/demo/abyss/DemoAbyssChaseReport.h"

#include <cstdio>

#include "app/demo/abyss/DemoAbyssFishReport.h"
#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"

namespace ZOK {
namespace demoabysschasereport {

namespace {

// The row's actor (tools/demo_data/sections/abyss/DemoAbyssChase.h).
constexpr const char* SwarmName = "abyss_chase_swarm";

struct Tally {
    bool seen = false;
    unsigned starts = 0;
    bool wasStarted = false;
    unsigned splits = 0;
    unsigned spawns = 0;
    unsigned merges = 0;
    unsigned hits = 0;
};
Tally s_tally;

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, SwarmName);
    const Bor_SwarmChaseAIComponent* swarm = actor ? actor->GetComponent<Bor_SwarmChaseAIComponent>() : nullptr;
    if (!swarm)
        return std::string();
    s_tally.seen = true;
    // Counts changes from stopped to started: the readings no, yes, yes, no, yes give 2 starts.
    // wasStarted has to be updated before the return below, or a stop would go unnoticed and the
    // next start would not count.
    if (swarm->isStarted() && !s_tally.wasStarted)
        ++s_tally.starts;
    s_tally.wasStarted = swarm->isStarted();
    if (!swarm->isStarted())
        return std::string();
    s_tally.splits = swarm->getSplitCount();
    s_tally.spawns = swarm->getSpawnCount();
    s_tally.merges = swarm->getMergeCount();
    s_tally.hits = swarm->getTouchCount();
    char field[128];
    int n = std::snprintf(field, sizeof(field), "  chase pools %u objects %u leader %.2f",
                          unsigned(swarm->getPools().size()), swarm->objectCount(), double(swarm->getLeaderPos().x));
    // snprintf returns the length it wanted to write, so n can be negative on an error or reach
    // 128 when the text was cut; appending at field + n is valid only between those.
    if (n > 0 && size_t(n) < sizeof(field) && swarm->getLeaderNextNode() && swarm->isWarmedUp() &&
        !swarm->leaderReachedNode())
        std::snprintf(field + n, sizeof(field) - size_t(n), " lead %.2f", double(swarm->getCameraLeadAfterStep()));
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    // 0 starts reads "chase idle", 1 "chase started", 2 or more "chase restarted".
    const char* started = s_tally.starts == 1 ? "chase started" : (s_tally.starts ? "chase restarted" : "chase idle");
    std::snprintf(text, sizeof(text), "abyss: %s, splits %u spawns %u merges %u, hits %u; fish scattered %u", started,
                  s_tally.splits, s_tally.spawns, s_tally.merges, s_tally.hits, demoabyssfishreport::mostScattered());
    return text;
}

void clear() { s_tally = Tally(); }

bool wasSeen() { return s_tally.seen; }

} // namespace demoabysschasereport
} // namespace ZOK
