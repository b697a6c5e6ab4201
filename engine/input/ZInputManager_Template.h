#pragma once
// Input configuration templates: one action map each. An action (ZAction)
// fires for a player when all its control conditions (ZInput) hold in the
// same frame. Positional: the field order below is the file format.
//
// Read once through the template database and shared; the input manager
// copies the actions it evaluates.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

// One control condition: a device control tested in a mode.
class ZInput {
public:
    // Mode kinds (from the mode ids of the data).
    enum ModeKind : i32 {
        Mode_Active = 0,
        Mode_JustPressed = 1,
        Mode_JustReleased = 2,
        Mode_Held = 3,
        Mode_Shake = 4,
        Mode_None = 6
    };
    // The mode ids the data carry.
    static constexpr u32 ModeId_Active = 0x7d8913a2u;
    static constexpr u32 ModeId_JustPressed = 0xaec09be8u;
    static constexpr u32 ModeId_JustReleased = 0xe1592495u;
    static constexpr u32 ModeId_Held = 0xc6d58eecu;
    static constexpr u32 ModeId_Shake = 0x587e8204u;

    // The kind of a mode id; Mode_None for any other.
    static ModeKind modeKindOf(const StringID& mode);

    ZInput();

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_control; // e.g. "BUTTON_A"
    StringID m_mode;
    Vec2d m_range;   // open interval for axes; (0, 0) none
    f32 m_threshold; // shake: signed acceleration threshold
    f32 m_delay;     // shake: seconds between two matches of a player

    // Not serialised.
    i32 m_controlIndex; // in the device that evaluated it last; -1 none
    i32 m_modeKind;
    u32 m_matched[4];
    f64 m_lastTrigger[4]; // seconds of the system clock
};

// One named action of a map.
class ZAction {
public:
    ZAction();

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Clears the frame's matches and values (every input's too).
    void Reset();

    StringID m_action;
    i32 m_invert; // non-zero negates the value
    f32 m_scale;  // 0 means no scaling
    Vector<ZInput> m_inputs;

    // Not serialised: per player, inputs matched this frame and the value.
    u32 m_matchCount[4];
    f32 m_value[4];
};

class ZInputManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(ZInputManager_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(ZInputManager_Template, MemoryId::mId_Factory)

public:
    // Listener categories (ZInputManager::Category).
    static constexpr u32 CategoryCount = 3;

    ZInputManager_Template() : m_category(0) {}
    explicit ZInputManager_Template(const Path& path) : TemplateObj(path), m_category(0) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The four fields. A category outside 0..2 fails the read (BadValue);
    // a failed read leaves no action.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const StringID& getName() const { return m_name; }
    const StringID& getConfig() const { return m_config; }
    u32 getCategory() const { return m_category; }
    const Vector<ZAction>& getActions() const { return m_actions; }

    // The fields are public for the writers of tools and tests.
    StringID m_name;
    StringID m_config; // a device name; invalid: any configuration
    u32 m_category;
    Vector<ZAction> m_actions;
};

// Least stream bytes of one input and of one action (with no inputs), so
// that a count read from the data is checked before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<ZInput> {
    static constexpr u32 value = 24;
};
template <>
struct MinBytes<ZAction> {
    static constexpr u32 value = 16;
};
} // namespace SerializerDetail

} // namespace ZOK
