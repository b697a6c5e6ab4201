#pragma once
// Pointers between the objects of one archive. A writer stores each linkable
// object's link id where the object is written and each pointer as the id of
// its target; a reader records, for every id read, the object's new address
// and resolves stored ids with getLink.
//
// Link ids in the data are u32. Object addresses here are 64-bit, so the
// writing side does not store addresses: it numbers the objects it meets
// (1, 2, 3 ... in order of first sight, through serialize or through a
// pointer), and null is 0. Files cooked elsewhere may use any u32 as ids;
// the reading side takes them as they come.
#include <cstddef>

#include "core/container/Map.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

class ArchiveLinker {
public:
    explicit ArchiveLinker(ArchiveMemory* archive);
    ~ArchiveLinker();

    ArchiveLinker(const ArchiveLinker&) = delete;
    ArchiveLinker& operator=(const ArchiveLinker&) = delete;

    // Allocation through the engine's memory.
    ZOK_ENGINE_ALLOCATION()

    // Writing: stores the object's link id. Reading: reads an id and records
    // id -> object (replacing an earlier entry for the same id).
    void serialize(const void* object);

    // The object recorded under an id, or null when none was recorded.
    void* getLink(u32 id) const;

    // Writing side: the id of an address, numbered on first sight; 0 for null.
    u32 getIdForAddress(const void* address);

    // Records id -> object directly (readers that read the id themselves).
    void setLink(u32 id, void* object);

    ArchiveMemory* getArchive() const { return m_archive; }
    bool isReading() const { return m_reading != 0; }
    u32 getLinkCount() const { return u32(m_links.size()); }

private:
    Map<u32, void*> m_links; // id -> object address (reading)
    ArchiveMemory* m_archive;
    u32 m_reading;        // copied from the archive at creation
    Map<uPtr, u32> m_ids; // object address -> id (writing)
    u32 m_nextId;
};

} // namespace ZOK
