/*
 * Runs one wave of shooter enemies from its start to its reward. A start event resets the wave's
 * state and sorts the linked child actors by role; the spawner's callback then records and
 * prepares each spawnee as it appears. Update watches those records, and the linked spawners'
 * ones, to tell a won wave from one that escaped, hands out the rewards at the last death and
 * finally disables the spawner's actor. The list of spawned records ties these steps together, and
 * the tracking flag decides whether Update watches at all and blocks disable while it is set.
 */
#include "game/shooter/Bor_ShooterSpawnerComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/TimedSpawnerAIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

// Totals over all spawners, not per wave; Update raises them.
u32 Bor_ShooterSpawnerComponent::s_wavesWon = 0;
u32 Bor_ShooterSpawnerComponent::s_wavesLost = 0;

namespace {

// A new object of the event's class holding its serialised values; null
// when the class makes nothing.
Event* cloneEvent(const Event* source) {
    // The caller owns the copy and has to delete it.
    if (!source)
        return nullptr;
    Event* copy = DynamicCast<Event>(source->CreateNewObject());
    if (!copy)
        return nullptr;
    BinaryClone(const_cast<Event*>(source), copy);
    return copy;
}

// Null for an invalid reference as well as for an object that is not an actor.
Actor* actorOf(const ObjectRef& ref) { return ref.isValid() ? DynamicCast<Actor>(ref.getObject()) : nullptr; }

// Whether the actor has a dynamic fog, which answers the query with its
// active colour and value.
bool askFog(Actor* actor, Bor_EventDynamicFogParamQuery& query) {
    actor->onEvent(&query);
    return query.m_answered != 0;
}

} // namespace

// --- template ----------------------------------------------------------------------

Bor_ShooterSpawnerComponent_Template::~Bor_ShooterSpawnerComponent_Template() { delete m_rewardEvent; }

// Takes ownership of the event and frees the one held before; null just clears it.
void Bor_ShooterSpawnerComponent_Template::setRewardEvent(Event* event) {
    delete m_rewardEvent;
    m_rewardEvent = event;
}

// The base's fields come first, and the order of these lines is the data format. The reward event
// goes through the trigger event factory, so the data chooses its class; onActorLoaded later
// accepts only a reward event.
void Bor_ShooterSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TimedSpawnerComponent_Template::SerializeImpl(serializer, flags);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_spawnBank.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize("VAL", m_tweenSets, flags);
    serializer->Serialize(nullptr, m_cameraRelative);
    serializer->Serialize(nullptr, m_bindSpawnees);
    serializer->Serialize(nullptr, m_smallReward);
    serializer->Serialize(nullptr, m_bigReward);
    serializer->SerializeObject(nullptr, m_rewardEvent, triggerEventFactory(), flags);
}

ActorComponent* Bor_ShooterSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterSpawnerComponent();
}

// --- component ---------------------------------------------------------------------

Bor_ShooterSpawnerComponent::Bor_ShooterSpawnerComponent()
    : m_tweenSet(), m_spawnId(), m_camRelativePos(FLT_MAX, FLT_MAX, FLT_MAX), m_rewardPending(false), m_tracking(false),
      m_keepUntilGone(false), m_linkedFailed(false), m_allDead(false), m_escaped(false), m_lastDeathSwallowed(false),
      m_spawnEntry(nullptr), m_entryEvent(nullptr), m_restartGuard(false), m_rewardEvent(nullptr),
      m_startEventCopy(nullptr), m_fogEvent(nullptr), m_wonCounted(false) {}

// The event copies belong to this component. The camera and the bound actors outlive it, so their
// ties to this actor and its spawnees are undone here as well.
Bor_ShooterSpawnerComponent::~Bor_ShooterSpawnerComponent() {
    delete m_entryEvent;
    delete m_rewardEvent;
    delete m_startEventCopy;
    delete m_fogEvent;
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    if (tpl && tpl->m_cameraRelative && m_actor)
        unbindFromCamera(m_actor);
    clearBinds();
}

const Bor_ShooterSpawnerComponent_Template* Bor_ShooterSpawnerComponent::getShooterTemplate() const {
    return DynamicCast<Bor_ShooterSpawnerComponent_Template>(m_template);
}

