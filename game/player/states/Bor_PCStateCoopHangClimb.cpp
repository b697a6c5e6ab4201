/*
 * Moves a hero off the partner he hangs from and onto that partner's ledge or rope. onEnter cuts
 * the links to the partner, resolves the target edge, and tells the polyline's owner about the new
 * weight. update then keeps pulling the body to the hold until the animation ends. A valid
 * m_hangPolyline means a ledge and anything else a rope, and every step makes that same choice.
 */
#include "game/player/states/Bor_PCStateCoopHangClimb.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent CoopClimbHero;

} // namespace

StringID StateCoopHangClimb::getAnimAction() const { return StringID("CoopHangClimb"); }

void StateCoopHangClimb::onEnter() {
    // 1.
    Bor_State::onEnter();
    CoopClimbHero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 2, 3. The partner carries the hero no more.
    if (c->m_hangCharacter.isValid())
        m_actor->getBinding()->unbindFromParent();
    // Cleared only after the unbinding, whose test reads it. Left valid, it would also send a rope
    // climb to the hanging state at the end.
    c->m_hangCharacter = ActorRef();
    c->m_coopHangRole = 0;
    c->m_coopCarriedPartner = ActorRef();
    c->m_carriedPartner = ActorRef();
    // 4.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (c->m_hangPolyline.isValid()) {
        c->getHangEdgePolyline(polyline, edge);
        m_blendTimer = s_blendTime;
        m_startAngle = m_actor->getAngle();
    } else {
        c->getClimbEdgePolyline(polyline, edge);
        // Climbing's onEnter sees this stance and keeps the hold instead of attaching again.
        c->setStance(CoopClimbHero::Stance_Climb);
        c->m_climbMovedDown = 0;
        m_blendTimer = 0.f;
    }
    // A target that no longer resolves ends the climb at its first check.
    m_targetLost = !polyline || !edge;
    // Returning here keeps the null polyline and edge from being used below.
    if (m_targetLost)
        return;
    // 5.
    const Vec2d point = edge->getPos() + edge->getVector() * c->m_edgeDistance;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->lockMagicBox(Vec3d(point.x, point.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    // 6.
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    EventHanging hanging;
    hanging.setSender(m_actor->getRef());
    hanging.setActor(m_actor->getRef());
    hanging.setPolyline(polyline->getRef());
    hanging.setEdgeIndex(c->m_hangPolyline.isValid() ? c->m_hangEdgeIndex : c->m_climbEdgeIndex);
    hanging.setWeight(mover ? mover->getWeight() : 0.f);
    hanging.setEnd(c->m_edgeDistance);
    hanging.setCharacterSize(c->getCharacterSize());
    hanging.setHanging(1);
    CoopClimbHero::sendToPolylineOwner(polyline, &hanging);
}

bool StateCoopHangClimb::checkStateChange(f32) {
    CoopClimbHero* c = m_owner;
    if (!c)
        return false;
    if (m_targetLost) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    if (!isCurrentAnimFinished())
        return false;
    if (c->m_hangPolyline.isValid() || c->m_hangCharacter.isValid())
        c->changeState(&c->m_stateHanging);
    else
        c->changeState(&c->m_stateClimbing);
    return true;
}

void StateCoopHangClimb::update(f32 dt) {
    CoopClimbHero* c = m_owner;
    if (!c || !m_actor || m_targetLost)
        return;
    // 1, 2.
    Vec2d pos(0.f, 0.f);
    f32 angle = m_actor->getAngle();
    const bool ledge = c->m_hangPolyline.isValid();
    // The position is asked for anew on each update, so the lock follows an edge that moves.
    if (!(ledge ? c->getWorldHangPos(pos, angle) : c->getWorldClimbPos(pos, angle)))
        return;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    // 3.
    if (!c->m_climbMovedDown && c->m_moveDir != CoopClimbHero::MoveDir_Down)
        c->m_climbMovedDown = 1;
    // 4.
    if (m_blendTimer != 0.f) {
        // With 0.1 seconds of blend, a step of 0.025 leaves 0.075 and a weight of 0.25, so a turn
        // from 0 to 0.8 stands at 0.2. The step that reaches 0 still sets the full angle; after it
        // the angle is left alone.
        m_blendTimer = std::fmax(m_blendTimer - dt, 0.f);
        m_actor->setAngle(m_startAngle +
                          getShortestAngleDelta(m_startAngle, angle) * (1.f - m_blendTimer / s_blendTime));
    }
}

} // namespace ZOK
