// Big Mama's report (demo_data --boss mama): her phase, the punches left,
// the damage stage and the eyes thrown on the frame line, once she is
// awake (placed disabled, she has no field until a trigger wakes her); the phases
// reached, the eyes thrown, the players' ejections and the final weak
// point's reward, action 26 as the reward manager holds it for player 0
// in the running session, in the closing line.
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "engine/managers/RewardManager.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace mama {

struct Tallies {
    bool seen = false;
    u32 phase = 0, eyes = 0, ejections = 0, rewards = 0;
};
Tallies s_tallies;

std::string frameText(const Actor& actor) {
    const Bor_BigMamaAIComponent* boss = actor.GetComponent<Bor_BigMamaAIComponent>();
    const Bor_BigMamaAIComponent_Template* tpl = boss ? boss->getMamaTemplate() : nullptr;
    if (!boss || !tpl || !actor.isEnabled())
        return std::string();
    s_tallies.seen = true;
    s_tallies.phase = boss->getPhase();
    s_tallies.eyes = boss->getEyesThrown();
    s_tallies.ejections = boss->getEjections();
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
           std::to_string(s_tallies.ejections) + " rewarded " + std::to_string(s_tallies.rewards);
}

void clear() { s_tallies = Tallies(); }

} // namespace mama

const BossRow& mamaRow() {
    static const BossRow row = {"mama", &mama::frameText, &mama::closingText, &mama::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
