/*
 * Turns the program's arguments into a HostOptions record and a ";"-joined engine option text, and
 * checks what they name before the engine starts. Two constant tables drive it: parseHostOptions
 * and printHostHelp walk the host table, while the engine table serves the help, the value check
 * and the search for unread keys. parseHostOptions has to run first, because the commandLine it
 * builds is what checkEngineOptions and unreadEngineOptions take apart. The prepare functions then
 * make the output folders, and checkPadScript reads the controllers' script. A refusal comes back
 * as false with its reason in `error`; ending the program is left to the caller.
 */
#include "app/HostOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sdk/host/HostFile.h>
#include <sdk/wpad/WPADHost.h>

namespace ZOK {

namespace {

// One host option: its value's name (null for a switch), its default and
// its help, and the member it fills. Exactly one of text, count, digit and
// flag is set.
struct HostOptionRow {
    // Compared with the whole argument, so the value has to be the next argument: "--frames 5"
    // matches this row, while "--frames=5" matches none and is refused as an unknown host option.
    const char* name;
    const char* value;
    // Only printed by the help. The default that takes effect is the member's initialiser in
    // HostOptions, so a change to one needs the same change in the other.
    const char* defaultText;
    const char* help;
    // The member pointers let one table fill members of different types: readRow looks at which
    // one is set and writes through it into the HostOptions it was given.
    std::string HostOptions::*text;
    unsigned HostOptions::*count;
    unsigned most; // counts: 1 to most
    int HostOptions::*digit;
    bool HostOptions::*flag;
    // What giving the switch stores. It is false for --unpaced, whose member `paced` starts out
    // true, and true for the switches whose members start out false.
    bool flagValue;
};

// The three row builders keep the rule of one member pointer per row. They fill the struct by
// position, so a field added to HostOptionRow must be placed in each of them and in the --language
// row, which is written out in full.
HostOptionRow textRow(const char* name, const char* value, const char* defaultText, const char* help,
                      std::string HostOptions::*member) {
    return {name, value, defaultText, help, member, nullptr, 0, nullptr, nullptr, false};
}
HostOptionRow countRow(const char* name, const char* defaultText, const char* help, unsigned HostOptions::*member,
                       unsigned most) {
    return {name, "N", defaultText, help, nullptr, member, most, nullptr, nullptr, false};
}
// The default text is "off" whatever the member holds, since it speaks of the switch and not of
// the member: --unpaced is off while `paced` is true.
HostOptionRow switchRow(const char* name, const char* help, bool HostOptions::*member, bool value) {
    return {name, nullptr, "off", help, nullptr, nullptr, 0, nullptr, member, value};
}

// The order here is the order of the help. Names have to stay unique, because the search in
// parseHostOptions does not stop at a match and a later row of the same name would win.
const HostOptionRow HostOptionTable[] = {
    textRow("--data", "DIR", "build/demo-data", "the folder that stands for the disc", &HostOptions::data),
    textRow("--nand", "DIR", "none: the storage calls fail", "the folder that stands for the flash storage",
            &HostOptions::nand),
    textRow("--pads", "FILE", "none: no controller connects",
            "the controllers' scripted timeline (sdk/wpad/WPADHost.h), checked before start-up", &HostOptions::pads),
    countRow("--frames", "10", "frames the level runs at least once it is ready", &HostOptions::frames, 100000),
    countRow("--frame-limit", "none",
             "the main loop asks to exit after N frames (the host's power button); a run that saw a failure "
             "still exits non-zero",
             &HostOptions::frameLimit, 1000000),
    countRow("--dvd-error-at", "none",
             "a read error on the intro movie's file from frame N of the frame line on, lifted a second after the "
             "disc-error message shows (not with --virtual-clock)",
             &HostOptions::dvdErrorAt, 1000000),
    switchRow("--unpaced", "frames run back to back instead of every 1/60 s (the display's retraces follow the frames)",
              &HostOptions::paced, false),
    switchRow("--virtual-clock",
              "time moves 1/60 s per frame instead of with the host's clock, and each frame waits for the loading "
              "threads' work it asked for: the same data and script give the same report lines and frame hashes",
              &HostOptions::virtualClock, true),
    switchRow("--window",
              "the game plays in a window on the real clock, the frames shown at the display's rate, the sound on "
              "the sound device, remote 0 on the keyboard and remotes 1-3 on gamepads, those the --pads script "
              "names apart (docs/play.md: the keys); with the front end, as a person plays it; --frames-out and "
              "--audio-out then write on the real clock",
              &HostOptions::window, true),
    switchRow("--cheats",
              "turns the developer cheats on (the engine option cheats=1): the Classic Controller's ZL with the "
              "D-pad teleports to the next (right), previous (left), first (up) or current (down) checkpoint behind a "
              "fade",
              &HostOptions::cheats, true),
    {"--language", "N", "the console's setting, 1",
     "the console's language setting (0 Japanese, 1 English, 2 German, 3 French, 4 Spanish, 5 Italian, 6 Dutch, "
     "7 and 8 Chinese, 9 Korean)",
     nullptr, nullptr, 0, &HostOptions::language, nullptr, false},
    switchRow("--raster",
              "the graphics stand-in draws every frame (report lines end with the last frame's number "
              "and hash), also those --frames-out does not write",
              &HostOptions::raster, true),
    countRow("--raster-from", "none",
             "as --raster from the N-th display copy (the report's gx frame) on; the frames before it drawn only "
             "where --frames-out writes them",
             &HostOptions::rasterFrom, 1000000),
    countRow("--raster-until", "none",
             "with --raster or --raster-from, the frames after the N-th display copy are drawn only where "
             "--frames-out writes them (none without it); a run that reads a few frames' pixels stops drawing "
             "after the last",
             &HostOptions::rasterUntil, 1000000),
    countRow("--raster-threads", "1",
             "the rasteriser draws on N threads, each taking shares of the frame's rows (the same bytes for any "
             "N); a gain only where N processors are free (bench/README.md: bench_gx)",
             &HostOptions::rasterThreads, 8),
    textRow("--audio-out", "FILE", "none",
            "what the audio stand-in mixes is written to FILE as a 16-bit stereo WAV at 32000 Hz, on the virtual "
            "clock (the real one with --window); FILE's folder and its parents are made, and a file of an earlier run "
            "replaced",
            &HostOptions::audioFile),
    textRow("--frames-out", "DIR", "none",
            "every N-th frame is drawn and written to DIR as frame_NNNNNN.png, on the virtual clock (the real "
            "one with --window); DIR and its parents are made, and its earlier frame_*.png removed",
            &HostOptions::frameFolder),
    countRow("--frames-out-from", "none",
             "the frames --frames-out picks before the N-th display copy (the report's gx frame) are drawn and not "
             "written; a run that reads a few late frames' files writes no more than it needs",
             &HostOptions::framesOutFrom, 1000000),
    countRow("--draw-every", "none",
             "every N-th frame is drawn as --frames-out with --frame-every N draws it, on the virtual clock, and none "
             "written (the report lines' hashes are those of the frames it would write)",
             &HostOptions::drawEvery, 100000),
    textRow("--frame-line", "WHEN", "changes",
            "when the frame line prints: \"changes\", once a second of game time and on every change of screen or "
            "map state, its fields grouped on lines of at most 200 characters; \"every\", one line a frame, every "
            "field on it",
            &HostOptions::frameLine),
    countRow("--frame-every", "1", "N for --frames-out (which it needs)", &HostOptions::frameEvery, 100000),
    switchRow("--help", "prints this and exits (also -h)", &HostOptions::help, true),
};

// What the framework can use as an engine option's value (it reads the
// numbers with the C library's conversions, which take any text as 0 or as
// a number far out of range): text of any kind, a whole number, a number of
// 0 or more, an exit code, an assertion mask, a language, a loop rate.
enum class EngineValue { Text, Whole, Unsigned, ExitCode, AssertMask, Language, Rate };

// The engine options ApplicationFramework::init reads, in its order.
struct EngineOptionRow {
    // Written in lower case, because it is compared with keys that have been lower-cased; a
    // capital letter here would keep the row from ever matching.
    const char* key;
    const char* value;
    const char* help;
    // Picks the test engineValueUsable applies. Text lets any value through, so a row marked so
    // can never cause a refusal.
    EngineValue kind;
};

// Adding a row does three things at once: the help lists the key, unreadEngineOptions stops
// reporting it, and checkEngineOptions starts testing its value.
const EngineOptionRow EngineOptionTable[] = {
    {"no_warnings", "N", "nonzero sets the configuration's noWarnings (no effect on the host)", EngineValue::Unsigned},
    {"no_soundfree", "N", "nonzero clears the configuration's soundFreeEnabled (no effect on the host)",
     EngineValue::Unsigned},
    {"notrc", "1", "clears the configuration's trcEnabled (no effect on the host)", EngineValue::Unsigned},
    {"norewards", "1", "clears the configuration's rewardsEnabled (no effect on the host)", EngineValue::Unsigned},
    {"nologos", "1",
     "clears the configuration's logosEnabled (no effect on the host; demo_data --no-logos leaves "
     "the logo screen out)",
     EngineValue::Unsigned},
    {"fastexit", "N",
     "the exit code after the loop; 0 also tears everything down (default: the console's 1, "
     "no teardown)",
     EngineValue::ExitCode},
    {"assert", "MASK", "the assertion mask (-1: all; default all but bit 0)", EngineValue::AssertMask},
    {"graphic", "NAME", "the graphics platform (default WII; opengl: no resource loading thread)", EngineValue::Text},
    {"remote", "1", "read (no effect on the host)", EngineValue::Text},
    {"silent", "1", "read (no effect on the host)", EngineValue::Text},
    {"root", "DIR", "the working depot; given empty, the program ends at once with 0", EngineValue::Text},
    {"map", "PATH",
     "the map the boot table goes to and the demo road loads; a bare value is the map (default "
     "world/demo/demo_level.isc)",
     EngineValue::Text},
    {"language", "N", "the texts' language, 0 to 12; 13: the console's (default: the console's among the texts')",
     EngineValue::Language},
    {"simulatecrash", "1", "a crash on purpose: the fault handler stops the program", EngineValue::Text},
    {"port", "N", "the port in the title (default 1001)", EngineValue::Unsigned},
    {"disableautofocus", "1", "read (no effect on the host)", EngineValue::Text},
    {"disableundo", "1", "read (no effect on the host)", EngineValue::Text},
    {"disablescheduler", "1", "read (no effect on the host)", EngineValue::Text},
    {"disablestats", "1", "read (no effect on the host)", EngineValue::Text},
    {"screencapture", "N", "read (no effect on the host)", EngineValue::Unsigned},
    {"waitvbl", "N", "sets the configuration's waitVBL (no effect on the host)", EngineValue::Whole},
    {"fps", "RATE", "the loop rate, above 0 and at most 1000 (default the display's 60)", EngineValue::Rate},
    {"scheduleroff", "1", "read (no effect on the host)", EngineValue::Text},
    {"player_nodamage", "1", "read (no effect on the host)", EngineValue::Unsigned},
    {"nosound", "1", "the master volume is 0", EngineValue::Text},
    {"cheats", "N", "nonzero: the game listens to the cheat actions (the faded checkpoint teleports)",
     EngineValue::Text},
    {"cheatallplayerstogether", "N", "nonzero sets the game's cheat flag allPlayersTogether (no rule reads it)",
     EngineValue::Text},
};

// Moves the caller's index onto the value, so the loop in parseHostOptions goes on after it and
// does not read the value as an argument of its own. The next argument is taken as it stands, even
// when it begins with a dash.
bool hostValue(int argc, const char* const* argv, int& i, std::string& out, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    out = argv[++i];
    return true;
}

// A count from 1 to `most`.
bool hostCount(const std::string& option, const std::string& text, unsigned most, unsigned& out, std::string& error) {
    char* end = nullptr;
    // A number too large for the type comes back as the type's maximum, which is above every
    // `most` in the table and so fails the range test below without a look at errno.
    const unsigned long n = std::strtoul(text.c_str(), &end, 10);
    // The signs are refused by hand because strtoul accepts them, and turns "-1" into a huge
    // positive number. `*end` catches trailing text: "12x" stops at the "x" and is refused. Zero
    // is refused too, which lets a 0 in HostOptions mean that the option was not given.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ' || !end || *end || n == 0 || n > most) {
        error = option + " takes a count from 1 to " + std::to_string(most) + ", not \"" + text + "\"";
        return false;
    }
    out = unsigned(n);
    return true;
}

bool hostDigit(const std::string& option, const std::string& text, int& out, std::string& error) {
    // Exactly one character is allowed, so "10" and "-1" are refused, and the -1 that HostOptions
    // starts with stays free to mean that no language was given.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') {
        error = option + " takes a console language from 0 to 9, not \"" + text + "\"";
        return false;
    }
    out = text[0] - '0';
    return true;
}

