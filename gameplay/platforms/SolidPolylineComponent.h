#pragma once
// A polyline component that also makes chosen bones of the animation solid:
// when such a bone moves far enough sideways between two animation updates,
// the quadrilateral it swept is sent as a SolidStim in the direction of the
// motion, so that actors caught by a moving part are pushed away instead of
// passing through it. Main thread only.
#include "engine/physics/PhysShapes.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

class SolidPolylineComponent_Template;

class SolidPolylineComponent : public PolylineComponent {
    ZOK_DECLARE_CLASS_CRC(SolidPolylineComponent, PolylineComponent)
    ZOK_DECLARE_CREATE_NEW(SolidPolylineComponent, MemoryId::mId_ConfigTemplate)

public:
    // One solid bone: its index and its end points at the previous update.
    struct SolidEdgeData {
        u32 m_boneIndex = NoIndex;
        Vec2d m_prevStart;
        Vec2d m_prevEnd;
    };
    typedef Vector<SolidEdgeData, MemoryId::mId_Vector> SolidEdgeList;

    SolidPolylineComponent();
    ~SolidPolylineComponent() override {}

    // The base loading, then one record per template record.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The base, then each record's bone and its current end points.
    void readModel() override;
    // The base handling (the polylines follow), then a stim for each bone
    // that moved far enough toward either side.
    void processAnimUpdated(EventAnimUpdated* event) override;

    const SolidEdgeList& getSolidEdges() const { return m_solidEdges; }
    const PhysShapePolygon& getSweptShape() const { return m_sweptShape; }

private:
    const SolidPolylineComponent_Template* getSolidTemplate() const;

    SolidEdgeList m_solidEdges; // one per template record, same order
    PhysShapePolygon m_sweptShape;
    SafeArray<Vec2d, 8, MemoryId::mId_SafeArray> m_sweptPoints; // four
};

class SolidPolylineComponent_Template : public PolylineComponent_Template {
    ZOK_DECLARE_CLASS_CRC(SolidPolylineComponent_Template, PolylineComponent_Template)
    ZOK_DECLARE_CREATE_NEW(SolidPolylineComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    // One solid bone: its name and the smallest signed move per update that
    // sends a stim.
    struct SolidEdgeData {
        SolidEdgeData() : m_boneName(), m_minMove(0.f) {}
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_boneName;
        f32 m_minMove;
    };
    typedef Vector<SolidEdgeData, MemoryId::mId_Vector> SolidEdgeList;

    // The base record, then the solid bones.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SolidPolylineComponent::GetClassCRCStatic(); }

    SolidEdgeList m_solidEdges;
};

} // namespace ZOK
