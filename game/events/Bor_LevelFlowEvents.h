#pragma once
// Game-wide requests to the game manager (ending a level, unlocking
// world-map spots, the end sequence, screen fades) and the notifications
// between its transition sequences and the players. The pattern is in
// Bor_GameplayEvents.h.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "engine/events/Event.h"

namespace ZOK {

// End the level with the two arguments, then back to the world map.
// Stored: both.
class Bor_EventGoToWorldMap : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventGoToWorldMap, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventGoToWorldMap, MemoryId::mId_Factory)

public:
    Bor_EventGoToWorldMap() : m_firstArgument(1), m_levelCompleted(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_firstArgument;  // 1
    i32 m_levelCompleted; // 0
};

// Mark world-map spots completed, optionally move to a new current spot,
// optionally save. Stored: spots (a count, then each id), change current
// spot, new current spot, save. Copies hold their own list.
class Bor_EventWorldMapUnlock : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWorldMapUnlock, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWorldMapUnlock, MemoryId::mId_Factory)

public:
    typedef SafeArray<StringID> SpotList;

    Bor_EventWorldMapUnlock() : m_spots(), m_changeCurrentSpot(0), m_newCurrentSpot(), m_save(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    SpotList m_spots;          // empty
    i32 m_changeCurrentSpot;   // 0
    StringID m_newCurrentSpot; // invalid
    i32 m_save;                // 0
};

// Start the end-game sequence with the value. Stored: value.
class Bor_EventEndSequence : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventEndSequence, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventEndSequence, MemoryId::mId_Factory)

public:
    Bor_EventEndSequence() : m_value(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_value; // 1
};

// Start the named screen fade (the configuration's default for the
// invalid id), or stop it. Stored: start, fade.
class Bor_EventFxScreen : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventFxScreen, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventFxScreen, MemoryId::mId_Factory)

public:
    Bor_EventFxScreen() : m_start(0), m_fade() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_start;     // 0
    StringID m_fade; // invalid: the default fade
};

// A player's exit-level state to the victory sequence: its exit is done.
// No factory entry: the sequence tests the class of what it receives, and
// data naming it makes nothing.
class Bor_EventSequenceFinished : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSequenceFinished, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSequenceFinished, MemoryId::mId_Factory)
};

// The start-time-attack sequence to the players.
class Bor_EventTriggerStartTimeAttack : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerStartTimeAttack, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerStartTimeAttack, MemoryId::mId_Factory)

public:
    Bor_EventTriggerStartTimeAttack() : m_start(0) {}

    i32 m_start; // 0
};

// The return-teeth sequence, at each of its stages, to the player and the
// character that receives the teeth.
class Bor_EventReturnTeeth : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventReturnTeeth, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventReturnTeeth, MemoryId::mId_Factory)

public:
    Bor_EventReturnTeeth() : m_count(0), m_stage(0) {}

    u32 m_count; // 0
    i32 m_stage; // 0
};

// Data only: received by friendly behaviour-tree AIs.
class Bor_EventRestoreDeath : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventRestoreDeath, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventRestoreDeath, MemoryId::mId_Factory)
};

} // namespace ZOK
