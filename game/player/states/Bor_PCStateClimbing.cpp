/*
 * Runs the hero's hold on a climbable polyline: the controller's physics moves him in update, and
 * checkStateChange decides when he leaves. The checks there run in a fixed order, from bounce and
 * lost edge through jump, collision and slide end to letting go and punching, and the first that
 * applies returns at once, so one call makes at most one of these choices. Animation markers drive
 * the push on the rope and the turn, and interaction queries from other actors are answered here
 * too.
 */
#include "game/player/states/Bor_PCStateClimbing.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent ClimbingHero;
constexpr i32 ClimbingInteractionHangOn = 4;

} // namespace

StringID StateClimbing::getAnimAction() const { return StringID("Climb"); }

void StateClimbing::onEnter() {
    Bor_State::onEnter();
    ClimbingHero* c = m_owner;
    // The climb stance marks a hold that is already set up, as after the coop climb onto a rope;
    // attaching again from m_pendingHangInfo would replace it with older data.
    if (!c || c->m_stance == ClimbingHero::Stance_Climb)
        return; // already holding on
    c->resetUTurn();
    c->climbFromPoint(c->m_pendingHangInfo);
    c->m_steadyDirection = 0;
}

void StateClimbing::onExit() {
    if (ClimbingHero* c = m_owner) {
        c->resetUTurn();
        c->stopLianaSlideFx();
    }
}

void StateClimbing::update(f32 dt) {
    if (ClimbingHero* c = m_owner) {
        c->UpdatePhysicClimbingEdge(dt);
        // Cleared after the physics step, so a block set before this update does not outlast it.
        c->m_climbInputBlocked = 0;
    }
}

void StateClimbing::exitToFall() {
    ClimbingHero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    c->m_crouchLockTimer = tpl->m_climbExitCrouchLockTime;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
        const Vec2d& cap = tpl->m_climbExitFallSpeed;
        const Vec2d& speed = mover->getWorldSpeed();
        // Each axis is capped separately with its sign kept: with a cap of 3, a speed of -7
        // becomes -3 and a speed of 2 stays.
        mover->setSpeed(
            Vec2d(Bor_PlayerGround::clampf(speed.x, -cap.x, cap.x), Bor_PlayerGround::clampf(speed.y, -cap.y, cap.y)));
    }
    c->changeState(&c->m_stateFalling);
}

bool StateClimbing::checkStateChange(f32) {
    ClimbingHero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    // 1, 2.
    if (checkBounce())
        return true;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    // The jump, collision and downward checks below use this edge, so a hold that no longer
    // resolves must leave first.
    if (!c->getClimbEdgePolyline(polyline, edge)) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 3. The climbing jump, once the body has reached the hold.
    const AnimatedComponent* anim = c->getAnimComponent();
    // While the magic box lock still has time left the body is on its way to the hold, and a
    // buffered jump has to wait.
    const bool lockRunning = anim && anim->isMagicBoxLocked() && anim->getMagicBoxLockRemaining() != 0.f;
    if (!c->m_climbInputBlocked && c->m_jumpBufferTimer != 0.f && !lockRunning) {
        c->prepareClimbingJump();
        return true;
    }
    // 4. Something in the way.
    if (!c->m_climbInputBlocked) {
        const Vec2d point = edge->getPos() + edge->getVector() * c->m_edgeDistance;
        const Vec2d& g = c->m_currentGravityDir;
        // The angle is that of the body's up direction against gravity: gravity (0, -1) gives 0
        // and gravity (1, 0) gives a quarter turn.
        if (c->checkClimbCollision(c->m_climbPolyline, c->m_climbEdgeIndex, point, std::atan2(g.x, -g.y))) {
            c->changeState(&c->m_stateFalling);
            return true;
        }
    }
    // 5. The end of a sliding edge.
    if (c->m_climbSlide && c->m_climbAtEnd) {
        // Set before the fall starts, so the falling hero enters with this timer already running.
        c->m_lateJumpTimer = tpl->m_hitReleaseTakeOffTime;
        exitToFall();
        return true;
    }
    // 6. Letting go downward.
    const bool down = c->m_moveDir == ClimbingHero::MoveDir_Down;
    // Any role but 1 lets go only without a steady direction, and on a vertical edge only at the
    // constraint with down pointing toward the edge's positive end. Role 1 lets go only from an
    // edge that is not vertical, and falls without the speed cap of exitToFall.
    if (c->m_coopHangRole != 1) {
        if (down && !c->m_steadyDirection &&
            ((!c->m_climbVertical && c->m_climbMovedDown) ||
             (c->m_climbVertical && c->m_climbAtConstraint &&
              c->updateClimbEdgeGetClimbSignFromClimbDir(ClimbingHero::MoveDir_Down, edge) > 0.f))) {
            exitToFall();
            return true;
        }
    } else if (down && !c->m_climbVertical && c->m_climbMovedDown) {
        c->m_crouchLockTimer = tpl->m_climbExitCrouchLockTime;
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 7. A punch.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f &&
        (c->m_coopHangRole != 1 || !c->m_carriedPartner.isValid()) && c->startNormalPunch())
        return true;
    return false;
}

void StateClimbing::sendMoveImpulseEvent() {
    ClimbingHero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    PolyLine* polyline = c ? AIUtils::getPolyLine(c->m_climbPolyline) : nullptr;
    Actor* owner = polyline ? polyline->getOwnerActor() : nullptr;
    // The stored edge index is checked against the polyline's present edge count before it is sent
    // on.
    if (!tpl || !owner || !m_actor || c->m_climbEdgeIndex >= AIUtils::getEdgeCount(polyline))
        return;
    const f32 a = m_actor->getAngle();
    // The push follows the actor's own x axis: at angle 0 it points to +x, and a flipped hero
    // turns it to -x.
    Vec2d impulse = Vec2d(std::cos(a), std::sin(a)) * tpl->m_climbMoveImpulse;
    if (m_actor->isFlipped())
        impulse = -impulse;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    EventRopeSwingImpulse push;
    push.setSender(m_actor->getRef());
    push.setPolyline(c->m_climbPolyline);
    push.setEdgeIndex(c->m_climbEdgeIndex);
    push.setPositionOnEdge(c->m_edgeDistance);
    push.setWeight(mover ? mover->getWeight() : 0.f);
    push.setImpulse(impulse);
    push.setCharacterSize(c->getCharacterSize());
    owner->onEvent(&push);
}

void StateClimbing::onEvent(Event* event) {
    ClimbingHero* c = m_owner;
    if (!c || !event)
        return;
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerClimbImpulse))
            sendMoveImpulseEvent();
        else if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerClimbTurn))
            c->startUTurn(5);
        return;
    }
    // A hero with no carried partner offers the hold to whoever asks; one who has a partner
    // answers only that partner. Otherwise the query's answer is left untouched.
    if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        if (c->m_allowHangCoop &&
            (!c->m_carriedPartner.isValid() || c->m_carriedPartner.getObjectRef() == query->getSender()))
            query->setAnswer(ClimbingInteractionHangOn);
}

void StateClimbing::updateAnimInputs() {
    if (m_owner)
        m_owner->writeAnimInput(Bor_PlayerInputIds::ClimbSlot_AtEnd, f32(m_owner->m_climbAtEnd));
}

} // namespace ZOK
