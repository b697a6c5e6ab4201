#pragma once
// The score's kinds that show actors, play sounds and show texts.
//   - PlaySpawn (kind 3): the actor the player spawned for the event at
//     load (disabled, at the sequence's position plus the offset, flipped
//     as asked) is enabled and held for the span, then disabled, given back
//     and its resources unloaded; an actor with a KeepAliveComponent is
//     told to die instead; with the keep flag it stays shown.
//   - PlaySound (kind 9): plays its sound (the descriptor the spawn made,
//     named after the file) on the bound actor's SoundComponent for the
//     span; a jump with sounds stopped stops it at once.
//   - PlayText (kind 12): copies its embedded SimpleTextComponent into the
//     bound actor's, which then shows the new text; the text stays after
//     the span.
//   - PlayTextBanner (kind 14): shows one of up to six lines as the game
//     manager's banner for the span, chosen by its mode; the draws take the
//     process-wide Seeder so that runs repeat. The last chosen line and the
//     set of lines used this cycle are shared by every banner event.
// Templates shared and read-only; main thread only.
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "engine/sound/SoundDescriptor.h"
#include "gameplay/sequence/SequenceEvent.h"
#include "gameplay/ui/SimpleTextComponent.h"

namespace ZOK {

class PlaySpawn_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlaySpawn_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySpawn_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlaySpawn; }
    // The actor-bound fields (the option is the send-activation flag), then
    // an unused int, keep, the template path, the offset and flipped.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_unused = 1;
    i32 m_keep = 0;
    String8 m_templatePath;                // empty: a generic template
    Vec2d m_spawnOffset = Vec2d(1.f, 1.f); // from the sequence actor; z offset 0
    i32 m_flipped = 0;
};

class PlaySound_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlaySound_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlaySound_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlaySound; }
    // The actor-bound fields, then the file, the full parameters (an object
    // block), the volume in dB, the bus and the 50 Hz flag.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The sound's name: the file name without its extension (the 50 Hz
    // variant keeps the event's name).
    StringID getSoundName() const;

    Path m_soundPath;
    SoundParams m_params;
    f32 m_volume = 0.f; // dB
    String8 m_bus = "SFX";
    i32 m_is50Hz = 0; // a "_50fps." variant plays at 50 Hz
};

class PlayText_evtTemplate : public SequenceEventWithActor_Template {
    ZOK_DECLARE_CLASS_CRC(PlayText_evtTemplate, SequenceEventWithActor_Template)
    ZOK_DECLARE_CREATE_NEW(PlayText_evtTemplate, MemoryId::mId_Factory)

public:
    i32 getType() const override { return SequenceEventKind_PlayText; }
    // The actor-bound fields, an unused path, then the text component's
    // fields in an object block.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The line whose voice the spawn prepares.
    const LocalisationId& getLineId() const { return m_text.m_lineId; }

    Path m_unusedPath;
    SimpleTextComponent m_text; // its fields only; never on an actor
};

class PlayTextBanner_evtTemplate : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(PlayTextBanner_evtTemplate, SequenceEvent_Template)
    ZOK_DECLARE_CREATE_NEW(PlayTextBanner_evtTemplate, MemoryId::mId_Factory)

public:
    static constexpr u32 LineCount = 6;
    enum ChoiceMode : u32 {
        Choice_First = 0,
        Choice_RandomNoRepeat = 1,
        Choice_Random = 2,
        Choice_EachOncePerCycle = 3,
    };

    i32 getType() const override { return SequenceEventKind_PlayTextBanner; }
    // The base's fields, the six line ids, three unused floats, the mode and
    // the sound option.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_lineIds[LineCount] = {0, 0, 0, 0, 0, 0}; // 0: no line
    f32 m_unused[3] = {0.f, 0.f, 0.f};
    u32 m_choiceMode = Choice_First;
    i32 m_soundOption = 0; // copied to each line's voice
};

// --- runtime ---

class PlaySpawn_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlaySpawn_evt, SequenceEventWithActor)

public:
    PlaySpawn_evt(SequencePlayerComponent* owner, const PlaySpawn_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
    // Deletes the actor it spawned.
    ~PlaySpawn_evt() override;

    // The player's spawn for this event's name, then the link.
    void spawnActor();
    void forceCurrentFrame(int frame) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;

    i32 isShown() const { return m_shown; }
    const PlaySpawn_evtTemplate* getSpawnTemplate() const {
        return static_cast<const PlaySpawn_evtTemplate*>(m_template);
    }

private:
    i32 m_shown = 0;
};

class PlaySound_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlaySound_evt, SequenceEventWithActor)

public:
    static constexpr u32 NoHandle = 0xFFFFFFFFu;

    PlaySound_evt(SequencePlayerComponent* owner, const PlaySound_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
    // An active event stops its sound.
    ~PlaySound_evt() override;

    // Plays on the actor it is linked to (not linked again here).
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // Stops the sound, the event staying active (a jump's stop).
    void forceStop();

    u32 getHandle() const { return m_handle; }
    const PlaySound_evtTemplate* getSoundTemplate() const {
        return static_cast<const PlaySound_evtTemplate*>(m_template);
    }

private:
    u32 m_handle = NoHandle;
};

class PlayText_evt : public SequenceEventWithActor {
    ZOK_DECLARE_CLASS_CRC(PlayText_evt, SequenceEventWithActor)

public:
    PlayText_evt(SequencePlayerComponent* owner, const PlayText_evtTemplate* tpl)
        : SequenceEventWithActor(owner, tpl) {}
    void onBecomeActive() override;
};

class PlayTextBanner_evt : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(PlayTextBanner_evt, SequenceEvent)

public:
    PlayTextBanner_evt(SequencePlayerComponent* owner, const PlayTextBanner_evtTemplate* tpl)
        : SequenceEvent(owner, tpl) {}

    // Shows getLineId() (nothing for the invalid id) as the banner.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // The line of this activation by the choice mode; the invalid id when
    // no line can be chosen.
    LocalisationId getLineId();

    const PlayTextBanner_evtTemplate* getBannerTemplate() const {
        return static_cast<const PlayTextBanner_evtTemplate*>(m_template);
    }
    // The line shown by this activation (invalid: none).
    const LocalisationId& getShownLine() const { return m_shownLine; }

    // Shared by every banner event.
    static u32 s_lastChosenId;
    static u32 s_usedLines; // bit 1 << (id mod 64) for ids whose rest is below 32
    static void resetChoices() {
        s_lastChosenId = 0;
        s_usedLines = 0;
    }

private:
    LocalisationId m_shownLine;
};

} // namespace ZOK
