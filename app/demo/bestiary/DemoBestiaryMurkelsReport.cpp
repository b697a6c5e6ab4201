/*
 * Follows two actors, the trap Murkel and the launched one, and joins their texts into one frame
 * line. murkelText samples the launched one and frameText calls it before handling the trap; both
 * write to s_tally, which reportText later turns into the closing line. Launch, landing and death
 * are remembered once seen, strikes are counted as they start, and returned hits are copied. clear
 * resets it all.
 */
#include "app/demo/bestiary/DemoBestiaryMurkelsReport.h"

#include <cstdio>

#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"

namespace ZOK {
namespace demobestiarymurkelsreport {

namespace {

constexpr const char* TrapName = "murkel_trap_01";
constexpr const char* MurkelName = "murkel_01";

struct Tally {
    bool seen = false;
    unsigned returned = 0;
    bool killed = false;
    // The launched Murkel.
    bool launched = false;
    bool landed = false;
    unsigned attacks = 0;
    // The launched Murkel's action in the previous sample, used only to tell a new strike from one
    // still going on.
    const AIAction* lastAction = nullptr;
};
Tally s_tally;

const char* trapState(const Bor_MurkelTrapAIComponent& mind) {
    const AIBehavior* now = mind.getCurrentBehavior();
    const Bor_AIMurkelTrapBehavior* trap = mind.getTrapBehavior();
    // A match with a non-null current behaviour also proves that trap is not null, so its state
    // can be read.
    if (now && now == trap)
        return trap->getState() == Bor_AIMurkelTrapBehavior::State_Attack ? "attack" : "idle";
    if (now && now == mind.getReceiveHitBehavior())
        return "hit";
    // The behaviour that follows the hit is shown as "dead"; health is not consulted here.
    if (now && now == mind.getAfterHitBehavior())
        return "dead";
    return "other";
}

} // namespace

// "  murkel_01 BEHAVIOUR ACTION at X Y health H", counting its launch, its
// landing and the strikes it starts.
std::string murkelText(const World* world) {
    const Actor* actor = findDemoActor(world, MurkelName);
    const Bor_MurkelAIComponent* mind = actor ? actor->GetComponent<Bor_MurkelAIComponent>() : nullptr;
    if (!mind)
        return std::string();
    const AIBehavior* now = mind->getCurrentBehavior();
    const AIAction* action = now ? now->getCurrentAction() : nullptr;
    const Bor_AIMurkelLaunchBehavior* launch = mind->getLaunchBehavior();
    if (launch && now == launch) {
        s_tally.launched = true;
        // Landing is looked for only while the launch behaviour is current, and stays set when
        // later actions replace it.
        s_tally.landed = s_tally.landed || (action && action == launch->getLandAction());
    }
    // Both the plain and the travelling attack count, each in its first frame: one held for five
    // frames adds 1, and passing straight from one to the other adds 2.
    if (const Bor_AIMurkelAttackBehavior* attack = DynamicCast<Bor_AIMurkelAttackBehavior>(now))
        if (action && action != s_tally.lastAction &&
            (action == attack->getAttackAction() || action == attack->getTravelAttackAction()))
            ++s_tally.attacks;
    // Updated whatever the behaviour, so a strike that starts after an interruption is seen as new
    // even if it reuses the same action object.
    s_tally.lastAction = action;
    char field[160];
    std::snprintf(field, sizeof(field), "  murkel_01 %s %s at %.2f %.2f health %d",
                  demobestiaryreport::behaviorName(now), demobestiaryreport::actionClass(action),
                  double(actor->get2DPos().x), double(actor->get2DPos().y), int(mind->getHealth()));
    return field;
}

std::string frameText(const World* world) {
    // Runs before the trap is looked up, so the launched Murkel is tallied and described even
    // without the trap.
    const std::string murkel = murkelText(world);
    const Actor* actor = findDemoActor(world, TrapName);
    const Bor_MurkelTrapAIComponent* mind = actor ? actor->GetComponent<Bor_MurkelTrapAIComponent>() : nullptr;
    if (!mind)
        return murkel;
    s_tally.seen = true;
    s_tally.returned = mind->getReturnedHits();
    // Stays true once the health was seen at or below zero, whatever later frames show.
    s_tally.killed = s_tally.killed || mind->getHealth() <= 0;
    const Bor_AIMurkelTrapBehavior* trap = mind->getTrapBehavior();
    char field[160];
    // "shut" also covers a trap that has no trap behaviour to ask.
    std::snprintf(field, sizeof(field), "  murkel_trap %s hole %s returned %u health %d", trapState(*mind),
                  trap && trap->getOpenHole() ? "open" : "shut", mind->getReturnedHits(), int(mind->getHealth()));
    // The trap's part goes first although it was built last; murkel is empty when that actor was
    // not found.
    return field + murkel;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[200];
    std::snprintf(text, sizeof(text), "bestiary: murkel_trap_01 punched back %u, %s; murkel_01 %s, %s, attacks %u",
                  s_tally.returned, s_tally.killed ? "killed" : "alive", s_tally.launched ? "launched" : "not launched",
                  s_tally.landed ? "landed" : "not landed", s_tally.attacks);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarymurkelsreport
} // namespace ZOK
