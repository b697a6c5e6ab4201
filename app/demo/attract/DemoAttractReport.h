#pragma once
// The attract movies of the main menu (demo_data --attract) as the road
// reports them: the frame line's "attract mode M movie I" while the main
// menu is up, a line as each attract movie starts and ends with what the
// main menu heard of it (its video flag), the controllers' script's marks
// "attract I playing" and "attract I ended", and the closing
// line of the movies played, stopped and skipped and the demo menu's
// animation. Main thread only.
#include "app/demo/DemoSectionReport.h"

namespace ZOK {
namespace demoattractreport {

void frameFields(const demosections::Output& out);
void closingLines(const demosections::Output& out);

} // namespace demoattractreport
} // namespace ZOK
