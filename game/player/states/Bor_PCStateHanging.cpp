/*
 * Holds the hero on a ledge or on a partner and turns stick and buttons into the ways off. update
 * pins the body, blends its angle and, from the second update on, lets updateInput write the move
 * input and the climb request that checkStateChange acts on. m_settled gates the player's own
 * actions (punch, letting go, jump, climb), while bounces, the partner's jump and a lost hold do
 * not wait for it. The hold itself lives in the controller component, not here, so it can outlast
 * this state and has to be released explicitly.
 */
#include "game/player/states/Bor_PCStateHanging.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent HangingHero;
// Marks that no ledge edge is held. As the largest u32 it also fails any "index < edge count"
// test, so it needs no check of its own there.
constexpr u32 HangingNoEdge = 0xFFFFFFFFu;
// The answer that keeps a hang alive: onEvent gives it and checkStateChange compares against it,
// so both have to use the same number.
constexpr i32 HangingInteractionHangOn = 4;
// How far to the hero's side the wall below is looked for.
constexpr f32 WallSlideProbeOffset = 0.2f;

// True for the two roles in which the hero is the one hanging on. Role 1 is the opposite side, a
// hero on a ledge with a partner on him.
bool hangsOnPartner(const HangingHero& c) { return c.m_coopHangRole == 2 || c.m_coopHangRole == 3; }

} // namespace

StringID StateHanging::getAnimAction() const { return StringID("Hang"); }

void StateHanging::onEnter() {
    // 1.
    Bor_State::onEnter();
    HangingHero* c = m_owner;
    if (!c)
        return;
    // 2. A fresh hang is set up; an existing one (after a punch) is kept.
    const bool setUp = c->m_hangEdgeIndex == HangingNoEdge && !c->m_hangCharacter.isValid();
    if (setUp) {
        c->resetUTurn();
        c->setStance(HangingHero::Stance_Hang);
        // m_pendingHangInfo has to be filled before this state is entered, since a fresh hang is
        // built from it.
        c->hangFromPoint(c->m_pendingHangInfo);
        m_blendTimer = 0.f;
        m_startAngle = m_actor ? m_actor->getAngle() : 0.f;
        m_settled = false;
        m_firstFrame = true;
    } else {
        // m_settled and m_firstFrame keep their earlier values here, so a hero who had settled
        // before a punch can act again at once.
        m_blendTimer = 1.f;
    }
    // 3.
    if (setUp || c->getPreviousState() == &c->m_stateIdleToHang)
        m_stickReleased = false;
    // 4.
    m_coopJumpRequested = false;
    m_climbUpRequested = false;
}

void StateHanging::update(f32 dt) {
    HangingHero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 1.
    const AnimatedComponent* anim = c->getAnimComponent();
    // The first update does not count. After it the hang settles as soon as no animation request
    // is pending, unless the marker in onEvent has settled it sooner.
    if (!m_firstFrame && !m_settled && !(anim && anim->getPendingRequest().isValid()))
        m_settled = true;
    // 2.
    if (!m_stickReleased)
        m_stickReleased = c->m_moveDir == HangingHero::MoveDir_None;
    // 3.
    Vec2d pos(0.f, 0.f);
    // Preset with the actor's own angle, which stays in use when the hold gives no position.
    f32 angle = m_actor->getAngle();
    if (c->getWorldHangPos(pos, angle))
        if (AnimatedComponent* a = c->getAnimComponent())
            a->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    // 4.
    if (m_blendTimer < s_blendTime) {
        m_blendTimer = std::fmin(m_blendTimer + dt, s_blendTime);
        // Halfway through the blend, a start of 0 and a hold at 1 rad give 0.5. The shortest delta
        // keeps the body from turning the long way round.
        angle = m_startAngle + getShortestAngleDelta(m_startAngle, angle) * m_blendTimer / s_blendTime;
    }
    m_actor->setAngle(angle);
    // 5.
    if (m_firstFrame) {
        m_firstFrame = false;
        // The grab itself stops the hero: no sideways input and no speed left over from the move
        // before. The stick is read from the next update on.
        c->m_moveInput.x = 0.f;
        if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
            mover->resetWorldSpeed();
    } else {
        updateInput(dt);
    }
}

