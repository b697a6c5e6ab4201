#pragma once
// A polyline component whose polylines sit on bones that turn under load:
// the weight of the actors standing on or hanging from a polyline, the push
// of an actor landing on it or grabbing it, and force transfers aimed at
// one of its points give a torque about a pivot bone; the pivot bone turns
// and carries the polylines with it through the animation (seesaws,
// wheels). Each record of the template names a pivot bone and the
// animation polylines it carries.
//
// Bone data are untrusted: the walk up the bone tree stops at the bone
// count. Main thread only.
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

class RotatingPolylineComponent_Template;

class RotatingPolylineComponent : public PolylineComponent {
    ZOK_DECLARE_CLASS_CRC(RotatingPolylineComponent, PolylineComponent)
    ZOK_DECLARE_CREATE_NEW(RotatingPolylineComponent, MemoryId::mId_ConfigTemplate)

public:
    // The rotation state of one template record.
    struct RotatingPoly {
        f32 m_torque = 0.f; // angular acceleration gathered since the last update
        f32 m_angularSpeed = 0.f;
        f32 m_angle = 0.f; // radians, within [-pi, pi]
        u32 m_pivotBoneIndex = NoIndex;
        Vec2d m_pivotPos; // pivot origin and angle in the skeleton's frame
        f32 m_pivotAngle = 0.f;
        SafeArray<u32, 8, MemoryId::mId_SafeArray> m_boneChain; // pivot, its parent, ... the root
    };
    typedef Vector<RotatingPoly, MemoryId::mId_Vector> RotatingPolyList;

    RotatingPolylineComponent() : m_rotatingPolys() {}
    ~RotatingPolylineComponent() override;

    // Gravity, then per record: pivot, torque, speed and angle; the pivot
    // bone's local angle in the current pose grows by the angle.
    void Update(f32 dt) override;
    // The base loading, then one rotation state per template record.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int& valid) override { valid = 1; }
    // The base, then each record's pivot bone and its chain to the root.
    void readModel() override;
    // The base handling, then the push of the landing or grab.
    void processNewUser(EventStickOnPolyline* event) override;
    void processNewHanging(EventHanging* event) override;
    // The force at the first point of that name.
    void processPhysBodyForceEvent(EventForceTransfer* event) override;

    // Adds the torque of a force at a world point: only the force's length
    // is used, its direction is the gravity's at the point.
    void applyForceFromPoint(const Vec2d& point, const Vec2d& force, f32 forceScale, RotatingPoly& rotatingPoly,
                             const ProceduralPolyline* procPolyline);
    // The pivot's position and angle from the chain's current bone records.
    void calculateRotatingBones(RotatingPoly& rotatingPoly) const;

    const RotatingPolyList& getRotatingPolys() const { return m_rotatingPolys; }
    RotatingPolyList& getRotatingPolys() { return m_rotatingPolys; }

private:
    const RotatingPolylineComponent_Template* getRotatingTemplate() const;
    void updateRotatingPoly(f32 dt, const Vector<StringID, MemoryId::mId_Vector>& polylineNames, f32 forceScale,
                            f32 brake, const Vec2d& gravity, RotatingPoly& rotatingPoly);
    // The record carrying the polyline, with its rotation state; null when
    // none carries it.
    RotatingPoly* findRotating(const StringID& animRef, f32& forceScale);
    template <class PointOnEdge>
    void pushAtEdge(const ObjectRef& polyline, u32 edgeIndex, const Vec2d& push, f32 weight, PointOnEdge pointOnEdge);

    RotatingPolyList m_rotatingPolys; // one per template record, same order
};

class RotatingPolylineComponent_Template : public PolylineComponent_Template {
    ZOK_DECLARE_CLASS_CRC(RotatingPolylineComponent_Template, PolylineComponent_Template)
    ZOK_DECLARE_CREATE_NEW(RotatingPolylineComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // One pivot: brake, force scale, pivot bone, carried polylines.
    struct RotatingPoly {
        RotatingPoly() : m_angularBrake(0.f), m_forceScale(1.f), m_pivotBone(), m_polylines() {}
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        f32 m_angularBrake; // angular speed lost per second
        f32 m_forceScale;   // multiplies every torque
        StringID m_pivotBone;
        Vector<StringID, MemoryId::mId_Vector> m_polylines;
    };
    typedef Vector<RotatingPoly, MemoryId::mId_Vector> RotatingPolyList;

    // The base record, then the pivots.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return RotatingPolylineComponent::GetClassCRCStatic(); }

    // The first record carrying animRef, with its index; null and NoIndex
    // when none does.
    const RotatingPoly* findRotatingPolyFromAnimRef(const StringID& animRef, u32& outIndex) const;

    RotatingPolyList m_rotatingPolys;
};

} // namespace ZOK
