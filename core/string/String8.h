#pragma once
// Text of 8-bit characters: file names, paths, configuration and font text,
// object path texts, everything handed to system calls. Storage as String:
// a short text on a thread's stack takes a 256-byte slot of that thread's
// 8-bit reserve (255 characters and the terminator), other texts the heap.
#include <cstdarg>

#include "core/string/TextStorage.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;
class TextReserveSet;
class TextThreadReserve;

class String8 : private TextStorage<String8, char> {
public:
    enum : u32 {
        SlotBytes = 256,
        SlotChars = 255, // characters a reserve slot holds
        NoSlot = 0xFFFFFF,
        NewSlotWord = 0xFFFFFF00u,
        FormatChars = 255 // longest setTextFormat output
    };

    // --- construction and assignment ---
    String8();
    // Null or empty: the empty text without buffer.
    String8(const char* text);
    String8(const String8& other);
    String8(const u16* text);
    String8(const u16char* text);
    ~String8();

    // An empty source leaves the target's buffer holding the empty text.
    String8& operator=(const String8& other);
    String8& operator=(const char* text) {
        setText(text);
        return *this;
    }

    // An empty or null source leaves the buffer (when any) holding the
    // empty text.
    void setText(const char* text);
    // Exactly count bytes (the source need not be terminated).
    void setText(const char* text, u32 count);
    // Empties the text; otherwise the low byte of each unit.
    void setText(const u16* text);
    void setText(const u16char* text) { setText(reinterpret_cast<const u16*>(text)); }
    // printf rules ("%ls" takes a 16-bit text, cut to low bytes); at most
    // 255 characters, longer output is cut.
    void setTextFormat(const char* format, ...);
    void setTextFormatV(const char* format, va_list args);

    // Empty text, buffer kept (unlike String::clear).
    void clear();
    // Frees the buffer: back to the state of a new text.
    void release();
    void truncate(u32 n);
    void trimStart();
    void trimEnd();

    // --- access ---
    const char* cStr() const { return m_data ? m_data : internalEmptyString; }
    bool isEmpty() const { return !m_data || m_data[0] == 0; }
    u32 getLen() const { return m_length; }
    u32 getCapacity() const { return m_capacity; }
    char operator[](u32 i) const { return cStr()[i]; }
    void updateLength();

    bool isInSlot() const { return (m_slotWord >> 8) != NoSlot; }
    u32 getSlotIndex() const { return m_slotWord >> 8; }
    u32 getSlotOwner() const { return m_slotWord & 0xFF; }

    // --- comparison ---
    bool operator==(const String8& other) const;
    bool operator!=(const String8& other) const { return !(*this == other); }
    // False when this text has no buffer or the lengths differ.
    bool equals(const String8& other, bool ignoreCase) const;
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    // Bytes compared as signed numbers: 0x80-0xFF sort before ASCII.
    bool operator<(const String8& other) const;

    // --- building ---
    String8& operator+=(const char* text);
    String8& operator+=(const String8& text);
    String8& operator+=(char c);
    String8 operator+(const String8& text) const;
    String8 operator+(const char* text) const;

    void toLower();
    void replace(char from, char to);
    String8 substr(u32 index, u32 count) const;

    // --- search ---
    // Forward: the first match; backward: the last; index from the start.
    const char* strstr(const char* pattern, bool fromEnd = false, i32* index = nullptr) const;
    i32 rfind(char c) const;

    // --- numbers ---
    i64 atoi64() const;
    i32 atoi32() const { return i32(u32(u64(atoi64()))); }
    f32 atof32() const;

    // --- serialisation ---
    // u32 length, then the bytes. A read that fails leaves the text empty.
    void serialize(ArchiveMemory& archive);
    void serialize(ArchiveMemory& archive) const;

    // --- reserves ---
    static void createThreadsData();
    static void deleteThreadsData();
    static void updateThreadsData();
    static u32 getFreeSlotCount(u32 thread);
    static u32 getPendingSlotCount(u32 thread);
    typedef TextThreadReserve Thread_DataReserve;

    static String8 emptyString;
    static const char internalEmptyString[1];
    static TextReserveSet* m_staticThreadData;

private:
    friend class TextStorage<String8, char>;
    bool mayTakeSlot() const { return true; }
};

} // namespace ZOK
