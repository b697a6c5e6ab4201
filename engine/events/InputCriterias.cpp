/*
 * Sets typed input values, tests them against constants and maps them to output ranges. Events and
 * the converting setters write an input in its own type; criteria and procedural data then read
 * it. A criterion is built against the owner's array and keeps a pointer into it, whereas
 * procedural data keeps an index that it checks on each use.
 */
#include "engine/events/InputCriterias.h"

#include <cmath>

#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/PhysicsEvents.h"

namespace ZOK {

namespace {

// The booleans of a record are ints in the stream.
void serializeFlagBit(CSerializerObject* s, u8& flags, u8 bit) {
    int v = (flags & bit) ? 1 : 0;
    s->Serialize(nullptr, v);
    // Any non-zero int sets the bit, and the other bits of the byte are kept.
    if (s->isReading())
        flags = u8(v ? (flags | bit) : (flags & ~bit));
}

const CSerializerObject::EnumValue s_inputTypes[] = {{InputType_F32, "F32"}, {InputType_U32, "U32"}};

// Unsigned inputs are compared as integers, without rounding through float. If a float operand is
// NaN, only the not-equal case holds.
template <class T>
bool compare(T a, T b, u32 code) {
    switch (code) {
    case Criteria::Code_Less:
        return a < b;
    case Criteria::Code_LessEqual:
        return a <= b;
    case Criteria::Code_Greater:
        return a > b;
    case Criteria::Code_GreaterEqual:
        return a >= b;
    case Criteria::Code_Equal:
        return a == b;
    default:
        return a != b;
    }
}

} // namespace

// --- inputs ---

void InputDesc::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void InputDesc::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    serializer->SerializeEnum(nullptr, m_type, s_inputTypes, 2);
}

u32 floatToInputU32(f32 value) {
    if (std::isnan(value))
        return 0;
    const f64 t = std::trunc(f64(value));
    // The limit lies just under 2^63 (about 9.22e18), so the i64 cast below stays in range.
    if (t >= 9.2e18)
        return 0xFFFFFFFFu;
    if (t <= -9.2e18)
        return 0;
    // Going through i64 keeps the low 32 bits: -1.5 truncates to -1 and becomes 0xFFFFFFFF, and
    // 4294967296 becomes 0.
    return u32(i64(t));
}

void Input::setFromF32(f32 value) {
    if (m_type == InputType_U32)
        m_u32 = floatToInputU32(value);
    else
        m_f32 = value;
}

void Input::setFromU32(u32 value) {
    if (m_type == InputType_U32)
        m_u32 = value;
    else
        m_f32 = f32(value);
}

i32 findInputIndex(const SafeArray<Input>& inputs, StringID name) {
    for (u32 i = 0; i < inputs.size(); ++i)
        if (inputs[i].m_name == name)
            return i32(i);
    return -1;
}

bool setInputFromEvent(SafeArray<Input>& inputs, const Event* event) {
    if (const EventSetFloatInput* f = DynamicCast<EventSetFloatInput>(event)) {
        const i32 i = findInputIndex(inputs, f->m_input);
        if (i < 0)
            return false;
        inputs[u32(i)].setFromF32(f->m_value);
        return true;
    }
    if (const EventSetUintInput* u = DynamicCast<EventSetUintInput>(event)) {
        const i32 i = findInputIndex(inputs, u->m_input);
        if (i < 0)
            return false;
        inputs[u32(i)].setFromU32(u->m_value);
        return true;
    }
    return false;
}

// --- criteria ---

void CriteriaDesc::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void CriteriaDesc::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_inputName);
    serializer->Serialize(nullptr, m_operator);
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_or);
}

