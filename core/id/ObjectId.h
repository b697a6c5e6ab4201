#pragma once
// Persistent 64-bit identifier of an object: two words, high word first. Ids
// compare and order as one unsigned 64-bit number. Both words all ones is the
// invalid id.
#include "core/types.h"

namespace ZOK {

class ObjectId {
public:
    enum : u32 { InvalidWord = 0xFFFFFFFFu };

    constexpr ObjectId() : m_high(InvalidWord), m_low(InvalidWord) {}
    constexpr ObjectId(u32 high, u32 low) : m_high(high), m_low(low) {}
    constexpr explicit ObjectId(u64 value) : m_high(u32(value >> 32)), m_low(u32(value)) {}

    constexpr bool isValid() const { return !(m_high == InvalidWord && m_low == InvalidWord); }
    constexpr void invalidate() {
        m_high = InvalidWord;
        m_low = InvalidWord;
    }

    constexpr u32 getHigh() const { return m_high; }
    constexpr u32 getLow() const { return m_low; }
    constexpr u64 getValue() const { return (u64(m_high) << 32) | m_low; }

    constexpr bool operator==(ObjectId const& o) const { return m_high == o.m_high && m_low == o.m_low; }
    constexpr bool operator!=(ObjectId const& o) const { return !(*this == o); }
    constexpr bool operator<(ObjectId const& o) const {
        return m_high < o.m_high || (m_high == o.m_high && m_low < o.m_low);
    }
    constexpr bool operator>(ObjectId const& o) const { return o < *this; }
    constexpr bool operator<=(ObjectId const& o) const { return !(o < *this); }
    constexpr bool operator>=(ObjectId const& o) const { return !(*this < o); }

    static const ObjectId Invalid;

    u32 m_high;
    u32 m_low;
};

} // namespace ZOK
