#pragma once
// The score's flow kinds: they steer the play head rather than an actor's
// looks.
//   - Label (kind 11): names a frame; the player's gotoLabel jumps to the
//     first Label of a text.
//   - PlayLoop (kind 4): at its end, while the sequence plays, the play
//     head goes back to its begin (sounds go on). A loop whose span ends by
//     a jump elsewhere, or while paused, or whose looping flag is cleared
//     (the loading screen's), does not loop.
//   - PlaySkip (kind 10): while active the player may skip to the span's
//     end; its context icon is the prompt's (1: skippable even unseen).
//   - PlayWait (kind 8): pauses the sequence at its begin until its actor
//     (told by EventWaitForActor) answers EventEndWait.
//   - StartCapture (kind 5): asks the graphics adapter for a frame capture
//     every frame of its span; leaving the span only clears its flag.
//   - ExecuteLUA (kind 6): carries nothing and does nothing.
// The jumps asked from inside the frame's event pass are applied by the
// player after it. Templates shared and read-only; main thread only.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

class Label_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(Label_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(Label_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_Label; }
    // The base's fields, then the label.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_label;
};

class PlayLoop_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(PlayLoop_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayLoop_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayLoop; }
};

class PlaySkip_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(PlaySkip_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySkip_evtTemplate, MemoryId::mId_Factory)

public:
    // The icon that makes a span skippable before the cut-scene was seen.
    static constexpr i32 AlwaysSkippableIcon = 1;

    i32 getType() const override { return SequenceEventKind_PlaySkip; }
    // The base's fields, then the context icon (a 32-bit enum, -1 to 6).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_contextIcon = 3;
};

class PlayWait_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlayWait_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayWait_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayWait; }
    // The actor-bound fields, then one u32 the event does not use.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_unused = 0;
};

class StartCapture_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(StartCapture_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(StartCapture_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_StartCapture; }
};

class ExecuteLUA_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(ExecuteLUA_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(ExecuteLUA_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_ExecuteLUA; }
};

// --- runtime ---

// No behaviour of its own: gotoLabel reads its template.
class Label_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(Label_evt, SequenceEvent)

public:
    Label_evt(SequencePlayerComponent* owner, const Label_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
    const Label_evtTemplate* getLabelTemplate() const { return static_cast<const Label_evtTemplate*>(m_template); }
};

class PlayLoop_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(PlayLoop_evt, SequenceEvent)

public:
    PlayLoop_evt(SequencePlayerComponent* owner, const PlayLoop_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
    // Back to the begin (0 when negative) when the playing head stands on
    // the end and the looping flag is set.
    void onBecomeInactive() override;
};

class PlaySkip_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(PlaySkip_evt, SequenceEvent)

public:
    PlaySkip_evt(SequencePlayerComponent* owner, const PlaySkip_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
    // Opens the skip span: the player's skip event is this one.
    void onBecomeActive() override;
    // Closes it and hides the prompt.
    void onBecomeInactive() override;
    // The player prefetches around the skip's landing frame.
    void prefetchResources(int frame) override;

    i32 getContextIcon() const { return static_cast<const PlaySkip_evtTemplate*>(m_template)->m_contextIcon; }
};

class PlayWait_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlayWait_evt, SequenceEventWithActor)

public:
    PlayWait_evt(SequencePlayerComponent* owner, const PlayWait_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
    // While playing: tells the actor, then pauses at the begin, sounds
    // stopped.
    void onBecomeActive() override;
};

class StartCapture_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(StartCapture_evt, SequenceEvent)

public:
    StartCapture_evt(SequencePlayerComponent* owner, const StartCapture_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
    void forceCurrentFrame(int frame) override;
};

class ExecuteLUA_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(ExecuteLUA_evt, SequenceEvent)

public:
    ExecuteLUA_evt(SequencePlayerComponent* owner, const ExecuteLUA_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
};

} // namespace ZOK
