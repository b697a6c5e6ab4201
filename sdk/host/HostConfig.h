#pragma once
// The one host configuration of the SDK stand-in. Tests set it directly; the
// program fills it from its command line before anything starts.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HostConfig {
    // Sizes of the two memory arenas, fixed once the first arena call ran.
    uint32_t mem1ArenaSize;   // default 24 MiB
    uint32_t mem2ArenaSize;   // default 64 MiB
    // Clock: 0 real, 1 virtual (advanced only by HostAdvanceTime).
    int32_t virtualClock;
} HostConfig;

HostConfig* HostGetConfig(void);
// Moves the virtual clock forward; no effect on the real clock.
void HostAdvanceTime(int64_t ticks);
void HostSetVirtualClock(int enabled);

#ifdef __cplusplus
}
#endif
