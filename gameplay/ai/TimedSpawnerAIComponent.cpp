/*
 * Ties a spawner to the behaviours that show what it is doing. Loading configures the spawner and
 * picks the active or inactive behaviour; Update then advances it and switches to the pre-spawn or
 * spawn behaviour as its state demands. Start and stop events change the spawner's activity and
 * the behaviour together, so the two stay in step. The influence also runs the other way: while a
 * hit reaction or the death is current, the spawner is not advanced.
 */
#include "gameplay/ai/TimedSpawnerAIComponent.h"

#include <cfloat>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

// One count shared by all instances; it grows only when a switch to the spawn behaviour took
// effect.
u32 TimedSpawnerAIComponent::s_spawnBehaviorStarts = 0;

// --- template ----------------------------------------------------------------

TimedSpawnerAIComponent_Template::TimedSpawnerAIComponent_Template()
    : m_inactiveBehavior(nullptr), m_activeBehavior(nullptr), m_preSpawnBehavior(nullptr), m_spawnBehavior(nullptr),
      m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr), m_spawnerTemplate(), m_preSpawnTime(0.f) {}

// The six behaviour templates are owned through raw pointers and freed here; the spawner template
// is a plain member and goes with the object.
TimedSpawnerAIComponent_Template::~TimedSpawnerAIComponent_Template() {
    delete m_inactiveBehavior;
    delete m_activeBehavior;
    delete m_preSpawnBehavior;
    delete m_spawnBehavior;
    delete m_receiveHitBehavior;
    delete m_deathBehavior;
}

// No field names are passed here, so the order of the calls is the record's layout. Swapping two
// of them would fill each behaviour from the other's data.
void TimedSpawnerAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_inactiveBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_activeBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_preSpawnBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_spawnBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_receiveHitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
    // The spawner's whole template, as one object that holds its own.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_spawnerTemplate.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_preSpawnTime);
}

ActorComponent* TimedSpawnerAIComponent_Template::createComponent() const {
    return TimedSpawnerAIComponent::CreateNewObjectStatic();
}

u32 TimedSpawnerAIComponent_Template::getComponentClassCRC() const {
    return TimedSpawnerAIComponent::GetClassCRCStatic();
}

// --- component ---------------------------------------------------------------

TimedSpawnerAIComponent::TimedSpawnerAIComponent()
    : m_spawner(), m_spawnerData(), m_instanceSpawnerData(), m_inactiveBehavior(nullptr), m_activeBehavior(nullptr),
      m_preSpawnBehavior(nullptr), m_spawnBehavior(nullptr), m_receiveHitBehavior(nullptr), m_deathBehavior(nullptr) {}

const TimedSpawnerAIComponent_Template* TimedSpawnerAIComponent::getSpawnerTemplate() const {
    return DynamicCast<TimedSpawnerAIComponent_Template>(m_template);
}

void TimedSpawnerAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent::SerializeImpl(serializer, flags);
    // Handled even when the template does not use instance data, so the layout of an instance's
    // record does not depend on its template.
    m_instanceSpawnerData.Serialize(serializer, flags);
}

void TimedSpawnerAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const TimedSpawnerAIComponent_Template* tpl = getSpawnerTemplate();
    // An empty list marks the first load; later loads keep the behaviours already made and only
    // set up the spawner again.
    if (tpl && m_behaviors.empty()) {
        m_inactiveBehavior = createAiBehavior(tpl->m_inactiveBehavior);
        m_activeBehavior = createAiBehavior(tpl->m_activeBehavior);
        m_spawnBehavior = createAiBehavior(tpl->m_spawnBehavior);
        m_preSpawnBehavior = createAiBehavior(tpl->m_preSpawnBehavior);
        m_receiveHitBehavior = createAiBehavior(tpl->m_receiveHitBehavior);
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
    }
    AIComponent::onActorLoaded(type);
    if (!tpl || !m_actor)
        return;
    const TimedSpawnerComponent_Template& spawner = tpl->m_spawnerTemplate;
    // The spawner receives the address of this member, so the chosen data is copied in first.
    // Passing the copy also keeps the template's own data, shared by its instances, out of the
    // spawner's hands.
    m_spawnerData = spawner.m_useInstanceData ? m_instanceSpawnerData : spawner.m_data;
    m_spawner.initialize(m_actor, &m_spawnerData, spawner.m_spawnEvent);
    // No spawnee: the spawner only raises its requests.
    m_spawner.m_requestOnly = spawner.m_actorPath.isEmpty();
    m_spawner.declareSpawnee(spawner.m_actorPath);
    // Despite its name, m_unused is read: a nonzero value turns on the reuse of actors.
    m_spawner.m_reuseActor = spawner.m_unused != 0;
    // A spawner with a start event waits, inactive, until that event arrives; one without it is
    // active from loading on.
    if (spawner.m_startEvent) {
        m_actor->registerEvent(spawner.m_startEvent->GetObjectClassCRC(), this);
        m_spawner.setActivate(0, 1);
        setBehavior(m_inactiveBehavior, 1);
    } else {
        m_spawner.setActivate(1, 1);
        setBehavior(m_activeBehavior, 1);
    }
    if (spawner.m_stopEvent)
        m_actor->registerEvent(spawner.m_stopEvent->GetObjectClassCRC(), this);
    if (m_receiveHitBehavior)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
}

