/*
 * Serialises the events' common fields and ties running events to their actors. A template reads
 * its span, checks it and derives its channel id. At run time linkBindedActor asks the player for
 * the actor and keeps a reference, which activation and prefetching reuse for as long as it
 * resolves.
 */
#include "gameplay/sequence/SequenceEvent.h"

#include <cstdint>
#include <string>

#include "core/archive/ReadFailure.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

u32 SequenceEvent_Template::s_count = 0;

SequenceEvent_Template::SequenceEvent_Template() {
    const u32 address = u32(reinterpret_cast<uintptr_t>(this) & 0xFFFFu);
    // Address bits 0x1230 with a count of 5 give 0x12300005; the low half starts again at 0 after
    // 65536 templates.
    m_instanceId = (address << 16) | (s_count & 0xFFFFu);
    ++s_count;
}

void SequenceEvent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_startFrame);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_length);
    // The span's two ends are computed in ints wherever the score is used
    // (the zones a failed read still sorts among them): a span whose begin
    // or end lies past the int range fails the read at its length and is
    // put back to the default one.
    if (serializer->isReading()) {
        // Added in 64 bits so that the sum cannot overflow before it is tested: start 2147483000
        // with offset 1000 gives 2147484000, above the limit of 2147483647.
        const i64 begin = i64(m_startFrame) + m_offset;
        const i64 end = begin + m_length;
        if (begin < INT32_MIN || begin > INT32_MAX || end < INT32_MIN || end > INT32_MAX) {
            serializer->failRead(ReadFailureCause::BadValue, u32(m_length), 4);
            m_startFrame = 0;
            m_offset = 0;
            m_length = 1;
        }
    }
    serializer->Serialize(nullptr, m_order);
    serializer->Serialize(nullptr, m_channel);
    if (flags & ESerializeFlag_State) {
        serializer->Serialize(nullptr, m_instanceValue);
        serializer->Serialize(nullptr, m_disabled);
    }
    // The id is not stored, so it has to be rebuilt once the channel text has been read.
    if (serializer->isReading())
        computeChannelID();
}

void SequenceEvent_Template::computeChannelID() {
    m_channelID = m_channel.isEmpty() ? StringID() : StringID(m_channel);
}

void SequenceEventWithActor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_objectPath);
    serializer->Serialize(nullptr, m_option);
    serializer->Serialize(nullptr, m_actorName);
}

bool SequenceEventWithActor_Template::isCameraPath() const {
    std::string text;
    m_objectPath.toString(text);
    return text == SequencePlayerComponent::CameraPathText;
}

// --- runtime ---

Actor* SequenceEventWithActor::getBindedActor() const { return DynamicCast<Actor>(m_bindedActor.getObject()); }

int SequenceEventWithActor::linkBindedActor(int force) {
    if (!force && getBindedActor())
        return 1;
    // Dropped before the search, so a failed lookup leaves no link to the former actor, even when
    // the link was forced.
    m_bindedActor.invalidate();
    if (!m_owner)
        return 0;
    const SequenceEventWithActor_Template* tpl = getActorTemplate();
    Actor* actor = m_owner->getActorFromObjectPath(tpl->m_objectPath, tpl->m_actorName);
    if (!actor)
        return 0;
    m_bindedActor = actor->getRef();
    m_bindedIsSequence = actor->GetComponent<SequencePlayerComponent>() ? 1 : 0;
    m_owner->actorIsSequencePlayer(tpl->m_actorName, m_playerIndex);
    return 1;
}

void SequenceEventWithActor::onBecomeActive() {
    // Set before linking and whatever its result: an event without an actor still counts as
    // active.
    m_active = 1;
    linkBindedActor(0);
}

void SequenceEventWithActor::prefetchResources(int frame) {
    // Asked every frame of the look-ahead: an actor still linked is not
    // looked for again.
    Actor* actor = getBindedActor();
    if (!actor && linkBindedActor(0))
        actor = getBindedActor();
    if (!actor || !m_owner || actor == m_owner->getActor())
        return;
    actor->loadResources();
    // The nested sequence counts from this event's start: frame 130 with start 100 asks it for
    // frame 30.
    if (m_bindedIsSequence)
        if (SequencePlayerComponent* nested = actor->GetComponent<SequencePlayerComponent>())
            nested->prefetchResources(frame - m_template->m_startFrame);
}

} // namespace ZOK
