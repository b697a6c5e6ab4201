/*
 * Breaks an object stage by stage and plays the matching animations. A hit lowers the health and
 * works out how many stages are earned, and break or rebuild events set request flags; the
 * animations wait for Update(), which handles one matter per call in the order break, rebuild,
 * hit, running repair, running destruction. The current stage tells how far the object has broken
 * and the earned stages how far it may go, and playNextAvailableDestruction() moves the first
 * toward the second. Of this class's own fields, a checkpoint stores just these two counters.
 */
#include "game/procedural/Bor_BreakableAIComponent.h"

#include <cmath>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/Event.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template ------------------------------------------------------------------

void Bor_BreakableAIComponent_Template::DestructionStage::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // Without an open group nothing is read and the stage keeps the values it has.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    // The fields carry no names, so their order is the layout of the data and must not change on
    // its own.
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_destructionAnim);
    serializer->Serialize(nullptr, m_destructionAnimFromFront);
    serializer->Serialize(nullptr, m_brokenAnim);
    serializer->CloseObjectGroup();
}

// The template owns the reward it has read; components work on their own copies.
Bor_BreakableAIComponent_Template::~Bor_BreakableAIComponent_Template() { delete m_breakReward; }

void Bor_BreakableAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    // A class the events factory does not make fails the read: its fields
    // follow in the stream and cannot be skipped.
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObject(nullptr, m_breakReward, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    serializer->Serialize(nullptr, m_specialHitDamage);
    serializer->Serialize(nullptr, m_damageFromBehind);
    serializer->Serialize(nullptr, m_damageFromFront);
    serializer->Serialize(nullptr, m_lookAngleOffset);
    serializer->Serialize(nullptr, m_hitAngleLimit);
    serializer->Serialize(nullptr, m_repairAnim);
    serializer->Serialize(nullptr, m_checkAttackerSide);
    serializer->Serialize(nullptr, m_stages, flags);
    serializer->Serialize(nullptr, m_destroyedAnim);
    serializer->Serialize(nullptr, m_destroyedAnimFromFront);
    serializer->Serialize(nullptr, m_resetOnCheckpoint);
}

ActorComponent* Bor_BreakableAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BreakableAIComponent();
}

u32 Bor_BreakableAIComponent_Template::getComponentClassCRC() const {
    return Bor_BreakableAIComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_BreakableAIComponent::~Bor_BreakableAIComponent() {
    delete m_reward;
    m_reward = nullptr;
}

// Gives null when the template is missing or of another class, so callers test the result before
// use.
const Bor_BreakableAIComponent_Template* Bor_BreakableAIComponent::getBreakableTemplate() const {
    return DynamicCast<Bor_BreakableAIComponent_Template>(m_template);
}

u32 Bor_BreakableAIComponent::getStageCount() const {
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    return tpl ? tpl->getStageCount() : 0;
}

// Works from the total health lost, so one heavy hit can earn several stages. With 90 health and 3
// stages a stage costs 30: at 45 health left 45 / 30 = 1.5 gives 1, and at 0 it gives 3.
u32 Bor_BreakableAIComponent::computeEarnedStages(i32 maxHealth, i32 health, u32 stageCount) {
    // An object with no health to lose is broken by any accepted hit; this
    // also keeps 0 / 0 (whose truncation is undefined) out.
    if (maxHealth <= 0 || stageCount == 0)
        return stageCount;
    const f32 perStage = f32(maxHealth) / f32(stageCount);
    const f32 earned = f32(maxHealth - health) / perStage;
    if (!(earned > 0.f))
        return 0; // an over-healed object earns nothing
    // Health below 0 would go past the last stage: at -20 of 90 the result is 110 / 30 = 3.67,
    // held at 3.
    if (earned >= f32(stageCount))
        return stageCount;
    return u32(earned);
}

void Bor_BreakableAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    // Other kinds of save skip the counters. Pending hits, requests and running animations are not
    // stored; onCheckpointLoaded() picks the animation again from the counters.
    if (!(flags & ESerializeFlag_Checkpoint))
        return;
    serializer->Serialize(nullptr, m_currentStage);
    serializer->Serialize(nullptr, m_earnedStages);
}

