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
    // Host folder that stands for the game disc (read only, names matched
    // without regard to case). Null or empty: no disc, every lookup fails.
    const char* discRoot;
    // Host folder that stands for the console's flash storage. Null or empty:
    // the storage calls fail with NAND_RESULT_FATAL_ERROR.
    const char* nandRoot;
    // Host text file with the controllers' scripted timeline (the format is
    // in sdk/wpad/WPADHost.h), read by KPADInitEx. Null or empty: no
    // controller ever connects unless a test installs a script.
    const char* controllerScript;
    // Nonzero: the system settings forbid rumble (WPADIsMotorEnabled).
    int32_t rumbleDisabled;
} HostConfig;

HostConfig* HostGetConfig(void);
// Moves the virtual clock forward; no effect on the real clock.
void HostAdvanceTime(int64_t ticks);
void HostSetVirtualClock(int enabled);

#ifdef __cplusplus
}
#endif
