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

const u64 kMaxChars = 0xFFFFFFF0ull;

// White space as the C library classifies it; bytes 0x80-0xFF never are.
inline bool isSpace(char c) { return u8(c) < 0x80 && std::isspace(u8(c)); }

} // namespace

// --- storage (see String::findMemoryForString) ---

bool String8::findMemoryForString(u32 n, char** oldChars, u32* oldSlotWord) {
    *oldChars = nullptr;
    *oldSlotWord = NewSlotWord;
    if (u64(n) > kMaxChars)
        return false;
    if (m_chars && isInSlot()) {
        if (n <= SlotChars)
            return true;
    } else if (!m_chars && n <= SlotChars) {
        if (findFreeSlot())
            return true;
    }
    if (m_chars && m_capacity >= n)
        return true;
    char* fresh = static_cast<char*>(Memory::mallocCategory(u64(n) + 1, MemoryId::mId_Default));
    if (!fresh)
        return false;
    fresh[0] = 0;
    *oldChars = m_chars;
    *oldSlotWord = m_slotWord;
    m_chars = fresh;
    m_capacity = n;
    m_length = 0;
    m_slotWord = NewSlotWord;
    return true;
}

bool String8::findFreeSlot() {
    if (!m_staticThreadData || !textReserveIsOnCurrentStack(this))
        return false;
    u32 word;
    u8* slot = m_staticThreadData->takeSlot(&word);
    if (!slot)
        return false;
    m_chars = reinterpret_cast<char*>(slot);
    m_chars[0] = 0;
    m_capacity = SlotChars;
    m_length = 0;
    m_slotWord = word;
    return true;
}

void String8::releaseOld(char* oldChars, u32 oldSlotWord) {
    if (!oldChars)
        return;
    if ((oldSlotWord >> 8) != NoSlot) {
        if (m_staticThreadData)
            m_staticThreadData->releaseSlot(oldSlotWord);
    } else {
        Memory::free(oldChars);
    }
}

void String8::freeMemoryFromString() {
    char* old = m_chars;
    const u32 word = m_slotWord;
    m_chars = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_slotWord = NewSlotWord;
    releaseOld(old, word);
}

void String8::assignChars(const char* chars, u32 count) {
    char* old;
    u32 oldWord;
    if (!findMemoryForString(count, &old, &oldWord))
        return;
    std::memmove(m_chars, chars, count);
    m_chars[count] = 0;
    m_length = count;
    releaseOld(old, oldWord);
}

void String8::appendChars(const char* chars, u32 count) {
    if (!m_chars) {
        if (count)
            assignChars(chars, count);
        return;
    }
    if (count == 0)
        return;
    const u32 oldLength = m_length;
    if (u64(oldLength) + count > kMaxChars)
        return;
    char* old;
    u32 oldWord;
    if (!findMemoryForString(oldLength + count, &old, &oldWord))
        return;
    if (old)
        std::memcpy(m_chars, old, oldLength);
    // The added bytes may be this text's own; the old buffer is still there.
    std::memmove(m_chars + oldLength, chars, count);
    m_length = oldLength + count;
    m_chars[m_length] = 0;
    releaseOld(old, oldWord);
}

// --- construction and assignment ---

String8::String8() : m_chars(nullptr), m_capacity(0), m_length(0), m_slotWord(NewSlotWord) {}

String8::String8(const char* text) : String8() {
    if (text && text[0])
        assignChars(text, u32(std::strlen(text)));
}

String8::String8(const String8& other) : String8() {
    if (!other.isEmpty())
        assignChars(other.m_chars, other.m_length);
}

String8::String8(const u16* text) : String8() { setText(text); }

String8::String8(const u16char* text) : String8() { setText(text); }

String8::~String8() { freeMemoryFromString(); }

String8& String8::operator=(const String8& other) {
    if (this == &other)
        return *this;
    if (other.isEmpty()) {
        clear();
        return *this;
    }
    assignChars(other.m_chars, other.m_length);
    return *this;
}

void String8::setText(const char* text) {
    if (!text || !text[0]) {
        clear();
        return;
    }
    assignChars(text, u32(std::strlen(text)));
}

void String8::setText(const char* text, u32 count) {
    if (!text || count == 0) {
        clear();
        return;
    }
    assignChars(text, count);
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
    for (u32 i = 0; i < n; ++i)
        m_chars[i] = char(u8(text[i]));
    m_chars[n] = 0;
    m_length = n;
    releaseOld(old, oldWord);
}

void String8::setTextFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    setTextFormatV(format, args);
    va_end(args);
}

void String8::setTextFormatV(const char* format, va_list args) {
    char buffer[FormatChars + 1];
    formatText8(buffer, sizeof(buffer), format, args);
    setText(buffer);
    updateLength();
}

void String8::clear() {
    if (m_chars)
        m_chars[0] = 0;
    m_length = 0;
}

void String8::release() { freeMemoryFromString(); }

void String8::truncate(u32 n) {
    if (n < m_length) {
        m_chars[n] = 0;
        m_length = n;
    }
}

