#pragma once
// The audio mixer's Wii Remote outputs: 16-bit samples mixed per remote,
// taken 40 at a time by the speaker streaming.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies up to `count` mixed samples of the remote; the number available.
uint32_t AXRmtGetSamples(int32_t chan, int16_t* samples, uint32_t count);
// Consumes `count` samples of every remote.
void AXRmtAdvancePtr(uint32_t count);

// Host side: the mixer's output for a remote (tests feed it).
void AXHostRmtPush(int32_t chan, const int16_t* samples, uint32_t count);
uint32_t AXHostRmtAvailable(int32_t chan);
void AXHostRmtReset(void);

#ifdef __cplusplus
}
#endif