void StateHanging::updateInput(f32) {
    HangingHero* c = m_owner;
    if (!c)
        return;
    // 1.
    m_climbUpRequested = false;
    f32 x = 0.f;
    // Only the size of the stick's x is kept; the sign is set below from the facing. With the
    // stick straight up this is 0, yet the climb is still requested.
    const f32 s = std::fabs(c->m_moveData.m_appliedVector.x);
    const u32 dir = c->m_moveDir;
    const bool right = c->isLookingRight();
    const bool up = dir == HangingHero::MoveDir_Up;
    // Directions are relative to the look: Right is forward for a hero looking right and backward
    // for one looking left.
    const bool forward = dir == (right ? HangingHero::MoveDir_Right : HangingHero::MoveDir_Left);
    const bool backward = dir == (right ? HangingHero::MoveDir_Left : HangingHero::MoveDir_Right);
    // 2.
    if (up || forward || backward) {
        // On a ledge x is positive toward the side he faces. Looking left with the stick at -0.6
        // gives s = 0.6 and x = 0.6; pushing right by as much gives -0.6.
        if (!hangsOnPartner(*c)) {
            if (up || forward) {
                x = s;
                m_climbUpRequested = true;
            } else {
                x = -s;
            }
        } else {
            x = s;
            // During a u-turn on a partner no climb is requested and no second turn begins.
            if (!c->m_uTurning) {
                if (up || forward) {
                    if (Actor* partner = c->m_hangCharacter.getActor()) {
                        Bor_EventQueryHangInfo info;
                        if (m_actor)
                            info.setSender(m_actor->getRef());
                        partner->onEvent(&info);
                        // The second kind needs the hero to face along the edge: at 0.2 looking
                        // right climbs and looking left does not, at 0.8 it is the reverse. Up and
                        // forward both serve here, while the first kind asks for up.
                        if (info.m_secondKind)
                            m_climbUpRequested =
                                (info.m_hangFloat < 0.5f && right) || (info.m_hangFloat >= 0.5f && !right);
                        else if (info.m_firstKind && up)
                            m_climbUpRequested = true;
                    }
                } else {
                    c->startUTurn(5);
                    x = -s;
                }
            }
        }
    }
    // 3.
    c->m_moveInput = Vec2d(x, c->m_moveInput.y);
}

bool StateHanging::checkStateChange(f32) {
    HangingHero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    // 1 to 3.
    if (checkBounce())
        return true;
    // Tested before the hold, so the partner's jump still goes through in a frame where the hold
    // has become invalid.
    if (m_coopJumpRequested) {
        c->changeState(&c->m_stateJump);
        return true;
    }
    if (!c->isCurrentHangValid()) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 4.
    if (m_settled) {
        // a. A punch.
        if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f &&
            (c->m_coopHangRole != 1 || !c->m_carriedPartner.isValid()) && c->startNormalPunch())
            return true;
        // b. Letting go.
        if (m_stickReleased && c->m_moveDir == HangingHero::MoveDir_Down) {
            // m_stickReleased asks for a centred stick first, so a Down still held from before the
            // grab does not drop the hero at once.
            c->m_crouchLockTimer = tpl->m_climbExitCrouchLockTime;
            // The hold is let go here: neither state below releases it.
            const bool slide = !hangsOnPartner(*c) && tryWallSlide();
            c->clearHanging();
            if (slide) {
                c->changeState(&c->m_stateWallSlide);
            } else {
                c->m_moveInput.y = 0.f;
                c->changeState(&c->m_stateFalling);
            }
            return true;
        }
        // c. The climbing jump.
        if (c->m_jumpBufferTimer != 0.f) {
            // No state is set here; the change to the climbing jump is left to this call.
            c->prepareClimbingJump();
            return true;
        }
        // d. Climbing up.
        if (m_climbUpRequested) {
            if (hangsOnPartner(*c)) {
                if (Actor* partner = c->m_hangCharacter.getActor()) {
                    // Asked again although updateInput already did: that call kept just the yes or
                    // no, and here the object, index and position are needed.
                    Bor_EventQueryHangInfo info;
                    if (m_actor)
                        info.setSender(m_actor->getRef());
                    partner->onEvent(&info);
                    if (info.m_firstKind || info.m_secondKind) {
                        // The first kind is a surface to climb, so the ledge fields are emptied;
                        // the second kind fills them with the ledge instead.
                        if (info.m_firstKind) {
                            c->m_climbPolyline = info.m_hangObject;
                            c->m_climbEdgeIndex = u32(info.m_hangIndex);
                            c->m_hangMode = u32(info.m_hangValue);
                            c->m_hangPolyline = ObjectRef();
                            c->m_hangEdgeIndex = HangingNoEdge;
                        } else {
                            c->m_hangPolyline = info.m_hangObject;
                            c->m_hangEdgeIndex = u32(info.m_hangIndex);
                            const bool nearStart = c->m_edgeDistance < 0.5f;
                            if (nearStart != c->isLookingRight())
                                c->setLookRight(nearStart ? 1 : 0);
                        }
                        c->m_edgeDistance = info.m_hangFloat;
                        // The partner is told that the hero has let go before the climb starts, as
                        // the hold copied above replaces him.
                        Bor_EventHangOnCharacter release;
                        if (m_actor)
                            release.setSender(m_actor->getRef());
                        release.m_hanging = 0;
                        partner->onEvent(&release);
                        c->changeState(&c->m_stateCoopHangClimb);
                        return true;
                    }
                }
            } else if (!c->isHangTopColliding()) {
                // A partner hanging on the hero is locked to the climb with the same facing. The
                // lock is ended by StateHangToIdle::clearHanging, which sends the same event with
                // m_enable at 0.
                if (c->m_coopHangRole == 1)
                    if (Actor* carried = c->m_carriedPartner.getActor()) {
                        Bor_EventPlayLockAnim lock;
                        if (m_actor)
                            lock.setSender(m_actor->getRef());
                        lock.m_enable = 1;
                        lock.m_lookRight = c->isLookingRight() ? 1 : 0;
                        carried->onEvent(&lock);
                    }
                c->changeState(&c->m_stateHangToIdle);
                return true;
            }
        }
    }
    // 5. The partner still carries the hero.
    if (hangsOnPartner(*c))
        if (Actor* partner = c->m_hangCharacter.getActor()) {
            EventInteractionQuery query;
            if (m_actor)
                query.setSender(m_actor->getRef());
            partner->onEvent(&query);
            // Asked in each check, so the hang lasts just as long as the partner keeps giving this
            // answer; anything else is a fall.
            if (query.getAnswer() != HangingInteractionHangOn) {
                c->changeState(&c->m_stateFalling);
                return true;
            }
        }
    // 6. The ledge's end: onto a floor, or a fall.
    if (c->m_hangPolyline.isValid()) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(c->m_hangPolyline, c->m_hangEdgeIndex, polyline, edge);
        const int atEnd = c->m_edgeDistance > 0.f ? 1 : 0;
        // When the polyline or edge can't be resolved, this step is skipped and the hang goes on.
        if (polyline && edge && !c->isEdgeDirValidToHang(polyline, c->m_hangEdgeIndex, edge, atEnd)) {
            PolyLine* adjacent = nullptr;
            u32 adjacentEdge = HangingNoEdge;
            AIUtils::getAdjacentEdge(polyline, c->m_hangEdgeIndex, atEnd, adjacent, adjacentEdge);
            const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
            // adjacentEdge starts as HangingNoEdge, so a lookup that finds nothing fails the count
            // test and ends in a fall. Orientation type 0 is the one accepted for standing.
            if (adjacent && adjacentEdge < AIUtils::getEdgeCount(adjacent) && mover &&
                mover->getEdgeOrientationType(adjacent->getEdgeAt(adjacentEdge).getDirection()) == 0)
                c->changeState(&c->m_stateHangToStanding);
            else
                c->changeState(&c->m_stateFalling);
            return true;
        }
    }
    // 7.
    return false;
}

