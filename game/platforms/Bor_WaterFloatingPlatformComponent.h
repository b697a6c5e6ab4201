#pragma once
// A platform floating on water. Left alone it bobs up and down and rocks
// from side to side at random (targets drawn from the shared seeder); loaded
// by characters standing on or hanging from it, it sinks by the weight near
// its middle and tilts by the weight towards its ends, and every landing
// kicks it. Depth and tilt each follow a damped spring towards their target;
// the depth moves the actor along its initial down direction from its placed
// position, the tilt turns it from its placed angle. The platform's surface
// is driven through the actor's object controller, whose last controlled
// frieze gives the half-width that scales the lever (1 without one).
//
// Bor_WaterFloatingPlatformComponent_Template's record, in order: stiffness
// (5), damping (2.5), tilt per torque (0.05), sink per weight (0.4),
// maximum tilt (an angle, 0.785), maximum sink depth (2), weight factor (1),
// landing impulse factor (0.005), bob mid (1), bob max (2.5), rock minimum
// and maximum angle (angles, 0.15 and 0.3). The component stores no field;
// nothing is kept in checkpoints. A gravity of zero length gives no weight
// and no kick. Main thread only.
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
class ObjectControllerComponent;

class Bor_WaterFloatingPlatformComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterFloatingPlatformComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterFloatingPlatformComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_stiffness = 5.f;
    f32 m_damping = 2.5f;
    f32 m_tiltPerTorque = 0.05f; // radians per unit of weighted lever
    f32 m_sinkPerWeight = 0.4f;
    Angle m_maxTilt = Angle(0.785f);
    f32 m_maxSinkDepth = 2.f;
    f32 m_weightFactor = 1.f;
    f32 m_landingImpulseFactor = 0.005f;
    f32 m_bobMid = 1.f; // between the low and the high bob range
    f32 m_bobMax = 2.5f;
    Angle m_rockMinAngle = Angle(0.15f);
    Angle m_rockMaxAngle = Angle(0.3f);
};

class Bor_WaterFloatingPlatformComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WaterFloatingPlatformComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WaterFloatingPlatformComponent, MemoryId::mId_Factory)

public:
    typedef Bor_PlatformLoad Load;
    typedef Bor_PlatformLoadList LoadList;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void processStickEvent(const EventStickOnPolyline* event);
    void processHangEvent(const EventHanging* event);
    // Adds one load at world point p to the torque and the centred weight.
    void applyWeightFromPoint(const Vec2d& p, f32 weight, f32& torque, f32& sink);
    // The kick of a landing at world point c with that speed.
    void addLandingKick(const Vec2d& c, const Vec2d& speed, f32 weight);
    // Half the width of the last controlled frieze (1 without one), looked
    // up once.
    f32 getHalfWidth();

    const LoadList& getLoads() const { return m_weights; }
    f32 getImpulse() const { return m_impulse; }
    f32 getTilt() const { return m_tilt; } // radians, positive: turned clockwise
    f32 getTiltSpeed() const { return m_tiltSpeed; }
    f32 getTargetTilt() const { return m_targetTilt; }
    f32 getDepth() const { return m_depth; } // along the initial down direction
    f32 getDepthSpeed() const { return m_depthSpeed; }
    f32 getTargetDepth() const { return m_targetDepth; }

private:
    const Bor_WaterFloatingPlatformComponent_Template* getFloatingTemplate() const;
    void updateFloat();
    void updatePlatform();
    void applyRotation(f32 dt);
    void applyTranslation(f32 dt);
    // The normalised gravity at p (zero for none) and p - the actor's
    // position in the actor's frame; false without an actor.
    bool getFrame(const Vec2d& p, Vec2d& gravity, Vec2d& offset) const;

    ObjectControllerComponent* m_objectController = nullptr;
    LoadList m_weights;
    f32 m_impulse = 0.f;
    f32 m_tiltSpeed = 0.f;
    f32 m_tilt = 0.f;
    f32 m_targetTilt = 0.f;
    f32 m_depthSpeed = 0.f;
    f32 m_depth = 0.f;
    f32 m_targetDepth = 0.f;
    f32 m_halfWidth = 0.f; // 0 until looked up
};

} // namespace ZOK
