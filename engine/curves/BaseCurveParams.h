#pragma once
// A value mapping behind camera shakes and smoothing: the input is scaled
// and offset, kept inside a window (clamped, or wrapped with m_loop), shaped
// by computeValue, scaled and offset again, optionally inverted against
// m_outputMax and clamped to the output range. Owners embed these by value
// and call getValue every frame.
//
// Serialised form: m_inputOffset, m_outputOffset, m_inputScale,
// m_outputScale, m_inputMin, m_inputMax, m_outputMin, m_outputMax (floats),
// then m_loop (signed 32-bit). m_invert is set by code only.
#include "core/memory/MemoryId.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class BaseCurveParams : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BaseCurveParams, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(BaseCurveParams, MemoryId::mId_Factory)

public:
    BaseCurveParams() {}
    ~BaseCurveParams() override {}

    // The shape on the window; the base has none (0).
    virtual f32 computeValue(f32 x) const { return 0.f; }

    // The mapped value of x.
    f32 getValue(f32 x) const;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_inputOffset = 0.f;
    f32 m_outputOffset = 0.f;
    f32 m_inputScale = 1.f;
    f32 m_outputScale = 1.f;
    f32 m_inputMin = 0.f;
    f32 m_inputMax = 1.f;
    f32 m_outputMin = 0.f;
    f32 m_outputMax = 1.f; // also the mirror of m_invert
    i32 m_loop = 0;        // wrap into the window instead of clamping
    i32 m_invert = 0;      // the output becomes m_outputMax minus it
};

// An S-shaped response: the logistic of x over [0, 1], normalised so that
// 0 and 1 map close to 0 and 1.
class LogisticParams : public BaseCurveParams {
    ZOK_DECLARE_CLASS_CRC(LogisticParams, BaseCurveParams)
    ZOK_DECLARE_CREATE_NEW(LogisticParams, MemoryId::mId_Factory)

public:
    LogisticParams() {}
    ~LogisticParams() override {}

    f32 computeValue(f32 x) const override;
    // The input span shown when the curve is drawn for inspection.
    f32 getDrawPeriod() const { return 2.f * (m_inputMax - m_inputMin); }

    f32 m_amplitude = 1.f; // not serialised
};

} // namespace ZOK
