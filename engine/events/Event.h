#pragma once
// Base of every event: a small typed message that objects send to one
// another, known by its class CRC. A receiver tests an event with
// IsClassCRC (true for the class and its ancestors) or DynamicCast<T>.
//
// Events are data too: templates and scenes carry prepared events that are
// copied through serialisation. Serialize opens the event's object group and
// calls SerializeImpl, which writes the sender and then the class's own
// fields, positionally. Events made by CreateNewObject or
// CreateNewObjectStatic live in memory category 54.
#include "core/id/ObjectRef.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class Event : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Event, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Event, MemoryId::mId_Factory)

public:
    Event() : m_sender() {}
    ~Event() override {}

    // Object group, SerializeImpl, CloseObjectGroup; nothing when the
    // serializer refuses the group.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The sender as an unsigned int; derived classes append their fields.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // The object that caused the event; invalid unless a class keeps one.
    virtual ObjectRef getActivator() const { return ObjectRef(); }
    virtual void setActivator(ObjectRef) {}
    virtual void setFromCheckpoint(int) {}

    const ObjectRef& getSender() const { return m_sender; }
    void setSender(ObjectRef sender) { m_sender = sender; }

protected:
    ObjectRef m_sender; // invalid (0) until the sender sets itself
};

} // namespace ZOK
