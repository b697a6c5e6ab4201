#pragma once
// The records of a bundle file (".ipk"), big-endian:
//   0   44 bytes   boot header: eleven u32 words; word 3 is H, the offset of
//                  the data area (boot header and file table included)
//   44  H - 44     file table: u32 entry count, then per entry a file record
//                  and its path (String archive form: u32 unit count, units)
//   H   ...        data area: every copy of every file, raw or zlib
// A file record: u32 copy count K, u32 size, u32 compressed size (0: raw),
// u64 write time, K u64 copy offsets relative to H in ascending order.
// Reading is checked by the archive: a count larger than the bytes left
// fails it before anything is allocated.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

struct BundleBootHeader {
    enum : u32 { WordCount = 11, Size = 44, HeaderSizeWord = 3 };

    BundleBootHeader();

    u32 getHeaderSize() const { return m_words[HeaderSizeWord]; }
    void setHeaderSize(u32 size) { m_words[HeaderSizeWord] = size; }

    void serialize(ArchiveMemory& archive);

    u32 m_words[WordCount];
};

struct FileHeaderRuntime {
    // Smallest record: four words and the write time, no copy.
    enum : u32 { MinRecordSize = 20 };

    FileHeaderRuntime() : m_size(0), m_compressedSize(0), m_writeTime(0) {}

    bool isCompressed() const { return m_compressedSize != 0; }
    // Bytes a copy takes in the data area.
    u32 getDiscLength() const { return m_compressedSize ? m_compressedSize : m_size; }

    // The record without its path. A copy count beyond the bytes left fails
    // the archive and leaves no copy.
    void serialize(ArchiveMemory& archive);

    u32 m_size;
    u32 m_compressedSize;
    Vector<u64> m_offsets;
    u64 m_writeTime;
};

class FilePackMaster {
public:
    typedef Map<String, FileHeaderRuntime> FileMap;

    // Reading empties the map first; a later record of the same path replaces
    // the earlier one; a failed read leaves the map empty. Writing walks the
    // map in key order.
    void serialize(ArchiveMemory& archive);

    FileMap m_files;
};

} // namespace ZOK
