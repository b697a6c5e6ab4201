// Fuzzes the dependency-file reader ("animdependencies.dep"): a map that
// reads is looked up and written, read back whole and written again (the
// same bytes); a refused one is left empty.
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationDependenciesMap.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

using namespace ZOK;

// Turns one input into a dependency map and drives it along one of two paths. A refusal ends the
// run once both containers are found empty; an accepted map goes through its lookups first and
// then through the write, read and write cycle. Inputs above 0x100000 bytes (1 MiB) are dropped
// before parsing. The seed writer builds small maps with the same file writer and returns how many
// failures it counted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    AnimationDependenciesMap map;
    if (!testsupport::readAnimationFile(map, data, size)) {
        zokfuzz::check(map.m_entries.empty() && map.m_directories.empty(), "a refused file leaves nothing");
        return 0;
    }
    for (auto& entry : map.m_entries) {
        const AnimationDependencies& d = entry.second;
        d.getSkeletonPath(map);
        // The bound is inclusive, so the last pass asks for index size(), one past the last
        // texture: two textures give 0, 1 and 2. Patch banks are asked for by the same index,
        // whatever their own count.
        for (u32 i = 0; i <= d.m_textures.size(); ++i) {
            d.getTextureAt(map, i);
            d.getPatchBankAt(map, i);
        }
    }
    zokfuzz::check(zokfuzz::animationRoundTrips<AnimationDependenciesMap>(tools::writeDependenciesFile(map),
                                                                          tools::writeDependenciesFile, true),
                   "a written map reads back whole");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool ours) {
        zokfuzz::putAnimationSeed<AnimationDependenciesMap>(dir, name, bytes, ours, tools::writeDependenciesFile,
                                                            failures);
    };
    {
        AnimationDependenciesMap map;
        put("empty", tools::writeDependenciesFile(map), true);
    }
    {
        AnimationDependenciesMap map;
        map.m_directories[StringID("anim/")] = String("anim/");
        AnimationDependencies d;
        d.m_skeleton = IdPathFilename{StringID("anim/"), String("hero.skl")};
        d.m_textures.push_back(IdPathFilename{StringID("anim/"), String("a.png")});
        // No directory is registered under this id, so the seed holds one texture whose directory
        // id is absent from m_directories.
        d.m_textures.push_back(IdPathFilename{StringID("lost/"), String("b.png")});
        d.m_patchBanks.push_back(IdPathFilename{StringID("anim/"), String("a.pbk")});
        d.m_patchBanks.push_back(IdPathFilename{StringID("anim/"), String("b.pbk")});
        d.m_status = 1;
        map.m_entries[StringID("anim/walk.anm")] = d;
        put("two_textures", tools::writeDependenciesFile(map), true);
    }
    {
        // By hand: version 33, which reads as an empty map.
        testsupport::Bytes f;
        testsupport::putBE32(f, 33);
        put("hand_written_old_version", f, false);
    }
    return failures;
}
