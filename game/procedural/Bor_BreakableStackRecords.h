#pragma once
// The cooked records that describe one block of a breakable stack, shared by
// the stack, its elements and the end credits:
//   FxData          six effect and sound names: [0] and [1] kept, [2] the
//                   effect where a scrolling stack's leaving row loses a box,
//                   [3] a landing, [4] a hit that does not destroy, [5] a
//                   destruction; all invalid by default;
//   FragmentsList   the particle-atlas entries one box throws (a count,
//                   then each value);
//   InfoElement     one cell: present (0: a hole), reward, the idle and the
//                   hit pictures (each an AnimationAtlas in an object group)
//                   and the fragments (an object group);
//   InfoElementList one row of cells, column 0 first (a count, then each
//                   cell in an object group); a layout is a vector of rows,
//                   row 0 (the bottom) first;
//   InfoHeadElement the block-wide settings handed to a block when it is
//                   built; never serialised by itself.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "gameplay/anim/AnimationAtlas.h"

namespace ZOK {

struct FxData {
    static constexpr u32 Count = 6;
    enum Slot : u32 { Kept0 = 0, Kept1 = 1, LeavingRow = 2, Landing = 3, Hit = 4, Destruction = 5 };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    const StringID& operator[](u32 i) const { return m_names[i]; }
    StringID& operator[](u32 i) { return m_names[i]; }

    StringID m_names[Count];
};

struct FragmentsList {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    Vector<u32> m_values;
};

struct InfoElement {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    i32 m_present = 1; // 0: a hole
    u32 m_reward = 0;  // non-zero: destroying the box spawns a reward
    AnimationAtlas m_idle;
    AnimationAtlas m_hit;
    FragmentsList m_fragments;
};

struct InfoElementList {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    Vector<InfoElement> m_elements; // column 0 first
};

typedef Vector<InfoElementList> InfoElementLayout; // row 0 (the bottom) first

struct InfoHeadElement {
    u32 m_width = 0;
    u32 m_height = 0;
    u32 m_life = 2;
    Path m_gameMaterial;
    i32 m_anchored = 0;
    i32 m_explosive = 0;
    f32 m_explosionRadius = 1.f;
    f32 m_explosionDelay = 0.f;
};

namespace SerializerDetail {
// The least each record takes in the stream, so that a count read from the
// data is checked against the bytes left: a cell holds two words and three
// counts, a row its count.
template <>
struct MinBytes<InfoElement> {
    static constexpr u32 value = 20;
};
template <>
struct MinBytes<InfoElementList> {
    static constexpr u32 value = 4;
};
} // namespace SerializerDetail

} // namespace ZOK
