#pragma once
// 32-bit identifier of a text. The engine keeps names (class CRCs, animation,
// sound, input and bone names, configuration and map keys, path ids) as these
// ids; cooked data holds only the values, so the hash is fixed bit for bit:
// lookup2 over the bytes, a-z folded to A-Z, each byte taken as signed.
#include <string_view>

#include "core/types.h"

namespace ZOK {

class String;
class String8;
class ArchiveMemory;

// Folded lookup2 of exactly `length` bytes (0 bytes give 0xBD49D10D).
u32 StringID_hashBytes(void const* bytes, u32 length);
// The same over the low byte of each 16-bit unit, `count` units long.
u32 StringID_hashUnits(u16 const* units, u32 count);

// Hash of the text up to its terminating zero; the text must not be null.
// Unlike the StringID constructors, the empty text is not mapped to the
// invalid id: it gives 0xBD49D10D.
u32 StrToCRC(char const* text);
// Hash of exactly `length` bytes.
u32 StrToCRC(unsigned char const* bytes, u32 length);

class StringID {
public:
    typedef u32 StringIdValueType;
    static constexpr u32 InvalidId = 0xFFFFFFFFu;
    static StringID const Invalid;

    constexpr StringID() : m_id(InvalidId) {}
    constexpr StringID(u32 id) : m_id(id) {}
    // Null or empty text: the invalid id.
    StringID(char const* text);
    StringID(char const* text, u32 length);
    StringID(std::string_view text);
    StringID(String8 const& text);
    // Low byte of each unit, over the unit count.
    StringID(String const& text);
    StringID(u16 const* units, u32 count);

    constexpr u32 getId() const { return m_id; }
    constexpr void setId(u32 id) { m_id = id; }
    constexpr bool isValid() const { return m_id != InvalidId; }
    void invalidate() { m_id = InvalidId; }

    // Raw 4-byte value at the archive cursor (big-endian on the data side).
    void serialize(ArchiveMemory& archive);

    // Ids carry no text: always the empty text.
    char const* getDebugString() const;

    constexpr bool operator==(StringID other) const { return m_id == other.m_id; }
    constexpr bool operator!=(StringID other) const { return m_id != other.m_id; }
    constexpr bool operator==(u32 id) const { return m_id == id; }
    constexpr bool operator!=(u32 id) const { return m_id != id; }
    constexpr bool operator<(StringID other) const { return m_id < other.m_id; }
    constexpr bool operator>(StringID other) const { return m_id > other.m_id; }
    constexpr bool operator<=(StringID other) const { return m_id <= other.m_id; }
    constexpr bool operator>=(StringID other) const { return m_id >= other.m_id; }

private:
    u32 m_id;
};

} // namespace ZOK