bool readRow(const HostOptionRow& row, int argc, const char* const* argv, int& i, HostOptions& out,
             std::string& error) {
    // Switches come first because they take no value; calling hostValue for one would swallow the
    // argument after it.
    if (row.flag) {
        out.*row.flag = row.flagValue;
        return true;
    }
    std::string text;
    if (!hostValue(argc, argv, i, text, error))
        return false;
    if (row.text) {
        out.*row.text = text;
        return true;
    }
    if (row.count)
        return hostCount(row.name, text, row.most, out.*row.count, error);
    // The last case has no test of its own: a row without flag, text and count must have its digit
    // member set, or this would write through a null member pointer.
    return hostDigit(row.name, text, out.*row.digit, error);
}

// The entries of the command-argument text: split at ";", entries of fewer
// than 2 characters skipped, as the framework's parser skips them.
std::vector<std::string> commandEntries(const std::string& commandLine) {
    std::vector<std::string> entries;
    size_t at = 0;
    while (at < commandLine.size()) {
        size_t end = commandLine.find(';', at);
        if (end == std::string::npos)
            end = commandLine.size();
        // In "x;fps=30;;nosound=1" the lone "x" and the empty piece between the two semicolons are
        // dropped, which leaves "fps=30" and "nosound=1".
        if (end - at >= 2)
            entries.push_back(commandLine.substr(at, end - at));
        // Steps over the semicolon. For the last entry this goes one past the size, which ends the
        // loop.
        at = end + 1;
    }
    return entries;
}

