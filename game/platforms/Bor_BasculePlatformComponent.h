#pragma once
// A seesaw: the actors standing on or hanging from its polylines tilt it by
// their weight and their lever arm about its pivot (the actor's position),
// landings kick it, and a damped spring drives its tilt toward the angle the
// load asks for, within a maximum each side. The polylines belong to the
// actor's polyline component, which turns with the actor; this component
// only sets the actor's angle (its initial rotation minus the tilt).
//
// Bor_BasculePlatformComponent_Template's record: stiffness (5, angular
// acceleration per radian), damping (2.5, per unit of angular speed), tilt
// per unit of load torque (0.05 rad), maximum tilt each side (an Angle,
// 45 degrees; 0 holds it level), weight factor (1), landing factor (0.005),
// crush factor (100, for a landing made with the jump's punch). The
// component stores no field; the tilt, its speed and the load start at zero
// with every load, nothing is kept in checkpoints.
//
// A load whose actor has gone is dropped when the update meets it; a frame
// of no time (the cheats' pause) changes nothing. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/platforms/Bor_PlatformLoads.h"

namespace ZOK {

class EventHanging;
class EventStickOnPolyline;

class Bor_BasculePlatformComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BasculePlatformComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BasculePlatformComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_stiffness = 5.f;
    f32 m_damping = 2.5f;
    f32 m_tiltFactor = 0.05f; // radians per unit of load torque
    Angle m_maxTilt = Angle(0.785f);
    f32 m_weightFactor = 1.f;
    f32 m_landingFactor = 0.005f;
    f32 m_crushFactor = 100.f;
};

class Bor_BasculePlatformComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BasculePlatformComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BasculePlatformComponent, MemoryId::mId_Factory)

public:
    typedef Bor_PlatformLoad Load;
    typedef Bor_PlatformLoadList LoadList;

    Bor_BasculePlatformComponent();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void processStickEvent(const EventStickOnPolyline* event);
    void processHangEvent(const EventHanging* event);
    // The kick of a landing at world point pos.
    void applyLand(ObjectRef ref, const Vec2d& pos, const Vec2d& speed, f32 weight, i32 crush);
    // The torque of one load at world point pos.
    void applyWeightFromPoint(const Vec2d& pos, f32 weight);

    const LoadList& getLoads() const { return m_loads; }
    f32 getKick() const { return m_kick; }
    f32 getLoadTorque() const { return m_loadTorque; }
    f32 getAngularSpeed() const { return m_angularSpeed; } // radians per second
    f32 getTilt() const { return m_tilt; }                 // radians, positive: turned clockwise

private:
    const Bor_BasculePlatformComponent_Template* getBasculeTemplate() const;
    // The load's frame: the lever arm in the platform's frame and the
    // gravity's direction and normal at pos; false without an actor.
    bool getLoadFrame(const Vec2d& pos, Vec2d& arm, Vec2d& gravity, Vec2d& normal) const;
    f32 clampTilt(f32 angle) const;

    LoadList m_loads;
    f32 m_kick = 0.f;       // angular acceleration from landings since the last update
    f32 m_loadTorque = 0.f; // recomputed each update
    f32 m_angularSpeed = 0.f;
    f32 m_tilt = 0.f;
};

} // namespace ZOK
