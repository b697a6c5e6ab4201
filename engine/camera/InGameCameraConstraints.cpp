// The in-game camera's zone constraints: the offset that keeps the view
// inside a constraining zone's edges, fading in and out per axis, the
// greatest depth the zone allows and the extra depth of an extended zone.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/InGameCameraUtils.h"

namespace ZOK {

using namespace ingamecamera;

namespace {

// Lets a zone of exactly the screen's shape still match on x when rounding leaves its ratio a hair
// above the screen's.
constexpr f32 MatchViewTolerance = 0.00001f;
// A leftover offset this close to 0 counts as gone and starts no fade.
constexpr f32 ReleaseHandOver = 0.00001f;

// The zone actor's absolute box, refreshed from its relative box.
AABB zoneActorBox(CameraModifierComponent* zone) {
    Actor* actor = zone ? zone->getActor() : nullptr;
    return actor ? actor->updateAbsoluteAABB() : AABB();
}

// The offsets pushing the view back from the low and the high side of one
// axis (the view S, the allowed centre box B, the zone Z); u moves the
// follow cursors forward as the view nears an edge.
struct AxisInput {
    // Low is left or bottom, high is right or top, so one piece of code serves both axes.
    f32 sMin, sMax, bMin, bMax, zMin, zMax;
    bool lowActive, highActive, matchView;
};

// Low offsets are positive or 0 and high offsets negative or 0. The result is the full push; the
// callers blend it in with the enter cursors, which this function may only move forward.
void constraintOnAxis(const AxisInput& in, i32 followLow, i32 followHigh, f32& enterLow, f32& enterHigh, f32& offLow,
                      f32& offHigh) {
    offLow = offHigh = 0.f;
    const f32 sCentre = 0.5f * (in.sMin + in.sMax);
    const f32 zWidth = in.zMax - in.zMin;
    // A view wider than the zone cannot respect both edges, so it is centred on the box instead.
    // The sign of the distance picks the side, which matches the choice enterOnAxis makes, so the
    // cursor that started at 0 is the one that fades this push in.
    if ((in.lowActive && in.highActive && in.sMax - in.sMin > zWidth) || in.matchView) {
        const f32 d = 0.5f * (in.bMin + in.bMax) - sCentre;
        if (d > 0.f)
            offLow = d;
        else
            offHigh = d;
        return;
    }
    // A zone without width on this axis gives no follow pull (never an
    // infinite or undefined cursor).
    const f32 u = zWidth > 0.f ? (sCentre - 0.5f * (in.zMin + in.zMax)) / (0.5f * zWidth) : 0.f;
    // u is -1 with the view centre on the low edge, 0 in the middle and 1 on the high edge. In a
    // zone from 0 to 20 a centre at 5 gives u = -0.5, so the low cursor is at least 0.5 and
    // reaches 1 by the middle, however slow its timer is.
    if (followLow)
        enterLow = f32_Max(enterLow, 1.f + u);
    if (followHigh)
        enterHigh = f32_Max(enterHigh, 1.f - u);
    // The box is inset equally on both sides, so the high margin q serves the low side too.
    const f32 q = in.zMax - in.bMax;
    if (in.lowActive && in.sMin < in.bMin) {
        const f32 p = in.bMin - in.sMin;
        // The push starts softly at the box and turns into a hard stop at the zone edge. With q =
        // 2, p = 2 gives 0.5 and p = 4 gives 2; past that the straight branch gives p - q, which
        // is also 2 at p = 4 and has the same slope, so the view does not jerk at the change.
        // Without a margin only the hard stop is left, which also avoids dividing by 0.
        offLow = (q > 0.f && p <= 2.f * q) ? p * p / (4.f * q) : in.zMin - in.sMin;
    } else if (in.highActive && in.sMax > in.bMax) {
        const f32 p = in.sMax - in.bMax;
        offHigh = (q > 0.f && p <= 2.f * q) ? -p * p / (4.f * q) : in.zMax - in.sMax;
    }
}

// Chooses, once per zone change, which side fades in. A cursor at 1 is finished, one at 0 starts
// now. At most one side starts at 0, because the callers add both sides and each side at 0
// contributes the whole old offset; two of them would double it.
void enterOnAxis(const AxisInput& in, f32 bCentre, f32 release, f32& enterLow, f32& enterHigh, i32& followLow,
                 i32& followHigh) {
    enterLow = enterHigh = 1.f;
    followLow = followHigh = 1;
    const f32 sCentre = 0.5f * (in.sMin + in.sMax);
    if ((in.lowActive && in.highActive && in.sMax - in.sMin > in.zMax - in.zMin) || in.matchView) {
        if (bCentre > sCentre)
            enterLow = 0.f;
        else
            enterHigh = 0.f;
        // Centring depends on no edge distance, so time alone drives the fade.
        followLow = followHigh = 0;
    } else if (in.highActive && in.sMax > in.bMax) {
        enterHigh = 0.f;
        // With the centre still inside the zone, following would make the cursor jump: at 18 in a
        // zone from 0 to 20 it would go straight to 0.2. Beyond the edge the follow value is below
        // 0 and has no effect until the view comes back.
        if (sCentre < in.zMax)
            followHigh = 0;
    } else if (in.lowActive && in.sMin < in.bMin) {
        enterLow = 0.f;
        if (sCentre > in.zMin)
            followLow = 0;
    } else if (release > ReleaseHandOver) {
        // No edge is passed, but the previous offset still pushes up the axis, so the low side
        // carries it and fades it out. A negative leftover goes to the high side in the same way.
        enterLow = 0.f;
        followLow = 0;
    } else if (release < -ReleaseHandOver) {
        enterHigh = 0.f;
        followHigh = 0;
    }
}

} // namespace

// Decides which zone constrains the view and raises the flags updateConstraints acts on. Standing
// in no zone keeps the last constraint.
void InGameCameraComponent::setModifierConstraint() {
    if (m_currentZone == m_constraintZone || !m_currentZone)
        return;
    // A zone without a constraint that lies inside the constraining one does not lift the
    // constraint. The outer box is widened by 1 on each side so that zones with flush or slightly
    // crossing edges still count as nested.
    if (m_constraintZone && !m_currentZone->hasConstraint()) {
        const AABB inner = m_currentZone->getModifierAABBDest();
        AABB outer = m_constraintZone->getModifierAABBDest();
        outer.m_min -= Vec2d(1.f, 1.f);
        outer.m_max += Vec2d(1.f, 1.f);
        if (outer.contains(inner.m_min) && outer.contains(inner.m_max))
            return;
    }
    if (m_currentZone->hasConstraint()) {
        m_constraintZone = m_currentZone;
        m_constraintZoneRef = m_currentZone->getActor()->getRef();
        m_constraintChanged = 1;
    } else {
        // Raised only if there was a constraint to lose, since it restarts the release fade.
        if (m_constraintZone)
            m_constraintLost = 1;
        m_constraintZone = nullptr;
        m_constraintZoneRef = ObjectRef();
    }
}

// Drops the constraint at once, without a fade: with the release start at 0 the offset stays 0
// until a zone constrains again.
void InGameCameraComponent::resetConstraints() {
    m_constraintZone = nullptr;
    m_constraintZoneRef = ObjectRef();
    m_constraintChanged = m_constraintLost = 0;
    m_zoneAABB = m_constraintAABB = m_viewAABB = AABB();
    m_enterRate = Vec3d();
    m_enterTimeLeft = m_enterTimeRight = m_enterTimeBottom = m_enterTimeTop = m_enterTimeZ = 0.f;
    m_releaseStart = m_releaseSpeed = m_constraintOffset = m_constraintOffsetPrev = Vec3d();
    m_followLeft = m_followRight = m_followBottom = m_followTop = 0;
    m_releaseTime = m_releaseRate = Vec3d();
    m_maxDepth = MTH_HUGE;
    m_matchViewX = m_matchViewY = 0;
    m_extraDepth = m_extraDepthPrev = 0.f;
}

// Computes this frame's offset from the unconstrained target, so the target, the screen half size
// and the current tuning must be up to date. The change flags are read but not lowered here; one
// still raised on the next call would start the fade over.
void InGameCameraComponent::updateConstraints(f32 dt) {
    m_maxDepth = MTH_HUGE;
    m_extraDepthPrev = m_extraDepth;
    m_extraDepth = 0.f;
    // The offset reached so far becomes the start of the new fade, along with its speed, so a
    // change in the middle of a fade goes on without a jump.
    if (m_constraintChanged || m_constraintLost) {
        m_releaseStart = m_constraintOffset;
        // The last positive frame time: a change in a pass of dt 0 (a
        // teleport while paused) gives a finite speed.
        m_releaseSpeed = (m_constraintOffset - m_constraintOffsetPrev) * m_invDt;
        m_releaseTime = Vec3d(1.f, 1.f, 1.f);
        m_extraDepthPrev = 0.f;
    }
    // The damping is per call, not per second, and comes before the step: a speed of 10 moves the
    // start by 9 * dt in the first frame, then by 8.1 * dt.
    m_releaseSpeed = m_releaseSpeed * 0.9f;
    m_releaseStart += m_releaseSpeed * dt;
    // These cursors run down from 1, while the enter cursors run up.
    m_releaseTime.x -= m_releaseRate.x * dt;
    m_releaseTime.y -= m_releaseRate.y * dt;
    m_releaseTime.z -= m_releaseRate.z * dt;
    // Must be saved before the offset is overwritten; the difference is the speed a later zone
    // change takes over.
    m_constraintOffsetPrev = m_constraintOffset;

    const CamModifierUpdate& cur = m_modifierCurrent;
    if (!m_constraintZone) {
        m_constraintOffset = Vec3d(m_releaseStart.x * ease(m_releaseTime.x), m_releaseStart.y * ease(m_releaseTime.y),
                                   m_releaseStart.z * ease(m_releaseTime.z));
    } else {
        // Built around the camera target without the offset, so the constraint does not react to
        // its own push.
        m_viewAABB = boxAround(m_cameraTarget.truncateTo2D(), m_screenHalfSize);
        setConstraintAABB();
        // The box above has to be current here, as the enter tests compare the view with it.
        if (m_constraintChanged) {
            setConstraintTimeCoeffOnEnter();
            setConstraintTimeOnEnterX();
            setConstraintTimeOnEnterY();
            m_enterTimeZ = 0.f;
        }
        m_enterTimeLeft += dt * m_enterRate.x;
        m_enterTimeRight += dt * m_enterRate.x;
        m_enterTimeBottom += dt * m_enterRate.y;
        m_enterTimeTop += dt * m_enterRate.y;
        m_enterTimeZ += dt * m_enterRate.z;
        // The extension comes first because a snap rebuilds the box setConstraintX reads. An axis
        // without an active side lets the old offset fade out.
        if (cur.m_constraintLeftIsActive || cur.m_constraintRightIsActive) {
            testConstraintExtendedAxeX();
            setConstraintX();
        } else {
            m_constraintOffset.x = m_releaseStart.x * ease(m_releaseTime.x);
        }
        if (cur.m_constraintBottomIsActive || cur.m_constraintTopIsActive) {
            testConstraintExtendedAxeY();
            setConstraintY();
        } else {
            m_constraintOffset.y = m_releaseStart.y * ease(m_releaseTime.y);
        }
        // Runs after both axes, so it sees the zone box and extension as a snap has left them.
        setConstraintZ();
    }
    // The jump of a teleport must not be taken for speed at the next zone change.
    if (teleported())
        m_constraintOffsetPrev = m_constraintOffset;
}

// Insets the zone box by a quarter of the view on each side. For a zone from 0 to 40 and a half
// width of 8 the box is 4 to 36, and the soft push begins when a view edge passes it.
void InGameCameraComponent::setConstraintAABB() {
    if (!m_constraintZone)
        return;
    const CamModifierUpdate& cur = m_modifierCurrent;
    m_zoneAABB = m_constraintZone->getModifierAABBCur();
    Vec2d h;
    setScreenAABBLongBy2(h, cur.m_cameraLookAtOffset.z);
    m_constraintAABB = AABB(m_zoneAABB.m_min + h * 0.5f, m_zoneAABB.m_max - h * 0.5f);
    const AABB& Z = m_zoneAABB;
    AABB& B = m_constraintAABB;
    const AABB& S = m_viewAABB;
    // Between two active sides a box narrower than the view would be passed on both at once. It
    // grows to the view's width, or to the zone's if that is smaller: zone 0 to 20 with a view of
    // 16 gives 4 to 16, then 2 to 18.
    if (cur.m_constraintLeftIsActive && cur.m_constraintRightIsActive && B.getWidth() < S.getWidth()) {
        const f32 grow = 0.5f * f32_Min(Z.getWidth() - B.getWidth(), S.getWidth() - B.getWidth());
        B.m_min.x -= grow;
        B.m_max.x += grow;
    }
    if (cur.m_constraintBottomIsActive && cur.m_constraintTopIsActive && B.getHeight() < S.getHeight()) {
        const f32 grow = 0.5f * f32_Min(Z.getHeight() - B.getHeight(), S.getHeight() - B.getHeight());
        B.m_min.y -= grow;
        B.m_max.y += grow;
    }
    setConstraintMatchView();
}

// Height is matched for any zone with a height; width only if the zone is no wider in shape than
// the screen. At a screen ratio of 1.78 a zone of 30 by 9 (3.33) matches on y alone and the view
// can still travel along x.
void InGameCameraComponent::setConstraintMatchView() {
    m_matchViewX = m_matchViewY = 0;
    if (m_modifierCurrent.m_constraintMatchView && m_zoneAABB.getHeight() > 0.f) {
        const f32 r = screenRatio() - m_zoneAABB.getWidth() / m_zoneAABB.getHeight();
        m_matchViewY = 1;
        if (r > -MatchViewTolerance)
            m_matchViewX = 1;
    }
}

void InGameCameraComponent::setConstraintTimeCoeffOnEnter() {
    const Vec3d& activate = m_modifierCurrent.m_constraintDelayToActivate;
    const Vec3d& disable = m_modifierCurrent.m_constraintDelayToDisable;
    // After a teleport the huge rate finishes the enter cursors in the first step with time in it.
    if (teleported())
        m_enterRate = Vec3d(MTH_HUGE, MTH_HUGE, MTH_HUGE);
    else
        m_enterRate = Vec3d(rateOf(activate.x), rateOf(activate.y), rateOf(activate.z));
    // Stored on entry, so that when the constraint is lost the release still runs at the rates
    // taken when its zone was entered.
    m_releaseRate = Vec3d(rateOf(disable.x), rateOf(disable.y), rateOf(disable.z));
}

void InGameCameraComponent::setConstraintTimeOnEnterX() {
    const CamModifierUpdate& cur = m_modifierCurrent;
    const AxisInput in{
        m_viewAABB.m_min.x, m_viewAABB.m_max.x, m_constraintAABB.m_min.x,          m_constraintAABB.m_max.x,
        m_zoneAABB.m_min.x, m_zoneAABB.m_max.x, cur.m_constraintLeftIsActive != 0, cur.m_constraintRightIsActive != 0,
        m_matchViewX != 0};
    enterOnAxis(in, m_constraintAABB.getCenter().x, m_releaseStart.x, m_enterTimeLeft, m_enterTimeRight, m_followLeft,
                m_followRight);
}

void InGameCameraComponent::setConstraintTimeOnEnterY() {
    const CamModifierUpdate& cur = m_modifierCurrent;
    const AxisInput in{m_viewAABB.m_min.y,
                       m_viewAABB.m_max.y,
                       m_constraintAABB.m_min.y,
                       m_constraintAABB.m_max.y,
                       m_zoneAABB.m_min.y,
                       m_zoneAABB.m_max.y,
                       cur.m_constraintBottomIsActive != 0,
                       cur.m_constraintTopIsActive != 0,
                       m_matchViewY != 0};
    enterOnAxis(in, m_constraintAABB.getCenter().y, m_releaseStart.y, m_enterTimeBottom, m_enterTimeTop, m_followBottom,
                m_followTop);
}

void InGameCameraComponent::setConstraintX() {
    const CamModifierUpdate& cur = m_modifierCurrent;
    const AxisInput in{
        m_viewAABB.m_min.x, m_viewAABB.m_max.x, m_constraintAABB.m_min.x,          m_constraintAABB.m_max.x,
        m_zoneAABB.m_min.x, m_zoneAABB.m_max.x, cur.m_constraintLeftIsActive != 0, cur.m_constraintRightIsActive != 0,
        m_matchViewX != 0};
    f32 offL = 0.f, offR = 0.f;
    constraintOnAxis(in, m_followLeft, m_followRight, m_enterTimeLeft, m_enterTimeRight, offL, offR);
    const f32 rx = m_releaseStart.x;
    // Each side blends from the old offset to its own push, and the sum works because the side not
    // fading in sits at its end. With an old offset of 3 and pushes of 0 left and -2 right, the
    // right cursor starting at 0 gives 3 + 0, and later -2 + 0.
    m_constraintOffset.x = (rx + (offR - rx) * ease(m_enterTimeRight)) + (rx + (offL - rx) * ease(m_enterTimeLeft));
}

void InGameCameraComponent::setConstraintY() {
    const CamModifierUpdate& cur = m_modifierCurrent;
    const AxisInput in{m_viewAABB.m_min.y,
                       m_viewAABB.m_max.y,
                       m_constraintAABB.m_min.y,
                       m_constraintAABB.m_max.y,
                       m_zoneAABB.m_min.y,
                       m_zoneAABB.m_max.y,
                       cur.m_constraintBottomIsActive != 0,
                       cur.m_constraintTopIsActive != 0,
                       m_matchViewY != 0};
    f32 offB = 0.f, offT = 0.f;
    constraintOnAxis(in, m_followBottom, m_followTop, m_enterTimeBottom, m_enterTimeTop, offB, offT);
    const f32 ry = m_releaseStart.y;
    // The same sum as on x, with bottom as the low side and top as the high one.
    m_constraintOffset.y = (ry + (offT - ry) * ease(m_enterTimeTop)) + (ry + (offB - ry) * ease(m_enterTimeBottom));
}

namespace {

// The smallest (low side) or largest (high side) distance of the framed
// subjects' boxes past the zone actor's edge on one axis; false without any.
bool subjectsPastEdge(const InGameCameraComponent::ControllerList& controllers, bool lowSide, bool yAxis, f32 edge,
                      f32& out) {
    bool any = false;
    for (const InGameCameraComponent::Controller& c : controllers) {
        // A subject that is fading out no longer stretches the zone, unless its framing is to be
        // kept.
        if (!(c.weightDest == 1.f || c.keepFraming))
            continue;
        // Signed distance: outside is negative on the low side and positive on the high side. For
        // a left edge at 10, subjects starting at 8 and 12 give -2 and 2, and -2 is returned.
        const f32 v = lowSide ? (yAxis ? c.subjectAABB.m_min.y : c.subjectAABB.m_min.x) - edge
                              : (yAxis ? c.subjectAABB.m_max.y : c.subjectAABB.m_max.x) - edge;
        if (!any || (lowSide ? v < out : v > out))
            out = v;
        any = true;
    }
    return any;
}

// One side of the zone's extended constraint: whether it is on, its offset,
// which end of the axis it guards and its two setters.
struct ExtendedSide {
    i32 active;
    f32 offset;
    bool lowSide;
    // Receives the distance past the edge as a positive number on either side.
    void (CameraModifierComponent::*push)(f32);
    void (CameraModifierComponent::*toDest)();
};

// Pushes one side out to the framed subjects past the zone actor's edge;
// true when a teleport set it to its destination at once (the constraint
// box is then out of date).
bool pushExtendedSide(CameraModifierComponent* zone, const InGameCameraComponent::ControllerList& controllers,
                      const ExtendedSide& side, bool yAxis, bool snap) {
    // An offset of 0 means the zone does not extend on this side.
    if (!side.active || side.offset == 0.f)
        return false;
    const AABB box = zoneActorBox(zone);
    const f32 edge = side.lowSide ? (yAxis ? box.m_min.y : box.m_min.x) : (yAxis ? box.m_max.y : box.m_max.x);
    f32 v = 0.f;
    // A subject exactly on the edge is not past it and pushes nothing.
    if (!subjectsPastEdge(controllers, side.lowSide, yAxis, edge, v) || (side.lowSide ? !(v < 0.f) : !(v > 0.f)))
        return false;
    (zone->*side.push)(side.lowSide ? -v : v);
    if (!snap)
        return false;
    (zone->*side.toDest)();
    return true;
}

} // namespace

// Needs a constraint zone; it is read without a test, and updateConstraints calls this only when
// there is one.
void InGameCameraComponent::testConstraintExtendedAxeX() {
    CameraModifierComponent* zone = m_constraintZone;
    const CamModifier& m = zone->getCamModifier();
    const CamModifierUpdate& cur = m_modifierCurrent;
    const ExtendedSide sides[] = {
        {cur.m_constraintLeftIsActive, m.m_constraintExtendedLeft.m_offset, true,
         &CameraModifierComponent::setConstraintExtendedLeft,
         &CameraModifierComponent::setConstraintExtendedLeftToDest},
        {cur.m_constraintRightIsActive, m.m_constraintExtendedRight.m_offset, false,
         &CameraModifierComponent::setConstraintExtendedRight,
         &CameraModifierComponent::setConstraintExtendedRightToDest},
    };
    const bool snap = teleported();
    // The box is rebuilt after each side that snapped, so the offsets of the same frame already
    // use the extended zone.
    for (const ExtendedSide& side : sides)
        if (pushExtendedSide(zone, m_controllers, side, false, snap))
            setConstraintAABB();
}

void InGameCameraComponent::testConstraintExtendedAxeY() {
    CameraModifierComponent* zone = m_constraintZone;
    const CamModifier& m = zone->getCamModifier();
    const CamModifierUpdate& cur = m_modifierCurrent;
    const ExtendedSide sides[] = {
        {cur.m_constraintBottomIsActive, m.m_constraintExtendedBottom.m_offset, true,
         &CameraModifierComponent::setConstraintExtendedBottom,
         &CameraModifierComponent::setConstraintExtendedBottomToDest},
        {cur.m_constraintTopIsActive, m.m_constraintExtendedTop.m_offset, false,
         &CameraModifierComponent::setConstraintExtendedTop, &CameraModifierComponent::setConstraintExtendedTopToDest},
    };
    const bool snap = teleported();
    for (const ExtendedSide& side : sides)
        if (pushExtendedSide(zone, m_controllers, side, true, snap))
            setConstraintAABB();
}

// Sizes become depths here: half the visible height is depth * k, and a turns a width into the
// matching half height. With a ratio of 2 and k = 1, a zone 40 wide allows a depth of 0.25 * 40 =
// 10.
void InGameCameraComponent::setConstraintZ() {
    const CamModifierUpdate& cur = m_modifierCurrent;
    const f32 k = std::fabs(std::tan(0.5f * cur.m_focale));
    // Without an opening angle no size can be turned into a depth, so the cap stays at none and
    // the extra depth at 0.
    if (k == 0.f) {
        resetConstraintZ();
        return;
    }
    const f32 ratio = screenRatio();
    const f32 a = ratio != 0.f ? 0.5f / ratio : 0.5f;
    const AABB M = zoneActorBox(m_constraintZone);
    const AABB& Z = m_zoneAABB;
    const AABB& T = m_targetScreenAABB;
    f32 dz = MTH_HUGE;
    if (cur.m_constraintLeftIsActive && cur.m_constraintRightIsActive) {
        // The cap comes from the zone actor's own box, while the pull below uses the current zone
        // box.
        m_maxDepth = a * M.getWidth();
        // Negative when the target view is too wide, which brings the camera closer. When matching
        // the view it may also be positive, moving it back until the zone fills the screen.
        if (T.getWidth() > Z.getWidth() || m_matchViewX)
            dz = a * (Z.getWidth() - T.getWidth());
    }
    if (cur.m_constraintBottomIsActive && cur.m_constraintTopIsActive) {
        m_maxDepth = f32_Min(m_maxDepth, 0.5f * M.getHeight());
        // The smaller change wins, so the view fits on both axes.
        if (T.getHeight() > Z.getHeight() || m_matchViewY)
            dz = f32_Min(dz, 0.5f * (Z.getHeight() - T.getHeight()));
    }
    if (dz != MTH_HUGE) {
        const f32 rz = m_releaseStart.z;
        m_constraintOffset.z = rz + (dz / k - rz) * ease(m_enterTimeZ);
    } else {
        resetConstraintZ();
    }
    // MTH_HUGE stands for no cap and must stay exact, so it is not divided.
    if (m_maxDepth != MTH_HUGE)
        m_maxDepth /= k;
    if (m_constraintZone) {
        const Vec2d w = m_constraintZone->getExtensionCurMin() + m_constraintZone->getExtensionCurMax();
        // The growth of both sides together, as depth; the axis needing more decides. With a =
        // 0.25 and k = 1, an extension of 4 by 1 gives max(1, 0.5) = 1.
        m_extraDepth = f32_Max(a * w.x, 0.5f * w.y) / k;
    }
}

// Fades out what is left of the old z offset while no axis asks for a depth change.
void InGameCameraComponent::resetConstraintZ() { m_constraintOffset.z = m_releaseStart.z * ease(m_releaseTime.z); }

} // namespace ZOK