void Bor_BreakableAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (m_actor) {
        // PunchStim is the hit that processStim() takes; the other three are answered directly in
        // onEvent().
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventQueryCanStickOrCollide::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventBreakableBreak::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventBreakableQuery::GetClassCRCStatic(), this);
    }
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    // The copy is made because a broken object writes its own scene, place and earner into the
    // event, and the template's reward is shared. Testing m_reward keeps a second load from
    // leaking the first copy.
    if (tpl && tpl->m_breakReward && !m_reward) {
        IRTTIObject* made = tpl->m_breakReward->CreateNewObject();
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(made)) {
            m_reward = reward;
            // The static cast holds because the new object, made from the same event's class, has
            // just passed the dynamic one.
            BinaryClone(static_cast<Bor_EventSpawnReward*>(tpl->m_breakReward), m_reward);
        } else {
            delete made; // another kind of event gives no reward
        }
    }
    reactivateActor();
}

void Bor_BreakableAIComponent::reactivateActor() {
    if (m_phantomComponent)
        m_phantomComponent->unpause();
}

// An invalid name leaves the running animation alone, so optional animations can be passed without
// a test.
void Bor_BreakableAIComponent::playAnim(const StringID& name) {
    if (m_animLightComponent && name.isValid())
        m_animLightComponent->setAnim(name);
}

void Bor_BreakableAIComponent::playDefaultAnim() {
    if (!m_animLightComponent)
        return;
    if (const AnimLightComponent_Template* anim = m_animLightComponent->getAnimTemplate())
        playAnim(anim->m_defaultAnim);
}

bool Bor_BreakableAIComponent::currentAnimFinished() const {
    // Without an animation component nothing is left to wait for.
    return !m_animLightComponent || m_animLightComponent->isSubAnimFinished();
}

// The base class sees the event first; the kinds below exclude one another, so at most one branch
// runs.
void Bor_BreakableAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (HitStim* stim = DynamicCast<PunchStim>(event)) {
        processStim(stim);
    } else if (EventQueryCanStickOrCollide* query = DynamicCast<EventQueryCanStickOrCollide>(event)) {
        // A destroyed object lets others pass through, and one that is only partly broken still
        // collides.
        query->setMayCollide(isDestroyed() ? 0 : 1);
    } else if (Bor_EventBreakableBreak* request = DynamicCast<Bor_EventBreakableBreak>(event)) {
        // The two flags are set as opposites, so when several requests arrive before an update the
        // last one wins.
        m_breakRequested = request->m_value != 0;
        m_rebuildRequested = !m_breakRequested;
    } else if (Bor_EventBreakableQuery* query = DynamicCast<Bor_EventBreakableQuery>(event)) {
        // A rebuild still waiting for its update already counts as not broken.
        query->m_value0 = (!m_rebuildRequested && isDestroyed()) ? 1 : 0; // broken
        query->m_value1 = 1;                                              // answered
    }
}

