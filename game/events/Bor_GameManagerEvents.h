#pragma once
// The small events defined with the game manager: two world-map panel
// switches (the world-map teleport and a player's hit points changing are
// generic, in gameplay/events/PlayerAndTargetEvents.h). The pattern is in
// Bor_GameplayEvents.h.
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

// Data only: the world-map show component shows or hides its element.
class Bor_EventWMShow : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventWMShow, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventWMShow, MemoryId::mId_Factory)

public:
    Bor_EventWMShow() : m_show(0) {}

    i32 m_show; // 0
};

} // namespace ZOK
