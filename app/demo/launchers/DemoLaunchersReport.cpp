/*
 * Passes the launcher section's texts on to the frame line and the closing lines, skipping the
 * empty ones; it keeps no state of its own.
 */
#include "app/demo/launchers/DemoLaunchersReport.h"

#include <string>

#include "app/demo/DemoSectionReport.h"
#include "game/demo/DemoLaunchers.h"

namespace ZOK {
namespace demolaunchersreport {

// The texts come without leading spaces, so the two-space gap is added here, and only for a text
// that has something in it.
void frameFields(const demosections::Output& out) {
    // The spiky shells, then the bullet launcher and the Brizzle spawner.
    if (const std::string launchers = demoLaunchersFrameText(out.level); !launchers.empty())
        *out.line += "  " + launchers;
    if (const std::string launcher = demoLauncherFrameText(out.level); !launcher.empty())
        *out.line += "  " + launcher;
    if (const std::string brizzles = demoBrizzlesFrameText(out.level); !brizzles.empty())
        *out.line += "  " + brizzles;
}

void closingLines(const demosections::Output& out) {
    if (const std::string launchers = demoLaunchersReportLine(); !launchers.empty())
        out.lines->push_back(launchers);
}

} // namespace demolaunchersreport
} // namespace ZOK
