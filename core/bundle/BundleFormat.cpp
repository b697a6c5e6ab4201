/*
 * Reads and writes the boot header and the file table of a bundle through one archive, which also
 * tells the direction. The table code runs the record serializer once per entry and then handles
 * the path, so both directions must keep the same field order. A failed read leaves the map or the
 * offset list empty rather than half filled.
 */
#include "core/bundle/BundleFormat.h"

#include "core/archive/ArchiveMemory.h"

namespace ZOK {

BundleBootHeader::BundleBootHeader() {
    for (u32 i = 0; i < WordCount; ++i)
        m_words[i] = 0;
}

void BundleBootHeader::serialize(ArchiveMemory& archive) {
    for (u32 i = 0; i < WordCount; ++i)
        archive.serializeInternal(m_words[i]);
}

void FileHeaderRuntime::serialize(ArchiveMemory& archive) {
    if (archive.isReading()) {
        u32 const count = archive.readU32();
        m_size = archive.readU32();
        m_compressedSize = archive.readU32();
        m_writeTime = archive.readU64();
        m_offsets.clear();
        // The count is checked against the bytes left before the resize: 3 copies need 24 bytes.
        // On failure the sizes already read stay in the record, but it has no offsets.
        if (archive.hasFailed() || !archive.hasRoomFor(count, 8))
            return;
        m_offsets.resize(count);
        for (u32 i = 0; i < count; ++i)
            m_offsets[i] = archive.readU64();
        if (archive.hasFailed())
            m_offsets.clear();
        return;
    }
    archive.writeU32(static_cast<u32>(m_offsets.size()));
    archive.writeU32(m_size);
    archive.writeU32(m_compressedSize);
    archive.writeU64(m_writeTime);
    for (u64 const offset : m_offsets)
        archive.writeU64(offset);
}

void FilePackMaster::serialize(ArchiveMemory& archive) {
    if (archive.isReading()) {
        m_files.clear();
        u32 const count = archive.readU32();
        // Each entry holds at least its record and the path's unit count.
        if (archive.hasFailed() || !archive.hasRoomFor(count, FileHeaderRuntime::MinRecordSize + 4))
            return;
        for (u32 i = 0; i < count; ++i) {
            FileHeaderRuntime record;
            record.serialize(archive);
            String path;
            path.serialize(archive);
            // Checked after each entry, so a broken record or path never reaches the map.
            if (archive.hasFailed()) {
                m_files.clear();
                return;
            }
            m_files.insert_or_assign(path, record);
        }
        return;
    }
    archive.writeU32(static_cast<u32>(m_files.size()));
    for (auto& entry : m_files) {
        entry.second.serialize(archive);
        entry.first.serialize(archive);
    }
}

} // namespace ZOK
