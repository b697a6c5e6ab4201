#pragma once
// The sequence player and its template, as far as the game's sequences use
// them today: the template's cooked fields (its score of events read
// through the sequence-event factory, the seen delay, the players' flags,
// the own-view flag and the track records), and a player that plays,
// pauses and stops by EventSequenceControl and stops by itself once the
// play time reaches the score's end (the end of its last event's span at
// 60 frames a second). The events themselves do not run yet: the kinds of
// events are shells, so a score that holds one fails its load.
// WAITS: the sequence player (the events run, labels, skips, the players
// taken and given back, the seen callback).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class SequenceEvent_Template;
class SequencePlayerComponent_Template;

// Plays a sequence of timed events on the actors of a cut-scene.
class SequencePlayerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Stopped = 0, State_Playing = 1, State_Paused = 2 };
    static constexpr f32 FramesPerSecond = 60.f;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listens to EventSequenceControl on its actor.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // 0 stop, 1 play (from the start unless paused), 2 pause; other
    // controls do nothing.
    void onEvent(Event* event) override;
    // The play time moves on while playing; at the score's end it stops.
    void Update(f32 dt) override;
    void onBecomeInactive() override { stop(); }

    void start();
    void pause();
    void stop();
    bool isPlaying() const { return m_state == State_Playing; }
    State getState() const { return m_state; }
    f32 getTime() const { return m_time; }
    // The score's length in seconds (0 without a template).
    f32 getDuration() const;

    // An actor the score names by that path is the given one instead (the
    // last link of a path wins).
    void forceLinkActorByObjectPath(const ObjectPath& path, ObjectRef actor);
    // The actor linked under that path, or the invalid reference.
    ObjectRef getForcedActor(const ObjectPath& path) const;

private:
    const SequencePlayerComponent_Template* playerTemplate() const;

    struct ForcedLink {
        ObjectPath m_path;
        ObjectRef m_actor;
    };
    State m_state = State_Stopped;
    f32 m_time = 0.f;
    Vector<ForcedLink> m_forcedLinks;
};

// A record of one track of the score (kept, not consulted by the player).
struct SequenceTrackInfo_Template {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_enabled = 1;
    i32 m_value1 = 0;
    i32 m_value2 = 0;
    u32 m_order = 0xFFFFFFFFu;
    String8 m_label;
    i32 m_value3 = 1;
};

class SequencePlayerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SequencePlayerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SequencePlayerComponent_Template, MemoryId::mId_Factory)

public:
    SequencePlayerComponent_Template() {}
    ~SequencePlayerComponent_Template() override;
    SequencePlayerComponent_Template(const SequencePlayerComponent_Template&) = delete;
    SequencePlayerComponent_Template& operator=(const SequencePlayerComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override { return SequencePlayerComponent::CreateNewObjectStatic(); }
    u32 getComponentClassCRC() const override { return SequencePlayerComponent::GetClassCRCStatic(); }

    // The end of the last event's span, in frames (0 without events).
    i32 getEndFrame() const;
    // Owned.
    void addEvent(SequenceEvent_Template* event) { m_events.push_back(event); }

    Vector<SequenceEvent_Template*> m_events; // owned
    f32 m_seenDelay = -1.f;                   // seconds; negative: the game's default
    i32 m_takePlayers = 0;
    i32 m_revivePlayers = 1;
    i32 m_reactivatePlayers = 1;
    i32 m_useOwnView = 0;
    Vector<SequenceTrackInfo_Template> m_tracks;
};

} // namespace ZOK
