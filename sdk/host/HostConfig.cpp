// The one host configuration, with its defaults.
#include "sdk/host/HostConfig.h"

#include "sdk/os/OSHostInternal.h"

namespace {

// Fields not set here start at zero.
constexpr HostConfig makeDefaults()
{
    HostConfig config{};
    config.mem1ArenaSize = 24u * 1024u * 1024u;
    config.mem2ArenaSize = 64u * 1024u * 1024u;
    config.virtualClock = 0;
    return config;
}

// Constant-initialised, so that static initialisers of any file (the memory
// manager sizes its arenas before main) already see the defaults.
constinit HostConfig g_config = makeDefaults();

} // namespace

extern "C" {

HostConfig* HostGetConfig(void)
{
    return &g_config;
}

void HostAdvanceTime(int64_t ticks)
{
    oshost::advanceVirtualClock(ticks);
}

void HostSetVirtualClock(int enabled)
{
    __atomic_store_n(&g_config.virtualClock, enabled ? 1 : 0, __ATOMIC_RELEASE);
    oshost::clockChanged();
}

} // extern "C"
