/*
 * Drives an actor through being pulled, taken, swallowed and spat, using events and a per-frame
 * Update. An accepted stim raises m_underVacuum; Update spends that flag on the gauge, the shake
 * and the effects, then lowers it, so a pull lasts only while stims keep coming. Decisions travel
 * as query events to the actor itself or to the vacuum's owner, and the answer is read from the
 * event right after the call. onActorLoaded has to run first: it finds the sibling components,
 * creates the behaviours and clones the template's events, which later swallows fill in. Ejecting
 * goes through reset, which starts the pull state afresh.
 */
#include "game/shooter/Bor_ShooterActorParameterComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/PhysComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

// --- stack data --------------------------------------------------------------

void Bor_ShooterActorParameter_StackData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // Each close is paired with an open that succeeded. If either group is absent, no field is
    // touched and the defaults of the struct stand.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        if (serializer->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(serializer, flags);
            serializer->CloseObjectGroup();
        }
        serializer->CloseObjectGroup();
    }
}

// The fields are passed without names, so this order is the layout of the data. It differs from
// the declaration order: m_id comes first in the struct but last here.
void Bor_ShooterActorParameter_StackData::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_spawnPath);
    serializer->Serialize(nullptr, m_projectileCount);
    serializer->Serialize(nullptr, m_unique);
    serializer->Serialize(nullptr, m_stackSize);
    serializer->Serialize(nullptr, m_doNotStack);
    serializer->Serialize(nullptr, m_keepActor);
    serializer->Serialize(nullptr, m_id);
}

// --- template ----------------------------------------------------------------

namespace {

// A polymorphic event of the events factory, kept only when it is a T: the
// record of another class is read whole (it cannot be skipped) and dropped.
template <class T>
void serializeExpectedEvent(CSerializerObject* serializer, T*& member, ESerializeFlags flags) {
    // Without an actors manager the factory is null, and the serializer is still called so that
    // the record is consumed in its place.
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* factory = actors ? actors->getEventsFactoryPtr() : nullptr;
    Event* event = member;
    serializer->SerializeObject(nullptr, event, factory, flags);
    // When writing, the member is left as it was; the steps below only concern an object that has
    // just been read.
    if (!serializer->isReading())
        return;
    // A record of another class leaves the member null, which is why users of these events test
    // the pointer before using it.
    member = DynamicCast<T>(event);
    if (!member)
        delete event;
}

// Returns a copy that the caller owns, or null when the source is null or the new object is not a
// T.
template <class T>
T* cloneEvent(const T* source) {
    if (!source)
        return nullptr;
    // The source object is asked for the new instance instead of writing new T, so a reward of a
    // derived class can keep that class. processVacuumStim's counterpart for counting, the
    // Bor_EventSpawnRewardGlet cast in onEvent, relies on such derived rewards.
    IRTTIObject* made = source->CreateNewObject();
    T* copy = DynamicCast<T>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    BinaryClone(const_cast<T*>(source), copy);
    return copy;
}

} // namespace

// The template owns these raw pointers, which is also why its copy operations are deleted: two
// copies would free the same objects twice.
Bor_ShooterActorParameterComponent_Template::~Bor_ShooterActorParameterComponent_Template() {
    delete m_ejectedBehavior;
    delete m_underVacuumBehavior2;
    delete m_underVacuumBehavior;
    delete m_aspiratedBehavior;
    delete m_swallowReward;
    delete m_swallowHit;
    delete m_counterHit;
}

// The order of the calls is the format. Moving, adding or dropping one shifts every field read
// after it.
void Bor_ShooterActorParameterComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // 1. The gauge: a group in a group.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        if (serializer->OpenObjectGroup(nullptr, 0)) {
            serializer->Serialize(nullptr, m_vacuumable);
            serializer->Serialize(nullptr, m_gaugeThresholdNear);
            serializer->Serialize(nullptr, m_gaugeThresholdFar);
            serializer->CloseObjectGroup();
        }
        serializer->CloseObjectGroup();
    }
    // 2 to 5.
    TemplateAIBehavior::SerializeMember(serializer, m_ejectedBehavior, flags);
    // The first-choice behaviour is read before the second one, although the members are declared
    // the other way round.
    TemplateAIBehavior::SerializeMember(serializer, m_underVacuumBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_underVacuumBehavior2, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_aspiratedBehavior, flags);
    // 6.
    serializer->Serialize(nullptr, m_counterBehaviorName);
    // 7.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        // Read in vacuumFxType order: influence begins, influence ends, vacuumed, ejected. The
        // enum values index this array, so a new effect type needs both the array and the range
        // test in getVacuumFXByType to grow.
        for (StringID& name : m_vacuumFx)
            serializer->Serialize(nullptr, name);
        serializer->CloseObjectGroup();
    }
    // 8 to 13.
    serializeExpectedEvent(serializer, m_swallowReward, flags);
    serializer->Serialize(nullptr, m_deathSpawnPath);
    serializer->Serialize(nullptr, m_deathSpawnCount);
    // The stack data opens its own two nested groups, so none is opened here.
    m_stackData.Serialize(serializer, flags);
    serializeExpectedEvent(serializer, m_swallowHit, flags);
    serializeExpectedEvent(serializer, m_counterHit, flags);
}

