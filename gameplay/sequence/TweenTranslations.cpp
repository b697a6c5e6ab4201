/*
 * Moves coordinates along a line, a sine wave or a circle, with rotation and scale changes on the
 * way. Each kind's onTemplateLoaded derives its lengths, angles and end position from the loaded
 * parameters and prepares the smoother, so it must run before any evaluation. During a move, the
 * common execute turns the time fraction into a distance fraction, asks the kind for a local
 * position and turns that by the current path angle. At the end, executeEnd applies the stored end
 * values and sets the path angle for the next translation.
 */
#include "gameplay/sequence/TweenTranslations.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

// --- common block --------------------------------------------------------------------

void TweenTranslation_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first and each kind appends its own after this block, so the order of
    // the calls is the layout of the record.
    TweenInstruction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_smoother.m_accelTime);
    serializer->Serialize(nullptr, m_smoother.m_decelTime);
    serializer->Serialize(nullptr, m_smoother.m_startSpeed);
    serializer->Serialize(nullptr, m_smoother.m_endSpeed);
    serializer->Serialize(nullptr, m_chainPathAngle);
    serializer->Serialize(nullptr, m_orientAlongPath);
    serializer->Serialize(nullptr, m_rotation);
    serializer->Serialize(nullptr, m_angleOffset);
    serializer->Serialize(nullptr, m_scaleChange);
}

void TweenTranslation_Template::execute(f32 t, TweenCoordinates& coordinates) const {
    // From here on s is a fraction of the distance, not of the time; position, rotation and scale
    // all follow it and so share the same acceleration.
    const f32 s = m_smoother.getSmoothedT(t);
    const Vec3d pos = coordinates.m_pos + tweenRotate(getPosInternal(s), coordinates.m_pathAngle);
    // The path's own angle matters only when the move orients along it.
    execute(s, coordinates, pos, m_orientAlongPath ? getAngleInternal(s) : 0.f);
}

void TweenTranslation_Template::executeEnd(TweenCoordinates& coordinates) const {
    const f32 theta = coordinates.m_pathAngle;
    // The path is local: with a path angle of pi/2, an end of (3, 0, 0) adds (0, 3, 0) to the
    // position.
    const Vec3d end = coordinates.m_pos + tweenRotate(m_endPos, theta);
    executeEnd(coordinates, end, m_pathAngleChange, m_endInternalAngle, m_exitAngle + theta);
}

void TweenTranslation_Template::execute(f32 s, TweenCoordinates& coordinates, const Vec3d& pos,
                                        f32 internalAngle) const {
    coordinates.m_pos = pos;
    // The change is added, not multiplied: a scale of 1 with a change of 0.5 is 1.25 at s = 0.5.
    // Scale and angle accumulate, so the coordinates passed in must be those at the start of the
    // instruction, not the result of an earlier call.
    coordinates.m_scale = coordinates.m_scale + m_scaleChange * s;
    coordinates.m_angle += m_orientAlongPath ? internalAngle : s * m_rotation;
    // The offset is not scaled by s: it applies in full from the first moment and stays in the
    // angle handed to later instructions.
    coordinates.m_angle += m_angleOffset;
}

void TweenTranslation_Template::executeEnd(TweenCoordinates& coordinates, const Vec3d& endPos, f32 pathAngleChange,
                                           f32 endInternalAngle, f32 exitAngle) const {
    coordinates.m_scale = coordinates.m_scale + m_scaleChange;
    coordinates.m_pos = endPos;
    coordinates.m_angle += m_orientAlongPath ? endInternalAngle : m_rotation;
    coordinates.m_angle += m_angleOffset;
    coordinates.m_exitAngle = exitAngle;
    // Chained translations add up their turns: a path angle of 0.5 and a change of 0.25 give 0.75.
    // Otherwise the next path starts unturned. The caller has already used the old path angle for
    // endPos and exitAngle.
    coordinates.m_pathAngle = m_chainPathAngle ? coordinates.m_pathAngle + pathAngleChange : 0.f;
}

// --- line ----------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenTranslationLine_Template, TweenTranslationLine)

void TweenTranslationLine_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenTranslation_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_move);
}

void TweenTranslationLine_Template::onTemplateLoaded() {
    m_pathLength = m_move.norm();
    m_alpha = m_pathLength != 0.f ? tweenDirectionAngle(m_move.truncateTo2D()) : 0.f;
    m_endPos = m_move;
    // A straight line has the same direction throughout, so one angle serves for all three.
    m_pathAngleChange = m_endInternalAngle = m_exitAngle = m_alpha;
    // A move that only rotates has no length to shape, so its rotation stands in as the distance
    // and the smoother's speeds then act as radians per second.
    m_smoother.init(m_duration, m_pathLength < 0.00001f ? std::fabs(m_rotation) : m_pathLength);
}

Vec3d TweenTranslationLine_Template::getPosInternal(f32 s) const { return m_move * s; }

