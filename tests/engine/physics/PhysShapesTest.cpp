/*
 * Checks the collision shapes through their getters: class identity and validity, edge building,
 * bounds, copying, flipping and the binary form. Edges, normals, lengths and centroid are derived
 * from a polygon's vertices, so many checks read them after a change to see that they followed it.
 * One helper builds polygons from points, another appends floats to byte blocks, and the
 * testsupport reader and writer carry those blocks in and out of shapes. Clockwise vertex order is
 * the rule behind the outward normals. Tests that create a PolyLine create an IdServer before it.
 */
#include "engine/physics/PhysShapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// Copies the bits, not the value, so the block holds the exact float: 0.75 goes out as 3F 40 00
// 00, high byte first.
void shapesPutF32(Bytes& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    testsupport::putBE32(out, v);
}

// Returns a vector so that a whole vertex list can be compared in one expectation, whatever
// container the polygon uses inside.
std::vector<Vec2d> verticesOf(const PhysShapePolygon& p) {
    return std::vector<Vec2d>(p.getVertex().begin(), p.getVertex().end());
}

// Goes through setPoints, which also builds edges and normals, so the result is ready for the
// inside test without a buildEdges call.
PhysShapePolygon polygonOf(std::initializer_list<Vec2d> points) {
    PhysShapePolygon p;
    const std::vector<Vec2d> v(points);
    p.setPoints(v.data(), u32(v.size()));
    return p;
}

// A template member that holds one shape polymorphically.
struct ShapeHolder {
    // Owned: the destructor deletes it. It starts null so that a holder whose read fails can still
    // be destroyed.
    PhysShape* m_shape = nullptr;
    // Borrowed from the test and needed before a read, because the stream names a class and the
    // factory has to create it.
    ObjectFactory* m_factory = nullptr;
    ~ShapeHolder() { delete m_shape; }
    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        s->SerializeObject("shape", m_shape, m_factory, flags);
    }
};

