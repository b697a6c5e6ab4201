#pragma once
// GameplayEvent (kind 7, PlayGameplay_evt): sends the configured gameplay
// events from the score. The start event goes out on every frame of the
// span, or only on the first with the once flag; the end event when the
// span is left. With an empty actor path they are broadcast to every
// listener of the event manager, else sent to the bound actor (the
// sequence's own player for "myself": a jump asked so is applied after the
// frame's event pass). The events are the template's own, sent as they
// are. Templates shared and read-only; main thread only.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

class Event;

class PlayGameplay_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlayGameplay_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayGameplay_evtTemplate, MemoryId::mId_Factory)

public:
    PlayGameplay_evtTemplate() {}
    ~PlayGameplay_evtTemplate() override;
    PlayGameplay_evtTemplate(const PlayGameplay_evtTemplate&) = delete;
    PlayGameplay_evtTemplate& operator=(const PlayGameplay_evtTemplate&) = delete;

    i32 getType() const override { return SequenceEventKind_GameplayEvent; }
    // The actor-bound fields, then the start text, the start event (a
    // polymorphic object through the event factory; an unknown class fails
    // the read), the end text, the end event, once and an unused int.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Owned; the template keeps them.
    void setStartEvent(Event* event);
    void setEndEvent(Event* event);
    Event* getStartEvent() const { return m_startEvent; }
    Event* getEndEvent() const { return m_endEvent; }

    String8 m_startText;
    String8 m_endText;
    i32 m_once = 1;
    i32 m_unused = 0;

private:
    Event* m_startEvent = nullptr; // null: none
    Event* m_endEvent = nullptr;
};

class PlayGameplay_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlayGameplay_evt, SequenceEventWithActor)

public:
    PlayGameplay_evt(SequencePlayerComponent* owner, const PlayGameplay_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}

    // The start event, once or every frame of the span.
    void forceCurrentFrame(int frame) override;
    // The end event.
    void onBecomeInactive() override;
    // A broadcast (empty path) has no actor to lose: it stays in the
    // frame's active list (else it would send once, whatever its flag).
    int isBindedActorOk() override;

    i32 wasSent() const { return m_sent; }

private:
    // Broadcast with an empty path, else to the bound actor when it exists.
    void send(Event* event);

    i32 m_sent = 0;
};

} // namespace ZOK
