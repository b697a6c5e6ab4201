/*
 * Creates prize bubbles one by one after a punch and launches each as it appears. The state moves
 * one way, from waiting through spawning to done: receiveHit starts the timer, Update counts it
 * down and calls spawnBubble, and reaching the template's count ends it. The bubble's path has to
 * be declared to the Spawner when the actor loads, because spawnBubble later takes its actors from
 * the generator filled in there.
 */
#include "game/doors/Bor_BubblePrizeSpawnerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void Bor_BubblePrizeSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // These calls fix the order of the fields in the data; a field added or moved here needs the
    // same change in the data.
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_count);
    serializer->Serialize(nullptr, m_interval);
    serializer->Serialize(nullptr, m_deadOnly);
    serializer->Serialize(nullptr, m_rewardNumber);
}

ActorComponent* Bor_BubblePrizeSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BubblePrizeSpawnerComponent();
}

u32 Bor_BubblePrizeSpawnerComponent_Template::getComponentClassCRC() const {
    return Bor_BubblePrizeSpawnerComponent::GetClassCRCStatic();
}

const Bor_BubblePrizeSpawnerComponent_Template* Bor_BubblePrizeSpawnerComponent::getSpawnerTemplate() const {
    return DynamicCast<Bor_BubblePrizeSpawnerComponent_Template>(m_template);
}

void Bor_BubblePrizeSpawnerComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    const Bor_BubblePrizeSpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (!tpl || tpl->m_bubblePath.isEmpty())
        return;
    // The first component to need the Spawner creates it. With an empty path nothing is declared.
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bubblePath);
}

void Bor_BubblePrizeSpawnerComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (DynamicCast<PunchStim>(event))
        receiveHit();
}

void Bor_BubblePrizeSpawnerComponent::receiveHit() {
    const Bor_BubblePrizeSpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (m_state != State_Waiting || !tpl || !m_actor)
        return;
    // The dead-only check asks this component's own actor. A punch that comes while it is still
    // alive leaves the state at waiting, so a later punch can start the spawning.
    if (tpl->m_deadOnly) {
        EventQueryIsDead dead;
        m_actor->onEvent(&dead);
        if (!dead.getIsDead())
            return;
    }
    m_timer = tpl->m_interval;
    m_state = State_Spawning;
}

void Bor_BubblePrizeSpawnerComponent::Update(f32 dt) {
    ActorComponent::Update(dt);
    const Bor_BubblePrizeSpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (m_state != State_Spawning || !tpl)
        return;
    // A count of 0 spawns nothing: done at the first update.
    if (m_spawnedCount < tpl->m_count) {
        // At most one bubble is made per update, and the timer restarts from the full interval,
        // dropping any overshoot. With an interval of 0.25 and steps of 0.1 the timer runs 0.15,
        // 0.05, -0.05, so a bubble comes at every third update, about 0.3 apart.
        m_timer -= dt;
        if (m_timer <= 0.f) {
            spawnBubble();
            // Counted whether or not spawnBubble produced an actor, so the sequence still ends
            // when the generator returns none.
            ++m_spawnedCount;
            m_timer = tpl->m_interval;
        }
    }
    if (m_spawnedCount >= tpl->m_count)
        m_state = State_Done;
}

void Bor_BubblePrizeSpawnerComponent::spawnBubble() {
    const Bor_BubblePrizeSpawnerComponent_Template* tpl = getSpawnerTemplate();
    const WorldManager* worlds = WorldManager::instance();
    const World* world = worlds ? DynamicCast<World>(worlds->getCurrentWorld().getObject()) : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!tpl || !m_actor || !root)
        return;
    const Vec3d at = m_actor->getPos() + Vec3d(1.f, 1.f, 0.f);
    Actor* bubble = m_generator.getSpawnee(root, at, 0.f);
    if (!bubble)
        return;
    m_lastSpawned = bubble->getRef();
    // Our spawner leaves its actors disabled; a launched bubble flies at once.
    bubble->enable();
    // The reward number is sent before the launch, so the bubble already has it when it starts to
    // fly.
    if (tpl->m_rewardNumber != Bor_BubblePrizeSpawnerComponent_Template::KeepRewardNumber) {
        Bor_EventSetBubblePrizeRewardNumber number;
        number.m_number = i32(tpl->m_rewardNumber);
        bubble->onEvent(&number);
    }
    Bor_EventChildLaunch launch;
    launch.setSender(m_actor->getRef());
    launch.m_launchOrigin = m_actor->getPos();
    bubble->onEvent(&launch);
}

} // namespace ZOK
