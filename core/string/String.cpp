/*
 * Implements a text of 16-bit units on top of TextStorage, which supplies the buffer, its length
 * and the reserve slots. Methods that build a text in place ask findMemoryForString for room, fill
 * m_data, write the terminator and the length, and then pass the former buffer to releaseOld; the
 * others go through assignUnits or appendUnits. A text may have no buffer at all, so readers use
 * cStr or test m_data first. The static reserve set is shared by the texts and is created and
 * destroyed by the functions at the end.
 */
#include "core/string/String.h"

#include <cstdlib>
#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/container/SafeArray.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/string/StringConverter.h"
#include "core/string/TextFormat.h"
#include "core/string/TextReserve.h"
#include "core/string/Utf8.h"

namespace ZOK {

String String::emptyString;
// Handed out by cStr when there is no buffer, so that callers can read a terminator without a null
// test.
const u16 String::internalEmptyString[1] = {0};
TextReserveSet* String::m_staticThreadData = nullptr;

namespace {

// The step through i8 gives the same result whether plain char is signed or not: 0xE9 becomes -23
// and then 0xFFE9.
inline u16 signExtend(char c) { return u16(i16(i8(c))); }

} // namespace

// --- construction and assignment ---

String::String() : m_reserveExclusion(0) {}

String::String(const String& other) : String() {
    if (!other.isEmpty())
        assignUnits(other.m_data, other.m_length);
}

String::String(const u16* text) : String() { setText(text); }

String::String(const u16char* text) : String() { setText(text); }

String::String(const char* text) : String() { setText(text); }

String::String(const String8& text) : String() { setText(text.cStr()); }

String::String(const String& other, u32 count) : String() {
    if (count && count <= other.m_length)
        assignUnits(other.m_data, count);
}

String::~String() { freeMemoryFromString(); }

String& String::operator=(const String& other) {
    if (this != &other)
        setText(other);
    return *this;
}

void String::setText(const u16* text) {
    if (!text || !text[0]) {
        clearContent();
        return;
    }
    assignUnits(text, getStringLength(text));
}

void String::setText(const u16* units, u32 count) {
    if (!units || count == 0) {
        clearContent();
        return;
    }
    assignUnits(units, count);
}

void String::setText(const String& text) {
    if (this == &text)
        return;
    if (text.isEmpty()) {
        freeMemoryFromString();
        return;
    }
    assignUnits(text.m_data, text.m_length);
}

void String::setText(const char* text) {
    // A null source stops after this with the buffer kept, while an empty one goes on to free it.
    clearContent();
    if (!text)
        return;
    if (!text[0]) {
        freeMemoryFromString();
        return;
    }
    const u32 n = getStringLength(text);
    u16* old;
    u32 oldWord;
    if (!findMemoryForString(n, &old, &oldWord))
        return;
    // The u8 cast keeps bytes from 0x80 up positive, so 0xE9 is stored as 0x00E9 and not as
    // 0xFFE9.
    for (u32 i = 0; i < n; ++i)
        m_data[i] = u8(text[i]);
    m_data[n] = 0;
    m_length = n;
    releaseOld(old, oldWord);
}

void String::setText(const String8& text) { setText(text.cStr()); }

bool String::setTextFromUtf8(const char* bytes, u32 byteCount) {
    if (!bytes) {
        clear();
        return false;
    }
    // Decoding runs twice: this pass has no output and only counts the units, the second fills a
    // buffer of that size. Both must get the same bytes, or the count would not fit what is
    // written.
    const u32 n = utf8DecodeUnits(bytes, byteCount, nullptr);
    if (n == 0) {
        clear();
        return true;
    }
    u16* old;
    u32 oldWord;
    if (!findMemoryForString(n, &old, &oldWord))
        return false;
    utf8DecodeUnits(bytes, byteCount, m_data);
    m_data[n] = 0;
    m_length = n;
    releaseOld(old, oldWord);
    return true;
}

void String::setTextFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    setTextFormatV(format, args);
    va_end(args);
}