void Bor_ShooterSpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TimedSpawnerComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_tweenSet);
    serializer->Serialize(nullptr, m_spawnId);
    // Without the data flag the position keeps its FLT_MAX start value, which
    // applyCamRelativeInitialPos takes as not set.
    if (flags & ESerializeFlag_Data)
        serializer->Serialize(nullptr, m_camRelativePos);
}

// The test for an existing binding lets this be called for each start of a wave without binding
// the same object twice.
void Bor_ShooterSpawnerComponent::bindToCamera(Pickable* object) {
    if (CameraControllerManager* cameras = CameraControllerManager::instance(); cameras && object)
        if (!cameras->isObjectBound(object))
            cameras->bindObject(object, 1);
}

void Bor_ShooterSpawnerComponent::unbindFromCamera(Pickable* object) {
    if (CameraControllerManager* cameras = CameraControllerManager::instance(); cameras && object)
        if (cameras->isObjectBound(object))
            cameras->unbindObject(object);
}

// --- loading -----------------------------------------------------------------------

void Bor_ShooterSpawnerComponent::applyCamRelativeInitialPos() {
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    // FLT_MAX in all three coordinates means that no camera-relative position was given, so the
    // actor stays where it was placed.
    if (!m_actor || !tpl || !tpl->m_cameraRelative || m_camRelativePos == Vec3d(FLT_MAX, FLT_MAX, FLT_MAX))
        return;
    // Both positions are set, so that a later return to the initial position does not undo the
    // camera-relative one.
    m_actor->setLocalInitialPos(m_camRelativePos);
    m_actor->setLocalPos(m_camRelativePos);
}

void Bor_ShooterSpawnerComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    // 1.
    TimedSpawnerComponent::onActorLoaded(type);
    if (!m_actor || !tpl)
        return;
    // The base has loaded by now, so its placement of the actor is replaced and not the other way
    // round.
    applyCamRelativeInitialPos();
    if (m_spawner.isDeclared()) {
        // 3.
        bool skipRewards = false;
        // An id that the bank does not know gives null; the spawner settings then stay as they are
        // and the template's rewards are still prepared.
        m_spawnEntry = tpl->m_spawnBank.getActorSpawnDataFromId(m_spawnId);
        if (m_spawnEntry) {
            m_spawner.m_reuseActor = m_spawnEntry->m_values[0] != 0;
            m_spawner.m_inheritScale = m_spawnEntry->m_values[1] != 0;
            // Loading can run again on a hot reload, so the copy from the earlier load is freed
            // first.
            delete m_entryEvent;
            m_entryEvent = cloneEvent(m_spawnEntry->m_event);
            // Bit 0 of the entry's flags leaves out the rewards and bit 1 turns on the restart
            // guard, so flags of 3 do both.
            skipRewards = (m_spawnEntry->m_flags & 1u) != 0;
            if (m_spawnEntry->m_flags & 2u)
                m_restartGuard = true;
        }
        if (!skipRewards) {
            // 4.
            if (!tpl->m_smallReward.isEmpty() || !tpl->m_bigReward.isEmpty()) {
                Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
                if (spawner && !tpl->m_smallReward.isEmpty())
                    spawner->declareNeedsSpawnee(m_actor, &m_smallReward, tpl->m_smallReward);
                if (spawner && !tpl->m_bigReward.isEmpty())
                    spawner->declareNeedsSpawnee(m_actor, &m_bigReward, tpl->m_bigReward);
            }
            // 5.
            delete m_rewardEvent;
            m_rewardEvent = nullptr;
            if (Event* copy = cloneEvent(tpl->m_rewardEvent)) {
                // Only a reward event is of use to activateRewards. A copy of another class has no
                // owner after this point and is deleted at once.
                m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(copy);
                if (!m_rewardEvent)
                    delete copy;
            }
        }
    }
    // 6.
    m_spawner.m_spawnCallback = &Bor_ShooterSpawnerComponent::onSpawneeCreated;
    m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventShooterSpawnerDataSet::GetClassCRCStatic(), this);
}

void Bor_ShooterSpawnerComponent::onCheckpointLoaded() {
    TimedSpawnerComponent::onCheckpointLoaded();
    // Applied again after the base's own checkpoint handling, as on loading.
    applyCamRelativeInitialPos();
}

void Bor_ShooterSpawnerComponent::onBecomeInactive() {
    TimedSpawnerComponent::onBecomeInactive();
    // Besides freeing the bound actors, this disables the spawnees when the template binds them to
    // the spawner.
    clearBinds();
}

