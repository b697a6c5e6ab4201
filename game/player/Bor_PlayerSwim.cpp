// The hero in water: entering and leaving a swim area (a closed polyline
// registered as a region of the swim type), the water friction and the
// plunge brake, where the hero is in the area, the two swim models (free
// diving with the dive power-up, floating along the surface without it), the
// surface spring, pushing along walls, the swim force with its ramp, turn
// smoothing and u-turns, the body's angle and bend, the upside-down rule,
// the dolphin and sprint jumps out, climbing out on ground, and the timing
// of a piranha crossing.
#include <cmath>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/events/FluidEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

constexpr f32 SwimPi = 3.14159265f;
constexpr f32 SwimTwoPi = 6.28318531f;
// The same 135 degrees is the limit in two places: swimSetSwimForce compares the wanted direction
// with the speed, and UpdatePhysicSwimRotation compares the target heading with the body's
// heading.
constexpr f32 SwimUTurnAngle = 2.3562f; // 3 pi / 4

// acos of the direction's x (clamped), negative unless the direction points up.
f32 swimSignedAngle(const Vec2d& d) {
    // The clamp keeps a unit vector rounded slightly past 1 from turning acos into a value that is
    // not a number. Up (0, 1) gives pi/2, down (0, -1) gives -pi/2, and straight left (-1, 0)
    // gives -pi, because y is not above 0.
    const f32 a = d.x > 1.f ? 0.f : (d.x < -1.f ? SwimPi : std::acos(d.x));
    return d.y > 0.f ? a : -a;
}

// Into [-pi, pi]; a value that is not a number stays 0.
f32 swimWrap(f32 a) {
    // This test must come before the loops: taking 2 pi from infinity leaves infinity, so the loop
    // would never end.
    if (!std::isfinite(a))
        return 0.f;
    // The comparison is strict, so pi and -pi both stay as they are although they mean the same
    // direction. An angle of 4.0 becomes 4.0 - 6.283 = -2.283.
    while (a > SwimPi)
        a -= SwimTwoPi;
    while (a < -SwimPi)
        a += SwimTwoPi;
    return a;
}

// Turns v counterclockwise for a positive angle and keeps its length.
Vec2d swimTurned(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The per-axis factor of the swim force: the force fades as the speed
// reaches the wanted speed in the same direction (zero counts as positive);
// no wanted speed on an axis has factor 1 (its force is 0 anyway).
f32 swimAxisFactor(f32 wanted, f32 speed) {
    if (wanted == 0.f)
        return 1.f;
    // Moving against the wish gets the full force, so reversing is not weakened by the old speed.
    if ((wanted >= 0.f) != (speed >= 0.f))
        return 1.f;
    // With 4 wanted, a speed of 3 leaves a factor of 0.25 and a speed of 5 is clamped to 0. The
    // factor cannot go negative, so the swim force does not brake a hero who is too fast; that is
    // left to friction.
    return clampf(1.f - speed / wanted, 0.f, 1.f);
}

// An edge's direction turned to run along the side axis (left to right
// under normal gravity), whichever way the area's outline runs: the water
// regions' outlines run with the water on their left, so that their
// surfaces run right to left.
Vec2d swimAlongSide(const Vec2d& dir, const Vec2d& g) {
    // With gravity (0, -1) the side axis is (1, 0), so an edge running (-1, 0) comes back as (1,
    // 0). A vertical edge has a dot product of 0 and keeps its own direction.
    const Vec2d side(-g.y, g.x);
    return dir.dot(side) < 0.f ? dir * -1.f : dir;
}

u32 swimMainPlayerIndex() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 index = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    // Without a game manager or a main player, index 0 stands in, so the comparisons with
    // getPlayerIndex still have a player to match.
    return index == 0xFFFFFFFFu ? 0u : index;
}

bool swimHasOwner(const PolyLine* polyline) {
    return polyline && (polyline->getOwnerActor() || polyline->getOwnerFrise());
}

// Another swim area (not except) contains the point.
bool swimOtherAreaAt(const Vec2d& point, f32 depth, const PolyLine* except) {
    // Without a manager or a region list for this depth the answer is false, which the callers
    // read as open air above the point.
    const RegionsManager* regions = RegionsManager::instance();
    const RegionsManager::RegionList* list = regions ? regions->getRegions(DepthRange(depth)) : nullptr;
    if (!list)
        return false;
    for (const RegionsManager::RegionData& region : *list) {
        if (region.m_regionType != Bor_PlayerControllerComponent::swimRegionType())
            continue;
        PolyLine* other = AIUtils::getPolyLine(region.m_object);
        // The excluded area is compared by pointer, so except must be the resolved polyline of the
        // area the hero is in. A region whose object no longer resolves is passed over.
        if (other && other != except && other->isPointInside(point))
            return true;
    }
    return false;
}

} // namespace

const StringID& Bor_PlayerControllerComponent::swimRegionType() {
    static const StringID id(Bor_PlayerInputIds::SwimRegionType);
    return id;
}

