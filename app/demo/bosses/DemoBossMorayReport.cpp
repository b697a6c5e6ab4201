// The moray's report (demo_data --boss moray): its fight's state, step and
// live parts on the frame line, its steps, hits and death in the closing
// line.
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"

namespace ZOK {
namespace demobossesreport {

namespace moray {

// WAITS: the moray boss's own component; until it is built the arena holds
// no moray, and its row reports nothing but the medal.
std::string frameText(const Actor&) { return std::string(); }

std::string closingText() { return std::string(); }

void clear() {}

} // namespace moray

const BossRow& morayRow() {
    static const BossRow row = {"moray", &moray::frameText, &moray::closingText, &moray::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
