// The hero's bounces: the reception of bounce stims and bouncy edges into
// the bounce record, the launch the jump state asks for (a height by type
// and kind, or a wind tunnel's computed flight onto its exit), and the two
// take-overs by level objects: a bounce to another depth layer and a jump
// to a position.
#include <cmath>

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

f32 heroBounceDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }

// v turned by a quarter turn.
Vec2d heroBounceSide(const Vec2d& v) { return Vec2d(-v.y, v.x); }

// A vector of exactly zero stands for not set in the bounce direction, the stim position and the
// jump target.
bool heroBounceZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

// A wind tunnel's flight: the launch speed, the flight time and the
// gravity multiplier for it (negative: left as it is).
struct HeroTunnelFlight {
    Vec2d m_speed;
    // Zero means no timed flight: performBounceWindTunnel then sets no gravity multiplier, no
    // motion onto the axis and no block on steering.
    f32 m_time;
    f32 m_gravityMultiplier;
};

// The flight from q onto b at the launch speed v0 under the gravity's
// vertical component gy. A flight that cannot be computed (no side speed
// for a level exit, no gravity, no vertical launch speed) launches with v0
// and time 0, as past the tunnel's end.
HeroTunnelFlight heroTunnelFlight(const Vec2d& q, const Vec2d& b, const Vec2d& v0, f32 gy) {
    const HeroTunnelFlight straight = {v0, 0.f, -1.f};
    const f32 dy = b.y - q.y;
    const f32 dx = b.x - q.x;
    // A level exit is flown flat with gravity off: 6 units away at a side speed of 3 takes 2
    // seconds. A negative time means that the exit lies behind the launch, and falls back to the
    // straight launch.
    if (std::fabs(dy) <= 0.00001f) {
        if (v0.x == 0.f)
            return straight;
        const f32 t = dx / v0.x;
        if (!(t >= 0.f) || !std::isfinite(t))
            return straight;
        return {Vec2d(v0.x, 0.f), t, 0.f};
    }
    // Finds the launch speed w that slows to v0.y just as the exit is reached. With v0.y 3,
    // gravity -10 and a rise of 0.8, the value is 9 + 16 = 25, so w is 5 and the time 0.2; the
    // side speed is then dx / 0.2.
    const f32 disc = v0.y * v0.y - 2.f * gy * std::fabs(dy);
    if (dy >= 0.f && disc > 0.f) {
        const f32 w = std::sqrt(disc);
        if (gy == 0.f)
            return straight;
        const f32 t = std::fabs((v0.y - w) / gy);
        if (!(t > 0.f) || !std::isfinite(t))
            return straight;
        return {Vec2d(dx / t, w), t, -1.f};
    }
    // Otherwise the flight starts with no vertical speed, and gravity is rescaled so that v0.y is
    // reached at the exit. With v0.y -4 and a drop of 2, g2 is 16 / 4 = 4 and the time 1; under a
    // gravity of 10 the multiplier becomes 0.4.
    const f32 g2 = v0.y * v0.y / (2.f * std::fabs(dy));
    if (!(g2 > 0.f) || gy == 0.f || !std::isfinite(g2))
        return straight;
    const f32 t = std::fabs(v0.y / g2);
    if (!(t > 0.f) || !std::isfinite(t))
        return straight;
    return {Vec2d(dx / t, 0.f), t, g2 / std::fabs(gy)};
}

} // namespace

// --- reception -----------------------------------------------------------------------