const Path& Bor_ShooterSpawnerComponent::getSpawnActorPath() const {
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    if (!tpl || tpl->m_spawnBank.m_spawns.empty())
        return TimedSpawnerComponent::getSpawnActorPath();
    return tpl->m_spawnBank.getActorPathFromId(m_spawnId);
}

void Bor_ShooterSpawnerComponent::declareSpawnee() {
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    // A filled bank without a chosen id has nothing to declare. onActorLoaded then finds the
    // spawner undeclared and prepares neither the entry nor the rewards.
    if (tpl && !tpl->m_spawnBank.m_spawns.empty() && !m_spawnId.isValid())
        return;
    TimedSpawnerComponent::declareSpawnee();
}

// --- a wave's start ----------------------------------------------------------------

void Bor_ShooterSpawnerComponent::processStartEvent(Event* event) {
    // Under the restart guard, a start that arrives while the spawnees of the current wave are not
    // all dead is dropped before anything is reset. Otherwise the base starts its spawning, the
    // state of the last wave is wiped, and the children are sorted anew.
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    // 1.
    if (m_restartGuard && !m_spawned.empty() && !m_allDead)
        return;
    // 2.
    TimedSpawnerComponent::processStartEvent(event);
    if (!m_actor || !tpl)
        return;
    // 3.
    m_spawned.clear();
    // This list and the one below run in parallel: entry i of the second tells whether spawner i
    // is done, so they have to be cleared and filled together.
    m_linkedSpawners.clear();
    m_linkedDone.clear();
    m_rewardObjects.clear();
    m_rewardPending = false;
    m_allDead = false;
    m_wonCounted = false;
    // When set, the deaths alone do not end the wave; Update also waits until the spawnees' actors
    // are disabled or gone.
    m_keepUntilGone = tpl->m_bindSpawnees || m_restartGuard;
    m_linkedFailed = false;
    m_escaped = false;
    m_lastDeath = ActorRef();
    m_lastDeathSwallowed = false;
    m_lastSwallower = ActorRef();
    m_modifier = ObjectRef();
    m_binds.clear();
    // 4.
    if (LinkComponent* link = m_actor->GetComponent<LinkComponent>()) {
        // A child gets only the first role that fits, so the order of the tests matters: one that
        // carries both the bind tag and the reward tag is bound and never becomes a reward.
        const ChildEntryList& children = link->getChildren();
        for (u32 i = 0; i < children.size(); ++i) {
            const ChildEntry& child = children[i];
            Actor* actor = DynamicCast<Actor>(link->getChildObject(child.getPath()));
            if (!actor)
                continue;
            i32 number = 0;
            // The tag's value is the place in the wave, counted from 1, of the spawnee that will
            // carry this child: 3 means the third one. Until that spawnee appears, the child is
            // bound to the spawner itself.
            if (child.getTagValue(StringID(TagBindToSpawnee), number)) {
                m_binds.push_back(Bind{actor->getRef(), u32(number)});
                bool bound = false;
                // The child may be listed here or already have a parent bind; either one means
                // that it must not be bound again.
                for (const ObjectRef& c : m_actor->getBindHandler().getChildren())
                    bound = bound || c == actor->getRef();
                if (!actor->getParentBind() && !bound)
                    actor->createParentBind(0, m_actor, ActorBind::Root, 0, 1, 0, 0);
            } else if (actor->GetComponent<Bor_ShooterSpawnerComponent>()) {
                m_linkedSpawners.push_back(ActorRef(actor));
                m_linkedDone.push_back(0);
            } else if (TimedSpawnerAIComponent* ai = actor->GetComponent<TimedSpawnerAIComponent>()) {
                (void)ai;
                EventTimedSpawnerDataSet timing;
                timing.setSender(m_actor->getRef());
                timing.setDelay(m_data.m_delay);
                timing.setInterval(m_data.m_interval);
                timing.setPerBurst(m_data.m_perBurst);
                timing.setBursts(m_data.m_bursts);
                timing.setBurstDelay(m_data.m_burstDelay);
                f32 delay = 0.f;
                // The tag replaces only the delay; the other timings stay this spawner's.
                if (child.getTagValue(StringID(TagInitialDelay), delay))
                    timing.setDelay(delay);
                // The timing goes out before the start event, so that the child starts with the
                // new values.
                actor->onEvent(&timing);
                if (event)
                    actor->onEvent(event);
            } else if (i32 reward = 0; child.getTagValue(StringID(TagReward), reward)) {
                m_rewardObjects.push_back(ActorRef(actor));
                // Hidden until activateRewards enables it again.
                actor->disable();
                m_rewardPending = true;
            } else if (Bor_EventDynamicFogParamQuery fog; askFog(actor, fog)) {
                // The fog's active colour (its template's or its own), from
                // red-first to blue-first packing.
                if (!m_fogEvent)
                    m_fogEvent = new (MemoryId::mId_Gameplay) Bor_EventDynamicFogParamSet();
                // The first and third bytes change places and the other two stay: 0x11223344
                // becomes 0x33221144.
                const u32 c = fog.m_fogColor;
                m_fogEvent->m_fogColor =
                    (((c >> 8) & 0xFFu) << 24) | (((c >> 16) & 0xFFu) << 16) | (((c >> 24) & 0xFFu) << 8) | (c & 0xFFu);
                m_fogEvent->m_float = fog.m_float;
            } else if (actor->getComponentFromStaticClassCRC(TimedSpawnerModifierComponent::GetClassCRCStatic())) {
                // Only remembered here; onSpawneeCreated passes its timing on to each spawnee.
                // With several modifiers the last one counts.
                m_modifier = actor->getRef();
            }
        }
    }
    // 5.
    if (tpl->m_cameraRelative)
        bindToCamera(m_actor);
    // 6.
    m_rewardPending = m_rewardPending || m_smallReward.isValid();
    // A wave with no reward, bind or guard is not watched, and Update then only runs the base's
    // spawning. A spawner that links to this one can still ask for its deaths.
    m_tracking =
        m_rewardPending || tpl->m_bindSpawnees || m_smallReward.isValid() || !m_binds.empty() || m_restartGuard;
}

