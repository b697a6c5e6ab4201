// The guardian moray's report (demo_data --boss gmoray): on the frame line
// its fight's state ("waiting" until the fight timer starts, "fighting",
// "dead" once its death is reported), the tails taken of its parts ("step
// 2/6"), its live parts, the tail's index and health and each live part's
// two weak-point states ("wp 00 03 ..."), its head's place and, once it has
// found its pool, the water pass's tallies; its tails, death rewards and
// death in the closing line.
#include <cstdio>
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"

namespace ZOK {
namespace demobossesreport {

namespace gmoray {

struct Tally {
    bool seen = false;
    u32 tails = 0;
    u32 rewards = 0;
    bool died = false;
};
Tally s_tally;

std::string frameText(const Actor& actor) {
    const Bor_ShooterGardianMoray* boss = actor.GetComponent<Bor_ShooterGardianMoray>();
    if (!boss)
        return std::string();
    s_tally.seen = true;
    const u32 live = boss->getLivePartCount();
    const u32 total = live + boss->getPartsLost();
    s_tally.tails = boss->getPartsLost();
    s_tally.rewards = boss->getRewardsSpawned();
    s_tally.died = s_tally.died || boss->isDeathHandled();
    const char* state = boss->isDeathHandled() ? "dead" : boss->isFightTimerStarted() ? "fighting" : "waiting";
    std::string text = std::string(state) + " step " + std::to_string(boss->getPartsLost()) + "/" +
                       std::to_string(total) + " parts " + std::to_string(live);
    std::string weakPoints;
    for (u32 i = 0; i < live; ++i) {
        const BodyPartBase* base = boss->getLivePart(i);
        if (!base || !base->IsClassCRC(Bor_ShooterGardianMorayBodyPart::GetClassCRCStatic()))
            continue;
        const auto* part = static_cast<const Bor_ShooterGardianMorayBodyPart*>(base);
        if (part->isTail())
            text += " tail " + std::to_string(i) + " hp " + std::to_string(part->m_health);
        weakPoints += " " + std::to_string(part->m_firstTobbon.m_state) + std::to_string(part->m_secondTobbon.m_state);
    }
    char at[48];
    std::snprintf(at, sizeof(at), " at %.2f %.2f", actor.getPos().x, actor.getPos().y);
    text += (weakPoints.empty() ? std::string() : " wp" + weakPoints) + at;
    // The water pass: the wave events sent, the head's and the tail's
    // splashes and whether they cut the surface now.
    if (boss->getWaterRegion())
        text += " water waves " + std::to_string(boss->getSplashEventsSent()) + " bubbles " +
                std::to_string(boss->getBubblesPlayed()) + " head " + std::to_string(boss->getHeadSplashes()) +
                (boss->isHeadInWaterLine() ? " cut" : "") + " tail " + std::to_string(boss->getTailSplashes()) +
                (boss->isTailInWaterLine() ? " cut" : "");
    if (boss->isDeathHandled())
        text += " rewards " + std::to_string(boss->getRewardsSpawned());
    return text;
}

std::string closingText() {
    if (!s_tally.seen)
        return std::string();
    return "tails " + std::to_string(s_tally.tails) + " rewards " + std::to_string(s_tally.rewards) +
           (s_tally.died ? " died" : "");
}

void clear() { s_tally = Tally(); }

} // namespace gmoray

const BossRow& gmorayRow() {
    static const BossRow row = {"gmoray", &gmoray::frameText, &gmoray::closingText, &gmoray::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
