#pragma once
// The tween instructions that place the actor, let time pass or act when the
// tween component reaches them (onBecomeActive): teleport, wait, event, FX,
// input, anim, flip and play-set. Only the teleport changes the
// coordinates; each occupies its duration in the set.
//
// Template records after the duration and the name:
//   teleport  position (Vec3d, tween coordinates), reset angle (truth value)
//   wait      nothing
//   event     the event (class CRC under "NAME", then its fields), to self,
//             to link children, to bound children, to game manager,
//             broadcast (truth values)
//   FX        FX name, stop (truth value)
//   input     input name, float value (the largest float: unset),
//             unsigned value (0xFFFFFFFF: unset)
//   anim      animation name
//   flip      nothing
//   play-set  set name
// Run-time records: the name; the FX instruction's target path after it.
// Durations default to 1 s, to 0 for teleport, FX, flip and play-set.
// Main thread only.
#include "core/id/ObjectPath.h"
#include "gameplay/sequence/TweenInstruction.h"

namespace ZOK {

class AnimLightComponent;
class Event;
class FXControllerComponent;

// --- teleport ------------------------------------------------------------------------

class TweenTeleport_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenTeleport_Template, TweenInstruction_Template)

public:
    TweenTeleport_Template() { m_duration = 0.f; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The position for the whole duration.
    void execute(f32 t, TweenCoordinates& coordinates) const override;
    // The position, path and exit angles 0, the angle 0 with reset angle.
    void executeEnd(TweenCoordinates& coordinates) const override;

    Vec3d m_position = Vec3d(0.f, 0.f, 0.f);
    i32 m_resetAngle = 0;
};

class TweenTeleport : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenTeleport, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenTeleport, MemoryId::mId_Factory)
};

// --- wait ----------------------------------------------------------------------------

class TweenInstructionWait_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionWait_Template, TweenInstruction_Template)
};

class TweenInstructionWait : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionWait, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionWait, MemoryId::mId_Factory)
};

// --- event ---------------------------------------------------------------------------

class TweenInstructionEvent_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionEvent_Template, TweenInstruction_Template)

public:
    TweenInstructionEvent_Template() {}
    ~TweenInstructionEvent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Takes ownership, replacing the one held.
    void setEvent(Event* event);
    const Event* getEvent() const { return m_event; }

    i32 m_toSelf = 1;
    i32 m_toLinkChildren = 0;
    i32 m_toBoundChildren = 0;
    i32 m_toGameManager = 0;
    i32 m_broadcast = 0;

private:
    Event* m_event = nullptr; // owned; null: the instruction sends nothing
};

class TweenInstructionEvent : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionEvent, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionEvent, MemoryId::mId_Factory)

public:
    ~TweenInstructionEvent() override;
    // The copy of the template's event.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The copy, from the actor, to each target the flags name in turn.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
    const Event* getEventCopy() const { return m_event; }

private:
    Event* m_event = nullptr; // owned, the same copy every time
};

// --- FX ------------------------------------------------------------------------------

class TweenInstructionFX_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionFX_Template, TweenInstruction_Template)

public:
    TweenInstructionFX_Template() { m_duration = 0.f; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_fxName;
    i32 m_stop = 0;
};

class TweenInstructionFX : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionFX, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionFX, MemoryId::mId_Factory)

public:
    ~TweenInstructionFX() override {}
    // The name, then the target path.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Plays the effect (moved to the target's position when the path
    // resolves), unless it is still playing for a control that plays once;
    // or stops it.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
    // A playing effect whose control says so is stopped.
    void onSetFinished() override;

    bool isPlaying() const { return m_playing; }

    ObjectPath m_targetPath;

private:
    FXControllerComponent* m_fxController = nullptr;
    bool m_playing = false;
};

// --- input ---------------------------------------------------------------------------

class TweenInstructionInput_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionInput_Template, TweenInstruction_Template)

public:
    static constexpr f32 UnsetFloat = 3.402823466e38f;
    static constexpr u32 UnsetUint = 0xFFFFFFFFu;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_inputName;
    f32 m_floatValue = UnsetFloat;
    u32 m_uintValue = UnsetUint;
};

class TweenInstructionInput : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionInput, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionInput, MemoryId::mId_Factory)

public:
    // EventSetFloatInput, then EventSetUintInput, to the actor, each for a
    // value that is set.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
};

// --- anim ----------------------------------------------------------------------------

class TweenInstructionAnim_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionAnim_Template, TweenInstruction_Template)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_animName;
};

class TweenInstructionAnim : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionAnim, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionAnim, MemoryId::mId_Factory)

public:
    // The actor's anim light (an animated component is one).
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive(const TweenCoordinates& coordinates) override;

private:
    AnimLightComponent* m_animComponent = nullptr;
};

// --- flip ----------------------------------------------------------------------------

class TweenInstructionFlip_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionFlip_Template, TweenInstruction_Template)

public:
    TweenInstructionFlip_Template() { m_duration = 0.f; }
};

class TweenInstructionFlip : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionFlip, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionFlip, MemoryId::mId_Factory)

public:
    // Toggles the actor's flip.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
};

// --- play-set ------------------------------------------------------------------------

class TweenInstructionPlaySet_Template : public TweenInstruction_Template {
    ZOK_DECLARE_TWEEN_TEMPLATE(TweenInstructionPlaySet_Template, TweenInstruction_Template)

public:
    TweenInstructionPlaySet_Template() { m_duration = 0.f; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_setName;
};

class TweenInstructionPlaySet : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(TweenInstructionPlaySet, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(TweenInstructionPlaySet, MemoryId::mId_Factory)

public:
    // The owner's playSet of the set name.
    void onBecomeActive(const TweenCoordinates& coordinates) override;
};

} // namespace ZOK