const StringID& Bor_PlayerControllerComponent::divePowerUp() {
    static const StringID id = Bor_PowerUpManager::Swim;
    return id;
}

// --- entering and leaving ---------------------------------------------------------------

bool Bor_PlayerControllerComponent::trySwim(int checkRising) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // A negative dot product means the hero moves against gravity: gravity (0, -1) with speed (0,
    // 3) gives -3, and he is not taken into the water. Without a mover this test is skipped.
    if (checkRising && mover && m_currentGravityDir.dot(mover->getSpeed()) < 0.f)
        return false;
    // The first swim region whose polyline still resolves wins. Entering goes through
    // setSwimingPolyline, so the state change, the friction and the events come with it.
    for (const PolylineRegion& region : m_polylineRegions) {
        if (region.m_region != swimRegionType())
            continue;
        if (const PolyLine* polyline = AIUtils::getPolyLine(region.m_polyline)) {
            setSwimingPolyline(polyline);
            return true;
        }
    }
    return false;
}

void Bor_PlayerControllerComponent::leaveSwimArea() {
    // The area is resolved first because the event and the piranha check need it, and the
    // reference is cleared further down.
    PolyLine* old = AIUtils::getPolyLine(m_swimPolyline);
    if (old && m_actor) {
        const StickToPolylinePhysComponent* mover = getCharacterPhys();
        EventSwiming left;
        left.setSender(m_actor->getRef());
        left.setActor(m_actor->getRef());
        left.setInWater(0);
        if (mover) {
            // The speed sent includes what the force gathered so far would add over this frame,
            // not just the mover's current speed.
            left.setVector(mover->getSpeed() + mover->getForce() * Singletons::m_this.getFrameTime());
            left.setValue2(mover->getThirdMultiplier());
            left.setValue3(mover->getWeight());
        }
        left.setValue1(0.f);
        sendToPolylineOwner(old, &left);
    }
    if (old && getPlayerIndex() == swimMainPlayerIndex())
        checkAchievementPiranha(old, nullptr);
    m_swimPolyline = ObjectRef();
    // 0xFFFFFFFF is at or above any edge count, so the range tests in UpdatePhysicSwim,
    // swimingUpdatePolylines and trySwimSprintJump refuse these indices until a new query fills
    // them.
    m_swimClosestEdge = m_swimSurfaceEdge = 0xFFFFFFFFu;
    m_swimInside = m_swimOnSurface = m_swimSurfaceOpen = false;
}

void Bor_PlayerControllerComponent::setSwimingPolyline(const PolyLine* polyline) {
    // A null polyline means out of the water: the area is told and forgotten, then the stance goes
    // back to standing. The hero's state is not changed here.
    if (!polyline) {
        leaveSwimArea();
        setStance(Stance_Stand);
        return;
    }
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    PolyLine* old = AIUtils::getPolyLine(m_swimPolyline);
    // 1. The area left.
    const Vec2d speed =
        mover ? mover->getSpeed() + mover->getForce() * Singletons::m_this.getFrameTime() : Vec2d(0.f, 0.f);
    // There is no test for old and new being the same, so passing the current area again sends it
    // a leaving event and then an entering one.
    if (old && m_actor) {
        EventSwiming left;
        left.setSender(m_actor->getRef());
        left.setActor(m_actor->getRef());
        left.setInWater(0);
        left.setVector(speed);
        left.setValue1(0.f);
        if (mover) {
            left.setValue2(mover->getThirdMultiplier());
            left.setValue3(mover->getWeight());
        }
        sendToPolylineOwner(old, &left);
    }
    // 2. The area entered and its water friction.
    PolyLine* entered = const_cast<PolyLine*>(polyline);
    m_swimPolyline = entered->getRef();
    // The friction comes from the material of the first edge alone and holds for the whole area.
    // With no edges or no material, the friction of the area before stays in force.
    if (AIUtils::getEdgeCount(entered) != 0)
        if (const GameMaterial_Template* material = World::getGameMaterial(entered->getEdgeAt(0).getGameMaterial()))
            m_swimFriction = material->getSwimResistance();
    // A hero who is receiving a hit keeps that state when he falls into water; changing it here
    // would cut the hit short.
    if (m_stance != Stance_Swim && getCurrentState() != &m_stateHitReceive)
        changeState(&m_stateSwimIdle);
    if (m_actor) {
        EventSwiming in;
        in.setSender(m_actor->getRef());
        in.setActor(m_actor->getRef());
        in.setInWater(1);
        in.setVector(speed);
        // Value 1 carries the hero's radius on entering and 0 on leaving.
        in.setValue1(m_actor->getRadius());
        if (mover) {
            in.setValue2(mover->getThirdMultiplier());
            in.setValue3(mover->getWeight());
        }
        sendToPolylineOwner(entered, &in);
    }
    // Both areas go in one call: the crossing of the old one is settled before the watch on the
    // new one starts.
    if (getPlayerIndex() == swimMainPlayerIndex())
        checkAchievementPiranha(old, entered);
}

// --- friction and the swim data ------------------------------------------------------------

