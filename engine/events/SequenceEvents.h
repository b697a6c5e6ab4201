/*
 * Messages that steer cut-scene sequences, their players and their actors. Most are commands whose
 * fields the sender sets before sending; the ready query instead brings its answer back in its own
 * field. Types with a SerializeImpl override can carry their fields through a stream, while the
 * rest add nothing to the base data. Switches are ints holding 0 or 1, and their defaults differ
 * from type to type, so look at the constructor before sending an unfilled event.
 */
#pragma once
// Engine events of cut-scene sequences and their actors. Fields marked
// "stored" are serialised after the sender, in declaration order.
#include "core/string/String8.h"
#include "engine/events/Event.h"

namespace ZOK {

class EventSequenceControl : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceControl, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceControl, MemoryId::mId_Factory)

public:
    // The numbers are fixed explicitly because the serializer's name table pairs them with names;
    // renumbering changes what a stored number means.
    enum State : int {
        State_Stop = 0,
        State_Play = 1,
        State_Pause = 2,
    };

    // An unfilled event is a stop command: to start a sequence the sender has to set State_Play
    // itself.
    EventSequenceControl() : m_state(State_Stop), m_label(), m_restart(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    State m_state;   // stop, stored as an enumeration
    String8 m_label; // empty, stored: the label to jump to once playing
    int m_restart;   // 0, stored: jump even when already playing
};

class EventSequenceSetPlayerPos : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceSetPlayerPos, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceSetPlayerPos, MemoryId::mId_Factory)

public:
    // m_target starts empty and m_mode at 0xFFFFFFFF, which keeps mode 0 distinct from a mode
    // nobody set. m_player has no such marker: its default 0 looks the same as a chosen 0.
    EventSequenceSetPlayerPos() : m_target(), m_player(0), m_mode(0xFFFFFFFFu), m_useAnimationOffset(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_target;         // empty, stored: object path of the target actor
    u32 m_player;             // 0, stored
    u32 m_mode;               // 0xFFFFFFFF, stored
    int m_useAnimationOffset; // 0, stored
};

class EventSequenceSpeedChange : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceSpeedChange, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceSpeedChange, MemoryId::mId_Factory)

public:
    // Starts at 1 rather than 0, so an event sent without a chosen speed does not carry a zero.
    EventSequenceSpeedChange() : m_speed(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_speed; // 1, stored
};

class EventSequenceActivatePlayers : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceActivatePlayers, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceActivatePlayers, MemoryId::mId_Factory)

public:
    // Defaults to activating; the sender sets 0 for the opposite.
    EventSequenceActivatePlayers() : m_active(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_active; // 1, stored
};

// Has the same single switch as EventSequenceActivatePlayers but is a class of its own, so a
// receiver can handle one without reacting to the other.
class EventSequenceActorActivate : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceActorActivate, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceActorActivate, MemoryId::mId_Factory)

public:
    EventSequenceActorActivate() : m_active(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_active; // 1, stored
};

// Its three fields are not serialised: an event rebuilt from a stream comes back with the
// constructor's values, prepare 1, factor 1 and revive 0, whatever the written one held.
class EventSequenceActorPrepare : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceActorPrepare, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceActorPrepare, MemoryId::mId_Factory)

public:
    EventSequenceActorPrepare() : m_prepare(1), m_factor(1.f), m_revive(0) {}

    int m_prepare; // 1
    f32 m_factor;  // 1
    int m_revive;  // 0
};

// A query: the sender clears ready, sends the event and reads ready back.
class EventSequenceActorReady : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceActorReady, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceActorReady, MemoryId::mId_Factory)

public:
    // A new event starts as not ready, so silence from the receiver reads as "no". A reused event
    // still holds the last answer, which is why it must be cleared before each send.
    EventSequenceActorReady() : m_ready(0) {}

    int m_ready; // 0
};

// Carries no value of its own, so a receiver has to take anything it saves from its own state.
class EventSequenceActorSaveZ : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSequenceActorSaveZ, Event)
    ZOK_DECLARE_CREATE_NEW(EventSequenceActorSaveZ, MemoryId::mId_Factory)
};

// Names no actor in a field; beyond its class there is only what the base Event holds, such as the
// sender.
class EventWaitForActor : public Event {
    ZOK_DECLARE_CLASS_CRC(EventWaitForActor, Event)
    ZOK_DECLARE_CREATE_NEW(EventWaitForActor, MemoryId::mId_Factory)
};

class EventEndWait : public Event {
    ZOK_DECLARE_CLASS_CRC(EventEndWait, Event)
    ZOK_DECLARE_CREATE_NEW(EventEndWait, MemoryId::mId_Factory)
};

// A bare command, like EventGoToMainMenu below: there is no option to set before sending.
class EventSkipSequence : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSkipSequence, Event)
    ZOK_DECLARE_CREATE_NEW(EventSkipSequence, MemoryId::mId_Factory)
};

class EventGoToMainMenu : public Event {
    ZOK_DECLARE_CLASS_CRC(EventGoToMainMenu, Event)
    ZOK_DECLARE_CREATE_NEW(EventGoToMainMenu, MemoryId::mId_Factory)
};

class EventVideoCapture : public Event {
    ZOK_DECLARE_CLASS_CRC(EventVideoCapture, Event)
    ZOK_DECLARE_CREATE_NEW(EventVideoCapture, MemoryId::mId_Factory)

public:
    // A new event switches capture on; set 0 to switch it off.
    EventVideoCapture() : m_capture(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_capture; // 1, stored
};

class EventPlayMovie : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayMovie, Event)
    ZOK_DECLARE_CREATE_NEW(EventPlayMovie, MemoryId::mId_Factory)

public:
    // Starts as a play command, so stopping has to be asked for explicitly.
    EventPlayMovie() : m_play(1) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_play; // 1, stored: 0 stops the movie
};

class EventShowScoreboard : public Event {
    ZOK_DECLARE_CLASS_CRC(EventShowScoreboard, Event)
    ZOK_DECLARE_CREATE_NEW(EventShowScoreboard, MemoryId::mId_Factory)

public:
    // Starts at 0, unlike the capture and movie switches above: an unfilled event does not show
    // the board, and the sender sets 1 to do so.
    EventShowScoreboard() : m_show(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    int m_show; // 0, stored
};

} // namespace ZOK
