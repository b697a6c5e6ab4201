/*
 * Works out where a taken Glet's sprite is on the screen, and how faded and scaled it is. A circle
 * is computed in world space and projected; when its time is over, its last point becomes the
 * start of the flight, which runs on a curve in screen space. initializeParameters does not set
 * the screen start, tangent or flight target, so a follower that starts in flight needs
 * computeFlightTrajectory before its first computePosOnTrajectory.
 */
#include "game/collectibles/Bor_PickedGletTrajectoryFollower.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "engine/adapters/GFXAdapter.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The display adapter exists for the whole run; a program without one (a
// tool) keeps world coordinates.
Vec3d toScreen(const Vec3d& world) {
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "the display adapter is made at start-up");
    Vec3d screen = world;
    if (const GFXAdapter* gfx = GFXAdapter::instance())
        gfx->compute3DTo2D(world, screen);
    return screen;
}

Vec2d screenSize() {
    if (const GFXAdapter* gfx = GFXAdapter::instance())
        return Vec2d(f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()));
    return Vec2d(0.f, 0.f);
}

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace

Bor_PickedGletTrajectoryFollower::Bor_PickedGletTrajectoryFollower()
    : m_target(), m_picker(), m_lookAheadX(0.f), m_lookAheadY(0.f), m_flightFlag(0), m_pickerPos(), m_fadeStart(0.5f),
      m_reportedValue(0), m_playerIndex(0), m_fadeThreshold(0.2f), m_circle(), m_state(State_Flight),
      m_timeInState(0.f), m_startDelay(0.f), m_finalScale(1.f), m_scaleStart(DefaultScaleStart), m_startPos(),
      m_flightPickerPos(), m_tangent(), m_startScreenPos(), m_flightTarget(), m_timeSinceFlightReset(0.f), m_box(),
      m_reached(0), m_reported(0) {}

void Bor_PickedGletTrajectoryFollower::initializeParameters(const Vec2d& target, const ActorRef& picker, f32 lookAheadX,
                                                            f32 lookAheadY, i32 flightFlag, const Vec3d& pickerPos, f32,
                                                            const AABB& box, u32 reportedValue, u32 playerIndex,
                                                            f32 fadeThreshold, const Circle* circle,
                                                            const Vec3d& startPos, f32 finalScale, f32 fadeStart) {
    m_target = target;
    m_picker = picker;
    m_lookAheadX = lookAheadX;
    m_lookAheadY = lookAheadY;
    m_flightFlag = flightFlag;
    m_pickerPos = pickerPos;
    m_box = box;
    m_reportedValue = reportedValue;
    m_playerIndex = playerIndex;
    m_fadeThreshold = fadeThreshold;
    m_circle = circle ? *circle : Circle();
    m_state = circle ? State_Circle : State_Flight;
    m_startPos = startPos;
    m_finalScale = finalScale;
    m_fadeStart = fadeStart;
    m_scaleStart = DefaultScaleStart;
    // The start delay is cleared too, so a caller that wants one has to set it after this call.
    m_startDelay = 0.f;
    m_timeInState = 0.f;
    m_timeSinceFlightReset = 0.f;
    m_reached = 0;
    m_reported = 0;
}

// Without reset the stored world start and picker place are projected again and the clocks run on,
// so the curve can follow a camera that moved in mid-flight.
void Bor_PickedGletTrajectoryFollower::computeFlightTrajectory(i32 reset, const Vec3d& start) {
    if (reset) {
        m_startPos = start;
        m_timeSinceFlightReset = 0.f;
        m_timeInState = 0.f;
        m_reached = 0;
    }
    m_startScreenPos = toScreen(m_startPos);
    if (reset) {
        const Actor* picker = m_picker.getActor();
        // A picker that is gone is replaced by the position handed over at the pick.
        m_flightPickerPos = picker ? picker->getPos() : m_pickerPos;
        if (picker)
            if (const StickToPolylinePhysComponent* mover = picker->GetComponent<StickToPolylinePhysComponent>()) {
                const Vec2d& speed = mover->getSpeed();
                // The look-ahead factors act as seconds: a speed of 4 along x with a factor of 0.5
                // aims 2 units ahead.
                m_flightPickerPos += Vec3d(speed.x * m_lookAheadX, speed.y * m_lookAheadY, 0.f);
            }
    }
    const Vec3d pickerScreen = toScreen(m_flightPickerPos);
    const Vec2d a = m_startScreenPos.truncateTo2D();
    // From (100, 100) to a target at (600, 100), the tangent without the flag is (100, 0).
    m_tangent = m_flightFlag ? pickerScreen.truncateTo2D() - a : (m_target - a) * TargetTangentFraction;
    // On a 1920 by 1080 screen the fallback is (38.4, 21.6).
    if (m_tangent.sqrnorm() < MinTangentSquared)
        m_tangent = screenSize() * FallbackTangentFraction;
    m_flightTarget = m_target;
}

