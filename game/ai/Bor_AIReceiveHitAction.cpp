/*
 * Carries out a received hit: the turn toward the attacker, the animation's speed, a reward for a
 * player's hit, and mover settings that change while the action lasts. setData has to run before
 * onActivate, which reads the attacker for the turn and the reward. onActivate saves the mover
 * settings that onDeactivate puts back, so the two must come in pairs: a second activation in
 * between would save the changed values. The ground variant does the same with the unstick
 * multiplier and also notices landings.
 */
#include "game/ai/Bor_AIReceiveHitAction.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_AIGroundReceiveHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- base template ---------------------------------------------------------------

Bor_AIReceiveHitAction_Template::Bor_AIReceiveHitAction_Template()
    : m_rewardEvent(nullptr), m_playRateRandom(0.f), m_faceAttacker(1), m_ignoreWind(1) {
    m_animName = StringID(DefaultAnim);
}

Bor_AIReceiveHitAction_Template::~Bor_AIReceiveHitAction_Template() { delete m_rewardEvent; }

void Bor_AIReceiveHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIReceiveHitAction_Template::SerializeImpl(serializer, flags);
    Bor_AIComponent_Template::serializeRewardEvent(serializer, m_rewardEvent, flags);
    serializer->Serialize(nullptr, m_playRateRandom);
    serializer->Serialize(nullptr, m_faceAttacker);
    serializer->Serialize(nullptr, m_ignoreWind);
}

AIAction* Bor_AIReceiveHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIReceiveHitAction();
}

// --- base action -----------------------------------------------------------------

Bor_AIReceiveHitAction::Bor_AIReceiveHitAction()
    : m_rewardEvent(nullptr), m_attacker(), m_receiveHitType(0), m_hitLevel(0), m_hitDir(1.f, 0.f), m_hitParameter(0.f),
      m_turnToAttacker(0), m_savedWindMultiplier(1.f), m_playRate(1.f), m_rewardsSent(0) {}

Bor_AIReceiveHitAction::~Bor_AIReceiveHitAction() { delete m_rewardEvent; }

const Bor_AIReceiveHitAction_Template* Bor_AIReceiveHitAction::getHitTemplate() const {
    return DynamicCast<Bor_AIReceiveHitAction_Template>(m_template);
}

void Bor_AIReceiveHitAction::setData(HitStim* stim) {
    // Another kind of stim changes nothing, so the values of the last punch stay.
    const PunchStim* punch = DynamicCast<PunchStim>(stim);
    if (!punch)
        return;
    m_attacker = punch->getInstigator().isValid() ? punch->getInstigator() : punch->getSender();
    m_hitLevel = punch->getLevel();
    // A radial hit pushes away from its centre: actor (3, 4) and centre (0, 0) give len2 25 and
    // direction (0.6, 0.8). On the centre itself the direction is (0, 0), which avoids dividing by
    // 0. Without an actor the stim's own direction is used.
    if (punch->m_radial && m_actor) {
        const Vec2d d = m_actor->get2DPos() - punch->getPos();
        const f32 len2 = d.x * d.x + d.y * d.y;
        m_hitDir = len2 <= 1e-10f ? Vec2d(0.f, 0.f) : d * (1.f / std::sqrt(len2));
    } else {
        m_hitDir = punch->getDirection();
    }
    m_receiveHitType = punch->m_receiveHitType;
    m_hitParameter = punch->m_hitParam;
}

// This toggles the flip and leaves m_turnToAttacker set, so a second call in the same activation
// would turn the actor back.
void Bor_AIReceiveHitAction::faceAttacker() {
    const Bor_AIReceiveHitAction_Template* tpl = getHitTemplate();
    if (m_actor && tpl && tpl->m_faceAttacker && m_turnToAttacker)
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
}

bool Bor_AIReceiveHitAction::isReactionTimerDone() const {
    const Bor_AIReceiveHitBehavior* behavior = DynamicCast<Bor_AIReceiveHitBehavior>(m_aiBehavior);
    return !behavior || behavior->getReactionTimer() == 0.f;
}

