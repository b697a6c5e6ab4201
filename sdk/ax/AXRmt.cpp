// The remote outputs of the audio mixer: one sample queue per remote.
#include <sdk/ax/axrmt.h>
#include <sdk/os/OS.h>

#include <stddef.h>

#include <deque>

namespace {

// Never destroyed: the speakers' alarm may still read them while the
// program exits.
std::deque<int16_t>& queue(int32_t chan) {
    static std::deque<int16_t>* const q = new std::deque<int16_t>[4];
    return q[chan & 3];
}

// A second of samples per remote; older ones are dropped when nothing
// takes them (no speaker on).
constexpr size_t AxRmtMaxQueued = 6000;

} // namespace

extern "C" {

uint32_t AXRmtGetSamples(int32_t chan, int16_t* samples, uint32_t count) {
    if (chan < 0 || chan > 3)
        return 0;
    OSInterruptsOff g;
    std::deque<int16_t>& q = queue(chan);
    const uint32_t n = q.size() < count ? uint32_t(q.size()) : count;
    for (uint32_t i = 0; i < n; ++i)
        samples[i] = q[i];
    return n;
}

void AXRmtAdvancePtr(uint32_t count) {
    OSInterruptsOff g;
    for (int32_t c = 0; c < 4; ++c) {
        std::deque<int16_t>& q = queue(c);
        for (uint32_t i = 0; i < count && !q.empty(); ++i)
            q.pop_front();
    }
}

void AXHostRmtPush(int32_t chan, const int16_t* samples, uint32_t count) {
    if (chan < 0 || chan > 3)
        return;
    OSInterruptsOff g;
    std::deque<int16_t>& q = queue(chan);
    q.insert(q.end(), samples, samples + count);
    while (q.size() > AxRmtMaxQueued)
        q.pop_front();
}

uint32_t AXHostRmtAvailable(int32_t chan) {
    OSInterruptsOff g;
    return chan < 0 || chan > 3 ? 0 : uint32_t(queue(chan).size());
}

void AXHostRmtReset(void) {
    OSInterruptsOff g;
    for (int32_t c = 0; c < 4; ++c)
        queue(c).clear();
}

} // extern "C"
