/*
 * Passes the texts of demoPlatformsFrameText and demoPlatformsReportLine on to the shared output
 * and leaves out empty ones, so no bare separator or blank line appears; it keeps no tally of its
 * own.
 */
#include "app/demo/platforms/DemoPlatformsReport.h"

#include <string>

#include "app/demo/DemoSectionReport.h"
#include "game/demo/DemoPlatforms.h"

namespace ZOK {
namespace demoplatformsreport {

void frameFields(const demosections::Output& out) {
    // The seesaw and the crate.
    if (const std::string platforms = demoPlatformsFrameText(out.level); !platforms.empty())
        *out.line += "  " + platforms;
}

void closingLines(const demosections::Output& out) {
    if (const std::string platforms = demoPlatformsReportLine(); !platforms.empty())
        out.lines->push_back(platforms);
}

} // namespace demoplatformsreport
} // namespace ZOK
