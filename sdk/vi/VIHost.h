#pragma once
// Host side of the video stand-in.
#include <stdint.h>

#include <sdk/os/OS.h>

#ifdef __cplusplus
extern "C" {
#endif

// Runs every retrace that the clock has passed (pre-callback, the frame
// buffer switch, post-callback, under the interrupts-off lock); the number
// run. Under the virtual clock nothing else runs them.
uint32_t VIHostRunDueRetraces(void);
// Retraces since VIInit, and the frame buffer shown now.
uint32_t VIHostRetraceCount(void);
void* VIHostShownFrameBuffer(void);
// Ticks between retraces (60 Hz, 50 Hz for a PAL mode).
OSTime VIHostRetracePeriod(void);
// Whether VISetBlack last blacked the output (it starts black).
BOOL VIHostIsBlack(void);
// Settings that the host chooses: TV format, digital-cable status.
void VIHostSetTvFormat(uint32_t format);
void VIHostSetDTVStatus(uint32_t status);
// Stops the retrace thread and forgets everything.
void VIHostReset(void);

#ifdef __cplusplus
}
#endif
