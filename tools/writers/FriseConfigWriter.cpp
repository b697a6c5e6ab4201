/*
 * Runs a frieze configuration's serialize pass over a memory archive and returns a copy of the
 * bytes it wrote.
 */
#include "tools/writers/FriseConfigWriter.h"

#include "core/archive/ArchiveMemory.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {
namespace tools {

std::vector<u8> writeFriseConfigFile(FriseConfig& config) {
    ArchiveMemory archive;
    config.serialize(archive);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

} // namespace tools
} // namespace ZOK