// --- sine ----------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenTranslationSine_Template, TweenTranslationSine)

void TweenTranslationSine_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenTranslation_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_move);
    serializer->Serialize(nullptr, m_amplitude);
    serializer->Serialize(nullptr, m_frequency);
    serializer->Serialize(nullptr, m_phase);
}

Vec2d TweenTranslationSine_Template::getSinePos(f32 s) const {
    // The wave in its own frame, x along the move: with length 4, amplitude 2, frequency 1 and
    // phase 0, s = 0.25 gives (1, 2).
    return Vec2d(s * m_pathLength, m_amplitude * std::sin(MTH_2PI * (s * m_frequency + m_phase)));
}

f32 TweenTranslationSine_Template::getSineAngle(f32 s) const {
    return std::atan(m_amplitude * std::cos(MTH_2PI * (s * m_frequency + m_phase)));
}

Vec3d TweenTranslationSine_Template::getPosInternal(f32 s) const {
    // Removing the start offset makes the path begin at zero whatever the phase. With amplitude 2
    // and phase 0.25 the wave starts at height 2, which is subtracted throughout.
    Vec3d q(getSinePos(s) - m_startOffset, 0.f);
    if (m_alpha != 0.f)
        q = tweenRotate(q, m_alpha);
    // Height takes no part in the wave and grows evenly with s.
    return Vec3d(q.x, q.y, s * m_move.z);
}

f32 TweenTranslationSine_Template::getAngleInternal(f32 s) const {
    // Measured from the slope at the start, so that orienting along the path adds no turn at s =
    // 0.
    return canonizeAngle(getSineAngle(s) - m_startSlopeAngle);
}

void TweenTranslationSine_Template::onTemplateLoaded() {
    m_pathLength = m_move.norm();
    m_alpha = m_pathLength != 0.f ? tweenDirectionAngle(m_move.truncateTo2D()) : 0.f;
    m_pathAngleChange = m_alpha;
    m_startOffset = Vec2d(0.f, 0.f);
    m_startOffset = getSinePos(0.f);
    m_startSlopeAngle = getSineAngle(0.f);
    // getPosInternal reads m_pathLength, m_alpha and m_startOffset, and getAngleInternal reads
    // m_startSlopeAngle, so all four have to be set before these calls.
    m_endPos = getPosInternal(1.f);
    m_endInternalAngle = getAngleInternal(1.f);
    m_exitAngle = getSineAngle(1.f);
    m_smoother.init(m_duration, m_pathLength);
}

// --- circle --------------------------------------------------------------------------

ZOK_DEFINE_TWEEN_TEMPLATE(TweenTranslationCircle_Template, TweenTranslationCircle)

void TweenTranslationCircle_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenTranslation_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_center);
    serializer->Serialize(nullptr, m_turns);
}

void TweenTranslationCircle_Template::onTemplateLoaded() {
    m_pathAngleChange = MTH_2PI * m_turns;
    // The path starts at the local origin, so the horizontal distance to the centre is the radius.
    m_radius = m_center.truncateTo2D().norm();
    m_startAngle = 0.f;
    m_endPos = Vec3d(0.f, 0.f, 0.f);
    if (m_radius > 0.00001f) {
        const Vec2d c = m_center.truncateTo2D();
        m_startAngle = tweenDirectionAngle(Vec2d(c.x / m_radius, c.y / m_radius));
        // Needs m_radius and m_startAngle from above, as getPosInternal uses both.
        m_endPos = getPosInternal(1.f);
        // The arc length is positive even when negative turns reverse the direction: radius 2 and
        // -0.5 turns give 2 * pi.
        m_pathLength = std::fabs(m_radius * MTH_2PI * m_turns);
    } else {
        // Without a radius nothing travels, so the angle turned becomes the smoother's distance,
        // or the plain rotation when there are no turns either.
        m_pathLength = m_turns != 0.f ? std::fabs(MTH_2PI * m_turns) : std::fabs(m_rotation);
    }
    m_endInternalAngle = MTH_2PI * m_turns;
    m_exitAngle = MTH_2PI * m_turns - MTH_PI * 0.5f;
    m_smoother.init(m_duration, m_pathLength);
}

Vec3d TweenTranslationCircle_Template::getPosInternal(f32 s) const {
    const f32 phi = MTH_2PI * m_turns * s;
    // At s = 0 the radius term cancels the centre and gives the origin. With centre (2, 0, 1) and
    // half a turn, s = 1 gives (4, 0, 2), the opposite side; the height is back at 0 after a full
    // turn.
    return Vec3d(m_center.x - m_radius * std::cos(m_startAngle + phi),
                 m_center.y - m_radius * std::sin(m_startAngle + phi), m_center.z * (1.f - std::cos(phi)));
}

f32 TweenTranslationCircle_Template::getAngleInternal(f32 s) const { return canonizeAngle(MTH_2PI * m_turns * s); }

} // namespace ZOK
