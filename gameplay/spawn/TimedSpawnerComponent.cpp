/*
 * Drives a TimedSpawner from an actor's template, instance data and events. onActorLoaded picks
 * the timing values into m_data, hands the spawner their address, declares the path and either
 * starts the clock or disables the actor until its start event. Update then refreshes m_data in
 * place and advances the clock, while onEvent starts, stops or retunes it. The template owns the
 * configured events, and the spawner works from its own clone of the spawn event.
 */
#include "gameplay/spawn/TimedSpawnerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

static const TimedSpawnerComponent_Template* timedTemplate(const TemplateActorComponent* tpl) {
    return DynamicCast<TimedSpawnerComponent_Template>(tpl);
}

void TimedSpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    m_instanceData.serializeFields(serializer);
}

void TimedSpawnerComponent::computeEffectiveData() {
    const TimedSpawnerComponent_Template* tpl = timedTemplate(m_template);
    if (!tpl)
        return;
    m_data = tpl->m_useInstanceData ? m_instanceData : tpl->m_data;
}

const Path& TimedSpawnerComponent::getSpawnActorPath() const {
    const TimedSpawnerComponent_Template* tpl = timedTemplate(m_template);
    return tpl ? tpl->m_actorPath : Path::EmptyPath;
}

void TimedSpawnerComponent::declareSpawnee() { m_spawner.declareSpawnee(getSpawnActorPath()); }

void TimedSpawnerComponent::onActorLoaded(Pickable::HotReloadType) {
    const TimedSpawnerComponent_Template* tpl = timedTemplate(m_template);
    if (!m_actor || !tpl)
        return;
    computeEffectiveData();
    // m_data must be filled and bound before the path is declared, because declareSpawnee sizes
    // its reserve from the burst counts, and before setActivate, which ignores calls until owner
    // and data are set.
    m_spawner.initialize(m_actor, &m_data, tpl->m_spawnEvent);
    declareSpawnee();
    if (tpl->m_startEvent) {
        m_spawner.setActivate(0, 0);
        m_actor->disable();
        // Registered on the base Event class because the start event's class comes from the
        // template; onEvent does the sorting.
        m_actor->registerEvent(Event::GetClassCRCStatic(), this);
    } else {
        if (!m_spawner.isActive())
            m_spawner.reset();
        m_spawner.setActivate(1, 0);
    }
    if (tpl->m_stopEvent)
        m_actor->registerEvent(Event::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTimedSpawnerDataSet::GetClassCRCStatic(), this);
}

void TimedSpawnerComponent::onCheckpointLoaded() {
    const TimedSpawnerComponent_Template* tpl = timedTemplate(m_template);
    if (m_actor && tpl && tpl->m_startEvent)
        m_actor->disable();
}

void TimedSpawnerComponent::onEvent(Event* event) {
    const TimedSpawnerComponent_Template* tpl = timedTemplate(m_template);
    if (!event || !tpl)
        return;
    // Derived classes of the configured events match too.
    if (tpl->m_startEvent && event->IsClassCRC(tpl->m_startEvent->GetObjectClassCRC())) {
        processStartEvent(event);
    } else if (tpl->m_stopEvent && event->IsClassCRC(tpl->m_stopEvent->GetObjectClassCRC())) {
        // An event that matches both the start and the stop class never gets here, since the start
        // test comes first.
        processStopEvent(event);
    } else if (const EventTimedSpawnerDataSet* set = DynamicCast<EventTimedSpawnerDataSet>(event)) {
        // Keeps Update from copying the template or instance values back over these on the next
        // frame.
        m_dataOverridden = true;
        m_data.m_delay = set->getDelay();
        m_data.m_interval = set->getInterval();
        m_data.m_perBurst = set->getPerBurst();
        m_data.m_bursts = set->getBursts();
        m_data.m_burstDelay = set->getBurstDelay();
    }
}

void TimedSpawnerComponent::processStartEvent(Event*) {
    // A running clock keeps its progress on a repeated start. A stopped or finished one is
    // rewound; otherwise m_finished would stay set after completion and the next Update would
    // disable the actor again.
    if (!m_spawner.isActive())
        m_spawner.reset();
    m_spawner.setActivate(1, 0);
    if (m_actor)
        m_actor->enable();
}

void TimedSpawnerComponent::processStopEvent(Event*) {
    m_spawner.setActivate(0, 0);
    disable();
}

void TimedSpawnerComponent::disable() {
    if (m_actor)
        m_actor->disable();
}

void TimedSpawnerComponent::Update(f32 dt) {
    // Template and instance edits apply at once, unless an event set the data.
    if (!m_dataOverridden)
        computeEffectiveData();
    m_spawner.update(dt);
    // m_finished stays set until a reset, so an override of disable() that leaves the actor
    // updating is called again on each update.
    if (m_spawner.isFinished())
        disable();
}

// --- template ------------------------------------------------------------------

TimedSpawnerComponent_Template::~TimedSpawnerComponent_Template() {
    delete m_startEvent;
    delete m_stopEvent;
    delete m_spawnEvent;
}

void TimedSpawnerComponent_Template::setStartEvent(Event* event) {
    delete m_startEvent;
    m_startEvent = event;
}

void TimedSpawnerComponent_Template::setStopEvent(Event* event) {
    delete m_stopEvent;
    m_stopEvent = event;
}

void TimedSpawnerComponent_Template::setSpawnEvent(Event* event) {
    delete m_spawnEvent;
    m_spawnEvent = event;
}

void TimedSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_actorPath);
    m_data.serializeFields(serializer);
    serializer->Serialize(nullptr, m_useInstanceData);
    // Keeps its place in the stream: without this call the three events after it would be read
    // from the wrong position.
    serializer->Serialize(nullptr, m_unused);
    ObjectFactory* events = triggerEventFactory();
    serializer->SerializeObject(nullptr, m_startEvent, events, flags);
    serializer->SerializeObject(nullptr, m_stopEvent, events, flags);
    serializer->SerializeObject(nullptr, m_spawnEvent, events, flags);
}

ActorComponent* TimedSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TimedSpawnerComponent();
}

} // namespace ZOK
