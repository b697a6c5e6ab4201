#pragma once
// The seesaw, the crate, the state platform and the chain of demo_data
// --platforms on the frame line and in the closing report: the section's
// texts are made beside its components (game/demo/DemoPlatforms.h); this
// hands them to the road.
//
// Main thread only.

namespace ZOK {

namespace demosections {
struct Output;
}

namespace demoplatformsreport {

// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line (demosections::Place::ClosingCounts).
void closingLines(const demosections::Output& out);

} // namespace demoplatformsreport
} // namespace ZOK