void Bor_PlayerControllerComponent::swimingUpdateAirFriction() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    // 1. Faster swimmers meet more friction, up to the multiplier at the
    // top of the speed range (at once past the minimum when the range is
    // empty).
    f32 friction = m_swimFriction;
    const Vec2d& speed = mover->getSpeed();
    const f32 s = speed.norm();
    const f32 lo = tpl->m_swimFrictionSpeedMin, hi = tpl->m_swimFrictionSpeedMax;
    // With a range of 2 to 6 and a top multiplier of 3, a speed of 4 gives t = 0.5 and doubles the
    // friction. The test hi > lo also keeps the division from having a zero divisor.
    if (s > lo) {
        const f32 t = hi > lo ? (clampf(s, lo, hi) - lo) / (hi - lo) : 1.f;
        friction *= 1.f + t * (tpl->m_swimFrictionMultiplierMax - 1.f);
    }
    // 2. The plunge's brake, against the fall, in world axes.
    if (m_swimPlungeBrake) {
        // The brake ends for good once its time has run out or the hero has stopped falling. From
        // there on speed.y is negative, so the force below points up.
        if (m_swimTime > tpl->m_swimPlungeBrakeTime || speed.y >= 0.f) {
            m_swimPlungeBrake = false;
        } else {
            const f32 k = m_swimPlungeDiving ? tpl->m_swimPlungeBrakeFactorDiving : tpl->m_swimPlungeBrakeFactor;
            // Added to the force already gathered. A fall of -10 with a factor of 2 gives 20
            // upward, and the brake weakens as the fall slows.
            mover->setForce(mover->getForce() + Vec2d(0.f, -speed.y * k));
        }
    }
    // 3.
    mover->setAirFrictionMultiplier(friction);
}

void Bor_PlayerControllerComponent::swimingUpdatePolylines(PolyLine* polyline, f32) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !m_actor)
        return;
    // The friction is updated before the area is queried, so it still belongs to m_swimPolyline as
    // it was at the start of the call.
    swimingUpdateAirFriction();
    // The query takes the way up (away from gravity).
    const Vec2d up(-m_currentGravityDir.x, -m_currentGravityDir.y);
    // The query writes straight into the members, so a second call replaces the edges, positions
    // and flags of the first one completely. Later steps of the frame read these members, not a
    // result passed along.
    auto query = [&](const PolyLine* water) {
        int onSurface = 0, inside = 0;
        AIUtils::getSwimingPolylineData(water, m_actor->getPos(), up, tpl->m_swimSurfaceRange, m_swimSurfaceEdge,
                                        m_swimSurfaceEdgePos, onSurface, m_swimClosestEdge, m_swimClosestEdgePos,
                                        inside);
        m_swimOnSurface = onSurface != 0;
        m_swimInside = inside != 0;
    };
    // 2, 3. Out of this area: into the first other swim region the hero is in.
    query(polyline);
    const PolyLine* used = polyline;
    // The area is switched here without setSwimingPolyline: no events are sent and m_swimFriction
    // keeps its value. The loop stops at the first swim region that resolves, whatever its query
    // then says about the hero being inside.
    if (!m_swimInside) {
        for (const PolylineRegion& region : m_polylineRegions) {
            if (region.m_region != swimRegionType())
                continue;
            if (PolyLine* other = AIUtils::getPolyLine(region.m_polyline)) {
                m_swimPolyline = other->getRef();
                used = other;
                query(other);
                break;
            }
        }
    }
    // 4. Open air above the surface (looked at near it only).
    m_swimSurfaceOpen = false;
    if (used && m_swimSurfaceEdge < AIUtils::getEdgeCount(used)) {
        const PolyLineEdge& surface = used->getEdgeAt(m_swimSurfaceEdge);
        // The edge position is a fraction of the edge's full vector: 0.5 is the middle of the
        // edge.
        const Vec2d point = surface.getPos() + surface.getVector() * m_swimSurfaceEdgePos;
        const f32 range = tpl->m_swimOpenSurfaceDistance;
        if ((m_actor->get2DPos() - point).sqrnorm() <= range * range)
            m_swimSurfaceOpen = !swimOtherAreaAt(point + Vec2d(0.f, 1.f), m_actor->getDepth(), used);
    }
}

