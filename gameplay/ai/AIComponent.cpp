/*
 * Runs an actor's behaviours and keeps its health, faction, last hit and registry entry in step
 * with its life cycle. Loading resets the state, registers the actor, caches its sibling
 * components and initialises the behaviours; after that each update refreshes the gravity and
 * drives the current behaviour. Changes of behaviour go through setBehavior, whether they come
 * from an event, a name or an extern behaviour that has finished, and listeners on the actor can
 * refuse to let an extern one go. Siblings that evaluate inputs call back here for the values.
 */
#include "gameplay/ai/AIComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/boot/CheatManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/events/SequenceEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

// The names of the three published inputs, in the cache's order.
const StringID& inputName(u32 i) {
    // Built on the first call and shared by all components. The position of a name here must match
    // its slot in m_inputIndexes, and i must stay below 3.
    static const StringID s_names[3] = {StringID("RandomN"), StringID("Faction"), StringID("Health")};
    return s_names[i];
}

} // namespace

// --- template ----------------------------------------------------------------

AIComponent_Template::AIComponent_Template()
    : m_registerToAIManager(1), m_faction(0), m_health(100), m_damageLevels(), m_scaleRandomFactor(0.f),
      m_listenToActivateEvent(0) {
    // The position in this table is the hit level, so level 0 costs 5 health and level 3 costs
    // 100.
    m_damageLevels.push_back(5);
    m_damageLevels.push_back(25);
    m_damageLevels.push_back(50);
    m_damageLevels.push_back(100);
}

void AIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so their order is what ties them to the data: a new
    // field or a changed order needs data to match.
    serializer->Serialize(nullptr, m_registerToAIManager);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_health);
    serializer->Serialize(nullptr, m_damageLevels, flags);
    serializer->Serialize(nullptr, m_scaleRandomFactor);
    serializer->Serialize(nullptr, m_listenToActivateEvent);
}

ActorComponent* AIComponent_Template::createComponent() const { return AIComponent::CreateNewObjectStatic(); }

u32 AIComponent_Template::getComponentClassCRC() const { return AIComponent::GetClassCRCStatic(); }

// --- component ---------------------------------------------------------------

AIComponent::AIComponent()
    : m_animLightComponent(nullptr), m_animatedComponent(nullptr), m_phantomComponent(nullptr),
      m_fxControllerComponent(nullptr), m_soundComponent(nullptr), m_fxBankComponent(nullptr), m_behaviors(),
      m_lastBehaviorIndex(0), m_currentBehavior(nullptr), m_previousBehavior(nullptr), m_randomAnimNumber(0.f),
      m_currentGravity(0.f, -1.f), m_currentGravityDir(0.f, -1.f), m_registered(0), m_faction(0), m_health(100),
      m_lastHitSender(), m_lastHitLevel(-1), m_lastHitDir(0.f, 0.f), m_lastHitPos(0.f, 0.f, 0.f), m_loaded(0),
      m_inputIndexCount(0), m_inputIndexes{-1, -1, -1} {}

// Virtual calls made by clear from here reach this class's versions, since any derived part is
// already destroyed.
AIComponent::~AIComponent() { clear(); }

const AIComponent_Template* AIComponent::getTemplate() const { return DynamicCast<AIComponent_Template>(m_template); }

bool AIComponent::templateRegisters() const {
    const AIComponent_Template* tpl = getTemplate();
    return !tpl || tpl->m_registerToAIManager != 0;
}

// The conversion sits here because the header only forward declares AIBehavior, while its template
// createAiBehaviorAndCast needs the base pointer for the cast.
IRTTIObject* AIComponent::asObject(AIBehavior* behavior) { return behavior; }

void AIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_health);
}

// --- behaviours ----------------------------------------------------------------

AIBehavior* AIComponent::createAiBehavior(const TemplateAIBehavior* tpl) {
    if (!tpl)
        return nullptr;
    AIBehavior* behavior = tpl->createAIBehavior();
    if (!behavior)
        return nullptr;
    // From a successful push on, the list owns the behaviour and clear deletes it. When the push
    // fails nobody else holds it, so it is deleted at once.
    if (!m_behaviors.push_back(behavior)) {
        delete behavior;
        return nullptr;
    }
    behavior->setTemplate(tpl);
    return behavior;
}