// Adds what is left of the initial delay to what is left of the interval. With delay 2, interval
// 3, elapsed 0.5 and 0 since the last spawn, the result is 1.5 + 3 = 4.5. The delay is clamped by
// itself because elapsed keeps growing: at elapsed 5 and 1 since the spawn, 0 + 2 = 2 remain,
// where an unclamped -3 would wrongly give 0. Without data, FLT_MAX keeps the pre-spawn from being
// due.
f32 TimedSpawnerAIComponent::getTimeToNextSpawn() const {
    const TimedSpawnerData* data = m_spawner.getData();
    if (!data)
        return FLT_MAX;
    f32 delay = data->m_delay - m_spawner.getElapsed();
    if (delay < 0.f)
        delay = 0.f;
    const f32 t = delay + (data->m_interval - m_spawner.getTimeSinceSpawn());
    return t > 0.f ? t : 0.f;
}

void TimedSpawnerAIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    const TimedSpawnerAIComponent_Template* tpl = getSpawnerTemplate();
    if (!tpl)
        return;
    // Copied again each update, so a change to the instance data while running reaches the spawner
    // before it advances.
    if (tpl->m_spawnerTemplate.m_useInstanceData)
        m_spawnerData = m_instanceSpawnerData;
    // Returning before the spawner's update holds its clock during the reaction and the death: a
    // spawn due in 1 second is still due in 1 second when the reaction ends.
    if (m_currentBehavior && (m_currentBehavior == m_receiveHitBehavior || m_currentBehavior == m_deathBehavior))
        return;
    m_spawner.update(dt);
    // Evaluated after the spawner's update, so this frame's time counts. With a pre-spawn time of
    // 1, a remaining 0.8 starts the behaviour, and the last condition stops it from being
    // restarted on each following frame.
    if (m_preSpawnBehavior && m_spawner.isActive() && getTimeToNextSpawn() <= tpl->m_preSpawnTime &&
        m_currentBehavior != m_preSpawnBehavior)
        setBehavior(m_preSpawnBehavior, 1);
    // Comes after the pre-spawn test so that a spawn in the same update has the last word. A bare
    // request counts as well, which covers a spawner that has no actor path.
    if (m_spawnBehavior && (m_spawner.getLastSpawned() || m_spawner.isSpawnRequested())) {
        setBehavior(m_spawnBehavior, 1);
        if (m_currentBehavior == m_spawnBehavior)
            ++s_spawnBehaviorStarts;
    }
}

void TimedSpawnerAIComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    const TimedSpawnerAIComponent_Template* tpl = getSpawnerTemplate();
    if (!event || !tpl)
        return;
    const TimedSpawnerComponent_Template& spawner = tpl->m_spawnerTemplate;
    const EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    // A trigger event starts only when activated and stops only when deactivated, so one trigger
    // class can serve as both events. For other events the class alone decides, and if both are of
    // the same class, start wins.
    const bool start = spawner.m_startEvent && event->IsClassCRC(spawner.m_startEvent->GetObjectClassCRC()) &&
                       !(trigger && !trigger->m_activated);
    const bool stop = !start && spawner.m_stopEvent && event->IsClassCRC(spawner.m_stopEvent->GetObjectClassCRC()) &&
                      !(trigger && trigger->m_activated);
    // Once the death is current, start and stop events change neither the behaviour nor the
    // spawner's activity.
    const bool dead = m_deathBehavior && m_currentBehavior == m_deathBehavior;
    if (start && !dead) {
        m_spawner.setActivate(1, 1);
        setBehavior(m_activeBehavior, 0);
    } else if (stop && !dead) {
        m_spawner.setActivate(0, 1);
        setBehavior(m_inactiveBehavior, 0);
    }
    if (m_receiveHitBehavior)
        if (HitStim* hit = DynamicCast<HitStim>(event))
            processHit(hit);
}

void TimedSpawnerAIComponent::processHit(HitStim* stim) {
    if (!stim || !m_receiveHitBehavior)
        return;
    if (m_deathBehavior && m_currentBehavior == m_deathBehavior)
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    // Both tests come before the switch, so a refused hit leaves the current behaviour running. A
    // hit during a running reaction is not turned away by this method itself; canReceiveHit
    // decides.
    AIReceiveHitBehavior* reaction = DynamicCast<AIReceiveHitBehavior>(m_receiveHitBehavior);
    if (!reaction || !reaction->canReceiveHit(stim))
        return;
    setBehavior(m_receiveHitBehavior, 0);
    if (m_currentBehavior != m_receiveHitBehavior)
        return;
    // Read after the switch and before setData, so only a change made while the reaction takes the
    // hit counts. Health going from 3 to 2 sends the answer to the attacker; 3 staying 3 sends
    // none.
    const i32 before = m_health;
    reaction->setData(stim);
    if (Actor* sender = AIUtils::getActor(stim->getSender()))
        if (m_health != before) {
            EventHitSuccessful answer;
            if (m_actor)
                answer.setSender(m_actor->getRef());
            answer.setReference(ObjectRef());
            answer.setFlag(1);
            sender->onEvent(&answer);
        }
}

void TimedSpawnerAIComponent::onBehaviorFinished() {
    // Noted before the base call, which may change the current behaviour, so that the test below
    // still sees the one that ended.
    AIBehavior* finished = m_currentBehavior;
    AIComponent::onBehaviorFinished();
    if (finished && finished == m_receiveHitBehavior) {
        // Health comes first: a reaction that ends with none left leads to the death, if there is
        // one. Otherwise the spawner's present activity picks the behaviour, which also honours a
        // start or stop that arrived during the reaction.
        if (m_health <= 0 && m_deathBehavior)
            setBehavior(m_deathBehavior, 0);
        else if (m_spawner.isActive())
            setBehavior(m_activeBehavior, 0);
        else
            setBehavior(m_inactiveBehavior, 0);
    } else if (m_spawner.isFinished()) {
        // Reached when something other than the reaction ends and the spawner has finished; while
        // it still has work, no behaviour is chosen here.
        setBehavior(m_inactiveBehavior, 0);
    }
}

} // namespace ZOK