// Looks for a wall beside the hero and leaves it in m_stateWallSlide. The caller still has to
// release the hold and change state, and it skips this for a hero hanging on a partner.
bool StateHanging::tryWallSlide() {
    HangingHero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    if (!mover || !m_actor || !world)
        return false;
    const Vec2d& g = c->m_currentGravityDir;
    // Gravity turned a quarter: (0, -1) gives (1, 0). A hero at x = 3 looking left is then probed
    // at x = 2.8.
    const Vec2d side(-g.y, g.x);
    const Vec2d probe =
        m_actor->get2DPos() + side * (c->isLookingRight() ? WallSlideProbeOffset : -WallSlideProbeOffset);
    const PhysShapeCircle shape(mover->getRadius());
    PhysContactsContainer contacts;
    // Start and end are the same point, so this finds what a circle of the mover's radius overlaps
    // there and sweeps nothing.
    world->checkEncroachment(probe, probe, m_actor->getAngle(), &shape, CollisionGroup_Environment, m_actor->getDepth(),
                             contacts);
    for (const SCollidableContact& contact : contacts) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!Bor_PlayerGround::contactEdge(contact, polyline, edge))
            return false;
        if (c->isPolylineEdgeGoodForWallSlide(polyline, edge, contact.m_edgeIndex, 1)) {
            // The wall has to be set before the slide state is entered, which the caller does
            // after this returns true.
            c->m_stateWallSlide.setWallPolyline(polyline->getRef(), contact.m_edgeIndex);
            return true;
        }
    }
    return false;
}

void StateHanging::onEvent(Event* event) {
    HangingHero* c = m_owner;
    if (!c || !event)
        return;
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // The marker lets the player act while the animation request may still be pending.
        if (marker->m_name == StringID(Bor_PlayerInputIds::MarkerHangCanExit))
            m_settled = true;
        return;
    }
    if (DynamicCast<Bor_EventHangCoopJump>(event)) {
        // Just recorded; checkStateChange acts on it, and onEnter clears it so that an old request
        // can't start a jump in a new hang.
        m_coopJumpRequested = true;
        return;
    }
    // Answers yes while nobody hangs on this hero or when the asker is the one who does. A third
    // hero gets no answer from here.
    if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event))
        if (!c->m_carriedPartner.isValid() || c->m_carriedPartner.getObjectRef() == query->getSender())
            query->setAnswer(HangingInteractionHangOn);
}

} // namespace ZOK
