#pragma once
// One collision shape that follows its actor. Each frame the shape comes
// from the first source that applies: an animation polyline (when the
// template has no shape), a named alternative selected by game code, the
// animation's patch box, or the template's shape scaled to the actor. The
// shape is expressed in the actor's local frame (relative to the shape
// position, unrotated); consumers place it at the shape position with the
// actor's angle. Nothing is registered in the physics world here.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/triggers/ShapeAnimAccess.h"

namespace ZOK {

class ObjectFactory;

// The physics world's shape factory (the serializer's own without a world).
ObjectFactory* shapeComponentFactory();
// (Re)makes target as a copy of source scaled by scale: a target of the
// source's class is reused, another is deleted and replaced by one from the
// factory (none when it does not make the class); a polygon is unflipped.
void scaleShapeInto(const PhysShape* source, PhysShape** target, const Vec2d& scale);
// The local frame of an actor angle: dir = (1, 0) turned by the angle and
// perp = (-dir.y, dir.x).
void shapeFrame(f32 angle, Vec2d& dir, Vec2d& perp);

// A named alternative shape of the template.
class ShapeData_Template {
public:
    ShapeData_Template() = default;
    ~ShapeData_Template() { delete m_shape; }
    ShapeData_Template(const ShapeData_Template&) = delete;
    ShapeData_Template& operator=(const ShapeData_Template&) = delete;

    // name, shape (class CRC under "NAME", then its record), offset, anchor.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;
    PhysShape* m_shape = nullptr; // owned
    Vec2d m_offset;
    StringID m_anchorPolyline;
};

class ShapeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ShapeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ShapeComponent_Template, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxShapes = 4;
    // Least bytes of one named shape: name, class word, offset, anchor.
    static constexpr u32 ShapeDataMinBytes = 20;

    ShapeComponent_Template() = default;
    ~ShapeComponent_Template() override;

    // polyline, shape, offset, anchorPolyline, shapes, useAnimBox. More than
    // four named shapes fail the read (BadCount).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Drops the named shapes.
    void clearShapes();
    // A new named entry at the end (up to four), or null.
    ShapeData_Template* addShape();
    u32 getShapeCount() const { return m_shapeCount; }
    const ShapeData_Template* getShapeData(u32 i) const { return i < m_shapeCount ? m_shapes[i] : nullptr; }
    void setShape(PhysShape* shape) {
        delete m_shape;
        m_shape = shape;
    }

    StringID m_polyline;
    PhysShape* m_shape = nullptr; // owned
    Vec2d m_offset;
    StringID m_anchorPolyline;
    i32 m_useAnimBox = 0;

private:
    ShapeData_Template* m_shapes[MaxShapes] = {};
    u32 m_shapeCount = 0;
};

class ShapeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ShapeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ShapeComponent, MemoryId::mId_Factory)

public:
    struct ShapeData {
        StringID m_name;
        u32 m_index = 0;              // position in the template's shapes
        PhysShape* m_shape = nullptr; // owned scaled copy
    };

    ShapeComponent() = default;
    ~ShapeComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int& valid) override { valid = 1; }

    // Selects a named shape; an invalid, unknown or already selected name
    // changes nothing.
    void setShape(const StringID& name);
    void setDefaultShape() { m_currentShapeName.invalidate(); }

    void scaleShape(const PhysShape* source, PhysShape** target);
    void scaleFactoryShape();
    void updateShape();
    void updateFactoryShape();
    void updateCurrentShape();
    void updatePolylineShape();
    void updateBoxShape();
    bool getPolylinePoints(const Vec2d*& points, u32& count) const;
    void updatePolylineShapePoints(const Vec2d* points, u32 count);

    const PhysShape* getCurrentShape() const { return m_currentShape; }
    PhysShape* getCurrentShapeMutable() const { return m_currentShape; }
    const Vec2d& getShapePosition() const { return m_shapePos; }
    const PhysShape* getScaledDefaultShape() const { return m_scaledShape; }
    const StringID& getCurrentShapeName() const { return m_currentShapeName; }
    u32 getNamedShapeCount() const { return m_namedCount; }
    const ShapeData* findNamedShape(const StringID& name) const;
    const PhysShapePolygon& getPolylinePolygon() const { return m_polylinePolygon; }
    const PhysShapePolygon& getBoxPolygon() const { return m_boxPolygon; }

    // The animation the shape reads; tests and game code may replace it.
    void setAnimAccess(const ShapeAnimAccess* access) { m_anim = access ? access : &m_ownAnim; }

protected:
    const ShapeComponent_Template* getShapeTemplate() const {
        return static_cast<const ShapeComponent_Template*>(m_template);
    }
    bool hasAnim() const { return m_anim->exists(); }
    void clearNamedShapes();

    ShapeAnimAccess m_ownAnim;
    const ShapeAnimAccess* m_anim = &m_ownAnim;
    PhysShape* m_currentShape = nullptr;
    Vec2d m_shapePos;
    PhysShape* m_scaledShape = nullptr; // owned
    PhysShapePolygon m_polylinePolygon;
    SafeArray<Vec2d, 8, MemoryId::mId_Physics> m_points;
    StringID m_currentShapeName;
    // Ordered by the name's value; at most four.
    ShapeData m_named[ShapeComponent_Template::MaxShapes];
    u32 m_namedCount = 0;
    PhysShapePolygon m_boxPolygon;
};

} // namespace ZOK
