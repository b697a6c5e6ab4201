// Fuzzes the command arguments: the input is the whole command-line text.
// After process, every stored key is lower case and found again with its
// first value, isSet agrees with find, and keys that no entry holds are not
// found, and the game's cheat flags read any number by its value. Seeds
// come from a writer of key and value lists.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/boot/CommandArgs.h"
#include "fuzz/FuzzSupport.h"
#include "game/Bor_CheatManager.h"

namespace {

using namespace ZOK;

typedef std::vector<std::pair<std::string, std::string>> CommandArgsList;

// The command-line text of a key and value list; an empty key writes the
// value as a bare entry.
std::string writeCommandArgs(const CommandArgsList& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            text += ';';
        if (!list[i].first.empty())
            text += list[i].first + "=";
        text += list[i].second;
    }
    return text;
}

const CommandArgsList s_lists[] = {
    {},
    {{"map", "levels/a"}},
    {{"", "levels/a"}, {"fps", "50"}, {"nosound", "1"}},
    {{"MAP", "World/Level.isc"}, {"language", "3"}, {"nologos", "0"}, {"silent", ""}},
    {{"player_nodamage", "1"}, {"cheatAllPlayersTogether", "1"}, {"graphic", "opengl"}},
    {{"a=b", "c"}, {" root", "disc"}, {"fps", "30"}, {"fps", "60"}},
    // Longer than any fixed work buffer.
    {{"map", std::string(3000, 'x')}, {std::string(1500, 'K'), "1"}},
    // The game's cheat flag read by its value: zero, negative, past 32 bits,
    // and text.
    {{"cheatAllPlayersTogether", "0"}},
    {{"cheatAllPlayersTogether", "-3"}, {"cheats", "1"}},
    {{"cheatAllPlayersTogether", "99999999999"}},
    {{"cheatAllPlayersTogether", "abc"}, {"cheats", "yes"}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x10000)
        return 0;
    // 16-bit units are made from bytes: a 0 byte ends the text early, as
    // the converter does.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CommandArgs args(String(bytes.c_str()), String("map"));
    args.process();
    const auto& pairs = args.getPairs();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const String& key = pairs[i].key;
        String lower(key);
        lower.toLower();
        zokfuzz::check(lower == key, "keys are stored in lower case");
        String value("?");
        zokfuzz::check(args.find(key, value), "a stored key is found");
        // The first pair of that key answers.
        size_t first = 0;
        while (!(pairs[first].key == key))
            ++first;
        zokfuzz::check(value == pairs[first].value, "the first value answers");
        const bool set = value.getLen() != 0 && !(value == "0");
        zokfuzz::check(args.isSet(key) == set, "isSet agrees with find");
    }
    // The game's flags read by their value: 1 exactly when a digit other
    // than 0 follows the blanks and the sign, however long the number.
    for (const char* flag : {"cheatallplayerstogether", "cheats"}) {
        String text;
        if (!args.find(String(flag), text))
            continue;
        u32 i = 0;
        while (i < text.getLen() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i < text.getLen() && (text[i] == '-' || text[i] == '+'))
            ++i;
        bool nonZero = false;
        for (; i < text.getLen() && text[i] >= '0' && text[i] <= '9'; ++i)
            nonZero = nonZero || text[i] != '0';
        zokfuzz::check(Bor_CheatManager::readNonZero(text) == (nonZero ? 1 : 0),
                       "a flag reads 1 for a non-zero number");
    }
    // ";" never lands in a key, so such a key is never found.
    String untouched("kept");
    zokfuzz::check(!args.find(String("no;such"), untouched) && untouched == "kept", "a missing key leaves the value");
    zokfuzz::check(!args.isSet(String("no;such")), "a missing key is not set");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int index = 0;
    for (const CommandArgsList& list : s_lists) {
        const std::string text = writeCommandArgs(list);
        // Each seed reads back: every written key answers its first value.
        CommandArgs args(String(text.c_str()), String("map"));
        args.process();
        for (const auto& pair : list) {
            if (pair.second.size() < 2 && pair.first.empty())
                continue;
            std::string key = pair.first.empty() ? "map" : pair.first;
            const size_t eq = key.rfind('=');
            if (eq != std::string::npos)
                key = key.substr(eq + 1);
            String value;
            if (!args.find(String(key.c_str()), value))
                return 1;
        }
        const std::string name = "list" + std::to_string(index++);
        if (!zokfuzz::writeSeed(dir, name.c_str(), std::vector<u8>(text.begin(), text.end())))
            return 1;
    }
    return 0;
}
