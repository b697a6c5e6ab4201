/*
 * Converts between code points, UTF-8 bytes and UTF-16 units. For encoding, utf8EncodedLength
 * rejects surrogates and values above 0x10FFFF, and utf8Encode switches on its answer. For
 * decoding, utf8DecodeUnits checks the lead, the length and the continuation bytes before
 * utf8DecodeSequence joins the bits, then checks the resulting value.
 */
#include "core/string/Utf8.h"

namespace ZOK {

u32 utf8EncodedLength(u32 cp) {
    if (cp <= 0x7F)
        return 1;
    if (cp <= 0x7FF)
        return 2;
    if (cp <= 0xD7FF)
        return 3;
    if (cp <= 0xDFFF)
        return 0;
    if (cp <= 0xFFFF)
        return 3;
    if (cp <= 0x10FFFF)
        return 4;
    return 0;
}

u32 utf8Encode(char* out, u32 cp) {
    switch (utf8EncodedLength(cp)) {
    case 1:
        out[0] = char(cp);
        return 1;
    case 2:
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    // 0x20AC becomes E2 82 AC.
    case 3:
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    case 4:
        out[0] = char(0xF0 | (cp >> 18));
        out[1] = char(0x80 | ((cp >> 12) & 0x3F));
        out[2] = char(0x80 | ((cp >> 6) & 0x3F));
        out[3] = char(0x80 | (cp & 0x3F));
        return 4;
    default:
        return 0;
    }
}

u32 utf8DecodeSequence(const char* bytes, u32 count) {
    const u8* b = reinterpret_cast<const u8*>(bytes);
    switch (count) {
    case 1:
        return b[0];
    case 2:
        return (u32(b[0] & 0x1F) << 6) | (b[1] & 0x3F);
    case 3:
        return (u32(b[0] & 0x0F) << 12) | (u32(b[1] & 0x3F) << 6) | (b[2] & 0x3F);
    case 4:
        return (u32(b[0] & 0x07) << 18) | (u32(b[1] & 0x3F) << 12) | (u32(b[2] & 0x3F) << 6) | (b[3] & 0x3F);
    default:
        return 0;
    }
}

// A null out gives a counting pass. No sequence yields more units than it has bytes, so byteCount
// units are always enough; no terminator is written.
u32 utf8DecodeUnits(const char* bytes, u32 byteCount, u16* out) {
    const u8* b = reinterpret_cast<const u8*>(bytes);
    u32 units = 0;
    u32 i = 0;
    while (i < byteCount && b[i]) {
        const u8 lead = b[i];
        u32 need = 0;
        // Stays U+FFFD for stray continuation bytes and for leads C0, C1 and F5 to FF, which match
        // no range below.
        u32 cp = 0xFFFD;
        u32 min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            min = 0x10000;
        }
        // A rejected sequence advances one byte only, so E2 82 41 gives U+FFFD, U+FFFD, 'A'.
        u32 used = 1;
        if (need) {
            bool ok = u64(i) + need + 1 <= byteCount;
            for (u32 k = 1; ok && k <= need; ++k)
                ok = (b[i + k] & 0xC0) == 0x80;
            if (ok) {
                const u32 v = utf8DecodeSequence(bytes + i, need + 1);
                // min catches overlong forms: E0 80 80 decodes to 0, below 0x800.
                if (v >= min && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
                    cp = v;
                    used = need + 1;
                }
            }
        }
        if (cp > 0xFFFF) {
            if (out) {
                // 0x1F600 leaves v = 0xF600, giving D83D DE00.
                const u32 v = cp - 0x10000;
                out[units] = u16(0xD800 | (v >> 10));
                out[units + 1] = u16(0xDC00 | (v & 0x3FF));
            }
            units += 2;
        } else {
            if (out)
                out[units] = u16(cp);
            ++units;
        }
        i += used;
    }
    return units;
}

} // namespace ZOK
