#pragma once
// Writes atlas files and atlas containers through the readers' own write
// passes (UVAtlas::serialize, UVAtlasManager::serialize), for the tests, the
// demo data and the fuzz seeds.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/StringID.h"
#include "engine/display/UVAtlas.h"
#include "engine/display/UVAtlasManager.h"

namespace ZOK {
namespace tools {

struct AtlasCell {
    int32_t index = 0;
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

inline UVAtlas makeAtlas(const std::vector<AtlasCell>& cells) {
    UVAtlas atlas;
    for (const AtlasCell& c : cells)
        atlas.addUV(c.index, UVdata(Vec2d(c.u0, c.v0), Vec2d(c.u1, c.v1)));
    return atlas;
}

// A grid of columns x rows cells numbered row by row from the top-left.
inline std::vector<AtlasCell> gridCells(uint32_t columns, uint32_t rows) {
    std::vector<AtlasCell> cells;
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            cells.push_back(AtlasCell{int32_t(r * columns + c), float(c) / float(columns), float(r) / float(rows),
                                      float(c + 1) / float(columns), float(r + 1) / float(rows)});
    return cells;
}

inline std::vector<uint8_t> archiveBytes(const ArchiveMemory& archive) {
    return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
}

// One atlas record (a per-texture atlas file).
inline std::vector<uint8_t> writeAtlasFile(const std::vector<AtlasCell>& cells) {
    UVAtlas atlas = makeAtlas(cells);
    ArchiveMemory out;
    atlas.serialize(out);
    return archiveBytes(out);
}

// A container of atlases keyed by texture path.
struct ContainerEntry {
    const char* texturePath = "";
    std::vector<AtlasCell> cells;
};

inline std::vector<uint8_t> writeAtlasContainer(const std::vector<ContainerEntry>& entries) {
    UVAtlasManager::AtlasMap atlases;
    for (const ContainerEntry& e : entries)
        atlases[StringID(e.texturePath)] = makeAtlas(e.cells);
    ArchiveMemory out;
    UVAtlasManager::serialize(out, atlases);
    return archiveBytes(out);
}

} // namespace tools
} // namespace ZOK