void AIComponent::dropBehavior(AIBehavior* behavior) {
    for (u32 i = 0; i < m_behaviors.size(); ++i)
        if (m_behaviors[i] == behavior) {
            // Moves the later entries down by one instead of swapping in the last, which keeps the
            // order that getBehaviorFromName searches in.
            for (u32 j = i + 1; j < m_behaviors.size(); ++j)
                m_behaviors[j - 1] = m_behaviors[j];
            m_behaviors.pop_back();
            break;
        }
    if (m_currentBehavior == behavior)
        m_currentBehavior = nullptr;
    if (m_previousBehavior == behavior)
        m_previousBehavior = nullptr;
    // Positions have shifted, so the remembered index is put back to the start.
    // onChangeBehaviorQuery compares the entry before it trusts the index, so 0 is fine even for
    // an empty list.
    m_lastBehaviorIndex = 0;
    delete behavior;
}

AIBehavior* AIComponent::createAndAddAiBehaviorExtern(const TemplateAIBehavior* tpl) {
    AIBehavior* behavior = createAiBehavior(tpl);
    if (!behavior)
        return nullptr;
    behavior->setExtern(1);
    // Before loading is done, the init loop in onActorLoaded takes care of this behaviour;
    // initialising it here as well would do it twice.
    if (m_loaded)
        behavior->init(m_actor, this);
    return behavior;
}

void AIComponent::addBehavior(AIBehavior* behavior) {
    if (behavior)
        m_behaviors.push_back(behavior);
}

// Makes a behaviour current, with the old one deactivated first. A request can be dropped without
// notice: for null, for the current behaviour without restart, for one that already ended at its
// start in this update, or on a listener's refusal. Callers that need the outcome compare
// getCurrentBehavior afterwards, as the query branch of onEvent does.
void AIComponent::setBehavior(AIBehavior* behavior, int restart) {
    if (!behavior || (behavior == m_currentBehavior && !restart))
        return;
    // It ended as it started earlier in this update: starting it again now
    // would end it again (and, between two such behaviours, never stop).
    if (behavior->getEndedAtStartUpdate() == m_updateCount)
        return;
    // An extern behaviour is left only with the consent of the actor's listeners. The answer
    // starts as valid, so the change goes through when nobody objects. A refusal returns before
    // anything was touched, leaving the current and previous behaviours as they were.
    if (m_currentBehavior && m_currentBehavior->isExtern() && m_actor) {
        EventChangeExternBhvValidationQuery query;
        const TemplateAIBehavior* tpl = behavior->getTemplate();
        query.setBehaviourName(tpl ? tpl->getName() : StringID());
        query.setValid(1);
        query.setFinished(0);
        query.setFinishedWithOption(0);
        m_actor->onEvent(&query);
        if (!query.getValid())
            return;
    }
    AIBehavior* old = m_currentBehavior;
    if (old)
        old->onDeactivate();
    // A restart keeps the behaviour to return to: it is not its own
    // previous behaviour.
    if (old != behavior)
        m_previousBehavior = old;
    m_currentBehavior = behavior;
    // onActivate may itself finish the behaviour and so call setBehavior again before it returns.
    // The outer value is kept on the stack so that each nested call restores the one it
    // interrupted, and m_currentBehavior is set beforehand so that the nested call sees the right
    // behaviour to leave.
    AIBehavior* const outer = m_activating;
    m_activating = behavior;
    behavior->onActivate();
    m_activating = outer;
}

void AIComponent::setBehavior(const StringID& name, int restart) {
    if (AIBehavior* behavior = getBehaviorFromName(name))
        setBehavior(behavior, restart);
}

// With two behaviours of the same name the one added first is returned. An invalid name finds
// nothing, even if a template has no valid name either.
AIBehavior* AIComponent::getBehaviorFromName(const StringID& name) const {
    if (!name.isValid())
        return nullptr;
    for (AIBehavior* behavior : m_behaviors)
        if (behavior && behavior->getTemplate() && behavior->getTemplate()->getName() == name)
            return behavior;
    return nullptr;
}

// Leaves the current behaviour without asking listeners, even when it is extern. A second call in
// a row also clears the previous behaviour, since there is no current one left to remember.
void AIComponent::setNullBehavior() {
    if (m_currentBehavior)
        m_currentBehavior->onDeactivate();
    m_previousBehavior = m_currentBehavior;
    m_currentBehavior = nullptr;
}

int AIComponent::onChangeBehaviorQuery(AIBehavior* behavior) {
    const i32 count = i32(m_behaviors.size());
    // Repeated queries for the same behaviour are answered from the last found position without a
    // search. The entry is compared again because the list may have changed since, and null is
    // never accepted, even if a slot holds it.
    if (m_lastBehaviorIndex >= 0 && m_lastBehaviorIndex < count && m_behaviors[u32(m_lastBehaviorIndex)] == behavior)
        return behavior ? 1 : 0;
    for (i32 i = 0; i < count; ++i)
        if (m_behaviors[u32(i)] == behavior && behavior) {
            m_lastBehaviorIndex = i;
            return 1;
        }
    return 0;
}

