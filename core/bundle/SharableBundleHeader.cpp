/*
 * Builds a lookup from path id to file record and answers queries by reducing a Path to that id.
 * build must run before the queries, which go through getHeaderRuntime and turn a missing record
 * into their own fallback value.
 */
#include "core/bundle/SharableBundleHeader.h"

#include "core/file/Path.h"

namespace ZOK {

void SharableBundleHeader::build(FilePackMaster::FileMap const& files) {
    for (auto const& entry : files) {
        Path const path(entry.first);
        m_files.insert_or_assign(StringID(path.getStringID()), entry.second);
    }
}

FileHeaderRuntime const* SharableBundleHeader::getHeaderRuntime(u32 pathId) const {
    auto const it = m_files.find(StringID(pathId));
    // Points into the map, so it stays valid only while this header lives and the entry is not
    // removed.
    return it == m_files.end() ? nullptr : &it->second;
}

FileHeaderRuntime const* SharableBundleHeader::getHeaderRuntime(Path const& path) const {
    return getHeaderRuntime(path.getStringID());
}

bool SharableBundleHeader::fileExists(Path const& path) const { return getHeaderRuntime(path) != nullptr; }

u64 SharableBundleHeader::fileGetPosition(Path const& path) const {
    FileHeaderRuntime const* record = getHeaderRuntime(path);
    // A record without copies answers like an absent file here, although fileExists is true for
    // it.
    if (!record || record->m_offsets.empty())
        return NotFound;
    return record->m_offsets[0];
}

u32 SharableBundleHeader::fileGetCompressedSize(Path const& path) const {
    FileHeaderRuntime const* record = getHeaderRuntime(path);
    return record ? record->m_compressedSize : ~u32(0);
}

u32 SharableBundleHeader::fileGetSize(Path const& path) const {
    FileHeaderRuntime const* record = getHeaderRuntime(path);
    return record ? record->m_size : 0;
}

u64 SharableBundleHeader::fileGetLastTimeWriteAccess(Path const& path) const {
    FileHeaderRuntime const* record = getHeaderRuntime(path);
    return record ? record->m_writeTime : 0;
}

} // namespace ZOK
