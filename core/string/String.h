#pragma once
// Text of 16-bit units (UTF-16 code units). A short text on a thread's stack
// takes a 256-byte slot of that thread's reserve (127 units and the
// terminator); other texts use the heap. A slot released by another thread
// returns to its owner at the owner's next updateThreadsData.
//
// Units are u16; every entry point that takes a 16-bit text also takes
// char16_t texts (u"..." literals). A buffer always ends with a 0 unit.
#include <cstdarg>

#include "core/string/TextStorage.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class String8;
class TextReserveSet;
class TextThreadReserve;

class String : private TextStorage<String, u16> {
public:
    enum : u32 {
        SlotBytes = 256,
        SlotUnits = 127,           // units a reserve slot holds
        NoSlot = 0xFFFFFF,         // slot index of a heap or absent buffer
        NewSlotWord = 0xFFFFFF00u, // slot word of a new text
        FormatUnits = 255          // longest setTextFormat output
    };

    // --- construction and assignment ---
    String();
    String(const String& other);
    String(const u16* text);
    String(const u16char* text);
    String(const char* text);
    String(const String8& text);
    // The first count units of other. A count beyond other's length is
    // refused: the text is empty.
    String(const String& other, u32 count);
    ~String();

    String& operator=(const String& other);
    String& operator=(const u16* text) {
        setText(text);
        return *this;
    }
    String& operator=(const u16char* text) {
        setText(text);
        return *this;
    }
    String& operator=(const char* text) {
        setText(text);
        return *this;
    }

    // Up to the terminator; a null or empty source leaves an existing buffer
    // holding the empty text.
    void setText(const u16* text);
    void setText(const u16char* text) { setText(reinterpret_cast<const u16*>(text)); }
    // Exactly count units (the source need not be terminated).
    void setText(const u16* units, u32 count);
    // An empty source frees the buffer.
    void setText(const String& text);
    // Empties the text; an empty source frees the buffer; each byte is
    // widened without sign (0xE9 gives 0x00E9).
    void setText(const char* text);
    void setText(const String8& text);
    // Decodes UTF-8 (invalid bytes become U+FFFD, code points above 0xFFFF
    // become surrogate pairs). False, and the empty text, when bytes is null.
    bool setTextFromUtf8(const char* bytes, u32 byteCount);
    // printf rules (with "%ls" for 16-bit texts, see TextFormat.h); at most
    // 255 units, longer output is cut.
    void setTextFormat(const char* format, ...);
    void setTextFormatV(const char* format, va_list args);

    // Frees the buffer: back to the state of a new text.
    void clear();
    // Empty text, buffer kept.
    void clearContent();
    void truncate(u32 n);

    // --- access ---
    const u16* cStr() const { return m_data ? m_data : internalEmptyString; }
    const u16char* cStr16() const { return reinterpret_cast<const u16char*>(cStr()); }
    bool isEmpty() const { return !m_data || m_data[0] == 0; }
    u32 getLen() const { return m_length; }
    u32 getCapacity() const { return m_capacity; }
    u16 operator[](u32 i) const { return cStr()[i]; }
    void updateLength();
    static u32 getStringLength(const u16* text);
    static u32 getStringLength(const u16char* text) { return getStringLength(reinterpret_cast<const u16*>(text)); }
    static u32 getStringLength(const char* text);

    // Reserve state (tests and diagnostics).
    bool isInSlot() const { return (m_slotWord >> 8) != NoSlot; }
    u32 getSlotIndex() const { return m_slotWord >> 8; }
    u32 getSlotOwner() const { return m_slotWord & 0xFF; }
    // While set, the text never takes a reserve slot.
    void setReserveExclusion(bool exclude) { m_reserveExclusion = exclude ? 1 : 0; }

    // --- comparison ---
    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    // False when this text has no buffer, even when both are empty.
    bool equals(const String& other, bool ignoreCase) const;
    // Each byte taken as a signed 8-bit number; null gives false.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator<(const String& other) const;

