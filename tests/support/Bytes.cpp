/*
 * Builds and picks apart big-endian byte images by shifting, so the results don't depend on the
 * host's byte order; the float and text writers go through putBE32.
 */
#include "support/Bytes.h"

#include <cstring>

#include "core/file/Path.h"

namespace testsupport {

Bytes bytesOf(const ZOK::ArchiveMemory& archive) {
    const u8* data = archive.getData();
    return data ? Bytes(data, data + archive.getSize()) : Bytes();
}

u32 be32At(const Bytes& bytes, size_t at) {
    // The caller keeps at + 4 within the size. Widening first keeps a top byte of 0x80 or more out
    // of int's sign bit.
    return (u32(bytes[at]) << 24) | (u32(bytes[at + 1]) << 16) | (u32(bytes[at + 2]) << 8) | u32(bytes[at + 3]);
}

u16 be16At(const Bytes& bytes, size_t at) { return u16((u32(bytes[at]) << 8) | u32(bytes[at + 1])); }

void putBE32(Bytes& out, u32 value) {
    // High byte first: 0x0A0B0C0D appends 0A, 0B, 0C, 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(value >> shift));
}

void putBEF32(Bytes& out, f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, 4);
    putBE32(out, bits);
}

void putText32(Bytes& out, const std::string& text) {
    putBE32(out, u32(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void putEmptyPath(Bytes& out) {
    ZOK::ArchiveMemory archive;
    ZOK::Path empty;
    // Path writes itself, so its layout isn't repeated here.
    empty.serialize(archive);
    const Bytes bytes = bytesOf(archive);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace testsupport