Criteria* Criteria::createCriteria(const CriteriaDesc& desc, SafeArray<Input>* inputs) {
    if (!inputs)
        return nullptr;
    u32 code = 0;
    // The search ends at 6, one past the last code, when no operator id matches.
    while (code < 6 && OperatorIds[code] != desc.m_operator.getId())
        ++code;
    if (code == 6)
        return nullptr;
    const i32 index = findInputIndex(*inputs, desc.m_inputName);
    if (index < 0)
        return nullptr;
    Criteria* c = new (MemoryId::mId_InputCriteria) Criteria();
    if (!c)
        return nullptr;
    c->m_input = &(*inputs)[u32(index)];
    // The type must be set before the conversion, because setFromF32 picks the union member by it.
    // For an unsigned input a constant of 2.7 becomes 2, so "greater" holds from 3 upward.
    c->m_constant.m_type = c->m_input->m_type;
    c->m_constant.setFromF32(desc.m_value);
    c->m_code = code;
    c->m_or = desc.m_or;
    return c;
}

bool Criteria::match() const {
    if (m_input->m_type == InputType_U32)
        return compare(m_input->m_u32, m_constant.m_u32, m_code);
    return compare(m_input->m_f32, m_constant.m_f32, m_code);
}

// Evaluates the nested list in one pass, stopping as soon as the rest cannot matter. For A or (B
// and C), a false A moves on to B, and a false B returns false before C is tested. The last
// criterion's or-flag has no effect, since its own result is returned either way.
bool Criteria::matchCriteria(const Vector<Criteria*>& list) {
    bool holds = true;
    for (const Criteria* c : list) {
        holds = c->match();
        if (holds && c->m_or)
            return true;
        if (!holds && !c->m_or)
            return false;
    }
    return holds;
}

// --- procedural input ---

void ProceduralInputData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ProceduralInputData::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_inputName);
    serializer->Serialize(nullptr, m_inMin);
    serializer->Serialize(nullptr, m_inMax);
    serializer->Serialize(nullptr, m_outMin);
    serializer->Serialize(nullptr, m_outMax);
    serializeFlagBit(serializer, m_flags, Flag_Wrap);
    serializeFlagBit(serializer, m_flags, Flag_Absolute);
    serializeFlagBit(serializer, m_flags, Flag_Rate);
    if (serializer->isReading())
        m_inputIndex = -1;
}

f32 ProceduralInputData::getValue(f32 current, f32 dt, const SafeArray<Input>& inputs) const {
    // The cached index is trusted only while it names the input in this
    // array: another owner may present fewer inputs, or another order.
    if (m_inputIndex < 0 || u32(m_inputIndex) >= inputs.size() || inputs[u32(m_inputIndex)].m_name != m_inputName)
        m_inputIndex = findInputIndex(inputs, m_inputName);
    if (m_inputIndex < 0)
        return 0.f;
    f32 v = inputs[u32(m_inputIndex)].getValueAsF32();
    // Equal input bounds would make the division below a division by zero.
    if (m_inMin == m_inMax)
        return m_outMin;
    // Applied to the raw input, before the offset: -3 with m_inMin 1 becomes 3, then 2.
    if (hasFlag(Flag_Absolute))
        v = std::fabs(v);
    v -= m_inMin;
    const f32 range = m_inMax - m_inMin;
    // With a range of 4, a v of 10 loses 4 * 2 and becomes 2. A v equal to the range is not
    // wrapped and maps to m_outMax, and a negative v is left to the clamp.
    if (hasFlag(Flag_Wrap) && v > range) {
        v -= range * std::floor(v / range);
        if (v <= 0.f || v >= range)
            v = 0.f;
    }
    // Without wrapping, a reversed input range works too: m_inMin 10 and m_inMax 0 turn an input
    // of 7 into -3 / -10 = 0.3.
    f32 t = v / range;
    if (t < 0.f)
        t = 0.f;
    else if (t > 1.f)
        t = 1.f;
    const f32 out = m_outMin + t * (m_outMax - m_outMin);
    // In rate mode an out of 2 with a dt of 0.5 adds 1 to current; otherwise current and dt are
    // ignored.
    return hasFlag(Flag_Rate) ? current + out * dt : out;
}

} // namespace ZOK