std::string lowerKey(const std::string& entry) {
    const size_t eq = entry.find('=');
    if (eq == std::string::npos)
        return "map"; // a bare value takes the default key
    std::string key = entry.substr(0, eq);
    // The cast matters: tolower is undefined for a negative char other than EOF, which a byte
    // above 127 can be where char is signed.
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

// Fills `out` without resetting it first, so it expects a freshly made HostOptions. A repeated
// host option overwrites the earlier value, while engine options add up in commandLine. On false,
// `out` may already be partly filled. The combinations are tested after the loop, so the order in
// which options are given does not matter to them.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const HostOptionRow* row = nullptr;
        for (const HostOptionRow& r : HostOptionTable)
            if (arg == r.name || (arg == "-h" && r.flag == &HostOptions::help))
                row = &r;
        if (row) {
            // `i` goes in by reference and comes back on the option's value, if it has one.
            if (!readRow(*row, argc, argv, i, out, error))
                return false;
        } else if (arg.size() > 1 && arg[0] == '-' &&
                   (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])))) {
            // Only "--" or a dash and a letter count as an attempt at a host option. Something
            // like "-5" falls through to the engine options below.
            error = "unknown host option " + arg + " (zok --help lists them)";
            return false;
        } else {
            // The separator goes in only between entries: "fps=30" and "nosound=1" become
            // "fps=30;nosound=1", with no semicolon at either end.
            if (!out.commandLine.empty())
                out.commandLine += ';';
            out.commandLine += arg;
        }
    }
    // Added behind the user's own entries. As the first entry of a key is the one that counts, a
    // "cheats=0" given by hand keeps its effect even with --cheats.
    if (out.cheats) {
        if (!out.commandLine.empty())
            out.commandLine += ';';
        out.commandLine += "cheats=1";
    }
    // Nonzero means given here and in the tests below, because hostCount lets no 0 through.
    if (out.frameEvery && out.frameFolder.empty()) {
        error = "--frame-every picks the frames --frames-out writes; give --frames-out DIR with it";
        return false;
    }
    if (out.framesOutFrom && out.frameFolder.empty()) {
        error = "--frames-out-from holds back the first files of --frames-out; give --frames-out DIR with it";
        return false;
    }
    if (out.drawEvery && !out.frameFolder.empty()) {
        error = "--draw-every writes no frame; --frames-out DIR with --frame-every N draws and writes them";
        return false;
    }
    if (out.rasterUntil && !out.raster && !out.rasterFrom) {
        error = "--raster-until ends the drawing of --raster or --raster-from; give one of them with it";
        return false;
    }
    // Equal numbers pass: from 5 until 5 still leaves the fifth copy to draw. With --raster alone
    // rasterFrom is 0, so this test cannot fail.
    if (out.rasterUntil && out.rasterFrom > out.rasterUntil) {
        error = "--raster-until " + std::to_string(out.rasterUntil) + " comes before --raster-from " +
                std::to_string(out.rasterFrom) + ": no frame would be drawn for them";
        return false;
    }
    if (out.rasterUntil && out.window) {
        error = "--raster-until stops drawing frames; --window draws every frame to show it";
        return false;
    }
    if (out.drawEvery && out.window) {
        error = "--draw-every draws on the virtual clock; --window draws every frame to show it";
        return false;
    }
    // The parser stores any text for this option, and runHostProgram treats everything but "every"
    // as "changes"; without this test a misspelt word would quietly run in the default mode.
    if (out.frameLine != "changes" && out.frameLine != "every") {
        error = "--frame-line takes \"changes\" or \"every\", not \"" + out.frameLine + "\"";
        return false;
    }
    if (out.dvdErrorAt && out.virtualClock) {
        error = "--dvd-error-at needs the host's clock: while the disc-error message shows the main loop waits, "
                "and nothing would move a virtual clock";
        return false;
    }
    return true;
}