// Returns true only for a hit that was accepted. Every refusal comes before the health is touched,
// so a refused hit has no effect at all.
bool Bor_BreakableAIComponent::processStim(HitStim* stim) {
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    if (!stim || !tpl || !m_actor)
        return false;
    // 1-3: not our own hit, an enemy's, and a stage left to destroy.
    if (stim->getSender() == m_actor->getRef())
        return false;
    int levelDamage = 0;
    if (!AIUtils::isEnemyHit(stim, m_faction, &levelDamage))
        return false;
    const u32 stageCount = tpl->getStageCount();
    // While a destruction animation plays, further hits are refused, not stored up.
    if (m_isPlayingDestruction || m_currentStage >= stageCount)
        return false;
    // 4: the angle test on the hit's unit direction.
    const Vec2d look =
        AIUtils::getLookDir(m_actor->getAngle() + tpl->m_lookAngleOffset.ToRadians(), AIUtils::getFlipped(m_actor));
    Vec2d dir = stim->getDirection();
    // The dot product below is compared with a cosine, which needs a unit direction. A zero
    // direction is left as it is and gives d = 0.
    const f32 length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (length > 0.f)
        dir = Vec2d(dir.x / length, dir.y / length);
    const f32 d = dir.x * look.x + dir.y * look.y;
    const f32 limit = tpl->m_hitAngleLimit.ToRadians();
    // The absolute value accepts hits from the front and from behind alike. With a limit of 60
    // degrees the cosine is 0.5: d = -0.8 passes and d = 0.3 is refused. A limit of 0 turns the
    // test off.
    if (limit != 0.f && std::fabs(d) < std::cos(limit))
        return false;
    // 5: the hit points away from the attacker.
    Actor* attacker = AIUtils::getActor(stim->getSender());
    if (tpl->m_checkAttackerSide && attacker) {
        const Vec2d away = m_actor->getPos().truncateTo2D() - attacker->getPos().truncateTo2D();
        // Positive when the attacker stands behind the object. Looking along (1, 0), with the
        // object at x = 5 and the attacker at x = 2, s is 3: a hit with d = 1 passes, one with d =
        // -1 is refused.
        const f32 s = look.x * away.x + look.y * away.y;
        if (s > 0.f ? d < 0.f : d > 0.f)
            return false;
    }
    // 6-7.
    m_hitSide = d > 0.f ? 1 : -1;
    // Tested before the punch type, so a rehit does the level's damage whatever side or punch type
    // it has.
    if (DynamicCast<RehitStim>(stim)) {
        receiveHit(stim, 1, 0);
    } else {
        const PunchStim* punch = DynamicCast<PunchStim>(stim);
        if (punch && punch->m_receiveHitType == Bor_BreakableAIComponent_Template::SpecialPunchType) {
            receiveHit(stim, 0, tpl->m_specialHitDamage);
        } else {
            // A hit travelling the way the object looks comes from behind. The LevelDamage value
            // is a marker, not an amount: it hands the choice to the hit's level and passes 0 as
            // the damage.
            const u32 damage = d > 0.f ? tpl->m_damageFromBehind : tpl->m_damageFromFront;
            const bool byLevel = damage == Bor_BreakableAIComponent_Template::LevelDamage;
            receiveHit(stim, byLevel ? 1 : 0, byLevel ? 0 : damage);
        }
    }
    // 8.
    m_earnedStages = computeEarnedStages(tpl->m_health, m_health, stageCount);
    // 9.
    const bool destroyed = m_earnedStages == stageCount;
    // Decided at the hit itself, before any animation has run, so the phantom pauses and the
    // reward goes out while the object is still seen breaking.
    if (destroyed) {
        if (m_phantomComponent)
            m_phantomComponent->pause();
        EventDead dead;
        m_actor->onEvent(&dead);
        // Without a known receiver no reward is sent, though the object still breaks.
        if (m_reward && m_rewardReceiver.isValid()) {
            // The same event object is sent again if the object is rebuilt and broken once more,
            // so the list from last time has to go.
            m_reward->m_spawnedRewards.clear();
            m_reward->m_scene = m_actor->getScene();
            m_reward->m_spawnPos = m_actor->getPos();
            m_reward->m_earner = m_rewardReceiver;
            m_reward->setSender(m_actor->getRef());
            if (GameManager* manager = GameManager::instance())
                manager->onEvent(m_reward);
        }
    }
    // 10. The event's first word says whether this hit destroyed the
    // object (1) or not (0); its last field that the hit landed.
    if (attacker) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        success.setReference(ObjectRef(destroyed ? 1u : 0u));
        success.setFlag(1);
        attacker->onEvent(&success);
    }
    return true;
}

// Starts at most one animation and returns true if it chose one. With stage 0, 2 earned and both
// stages animated, it starts stage 0; Update() raises the stage when that ends and calls again for
// stage 1.
bool Bor_BreakableAIComponent::playNextAvailableDestruction() {
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    if (!tpl)
        return false;
    const u32 stageCount = tpl->getStageCount();
    // The walk stops at the earned stages: a count below the current stage
    // (a revived object hit again) starts nothing.
    while (m_currentStage < m_earnedStages && m_currentStage < stageCount) {
        const Bor_BreakableAIComponent_Template::DestructionStage& stage = tpl->m_stages[m_currentStage];
        if (stage.m_destructionAnim.isValid()) {
            m_isPlayingDestruction = true;
            // A side of -1 is a hit from the front. The front version is optional and the plain
            // one stands in for it.
            if (m_hitSide == -1 && stage.m_destructionAnimFromFront.isValid())
                playAnim(stage.m_destructionAnimFromFront);
            else
                playAnim(stage.m_destructionAnim);
            m_isPlayingRepair = false;
            return true;
        }
        // A stage without a destruction animation is passed at once. If it was the last one, the
        // destroyed animation is chosen here, and m_isPlayingDestruction stays as it was because
        // no further stage has to follow.
        ++m_currentStage;
        if (m_currentStage == stageCount) {
            if (m_hitSide == -1 && tpl->m_destroyedAnimFromFront.isValid())
                playAnim(tpl->m_destroyedAnimFromFront);
            else
                playAnim(tpl->m_destroyedAnim);
            m_isPlayingRepair = false;
            return true;
        }
    }
    return false;
}

