#include "app/demo/abyss/DemoAbyssPiranhasReport.h"

#include <cstdio>

#include "app/LevelRoadInternal.h"
#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"

namespace ZOK {
namespace demoabysspiranhasreport {

namespace {

// The row's actor (tools/demo_data/sections/abyss/DemoAbyssPiranhas.h).
constexpr const char* SchoolName = "abyss_piranhas";

const char* stateName(Bor_BabyPiranhaAIComponent::State s) {
    switch (s) {
    case Bor_BabyPiranhaAIComponent::State_Idle:
        return "Idle";
    case Bor_BabyPiranhaAIComponent::State_Follow:
        return "Follow";
    case Bor_BabyPiranhaAIComponent::State_AttackUp:
        return "AttackUp";
    case Bor_BabyPiranhaAIComponent::State_AttackDown:
        return "AttackDown";
    case Bor_BabyPiranhaAIComponent::State_Cooldown:
        return "Cooldown";
    case Bor_BabyPiranhaAIComponent::State_Hit:
        return "Hit";
    }
    return "?";
}

struct Tally {
    bool seen = false;
    unsigned bites = 0;
    unsigned grants = 0;
    unsigned heroKnew = 0;
};
Tally s_tally;

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, SchoolName);
    const Bor_BabyPiranhaComponent* school = actor ? actor->GetComponent<Bor_BabyPiranhaComponent>() : nullptr;
    const Bor_BabyPiranhaAIComponent* brain = actor ? actor->GetComponent<Bor_BabyPiranhaAIComponent>() : nullptr;
    if (!school || !brain)
        return std::string();
    s_tally.seen = true;
    // A reloaded checkpoint makes a new brain: the counts keep their highest.
    if (brain->getBiteCount() > s_tally.bites)
        s_tally.bites = brain->getBiteCount();
    if (brain->getGrantCount() > s_tally.grants)
        s_tally.grants = brain->getGrantCount();
    // The hero's own question: does the water he swims in hold piranhas?
    if (const Bor_PlayerControllerComponent* hero = levelroad::heroOfPlayer0())
        if (hero->m_swimPolyline.isValid() && hero->swimAreaHasPiranha(hero->m_swimPolyline))
            ++s_tally.heroKnew;
    char field[120];
    std::snprintf(field, sizeof(field), "  piranhas %s fish %u attacking %u", stateName(brain->getState()),
                  unsigned(school->getParticles().size()), school->getAttackingCount());
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "abyss: piranha bites %u grants %u; hero knew piranhas %u", s_tally.bites,
                  s_tally.grants, s_tally.heroKnew);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabysspiranhasreport
} // namespace ZOK
