#pragma once
// A chain of cubic segments through hand-placed nodes in actor space,
// sampled into arc-length tables at load so that positions are asked by
// travelled distance. Points map to world space through the actor's initial
// placement (and a mirror on x while the actor is flipped), so the curve
// does not move with the actor.
//
// Instance record (0xC3): the nodes, each its position, incoming and
// outgoing control points (absolute points in actor space). The template
// has no field.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class CurveComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CurveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveComponent, MemoryId::mId_Factory)

public:
    // Table entries per segment.
    static constexpr u32 TableSize = 100;

    struct TrajectoryNode {
        Vec3d m_pos;
        Vec3d m_in;  // used by the segment that ends here
        Vec3d m_out; // used by the segment that starts here
        // Run time: the length of the segment starting here, and its
        // cumulative lengths at t = 0.01, 0.02, ..., 1.
        f32 m_length = 0.f;
        SafeArray<f32, 8, MemoryId::mId_SafeArray> m_table;

        TrajectoryNode() {}
        TrajectoryNode(const Vec3d& pos, const Vec3d& in, const Vec3d& out) : m_pos(pos), m_in(in), m_out(out) {}
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    void init();
    // The world position at a distance from the start; zero for a curve of
    // fewer than two nodes.
    Vec3d getPosAtDist(f32 dist) const;
    // The same with the tangent, segment and parameter; false (outputs
    // untouched) for a curve of fewer than two nodes.
    bool getPosAndIndexSegAtDist(f32 dist, Vec3d& pos, Vec3d& tangent, u32& segIndex, f32& t) const;
    Vec3d getPos(f32 t, u32 segIndex) const;
    Vec3d getTangent(f32 t, u32 segIndex) const;
    Vec3d actorTransform(const Vec3d& p, int isPoint) const;

    f32 getTotalLength() const { return m_totalLength; }
    Vector<TrajectoryNode>& getNodes() { return m_nodes; }
    const Vector<TrajectoryNode>& getNodes() const { return m_nodes; }

private:
    // The segment and its parameter at distance d along the curve.
    bool findSegmentParam(f32 d, u32& segIndex, f32& t) const;
    Vector<TrajectoryNode> m_nodes;
    f32 m_totalLength = 0.f;
};

class CurveComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CurveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CurveComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CurveComponent::GetClassCRCStatic(); }
};

// Actor space to world space through an actor's initial placement: x
// mirrored while flipped, turned by the initial angle, and moved by the
// initial position for a point (not for a direction).
Vec3d curveActorTransform(const class Actor* actor, const Vec3d& p, int isPoint);

} // namespace ZOK