void printHostHelp(std::FILE* to) {
    std::fprintf(to, "usage: zok [host option]... [key=value | map]...\n"
                     "Runs the demo road on a data folder (write one with demo_data).\n\nHost options:\n");
    for (const HostOptionRow& row : HostOptionTable) {
        const std::string head = std::string(row.name) + (row.value ? std::string(" ") + row.value : std::string());
        // The name and its value are padded to 18 characters. A longer head such as
        // "--frames-out-from N", at 19, is not cut; it only pushes its help text to the right.
        std::fprintf(to, "  %-18s %s", head.c_str(), row.help);
        // The range comes from the same `most` that hostCount enforces, so the printed limit
        // follows the table.
        if (row.count)
            std::fprintf(to, " (1 to %u; default %s)\n", row.most, row.defaultText);
        else if (row.flag == &HostOptions::help)
            std::fprintf(to, "\n");
        else
            std::fprintf(to, " (default %s)\n", row.defaultText);
    }
    std::fprintf(to, "\nEngine options: every other argument, joined with \";\" into the command-argument text. "
                     "The framework reads:\n");
    for (const EngineOptionRow& row : EngineOptionTable) {
        const std::string head = std::string(row.key) + "=" + row.value;
        std::fprintf(to, "  %-18s %s\n", head.c_str(), row.help);
    }
    std::fprintf(to, "Any other key is warned about on stderr and not read.\n"
                     "\nExit status: 0 for a clean run with fastexit=0; 1 when something failed (a file missing or "
                     "damaged, the engine or the demo road) or the console's default; 2 for a host option refused; "
                     "128 + the signal for a fault.\n");
}

