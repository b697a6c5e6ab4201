/*
 * Follows the demo's utensil trap from frame to frame and sums up its fate at the end. The closing
 * report rests on a tally that building the frame text updates, so a run that never asks for that
 * text reports nothing.
 */
#include "app/DemoBestiaryFixedReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryfixedreport {

namespace {

constexpr const char* UtensilName = "bestiary_utensil";

struct Tally {
    bool seen = false;
    bool fired = false;
};
Tally s_tally;

} // namespace

std::string frameText(const World* world) {
    const Actor* utensil = findDemoActor(world, UtensilName);
    const AIComponent* mind = utensil ? utensil->GetComponent<AIComponent>() : nullptr;
    if (!mind)
        return std::string();
    const Bor_AIUtensilTrapBehavior* trap = DynamicCast<Bor_AIUtensilTrapBehavior>(mind->getCurrentBehavior());
    const Bor_AIUtensilTrapBehavior::State_t state = trap ? trap->getState() : Bor_AIUtensilTrapBehavior::None;
    s_tally.seen = true;
    // The flag latches: once a call has seen the trap stuck, later states do not undo it until
    // clear. A behaviour that is not the trap's counts as None, so the utensil is seen but not
    // fired.
    if (state == Bor_AIUtensilTrapBehavior::Stuck)
        s_tally.fired = true;
    char field[160];
    std::snprintf(field, sizeof(field), "  utensil %s at %.2f %.2f health %d",
                  Bor_AIUtensilTrapBehavior::getStateName(state), double(utensil->get2DPos().x),
                  double(utensil->get2DPos().y), int(mind->getHealth()));
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    return s_tally.fired ? "bestiary: utensil fired" : "bestiary: utensil armed";
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryfixedreport
} // namespace ZOK
