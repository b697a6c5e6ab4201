#pragma once
// A benchmark's time beside its peer's from the same run. The peer stores its
// CPU time per iteration under a name; the benchmark measured against it
// prints its own time over the peer's as a counter ("ratio"). A peer that did
// not run (a filter left it out) gives no counter.
#include <benchmark/benchmark.h>

#include <time.h>

#include <map>
#include <string>

namespace bench {

inline double threadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU time of the calling thread from its construction, per iteration
// of the state's loop (read after the loop).
class LoopClock {
public:
    LoopClock() : m_start(threadCpuSeconds()) {}
    double perIteration(const benchmark::State& state) const {
        return state.iterations() ? (threadCpuSeconds() - m_start) / double(state.iterations()) : 0.0;
    }

private:
    double m_start;
};

inline std::map<std::string, double>& peerTimes() {
    static std::map<std::string, double> times;
    return times;
}

// The last run of a benchmark is the one reported: its time replaces the
// earlier estimates'.
inline void storePeerTime(const std::string& name, double secondsPerIteration) {
    peerTimes()[name] = secondsPerIteration;
}

inline void printRatio(benchmark::State& state, const std::string& peer, double secondsPerIteration,
                       const char* counter = "ratio") {
    const auto it = peerTimes().find(peer);
    if (it != peerTimes().end() && it->second > 0.0)
        state.counters[counter] = secondsPerIteration / it->second;
}

} // namespace bench
