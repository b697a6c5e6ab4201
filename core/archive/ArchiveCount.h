#pragma once
// The u32 count ahead of a list of records, shared by the readers of cooked
// files: written from the list, or read and checked against the bytes left
// before the list is sized to it, so that no count from the data allocates
// more than the file could hold.
#include "core/archive/ArchiveMemory.h"
#include "core/types.h"

namespace ZOK {

// Writing: the list's size. Reading: empties the list, reads the count and
// sizes the list to it when count records of minBytes bytes at the least
// fit in the bytes left (the archive fails otherwise). count is the number
// of records to visit; false when they are not to be visited (the archive
// failed).
template <class List>
bool serializeListCount(ArchiveMemory& archive, List& list, u32 minBytes, u32& count) {
    count = u32(list.size());
    archive.serialize(count);
    if (archive.isReading()) {
        list.clear();
        if (!archive.hasRoomFor(count, minBytes)) {
            count = 0;
            return false;
        }
        list.resize(count);
    }
    return !archive.hasFailed();
}

// The count, then each record through element(record).
template <class List, class F>
void serializeList(ArchiveMemory& archive, List& list, u32 minBytes, F element) {
    u32 count = 0;
    if (!serializeListCount(archive, list, minBytes, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i)
        element(list[i]);
}

} // namespace ZOK
