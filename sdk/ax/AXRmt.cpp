// The remote outputs of the audio mixer: one sample queue per remote.
#include <sdk/ax/axrmt.h>
#include <sdk/os/OS.h>

#include <stdint.h>

namespace {

// A second of samples per remote; older ones are dropped when nothing
// takes them (no speaker on).
constexpr uint32_t AxRmtMaxQueued = 6000;

// One fixed ring per remote, under the interrupts-off lock: the speakers'
// alarm takes samples from it, so nothing here allocates (an alarm
// callback must not reach the allocator), and static storage outlives the
// alarm while the program exits.
struct RmtQueue {
    int16_t samples[AxRmtMaxQueued];
    uint32_t head = 0;  // oldest sample
    uint32_t count = 0; // samples queued

    int16_t at(uint32_t i) const { return samples[(head + i) % AxRmtMaxQueued]; }
    void drop(uint32_t n) {
        n = n < count ? n : count;
        head = (head + n) % AxRmtMaxQueued;
        count -= n;
    }
    void push(int16_t v) {
        if (count == AxRmtMaxQueued)
            drop(1);
        samples[(head + count) % AxRmtMaxQueued] = v;
        ++count;
    }
};

RmtQueue g_rmtQueues[4];

} // namespace

extern "C" {

uint32_t AXRmtGetSamples(int32_t chan, int16_t* samples, uint32_t count) {
    if (chan < 0 || chan > 3)
        return 0;
    OSInterruptsOff g;
    const RmtQueue& q = g_rmtQueues[chan];
    const uint32_t n = q.count < count ? q.count : count;
    for (uint32_t i = 0; i < n; ++i)
        samples[i] = q.at(i);
    return n;
}

void AXRmtAdvancePtr(uint32_t count) {
    OSInterruptsOff g;
    for (RmtQueue& q : g_rmtQueues)
        q.drop(count);
}

void AXHostRmtPush(int32_t chan, const int16_t* samples, uint32_t count) {
    if (chan < 0 || chan > 3)
        return;
    OSInterruptsOff g;
    RmtQueue& q = g_rmtQueues[chan];
    for (uint32_t i = 0; i < count; ++i)
        q.push(samples[i]);
}

uint32_t AXHostRmtAvailable(int32_t chan) {
    OSInterruptsOff g;
    return chan < 0 || chan > 3 ? 0 : g_rmtQueues[chan].count;
}

void AXHostRmtReset(void) {
    OSInterruptsOff g;
    for (RmtQueue& q : g_rmtQueues)
        q.drop(q.count);
}

} // extern "C"
