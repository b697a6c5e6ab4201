// The frame line a person reads: when it is due (a second of game time, a
// change of screen or map state) and how its fields are laid out (grouped,
// no line over the width, nothing lost).
#include "app/FrameLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ZOK;

TEST(FrameLineFilterTest, DueOnTheFirstFrameEachSecondAndEachChange) {
    struct Step {
        double time;
        const char* state;
        bool due;
    };
    // 60 frames a second: the first frame, the frame the second turns in,
    // a change of state within a second and the change back.
    const Step steps[] = {
        {0.016, "Initial  map none", true},
        {0.033, "Initial  map none", false},
        {0.983, "Initial  map none", false},
        {1.000, "Initial  map none", true},
        {1.016, "Initial  map none", false},
        {1.500, "MainMenu  map none", true},
        {1.516, "MainMenu  map none", false},
        {1.533, "Initial  map none", true},
        {1.999, "Initial  map none", false},
        {2.016, "Initial  map none", true},
        // A paused game: the same time, the same state, no line.
        {2.016, "Initial  map none", false},
    };
    FrameLineFilter filter;
    for (const Step& step : steps)
        EXPECT_EQ(filter.due(step.time, step.state), step.due) << step.time << " " << step.state;
}

TEST(FrameLineFieldsTest, SplitsAtTwoSpacesBeforeAWordOnly) {
    const std::vector<std::string> fields =
        frameLineFields("frame   3  time   0.050  active  5  screen Gameplay ready  p0 hp 5/8  | front end");
    const std::vector<std::string> expected = {"frame   3", "time   0.050", "active  5", "screen Gameplay ready",
                                               "p0 hp 5/8  | front end"};
    EXPECT_EQ(fields, expected);
}

// The lines of a laid-out text, without their newlines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        EXPECT_NE(end, std::string::npos) << "the text ends without a newline";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(FrameLineLayoutTest, GroupsFieldsOnShortLinesAndKeepsEveryWord) {
    // A line as long as the road's: the frame's fields, the screen's group,
    // a long field of the bestiary's kind, then many short ones.
    std::string line = "frame 470  time   7.833  dt 0.0167  world 1  active 37  screen Gameplay ready  p0 hp 5/8  "
                       "map loaded  bodies 17 islands 1  camera at z 0: (-23.9, -8.0) to (16.1, 12.0)";
    std::string longField = "  bestiary";
    for (int i = 0; i < 60; ++i)
        longField += " section_" + std::to_string(i) + " done";
    line += longField;
    std::string unbroken = "  hash" + std::string(450, 'f');
    line += unbroken;
    for (int i = 0; i < 80; ++i)
        line += "  field" + std::to_string(i) + " " + std::to_string(i * 7);
    line += "  fade none luma 85  menu none  players 1/4  paused no";

    for (size_t width : {size_t(200), size_t(80)}) {
        const std::vector<std::string> lines = linesOf(layoutFrameLine(line, width));
        ASSERT_GT(lines.size(), 3u);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), width) << lines[i];
            if (i == 0) {
                EXPECT_EQ(lines[i].rfind("frame 470  time   7.833", 0), 0u) << lines[i];
            } else {
                EXPECT_EQ(lines[i].rfind("  ", 0), 0u) << lines[i];
                EXPECT_NE(lines[i][2], ' ') << lines[i];
            }
            joined += lines[i] + " ";
        }
        // A group head starts its line; the fields before it end the line
        // before.
        bool screenStarts = false, fadeStarts = false, bodiesStarts = false;
        for (const std::string& l : lines) {
            screenStarts |= l.rfind("  screen Gameplay ready  p0 hp 5/8", 0) == 0;
            bodiesStarts |= l.rfind("  bodies 17 islands 1", 0) == 0;
            fadeStarts |= l.rfind("  fade none luma 85", 0) == 0;
        }
        EXPECT_TRUE(screenStarts && bodiesStarts && fadeStarts) << width;
        EXPECT_EQ(lines[0].find("screen"), std::string::npos) << lines[0];
        // Every word is kept, in order.
        std::vector<std::string> words, laid;
        auto splitWords = [](const std::string& text, std::vector<std::string>& out) {
            size_t at = 0;
            while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
                const size_t end = std::min(text.find(' ', at), text.size());
                out.push_back(text.substr(at, end - at));
                at = end;
            }
        };
        splitWords(line, words);
        splitWords(joined, laid);
        // The unbroken word is cut into pieces: joined back for the compare.
        std::string cut;
        std::vector<std::string> rejoined;
        for (const std::string& w : laid) {
            if (w.rfind("hashf", 0) == 0 || (!cut.empty() && w.find_first_not_of('f') == std::string::npos)) {
                cut += w;
                continue;
            }
            if (!cut.empty()) {
                rejoined.push_back(cut);
                cut.clear();
            }
            rejoined.push_back(w);
        }
        EXPECT_EQ(rejoined, words) << width;
    }
}

TEST(FrameLineLayoutTest, AShortLineStaysOneLine) {
    EXPECT_EQ(layoutFrameLine("frame   3  time   0.050  world 0"), "frame   3  time   0.050  world 0\n");
    EXPECT_EQ(layoutFrameLine(""), "\n");
}

} // namespace
