#pragma once
// The sound and effect descriptor arrays that templates carry (game-material
// kits, the feedback table). An array of a descriptor class that cannot be
// read yet is written empty; a non-empty one in the data fails the stream
// before any element, naming the descriptor class. An array of a class that
// reads is a count, then each descriptor's own object group.
#include "core/archive/ReadFailure.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

constexpr u32 SoundDescriptorTemplateCRC = ClassCRC::hash("SoundDescriptor_Template");
constexpr u32 FxDescriptorTemplateCRC = ClassCRC::hash("FxDescriptor_Template");

template <class T>
void serializeEmptyDescriptorArray(CSerializerObject* serializer, Vector<T*>&, u32 classCRC) {
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, 0);
        return;
    }
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    if (count != 0)
        serializer->failRead(ReadFailureCause::UnknownClass, classCRC, 4);
}

// A count, then each descriptor's record. A count beyond what the bytes left
// could hold (minBytes each) fails before anything is made; a failed read
// leaves the array empty. Reading replaces what the array held.
template <class T>
void serializeOwnedDescriptorArray(CSerializerObject* serializer, Vector<T*>& array, u32 minBytes,
                                   ESerializeFlags flags) {
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, u32(array.size()));
        for (T* d : array) {
            T empty;
            (d ? d : &empty)->Serialize(serializer, flags);
        }
        return;
    }
    for (T* d : array)
        delete d;
    array.clear();
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    if (count > serializer->getReadRoom(minBytes)) {
        serializer->failRead(ReadFailureCause::BadCount, count, 4);
        return;
    }
    for (u32 i = 0; i < count && !serializer->hasFailed(); ++i) {
        T* d = new (MemoryId::mId_Factory) T();
        d->Serialize(serializer, flags);
        array.push_back(d);
    }
    if (serializer->hasFailed()) {
        for (T* d : array)
            delete d;
        array.clear();
    }
}

} // namespace ZOK
