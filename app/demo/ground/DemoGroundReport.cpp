#include "app/demo/ground/DemoGroundReport.h"

#include <string>

#include "app/demo/DemoSectionReport.h"
#include "game/demo/DemoGround.h"

namespace ZOK {
namespace demogroundreport {

void frameFields(const demosections::Output& out) {
    // The ground creatures, then the bubbler, the watcher and the bounce roamer.
    if (const std::string ground = demoGroundFrameText(out.level); !ground.empty())
        *out.line += "  " + ground;
    if (const std::string ends = demoEndsFrameText(out.level); !ends.empty())
        *out.line += "  " + ends;
}

void closingLines(const demosections::Output& out) {
    if (const std::string ground = demoGroundReportLine(); !ground.empty())
        out.lines->push_back(ground);
}

} // namespace demogroundreport
} // namespace ZOK
