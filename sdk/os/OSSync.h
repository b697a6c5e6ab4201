#pragma once
// Processor synchronisation and the flush that does not wait: what the
// renderer's display lists use around recording and replay. Nothing to do on
// the host, whose memory is coherent.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Writes the data cache over a range back to memory without waiting for it.
void DCFlushRangeNoSync(void* addr, uint32_t nBytes);
// Waits for the processor's earlier memory accesses to complete.
void PPCSync(void);

#ifdef __cplusplus
}
#endif
