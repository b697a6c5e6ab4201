#pragma once
// Copies one object into another by writing it into a memory archive and
// reading it back through the binary serializer. The target ends with every
// field that the write pass wrote; fields outside the passes keep their
// values. Answers false when the write failed (the target is then left
// alone) or the read back failed (the target may be partly read).
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObjectBinary.h"

namespace ZOK {

template <class T>
bool BinaryClone(T* source, T* target, ESerializeFlags writeFlags, ESerializeFlags readFlags) {
    ArchiveMemory archive;
    // The object's own size as a first estimate of its serialised size.
    archive.reserve(u32(sizeof(T)));
    CSerializerObjectBinary serializer(&archive, 0);
    source->Serialize(&serializer, writeFlags);
    if (serializer.hasFailed())
        return false; // nothing reliable to read back
    serializer.rewindForReading();
    target->Serialize(&serializer, readFlags);
    return !serializer.hasFailed();
}

template <class T>
bool BinaryClone(T* source, T* target) {
    return BinaryClone(source, target, ESerializeFlag_DataWrite, ESerializeFlag_DataRead);
}

} // namespace ZOK
