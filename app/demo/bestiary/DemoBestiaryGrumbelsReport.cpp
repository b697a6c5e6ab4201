/*
 * Reads the roaming Grumbel, the static Grumbel and the hat independently on each frameText call,
 * adding a text part for each one found. Along the way s_tally takes the latest counters, and the
 * moment of the roamer's death is caught once. reportText builds its line from that tally alone,
 * and only if the roamer was seen since the last clear.
 */
#include "app/demo/bestiary/DemoBestiaryGrumbelsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"
#include "game/enemies/Bor_GrumbelAIComponent2.h"
#include "game/enemies/Bor_GrumbelHatAIComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demobestiarygrumbelsreport {

namespace {

constexpr const char* RoamerName = "grumbel_01";
constexpr const char* StaticName = "grumbel_static_01";
constexpr const char* HatName = "grumbel_hat_01";

struct Tally {
    bool seen = false;
    unsigned counterPunches = 0;
    bool killed = false;
    // Means something only once killed is set; reportText does not print it before.
    unsigned killLevel = 0;
    unsigned attacks = 0;
    bool hatSeen = false;
    bool hatFloating = false;
};
Tally s_tally;

const char* roamerState(const Bor_GrumbelAIComponent2& mind) {
    const AIBehavior* now = mind.getCurrentBehavior();
    // The null test keeps a missing current behaviour from matching a getter that returns null
    // too; such a Grumbel reads "other".
    if (now && now == mind.getRoamBehavior())
        return "roam";
    if (now && now == mind.getReceiveHitBehavior())
        return "hit";
    if (now && now == mind.getDeathBehavior())
        return "dead";
    return "other";
}

// Goes by the running action, not the behaviour, since the fixed behaviour stays the same while
// its actions change. A null stand or no action gives "other".
const char* staticState(const Bor_AIGrumbelStaticBehavior* stand) {
    const AIAction* now = stand ? stand->getCurrentAction() : nullptr;
    if (!now)
        return "other";
    if (now == stand->getAttackAction())
        return "attack";
    if (now == stand->getAggroAction())
        return "aggro";
    if (now == stand->getUturnAction())
        return "uturn";
    if (now == stand->getIdleAction())
        return "idle";
    return "other";
}

// The level of the punch player 0's hero is throwing (0 without him).
unsigned heroPunchLevel() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    const Actor* hero = player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
    const Bor_PlayerControllerComponent* controller =
        hero ? hero->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    // The level held at the moment of the call, so the caller must ask in the frame whose punch it
    // wants.
    return controller ? controller->m_currentPunchLevel : 0u;
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[160];
    const Actor* roamer = findDemoActor(world, RoamerName);
    if (const Bor_GrumbelAIComponent2* mind = roamer ? roamer->GetComponent<Bor_GrumbelAIComponent2>() : nullptr) {
        s_tally.seen = true;
        s_tally.counterPunches = mind->getCounterPunches();
        // Taken once, in the first frame that finds the health at or below zero. Without the
        // killed flag, punches thrown later, while the body is still there, would overwrite the
        // level.
        if (!s_tally.killed && mind->getHealth() <= 0) {
            s_tally.killed = true;
            s_tally.killLevel = heroPunchLevel();
        }
        std::snprintf(field, sizeof(field), "  grumbel %s at %.2f %.2f counter %u health %d", roamerState(*mind),
                      double(roamer->get2DPos().x), double(roamer->get2DPos().y), mind->getCounterPunches(),
                      int(mind->getHealth()));
        text += field;
    }
    const Actor* still = findDemoActor(world, StaticName);
    if (const Bor_FixedAIComponent* mind = still ? still->GetComponent<Bor_FixedAIComponent>() : nullptr) {
        const Bor_AIGrumbelStaticBehavior* stand = DynamicCast<Bor_AIGrumbelStaticBehavior>(mind->getFixedBehavior());
        // A fixed behaviour of another class gives 0 here and "other" in the text; the part is
        // still printed, as the component exists.
        s_tally.attacks = stand ? stand->getAttackCount() : 0u;
        std::snprintf(field, sizeof(field), " static %s attacks %u", staticState(stand), s_tally.attacks);
        text += field;
    }
    const Actor* hat = findDemoActor(world, HatName);
    if (const Bor_GrumbelHatAIComponent* mind = hat ? hat->GetComponent<Bor_GrumbelHatAIComponent>() : nullptr) {
        s_tally.hatSeen = true;
        // Follows the latest frame instead of latching: a hat that floated and then left the water
        // is reported as roaming.
        s_tally.hatFloating = mind->isFloating();
        const AIBehavior* now = mind->getCurrentBehavior();
        // Floating is tested first and wins over whichever behaviour is current.
        const char* state = mind->isFloating() ? "float" : now && now == mind->getRoamBehavior() ? "roam" : "other";
        const Bor_AIWaterBaseBehavior* swim = mind->getSwimBehavior();
        // The distance is read only while the hat floats; otherwise 0.00 is printed, which then
        // does not mean that it lies at the surface.
        std::snprintf(field, sizeof(field), " hat %s surface %.2f", state,
                      double(swim && mind->isFloating() ? swim->getClosestDist() : 0.f));
        text += field;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    // Built apart because only one of the two forms carries a number. The longer one needs 16
    // characters, up to 10 digits and the terminator, 27 in all, so 32 is enough.
    char killed[32];
    if (s_tally.killed)
        std::snprintf(killed, sizeof(killed), "killed by level %u", s_tally.killLevel);
    else
        std::snprintf(killed, sizeof(killed), "alive");
    char text[200];
    std::snprintf(text, sizeof(text),
                  "bestiary: grumbel_01 counter-punches %u, %s; grumbel_static_01 attacks %u; hat %s",
                  s_tally.counterPunches, killed, s_tally.attacks,
                  !s_tally.hatSeen      ? "missing"
                  : s_tally.hatFloating ? "floating"
                                        : "roaming");
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarygrumbelsreport
} // namespace ZOK
