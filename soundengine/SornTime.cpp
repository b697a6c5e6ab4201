/*
 * Gives seconds elapsed since a start time that the first reading records.
 */
#include "soundengine/SornTime.h"

#include <atomic>

#include <sdk/os/OS.h>

namespace sorn {

namespace {

std::atomic<bool> g_timeStarted{false};
std::atomic<OSTime> g_timeFirst{0};

} // namespace

float Time::getTime() {
    if (!g_timeStarted.load(std::memory_order_acquire)) {
        // Stored before the flag's release, so a thread that sees the flag set also sees this
        // start time.
        g_timeFirst.store(OSGetTime(), std::memory_order_relaxed);
        g_timeStarted.store(true, std::memory_order_release);
    }
    return float(OSTicksToMicroseconds(OSGetTime() - g_timeFirst.load(std::memory_order_relaxed))) / 1000000.f;
}

void Time::restart() { g_timeStarted.store(false, std::memory_order_release); }

} // namespace sorn