void String::setTextFormatV(const char* format, va_list args) {
    u16 buffer[FormatUnits + 1];
    // Formatting into a local buffer before the text is touched lets an argument point into this
    // very text, as when a text is formatted with its own cStr16.
    formatText16(reinterpret_cast<u16char*>(buffer), FormatUnits + 1, format, args);
    // As the 8-bit setText: empty output frees the buffer.
    clearContent();
    const u32 n = getStringLength(buffer);
    if (n == 0) {
        freeMemoryFromString();
        return;
    }
    assignUnits(buffer, n);
}

void String::clear() { freeMemoryFromString(); }

void String::clearContent() {
    if (m_data)
        m_data[0] = 0;
    m_length = 0;
}

void String::truncate(u32 n) {
    // Only shortens: an n at or above the length changes nothing.
    if (n < m_length) {
        m_data[n] = 0;
        m_length = n;
    }
}

void String::updateLength() { m_length = m_data ? getStringLength(m_data) : 0; }

u32 String::getStringLength(const u16* text) {
    if (!text)
        return 0;
    u32 n = 0;
    while (text[n])
        ++n;
    return n;
}

u32 String::getStringLength(const char* text) { return text ? u32(std::strlen(text)) : 0; }

// --- comparison ---

bool String::operator==(const String& other) const {
    // Emptiness is settled first, so a text without a buffer equals one whose kept buffer holds
    // just the terminator, and memcmp below gets two real buffers.
    const bool emptyA = isEmpty();
    const bool emptyB = other.isEmpty();
    if (emptyA || emptyB)
        return emptyA == emptyB;
    return m_length == other.m_length && std::memcmp(m_data, other.m_data, size_t(m_length) * 2) == 0;
}

bool String::equals(const String& other, bool ignoreCase) const {
    if (!m_data)
        return false;
    if (!ignoreCase)
        return *this == other;
    if (m_length != other.m_length)
        return false;
    const u16* b = other.cStr();
    for (u32 i = 0; i < m_length; ++i) {
        u16 x = m_data[i];
        u16 y = b[i];
        // Only A to Z are folded, by adding 0x20; accented and other letters must match exactly
        // even when case is ignored.
        if (x >= 0x41 && x <= 0x5A)
            x += 0x20;
        if (y >= 0x41 && y <= 0x5A)
            y += 0x20;
        if (x != y)
            return false;
    }
    return true;
}

bool String::operator==(const char* text) const {
    if (!text)
        return false;
    if (!m_data)
        return text[0] == 0;
    for (u32 i = 0;; ++i) {
        const int unit = m_data[i];
        const int byte = i8(text[i]);
        if (unit != byte)
            return false;
        // Reached only when both sides agree, so a 0 here means they end together. A shorter side
        // has already differed at its terminator.
        if (unit == 0)
            return true;
    }
}

// Orders by the numeric value of the units, without regard to language: "Z" comes before "a". A
// text that is the beginning of another comes first, since its terminator is lower: "ab" < "abc"
// compares 0 with 0x63.
bool String::operator<(const String& other) const {
    const u16* a = cStr();
    const u16* b = other.cStr();
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a < *b;
}

// --- building ---

String& String::operator+=(const String& text) {
    if (!m_data) {
        setText(text);
        return *this;
    }
    appendUnits(text.cStr(), text.m_data ? text.m_length : 0);
    return *this;
}

String& String::operator+=(const char* text) {
    if (!text)
        return *this;
    if (!m_data) {
        setText(text);
        return *this;
    }
    const u32 count = getStringLength(text);
    if (count == 0)
        return *this;
    const u32 oldLength = m_length;
    // The sum is made in 64 bits so that it cannot wrap; a result that would be too long leaves
    // the text as it was.
    if (u64(oldLength) + count > MaxUnits)
        return *this;
    u16* old;
    u32 oldWord;
    if (!findMemoryForString(oldLength + count, &old, &oldWord))
        return *this;
    // A null old means there is no former buffer to copy from and the units already stand in
    // m_data. Otherwise they must be copied before releaseOld gives that buffer up.
    if (old)
        std::memcpy(m_data, old, size_t(oldLength) * 2);
    // With 3 units present and 2 bytes to add, the new units go to 3 and 4 and the terminator to
    // 5, over the place of the old one.
    for (u32 i = 0; i < count; ++i)
        m_data[oldLength + i] = signExtend(text[i]);
    m_length = oldLength + count;
    m_data[m_length] = 0;
    releaseOld(old, oldWord);
    return *this;
}

