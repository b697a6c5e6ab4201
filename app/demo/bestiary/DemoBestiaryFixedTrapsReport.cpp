/*
 * Polls three named actors once per call of frameText, describes each one found, and keeps run
 * totals in the shared s_tally. The two traps are read through their current AI behaviour, the
 * bird through its own component. reportText formats the totals without looking at the world, so
 * it knows only what earlier frameText calls saw. clear starts a new run.
 */
#include "app/demo/bestiary/DemoBestiaryFixedTrapsReport.h"

#include <cstdio>
#include <cstring>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "game/enemies/Bor_DarkBirdAIComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryfixedtrapsreport {

namespace {

constexpr const char* HarissaName = "bestiary_harissa";
constexpr const char* UmbrellaName = "bestiary_umbrella";
constexpr const char* BirdName = "dark_bird_01";

struct Tally {
    bool harissaSeen = false;
    bool umbrellaSeen = false;
    unsigned opened = 0;
    unsigned closed = 0;
    bool birdSeen = false;
    bool wasPerched = false;
    unsigned perched = 0; // times it came to its perch
};
Tally s_tally;

// Null as soon as one link fails: no actor, no AI component, or a current behaviour of another
// class. The caller then leaves that part out and the tally keeps its last value.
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
    default:
        return "closed";
    }
}

// The bird's state: absent (before its score opens, and after it flew
// off), flying_in, perched, flying_off, or loose (torn off its perch).
const char* birdState(const Bor_DarkBirdAIComponent& bird) {
    const AIBehavior* now = bird.getCurrentBehavior();
    // The order decides between overlapping states: appearance is tested before any behaviour, and
    // both flights before the attachment, so a bird that is attached while its spawn behaviour
    // runs still reads flying_in.
    if (!bird.hasAppeared())
        return "absent";
    if (now && now == bird.getSpawnBehavior())
        return "flying_in";
    if (now && now == bird.getLeaveBehavior())
        return "flying_off";
    if (bird.isAttached())
        return "perched";
    return "loose";
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[96];
    if (const Bor_AIHarissaToggleBehavior* sauce = behaviorOf<Bor_AIHarissaToggleBehavior>(world, HarissaName)) {
        s_tally.harissaSeen = true;
        // Overwritten rather than added to, since the behaviour does the counting; adding it every
        // frame would multiply the total.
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
    const Actor* birdActor = findDemoActor(world, BirdName);
    if (const Bor_DarkBirdAIComponent* bird =
            birdActor ? birdActor->GetComponent<Bor_DarkBirdAIComponent>() : nullptr) {
        s_tally.birdSeen = true;
        const char* state = birdState(*bird);
        // Compares the text, so this word must stay spelled as birdState returns it, or no
        // perching is counted.
        const bool perched = std::strcmp(state, "perched") == 0;
        // Counts arrivals, not frames: flying_in, perched, perched, loose, perched gives 2.
        if (perched && !s_tally.wasPerched)
            ++s_tally.perched;
        s_tally.wasPerched = perched;
        std::snprintf(field, sizeof(field), "  dark_bird %s at %.2f %.2f", state, double(birdActor->get2DPos().x),
                      double(birdActor->get2DPos().y));
        text += field;
    }
    return text;
}

std::string reportText() {
    // One of the three is enough for the full line; the others then show 0.
    if (!s_tally.harissaSeen && !s_tally.umbrellaSeen && !s_tally.birdSeen)
        return std::string();
    char text[128];
    std::snprintf(text, sizeof(text), "bestiary: harissa opened %u; umbrella closed %u; dark_bird_01 perched %u",
                  s_tally.opened, s_tally.closed, s_tally.perched);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryfixedtrapsreport
} // namespace ZOK
