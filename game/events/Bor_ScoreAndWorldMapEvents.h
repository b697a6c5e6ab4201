#pragma once
// The score, HUD and world-map events that carry nothing but their identity
// and a few request and answer fields. The pattern is in
// Bor_GameplayEvents.h; each of these derives from Event alone and stores
// only Event's record (the sender): one read from data has its sender set
// and every other field at its default.
//
// Four carry the world map's unlock presentation: the unlock sequence of the
// game manager builds them as local objects, fills the request and delivers
// them at once (a broadcast or one object's delivery); the listeners write
// the answers before the delivery returns. Nobody listening leaves the
// answers at 0, which the sender takes as no answer. The others are sent by
// data that names their class.
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// Sent only by data; no code listens for it by its class.
class Bor_EventMainGletDestroyed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventMainGletDestroyed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventMainGletDestroyed, MemoryId::mId_Factory)
};

// Sent only by data: the bonus skull switches to its showing state.
class Bor_EventShowUI : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShowUI, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShowUI, MemoryId::mId_Factory)
};

// Sent only by data. Each listener adds its share: exploding and hit
// creatures, bubble deaths and shooter enemies to the first count, a bubble
// prize one to the first count per Glet entry and one to the second per
// other entry.
class Bor_EventQueryGletCount : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryGletCount, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryGletCount, MemoryId::mId_Factory)

public:
    u32 m_firstCount = 0;  // answer
    u32 m_secondCount = 0; // answer
};

// Sent only by data; the score gauge listens for it and reads nothing.
class Bor_EventScoreSetup : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventScoreSetup, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventScoreSetup, MemoryId::mId_Factory)

public:
    u32 m_value = 0; // read by nobody
};

// Broadcast by the unlock sequence once its opening delay is over: show 1,
// the sequence actor's position, handled 0. The teeth display adds its
// missing icons from the position, keeps show as its display request and
// sets handled; the sequence waits for the display only when handled.
class Bor_EventShowBrizzleToothScore : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShowBrizzleToothScore, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShowBrizzleToothScore, MemoryId::mId_Factory)

public:
    u32 m_show = 0;    // request
    Vec3d m_position;  // request: zero
    u32 m_handled = 0; // answer
};

// Broadcast by the unlock sequence each update while it waits for the teeth
// display: busy comes back 1 while icons still move.
class Bor_EventFetchBrizzleToothScoreInfos : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventFetchBrizzleToothScoreInfos, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventFetchBrizzleToothScoreInfos, MemoryId::mId_Factory)

public:
    u32 m_busy = 0; // answer
};

// To the actor of each spot just completed: open your paths.
class Bor_EventWMOpenPaths : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMOpenPaths, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMOpenPaths, MemoryId::mId_Factory)
};

// To the actor of each spot just completed, each update while the sequence
// waits for the paths: opened comes back 1 once the footpath has settled.
class Bor_EventFetchWMOpenPaths : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventFetchWMOpenPaths, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventFetchWMOpenPaths, MemoryId::mId_Factory)

public:
    u32 m_opened = 0; // answer
};

} // namespace ZOK
