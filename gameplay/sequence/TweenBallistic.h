#pragma once
// The ballistic tween: throws its actor along a cubic Bezier arc from where
// the instruction starts to a target, rising above both ends and falling
// onto the target. The curve is built at activation from the actor's
// coordinates then; the target and the start handle can be set per actor
// (a named instruction takes its per-actor target as a position in tween
// coordinates), the duration can follow from a speed, and the actor's
// collisions (and its children's) can be off during the flight.
//
// Code that runs templates alone (a set's load, the interpreter) sees the
// ballistic stand still for its duration and then jump to start + target
// turned by the path angle.
//
// Template record: the translation block, then target (Vec3d), mode (0: the
// second control point a unit step along the previous move's exit, 1: the
// start handle from the start, 2: halfway up the chord), start handle
// (Vec3d), disable collisions (truth value), speed (float, 0: the
// template's duration). Run-time record: name, target, start handle (all
// components at the largest float mean unset; only z unset means z 0).
// Main thread only.
#include "gameplay/sequence/TweenTranslations.h"

namespace ZOK {

class LinkComponent;

class TweenBallistic_Template : public TweenTranslation_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenBallistic_Template, TweenTranslation_Template)

public:
    enum Mode : int { Mode_ExitDirection = 0, Mode_StartHandle = 1, Mode_Halfway = 2 };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The end position is the target; the smoother stays linear.
    void onTemplateLoaded() override;

    Vec3d m_target = Vec3d(0.f, 0.f, 0.f);
    Mode m_mode = Mode_ExitDirection;
    Vec3d m_startHandle = Vec3d(1.f, 0.f, 0.f);
    i32 m_disableCollisions = 1;
    f32 m_speed = 0.f; // units per second
};

class TweenBallistic : public TweenTranslation {
    ZOK_DECLARE_CLASS_CRC(TweenBallistic, TweenTranslation)
    ZOK_DECLARE_CREATE_NEW(TweenBallistic, MemoryId::mId_Factory)

public:
    static constexpr f32 Unset = 3.402823466e38f;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The link component; target and start handle completed from the
    // template; the template's duration.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Collisions off when asked, then the curve.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
    void onBecomeInactive() override;
    f32 getDuration() const override { return m_duration; }
    void execute(f32 t, TweenCoordinates& coordinates) const override;
    void executeEnd(TweenCoordinates& coordinates) const override;

    // The four control points for the coordinates at activation.
    void getBezier(const TweenCoordinates& coordinates, Vec3d out[4]) const;
    void initBezier(const TweenCoordinates& coordinates);
    // EventDisableCollision with this flag to the actor, its link children
    // and its bound children.
    void disableCollisions(int flag);
    // The tangent's direction at s from the start tangent's.
    f32 getAngleInternal(f32 s) const;

    Vec3d getPoint(f32 s) const;
    Vec3d getDerivative(f32 s) const;
    const Vec3d* getControlPoints() const { return m_points; }
    f32 getChordAngle() const { return m_chordAngle; }

    Vec3d m_target = Vec3d(Unset, Unset, Unset);
    Vec3d m_startHandle = Vec3d(Unset, Unset, Unset);

private:
    const TweenBallistic_Template* ballisticTemplate() const;
    // The arc's end for the coordinates at its start.
    Vec3d getEnd(const TweenCoordinates& coordinates, f32* exitDirection) const;

    Vec3d m_points[4];
    f32 m_startTangentAngle = 0.f;
    f32 m_duration = 1.f;
    TimeSmoother m_smoother;
    f32 m_chordAngle = 0.f;
    f32 m_endTangentAngle = 0.f;
    f32 m_endInternalAngle = 0.f;
    LinkComponent* m_linkComponent = nullptr;
};

} // namespace ZOK
