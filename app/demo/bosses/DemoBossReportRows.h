#pragma once
// The table of the boss level's reports (DemoBossesReport.cpp): one row a
// boss, keyed by its demo_data --boss name, each in a file of its own
// (DemoBossMorayReport.cpp, ...).
//
// Main thread only.
#include <string>

namespace ZOK {

class Actor;

namespace demobossesreport {

struct BossRow {
    const char* name; // "moray"
    // What follows "boss <name> " on the frame line for an actor that is
    // this boss ("<state> step <i>/<n> parts <live>"), keeping its tallies;
    // empty for an actor that is not.
    std::string (*frameText)(const Actor& actor);
    // The tallies for the closing line ("steps 3 hits 3 died"); empty when
    // the boss was never seen.
    std::string (*closingText)();
    void (*clear)();
};

// The moray's row (DemoBossMorayReport.cpp).
const BossRow& morayRow();
// The guardian moray's row (DemoBossGmorayReport.cpp).
const BossRow& gmorayRow();
// The hunter's row and its holes' (DemoBossHunterReport.cpp).
const BossRow& hunterRow();
const BossRow& hunterHolesRow();
// The bird boss's row (DemoBossBirdReport.cpp).
const BossRow& birdRow();
// The plant boss's row, its arena's too (DemoBossPlantReport.cpp).
const BossRow& plantRow();
// Big Mama's row (DemoBossMamaReport.cpp).
const BossRow& mamaRow();
// The golem's row (DemoBossGolemReport.cpp).
const BossRow& golemRow();
// The jalapeno king's row (DemoBossJalapenoReport.cpp).
const BossRow& jalapenoRow();

} // namespace demobossesreport
} // namespace ZOK
