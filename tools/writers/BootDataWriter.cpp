/*
 * Runs the write pass of an alias container, a localisation template or a path list over a fresh
 * memory archive and returns a copy of its bytes.
 */
#include "tools/writers/BootDataWriter.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/LoadingSequence.h"
#include "engine/ui/LocalisationManager.h"

namespace ZOK {
namespace tools {

namespace {

FileBytes bootWriterBytesOf(const ArchiveMemory& archive) {
    const u8* data = archive.getData();
    // An archive without data gives an empty vector, so no range is built from a null pointer.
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

FileBytes writePrefetchList(const std::vector<std::string>& paths) {
    Vector<Path> list;
    // The list is converted because the write pass takes Path objects; order and duplicates are
    // kept.
    for (const std::string& path : paths)
        list.push_back(Path(path.c_str()));
    ArchiveMemory archive;
    LoadingSequence::serializeList(archive, list);
    return bootWriterBytesOf(archive);
}

} // namespace tools
} // namespace ZOK
