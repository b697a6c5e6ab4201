#include "app/FrameLine.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ZOK {

bool FrameLineFilter::due(double time, const std::string& state) {
    const long long second = std::isfinite(time) ? (long long)std::floor(time) : 0;
    if (m_started && second == m_second && state == m_state)
        return false;
    m_started = true;
    m_second = second;
    m_state = state;
    return true;
}

std::vector<std::string> frameLineFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at = line.find("  "); at != std::string::npos; at = line.find("  ", at + 1)) {
        if (at + 2 < line.size() && line[at + 2] >= 'a' && line[at + 2] <= 'z') {
            if (at > start)
                fields.push_back(line.substr(start, at - start));
            start = at + 2;
        }
    }
    if (start < line.size())
        fields.push_back(line.substr(start));
    return fields;
}

namespace {

// The fields that start a group: the screen and the game's state, the
// physics and the camera, the level's actors, the hero and what is drawn,
// the screen's fade and the sound, the gameplay's targets and fights, the
// menus and the players.
bool startsGroup(const std::string& field) {
    static const char* const heads[] = {"screen", "bodies",  "no physics", "ai",   "particles",
                                        "fade",   "targets", "menu",       "buddy"};
    for (const char* head : heads) {
        const size_t n = std::strlen(head);
        if (field.compare(0, n, head) == 0 && (field.size() == n || field[n] == ' '))
            return true;
    }
    return false;
}

} // namespace

std::string layoutFrameLine(const std::string& line, size_t width) {
    const std::string indent = "  ";
    if (width <= indent.size() + 1)
        width = indent.size() + 2;
    std::string text;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            text += current;
            text += '\n';
        }
        current.clear();
    };
    // The room on the current line: the first line has no indent.
    auto lineStart = [&] { return text.empty() ? std::string() : indent; };
    auto append = [&](const std::string& piece, const char* separator) {
        if (current.empty())
            current = lineStart() + piece;
        else if (current.size() + std::strlen(separator) + piece.size() <= width)
            current += separator + piece;
        else {
            flush();
            current = indent + piece;
        }
    };
    for (const std::string& field : frameLineFields(line)) {
        if (startsGroup(field))
            flush();
        const size_t room = width - indent.size();
        if (field.size() <= room) {
            append(field, "  ");
            continue;
        }
        // A field longer than a line: its words, cut at `room` where one is
        // longer than that.
        const char* separator = "  ";
        size_t at = 0;
        while (at < field.size()) {
            size_t end = field.find(' ', at);
            if (end == std::string::npos)
                end = field.size();
            std::string word = field.substr(at, end - at);
            while (word.size() > room) {
                append(word.substr(0, room), separator);
                separator = " ";
                word.erase(0, room);
            }
            if (!word.empty())
                append(word, separator);
            separator = " ";
            at = end + 1;
        }
    }
    flush();
    // (One character put in, not a string assigned: g++ 12 at -O2 warns of
    // an overlapping copy in the assignment, where none can be.)
    if (text.empty())
        text.push_back('\n');
    return text;
}

namespace frameline {

namespace {
FrameLineMode s_frameLineMode = FrameLineMode::Changes;
FrameLineFilter s_frameLineFilter;
} // namespace

void setMode(FrameLineMode mode) { s_frameLineMode = mode; }
FrameLineMode mode() { return s_frameLineMode; }
void reset() { s_frameLineFilter = FrameLineFilter(); }

void print(const std::string& state, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    if (s_frameLineMode == FrameLineMode::Every) {
        std::fputs(line.c_str(), stdout);
        return;
    }
    // The game time, from the line's own "time" field.
    double time = 0;
    if (const size_t at = line.find("  time "); at != std::string::npos)
        time = std::strtod(line.c_str() + at + 7, nullptr);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (s_frameLineFilter.due(time, state))
        std::fputs(layoutFrameLine(line).c_str(), stdout);
}

} // namespace frameline

} // namespace ZOK
