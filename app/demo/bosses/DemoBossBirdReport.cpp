// The bird boss's report (demo_data --boss bird): its phase, the eggs left
// of the running volley, the Glet budget and the tail's riders on the
// frame line; the phases reached, the eggs dropped, the birds sent, the
// coins launched and where its root motion took it (its offset from where
// it was placed, x and y) in the closing line.
#include <cstdio>
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace bird {

struct Tallies {
    bool seen = false;
    u32 phase = 0, eggs = 0, birds = 0, coins = 0;
    Vec2d moved;
};
Tallies s_tallies;

std::string frameText(const Actor& actor) {
    const Bor_BossBirdAIComponent* boss = actor.GetComponent<Bor_BossBirdAIComponent>();
    if (!boss || !boss->isActive())
        return std::string();
    s_tallies.seen = true;
    s_tallies.phase = boss->getPhase();
    s_tallies.eggs = boss->getEggsDropped();
    s_tallies.birds = boss->getBirdsSent();
    s_tallies.coins = boss->getCoinsLaunched();
    s_tallies.moved = actor.get2DPos() - Vec2d(actor.getWorldInitialPos().x, actor.getWorldInitialPos().y);
    return "phase " + std::to_string(boss->getPhase()) + " eggs " + std::to_string(boss->getEggsLeft()) + " glets " +
           std::to_string(boss->getGletBudget()) + " tail " + std::to_string(boss->getTailRiders());
}

std::string closingText() {
    if (!s_tallies.seen)
        return std::string();
    char moved[48];
    std::snprintf(moved, sizeof moved, " moved %.2f %.2f", double(s_tallies.moved.x), double(s_tallies.moved.y));
    return "phases " + std::to_string(s_tallies.phase) + " eggs " + std::to_string(s_tallies.eggs) + " birds " +
           std::to_string(s_tallies.birds) + " coins " + std::to_string(s_tallies.coins) + moved;
}

void clear() { s_tallies = Tallies(); }

} // namespace bird

const BossRow& birdRow() {
    static const BossRow row = {"bird", &bird::frameText, &bird::closingText, &bird::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