void Bor_PlayerControllerComponent::processBounceStim(BounceStim* stim) {
    if (!stim)
        return;
    // 1. Refused: the stim's run-time value answers 1.
    const PlayerControllerState* current = getCurrentState();
    // Refused while dead, disabled, already bouncing to a layer, or held by a swing, hang or
    // climb; the bounce record stays untouched.
    if (isDead() || m_playerDisabled || current == &m_stateBounceToLayer || m_stance == Stance_Swing ||
        m_stance == Stance_Hang || m_stance == Stance_Climb) {
        stim->m_runValue = 1;
        return;
    }
    // 2. A stim whose value is set throws radially, from its position.
    Vec2d dir = stim->m_direction;
    if (stim->m_value != 0) {
        const Vec2d here = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
        const Vec2d d = here - stim->getPos();
        const f32 sq = d.x * d.x + d.y * d.y;
        // On the stim's very position there is no direction to throw in, and the division below
        // would be by zero.
        if (sq < 1e-10f * 1e-10f) {
            dir = Vec2d(0.f, 0.f);
        } else {
            const f32 len = std::sqrt(sq);
            dir = Vec2d(d.x / len, d.y / len);
        }
    }
    // 3, 4.
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    processBounce(0, dir, u32(stim->m_bounceType), mover ? mover->getSpeed() : Vec2d(0.f, 0.f), StringID());
    // Filled in only after processBounce, which resets the bounce record first. The position later
    // drives the start motion, the factor scales the launch and the sender is the tunnel to ask.
    if (!heroBounceZero(m_bounceDir)) {
        m_bounceStimPos = stim->getPos();
        m_bounceStimFactor = stim->m_forceFactor;
        m_bounceSender = stim->getSender();
    }
}

void Bor_PlayerControllerComponent::processBounce(u32 hurtLevel, const Vec2d& dir, u32 type, const Vec2d& speed,
                                                  const StringID& id) {
    if (type == 0)
        return;
    // The arguments may name the record's own fields: copy them first.
    const Vec2d d = dir;
    const Vec2d v = speed;
    const StringID material = id;
    // Saved before resetBounce starts the record afresh.
    m_blockedThisFrame = m_bounceEdgePolyline;
    resetBounce();
    // A hurting bounce is also noted as a received hit. It returns before the kind and the timers
    // are chosen, and it leaves a buffered jump alone.
    if (hurtLevel != 0) {
        const Vec3d pos = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
        m_receivedHitOrigin = Vec2d(pos.x, pos.y);
        m_receivedHitPos = pos;
        m_receivedHitType = 4;
        // The level is stored one lower while the damage keeps the full value: a hurt level of 2
        // gives level 1 and damage 2.
        m_receivedHitLevel = hurtLevel - 1;
        m_receivedHitDamage = hurtLevel;
        m_bounceHurtLevel = hurtLevel;
        m_bounceType = type;
        m_bounceDir = d;
        m_bounceId = material;
        m_bounceSpeed = v;
        return;
    }
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    m_bounceDir = d;
    m_bounceType = type;
    m_bounceId = material;
    m_bounceSpeed = v;
    const bool jumpBuffered = m_jumpBufferTimer != 0.f;
    m_bounceRepeatTimer = jumpBuffered && tpl ? tpl->m_bounceJumpBoostTime : 0.f;
    // Kind 3 is a bounce out of a released hit of punch type 1 and wins over a buffered jump; kind
    // 2 has a jump buffered, kind 1 has neither. The kind later selects the launch height.
    if (getCurrentState() == &m_stateHitRelease && m_currentPunchType == 1)
        m_bounceKind = 3;
    else
        m_bounceKind = jumpBuffered ? 2u : 1u;
    // The buffered press is used up by the bounce, so it cannot start a jump as well; jumpBuffered
    // was read before this.
    m_jumpBufferTimer = 0.f;
    // Only kind 1 waits; the other kinds get no delay.
    m_bounceWaitTimer = (m_bounceKind == 1 && tpl) ? tpl->m_bounceWaitTime : 0.f;
}

// --- the launch ------------------------------------------------------------------------