// Blends two straight lines with weights 1 - t^2 and t^2: one leaves a along the tangent, the
// other runs from a + tangent to b. With no linearStep, t = 0 gives a and t = 1 gives b exactly.
// On one axis with a = 0, tangent 100 and b = 500, t = 0.5 gives 100 * 0.75 + 300 * 0.25 = 150.
Vec2d Bor_PickedGletTrajectoryFollower::flightPoint(const Vec2d& a, const Vec2d& tangent, const Vec2d& b, f32 t,
                                                    f32 linearStep) {
    const f32 tl = t + linearStep;
    const f32 t2 = t * t;
    const Vec2d k = a + tangent;
    return (a + tangent * (2.f * tl)) * (1.f - t2) + (k + (b - k) * tl) * t2;
}

f32 Bor_PickedGletTrajectoryFollower::computePosOnTrajectory(Vec3d& pos, Vec2d& dir, i32&, f32 timeOffset, f32& fade,
                                                             i32& reached, f32& scale) {
    // Values for the paths that return early. scale is not written while circling, so the caller's
    // own value stands.
    fade = 1.f;
    reached = 0;
    if (m_state == State_Circle) {
        // Capping the time stops the Glet at the circle's end point, which is also where the
        // flight starts.
        const f32 tau = m_timeInState < m_circle.m_time ? m_timeInState : m_circle.m_time;
        const u32 count = m_circle.m_count ? m_circle.m_count : 1;
        // The index spreads Glets evenly: with a count of 4, index 1 runs a quarter turn behind
        // index 0. Taking a count of 0 as 1 avoids a division by zero.
        const f32 angle = m_circle.m_angularSpeed * tau - MTH_2PI * f32(m_circle.m_index) / f32(count);
        const Vec3d point(m_circle.m_center.x + m_circle.m_radius * std::cos(angle),
                          m_circle.m_center.y + m_circle.m_radius * std::sin(angle), m_circle.m_center.z);
        pos = toScreen(point);
        dir = Vec2d(0.f, 0.f);
        // This call still returns the circle point; the next one is the first on the curve, with
        // its clock starting from 0.
        if (m_timeInState > m_circle.m_time) {
            m_state = State_Flight;
            computeFlightTrajectory(1, point);
        }
        return 0.f;
    }
    if (m_state != State_Flight)
        return 0.f;
    // Before the delay is over the clamp holds the sprite at the start. With no delay or offset,
    // 0.375 seconds give t = 0.5.
    const f32 t = clamp01((m_timeInState - timeOffset - m_startDelay) / FlightDuration);
    const Vec2d a = m_startScreenPos.truncateTo2D();
    const Vec2d p = flightPoint(a, m_tangent, m_flightTarget, t);
    pos = Vec3d(p.x, p.y, m_startScreenPos.z);
    // This difference is not normalised. The step leaves the weights alone, so at t = 1 it is a
    // tenth of the way from a + tangent to the target.
    dir = flightPoint(a, m_tangent, m_flightTarget, t, DirectionStep) - p;
    // t is at most 1, so the divisor is positive whenever this branch runs. A fade start of 0.5
    // and t = 0.75 give a fade of 0.5.
    if (t > m_fadeStart)
        fade = (1.f - t) / (1.f - m_fadeStart);
    // m_reached is read but not set here, so reached comes back as 1 on every call past the
    // threshold until the caller sets the member.
    if (fade < m_fadeThreshold && !m_reached)
        reached = 1;
    const f32 u = m_fadeStart < 1.f ? (t - m_scaleStart) / (1.f - m_scaleStart) : 0.f;
    // The clamp keeps the scale at 1 until u is positive; u = 0.5 with a final scale of 0.4 gives
    // 0.7.
    scale = 1.f + clamp01(u) * (m_finalScale - 1.f);
    return t;
}

} // namespace ZOK
