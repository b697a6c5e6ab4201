// The moray's report (demo_data --boss moray): its fight's state, step, live
// parts and the last music it played on the frame line ("sequence step 1/3
// parts 4 music 0", the weak point of its second part after it: "tobbo
// shown" or "tobbo hidden" once spawned), its steps, weak-point hits and
// death in the closing line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace moray {

struct Tally {
    bool seen = false;
    u32 steps = 0;
    u32 hits = 0;
    bool died = false;
};
Tally s_tally;

std::string frameText(const Actor& actor) {
    const Bor_BossMorayAIComponent* boss = actor.GetComponent<Bor_BossMorayAIComponent>();
    if (!boss)
        return std::string();
    s_tally.seen = true;
    const i32 index = boss->getSequenceIndex();
    const u32 count = boss->getSequenceCount();
    s_tally.steps = std::max(s_tally.steps, u32(std::min(index + 1, i32(count))));
    s_tally.hits = boss->getTobboHits();
    s_tally.died = s_tally.died || boss->getState() == Bor_BossMorayAIComponent::State_Finished;
    std::string text = std::string(Bor_BossMorayAIComponent::stateName(boss->getState())) + " step " +
                       std::to_string(index + 1) + "/" + std::to_string(count) + " parts " +
                       std::to_string(boss->getLivePartCount()) + " music " + std::to_string(boss->getLastMusic());
    for (u32 i = 0; i < boss->getLivePartCount(); ++i) {
        const BodyPartBase* base = boss->getLivePart(i);
        if (!base || !base->IsClassCRC(Bor_BossMorayBodyPart::GetClassCRCStatic()))
            continue;
        const auto* part = static_cast<const Bor_BossMorayBodyPart*>(base);
        text += std::string(" ") + Bor_BossMorayBodyPart::stateName(part->getState());
        const Actor* tobbo = part->getTobbo().getActor();
        const Bor_BossTobboAIComponent* weak = tobbo ? tobbo->GetComponent<Bor_BossTobboAIComponent>() : nullptr;
        if (weak) {
            char at[48];
            std::snprintf(at, sizeof(at), " at %.2f %.2f", tobbo->getPos().x, tobbo->getPos().y);
            text += std::string(" tobbo ") + (weak->isExposed() ? "shown" : "hidden") + at;
        }
    }
    return text;
}

std::string closingText() {
    if (!s_tally.seen)
        return std::string();
    return "steps " + std::to_string(s_tally.steps) + " hits " + std::to_string(s_tally.hits) +
           (s_tally.died ? " died" : "");
}

void clear() { s_tally = Tally(); }

} // namespace moray

const BossRow& morayRow() {
    static const BossRow row = {"moray", &moray::frameText, &moray::closingText, &moray::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
