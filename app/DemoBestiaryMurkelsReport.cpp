/*
 * Follows one named trap actor: frameText classifies its running behaviour, prints its figures and
 * stores them in a tally, and reportText later sums up the run from that tally without needing the
 * world. frameText has to run while the trap exists, or the report stays empty.
 */
#include "app/DemoBestiaryMurkelsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"

namespace ZOK {
namespace demobestiarymurkelsreport {

namespace {

constexpr const char* TrapName = "murkel_trap_01";

struct Tally {
    bool seen = false;
    unsigned returned = 0;
    bool killed = false;
};
Tally s_tally;

// Tells the state by comparing the running behaviour's pointer with the ones the component holds.
// The null test on now comes first in each case, because a missing behaviour would otherwise equal
// a missing trap behaviour and be dereferenced.
const char* trapState(const Bor_MurkelTrapAIComponent& mind) {
    const AIBehavior* now = mind.getCurrentBehavior();
    const Bor_AIMurkelTrapBehavior* trap = mind.getTrapBehavior();
    if (now && now == trap)
        return trap->getState() == Bor_AIMurkelTrapBehavior::State_Attack ? "attack" : "idle";
    if (now && now == mind.getReceiveHitBehavior())
        return "hit";
    if (now && now == mind.getAfterHitBehavior())
        return "dead";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, TrapName);
    const Bor_MurkelTrapAIComponent* mind = actor ? actor->GetComponent<Bor_MurkelTrapAIComponent>() : nullptr;
    // Without the actor or its component the tally is left alone, so the report keeps the last
    // known figures.
    if (!mind)
        return std::string();
    s_tally.seen = true;
    s_tally.returned = mind->getReturnedHits();
    // Latches: health going 1, 0, 3 still reports killed, whereas returned follows the latest
    // frame.
    s_tally.killed = s_tally.killed || mind->getHealth() <= 0;
    const Bor_AIMurkelTrapBehavior* trap = mind->getTrapBehavior();
    char field[160];
    std::snprintf(field, sizeof(field), "  murkel_trap %s hole %s returned %u health %d", trapState(*mind),
                  trap && trap->getOpenHole() ? "open" : "shut", mind->getReturnedHits(), int(mind->getHealth()));
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "bestiary: murkel_trap_01 punched back %u, %s", s_tally.returned,
                  s_tally.killed ? "killed" : "alive");
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarymurkelsreport
} // namespace ZOK
