// The program's frame times: the histogram's median, 99th percentile and
// worst over tables of frames (the upper edge of the 10 us bin the rank
// falls in, never past the worst; a frame past the last bin kept exact as
// the worst), the closing text's form
// with and without the rasteriser's own, and one frame counted per pair of
// marks after the first.
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZOK;

TEST(FrameTimesTest, TheHistogramGivesTheMedianThe99thPercentileAndTheWorst) {
    struct Row {
        const char* name;
        std::vector<std::pair<u32, u64>> frames; // count, microseconds
        f64 median, p99, worst;
    };
    const Row rows[] = {
        {"none", {}, 0.0, 0.0, 0.0},
        {"one frame", {{1, 1234}}, 1.234, 1.234, 1.234},
        {"all at 1 ms", {{100, 1000}}, 1.0, 1.0, 1.0},
        {"one slow frame in a hundred", {{99, 1000}, {1, 50000}}, 1.01, 1.01, 50.0},
        {"two in a hundred", {{98, 1000}, {2, 50000}}, 1.01, 50.0, 50.0},
        {"a bin's upper edge", {{50, 1003}, {50, 2003}}, 1.01, 2.003, 2.003},
        {"past the last bin", {{9, 100}, {1, 300000}}, 0.11, 300.0, 300.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FrameTimes::Histogram h;
        u32 count = 0;
        for (const auto& [n, us] : row.frames)
            for (u32 i = 0; i < n; ++i, ++count)
                h.add(us);
        EXPECT_EQ(h.count(), count);
        EXPECT_NEAR(h.percentileMs(0.5), row.median, 1e-9);
        EXPECT_NEAR(h.percentileMs(0.99), row.p99, 1e-9);
        EXPECT_NEAR(h.worstMs(), row.worst, 1e-9);
    }
}

TEST(FrameTimesTest, EachPairOfMarksAfterTheFirstIsOneFrameAndTheTextGivesItsForm) {
    FrameTimes times;
    EXPECT_EQ(times.closingText(), "") << "no frame yet";
    times.frameStart(); // before the first mark: nothing counted
    times.frameDone();
    EXPECT_EQ(times.engine().count(), 0u);
    for (int i = 0; i < 3; ++i) {
        volatile double spin = 0;
        for (int k = 0; k < 10000; ++k)
            spin = spin + k;
        times.frameStart();
        times.frameDone();
    }
    EXPECT_EQ(times.engine().count(), 3u);
    EXPECT_EQ(times.raster().count(), 0u) << "no frame rasterised";
    const std::string text = times.closingText();
    EXPECT_EQ(text.rfind("frame times (main thread CPU, 3 frames): engine median ", 0), 0u) << text;
    EXPECT_NE(text.find(" ms, 99th percentile "), std::string::npos) << text;
    EXPECT_NE(text.find(" ms, worst "), std::string::npos) << text;
    EXPECT_EQ(text.find("rasteriser"), std::string::npos) << text;
}

} // namespace
