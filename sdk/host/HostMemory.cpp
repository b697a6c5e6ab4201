/*
 * Counts open scopes per thread, so the query stays true until the outermost closes.
 */
#include <sdk/host/HostMemory.h>

namespace {
thread_local int t_deviceDepth = 0;
} // namespace

extern "C" int HostInDeviceMemory(void) { return t_deviceDepth > 0; }

HostDeviceMemoryScope::HostDeviceMemoryScope() { ++t_deviceDepth; }
HostDeviceMemoryScope::~HostDeviceMemoryScope() { --t_deviceDepth; }