// The branches are exclusive, so a request or a hit goes ahead of the end of a running animation,
// which is looked at in a later call.
void Bor_BreakableAIComponent::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    if (!tpl)
        return;
    const u32 stageCount = tpl->getStageCount();
    if (m_breakRequested) {
        // Earning every stage sends a requested break through the same stage-by-stage walk as a
        // fatal hit, without any damage.
        m_earnedStages = stageCount;
        playNextAvailableDestruction();
        m_breakRequested = false;
    } else if (m_rebuildRequested) {
        // Both counters go back together; an earned count left above 0 would start the destruction
        // again on the next hit's walk.
        m_currentStage = 0;
        m_earnedStages = 0;
        m_rebuildRequested = false;
        playAnim(tpl->m_repairAnim);
        m_isPlayingRepair = true;
        m_isPlayingDestruction = false;
    } else if (m_hitSide != 0) {
        playLastHitFx();
        // When the hit starts no destruction the object only flinches: with 90 health and 3
        // stages, a first hit of 20 earns nothing and plays the hit animation of stage 0. A stage
        // at the count has no entry in m_stages, hence the test.
        if (!playNextAvailableDestruction() && m_currentStage < stageCount)
            playAnim(tpl->m_stages[m_currentStage].m_hitAnim);
        // 0 means that no hit is waiting; processStim() sets 1 or -1, so each side is told apart
        // from it.
        m_hitSide = 0;
    } else if (m_isPlayingRepair) {
        if (currentAnimFinished()) {
            m_isPlayingRepair = false;
            playDefaultAnim();
        }
    } else if (m_isPlayingDestruction) {
        if (currentAnimFinished()) {
            m_isPlayingDestruction = false;
            // The stage counts as passed only once its animation has ended. Then the next earned
            // one starts, if there is one.
            ++m_currentStage;
            if (m_currentStage < stageCount)
                playNextAvailableDestruction();
        }
    }
}

// Settles a waiting request as the object becomes active, showing its result without the
// destruction or repair animation.
void Bor_BreakableAIComponent::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    if (!tpl || m_isPlayingDestruction)
        return;
    if (m_breakRequested) {
        // The stage test comes first because it guards the index into m_stages.
        if (m_currentStage < tpl->getStageCount() && tpl->m_stages[m_currentStage].m_brokenAnim.isValid()) {
            playAnim(tpl->m_stages[m_currentStage].m_brokenAnim);
            m_breakRequested = false;
            ++m_currentStage;
            // Made equal to the current stage, so the walk finds nothing left to play after the
            // broken pose.
            m_earnedStages = m_currentStage;
            m_isPlayingRepair = false;
        }
        // Otherwise the request waits for the next update.
    } else if (m_rebuildRequested) {
        m_isPlayingRepair = false;
        m_rebuildRequested = false;
        m_currentStage = 0;
        m_earnedStages = 0;
        playDefaultAnim();
    }
}

void Bor_BreakableAIComponent::onCheckpointLoaded() {
    Bor_AIComponent::onCheckpointLoaded();
    const Bor_BreakableAIComponent_Template* tpl = getBreakableTemplate();
    if (!m_animLightComponent || !tpl)
        return;
    // The reset overrides whatever counters the checkpoint brought back.
    if (tpl->m_resetOnCheckpoint) {
        m_currentStage = 0;
        m_earnedStages = 0;
        // Whole again, it collides again.
        reactivateActor();
    } else if (isDestroyed()) {
        // The pause made by the fatal hit is not among the stored fields, so it is made again for
        // an object loaded as destroyed.
        if (m_phantomComponent)
            m_phantomComponent->pause();
        playAnim(tpl->m_destroyedAnim);
    } else {
        playDefaultAnim();
    }
}

} // namespace ZOK
