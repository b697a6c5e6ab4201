#pragma once
// A class that the factories know and data may name, but whose fields this
// program does not read yet: its identity, its ancestry and its default
// construction are the class's own, and a read of its data fails the stream
// (ClassNotRead, detail: the class CRC). Data naming such a class fails its
// load instead of being misread; writing one writes no field.
//
//   class Bor_X_Template : public ClassShell<BTAction_Template> {
//       ZOK_DECLARE_CLASS_CRC(Bor_X_Template, BTAction_Template)
//       ZOK_DECLARE_CREATE_NEW(Bor_X_Template, MemoryId::mId_Factory)
//   };
//
// Base is any class whose data goes through the virtual pair Serialize /
// SerializeImpl (component templates, components, node templates, class
// templates).
#include "core/archive/ReadFailure.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Fails a read of the class crc's data; a write passes.
inline void failClassShellRead(CSerializerObject* serializer, u32 crc) {
    if (serializer && serializer->isReading())
        serializer->failRead(ReadFailureCause::ClassNotRead, crc, 0);
}

template <class Base>
class ClassShell : public Base {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override { SerializeImpl(serializer, flags); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags) override {
        failClassShellRead(serializer, this->GetObjectClassCRC());
    }
};

} // namespace ZOK
