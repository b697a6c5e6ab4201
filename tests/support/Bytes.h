#pragma once
// Byte images of records for tests, benchmarks and fuzz targets: what an
// archive holds, big-endian words at an offset, and one write or read of an
// object through the binary serializer.
#include <cstddef>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/types.h"

namespace ZOK {
class ObjectFactory;
}

namespace testsupport {

typedef std::vector<u8> Bytes;

// The bytes written into an archive so far (none for an empty archive).
Bytes bytesOf(const ZOK::ArchiveMemory& archive);

// The big-endian word at an offset of a byte image.
u32 be32At(const Bytes& bytes, size_t at);
u16 be16At(const Bytes& bytes, size_t at);

// Appends a big-endian word, a float as its big-endian bits, and a text as
// its 32-bit length and its bytes.
void putBE32(Bytes& out, u32 value);
void putBEF32(Bytes& out, f32 value);
void putText32(Bytes& out, const std::string& text);
// Appends an empty path as a cooked record holds one.
void putEmptyPath(Bytes& out);

// How a read went: failed, and how many bytes it left unread.
struct ReadResult {
    bool failed;
    u32 left;
};

// One write pass of an object (its Serialize) into a fresh archive, with an
// optional factory for polymorphic members.
template <class T>
Bytes writeRecord(T& object, ZOK::ESerializeFlags flags = ZOK::ESerializeFlag_DataWrite,
                  ZOK::ObjectFactory* factory = nullptr) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    if (factory)
        s.setFactory(factory);
    object.Serialize(&s, flags);
    return bytesOf(archive);
}

// One read pass of an object over bytes.
template <class T>
ReadResult readRecord(T& object, const u8* data, size_t size, ZOK::ESerializeFlags flags = ZOK::ESerializeFlag_DataRead,
                      ZOK::ObjectFactory* factory = nullptr) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary s(&archive);
    if (factory)
        s.setFactory(factory);
    object.Serialize(&s, flags);
    return {s.hasFailed(), archive.getBytesLeft()};
}

template <class T>
ReadResult readRecord(T& object, const Bytes& bytes, ZOK::ESerializeFlags flags = ZOK::ESerializeFlag_DataRead,
                      ZOK::ObjectFactory* factory = nullptr) {
    return readRecord(object, bytes.data(), bytes.size(), flags, factory);
}

// The failure of one read pass of an object over bytes (cause None when
// it read).
template <class T>
ZOK::ReadFailure readFailureOf(T& object, const Bytes& bytes,
                               ZOK::ESerializeFlags flags = ZOK::ESerializeFlag_DataRead) {
    ZOK::ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    ZOK::CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return s.getReadFailure();
}

} // namespace testsupport
