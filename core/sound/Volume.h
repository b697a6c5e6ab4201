#pragma once
// A sound volume: one 32-bit float, 1.0 (unchanged level) when constructed.
// The serializer writes it as its float (4 bytes).
#include "core/types.h"

namespace ZOK {

class Volume {
public:
    constexpr Volume() : m_value(1.f) {}
    constexpr explicit Volume(f32 value) : m_value(value) {}

    constexpr f32 getValue() const { return m_value; }
    void setValue(f32 value) { m_value = value; }

    constexpr bool operator==(const Volume& v) const { return m_value == v.m_value; }
    constexpr bool operator!=(const Volume& v) const { return m_value != v.m_value; }

private:
    f32 m_value;
};

} // namespace ZOK