void AIComponent::onBehaviorFinished() {
    if (m_currentBehavior && m_currentBehavior->isExtern())
        onBehaviorExternFinished(0);
}

// Offers the return to the previous behaviour to the listeners, then makes the switch. A flag of 0
// is sent as finished; any other value is sent as finished with that option instead. If the
// current behaviour is extern, setBehavior sends a second query with both marks at 0, so a
// listener can see two events for one return and may refuse at either. After the return, the
// behaviour that finished is the previous one.
void AIComponent::onBehaviorExternFinished(int flag) {
    if (!m_currentBehavior || !m_actor)
        return;
    // True only while the behaviour's own onActivate is still running. The mark makes setBehavior
    // turn down another start until Update has raised the count.
    if (m_currentBehavior == m_activating)
        m_currentBehavior->setEndedAtStartUpdate(m_updateCount);
    EventChangeExternBhvValidationQuery query;
    const TemplateAIBehavior* tpl = m_previousBehavior ? m_previousBehavior->getTemplate() : nullptr;
    query.setBehaviourName(tpl ? tpl->getName() : StringID());
    query.setValid(1);
    query.setFinished(flag == 0 ? 1 : 0);
    query.setFinishedWithOption(flag);
    m_actor->onEvent(&query);
    if (query.getValid() && m_previousBehavior)
        setBehavior(m_previousBehavior, 0);
}

void AIComponent::resetAI() {
    if (const AIComponent_Template* tpl = getTemplate()) {
        // Goes through setFaction rather than the field so that an existing registry entry gets
        // the new value too. Without a template both faction and health stay as they are.
        setFaction(tpl->m_faction);
        m_health = tpl->m_health;
    }
    setNullBehavior();
}

void AIComponent::clear() {
    // Cleared before resetAI so that its setNullBehavior finds no current behaviour and calls no
    // onDeactivate during the teardown.
    m_currentBehavior = nullptr;
    m_previousBehavior = nullptr;
    resetAI();
    unregisterObjects();
    for (AIBehavior*& behavior : m_behaviors) {
        delete behavior;
        behavior = nullptr;
    }
    m_behaviors.clear();
    m_lastBehaviorIndex = 0;
}

// --- registry ------------------------------------------------------------------

