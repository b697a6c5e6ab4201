// The golem's report (demo_data --boss golem): its state by name, the
// decisive hits it took and its face pieces still attached and in flight on
// the frame line; the hits and the pieces that flew their whole flight in
// the closing line.
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_GolemAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace golem {

struct Tallies {
    bool seen = false;
    u32 hits = 0, flown = 0;
};
Tallies s_tallies;

const char* stateName(u32 state) {
    switch (state) {
    case Bor_GolemAIComponent::State_Waiting:
        return "waiting";
    case Bor_GolemAIComponent::State_Waking:
        return "waking";
    case Bor_GolemAIComponent::State_Standing:
        return "standing";
    case Bor_GolemAIComponent::State_Hit:
        return "hit";
    case Bor_GolemAIComponent::State_Dead:
        return "dead";
    case Bor_GolemAIComponent::State_WindUp:
        return "windup";
    case Bor_GolemAIComponent::State_Attack:
        return "attack";
    default:
        return "unknown";
    }
}

std::string frameText(const Actor& actor) {
    const Bor_GolemAIComponent* boss = actor.GetComponent<Bor_GolemAIComponent>();
    if (!boss)
        return std::string();
    s_tallies.seen = true;
    s_tallies.hits = boss->getHitsTaken();
    s_tallies.flown = boss->getPiecesFlown();
    return std::string(stateName(boss->getState())) + " hits " + std::to_string(boss->getHitsTaken()) + " pieces " +
           std::to_string(boss->countAttached()) + "/" + std::to_string(boss->countFlying());
}

std::string closingText() {
    if (!s_tallies.seen)
        return std::string();
    return "hits " + std::to_string(s_tallies.hits) + " pieces flown " + std::to_string(s_tallies.flown);
}

void clear() { s_tallies = Tallies(); }

} // namespace golem

const BossRow& golemRow() {
    static const BossRow row = {"golem", &golem::frameText, &golem::closingText, &golem::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
