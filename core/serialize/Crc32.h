#pragma once
// CRC-32 over bytes, most-significant bit first: polynomial 0x04C11DB7,
// initial value 0xFFFFFFFF, no reflection, final complement (the variant
// known as CRC-32/BZIP2). The table is shared by every CRC-32 user.
#include "core/types.h"

namespace ZOK {
namespace CRC {

// Entry i: i << 24 shifted left eight times, each shift followed by an
// exclusive-or with the polynomial when the bit shifted out was 1. Filled at
// compile time, so it is ready before any caller.
extern u32 crc32_table[256];

// CRC of n bytes; 0 bytes give 0.
u32 compute(const u8* data, u32 n);
// The running form: start with 0xFFFFFFFF, feed any number of runs, and
// complement at the end.
u32 update(u32 crc, const u8* data, u32 n);

} // namespace CRC
} // namespace ZOK
