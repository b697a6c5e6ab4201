#pragma once
// Base of every physics component: the speed and the force gathered this
// frame, the radius and weight scaled by the actor's scale (its y) and the
// instance multipliers, and the template's multipliers and wind limits that
// the derived components (the character mover, bouncing and particle
// physics) read. It answers EventQueryPhysicsData and adds the forces of
// EventAddForce; EventSequenceActorActivate enables or disables it.
//
// The derived components write the frame's total force, the current gravity
// and its unit direction; they scale the sum of the wind forces by the wind
// multiplier and, while the speed limitation is on, limit it by the
// template's wind limit scale, wind speed limit and boost bound.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class EventQueryPhysicsData;
class PhysComponent_Template;

class PhysComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PhysComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PhysComponent, MemoryId::mId_Factory)

public:
    PhysComponent();
    ~PhysComponent() override {}

    // No instance field of its own.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Copies the three multipliers from the template and listens for the
    // physics query, added forces and sequence activation.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // Speed and force back to zero.
    void onCheckpointLoaded() override;

    // --- virtual operations after those of ActorComponent ---
    virtual void setDisabled(int disabled) { m_disabled = disabled; }
    virtual void setSpeed(const Vec2d& speed) { m_speed = speed; }
    // Fills the query with the speed, getWeight() and getRadius().
    virtual void processQueryPhysics(EventQueryPhysicsData* query) const;

    // Template radius x actor scale y x radius multiplier.
    f32 getRadius() const;
    // Template weight x actor scale y x weight multiplier.
    f32 getWeight() const;

    const PhysComponent_Template* getPhysTemplate() const;

    const Vec2d& getSpeed() const { return m_speed; }
    const Vec2d& getForce() const { return m_force; }
    void setForce(const Vec2d& force) { m_force = force; }
    void resetForces() { m_force = Vec2d(0.f, 0.f); }
    i32 isDisabled() const { return m_disabled; }

    f32 getGravityMultiplier() const { return m_gravityMultiplier; }
    void setGravityMultiplier(f32 v) { m_gravityMultiplier = v; }
    f32 getWindMultiplier() const { return m_windMultiplier; }
    void setWindMultiplier(f32 v) { m_windMultiplier = v; }
    f32 getThirdMultiplier() const { return m_thirdMultiplier; }
    void setThirdMultiplier(f32 v) { m_thirdMultiplier = v; }
    f32 getWeightMultiplier() const { return m_weightMultiplier; }
    void setWeightMultiplier(f32 v) { m_weightMultiplier = v; }
    f32 getRadiusMultiplier() const { return m_radiusMultiplier; }
    void setRadiusMultiplier(f32 v) { m_radiusMultiplier = v; }

    // Written by the derived components each frame.
    const Vec2d& getTotalForce() const { return m_totalForce; }
    void setTotalForce(const Vec2d& v) { m_totalForce = v; }
    const Vec2d& getCurrentGravity() const { return m_currentGravity; }
    void setCurrentGravity(const Vec2d& v) { m_currentGravity = v; }
    const Vec2d& getCurrentGravityDir() const { return m_currentGravityDir; }
    void setCurrentGravityDir(const Vec2d& v) { m_currentGravityDir = v; }

    // Whether the wind forces go through the speed limitation (1 at first).
    i32 usesWindSpeedLimitation() const { return m_windSpeedLimitation; }
    void setWindSpeedLimitation(int on) { m_windSpeedLimitation = on ? 1 : 0; }

protected:
    f32 m_gravityMultiplier;   // 1 until load, then the template's
    f32 m_windMultiplier;      // 1 until load, then the template's
    f32 m_thirdMultiplier;     // 1 until load, then the template's
    f32 m_weightMultiplier;    // 1
    f32 m_radiusMultiplier;    // 1
    Vec2d m_speed;             // 0
    Vec2d m_force;             // 0: the forces added this frame
    Vec2d m_totalForce;        // 0
    Vec2d m_currentGravity;    // 0
    Vec2d m_currentGravityDir; // 0: unit
    i32 m_windSpeedLimitation; // 1
    i32 m_disabled;            // 0
};

// Nine floats, serialised in this order.
class PhysComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PhysComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PhysComponent_Template, MemoryId::mId_Factory)

public:
    // The wind limit scale starts as the engine's frame time.
    PhysComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PhysComponent::GetClassCRCStatic(); }

    f32 getRadius() const { return m_radius; }
    f32 getWeight() const { return m_weight; }
    f32 getGravityMultiplier() const { return m_gravityMultiplier; }
    f32 getWindMultiplier() const { return m_windMultiplier; }
    f32 getThirdMultiplier() const { return m_thirdMultiplier; }
    f32 getWindLimitScale() const { return m_windLimitScale; }
    f32 getWindSpeedLimit() const { return m_windSpeedLimit; }
    f32 getWindBoostBound() const { return m_windBoostBound; }
    f32 getForceMultiplier() const { return m_forceMultiplier; }

    f32 m_radius;            // 1: base collision radius
    f32 m_weight;            // 1: base weight
    f32 m_gravityMultiplier; // 1
    f32 m_windMultiplier;    // 1
    f32 m_thirdMultiplier;   // 1: carried for the derived components
    f32 m_windLimitScale;    // the frame time: first wind limitation value
    f32 m_windSpeedLimit;    // 20: second wind limitation value
    f32 m_windBoostBound;    // 1.5: third wind limitation value
    f32 m_forceMultiplier;   // 1: applied to EventAddForce forces flagged for it
};

} // namespace ZOK
