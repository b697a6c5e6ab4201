/*
 * Implements the 8-bit text as a byte buffer with a 0 terminator and a separately kept length.
 * Empty has two forms: no buffer, or a buffer whose first byte is 0; readers go through cStr() or
 * isEmpty(), which accept both. Writers hand bytes to assignUnits or appendUnits, or call
 * findMemoryForString themselves, fill and terminate m_data, set m_length and pass the previous
 * buffer to releaseOld. The static reserve set is shared by all texts and exists between
 * createThreadsData and deleteThreadsData.
 */
#include "core/string/String8.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/string/TextFormat.h"
#include "core/string/TextReserve.h"

namespace ZOK {

String8 String8::emptyString;
const char String8::internalEmptyString[1] = {0};
TextReserveSet* String8::m_staticThreadData = nullptr;

namespace {

// White space as the C library classifies it; bytes 0x80-0xFF never are.
inline bool isSpace(char c) { return u8(c) < 0x80 && std::isspace(u8(c)); }

} // namespace

// --- construction and assignment ---

String8::String8() {}

String8::String8(const char* text) : String8() {
    if (text && text[0])
        assignUnits(text, u32(std::strlen(text)));
}

String8::String8(const String8& other) : String8() {
    if (!other.isEmpty())
        assignUnits(other.m_data, other.m_length);
}

String8::String8(const u16* text) : String8() { setText(text); }

String8::String8(const u16char* text) : String8() { setText(text); }

String8::~String8() { freeMemoryFromString(); }

String8& String8::operator=(const String8& other) {
    // Assigning a text to itself must not reach assignUnits, whose source would be the target's
    // own buffer.
    if (this == &other)
        return *this;
    if (other.isEmpty()) {
        clear();
        return *this;
    }
    assignUnits(other.m_data, other.m_length);
    return *this;
}

void String8::setText(const char* text) {
    if (!text || !text[0]) {
        clear();
        return;
    }
    assignUnits(text, u32(std::strlen(text)));
}

void String8::setText(const char* text, u32 count) {
    if (!text || count == 0) {
        clear();
        return;
    }
    assignUnits(text, count);
}

void String8::setText(const u16* text) {
    clear();
    if (!text)
        return;
    u32 n = 0;
    while (text[n])
        ++n;
    if (n == 0)
        return;
    char* old;
    u32 oldWord;
    if (!findMemoryForString(n, &old, &oldWord))
        return;
    // Cuts each unit to its low byte: 0x0141 becomes 0x41, 'A'.
    for (u32 i = 0; i < n; ++i)
        m_data[i] = char(u8(text[i]));
    // The memory was requested for n characters, yet index n is written: the count given to
    // findMemoryForString leaves out the terminator.
    m_data[n] = 0;
    m_length = n;
    releaseOld(old, oldWord);
}

void String8::setTextFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    setTextFormatV(format, args);
    va_end(args);
}

// Formats into a local buffer first, so an argument may point into this text's own buffer: it is
// overwritten only after formatting has ended.
void String8::setTextFormatV(const char* format, va_list args) {
    char buffer[FormatChars + 1];
    formatText8(buffer, sizeof(buffer), format, args);
    setText(buffer);
    updateLength();
}

// Writes the terminator as well as the length, because isEmpty() looks at the first byte and
// getLen() at m_length.
void String8::clear() {
    if (m_data)
        m_data[0] = 0;
    m_length = 0;
}

void String8::release() { freeMemoryFromString(); }

// Only shortens; a larger n changes nothing. Relies on a text without buffer having length 0, so
// that m_data is not touched then.
void String8::truncate(u32 n) {
    if (n < m_length) {
        m_data[n] = 0;
        m_length = n;
    }
}

void String8::trimStart() {
    if (!m_data)
        return;
    u32 skip = 0;
    while (skip < m_length && isSpace(m_data[skip]))
        ++skip;
    if (skip == 0)
        return;
    // The ranges overlap, hence memmove; the extra 1 carries the terminator along. With two spaces
    // before "ab", 3 bytes move and the length goes from 4 to 2.
    std::memmove(m_data, m_data + skip, m_length - skip + 1);
    m_length -= skip;
}

void String8::trimEnd() {
    u32 n = m_length;
    while (n > 0 && isSpace(m_data[n - 1]))
        --n;
    truncate(n);
}

// Counts up to the first 0 byte, so anything behind an embedded 0 drops out of the length.
void String8::updateLength() { m_length = m_data ? u32(std::strlen(m_data)) : 0; }

// --- comparison ---

bool String8::operator==(const String8& other) const {
    // Makes both forms of empty equal, and keeps memcmp away from a null buffer.
    const bool emptyA = isEmpty();
    const bool emptyB = other.isEmpty();
    if (emptyA || emptyB)
        return emptyA == emptyB;
    return m_length == other.m_length && std::memcmp(m_data, other.m_data, m_length) == 0;
}

bool String8::equals(const String8& other, bool ignoreCase) const {
    // Stricter than operator==: two texts without buffer are equal there but not here.
    if (!m_data || m_length != other.m_length)
        return false;
    if (ignoreCase)
        return strcasecmp(cStr(), other.cStr()) == 0;
    return *this == other;
}

bool String8::operator==(const char* text) const {
    if (!text)
        return false;
    if (!m_data || m_length == 0)
        return text[0] == 0;
    // Stopping at a 0 in text keeps the loop from reading past a shorter one: for "abc" against
    // "ab" it ends at index 2.
    for (u32 i = 0; i < m_length; ++i)
        if (text[i] != m_data[i] || text[i] == 0)
            return false;
    return text[m_length] == 0;
}

