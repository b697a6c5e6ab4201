#include "engine/curves/BaseCurveParams.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

// The part of d beyond whole windows of width w; 0 when that part is 0 or
// a whole window (and for values too large to tell). The whole count stays
// a float: a large d / w is never converted to an integer.
f32 curveWindowRemainder(f32 d, f32 w) {
    const f32 n = std::trunc(d / w);
    const f32 r = d - n * w;
    return (r > 0.f && r < w) ? r : 0.f;
}

} // namespace

f32 BaseCurveParams::getValue(f32 x) const {
    f32 v = x * m_inputScale + m_inputOffset;
    const f32 w = m_inputMax - m_inputMin;
    if (v < m_inputMin) {
        // An empty (or reversed) window has nothing to wrap into.
        if (!m_loop || !(w > 0.f))
            v = m_inputMin;
        else
            v = m_inputMax - curveWindowRemainder(m_inputMin - v, w);
    } else if (v > m_inputMax) {
        if (!m_loop)
            v = m_inputMax;
        else if (!(w > 0.f))
            v = m_inputMin;
        else
            v = m_inputMin + curveWindowRemainder(v - m_inputMax, w);
    }
    f32 y = computeValue(v) * m_outputScale + m_outputOffset;
    if (m_invert)
        y = m_outputMax - y;
    if (y < m_outputMin)
        y = m_outputMin;
    else if (y > m_outputMax)
        y = m_outputMax;
    return y;
}

void BaseCurveParams::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BaseCurveParams::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_inputOffset);
    serializer->Serialize(nullptr, m_outputOffset);
    serializer->Serialize(nullptr, m_inputScale);
    serializer->Serialize(nullptr, m_outputScale);
    serializer->Serialize(nullptr, m_inputMin);
    serializer->Serialize(nullptr, m_inputMax);
    serializer->Serialize(nullptr, m_outputMin);
    serializer->Serialize(nullptr, m_outputMax);
    int loop = m_loop;
    serializer->Serialize(nullptr, loop);
    if (serializer->isReading())
        m_loop = loop;
}

f32 LogisticParams::computeValue(f32 x) const {
    // Euler's number as a single-precision constant; the end values and
    // their normalisation are computed once per run.
    static const f32 e = 2.7182817f;
    static const f32 value0 = 1.f / (1.f + std::pow(e, 6.f));
    static const f32 value1 = 1.f / (1.f + std::pow(e, -6.f));
    static const f32 normalizeFactor = 1.f / (value1 - value0);
    const f32 t = 12.f * x - 6.f;
    const f32 g = m_amplitude / (1.f + std::pow(e, -t));
    return normalizeFactor * g - value0;
}

} // namespace ZOK
