#pragma once
// The sound and effect descriptor arrays that templates carry (game-material
// kits, the feedback table), until the descriptors themselves can be read:
// written empty; a non-empty array in the data cannot be read, and the
// stream fails before any element, naming the descriptor class.
#include "core/archive/ReadFailure.h"
#include "core/container/Vector.h"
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

} // namespace ZOK
