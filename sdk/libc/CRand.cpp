#include "sdk/libc/CRand.h"

#include <atomic>

namespace {
// The C standard's example generator: a 32-bit linear congruential state,
// bits 16 to 30 returned.
std::atomic<unsigned int> s_next{1u};
} // namespace

extern "C" int SDKRand(void) {
    unsigned int x = s_next.load(std::memory_order_relaxed);
    unsigned int next;
    do {
        next = x * 1103515245u + 12345u;
    } while (!s_next.compare_exchange_weak(x, next, std::memory_order_relaxed));
    return int((next >> 16) & SDK_RAND_MAX);
}

extern "C" void SDKSrand(unsigned int seed) { s_next.store(seed, std::memory_order_relaxed); }