TEST(PhysShapes, IdentityValidityAndFactory) {
    EXPECT_EQ(PhysShape::GetClassCRCStatic(), 0x9A8F1B0Du);
    const PhysShapeBox box;
    // IsClassCRC accepts the object's own class and its bases, so one box answers to three ids,
    // the last being PhysShape's own from the first check. GetObjectClassCRC below names just the
    // object's own class.
    EXPECT_TRUE(box.IsClassCRC(0xD1DD9FA9u));
    EXPECT_TRUE(box.IsClassCRC(0xC262C210u));
    EXPECT_TRUE(box.IsClassCRC(0x9A8F1B0Du));
    EXPECT_FALSE(box.IsClassCRC(0xE9CCE480u));
    const PhysShapeMovingPolyline moving;
    EXPECT_TRUE(moving.IsClassCRC(0xF5A6E50Fu));
    EXPECT_EQ(moving.GetObjectClassCRC(), 0x1277923Cu);

    // Declared before the polyline, so it is built first and destroyed last.
    IdServer ids;
    PolyLine line;
    const PhysShapeCircle circle0;
    const PhysShapeCircle circle1(0.5f);
    const PhysShapePolygon one = polygonOf({Vec2d(1.f, 1.f)});
    const PhysShapePolygon two = polygonOf({Vec2d(0.f, 0.f), Vec2d(2.f, 0.f)});
    // A zero extent gives a box no vertices at all, not four equal ones; the vertex count is
    // checked below.
    const PhysShapeBox flat(Vec2d(0.f, 0.f));
    const PhysShapeBox unit(Vec2d(1.f, 1.f));
    const PhysShapePolyline noLine;
    // The polyline has no points, yet the shape counts as valid: here the check asks for a
    // polyline, not for its contents.
    const PhysShapePolyline withLine(&line);
    // Validity by class: a circle needs a radius, a polygon at least two vertices, a polyline
    // shape a polyline. The calls go through the base pointer, as a caller holding an unknown
    // shape would make them.
    const struct {
        const PhysShape* shape;
        bool valid;
    } cases[] = {{&circle0, false}, {&circle1, true}, {&one, false},    {&two, true},
                 {&flat, false},    {&unit, true},    {&noLine, false}, {&withLine, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.shape->isValid(), c.valid) << c.shape->GetObjectClassCRC();

    // Two vertices: a segment with two opposite edges.
    EXPECT_EQ(two.getEdges()[0], Vec2d(1.f, 0.f));
    // The last vertex joins back to the first: (0, 0) - (2, 0) = (-2, 0), stored at unit length as
    // (-1, 0).
    EXPECT_EQ(two.getEdges()[1], Vec2d(-1.f, 0.f));
    EXPECT_EQ(flat.getVertexCount(), 0u);

    ObjectFactory factory;
    registerPhysShapeClasses(factory);
    EXPECT_EQ(factory.getClassCount(), 4u);
    // The moving polyline is left out of registration, so a factory filled this way cannot create
    // one from a stream.
    EXPECT_FALSE(factory.IsRegistered(PhysShapeMovingPolyline::GetClassCRCStatic()));
    PhysShapeBox* made = factory.CreateObject<PhysShapeBox>(0xD1DD9FA9u);
    ASSERT_NE(made, nullptr);
    // A box made by the factory starts with a zero extent and no corners until setExtent or a read
    // fills it. The caller owns it and deletes it below.
    EXPECT_EQ(made->getVertexCount(), 0u);
    EXPECT_EQ(made->getExtent(), Vec2d());
    delete made;
}

TEST(PhysShapes, BuildEdgesAndInsideTest) {
    // The extent is half the size: (2, 1) gives a box 4 wide and 2 high around the origin.
    PhysShapeBox box(Vec2d(2.f, 1.f));
    EXPECT_EQ(verticesOf(box), (std::vector<Vec2d>{{-2.f, -1.f}, {-2.f, 1.f}, {2.f, 1.f}, {2.f, -1.f}}));
    // Clockwise vertices: outward normals.
    EXPECT_EQ(box.getNormals()[0], Vec2d(-1.f, 0.f));
    // A normal is the unit edge (x, y) turned to (-y, x): the top edge runs along (1, 0), so its
    // normal is (0, 1).
    EXPECT_EQ(box.getNormals()[1], Vec2d(0.f, 1.f));
    EXPECT_EQ(box.getNormals()[2], Vec2d(1.f, 0.f));
    EXPECT_EQ(box.getNormals()[3], Vec2d(0.f, -1.f));
    EXPECT_FLOAT_EQ(box.getLengths()[0], 2.f);
    // Lengths keep what normalising the edges drops: from (-2, 1) to (2, 1) is 4.
    EXPECT_FLOAT_EQ(box.getLengths()[1], 4.f);
    EXPECT_EQ(box.getCentroid(), Vec2d());
    EXPECT_TRUE(box.isPointInside(Vec2d(0.f, 0.f)));
    EXPECT_TRUE(box.isPointInside(Vec2d(2.f, 0.5f))); // on an edge
    EXPECT_TRUE(box.isPointInside(Vec2d(2.f, 1.f)));  // on a vertex
    EXPECT_FALSE(box.isPointInside(Vec2d(2.1f, 0.f)));

    // A repeated vertex: a zero edge that the inside test ignores.
    const PhysShapePolygon rep =
        polygonOf({Vec2d(0.f, 0.f), Vec2d(0.f, 2.f), Vec2d(0.f, 2.f), Vec2d(2.f, 2.f), Vec2d(2.f, 0.f)});
    // Edge 1 runs from (0, 2) to itself. Edge and normal must stay exactly zero, since dividing by
    // its length of 0 would give NaN and spoil later comparisons.
    EXPECT_EQ(rep.getEdges()[1], Vec2d());
    EXPECT_EQ(rep.getNormals()[1], Vec2d());
    EXPECT_FLOAT_EQ(rep.getLengths()[1], 0.f);
    EXPECT_TRUE(rep.isPointInside(Vec2d(1.f, 1.f)));

    // An empty polygon keeps its centroid at (0, 0) (no division by 0).
    PhysShapePolygon empty;
    // buildEdges must accept zero vertices as well, because a polygon may be rebuilt before it has
    // been given points.
    empty.buildEdges();
    EXPECT_EQ(empty.getCentroid(), Vec2d());
    EXPECT_EQ(empty.getNormals().size(), 0u);

    PhysShapePolygon moved = polygonOf({Vec2d(0.f, 0.f), Vec2d(0.f, 2.f), Vec2d(2.f, 0.f)});
    moved.Translate(Vec2d(1.f, 1.f));
    EXPECT_EQ(moved.getVertex()[2], Vec2d(3.f, 1.f));
    // The turn is counter-clockwise about the origin, not about the centroid: (3, 1) becomes (-1,
    // 3). The tolerance covers the rounding of the quarter turn.
    moved.Rotate(MTH_PI * 0.5f);
    EXPECT_NEAR(moved.getVertex()[2].x, -1.f, 1e-5f);
    EXPECT_NEAR(moved.getVertex()[2].y, 3.f, 1e-5f);
    EXPECT_EQ(moved.getNormals().size(), 3u);
}

TEST(PhysShapes, CalculateAABBAtBothPositions) {
    IdServer ids;
    const PhysShapeCircle circle(1.f);
    const PhysShapeBox box(Vec2d(2.f, 1.f));
    PhysShapeBox none;
    // The bounds cover the shape at both the current and the last position. For the second circle,
    // x runs from 0 - 1 to 5 + 1 and y from 0 - 1 to 1 + 1, and the angle has no effect. A quarter
    // turn swaps the box's half sizes. Without vertices the bounds shrink to the positions
    // themselves, so they still lie where the body is.
    const struct {
        const char* name;
        const PhysShape* shape;
        Vec2d pos;
        Vec2d last;
        f32 angle;
        Vec2d min;
        Vec2d max;
    } cases[] = {
        {"circle, one place", &circle, {1.f, 1.f}, {1.f, 1.f}, 0.f, {0.f, 0.f}, {2.f, 2.f}},
        {"circle, two places", &circle, {5.f, 0.f}, {0.f, 1.f}, 0.7f, {-1.f, -1.f}, {6.f, 2.f}},
        {"box", &box, {10.f, 0.f}, {10.f, 0.f}, 0.f, {8.f, -1.f}, {12.f, 1.f}},
        {"box turned", &box, {0.f, 0.f}, {0.f, 0.f}, MTH_PI * 0.5f, {-1.f, -2.f}, {1.f, 2.f}},
        {"box moved", &box, {0.f, 0.f}, {0.f, 10.f}, 0.f, {-2.f, -1.f}, {2.f, 11.f}},
        {"no vertices", &none, {3.f, 4.f}, {3.f, 4.f}, 0.f, {3.f, 4.f}, {3.f, 4.f}},
        {"no vertices, moved", &none, {3.f, 4.f}, {1.f, 6.f}, 0.f, {1.f, 4.f}, {3.f, 6.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This bounds variable hides the box shape of the same name; the rows reach the shape by
        // pointer.
        AABB box;
        c.shape->calculateAABB(c.pos, c.last, c.angle, box);
        EXPECT_NEAR(box.m_min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(box.m_min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(box.m_max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(box.m_max.y, c.max.y, 1e-5f);
    }

    // Polylines: world bounds from the polyline, the positions ignored; a
    // moving polyline covers the copy and the live points.
    PolyLine line;
    line.addPoint(Vec2d(0.f, 0.f));
    line.addPoint(Vec2d(4.f, 2.f));
    // The derived data is recomputed after the points change and before a shape reads bounds from
    // the line.
    line.forceRecomputeData();
    // The copy is taken here, at y 0 to 2, so the order matters: the line moves to y 10 to 12 only
    // afterwards.
    PhysShapeMovingPolyline moving(&line);
    line.offsetData(Vec2d(0.f, 10.f));
    line.forceRecomputeData();
    AABB shapeBox;
    // A position of (100, 100) and an angle of 1 would shift the result if they were used; the
    // bounds stay those of the live line.
    PhysShapePolyline(&line).calculateAABB(Vec2d(100.f, 100.f), Vec2d(), 1.f, shapeBox);
    EXPECT_EQ(shapeBox.m_min, Vec2d(0.f, 10.f));
    EXPECT_EQ(shapeBox.m_max, Vec2d(4.f, 12.f));
    // Joins the copied points, y 0 to 2, with the live ones, y 10 to 12, so the box spans y 0 to
    // 12.
    moving.calculateAABB(Vec2d(), Vec2d(), 0.f, shapeBox);
    EXPECT_EQ(shapeBox.m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(shapeBox.m_max, Vec2d(4.f, 12.f));
}

TEST(PhysShapes, CopiesWithSignedScales) {
    const PhysShapeCircle circle(2.f);
    // The radius is scaled by the larger component as signed numbers, not by magnitude: of (-4,
    // 0.5) it takes 0.5, so 2 becomes 1 and not 8. With both negative, -1 wins over -2 and the
    // radius comes out as -2.
    const struct {
        Vec2d scale;
        f32 radius;
    } circles[] = {{{1.f, 3.f}, 6.f}, {{-4.f, 0.5f}, 1.f}, {{-1.f, -2.f}, -2.f}};
    for (const auto& c : circles) {
        PhysShapeCircle dst;
        PhysShape::CopyShapeScaled(&circle, &dst, c.scale);
        EXPECT_FLOAT_EQ(dst.getRadius(), c.radius);
    }

    const PhysShapeBox box(Vec2d(1.f, 2.f));
    PhysShapeBox boxCopy;
    PhysShape::CopyShape(&box, &boxCopy);
    EXPECT_EQ(boxCopy.getExtent(), Vec2d(1.f, 2.f));
    EXPECT_EQ(verticesOf(boxCopy), verticesOf(box));
    PhysShapeBox boxScaled;
    PhysShape::CopyShapeScaled(&box, &boxScaled, Vec2d(2.f, -1.f));
    // Each extent component keeps its sign: (1 * 2, 2 * -1). No absolute value is taken.
    EXPECT_EQ(boxScaled.getExtent(), Vec2d(2.f, -2.f));

    PhysShapePolygon tri = polygonOf({Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)});
    tri.setFlipped(1);
    PhysShapePolygon triCopy;
    PhysShape::CopyShape(&tri, &triCopy);
    // The flag travels with the vertices as they stand. Applying it again in the copy would mirror
    // them back.
    EXPECT_EQ(triCopy.isFlipped(), 1);
    EXPECT_EQ(verticesOf(triCopy), verticesOf(tri));
    const PhysShapePolygon copied(tri);
    EXPECT_EQ(verticesOf(copied), verticesOf(tri));
    EXPECT_EQ(copied.getCentroid(), tri.getCentroid());

    // One negative component mirrors the polygon and turns its normals in.
    const PhysShapePolygon square = polygonOf({Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)});
    PhysShapePolygon mirrored;
    PhysShape::CopyShapeScaled(&square, &mirrored, Vec2d(-2.f, 1.f));
    EXPECT_EQ(mirrored.getVertex()[0], Vec2d(2.f, -1.f));
    // The scale moves the points but keeps their order, so edge 0 now runs from (2, -1) to (2, 1)
    // on the right side, and the same turn gives (-1, 0).
    EXPECT_EQ(mirrored.getNormals()[0], Vec2d(-1.f, 0.f)); // toward the centre
    EXPECT_EQ(mirrored.isFlipped(), 0);

    // Different classes (or polylines) are left as they were.
    PhysShapePolygon untouched = polygonOf({Vec2d(5.f, 5.f), Vec2d(6.f, 5.f)});
    PhysShape::CopyShape(&circle, &untouched);
    // A box can be read as a polygon, as verticesOf does, but a copy wants the same class on both
    // sides, so a plain polygon takes nothing from it.
    PhysShape::CopyShapeScaled(&box, &untouched, Vec2d(1.f, 1.f));
    EXPECT_EQ(untouched.getVertexCount(), 2u);
    PhysShapeCircle other(7.f);
    PhysShape::CopyShape(&box, &other);
    EXPECT_FLOAT_EQ(other.getRadius(), 7.f);
}

// A pooled shape copied over again and again: with room for the source it
// keeps its storage, a larger source grows it, and every copy is the
// source's whole (a smaller one leaves nothing of the larger before it).
TEST(PhysShapes, ACopyIntoAPolygonWithRoomKeepsItsStorage) {
    PhysShapePolygon pooled;
    pooled.reserveVertices(4);
    // The address of the first vertex stands for the storage: if it is the same after a copy, the
    // array was not reallocated.
    const Vec2d* storage = pooled.getVertex().data();
    ASSERT_NE(storage, nullptr);
    const PhysShapePolygon tri = polygonOf({Vec2d(0.f, 0.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)});
    const PhysShapePolygon square = polygonOf({Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)});
    const PhysShapePolygon hexagon = polygonOf(
        {Vec2d(2.f, 0.f), Vec2d(1.f, -2.f), Vec2d(-1.f, -2.f), Vec2d(-2.f, 0.f), Vec2d(-1.f, 2.f), Vec2d(1.f, 2.f)});
    // The order matters. A triangle after a square would show a leftover fourth vertex, and a
    // triangle after the hexagon shows that the grown storage is kept too.
    const struct {
        const PhysShapePolygon* source;
        bool sameStorage;
    } copies[] = {{&square, true}, {&tri, true}, {&square, true}, {&hexagon, false}, {&tri, true}};
    for (const auto& c : copies) {
        c.source->copyTo(&pooled);
        EXPECT_EQ(pooled.getVertex().data() == storage, c.sameStorage) << c.source->getVertexCount();
        EXPECT_EQ(verticesOf(pooled), verticesOf(*c.source));
        // Normals and lengths are checked apart from the vertices, because each could keep stale
        // entries of a larger source.
        EXPECT_EQ(std::vector<Vec2d>(pooled.getNormals().begin(), pooled.getNormals().end()),
                  std::vector<Vec2d>(c.source->getNormals().begin(), c.source->getNormals().end()));
        EXPECT_EQ(std::vector<f32>(pooled.getLengths().begin(), pooled.getLengths().end()),
                  std::vector<f32>(c.source->getLengths().begin(), c.source->getLengths().end()));
        EXPECT_EQ(pooled.getCentroid(), c.source->getCentroid());
        // The hexagon's six vertices outgrow the room for four, so the new address becomes the one
        // the next copy must keep.
        if (!c.sameStorage)
            storage = pooled.getVertex().data();
    }
}

TEST(PhysShapes, FlippingMirrorsAndKeepsTheWinding) {
    const struct {
        std::vector<Vec2d> in;
        std::vector<Vec2d> out;
    } cases[] = {
        // Even count: vertex 0 negated, 1..3 reversed and negated.
        {{{-1.f, -1.f}, {-1.f, 2.f}, {3.f, 2.f}, {3.f, -1.f}}, {{1.f, -1.f}, {-3.f, -1.f}, {-3.f, 2.f}, {1.f, 2.f}}},
        // Odd count: the middle vertex is negated once.
        {{{0.f, 0.f}, {0.f, 2.f}, {1.f, 3.f}, {2.f, 2.f}, {2.f, 0.f}},
         {{-0.f, 0.f}, {-2.f, 0.f}, {-2.f, 2.f}, {-1.f, 3.f}, {-0.f, 2.f}}},
    };
    for (const auto& c : cases) {
        PhysShapePolygon p;
        p.setPoints(c.in.data(), u32(c.in.size()));
        // A copy, since setFlipped rebuilds the polygon's own normals.
        const std::vector<Vec2d> normalsBefore(p.getNormals().begin(), p.getNormals().end());
        p.setFlipped(1);
        EXPECT_EQ(verticesOf(p), c.out);
        EXPECT_EQ(p.isFlipped(), 1);
        // Still clockwise: every normal points away from the centroid.
        for (u32 i = 0; i < p.getVertexCount(); ++i)
            EXPECT_GT(p.getNormals()[i].dot(p.getVertex()[i] - p.getCentroid()), 0.f) << i;
        // Setting the flag it already has must do nothing; a second mirroring would restore the
        // input.
        p.setFlipped(1); // same flag: nothing
        EXPECT_EQ(verticesOf(p), c.out);
        p.setFlipped(0);
        // Negating and reordering lose no precision, so flipping back gives the same floats and
        // exact comparison is right.
        EXPECT_EQ(verticesOf(p), c.in);
        EXPECT_EQ(std::vector<Vec2d>(p.getNormals().begin(), p.getNormals().end()), normalsBefore);
    }
    // The fixed-array form resets the flip state; the plain one keeps it.
    PhysShapePolygon p;
    // With no vertices yet, this just sets the flag, so the two setPoints forms can be told apart
    // by what they do to it.
    p.setFlipped(1);
    const Vec2d pts[2] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f)};
    p.setPoints(pts, 2);
    EXPECT_EQ(p.isFlipped(), 1);
    FixedArray<Vec2d, 4> fixed;
    fixed.push_back(Vec2d(0.f, 0.f));
    fixed.push_back(Vec2d(0.f, 1.f));
    fixed.push_back(Vec2d(1.f, 0.f));
    p.setPoints(fixed);
    EXPECT_EQ(p.isFlipped(), 0);
    EXPECT_EQ(p.getVertexCount(), 3u);
}

TEST(PhysShapes, CookedBlocks) {
    // Hand-written blocks: a box is its extent only; a polygon is a count
    // and its vertices.
    Bytes boxBlock;
    shapesPutF32(boxBlock, 1.5f);
    shapesPutF32(boxBlock, 0.5f);
    PhysShapeBox box;
    auto r = testsupport::readRecord(box, boxBlock);
    ASSERT_FALSE(r.failed);
    // Nothing left over means the read took exactly the two floats of the extent.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(box.getExtent(), Vec2d(1.5f, 0.5f));
    // The corners are built after the read, though the extent was stored
    // before setExtent could see it change.
    EXPECT_EQ(verticesOf(box), (std::vector<Vec2d>{{-1.5f, -0.5f}, {-1.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, -0.5f}}));
    EXPECT_EQ(box.getNormals().size(), 4u);
    EXPECT_EQ(testsupport::writeRecord(box), boxBlock);

    // The block is 28 bytes: a count of 3, then three x, y pairs of floats.
    Bytes polyBlock;
    testsupport::putBE32(polyBlock, 3);
    for (f32 f : {0.f, 0.f, 0.f, 2.f, 2.f, 0.f})
        shapesPutF32(polyBlock, f);
    PhysShapePolygon poly;
    r = testsupport::readRecord(poly, polyBlock);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(verticesOf(poly), (std::vector<Vec2d>{{0.f, 0.f}, {0.f, 2.f}, {2.f, 0.f}}));
    EXPECT_EQ(poly.getNormals().size(), 3u);
    // The centroid is not in the block; it is worked out after the read: (0 + 0 + 2) / 3.
    EXPECT_NEAR(poly.getCentroid().x, 2.f / 3.f, 1e-6f);
    EXPECT_EQ(testsupport::writeRecord(poly), polyBlock);

    // Round trips of the writer's images, exact bytes.
    PhysShapeCircle circle(0.75f);
    const Bytes circleBlock = testsupport::writeRecord(circle);
    EXPECT_EQ(circleBlock, (Bytes{0x3F, 0x40, 0x00, 0x00}));
    PhysShapeCircle circleBack;
    EXPECT_FALSE(testsupport::readRecord(circleBack, circleBlock).failed);
    EXPECT_FLOAT_EQ(circleBack.getRadius(), 0.75f);
    PhysShapePolyline line;
    // A polyline shape writes no bytes, so its polyline has to be supplied some other way than by
    // this record.
    EXPECT_TRUE(testsupport::writeRecord(line).empty());

    // A box read with extent (0, 0) has no vertices.
    PhysShapeBox flat(Vec2d(1.f, 1.f));
    // Two floats of value 0. The target starts with four corners, so the read must also drop old
    // ones.
    const Bytes zero(8, 0);
    EXPECT_FALSE(testsupport::readRecord(flat, zero).failed);
    EXPECT_EQ(flat.getVertexCount(), 0u);
    EXPECT_FALSE(flat.isValid());

    // Reading without load fix-ups builds nothing.
    {
        ArchiveMemory archive(boxBlock.data(), u32(boxBlock.size()));
        CSerializerObjectBinary s(&archive);
        // The flag is added to the properties already set, so the rest of the read behaves as
        // usual.
        s.setProperties(s.getProperties() | SerializerProperty_NoLoadFixups);
        PhysShapeBox raw;
        raw.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_EQ(raw.getExtent(), Vec2d(1.5f, 0.5f));
        EXPECT_EQ(raw.getVertexCount(), 0u);
    }
}

TEST(PhysShapes, PolymorphicBlocksAndBadInput) {
    ObjectFactory factory;
    registerPhysShapeClasses(factory);

    ShapeHolder out;
    out.m_factory = &factory;
    out.m_shape = new PhysShapeBox(Vec2d(2.f, 3.f));
    const Bytes bytes = testsupport::writeRecord(out);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 0xD1DD9FA9u);
    // Four bytes of class id and eight of extent: the corners are not written.
    EXPECT_EQ(bytes.size(), 12u);
    ShapeHolder in;
    in.m_factory = &factory;
    auto r = testsupport::readRecord(in, bytes);
    ASSERT_FALSE(r.failed);
    PhysShapeBox* box = DynamicCast<PhysShapeBox>(in.m_shape);
    ASSERT_NE(box, nullptr);
    // The four corners show that the load fix-up also runs for a shape read through a base
    // pointer.
    EXPECT_EQ(box->getVertexCount(), 4u);

    // An unknown class leaves the member null and the stream failed.
    Bytes unknown;
    testsupport::putBE32(unknown, 0x12345678u);
    testsupport::putBE32(unknown, 0);
    ShapeHolder bad;
    bad.m_factory = &factory;
    r = testsupport::readRecord(bad, unknown);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(bad.m_shape, nullptr);

    // A vertex count beyond the bytes left: nothing allocated, the array
    // empty, the stream failed.
    const u32 counts[] = {0xFFFFFFFFu, 3u};
    for (u32 count : counts) {
        Bytes poly;
        testsupport::putBE32(poly, count);
        shapesPutF32(poly, 1.f);
        shapesPutF32(poly, 1.f);
        // It starts with two vertices, so an empty array afterwards shows that the failed read
        // cleared the old ones.
        PhysShapePolygon p = polygonOf({Vec2d(0.f, 0.f), Vec2d(1.f, 0.f)});
        r = testsupport::readRecord(p, poly);
        EXPECT_TRUE(r.failed) << count;
        EXPECT_EQ(p.getVertexCount(), 0u) << count;
        EXPECT_FALSE(p.isValid());
    }
    // A missing count fails the stream.
    PhysShapePolygon cut = polygonOf({Vec2d(0.f, 0.f), Vec2d(1.f, 0.f)});
    const Bytes empty;
    // Even the four bytes of the count are absent here, as against a count that promises too much.
    EXPECT_TRUE(testsupport::readRecord(cut, empty).failed);
}

TEST(PhysShapes, MovingPolylineTracksItsPolyline) {
    IdServer ids;
    PolyLine line;
    line.addPoint(Vec2d(0.f, 0.f));
    line.addPoint(Vec2d(2.f, 0.f));
    line.forceRecomputeData();
    PhysShapeMovingPolyline shape(&line);
    EXPECT_EQ(shape.getPolyline(), &line);
    // The constructor has already copied the two points, so the first updateMoved finds no
    // difference.
    EXPECT_EQ(shape.getPreviousPolyline().getPosCount(), 2u);
    shape.updateMoved();
    EXPECT_EQ(shape.hasMoved(), 0);

    line.setPosAt(Vec2d(2.f, 1.f), 1);
    // Moving a point does not set the flag by itself; updateMoved compares the live points with
    // the copy.
    shape.updateMoved();
    EXPECT_EQ(shape.hasMoved(), 1);
    // Takes the live points as the new copy and clears the flag, so a later updateMoved measures
    // from here.
    shape.sync();
    EXPECT_EQ(shape.hasMoved(), 0);
    EXPECT_EQ(shape.getPreviousPolyline().getPosAt(1), Vec2d(2.f, 1.f));

    // A new point counts as a move though the common points stay.
    line.addPoint(Vec2d(3.f, 1.f));
    shape.updateMoved();
    EXPECT_EQ(shape.hasMoved(), 1);
}

} // namespace
