#pragma once
// Activates (1) or deactivates (0) the receiving actor's listening components.
// Stored after the sender: activate.
#include "core/types.h"
#include "engine/events/Event.h"

namespace ZOK {

class EventActivate : public Event {
    ZOK_DECLARE_CLASS_CRC(EventActivate, Event)
    ZOK_DECLARE_CREATE_NEW(EventActivate, MemoryId::mId_Factory)

public:
    EventActivate() : m_activate(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getActivate() const { return m_activate; }
    void setActivate(i32 v) { m_activate = v; }

    i32 m_activate;
};

} // namespace ZOK
