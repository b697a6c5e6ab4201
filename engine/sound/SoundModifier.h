#pragma once
// Base of the sound modifiers that a bus definition (and a sound's
// parameters) carries as a polymorphic list, created by class CRC through
// the sound manager's modifier factory. The modifier kinds derive from it.
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class SoundModifier : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(SoundModifier, IRTTIObject)

public:
    ~SoundModifier() override {}

    // Object group, SerializeImpl, CloseObjectGroup.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The base has no field.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}
};

} // namespace ZOK
