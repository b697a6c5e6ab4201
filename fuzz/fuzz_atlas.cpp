// Fuzzes the atlas readers: the input is read as one atlas record (a
// texture's atlas file) and as the atlas container. A read that fails keeps
// no cell and no atlas; one that reads writes back and reads again to the
// same bytes.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/display/UVAtlas.h"
#include "engine/display/UVAtlasManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/AtlasWriter.h"

using namespace ZOK;

namespace {

// The same two-way serialize call that reads a record writes one here, because the archive is
// built without input bytes. The atlas is taken by non-const reference for that shared call.
std::vector<u8> writeRecord(UVAtlas& atlas) {
    ArchiveMemory out;
    atlas.serialize(out);
    return tools::archiveBytes(out);
}

std::vector<u8> writeContainer(UVAtlasManager::AtlasMap& atlases) {
    ArchiveMemory out;
    UVAtlasManager::serialize(out, atlases);
    return tools::archiveBytes(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The cap of 0x100000 (1,048,576) bytes also keeps the u32(size) casts below lossless.
    if (size > 0x100000)
        return 0;
    {
        UVAtlas atlas;
        ArchiveMemory archive(data, u32(size));
        atlas.serialize(archive);
        if (archive.hasFailed()) {
            // Cells read before the point of failure must be gone too, not just the one that
            // failed.
            zokfuzz::check(atlas.getNumberUV() == 0, "a failed atlas record keeps no cell");
        } else {
            // The corners are not compared with anything; the lookups only have to run on whatever
            // was read. Neither index need exist: the one_cell seed holds index 3 alone.
            Vec2d uv[4];
            atlas.get4UVbyIndex(0, uv);
            atlas.get4UVAt(-1, uv);
            const std::vector<u8> written = writeRecord(atlas);
            UVAtlas again;
            ArchiveMemory back(written.data(), u32(written.size()));
            again.serialize(back);
            // The first write is not compared with the input, which may differ and still read: a
            // repeated index comes back as one cell. Only the two writes must match.
            zokfuzz::check(!back.hasFailed() && again.getNumberUV() == atlas.getNumberUV(),
                           "a written atlas reads back");
            zokfuzz::checkSame(writeRecord(again), written, "an atlas writes the same twice");
        }
    }
    {
        // The container pass starts again from the first byte with its own archive, so it runs
        // whether or not the record pass failed.
        UVAtlasManager::AtlasMap atlases;
        ArchiveMemory archive(data, u32(size));
        UVAtlasManager::serialize(archive, atlases);
        if (archive.hasFailed()) {
            zokfuzz::check(atlases.empty(), "a failed container keeps no atlas");
        } else {
            const std::vector<u8> written = writeContainer(atlases);
            UVAtlasManager::AtlasMap again;
            ArchiveMemory back(written.data(), u32(written.size()));
            UVAtlasManager::serialize(back, again);
            zokfuzz::check(!back.hasFailed() && again.size() == atlases.size(), "a written container reads back");
            zokfuzz::checkSame(writeContainer(again), written, "a container writes the same twice");
        }
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    // writeSeed answers true on success, so each negated result adds one to the count of failures
    // returned.
    failures += !zokfuzz::writeSeed(dir, "empty", tools::writeAtlasFile({}));
    failures += !zokfuzz::writeSeed(dir, "one_cell", tools::writeAtlasFile({{3, 0.25f, 0.5f, 0.75f, 1.f}}));
    failures += !zokfuzz::writeSeed(dir, "grid", tools::writeAtlasFile(tools::gridCells(4, 2)));
    // The same index twice, written by hand (our writer keeps one cell).
    std::vector<u8> repeated = {0, 0, 0, 2, 0, 0, 0, 2};
    // Appends the same 20 bytes twice after the 8 above, 48 bytes in all.
    for (int k = 0; k < 2; ++k) {
        const u8 cell[20] = {0, 0, 0, 5, 0x3E, 0x80, 0, 0, 0x3F, 0, 0, 0, 0x3F, 0x40, 0, 0, 0x3F, 0x80, 0, 0};
        repeated.insert(repeated.end(), cell, cell + 20);
    }
    failures += !zokfuzz::writeSeed(dir, "repeated_index", repeated);
    failures += !zokfuzz::writeSeed(dir, "container_empty", tools::writeAtlasContainer({}));
    // The last entry has no cells, which puts an empty atlas beside filled ones.
    failures += !zokfuzz::writeSeed(dir, "container_several",
                                    tools::writeAtlasContainer({{"world/lamp.tga", tools::gridCells(2, 2)},
                                                                {"world/sky.tga", {{0, 0.f, 0.f, 1.f, 0.5f}}},
                                                                {"fx/none.tga", {}}}));
    return failures;
}
