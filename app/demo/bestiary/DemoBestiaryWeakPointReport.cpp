/*
 * Follows the weak point, its reward and its door from frame to frame: frameText words the weak
 * point's present state and folds all three into a shared tally, which reportText words at the
 * end. The reward and the door are looked at while the weak point is there, so what they do after
 * it has gone is not noted. clear starts the tally anew for another run.
 */
#include "app/demo/bestiary/DemoBestiaryWeakPointReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/demo/DemoAI.h"
#include "game/shooter/Bor_ShooterDoorComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demobestiaryweakpointreport {

namespace {

// tools/demo_data/sections/bestiary/DemoBestiaryWeakPoint.h's names.
constexpr const char* WeakPointName = "weakpoint_01";
constexpr const char* RewardName = "weakpoint_reward";
constexpr const char* DoorName = "weakpoint_door";

struct Tally {
    bool seen = false;
    bool wasExposed = false;
    unsigned exposures = 0;
    unsigned hits = 0;
    bool launched = false;
    bool opened = false;
};
Tally s_tally;

// Dying is asked first, so it wins over exposed when both hold.
const char* stateName(const Bor_BossTobboAIComponent& wp) {
    if (wp.isDying())
        return "dying";
    return wp.isExposed() ? "exposed" : "hidden";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, WeakPointName);
    const Bor_BossTobboAIComponent* wp = actor ? actor->GetComponent<Bor_BossTobboAIComponent>() : nullptr;
    if (!wp)
        return std::string();
    s_tally.seen = true;
    // Counts the change from hidden to exposed: hidden, exposed, exposed, hidden, exposed makes
    // two.
    if (wp->isExposed() && !s_tally.wasExposed)
        ++s_tally.exposures;
    s_tally.wasExposed = wp->isExposed() != 0;
    // The countdown's hits taken, while it runs and on the decisive one.
    const Bor_BossTobboAIComponent_Template* tpl = wp->getTobboTemplate();
    // The count left must not exceed the template's, or the unsigned subtraction would wrap to a
    // huge number.
    if (tpl && (wp->isExposed() || wp->isDying()) && tpl->m_hitCount >= wp->getHitsLeft()) {
        const unsigned taken = tpl->m_hitCount - wp->getHitsLeft();
        // The highest count is kept, so a countdown that starts again does not lower it: with a
        // count of 3, 1 left gives 2 taken, and a later 3 left leaves it at 2.
        if (taken > s_tally.hits)
            s_tally.hits = taken;
    }
    if (const Actor* reward = findDemoActor(world, RewardName)) {
        const AIComponent* mind = reward->GetComponent<AIComponent>();
        const Bor_AIBubblePrizeBehavior* bubble =
            mind ? DynamicCast<Bor_AIBubblePrizeBehavior>(mind->getCurrentBehavior()) : nullptr;
        // Any state past the wait counts, and the flag then stays set even if the reward goes.
        if (bubble && bubble->getState() != Bor_AIBubblePrizeBehavior::State_WaitLaunch)
            s_tally.launched = true;
    }
    if (const Actor* doorActor = findDemoActor(world, DoorName)) {
        const Bor_ShooterDoorComponent* door = doorActor->GetComponent<Bor_ShooterDoorComponent>();
        if (door && door->isOpen())
            s_tally.opened = true;
    }
    char field[96];
    std::snprintf(field, sizeof(field), "  %s %s hits %u", WeakPointName, stateName(*wp), wp->getHitsLeft());
    return field;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "%s exposed %u hits %u, child %s, door %s", WeakPointName, s_tally.exposures,
                  s_tally.hits, s_tally.launched ? "launched" : "waiting", s_tally.opened ? "opened" : "closed");
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiaryweakpointreport
} // namespace ZOK
