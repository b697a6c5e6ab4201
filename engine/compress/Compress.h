#pragma once
// Whole-buffer zlib compression (RFC 1950 streams). zlib's own allocations go
// to the engine allocator (memory category 9). Failures answer 0.
#include "core/types.h"

namespace ZOK {

class Compress {
public:
    // Output size to reserve for compressing `size` bytes:
    // 1 + (1.1 * size + 12), in single precision, truncated.
    static u32 computeSizeRequired(u32 size);
    // Compressed bytes written to dst (default level), 0 on failure (dst too
    // small, no memory).
    static u32 compressBuffer(u8* dst, u32 dstSize, u8 const* src, u32 srcSize);
    // Bytes produced, 0 on failure (dst too small, corrupt or cut stream).
    static u32 uncompressBuffer(u8* dst, u32 dstSize, u8 const* src, u32 srcSize);
};

// zlib's allocation pair: count * size bytes from the engine allocator
// (not cleared; null on overflow or no memory), and its release (null
// ignored).
void* EXTcalloc(void* opaque, unsigned items, unsigned size);
void EXTfree(void* opaque, void* block);

} // namespace ZOK