void String8::trimStart() {
    if (!m_chars)
        return;
    u32 skip = 0;
    while (skip < m_length && isSpace(m_chars[skip]))
        ++skip;
    if (skip == 0)
        return;
    std::memmove(m_chars, m_chars + skip, m_length - skip + 1);
    m_length -= skip;
}

void String8::trimEnd() {
    u32 n = m_length;
    while (n > 0 && isSpace(m_chars[n - 1]))
        --n;
    truncate(n);
}

void String8::updateLength() { m_length = m_chars ? u32(std::strlen(m_chars)) : 0; }

// --- comparison ---

bool String8::operator==(const String8& other) const {
    const bool emptyA = isEmpty();
    const bool emptyB = other.isEmpty();
    if (emptyA || emptyB)
        return emptyA == emptyB;
    return m_length == other.m_length && std::memcmp(m_chars, other.m_chars, m_length) == 0;
}

bool String8::equals(const String8& other, bool ignoreCase) const {
    if (!m_chars || m_length != other.m_length)
        return false;
    if (ignoreCase)
        return strcasecmp(cStr(), other.cStr()) == 0;
    return *this == other;
}

bool String8::operator==(const char* text) const {
    if (!text)
        return false;
    if (!m_chars || m_length == 0)
        return text[0] == 0;
    for (u32 i = 0; i < m_length; ++i)
        if (text[i] != m_chars[i] || text[i] == 0)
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
    return i8(*a) < i8(*b);
}

// --- building ---

String8& String8::operator+=(const char* text) {
    if (!text)
        return *this;
    if (!m_chars) {
        setText(text);
        return *this;
    }
    appendChars(text, u32(std::strlen(text)));
    return *this;
}

String8& String8::operator+=(const String8& text) {
    if (!m_chars) {
        if (!text.isEmpty())
            assignChars(text.m_chars, text.m_length);
        return *this;
    }
    appendChars(text.cStr(), text.m_chars ? text.m_length : 0);
    return *this;
}

String8& String8::operator+=(char c) {
    // The 0 byte would end the text early: nothing to append.
    if (c == 0)
        return *this;
    appendChars(&c, 1);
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

void String8::toLower() {
    for (u32 i = 0; i < m_length; ++i)
        if (m_chars[i] >= 0x41 && m_chars[i] <= 0x5A)
            m_chars[i] = char(m_chars[i] + 0x20);
}

void String8::replace(char from, char to) {
    for (u32 i = 0; i < m_length; ++i)
        if (m_chars[i] == from)
            m_chars[i] = to;
}

String8 String8::substr(u32 index, u32 count) const {
    String8 result;
    if (count && u64(index) + count <= m_length)
        result.assignChars(m_chars + index, count);
    return result;
}

// --- search ---

const char* String8::strstr(const char* pattern, bool fromEnd, i32* index) const {
    if (index)
        *index = -1;
    if (!pattern || !m_chars)
        return nullptr;
    const u32 n = u32(std::strlen(pattern));
    if (n > m_length)
        return nullptr;
    if (fromEnd) {
        for (u32 i = m_length - n + 1; i-- > 0;) {
            if (std::memcmp(m_chars + i, pattern, n) == 0) {
                if (index)
                    *index = i32(i);
                return m_chars + i;
            }
        }
        return nullptr;
    }
    for (u32 i = 0; i + n <= m_length; ++i) {
        if (std::memcmp(m_chars + i, pattern, n) == 0) {
            if (index)
                *index = i32(i);
            return m_chars + i;
        }
    }
    return nullptr;
}

i32 String8::rfind(char c) const {
    for (u32 i = m_length; i-- > 0;)
        if (m_chars[i] == c)
            return i32(i);
    return -1;
}

// --- numbers ---

i64 String8::atoi64() const {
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

f32 String8::atof32() const { return f32(std::atof(cStr())); }

// --- serialisation ---

void String8::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        static_cast<const String8*>(this)->serialize(archive);
        return;
    }
    const u32 n = archive.readU32();
    if (archive.isFailed()) {
        release();
        return;
    }
    if (n == 0) {
        clear();
        return;
    }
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
    releaseOld(old, oldWord);
    archive.readBlock(m_chars, n);
    m_chars[n] = 0;
    m_length = n;
}

void String8::serialize(ArchiveMemory& archive) const {
    if (archive.isReading())
        return;
    const u32 n = m_chars ? m_length : 0;
    archive.writeU32(n);
    archive.writeBlock(m_chars, n);
}

// --- reserves ---

void String8::createThreadsData() {
    if (!m_staticThreadData)
        m_staticThreadData = TextReserveSet::create(true, MemoryId::mId_String8);
}

void String8::deleteThreadsData() {
    TextReserveSet::destroy(m_staticThreadData);
    m_staticThreadData = nullptr;
}

void String8::updateThreadsData() {
    if (m_staticThreadData)
        m_staticThreadData->flushCallingThread();
}

u32 String8::getFreeSlotCount(u32 thread) { return TextReserveSet::freeCount(m_staticThreadData, thread); }

u32 String8::getPendingSlotCount(u32 thread) { return TextReserveSet::pendingCount(m_staticThreadData, thread); }

} // namespace ZOK
