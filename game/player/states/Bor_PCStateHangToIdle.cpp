#include "game/player/states/Bor_PCStateHangToIdle.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent HangToIdleHero;

// The end of a partner's lock: the climb that put a partner hanging on
// the hero into its lock (the hanging state's climb up) is over once the
// hero lets go onto the ledge, and the partner's lock ends with it (its
// lock state goes idle, lets go of the hero and finds its ground). The
// play flag stays clear: a request to play would restart a lock that
// nothing else ends.
void endLockAnim(Actor* partner, const Actor* sender) {
    if (!partner)
        return;
    Bor_EventPlayLockAnim lock;
    if (sender)
        lock.setSender(sender->getRef());
    lock.m_enable = 0;
    partner->onEvent(&lock);
}

// The magic box pinned to the hold; false when the hold is gone.
bool pinToHold(HangToIdleHero& c, Actor& actor, f32* angle) {
    Vec2d pos(0.f, 0.f);
    f32 a = actor.getAngle();
    if (!c.getWorldHangPos(pos, a))
        return false;
    if (AnimatedComponent* anim = c.getAnimComponent())
        anim->lockMagicBox(Vec3d(pos.x, pos.y, actor.getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    if (angle)
        *angle = a;
    return true;
}

} // namespace

StringID StateHangToIdle::getAnimAction() const { return StringID("HangToIdle"); }

void StateHangToIdle::onEnter() {
    Bor_State::onEnter();
    HangToIdleHero* c = m_owner;
    if (!c)
        return;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setDisabled(1);
    m_canExit = m_hangCleared = false;
    m_timer = 0.f;
    m_startAngle = m_actor ? m_actor->getAngle() : 0.f;
    if (m_actor)
        pinToHold(*c, *m_actor, nullptr);
}

void StateHangToIdle::clearHanging() {
    HangToIdleHero* c = m_owner;
    if (!c)
        return;
    // 1, 2.
    endLockAnim(c->m_coopCarriedPartner.getActor(), m_actor);
    endLockAnim(c->m_carriedPartner.getActor(), m_actor);
    // 3. Onto the ledge.
    PolyLine* polyline = AIUtils::getPolyLine(c->m_hangPolyline);
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (polyline && mover && m_actor && c->m_hangEdgeIndex < AIUtils::getEdgeCount(polyline)) {
        // Standing on the ledge at its corner, in the corner pose's reach
        // (half of it): the hand ends at the corner, under the body's front.
        const PolyLineEdge& edge = polyline->getEdgeAt(c->m_hangEdgeIndex);
        const Vec2d& d = edge.getDirection();
        const bool atStart = c->m_edgeDistance < 0.5f;
        const Vec2d corner = atStart ? edge.getPos() : edge.getPos() + edge.getVector();
        const f32 r = mover->getRadius();
        const Bor_PlayerControllerComponent_Template* tpl = c->getHeroTemplate();
        const f32 reach = tpl ? tpl->m_cornerPoseDistance * 0.5f : 0.f;
        const f32 step = reach < edge.getLength() * 0.5f ? reach : edge.getLength() * 0.5f;
        m_actor->set2DPos(corner + (atStart ? d : -d) * step + Vec2d(-d.y, d.x) * r);
        mover->forceStickOnEdge(polyline, &edge, c->m_hangEdgeIndex);
    }
    // 4.
    c->clearHanging();
}

void StateHangToIdle::update(f32 dt) {
    HangToIdleHero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 1.
    if (m_canExit && !m_hangCleared) {
        m_hangCleared = true;
        clearHanging();
    }
    if (m_hangCleared) {
        // 2.
        c->UpdatePhysicWalk(dt);
    } else {
        // 3. Pinned, turning to the ledge's angle.
        pinToHold(*c, *m_actor, nullptr);
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (c->getHangEdgePolyline(polyline, edge)) {
            const Vec2d& d = edge->getDirection();
            const f32 edgeAngle = std::atan2(d.y, d.x);
            const f32 t = Bor_PlayerGround::clampf(m_timer / s_turnTime, 0.f, 1.f);
            m_actor->setAngle(m_startAngle + t * getShortestAngleDelta(m_startAngle, edgeAngle));
        }
    }
    // 4.
    m_timer += dt;
}

bool StateHangToIdle::checkStateChange(f32) {
    HangToIdleHero* c = m_owner;
    if (!c)
        return false;
    // 1.
    if (c->m_jumpBufferTimer != 0.f) {
        if (!m_hangCleared) {
            m_hangCleared = true;
            clearHanging();
        }
        c->changeState(&c->m_stateJump);
        return true;
    }
    // 2.
    if ((m_canExit && c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) || isCurrentAnimFinished()) {
        c->changeState(&c->m_stateIdle);
        return true;
    }
    // 3. Once on the ledge the hold is the ground.
    if (!m_hangCleared && !c->isCurrentHangValid()) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    return false;
}

void StateHangToIdle::onExit() {
    if (!m_hangCleared) {
        m_hangCleared = true;
        clearHanging();
    }
}

void StateHangToIdle::onEvent(Event* event) {
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerHangCanExit))
            m_canExit = true;
}

} // namespace ZOK
