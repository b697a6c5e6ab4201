// The operations manual stand-in: a launch is only counted.
#include <atomic>

#include "sdk/os/OS.h"

namespace {
std::atomic<uint32_t> g_manualLaunches{0};
}

extern "C" {

void OSLaunchManualViewer(int32_t) { g_manualLaunches.fetch_add(1); }

uint32_t OSHostManualViewerLaunches(void) { return g_manualLaunches.load(); }

} // extern "C"