// Only finds the entries; runHostProgram prints a warning for each and carries on, unlike the
// refusal that follows a false from checkEngineOptions. An entry given twice is returned twice.
std::vector<std::string> unreadEngineOptions(const std::string& commandLine) {
    std::vector<std::string> unread;
    for (const std::string& entry : commandEntries(commandLine)) {
        const std::string key = lowerKey(entry);
        bool known = false;
        // A bare value gets the key "map" from lowerKey, and the table holds that key, so it is
        // never reported.
        for (const EngineOptionRow& row : EngineOptionTable)
            known = known || key == row.key;
        if (!known)
            unread.push_back(entry);
    }
    return unread;
}

namespace {

// The entries of the command-argument text as the framework's parser takes
// them (commandEntries): the key between the last two "=" (or the entry's start and its only one), the
// value after the last; a bare value is the map's. Keys lower-cased.
std::vector<std::pair<std::string, std::string>> engineEntries(const std::string& commandLine) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& entry : commandEntries(commandLine)) {
        const size_t last = entry.rfind('=');
        if (last == std::string::npos) {
            entries.emplace_back("map", entry);
            continue;
        }
        // For "a=b=c" the last "=" is at 3 and the one before at 1, so the key is "b" and the
        // value "c". An entry that starts with its only "=" needs the test for 0: last - 1 would
        // wrap round to npos, and the search would find that same "=" again.
        const size_t before = last == 0 ? std::string::npos : entry.rfind('=', last - 1);
        const size_t keyStart = before == std::string::npos ? 0 : before + 1;
        std::string key = entry.substr(keyStart, last - keyStart);
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        entries.emplace_back(key, entry.substr(last + 1));
    }
    return entries;
}

