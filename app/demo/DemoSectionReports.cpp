// The table of the sections' reports: one row per report of a section at
// one place of the road's output, the rows of a place in the order the road
// prints them. A new section adds its rows here (DemoSectionReport.h).
#include "app/demo/DemoSectionReport.h"

#include "app/demo/DemoLevelHelpersReport.h"
#include "app/demo/abyss/DemoAbyssReport.h"
#include "app/demo/attract/DemoAttractReport.h"
#include "app/demo/bestiary/DemoBestiaryReport.h"
#include "app/demo/bosses/DemoBossesReport.h"
#include "app/demo/breakables/DemoBreakablesReport.h"
#include "app/demo/chest/DemoChestReport.h"
#include "app/demo/doors/DemoCostumeRoomReport.h"
#include "app/demo/doors/DemoDoorsReport.h"
#include "app/demo/doors/DemoSkullCoinReport.h"
#include "app/demo/fire/DemoFireReport.h"
#include "app/demo/friends/DemoFriendsSectionReport.h"
#include "app/demo/geysers/DemoGeysersReport.h"
#include "app/demo/ground/DemoGroundReport.h"
#include "app/demo/ground/DemoGruntsReport.h"
#include "app/demo/launchers/DemoLaunchersReport.h"
#include "app/demo/objects/DemoObjectsReport.h"
#include "app/demo/objects/DemoSpikeBallsReport.h"
#include "app/demo/platforms/DemoPlatformsReport.h"
#include "app/demo/results/DemoResultsReport.h"
#include "app/demo/rides/DemoRidesReport.h"
#include "app/demo/shooter/DemoShooterReport.h"
#include "app/demo/stacks/DemoStacksReport.h"
#include "app/demo/stones/DemoStonesReport.h"
#include "app/demo/switches/DemoSwitchesReport.h"
#include "app/demo/talk/DemoTalkReport.h"
#include "app/demo/timeattack/DemoTimeAttackReport.h"
#include "app/demo/trees/DemoTreesReport.h"
#include "app/demo/water/DemoWaterObjectsReport.h"

