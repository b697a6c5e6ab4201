/*
 * Walks a fixed list of named fruits on each frameText call, describes those found, and updates
 * per-fruit memory in s_tally at the same index. Hits and rides are counted when they begin, while
 * pushes are copied from each fruit's own counter. reportText sums these over the list, and clear
 * wipes them for a new run.
 */
#include "app/demo/bestiary/DemoBestiaryLooseFruitsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_FruitAIComponent.h"

namespace ZOK {
namespace demobestiaryloosefruitsreport {

namespace {

// The fruits' names (tools/demo_data/sections/bestiary/DemoBestiaryLooseFruits.h).
constexpr const char* FruitNames[] = {"fruit_01", "fruit_02"};
// Taken from the list, so the tally's arrays and both loops grow with it when a name is added.
constexpr unsigned FruitCount = sizeof(FruitNames) / sizeof(FruitNames[0]);

struct Tally {
    bool seen = false;
    bool wasStuck[FruitCount] = {};
    bool everStuck[FruitCount] = {};
    bool wasHit[FruitCount] = {};
    bool wasRidden[FruitCount] = {};
    // One slot per fruit because each is overwritten with that fruit's running total; knocks and
    // rides are added up here and can share one counter.
    unsigned pushes[FruitCount] = {};
    unsigned knocks = 0;
    unsigned rides = 0;
};
Tally s_tally;

const char* stateName(const Bor_FruitAIComponent& fruit) {
    // Dying comes before any behaviour, so a dying fruit reads "dead" whatever it is running.
    if (fruit.isDying())
        return "dead";
    if (fruit.isCurrent(fruit.getStuckBehavior()))
        return "stuck";
    if (fruit.isCurrent(fruit.getSleepBehavior()))
        return "sleep";
    if (fruit.isCurrent(fruit.getRoamBehavior()))
        return "roam";
    if (fruit.isCurrent(fruit.getReceiveHitBehavior()))
        return "hit";
    if (fruit.isCurrent(fruit.getFloatBehavior()))
        return "float";
    if (fruit.isCurrent(fruit.getSnappedBehavior()))
        return "snapped";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[160];
    for (unsigned i = 0; i < FruitCount; ++i) {
        const Actor* actor = findDemoActor(world, FruitNames[i]);
        const Bor_FruitAIComponent* fruit = actor ? actor->GetComponent<Bor_FruitAIComponent>() : nullptr;
        // A fruit not found keeps its slots as they were, so its earlier results still reach the
        // report.
        if (!fruit)
            continue;
        s_tally.seen = true;
        const bool stuck = fruit->isCurrent(fruit->getStuckBehavior());
        // Stays set once true: a fruit later knocked loose still counts as stuck.
        s_tally.everStuck[i] = s_tally.everStuck[i] || stuck;
        s_tally.wasStuck[i] = stuck;
        const bool hit = fruit->isCurrent(fruit->getReceiveHitBehavior());
        if (hit && !s_tally.wasHit[i])
            ++s_tally.knocks;
        s_tally.wasHit[i] = hit;
        s_tally.pushes[i] = fruit->getPushCount();
        const bool ridden = !fruit->getRiders().empty();
        // Counts the change from no rider to some: 0, 1, 2, 0, 1 riders gives 2 rides, as the
        // second character climbing on starts none.
        if (ridden && !s_tally.wasRidden[i])
            ++s_tally.rides;
        s_tally.wasRidden[i] = ridden;
        std::snprintf(field, sizeof(field), "%s%s fruit %s at %.2f %.2f riders %u", i == 0 ? "  " : " ", FruitNames[i],
                      stateName(*fruit), double(actor->get2DPos().x), double(actor->get2DPos().y),
                      unsigned(fruit->getRiders().size()));
        text += field;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    unsigned stuck = 0;
    // Starts from the knocks and adds every fruit's pushes: 2 knocks with 3 and 1 pushes give 6.
    unsigned pushed = s_tally.knocks;
    for (unsigned i = 0; i < FruitCount; ++i) {
        stuck += s_tally.everStuck[i] ? 1u : 0u;
        pushed += s_tally.pushes[i];
    }
    char text[120];
    std::snprintf(text, sizeof(text), "bestiary: fruits stuck %u pushed %u ridden %u", stuck, pushed, s_tally.rides);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryloosefruitsreport
} // namespace ZOK