// Decimal digits alone, with a leading "-" when `sign` allows it; the value
// in `out` when it fits a 64-bit number.
bool wholeNumber(const std::string& text, bool sign, long long& out) {
    const size_t digits = sign && !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone "-". The limit of 18 digits keeps strtoll from overflowing,
    // as the largest 18-digit number is below the 64-bit maximum; leading zeros count towards the
    // limit.
    if (text.size() == digits || text.size() - digits > 18)
        return false;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// Whether the framework can use `value` as a value of `kind`; what it takes
// in `takes` when not.
bool engineValueUsable(EngineValue kind, const std::string& value, std::string& takes) {
    // `takes` is set before each test, whatever the outcome, so it means something to the caller
    // only when the result is false. The numbers are read as 64-bit values so that one past a
    // 32-bit limit, such as 4294967296, is still seen as too large and not wrapped to 0.
    long long n = 0;
    switch (kind) {
    case EngineValue::Text:
        return true;
    case EngineValue::Unsigned:
        takes = "a whole number from 0 to 4294967295";
        return wholeNumber(value, false, n) && n <= 4294967295LL;
    case EngineValue::Whole:
        takes = "a whole number from -2147483648 to 2147483647";
        return wholeNumber(value, true, n) && n >= -2147483648LL && n <= 2147483647LL;
    case EngineValue::ExitCode:
        takes = "an exit code from 0 to 255, or -1 for the console's default";
        return wholeNumber(value, true, n) && n >= -1 && n <= 255;
    case EngineValue::AssertMask:
        takes = "an assertion mask from 0 to 4294967295, or -1 for every assertion";
        // The -1 is compared as text because wholeNumber is called without a sign here: every
        // other negative mask is refused.
        return value == "-1" || (wholeNumber(value, false, n) && n <= 4294967295LL);
    case EngineValue::Language:
        takes = "a language from 0 to 12, or 13 for the console's";
        return wholeNumber(value, false, n) && n <= 13;
    case EngineValue::Rate: {
        char text[64];
        // The limit is printed from the constant, so the message follows a change to
        // MaxEngineLoopRate.
        std::snprintf(text, sizeof(text), "a loop rate above 0 and at most %g frames a second",
                      double(MaxEngineLoopRate));
        takes = text;
        char* end = nullptr;
        // strtod skips leading white space, so that is ruled out first. In that case and for an
        // empty value `end` stays null, which the test below refuses.
        const double rate = value.empty() || std::isspace(static_cast<unsigned char>(value[0]))
                                ? 0.0
                                : std::strtod(value.c_str(), &end);
        // The whole text must be used up, so "30fps" fails at the "f". A NaN fails because it is
        // not above 0, and infinity because it is above the limit.
        return end && *end == 0 && rate > 0.0 && rate <= double(MaxEngineLoopRate);
    }
    }
    return true;
}

} // namespace

