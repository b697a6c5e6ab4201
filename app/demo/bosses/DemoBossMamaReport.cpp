// Big Mama's report (demo_data --boss mama): her phase, the punches left,
// the damage stage and the eyes thrown on the frame line, once she is
// awake (placed disabled, she has no field until a trigger wakes her); the phases
// reached, the eyes thrown, the players' ejections, the final weak
// point's reward (action 26 as the reward manager holds it for player 0
// in the running session) and the times each of her weak points (A, B,
// the final one) was shown, in the closing line.
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "engine/managers/RewardManager.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace mama {

struct Tallies {
    bool seen = false;
    u32 phase = 0, eyes = 0, ejections = 0, rewards = 0;
    // Per weak point (A, B, final): shown last frame, times shown.
    int exposed[3] = {0, 0, 0};
    u32 shown[3] = {0, 0, 0};
};
Tallies s_tallies;

// Counts a show of the weak point when it turns exposed.
void watchWeakPoint(const ActorRef& ref, u32 slot) {
    const Actor* wp = ref.getActor();
    const Bor_BossTobboAIComponent* tobbo = wp ? wp->GetComponent<Bor_BossTobboAIComponent>() : nullptr;
    const int exposed = tobbo && tobbo->isExposed() ? 1 : 0;
    if (exposed && !s_tallies.exposed[slot])
        ++s_tallies.shown[slot];
    s_tallies.exposed[slot] = exposed;
}

std::string frameText(const Actor& actor) {
    const Bor_BigMamaAIComponent* boss = actor.GetComponent<Bor_BigMamaAIComponent>();
    const Bor_BigMamaAIComponent_Template* tpl = boss ? boss->getMamaTemplate() : nullptr;
    if (!boss || !tpl || !actor.isEnabled())
        return std::string();
    s_tallies.seen = true;
    s_tallies.phase = boss->getPhase();
    s_tallies.eyes = boss->getEyesThrown();
    s_tallies.ejections = boss->getEjections();
    watchWeakPoint(boss->getWeakPointA(), 0);
    watchWeakPoint(boss->getWeakPointB(), 1);
    watchWeakPoint(boss->getFinalWeakPoint(), 2);
    if (const RewardManager* rewards = RewardManager::instance())
        s_tallies.rewards = u32(
            rewards->getTagValue(&rewards->getCurrentSession(), 0, Bor_BigMamaAIComponent::FinalRewardAction) + 0.5f);
    return "phase " + std::to_string(boss->getPhase()) + " hits " + std::to_string(boss->getHitsLeft()) + " stage " +
           std::to_string(Bor_BigMamaAIComponent::damageStage(boss->getHitsLeft(), tpl->m_hitsNeeded)) + " eyes " +
           std::to_string(boss->getEyesThrown());
}

std::string closingText() {
    if (!s_tallies.seen)
        return std::string();
    return "phases " + std::to_string(s_tallies.phase) + " eyes " + std::to_string(s_tallies.eyes) + " ejected " +
           std::to_string(s_tallies.ejections) + " rewarded " + std::to_string(s_tallies.rewards) + " shown A " +
           std::to_string(s_tallies.shown[0]) + " B " + std::to_string(s_tallies.shown[1]) + " final " +
           std::to_string(s_tallies.shown[2]);
}

void clear() { s_tallies = Tallies(); }

} // namespace mama

const BossRow& mamaRow() {
    static const BossRow row = {"mama", &mama::frameText, &mama::closingText, &mama::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
