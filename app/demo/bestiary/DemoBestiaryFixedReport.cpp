/*
 * Reports two unrelated creatures through one tally: the Vorrix's field is built first, then the
 * utensil trap's is added after it. Each has its own seen flag and can be missing without
 * silencing the other. The closing line draws on the tally only, and clear resets both halves
 * together.
 */
#include "app/demo/bestiary/DemoBestiaryFixedReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/enemies/Bor_VorrixAIComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryfixedreport {

namespace {

constexpr const char* UtensilName = "bestiary_utensil";
constexpr const char* VorrixName = "vorrix_01";

struct Tally {
    bool seen = false;
    bool fired = false;
    bool vorrixSeen = false;
    unsigned attacks = 0;
    unsigned hurt = 0;
};
Tally s_tally;

} // namespace

std::string vorrixText(const World* world) {
    const Actor* vorrix = findDemoActor(world, VorrixName);
    const Bor_VorrixAIComponent* mind = vorrix ? vorrix->GetComponent<Bor_VorrixAIComponent>() : nullptr;
    const Bor_AIMurkelusVorrixBehavior* routine = mind ? mind->getVorrixBehavior() : nullptr;
    if (!routine)
        return std::string();
    s_tally.vorrixSeen = true;
    // Both counts are overwritten each frame, so the report shows them as they stood when the
    // Vorrix was last found.
    s_tally.attacks = routine->getAttackCount();
    s_tally.hurt = mind->getHurtCount();
    // The routine's action name is used only while the routine is the current behavior; under any
    // other behavior the field says "hit", though reach and pupil are still read from the routine.
    const char* action = mind->getCurrentBehavior() == routine ? routine->getActionName() : "hit";
    char field[160];
    std::snprintf(field, sizeof(field), "  vorrix %s reach %.2f pupil %.2f %.2f", action, double(routine->getReach()),
                  double(routine->getPupilX()), double(routine->getPupilY()));
    return field;
}

std::string frameText(const World* world) {
    std::string text = vorrixText(world);
    const Actor* utensil = findDemoActor(world, UtensilName);
    const AIComponent* mind = utensil ? utensil->GetComponent<AIComponent>() : nullptr;
    if (!mind)
        return text;
    const Bor_AIUtensilTrapBehavior* trap = DynamicCast<Bor_AIUtensilTrapBehavior>(mind->getCurrentBehavior());
    // A utensil whose current behavior is not the trap is shown in state None, with its place and
    // health still printed.
    const Bor_AIUtensilTrapBehavior::State_t state = trap ? trap->getState() : Bor_AIUtensilTrapBehavior::None;
    s_tally.seen = true;
    // Stays set once the trap has been seen stuck, whatever state it shows later.
    if (state == Bor_AIUtensilTrapBehavior::Stuck)
        s_tally.fired = true;
    char field[160];
    std::snprintf(field, sizeof(field), "  utensil %s at %.2f %.2f health %d",
                  Bor_AIUtensilTrapBehavior::getStateName(state), double(utensil->get2DPos().x),
                  double(utensil->get2DPos().y), int(mind->getHealth()));
    return text + field;
}

std::string reportText() {
    // Either creature brings out the whole line, and the one not seen shows its starting values: a
    // utensil alone that stuck gives "attacks 0 hurt 0; utensil fired".
    if (!s_tally.seen && !s_tally.vorrixSeen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "bestiary: vorrix_01 attacks %u hurt %u; utensil %s", s_tally.attacks,
                  s_tally.hurt, s_tally.fired ? "fired" : "armed");
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryfixedreport
} // namespace ZOK