// The new component has no behaviours, events or effects to work with until onActorLoaded has run.
ActorComponent* Bor_ShooterActorParameterComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterActorParameterComponent();
}

// The range test keeps a bad type from indexing past the array; playVacuumFx then plays nothing,
// because it checks the name for validity.
StringID Bor_ShooterActorParameterComponent_Template::getVacuumFXByType(int type) const {
    return type >= 0 && type < 4 ? m_vacuumFx[type] : StringID();
}

// --- component -----------------------------------------------------------------

Bor_ShooterActorParameterComponent::Bor_ShooterActorParameterComponent()
    : m_aiComponent(nullptr), m_physComponent(nullptr), m_fxController(nullptr), m_tweenComponent(nullptr),
      m_underVacuumBehavior(nullptr), m_underVacuumBehavior2(nullptr), m_aspiratedBehavior(nullptr),
      m_ejectedBehavior(nullptr), m_underVacuum(0), m_underVacuumLastFrame(0), m_vacuumed(0), m_vacuumedBy(),
      m_vacuumLength(0.f), m_vacuumOwner(), m_vacuumStrength(1.f), m_shakeOffset(), m_shakeDirection(),
      m_shakePhase(0.f), m_closeness(0.f), m_shakeTime(0.f), m_vacuumGauge(0.f), m_influenceFx(NoFx),
      m_swallowReward(nullptr), m_deathSpawn(), m_rewardGiven(0), m_swallowHit(nullptr), m_counterHit(nullptr),
      m_counterPending(0), m_stackDataOverride(nullptr), m_projectileSpawn() {}

// Frees the event clones and the stack data override. The behaviours are not deleted here: they
// were created and added through the AI component, and this class only keeps pointers to them.
Bor_ShooterActorParameterComponent::~Bor_ShooterActorParameterComponent() {
    delete m_swallowReward;
    delete m_swallowHit;
    delete m_counterHit;
    delete m_stackDataOverride;
}

// Null when there is no template or it is of another class, so callers check the result.
const Bor_ShooterActorParameterComponent_Template* Bor_ShooterActorParameterComponent::getParamTemplate() const {
    return DynamicCast<Bor_ShooterActorParameterComponent_Template>(m_template);
}

// Do not keep the returned pointer across reset, which deletes the override it may point to.
const Bor_ShooterActorParameter_StackData* Bor_ShooterActorParameterComponent::getStackData() const {
    if (m_stackDataOverride)
        return m_stackDataOverride;
    const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
    return tpl ? &tpl->m_stackData : nullptr;
}

