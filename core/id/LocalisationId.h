#pragma once
// 32-bit identifier of a localised text line, the key of the localisation
// tables. Serialised as an unsigned 32-bit value.
#include "core/types.h"

namespace ZOK {

class LocalisationId {
public:
    static constexpr u32 InvalidValue = 0xFFFFFFFFu;
    static LocalisationId const Invalid;

    constexpr LocalisationId() : m_id(InvalidValue) {}
    constexpr explicit LocalisationId(u32 id) : m_id(id) {}

    constexpr u32 getId() const { return m_id; }
    constexpr void setId(u32 id) { m_id = id; }
    constexpr bool isValid() const { return m_id != InvalidValue; }

    constexpr bool operator==(LocalisationId other) const { return m_id == other.m_id; }
    constexpr bool operator!=(LocalisationId other) const { return m_id != other.m_id; }
    constexpr bool operator<(LocalisationId other) const { return m_id < other.m_id; }
    constexpr bool operator>(LocalisationId other) const { return m_id > other.m_id; }
    constexpr bool operator<=(LocalisationId other) const { return m_id <= other.m_id; }
    constexpr bool operator>=(LocalisationId other) const { return m_id >= other.m_id; }

private:
    u32 m_id;
};

} // namespace ZOK