// --- the frame --------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdatePhysicSwim(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    // 1.
    PolyLine* polyline = AIUtils::getPolyLine(m_swimPolyline);
    const u32 count = polyline ? AIUtils::getEdgeCount(polyline) : 0;
    // The indices come from swimingUpdatePolylines, so that has to run first. If the area is gone
    // or an index does not fit its edge count, the frame adds no swim force.
    if (!polyline || m_swimSurfaceEdge >= count || m_swimClosestEdge >= count)
        return;
    const PolyLineEdge& surface = polyline->getEdgeAt(m_swimSurfaceEdge);
    const PolyLineEdge& closest = polyline->getEdgeAt(m_swimClosestEdge);
    // 2. This frame's forces start from nothing.
    m_swimSurfaceForce = Vec2d(0.f, 0.f);
    // Both forces must be cleared because a frame may set only one of them or neither, and
    // swimApplyForces would otherwise apply last frame's values again.
    m_frameAppliedForce = Vec2d(0.f, 0.f);
    setPathBlocked(0);
    // 3. Slightly out: back at the nearest free place by the area's edge;
    // further out: out of the water.
    if (!m_swimInside) {
        const Vec2d point = closest.getPos() + closest.getVector() * m_swimClosestEdgePos;
        // The comparison is on squared lengths, so 0.25 means half a unit from the closest point
        // of the outline.
        if ((m_actor->get2DPos() - point).sqrnorm() > 0.25f) {
            // The area and its edge indices are now cleared, so nothing below may run.
            setSwimingPolyline(nullptr);
            return;
        }
        Vec2d free;
        AIUtils::findFreeCollisionPosition(free, point, mover->getRadius(), m_actor->getDepth(), 1);
        m_actor->updateComponentPosAngle(Vec3d(free.x, free.y, m_actor->getDepth()), m_actor->getAngle(), this);
    }
    // 4, 5.
    int flip = 0;
    // The model is chosen anew each frame, so gaining or losing the power-up in the water takes
    // effect on the next update.
    const bool dive = isPowerUpEnabled(divePowerUp());
    if (dive)
        swimUpdateDive(dt, surface, flip);
    else
        swimUpdateFloat(dt, surface, flip);
    // The two models only fill m_frameAppliedForce and m_swimSurfaceForce; the mover receives them
    // here. The rotation comes after because it needs the target angle and the flip request the
    // model has set.
    swimApplyForces(dt, dive ? 0 : 1);
    UpdatePhysicSwimRotation(dt, flip);
    // 6, 7.
    m_swimTime += dt;
    // The idle time stops growing just after it passes the delay, which is enough for the test in
    // resetSwimTargetRotation. Any move input starts it again from 0.
    if (!isNullVector(m_moveInput))
        m_swimIdleTime = 0.f;
    else if (m_swimIdleTime <= tpl->m_swimIdleFlipDelay)
        m_swimIdleTime += dt;
}

void Bor_PlayerControllerComponent::swimApplySurfaceSpring(const PolyLineEdge& surfaceEdge) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    const Vec2d& g = m_currentGravityDir;
    const Vec2d point = surfaceEdge.getPos() + surfaceEdge.getVector() * m_swimSurfaceEdgePos;
    // The hero is held 0.1 units below the surface along gravity. The damping acts on the speed
    // along gravity only, so the spring does not slow his way sideways.
    const Vec2d target = point + g * 0.1f;
    const Vec2d spring = (target - m_actor->get2DPos()) * tpl->m_swimSurfaceStiffness -
                         g * (g.dot(mover->getSpeed()) * tpl->m_swimSurfaceDamping);
    // The extra push has the strength of the water friction and points the same way as the spring
    // along gravity. With gravity (0, -1), a hero at rest below the target has an upward spring,
    // sigma is -1, and the push is upward too.
    const f32 sigma = unitOrZero(spring).dot(g) > 0.f ? 1.f : -1.f;
    m_swimSurfaceForce = spring + g * (m_swimFriction * sigma);
}

void Bor_PlayerControllerComponent::swimUpdateDive(f32 dt, const PolyLineEdge& surfaceEdge, int& flipSide) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover || !m_actor)
        return;
    const Vec2d look = AIUtils::getLookDir(m_actor);
    const MoveData& analog = m_analogMoveData;
    // d is the direction to swim and turn to, m the move whose length sets the strength. They are
    // kept apart because a hero may turn without being allowed to move.
    Vec2d d(0.f, 0.f), m(0.f, 0.f);
    // 1, 2.
    if (m_swimOnSurface) {
        const u32 dir = analog.m_moveDir;
        if (dir == MoveDir_Left || dir == MoveDir_Right) {
            // On the surface the stick's own angle is dropped: the hero follows the edge, and only
            // the strength of the stick is kept.
            d = swimAlongSide(surfaceEdge.getDirection(), m_currentGravityDir) * (dir == MoveDir_Left ? -1.f : 1.f);
            m = d * analog.m_rawVector.norm();
            swimApplySurfaceSpring(surfaceEdge);
        } else if (dir == MoveDir_Down) {
            // No spring here, since it would pull the hero back up and he could not dive.
            d = analog.m_rawDirection;
            m = analog.m_rawVector;
        } else {
            swimApplySurfaceSpring(surfaceEdge);
            // A running boost with no direction given drives the hero the way he looks.
            // m_moveInput is set as well, so the frame does not count as idle.
            if (m_swimBoostTimer != 0.f) {
                d = m = look;
                m_moveInput = look;
            }
        }
    } else {
        d = analog.m_rawDirection;
        m = analog.m_rawVector;
        if (isNullVector(d) && m_swimBoostTimer != 0.f) {
            d = m = look;
            m_moveInput = look;
        }
    }
    // 3 to 5.
    if (!swimCanMove())
        m = Vec2d(0.f, 0.f);
    // A head-on push clears both vectors. A push at an angle rewrites d alone, so the strength
    // taken from m below stays the same.
    if (!isNullVector(m) && !isNullVector(d))
        swimProcessPush(d, m);
    // d is passed by reference and may come back smoothed, so the body turns to the direction the
    // force really takes.
    swimSetSwimForce(dt, d, m.norm(), 0);
    // 6.
    if (!isNullVector(d)) {
        setSwimTargetRotation(swimSignedAngle(d));
        return;
    }
    // The test only answers; no jump starts here. When it holds, the target rotation is left as it
    // is.
    if (trySwimSprintJump())
        return;
    // After a head-on push the target rotation already points at the wall, and returning here
    // keeps it.
    if ((m_moveFlags & MoveFlag_PathBlocked) || !swimCanMove())
        return;
    const Vec2d& speed = mover->getSpeed();
    // A hero without input who is knocked, blown or swept along at more than 1 unit of speed
    // points along his movement; otherwise he settles level.
    const bool carried = getCurrentState() == &m_stateHitRelease || m_windForces.size() != 0 || m_regionCurrentPolyline;
    if (speed.sqrnorm() > 1.f && carried)
        setSwimTargetRotation(swimSignedAngle(unitOrZero(speed)));
    else
        resetSwimTargetRotation(flipSide);
    m_moveInput = Vec2d(0.f, 0.f);
}

