#include "game/bosses/Bor_ShooterGardianMoray.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_ShooterGardianMoray GardianMoray;

Bor_ShooterGardianMoray_Template::Bor_ShooterGardianMoray_Template()
    : m_deathRewardDistance(0.f, 1.f), m_deathRewardAngle(0.f, MTH_PI) {}

void Bor_ShooterGardianMoray_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SnakeAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_splashSpeedFactor);
    serializer->Serialize(nullptr, m_bodyWidth);
    serializer->Serialize(nullptr, m_tobbonWidth);
    serializer->Serialize(nullptr, m_tailLength);
    serializer->Serialize(nullptr, m_tailWidth);
    serializer->Serialize(nullptr, m_noseLength);
    serializer->Serialize(nullptr, m_headWidth);
    serializer->Serialize(nullptr, m_bubbleInterval);
    serializer->Serialize(nullptr, m_deathRewardPath);
    serializer->Serialize(nullptr, m_deathRewardCount);
    serializer->Serialize(nullptr, m_deathRewardDuration);
    serializer->Serialize(nullptr, m_deathRewardDistance);
    serializer->Serialize(nullptr, m_deathRewardAngle);
}

ActorComponent* Bor_ShooterGardianMoray_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) GardianMoray();
}

u32 Bor_ShooterGardianMoray_Template::getComponentClassCRC() const { return GardianMoray::GetClassCRCStatic(); }

const Bor_ShooterGardianMoray_Template* GardianMoray::getGardianTemplate() const {
    return DynamicCast<Bor_ShooterGardianMoray_Template>(m_template);
}

GardianMoray::~Bor_ShooterGardianMoray() {
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
}

void GardianMoray::onActorLoaded(Pickable::HotReloadType type) {
    Bor_SnakeAIComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(Bor_EventShooterBossDataSet::GetClassCRCStatic(), this);
    if (!m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
            m_listening = 1;
        }
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    if (tpl && !tpl->m_deathRewardPath.isEmpty() && m_actor) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_rewardGenerator, tpl->m_deathRewardPath);
    }
    m_rewardClock = m_nextRewardTime = m_lastJitter = 0.f;
}

void GardianMoray::onBecomeActive() {
    Bor_SnakeAIComponent::onBecomeActive();
    m_deathHandled = 0;
    m_fightTimerStarted = 0;
}

void GardianMoray::onEvent(Event* event) {
    Bor_SnakeAIComponent::onEvent(event);
    const Bor_EventShooterBossDataSet* data = DynamicCast<Bor_EventShooterBossDataSet>(event);
    if (!data || data->m_value != 1)
        return;
    for (u32 i = 0; i < getLivePartCount(); ++i) {
        BodyPartBase* part = getLivePart(i);
        // A part of another class has no multiplier to take.
        if (!part || !part->IsClassCRC(Bor_ShooterGardianMorayBodyPart::GetClassCRCStatic()))
            continue;
        Bor_ShooterGardianMorayBodyPart* gardian = static_cast<Bor_ShooterGardianMorayBodyPart*>(part);
        gardian->m_healthMultiplier = data->m_float;
        gardian->updateMultiPlayerHealth();
        gardian->m_prevHealthMultiplier = gardian->m_healthMultiplier;
    }
}

static u32 mainPlayerIndex() {
    const GameManager* manager = GameManager::instance();
    const u32 index = manager ? manager->getMainIndexPlayer() : 0;
    return index == 0xFFFFFFFFu ? 0 : index;
}

void GardianMoray::updateFightTimer() {
    const u32 n = getLivePartCount();
    if (m_fightTimerStarted || n == 0)
        return;
    BodyPartBase* last = getLivePart(n - 1);
    Actor* actor = last && last->IsClassCRC(BodyPart::GetClassCRCStatic())
                       ? static_cast<BodyPart*>(last)->m_actorRenderer.getActor()
                       : nullptr;
    if (!actor)
        return;
    bool visible = false;
    if (m_forceVisible >= 0)
        visible = m_forceVisible != 0;
    else if (View::m_mainView && View::m_mainView->getCamera())
        visible = actor->isVisible(View::m_mainView->getCamera());
    if (!visible)
        return;
    m_fightTimerStarted = 1;
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_TimerStart(FightTimer, mainPlayerIndex());
}

void GardianMoray::Update(f32 dt) {
    Bor_SnakeAIComponent::Update(dt);
    updateFightTimer();
    if (isDead() && !m_deathHandled) {
        if (RewardManager* rewards = RewardManager::instance()) {
            rewards->Action_New(KillAction, mainPlayerIndex(), 1.f);
            rewards->Action_TimerStop(FightTimer, mainPlayerIndex());
        }
        m_deathHandled = 1;
    }
    if (m_deathHandled)
        updateDeathReward(dt);
}

// The first reward in the first frame of the death, reward k somewhere in
// the last 80 % of its interval; one at most a frame.
void GardianMoray::updateDeathReward(f32 dt) {
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    if (!tpl || !m_deathHandled || !m_rewardGenerator.isValid())
        return;
    const f32 duration = tpl->m_deathRewardDuration;
    const u32 count = tpl->m_deathRewardCount;
    if (duration == 0.f) {
        if (m_rewardClock == 0.f) {
            m_rewardClock = 1.f;
            for (u32 i = 0; i < count; ++i)
                spawnDeathReward();
        }
        return;
    }
    if (!(m_rewardClock < duration))
        return;
    m_rewardClock += dt;
    if (m_rewardClock < m_nextRewardTime)
        return;
    spawnDeathReward();
    if (count > 0) {
        const f32 interval = duration / f32(count);
        const f32 jitter = interval * (0.2f + 0.8f * Seeder::getSharedSeeder().GetFloat());
        m_nextRewardTime += interval + jitter - m_lastJitter;
        m_lastJitter = jitter;
    }
}

void GardianMoray::spawnDeathReward() {
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    if (!tpl || !m_actor)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 angle =
        tpl->m_deathRewardAngle.x + (tpl->m_deathRewardAngle.y - tpl->m_deathRewardAngle.x) * seeder.GetFloat();
    const f32 distance = tpl->m_deathRewardDistance.x +
                         (tpl->m_deathRewardDistance.y - tpl->m_deathRewardDistance.x) * seeder.GetFloat();
    const Vec2d offset = Vec2d(std::cos(angle), std::sin(angle)) * distance;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    const Vec3d at(m_actor->getPos().x + offset.x, m_actor->getPos().y + offset.y, m_actor->getDepth());
    ++m_rewardsSpawned;
    if (Actor* reward = m_rewardGenerator.getSpawnee(scene, at, 0.f)) {
        Bor_EventChildLaunch launch;
        launch.setSender(m_actor->getRef());
        launch.m_launchOrigin = m_actor->getPos();
        reward->onEvent(&launch);
    }
}

} // namespace ZOK
