#pragma once
// Dance and activation stones, between friendly characters, stones, dance
// doors and activation sequences. Every class stores only the sender; the
// pattern is in Bor_GameplayEvents.h.
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Asked of a dance stone by a friendly character's dance action.
class Bor_EventCanDanceOnStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventCanDanceOnStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventCanDanceOnStone, MemoryId::mId_Factory)

public:
    Bor_EventCanDanceOnStone() : m_value0(0), m_value1(0), m_value2(0), m_value3(0) {}

    i32 m_value0; // answer: 0
    i32 m_value1; // answer: 0
    i32 m_value2; // answer: 0
    i32 m_value3; // answer: 0
};

// Asked of stones, their triggers and visuals, dance doors.
class Bor_EventQueryEmptyStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryEmptyStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryEmptyStone, MemoryId::mId_Factory)

public:
    Bor_EventQueryEmptyStone() : m_empty(0), m_stonePos(), m_value(0) {}

    i32 m_empty;      // answer: 0
    Vec3d m_stonePos; // answer: zero
    i32 m_value;      // answer: 0
};

// A character activates a stone.
class Bor_EventActivateStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventActivateStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventActivateStone, MemoryId::mId_Factory)

public:
    Bor_EventActivateStone() : m_value0(0), m_value1(0) {}

    i32 m_value0; // 0
    i32 m_value1; // 0
};

// Answered by activation stones.
class Bor_EventQueryCanActivateStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCanActivateStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCanActivateStone, MemoryId::mId_Factory)

public:
    Bor_EventQueryCanActivateStone() : m_value0(0), m_value1(0) {}

    i32 m_value0; // answer: 0
    i32 m_value1; // answer: 0
};

// An activation-sequence trigger to the activate-stone action: done.
class Bor_EventStoneActivationFinished : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventStoneActivationFinished, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventStoneActivationFinished, MemoryId::mId_Factory)

public:
    Bor_EventStoneActivationFinished() : m_value(0) {}

    i32 m_value; // 0
};

// A triggered dance door: friendly characters dance.
class Bor_EventDance : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDance, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDance, MemoryId::mId_Factory)
};

} // namespace ZOK
