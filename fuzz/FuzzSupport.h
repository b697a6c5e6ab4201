#pragma once
// Shared by the fuzz targets: the seed writer each target provides, and small
// helpers to write seed files and to stop on a broken invariant.
//
// Every target defines LLVMFuzzerTestOneInput and
//   int ZokFuzzWriteSeeds(const char* dir);
// which writes the target's seed inputs (valid records made by our own write
// passes) into dir and answers 0, or non-zero when a seed does not read back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/types.h"
#include "support/Bytes.h"

int ZokFuzzWriteSeeds(const char* dir);

namespace zokfuzz {

using testsupport::bytesOf;

// Reads a cooked record into `object` the way the template database and the
// scene loader do (the binary serializer, the persistent-data pass); true
// when the read did not fail and, with whole, took every byte. A factory,
// when given, makes the objects the record names by class. With report, a
// failed read says where it stopped.
template <class T>
bool readCookedRecord(T& object, const u8* data, size_t size, ZOK::ObjectFactory* factory = nullptr, bool whole = false,
                      bool report = false) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary serializer(&archive);
    if (factory)
        serializer.setFactory(factory);
    object.Serialize(&serializer, ZOK::ESerializeFlag_DataRead);
    const bool ok = !serializer.hasFailed() && (!whole || archive.getBytesLeft() == 0);
    if (!ok && report)
        std::fprintf(stderr, "read of %zu bytes: %s, cursor %u, %u bytes left\n", size,
                     serializer.hasFailed() ? "failed" : "sound", archive.getCursor(), archive.getBytesLeft());
    return ok;
}

// Turns the first big-endian occurrence of `crc` in bytes into the invalid
// id 0xFFFFFFFF (a class id a list drops); false when crc is not there.
inline bool replaceClassWithInvalidId(std::vector<u8>& bytes, u32 crc) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            bytes[i] = bytes[i + 1] = bytes[i + 2] = bytes[i + 3] = 0xFF;
            return true;
        }
    return false;
}

// Turns the first big-endian occurrence of `crc` in bytes into an id that
// names no class, by flipping bits of its byte `at` (0 the most significant);
// false when crc is not there.
inline bool renameClass(std::vector<u8>& bytes, u32 crc, size_t at = 0) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (bytes[i] == u8(crc >> 24) && bytes[i + 1] == u8(crc >> 16) && bytes[i + 2] == u8(crc >> 8) &&
            bytes[i + 3] == u8(crc)) {
            bytes[i + at] ^= 0x5A;
            return true;
        }
    return false;
}

// Writes one seed file dir/name; false when it cannot.
inline bool writeSeed(const char* dir, const char* name, const std::vector<u8>& bytes) {
    const std::string path = std::string(dir) + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A broken invariant: reported and turned into a crash the fuzzer keeps.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char* what) {
    if (!condition)
        fail(what);
}

// Two byte images that must be equal; on a difference, prints where they part
// before stopping.
inline void checkSame(const u8* a, size_t aSize, const u8* b, size_t bSize, const char* what) {
    size_t at = 0;
    while (at < aSize && at < bSize && a[at] == b[at])
        ++at;
    if (at == aSize && at == bSize)
        return;
    std::fprintf(stderr, "sizes %zu and %zu, first difference at byte %zu\n", aSize, bSize, at);
    const size_t from = at > 16 ? at - 16 : 0;
    for (int side = 0; side < 2; ++side) {
        const u8* p = side ? b : a;
        const size_t n = side ? bSize : aSize;
        std::fprintf(stderr, "%c:", side ? 'b' : 'a');
        for (size_t i = from; i < n && i < at + 32; ++i)
            std::fprintf(stderr, i == at ? " [%02x]" : " %02x", p[i]);
        std::fprintf(stderr, "\n");
    }
    fail(what);
}

inline void checkSame(const std::vector<u8>& a, const std::vector<u8>& b, const char* what) {
    checkSame(a.data(), a.size(), b.data(), b.size(), what);
}

// Reads a record into a class whose data this program does not read yet
// (a ClassShell), as the template database reads a template: whatever the
// bytes, the read fails with ClassNotRead and the class CRC, and writing the
// object writes no byte.
template <class T>
void checkShellRecord(T& object, const u8* data, size_t size) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ZOK::ESerializeFlag_DataRead);
    const ZOK::ReadFailure failure = serializer.getReadFailure();
    if (!serializer.hasFailed() || failure.cause != ZOK::ReadFailureCause::ClassNotRead ||
        failure.detail != object.GetObjectClassCRC()) {
        std::fprintf(stderr, "read of %zu bytes: cause %d, detail 0x%08x\n", size, int(failure.cause), failure.detail);
        fail("a read of the class fails as not read, naming its class");
    }
    ZOK::ArchiveMemory out;
    ZOK::CSerializerObjectBinary writer(&out);
    object.Serialize(&writer, ZOK::ESerializeFlag_DataWrite);
    check(!writer.hasFailed() && out.getSize() == 0, "the class writes no field");
}

// Inputs whose first byte picks how the rest is read: a mode of the
// target's (the byte modulo modeCount), then the record's bytes. Record has
// serialize(serializer, mode, flags) and reads or writes by its mode.
template <class Record, class Mode>
std::vector<u8> writeModeRecord(Record& r, Mode mode, const char* what) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    r.serialize(s, mode, ZOK::ESerializeFlag_DataWrite);
    check(!s.hasFailed(), what);
    std::vector<u8> bytes{u8(mode)};
    const std::vector<u8> record = bytesOf(archive);
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// True when the read did not fail and, with whole, took every byte; a
// failed read must say why.
template <class Record, class Mode>
bool readModeRecord(Record& r, const u8* data, size_t size, bool whole, u32 modeCount) {
    if (size < 1)
        return false;
    const Mode mode = Mode(data[0] % modeCount);
    ZOK::ArchiveMemory archive(data + 1, u32(size - 1));
    ZOK::CSerializerObjectBinary s(&archive);
    r.serialize(s, mode, ZOK::ESerializeFlag_DataRead);
    if (s.hasFailed()) {
        check(s.getReadFailure().cause != ZOK::ReadFailureCause::None, "a failed read says why");
        return false;
    }
    return !whole || archive.getBytesLeft() == 0;
}

// One fuzz input of such records: read, used (exercise), written, read back
// whole and written again to the same bytes.
template <class Record, class Mode>
void fuzzModeRecord(const u8* data, size_t size, u32 modeCount, void (*exercise)(Record&), const char* writes,
                    const char* roundTrips) {
    Record r;
    if (!readModeRecord<Record, Mode>(r, data, size, false, modeCount))
        return;
    exercise(r);
    const Mode mode = Mode(data[0] % modeCount);
    const std::vector<u8> first = writeModeRecord(r, mode, writes);
    Record back;
    check(readModeRecord<Record, Mode>(back, first.data(), first.size(), true, modeCount),
          "a written record reads back whole");
    checkSame(first, writeModeRecord(back, mode, writes), roundTrips);
}

} // namespace zokfuzz
