#pragma once
// The record helpers the animation file readers share: the version word,
// counted record lists bounded by the bytes left, the bone and pose records
// of skeletons and patch-bank templates, the check of a name map's values,
// and the lookup that keeps a link id from naming an object of the wrong
// kind.
#include "core/archive/ArchiveMemory.h"
#include "core/container/KeyArray.h"
#include "core/types.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {

// The file's version word: written, or read and compared; another word
// fails the archive (wrong version, the word as detail). True when it
// matched (or was written).
bool serializeAnimFileVersion(ArchiveMemory& archive, u32 version);

// The u32 count of a list of records: written from the list, or read and
// checked against the bytes left (minBytes a record at the least) before
// the list is sized to it. False when the records are not to be visited
// (the archive failed).
template <class List>
bool serializeAnimCount(ArchiveMemory& archive, List& list, u32 minBytes, u32& count) {
    count = u32(list.size());
    archive.serialize(count);
    if (archive.isReading()) {
        list.clear();
        if (!archive.hasRoomFor(count, minBytes))
            return false;
        list.resize(count);
    }
    return !archive.hasFailed();
}

// The bone records: a u32 count, then per bone its link id, name, u8
// flags, link-id array and the link id of its parent. Reading resolves the
// parents among these bones (an id naming anything else gives none);
// writing stores each parent as its link id, and, with linkedObjects, each
// link as the id of the object it resolved to.
void serializeAnimBones(ArchiveMemory& archive, VectorAnim<AnimBone>& bones, bool linkedObjects);
// The pose records: a u32 count, then eleven floats a record.
void serializeAnimPose(ArchiveMemory& archive, VectorAnim<AnimBoneDyn>& pose);
// True when every value of the map is an index below count; otherwise the
// archive fails (a bad value) and the answer is false.
bool checkAnimMapValues(ArchiveMemory& archive, const KeyArray<i32>& map, u32 count);

// The element of items that address is, or null when it is none of them:
// a link id in data may name any object of its file.
template <class T, class Items>
T* findLinkedElement(Items& items, const void* address) {
    if (!address || items.empty())
        return nullptr;
    const uPtr base = reinterpret_cast<uPtr>(items.data());
    const uPtr at = reinterpret_cast<uPtr>(address);
    if (at < base || (at - base) % sizeof(T) != 0 || (at - base) / sizeof(T) >= items.size())
        return nullptr;
    return &items[(at - base) / sizeof(T)];
}

} // namespace ZOK