void AIComponent::registerObjects() {
    // m_registered keeps the actor from being added twice, as both loading and becoming active
    // come through here.
    if (!m_actor || !m_actor->isActive() || !m_actor->isEnabled() || m_registered || !templateRegisters())
        return;
    // The game's hook object makes the registry at start-up; a test that
    // builds none runs without one.
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->addActor(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
            data->m_faction = m_faction;
    // Set even when there is no registry, so the flag tells that registration was done, not that
    // an entry exists.
    m_registered = 1;
}

void AIComponent::unregisterObjects() {
    if (!m_registered || !templateRegisters())
        return;
    if (AIManager* ai = AIManager::instance())
        if (m_actor)
            ai->removeActor(ActorRef(m_actor), DepthRange(m_actor->getDepth()));
    m_registered = 0;
}

void AIComponent::onDepthChanged(f32 oldZ, f32 newZ) {
    if (!m_registered || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        ai->changeDepth(ActorRef(m_actor), DepthRange(oldZ), DepthRange(newZ));
}

void AIComponent::setFaction(u32 faction) {
    m_faction = faction;
    // Before registration the field alone is enough: registerObjects copies it into the new entry.
    if (!m_registered || !templateRegisters() || !m_actor)
        return;
    if (AIManager* ai = AIManager::instance())
        if (AIData* data = ai->getAIData(ActorRef(m_actor), DepthRange(m_actor->getDepth())))
            data->m_faction = faction;
}

void AIComponent::computeRandomAnimNumber() { m_randomAnimNumber = Seeder::getSharedSeeder().GetFloat(); }

// --- lifecycle -----------------------------------------------------------------

void AIComponent::onActorLoaded(Pickable::HotReloadType) {
    resetAI();
    const AIComponent_Template* tpl = getTemplate();
    if (tpl && tpl->m_scaleRandomFactor != 0.f && m_actor) {
        const f32 f = tpl->m_scaleRandomFactor;
        const f32 r = Seeder::getSharedSeeder().GetFloat();
        // Maps r from [0, 1) to an even spread around 1. With f = 0.2, r = 0 gives 0.8, r = 0.5
        // gives 1 and r = 0.75 gives 1.1.
        const f32 factor = 1.f + (-f + 2.f * f * r);
        m_actor->setScale(m_actor->getScale() * factor);
    }
    registerObjects();
    if (m_actor) {
        // Looked up before the behaviours' init below, so that they can already use the cached
        // siblings.
        m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
        m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
        m_phantomComponent = m_actor->GetComponent<PhantomComponent>();
        m_fxControllerComponent = m_actor->GetComponent<FXControllerComponent>();
        m_soundComponent = m_actor->GetComponent<SoundComponent>();
        m_fxBankComponent = m_actor->GetComponent<FxBankComponent>();
    }
    // Each sibling that evaluates inputs asks this component for them.
    if (m_animatedComponent)
        m_animatedComponent->setUpdateAnimInput(this);
    if (m_soundComponent)
        m_soundComponent->setUpdater(this);
    if (m_fxBankComponent)
        m_fxBankComponent->setInputUpdater(this);
    // The size is read again on each pass, so a behaviour added by another one's init is still
    // reached. m_loaded is set only afterwards, which leaves its init to this loop.
    for (u32 i = 0; i < m_behaviors.size(); ++i)
        if (m_behaviors[i])
            m_behaviors[i]->init(m_actor, this);
    m_loaded = 1;
    if (m_actor) {
        m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventChangeBehaviourQuery::GetClassCRCStatic(), this);
        if (tpl && tpl->m_listenToActivateEvent)
            m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    }
}

void AIComponent::Update(f32 dt) {
    // Raised before the behaviour runs, so a behaviour that ended at its start in the last update
    // may be started again in this one.
    ++m_updateCount;
    if (m_actor)
        if (const PhysWorld* world = PhysWorld::instance())
            m_currentGravity = world->getGravity(m_actor->get2DPos(), m_actor->getDepth());
    m_currentGravityDir = m_currentGravity;
    const f32 len2 = m_currentGravity.sqrnorm();
    if (len2 > 1e-10f) {
        // One Newton step on the reciprocal square root's estimate.
        const f32 e = 1.f / std::sqrt(len2);
        // For a gravity of (0, -4), len2 is 16 and e is 0.25; the step gives 0.25 * 0.5 * (3 - 1)
        // = 0.25 and the direction (0, -1).
        const f32 inv = e * 0.5f * (3.f - e * e * len2);
        m_currentGravityDir = m_currentGravity * inv;
    } else {
        // Too weak a gravity has no usable direction; a zero vector avoids dividing by almost
        // nothing, so users must not expect unit length here.
        m_currentGravityDir = Vec2d(0.f, 0.f);
    }
    if (m_currentBehavior)
        m_currentBehavior->update(dt);
}

void AIComponent::onBecomeActive() {
    if (m_currentBehavior)
        m_currentBehavior->onActorBecomeActive();
    registerObjects();
}

void AIComponent::onBecomeInactive() {
    // The behaviour is told first, while the actor is still in the registry.
    if (m_currentBehavior)
        m_currentBehavior->onActorBecomeInactive();
    unregisterObjects();
}

void AIComponent::onForceMove() {
    if (m_currentBehavior)
        m_currentBehavior->onForceMove();
}

void AIComponent::onResourceReady() {
    for (u32 i = 0; i < m_behaviors.size(); ++i)
        if (m_behaviors[i])
            m_behaviors[i]->onResourceReady();
}

void AIComponent::validate(int& valid) {
    // Overwrites whatever the caller passed in; the behaviours then share this one value.
    valid = 1;
    for (u32 i = 0; i < m_behaviors.size(); ++i)
        if (m_behaviors[i])
            m_behaviors[i]->validate(valid);
}

// --- hits ----------------------------------------------------------------------

void AIComponent::receiveHit(HitStim* stim, int useLevelDamage, u32 damage) {
    if (!stim)
        return;
    receiveHit(ActorRef(stim->getSender()), stim->getLevel(), stim->getDirection(), stim->getFxPos(), useLevelDamage,
               damage);
}

void AIComponent::receiveHit(ActorRef sender, u32 level, const Vec2d& dir, const Vec3d& pos, int useLevelDamage,
                             u32 damage) {
    const AIComponent_Template* tpl = getTemplate();
    const u32 levels = tpl ? u32(tpl->m_damageLevels.size()) : 0u;
    // Clamped as the unsigned value it is: 0xFFFFFFFF is the last entry. An
    // empty table keeps the level as given.
    if (levels && level > levels - 1)
        level = levels - 1;
    // Recorded before the cheat is checked, so the last hit is known even when it costs no health.
    m_lastHitSender = sender;
    m_lastHitLevel = i32(level);
    m_lastHitDir = dir;
    m_lastHitPos = pos;
    const CheatManager* cheats = CheatManager::instance();
    if (cheats && cheats->m_aiIgnoresHits)
        return;
    u32 taken = damage;
    if (useLevelDamage) {
        // No table: no entry to take the damage of.
        if (!levels)
            return;
        // A template is certain here, since levels is 0 without one. With the default table and a
        // health of 100, level 2 leaves 50, while level 7 is clamped to 3 and leaves 0.
        taken = tpl->m_damageLevels[level];
    }
    // In 64 bits: a damage of 2^31 or more must not wrap into a heal.
    const i64 health = i64(m_health) - i64(taken);
    m_health = health < 0 ? 0 : i32(health);
}

// --- events --------------------------------------------------------------------

void AIComponent::processActivate(EventActivate* event) {
    const AIComponent_Template* tpl = getTemplate();
    if (!event || !m_actor || !tpl || !tpl->m_listenToActivateEvent)
        return;
    if (event->getActivate())
        m_actor->enable();
    else
        m_actor->disable();
}

void AIComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (EventQueryIsDead* dead = DynamicCast<EventQueryIsDead>(event)) {
        dead->setIsDead(m_health <= 0 ? 1 : 0);
    } else if (EventSequenceActorActivate* sequence = DynamicCast<EventSequenceActorActivate>(event)) {
        if (sequence->m_active)
            pause();
        else
            unpause();
    } else if (EventChangeBehaviourQuery* query = DynamicCast<EventChangeBehaviourQuery>(event)) {
        // A behaviour given directly wins over the name. onChangeBehaviorQuery then rejects null
        // and behaviours this component does not own, and in that case the query's changed mark is
        // not written.
        AIBehavior* behavior = query->getBehaviour();
        if (!behavior)
            behavior = getBehaviorFromName(query->getBehaviourName());
        if (onChangeBehaviorQuery(behavior)) {
            setBehavior(behavior, query->getRestart());
            // Tells whether the behaviour is current now, so it is also 1 when it was already
            // running and no restart was asked for.
            query->setChanged(m_currentBehavior == behavior ? 1 : 0);
        }
    } else if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        processActivate(activate);
    } else if (DynamicCast<EventSetOriginalSender>(event)) {
        for (u32 i = 0; i < m_behaviors.size(); ++i)
            if (m_behaviors[i])
                m_behaviors[i]->onEvent(event);
    }
    // Runs after the branches above, so on a change query it is the newly started behaviour that
    // receives the event.
    if (m_currentBehavior)
        m_currentBehavior->onEvent(event);
}

