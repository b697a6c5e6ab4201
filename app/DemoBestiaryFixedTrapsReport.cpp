/*
 * Finds two actors by fixed name each time frameText runs, turns the state of their current AI
 * behaviour into short fields and copies the counters those behaviours keep into one file-wide
 * tally. reportText works from that tally alone and takes no world, so its figures are those of
 * the last frameText call that found each trap. clear puts the tally back to its defaults.
 */
#include "app/DemoBestiaryFixedTrapsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryfixedtrapsreport {

namespace {

constexpr const char* HarissaName = "bestiary_harissa";
constexpr const char* UmbrellaName = "bestiary_umbrella";

struct Tally {
    bool harissaSeen = false;
    bool umbrellaSeen = false;
    unsigned opened = 0;
    unsigned closed = 0;
};
Tally s_tally;

// Null when the actor or its AI component is missing, or when the behaviour running now is not a
// B. A trap busy with some other behaviour therefore drops off the frame line, while the tally
// keeps its earlier figures.
template <class B>
const B* behaviorOf(const World* world, const char* name) {
    const Actor* actor = findDemoActor(world, name);
    const AIComponent* mind = actor ? actor->GetComponent<AIComponent>() : nullptr;
    return mind ? DynamicCast<B>(mind->getCurrentBehavior()) : nullptr;
}

const char* phaseName(i32 phase) {
    switch (phase) {
    case Bor_AIHarissaToggleBehavior::PhaseOpening:
        return "opening";
    case Bor_AIHarissaToggleBehavior::PhaseBurning:
        return "burning";
    case Bor_AIHarissaToggleBehavior::PhaseClosing:
        return "closing";
    // Every phase value without a case above reads as closed.
    default:
        return "closed";
    }
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[96];
    if (const Bor_AIHarissaToggleBehavior* sauce = behaviorOf<Bor_AIHarissaToggleBehavior>(world, HarissaName)) {
        s_tally.harissaSeen = true;
        // Copied rather than added up, since the behaviour keeps the running count; a second call
        // in the same frame changes nothing.
        s_tally.opened = sauce->getOpenCount();
        std::snprintf(field, sizeof(field), "  harissa %s standing %d", phaseName(sauce->getAnimPhase()),
                      int(sauce->getStandingCount()));
        text += field;
    }
    if (const Bor_AIUmbrellaBehavior* shade = behaviorOf<Bor_AIUmbrellaBehavior>(world, UmbrellaName)) {
        s_tally.umbrellaSeen = true;
        s_tally.closed = shade->getCloseCount();
        std::snprintf(field, sizeof(field), "  umbrella %s", shade->getStateName());
        text += field;
    }
    return text;
}

std::string reportText() {
    // One trap seen is enough for the line; the other one then shows 0.
    if (!s_tally.harissaSeen && !s_tally.umbrellaSeen)
        return std::string();
    char text[96];
    std::snprintf(text, sizeof(text), "bestiary: harissa opened %u; umbrella closed %u", s_tally.opened,
                  s_tally.closed);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryfixedtrapsreport
} // namespace ZOK
