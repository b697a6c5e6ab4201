#include "engine/boot/CommandArgs.h"

#include <cstring>

#include "core/memory/Memory.h"
#include "core/string/StringConverter.h"

namespace ZOK {

namespace {

// The characters [from, from + count) as a text, through a work buffer of
// exactly their size (memory category 9). False when it cannot be had.
bool commandArgsText(const char* from, u32 count, String& out) {
    char* work = static_cast<char*>(Memory::mallocCategory(count + 1, MemoryId::mId_Utility));
    if (!work)
        return false;
    if (count)
        std::memcpy(work, from, count);
    work[count] = 0;
    out = String(work);
    Memory::free(work);
    return true;
}

} // namespace

void CommandArgs::process() {
    const StringConverter converted(m_text);
    const char* text = converted.getChar();
    const char* start = text;
    for (const char* at = text; *at; ++at) {
        if (*at != ';')
            continue;
        parseValueKey(start, u32(at - start));
        start = at + 1;
    }
    parseValueKey(start, u32(std::strlen(start)));
}

void CommandArgs::parseValueKey(const char* entry) { parseValueKey(entry, entry ? u32(std::strlen(entry)) : 0); }

void CommandArgs::parseValueKey(const char* entry, u32 length) {
    if (!entry || length < 2)
        return;
    // The key lies between the last two "=" (or the entry's start and the
    // only one); the value after the last.
    i64 split = -1; // the last "=" seen
    i64 keyStart = 0;
    for (u32 i = 0; i < length; ++i) {
        if (entry[i] != '=')
            continue;
        if (split >= 0)
            keyStart = split + 1;
        split = i;
    }
    coupleKeyValue pair;
    if (split >= 0) {
        if (!commandArgsText(entry + keyStart, u32(split - keyStart), pair.key) ||
            !commandArgsText(entry + split + 1, u32(length - u32(split) - 1), pair.value))
            return;
    } else {
        pair.key = m_defaultKey;
        if (!commandArgsText(entry, length, pair.value))
            return;
    }
    pair.key.toLower();
    m_pairs.push_back(pair);
}

const CommandArgs::coupleKeyValue* CommandArgs::findPair(const String& key) const {
    String lower(key);
    lower.toLower();
    for (const coupleKeyValue& pair : m_pairs)
        if (pair.key == lower)
            return &pair;
    return nullptr;
}

bool CommandArgs::find(const String& key, String& value) const {
    const coupleKeyValue* pair = findPair(key);
    if (!pair)
        return false;
    value = pair->value;
    return true;
}

bool CommandArgs::isSet(const String& key) const {
    const coupleKeyValue* pair = findPair(key);
    return pair && pair->value.getLen() && !(pair->value == "0");
}

} // namespace ZOK
