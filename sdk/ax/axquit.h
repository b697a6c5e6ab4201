#pragma once
// The audio library's shutdown and its callback registrations as the reset
// path uses them: AXQuit stops the mixer; the registrations replace the
// aux A, B and C effect callbacks and the audio-frame callback (null
// removes one). Host side: what was called, for tests.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*AXUserCallback)(void);
typedef void (*AXAuxCallback)(void* data, void* context);

void AXQuit(void);
void AXRegisterCallback(AXUserCallback callback);
void AXRegisterAuxACallback(AXAuxCallback callback, void* context);
void AXRegisterAuxBCallback(AXAuxCallback callback, void* context);
void AXRegisterAuxCCallback(AXAuxCallback callback, void* context);

// Host: AXQuit calls since the last reset, and whether each callback is set.
uint32_t AXHostQuitCount(void);
int AXHostHasFrameCallback(void);
int AXHostHasAuxCallback(int bus); // 0 A, 1 B, 2 C
void AXHostQuitReset(void);

#ifdef __cplusplus
}
#endif
