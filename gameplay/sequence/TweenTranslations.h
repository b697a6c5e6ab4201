#pragma once
// The tween moves along a path: the translation bases and the three path
// kinds drawn from the template alone (line, sine, circle). A translation
// draws its local path from the coordinates at its start, turned by their
// path angle; by default the next one starts in the actor's initial frame
// again, and with chain path angle it turns with this one, like the steps
// of a turtle. Speed along the path follows the kind's time smoother.
//
// Template record: the common block (duration, name, acceleration time,
// deceleration time, start speed, end speed, chain path angle, orient along
// path, rotation, angle offset, scale change), then the kind's own fields:
//   line    move (Vec3d)
//   sine    move (Vec3d), amplitude, frequency (periods over the move),
//           phase (in periods)
//   circle  centre (Vec3d: x, y the centre from the start, z a depth
//           amplitude), turns (signed, positive counter-clockwise)
// The run-time classes add nothing. Main thread only.
#include "gameplay/sequence/TweenInstruction.h"

namespace ZOK {

class TweenTranslation_Template : public TweenInstruction_Template {
    ZOK_DECLARE_CLASS_CRC(TweenTranslation_Template, TweenInstruction_Template)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The local path point at smoothed time s, turned by the start's path
    // angle and added to its position; then the five-argument step.
    void execute(f32 t, TweenCoordinates& coordinates) const override;
    // The end point, then the six-argument end.
    void executeEnd(TweenCoordinates& coordinates) const override;

    // --- added operations, in slot order ---
    // The position becomes pos; scale change and rotation advance by s; the
    // angle follows the internal angle instead when oriented along the path;
    // the angle offset is added.
    virtual void execute(f32 s, TweenCoordinates& coordinates, const Vec3d& pos, f32 internalAngle) const;
    virtual void executeEnd(TweenCoordinates& coordinates, const Vec3d& endPos, f32 pathAngleChange,
                            f32 endInternalAngle, f32 exitAngle) const;
    virtual Vec3d getPosInternal(f32 s) const { return Vec3d(0.f, 0.f, 0.f); }
    virtual f32 getAngleInternal(f32 s) const { return 0.f; }

    TimeSmoother m_smoother; // its four data fields are the record's fields 3-6
    i32 m_chainPathAngle = 0;
    i32 m_orientAlongPath = 0;
    f32 m_rotation = 0.f;    // radians over the move
    f32 m_angleOffset = 0.f; // radians, during the move and after it
    Vec2d m_scaleChange = Vec2d(0.f, 0.f);

    // Computed by the kind's onTemplateLoaded.
    f32 m_pathLength = -1.f;
    Vec3d m_endPos = Vec3d(0.f, 0.f, 0.f); // local end point
    f32 m_pathAngleChange = 0.f;
    f32 m_endInternalAngle = 0.f;
    f32 m_exitAngle = 0.f;
};

class TweenTranslation : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenTranslation, TweenInstruction)
};

class TweenTranslationLine_Template : public TweenTranslation_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenTranslationLine_Template, TweenTranslation_Template)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // A move of length 0 smooths the rotation as a distance.
    void onTemplateLoaded() override;
    Vec3d getPosInternal(f32 s) const override;
    f32 getAngleInternal(f32 s) const override { return m_alpha; }

    Vec3d m_move = Vec3d(0.f, 0.f, 0.f);
    f32 m_alpha = 0.f; // direction of the move
};

class TweenTranslationLine : public TweenTranslation {
    ZOK_DECLARE_CLASS_CRC(TweenTranslationLine, TweenTranslation)
    ZOK_DECLARE_CREATE_NEW(TweenTranslationLine, MemoryId::mId_Factory)
};

class TweenTranslationSine_Template : public TweenTranslation_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenTranslationSine_Template, TweenTranslation_Template)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onTemplateLoaded() override;
    // The wave from its start offset, turned along the move; z linear.
    Vec3d getPosInternal(f32 s) const override;
    f32 getAngleInternal(f32 s) const override;

    // (s L, A sin(2 pi (s n + phase))).
    Vec2d getSinePos(f32 s) const;
    // The arc tangent of A cos(2 pi (s n + phase)) itself.
    f32 getSineAngle(f32 s) const;

    Vec3d m_move = Vec3d(0.f, 0.f, 0.f);
    f32 m_amplitude = 1.f;
    f32 m_frequency = 1.f;
    f32 m_phase = 0.f;
    // Computed.
    f32 m_alpha = 0.f;
    Vec2d m_startOffset = Vec2d(0.f, 0.f);
    f32 m_startSlopeAngle = 0.f;
};

class TweenTranslationSine : public TweenTranslation {
    ZOK_DECLARE_CLASS_CRC(TweenTranslationSine, TweenTranslation)
    ZOK_DECLARE_CREATE_NEW(TweenTranslationSine, MemoryId::mId_Factory)
};

class TweenTranslationCircle_Template : public TweenTranslation_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenTranslationCircle_Template, TweenTranslation_Template)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onTemplateLoaded() override;
    Vec3d getPosInternal(f32 s) const override;
    f32 getAngleInternal(f32 s) const override;

    Vec3d m_center = Vec3d(0.f, 0.f, 0.f);
    f32 m_turns = 1.f;
    // Computed.
    f32 m_radius = -1.f;
    f32 m_startAngle = 0.f;
};

class TweenTranslationCircle : public TweenTranslation {
    ZOK_DECLARE_CLASS_CRC(TweenTranslationCircle, TweenTranslation)
    ZOK_DECLARE_CREATE_NEW(TweenTranslationCircle, MemoryId::mId_Factory)
};

} // namespace ZOK
