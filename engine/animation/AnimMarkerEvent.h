#pragma once
// Marker events placed by animators on frames of a track, and the per-frame
// records that hold them in the cooked track: AnimMarkerEvent and its five
// kinds (1 effect, 2 sub-animation marker, 3 gameplay, 4 polyline, 5
// partition), one frame's events (AnimTrackFrameEvents) and one frame sound
// record (AnimTrackFrameSoundEvents, kept uninterpreted).
//
// Cooked base record (16 bytes): name, position x, position y, bone index;
// the effect kind adds its action word, the partition kind its value, the
// polyline kind its polyline name. A frame: f32 frame, u32 count, then per
// event the u32 kind number and its record. A kind number outside 1 to 5
// has no record length: it fails the read.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/events/Event.h"

namespace ZOK {

class ArchiveMemory;

class AnimMarkerEvent : public Event {
    ZOK_DECLARE_CLASS_CRC(AnimMarkerEvent, Event)
    ZOK_DECLARE_CREATE_NEW(AnimMarkerEvent, MemoryId::mId_Factory)

public:
    AnimMarkerEvent() {}
    // The Event fields, the name, the position.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The kind number in the cooked track; -1 for the base class.
    virtual i32 getKind() const { return -1; }
    // The cooked record.
    virtual void serialize(ArchiveMemory& archive);

    // The event of a kind number (memory category 7), or null outside 1 to 5.
    static AnimMarkerEvent* createOfKind(i32 kind);

    i32 m_boneIndex = -1; // -1: the root bone
    StringID m_name;
    Vec2d m_pos;            // relative to the bone
    Vec2d m_worldPos;       // filled when dispatched
    StringID m_subAnimName; // set when collected
};

// Starts (action 1) or stops (0) the named effect.
class AnimFXEvent : public AnimMarkerEvent {
    ZOK_DECLARE_CLASS_CRC(AnimFXEvent, AnimMarkerEvent)
    ZOK_DECLARE_CREATE_NEW(AnimFXEvent, MemoryId::mId_Factory)

public:
    i32 getKind() const override { return 1; }
    void serialize(ArchiveMemory& archive) override;

    u32 m_action = 1;
};

// Start and stop markers of sub-animations; not collected during playback.
class AnimAnimationEvent : public AnimMarkerEvent {
    ZOK_DECLARE_CLASS_CRC(AnimAnimationEvent, AnimMarkerEvent)
    ZOK_DECLARE_CREATE_NEW(AnimAnimationEvent, MemoryId::mId_Factory)

public:
    i32 getKind() const override { return 2; }
};

class AnimGameplayEvent : public AnimMarkerEvent {
    ZOK_DECLARE_CLASS_CRC(AnimGameplayEvent, AnimMarkerEvent)
    ZOK_DECLARE_CREATE_NEW(AnimGameplayEvent, MemoryId::mId_Factory)

public:
    i32 getKind() const override { return 3; }
};

// Hands an animation polyline to gameplay; the points are the consumer's
// (not stored, not copied).
class AnimPolylineEvent : public AnimMarkerEvent {
    ZOK_DECLARE_CLASS_CRC(AnimPolylineEvent, AnimMarkerEvent)
    ZOK_DECLARE_CREATE_NEW(AnimPolylineEvent, MemoryId::mId_Factory)

public:
    i32 getKind() const override { return 4; }
    void serialize(ArchiveMemory& archive) override;
    void setPoints(const Vec2d* points, u32 count) {
        m_points = points;
        m_pointCount = count;
    }

    StringID m_polylineName;
    const Vec2d* m_points = nullptr;
    u32 m_pointCount = 0;
};

// A partition marker; its value is kept uninterpreted.
class AnimPartitionEvent : public AnimMarkerEvent {
    ZOK_DECLARE_CLASS_CRC(AnimPartitionEvent, AnimMarkerEvent)
    ZOK_DECLARE_CREATE_NEW(AnimPartitionEvent, MemoryId::mId_Factory)

public:
    i32 getKind() const override { return 5; }
    void serialize(ArchiveMemory& archive) override;

    f32 m_value = -1.f;
};

// The events of one frame; owns them.
class AnimTrackFrameEvents {
public:
    AnimTrackFrameEvents() {}
    ~AnimTrackFrameEvents() { clear(); }
    AnimTrackFrameEvents(const AnimTrackFrameEvents&) = delete;
    AnimTrackFrameEvents& operator=(const AnimTrackFrameEvents&) = delete;

    // Reading fails the archive on a kind outside 1 to 5 (nothing past it is
    // read) and leaves the events read so far owned here.
    void serialize(ArchiveMemory& archive);
    void clear();

    ZOK_ENGINE_ALLOCATION()

    f32 m_frame = 0.f;
    SafeArray<AnimMarkerEvent*, 8, MemoryId::mId_Animation> m_events;
};

// One frame sound record: a sound name and two words, kept uninterpreted.
struct AnimTrackFrameSoundEvents {
    StringID m_sound;
    u32 m_value0 = 0;
    u32 m_value1 = 0;

    void serialize(ArchiveMemory& archive);
};

// Enters AnimMarkerEvent and its kinds into a factory by class CRC.
class ObjectFactory;
void registerAnimEventClasses(ObjectFactory& factory);
constexpr u32 AnimEventClassCount = 6;

} // namespace ZOK
