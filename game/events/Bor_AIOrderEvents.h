#pragma once
// Orders to friendly characters and what they answer about them. The
// pattern is in Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"

namespace ZOK {

// An order to a friendly character, named by the generic id; the sender
// is the order's target. Stored after the id: distance, duration, wait
// mode.
class Bor_EventAIOrder : public EventGeneric {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAIOrder, EventGeneric)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAIOrder, MemoryId::mId_Factory)

public:
    Bor_EventAIOrder() : m_reference(), m_distance(0.3f), m_duration(3.f), m_waitMode(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    ObjectRef m_reference; // run time, none
    f32 m_distance;        // 0.3: for the go-to-target behaviour
    f32 m_duration;        // seconds, 3: for the wait behaviour
    i32 m_waitMode;        // an enumeration of 0, 1 and 2: how the wait behaviour waits
};

// The friendly wait behaviour triggered its target: the order is done.
class Bor_EventAIOrderProcessed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAIOrderProcessed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAIOrderProcessed, MemoryId::mId_Factory)
};

// Asked by the friendly AI when it starts or finishes an order; the
// answerer fills in the next one and sets the answered flag (run time,
// never stored).
class Bor_EventAIQueryNextOrder : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAIQueryNextOrder, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAIQueryNextOrder, MemoryId::mId_Factory)

public:
    Bor_EventAIQueryNextOrder() : m_reference(), m_nextOrder(), m_answered(0) {}

    ObjectRef m_reference;        // none
    Bor_EventAIOrder m_nextOrder; // answer: default-built
    i32 m_answered;               // answer: 0 until an actor answers
};

// A friendly behaviour-tree AI has been rescued.
class Bor_EventRescueFriendly : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventRescueFriendly, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventRescueFriendly, MemoryId::mId_Factory)
};

// Asked by the game manager when it counts rescued friendlies.
class Bor_EventQueryIsRescued : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryIsRescued, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryIsRescued, MemoryId::mId_Factory)

public:
    Bor_EventQueryIsRescued() : m_rescued(0) {}

    i32 m_rescued; // answer: 0
};

// Data only.
class Bor_EventReinitializeNPC : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventReinitializeNPC, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventReinitializeNPC, MemoryId::mId_Factory)
};

// The orders a zone gives to the behaviour-tree friends that enter it.
enum BTOrder : i32 {
    BTOrder_Custom1 = 1,
    BTOrder_Custom2 = 2,
    BTOrder_Custom3 = 3,
    BTOrder_SetTargetWaypoint = 4, // the sender's first link names the waypoint
    BTOrder_Custom5 = 5,
    BTOrder_SetRespawnPoint = 6, // the sender becomes the respawn point
    BTOrder_None = 7,            // a zone with this order gives none
    BTOrder_Cancel = 8,          // the character left the zone
};

// A zone's order to a behaviour-tree friend. Stored: the order (0 in a new
// one, never sent).
class Bor_EventAIOrderBT : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAIOrderBT, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAIOrderBT, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_order = 0;
};

// A zone to a friend that entered or left it: the detection area to keep
// under the fact name. Stores only Event's record.
class Bor_EventAIBTSetDetectionArea : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAIBTSetDetectionArea, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAIBTSetDetectionArea, MemoryId::mId_Factory)

public:
    ObjectRef m_area;    // none
    StringID m_factName; // invalid
    i32 m_enter = 0;     // 1 entered, 0 left
};

// To a zone (from data) or from a zone to the friends it gave orders to:
// disable (non-zero) or enable. Stored: disable.
class Bor_EventDisableAIOrderBT : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDisableAIOrderBT, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDisableAIOrderBT, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_disable = 1;
};

} // namespace ZOK
