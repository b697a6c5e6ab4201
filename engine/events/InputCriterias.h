#pragma once
// Named inputs, the criteria that test them, and the mapping of one input to
// a value range.
//
// An owner (an animated actor, the music manager, an effect component)
// declares its inputs in its template (InputDesc), keeps them as an array of
// Input in that order and sets their values by index or by the two input
// events (the first input of the event's name takes the value). Blend-tree
// nodes read them through Criteria (comparisons, built once against the
// owner's array) and ProceduralInputData (an input mapped to a cursor, a
// rate or a weight).
//
// Records, positional: InputDesc and Input are the name then the type (a
// 32-bit int: 0 float, 1 unsigned); CriteriaDesc the input name, the
// operator (the StringID of its name), the constant (float) and the or-flag
// (int); ProceduralInputData the input name, in-min, in-max, out-min,
// out-max (floats), then wrap, absolute and rate (ints, stored as bits).
#include "core/container/ContainerFwd.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
class Event;

enum InputType : int {
    InputType_F32 = 0,
    InputType_U32 = 1,
};

// The declaration of an input in a template.
class InputDesc {
public:
    InputDesc() : m_type(InputType_F32), m_name() {}
    InputDesc(StringID name, InputType type) : m_type(type), m_name(name) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID getId() const { return m_name; }
    InputType getType() const { return m_type; }

    InputType m_type;
    StringID m_name;
};

// An input at run time: the declaration and one 32-bit value read as its
// type says. The value is never serialised.
class Input : public InputDesc {
public:
    Input() : InputDesc(), m_u32(0) {}
    Input(StringID name, InputType type) : InputDesc(name, type), m_u32(0) {}
    explicit Input(const InputDesc& desc) : InputDesc(desc), m_u32(0) {}

    f32 getF32() const { return m_f32; }
    u32 getU32() const { return m_u32; }
    // The value as a float whatever the type.
    f32 getValueAsF32() const { return m_type == InputType_U32 ? f32(m_u32) : m_f32; }

    void setValue(f32 value) { m_f32 = value; }
    void setValue(u32 value) { m_u32 = value; }
    // Each of these converts to the input's own type (a float given to an
    // unsigned input truncates toward zero, see floatToInputU32).
    void setFromF32(f32 value);
    void setFromU32(u32 value);

    union {
        f32 m_f32;
        u32 m_u32;
    };
};

// Truncation toward zero of a float to the unsigned 32-bit value of an
// integer input: a negative value wraps as its signed integer does, NaN gives
// 0 and values beyond the 64-bit range saturate (the plain C++ conversion of
// those is undefined).
u32 floatToInputU32(f32 value);

// Index of the first input of that name, or -1.
i32 findInputIndex(const SafeArray<Input>& inputs, StringID name);

// Applies an EventSetFloatInput or EventSetUintInput to the first input of
// the event's name. False for another event or a name no input has.
bool setInputFromEvent(SafeArray<Input>& inputs, const Event* event);

// The description of one comparison.
class CriteriaDesc {
public:
    CriteriaDesc() : m_inputName(), m_operator(), m_value(0.f), m_or(0) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_inputName;
    StringID m_operator; // one of Criteria's six operator ids
    f32 m_value;
    int m_or; // joins this criterion to the rest of the list with or (else and)
};

// One comparison of an input of the owner's array with a constant. The
// input is pointed to: the array must not move while criteria exist.
class Criteria {
public:
    enum Code : u32 {
        Code_Less = 0,
        Code_LessEqual = 1,
        Code_Greater = 2,
        Code_GreaterEqual = 3,
        Code_Equal = 4,
        Code_NotEqual = 5,
    };
    // The StringIDs of the operators' names, by code.
    static constexpr u32 OperatorIds[6] = {0x8B2DF96Cu, 0x15285401u, 0x8CAECE26u,
                                           0x4D07B33Fu, 0x158D0FAFu, 0x0FB9AE83u};

    // A new criterion (category mId_InputCriteria), or null when no input has
    // the described name or the operator is not one of the six.
    static Criteria* createCriteria(const CriteriaDesc& desc, SafeArray<Input>* inputs);
    // The list read right-nested: c1 (or|and) (c2 (or|and) (... cn)); an
    // empty list holds.
    static bool matchCriteria(const Vector<Criteria*>& list);

    bool match() const;

    const Input* m_input;
    Input m_constant; // the input's type, no name, the constant in that type
    u32 m_code;
    int m_or;

    ZOK_ENGINE_ALLOCATION()

private:
    Criteria() : m_input(nullptr), m_constant(), m_code(0), m_or(0) {}
};

// One input mapped to a value: [inMin, inMax] onto [outMin, outMax], with
// optional wrapping, absolute value and rate (the output per second added to
// the caller's value). The input's index is cached on first use; the record
// lives in a template shared by every owner, so an index that does not name
// the input in the array presented is looked up again.
class ProceduralInputData {
public:
    enum Flag : u8 {
        Flag_Wrap = 0x01,
        Flag_Absolute = 0x02,
        Flag_Rate = 0x04,
    };

    ProceduralInputData()
        : m_inputName(), m_inputIndex(-1), m_inMin(0.f), m_inMax(1.f), m_outMin(0.f), m_outMax(1.f), m_flags(0) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // The mapped value; 0 when the input is missing (in rate mode too).
    f32 getValue(f32 current, f32 dt, const SafeArray<Input>& inputs) const;

    bool hasInput() const { return m_inputName.isValid(); }
    bool hasFlag(Flag f) const { return (m_flags & f) != 0; }
    void setFlag(Flag f, bool on) { m_flags = u8(on ? (m_flags | f) : (m_flags & ~f)); }

    StringID m_inputName;
    mutable i32 m_inputIndex; // -1 until resolved
    f32 m_inMin;
    f32 m_inMax;
    f32 m_outMin;
    f32 m_outMax;
    u8 m_flags;
};

} // namespace ZOK