void Bor_PlayerControllerComponent::getCurrentBounceData(f32& height, f32& time) const {
    // Zeroed first, so an unknown type, or a kind outside 1 to 3 for a tabled type, yields no
    // height and thus no launch force.
    height = 0.f;
    time = 0.f;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    const u32 kind = m_bounceKind;
    const bool tabled = kind >= 1 && kind <= 3;
    switch (m_bounceType) {
    case 1:
        if (tabled) {
            const f32 h[] = {tpl->m_bounceType1Height1, tpl->m_bounceType1Height2, tpl->m_bounceType1Height3};
            const f32 t[] = {tpl->m_bounceType1Time1, tpl->m_bounceType1Time2, tpl->m_bounceType1Time3};
            height = h[kind - 1];
            time = t[kind - 1];
        }
        break;
    case 2:
        if (tabled) {
            const f32 h[] = {tpl->m_bounceType2Height1, tpl->m_bounceType2Height2, tpl->m_bounceType2Height3};
            const f32 t[] = {tpl->m_bounceType2Time1, tpl->m_bounceType2Time2, tpl->m_bounceType2Time3};
            height = h[kind - 1];
            time = t[kind - 1];
        }
        break;
    case 6:
        if (tabled) {
            const f32 h[] = {tpl->m_bounceType6Height1, tpl->m_bounceType6Height2, tpl->m_bounceType6Height3};
            const f32 t[] = {tpl->m_bounceType6Time1, tpl->m_bounceType6Time2, tpl->m_bounceType6Time3};
            height = h[kind - 1];
            time = t[kind - 1];
        }
        break;
    // This type has heights but no times, so the time stays 0 and steering is not blocked after
    // the launch.
    case 3:
        if (tabled) {
            const f32 h[] = {tpl->m_bounceType3Height1, tpl->m_bounceType3Height2, tpl->m_bounceType3Height3};
            height = h[kind - 1];
        }
        break;
    case 4:
        // Not tabled: every kind other than 3 gets the normal height.
        height = kind == 3 ? tpl->m_bounceType4HeightLarge : tpl->m_bounceType4Height;
        break;
    default:
        break;
    }
}

void Bor_PlayerControllerComponent::performBounce() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    m_lastBounceKind = m_bounceKind;
    if (m_bounceType == 5)
        performBounceWindTunnel();
    else
        performBounceJump();
    m_bounceHitDelayTimer = tpl ? tpl->m_bounceHitDelay : 0.f;
    // The factor and direction are cleared only after the launch, since both launch paths read the
    // direction and the jump also reads the factor.
    m_bounceStimFactor = 1.f;
    m_bounceDir = Vec2d(0.f, 0.f);
    resetStance(m_stance);
}

