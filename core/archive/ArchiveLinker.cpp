/*
 * Turns object addresses into small ids when writing and ids back into addresses when reading. The
 * two directions use separate maps, and serialize picks one from the archive's state at each call.
 * On reading, a target must be recorded before getLink can resolve it.
 */
#include "core/archive/ArchiveLinker.h"

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"

namespace ZOK {

ArchiveLinker::ArchiveLinker(ArchiveMemory* archive)
    : m_archive(archive), m_reading(archive && archive->isReading() ? 1 : 0), m_nextId(1) {}

ArchiveLinker::~ArchiveLinker() {}

void ArchiveLinker::serialize(const void* object) {
    if (!m_archive)
        return;
    // Follow the archive's current direction: a written archive may be
    // rewound for reading after the linker was made.
    if (m_archive->isReading()) {
        const u32 id = m_archive->readU32();
        // After a failed read the id is meaningless, so nothing is recorded.
        if (!m_archive->hasFailed())
            setLink(id, const_cast<void*>(object));
    } else {
        m_archive->writeU32(getIdForAddress(object));
    }
}

void* ArchiveLinker::getLink(u32 id) const {
    auto it = m_links.find(id);
    return it == m_links.end() ? nullptr : it->second;
}

u32 ArchiveLinker::getIdForAddress(const void* address) {
    if (!address)
        return 0;
    const uPtr key = reinterpret_cast<uPtr>(address);
    auto it = m_ids.find(key);
    if (it != m_ids.end())
        return it->second;
    // Numbering starts at 1, which keeps 0 for null: meeting A, B, A gives 1, 2, 1.
    const u32 id = m_nextId++;
    m_ids[key] = id;
    return id;
}

void ArchiveLinker::setLink(u32 id, void* object) { m_links[id] = object; }

} // namespace ZOK