void Bor_PlayerControllerComponent::swimUpdateFloat(f32 dt, const PolyLineEdge& surfaceEdge, int& flipSide) {
    if (!m_actor)
        return;
    // 1.
    swimApplySurfaceSpring(surfaceEdge);
    // 2, 3.
    const u32 dir = m_moveData.m_moveDir;
    if (dir == MoveDir_Left || dir == MoveDir_Right || m_swimBoostTimer != 0.f) {
        const Vec2d& g = m_currentGravityDir;
        const Vec2d along = swimAlongSide(surfaceEdge.getDirection(), g);
        // At the surface, or just out of the water, the hero follows the slope of the edge. Deeper
        // down he moves along the side axis, and the spring brings him up.
        Vec2d v = (m_swimOnSurface || !m_swimInside) ? along : Vec2d(-g.y, g.x);
        f32 a = swimSignedAngle(along);
        // Without left or right this branch runs because of the boost, and the facing decides the
        // way.
        if (dir == MoveDir_Left || (dir != MoveDir_Right && m_actor->isFlipped())) {
            v = v * -1.f;
            a += SwimPi;
        }
        m_moveInput = v;
        // Turning goes on in states that may not swim. The body's angle comes from the edge, so
        // the smoothing of v does not change it.
        if (swimCanMove())
            swimSetSwimForce(dt, v, m_moveData.m_appliedVector.norm(), 1);
        setSwimTargetRotation(a);
    } else {
        resetSwimTargetRotation(flipSide);
        m_moveInput.x = 0.f;
    }
    // 4.
    m_moveInput.y = 0.f;
}

bool Bor_PlayerControllerComponent::swimCanMove() const {
    const PlayerControllerState* state = getCurrentState();
    // Swimming force is allowed in the swim idle state and in any state derived from the hit base;
    // without a state the answer is no.
    return state && (state == &m_stateSwimIdle || state->IsClassCRC(StateHitBase::GetClassCRCStatic()));
}

void Bor_PlayerControllerComponent::swimProcessPush(Vec2d& direction, Vec2d& move) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    for (const SCollidableContact& contact : mover->getContacts()) {
        const Vec2d& n = contact.m_normal;
        // The normal is read as pointing from the hero into the obstacle: a positive dot product
        // means he pushes against it, and zero or less means he moves along or away.
        const f32 d = direction.dot(n);
        if (d >= tpl->m_swimPushThreshold) {
            // Head on: stopped.
            setPathBlocked(1);
            setSwimTargetRotation(swimSignedAngle(direction));
            // The speed is cleared too, or the hero would keep pressing into the wall with what he
            // had left.
            mover->setSpeed(Vec2d(0.f, 0.f));
            direction = move = Vec2d(0.f, 0.f);
            return;
        }
        if (d > 0.f) {
            // At an angle: along the surface, or along the wall.
            if (m_swimOnSurface)
                direction = Vec2d(n.x > 0.f ? 1.f : -1.f, 0.f);
            else
                direction = (direction.x * n.y - direction.y * n.x) < 0.f ? Vec2d(-n.y, n.x) : Vec2d(n.y, -n.x);
            return;
        }
    }
}

