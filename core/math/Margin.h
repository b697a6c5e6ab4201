#pragma once
// Four floats of a margin around a box (left, right, top, bottom).
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
enum ESerializeFlags : u32;

class Margin {
public:
    constexpr Margin() {}
    constexpr Margin(f32 left, f32 right, f32 top, f32 bottom)
        : m_left(left), m_right(right), m_top(top), m_bottom(bottom) {}

    // The serializer's object form: the four floats in order inside one object.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_left = 0.f;
    f32 m_right = 0.f;
    f32 m_top = 0.f;
    f32 m_bottom = 0.f;
};

} // namespace ZOK
