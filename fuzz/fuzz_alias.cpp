// Fuzzes the alias file reader: the input is the whole "common.alias". A
// file that does not read keeps no alias; one that reads writes back and
// reads again to the same aliases.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/string/String.h"
#include "engine/resources/AliasManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/BootDataWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    aliasContainer aliases;
    ArchiveMemory archive(data, u32(size));
    aliases.serialize(archive);
    if (archive.hasFailed()) {
        zokfuzz::check(aliases.getAliases().empty(), "a failed alias file keeps nothing");
        return 0;
    }
    aliases.getPath(String("gameconfig"));
    const std::vector<u8> written = tools::writeAliasFile(aliases);
    aliasContainer again;
    ArchiveMemory back(written.data(), u32(written.size()));
    again.serialize(back);
    zokfuzz::check(!back.hasFailed() && again.getAliases().size() == aliases.getAliases().size(),
                   "written aliases read back");
    zokfuzz::checkSame(tools::writeAliasFile(again), written, "aliases write the same twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    aliasContainer empty;
    failures += !zokfuzz::writeSeed(dir, "empty", tools::writeAliasFile(empty));
    aliasContainer some;
    some.setAlias(String("gameconfig"), String("Game"), String("config/gameconfig.isg"));
    some.setAlias(String("soundconfig"), String(""), String("config/sound.isg"));
    some.setAlias(String("Capital"), String("c"), String("x"));
    failures += !zokfuzz::writeSeed(dir, "aliases", tools::writeAliasFile(some));
    return failures;
}
