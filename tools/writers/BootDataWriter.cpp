#include "tools/writers/BootDataWriter.h"

#include "core/archive/ArchiveMemory.h"
#include "engine/managers/AliasManager.h"
#include "engine/managers/LocalisationManager.h"

namespace ZOK {
namespace tools {

namespace {

FileBytes bootWriterBytesOf(const ArchiveMemory& archive) {
    const u8* data = archive.getData();
    return data ? FileBytes(data, data + archive.getSize()) : FileBytes();
}

} // namespace

FileBytes writeAliasFile(aliasContainer& aliases) {
    ArchiveMemory archive;
    aliases.serialize(archive);
    return bootWriterBytesOf(archive);
}

FileBytes writeLocalisationFile(Localisation_Template& texts) {
    ArchiveMemory archive;
    texts.serialize(archive);
    return bootWriterBytesOf(archive);
}

} // namespace tools
} // namespace ZOK
