#pragma once
// One-byte flags shared between threads: a store that publishes what the
// writer did before it (release) and a load that sees it (acquire).
#include <atomic>

namespace sorn {

class Atomic {
public:
    static void setWithMemBarrier(std::atomic<bool>& flag, bool value) { flag.store(value, std::memory_order_release); }
    static bool getWithMemBarrier(const std::atomic<bool>& flag) { return flag.load(std::memory_order_acquire); }
};

} // namespace sorn
