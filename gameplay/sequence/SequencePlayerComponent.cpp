#include "gameplay/sequence/SequencePlayerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/sequence/SequenceEvents.h"

namespace ZOK {

// --- the events' base ---

void SequenceEvent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_startFrame);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_length);
    serializer->Serialize(nullptr, m_order);
    serializer->Serialize(nullptr, m_channel);
    if (flags & (ESerializeFlag_StateRead | ESerializeFlag_StateWrite)) {
        serializer->Serialize(nullptr, m_instanceValue);
        serializer->Serialize(nullptr, m_disabled);
    }
}

void Label_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_label);
}

// --- the template ---

void SequenceTrackInfo_Template::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_enabled);
    serializer->Serialize(nullptr, m_value1);
    serializer->Serialize(nullptr, m_value2);
    serializer->Serialize(nullptr, m_order);
    serializer->Serialize(nullptr, m_label);
    serializer->Serialize(nullptr, m_value3);
}

SequencePlayerComponent_Template::~SequencePlayerComponent_Template() {
    for (SequenceEvent_Template* event : m_events)
        delete event;
    m_events.clear();
}

void SequencePlayerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObjectList(nullptr, m_events, actors ? &actors->getSequenceEventsFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_seenDelay);
    serializer->Serialize(nullptr, m_takePlayers);
    serializer->Serialize(nullptr, m_revivePlayers);
    serializer->Serialize(nullptr, m_reactivatePlayers);
    serializer->Serialize(nullptr, m_useOwnView);
    serializer->Serialize(nullptr, m_tracks, flags);
}

i32 SequencePlayerComponent_Template::getEndFrame() const {
    i32 end = 0;
    for (const SequenceEvent_Template* event : m_events)
        if (event && !event->m_disabled && event->getEndFrame() > end)
            end = event->getEndFrame();
    return end;
}

// --- the player ---

const SequencePlayerComponent_Template* SequencePlayerComponent::playerTemplate() const {
    return DynamicCast<SequencePlayerComponent_Template>(getTemplate());
}

f32 SequencePlayerComponent::getDuration() const {
    const SequencePlayerComponent_Template* tpl = playerTemplate();
    return tpl ? f32(tpl->getEndFrame()) / FramesPerSecond : 0.f;
}

void SequencePlayerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventSequenceControl::GetClassCRCStatic(), this);
}

void SequencePlayerComponent::onEvent(Event* event) {
    const EventSequenceControl* control = DynamicCast<EventSequenceControl>(event);
    if (!control)
        return;
    switch (control->m_state) {
    case EventSequenceControl::State_Stop:
        stop();
        break;
    case EventSequenceControl::State_Play:
        start();
        break;
    case EventSequenceControl::State_Pause:
        pause();
        break;
    default:
        break;
    }
}

void SequencePlayerComponent::start() {
    if (m_state == State_Playing)
        return;
    if (m_state == State_Stopped)
        m_time = 0.f;
    m_state = State_Playing;
}

void SequencePlayerComponent::pause() {
    if (m_state == State_Playing)
        m_state = State_Paused;
}

void SequencePlayerComponent::stop() {
    m_state = State_Stopped;
    m_time = 0.f;
}

void SequencePlayerComponent::Update(f32 dt) {
    if (m_state != State_Playing)
        return;
    m_time += dt;
    if (m_time >= getDuration())
        stop();
}

void SequencePlayerComponent::forceLinkActorByObjectPath(const ObjectPath& path, ObjectRef actor) {
    for (ForcedLink& link : m_forcedLinks)
        if (link.m_path == path) {
            link.m_actor = actor;
            return;
        }
    ForcedLink link;
    link.m_path = path;
    link.m_actor = actor;
    m_forcedLinks.push_back(link);
}

ObjectRef SequencePlayerComponent::getForcedActor(const ObjectPath& path) const {
    for (const ForcedLink& link : m_forcedLinks)
        if (link.m_path == path)
            return link.m_actor;
    return ObjectRef();
}

} // namespace ZOK
