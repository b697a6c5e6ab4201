// The one host configuration, with its defaults.
#include "sdk/host/HostConfig.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "sdk/os/OSHostInternal.h"

namespace {

// Fields not set here start at zero.
constexpr HostConfig makeDefaults() {
    HostConfig config{};
    config.mem1ArenaSize = HOST_DEFAULT_MEM1_ARENA_SIZE;
    config.mem2ArenaSize = HOST_DEFAULT_MEM2_ARENA_SIZE;
    config.virtualClock = 0;
    config.language = 1;
    config.aspectRatio = 1;
    config.soundMode = 1;
    return config;
}

// Constant-initialised, so that static initialisers of any file (the memory
// manager sizes its arenas before main) already see the defaults.
constinit HostConfig g_config = makeDefaults();

// A decimal number in [lo, hi], or false.
bool readNumber(const char* name, unsigned long lo, unsigned long hi, unsigned long* out) {
    const char* text = getenv(name);
    if (!text || !*text)
        return false;
    char* end = nullptr;
    unsigned long v = strtoul(text, &end, 10);
    if (!end || *end || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

} // namespace

extern "C" {

void HostReadEnvironment(void) {
    unsigned long v = 0;
    if (readNumber("ZOK_MEM1_MB", 1, 128, &v))
        g_config.mem1ArenaSize = static_cast<uint32_t>(v << 20);
    if (readNumber("ZOK_MEM2_MB", 1, 128, &v))
        g_config.mem2ArenaSize = static_cast<uint32_t>(v << 20);
    if (readNumber("ZOK_SYSTEM_ALLOCATOR", 0, 1, &v))
        g_config.systemAllocator = static_cast<int32_t>(v);
}

HostConfig* HostGetConfig(void) { return &g_config; }

void HostRestoreConfig(const HostConfig* saved) {
    if (!saved || saved == &g_config)
        return;
    // Every byte but the clock mode's, then the mode the atomic way.
    const size_t at = offsetof(HostConfig, virtualClock);
    const size_t after = at + sizeof(saved->virtualClock);
    memcpy(&g_config, saved, at);
    memcpy(reinterpret_cast<char*>(&g_config) + after, reinterpret_cast<const char*>(saved) + after,
           sizeof(HostConfig) - after);
    HostSetVirtualClock(saved->virtualClock);
}

void HostAdvanceTime(int64_t ticks) { oshost::advanceVirtualClock(ticks); }

int HostIsVirtualClock(void) { return __atomic_load_n(&g_config.virtualClock, __ATOMIC_ACQUIRE) != 0; }

void HostSetVirtualClock(int enabled) {
    __atomic_store_n(&g_config.virtualClock, enabled ? 1 : 0, __ATOMIC_RELEASE);
    oshost::clockChanged();
}

} // extern "C"
