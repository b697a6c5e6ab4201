#pragma once
// Dance and activation stones, between friendly characters, stones, dance
// doors and activation sequences. Every class stores only the sender; the
// pattern is in Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Asked of a dance stone by a friendly character's dance action.
class Bor_EventCanDanceOnStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventCanDanceOnStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventCanDanceOnStone, MemoryId::mId_Factory)

public:
    Bor_EventCanDanceOnStone() : m_canDance(0), m_doorIdle(0), m_doorOpen(0), m_taken(0) {}

    i32 m_canDance; // answer: the sender may dance on the stone
    i32 m_doorIdle; // answer, with m_canDance: the door is neither warming up nor dancing
    i32 m_doorOpen; // answer, refused: the stone's door is open
    i32 m_taken;    // answer, refused: another character dances on the stone
};

// Asked of stones, their triggers and visuals, dance doors.
class Bor_EventQueryEmptyStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryEmptyStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryEmptyStone, MemoryId::mId_Factory)

public:
    Bor_EventQueryEmptyStone() : m_stone(), m_stonePos(), m_door() {}

    ObjectRef m_stone; // answer: a free stone; empty for none
    Vec3d m_stonePos;  // answer, with no free stone: where the dance door waits
    ObjectRef m_door;  // answer, with no free stone: the dance door
};

// A character activates a stone.
class Bor_EventActivateStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventActivateStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventActivateStone, MemoryId::mId_Factory)

public:
    Bor_EventActivateStone() : m_stone(), m_answered(0) {}

    ObjectRef m_stone; // the stone offered
    i32 m_answered;    // set by a character that takes the offer
};

// Answered by activation stones.
class Bor_EventQueryCanActivateStone : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCanActivateStone, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCanActivateStone, MemoryId::mId_Factory)

public:
    Bor_EventQueryCanActivateStone() : m_canActivate(0), m_refused(0) {}

    i32 m_canActivate; // answer
    i32 m_refused;     // answer: the opposite
};

// An activation-sequence trigger to the activate-stone action: done.
class Bor_EventStoneActivationFinished : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventStoneActivationFinished, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventStoneActivationFinished, MemoryId::mId_Factory)

public:
    Bor_EventStoneActivationFinished() : m_stone() {}

    ObjectRef m_stone; // the occupant's stone
};

// A triggered dance door: friendly characters dance.
class Bor_EventDance : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventDance, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventDance, MemoryId::mId_Factory)
};

} // namespace ZOK
