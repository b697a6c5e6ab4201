/*
 * Keeps one heart actor beside the hero while his hit points equal their maximum. Loading declares
 * the heart's path to the spawner, and createHeartActor later takes the actor from that same
 * generator. Each update first moves an existing heart, then compares the wanted state with the
 * one stored last time, and creates or removes the heart on a change. m_heartActor is the handle
 * these steps share, and it is cleared before a heart is sent away.
 */
#include "game/player/Bor_HeartShield.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/scene/Scene.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void Bor_HeartShield_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    Bor_PowerUpDisplay_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_heartActorPath);
    s->Serialize(nullptr, m_disappearBehavior);
    s->Serialize(nullptr, m_heartOffset);
    s->Serialize(nullptr, m_followSpeedBlend);
    s->Serialize(nullptr, m_followMinSpeed);
    s->Serialize(nullptr, m_followMaxSpeed);
    s->Serialize(nullptr, m_followMinBlend);
    s->Serialize(nullptr, m_followMaxBlend);
}

// Takes the immediate path, since no later update of this display could look after a heart still
// playing its way out.
Bor_HeartShield::~Bor_HeartShield() { destroyHeartActor(1); }

void Bor_HeartShield::onActorLoaded(Pickable::HotReloadType) {
    const Bor_HeartShield_Template* t = tpl();
    if (!t || !m_actor || t->m_heartActorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_heartSpawner, t->m_heartActorPath);
}

void Bor_HeartShield::show(int visible) {
    Actor* heart = m_heartActor.getActor();
    if (!heart)
        return;
    if (visible)
        heart->enable();
    else
        heart->disable();
}

void Bor_HeartShield::createHeartActor() {
    if (!m_actor)
        return;
    Scene* root = currentRootScene();
    if (!root)
        return;
    Actor* heart = m_heartSpawner.getSpawnee(root, m_actor->getPos(), 0.f);
    if (!heart)
        return;
    heart->loadResources();
    heart->enable();
    m_heartActor = ActorRef(heart);
    m_actor->getBinding()->bindChild(heart->getRef());
    // Seeds the smoothing with the hero's present position; otherwise the first follow step would
    // start from zero or from where an earlier heart's target was.
    m_followPrevTarget = m_actor->getPos();
}

void Bor_HeartShield::destroyHeartActor(int immediate) {
    if (!m_heartActor.isValid())
        return;
    // Copied before the member is cleared, because both the unbinding and the removal below still
    // need the reference.
    const ActorRef heartRef = m_heartActor;
    if (m_actor)
        m_actor->getBinding()->queueChildRemoval(heartRef.getObjectRef());
    // Cleared even when the heart only plays its way out: update stops moving it, and a new heart
    // can be made meanwhile.
    m_heartActor = ActorRef();
    Actor* heart = heartRef.getActor();
    if (!heart)
        return;
    if (immediate) {
        heart->disable();
        heart->requestDestruction();
        return;
    }
    const Bor_HeartShield_Template* t = tpl();
    EventChangeBehaviourQuery query;
    query.setBehaviourName(t ? t->m_disappearBehavior : StringID());
    heart->onEvent(&query);
}

void Bor_HeartShield::update(f32 dt) {
    const Bor_HeartShield_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // 1. The heart follows the hero.
    Actor* heart = m_heartActor.getActor();
    if (heart) {
        const Vec3d target = offsetFromHero(t->m_heartOffset);
        Vec3d p = heart->getPos();
        // p goes in as the heart's position and comes out smoothed, while the speed and previous
        // target are members so that the motion carries over between frames.
        AIUtils::advancedVandelSmooth(p, m_followSpeed, m_followPrevTarget, target, t->m_followSpeedBlend,
                                      t->m_followMinSpeed, t->m_followMaxSpeed, t->m_followMinBlend,
                                      t->m_followMaxBlend, dt);
        heart->setPos(p);
    }
    // 2. Wanted at full health; without a record the last wanted state holds.
    i32 wanted = m_heartWanted;
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The game's players are all its own records.
    if (const Bor_Player* record =
            game ? static_cast<const Bor_Player*>(game->getPlayerFromActor(m_actor->getRef(), 1)) : nullptr)
        wanted = record->m_hitPoints == record->m_maxHitPoints ? 1 : 0;
    // 3.
    if (!m_initialized || wanted != m_heartWanted) {
        if (wanted) {
            setEnabled(1);
            if (!heart)
                createHeartActor();
        } else {
            // Switching off a heart that is already off would still have
            // the manager set the player's hit points to their one left:
            // a player below the maximum at load would lose all but one.
            if (isEnabled())
                setEnabled(0);
            if (heart)
                destroyHeartActor(0);
        }
        m_initialized = 1;
    }
    // 4.
    m_heartWanted = wanted;
}

} // namespace ZOK
