/*
 * Turns running CPU counters into per-frame samples and summarises them. frameDone stores both
 * counters, and the next frameStart adds the differences to the histograms, so the work between
 * frameStart and frameDone is not measured. closingText reads the histograms for the report.
 */
#include "app/FrameTimes.h"

#include <cstdio>
#include <ctime>

#include <sdk/gx/GXHost.h>

namespace ZOK {

namespace {

FrameTimes* s_current = nullptr;

u64 threadCpuNs() {
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return u64(t.tv_sec) * 1000000000ull + u64(t.tv_nsec);
}

} // namespace

void FrameTimes::Histogram::add(u64 microseconds) {
    const u64 bin = microseconds / BinMicroseconds;
    // Times past the range land in the last bin, while m_worst keeps their exact value.
    ++m_bins[bin < Bins ? bin : Bins - 1];
    ++m_count;
    if (microseconds > m_worst)
        m_worst = microseconds;
}

// Walks the bins until the running count reaches the wanted rank, rounded up: 0.99 of 250 frames
// is rank 248.
f64 FrameTimes::Histogram::percentileMs(f64 share) const {
    if (m_count == 0)
        return 0.0;
    // The rank of the frame that share of them do not exceed (1-based).
    u64 rank = u64(share * f64(m_count) + 0.999999);
    if (rank < 1)
        rank = 1;
    if (rank > m_count)
        rank = m_count;
    u64 seen = 0;
    for (u32 i = 0; i < Bins; ++i) {
        seen += m_bins[i];
        if (seen >= rank) {
            // The last bin holds everything longer: its edge is the worst.
            const u64 edge = i + 1 < Bins ? u64(i + 1) * BinMicroseconds : m_worst;
            // The edge is capped at the worst: a single 4321 us frame reports 4.321 ms, not 4.33.
            return f64(edge < m_worst ? edge : m_worst) / 1000.0;
        }
    }
    return worstMs();
}

void FrameTimes::frameStart() {
    // Without an earlier frameDone there is nothing to subtract from.
    if (!m_marked)
        return;
    const u64 cpu = threadCpuNs();
    const u64 raster = GXHostRasterThreadNs();
    const u64 frame = cpu > m_cpuMark ? cpu - m_cpuMark : 0;
    const u64 rasterFrame = raster > m_rasterMark ? raster - m_rasterMark : 0;
    // Differences are held at zero, because unsigned subtraction would wrap to a huge time.
    m_engine.add((frame > rasterFrame ? frame - rasterFrame : 0) / 1000);
    // Frames without rasteriser time are skipped, so the two histograms' counts can differ.
    if (rasterFrame)
        m_raster.add(rasterFrame / 1000);
}

void FrameTimes::frameDone() {
    m_cpuMark = threadCpuNs();
    m_rasterMark = GXHostRasterThreadNs();
    m_marked = true;
}

std::string FrameTimes::closingText() const {
    if (m_engine.count() == 0)
        return std::string();
    char text[256];
    int n =
        std::snprintf(text, sizeof(text),
                      "frame times (main thread CPU, %u frames): engine median %.2f ms, 99th percentile %.2f ms, "
                      "worst %.2f ms",
                      m_engine.count(), m_engine.percentileMs(0.5), m_engine.percentileMs(0.99), m_engine.worstMs());
    // Appends only if the first part fitted, since snprintf returns the untruncated length.
    if (m_raster.count() && n > 0 && size_t(n) < sizeof(text))
        std::snprintf(text + n, sizeof(text) - size_t(n),
                      "; rasteriser (%u frames) median %.2f ms, 99th percentile %.2f ms, worst %.2f ms",
                      m_raster.count(), m_raster.percentileMs(0.5), m_raster.percentileMs(0.99), m_raster.worstMs());
    return text;
}

FrameTimes* FrameTimes::current() { return s_current; }

void FrameTimes::setCurrent(FrameTimes* times) { s_current = times; }

} // namespace ZOK
