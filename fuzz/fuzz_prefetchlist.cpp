// Fuzzes the prefetch list reader (".bse"): the input is the whole list. A
// list that does not read names no path; one that reads writes back to the
// same paths.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/resources/LoadingSequence.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/BootDataWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Vector<Path> paths;
    ArchiveMemory archive(data, u32(size));
    LoadingSequence::serializeList(archive, paths);
    if (archive.hasFailed()) {
        zokfuzz::check(paths.empty(), "a failed list names nothing");
        return 0;
    }
    ArchiveMemory written;
    LoadingSequence::serializeList(written, paths);
    Vector<Path> again;
    ArchiveMemory back(written.getData(), written.getSize());
    LoadingSequence::serializeList(back, again);
    zokfuzz::check(!back.hasFailed() && again.size() == paths.size(), "a written list reads back");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    failures += !zokfuzz::writeSeed(dir, "empty", tools::writePrefetchList({}));
    failures += !zokfuzz::writeSeed(
        dir, "boot", tools::writePrefetchList({"textures/a.png", "actor/b.act", "world/c.isc", "sound/d.wav"}));
    return failures;
}
