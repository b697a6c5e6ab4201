/*
 * Sends failed asserts to one process-wide hook held in an atomic pointer. Both entry points go
 * through callHook, which falls back to the default hook when the pointer is null. Control returns
 * to the failed assert only if the chosen hook returns.
 */
#include "core/Assert.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace ZOK {

namespace {

std::atomic<AssertHook> s_hook{nullptr};

void callHook(const char* file, int line, const char* condition, const char* message) {
    AssertHook hook = s_hook.load(std::memory_order_acquire);
    (hook ? hook : defaultAssertHook)(file, line, condition, message);
}

} // namespace

// Answers the raw stored pointer, so null means the default was in use; passing that null back
// restores it.
AssertHook setAssertHook(AssertHook hook) { return s_hook.exchange(hook, std::memory_order_acq_rel); }

AssertHook getAssertHook() {
    AssertHook hook = s_hook.load(std::memory_order_acquire);
    return hook ? hook : defaultAssertHook;
}

void defaultAssertHook(const char* file, int line, const char* condition, const char* message) {
    if (message && message[0])
        std::fprintf(stderr, "%s:%d: assert failed: %s (%s)\n", file, line, condition, message);
    else
        std::fprintf(stderr, "%s:%d: assert failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

void assertFailed(const char* file, int line, const char* condition) { callHook(file, line, condition, ""); }

void assertFailedMsg(const char* file, int line, const char* condition, const char* format, ...) {
    // Longer messages are cut to 511 characters plus the terminator.
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    callHook(file, line, condition, message);
}

} // namespace ZOK
