#pragma once
// Medal and HUD notifications: the medal behaviour's cinematic ends, and
// what checkpoints and others ask of a score board. The pattern is in
// Bor_GameplayEvents.h.
#include "core/string/String8.h"
#include "engine/events/Event.h"

namespace ZOK {

// The medal behaviour freed its cinematic actor.
class Bor_EventMedalCinematicEnded : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventMedalCinematicEnded, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventMedalCinematicEnded, MemoryId::mId_Factory)
};

// The medal behaviour changed state without a cinematic.
class Bor_EventMedalNonCinematicEnded : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventMedalNonCinematicEnded, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventMedalNonCinematicEnded, MemoryId::mId_Factory)
};

// A checkpoint to its score board: show or hide the element at the index
// (0xFFFFFFFF names none). Stored: index, show.
class Bor_EventHUDDisplayElem : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHUDDisplayElem, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHUDDisplayElem, MemoryId::mId_Factory)

public:
    static constexpr u32 NoElement = 0xFFFFFFFFu;

    Bor_EventHUDDisplayElem() : m_elementIndex(NoElement), m_show(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_elementIndex; // NoElement
    i32 m_show;         // 0
};

// To a score board: the friendly text of one item of its menu. Stored:
// item name, text id (each a counted text). Copies hold their own texts.
class Bor_EventHUDSetText : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHUDSetText, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHUDSetText, MemoryId::mId_Factory)

public:
    Bor_EventHUDSetText() : m_itemName(), m_textId() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_itemName; // empty
    String8 m_textId;   // empty
};

} // namespace ZOK
