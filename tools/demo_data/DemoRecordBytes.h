#pragma once
// The bytes of one record the demo data writes: any serialisable object as
// the engine reads it back, and an actor template of components that
// updates while its cell is enabled (the demo's actors' usual kind).
#include <initializer_list>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demorecords {

template <class T>
std::vector<u8> writeRecord(T& object) {
    ArchiveMemory archive;
    {
        CSerializerObjectBinary serializer(&archive);
        object.Serialize(&serializer, ESerializeFlag_DataWrite);
    }
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

inline std::vector<u8> templateBytes(std::initializer_list<TemplateActorComponent*> components) {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    for (TemplateActorComponent* c : components)
        tpl.add(c);
    return writeRecord(tpl);
}

} // namespace demorecords
} // namespace ZOK