void Bor_ShooterSpawnerComponent::processModifierEvent(Bor_EventShooterSpawnerDataSet* event) {
    // Replays the wave with another tween set. The binds have to be released before the restart,
    // because processStartEvent empties the very lists that clearBinds walks. The start event is
    // copied once and kept for later replays; without one in the template, the spawner is only
    // reset.
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    m_tweenOverride = event->m_spawnerId;
    clearBinds();
    m_spawner.reset();
    if (!m_startEventCopy && tpl)
        m_startEventCopy = cloneEvent(tpl->m_startEvent);
    if (m_startEventCopy)
        processStartEvent(m_startEventCopy);
}

// --- spawnees ----------------------------------------------------------------------

void Bor_ShooterSpawnerComponent::onSpawneeCreated(Actor* owner, Actor* spawnee) {
    // The callback gets only the two actors, so the component is looked up on the owner.
    if (!owner || !spawnee)
        return;
    if (Bor_ShooterSpawnerComponent* self = owner->GetComponent<Bor_ShooterSpawnerComponent>())
        self->onSpawneeCreated(spawnee);
}

// Runs once for each spawnee. The record is added first, because the binds below take the list's
// size as this spawnee's number.
void Bor_ShooterSpawnerComponent::onSpawneeCreated(Actor* spawnee) {
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    if (!spawnee || !m_actor || !tpl)
        return;
    // 1.
    SpawnedObjData record;
    record.m_spawnee = ActorRef(spawnee);
    m_spawned.push_back(record);
    // 2.
    spawnee->enable();
    // 3.
    const StringID tween = m_tweenOverride.isValid() ? m_tweenOverride : m_tweenSet;
    if (tween.isValid())
        if (TweenComponent* tweens = spawnee->GetComponent<TweenComponent>())
            tweens->playSet(tween);
    // 4.
    if (tpl->m_cameraRelative)
        bindToCamera(spawnee);
    // 5.
    if (tpl->m_bindSpawnees)
        spawnee->createParentBind(0, m_actor, ActorBind::Root, 0, 1, 0, 0);
    // Steps 6 to 8 need an entry of the spawn bank; without one they are all skipped.
    if (m_spawnEntry) {
        // 6.
        if (m_spawnEntry->m_values[2] && std::fabs(m_actor->getAngle()) > 1.5707964f)
            spawnee->setFlipped(!spawnee->isFlipped());
        if (m_spawnEntry->m_event && m_entryEvent) {
            // A zero direction in the entry means that the spawner's angle decides: an angle of 0
            // gives (1, 0). The test reads the entry's own event and not the copy, since the copy
            // is overwritten here and would no longer be zero for the next spawnee.
            const EventSetDirection* dir = DynamicCast<EventSetDirection>(m_spawnEntry->m_event);
            if (dir && dir->getDirection() == Vec2d(0.f, 0.f))
                if (EventSetDirection* copyDir = DynamicCast<EventSetDirection>(m_entryEvent))
                    copyDir->setDirection(Vec2d(std::cos(m_actor->getAngle()), std::sin(m_actor->getAngle())));
            m_entryEvent->setSender(m_actor->getRef());
            spawnee->onEvent(m_entryEvent);
        }
        // 7.
        if (Actor* modifierActor = actorOf(m_modifier)) {
            const TimedSpawnerModifierComponent* modifier = static_cast<const TimedSpawnerModifierComponent*>(
                modifierActor->getComponentFromStaticClassCRC(TimedSpawnerModifierComponent::GetClassCRCStatic()));
            const TimedSpawnerModifierComponent_Template* mTpl =
                modifier ? DynamicCast<TimedSpawnerModifierComponent_Template>(modifier->getTemplate()) : nullptr;
            if (modifier && mTpl) {
                const TimedSpawnerData& d =
                    mTpl->m_useInstanceData ? const_cast<TimedSpawnerModifierComponent*>(modifier)->getInstanceData()
                                            : mTpl->m_data;
                EventTimedSpawnerDataSet timing;
                timing.setSender(m_actor->getRef());
                timing.setDelay(d.m_delay);
                timing.setInterval(d.m_interval);
                timing.setPerBurst(d.m_perBurst);
                timing.setBursts(d.m_bursts);
                timing.setBurstDelay(d.m_burstDelay);
                spawnee->onEvent(&timing);
            }
        }
        // 8.
        const u32 number = m_spawned.size();
        // The index does not move on after a removal, because the last bind has just been put in
        // its place and still has to be tested.
        for (u32 i = 0; i < m_binds.size();) {
            if (m_binds[i].m_spawnee != number) {
                ++i;
                continue;
            }
            if (Actor* bound = actorOf(m_binds[i].m_actor)) {
                bound->createParentBind(0, spawnee, ActorBind::Root, 0, 1, 0, 0);
                // Kept in the record so that releaseBound can free the actor when this spawnee
                // dies.
                m_spawned.back().m_boundActors.push_back(bound->getRef());
            }
            m_binds[i] = m_binds.back();
            m_binds.pop_back();
        }
    }
    // 9.
    if (m_fogEvent) {
        m_fogEvent->setSender(m_actor->getRef());
        spawnee->onEvent(m_fogEvent);
    }
}