void Bor_PlayerControllerComponent::performBounceJump() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    const Vec2d gd = m_currentGravityDir;
    // 1. The side speed kept.
    Vec2d keep(0.f, 0.f);
    // Both types keep a share of the speed across gravity, but type 1 takes it from the mover now
    // and type 6 from the speed recorded when the bounce was received.
    if (m_bounceType == 1 || m_bounceType == 6) {
        const Vec2d s = heroBounceSide(gd);
        const Vec2d& from = m_bounceType == 1 ? mover->getSpeed() : m_bounceSpeed;
        keep = s * (heroBounceDot(from, s) * tpl->m_bounceKeepSideSpeed);
    } else if (m_bounceType == 3) {
        // Here the kept speed runs across the bounce direction instead of gravity and is capped
        // with its sign: -9 with a maximum of 6 gives -6.
        const Vec2d s = heroBounceSide(m_bounceDir);
        const f32 d = heroBounceDot(mover->getSpeed(), s);
        const f32 m = std::fabs(d) < tpl->m_bounceType3MaxSideSpeed ? std::fabs(d) : tpl->m_bounceType3MaxSideSpeed;
        keep = s * (m * (d >= 0.f ? 1.f : -1.f));
    }
    // 2.
    if (m_bounceId.isValid() && World::getGameMaterial(m_bounceId))
        startBounceOnLineFx(m_bounceId);
    // 3 to 5.
    mover->setSpeed(keep);
    f32 height = 0.f;
    f32 time = 0.f;
    getCurrentBounceData(height, time);
    const f32 g = std::sqrt(m_currentGravity.x * m_currentGravity.x + m_currentGravity.y * m_currentGravity.y);
    // The speed that reaches a height h is the square root of 2gh: gravity 10 and height 5 give
    // 10. A negative height gives no launch instead of an invalid root.
    const f32 product = 2.f * g * height;
    const f32 v = product > 0.f ? std::sqrt(product) : 0.f;
    const f32 frameTime = Singletons::m_this.getFrameTime();
    // The launch is applied as a force, so the speed is divided by the frame time: 10 at 0.02
    // becomes 500. A zero frame time gives no force.
    const f32 scale = frameTime > 0.f ? v / frameTime : 0.f;
    // 6. A type-2 bounce turns the hero to face its side direction.
    if (m_bounceType == 2 && m_actor) {
        const f32 d = heroBounceDot(m_bounceDir, heroBounceSide(gd));
        const bool flipped = m_actor->isFlipped();
        // Turns only when the facing disagrees with the side direction; a bounce with almost no
        // side part leaves the hero as he faces.
        if (std::fabs(d) > 0.00001f && ((d > 0.f && flipped) || (d <= 0.f && !flipped)))
            startUTurn(2);
    }
    // 7 to 9.
    mover->setForce(mover->getForce() + m_bounceDir * (scale * m_bounceStimFactor));
    if (AnimatedComponent* anim = getAnimComponent())
        anim->resetTree();
    // Mode 0 with a running timer is the total block that UpdatePhysicAir tests, so side input
    // adds no force for this long.
    m_airControlTimer = time;
    m_airControlTime = time;
    m_airControlMode = 0;
    m_airControlBlend = 0.f;
    m_airControlValue = 0;
    // 10. The start motion towards the stim, never for a hurting bounce.
    if (m_bounceHurtLevel == 0 && !heroBounceZero(m_bounceStimPos) && m_actor) {
        m_bounceMoveOffset = m_bounceStimPos - m_actor->get2DPos();
        m_bounceMoveDuration = tpl->m_bounceStartMotionTime;
    }
    // 11. The cameras are told.
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the game's hook object makes the camera director");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        if (m_actor)
            cameras->setSubjectJustBounceJumped(m_actor->getRef());
}

void Bor_PlayerControllerComponent::performBounceWindTunnel() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    Actor* tunnel = AIUtils::getActor(m_bounceSender);
    if (!tunnel || !tpl || !mover || !m_actor)
        return;
    // 1, 2.
    Bor_EventQueryWindTunnelInfo query;
    query.setSender(m_actor->getRef());
    query.m_first = Vec2d(0.f, 0.f);
    query.m_second = Vec2d(0.f, 0.f);
    // Preset so that a tunnel which leaves the field alone matches neither 0 nor 1 and gets
    // m_windTunnelSpeed2.
    query.m_tunnel = -1;
    tunnel->onEvent(&query);
    const f32 s = query.m_tunnel == 0 ? tpl->m_windTunnelSpeed0
                                      : (query.m_tunnel == 1 ? tpl->m_windTunnelSpeed1 : tpl->m_windTunnelSpeed2);
    const Vec2d v0 = m_bounceDir * s;
    // 3.
    const Vec2d a = query.m_first;
    const Vec2d b = query.m_second;
    const Vec2d ab = b - a;
    const f32 length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    const Vec2d here = m_actor->get2DPos();
    // Projects the hero onto the tunnel's axis: with a at (0, 0), direction (0, 1) and the hero at
    // (1, 3), d is 3 and q is (0, 3).
    const f32 d = heroBounceDot(m_bounceDir, here - a);
    const Vec2d q = a + m_bounceDir * d;
    HeroTunnelFlight flight = {v0, 0.f, -1.f};
    // Past the tunnel's end there is no exit left to aim for, so the straight launch set above
    // stands.
    if (d < length) {
        // 5 to 7.
        flight = heroTunnelFlight(q, b, v0, m_currentGravity.y);
        if (flight.m_time > 0.f) {
            // A negative multiplier means keep the present gravity, while 0 is a real value that
            // turns it off for a level flight.
            if (flight.m_gravityMultiplier >= 0.f)
                mover->setGravityMultiplier(flight.m_gravityMultiplier);
            m_bounceEndSpeed = v0;
            m_bounceMoveDuration = flight.m_time;
            // The sideways way onto the axis, spread over the whole flight: the computed speed
            // only meets the exit when starting from q, not from the hero's own position.
            m_bounceMoveOffset = q - here;
            // A hero already on the axis starts with the full duration elapsed, so no motion is
            // left to play.
            m_bounceMoveTime = heroBounceZero(m_bounceMoveOffset) ? flight.m_time : 0.f;
            // The computed speed may exceed the mover's usual maximum, and a clamped launch would
            // miss the exit.
            mover->disableMaxSpeed();
        }
    }
    // 8.
    mover->setSpeed(flight.m_speed);
    // Steering is blocked for the whole flight, since a side push would carry the hero off the
    // computed path; a straight launch has time 0 and no block.
    m_airControlTimer = flight.m_time;
    m_airControlTime = flight.m_time;
    m_airControlMode = 0;
    m_airControlBlend = 0.f;
    m_airControlValue = 0;
}