String& String::operator+=(const u16* text) {
    if (!m_data) {
        setText(text);
        return *this;
    }
    appendUnits(text, getStringLength(text));
    return *this;
}

String& String::operator+=(u16char unit) {
    // A 0 unit would end the text early: nothing to append.
    if (unit == 0)
        return *this;
    const u16 u = u16(unit);
    appendUnits(&u, 1);
    return *this;
}

String String::operator+(const String& text) const {
    String result;
    result += *this;
    result += text;
    return result;
}

// After an empty left side the result still has no buffer, so the bytes are widened by setText:
// 0xE9 gives 0x00E9 there, but 0xFFE9 after a non-empty left side.
String String::operator+(const char* text) const {
    String result;
    result += *this;
    result += text;
    return result;
}

void String::toLower() {
    for (u32 i = 0; i < m_length; ++i)
        if (m_data[i] >= 0x41 && m_data[i] <= 0x5A)
            m_data[i] = u16(m_data[i] + 0x20);
}

void String::replace(char from, char to) {
    const u16 f = signExtend(from);
    const u16 t = signExtend(to);
    for (u32 i = 0; i < m_length; ++i)
        if (m_data[i] == f)
            m_data[i] = t;
}

// The result is collected in a separate array and m_data is not written until the scan is over, so
// from and to may be this same text, and running out of room leaves the text unchanged. True does
// not mean that something was found. Replacing "aa" by "b" in "aaa" takes the match at 0, goes on
// at 2 and copies the last "a", giving "ba".
bool String::replace(const String& from, const String& to) {
    if (from.isEmpty())
        return false;
    if (!m_data)
        return true;
    const u32 fromLength = from.m_length;
    if (fromLength > m_length)
        return true;
    const u16* src = m_data;
    const u16* f = from.m_data;
    const u16* t = to.cStr();
    const u32 toLength = to.m_data ? to.m_length : 0;
    SafeArray<u16, 512> out;
    bool found = false;
    u32 i = 0;
    while (i < m_length) {
        // The length test must come first: near the end it keeps memcmp from reading beyond the
        // text.
        if (i + fromLength <= m_length && std::memcmp(src + i, f, size_t(fromLength) * 2) == 0) {
            for (u32 k = 0; k < toLength; ++k)
                if (!out.push_back(t[k]))
                    return false;
            i += fromLength;
            found = true;
        } else {
            if (!out.push_back(src[i]))
                return false;
            ++i;
        }
    }
    if (!found)
        return true;
    if (out.size() == 0)
        clearContent();
    else
        assignUnits(out.data(), out.size());
    return true;
}

String String::substr(u32 index, u32 count) const {
    String result;
    // A range that passes the end gives an empty text, not a shortened one: with length 5, index 3
    // and count 4 reach 7 and are refused. The 64-bit sum keeps a huge index from wrapping back
    // into range.
    if (count && u64(index) + count <= m_length)
        result.assignUnits(m_data + index, count);
    return result;
}

// --- search ---

const u16* String::strstr(char c, bool fromEnd, i32* index) const {
    if (index)
        *index = -1;
    if (!m_data)
        return nullptr;
    const u16 u = signExtend(c);
    if (fromEnd) {
        // Starts at the terminator, so a backward search for 0 finds it as well. The test before
        // the decrement lets the loop handle index 0 and then stop, though i is unsigned.
        for (u32 i = m_length + 1; i-- > 0;) {
            if (m_data[i] == u) {
                if (index)
                    *index = i32(i);
                return m_data + i;
            }
        }
    } else {
        for (u32 i = 0; i <= m_length; ++i) {
            if (m_data[i] == u) {
                if (index)
                    *index = i32(i);
                return m_data + i;
            }
        }
    }
    return nullptr;
}