    // --- building ---
    String& operator+=(const String& text);
    // Into a text with a buffer each byte is widened with sign (0xE9 gives
    // 0xFFE9); a text without buffer is set with setText (without sign).
    String& operator+=(const char* text);
    String& operator+=(const u16* text);
    String& operator+=(const u16char* text) { return *this += reinterpret_cast<const u16*>(text); }
    String& operator+=(u16char unit);
    String operator+(const String& text) const;
    String operator+(const char* text) const;

    void toLower();
    void replace(char from, char to);
    // Every occurrence of from, left to right without overlap, becomes to.
    // An empty from is refused (false, text unchanged).
    bool replace(const String& from, const String& to);
    String substr(u32 index, u32 count) const;

    // --- search ---
    // First (or last) unit equal to the sign-extended byte c; null and -1
    // when none. A forward search for 0 finds the terminator.
    const u16* strstr(char c, bool fromEnd = false, i32* index = nullptr) const;
    // Forward: from startIndex, the first match; the index written counts
    // from startIndex. Backward (startIndex ignored): the last match, index
    // from the beginning.
    const u16* strstr(const u16* pattern, bool fromEnd = false, i32* index = nullptr, u32 startIndex = 0) const;
    const u16* strstr(const u16char* pattern, bool fromEnd = false, i32* index = nullptr, u32 startIndex = 0) const {
        return strstr(reinterpret_cast<const u16*>(pattern), fromEnd, index, startIndex);
    }
    i32 rfind(u16char unit) const;

    // --- numbers ---
    i64 atoi64() const;
    i32 atoi32() const { return i32(u32(u64(atoi64()))); }
    u64 atoui64() const;
    u32 atoui32() const { return u32(atoui64()); }
    f32 atof32() const;

    // --- 8-bit copies ---
    // New buffer (category 1, free with Memory::free): low byte of each unit.
    // Null when the allocation failed.
    char* getCharCopy() const;
    // Low bytes and terminator; cut to size - 1 characters. A size of 0 or a
    // null buffer is refused (false, nothing written).
    bool charCopyToBuffer(char* buffer, u32 size) const;

    // --- UTF-8 ---
    // Encodes every unit into buffer, or into a new buffer of the exact size
    // (category 2, free with Memory::free) when buffer is null. A given buffer
    // must hold getUtf8Length() + 1 bytes. Writes the byte length to *length.
    char* convertStringClasstoUtf8Str(u32* length, char* buffer) const;
    // As above into a buffer of bufferSize bytes; the output is cut at a
    // whole character. Null (nothing written) when bufferSize is 0.
    char* convertStringClasstoUtf8Str(u32* length, char* buffer, u32 bufferSize) const;
    u32 getUtf8Length() const;
    static u32 getUnicodeLength(u32 codePoint);
    static void convertUnicodeChartoUtf8(char* buffer, u32 codePoint);
    static u32 convertUtf8toUnicodeChar(const char* bytes, u32 count);

    // --- serialisation ---
    // u32 length, then the units big-endian. A read that fails leaves the
    // text empty.
    void serialize(ArchiveMemory& archive);
    void serialize(ArchiveMemory& archive) const;

    // --- reserves ---
    static void createThreadsData();
    static void deleteThreadsData();
    static void updateThreadsData();
    // Free and pending slot counts of a thread's reserve (0 without reserves).
    static u32 getFreeSlotCount(u32 thread);
    static u32 getPendingSlotCount(u32 thread);
    typedef TextThreadReserve Thread_DataReserve;

    static String emptyString;
    static const u16 internalEmptyString[1];
    static TextReserveSet* m_staticThreadData;

private:
    friend class TextStorage<String, u16>;
    bool mayTakeSlot() const { return m_reserveExclusion == 0; }

    u32 m_reserveExclusion;
};

} // namespace ZOK
