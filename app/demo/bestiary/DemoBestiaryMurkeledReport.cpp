/*
 * Watches one named actor: each frameText call names its behaviour and current step, and compares
 * the step with the one remembered in s_tally to count turns as they begin. The landed hits come
 * from the behaviour's own counter. reportText prints both once the actor was seen, and clear
 * forgets them along with the remembered step.
 */
#include "app/demo/bestiary/DemoBestiaryMurkeledReport.h"

#include <cstdio>

#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiarymurkeledreport {

namespace {

constexpr const char* MurkeledName = "murkeled_01";

struct Tally {
    bool seen = false;
    // The action of the previous sample, kept only to be compared; it is never dereferenced.
    const AIAction* last = nullptr;
    unsigned hits = 0;
    unsigned uturns = 0;
};
Tally s_tally;

const char* step(const Bor_AIGroundMurkeledBehavior* m, const AIAction* action) {
    if (!m || !action)
        return "none";
    if (action == m->getIdleAction())
        return "idle";
    if (action == m->getMoveAction())
        return "move";
    if (action == m->getUturnAction())
        return "uturn";
    if (action == m->getBlockedPauseAction())
        return "blocked";
    // Two different pauses share one word, so the text does not show a change between them.
    if (action == m->getDefaultPauseAction() || action == m->getWalkEndPauseAction())
        return "pause";
    if (action == m->getFallAction())
        return "fall";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* walker = findDemoActor(world, MurkeledName);
    const AIComponent* mind = walker ? walker->GetComponent<AIComponent>() : nullptr;
    if (!mind)
        return std::string();
    s_tally.seen = true;
    const Bor_AIGroundMurkeledBehavior* m = DynamicCast<Bor_AIGroundMurkeledBehavior>(mind->getCurrentBehavior());
    const AIAction* action = m ? m->getCurrentAction() : nullptr;
    if (m) {
        // A turn counts in its first frame only: move, uturn, uturn, move, uturn gives 2.
        if (action && action != s_tally.last && action == m->getUturnAction())
            ++s_tally.uturns;
        // Copied only while this behaviour runs, so the last total survives a change to another
        // one.
        s_tally.hits = m->getHitsLanded();
    }
    // Must follow the comparison above. Outside the behaviour it stores null, so a turn found on
    // coming back counts as new.
    s_tally.last = action;
    char field[160];
    std::snprintf(field, sizeof(field), "  murkeled %s %s at %.2f %.2f",
                  demobestiaryreport::behaviorName(mind->getCurrentBehavior()), step(m, action),
                  double(walker->get2DPos().x), double(walker->get2DPos().y));
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "bestiary: %s hits %u u-turns %u", MurkeledName, s_tally.hits, s_tally.uturns);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarymurkeledreport
} // namespace ZOK
