#pragma once
// The ground creatures of demo_data --ground on the frame line and in the
// closing report: the creatures and their ends (the bubbler, the watcher,
// the bounce roamer), whose texts are made beside their components
// (game/demo/DemoGround.h); the grunts report on their own
// (DemoGruntsReport.h).
//
// Main thread only.

namespace ZOK {

namespace demosections {
struct Output;
}

namespace demogroundreport {

// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line (demosections::Place::ClosingCounts).
void closingLines(const demosections::Output& out);

} // namespace demogroundreport
} // namespace ZOK
