#pragma once
// The spiky shells, the bullet launcher and the Brizzle spawner of demo_data
// --launchers on the frame line and in the closing report: the section's
// texts are made beside its components (game/demo/DemoLaunchers.h); this
// hands them to the road.
//
// Main thread only.

namespace ZOK {

namespace demosections {
struct Output;
}

namespace demolaunchersreport {

// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line (demosections::Place::ClosingCounts).
void closingLines(const demosections::Output& out);

} // namespace demolaunchersreport
} // namespace ZOK
