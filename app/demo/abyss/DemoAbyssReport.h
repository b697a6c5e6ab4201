#pragma once
// The abyss's level (demo_data --abyss) on the frame line and in the
// closing report: each row's own fields and closing line. Each row's report
// is a row of the table in DemoAbyssReport.cpp (its own file beside it, as
// DemoAbyssDarkReport.h is).
#include <string>
#include <vector>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demoabyssreport {

// True when the world is the abyss's level.
bool isAbyss(const World* world);
// The rows' fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Their closing lines (none when no frame saw the level), then their
// tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoabyssreport
} // namespace ZOK
