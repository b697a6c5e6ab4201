#pragma once
// Root of the engine's serialisable run-time objects: class-CRC identity, a
// run-time handle from the id server and a persistent 64-bit id. Derived
// classes declare their identity with ZOK_DECLARE_CLASS_CRC, call
// BaseObject::SerializeImpl first in theirs, and set their object type.
#include "core/id/ObjectId.h"
#include "core/id/ObjectRef.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class BaseObject : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BaseObject, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(BaseObject, MemoryId::mId_Factory)

public:
    // The kind of object (the object type word).
    enum ObjectType : u32 {
        ePolyLine = 0,
        eFrise = 2,
        eActor = 3,
        eTrajectory = 4,
        eScene = 5,
        eCellObject7 = 7,
        eOther = 8, // every object starts as this
    };

    // Takes a new persistent id and a handle in the calling thread's table
    // (neither when its server does not exist).
    BaseObject();
    // Gives the handle back.
    ~BaseObject() override;

    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;

    // OpenObjectGroup, then SerializeImpl and CloseObjectGroup.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The object id, in every kind of pass (8 bytes in the binary stream).
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // A new persistent id from the object id server.
    virtual void regenerateObjectId();

    const ObjectRef& getRef() const { return m_ref; }
    const ObjectId& getObjectId() const { return m_objectId; }
    void setObjectId(const ObjectId& id) { m_objectId = id; }
    u32 getObjectType() const { return m_objectType; }
    void setObjectType(u32 type) { m_objectType = type; }
    // Friezes, actors and type 7: the kinds placed in world cells.
    bool isCellObjectType() const {
        return m_objectType == eFrise || m_objectType == eActor || m_objectType == eCellObject7;
    }

protected:
    ObjectRef m_ref;
    ObjectId m_objectId;
    u32 m_objectType;
};

} // namespace ZOK
