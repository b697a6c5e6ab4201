/*
 * Prepares a bullet generator at load time and turns each performHit into one spawned, aimed and
 * announced bullet. Events only record that the finish marker went by; the next update passes this
 * on to the behaviour. Launch direction and target are read at the moment of the hit, so a setter
 * called later affects only the next bullet. Activation clears just the marker flag: the
 * direction, target, bone index, last-bullet record and counts carry over from one activation to
 * the next.
 */
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIActionMath.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

u32 Bor_AIHunterLaunchBulletAction::s_launched = 0;

Bor_AIHunterLaunchBulletAction_Template::Bor_AIHunterLaunchBulletAction_Template()
    : m_finishMarker("MRK_Hit_Performed"), m_boneName(), m_bulletPath(), m_targetHeight(0.f), m_useBoneOrientation(0),
      m_speedFactor(1.f) {}

void Bor_AIHunterLaunchBulletAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPerformHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_finishMarker);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_bulletPath);
    serializer->Serialize(nullptr, m_targetHeight);
    serializer->Serialize(nullptr, m_useBoneOrientation);
    serializer->Serialize(nullptr, m_speedFactor);
}

AIAction* Bor_AIHunterLaunchBulletAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIHunterLaunchBulletAction();
}

Bor_AIHunterLaunchBulletAction::Bor_AIHunterLaunchBulletAction()
    : m_markerReached(0), m_boneIndex(NoBone), m_launchDir(0.f, 0.f), m_generator(), m_bulletTarget(), m_lastBullet(),
      m_lastAngle(0.f), m_launched(0) {}

void Bor_AIHunterLaunchBulletAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitAction::onActorLoaded(type);
    const Bor_AIHunterLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIHunterLaunchBulletAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    // With an empty path nothing is declared; otherwise the spawner is given the address of the
    // generator that performHit asks for bullets.
    if (spawner && !tpl->m_bulletPath.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bulletPath);
}

void Bor_AIHunterLaunchBulletAction::onActivate() {
    Bor_AIPerformHitAction::onActivate();
    m_markerReached = 0;
}

void Bor_AIHunterLaunchBulletAction::onEvent(Event* event) {
    Bor_AIPerformHitAction::onEvent(event);
    const Bor_AIHunterLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIHunterLaunchBulletAction_Template>(m_template);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (tpl && marker->m_name == tpl->m_finishMarker)
            m_markerReached = 1;
}

void Bor_AIHunterLaunchBulletAction::update(f32 dt) {
    Bor_AIPerformHitAction::update(dt);
    if (m_markerReached && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

f32 Bor_AIHunterLaunchBulletAction::launchAngle(const Vec2d& d, bool flipped) {
    const f32 theta = Bor_AIActionMath::headingOf(d);
    // Mirrors about the vertical: a heading of pi/4 becomes 3pi/4 when flipped, while pi/2 stays
    // as it is.
    return flipped ? MTH_PI - theta : theta;
}

void Bor_AIHunterLaunchBulletAction::performHit() {
    const Bor_AIHunterLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIHunterLaunchBulletAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    Vec2d p = m_actor->get2DPos();
    Vec2d d = m_launchDir;
    if (m_animLightComponent && m_animLightComponent->isLoaded()) {
        // Looked up on the first hit that finds the animation loaded, then reused. While the
        // result is NoBone the lookup is repeated at the next hit and the actor's own position
        // serves.
        if (m_boneIndex == NoBone)
            m_boneIndex = u32(m_animLightComponent->getBoneIndex(tpl->m_boneName));
        if (m_boneIndex != NoBone) {
            m_animLightComponent->getBonePos(m_boneIndex, p, 0);
            // The bone's direction replaces the owner's in the local copy only, so m_launchDir is
            // unchanged for later hits.
            if (tpl->m_useBoneOrientation)
                m_animLightComponent->getBoneOrientation(m_boneIndex, d);
        }
    }
    // Must come before d is scaled, because launchAngle expects a unit vector; the speed factor
    // reaches the direction event alone.
    const f32 angle = launchAngle(d, m_actor->isFlipped() != 0);
    d = d * tpl->m_speedFactor;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    // Without a scene to hold it a spawned bullet would belong to nothing.
    if (!scene)
        return;
    Actor* bullet = m_generator.getSpawnee(scene, Vec3d(p, m_actor->getDepth()), angle);
    if (!bullet)
        return;
    bullet->enable();
    EventSetDirection direction;
    direction.setSender(m_actor->getRef());
    direction.setDirection(d);
    bullet->onEvent(&direction);
    EventSetTarget target;
    target.setSender(m_actor->getRef());
    target.setTarget(m_bulletTarget);
    // The offset points straight up whatever the actor's angle or flip: a height of 1.5 gives (0,
    // 1.5).
    target.setOffset(Vec2d(0.f, 1.f) * tpl->m_targetHeight);
    bullet->onEvent(&target);
    Bor_EventHunterBulletLaunched launched;
    launched.setSender(m_actor->getRef());
    launched.m_value = i32(bullet->getRef().getValue());
    m_actor->onEvent(&launched);
    // Recorded after the launched event, so a handler of that event still reads the previous
    // bullet, angle and counts from this action.
    m_lastBullet = bullet->getRef();
    m_lastAngle = angle;
    // Both counts rise only for a bullet that was really spawned; the early returns above leave
    // them alone.
    ++m_launched;
    ++s_launched;
}

} // namespace ZOK
