#pragma once
// The two bases of the cut-scene score's events, in their cooked and their
// running form.
//   - SequenceEvent_Template: a span of frames [start + offset, start +
//     offset + length) on an optional channel; its kind number (getType)
//     names the runtime class the player makes for it (SqEvtMapping).
//   - SequenceEventWithActor_Template adds the bound actor: its path
//     relative to the sequence actor, a per-kind option and its name in the
//     player's forced-actor table and zone list.
//   - SequenceEvent / SequenceEventWithActor: one per template, owned by the
//     player; they enter, run and leave their span as the player steps the
//     frames, and the actor-bound ones find their actor by name or path.
//
// Templates are shared and read-only once loaded; the runtime events are
// the player's. Main thread only.
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/string/String8.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class SequencePlayerComponent;
class SequencePlayerComponent_Template;

// The kind numbers of the score's events (getType).
enum SequenceEventKind : i32 {
    SequenceEventKind_None = 0,
    SequenceEventKind_PlayAnim = 1,
    SequenceEventKind_PlayTrajectory = 2,
    SequenceEventKind_PlaySpawn = 3,
    SequenceEventKind_PlayLoop = 4,
    SequenceEventKind_StartCapture = 5,
    SequenceEventKind_ExecuteLUA = 6,
    SequenceEventKind_GameplayEvent = 7,
    SequenceEventKind_PlayWait = 8,
    SequenceEventKind_PlaySound = 9,
    SequenceEventKind_PlaySkip = 10,
    SequenceEventKind_Label = 11,
    SequenceEventKind_PlayText = 12,
    SequenceEventKind_RedirectPatchBank = 13,
    SequenceEventKind_PlayTextBanner = 14,
};

// Base of every sequence event template; no factory makes one.
class SequenceEvent_Template : public TemplateObjBase {
    // The root of the sequence events' ancestry: its is-class function
    // stops here.
    ZOK_DECLARE_CLASS_CRC(SequenceEvent_Template, IRTTIObject)

public:
    // Takes the next instance identifier (see m_instanceId).
    SequenceEvent_Template();

    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override { SerializeImpl(serializer, flags); }
    // The start frame, the offset, the length, the order and the channel;
    // in the instance-state modes also the instance value and the disabled
    // flag. A read computes the channel's id.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    virtual i32 getType() const { return SequenceEventKind_None; }
    virtual void onHookA() {}
    virtual void onHookB() {}
    // No new event in the base.
    virtual SequenceEvent_Template* split(int) { return nullptr; }
    virtual int concat(SequenceEvent_Template*) { return 0; }

    i32 getBegin() const { return m_startFrame + m_offset; }
    i32 getEnd() const { return getBegin() + m_length; }
    // Kept for the callers that named the span's end so.
    i32 getEndFrame() const { return getEnd(); }
    String8 getChannel() const { return m_channel; }
    const StringID& getChannelID() const { return m_channelID; }
    // The one name every event carries is its channel's: the loading
    // screen finds its loop by the channel "LoadingScreen".
    const StringID& getTemplateName() const { return m_channelID; }
    // The channel's id from its text (invalid for an empty text).
    void computeChannelID();

    i32 m_startFrame = 0;
    i32 m_offset = 0;
    i32 m_length = 1;
    u32 m_order = 1; // the tie-break of equal start frames
    String8 m_channel;
    i32 m_instanceValue = -1;
    i32 m_disabled = 0; // a disabled event never becomes active

    // Not serialised.
    StringID m_channelID;
    // Low 16 bits of the address in the high half, s_count in the low half.
    u32 m_instanceId = 0;
    const SequencePlayerComponent_Template* m_playerTemplate = nullptr; // set by updateHierarchy
    static u32 s_count;
};

// Base of the sequence events that act on one actor of the sequence.
class SequenceEventWithActor_Template : public SequenceEvent_Template {
    ZOK_DECLARE_CLASS_CRC(SequenceEventWithActor_Template, SequenceEvent_Template)

public:
    // The base's fields, then the actor's path, the kind's option and the
    // actor's name.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The path's text is "camera" (such events get no zone record).
    bool isCameraPath() const;

    ObjectPath m_objectPath; // relative to the sequence actor
    i32 m_option = 1;        // told with each kind
    StringID m_actorName;    // key in the forced-actor table and the zones
};

// Runtime base: one per event template, owned by the player.
class SequenceEvent : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(SequenceEvent, IRTTIObject)

public:
    SequenceEvent(SequencePlayerComponent* owner, const SequenceEvent_Template* tpl)
        : m_owner(owner), m_template(tpl) {}
    ~SequenceEvent() override {}
    SequenceEvent(const SequenceEvent&) = delete;
    SequenceEvent& operator=(const SequenceEvent&) = delete;

    // Made by the player through SqEvtMapping, never by a factory.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    virtual void init(const Vec3d& basePos) {}
    virtual void forceCurrentFrame(int frame) {}
    virtual void onHook() {}
    virtual void onBecomeActive() { m_active = 1; }
    virtual void onBecomeInactive() { m_active = 0; }
    virtual int isBindedActorOk() { return 1; }
    virtual void prefetchResources(int frame) {}

    SequencePlayerComponent* getOwner() const { return m_owner; }
    const SequenceEvent_Template* getTemplate() const { return m_template; }
    i32 isActive() const { return m_active; }
    i32 isEnabled() const { return m_enabled; }
    void setEnabled(i32 enabled) { m_enabled = enabled; }
    // Only a PlayLoop reads it: cleared, the loop lets the play head go on
    // past its end (the loading screen ends its loop so).
    i32 isLooping() const { return m_looping; }
    void setLooping(i32 looping) { m_looping = looping; }

protected:
    SequencePlayerComponent* m_owner; // not owned
    const SequenceEvent_Template* m_template;
    i32 m_active = 0;
    i32 m_enabled = 1; // from the channel's state
    i32 m_looping = 1;
};

// Runtime base of the actor-bound kinds.
class SequenceEventWithActor : public SequenceEvent {
    ZOK_DECLARE_CLASS_CRC(SequenceEventWithActor, SequenceEvent)

public:
    SequenceEventWithActor(SequencePlayerComponent* owner, const SequenceEventWithActor_Template* tpl)
        : SequenceEvent(owner, tpl) {}

    // 1 at once while the bound actor still resolves (force 0); else the
    // actor by name or path from the player, with its player slot.
    virtual int linkBindedActor(int force);
    void onBecomeActive() override;
    int isBindedActorOk() override { return getBindedActor() != nullptr; }
    // Loads the bound actor's resources (not the sequence's own), and has a
    // nested sequence prefetch in step.
    void prefetchResources(int frame) override;

    Actor* getBindedActor() const;
    const ObjectRef& getBindedActorRef() const { return m_bindedActor; }
    u32 getPlayerIndex() const { return m_playerIndex; }
    const SequenceEventWithActor_Template* getActorTemplate() const {
        return static_cast<const SequenceEventWithActor_Template*>(m_template);
    }

protected:
    u32 m_playerIndex = 0xFFFFFFFFu; // the player slot the actor's name is, else 0xFFFFFFFF
    ObjectRef m_bindedActor;
    // The bound actor plays a sequence of its own (found when it is linked,
    // so that the frame pass does not look for it every frame).
    i32 m_bindedIsSequence = 0;
};

} // namespace ZOK
