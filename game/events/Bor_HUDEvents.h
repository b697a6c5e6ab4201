#pragma once
// Medal and HUD notifications: the medal's request and its cinematic ends,
// what checkpoints and others ask of a score board, and the Glets reaching
// the end-of-level gauge. The pattern is in Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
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

// Broadcast by a cage, a beaten boss or the end-game sequence: the level's
// medal shows a Brizzle won. Eleven words after the sender, all 0 in a new
// one; stores only Event's record.
class Bor_EventShowBrizzleMedal : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShowBrizzleMedal, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShowBrizzleMedal, MemoryId::mId_Factory)

public:
    i32 m_cage = 0;            // the sender is a cage the medal marks broken
    i32 m_boss = 0;            // a beaten boss
    i32 m_sequence = 0;        // with the second flag and the actor: the victory sequence may play
    i32 m_sequence2 = 0;       // the second sequence flag
    i32 m_endLevel = 0;        // the end-level map follows the victory cinematic
    i32 m_challenge = 0;       // the time-attack and Glet-attack challenges are evaluated
    i32 m_noTimeAttack = 0;    // excludes the time-attack challenges
    i32 m_noGletAttack2 = 0;   // excludes the second Glet-attack challenge
    i32 m_noGletAttack4 = 0;   // excludes the fourth Glet-attack challenge
    ObjectRef m_sequenceActor; // the victory sequence's actor, none
    u32 m_extraFlags = 0;      // added to the Brizzle mask
};

// A count display to its gauge, each frame it pours: the Glets that reached
// the gauge this frame. Stores only Event's record.
class Bor_EventScoreGuageAddGlet : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventScoreGuageAddGlet, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventScoreGuageAddGlet, MemoryId::mId_Factory)

public:
    u32 m_count = 0;
};

} // namespace ZOK
