#pragma once
// The sequence event kinds that the sequence-event factory makes. PlayAnim
// and RedirectPatchBank (their own headers) and Label are read; the others
// are known by class, kind and ancestry, default-constructible, and a read
// of their data fails the load (ClassShell). Until they are built the
// player runs them as plain events of their base.
// WAITS: the rest of the sequence events.
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "core/string/String8.h"
#include "engine/sound/SoundDescriptor.h"
#include "gameplay/sequence/PlayAnimEvent.h"
#include "gameplay/sequence/RedirectPatchBankEvent.h"
#include "gameplay/sequence/SequenceEvent.h"

namespace ZOK {

// Runs a script line.
class ExecuteLUA_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(ExecuteLUA_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(ExecuteLUA_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_ExecuteLUA; }
};

// Loops a stretch of the sequence.
class PlayLoop_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayLoop_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayLoop_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayLoop; }
};

// Where a skip of the sequence lands.
class PlaySkip_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySkip_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySkip_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlaySkip; }
};

// A label the sequence can start at: the base's fields, then its text.
class Label_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(Label_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(Label_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_Label; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    String8 m_label;
};

// Spawns its actor.
class PlaySpawn_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySpawn_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySpawn_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlaySpawn; }
};

// Moves its actor along a trajectory.
class PlayTrajectory_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayTrajectory_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTrajectory_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayTrajectory; }
};

// Starts a video capture.
class StartCapture_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(StartCapture_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(StartCapture_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_StartCapture; }
};

// Sends a gameplay event to its actor.
class PlayGameplay_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayGameplay_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayGameplay_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_GameplayEvent; }
};

// Waits for its actor.
class PlayWait_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayWait_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayWait_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayWait; }
};

// Plays a sound on its actor.
class PlaySound_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlaySound_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySound_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlaySound; }

    // What the spawning reads of a sound event; filled by its read once
    // built, by code until then.
    Path m_soundPath;
    f32 m_volume = 0.f; // dB
    String8 m_bus = "SFX";
    i32 m_is50Hz = 0; // a "_50fps" variant plays at 50 Hz
    SoundParams m_params;
};

// Shows a text over its actor.
class PlayText_evtTemplate : public ClassShell<SequenceEventWithActor_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayText_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayText_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayText; }

    // The line the spawning prepares the voice of; filled by its read once
    // built, by code until then.
    LocalisationId m_lineId;
};

// Shows a text banner.
class PlayTextBanner_evtTemplate : public ClassShell<SequenceEvent_Template> {
    ZOK_DECLARE_CLASS_CRC(PlayTextBanner_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTextBanner_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayTextBanner; }
};

// A label's runtime event: no behaviour of its own (gotoLabel reads its
// template).
class Label_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(Label_evt, SequenceEvent)

public:
    Label_evt(SequencePlayerComponent* owner, const Label_evtTemplate* tpl) : SequenceEvent(owner, tpl) {}
    const Label_evtTemplate* getLabelTemplate() const { return static_cast<const Label_evtTemplate*>(m_template); }
};

} // namespace ZOK