namespace ZOK {
namespace demosections {

namespace {

// The order within a place is the output order, so moving a row moves its text on the road's
// output. The three places are separate lists sharing one array: --water stands fifth among the
// frame fields yet last among the closing sections, and the --doors rows of the closing sections
// are split by those of --objects. An option can own several rows of one place, as --ground does
// with its two frame rows and two counts. No closingLines function is listed twice; as a closing
// report clears its tallies, a second row for it would find them emptied.
const Row Rows[] = {
    // The frame line's fields: the first level's sections report the frame's
    // world, the later ones (from the rides on) the current map's. The
    // attract movies' field shows while the main menu is up (the default
    // road's main menu holds them too).
    {"--attract", Place::FrameLine, demoattractreport::frameFields},
    {"--platforms", Place::FrameLine, demoplatformsreport::frameFields},
    {"--switches", Place::FrameLine, demoswitchesreport::frameFields},
    {"--launchers", Place::FrameLine, demolaunchersreport::frameFields},
    {"--water", Place::FrameLine, demowaterreport::frameFields},
    {"--chest", Place::FrameLine, demochestreport::frameFields},
    {"--doors", Place::FrameLine, demodoorsreport::frameFields},
    {"--doors", Place::FrameLine, demoskullcoinreport::frameFields},
    {"--doors", Place::FrameLine, democostumeroomreport::frameFields},
    {"--objects", Place::FrameLine, demoobjectsreport::frameFields},
    {"--objects", Place::FrameLine, demospikeballsreport::frameFields},
    {"--ground", Place::FrameLine, demogroundreport::frameFields},
    {"--ground", Place::FrameLine, demogruntsreport::frameFields},
    {"--bestiary", Place::FrameLine, demobestiaryreport::frameFields},
    {"--abyss", Place::FrameLine, demoabyssreport::frameFields},
    {"--rides", Place::FrameLine, demoridesreport::frameFields},
    {"", Place::FrameLine, demotalkreport::frameFields},
    {"--breakables", Place::FrameLine, demobreakablesreport::frameFields},
    {"--fire", Place::FrameLine, demofirereport::frameFields},
    {"--geysers", Place::FrameLine, demogeysersreport::frameFields},
    {"--stacks", Place::FrameLine, demostacksreport::frameFields},
    {"--trees", Place::FrameLine, demotreesreport::frameFields},
    {"--stones", Place::FrameLine, demostonesreport::frameFields},
    {"--results", Place::FrameLine, demoresultsreport::frameFields},
    {"--timeattack", Place::FrameLine, demotimeattackreport::frameFields},
    {"--friends", Place::FrameLine, demofriendssectionreport::frameFields},
    {"--shooter", Place::FrameLine, demoshooterreport::frameFields},
    {"--boss", Place::FrameLine, demobossesreport::frameFields},

    // The closing report's counts, after the AI registry's line.
    {"--ground", Place::ClosingCounts, demogroundreport::closingLines},
    {"--ground", Place::ClosingCounts, demogruntsreport::closingLines},
    {"--bestiary", Place::ClosingCounts, demobestiaryreport::closingLines},
    {"--abyss", Place::ClosingCounts, demoabyssreport::closingLines},
    {"--platforms", Place::ClosingCounts, demoplatformsreport::closingLines},
    {"--switches", Place::ClosingCounts, demoswitchesreport::closingLines},
    {"--launchers", Place::ClosingCounts, demolaunchersreport::closingLines},

    // The closing report's sections, after the world map's lines.
    {"--attract", Place::ClosingSections, demoattractreport::closingLines},
    {"--doors", Place::ClosingSections, demodoorsreport::closingLines},
    {"--objects", Place::ClosingSections, demoobjectsreport::closingLines},
    {"--objects", Place::ClosingSections, demospikeballsreport::closingLines},
    {"--doors", Place::ClosingSections, demoskullcoinreport::closingLines},
    {"--doors", Place::ClosingSections, democostumeroomreport::closingLines},
    {"--rides", Place::ClosingSections, demoridesreport::closingLines},
    {"", Place::ClosingSections, demotalkreport::closingLines},
    {"--breakables", Place::ClosingSections, demobreakablesreport::closingLines},
    {"--fire", Place::ClosingSections, demofirereport::closingLines},
    {"--geysers", Place::ClosingSections, demogeysersreport::closingLines},
    {"--stacks", Place::ClosingSections, demostacksreport::closingLines},
    {"--trees", Place::ClosingSections, demotreesreport::closingLines},
    {"--stones", Place::ClosingSections, demostonesreport::closingLines},
    {"--chest", Place::ClosingSections, demochestreport::closingLines},
    {"--results", Place::ClosingSections, demoresultsreport::closingLines},
    {"--timeattack", Place::ClosingSections, demotimeattackreport::closingLines},
    {"--friends", Place::ClosingSections, demofriendssectionreport::closingLines},
    {"--shooter", Place::ClosingSections, demoshooterreport::closingLines},
    {"--boss", Place::ClosingSections, demobossesreport::closingLines},
    // The default road's tutorials and --cagemap's ambiance print among them.
    {"", Place::ClosingSections, demolevelhelpersreport::closingLines},
    {"--water", Place::ClosingSections, demowaterreport::closingLines},
};

} // namespace

// Works as a filter over the table: it compares the place of every row and calls those that match,
// so ClosingCounts walks the whole array and calls seven reports, from the ground section's to the
// launchers'. The option text plays no part in the choice: a row is called whether or not its
// option was given, and deciding if there is anything to add is left to its report. The pointers
// in out aren't checked here, so the caller has to fill the one that belongs to the place: line
// for the frame line, lines for the two closing places.
void report(Place place, const Output& out) {
    // The matching rows get the same Output, one after another. On the frame line they share one
    // string, so a report has to append to it: one that assigned to the string would wipe the
    // fields of the rows before it. The same holds for the vector of closing lines. The range loop
    // takes the array's size from its type, so a row added to the table is picked up without a
    // change here. A row must name a function, since the pointer is called without a test for
    // null.
    for (const Row& row : Rows)
        if (row.place == place)
            row.report(out);
}

} // namespace demosections
} // namespace ZOK
