/*
 * Runs zlib in one call per buffer, on a stream whose memory hooks lead to the engine allocator.
 * Both directions fill the stream with prepare, initialise it, process everything with Z_FINISH
 * and end it, which frees zlib's state on success and failure alike.
 */
#include "engine/compress/Compress.h"

#include <zlib.h>

#include "core/memory/Memory.h"

namespace ZOK {

void* EXTcalloc(void*, unsigned items, unsigned size) {
    // Multiplied in 64 bits so that overflow shows: 65536 * 65536 would wrap to 0 in 32 bits, but
    // here exceeds the limit and is refused.
    u64 const bytes = u64(items) * u64(size);
    if (bytes == 0 || bytes > 0xFFFFFFFFull)
        return nullptr;
    return Memory::mallocCategory(static_cast<unsigned long>(bytes), MemoryId::mId_Utility);
}

void EXTfree(void*, void* block) {
    if (block)
        Memory::free(block);
}

namespace {

voidpf zAlloc(voidpf opaque, uInt items, uInt size) { return EXTcalloc(opaque, items, size); }
void zFree(voidpf opaque, voidpf block) { EXTfree(opaque, block); }

// Has to run before deflateInit or inflateInit, which already allocate through zalloc.
void prepare(z_stream& stream, u8* dst, u32 dstSize, u8 const* src, u32 srcSize) {
    stream.next_in = const_cast<Bytef*>(src);
    stream.avail_in = srcSize;
    stream.next_out = dst;
    stream.avail_out = dstSize;
    stream.zalloc = zAlloc;
    stream.zfree = zFree;
    stream.opaque = nullptr;
}

} // namespace

u32 Compress::computeSizeRequired(u32 size) {
    // For 100 bytes this gives 1 + (110 + 12) = 123; for 0 bytes, 13.
    f32 const required = 1.0f + (1.1f * static_cast<f32>(size) + 12.0f);
    return static_cast<u32>(required);
}

// zlib's compress() and uncompress() cannot be given an allocator; these are
// the same one-shot calls on a stream that carries ours.
u32 Compress::compressBuffer(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) {
    // A null source is accepted with size 0, which compresses to a valid empty stream.
    if (!dst || (!src && srcSize))
        return 0;
    z_stream stream;
    prepare(stream, dst, dstSize, src, srcSize);
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return 0;
    int const result = deflate(&stream, Z_FINISH);
    u32 const produced = static_cast<u32>(stream.total_out);
    deflateEnd(&stream);
    // Z_OK here would mean that the output filled up before the stream was complete, so only
    // Z_STREAM_END counts as success.
    return result == Z_STREAM_END ? produced : 0;
}

u32 Compress::uncompressBuffer(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) {
    if (!dst || !src || srcSize == 0)
        return 0;
    z_stream stream;
    prepare(stream, dst, dstSize, src, srcSize);
    if (inflateInit(&stream) != Z_OK)
        return 0;
    int const result = inflate(&stream, Z_FINISH);
    u32 const produced = static_cast<u32>(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? produced : 0;
}

} // namespace ZOK
