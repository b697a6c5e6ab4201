#pragma once
// The screen flight of one taken Glet: filled by the Glet when it is picked,
// copied by value into the score Glet component's list of flying Glets,
// which moves it every frame toward the taker's score display and reports
// its arrival. A circle pick first turns the Glet round the spot where it
// was taken (state Circle), then it flies (state Flight).
//
// A flight lasts FlightDuration seconds after its start delay, on the curve
// P(t) = (A + 2Tt)(1 - t^2) + (K + (B - K)t)t^2 from the start's screen
// point A with tangent T (K = A + T) to the target B; past the fade start
// the sprite fades out, and it counts as arrived once its fade falls below
// the fade threshold.
//
// Screen coordinates are the display adapter's pixels (y down), with the
// screen depth in z. A value type: nothing here allocates. Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Bor_PickedGletTrajectoryFollower {
public:
    enum State_t : u32 { State_Flight = 0, State_Circle = 1 };

    // Seconds of every flight, after its start delay.
    static constexpr f32 FlightDuration = 0.75f;
    // Progress from which the sprite shrinks toward its final scale.
    static constexpr f32 DefaultScaleStart = 0.5f;
    // A tangent shorter than this (squared, pixels) falls back to a fixed one.
    static constexpr f32 MinTangentSquared = 1.f;
    // The fallback tangent, in fractions of the screen width and height.
    static constexpr f32 FallbackTangentFraction = 0.02f;
    // The straight start toward the target, in fractions of the way.
    static constexpr f32 TargetTangentFraction = 0.2f;
    // The step ahead that gives the flight direction.
    static constexpr f32 DirectionStep = 0.1f;

    // The circle a circle pick turns the Glet on before its flight; a
    // count of 0 means no circle.
    struct Circle {
        Vec3d m_center;
        f32 m_time = 0.f;         // seconds of one circle unit
        f32 m_angularSpeed = 0.f; // radians per second
        f32 m_radius = 0.f;
        u32 m_count = 0;
        u32 m_index = 0;
    };

    Bor_PickedGletTrajectoryFollower();

    // Everything the Glet knows at its pick; circle may be null (no
    // circle). The follower starts in state Circle when it is given one.
    void initializeParameters(const Vec2d& target, const ActorRef& picker, f32 lookAheadX, f32 lookAheadY,
                              i32 flightFlag, const Vec3d& pickerPos, f32 unusedFactor, const AABB& box,
                              u32 reportedValue, u32 playerIndex, f32 fadeThreshold, const Circle* circle,
                              const Vec3d& startPos, f32 finalScale, f32 fadeStart);

    // With reset: the flight starts again from start (clocks at 0, not
    // reached) and the picker's anticipated place is taken. Then the start
    // and picker are projected and the tangent and target refreshed.
    void computeFlightTrajectory(i32 reset, const Vec3d& start);
    // The point of the flight (or circle) now, its direction, its fade (1:
    // opaque), whether it just crossed the fade threshold, and its scale;
    // returns the flight's progress (0 while circling).
    f32 computePosOnTrajectory(Vec3d& pos, Vec2d& dir, i32& unused, f32 timeOffset, f32& fade, i32& reached,
                               f32& scale);
    // Both clocks advance.
    void addTime(f32 dt) {
        m_timeInState += dt;
        m_timeSinceFlightReset += dt;
    }

    // The curve at progress t from A with tangent T to B (linearStep is
    // added to t in the linear terms only, for the direction).
    static Vec2d flightPoint(const Vec2d& a, const Vec2d& tangent, const Vec2d& b, f32 t, f32 linearStep = 0.f);

    // --- the flight's data, in the order the Glet fills it ---
    Vec2d m_target;
    ActorRef m_picker;
    f32 m_lookAheadX;
    f32 m_lookAheadY;
    i32 m_flightFlag; // 1: the start tangent points at the picker; 0: toward the target
    Vec3d m_pickerPos;
    f32 m_fadeStart;
    u32 m_reportedValue; // sent with the arrival: 1 when the Glet was credited
    u32 m_playerIndex;
    f32 m_fadeThreshold;
    Circle m_circle;
    State_t m_state;
    f32 m_timeInState; // seconds
    f32 m_startDelay;  // seconds
    f32 m_finalScale;
    f32 m_scaleStart;
    Vec3d m_startPos;           // world
    Vec3d m_flightPickerPos;    // world, anticipated
    Vec2d m_tangent;            // screen
    Vec3d m_startScreenPos;     // screen; z the depth
    Vec2d m_flightTarget;       // screen
    f32 m_timeSinceFlightReset; // seconds
    AABB m_box;                 // world units
    i32 m_reached;
    i32 m_reported;
};

} // namespace ZOK