// --- events ------------------------------------------------------------------------

void Bor_ShooterSpawnerComponent::onEvent(Event* event) {
    TimedSpawnerComponent::onEvent(event);
    if (!event)
        return;
    if (EventQueryIsDead* dead = DynamicCast<EventQueryIsDead>(event)) {
        // The spawner counts as dead once it has finished spawning, even if spawnees are still
        // alive.
        dead->setIsDead(m_spawner.isFinished() ? 1 : 0);
    } else if (Bor_EventQueryGletCount* glets = DynamicCast<Bor_EventQueryGletCount>(event)) {
        const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
        Scene* scene = m_actor ? m_actor->getScene() : nullptr;
        const World* world = scene ? scene->getWorld() : nullptr;
        // An actor in the Spawner's own world is left out of the count. Elsewhere a spawner with a
        // glet reward adds its whole wave in advance: 2 bursts of 5 add 10.
        const bool privateWorld = Spawner::exists() && world && Spawner::instance()->getWorld() == world->getRef();
        if (!privateWorld && m_data.m_bursts > 0 && m_rewardEvent && tpl &&
            DynamicCast<Bor_EventSpawnRewardGlet>(tpl->m_rewardEvent))
            glets->m_firstCount += u32(m_data.m_bursts) * u32(m_data.m_perBurst > 0 ? m_data.m_perBurst : 0);
    } else if (Bor_EventShooterSpawnerDataSet* set = DynamicCast<Bor_EventShooterSpawnerDataSet>(event)) {
        processModifierEvent(set);
    }
}

