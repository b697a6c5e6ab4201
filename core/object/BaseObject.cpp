/*
 * Gives an object its persistent id and run-time handle, from servers that may be absent, and
 * brackets its serialisation in a group.
 */
#include "core/object/BaseObject.h"

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(BaseObject::GetClassCRCStatic() == 0xBFC64EFBu, "class CRC of BaseObject");

// Tools and tests make objects without the id servers: such an object has
// no handle and no object id.
BaseObject::BaseObject() : m_ref(), m_objectId(), m_objectType(eOther) {
    if (ObjectIdServer* ids = ObjectIdServer::instance())
        m_objectId = ids->generateObjectId();
    // Only the base part exists yet: until derived constructors run, virtual calls through this
    // handle reach BaseObject's versions.
    if (IdServer* server = IdServer::instance())
        m_ref = server->registerObject(this);
}

BaseObject::~BaseObject() {
    // The server may be gone before the object; the handle is then just dropped.
    if (m_ref.isValid())
        if (IdServer* server = IdServer::instance())
            server->unregisterObject(m_ref);
}

void BaseObject::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // A group that does not open is not closed either, and SerializeImpl is skipped.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BaseObject::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_objectId);
}

void BaseObject::regenerateObjectId() {
    // Without the server the old id stays; the handle never changes here.
    if (ObjectIdServer* ids = ObjectIdServer::instance())
        m_objectId = ids->generateObjectId();
}

} // namespace ZOK
