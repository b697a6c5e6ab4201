/*
 * Fills the atlas map and finds a texture's atlas in it by the StringID of the texture's path. In
 * container mode loadDefault has load read everything at once, and getAtlas then only searches the
 * map. Otherwise getAtlas opens the texture's own cooked atlas file and stores the result. Both
 * ways hand out pointers into the same map.
 */
#include "engine/display/UVAtlasManager.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/FilePath.h"
#include "core/file/FileServer.h"
#include "core/file/ReadWholeFile.h"
#include "core/string/String8.h"
#include "engine/adapters/CookedReadReport.h"
#include "engine/adapters/FileManager.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Without a file server the path comes back untranslated.
String cookedNameOf(const String& path) {
    FileServer* server = TemplateSingleton<FileServer>::instance();
    return server ? server->getCookedName(path, 0) : path;
}

} // namespace

// Container mode is set before the load and stays set if it fails, so getAtlas does not turn to
// loose files afterwards. A missing file manager also leads to the container.
bool UVAtlasManager::loadDefault() {
    FileManager* files = FileManager::instance();
    if (files && files->readsLooseFiles())
        return true;
    m_containerMode = true;
    const String cooked = cookedNameOf(String(ContainerName));
    if (load(cooked))
        return true;
    // Named by the file the disc's file table lists, as every other cooked
    // file that does not read is.
    const String8 file(cooked.cStr());
    // A nonzero count marks the one failure where the atlases themselves read well but bytes
    // followed them, so it gets its own report.
    if (m_bytesPastEnd)
        reportBytesPastEnd(file, "the atlas container", m_bytesPastEnd, m_loadFailure.offset);
    else
        reportCookedReadFailure(file, cooked, "the atlas container", m_loadFailure);
    return false;
}

// Must run before textures keep pointers from getAtlas: once the file opens, reading clears the
// map and the atlases they point at.
bool UVAtlasManager::load(const String& path) {
    m_loadFailure = ReadFailure();
    m_bytesPastEnd = 0;
    ArchiveMemory archive;
    if (!readWholeFileToArchive(path, archive)) {
        m_loadFailure.cause = ReadFailureCause::CannotOpen;
        return false;
    }
    serialize(archive, m_atlases);
    // Bytes after the last atlas are not the container's (a file of zeros
    // reads as an empty container otherwise).
    if (!archive.hasFailed() && archive.getBytesLeft() != 0) {
        // serialize has succeeded here and filled the map, so it is emptied by hand. For 16 zero
        // bytes, the reserved word and a count of 0 take 8, and the other 8 are past the end.
        m_atlases.clear();
        m_bytesPastEnd = archive.getBytesLeft();
        archive.setFailed(ReadFailureCause::BadValue);
    }
    if (archive.hasFailed()) {
        m_loadFailure = archive.getFailure();
        return false;
    }
    return true;
}

void UVAtlasManager::serialize(ArchiveMemory& archive, AtlasMap& atlases) {
    if (!archive.isReading()) {
        archive.writeU32(0);
        archive.writeU32(u32(atlases.size()));
        for (auto& entry : atlases) {
            archive.writeU32(entry.first.getId());
            entry.second.serialize(archive);
        }
        return;
    }

    atlases.clear();
    archive.readU32(); // reserved
    const u32 count = archive.readU32();
    // 12 bytes is the least an entry takes, so 10 entries need at least 120. Entries with cells
    // need more, which each atlas checks for itself.
    if (archive.hasFailed() || !archive.hasRoomFor(count, EntryMinBytes))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        const StringID key(archive.readU32());
        UVAtlas atlas;
        atlas.serialize(archive);
        if (!archive.hasFailed())
            atlases[key] = atlas;
    }
    // A container that breaks off loads nothing, never part of its atlases.
    if (archive.hasFailed())
        atlases.clear();
}

String UVAtlasManager::atlasPathOf(const String& texturePath) {
    String path = FilePath::getDirectory(texturePath);
    path += FilePath::getFilenameWithoutExtension(texturePath);
    path += AtlasFileSuffix;
    return path;
}

UVAtlas* UVAtlasManager::getAtlas(const String& texturePath) {
    const StringID key(texturePath);
    if (m_containerMode) {
        const auto it = m_atlases.find(key);
        return it == m_atlases.end() ? nullptr : &it->second;
    }

    // Loose files: the texture's own atlas file, cooked on request.
    const String raw = atlasPathOf(texturePath);
    const String cooked = cookedNameOf(raw);
    FileManager* files = FileManager::instance();
    if (!files)
        return nullptr;
    // Cooking is requested only if the raw file exists; without it, a cooked file already present
    // is still read.
    if (files->fileExists(raw))
        if (ResourceManager* resources = ResourceManager::instance())
            if (resources->cookNeeded(raw))
                resources->requestCooking(raw);
    if (!files->fileExists(cooked))
        return nullptr;
    UVAtlas read;
    if (!UVAtlas::openFile(read, cooked))
        return nullptr;
    // An atlas already stored under that id stays.
    const auto inserted = m_atlases.insert(AtlasMap::value_type(key, read));
    return &inserted.first->second;
}

} // namespace ZOK
