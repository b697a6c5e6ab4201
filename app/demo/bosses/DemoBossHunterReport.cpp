// The hunter's report (demo_data --boss hunter): on the frame line the
// boss's behaviour, node, damage there and hanging flag, and its current
// attack's action, shots of the burst, bursts, living missiles and aim
// cursor; in the closing line the nodes it arrived at in order, its bursts
// and missiles and its death. The holes' row keeps no field: it counts the
// holes that attacked and then idled again ("holes attacked N").
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"

namespace ZOK {
namespace demobossesreport {

namespace hunter {

struct Tally {
    bool seen = false;
    u32 arrivals = 0;
    std::vector<i32> nodes;
    u32 bursts = 0;
    // Each attack's bursts when last seen (the count starts again with each
    // aim).
    std::map<const void*, u32> lastBursts;
    u32 missiles = 0;
    bool died = false;
};
Tally s_tally;

u32 launchedBy(const Bor_HunterBossAIComponent& boss) {
    u32 n = 0;
    for (AIBehavior* b : {boss.getAttack(), boss.getHangingAttack()})
        if (const auto* a = DynamicCast<Bor_AIHunterAttackBehavior>(b))
            if (const Bor_AIHunterLaunchBulletAction* launch = a->getLaunchAction())
                n += launch->getLaunched();
    return n;
}

std::string frameText(const Actor& actor) {
    const Bor_HunterBossAIComponent* boss = actor.GetComponent<Bor_HunterBossAIComponent>();
    const Bor_HunterBossAIComponent_Template* tpl = boss ? boss->getHunterTemplate() : nullptr;
    if (!boss || !tpl)
        return std::string();
    Tally& t = s_tally;
    t.seen = true;
    if (boss->getArrivals() > t.arrivals) {
        t.arrivals = boss->getArrivals();
        t.nodes.push_back(boss->getCurrentNode());
    }
    t.missiles = launchedBy(*boss);
    t.died = t.died || boss->getHealth() <= 0;
    char text[256];
    std::snprintf(text, sizeof text, "%s node %d dmg %u/%u hanging %d", boss->getBehaviorName(), boss->getCurrentNode(),
                  boss->getDamageAtNode(), tpl->m_damagePerNode, boss->isHanging());
    std::string out = text;
    if (const auto* attack = DynamicCast<Bor_AIHunterAttackBehavior>(boss->getCurrentAttack())) {
        const u32 done = attack->getBurstsDone();
        u32& last = t.lastBursts[attack];
        if (done > last)
            t.bursts += done - last;
        last = done;
        std::snprintf(text, sizeof text, "  hunter %s shots %u/%u bursts %u missiles %u cursor %.2f",
                      attack->getActionName(), attack->getShotsDone(), attack->getShotsPerBurst(), done,
                      attack->getCurrentLivingMissiles(), double(attack->getAimCursor()));
        out += text;
    }
    return out;
}

std::string closingText() {
    const Tally& t = s_tally;
    if (!t.seen)
        return std::string();
    std::string out = "nodes";
    for (i32 n : t.nodes)
        out += " " + std::to_string(n);
    out += " bursts " + std::to_string(t.bursts) + " missiles " + std::to_string(t.missiles);
    if (t.died)
        out += " died";
    return out;
}

void clear() { s_tally = Tally(); }

} // namespace hunter

namespace holes {

// Per hole: 1 once it attacked, 2 once it idled after that.
std::map<std::string, int> s_holes;

std::string frameText(const Actor& actor) {
    const Bor_HunterHoleAIComponent* hole = actor.GetComponent<Bor_HunterHoleAIComponent>();
    if (!hole)
        return std::string();
    int& state = s_holes[actor.getUserFriendly().cStr()];
    if (hole->isAttacking())
        state = state == 0 ? 1 : state;
    else if (state == 1 && hole->getCurrentBehavior() == hole->getIdle())
        state = 2;
    return std::string();
}

std::string closingText() {
    if (s_holes.empty())
        return std::string();
    u32 n = 0;
    for (const auto& [name, state] : s_holes)
        n += state == 2 ? 1u : 0u;
    return "attacked " + std::to_string(n);
}

void clear() { s_holes.clear(); }

} // namespace holes

const BossRow& hunterRow() {
    static const BossRow row = {"hunter", &hunter::frameText, &hunter::closingText, &hunter::clear};
    return row;
}

const BossRow& hunterHolesRow() {
    static const BossRow row = {"holes", &holes::frameText, &holes::closingText, &holes::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