void Bor_PlayerControllerComponent::swimSetSwimForce(f32, Vec2d& direction, f32 intensity, int) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return;
    const bool sprinting = (m_moveFlags & MoveFlag_Sprinting) != 0;
    // 1, 2. The wanted speed, ramped up.
    const f32 top = tpl->m_swimMaxSpeed * (sprinting ? tpl->m_swimSprintSpeedMultiplier : 1.f);
    Vec2d wanted(0.f, 0.f);
    if (intensity != 0.f && !isNullVector(direction)) {
        wanted = direction * (intensity * top);
        const f32 ramp = m_stance == Stance_Swim ? tpl->m_swimMoveRampTime : tpl->m_moveRampTime;
        // A timer of 0.1 on a ramp of 0.4 gives a quarter of the wanted speed. Since the timer
        // must be below the ramp, a ramp of 0 skips the division.
        if (m_moveRampTimer < ramp)
            wanted = wanted * (m_moveRampTimer / ramp);
    }
    const Vec2d& speed = mover->getSpeed();
    // 3, 4. Turn smoothing, or a swim u-turn past 135 degrees.
    const bool hitRelease = getCurrentState() == &m_stateHitRelease;
    const bool smooth = hitRelease || sprinting || m_swimBoostTimer != 0.f || m_hitBufferTimer > m_dashHitTimer ||
                        m_timeSinceDashHit < tpl->m_swimPunchRecoverTime;
    if (smooth) {
        const Vec2d look = AIUtils::getLookDir(m_actor);
        // With nothing wanted the look direction takes its place, and so it does for a speed of at
        // most 0.5 on both axes, whose direction would be too unsteady to turn from.
        const Vec2d w = isNullVector(wanted) ? look : unitOrZero(wanted);
        const Vec2d u = (std::fabs(speed.x) <= 0.5f && std::fabs(speed.y) <= 0.5f) ? look : unitOrZero(speed);
        const f32 theta = acosClamped(w.dot(u));
        if (theta >= SwimUTurnAngle && !hitRelease && m_hitBufferTimer > m_dashHitTimer) {
            // A u-turn under way, or just done, is not started again. In this branch the wanted
            // speed stays unsmoothed.
            if (!m_uTurning && !m_uTurnDone) {
                m_swimSideFlipped = false;
                startUTurn(3);
            }
        } else {
            // The turn is a share of the angle left, taken once per call whatever the frame time.
            // For u = (1, 0) and w = (0, 1) the cross product is -1, so the turn is positive and
            // leads counterclockwise towards w.
            const f32 turn = theta * tpl->m_swimTurnRate;
            const f32 cross = w.x * u.y - w.y * u.x;
            const Vec2d turned = swimTurned(u, cross < 0.f ? turn : -turn);
            // With no wanted speed the length is 0: there is no force, yet direction is still
            // rewritten, and the caller sees a direction where it may have passed none.
            const f32 length = wanted.norm();
            direction = turned;
            wanted = turned * length;
        }
    }
    // 5. Per axis, fading as the speed reaches the wanted one.
    const f32 fx = swimAxisFactor(wanted.x, speed.x);
    const f32 fy = swimAxisFactor(wanted.y, speed.y);
    m_frameAppliedForce = Vec2d(wanted.x * fx, wanted.y * fy) * tpl->m_swimForceFactor;
}

void Bor_PlayerControllerComponent::swimApplyForces(f32, int) {
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!mover)
        return;
    Vec2d force = m_frameAppliedForce;
    const bool spring = !isNullVector(m_swimSurfaceForce);
    if (spring && !m_swimOnSurface) {
        // The spring holds the hero's height: the swim force keeps only its
        // side part.
        const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
        // With gravity (0, -1) a swim force of (3, 4) becomes (3, 0). On the surface this step is
        // skipped and the full swim force is added to the spring.
        force = side * force.dot(side);
    }
    force += spring ? m_swimSurfaceForce : Vec2d(0.f, 0.f);
    // Added to what the mover already holds, so the plunge brake set earlier in the frame is kept.
    mover->setForce(mover->getForce() + force);
}

// --- the body -------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdatePhysicSwimRotation(f32 dt, int flipSide) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !m_actor)
        return;
    f32 angle = 0.f;
    if (flipSide) {
        // 1. Flipped over and righted at once.
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        // After the flip the target is taken as the actor's own angle, with no spring. Easing into
        // it would show the hero swinging through half a turn.
        angle = m_swimTargetRotation;
        m_swimSideFlipped = true;
    } else {
        // 2. The facing, with a u-turn whose flip is still to come.
        bool right = !m_actor->isFlipped();
        // Until the u-turn has done its flip, the hero is treated as already facing the new way.
        if (m_uTurning && !m_uTurnDone)
            right = !right;
        // The heading of the body: a hero facing left at angle 0 has heading pi. The half turn is
        // taken off again before the angle goes back to the actor.
        const f32 working = m_actor->getAngle() + (right ? 0.f : SwimPi);
        // 3. The turn left to make, and the bend it gives.
        const f32 delta = swimWrap(m_swimTargetRotation - working);
        f32 curve = delta;
        const PlayerControllerState* state = getCurrentState();
        const bool swimOrHit =
            state && (state == &m_stateSwimIdle || state->IsClassCRC(StateHitBase::GetClassCRCStatic()));
        // The u-turn has its own look, so the body is not bent on top of it; the rotation spring
        // below still runs.
        if (m_uTurning) {
            curve = 0.f;
        } else if (swimOrHit && std::fabs(delta) >= SwimUTurnAngle && state != &m_stateHitRelease) {
            m_swimSideFlipped = false;
            startUTurn(3);
            m_swimCurveSpeed = 0.f;
            // 0.5 is the straight body, so the u-turn starts without a leftover bend.
            m_swimCurve = m_swimCurveTarget = 0.5f;
        } else if (isNullVector(m_moveInput)) {
            curve = 0.f;
        }
        // 4, 5.
        UpdatePhysicSwimingCurve(dt, curve);
        // A damped spring: stiffness pulls towards the target and damping slows the turn. The
        // speed is updated first and the angle then moves with the new speed.
        m_swimRotationSpeed +=
            (delta * tpl->m_swimRotationStiffness - m_swimRotationSpeed * tpl->m_swimRotationDamping) * dt;
        angle = swimWrap(working + m_swimRotationSpeed * dt);
        if (!right)
            angle = swimWrap(angle - SwimPi);
    }
    // 6.
    m_actor->updateComponentPosAngle(m_actor->getPos(), angle, this);
}

