#pragma once
// The small events defined with the game manager: the world-map panel
// switches (the world-map teleport and a player's hit points changing are
// generic, in gameplay/events/PlayerAndTargetEvents.h). The pattern is in
// Bor_GameplayEvents.h. The two switches have no factory entry: only the
// code that broadcasts them makes them, and data naming one makes nothing.
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

// The change-room fade-in to the world map's "new" panel.
class Bor_EventWMShowNewNotification : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMShowNewNotification, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMShowNewNotification, MemoryId::mId_Factory)

public:
    Bor_EventWMShowNewNotification() : m_value(0) {}

    i32 m_value; // 0
};

// The world-map show component shows or hides its element.
class Bor_EventWMShow : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMShow, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMShow, MemoryId::mId_Factory)

public:
    Bor_EventWMShow() : m_show(0) {}

    i32 m_show; // 0
};

// Broadcast by a world spot and by the change-room sequence: the world
// recap shows the levels of the world (show 1) or hides (show 0, no world).
// Stores only Event's record.
class Bor_EventWMDisplayWorldRecap : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMDisplayWorldRecap, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMDisplayWorldRecap, MemoryId::mId_Factory)

public:
    Bor_EventWMDisplayWorldRecap() : m_worldTag(), m_show(0) {}

    StringID m_worldTag; // invalid
    i32 m_show;          // 0
};

} // namespace ZOK
