/*
 * Turns stored shake settings into an offset over time for the x, y and z axes. Reading a
 * CameraShake ends in setup, unless load fix-ups are skipped; setup checks the settings and copies
 * duration, intensity and fades into the three axis curves. computeValue then works from those
 * copies and the time alone, so a curve is ready for use after setup has accepted its shake.
 */
#include "engine/camera/CameraShake.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

// Rises from 0 at x = 0 to 1 at x = 1.
f32 raisedCosine(f32 x) { return 0.5f * (1.f + std::cos(MTH_PI * (1.f - x))); }

} // namespace

f32 CameraShakeCurveParams::computeValue(f32 t) const {
    if (t < m_inputMin || t > m_inputMax)
        return 0.f;
    // A fade of length 0 is no fade: dividing by it would give no number.
    f32 envelope = 1.f;
    // With a fade-in of 0.5 s, t = 0.25 gives raisedCosine(0.5) = 0.5, half the full swing. The
    // fade-in is tested first; setup refuses fades that would overlap.
    if (m_fadeIn > 0.f && t < m_fadeIn)
        envelope = raisedCosine(t / m_fadeIn);
    else if (m_fadeOut > 0.f && t > m_inputMax - m_fadeOut)
        envelope = raisedCosine((m_inputMax - t) / m_fadeOut);
    return std::sin(m_frequency * MTH_2PI * t + m_phase) * (envelope * m_amplitude) * m_intensity;
}

void CameraShakeCurveParams::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The member's group, then the class's.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        if (serializer->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(serializer, flags);
            serializer->CloseObjectGroup();
        }
        serializer->CloseObjectGroup();
    }
}

void CameraShakeCurveParams::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BaseCurveParams::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_frequency);
    serializer->Serialize(nullptr, m_amplitude);
    serializer->Serialize(nullptr, m_phase);
}

void CameraShake::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void CameraShake::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Values are stored by position, without names, so this order is the data format and must
    // match existing data.
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_intensity);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_fadeInTime);
    serializer->Serialize(nullptr, m_fadeOutTime);
    m_shakeX.Serialize(serializer, flags);
    m_shakeY.Serialize(serializer, flags);
    m_shakeZ.Serialize(serializer, flags);
    if ((flags & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        setup();
}

void CameraShake::setup() {
    // A negative intensity is refused too. Fades may fill the duration exactly: 0.5 s in and 0.5 s
    // out pass for a 1 s shake.
    if (!m_name.isValid() || m_intensity < 0.f || m_duration < 0.f || m_fadeInTime < 0.f || m_fadeOutTime < 0.f ||
        m_duration < m_fadeInTime + m_fadeOutTime)
        return;
    for (CameraShakeCurveParams* curve : {&m_shakeX, &m_shakeY, &m_shakeZ}) {
        curve->m_outputMin = -1.f;
        curve->m_outputMax = 1.f;
        curve->m_inputMax = m_duration;
        curve->m_intensity = m_intensity;
        curve->m_fadeIn = m_fadeInTime;
        curve->m_fadeOut = m_fadeOutTime;
    }
    m_isValid = 1;
}

void CameraShakeConfig_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void CameraShakeConfig_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_shakes, flags);
}

// The pointer leads into m_shakes, so it holds only until that vector changes.
const CameraShake* CameraShakeConfig_Template::findShake(const StringID& name) const {
    for (const CameraShake& shake : m_shakes)
        if (shake.m_name == name)
            return &shake;
    return nullptr;
}

} // namespace ZOK
