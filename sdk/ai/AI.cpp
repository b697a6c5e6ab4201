// The audio interface: no hardware behind it; the calls are recorded.
#include <sdk/ai/ai.h>
#include <sdk/os/OS.h>

namespace {

uint32_t g_aiInitCount = 0;
AIDCallback g_aiDmaCallback = nullptr;

} // namespace

extern "C" {

void AIInit(uint8_t*) { ++g_aiInitCount; }

AIDCallback AIRegisterDMACallback(AIDCallback callback) {
    OSInterruptsOff g;
    AIDCallback old = g_aiDmaCallback;
    g_aiDmaCallback = callback;
    return old;
}

uint32_t AIHostInitCount(void) { return g_aiInitCount; }
AIDCallback AIHostGetDMACallback(void) { return g_aiDmaCallback; }

void AIHostReset(void) {
    g_aiInitCount = 0;
    g_aiDmaCallback = nullptr;
}

} // extern "C"
