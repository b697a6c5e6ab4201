// Fuzzes the global file table reader: the input is the whole table file,
// parsed from a memory archive, then looked up for the paths that the seeds
// hold and for paths named by the input's own texts.
//
// A table that does not parse keeps nothing; a lookup answers a bundle name
// of the table or the empty text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/bundle/GlobalFat.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "fuzz/FuzzSupport.h"
#include "tools/bundle_writer/BundleWriter.h"

using namespace ZOK;

namespace {

const char* const s_paths[] = {
    "world/level1/a.isc.ckd",
    "world/level1/b.tpl.ckd",
    "loose.ckd",
    "sound/music.wav",
    "World/Level1/A.isc.ckd",
    "none.ckd",
    "",
};

bool parse(GlobalFat& fat, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    return fat.serialize(archive);
}

void lookUp(const GlobalFat& fat, const char* path) {
    const String found = fat.findBundleContaining(Path(path));
    if (fat.getBundleCount() == 0)
        zokfuzz::check(found.isEmpty(), "a table without bundles names none");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    GlobalFat fat;
    const bool ok = parse(fat, data, size);
    if (!ok)
        zokfuzz::check(fat.getFileCount() == 0 && fat.getBundleCount() == 0, "a failed table keeps nothing");
    for (const char* path : s_paths)
        lookUp(fat, path);
    // Any text of the input taken as a path: the bytes after each 4-byte
    // length that fits.
    u32 tried = 0;
    for (size_t at = 0; at + 4 <= size && tried < 16; ++at) {
        const u32 n = (u32(data[at]) << 24) | (u32(data[at + 1]) << 16) | (u32(data[at + 2]) << 8) | data[at + 3];
        if (n == 0 || n > 200 || n > size - at - 4)
            continue;
        const std::string text(reinterpret_cast<const char*>(data + at + 4), n);
        lookUp(fat, text.c_str());
        ++tried;
    }
    // Parsing again into the used table gives the same tables.
    const u32 files = fat.getFileCount();
    const u32 bundles = fat.getBundleCount();
    zokfuzz::check(parse(fat, data, size) == ok && fat.getFileCount() == files && fat.getBundleCount() == bundles,
                   "a table parses the same twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const tools::SecureFatWriter& writer, const char* path, const char* bundle) {
        const std::vector<u8> bytes = writer.build();
        GlobalFat fat;
        const bool ok = parse(fat, bytes.data(), bytes.size());
        const std::string found = ok ? String8(fat.findBundleContaining(Path(path)).cStr()).cStr() : "?";
        if (found != bundle) {
            std::fprintf(stderr, "seed %s: %s is in '%s', not '%s'\n", name, path, found.c_str(), bundle);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };

    {
        tools::SecureFatWriter w;
        put("empty", w, "a.ckd", "");
    }
    {
        tools::SecureFatWriter w;
        w.addFile("world/level1/a.isc.ckd", {"level1", "common"});
        w.addFile("world/level1/b.tpl.ckd", {"common"});
        w.addFile("sound/music.wav", {"sound"});
        w.addFile("loose.ckd", {"common"});
        put("files", w, "world/level1/a.isc.ckd", "level1");
    }
    {
        // Records by hand: a directory without a record, a file in no bundle,
        // an unnamed bundle index and a repeated index.
        tools::SecureFatWriter w;
        w.addFileRecord(3, "a.isc.ckd", {2, 1});
        w.addFileRecord(9, "loose.ckd", {1});
        w.addFileRecord(3, "none.ckd", {});
        w.addFileRecord(3, "unnamed.ckd", {7});
        w.addBundleRecord(1, "level1");
        w.addBundleRecord(4, "other");
        w.addBundleRecord(4, "other2");
        w.addDirectoryRecord("world/level1/", 3);
        put("records", w, "world/level1/a.isc.ckd", "level1");
    }
    return failures;
}
