/*
 * Reads the school once a frame, prints its size and its scattered count, and keeps the highest
 * scattered count in s_tally for the closing line. A frame without the school gives no text and
 * leaves the tally as it was. reportText does not reset what it reads, so clear has to come after
 * it.
 */
#include "app/demo/abyss/DemoAbyssFishReport.h"

#include <cstdio>

#include "app/demo/abyss/DemoAbyssChaseReport.h"
#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/swarms/Bor_FishSwarmAIComponent.h"

namespace ZOK {
namespace demoabyssfishreport {

namespace {

// The row's actor (tools/demo_data/sections/abyss/DemoAbyssFish.h).
constexpr const char* SchoolName = "abyss_fish";

// seen tells a school that never scattered, reported as 0, from one no frame found, which gets no
// line.
struct Tally {
    bool seen = false;
    unsigned mostScattered = 0;
};
Tally s_tally;

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, SchoolName);
    const Bor_FishSwarmAIComponent* school = actor ? actor->GetComponent<Bor_FishSwarmAIComponent>() : nullptr;
    if (!school)
        return std::string();
    s_tally.seen = true;
    const unsigned fish = unsigned(school->getFirstLayer().size() + school->getSecondLayer().size());
    const unsigned scattered = school->countOffRow(ScatterDistance);
    // A peak, not a sum: frames with 3, 7 and 2 scattered leave 7.
    if (scattered > s_tally.mostScattered)
        s_tally.mostScattered = scattered;
    char field[64];
    std::snprintf(field, sizeof(field), "  fish %u scattered %u", fish, scattered);
    return field;
}

unsigned mostScattered() { return s_tally.mostScattered; }

std::string reportText() {
    // The chase corridor's closing line ends with the figure.
    if (!s_tally.seen || demoabysschasereport::wasSeen())
        return std::string();
    char text[64];
    std::snprintf(text, sizeof(text), "abyss: fish scattered %u", s_tally.mostScattered);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabyssfishreport
} // namespace ZOK
