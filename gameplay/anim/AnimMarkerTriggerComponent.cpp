/*
 * Sends events when animation markers with matching names are reached. The template reads pairs of
 * marker and event and owns them; at load, the component clones the usable pairs into its own
 * entries and registers for marker events. onEvent lets the base trigger handle the event first,
 * then compares the marker's name with the entries and sends every match.
 */
#include "gameplay/anim/AnimMarkerTriggerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"

namespace ZOK {

MarkerEvent::~MarkerEvent() { delete m_event; }

// Frees the event held so far, then takes the other's and nulls it there, so that only one of the
// two deletes it. The move constructor comes through here too, with m_event still null from its
// initialiser.
MarkerEvent& MarkerEvent::operator=(MarkerEvent&& other) noexcept {
    if (this == &other)
        return *this;
    delete m_event;
    m_marker = other.m_marker;
    m_event = other.m_event;
    other.m_event = nullptr;
    return *this;
}

void MarkerEvent::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_marker);
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
}

void AnimMarkerTriggerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent_Template::SerializeImpl(serializer, flags);
    if (!serializer->isReading()) {
        const u32 n = u32(m_markerEvents.size());
        serializer->WriteArrayCount(nullptr, n);
        for (u32 i = 0; i < n; ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_markerEvents[i].Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
        return;
    }
    u32 n = 0;
    m_markerEvents.clear();
    if (!serializer->ReadArrayCount(nullptr, n) || serializer->hasFailed())
        return;
    // Each marker event needs at least 8 bytes, so 40 bytes left can hold no more than 5. A larger
    // count is refused before resize allocates for it.
    if (n > serializer->getReadRoom(MarkerEventMinBytes)) {
        serializer->failRead(ReadFailureCause::BadCount, n, 4);
        return;
    }
    m_markerEvents.resize(n);
    for (u32 i = 0; i < n && !serializer->hasFailed(); ++i)
        if (serializer->OpenObjectGroup(nullptr, i)) {
            m_markerEvents[i].Serialize(serializer, flags);
            serializer->CloseObjectGroup();
        }
    // A read that breaks off leaves no half-filled list behind.
    if (serializer->hasFailed())
        m_markerEvents.clear();
}

ActorComponent* AnimMarkerTriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AnimMarkerTriggerComponent();
}

u32 AnimMarkerTriggerComponent_Template::getComponentClassCRC() const {
    return AnimMarkerTriggerComponent::GetClassCRCStatic();
}

AnimMarkerTriggerComponent::~AnimMarkerTriggerComponent() { clearEntries(); }

void AnimMarkerTriggerComponent::clearEntries() {
    for (u32 i = 0; i < m_entries.size(); ++i)
        delete m_entries[i].m_event;
    m_entries.clear();
}

void AnimMarkerTriggerComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    // A repeated load starts from an empty list; otherwise each marker would send its event once
    // more per load.
    clearEntries();
    const AnimMarkerTriggerComponent_Template* tpl =
        static_cast<const AnimMarkerTriggerComponent_Template*>(m_template);
    if (tpl)
        for (u32 i = 0; i < tpl->m_markerEvents.size(); ++i) {
            const MarkerEvent& data = tpl->m_markerEvents[i];
            if (!data.m_marker.isValid() || !data.m_event)
                continue;
            // The component sends its own copy, not the template's event. If the array refuses the
            // entry, nothing would own that copy, so it is deleted at once.
            if (Event* copy = cloneTriggerEvent(data.m_event))
                if (!m_entries.push_back(Entry{data.m_marker, copy}))
                    delete copy;
        }
    if (!m_actor)
        return;
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
}

void AnimMarkerTriggerComponent::onEvent(Event* event) {
    TriggerComponent::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || !m_actor)
        return;
    // Sends may reach this component again; entries are found by place.
    for (u32 i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_marker == marker->m_name)
            sendEvent(ActorRef(m_actor), m_entries[i].m_event, 0);
}

} // namespace ZOK
