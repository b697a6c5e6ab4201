// The controller script reader: bounded, and every refusal names its line.
#include <sdk/wpad/WPADInternal.h>

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace wpadhost {

namespace {

constexpr uint64_t MaxTimeMs = 100000000ull;
// Counted in bytes once a trailing carriage return is gone but before the comment is cut off, so a
// long '#' comment can refuse its line too.
constexpr size_t MaxLine = 256;
// 1048576 events; blank and comment lines do not count.
constexpr size_t MaxEvents = 1u << 20;

// Splits a line into at most 6 tokens; false when there are more.
bool tokens(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        // Six is TIME, CHANNEL, COMMAND and the three numbers of acc. The test stands before the
        // push, so a seventh token refuses the line instead of being dropped.
        if (out.size() == 6)
            return false;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

// Takes the whole string as one number from 0 to `max`; `out` is written only on success. The base
// is always given, so a leading zero does not mean octal: "010" is 10 and "0x10" is 16.
bool toUnsigned(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 20)
        return false;
    char* end = nullptr;
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // strtoull would accept a sign and wrap a negative number round to a huge one.
    if (s[0] == '-' || s[0] == '+')
        return false;
    // strtoull reports overflow through errno but never clears it, so an old error would refuse a
    // good number.
    errno = 0;
    const unsigned long long v = strtoull(s.c_str(), &end, hex ? 16 : 10);
    if (errno || !end || *end || v > max)
        return false;
    out = v;
    return true;
}

bool toFloat(const std::string& s, float lo, float hi, float& out) {
    if (s.empty() || s.size() > 32)
        return false;
    char* end = nullptr;
    const float v = strtof(s.c_str(), &end);
    // strtof also reads "nan" and "inf". A NaN is neither below `lo` nor above `hi`, so the range
    // test alone would let it through.
    if (!end || *end || !isfinite(v) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// The button names of a hold word, by controller (the remote's core word and
// the Classic Controller's word lay their buttons out differently).
struct ButtonName {
    const char* name;
    uint32_t mask;
};

const ButtonName CoreButtons[] = {{"LEFT", 0x0001}, {"RIGHT", 0x0002}, {"DOWN", 0x0004}, {"UP", 0x0008},
                                  {"PLUS", 0x0010}, {"TWO", 0x0100},   {"ONE", 0x0200},  {"B", 0x0400},
                                  {"A", 0x0800},    {"MINUS", 0x1000}, {"Z", 0x2000},    {"C", 0x4000},
                                  {"HOME", 0x8000}};

// The tables cannot be swapped: A is 0x0010 here but 0x0800 in the core word. Bits without a name
// can be set only by giving the word as a number.
const ButtonName ClassicButtons[] = {{"UP", 0x0001}, {"LEFT", 0x0002}, {"ZR", 0x0004},   {"X", 0x0008},
                                     {"A", 0x0010},  {"Y", 0x0020},    {"B", 0x0040},    {"ZL", 0x0080},
                                     {"R", 0x0200},  {"PLUS", 0x0400}, {"HOME", 0x0800}, {"MINUS", 0x1000},
                                     {"L", 0x2000},  {"DOWN", 0x4000}, {"RIGHT", 0x8000}};

// Compares the part [from, to) of `s`. Only the script's text is raised to upper case, so the
// table names must be upper case themselves.
bool sameName(const std::string& s, size_t from, size_t to, const char* name) {
    const size_t n = strlen(name);
    if (to - from != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (toupper(static_cast<unsigned char>(s[from + i])) != name[i])
            return false;
    return true;
}

// A hold word: a number (decimal or 0x hex), or button names joined by "+"
// ("A", "A+B", "home"; any case).
template <size_t N>
bool toButtons(const std::string& s, const ButtonName (&names)[N], uint32_t& out) {
    uint64_t v;
    // No button name starts with a digit, so trying the number first hides none. "0" is the way to
    // write a word with no button held.
    if (toUnsigned(s, 0xFFFFFFFFull, v)) {
        out = uint32_t(v);
        return true;
    }
    if (s.empty())
        return false;
    uint32_t word = 0;
    size_t from = 0;
    // With "A+B" the passes add 0x0800 and 0x0400, giving 0x0C00, and `from` ends at 4, past the
    // size of 3. The "<=" gives "A+" one more pass over an empty name, which matches nothing and
    // refuses the word.
    while (from <= s.size()) {
        size_t to = s.find('+', from);
        if (to == std::string::npos)
            to = s.size();
        bool found = false;
        for (const ButtonName& b : names)
            if (sameName(s, from, to, b.name)) {
                word |= b.mask;
                found = true;
            }
        if (!found)
            return false;
        from = to + 1;
    }
    out = word;
    return true;
}

} // namespace

// Events leave in line order; their times are checked only within a channel, so those of different
// channels may interleave out of order. An empty text is valid and gives no events.
bool parseScript(const char* text, size_t size, std::vector<Event>& out, std::string& error) {
    out.clear();
    uint64_t lastTime[WPAD_MAX_CONTROLLERS] = {};
    size_t pos = 0;
    uint32_t lineNo = 0;
    std::vector<std::string> t;
    // Every refusal goes through here, so a caller gets no events from the lines before the bad
    // one. Lines count from 1, blank and comment lines included.
    auto fail = [&](const char* cause) {
        char buf[192];
        snprintf(buf, sizeof(buf), "line %u: %s", lineNo, cause);
        error = buf;
        out.clear();
        return false;
    };
    while (pos < size) {
        ++lineNo;
        size_t end = pos;
        while (end < size && text[end] != '\n')
            ++end;
        std::string line(text + pos, end - pos);
        // For a last line without a newline this lands one past `size`, which ends the loop.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > MaxLine)
            return fail("line too long");
        // The number readers work on C strings and would stop at a NUL, taking the digits before
        // it as the whole token.
        if (memchr(line.data(), '\0', line.size()))
            return fail("NUL byte");
        // Cuts at the first '#' wherever it stands, even inside a mark: "wait page#2" waits for
        // "page".
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        if (!tokens(line, t))
            return fail("too many fields");
        if (t.empty())
            continue;
        if (t.size() < 3)
            return fail("expected TIME CHANNEL COMMAND");
        Event e{};
        uint64_t v;
        if (!toUnsigned(t[0], MaxTimeMs, v))
            return fail("bad time");
        e.timeMs = v;
        if (!toUnsigned(t[1], WPAD_MAX_CONTROLLERS - 1, v))
            return fail("bad channel");
        e.chan = uint8_t(v);
        // Equal times are allowed, so one channel can have several events in the same millisecond.
        if (e.timeMs < lastTime[e.chan])
            return fail("time goes back");
        lastTime[e.chan] = e.timeMs;
        const std::string& c = t[2];
        const size_t args = t.size() - 3;
        auto need = [&](size_t n) { return args == n; };
        if (c == "connect" || c == "disconnect") {
            if (!need(0))
                return fail("no arguments expected");
            e.cmd = c == "connect" ? C_CONNECT : C_DISCONNECT;
        } else if (c == "ext") {
            if (!need(1))
                return fail("ext takes one type");
            // The index is the type number stored in the event: "classic" gives 2 and "mplus" 5.
            // Types 3 and 4 have no name and are written as numbers; the null test below skips
            // their slots.
            static const char* const names[] = {"none",  "nunchuk", "classic",      nullptr,
                                                nullptr, "mplus",   "mplus_nunchuk"};
            bool found = false;
            for (uint32_t i = 0; i < 7; ++i)
                if (names[i] && t[3] == names[i]) {
                    e.word = i;
                    found = true;
                }
            if (!found) {
                if (!toUnsigned(t[3], 255, v))
                    return fail("bad extension type");
                e.word = uint32_t(v);
            }
            e.cmd = C_EXT;
        } else if (c == "buttons" || c == "classic") {
            const bool core = c == "buttons";
            // The argument count is tested first here and in the other branches, because t[3] does
            // not exist on a shorter line.
            if (!need(1) || !(core ? toButtons(t[3], CoreButtons, e.word) : toButtons(t[3], ClassicButtons, e.word)))
                return fail(core ? "bad button word (a number, or names joined by +: LEFT RIGHT DOWN UP PLUS TWO "
                                   "ONE B A MINUS Z C HOME)"
                                 : "bad button word (a number, or names joined by +: UP LEFT ZR X A Y B ZL R PLUS "
                                   "HOME MINUS L DOWN RIGHT)");
            e.cmd = core ? C_BUTTONS : C_CLASSIC;
        } else if (c == "stick" || c == "lstick" || c == "rstick") {
            if (!need(2) || !toFloat(t[3], -1.f, 1.f, e.f[0]) || !toFloat(t[4], -1.f, 1.f, e.f[1]))
                return fail("bad stick");
            e.cmd = c == "stick" ? C_STICK : (c == "lstick" ? C_LSTICK : C_RSTICK);
        } else if (c == "acc") {
            if (!need(3) || !toFloat(t[3], -10.f, 10.f, e.f[0]) || !toFloat(t[4], -10.f, 10.f, e.f[1]) ||
                !toFloat(t[5], -10.f, 10.f, e.f[2]))
                return fail("bad acceleration");
            e.cmd = C_ACC;
        } else if (c == "pointer") {
            if (need(1) && t[3] == "off") {
                e.cmd = C_POINTER_OFF;
            } else if (need(2) && toFloat(t[3], -10.f, 10.f, e.f[0]) && toFloat(t[4], -10.f, 10.f, e.f[1])) {
                e.cmd = C_POINTER;
            } else {
                return fail("bad pointer");
            }
        } else if (c == "battery" || c == "probe") {
            const char* yes = c == "battery" ? "low" : "busy";
            if (!need(1) || (t[3] != yes && t[3] != "ok"))
                return fail(c == "battery" ? "battery takes low or ok" : "probe takes busy or ok");
            e.word = t[3] == yes ? 1 : 0;
            e.cmd = c == "battery" ? C_BATTERY : C_PROBE;
        } else if (c == "wait") {
            if (args == 0)
                return fail("wait takes a mark");
            // Rebuilds the mark with single spaces, however the line was spaced. The six-token
            // limit leaves room for at most three words.
            for (size_t i = 3; i < t.size(); ++i)
                e.mark += (i > 3 ? " " : "") + t[i];
            e.cmd = C_WAIT;
        } else {
            return fail("unknown command");
        }
        if (out.size() >= MaxEvents)
            return fail("too many events");
        out.push_back(e);
    }
    error.clear();
    return true;
}

} // namespace wpadhost
