#pragma once
// Camera shakes: a named, timed offset added to the camera position on each
// axis. Each axis follows a sine wave under a raised-cosine fade-in and
// fade-out, scaled by the shake's intensity and kept within plus or minus one
// world unit by the curve's output range. The game's shakes live in one
// library, CameraShakeConfig_Template; the camera director starts them by
// name.
//
// Serialised forms (positional):
//   CameraShakeCurveParams: the nine BaseCurveParams fields, then frequency,
//     amplitude, phase (floats), inside two nested groups.
//   CameraShake: name (StringID), intensity, duration, fadeInTime,
//     fadeOutTime (floats), then the x, y and z curves.
//   CameraShakeConfig_Template: a count, then each shake.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/curves/BaseCurveParams.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class CSerializerObject;

class CameraShakeCurveParams : public BaseCurveParams {
    ZOK_DECLARE_CLASS_CRC(CameraShakeCurveParams, BaseCurveParams)
    ZOK_DECLARE_CREATE_NEW(CameraShakeCurveParams, MemoryId::mId_Factory)

public:
    CameraShakeCurveParams() {}
    ~CameraShakeCurveParams() override {}

    // 0 outside the input window; otherwise
    // sin(frequency * 2 pi * t + phase) * envelope * amplitude * intensity.
    // A fade of no length has no ramp: the envelope is 1 there.
    f32 computeValue(f32 t) const override;
    // The length of the input window.
    f32 getDrawPeriod() const { return m_inputMax - m_inputMin; }

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_frequency = 5.f; // oscillations per second, stored
    f32 m_amplitude = 1.f; // peak offset before intensity and envelope, stored
    f32 m_phase = 0.f;     // radians, stored
    f32 m_intensity = 1.f; // copied from the shake by setup
    f32 m_fadeIn = 0.f;    // seconds, copied from the shake by setup
    f32 m_fadeOut = 1.f;   // seconds, copied from the shake by setup
};

class CameraShake {
public:
    CameraShake() {}

    // The three curves and the valid flag after a read (unless the
    // serializer skips load fix-ups).
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Validates the shake and prepares its curves: nothing happens for the
    // invalid name, a negative time, or fades longer than the duration (the
    // shake stays invalid and never plays).
    void setup();

    const StringID& getName() const { return m_name; }
    f32 getDuration() const { return m_duration; }
    bool isValid() const { return m_isValid != 0; }

    StringID m_name;         // invalid
    f32 m_intensity = 1.f;   // multiplies every axis
    f32 m_duration = 0.f;    // seconds
    f32 m_fadeInTime = 0.f;  // seconds
    f32 m_fadeOutTime = 0.f; // seconds
    CameraShakeCurveParams m_shakeX;
    CameraShakeCurveParams m_shakeY;
    CameraShakeCurveParams m_shakeZ;
    i32 m_isValid = 0; // set by setup; not stored
};

class CameraShakeConfig_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(CameraShakeConfig_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(CameraShakeConfig_Template, MemoryId::mId_Factory)

public:
    CameraShakeConfig_Template() {}
    explicit CameraShakeConfig_Template(const Path& path) : TemplateObj(path) {}
    ~CameraShakeConfig_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The first shake of that name, or null.
    const CameraShake* findShake(const StringID& name) const;

    Vector<CameraShake, MemoryId::mId_Vector> m_shakes;
};

} // namespace ZOK
