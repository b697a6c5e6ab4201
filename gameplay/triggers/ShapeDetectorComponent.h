#pragma once
// A detector with a detection shape that follows the actor: the template's
// shape scaled to the actor, or a closed polygon (local points) or an open
// chain of edges (world points) read from an animation polyline; with the
// shape's world position and a reference point. Its kinds rebuild the list
// every frame by testing that shape.
#include "engine/physics/PolyLine.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

class ShapeDetectorComponent_Template : public DetectorComponent_Template {
    ZOK_DECLARE_CLASS_CRC(ShapeDetectorComponent_Template, DetectorComponent_Template)
    ZOK_DECLARE_CREATE_NEW(ShapeDetectorComponent_Template, MemoryId::mId_Factory)

public:
    ShapeDetectorComponent_Template() = default;
    ~ShapeDetectorComponent_Template() override { delete m_shape; }

    // clearOnCheckpoint, shape, offset, anchorPolyline, polyline,
    // referencePolyline, positionPolyline, openPolyline.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    void setShape(PhysShape* shape) {
        delete m_shape;
        m_shape = shape;
    }

    PhysShape* m_shape = nullptr; // owned
    Vec2d m_offset;
    StringID m_anchorPolyline;
    StringID m_polyline;
    StringID m_referencePolyline;
    StringID m_positionPolyline;
    i32 m_openPolyline = 0;
};

class ShapeDetectorComponent : public DetectorComponent {
    ZOK_DECLARE_CLASS_CRC(ShapeDetectorComponent, DetectorComponent)
    ZOK_DECLARE_CREATE_NEW(ShapeDetectorComponent, MemoryId::mId_Factory)

public:
    ShapeDetectorComponent() : m_polylineShape(&m_polyline) {}
    ~ShapeDetectorComponent() override { clear(); }

    void Update(f32 dt) override { updateShapeAndAABB(0); }
    void onSceneActive() override { updateShapeAndAABB(1); }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;

    void scaleFactoryShape();
    void updateShapeAndAABB(int force);
    void updateFactoryShape(int force);
    void updateAnimPolyline(int force);
    // A world point in the detector's frame, relative to its reference point.
    Vec2d getRefPos(const Vec2d& worldPos) const;
    void clear();

    const PhysShape* getCurrentShape() const { return m_currentShape; }
    const Vec2d& getShapePosition() const { return m_shapePos; }
    const Vec2d& getReferenceOffset() const { return m_referenceOffset; }
    const PhysShapePolygon& getPolygon() const { return m_polygon; }
    const PolyLine& getOwnPolyline() const { return m_polyline; }
    const PhysShapePolyline& getPolylineShape() const { return m_polylineShape; }
    const PhysShape* getScaledDefaultShape() const { return m_scaledShape; }
    f32 getShapeScaleFactor() const { return m_shapeScaleFactor; }
    void setShapeScaleFactor(f32 factor) { m_shapeScaleFactor = factor; }

    void setAnimAccess(const ShapeAnimAccess* access) { m_anim = access ? access : &m_ownAnim; }

protected:
    const ShapeDetectorComponent_Template* getShapeDetectorTemplate() const {
        return static_cast<const ShapeDetectorComponent_Template*>(m_template);
    }
    Vec2d toLocal(const Vec2d& p) const;

    ShapeAnimAccess m_ownAnim;
    const ShapeAnimAccess* m_anim = &m_ownAnim;
    PhysShapePolygon m_polygon;
    SafeArray<Vec2d, 8, MemoryId::mId_Physics> m_points;
    PolyLine m_polyline;
    PhysShapePolyline m_polylineShape;
    PhysShape* m_scaledShape = nullptr; // owned
    f32 m_shapeScaleFactor = 1.f;
    const PhysShape* m_currentShape = nullptr;
    Vec2d m_referenceOffset;
    Vec2d m_shapePos;
};

} // namespace ZOK
