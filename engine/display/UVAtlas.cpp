/*
 * Converts one atlas record to and from a map of cells, and looks up the texture coordinates of a
 * cell. openFile reads into a temporary atlas through serialize and swaps the cells over only once
 * the whole record has read well. The lookups share one fallback cell, so a missing index still
 * gives coordinates.
 */
#include "engine/display/UVAtlas.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/FilePath.h"
#include "core/file/ReadWholeFile.h"
#include "core/serialize/Versioning.h"

namespace ZOK {

void UVAtlas::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        archive.writeU32(Versioning::UVAtlasVersion);
        archive.writeU32(u32(m_uvMap.size()));
        for (const auto& cell : m_uvMap) {
            archive.writeU32(u32(cell.first));
            archive.writeF32(cell.second.m_uv0.x);
            archive.writeF32(cell.second.m_uv0.y);
            archive.writeF32(cell.second.m_uv1.x);
            archive.writeF32(cell.second.m_uv1.y);
        }
        return;
    }

    m_uvMap.clear();
    archive.readU32(); // version, not checked
    const u32 count = archive.readU32();
    // The count is tested before the loop relies on it: 3 cells need 3 * 20 = 60 bytes.
    if (archive.hasFailed() || !archive.hasRoomFor(count, CellBytes))
        return;
    for (u32 i = 0; i < count; ++i) {
        const i32 index = i32(archive.readU32());
        UVdata cell;
        cell.m_uv0.x = archive.readF32();
        cell.m_uv0.y = archive.readF32();
        cell.m_uv1.x = archive.readF32();
        cell.m_uv1.y = archive.readF32();
        // Tested before the store, so a cell cut off halfway never enters the map.
        if (archive.hasFailed())
            break;
        m_uvMap[index] = cell;
    }
    if (archive.hasFailed())
        m_uvMap.clear();
}

int UVAtlas::openFile(UVAtlas& atlas, const String& path, ReadFailure* why) {
    ArchiveMemory archive;
    if (!readWholeFileToArchive(path, archive)) {
        if (why)
            *why = ReadFailure{ReadFailureCause::CannotOpen, 0, 0};
        return 0;
    }
    UVAtlas read;
    read.serialize(archive);
    if (archive.hasFailed()) {
        if (why)
            *why = archive.getFailure();
        return 0;
    }
    atlas.m_uvMap.swap(read.m_uvMap);
    atlas.setName(FilePath::getFilenameWithoutExtension(path));
    return 1;
}

const UVdata& UVAtlas::getUVDatabyIndex(i32 index) const {
    // Static because the caller gets a reference, which must outlive this call.
    static const UVdata whole;
    const auto it = m_uvMap.find(index);
    return it == m_uvMap.end() ? whole : it->second;
}

// `out` must have room for four corners. A cell from (0.25, 0.5) to (0.5, 1) gives (0.25, 0.5),
// (0.25, 1), (0.5, 1), (0.5, 0.5).
void UVAtlas::get4UVbyIndex(i32 index, Vec2d* out) const {
    const UVdata& cell = getUVDatabyIndex(index);
    out[0] = cell.m_uv0;
    out[1] = Vec2d(cell.m_uv0.x, cell.m_uv1.y);
    out[2] = cell.m_uv1;
    out[3] = Vec2d(cell.m_uv1.x, cell.m_uv0.y);
}

} // namespace ZOK
