/*
 * Spawns a bullet when a hit is pending and keeps it or destroys it by a camera test.
 * onActorLoaded declares the bullet's path to the spawner through m_generator, which performHit
 * later asks for the actor. The launch direction and target are set from outside and read at the
 * moment of the shot, so they must be in place before the pending hit is handled in update.
 */
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "game/ai/Bor_AIActionMath.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void Bor_AIShooterLaunchBulletAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPerformHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_useBoneEnd);
    serializer->Serialize(nullptr, m_bulletPath);
    serializer->Serialize(nullptr, m_targetHeight);
}

AIAction* Bor_AIShooterLaunchBulletAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIShooterLaunchBulletAction();
}

Bor_AIShooterLaunchBulletAction::Bor_AIShooterLaunchBulletAction()
    : m_markerReached(0), m_boneIndex(NoBone), m_launchDir(0.f, 0.f), m_generator(), m_bulletTarget(), m_kept(0),
      m_dropped(0) {}

void Bor_AIShooterLaunchBulletAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitAction::onActorLoaded(type);
    const Bor_AIShooterLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIShooterLaunchBulletAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    // An empty path declares nothing.
    if (spawner && !tpl->m_bulletPath.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bulletPath);
}

void Bor_AIShooterLaunchBulletAction::onActivate() {
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    Bor_AIPerformHitAction::onActivate();
    // Both flags are cleared last, so a marker or hit left over from an earlier run neither ends
    // this one at its first update nor fires a shot.
    m_markerReached = 0;
    m_hitPending = 0;
}

void Bor_AIShooterLaunchBulletAction::update(f32) {
    // Not the base's: no root motion, no end by the animation.
    if (m_markerReached && m_aiBehavior)
        m_aiBehavior->onActionFinished();
    if (m_hitPending) {
        performHit();
        // Cleared after the shot, so one pending hit gives one call.
        m_hitPending = 0;
    }
}

// For a bullet box 2 wide centred at x = 10, half.x is 2; if the half view at the launcher's depth
// is 5, the camera's x must lie between 3 and 17. The same test applies to y.
bool Bor_AIShooterLaunchBulletAction::isNearScreen(const AABB& bulletBox) const {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (!camera || !m_actor)
        return false;
    const Vec2d centre = bulletBox.getCenter();
    const Vec2d half = bulletBox.getSize(); // doubled: the whole size each side
    const Vec3d& eye = camera->getPosition();
    // The visible half size grows with the distance between the camera and the launcher's depth,
    // hence the product.
    const Vec2d view = camera->getHalfExtentPerDepth() * (eye.z - m_actor->getDepth());
    const AABB grown(centre - half - view, centre + half + view);
    return grown.contains(Vec2d(eye.x, eye.y));
}

void Bor_AIShooterLaunchBulletAction::performHit() {
    const Bor_AIShooterLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIShooterLaunchBulletAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    // The actor's own position is the fallback: it stays in p when the animation is not loaded or
    // the bone is not found.
    Vec3d p(m_actor->get2DPos(), m_actor->getDepth());
    if (m_animLightComponent && m_animLightComponent->isLoaded()) {
        // The index is looked up once and kept. A lookup that yields -1 casts to NoBone, so it is
        // tried again at the next shot.
        if (m_boneIndex == NoBone)
            m_boneIndex = u32(m_animLightComponent->getBoneIndex(tpl->m_boneName));
        if (m_boneIndex != NoBone)
            m_animLightComponent->getBonePos(m_boneIndex, p, tpl->m_useBoneEnd);
    }
    const f32 angle = Bor_AIActionMath::headingOf(m_launchDir);
    Actor* bullet = m_generator.getSpawnee(m_actor->getScene(), p, angle);
    if (!bullet)
        return;
    // The bullet has to exist before the test, since its box comes from the spawned actor; the box
    // is moved to the bullet's position but not turned by its angle.
    const Vec2d at = bullet->get2DPos();
    const AABB& local = bullet->getRelativeAABB();
    if (!isNearScreen(AABB(local.getMin() + at, local.getMax() + at))) {
        bullet->requestDestruction();
        ++m_dropped;
        return;
    }
    bullet->enable();
    EventSetDirection direction;
    direction.setSender(m_actor->getRef());
    direction.setDirection(m_launchDir);
    bullet->onEvent(&direction);
    EventSetTarget target;
    target.setSender(m_actor->getRef());
    target.setTarget(m_bulletTarget);
    // The offset points straight up by the template's height, whatever the launch direction.
    target.setOffset(Vec2d(0.f, 1.f) * tpl->m_targetHeight);
    bullet->onEvent(&target);
    ++m_kept;
}

} // namespace ZOK