// The order of the steps matters: the AI component must be found before behaviours can be created
// on it, and reset must come before getStackData is read, so that the paths declared to the
// spawner are the template's and not those of an old override.
void Bor_ShooterActorParameterComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
    if (!m_actor || !tpl)
        return;
    // 1.
    m_aiComponent = m_actor->GetComponent<Bor_AIComponent>();
    // A sibling component may be missing on a given actor; the code that uses one of these
    // pointers tests it first.
    m_physComponent = m_actor->GetComponent<PhysComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_tweenComponent = m_actor->GetComponent<TweenComponent>();
    // 2.
    if (m_aiComponent) {
        // A behaviour the template does not define leaves its member null, and askBehaviour then
        // ignores the request.
        if (tpl->m_ejectedBehavior)
            m_ejectedBehavior = m_aiComponent->createAndAddAiBehaviorExtern(tpl->m_ejectedBehavior);
        if (tpl->m_underVacuumBehavior2)
            m_underVacuumBehavior2 = m_aiComponent->createAndAddAiBehaviorExtern(tpl->m_underVacuumBehavior2);
        if (tpl->m_aspiratedBehavior)
            m_aspiratedBehavior = m_aiComponent->createAndAddAiBehaviorExtern(tpl->m_aspiratedBehavior);
        if (tpl->m_underVacuumBehavior)
            m_underVacuumBehavior = m_aiComponent->createAndAddAiBehaviorExtern(tpl->m_underVacuumBehavior);
    }
    // 3.
    const u32 events[] = {
        Bor_EventShooterEjectActor::GetClassCRCStatic(),
        Bor_EventShooterSwallow::GetClassCRCStatic(),
        VacuumStim::GetClassCRCStatic(),
        Bor_EventCanBeVacuum::GetClassCRCStatic(),
        Bor_EventIsInfluencedByVacuum::GetClassCRCStatic(),
        Bor_EventQueryHasBeenVacuumed::GetClassCRCStatic(),
    };
    // Registers this component with the actor under each event class listed above, by class CRC.
    for (u32 crc : events)
        m_actor->registerEvent(crc, this);
    // 4.
    if (ActorBind* bind = m_actor->getParentBind())
        bind->setRuntimeDisabled(0);
    // 5.
    reset();
    // 6.
    delete m_swallowReward;
    // The component works on its own clone because processSwallow writes the earner, scene and
    // position into it; the template's event stays as loaded. The delete before it frees the clone
    // of an earlier load.
    m_swallowReward = cloneEvent(tpl->m_swallowReward);
    // 7.
    m_rewardGiven = 0;
    // With both paths empty the spawner is neither looked up nor created. getStackData cannot
    // return null here, since the template was checked at the top.
    if (!tpl->m_deathSpawnPath.isEmpty() || !getStackData()->m_spawnPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner && !tpl->m_deathSpawnPath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_deathSpawn, tpl->m_deathSpawnPath);
        if (spawner && !getStackData()->m_spawnPath.isEmpty())
            spawner->declareNeedsSpawnee(m_actor, &m_projectileSpawn, getStackData()->m_spawnPath);
    }
    // 8.
    delete m_swallowHit;
    // These two are cloned for the same reason: deliverHit overwrites the sender, direction and
    // positions of the hit it sends.
    m_swallowHit = cloneEvent(tpl->m_swallowHit);
    delete m_counterHit;
    m_counterHit = cloneEvent(tpl->m_counterHit);
}

// Runs at load and at each eject. m_rewardGiven is deliberately absent from the list below: an
// actor that has already given its swallow reward and is then spat out does not give a death spawn
// as well.
void Bor_ShooterActorParameterComponent::reset() {
    m_underVacuum = 0;
    m_vacuumed = 0;
    m_underVacuumLastFrame = 0;
    m_vacuumOwner = ObjectRef();
    m_vacuumedBy = ObjectRef();
    m_shakeTime = 0.f;
    m_vacuumGauge = 0.f;
    m_closeness = 0.f;
    m_shakePhase = 0.f;
    m_shakeOffset = Vec2d(0.f, 0.f);
    m_counterPending = 0;
    // Dropping the override puts getStackData back on the template's values, undoing the
    // do-not-stack and keep-actor flags that onVacuumed may have set.
    delete m_stackDataOverride;
    m_stackDataOverride = nullptr;
    // Ends the hit immunity that onVacuumed turned on.
    if (m_aiComponent)
        m_aiComponent->setIgnoreHits(0);
}

// --- helpers ---------------------------------------------------------------------

bool Bor_ShooterActorParameterComponent::hasAttachedBinding() const {
    // onVacuumed disables the binding at run time, so from then on this is false even though the
    // parent bind still exists, and moves are made on the unbound position.
    const ActorBind* bind = m_actor ? m_actor->getParentBind() : nullptr;
    return bind && !bind->isRuntimeDisabled();
}

// The current behaviour is tested for null first; otherwise an actor with no current behaviour
// would match an under-vacuum member that is null too.
bool Bor_ShooterActorParameterComponent::isUnderVacuumBehaviorCurrent() const {
    AIBehavior* current = m_aiComponent ? m_aiComponent->getCurrentBehavior() : nullptr;
    return current && (current == m_underVacuumBehavior || current == m_underVacuumBehavior2);
}

// The change is requested through the actor's own event path, with the actor as sender, instead of
// being set on the AI component directly. A null behaviour is ignored, so callers may pass an
// optional one unchecked.
void Bor_ShooterActorParameterComponent::askBehaviour(AIBehavior* behavior) {
    if (!m_actor || !behavior)
        return;
    EventChangeBehaviourQuery query;
    query.setBehaviour(behavior);
    query.setSender(m_actor->getRef());
    m_actor->onEvent(&query);
}

// Variant for the counter behaviour, which the template gives only as a name and for which no
// behaviour object is created here.
void Bor_ShooterActorParameterComponent::askBehaviour(const StringID& name) {
    if (!m_actor)
        return;
    EventChangeBehaviourQuery query;
    query.setBehaviourName(name);
    query.setSender(m_actor->getRef());
    m_actor->onEvent(&query);
}

