/*
 * Turns a creature's death into an effect actor and a reward request for whoever struck the last
 * blow. On load the behavior declares the effect to the spawner, takes its own copy of the
 * template's request and registers the AI component for animation markers. Activation or a
 * matching marker then leads to the same spawning step, which reads the last hit from the AI
 * component, looks up the reward count by its level and hands the filled request to the game
 * manager.
 */
#include "game/ai/Bor_AIDeathBehavior.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIDeathBehavior_Template::Bor_AIDeathBehavior_Template()
    : m_rewardEvent(nullptr), m_deathFxPath(), m_rewardCounts(), m_rewardOnMarker(1) {
    // Defaults by hit level: level 0 gives 0, level 1 gives 1, level 2 gives 2, level 3 gives 4.
    for (u32 count : {0u, 1u, 2u, 4u})
        m_rewardCounts.push_back(count);
}

Bor_AIDeathBehavior_Template::~Bor_AIDeathBehavior_Template() { delete m_rewardEvent; }

void Bor_AIDeathBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIDeathBehavior_Template::SerializeImpl(serializer, flags);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->Serialize(nullptr, m_deathFxPath);
    // The constructor has already filled the list, so the defaults are dropped before a read; on a
    // write the list must stay.
    if (serializer->isReading())
        m_rewardCounts.clear();
    serializer->Serialize(nullptr, m_rewardCounts, flags);
    serializer->Serialize(nullptr, m_rewardOnMarker);
}

AIBehavior* Bor_AIDeathBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIDeathBehavior();
}

Bor_AIDeathBehavior::Bor_AIDeathBehavior()
    : m_stickPhys(nullptr), m_fxGenerator(), m_rewardEvent(nullptr), m_effectsSpawned(0), m_rewardsSent(0),
      m_activations(0) {}

Bor_AIDeathBehavior::~Bor_AIDeathBehavior() { delete m_rewardEvent; }

const Bor_AIDeathBehavior_Template* Bor_AIDeathBehavior::getDeathTemplate() const {
    return DynamicCast<Bor_AIDeathBehavior_Template>(m_template);
}

// Creating through the source object keeps its real class, so a derived request stays derived. The
// caller owns the result; a made object of the wrong class is deleted here.
Bor_EventSpawnReward* Bor_AIDeathBehavior::copyRewardRequest(const Bor_EventSpawnReward* source) {
    if (!source)
        return nullptr;
    IRTTIObject* made = source->CreateNewObject();
    Bor_EventSpawnReward* copy = DynamicCast<Bor_EventSpawnReward>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    BinaryClone(const_cast<Bor_EventSpawnReward*>(source), copy);
    return copy;
}

// The request stays the caller's and can be sent again: the list of spawned rewards is emptied and
// the other fields set here are overwritten, so nothing of them is left from an earlier send.
void Bor_AIDeathBehavior::sendRewardRequest(Bor_EventSpawnReward* request, const Actor* actor, const ObjectRef& earner,
                                            const Vec2d& axis, u32 count) {
    if (!request || !actor)
        return;
    request->m_spawnedRewards.clear();
    request->m_earner = ObjectRef();
    request->m_scene = actor->getScene();
    request->m_spawnPos = actor->getPos();
    request->m_numRewards = count;
    request->m_earner = earner;
    request->m_ejectionAxis = axis;
    request->setSender(actor->getRef());
    if (GameManager* manager = GameManager::instance())
        manager->onEvent(request);
}

void Bor_AIDeathBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIPlayActionsBehavior::onActorLoaded(type);
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    const Bor_AIDeathBehavior_Template* tpl = getDeathTemplate();
    if (!tpl)
        return;
    // The generator check keeps a second load from declaring the effect again; the reward copy
    // below is likewise made only once.
    if (!tpl->m_deathFxPath.isEmpty() && m_actor && !m_fxGenerator.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_fxGenerator, tpl->m_deathFxPath);
    }
    // Sending writes the earner, place and count into the request, so each behavior needs a copy
    // apart from the template's.
    if (!m_rewardEvent)
        m_rewardEvent = copyRewardRequest(tpl->m_rewardEvent);
    if (m_actor)
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIDeathBehavior::onActivate() {
    ++m_activations;
    AIDeathBehavior::onActivate();
    if (m_stickPhys)
        m_stickPhys->setDisabled(1, 1, 1);
    // With the marker flag set, nothing is spawned here and onEvent does it instead; the two cases
    // exclude each other.
    const Bor_AIDeathBehavior_Template* tpl = getDeathTemplate();
    if (tpl && !tpl->m_rewardOnMarker)
        spawnFxAndReward();
}

void Bor_AIDeathBehavior::onEvent(Event* event) {
    AIDeathBehavior::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    const Bor_AIDeathBehavior_Template* tpl = getDeathTemplate();
    if (marker && tpl && tpl->m_rewardOnMarker && marker->m_name == StringID(DeathMarker))
        spawnFxAndReward();
}

// The effect comes first and does not depend on the reward: a creature with no valid killer still
// shows it.
void Bor_AIDeathBehavior::spawnFxAndReward() {
    if (!m_actor)
        return;
    if (m_fxGenerator.isValid())
        if (m_fxGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle()))
            ++m_effectsSpawned;
    const Bor_AIDeathBehavior_Template* tpl = getDeathTemplate();
    if (!m_rewardEvent || !tpl || !m_aiComponent)
        return;
    const ActorRef killer = m_aiComponent->getLastHitSender();
    // Taken as unsigned: the -1 of a creature never hit has no entry.
    const u32 level = u32(m_aiComponent->getLastHitLevel());
    // With the default list, level 3 sends 4 rewards and level 4 sends no request. Level 0 passes
    // this test and sends a request for 0.
    if (!killer.isValid() || level >= tpl->m_rewardCounts.size())
        return;
    // The killer is the earner unless the AI component is a Bor_AIComponent, which names the
    // receiver itself.
    ObjectRef earner = killer.getObjectRef();
    if (const Bor_AIComponent* game = DynamicCast<Bor_AIComponent>(m_aiComponent))
        earner = game->getRewardReceiver();
    sendRewardRequest(m_rewardEvent, m_actor, earner, m_aiComponent->getLastHitDir(), tpl->m_rewardCounts[level]);
    ++m_rewardsSent;
}

} // namespace ZOK
