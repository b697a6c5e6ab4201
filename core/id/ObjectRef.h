#pragma once
// Run-time handle of an engine object: one 32-bit word made by the id server
// (bits 0-3 thread slot, 4-23 index in that slot's table, 24-31 generation).
// 0 is no object. A handle is resolved at each use; once its object is gone
// it resolves to null.
#include "core/types.h"

namespace ZOK {

class BaseObject;

class ObjectRef {
public:
    constexpr ObjectRef() : m_ref(0) {}
    constexpr explicit ObjectRef(u32 value) : m_ref(value) {}

    // True when the word is not 0; says nothing about whether the object lives.
    constexpr bool isValid() const { return m_ref != 0; }
    constexpr void invalidate() { m_ref = 0; }

    constexpr u32 getValue() const { return m_ref; }
    constexpr void setValue(u32 value) { m_ref = value; }

    // The object through the id server; null when stale, 0 or no server exists.
    BaseObject* getObject() const;

    constexpr bool operator==(ObjectRef const& o) const { return m_ref == o.m_ref; }
    constexpr bool operator!=(ObjectRef const& o) const { return m_ref != o.m_ref; }
    constexpr bool operator<(ObjectRef const& o) const { return m_ref < o.m_ref; }

    static const ObjectRef InvalidRef;

    u32 m_ref;
};

} // namespace ZOK
