#pragma once
// Video stand-in: retraces follow the OS clock (sdk/vi/VIHost.h runs them
// under the virtual clock); the frame buffer given to VISetNextFrameBuffer is
// shown from the next retrace.
#include <stdint.h>

#include <sdk/gx/gx.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { VI_NTSC = 0, VI_PAL = 1, VI_MPAL = 2, VI_DEBUG = 3, VI_DEBUG_PAL = 4, VI_EURGB60 = 5 };
#define VI_TVMODE(format, scan) (((format) << 2) + (scan))

typedef void (*VIRetraceCallback)(uint32_t retraceCount);

void VIInit(void);
void VIConfigure(const GXRenderModeObj* mode);
void VIFlush(void);
// Returns after the next retrace.
void VIWaitForRetrace(void);
void VISetBlack(BOOL black);
void VISetNextFrameBuffer(void* fb);
void* VIGetCurrentFrameBuffer(void);
VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback cb);
VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback cb);
uint32_t VIGetTvFormat(void);
uint32_t VIGetDTVStatus(void);
uint32_t VIGetNextField(void);
uint32_t VIGetRetraceCount(void);
// Returns the previous setting.
BOOL VIEnableDimming(BOOL enable);
void VISetVSyncTimingTest(uint32_t value);
uint32_t VIGetVSyncTimingTest(void);

#ifdef __cplusplus
}
#endif
