#pragma once
// A node of a trajectory graph. Every actor carrying one is a node; the
// graph's edges are the child entries of the node actor's LinkComponent,
// configured by their tags (gameplay/sequence/TrajectorySegment.h). The
// node answers its successors and predecessors and advances a traveller
// along the segment that starts at it.
//
// Template record: the curved-corner switch (int, 1), the node's name
// (StringID, invalid). No instance data.
#include "core/container/FixedArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;
struct TrajectoryData;

class TrajectoryNodeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrajectoryNodeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectoryNodeComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxNodes = 64;
    typedef FixedArray<TrajectoryNodeComponent*, MaxNodes> NodeList;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;

    // Appends the successors in link order (the list is not cleared; a full
    // list takes no more); with firstOnly, at most one.
    void getChildNodes(NodeList& out, int firstOnly) const;
    // Appends the predecessors as the link manager lists them, leaving out
    // links tagged one-way.
    void getParentNodes(NodeList& out, int firstOnly) const;
    // Advances the data to the distance stored in it: 1 when the segment is
    // finished (the caller steps to the next node), else 0 with position
    // and direction written.
    int move(TrajectoryData& data, const int& hold, Vec3d& pos, Vec3d& dir, int& flipped) const;

    bool useCurvedEnd() const;
    StringID getName() const;
    LinkComponent* getLinkComponent() const { return m_link; }

private:
    LinkComponent* m_link = nullptr;
};

class TrajectoryNodeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(TrajectoryNodeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(TrajectoryNodeComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return TrajectoryNodeComponent::GetClassCRCStatic(); }

    i32 m_curvedCorner = 1;
    StringID m_name;
};

} // namespace ZOK
