/*
 * Copies a 16-bit text into owned 8-bit buffers, which are replaced by each setData and freed by
 * the destructor.
 */
#include "core/string/StringConverter.h"

#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

// Both pointers must be null before setData, which starts by releasing them.
StringConverter::StringConverter() : m_utf8(nullptr), m_char(nullptr) {}

StringConverter::StringConverter(const String& text) : StringConverter() { setData(text, false); }

StringConverter::StringConverter(const u16* text) : StringConverter() { setData(text, false); }

StringConverter::StringConverter(const u16char* text) : StringConverter() {
    setData(reinterpret_cast<const u16*>(text), false);
}

StringConverter::~StringConverter() { release(); }

void StringConverter::release() {
    if (m_utf8)
        Memory::free(m_utf8);
    if (m_char)
        Memory::free(m_char);
    // Nulling prevents a second free by the next setData or the destructor.
    m_utf8 = nullptr;
    m_char = nullptr;
}

void StringConverter::setData(const String& text, bool utf8) {
    release();
    const u16* units = text.cStr();
    const u32 n = String::getStringLength(units);
    // The 64-bit sum keeps n + 1 from wrapping. If the allocation fails, m_char stays null and
    // getChar() gives the empty text.
    m_char = static_cast<char*>(Memory::mallocCategory(u64(n) + 1, MemoryId::mId_Default));
    if (m_char) {
        for (u32 i = 0; i < n; ++i)
            m_char[i] = char(u8(units[i]));
        m_char[n] = 0;
    }
    // Made from the full 16-bit text, not from the cut bytes.
    if (utf8)
        m_utf8 = text.convertStringClasstoUtf8Str(nullptr, nullptr);
}

void StringConverter::setData(const u16* text, bool utf8) {
    if (utf8) {
        // The UTF-8 conversion is a String method, so raw units need a temporary String.
        String copy(text);
        setData(copy, true);
        return;
    }
    release();
    const u32 n = String::getStringLength(text);
    m_char = static_cast<char*>(Memory::mallocCategory(u64(n) + 1, MemoryId::mId_Default));
    if (m_char) {
        for (u32 i = 0; i < n; ++i)
            m_char[i] = char(u8(text[i]));
        m_char[n] = 0;
    }
}

} // namespace ZOK