// --- inputs --------------------------------------------------------------------

void AIComponent::refreshInputIndexes() {
    // The animated component makes its inputs once, at its load: the indexes
    // are looked up again only if the list was not made yet.
    const u32 count = m_animatedComponent->getInputs().size();
    if (count == m_inputIndexCount)
        return;
    // A name the component lacks is expected to give a negative index, which updateAnimInput
    // skips.
    for (u32 i = 0; i < 3; ++i)
        m_inputIndexes[i] = m_animatedComponent->findInputIndex(inputName(i));
    m_inputIndexCount = count;
}

void AIComponent::updateAnimInput() {
    if (m_animatedComponent) {
        refreshInputIndexes();
        SafeArray<Input>& inputs = m_animatedComponent->getInputs();
        if (m_inputIndexes[0] >= 0)
            inputs[u32(m_inputIndexes[0])].setFromF32(m_randomAnimNumber);
        if (m_inputIndexes[1] >= 0)
            inputs[u32(m_inputIndexes[1])].setFromU32(m_faction);
        // The input is unsigned and setHealth accepts negative values, which would otherwise show
        // up as a huge health.
        if (m_inputIndexes[2] >= 0)
            inputs[u32(m_inputIndexes[2])].setFromU32(u32(m_health < 0 ? 0 : m_health));
    }
    // Comes after the shared inputs, so the behaviour has the last word on them.
    if (m_currentBehavior)
        m_currentBehavior->updateAnimInputs();
}

void AIComponent::updateSoundInput() {
    if (m_currentBehavior)
        m_currentBehavior->updateSoundInputs();
}

} // namespace ZOK