void Bor_PlayerControllerComponent::UpdatePhysicSwimingCurve(f32 dt, f32 angleDelta) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !m_actor)
        return;
    // A curve angle of 0 in the data means no bend rather than a division by zero.
    const f32 bend = tpl->m_swimCurveAngle != 0.f ? angleDelta / tpl->m_swimCurveAngle : 0.f;
    // With a curve angle of 1 and a maximum of 0.3, a turn of 0.5 left to make gives 0.8.
    f32 target = 0.5f + clampf(bend, -tpl->m_swimCurveMax, tpl->m_swimCurveMax);
    const bool flipped = m_actor->isFlipped() != 0;
    const bool uTurn = m_uTurning != 0;
    // The bend is mirrored when the hero is flipped or in a u-turn, but not when both hold, since
    // the two cancel out: 0.8 becomes 0.2.
    if (flipped != uTurn)
        target = 1.f - target;
    m_swimCurveTarget = target;
    m_swimCurveSpeed +=
        ((m_swimCurveTarget - m_swimCurve) * tpl->m_swimCurveStiffness - m_swimCurveSpeed * tpl->m_swimCurveDamping) *
        dt;
    // The spring may overshoot its target, so the result is held within 0 to 1.
    m_swimCurve = clampf(m_swimCurve + m_swimCurveSpeed * dt, 0.f, 1.f);
}

// Wrapping here lets callers add half a turn without keeping the range themselves.
void Bor_PlayerControllerComponent::setSwimTargetRotation(f32 angle) { m_swimTargetRotation = swimWrap(angle); }

void Bor_PlayerControllerComponent::resetSwimTargetRotation(int& flipSide) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
    // The level angle: with normal gravity the side axis is (1, 0) and rest is 0.
    const f32 rest = swimSignedAngle(side);
    bool right = !m_actor->isFlipped();
    if (m_uTurning && !m_uTurnDone)
        right = !right;
    const f32 a = swimWrap(m_actor->getAngle() + (right ? 0.f : SwimPi));
    // The heading is within 45 degrees of the horizontal on the side opposite to the facing, so
    // the hero lies on his back: for example facing right with a heading of 3.0.
    const bool upsideDown = (std::fabs(a) <= SwimPi * 0.25f && !right) || (std::fabs(a) >= SwimPi * 0.75f && right);
    f32 target;
    if (upsideDown) {
        if (m_swimIdleTime >= tpl->m_swimIdleFlipDelay) {
            flipSide = 1;
            // Here the target is the actor's angle after the flip, not a heading. A hero on his
            // back with heading pi is flipped to face left at angle 0, which is the same heading
            // the right way up.
            target = rest;
        } else {
            // Until the delay has passed he levels out on his back. Facing right at heading 3.0,
            // he goes to pi instead of rolling over to 0.
            target = right ? rest + SwimPi : rest;
        }
    } else {
        target = right ? rest : rest + SwimPi;
    }
    setSwimTargetRotation(target);
}

void Bor_PlayerControllerComponent::resetSwimUpsideDown() {
    if (!m_actor)
        return;
    // The u-turn ends first, so that its pending flip cannot come on top of the one made here.
    if (m_uTurning)
        resetUTurn();
    const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
    f32 angle = m_actor->getAngle();
    // More than 90 degrees from level counts as upside down. Flipping and turning by pi together
    // keep the heading: an angle of 3.0 becomes about -0.14. Picking the sign of pi by the angle's
    // own sign keeps the result within range.
    if (std::fabs(swimWrap(angle - swimSignedAngle(side))) > SwimPi * 0.5f) {
        m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        angle = angle > 0.f ? angle - SwimPi : angle + SwimPi;
        m_actor->updateComponentPosAngle(m_actor->getPos(), angle, this);
        // The target follows, otherwise the rotation spring would turn the hero back towards the
        // old angle.
        m_swimTargetRotation = angle;
    }
}

// --- out of the water --------------------------------------------------------------------------

