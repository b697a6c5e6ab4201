/*
 * Flies the hero along a cubic curve toward a target that is looked up again on each update, so
 * the arc bends if the target moves. onEnter fixes the start point and the duration, update
 * advances the timer, places the actor and derives a speed from the step, and checkStateChange
 * ends the flight. The timer is reset by setData and not by onEnter, so setData has to come before
 * each entry. The mover is disabled on entry and enabled again in onExit.
 */
#include "game/player/states/Bor_PCStateBounceToLayer.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// Cubic Bezier in one dimension: t = 0 gives p0 and t = 1 gives p3. At t = 0.5 the weights are
// 0.125, 0.375, 0.375 and 0.125.
f32 cubic(f32 p0, f32 p1, f32 p2, f32 p3, f32 t) {
    const f32 u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

} // namespace

StringID StateBounceToLayer::getAnimAction() const { return StringID(0x9A753F57u); }

Vec3d StateBounceToLayer::getTargetPosition() const {
    // Starting from the stored position is what keeps the last known target when the lookup below
    // fails.
    Vec3d pos = m_targetPos;
    if (Actor* target = AIUtils::getActor(m_target)) {
        pos.x = target->getPos().x + m_targetOffset.x;
        pos.y = target->getPos().y + m_targetOffset.y;
        pos.z = AIUtils::getSceneZFromPickable(target);
        if (m_actor && m_actor->isZForced())
            pos.z += m_actor->getLocalInitialZ();
    }
    return pos;
}

void StateBounceToLayer::onEnter() {
    // 1.
    Bor_State::onEnter();
    m_diedOnMarker = false;
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || !m_actor)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 2 to 5.
    m_startPos = m_actor->getPos();
    m_previousPos = m_actor->get2DPos();
    if (mover) {
        mover->setDisabled(1);
        m_startSpeed = mover->getSpeed().norm();
    }
    // Seeds the fallback for the next call: with no target the destination is the hero's own
    // position, the distance is 0 and the minimum duration applies.
    m_targetPos = m_startPos;
    m_targetPos = getTargetPosition();
    // 6. A speed of 0 takes the minimum duration.
    const Vec3d d = m_targetPos - m_startPos;
    const f32 distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const f32 travel = tpl->m_bounceToLayerSpeed > 0.f ? distance / tpl->m_bounceToLayerSpeed : 0.f;
    // The longer of the two times wins. With speed 5 and a minimum of 1, a distance of 10 takes 2
    // seconds, while a distance of 2 would take 0.4 and is raised to 1.
    m_duration = travel > tpl->m_bounceToLayerMinDuration ? travel : tpl->m_bounceToLayerMinDuration;
    if (!(m_duration > 0.f))
        m_duration = 0.f;
    // 7. Facing the target.
    const bool flipped = m_actor->isFlipped() != 0;
    if ((m_targetPos.x < m_startPos.x && !flipped) || (m_targetPos.x > m_startPos.x && flipped))
        c->startUTurn(2);
    // 8. A hurting throw hurts, and carries nobody.
    if (m_hurtLevel != 0) {
        c->receiveDamage(int(c->m_receivedHitDamage));
        return;
    }
    // 9.
    c->m_receivedHitType = 0xFFFFFFFFu;
    Actor* target = AIUtils::getActor(m_target);
    if (target && DepthRange(target->getDepth()) != DepthRange(m_actor->getDepth())) {
        Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        if (game)
            game->triggerBounceToLayer(m_actor, m_target, m_targetOffset, m_duration);
    }
    // 10. The flight's effect actor, bound to the hero.
    if (!tpl->m_bounceToLayerActorPath.isEmpty()) {
        if (Actor* spawned =
                c->m_bounceToLayerSpawner.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle())) {
            m_spawnedActor = ActorRef(spawned);
            spawned->loadResources();
            m_actor->getBinding()->bindChild(spawned->getRef());
        }
    }
}

void StateBounceToLayer::onExit() {
    Hero* c = m_owner;
    if (StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr)
        mover->setDisabled(0);
    if (m_spawnedActor.isValid()) {
        if (Actor* spawned = m_spawnedActor.getActor())
            spawned->requestDestruction();
        // Dropped so that a later exit does not ask for the same actor's destruction again.
        m_spawnedActor = ActorRef();
    }
}

bool StateBounceToLayer::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // Death cuts the flight short only once the marker has recorded it. Without the marker, a dead
    // hero flies on until the time is up or the target is gone, and dies then.
    const bool died = m_diedOnMarker && c->isDead();
    if (!died && m_timer < m_duration && AIUtils::getActor(m_target))
        return false;
    if (c->isDead())
        c->triggerDeath(Hero::DeathType_Other);
    else
        c->changeState(&c->m_stateFalling);
    return true;
}

void StateBounceToLayer::update(f32 dt) {
    if (!m_actor)
        return;
    // 1 to 4.
    m_timer = m_timer + dt < m_duration ? m_timer + dt : m_duration;
    m_targetPos = getTargetPosition();
    updatePosition(dt);
    updateSpeed(dt);
    // Stored after updateSpeed, which needs the position from before this step's move; stored
    // earlier, the difference would be zero.
    m_previousPos = m_actor->get2DPos();
    // 5.
    if (Actor* spawned = m_spawnedActor.getActor())
        spawned->setPos(m_actor->getPos());
}

void StateBounceToLayer::updatePosition(f32) {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor)
        return;
    // A flight of no duration is at its end.
    const f32 t = m_duration > 0.f ? m_timer / m_duration : 1.f;
    const Vec3d& p0 = m_startPos;
    const Vec3d& p3 = m_targetPos;
    const f32 a = tpl->m_bounceToLayerControlA;
    const f32 b = tpl->m_bounceToLayerControlB;
    // In x and z the inner control points are fractions of the way: from 0 to 8 with a = 0.25, the
    // first lies at 2. In y each is lifted from its own end, so the arc rises even between points
    // of equal height.
    const Vec3d pos(cubic(p0.x, p0.x + (p3.x - p0.x) * a, p0.x + (p3.x - p0.x) * b, p3.x, t),
                    cubic(p0.y, p0.y + tpl->m_bounceToLayerStartLift, p3.y + tpl->m_bounceToLayerEndLift, p3.y, t),
                    cubic(p0.z, p0.z + (p3.z - p0.z) * a, p0.z + (p3.z - p0.z) * b, p3.z, t));
    m_actor->setPos(pos);
}

void StateBounceToLayer::updateSpeed(f32 dt) {
    Hero* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    // A step of no time keeps the speed the mover has.
    if (!mover || !m_actor || !(dt > 0.f))
        return;
    // Distance over time: 0.5 units in 0.1 seconds give a speed of 5.
    mover->setSpeed((m_actor->get2DPos() - m_previousPos) * (1.f / dt));
}

void StateBounceToLayer::onEvent(Event* event) {
    const Hero* c = m_owner;
    const AnimGameplayEvent* marker = c ? DynamicCast<AnimGameplayEvent>(event) : nullptr;
    if (marker && marker->m_name == StringID(DeathCheckMarker))
        m_diedOnMarker = c->isDead();
}

} // namespace ZOK
