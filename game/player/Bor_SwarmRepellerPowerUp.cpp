/*
 * Keeps a repeller actor near the hero while the power-up is on. update() moves between idle and
 * active: switching on spawns the repeller, and while active it follows, takes refills and is
 * checked for its end. That check only turns the power-up off; the following update() removes the
 * actor. m_repellerActive marks the state, not the actor, and may be set with no repeller alive.
 */
#include "game/player/Bor_SwarmRepellerPowerUp.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorBind.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void Bor_SwarmRepellerPowerUp_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    Bor_PowerUpDisplay_Template::SerializeImpl(s, flags);
    s->Serialize(nullptr, m_repellerActorPath);
    s->Serialize(nullptr, m_repellerOffset);
    s->Serialize(nullptr, m_followSpeedBlend);
    s->Serialize(nullptr, m_followMinSpeed);
    s->Serialize(nullptr, m_followMaxSpeed);
    s->Serialize(nullptr, m_followMinBlend);
    s->Serialize(nullptr, m_followMaxBlend);
}

// While a repeller is held this still reaches through m_actor, so the hero's actor must outlive
// the display.
Bor_SwarmRepellerPowerUp::~Bor_SwarmRepellerPowerUp() { destroyRepeller(); }

void Bor_SwarmRepellerPowerUp::onActorLoaded(Pickable::HotReloadType) {
    const Bor_SwarmRepellerPowerUp_Template* t = tpl();
    if (!t || !m_actor || t->m_repellerActorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_repellerSpawner, t->m_repellerActorPath);
}

void Bor_SwarmRepellerPowerUp::createRepeller() {
    if (!m_actor)
        return;
    Scene* root = currentRootScene();
    if (!root)
        return;
    if (Actor* repeller = m_repellerSpawner.getSpawnee(root, m_actor->getPos(), 0.f)) {
        repeller->loadResources();
        repeller->enable();
        m_repellerActor = ActorRef(repeller);
        m_actor->getBinding()->bindChild(repeller->getRef());
        // The repeller spawns at the hero, so the smoothing's previous target starts there too.
        m_followPrevTarget = m_actor->getPos();
        m_repellerAI = repeller->GetComponent<Bor_BlackSwarmRepellerAIComponent>();
    }
    useAmmo();
}

void Bor_SwarmRepellerPowerUp::destroyRepeller() {
    if (!m_repellerActive)
        return;
    // The child link is removed by reference, which needs no live actor; destruction is requested
    // only if the actor can still be found. Clearing both members afterwards makes a second call
    // harmless, such as the destructor's after onBecomeInactive().
    if (m_repellerActor.isValid()) {
        if (m_actor)
            m_actor->getBinding()->queueChildRemoval(m_repellerActor.getObjectRef());
        if (Actor* repeller = m_repellerActor.getActor())
            repeller->requestDestruction();
    }
    m_repellerActor = ActorRef();
    m_repellerAI = nullptr;
}

void Bor_SwarmRepellerPowerUp::onEvent(Event* event) {
    if (!DynamicCast<EventReset>(event) || !m_repellerActive)
        return;
    destroyRepeller();
    // Back to idle: if the power-up is still on, the next update() spawns a new repeller and
    // spends another unit.
    m_repellerActive = 0;
}

void Bor_SwarmRepellerPowerUp::update(f32 dt) {
    if (!tpl() || !m_actor)
        return;
    if (m_repellerActive) {
        if (isEnabled()) {
            // A repeller destroyed by someone else leaves no component to ask.
            if (!m_repellerActor.getActor())
                m_repellerAI = nullptr;
            // m_repellerAI points into the repeller, so it had to be cleared above before the two
            // checks below read it.
            updateRepellerPosition(dt);
            checkRefill();
            checkDisableCondition();
        } else {
            destroyRepeller();
            m_repellerActive = 0;
        }
    } else if (isEnabled()) {
        // The display turns active even if nothing was spawned, so a failed spawn is not retried,
        // nor charged, on each frame.
        createRepeller();
        m_repellerActive = 1;
    }
}

void Bor_SwarmRepellerPowerUp::updateRepellerPosition(f32 dt) {
    const Bor_SwarmRepellerPowerUp_Template* t = tpl();
    Actor* repeller = m_repellerActor.getActor();
    if (!repeller || !t || !m_actor)
        return;
    const Vec3d target = offsetFromHero(t->m_repellerOffset);
    Vec3d p = repeller->getPos();
    AIUtils::advancedVandelSmooth(p, m_followSpeed, m_followPrevTarget, target, t->m_followSpeedBlend,
                                  t->m_followMinSpeed, t->m_followMaxSpeed, t->m_followMinBlend, t->m_followMaxBlend,
                                  dt);
    // Depth skips the smoothing and is set from the hero each frame: a hero at z 0 puts the
    // repeller at -0.001.
    p.z = m_actor->getPos().z - DepthAhead;
    repeller->setPos(p);
}

void Bor_SwarmRepellerPowerUp::checkRefill() {
    // The last unit is held back, since using it would disable the power-up. From 3 units,
    // creation leaves 2, the next update() leaves 1, and refills stop.
    if (getAmmo() <= 1u)
        return;
    if (m_repellerAI)
        m_repellerAI->forceRepellerState(Bor_BlackSwarmRepellerAIComponent::State_Expand);
    useAmmo();
}

void Bor_SwarmRepellerPowerUp::checkDisableCondition() {
    if (m_repellerAI) {
        const i32 maxCycles = m_repellerAI->getMaxCycleCount();
        // A negative maximum means no limit. With a maximum of 3, a count of 3 goes on and 4 ends
        // it.
        if (maxCycles >= 0 && m_repellerAI->getCycleCount() > u32(maxCycles))
            setEnabled(0);
    }
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The game's players are all its own records.
    Bor_Player* record =
        game && m_actor ? static_cast<Bor_Player*>(game->getPlayerFromActor(m_actor->getRef(), 1)) : nullptr;
    // With no game manager or no record for this actor, the player counts as dead.
    if (!record || record->isDead())
        setEnabled(0);
}

} // namespace ZOK
