#pragma once
// Temporary 8-bit view of a 16-bit text, for system calls, file names and
// number parsing: each unit cut to its low byte. On request it also holds
// the text's UTF-8 form. Both buffers are owned.
#include "core/types.h"

namespace ZOK {

class String;

class StringConverter {
public:
    StringConverter();
    explicit StringConverter(const String& text);
    explicit StringConverter(const u16* text);
    explicit StringConverter(const u16char* text);
    ~StringConverter();

    StringConverter(const StringConverter&) = delete;
    StringConverter& operator=(const StringConverter&) = delete;

    // Frees both buffers, then makes the 8-bit one (up to the first 0 unit)
    // and, with utf8, the UTF-8 one.
    void setData(const String& text, bool utf8 = false);
    void setData(const u16* text, bool utf8 = false);

    // Never null: the empty text when there is no buffer.
    const char* getChar() const { return m_char ? m_char : ""; }
    // The UTF-8 form, or the empty text when not asked for.
    const char* getUtf8() const { return m_utf8 ? m_utf8 : ""; }
    bool hasUtf8() const { return m_utf8 != nullptr; }

private:
    void release();

    char* m_utf8;
    char* m_char;
};

} // namespace ZOK