// False without an AI component, true for a null target. Otherwise a question is asked only when
// the current behaviour is extern; leaving another kind is always allowed.
bool Bor_ShooterActorParameterComponent::canChangeToBehavior(AIBehavior* behavior) {
    if (!m_aiComponent)
        return false;
    if (!behavior)
        return true;
    AIBehavior* current = m_aiComponent->getCurrentBehavior();
    // An extern behaviour is the one whose changes the AI component
    // validates before leaving it.
    if (!current || !current->isExtern() || !m_actor)
        return true;
    EventChangeExternBhvValidationQuery query;
    const TemplateAIBehavior* tpl = behavior->getTemplate();
    query.setBehaviourName(tpl ? tpl->getName() : StringID());
    // The answer starts as yes, so a listener has to act only to veto, and silence allows the
    // change.
    query.setValid(1);
    query.setSender(m_actor->getRef());
    m_actor->onEvent(&query);
    return query.getValid() != 0;
}

// Plays the effect named for the type at the actor's position. A type without a name plays nothing
// but can still stop the influence effect, as below.
void Bor_ShooterActorParameterComponent::playVacuumFx(vacuumFxType type) {
    const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
    if (!m_fxController || !tpl || !m_actor)
        return;
    const StringID name = tpl->getVacuumFXByType(type);
    if (name.isValid()) {
        const u32 handle = m_fxController->playFX(name);
        m_fxController->setFXPos(handle, m_actor->getPos());
        // Only this handle is kept, because the influence effect is the one that is stopped later
        // by this class.
        if (type == VacuumFx_InfluenceBegins)
            m_influenceFx = handle;
    }
    // Kept outside the name test on purpose: the begin effect must stop even when the template
    // names no end effect. Clearing the handle prevents a second stop.
    if (type == VacuumFx_InfluenceEnds && m_influenceFx != NoFx) {
        m_fxController->stopFX(m_influenceFx, 0);
        m_influenceFx = NoFx;
    }
}

void Bor_ShooterActorParameterComponent::get2DPosWithoutVacuumInfluence(Vec2d& out) const {
    if (!m_actor) {
        out = Vec2d(0.f, 0.f);
        return;
    }
    if (hasAttachedBinding()) {
        // Uses the same rotation as moveByOffset, so that the subtraction cancels exactly what was
        // added there. Change the two together.
        const f32 a = m_actor->getBoundLocalAngle();
        const f32 c = std::cos(a), s = std::sin(a);
        const Vec2d turned(m_shakeOffset.x * c - m_shakeOffset.y * s, m_shakeOffset.x * s + m_shakeOffset.y * c);
        out = m_actor->getBoundLocal2DPos() - turned;
    } else {
        out = m_actor->get2DPos() - m_shakeOffset;
    }
}

// --- events ------------------------------------------------------------------------

void Bor_ShooterActorParameterComponent::onEvent(Event* event) {
    if (!m_actor || !event)
        return;
    // The first class that matches handles the event, so a class derived from another in this
    // chain must be tested before its base.
    if (Bor_EventShooterEjectActor* eject = DynamicCast<Bor_EventShooterEjectActor>(event)) {
        processEject(eject);
    } else if (DynamicCast<Bor_EventShooterSwallow>(event)) {
        processSwallow(event);
    } else if (VacuumStim* stim = DynamicCast<VacuumStim>(event)) {
        processVacuumStim(stim);
    } else if (Bor_EventCanBeVacuum* can = DynamicCast<Bor_EventCanBeVacuum>(event)) {
        // Only a question this actor asks about itself is answered. The parent below receives the
        // same event with the child still as sender, so a component of this class on the parent
        // returns at this very test.
        if (can->getSender() != m_actor->getRef())
            return;
        // A dead actor cannot be taken, and the parent is not consulted.
        if (m_aiComponent && m_aiComponent->getHealth() <= 0) {
            can->m_canBeVacuumed = 0;
            return;
        }
        // An attached actor lets its parent answer through the same event, so a refusal set there
        // is what the asker reads.
        if (hasAttachedBinding())
            if (Actor* parent = m_actor->getBoundParent())
                parent->onEvent(can);
    } else if (Bor_EventIsInfluencedByVacuum* influenced = DynamicCast<Bor_EventIsInfluencedByVacuum>(event)) {
        if (influenced->getSender() != m_actor->getRef())
            return;
        if (m_aiComponent && m_aiComponent->getHealth() <= 0) {
            influenced->m_influenced = 0;
            return;
        }
        if (hasAttachedBinding())
            if (Actor* parent = m_actor->getBoundParent())
                parent->onEvent(influenced);
        // Asked last, and only if nothing has refused so far. An actor already in an under-vacuum
        // behaviour needs no change, so repeated stims skip the validation query.
        if (influenced->m_influenced && m_aiComponent && !isUnderVacuumBehaviorCurrent())
            influenced->m_influenced =
                canChangeToBehavior(m_underVacuumBehavior ? m_underVacuumBehavior : m_underVacuumBehavior2) ? 1 : 0;
    } else if (Bor_EventQueryHasBeenVacuumed* query = DynamicCast<Bor_EventQueryHasBeenVacuumed>(event)) {
        query->m_vacuumed = m_vacuumed;
        query->m_value = i32(m_vacuumedBy.getValue());
    } else if (Bor_EventQueryGletCount* glets = DynamicCast<Bor_EventQueryGletCount>(event)) {
        const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
        // Only a reward of the glet class is counted; the cast gives null for another kind or for
        // no reward.
        const Bor_EventSpawnRewardGlet* reward =
            tpl ? DynamicCast<Bor_EventSpawnRewardGlet>(tpl->m_swallowReward) : nullptr;
        if (!reward)
            return;
        const Spawner* spawner = Spawner::exists() ? Spawner::instance() : nullptr;
        const World* world = m_actor->getWorld();
        // An actor that lives in the spawner's own world adds nothing to the count.
        if (spawner && world && world->getRef() == spawner->getWorld())
            return;
        // Added and not assigned, so that counts from several receivers of one query add up.
        glets->m_firstCount += reward->m_numRewards;
    }
}

