/*
 * Computes a CRC-32 one byte at a time from a 256-entry table; update is the bare loop, and
 * compute adds the initial value and the final complement.
 */
#include "core/serialize/Crc32.h"

namespace ZOK {
namespace CRC {

namespace {

struct Table {
    u32 entries[256];
};

constexpr Table makeTable() {
    Table t{};
    for (u32 i = 0; i < 256; ++i) {
        u32 c = i << 24;
        // For i = 1, seven shifts take 0x01000000 to 0x80000000; the eighth drops that bit and
        // leaves 0x04C11DB7.
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
        t.entries[i] = c;
    }
    return t;
}

constexpr Table CrcTable = makeTable();
static_assert(CrcTable.entries[1] == 0x04C11DB7u, "CRC-32 table");

} // namespace

// Constant-initialised copy of the table (no start-up code runs for it).
u32 crc32_table[256] = {
#define E(i) CrcTable.entries[i]
#define R8(i) E(i), E(i + 1), E(i + 2), E(i + 3), E(i + 4), E(i + 5), E(i + 6), E(i + 7)
#define R64(i) R8(i), R8(i + 8), R8(i + 16), R8(i + 24), R8(i + 32), R8(i + 40), R8(i + 48), R8(i + 56)
    R64(0), R64(64), R64(128), R64(192)
#undef R64
#undef R8
#undef E
};

u32 update(u32 crc, const u8* data, u32 n) {
    for (u32 i = 0; i < n; ++i)
        crc = (crc << 8) ^ crc32_table[(crc >> 24) ^ data[i]];
    return crc;
}

u32 compute(const u8* data, u32 n) {
    // A null pointer gives 0 whatever n is, the same result as empty input.
    if (!data || n == 0)
        return 0;
    return ~update(0xFFFFFFFFu, data, n);
}

} // namespace CRC
} // namespace ZOK