// --- the watch ---------------------------------------------------------------------

bool Bor_ShooterSpawnerComponent::hasAllSpawneeDead() {
    // The result sticks until the next start. Before that, the base must have finished spawning,
    // so killing the first burst early does not win the wave. A spawnee whose actor cannot be
    // found blocks the result, as it is neither dead nor swallowed.
    if (m_allDead)
        return true;
    bool all = m_spawner.isFinished();
    for (SpawnedObjData& record : m_spawned) {
        if (record.m_dead)
            continue;
        Actor* spawnee = record.m_spawnee.getActor();
        if (!spawnee) {
            all = false;
            continue;
        }
        EventQueryIsDead dead;
        dead.setSender(m_actor ? m_actor->getRef() : ObjectRef());
        spawnee->onEvent(&dead);
        if (dead.getIsDead()) {
            // Marked for good, so the spawnee is not asked again. The latest death found is kept
            // for the place of the reward; if two die in one update, the later one in the list
            // counts.
            record.m_dead = 1;
            m_lastDeath = record.m_spawnee;
            m_lastDeathSwallowed = false;
            m_lastSwallower = ActorRef();
            continue;
        }
        Bor_EventQueryHasBeenVacuumed vacuumed;
        spawnee->onEvent(&vacuumed);
        if (vacuumed.m_vacuumed) {
            record.m_dead = 1;
            m_lastDeath = record.m_spawnee;
            // Being swallowed counts as a death too, but activateRewards then pays the swallower
            // through the reward event.
            m_lastDeathSwallowed = true;
            m_lastSwallower = ActorRef(actorOf(ObjectRef(u32(vacuumed.m_value))));
            continue;
        }
        all = false;
    }
    m_allDead = all;
    return all;
}

void Bor_ShooterSpawnerComponent::releaseBound(SpawnedObjData& record) {
    Actor* spawnee = record.m_spawnee.getActor();
    for (const ObjectRef& ref : record.m_boundActors) {
        Actor* bound = actorOf(ref);
        if (!bound)
            continue;
        // An actor that has since been bound to something else is left alone. If the spawnee is
        // gone there is nothing to compare with, and the actor is freed anyway.
        if (!spawnee || bound->getBoundParent() == spawnee)
            bound->unbindFromParent(1);
    }
    record.m_boundActors.clear();
}

void Bor_ShooterSpawnerComponent::checkActorBindedToSpawnee() {
    // Relies on hasAllSpawneeDead having updated the death marks just before.
    for (SpawnedObjData& record : m_spawned)
        if (record.m_dead || !record.m_spawnee.getActor())
            releaseBound(record);
}

bool Bor_ShooterSpawnerComponent::checkLinkedSpawners() {
    bool allDone = true;
    for (u32 i = 0; i < m_linkedSpawners.size(); ++i) {
        // Once done, a linked spawner is not asked again, even if it starts another wave.
        if (m_linkedDone[i])
            continue;
        Actor* actor = m_linkedSpawners[i].getActor();
        Bor_ShooterSpawnerComponent* linked = actor ? actor->GetComponent<Bor_ShooterSpawnerComponent>() : nullptr;
        // A linked spawner that cannot be found does not hold up the wave.
        if (!linked)
            continue;
        if (linked->hasAllSpawneeDead()) {
            m_linkedDone[i] = 1;
            // The last death may have happened in a linked wave; copying it puts the reward there.
            m_lastDeath = linked->m_lastDeath;
            m_lastDeathSwallowed = linked->m_lastDeathSwallowed;
            m_lastSwallower = linked->m_lastSwallower;
        } else {
            allDone = false;
            // It was switched off after spawning everything but without all its spawnees dead, so
            // the joint wave cannot be won any more.
            if (!actor->isEnabled() && linked->m_spawner.isFinished())
                m_linkedFailed = true;
        }
    }
    return allDone;
}