// Accepts or ignores one stim. A vacuumed actor ignores them, so its m_underVacuum flag falls at
// the next Update and the influence effect ends.
void Bor_ShooterActorParameterComponent::processVacuumStim(VacuumStim* stim) {
    if (m_vacuumed)
        return;
    // 1.
    Bor_EventIsInfluencedByVacuum ask;
    // Sent to the actor and not tested directly, so that other receivers can refuse as well; this
    // component's own answer comes back through onEvent.
    ask.setSender(m_actor->getRef());
    m_actor->onEvent(&ask);
    if (!ask.m_influenced)
        return;
    // 2.
    if (m_aiComponent && !isUnderVacuumBehaviorCurrent())
        askBehaviour(m_underVacuumBehavior ? m_underVacuumBehavior : m_underVacuumBehavior2);
    // 3.
    m_vacuumOwner = stim->getSender();
    // Later stims overwrite earlier ones: with two vacuums on the actor in one frame, the last one
    // supplies the owner, length and strength for both gauge and shake.
    m_vacuumLength = stim->m_outlineLength;
    m_vacuumStrength = stim->m_strength;
    // Holds until the next Update clears it, so a vacuum has to send its stim again every frame to
    // keep its hold.
    m_underVacuum = 1;
}

void Bor_ShooterActorParameterComponent::deliverHit(const PunchStim* hit, Actor* swallower) {
    if (!hit || !swallower || !m_actor)
        return;
    // The const is cast away because the hit is filled in before sending. Both callers pass this
    // component's own clones, never the template's events.
    PunchStim* stim = const_cast<PunchStim*>(hit);
    stim->m_receiveHitType = 6;
    stim->setSender(m_actor->getRef());
    stim->setDirection(Vec2d(-1.f, 0.f));
    // Previous and current position are set to the same point, so the hit carries no movement.
    stim->setPrevPos(m_actor->get2DPos());
    stim->setPos(m_actor->get2DPos());
    swallower->onEvent(stim);
}

void Bor_ShooterActorParameterComponent::processSwallow(Event* event) {
    // 1.
    if (!m_vacuumed)
        playVacuumFx(VacuumFx_Vacuumed);
    // An actor accepted through onVacuumed already has this flag and has played the effect; the
    // test above covers a swallow that arrives without that step.
    m_vacuumed = 1;
    m_vacuumedBy = event->getSender();
    // Null when the sender is not an actor; the hits below are then skipped while the reward can
    // still be given.
    Actor* swallower = DynamicCast<Actor>(event->getSender().getObject());
    // 2. Reward given is set whether or not the game manager spawns it:
    // the manager's onEvent gives no result.
    if (m_swallowReward && event->getSender().isValid()) {
        // The same clone serves each swallow, so what a previous one left in the list is removed
        // before sending.
        m_swallowReward->m_spawnedRewards.clear();
        m_swallowReward->m_earner = ObjectRef();
        m_swallowReward->m_scene = m_actor->getScene();
        m_swallowReward->m_spawnPos = m_actor->getPos();
        m_swallowReward->m_earner = event->getSender();
        m_swallowReward->m_ejectionAxis = Vec2d(-1.f, 0.f);
        m_swallowReward->setSender(m_actor->getRef());
        if (GameManager* game = GameManager::instance())
            game->onEvent(m_swallowReward);
        // From now on giveDeathReward returns at once, so the actor yields either this reward or
        // its death spawn.
        m_rewardGiven = 1;
    }
    // 3.
    if (m_swallowHit && swallower)
        deliverHit(m_swallowHit, swallower);
    // 4.
    if (m_counterPending) {
        // Set up by onVacuumed for an actor caught in its ejected behaviour. The counter hit comes
        // on top of the swallow hit, and clearing the flag at the end makes the counter happen
        // once per catch.
        const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
        if (tpl && tpl->m_counterBehaviorName.isValid()) {
            askBehaviour(tpl->m_counterBehaviorName);
            m_actor->enable();
        }
        if (m_counterHit && swallower)
            deliverHit(m_counterHit, swallower);
        m_counterPending = 0;
    }
}

