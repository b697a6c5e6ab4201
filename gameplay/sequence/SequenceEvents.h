#pragma once
// The sequence event templates that the sequence-event factory makes, and
// their bases. Each is known by class, with its ancestry, and
// default-constructible; a read of its data fails the load (ClassShell)
// until the event is built here.
// WAITS: the rest of the sequence events.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "core/string/String8.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

// Base of every sequence event template; no factory makes one. Its span
// of frames is [start + offset, start + offset + length).
class SequenceEvent_Template : public TemplateObjBase {
    // The root of the sequence events' ancestry: its is-class function
    // stops here.
    ZOK_DECLARE_CLASS_CRC(SequenceEvent_Template, IRTTIObject)

public:
    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override { SerializeImpl(serializer, flags); }
    // The start frame, the offset, the length, the order and the channel;
    // in the state modes also the instance value and the disabled flag.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getEndFrame() const { return m_startFrame + m_offset + m_length; }

    i32 m_startFrame = 0;
    i32 m_offset = 0;
    i32 m_length = 1;
    u32 m_order = 1;
    String8 m_channel;
    i32 m_instanceValue = -1;
    i32 m_disabled = 0;
};

// Base of the sequence events that act on one actor of the sequence.
class SequenceEventWithActor_Template : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(SequenceEventWithActor_Template, SequenceEvent_Template)
};

// Runs a script line.
class ExecuteLUA_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(ExecuteLUA_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(ExecuteLUA_evtTemplate, MemoryId::mId_Factory)
};

// Plays an animation on its actor.
class PlayAnim_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayAnim_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayAnim_evtTemplate, MemoryId::mId_Factory)
};

// Loops a stretch of the sequence.
class PlayLoop_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayLoop_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayLoop_evtTemplate, MemoryId::mId_Factory)
};

// Where a skip of the sequence lands.
class PlaySkip_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySkip_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySkip_evtTemplate, MemoryId::mId_Factory)
};

// A label the sequence can start at: the base's fields, then its text.
class Label_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(Label_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(Label_evtTemplate, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_label;
};

// Spawns its actor.
class PlaySpawn_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySpawn_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySpawn_evtTemplate, MemoryId::mId_Factory)
};

// Moves its actor along a trajectory.
class PlayTrajectory_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayTrajectory_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTrajectory_evtTemplate, MemoryId::mId_Factory)
};

// Starts a video capture.
class StartCapture_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(StartCapture_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(StartCapture_evtTemplate, MemoryId::mId_Factory)
};

// Sends a gameplay event to its actor.
class PlayGameplay_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayGameplay_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayGameplay_evtTemplate, MemoryId::mId_Factory)
};

// Waits for its actor.
class PlayWait_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayWait_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayWait_evtTemplate, MemoryId::mId_Factory)
};

// Plays a sound on its actor.
class PlaySound_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySound_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySound_evtTemplate, MemoryId::mId_Factory)
};

// Shows a text over its actor.
class PlayText_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayText_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayText_evtTemplate, MemoryId::mId_Factory)
};

// Shows a text banner.
class PlayTextBanner_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayTextBanner_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTextBanner_evtTemplate, MemoryId::mId_Factory)
};

// Redirects a patch bank of its actor.
class RedirectPatchBank_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(RedirectPatchBank_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(RedirectPatchBank_evtTemplate, MemoryId::mId_Factory)
};

} // namespace ZOK