void Bor_ShooterSpawnerComponent::Update(f32 dt) {
    // The order matters: deaths are recorded first, then bound actors are freed by those marks,
    // then the linked spawners may replace the last death, and only then is the reward placed.
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    if (m_tracking && m_actor && tpl) {
        // 1. to 3.
        const bool allDead = hasAllSpawneeDead();
        checkActorBindedToSpawnee();
        const bool linkedDone = checkLinkedSpawners();
        // 4.
        if (allDead && linkedDone) {
            if (m_rewardPending) {
                activateRewards();
                m_rewardPending = false;
            }
            // The wave can stay tracked for many updates after the win, so the flag keeps it from
            // being counted more than once.
            if (!m_wonCounted) {
                m_wonCounted = true;
                ++s_wavesWon;
            }
            if (!m_keepUntilGone && m_rewardActors.empty()) {
                // Cleared before the call, because disable does nothing while the wave is tracked.
                m_tracking = false;
                disable();
            }
        }
        if (m_tracking) {
            // 5.
            const bool a = m_allDead && m_keepUntilGone;
            bool stop = m_linkedFailed && !a;
            const bool escapedBefore = m_escaped && !a;
            // 6.
            if (!stop && m_spawner.isFinished()) {
                m_escaped = false;
                bool allGone = true;
                for (SpawnedObjData& record : m_spawned) {
                    // Dead spawnees no longer matter, except after a win that waits for their
                    // actors to be disabled.
                    if (record.m_dead && !a)
                        continue;
                    Actor* spawnee = record.m_spawnee.getActor();
                    if (spawnee && spawnee->isEnabled()) {
                        // From now on a disabled actor counts as gone; while the mark is set, it
                        // counts as not arrived yet.
                        record.m_notYetActive = 0;
                        allGone = false;
                    } else if (spawnee && record.m_notYetActive) {
                        allGone = false;
                    } else if (!a && !m_keepUntilGone) {
                        m_escaped = true;
                    }
                }
                // An escape has to show in two updates in a row. If a spawnee is found disabled in
                // one update but recorded as dead by the next, it is skipped there and the wave is
                // not lost by it.
                stop = (a && allGone) || (m_escaped && escapedBefore) || (allGone && !m_allDead && m_keepUntilGone);
                if ((m_escaped && escapedBefore) || (allGone && !m_allDead && m_keepUntilGone))
                    ++s_wavesLost;
            }
            // 7.
            const bool rewardsGone = checkRewardsDestruction();
            // 8.
            if (!m_rewardPending && m_spawner.isFinished())
                stop = rewardsGone && (stop || (!a && m_allDead));
            // 9.
            if (stop) {
                m_tracking = false;
                disable();
            }
        }
    }
    if (!m_spawner.isFinished())
        TimedSpawnerComponent::Update(dt);
}

// --- rewards -----------------------------------------------------------------------

