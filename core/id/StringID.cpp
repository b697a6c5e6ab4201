#include "core/id/StringID.h"

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/id/Lookup2Mix.h"
#include "core/string/String.h"
#include "core/string/String8.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word loads below assume a little-endian host");

namespace ZOK {

StringID const StringID::Invalid(StringID::InvalidId);

namespace {

constexpr u32 Golden = 0x9E3779B9u;

inline u32 load32(u8 const* p) {
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// Four bytes at once: every byte from 'a' to 'z' loses 0x20, nothing else
// changes (bytes above 0x7F are never letters).
inline u32 foldWord(u32 w) {
    u32 const t = w | 0x80808080u;
    u32 const atLeastA = t - 0x61616161u; // high bit: (b & 0x7F) >= 'a'
    u32 const aboveZ = t - 0x7B7B7B7Bu;   // high bit: (b & 0x7F) >  'z'
    u32 const lower = atLeastA & ~aboveZ & ~w & 0x80808080u;
    return w - (lower >> 2);
}

// k0 + (k1 << 8) + (k2 << 16) + (k3 << 24) with each k a sign-extended byte:
// a negative byte lowers the sum by 1 << (8i + 8); for the top byte that
// carry leaves the 32 bits.
inline u32 signedWord(u32 w) { return w - ((w & 0x00808080u) << 1); }

inline u32 blockWord(u8 const* p) { return signedWord(foldWord(load32(p))); }

constexpr void mix(u32& a, u32& b, u32& c) { lookup2Mix(a, b, c); }

inline u64 load64(u8 const* p) {
    u64 v;
    std::memcpy(&v, p, 8);
    return v;
}

// The last round: the length goes into c, then the three words of the
// zero-padded tail block; the third word goes in shifted by 8, as the low
// byte of c carries the length.
inline u32 finishWords(u32 a, u32 b, u32 c, u64 lo, u32 hi, u32 length) {
    c += length;
    a += signedWord(foldWord(static_cast<u32>(lo)));
    b += signedWord(foldWord(static_cast<u32>(lo >> 32)));
    c += signedWord(foldWord(hi)) << 8;
    mix(a, b, c);
    return c;
}

// The remaining 0..11 bytes of a text as the tail block's words, read with
// loads that stay inside the text (overlapping where they must).
inline u32 finish(u32 a, u32 b, u32 c, u8 const* tail, u32 remaining, u32 length) {
    u64 lo = 0;
    u32 hi = 0;
    if (remaining >= 8) {
        lo = load64(tail);
        hi = static_cast<u32>(u64(load32(tail + remaining - 4)) >> (8 * (12 - remaining)));
    } else if (remaining >= 4) {
        lo = load32(tail) | ((u64(load32(tail + remaining - 4)) >> (8 * (8 - remaining))) << 32);
    } else if (remaining > 0) {
        u32 const mid = remaining >> 1;
        lo = u64(tail[0]) | (u64(tail[mid]) << (8 * mid)) | (u64(tail[remaining - 1]) << (8 * (remaining - 1)));
    }
    return finishWords(a, b, c, lo, hi, length);
}

// The same tail when it is already in a zero-padded block.
inline u32 finishBlock(u32 a, u32 b, u32 c, u8 const* block, u32 length) {
    return finishWords(a, b, c, load64(block), load32(block + 8), length);
}

inline u32 hashBytes(u8 const* k, u32 length) {
    u32 a = Golden, b = Golden, c = 0;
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
    u32 a = Golden, b = Golden, c = 0;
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
    for (u32 i = 0; i < 12; ++i)
        block[i] = i < n ? static_cast<u8>(k[i]) : 0;
    return finishBlock(a, b, c, block, count);
}

} // namespace

u32 StringID_hashBytes(void const* bytes, u32 length) { return hashBytes(static_cast<u8 const*>(bytes), length); }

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
