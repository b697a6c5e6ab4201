/*
 * Answers lower-case names with paths held in a map that is filled from an archive. loadDefault
 * hands the fixed file name to load, which reads the whole file into memory and lets serialize
 * parse it; getPath then only searches the map. A failed load leaves the map empty, and
 * loadDefault also logs the cause.
 */
#include "engine/resources/AliasManager.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/ReadWholeFile.h"

namespace ZOK {

bool aliasContainer::load(const String& path, ReadFailure* failure) {
    // Needed besides the clear in serialize, which is not reached when the file does not open.
    m_aliases.clear();
    ArchiveMemory archive;
    if (!readWholeFileToArchive(path, archive)) {
        if (failure)
            *failure = ReadFailure{ReadFailureCause::CannotOpen, 0, 0};
        return false;
    }
    serialize(archive);
    if (failure)
        *failure = archive.getFailure();
    return !archive.hasFailed();
}

void aliasContainer::serialize(ArchiveMemory& archive) {
    if (!archive.isReading()) {
        archive.writeU32(0);
        archive.writeU32(u32(m_aliases.size()));
        for (const auto& entry : m_aliases) {
            entry.first.serialize(archive);
            static_cast<const String&>(entry.second.name).serialize(archive);
            static_cast<const String&>(entry.second.path).serialize(archive);
        }
        return;
    }

    m_aliases.clear();
    archive.readU32(); // version, not checked
    const u32 count = archive.readU32();
    // Each alias holds three text counts at least.
    if (archive.hasFailed() || !archive.hasRoomFor(count, 12))
        return;
    for (u32 i = 0; i < count; ++i) {
        String key;
        aliasSlot slot;
        key.serialize(archive);
        slot.name.serialize(archive);
        slot.path.serialize(archive);
        // Tested before the insert, so a half-read slot never enters the map.
        if (archive.hasFailed())
            break;
        m_aliases[key] = slot;
    }
    // A file that breaks off loads nothing, never part of its aliases.
    if (archive.hasFailed())
        m_aliases.clear();
}

const String& aliasContainer::getPath(const String& name) const {
    String key(name);
    key.toLower();
    const auto it = m_aliases.find(key);
    // The reference points into the map, so it must not be kept across a reload or clear.
    return it == m_aliases.end() ? String::emptyString : it->second.path;
}

void aliasContainer::setAlias(const String& key, const String& name, const String& path) {
    aliasSlot& slot = m_aliases[key];
    slot.name = name;
    slot.path = path;
}

bool AliasManager::loadDefault() {
    ReadFailure failure;
    if (m_container.load(String(DefaultFile), &failure))
        return true;
    LoadFailureLog::add(DefaultFile, "the alias file", failure, LoadFailureLog::Where::Disc);
    return false;
}

} // namespace ZOK