void Bor_ShooterActorParameterComponent::processEject(Event* event) {
    if (m_physComponent)
        m_physComponent->setDisabled(0);
    // Comes before the behaviour request, so the ejected behaviour starts with hits enabled and
    // the vacuumed flag down.
    reset();
    if (m_ejectedBehavior) {
        askBehaviour(m_ejectedBehavior);
        // The behaviour is requested first and then handed the eject event itself, so that it can
        // read the data of the spit.
        m_ejectedBehavior->onEvent(event);
    }
    playVacuumFx(VacuumFx_Ejected);
}

// --- frame -------------------------------------------------------------------------

void Bor_ShooterActorParameterComponent::Update(f32 dt) {
    // The steps share m_underVacuum, raised by stims since the last call, so they must all run
    // before it is cleared. The gauge goes first because a full one can vacuum the actor in this
    // same frame. In step 2 the AI component needs no null test: isUnderVacuumBehaviorCurrent is
    // false without it.
    if (!m_actor)
        return;
    // 1.
    updateVacuumGauge(dt);
    // 2.
    if (!m_underVacuum && isUnderVacuumBehaviorCurrent())
        m_aiComponent->onBehaviorExternFinished(1);
    // 3.
    updateVacuumAnim(dt);
    // 4.
    if (!m_underVacuum && m_underVacuumLastFrame)
        playVacuumFx(VacuumFx_InfluenceEnds);
    else if (m_underVacuum && !m_underVacuumLastFrame)
        playVacuumFx(VacuumFx_InfluenceBegins);
    // 5.
    m_underVacuumLastFrame = m_underVacuum;
    // Example: stims in frames 1 and 2 but not in 3 play the begin effect in frame 1, nothing in
    // frame 2 and the end effect in frame 3.
    m_underVacuum = 0;
    // 6.
    if (!m_rewardGiven && m_aiComponent && m_aiComponent->getHealth() <= 0)
        giveDeathReward();
}

void Bor_ShooterActorParameterComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    // Repeats the test made in Update, for an actor that goes inactive on dying before another
    // Update can see its health at zero. m_rewardGiven keeps the two from both paying.
    if (!m_rewardGiven && m_aiComponent && m_aiComponent->getHealth() <= 0)
        giveDeathReward();
}

void Bor_ShooterActorParameterComponent::updateVacuumGauge(f32 dt) {
    const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
    if (!tpl)
        return;
    if (m_underVacuum && !m_vacuumed) {
        // Extra gauge demanded for distance. With thresholds 0.5 and 0.8, a length of 4 and a
        // distance of 2, the ratio is 0.5, the extra 0.15 and the gauge needed 0.65: that is 0.65
        // seconds at strength 1.
        f32 extra = 0.f;
        const Actor* owner = DynamicCast<Actor>(m_vacuumOwner.getObject());
        // Without an owner actor or a positive length the extra stays 0 and the near threshold
        // applies; the test also avoids a division by zero.
        if (owner && m_vacuumLength > 0.f) {
            const Vec2d d = m_actor->get2DPos() - owner->get2DPos();
            const f32 dist = std::sqrt(d.x * d.x + d.y * d.y);
            const f32 span = tpl->m_gaugeThresholdFar - tpl->m_gaugeThresholdNear;
            const f32 ratio = dist / m_vacuumLength;
            // Both factors are clamped: a far threshold below the near one adds nothing, and an
            // actor beyond the vacuum's length needs no more than the far threshold.
            extra = (span > 0.f ? span : 0.f) * (ratio < 1.f ? ratio : 1.f);
        }
        m_vacuumGauge += dt * m_vacuumStrength;
        // An actor that is not vacuumable still fills its gauge and is pulled, but the question is
        // never asked.
        if (m_vacuumGauge >= tpl->m_gaugeThresholdNear + extra && tpl->m_vacuumable && !m_vacuumed) {
            Bor_EventCanBeVacuum can;
            can.setSender(m_actor->getRef());
            m_actor->onEvent(&can);
            if (can.m_canBeVacuumed) {
                // Pins the gauge at the threshold. If the owner then refuses in onVacuumed, the
                // next stimmed frame passes the threshold again and repeats the request.
                m_vacuumGauge = tpl->m_gaugeThresholdNear + extra;
                onVacuumed();
            }
        }
    } else if (m_vacuumGauge > 0.f) {
        // Drains by one unit per second whatever the strength was, down to 0. This branch also
        // runs once the actor is vacuumed.
        m_vacuumGauge = m_vacuumGauge - dt > 0.f ? m_vacuumGauge - dt : 0.f;
    }
}

