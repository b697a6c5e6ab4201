#pragma once
// Reads a polymorphic record naming a class through a factory, the way
// cooked data names a class: the class CRC, then zeros that a reader could
// take for its fields. The shells' tests read every shell this way and
// check the failure it reports.
#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "support/Bytes.h"

namespace testsupport {

// The failure of reading a record of class `crc` as a T through `factory`
// (none when the class reads); the object read, if any, is deleted.
template <class T>
ZOK::ReadFailure readAs(const ZOK::ObjectFactory& factory, u32 crc) {
    Bytes bytes;
    putBE32(bytes, crc);
    putBE32(bytes, 0);
    putBE32(bytes, 0);
    ZOK::ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    ZOK::CSerializerObjectBinary s(&archive);
    T* object = nullptr;
    s.SerializeObject("object", object, const_cast<ZOK::ObjectFactory*>(&factory), ZOK::ESerializeFlag_DataRead);
    std::unique_ptr<T> owned(object);
    return s.getReadFailure();
}

} // namespace testsupport