// --- take-overs ----------------------------------------------------------------------------

void Bor_PlayerControllerComponent::processBounceToLayer(Bor_EventBounceToLayer* event) {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // A sequence index of 0 or more means that a bounce to a layer is already playing, and a
    // second one is refused.
    if (isDead() || m_playerDisabled || (game && game->isPlayingSeq(&game->m_seqBounceToLayer) >= 0)) {
        // Refused: the event's answer stays clear of handled.
        event->m_handled = 0;
        return;
    }
    // The event carries no hurt level: a bounce to a layer does not hurt.
    const u32 hurt = 0;
    event->m_handled = 1;
    // Only stores the target and raises the pending flag; the state is not changed here.
    m_stateBounceToLayer.setData(event->m_target, event->m_offset, hurt);
    m_pendingBounceToLayer = 1;
}

void Bor_PlayerControllerComponent::processJumpToPos(Bor_EventJumpToPos* event) {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (isDead() || m_playerDisabled || (game && game->isPlayingSeq(&game->m_seqBounceToLayer) >= 0))
        return;
    // Copied because processPendingJumpToPos reads it later, apart from this event call; a newer
    // request replaces one still pending.
    m_pendingJumpToPos = *event;
    m_pendingJumpToPosSet = 1;
}

void Bor_PlayerControllerComponent::processPendingJumpToPos() {
    // Cleared before anything else, so the request is used once whichever way this method returns.
    m_pendingJumpToPosSet = 0;
    const Bor_EventJumpToPos& jump = m_pendingJumpToPos;
    const PlayerControllerState* current = getCurrentState();
    // 1. A stop request ends a running jump to a position.
    if (jump.m_flag != 0) {
        if (current == &m_stateJumpToPos)
            changeState(&m_stateFalling);
        return;
    }
    // 2. The target: a point, else a polyline's point, else an object.
    if (!heroBounceZero(jump.m_targetPos))
        m_stateJumpToPos.setTargetPos(jump.m_targetPos);
    else if (AIUtils::getPolyLine(jump.m_target))
        m_stateJumpToPos.setTargetPoly(jump.m_target, jump.m_mode, jump.m_duration);
    else
        m_stateJumpToPos.setTargetObj(jump.m_target);
    // Changes state only from a jump, a fall or the glide. In any other state the target is still
    // set, but this request starts no move.
    if (current == &m_stateJump || current == &m_stateFalling || current == &m_stateHelicopter)
        changeState(&m_stateJumpToPos);
}

} // namespace ZOK