void Bor_PlayerControllerComponent::setupSwimDolphinJump() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    // The hero is righted before he leaves the water state, so he does not fall upside down.
    resetSwimUpsideDown();
    setGravityMode(5, tpl->m_dolphinJumpGravityMultiplier);
    changeState(&m_stateFalling);
    const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
    // The speed along the side axis is kept and the vertical speed is replaced by the jump's. It
    // is set after the state change, so this is the speed the fall starts with.
    mover->setSpeed(Vec2d(mover->getSpeed().dot(side), tpl->m_dolphinJumpSpeed));
    // A jump press still buffered is dropped, so it cannot set off another jump; the two wall
    // timers then hold wall moves off for the same time.
    m_jumpBufferTimer = 0.f;
    m_wallJumpLockTimer = m_wallSlideLockTimer = tpl->m_dolphinJumpWallLockTime;
}

bool Bor_PlayerControllerComponent::trySwimSprintJump() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return false;
    // This is a test without side effects, so it can be asked every frame; starting the jump is up
    // to the caller.
    if (!(m_moveFlags & MoveFlag_Sprinting) || m_moveData.m_moveDir != MoveDir_Up)
        return false;
    PolyLine* polyline = AIUtils::getPolyLine(m_swimPolyline);
    if (!polyline || m_swimClosestEdge >= AIUtils::getEdgeCount(polyline))
        return false;
    const PolyLineEdge& edge = polyline->getEdgeAt(m_swimClosestEdge);
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d dir = swimAlongSide(edge.getDirection(), m_currentGravityDir);
    // The hero's position is projected on the endless line through the closest edge, not held to
    // the edge's ends.
    const Vec2d onLine = edge.getPos() + dir * dir.dot(pos - edge.getPos());
    const f32 range = tpl->m_swimSurfaceRange;
    if (!m_swimOnSurface && (pos - onLine).sqrnorm() >= range * range)
        return false;
    // An edge more than 60 degrees from the horizontal is not a surface to jump from, which rules
    // out the side walls of the area.
    if (dir.dot(Vec2d(1.f, 0.f)) < 0.5f)
        return false;
    if (mover->getSpeed().y < tpl->m_swimSprintJumpMinUpSpeed)
        return false;
    // With another swim area one unit above, the hero would only pass from water into water, so
    // there is no jump.
    return !swimOtherAreaAt(onLine + Vec2d(0.f, 1.f), m_actor->getDepth(), polyline);
}

bool Bor_PlayerControllerComponent::shouldExitSwiming() const {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // While the hero's position is inside the area, touching ground under water does not end the
    // swim.
    if (m_swimInside || !mover || !m_actor)
        return false;
    const Vec2d pos = m_actor->get2DPos();
    const f32 radius = mover->getRadius();
    for (const SCollidableContact& contact : mover->getContacts()) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        if (!contactEdge(contact, polyline, edge) || mover->getEdgeOrientationType(edge->getDirection()) != 0)
            continue;
        const f32 len = edge->getLength();
        // The closest point is held to the ends of the edge; an edge of length 0 uses its start
        // point.
        const f32 t = len > 0.f ? clampf(edge->getDirection().dot(pos - edge->getPos()), 0.f, len) : 0.f;
        const Vec2d point = edge->getPos() + edge->getDirection() * t;
        const Vec2d to = point - pos;
        // The ground must lie on gravity's side, at a distance of at least about 0.89 of the
        // radius. For a radius of 0.5 that is about 0.45: the hero rests on the edge and is not
        // sunk into it.
        if (to.sqrnorm() >= 0.8f * radius * radius && unitOrZero(to).dot(m_currentGravityDir) > 0.f)
            return true;
    }
    return false;
}

// --- the piranha crossing -----------------------------------------------------------------------

bool Bor_PlayerControllerComponent::swimAreaHasPiranha(const ObjectRef& polyline) const {
    return Bor_BabyPiranhaComponent::hasPiranha(polyline);
}

void Bor_PlayerControllerComponent::checkAchievementPiranha(const PolyLine* left, const PolyLine* entered) {
    // A dead hero changes nothing here, and the watch and its time stay as they were.
    if (isDead())
        return;
    if (swimHasOwner(left) && m_piranhaWatch) {
        // The crossing counts when it lasted longer than 0.2 and no bite timer is running at the
        // moment of leaving.
        if (m_piranhaTime > 0.2f && m_piranhaBiteTimer == 0.f) {
            m_piranhaPending = 1;
            m_piranhaTime = 0.f;
        }
        // The watch ends with the area, whether or not the crossing counted.
        m_piranhaWatch = 0;
    }
    if (swimHasOwner(entered)) {
        m_piranhaWatch = swimAreaHasPiranha(entered->getRef()) ? 1u : 0u;
        // This runs after the leaving part, so going straight into another owned area clears a
        // crossing marked just above. The mark outlasts this call only when the hero enters no
        // area or one without an owner.
        m_piranhaPending = 0;
        m_piranhaTime = 0.f;
    }
}

} // namespace ZOK