// Nothing on the actor changes until the owner has accepted, so a refusal needs no undoing.
void Bor_ShooterActorParameterComponent::onVacuumed() {
    Actor* owner = DynamicCast<Actor>(m_vacuumOwner.getObject());
    if (!owner)
        return;
    // 1.
    Bor_EventShooterVacuumed ask;
    ask.setSender(m_actor->getRef());
    // The answer starts as no: an owner that does not respond to the event refuses the actor.
    ask.m_value = 0;
    owner->onEvent(&ask);
    m_vacuumed = ask.m_value ? 1 : 0;
    if (!m_vacuumed)
        return;
    // 2.
    if (m_aiComponent) {
        const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
        constexpr u32 CounterFaction = 9;
        const u32 faction = m_aiComponent->getFaction();
        // Counter case: the actor is still in its ejected behaviour, belongs to the counter
        // faction and is an enemy of the new owner. It must be tested before the aspirated
        // behaviour is requested below, since that request can replace the current behaviour.
        if (m_ejectedBehavior && m_aiComponent->getCurrentBehavior() == m_ejectedBehavior &&
            faction == CounterFaction && AIUtils::isEnemy(AIUtils::getFaction(owner), faction, nullptr)) {
            m_counterPending = 1;
            if (tpl && tpl->m_counterBehaviorName.isValid()) {
                // The override begins as a full copy of the template's stack data, so only the two
                // flags set below differ from it. The template itself is not changed.
                if (!m_stackDataOverride) {
                    m_stackDataOverride = new (MemoryId::mId_Gameplay) Bor_ShooterActorParameter_StackData();
                    BinaryClone(const_cast<Bor_ShooterActorParameter_StackData*>(&tpl->m_stackData),
                                m_stackDataOverride);
                }
                m_stackDataOverride->m_doNotStack = 1;
                m_stackDataOverride->m_keepActor = 1;
            }
        }
        if (m_aspiratedBehavior && m_aiComponent->getCurrentBehavior() != m_aspiratedBehavior)
            askBehaviour(m_aspiratedBehavior);
        // Stays on until reset, at the next eject or load.
        m_aiComponent->setIgnoreHits(1);
    }
    // 3.
    playVacuumFx(VacuumFx_Vacuumed);
    // Recorded now so that Bor_EventQueryHasBeenVacuumed can name the taker before the swallow;
    // processSwallow later replaces it with its own sender.
    m_vacuumedBy = m_vacuumOwner;
    // 4.
    if (ActorBind* bind = m_actor->getParentBind())
        bind->setRuntimeDisabled(1);
    else if (m_actor->getBinding()->getParent().isValid())
        m_actor->getBinding()->unbindFromParent();
    // 5.
    if (m_physComponent)
        m_physComponent->setDisabled(1);
    // Once paused, the tween no longer counts as driving the position in updateVacuumAnim.
    if (m_tweenComponent)
        m_tweenComponent->pause();
    // 6.
    Bor_EventHasBeenVacuumed told;
    // Sent last, so that a receiver that queries the actor finds it already vacuumed, detached and
    // frozen.
    told.setSender(m_actor->getRef());
    m_actor->onEvent(&told);
}