void Bor_AIReceiveHitAction::onActivate() {
    AIAction::onActivate();
    const Bor_AIReceiveHitAction_Template* tpl = getHitTemplate();
    if (Actor* attacker = AIUtils::getActor(m_attacker))
        if (m_actor) {
            // An unflipped actor at x 5 struck from x 2 gets -3: the attacker is on the left, the
            // sides differ and the turn is 1; a flipped actor gets 0. Equal x counts as right. The
            // value is worked out even when the template does not turn the actor, as
            // updateAnimInputs passes it on.
            const bool attackerLeft = attacker->getPos().x - m_actor->getPos().x < 0.f;
            m_turnToAttacker = (m_actor->isFlipped() != 0) != attackerLeft ? 1 : 0;
        }
    faceAttacker();
    m_playRate = 1.f;
    // The sign picks slower or faster: with r 0.5, -0.4 gives 0.8 and 0.4 gives 1.2. The floor
    // matters for large negative values: -2 gives 0, which is raised to 0.1 so that the animation
    // does not stop.
    if (tpl && tpl->m_playRateRandom != 0.f) {
        const f32 r = Seeder::getSharedSeeder().GetFloat();
        f32 rate =
            tpl->m_playRateRandom < 0.f ? 1.f - std::fabs(tpl->m_playRateRandom) * r : 1.f + tpl->m_playRateRandom * r;
        if (rate < 0.1f)
            rate = 0.1f;
        m_playRate = rate;
        if (m_animLightComponent)
            m_animLightComponent->setPlayRate(rate);
    }
    GameManager* manager = GameManager::instance();
    if (tpl && tpl->m_rewardEvent && m_actor && manager && manager->isPlayerActor(m_attacker)) {
        // The template's event is const here and the fields below change with each hit, so a copy
        // is filled instead. It is made at the first rewarded hit and then reused.
        if (!m_rewardEvent) {
            IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
            m_rewardEvent = DynamicCast<Bor_EventSpawnReward>(made);
            if (!m_rewardEvent)
                delete made;
            else
                BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
        }
        if (m_rewardEvent) {
            // The reused event may still list the rewards of the previous hit.
            m_rewardEvent->m_spawnedRewards.clear();
            m_rewardEvent->m_earner = ObjectRef();
            m_rewardEvent->m_scene = m_actor->getScene();
            m_rewardEvent->m_spawnPos = m_actor->getPos();
            m_rewardEvent->m_earner = m_attacker;
            m_rewardEvent->setSender(m_actor->getRef());
            manager->onEvent(m_rewardEvent);
            ++m_rewardsSent;
        }
    }
    // onDeactivate tests the same condition; if the two differed, the wind multiplier could stay
    // at 0 or be set to a stale value.
    if (tpl && tpl->m_ignoreWind && m_physComponent) {
        m_savedWindMultiplier = m_physComponent->getWindMultiplier();
        m_physComponent->setWindMultiplier(0.f);
    }
}

void Bor_AIReceiveHitAction::onDeactivate() {
    AIAction::onDeactivate();
    m_playRate = 1.f;
    if (m_animLightComponent)
        m_animLightComponent->setPlayRate(1.f);
    const Bor_AIReceiveHitAction_Template* tpl = getHitTemplate();
    if (tpl && tpl->m_ignoreWind && m_physComponent)
        m_physComponent->setWindMultiplier(m_savedWindMultiplier);
}

void Bor_AIReceiveHitAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(Bor_EventQueryGletCount::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIReceiveHitAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    Bor_EventQueryGletCount* query = DynamicCast<Bor_EventQueryGletCount>(event);
    const Bor_AIReceiveHitAction_Template* tpl = getHitTemplate();
    if (!query || !tpl || !m_actor)
        return;
    // Only a glet reward counts; with another kind of reward event the query is left as it is.
    const Bor_EventSpawnRewardGlet* glets = DynamicCast<Bor_EventSpawnRewardGlet>(tpl->m_rewardEvent);
    if (!glets)
        return;
    const Spawner* spawner = Spawner::instance();
    const World* world = m_actor->getWorld();
    // An actor in the spawner's own world is not counted. When there is no spawner or no world, it
    // is.
    if (spawner && world && world->getRef() == spawner->getWorld())
        return;
    query->m_firstCount += glets->m_numRewards;
}

void Bor_AIReceiveHitAction::updateAnimInputs() {
    setAIAnimInput(m_animatedComponent, StringID("ReceivedHitLevel"), m_hitLevel);
    setAIAnimInput(m_animatedComponent, StringID("ReceivedHitType"), u32(m_receiveHitType));
    setAIAnimInput(m_animatedComponent, StringID(TurnInput), u32(m_turnToAttacker));
}

// --- ground ------------------------------------------------------------------------

void Bor_AIGroundReceiveHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unstickMultiplier);
}

Bor_AIGroundReceiveHitAction::Bor_AIGroundReceiveHitAction()
    : m_stickPhys(nullptr), m_landed(0), m_wasInAir(0), m_savedUnstickMultiplier(1.f) {}

void Bor_AIGroundReceiveHitAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIReceiveHitAction::onActorLoaded(type);
    // Null when the actor has no such component; the other methods then skip their work on the
    // mover.
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AIGroundReceiveHitAction::onActivate() {
    Bor_AIReceiveHitAction::onActivate();
    m_landed = 0;
    if (m_stickPhys) {
        const Bor_AIGroundReceiveHitAction_Template* tpl =
            DynamicCast<Bor_AIGroundReceiveHitAction_Template>(m_template);
        m_savedUnstickMultiplier = m_stickPhys->getUnstickForceMultiplier();
        m_stickPhys->setUnstickForceMultiplier(tpl ? tpl->m_unstickMultiplier : 1.f);
        // The starting state for updateHit: an actor struck in the air and stuck by the first
        // update counts as landed.
        m_wasInAir = m_stickPhys->isStuck() ? 0 : 1;
    }
}

void Bor_AIGroundReceiveHitAction::onDeactivate() {
    Bor_AIReceiveHitAction::onDeactivate();
    if (m_stickPhys)
        m_stickPhys->setUnstickForceMultiplier(m_savedUnstickMultiplier);
}

void Bor_AIGroundReceiveHitAction::updateHit(f32) {
    if (!m_stickPhys)
        return;
    const bool stuck = m_stickPhys->isStuck();
    // Set for one update only: air, air, stuck, stuck gives 0, 0, 1, 0. m_wasInAir has to be
    // refreshed after this test, or the change from air to stuck would never be seen.
    m_landed = (m_wasInAir && stuck) ? 1 : 0;
    m_wasInAir = stuck ? 0 : 1;
}

} // namespace ZOK