const u16* String::strstr(const u16* pattern, bool fromEnd, i32* index, u32 startIndex) const {
    if (index)
        *index = -1;
    if (!m_data || !pattern)
        return nullptr;
    const u32 n = getStringLength(pattern);
    if (n > m_length)
        return nullptr;
    if (fromEnd) {
        // The last possible start is m_length - n, which cannot go below 0 after the test above.
        // With 5 units and a pattern of 2, i runs from 3 down to 0.
        for (u32 i = m_length - n + 1; i-- > 0;) {
            if (std::memcmp(m_data + i, pattern, size_t(n) * 2) == 0) {
                if (index)
                    *index = i32(i);
                return m_data + i;
            }
        }
        return nullptr;
    }
    // The 64-bit i keeps i + n from wrapping, so a startIndex beyond the text just finds nothing.
    // In "abcabc" a search for "bc" from 2 matches at 4: the pointer is m_data + 4, but the index
    // written is 2.
    for (u64 i = startIndex; i + n <= m_length; ++i) {
        if (std::memcmp(m_data + i, pattern, size_t(n) * 2) == 0) {
            if (index)
                *index = i32(i - startIndex);
            return m_data + i;
        }
    }
    return nullptr;
}

i32 String::rfind(u16char unit) const {
    // Begins at the last unit, so unlike strstr with a single character it never compares the
    // terminator.
    for (u32 i = m_length; i-- > 0;)
        if (m_data[i] == u16(unit))
            return i32(i);
    return -1;
}

// --- numbers ---

i64 String::atoi64() const {
    const u16* p = cStr();
    bool negative = false;
    if (*p == 0x2D) {
        negative = true;
        ++p;
    }
    // Digits are gathered unsigned so that an overflow wraps instead of being undefined, and the
    // negation also reaches the lowest i64. Spaces and a plus sign are not skipped: "-12x" gives
    // -12, " 12" gives 0.
    u64 value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + u64(*p++ - '0');
    return i64(negative ? 0 - value : value);
}

// No sign is accepted, so a text that starts with a minus gives 0.
u64 String::atoui64() const {
    const u16* p = cStr();
    u64 value = 0;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + u64(*p++ - '0');
    return value;
}

f32 String::atof32() const {
    StringConverter converter(*this);
    // The converter is a named local so that it is still alive while atof reads its characters.
    // atof answers 0 when there is no number and takes its decimal point from the C locale.
    return f32(std::atof(converter.getChar()));
}

// --- 8-bit copies ---

char* String::getCharCopy() const {
    const u32 n = m_data ? m_length : 0;
    char* out = static_cast<char*>(Memory::mallocCategory(u64(n) + 1, MemoryId::mId_Default));
    if (!out)
        return nullptr;
    // Only the low byte survives, so units above 0xFF turn into other characters: 0x0141 becomes
    // 0x41, "A".
    for (u32 i = 0; i < n; ++i)
        out[i] = char(u8(m_data[i]));
    out[n] = 0;
    return out;
}

bool String::charCopyToBuffer(char* buffer, u32 size) const {
    if (!buffer || size == 0)
        return false;
    u32 n = m_data ? m_length : 0;
    // The refusal of size 0 above keeps size - 1 from wrapping. With size 4, "abcdef" is cut to
    // "abc" and the terminator.
    if (n > size - 1)
        n = size - 1;
    for (u32 i = 0; i < n; ++i)
        buffer[i] = char(u8(m_data[i]));
    buffer[n] = 0;
    return true;
}

// --- UTF-8 ---

u32 String::getUtf8Length() const {
    u32 total = 0;
    // Measures unit by unit exactly as the encoders below write, which is what makes this total
    // the right size for their buffer.
    for (u32 i = 0; i < (m_data ? m_length : 0); ++i)
        total += getUnicodeLength(m_data[i]);
    return total;
}

