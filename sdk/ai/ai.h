#pragma once
// The audio interface: the output DMA that the mixer feeds.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*AIDCallback)(void);

// Starts the interface; a second call does nothing more.
void AIInit(uint8_t* stack);
// Answers the previous callback; null removes it.
AIDCallback AIRegisterDMACallback(AIDCallback callback);

// Host side: calls of AIInit so far, the callback installed, and a reset.
uint32_t AIHostInitCount(void);
AIDCallback AIHostGetDMACallback(void);
void AIHostReset(void);

#ifdef __cplusplus
}
#endif
