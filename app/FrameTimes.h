#pragma once
// The program's own frame times: the main thread's CPU time of each frame
// (from the end of one frame's road bookkeeping to the start of the next's:
// the engine's update and draw, its waits for the loading threads not
// counted as they take no CPU), less what the rasteriser took on that
// thread, and, when frames are rasterised, the rasteriser's own. Kept as
// histograms of 10 us bins (and the exact worst), so that any run, however
// long, reports its median, 99th percentile and worst without keeping a
// sample a frame or allocating after start-up. Main thread only.
#include <array>
#include <string>

#include "core/types.h"

namespace ZOK {

class FrameTimes {
public:
    // A histogram of frame times in microseconds.
    class Histogram {
    public:
        static constexpr u32 BinMicroseconds = 10;
        static constexpr u32 Bins = 20000; // up to 200 ms; longer ones count in the last
        void add(u64 microseconds);
        u32 count() const { return m_count; }
        // The time (ms) below which that share of the frames lie (the upper
        // edge of the bin it falls in); 0 without a frame.
        f64 percentileMs(f64 share) const;
        f64 worstMs() const { return f64(m_worst) / 1000.0; }

    private:
        std::array<u32, Bins> m_bins{};
        u32 m_count = 0;
        u64 m_worst = 0;
    };

    // Both marks are taken on the main thread: frameStart as the road's
    // bookkeeping of a frame begins, frameDone as it ends. The first
    // frameStart only sets the mark.
    void frameStart();
    void frameDone();

    const Histogram& engine() const { return m_engine; }
    const Histogram& raster() const { return m_raster; }
    // "frame times (main thread CPU, N frames): engine median ... ms, 99th
    // percentile ... ms, worst ... ms" and, when the rasteriser ran, its
    // own the same way; empty before a frame.
    std::string closingText() const;

    // The program's one record (the host program owns it), or null.
    static FrameTimes* current();
    static void setCurrent(FrameTimes* times);

private:
    Histogram m_engine;
    Histogram m_raster;
    bool m_marked = false;
    u64 m_cpuMark = 0;    // the thread's CPU (ns) at the last frameDone
    u64 m_rasterMark = 0; // the rasteriser's share of it then
};

} // namespace ZOK
