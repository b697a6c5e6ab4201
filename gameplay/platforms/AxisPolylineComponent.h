#pragma once
// A polyline component whose polylines tilt about axis bones, like
// see-saws and balance platforms. Each template record names an axis bone
// and the animation polylines that turn with it. The actors standing on or
// hanging from those polylines give a weight torque by their weight and
// their distance from the axis; a damped spring drives the axis angle
// towards the angle that balances that load (within a limit), and landings
// and force transfers kick it.
//
// Bone data are untrusted: the walk up the bone tree stops at the bone
// count. A zero horizontal actor scale gives no lever: no weight torque and
// no impulse. Main thread only.
#include "core/math/Angle.h"
#include "gameplay/platforms/BoneChain.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

class AxisPolylineComponent_Template;

class AxisPolylineComponent : public PolylineComponent {
    ZOK_DECLARE_CLASS_CRC(AxisPolylineComponent, PolylineComponent)
    ZOK_DECLARE_CREATE_NEW(AxisPolylineComponent, MemoryId::mId_ConfigTemplate)

public:
    // The tilt state of one template record.
    struct AxisPoly {
        f32 m_impulse = 0.f;      // angular acceleration gathered since the last update
        f32 m_weightTorque = 0.f; // of the last update
        f32 m_angularSpeed = 0.f;
        f32 m_angle = 0.f; // within [-maxAngle, maxAngle]
        u32 m_boneIndex = NoIndex;
        Vec2d m_axisPos; // axis origin and angle in the skeleton's frame
        f32 m_axisAngle = 0.f;
        BoneChain::List m_boneChain; // axis bone, its parent, ... the root
    };
    typedef Vector<AxisPoly, MemoryId::mId_Vector> AxisPolyList;

    AxisPolylineComponent() : m_axisPolys() {}
    ~AxisPolylineComponent() override;

    // Per record: the axis from the bone chain, the spring step, then the
    // axis bone's local angle in the current pose grows by the angle.
    void Update(f32 dt) override;
    // The base loading, then one tilt state per template record.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The base's check; invalid when the states do not match the records.
    void validate(int& valid) override;
    // The base, then each record's axis bone and its chain to the root.
    void readModel() override;
    void onNewUser(EventStickOnPolyline* event, ProceduralPolyline* procPolyline) override;
    void onNewHangActor(EventHanging* event, ProceduralPolyline* procPolyline) override;
    // The force at the first point of that name on that polyline.
    void processPhysBodyForceEvent(EventForceTransfer* event) override;

    // The weight torque of a weight at a world point.
    void applyWeightFromPoint(const Vec2d& point, f32 weight, AxisPoly& axisPoly) const;
    // The impulse of a force (its size only) at a world point.
    void applyForceFromPoint(const Vec2d& point, f32 force, AxisPoly& axisPoly) const;
    // The kick of a landing or grab on one of the tilting polylines.
    void applyLand(const StringID& animRef, const Vec2d& position, const Vec2d& speed, f32 weight);
    // The axis position and angle from the chain's current bone records.
    void calculateRotatingBones(AxisPoly& axisPoly) const;
    // One spring step of a record.
    void updateAxis(f32 dt, u32 index);

    const AxisPolyList& getAxisPolys() const { return m_axisPolys; }
    AxisPolyList& getAxisPolys() { return m_axisPolys; }

private:
    const AxisPolylineComponent_Template* getAxisTemplate() const;
    // The gravity direction at a point, (0, 0) without physics world.
    Vec2d gravityDirAt(const Vec2d& point) const;

    AxisPolyList m_axisPolys; // one per template record, same order
};

class AxisPolylineComponent_Template : public PolylineComponent_Template {
    ZOK_DECLARE_CLASS_CRC(AxisPolylineComponent_Template, PolylineComponent_Template)
    ZOK_DECLARE_CREATE_NEW(AxisPolylineComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // One axis: spring, load-to-angle factor, limit, bone, factors,
    // carried polylines.
    struct AxisPoly {
        AxisPoly();
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        f32 m_stiffness;     // towards the target angle
        f32 m_damping;       // of the angular speed
        f32 m_weightToAngle; // target radians per unit of weight torque
        Angle m_maxAngle;    // the angle stays within [-max, max]
        StringID m_bone;
        f32 m_weightFactor; // multiplies users' weights and landing forces
        f32 m_forceFactor;  // multiplies landing and pushing forces
        Vector<StringID, MemoryId::mId_Vector> m_polylines;
    };
    typedef Vector<AxisPoly, MemoryId::mId_Vector> AxisPolyList;

    // The base record, then the axes.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AxisPolylineComponent::GetClassCRCStatic(); }

    // The first record carrying ref, with its index; null and NoIndex when
    // none does.
    const AxisPoly* findAxisPolyFromAnimRef(const StringID& ref, u32& outIndex) const;

    AxisPolyList m_axisPolys;
};

} // namespace ZOK
