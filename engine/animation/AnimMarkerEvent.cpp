/*
 * Reads and writes the cooked records of marker events, one routine serving both directions, so
 * the order of the calls is the file layout. A frame writes a kind number before each record; on
 * reading, createOfKind turns that number into an object, which then reads its own fields. The
 * frame owns the objects it creates.
 */
#include "engine/animation/AnimMarkerEvent.h"

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimRecords.h"

namespace ZOK {

namespace {
// The smallest event entry: a kind number and a base record.
constexpr u32 EventEntryMinBytes = 4 + 16;
} // namespace

// The object serializer's form, separate from the cooked record; the bone index is not among its
// fields.
void AnimMarkerEvent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_pos);
}

void AnimMarkerEvent::serialize(ArchiveMemory& archive) {
    m_name.serialize(archive);
    archive.serializeInternal(m_pos.x);
    archive.serializeInternal(m_pos.y);
    archive.serializeInternal(m_boneIndex);
}

void AnimFXEvent::serialize(ArchiveMemory& archive) {
    // The base record comes first and the kind's own field follows, here 16 + 4 = 20 bytes.
    AnimMarkerEvent::serialize(archive);
    archive.serializeInternal(m_action);
}

void AnimPolylineEvent::serialize(ArchiveMemory& archive) {
    AnimMarkerEvent::serialize(archive);
    m_polylineName.serialize(archive);
}

void AnimPartitionEvent::serialize(ArchiveMemory& archive) {
    AnimMarkerEvent::serialize(archive);
    archive.serializeInternal(m_value);
}

// These numbers are stored in files and must agree with each class's getKind, or a written event
// would come back as another class. The caller owns the result.
AnimMarkerEvent* AnimMarkerEvent::createOfKind(i32 kind) {
    switch (kind) {
    case 1:
        return new (MemoryId::mId_Animation) AnimFXEvent();
    case 2:
        return new (MemoryId::mId_Animation) AnimAnimationEvent();
    case 3:
        return new (MemoryId::mId_Animation) AnimGameplayEvent();
    case 4:
        return new (MemoryId::mId_Animation) AnimPolylineEvent();
    case 5:
        return new (MemoryId::mId_Animation) AnimPartitionEvent();
    default:
        return nullptr;
    }
}

void AnimTrackFrameEvents::clear() {
    for (u32 i = 0; i < m_events.size(); ++i)
        delete m_events[i];
    m_events.clear();
}

void AnimTrackFrameEvents::serialize(ArchiveMemory& archive) {
    archive.serializeInternal(m_frame);
    u32 count = m_events.size();
    archive.serialize(count);
    if (!archive.isReading()) {
        for (u32 i = 0; i < count; ++i) {
            u32 kind = u32(m_events[i]->getKind());
            archive.serialize(kind);
            m_events[i]->serialize(archive);
        }
        return;
    }
    // Deletes the events of an earlier read, which would otherwise stay in front of the new ones.
    clear();
    // The count comes from the file, so it is held against the data left before memory is
    // reserved: 3 events need at least 60 bytes.
    if (!archive.hasRoomFor(count, EventEntryMinBytes) || !m_events.reserve(count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        u32 kind = 0;
        archive.serialize(kind);
        // A failed read leaves no usable kind; testing that first keeps the original failure from
        // being replaced by a bad kind.
        AnimMarkerEvent* event = archive.hasFailed() ? nullptr : AnimMarkerEvent::createOfKind(i32(kind));
        if (!event) {
            // No record length to skip by: the rest of the file cannot be read.
            if (!archive.hasFailed())
                archive.setFailed(ReadFailureCause::BadValue, kind, 4);
            return;
        }
        // Stored before its record is read, so an event whose read fails is still owned and
        // deleted by clear.
        m_events.push_back(event);
        event->serialize(archive);
    }
}

void AnimTrackFrameSoundEvents::serialize(ArchiveMemory& archive) {
    m_sound.serialize(archive);
    archive.serializeInternal(m_value0);
    archive.serializeInternal(m_value1);
}

// A kind added here also needs its case in createOfKind and a higher AnimEventClassCount.
void registerAnimEventClasses(ObjectFactory& factory) {
    factory.RegisterObject<AnimMarkerEvent>();
    factory.RegisterObject<AnimFXEvent>();
    factory.RegisterObject<AnimAnimationEvent>();
    factory.RegisterObject<AnimGameplayEvent>();
    factory.RegisterObject<AnimPolylineEvent>();
    factory.RegisterObject<AnimPartitionEvent>();
}

} // namespace ZOK