void Bor_ShooterSpawnerComponent::activateRewards() {
    if (!m_actor)
        return;
    // 1.
    Actor* last = m_lastDeath.getActor();
    // The last enemy's place, or the spawner's own when that actor cannot be found.
    const Vec2d pos = last ? last->get2DPos() : m_actor->get2DPos();
    // 2.
    for (const ActorRef& ref : m_rewardObjects) {
        Actor* reward = ref.getActor();
        if (!reward)
            continue;
        EventTrigger trigger;
        trigger.setSender(m_actor->getRef());
        trigger.m_activated = 1;
        reward->onEvent(&trigger);
        // Without a last actor, the placed reward appears where it already stood.
        if (last)
            reward->set2DPos(last->get2DPos());
        reward->enable();
    }
    // 3.
    if (m_spawned.empty())
        return;
    // 4.
    if (m_lastDeathSwallowed && m_rewardEvent) {
        Actor* swallower = m_lastSwallower.getActor();
        // With the swallower gone, nobody can earn the reward, and no reward actors are spawned in
        // its stead.
        if (!swallower)
            return;
        // The same event object serves each wave, so what the last one left in it is cleared
        // before it is filled again.
        m_rewardEvent->m_spawnedRewards.clear();
        m_rewardEvent->m_earner = ObjectRef();
        if (last) {
            m_rewardEvent->m_scene = last->getScene();
            m_rewardEvent->m_spawnPos = last->getPos();
        } else {
            m_rewardEvent->m_scene = m_actor->getScene();
            m_rewardEvent->m_spawnPos = swallower->getPos();
        }
        m_rewardEvent->m_earner = swallower->getRef();
        m_rewardEvent->m_ejectionAxis = Vec2d(-1.f, 0.f);
        m_rewardEvent->m_numRewards = m_spawned.size();
        m_rewardEvent->setSender(m_actor->getRef());
        if (GameManager* game = GameManager::instance())
            game->onEvent(m_rewardEvent);
        return;
    }
    // 5.
    if (!m_smallReward.isValid())
        return;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    const u32 n = m_spawned.size();
    const bool withBig = m_bigReward.isValid();
    // Big rewards stand for several spawnees and small ones make up the rest. If a big one were
    // worth 5, 12 spawnees would give 2 big and 2 small; without a big reward they give 12 small.
    const u32 bigs = withBig ? n / BigRewardWorth : 0;
    const u32 smalls = withBig ? n % BigRewardWorth : n;
    Seeder& seeder = Seeder::getSharedSeeder();
    // Picks a random point in a ring around the last death, at the spawner's depth.
    auto place = [&](f32 minDist, f32 maxDist) {
        const f32 angle = seeder.GetFloat(-MTH_PI, MTH_PI);
        const f32 dist = seeder.GetFloat(minDist, maxDist);
        return Vec3d(pos.x + std::cos(angle) * dist, pos.y + std::sin(angle) * dist, m_actor->getDepth());
    };
    for (u32 i = 0; i < bigs; ++i) {
        const Vec3d at = i == 0 ? Vec3d(pos.x, pos.y, m_actor->getDepth()) : place(0.2f, 0.5f);
        if (Actor* reward = m_bigReward.getSpawnee(scene, at, 0.f))
            m_rewardActors.push_back(RewardActor{reward->getRef(), 0});
    }
    for (u32 i = 0; i < smalls; ++i) {
        // The very first reward lands exactly on the spot. Small ones go further out when there
        // are big ones, 0.4 to 0.7 instead of 0.2 to 0.5, to leave room for those in the middle.
        const Vec3d at = i == 0 && bigs == 0 ? Vec3d(pos.x, pos.y, m_actor->getDepth())
                                             : (bigs ? place(0.4f, 0.7f) : place(0.2f, 0.5f));
        if (Actor* reward = m_smallReward.getSpawnee(scene, at, 0.f))
            m_rewardActors.push_back(RewardActor{reward->getRef(), 0});
    }
}

bool Bor_ShooterSpawnerComponent::checkRewardsDestruction() {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    for (u32 i = 0; i < m_rewardActors.size();) {
        RewardActor& r = m_rewardActors[i];
        Actor* reward = actorOf(r.m_actor);
        bool remove = !reward;
        if (reward) {
            const bool visible = camera && reward->isVisible(camera);
            if (visible)
                r.m_seen = 1;
            // A reward is finished when it has been on screen and left it, or when it is disabled.
            // One that appears off screen is kept until it has been seen once.
            remove = (!visible && r.m_seen) || !reward->isEnabled();
        }
        if (!remove) {
            ++i;
            continue;
        }
        if (reward)
            VacuumSkill::retireActor(reward);
        // The last reward fills the gap, so the index stays where it is and tests that one next.
        m_rewardActors[i] = m_rewardActors.back();
        m_rewardActors.pop_back();
    }
    return m_rewardActors.empty();
}

// --- ending ------------------------------------------------------------------------

void Bor_ShooterSpawnerComponent::disable() {
    // Update has to clear the tracking flag first; until then the call has no effect.
    if (m_tracking || !m_actor)
        return;
    m_actor->disable();
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    if (tpl && tpl->m_cameraRelative)
        unbindFromCamera(m_actor);
    clearBinds();
}

void Bor_ShooterSpawnerComponent::clearBinds() {
    // These actors are still waiting for their spawnee and hang on the spawner. The list itself is
    // kept here and emptied by the next start.
    for (const Bind& b : m_binds)
        if (Actor* bound = actorOf(b.m_actor))
            if (bound->getParentBind())
                bound->unbindFromParent(1);
    const Bor_ShooterSpawnerComponent_Template* tpl = getShooterTemplate();
    for (SpawnedObjData& record : m_spawned) {
        Actor* spawnee = record.m_spawnee.getActor();
        if (tpl && tpl->m_bindSpawnees && spawnee) {
            // Freed before it is disabled, so the spawnee does not stay tied to the spawner.
            if (spawnee->getParentBind())
                spawnee->unbindFromParent(1);
            spawnee->disable();
        }
        releaseBound(record);
    }
}

} // namespace ZOK
