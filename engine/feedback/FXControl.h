#pragma once
// The feedback table's records: one effect description (FXControl), the
// controls of one target keyed by action (Action), and the actions of one
// actor tag keyed by target tag (Target). The feedback table and the effect
// kits of game materials hold them. Positional: the field order below is
// the file format.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"

namespace ZOK {

class CSerializerObject;

class FXControl {
public:
    // m_flags bits, computed by init.
    enum : u32 { Flag_HasSound = 0x1u, Flag_HasFx = 0x4u };

    FXControl() {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The fourteen fields.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // m_flags from the sound and effect names.
    void init();

    StringID m_name;
    i32 m_stopListed = 0;
    i32 m_singlePlay = 0;
    i32 m_fxPlayOption2 = 1;
    i32 m_fxPlayOption3 = 1;
    i32 m_fxPlayOption4 = 0;
    StringID m_boneName;
    i32 m_fxPlayOption1 = 0;
    StringID m_sound;
    StringID m_fx;
    i32 m_extraOption = 0;
    Vector<StringID> m_sounds;
    Vector<StringID> m_fxs;
    StringID m_owner;

    // Not serialised.
    u32 m_flags = 0;
    u32 m_boneIndex = 0xFFFFFFFFu;

    // Least bytes of one control in the binary stream: eleven words and the
    // two array counts.
    static constexpr u32 MinStreamBytes = 14 * 4;

    ZOK_ENGINE_ALLOCATION()
};

// The controls of one target, by action. Written as a map: a count, then
// per entry its key ("key") and the control. Reading allocates a new control
// per entry (one read for a key already held replaces and deletes the old
// control). The controls are not owned: whoever keeps the table deletes them
// with deleteControls, so that a copied table can share them.
class Action {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void deleteControls();

    // The control of an action, or null.
    const FXControl* find(const StringID& action) const;

    Map<StringID, FXControl*> m_controls;
};

// The actions of one actor tag, by target tag. Written as a map of Action.
class Target {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void deleteControls();

    // The control of (target tag, action), or null.
    const FXControl* find(const StringID& targetTag, const StringID& action) const;

    Map<StringID, Action> m_actions;
};

} // namespace ZOK