bool String8::operator<(const String8& other) const {
    const char* a = cStr();
    const char* b = other.cStr();
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // The terminator takes part as 0, so "ab" sorts before "abc", but a byte such as 0xE9 (-23)
    // sorts even before the end of a text.
    return i8(*a) < i8(*b);
}

// --- building ---

String8& String8::operator+=(const char* text) {
    if (!text)
        return *this;
    if (!m_data) {
        setText(text);
        return *this;
    }
    appendUnits(text, u32(std::strlen(text)));
    return *this;
}

String8& String8::operator+=(const String8& text) {
    // Appending an empty text to one without buffer leaves it without buffer.
    if (!m_data) {
        if (!text.isEmpty())
            assignUnits(text.m_data, text.m_length);
        return *this;
    }
    appendUnits(text.cStr(), text.m_data ? text.m_length : 0);
    return *this;
}

String8& String8::operator+=(char c) {
    // The 0 byte would end the text early: nothing to append.
    if (c == 0)
        return *this;
    appendUnits(&c, 1);
    return *this;
}

String8 String8::operator+(const String8& text) const {
    String8 result;
    result += *this;
    result += text;
    return result;
}

String8 String8::operator+(const char* text) const {
    String8 result;
    result += *this;
    result += text;
    return result;
}

// Changes ASCII A-Z only; bytes from 0x80 up stay, whatever the locale.
void String8::toLower() {
    for (u32 i = 0; i < m_length; ++i)
        if (m_data[i] >= 0x41 && m_data[i] <= 0x5A)
            m_data[i] = char(m_data[i] + 0x20);
}

// The length is not recounted, even when to is 0.
void String8::replace(char from, char to) {
    for (u32 i = 0; i < m_length; ++i)
        if (m_data[i] == from)
            m_data[i] = to;
}

String8 String8::substr(u32 index, u32 count) const {
    String8 result;
    // A range that runs past the end gives the empty text, not a shortened one: length 5, index 3,
    // count 3 yields nothing. The 64-bit sum cannot wrap.
    if (count && u64(index) + count <= m_length)
        result.assignUnits(m_data + index, count);
    return result;
}

// --- search ---

const char* String8::strstr(const char* pattern, bool fromEnd, i32* index) const {
    if (index)
        *index = -1;
    if (!pattern || !m_data)
        return nullptr;
    const u32 n = u32(std::strlen(pattern));
    // Also keeps the unsigned m_length - n below from wrapping.
    if (n > m_length)
        return nullptr;
    // An empty pattern matches at index 0 going forward and at m_length going backward.
    if (fromEnd) {
        for (u32 i = m_length - n + 1; i-- > 0;) {
            if (std::memcmp(m_data + i, pattern, n) == 0) {
                if (index)
                    *index = i32(i);
                return m_data + i;
            }
        }
        return nullptr;
    }
    for (u32 i = 0; i + n <= m_length; ++i) {
        if (std::memcmp(m_data + i, pattern, n) == 0) {
            if (index)
                *index = i32(i);
            return m_data + i;
        }
    }
    return nullptr;
}

i32 String8::rfind(char c) const {
    for (u32 i = m_length; i-- > 0;)
        if (m_data[i] == c)
            return i32(i);
    return -1;
}

// --- numbers ---

i64 String8::atoi64() const {
    // Skips no white space and takes no '+': "-12x" gives -12, " 5" gives 0. Unsigned arithmetic
    // makes overflow wrap instead of being undefined, and lets the lowest i64 be parsed.
    const char* p = cStr();
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    u64 value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + u64(*p++ - '0');
    return i64(negative ? 0 - value : value);
}

// Unlike atoi64, std::atof skips leading white space; its decimal point follows the C locale.
f32 String8::atof32() const { return f32(std::atof(cStr())); }

// --- serialisation ---

void String8::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        // The cast selects the const overload, which writes; without it this method would call
        // itself endlessly.
        static_cast<const String8*>(this)->serialize(archive);
        return;
    }
    const u32 n = archive.readU32();
    if (archive.hasFailed()) {
        release();
        return;
    }
    if (n == 0) {
        clear();
        return;
    }
    // Checked before memory is requested, so a damaged length does not lead to an allocation of
    // that size.
    if (!archive.hasRoomFor(n, 1)) {
        release();
        return;
    }
    char* old;
    u32 oldWord;
    if (!findMemoryForString(n, &old, &oldWord)) {
        archive.setFailed();
        release();
        return;
    }
    // The old content is replaced whole, so its buffer can go before the new bytes are read.
    releaseOld(old, oldWord);
    archive.readBlock(m_data, n);
    m_data[n] = 0;
    m_length = n;
}

void String8::serialize(ArchiveMemory& archive) const {
    // A const text cannot take in data: nothing is consumed from a reading archive.
    if (archive.isReading())
        return;
    const u32 n = m_data ? m_length : 0;
    archive.writeU32(n);
    archive.writeBlock(m_data, n);
}

// --- reserves ---

void String8::createThreadsData() {
    // A repeated call keeps the existing set.
    if (!m_staticThreadData)
        m_staticThreadData = TextReserveSet::create(true, MemoryId::mId_String8);
}

void String8::deleteThreadsData() {
    TextReserveSet::destroy(m_staticThreadData);
    // Null makes updateThreadsData do nothing and lets createThreadsData build a new set.
    m_staticThreadData = nullptr;
}

void String8::updateThreadsData() {
    if (m_staticThreadData)
        m_staticThreadData->flushCallingThread();
}

u32 String8::getFreeSlotCount(u32 thread) { return TextReserveSet::freeCount(m_staticThreadData, thread); }

u32 String8::getPendingSlotCount(u32 thread) { return TextReserveSet::pendingCount(m_staticThreadData, thread); }

} // namespace ZOK
