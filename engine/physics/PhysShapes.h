#pragma once
// The geometry of a collidable: circle, convex polygon, box, collision
// polyline and moving collision polyline. A shape holds no position: the
// collidable that uses it, or the caller of a query, places it. Shapes are
// read from cooked templates (polymorphically, the class CRC first, made by
// the shape factory), copied and scaled when an actor instantiates its
// template and mirrored when it flips.
//
// Polygons keep derived edge data (directions, normals, lengths, centroid)
// that the collision routines read directly; it is rebuilt by buildEdges and
// never stored.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/memory/MemoryId.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/physics/PolyLine.h"

namespace ZOK {

class CSerializerObject;
class ObjectFactory;

class PhysShape : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(PhysShape, IRTTIObject)

public:
    // An object block around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    // Bounds of the shape placed at pos and at lastPos, turned by angle
    // (radians; circles and polylines ignore it).
    virtual void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const = 0;
    virtual bool isValid() const = 0;

    // Circle to circle, polygon to polygon, box to box (same class CRC);
    // any other pair is left unchanged.
    static void CopyShape(const PhysShape* src, PhysShape* dst);
    static void CopyShapeScaled(const PhysShape* src, PhysShape* dst, const Vec2d& scale);
};

class PhysShapeCircle : public PhysShape {
    ZOK_DECLARE_CLASS_CRC(PhysShapeCircle, PhysShape)
    ZOK_DECLARE_CREATE_NEW(PhysShapeCircle, MemoryId::mId_Factory)

public:
    PhysShapeCircle() : m_radius(0.f) {}
    explicit PhysShapeCircle(f32 radius) : m_radius(radius) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const override;
    bool isValid() const override { return m_radius > 0.f; }

    void copyTo(PhysShapeCircle* dst) const { dst->m_radius = m_radius; }
    // Radius times the larger of the two scale components (signed).
    void copyToScaled(PhysShapeCircle* dst, const Vec2d& scale) const;

    f32 getRadius() const { return m_radius; }
    void setRadius(f32 radius) { m_radius = radius; }

private:
    f32 m_radius;
};

class PhysShapePolygon : public PhysShape {
    ZOK_DECLARE_CLASS_CRC(PhysShapePolygon, PhysShape)
    ZOK_DECLARE_CREATE_NEW(PhysShapePolygon, MemoryId::mId_Factory)

public:
    typedef SafeArray<Vec2d, 8, MemoryId::mId_Physics> PointList;
    typedef SafeArray<f32, 8, MemoryId::mId_Physics> LengthList;

    PhysShapePolygon() : m_centroid(), m_flipped(0) {}
    PhysShapePolygon(const PhysShapePolygon& other);
    PhysShapePolygon& operator=(const PhysShapePolygon&) = delete;

    // Vertex array, then buildEdges after a read (unless the serializer
    // skips load fix-ups).
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const override;
    // More than one vertex (two make a segment).
    bool isValid() const override { return m_points.size() > 1; }

    // The vertices become the points, in order; the flip state stays.
    void setPoints(const Vec2d* points, u32 count);
    // The vertices become the array's points and the flip state 0.
    template <u32 N>
    void setPoints(const FixedArray<Vec2d, N>& points) {
        m_flipped = 0;
        setPoints(points.data(), points.size());
    }
    // Empties the four arrays; centroid and flip state stay.
    void clear();
    void Rotate(f32 angle);
    void Translate(const Vec2d& offset);
    // Mirrors about the y axis when the flag changes, keeping the winding.
    void setFlipped(i32 flipped);
    // Directions, normals, lengths and centroid from the vertices.
    void buildEdges();
    // On the inner side of, or on, every edge (local frame).
    bool isPointInside(const Vec2d& point) const;

    // dst's arrays keep their storage when it holds these vertices.
    void copyTo(PhysShapePolygon* dst) const;
    // Room for this many vertices in the four arrays (a pool's shapes).
    void reserveVertices(u32 count);
    // Vertices times the scale, component-wise; the flip state of dst stays.
    void copyToScaled(PhysShapePolygon* dst, const Vec2d& scale) const;

