#pragma once
// The push button, the spawner, the force field and the gate of demo_data
// --switches on the frame line and in the closing report: the section's
// texts are made beside its components (game/demo/DemoSwitches.h); this
// hands them to the road.
//
// Main thread only.

namespace ZOK {

namespace demosections {
struct Output;
}

namespace demoswitchesreport {

// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line (demosections::Place::ClosingCounts).
void closingLines(const demosections::Output& out);

} // namespace demoswitchesreport
} // namespace ZOK