bool checkEngineOptions(const std::string& commandLine, std::string& error) {
    std::vector<std::string> seen;
    for (const auto& [key, value] : engineEntries(commandLine)) {
        // The framework reads the first entry of a key; later ones are not
        // read at all.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        // Noted before the value is tested and also for keys the table lacks. In "fps=60;fps=abc"
        // only the 60 is tested, and the second entry cannot refuse the run.
        seen.push_back(key);
        for (const EngineOptionRow& row : EngineOptionTable) {
            std::string takes;
            // A key without a row passes through the loop untouched; unreadEngineOptions is the
            // function that reports those.
            if (key != row.key || engineValueUsable(row.kind, value, takes))
                continue;
            error = "the engine option " + key + " takes " + takes + ", not \"" + value + "\"";
            return false;
        }
    }
    return true;
}

std::string frameworkEngineOptionKeys() {
    std::string keys;
    for (const EngineOptionRow& row : EngineOptionTable)
        keys += std::string(keys.empty() ? "" : ", ") + row.key;
    return keys;
}

// Run by runHostProgram before any frame is drawn, so a later look into the folder finds frames of
// this run only. `removed` counts the files deleted so far, also when a removal fails partway.
bool prepareFrameFolder(const std::string& folder, unsigned& removed, std::string& error) {
    namespace fs = std::filesystem;
    removed = 0;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make the frame folder \"" + folder + "\" (" +
                (ec ? ec.message() : std::string("not a directory")) + ")";
        return false;
    }
    // The paths are gathered first and deleted afterwards, because the standard leaves open
    // whether an iterator sees changes made to the folder while it runs.
    std::vector<fs::path> frames;
    // The error_code forms are used so that a listing that fails ends the loop and is reported
    // below, where the plain ++ would throw.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // The prefix and the suffix take 10 characters, so a longer name has at least one between
        // them, and size() - 4 cannot wrap. A folder named like a frame is left alone. `kind` is
        // kept apart from `ec` so that one entry whose type cannot be read does not end the
        // listing.
        if (name.size() > 10 && name.compare(0, 6, "frame_") == 0 && name.compare(name.size() - 4, 4, ".png") == 0 &&
            it->is_regular_file(kind))
            frames.push_back(it->path());
    }
    if (ec) {
        error = "cannot list the frame folder \"" + folder + "\" (" + ec.message() + ")";
        return false;
    }
    for (const fs::path& frame : frames) {
        if (!fs::remove(frame, ec)) {
            error = "cannot remove the earlier frame \"" + frame.string() + "\" (" + ec.message() + ")";
            return false;
        }
        ++removed;
    }
    return true;
}

// Only makes the folder; the file itself is left to AXHostStartRecording, which runHostProgram
// calls next.
bool prepareAudioFile(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    // has_filename is false for a path with a trailing slash such as "out/", which is refused even
    // when no such folder exists yet.
    if (file.empty() || !path.has_filename() || fs::is_directory(path, ec)) {
        error = "the audio file \"" + file + "\" names a folder, not a file";
        return false;
    }
    const fs::path folder = path.parent_path();
    // A bare name such as "mix.wav" has no folder part and goes into the working folder, so there
    // is nothing to make.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec)) {
            error = "cannot make the audio file's folder \"" + folder.string() + "\" (" +
                    (ec ? ec.message() : std::string("not a directory")) + ")";
            return false;
        }
    }
    return true;
}

bool checkPadScript(const std::string& path, std::string& error) {
    // A FIFO, a folder or a device is refused at once (open() on a FIFO
    // would wait for a writer), as the disc stand-in refuses them.
    char* text = nullptr;
    size_t size = 0;
    char cause[256] = "";
    // On success the buffer belongs to this function, which frees it below once the script has
    // been checked.
    if (!HostReadRegularFile(path.c_str(), "a controllers' script", WPADHostMaxScriptBytes, &text, &size, cause,
                             sizeof(cause))) {
        error = cause;
        return false;
    }
    // The script is only checked here, not kept: runHostProgram hands the path on in the host
    // configuration. The empty string stands in for a null buffer, so the checker gets a valid
    // pointer in either case.
    const bool valid = WPADHostCheckScript(text ? text : "", size, cause, sizeof(cause)) != 0;
    std::free(text);
    if (!valid)
        error = cause;
    return valid;
}

} // namespace ZOK
