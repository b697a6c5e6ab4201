/*
 * Supplies the base serializer's defaults and the object creation that the polymorphic member, map
 * and list templates share.
 */
#include "core/serialize/SerializerObject.h"

#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerTypes.h"

namespace ZOK {

CSerializerObject::CSerializerObject() : m_reading(0), m_factory(nullptr), m_properties(0) {}

CSerializerObject::~CSerializerObject() {}

// The cast selects the Angle overload; without it this function would call itself endlessly.
void CSerializerObject::Serialize(const char* name, AngleAmount& value) { Serialize(name, static_cast<Angle&>(value)); }

ReadFailure CSerializerObject::getReadFailure() const {
    ReadFailure failure;
    if (hasFailed())
        failure.cause = ReadFailureCause::BadValue;
    return failure;
}

IRTTIObject* CSerializerObject::createObject(ObjectFactory* factory, u32 crc, u32 requiredCRC) {
    if (!factory)
        factory = m_factory;
    if (!factory)
        return nullptr;
    IRTTIObject* object = factory->CreateObjectRaw(crc);
    // Callers static_cast the result to their own type, so a mismatch has to be caught here.
    if (object && requiredCRC && !object->IsClassCRC(requiredCRC)) {
        delete object;
        object = nullptr;
    }
    return object;
}

} // namespace ZOK
