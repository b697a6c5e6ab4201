/*
 * Passes the texts of demoSwitchesFrameText and demoSwitchesReportLine on to the frame line and
 * the closing lines, adds nothing when a text is empty, and keeps no tallies of its own.
 */
#include "app/demo/switches/DemoSwitchesReport.h"

#include <string>

#include "app/demo/DemoSectionReport.h"
#include "game/demo/DemoSwitches.h"

namespace ZOK {
namespace demoswitchesreport {

void frameFields(const demosections::Output& out) {
    if (const std::string switches = demoSwitchesFrameText(out.level); !switches.empty())
        *out.line += "  " + switches;
}

void closingLines(const demosections::Output& out) {
    if (const std::string switches = demoSwitchesReportLine(); !switches.empty())
        out.lines->push_back(switches);
}

} // namespace demoswitchesreport
} // namespace ZOK