// For an attached actor the offset is turned by the bound angle and added to the local position:
// at 90 degrees (0.4, 0) becomes (0, 0.4). That path returns before physics is told, so
// tellPhysics matters only for an unattached actor.
void Bor_ShooterActorParameterComponent::moveByOffset(const Vec2d& offset, bool tellPhysics) {
    if (hasAttachedBinding()) {
        const f32 a = m_actor->getBoundLocalAngle();
        const f32 c = std::cos(a), s = std::sin(a);
        const Vec2d turned(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
        m_actor->setBoundLocal2DPos(m_actor->getBoundLocal2DPos() + turned);
        return;
    }
    m_actor->set2DPos(m_actor->get2DPos() + offset);
    if (tellPhysics && m_physComponent)
        m_physComponent->onUpdatePos();
}

void Bor_ShooterActorParameterComponent::updateVacuumAnim(f32 dt) {
    // The shake is an offset laid over the real position. The previous one is taken off first, so
    // that distances are measured from the unshaken place and offsets do not pile up from frame to
    // frame.
    const bool tweenDriving = m_tweenComponent && m_tweenComponent->isPlaying() && !m_tweenComponent->isPaused();
    // 1.
    if (!tweenDriving && (m_shakeOffset.x != 0.f || m_shakeOffset.y != 0.f))
        moveByOffset(Vec2d(-m_shakeOffset.x, -m_shakeOffset.y), false);
    // 2.
    const Actor* owner = DynamicCast<Actor>(m_vacuumOwner.getObject());
    if (m_underVacuum && owner) {
        // A new phase is drawn only when a shake starts from rest, so that actors do not shake in
        // step; a shake that resumes during its fade keeps its phase and does not jump.
        if (m_shakeTime == 0.f)
            m_shakePhase = MTH_PI * Seeder::getSharedSeeder().GetFloat();
        if (m_vacuumLength > 0.f) {
            const Vec2d d = owner->get2DPos() - m_actor->get2DPos();
            const f32 dist = std::sqrt(d.x * d.x + d.y * d.y);
            // At zero distance there is no direction, and the zero vector avoids dividing by zero.
            m_shakeDirection = dist > 0.f ? Vec2d(d.x / dist, d.y / dist) : Vec2d(0.f, 0.f);
            // With a length of 4, a distance of 1 gives 0.75; at 4 or beyond it gives 0.
            m_closeness = 1.f - (dist < m_vacuumLength ? dist : m_vacuumLength) / m_vacuumLength;
        }
        m_shakeTime += dt;
    } else {
        // Without a pull the shake fades out along the last direction and closeness, which are not
        // updated here.
        m_shakeTime -= dt;
    }
    // 3.
    m_shakeTime = m_shakeTime < 0.f ? 0.f : (m_shakeTime > vacuumBlendDuration ? vacuumBlendDuration : m_shakeTime);
    // Zeroed before the test, so that a finished shake leaves nothing to take off in the next
    // frame.
    m_shakeOffset = Vec2d(0.f, 0.f);
    // 4.
    if (m_shakeTime > 0.f) {
        // The phase advances by 20 radians per second at the far end and by 30 at the owner.
        m_shakePhase += dt * (20.f + 10.f * m_closeness);
        // The absolute sine makes the actor jerk toward the owner and back to its place, never
        // away from it. At closeness 0.75 the peak is 0.1 + 0.3 = 0.4; halfway through the blend,
        // at 0.1 seconds, it is 0.2.
        m_shakeOffset = m_shakeDirection * (std::fabs(std::sin(m_shakePhase)) * (0.1f + 0.4f * m_closeness) *
                                            (m_shakeTime / vacuumBlendDuration));
        // While a tween plays, the offset is only stored and the position is left to the tween.
        if (!tweenDriving)
            moveByOffset(m_shakeOffset, true);
    }
}

void Bor_ShooterActorParameterComponent::giveDeathReward() {
    const Bor_ShooterActorParameterComponent_Template* tpl = getParamTemplate();
    // An early return does not mark the reward as given. m_deathSpawn is declared to the spawner
    // only when the template has a death spawn path.
    if (m_rewardGiven || !tpl || !m_deathSpawn.isValid() || tpl->m_deathSpawnCount == 0 || !m_actor)
        return;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    Seeder& seeder = Seeder::getSharedSeeder();
    for (u32 i = 0; i < tpl->m_deathSpawnCount; ++i) {
        Vec2d pos = m_actor->get2DPos();
        // The first spawnee appears exactly at the actor, the others scattered around it. A draw
        // of 0.5 for both values gives angle 0 and distance 0.35, so a point 0.35 to the right.
        if (i > 0) {
            const f32 angle = 2.f * MTH_PI * seeder.GetFloat() - MTH_PI;
            const f32 distance = 0.2f + 0.3f * seeder.GetFloat();
            pos = pos + Vec2d(std::cos(angle), std::sin(angle)) * distance;
        }
        m_deathSpawn.getSpawnee(scene, Vec3d(pos.x, pos.y, m_actor->getDepth()), 0.f);
    }
    // Set once after the loop, so that the whole batch counts as one reward and later calls from
    // Update or onBecomeInactive do nothing.
    m_rewardGiven = 1;
}

} // namespace ZOK
