// The jalapeno king's report (demo_data --boss jalapeno): what it is doing
// (defeated, in its hit reaction, firing or idle) and its health on the
// frame line; the fire bursts it started, the hits it took, its defeat and
// the rewards it sent in the closing line.
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace jalapeno {

struct Tallies {
    bool seen = false;
    bool defeated = false;
    u32 fires = 0, hits = 0, rewards = 0;
};
Tallies s_tallies;

std::string frameText(const Actor& actor) {
    const Bor_JalapenoKingAiComponent* king = actor.GetComponent<Bor_JalapenoKingAiComponent>();
    if (!king)
        return std::string();
    s_tallies.seen = true;
    s_tallies.defeated = king->isDefeated() != 0;
    s_tallies.fires = king->getFires();
    s_tallies.hits = king->getHits();
    s_tallies.rewards = king->getRewardsSent();
    const char* doing = king->isDefeated()      ? "defeated"
                        : king->isHitReaction() ? "hit"
                        : king->isFiring()      ? "firing"
                                                : "idle";
    return std::string(doing) + " hp " + std::to_string(king->getHealth());
}

std::string closingText() {
    if (!s_tallies.seen)
        return std::string();
    std::string out = "fires " + std::to_string(s_tallies.fires) + " hits " + std::to_string(s_tallies.hits);
    if (s_tallies.defeated)
        out += " defeated";
    if (s_tallies.rewards)
        out += " reward";
    return out;
}

void clear() { s_tallies = Tallies(); }

} // namespace jalapeno

const BossRow& jalapenoRow() {
    static const BossRow row = {"jalapeno", &jalapeno::frameText, &jalapeno::closingText, &jalapeno::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
