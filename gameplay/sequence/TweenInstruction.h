#pragma once
// The two bases of every tween instruction (one step of a tween set): the
// shared data class X_Template, which holds the parameters and the path
// mathematics, and the per-actor run-time class X, which holds per-actor
// state and receives the activation calls of the tween component. Also the
// coordinates that instructions transform and the time smoother that shapes
// the speed along a move.
//
// Coordinates are relative to the actor's initial placement: position 0,
// angle 0 and scale (1, 1) are that placement (the tween component turns
// them into actor values). Angles are radians.
//
// Template record: duration (float, seconds), name (StringID). Run-time
// record: the name. Objects made by the factories live in memory category
// 54, run-time instructions made by createTweenInstruction in category 26.
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/object/Pickable.h"

namespace ZOK {

class Actor;
class CSerializerObject;
class TweenComponent;
class TweenInstruction;

// What instructions transform, copied by value.
struct TweenCoordinates {
    Vec3d m_pos = Vec3d(0.f, 0.f, 0.f); // relative to the initial placement
    f32 m_pathAngle = 0.f;              // turns the local paths of the following translations
    f32 m_angle = 0.f;                  // actor angle relative to the initial angle
    Vec2d m_scale = Vec2d(1.f, 1.f);    // per axis, relative to the initial scale
    f32 m_exitAngle = 0.f;              // direction in which the last translation left its end
};

// Direction of a 2D vector as the translations take it: atan2(v.y, v.x),
// except that a vector along -x gives -pi and a vector of squared length at
// most 1e-10 gives -pi/2.
f32 tweenDirectionAngle(const Vec2d& v);
// (x, y) turned by the angle, z kept.
Vec3d tweenRotate(const Vec3d& p, f32 angle);

// Trapezoid speed profile over a move of total time T and distance D:
// accelerate from the start speed during the acceleration time, cruise,
// decelerate to the end speed during the deceleration time. The four data
// fields come first; the others are computed by init.
class TimeSmoother {
public:
    // The profile for a move of that time and distance. A profile that the
    // times cannot hold (a time at or below 0, a negative phase time,
    // phases longer together than the move, or a result that is not a
    // number) falls back to linear time.
    void init(f32 totalTime, f32 totalDistance);
    // The fraction of the distance covered at time fraction t (0..1).
    f32 getSmoothedT(f32 t) const;
    bool isLinear() const { return m_linear; }

    f32 m_accelTime = 0.f; // seconds
    f32 m_decelTime = 0.f; // seconds
    f32 m_startSpeed = 0.f;
    f32 m_endSpeed = 0.f;
    f32 m_totalTime = 0.f;
    f32 m_totalDistance = 0.f;
    f32 m_cruiseSpeed = 0.f;
    f32 m_accelDistance = 0.f;
    f32 m_cruiseDistance = 0.f;
    f32 m_accel = 0.f;
    f32 m_decel = 0.f;

private:
    bool m_linear = true; // s = t (set by init)
};

class TweenInstruction_Template : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(TweenInstruction_Template, IRTTIObject)

public:
    TweenInstruction_Template() {}
    ~TweenInstruction_Template() override {}
    TweenInstruction_Template(const TweenInstruction_Template&) = delete;
    TweenInstruction_Template& operator=(const TweenInstruction_Template&) = delete;

    // --- virtual operations, in slot order ---
    IRTTIObject* CreateNewObject() const override = 0;
    // Object group, SerializeImpl, close.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Duration, then name.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // A new run-time instruction (category 26) of the kind's run-time class.
    virtual TweenInstruction* createTweenInstruction() const = 0;
    // The class CRC of what createTweenInstruction makes.
    virtual u32 getInstructionClassCRC() const = 0;
    virtual void onTemplateLoaded() {}
    // The coordinates at fraction t (0..1) of the instruction, from those at
    // its start.
    virtual void execute(f32 t, TweenCoordinates& coordinates) const {}
    // The coordinates at its end.
    virtual void executeEnd(TweenCoordinates& coordinates) const {}

    f32 m_duration = 1.f; // seconds
    StringID m_name;      // matches per-actor data to this instruction
};

class TweenInstruction : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(TweenInstruction, IRTTIObject)

public:
    TweenInstruction() {}
    ~TweenInstruction() override {}
    TweenInstruction(const TweenInstruction&) = delete;
    TweenInstruction& operator=(const TweenInstruction&) = delete;

    // --- virtual operations, in slot order ---
    IRTTIObject* CreateNewObject() const override = 0;
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The name.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void onActorLoaded(Pickable::HotReloadType type) {}
    virtual void onBecomeActive(const TweenCoordinates& coordinates) {}
    virtual void onBecomeInactive() {}
    virtual void onSetFinished() {}
    // The template's duration (0 without one).
    virtual f32 getDuration() const;
    // The template's.
    virtual void execute(f32 t, TweenCoordinates& coordinates) const;
    virtual void executeEnd(TweenCoordinates& coordinates) const;

    // Owner, its actor, the template and its name; then onActorLoaded(0).
    void init(TweenComponent* owner, const TweenInstruction_Template* tpl);

    TweenComponent* getOwner() const { return m_owner; }
    Actor* getActor() const { return m_actor; }
    const TweenInstruction_Template* getTemplate() const { return m_template; }
    const StringID& getName() const { return m_name; }
    void setName(const StringID& name) { m_name = name; }

protected:
    TweenComponent* m_owner = nullptr;
    Actor* m_actor = nullptr;
    const TweenInstruction_Template* m_template = nullptr;
    StringID m_name;
};

} // namespace ZOK

// A kind's template class: identity, factory creation (category 54) and
// the two run-time operations, defined by ZOK_DEFINE_TWEEN_TEMPLATE beside
// the run-time class.
#define ZOK_DECLARE_TWEEN_TEMPLATE(ClassName, ParentName)                                                              \
    ZOK_DECLARE_CLASS_CRC(ClassName, ParentName)                                                                       \
    ZOK_DECLARE_CREATE_NEW(ClassName, MemoryId::mId_Factory)                                                           \
                                                                                                                       \
public:                                                                                                                \
    TweenInstruction* createTweenInstruction() const override;                                                         \
    u32 getInstructionClassCRC() const override;                                                                       \
                                                                                                                       \
private:

#define ZOK_DEFINE_TWEEN_TEMPLATE(ClassName, RuntimeName)                                                              \
    TweenInstruction* ClassName::createTweenInstruction() const { return new (MemoryId::mId_System) RuntimeName(); }   \
    u32 ClassName::getInstructionClassCRC() const { return RuntimeName::GetClassCRCStatic(); }
