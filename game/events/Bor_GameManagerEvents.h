#pragma once
// The small events defined with the game manager: the world-map teleport,
// a player's hit points changing, and two world-map panel switches. Each
// stores only the sender. Two class CRCs are fixed by the data and given
// as values (they are also the hashes of the names). The pattern is in
// Bor_GameplayEvents.h.
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"

namespace ZOK {

class Bor_Player;

// The world-map teleport sequence to each player's actor: move to the
// target actor.
class EventTeleportToActor : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTeleportToActor, Event, 0x213F08B6u)
    ZOK_DECLARE_CREATE_NEW(EventTeleportToActor, MemoryId::mId_Factory)

public:
    EventTeleportToActor() : m_target() {}

    ActorRef m_target; // none
};

// Broadcast by a player record when it revives (value -1, revived set);
// the controller of that player reacts when revived or changed is set.
class EventPlayerHpChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayerHpChanged, Event, 0x5CB25E38u)
    ZOK_DECLARE_CREATE_NEW(EventPlayerHpChanged, MemoryId::mId_Factory)

public:
    EventPlayerHpChanged() : m_player(nullptr), m_value(-1), m_changed(0), m_revived(0) {}

    Bor_Player* m_player; // not owned, null
    i32 m_value;          // -1
    i32 m_changed;        // 0
    i32 m_revived;        // 0
};

// The change-room fade-in to the world map's "new" panel.
class Bor_EventWMShowNewNotification : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMShowNewNotification, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMShowNewNotification, MemoryId::mId_Factory)

public:
    Bor_EventWMShowNewNotification() : m_value(0) {}

    i32 m_value; // 0
};

// Data only: the world-map show component shows or hides its element.
class Bor_EventWMShow : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMShow, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMShow, MemoryId::mId_Factory)

public:
    Bor_EventWMShow() : m_show(0) {}

    i32 m_show; // 0
};

} // namespace ZOK