    u32 getVertexCount() const { return m_points.size(); }
    const PointList& getVertex() const { return m_points; }
    const PointList& getNormals() const { return m_normals; }
    const PointList& getEdges() const { return m_edgeDirs; }
    const LengthList& getLengths() const { return m_lengths; }
    const Vec2d& getCentroid() const { return m_centroid; }
    i32 isFlipped() const { return m_flipped; }

protected:
    PointList m_points;   // vertices; normals point out for clockwise order
    PointList m_normals;  // (-d.y, d.x) of each edge direction d
    PointList m_edgeDirs; // unit direction from vertex i to vertex i + 1
    LengthList m_lengths;
    Vec2d m_centroid; // mean of the vertices
    i32 m_flipped;
};

class PhysShapeBox : public PhysShapePolygon {
    ZOK_DECLARE_CLASS_CRC(PhysShapeBox, PhysShapePolygon)
    ZOK_DECLARE_CREATE_NEW(PhysShapeBox, MemoryId::mId_Factory)

public:
    PhysShapeBox() : m_extent() {}
    explicit PhysShapeBox(const Vec2d& extent) : m_extent() { setExtent(extent); }

    // The extent only; the corners are built after a read.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Nothing when the extent equals the stored one; otherwise stores it and
    // makes the corners (-x, -y), (-x, y), (x, y), (x, -y).
    void setExtent(const Vec2d& extent);
    // The corners of the stored extent (none for (0, 0)).
    void postLoad();

    void copyTo(PhysShapeBox* dst) const;
    void copyToScaled(PhysShapeBox* dst, const Vec2d& scale) const;

    const Vec2d& getExtent() const { return m_extent; }

private:
    void buildCorners();

    Vec2d m_extent; // half size
};

class PhysShapePolyline : public PhysShape {
    ZOK_DECLARE_CLASS_CRC(PhysShapePolyline, PhysShape)
    ZOK_DECLARE_CREATE_NEW(PhysShapePolyline, MemoryId::mId_Factory)

public:
    PhysShapePolyline() : m_polyline(nullptr) {}
    explicit PhysShapePolyline(const PolyLine* polyline) : m_polyline(polyline) {}

    // Nothing is stored.
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    // The polyline's world bounds, refreshed from its relative bounds and
    // position; the positions given are ignored (edges are in world space).
    void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const override;
    bool isValid() const override { return m_polyline != nullptr; }

    virtual void setPolyline(const PolyLine* polyline) { m_polyline = polyline; }
    const PolyLine* getPolyline() const { return m_polyline; }

protected:
    const PolyLine* m_polyline; // not owned
};

// A polyline that moves from frame to frame: it keeps a copy of the points
// as they were at the last synchronisation, so that the area an edge swept
// can be tested.
class PhysShapeMovingPolyline : public PhysShapePolyline {
    ZOK_DECLARE_CLASS_CRC(PhysShapeMovingPolyline, PhysShapePolyline)
    ZOK_DECLARE_CREATE_NEW(PhysShapeMovingPolyline, MemoryId::mId_Factory)

public:
    PhysShapeMovingPolyline() : m_previousCopy(), m_moved(0) {}
    explicit PhysShapeMovingPolyline(const PolyLine* polyline) : m_previousCopy(), m_moved(0) { setPolyline(polyline); }

    // Union of the live polyline's bounds and the copy's.
    void calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const override;
    // Stores the pointer, copies the polyline, clears the moved flag.
    void setPolyline(const PolyLine* polyline) override;

    // Moved: the point counts differ, or a point position differs.
    void updateMoved();
    // When moved: the copy takes the live points and the flag is cleared.
    void sync();

    const PolyLine& getPreviousPolyline() const { return m_previousCopy; }
    i32 hasMoved() const { return m_moved; }

private:
    PolyLine m_previousCopy;
    i32 m_moved;
};

// Enters the four shape classes that data may name (circle, polygon, box,
// polyline) in a factory. The moving polyline is made by code only.
void registerPhysShapeClasses(ObjectFactory& factory);

} // namespace ZOK
