// The mixer's shutdown and callback slots on the host. The definitions are
// weak so that a fuller mixer stand-in may provide its own.
#include <atomic>

#include "sdk/ax/axquit.h"

namespace {
std::atomic<uint32_t> g_quitCount{0};
std::atomic<AXUserCallback> g_frameCallback{nullptr};
std::atomic<AXAuxCallback> g_auxCallbacks[3] = {};
} // namespace

extern "C" {

__attribute__((weak)) void AXQuit(void) { g_quitCount.fetch_add(1); }
__attribute__((weak)) void AXRegisterCallback(AXUserCallback callback) { g_frameCallback.store(callback); }
__attribute__((weak)) void AXRegisterAuxACallback(AXAuxCallback callback, void*) { g_auxCallbacks[0].store(callback); }
__attribute__((weak)) void AXRegisterAuxBCallback(AXAuxCallback callback, void*) { g_auxCallbacks[1].store(callback); }
__attribute__((weak)) void AXRegisterAuxCCallback(AXAuxCallback callback, void*) { g_auxCallbacks[2].store(callback); }

uint32_t AXHostQuitCount(void) { return g_quitCount.load(); }
int AXHostHasFrameCallback(void) { return g_frameCallback.load() != nullptr; }
int AXHostHasAuxCallback(int bus) { return bus >= 0 && bus < 3 && g_auxCallbacks[bus].load() != nullptr; }
void AXHostQuitReset(void) {
    g_quitCount.store(0);
    g_frameCallback.store(nullptr);
    for (auto& callback : g_auxCallbacks)
        callback.store(nullptr);
}

} // extern "C"