char* String::convertStringClasstoUtf8Str(u32* length, char* buffer) const {
    const u32 total = getUtf8Length();
    if (!buffer) {
        buffer = static_cast<char*>(Memory::mallocCategory(u64(total) + 1, MemoryId::mId_String8));
        if (!buffer) {
            if (length)
                *length = 0;
            return nullptr;
        }
    }
    u32 at = 0;
    for (u32 i = 0; i < (m_data ? m_length : 0); ++i) {
        convertUnicodeChartoUtf8(buffer + at, m_data[i]);
        at += getUnicodeLength(m_data[i]);
    }
    buffer[at] = 0;
    if (length)
        *length = at;
    return buffer;
}

char* String::convertStringClasstoUtf8Str(u32* length, char* buffer, u32 bufferSize) const {
    if (length)
        *length = 0;
    if (!buffer || bufferSize == 0)
        return nullptr;
    u32 at = 0;
    for (u32 i = 0; i < (m_data ? m_length : 0); ++i) {
        const u32 n = getUnicodeLength(m_data[i]);
        // One byte stays reserved for the terminator, and the first character that does not fit
        // ends the loop, so none is split. With bufferSize 4, "ab" followed by a euro sign of 3
        // bytes stops at 2, since 2 + 3 > 3.
        if (u64(at) + n > bufferSize - 1)
            break;
        convertUnicodeChartoUtf8(buffer + at, m_data[i]);
        at += n;
    }
    buffer[at] = 0;
    if (length)
        *length = at;
    return buffer;
}

u32 String::getUnicodeLength(u32 codePoint) { return utf8EncodedLength(codePoint); }

void String::convertUnicodeChartoUtf8(char* buffer, u32 codePoint) { utf8Encode(buffer, codePoint); }

u32 String::convertUtf8toUnicodeChar(const char* bytes, u32 count) { return utf8DecodeSequence(bytes, count); }

// --- serialisation ---

void String::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        // The cast selects the const overload, which does the writing; without it this method
        // would call itself forever.
        static_cast<const String*>(this)->serialize(archive);
        return;
    }
    const u32 n = archive.readU32();
    if (archive.hasFailed()) {
        clear();
        return;
    }
    if (n == 0) {
        clearContent();
        return;
    }
    // The stored length is checked against the archive, at 2 bytes per unit, before memory is
    // requested, so a damaged length does not lead to a huge allocation.
    if (!archive.hasRoomFor(n, 2)) {
        clear();
        return;
    }
    u16* old;
    u32 oldWord;
    if (!findMemoryForString(n, &old, &oldWord)) {
        archive.setFailed();
        clear();
        return;
    }
    // The former buffer can go before the read because nothing of the old text is carried over.
    releaseOld(old, oldWord);
    archive.readUnits16(m_data, n);
    m_data[n] = 0;
    m_length = n;
}

void String::serialize(ArchiveMemory& archive) const {
    // A const text cannot take in data, so with a reading archive nothing happens and the cursor
    // stays where it is.
    if (archive.isReading())
        return;
    const u32 n = m_data ? m_length : 0;
    archive.writeU32(n);
    archive.writeUnits16(m_data, n);
}

// --- reserves ---

void String::createThreadsData() {
    // Repeated calls keep the existing set, so slots already handed out stay valid.
    if (!m_staticThreadData)
        m_staticThreadData = TextReserveSet::create(false, MemoryId::mId_String);
}

void String::deleteThreadsData() {
    TextReserveSet::destroy(m_staticThreadData);
    // Cleared so that a later createThreadsData builds a new set and updateThreadsData does
    // nothing in between.
    m_staticThreadData = nullptr;
}

// Works for the calling thread alone, so each thread that uses the reserves has to call it itself.
void String::updateThreadsData() {
    if (m_staticThreadData)
        m_staticThreadData->flushCallingThread();
}

u32 String::getFreeSlotCount(u32 thread) { return TextReserveSet::freeCount(m_staticThreadData, thread); }

u32 String::getPendingSlotCount(u32 thread) { return TextReserveSet::pendingCount(m_staticThreadData, thread); }

} // namespace ZOK
