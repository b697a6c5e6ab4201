/*
 * Pins the hero to one edge of a polyline while the crash animation plays. Entry switches the
 * mover off, stores how far along the edge the hero is and picks a body angle; update rebuilds the
 * held point from that stored distance, so an edge that moves carries the hero with it.
 * setCrashData has to run before the state change, since entry reads the edge from it. An invalid
 * m_crashPolyline means released: the hold ends, but the state itself goes on until death or the
 * end of the animation.
 */
#include "game/player/states/Bor_PCStateHitReceiveCrash.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

constexpr ECollisionFilter CrashSolidFilter = 2;
// A surface whose left normal points this close to straight down is a ceiling.
constexpr f32 CrashCeilingDot = 0.95f;

// The angle of a unit vector.
f32 crashAngleOf(const Vec2d& v) {
    // The clamp keeps a component such as 1.0000001, left by rounding, from turning acos into NaN.
    const f32 a = std::acos(v.x < -1.f ? -1.f : v.x > 1.f ? 1.f : v.x);
    // acos covers only 0 to pi, so the sign of y picks the half: (0, -1) gives pi/2, negated to
    // -pi/2.
    return v.y < 0.f ? -a : a;
}

} // namespace

StringID StateHitReceiveCrash::getAnimAction() const { return StringID("HitReceiveCrash"); }

void StateHitReceiveCrash::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 2.
    m_firstFrame = true;
    m_deathCheckDone = false;
    m_lastPos = m_actor->get2DPos();
    // Paired with setDisabled(0) in onExit, which also runs its course when no edge is found
    // below.
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(1);
    // 3.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_crashPolyline, m_crashEdgeIndex, polyline, edge);
    if (!polyline || !edge)
        return;
    const Vec2d& dir = edge->getDirection();
    // Projection on the edge: an edge at (2, 0) running along (1, 0) with the hero at (5, 1) gives
    // 3.
    m_edgeDistance = dir.dot(m_actor->get2DPos() - edge->getPos());
    const Vec2d normal(-dir.y, dir.x);
    // 0.95 accepts about 18 degrees either side of straight down. An edge running along (-1, 0)
    // has the normal (0, -1), so it is a ceiling, and -dir then gives angle 0.
    if (normal.dot(Vec2d(0.f, -1.f)) >= CrashCeilingDot) {
        c->m_hangMode = 0;
        m_crashAngle = crashAngleOf(-dir);
    } else {
        const f32 a = crashAngleOf(normal);
        const f32 current = m_actor->getAngle();
        const f32 b = a + MTH_PI;
        // The body can lie along the normal or against it; the one needing the smaller turn wins.
        // With a = 0 and a current angle of 0.3, a is kept, as b is almost half a turn away.
        m_crashAngle =
            std::fabs(getShortestAngleDelta(current, a)) <= std::fabs(getShortestAngleDelta(current, b)) ? a : b;
        const Vec2d facing(std::cos(m_crashAngle), std::sin(m_crashAngle));
        c->setLookRight(facing.dot(normal) < 0.f ? 1 : 0);
        c->m_hangMode = 1;
    }
}

void StateHitReceiveCrash::update(f32 dt) {
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    AnimatedComponent* anim = c->getAnimComponent();
    if (m_firstFrame) {
        // 1.
        m_firstFrame = false;
    } else if (m_crashPolyline.isValid()) {
        // 2.
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(m_crashPolyline, m_crashEdgeIndex, polyline, edge);
        if (polyline && edge) {
            // Computed from the edge as it is now, not from the place stored at entry.
            const Vec2d point = edge->getPos() + edge->getDirection() * m_edgeDistance;
            updateStickEdge(point);
            if (anim) {
                // Tested again because updateStickEdge may just have released the surface; locking
                // then would hold a hero who is already free.
                if (m_crashPolyline.isValid())
                    anim->lockMagicBox(Vec3d(point.x, point.y, m_actor->getDepth()),
                                       AnimatedComponent::s_MagicBoxLockTimer);
                else
                    anim->releaseMagicBox();
            }
        } else {
            // A polyline or edge that no longer resolves counts as a release too.
            unstick();
            if (anim)
                anim->releaseMagicBox();
        }
    }
    // 3.
    m_actor->setAngle(m_crashAngle);
    // Stored last, so the next sweep starts where this frame left the hero.
    m_lastPos = m_actor->get2DPos();
}

void StateHitReceiveCrash::updateStickEdge(const Vec2d& point) {
    Hero* c = m_owner;
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!world || !mover || !m_actor)
        return;
    const PhysShapeCircle circle(mover->getRadius());
    PhysContactsContainer contacts;
    world->checkEncroachment(m_lastPos, point, m_actor->getAngle(), &circle, CrashSolidFilter, m_actor->getDepth(),
                             contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        // A polyline's contact names it as the body's owner.
        const SCollidableContact& contact = contacts[i];
        // The crash surface can be named as owner or as collidable, so both are compared.
        if (contact.m_owner == m_crashPolyline || contact.m_collidable == m_crashPolyline)
            continue;
        // A contact of the hero's own phantom is not in the way.
        if (contact.m_owner == m_actor->getRef())
            continue;
        unstick();
        return;
    }
}

bool StateHitReceiveCrash::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1.
    if (m_deathCheckDone) {
        // Used up once per marker. It lets a dead hero die in the middle of the animation instead
        // of waiting for its end.
        m_deathCheckDone = false;
        if (c->isDead()) {
            c->triggerDeath(Hero::DeathType_Other);
            return true;
        }
    }
    // 2.
    if (!isCurrentAnimFinished())
        return false;
    if (c->isDead()) {
        c->triggerDeath(Hero::DeathType_Other);
        return true;
    }
    if (c->m_stance == Hero::Stance_Swim) {
        PolyLine* pool = AIUtils::getPolyLine(c->m_swimPolyline);
        // A swimmer goes back to swimming only if still inside the pool; one knocked out of it
        // falls.
        if (pool && m_actor && pool->isPointInside(m_actor->get2DPos())) {
            c->changeState(&c->m_stateSwimIdle);
            return true;
        }
    }
    c->changeState(&c->m_stateFalling);
    return true;
}

void StateHitReceiveCrash::onEvent(Event* event) {
    static const StringID deathCheck(Bor_PlayerInputIds::MarkerHitDeathCheck);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == deathCheck && m_owner)
            m_deathCheckDone = m_owner->isDead();
}

void StateHitReceiveCrash::onExit() {
    Hero* c = m_owner;
    if (!c)
        return;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(0);
    // When update released the hero it also released the box, so only a hero still stuck needs it
    // here.
    if (m_crashPolyline.isValid())
        if (AnimatedComponent* anim = c->getAnimComponent())
            anim->releaseMagicBox();
}

} // namespace ZOK
