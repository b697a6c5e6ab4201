#pragma once
// The frame line, the host's report of each frame (README "The frame line").
// Two ways to print it:
// - Every: one line a frame, every field on it, as the road tests read it
//   (`zok --frame-line every`);
// - Changes (the default): the line a person reads, printed once a second of
//   game time and on every frame whose screen or game state differs from the
//   last printed one, its fields grouped on lines of at most
//   FrameLineWidth characters (the first one starts "frame N", the others
//   are indented).
// The run's other lines ("zok: ..."), its closing report among them, are
// printed whole either way.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

enum class FrameLineMode { Changes, Every };

constexpr size_t FrameLineWidth = 200;

// Whether a frame's line is due in the Changes way: the first frame, a
// frame in another second of game time than the last line printed, or one
// whose state text differs from that line's.
class FrameLineFilter {
public:
    bool due(double time, const std::string& state);

private:
    bool m_started = false;
    long long m_second = 0;
    std::string m_state;
};

// The fields of a frame line: it splits where two spaces come before a
// lower-case letter (`frame   3` and `active  5` stay one field each).
std::vector<std::string> frameLineFields(const std::string& line);

// The fields grouped: a group starts at a field whose first word is one of
// the group heads (the screen, the camera, the walker, the hero, the
// fade...) on a line of its own; the fields of a group share lines of at
// most `width` characters, the lines after the first indented by two
// spaces; a field longer than a line is cut at its spaces (at `width` where
// a word is longer). Each line ends with a newline.
std::string layoutFrameLine(const std::string& line, size_t width = FrameLineWidth);

namespace frameline {

void setMode(FrameLineMode mode);
FrameLineMode mode();
// Forgets the last line printed (a new run).
void reset();
// Prints the frame's line, formatted as printf does, in the current mode:
// `state` is what a change of screen or game state changes (the Changes
// way prints the line whenever it differs from the last line's).
void print(const std::string& state, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace frameline

} // namespace ZOK
