#include "core/id/StringID.h"

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/id/Lookup2Mix.h"
#include "core/string/String.h"
#include "core/string/String8.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the word loads below assume a little-endian host");

namespace ZOK {

StringID const StringID::Invalid(StringID::InvalidId);

namespace {

constexpr u32 kGolden = 0x9E3779B9u;

inline u32 load32(u8 const* p) {
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// Four bytes at once: every byte from 'a' to 'z' loses 0x20, nothing else
// changes (bytes above 0x7F are never letters).
inline u32 foldWord(u32 w) {
    u32 const t = w | 0x80808080u;
    u32 const atLeastA = t - 0x61616161u;      // high bit: (b & 0x7F) >= 'a'
    u32 const aboveZ = t - 0x7B7B7B7Bu;        // high bit: (b & 0x7F) >  'z'
    u32 const lower = atLeastA & ~aboveZ & ~w & 0x80808080u;
    return w - (lower >> 2);
}

// k0 + (k1 << 8) + (k2 << 16) + (k3 << 24) with each k a sign-extended byte:
// a negative byte lowers the sum by 1 << (8i + 8); for the top byte that
// carry leaves the 32 bits.
inline u32 signedWord(u32 w) { return w - ((w & 0x00808080u) << 1); }

inline u32 blockWord(u8 const* p) { return signedWord(foldWord(load32(p))); }

constexpr void mix(u32& a, u32& b, u32& c) { lookup2Mix(a, b, c); }

// The remaining 0..11 bytes, zero-padded to a block. The third word goes in
// shifted by 8: the low byte of c carries the length.
inline u32 finish(u32 a, u32 b, u32 c, u8 const* tail, u32 remaining, u32 length) {
    u8 block[12] = {0};
    if (remaining)
        std::memcpy(block, tail, remaining);
    c += length;
    a += blockWord(block);
    b += blockWord(block + 4);
    c += blockWord(block + 8) << 8;
    mix(a, b, c);
    return c;
}

inline u32 hashBytes(u8 const* k, u32 length) {
    u32 a = kGolden, b = kGolden, c = 0;
    u32 n = length;
    while (n >= 12) {
        a += blockWord(k);
        b += blockWord(k + 4);
        c += blockWord(k + 8);
        mix(a, b, c);
        k += 12;
        n -= 12;
    }
    return finish(a, b, c, k, n, length);
}

inline void lowBytes(u8* out, u16 const* units, u32 count) {
    for (u32 i = 0; i < count; ++i)
        out[i] = static_cast<u8>(units[i]);
}

inline u32 hashUnits(u16 const* k, u32 count) {
    u32 a = kGolden, b = kGolden, c = 0;
    u32 n = count;
    u8 block[12];
    while (n >= 12) {
        lowBytes(block, k, 12);
        a += blockWord(block);
        b += blockWord(block + 4);
        c += blockWord(block + 8);
        mix(a, b, c);
        k += 12;
        n -= 12;
    }
    lowBytes(block, k, n);
    return finish(a, b, c, block, n, count);
}

} // namespace

u32 StringID_hashBytes(void const* bytes, u32 length) {
    return hashBytes(static_cast<u8 const*>(bytes), length);
}

u32 StringID_hashUnits(u16 const* units, u32 count) { return hashUnits(units, count); }

u32 StrToCRC(char const* text) {
    return hashBytes(reinterpret_cast<u8 const*>(text), static_cast<u32>(std::strlen(text)));
}

u32 StrToCRC(unsigned char const* bytes, u32 length) { return hashBytes(bytes, length); }

StringID::StringID(char const* text) : m_id(InvalidId) {
    if (text && text[0])
        m_id = hashBytes(reinterpret_cast<u8 const*>(text), static_cast<u32>(std::strlen(text)));
}

StringID::StringID(char const* text, u32 length) : m_id(InvalidId) {
    if (text && length)
        m_id = hashBytes(reinterpret_cast<u8 const*>(text), length);
}

StringID::StringID(std::string_view text) : m_id(InvalidId) {
    if (!text.empty())
        m_id = hashBytes(reinterpret_cast<u8 const*>(text.data()), static_cast<u32>(text.size()));
}

StringID::StringID(u16 const* units, u32 count) : m_id(InvalidId) {
    if (units && count)
        m_id = hashUnits(units, count);
}

StringID::StringID(String8 const& text) : m_id(InvalidId) {
    if (text.getLen())
        m_id = hashBytes(reinterpret_cast<u8 const*>(text.cStr()), text.getLen());
}

StringID::StringID(String const& text) : m_id(InvalidId) {
    if (text.getLen())
        m_id = hashUnits(text.cStr(), text.getLen());
}

void StringID::serialize(ArchiveMemory& archive) { archive.serialize(m_id); }

char const* StringID::getDebugString() const { return ""; }

} // namespace ZOK
