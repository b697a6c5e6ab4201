#include "engine/physics/PolyLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/serialize/SerializerObjectBinary.h"

namespace {

using namespace ZOK;

typedef std::vector<u8> Bytes;

void putU32(Bytes& out, u32 v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(u8(v >> (8 * i)));
}
void putF32(Bytes& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

template <class T>
Bytes write(T& object, ESerializeFlags flags, u32 properties = 0) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    s.setProperties(s.getProperties() | properties);
    object.Serialize(&s, flags);
    return Bytes(archive.getData(), archive.getData() + archive.getSize());
}

// True when the read succeeded and used every byte.
template <class T>
bool read(T& object, const Bytes& bytes, ESerializeFlags flags = ESerializeFlag_DataRead) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

std::vector<Vec2d> pointsOf(const PolyPointList& list) {
    std::vector<Vec2d> out;
    for (u32 i = 0; i < list.getPosCount(); ++i)
        out.push_back(list.getPosAt(i));
    return out;
}

class PolyLineTest : public ::testing::Test {
protected:
    void SetUp() override { m_ids = new IdServer(); }
    void TearDown() override { delete m_ids; }

    static void fill(PolyLine& p, std::initializer_list<Vec2d> points) {
        for (const Vec2d& v : points)
            p.addPoint(v);
    }

    IdServer* m_ids = nullptr;
};

TEST_F(PolyLineTest, IdentityAndConstruction) {
    EXPECT_EQ(PolyLine::GetClassCRCStatic(), 0x732A7AA3u);
    PolyLine* p = PolyLine::CreateNewObjectStatic();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsClassCRC(0x732A7AA3u));
    EXPECT_TRUE(p->IsClassCRC(0xBFC64EFBu));
    EXPECT_FALSE(p->IsClassCRC(0x2371CC09u));
    EXPECT_EQ(p->getObjectType(), 0u);
    EXPECT_EQ(p->getPosCount(), 0u);
    EXPECT_EQ(p->needsRecompute(), 1);
    EXPECT_EQ(p->isPhysicWanted(), 1);
    EXPECT_EQ(p->isLooping(), 0);
    EXPECT_EQ(p->getConnection().getOwner(), p);
    EXPECT_EQ(p->getBinding()->getOwner(), p);
    // The binding is found from the polyline's handle.
    EXPECT_EQ(ObjBinding::getBindingFromObj(p->getRef()), p->getBinding());

    IRTTIObject* other = p->CreateNewObject();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetObjectClassCRC(), 0x732A7AA3u);
    delete other;
    delete p;
}

TEST_F(PolyLineTest, PointRecordIsTwentyBytesInTheGivenOrder) {
    PolyLineEdge edge(Vec2d(1.5f, -2.f));
    edge.m_holeMode = PolyLineEdge::Hole_Collision;
    const Bytes expected = {0x3F, 0xC0, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x01, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(write(edge, ESerializeFlag_DataWrite), expected);

    Bytes other;
    putF32(other, 3.f);
    putF32(other, 4.f);
    putU32(other, 2);
    putF32(other, 0.5f);
    putU32(other, 1);
    PolyLineEdge back;
    ASSERT_TRUE(read(back, other));
    EXPECT_EQ(back.m_pos, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_holeMode, PolyLineEdge::Hole_Visual);
    EXPECT_EQ(back.m_scale, 0.5f);
    EXPECT_EQ(back.m_switchTexture, 1);
    EXPECT_FALSE(back.m_gameMaterial.isValid()); // never stored

    // The position belongs to 0xF3, the rest to 0xC3: state passes hold the
    // position only, edit passes everything.
    EXPECT_EQ(write(edge, ESerializeFlag_StateWrite).size(), 8u);
    EXPECT_EQ(write(edge, ESerializeFlag_EditWrite).size(), 20u);
    EXPECT_EQ(write(edge, ESerializeFlag_CheckpointWrite).size(), 0u);
}

TEST_F(PolyLineTest, RecordRoundTripIsByteIdentical) {
    PolyLine p;
    p.setObjectId(ObjectId(0x11223344u, 0x55667788u));
    fill(p, {Vec2d(10.f, 0.f), Vec2d(12.f, 0.f), Vec2d(12.f, 5.f)});
    p.getPointList().setHoleAt(1, PolyLineEdge::Hole_Both);
    p.getEdgeAt(2).m_scale = 2.5f;
    p.getEdgeAt(0).m_switchTexture = 1;

    // Without the relative save the points go out as they are.
    const Bytes first = write(p, ESerializeFlag_DataWrite, SerializerProperty_NoLoadFixups);
    Bytes expected;
    putU32(expected, 0x11223344u);
    putU32(expected, 0x55667788u);
    putU32(expected, 3);
    const f32 pts[3][2] = {{10.f, 0.f}, {12.f, 0.f}, {12.f, 5.f}};
    const u32 holes[3] = {0, 3, 0};
    const f32 scales[3] = {1.f, 1.f, 2.5f};
    const u32 switches[3] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        putF32(expected, pts[i][0]);
        putF32(expected, pts[i][1]);
        putU32(expected, holes[i]);
        putF32(expected, scales[i]);
        putU32(expected, switches[i]);
    }
    ASSERT_EQ(first, expected);

    PolyLine back;
    ASSERT_TRUE(read(back, first));
    EXPECT_EQ(back.getObjectId(), ObjectId(0x11223344u, 0x55667788u));
    ASSERT_EQ(back.getPosCount(), 3u);
    EXPECT_EQ(back.getPointList().getHoleAt(1), PolyLineEdge::Hole_Both);
    EXPECT_EQ(write(back, ESerializeFlag_DataWrite, SerializerProperty_NoLoadFixups), first);
}

TEST_F(PolyLineTest, ReadingResizesAndReadsInPlace) {
    PolyLine source;
    fill(source, {Vec2d(1.f, 1.f), Vec2d(2.f, 2.f)});
    const Bytes two = write(source, ESerializeFlag_DataWrite, SerializerProperty_NoLoadFixups);

    // Surplus points go; the kept ones keep what the record does not hold.
    PolyLine longer;
    fill(longer, {Vec2d(), Vec2d(), Vec2d(), Vec2d()});
    longer.getPointList().setGameMaterial(StringID(0x1234u));
    ASSERT_TRUE(read(longer, two));
    ASSERT_EQ(longer.getPosCount(), 2u);
    EXPECT_EQ(longer.getEdgeAt(1).m_pos, Vec2d(2.f, 2.f));
    EXPECT_EQ(longer.getEdgeAt(1).m_gameMaterial.getId(), 0x1234u);

    // New points start with the defaults of addPoint.
    PolyLine empty;
    ASSERT_TRUE(read(empty, two));
    ASSERT_EQ(empty.getPosCount(), 2u);
    EXPECT_FALSE(empty.getEdgeAt(0).m_gameMaterial.isValid());
    EXPECT_EQ(empty.getEdgeAt(0).m_length, 0.f);
}

TEST_F(PolyLineTest, BadRecordsFailCleanly) {
    PolyLine source;
    fill(source, {Vec2d(1.f, 1.f), Vec2d(2.f, 2.f), Vec2d(3.f, 1.f)});
    const Bytes good = write(source, ESerializeFlag_DataWrite, SerializerProperty_NoLoadFixups);
    ASSERT_EQ(good.size(), 8u + 4u + 60u);

    Bytes hugeCount(good.begin(), good.begin() + 8);
    putU32(hugeCount, 0xFFFFFFFFu);
    Bytes countTooLarge(good.begin(), good.begin() + 8);
    putU32(countTooLarge, 4); // three points of data follow
    countTooLarge.insert(countTooLarge.end(), good.begin() + 12, good.end());

    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no count", Bytes(good.begin(), good.begin() + 8)},
        {"count cut short", Bytes(good.begin(), good.begin() + 10)},
        {"point cut short", Bytes(good.begin(), good.end() - 3)},
        {"count above the bytes left", countTooLarge},
        {"huge count", hugeCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PolyLine p;
        fill(p, {Vec2d(9.f, 9.f)});
        ArchiveMemory archive(c.bytes.data(), u32(c.bytes.size()));
        CSerializerObjectBinary s(&archive);
        p.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed());
        // A failed count or point read leaves no points; a missing count
        // leaves the list alone (nothing more is read).
        if (c.bytes.size() >= 12) {
            EXPECT_EQ(p.getPosCount(), 0u);
        }
    }
}

TEST_F(PolyLineTest, RelativeSaveWritesPointsFromTheFirstOne) {
    const struct {
        bool loop;
        std::vector<Vec2d> in;
        std::vector<Vec2d> out;
    } cases[] = {
        {false, {{10.f, 0.f}, {12.f, 0.f}, {12.f, 5.f}}, {{10.f, 0.f}, {2.f, 0.f}, {2.f, 5.f}}},
        {true, {{10.f, 0.f}, {12.f, 0.f}, {12.f, 5.f}, {10.f, 0.f}}, {{0.f, 0.f}, {2.f, 0.f}, {2.f, 5.f}, {0.f, 0.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "closed" : "open");
        PolyLine p;
        for (const Vec2d& v : c.in)
            p.addPoint(v);
        if (c.loop) {
            p.setLoop(1);
            p.forceRecomputeData(); // closes the list (its ends already meet)
        }
        ASSERT_EQ(p.isLooping(), c.loop ? 1 : 0);
        const Bytes bytes = write(p, ESerializeFlag_DataWrite);
        PolyLine back;
        ASSERT_TRUE(read(back, bytes));
        EXPECT_EQ(pointsOf(back.getPointList()), c.out);
        // The relative points exist for the write only: saving from a
        // running scene leaves its collision where it is.
        EXPECT_EQ(pointsOf(p.getPointList()), c.in);
        EXPECT_EQ(write(p, ESerializeFlag_DataWrite), bytes);
    }
}

TEST_F(PolyLineTest, RecomputeGivesEdgesBoundsAndLength) {
    PolyLine p;
    fill(p, {Vec2d(0.f, 0.f), Vec2d(3.f, 4.f), Vec2d(3.f, 4.f), Vec2d(3.f, -2.f)});
    p.getEdgeAt(3).m_vector = Vec2d(7.f, 7.f); // the last point keeps its data
    p.forceRecomputeData();
    EXPECT_EQ(p.needsRecompute(), 0);
    const PolyPointList& list = p.getPointList();
    EXPECT_FLOAT_EQ(list.getEdgeAt(0).m_length, 5.f);
    EXPECT_FLOAT_EQ(list.getEdgeAt(0).m_direction.x, 0.6f);
    EXPECT_FLOAT_EQ(list.getEdgeAt(0).m_direction.y, 0.8f);
    EXPECT_EQ(list.getEdgeAt(1).m_length, 0.f); // two equal points
    EXPECT_EQ(list.getEdgeAt(1).m_direction, Vec2d());
    EXPECT_EQ(list.getEdgeAt(2).m_vector, Vec2d(0.f, -6.f));
    EXPECT_EQ(list.getEdgeAt(3).m_vector, Vec2d(7.f, 7.f));
    EXPECT_FLOAT_EQ(list.getLength(), 11.f);
    EXPECT_EQ(list.getAABB().m_min, Vec2d(0.f, -2.f));
    EXPECT_EQ(list.getAABB().m_max, Vec2d(3.f, 4.f));
    // The position is the centre of the bounds, the boxes follow.
    EXPECT_EQ(p.getPos(), Vec2d(1.5f, 1.f));
    EXPECT_EQ(p.getAABB().m_min, Vec2d(0.f, -2.f));
    EXPECT_EQ(p.getRelativeAABB().m_min, Vec2d(-1.5f, -3.f));
    EXPECT_EQ(p.getRelativeAABB().m_max, Vec2d(1.5f, 3.f));

    // One point: bounds on it, no length; onLoaded puts the position there.
    PolyLine one;
    fill(one, {Vec2d(4.f, 5.f)});
    one.onLoaded();
    EXPECT_EQ(one.getPos(), Vec2d(4.f, 5.f));
    EXPECT_EQ(one.getAABB().m_min, Vec2d(4.f, 5.f));
    EXPECT_EQ(one.getAABB().m_max, Vec2d(4.f, 5.f));
    EXPECT_EQ(one.getPointList().getLength(), 0.f);
    EXPECT_FALSE(one.isPointInside(Vec2d(4.f, 5.f)));

    // No points: the recompute does nothing, not even the flag.
    PolyLine none;
    none.forceRecomputeData();
    EXPECT_EQ(none.needsRecompute(), 1);
}

TEST_F(PolyLineTest, LoopSwitching) {
    const Vec2d a(0.f, 0.f), b(4.f, 0.f), c(4.f, 3.f);
    const Vec2d nearA(0.000005f, -0.000005f);
    const struct {
        const char* what;
        std::vector<Vec2d> points;
        int startLooped;           // list already closed
        std::vector<int> requests; // setLoop arguments
        int loop;
        std::vector<Vec2d> after;
    } cases[] = {
        {"close an open pair", {a, b}, 0, {1}, 1, {a, b, a}},
        {"close: ends already meet", {a, b, c, nearA}, 0, {1}, 1, {a, b, c, nearA}},
        {"open a closed triangle", {a, b, a}, 1, {0}, 0, {a, b}},
        {"open a closed pair", {a, b}, 1, {0}, 0, {a, b}},
        {"a request is never withdrawn", {a, b}, 0, {1, 0}, 1, {a, b, a}},
        {"same flag asks nothing", {a, b}, 0, {0}, 0, {a, b}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        PolyPointList list;
        for (const Vec2d& v : t.points)
            list.addPoint(v);
        list.m_loop = t.startLooped;
        for (int r : t.requests)
            list.setLoop(r);
        list.checkLoop();
        EXPECT_EQ(list.isLooping(), t.loop);
        EXPECT_EQ(list.isLoopSwitchPending(), 0);
        EXPECT_EQ(pointsOf(list), t.after);
    }

    // A request on a list of fewer than 2 points stays pending.
    PolyPointList single;
    single.addPoint(a);
    single.setLoop(1);
    single.checkLoop();
    EXPECT_EQ(single.isLooping(), 0);
    EXPECT_EQ(single.isLoopSwitchPending(), 1);
}

TEST_F(PolyLineTest, LoopKeepsItsEndsTogether) {
    PolyPointList list;
    for (const Vec2d& v : {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 3.f), Vec2d(0.f, 0.f)})
        list.addPoint(v);
    list.m_loop = 1;
    list.setPosAt(Vec2d(-1.f, -1.f), 3); // the last moves the first
    EXPECT_EQ(list.getPosAt(0), Vec2d(-1.f, -1.f));
    list.setPosAt(Vec2d(-2.f, 0.f), 0); // the first reaches the last at the recompute
    EXPECT_EQ(list.getPosAt(3), Vec2d(-1.f, -1.f));
    list.executeRecomputeData();
    EXPECT_EQ(list.getPosAt(3), Vec2d(-2.f, 0.f));
    EXPECT_EQ(list.getAABB().m_min, Vec2d(-2.f, 0.f));

    // addPoint: a negative or too large index appends, any other inserts.
    PolyPointList order;
    order.addPoint(Vec2d(1.f, 0.f));
    order.addPoint(Vec2d(3.f, 0.f), 7);
    order.addPoint(Vec2d(2.f, 0.f), 1);
    order.addPoint(Vec2d(0.f, 5.f), 0);
    EXPECT_EQ(pointsOf(order), (std::vector<Vec2d>{{0.f, 5.f}, {1.f, 0.f}, {2.f, 0.f}, {3.f, 0.f}}));
    EXPECT_EQ(order.getAABB().m_max, Vec2d(3.f, 5.f));
}

TEST_F(PolyLineTest, InsideTestCastsTowardTheNearestSide) {
    // Outlines with an extra vertex on one side: a ray through that vertex
    // counts both edges that meet there, so it answers outside while every
    // other direction answers inside. That shows which ray was chosen.
    const struct {
        const char* what;
        std::vector<Vec2d> outline;
        Vec2d p;
        bool inside;
        bool up, down, left, right;
    } cases[] = {
        {"centre: all sides equal, down",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {5, 5},
         false,
         true,
         false,
         true,
         true},
        {"right and up equal: up",
         {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {0, 10}, {0, 0}},
         {8, 8},
         false,
         false,
         true,
         true,
         true},
        {"left and down equal: down",
         {{0, 0}, {2, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {2, 2},
         false,
         true,
         false,
         true,
         true},
        {"plain square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {3, 6}, true, true, true, true, true},
        {"outside the bounds",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {11, 5},
         false,
         false,
         false,
         false,
         false},
        {"outside a concave notch",
         {{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}, {0, 0}},
         {6, 8},
         false,
         false,
         false,
         false,
         false},
        {"open triangle closes itself", {{0, 0}, {10, 0}, {5, 10}}, {4, 3}, true, true, true, true, true},
        // No closing edge under 3 points: only the rays that cross the
        // segment count it, and the nearest side never does.
        {"a segment is never inside", {{0, 0}, {10, 10}}, {3, 6}, false, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PolyLine p;
        for (const Vec2d& v : c.outline)
            p.addPoint(v);
        p.forceRecomputeData();
        EXPECT_EQ(p.isPointInside_up(c.p), c.up);
        EXPECT_EQ(p.isPointInside_down(c.p), c.down);
        EXPECT_EQ(p.isPointInside_left(c.p), c.left);
        EXPECT_EQ(p.isPointInside_right(c.p), c.right);
        EXPECT_EQ(p.isPointInside(c.p), c.inside);
    }
}

// The four directed tests walk an outline once per point; here they are
// checked against a walk of the plain form (each edge: skipped when it runs
// along the ray, else the crossing test with both spans) over a long outline
// like a pool's: a wavy surface of 120 short edges, vertical sides, a flat
// floor, and a notch with a vertical edge. The points include the vertices'
// own coordinates, where an edge along the ray has an empty span that still
// holds the point.
TEST_F(PolyLineTest, DirectedInsideTestsMatchThePlainWalkOverALongOutline) {
    std::vector<Vec2d> outline = {{0.f, -6.f}, {40.f, -6.f}, {40.f, -3.f}, {42.f, -3.f}, {42.f, -6.f}, {60.f, -6.f}};
    for (u32 k = 0; k <= 120; ++k) {
        const f32 x = 60.f - 60.f * f32(k) / 120.f;
        outline.push_back(Vec2d(x, k % 7 == 3 ? 0.f : 0.25f * std::sin(x)));
    }
    PolyLine line;
    for (const Vec2d& v : outline)
        line.addPoint(v);
    line.setLoop(1);
    line.forceRecomputeData();
    const PolyPointList& list = line.getPointList();

    auto plain = [&list](const Vec2d& p, int along, bool positive) {
        auto crossing = [&](const Vec2d& a, const Vec2d& v) {
            const f32 pa = along == 0 ? p.x : p.y, pr = along == 0 ? p.y : p.x;
            const f32 aa = along == 0 ? a.x : a.y, ar = along == 0 ? a.y : a.x;
            const f32 va = along == 0 ? v.x : v.y, vr = along == 0 ? v.y : v.x;
            const f32 ba = aa + va, br = ar + vr;
            if ((pa < aa && pa < ba) || (pa > aa && pa > ba))
                return false;
            if (positive ? (pr > ar && pr > br) : (pr < ar && pr < br))
                return false;
            const f32 cross = ar + vr * (pa - aa) / va;
            return positive ? !(cross < pr) : !(cross > pr);
        };
        const u32 n = list.getPosCount();
        u32 crossings = 0;
        for (u32 i = 0; i + 1 < n; ++i) {
            const PolyLineEdge& e = list.getEdgeAt(i);
            if ((along == 0 ? e.m_direction.x : e.m_direction.y) != 0.f && crossing(e.m_pos, e.m_vector))
                ++crossings;
        }
        const Vec2d d = list.getPosAt(0) - list.getPosAt(n - 1);
        if ((along == 0 ? d.x : d.y) != 0.f && crossing(list.getPosAt(n - 1), d))
            ++crossings;
        return (crossings & 1u) != 0;
    };

    std::vector<Vec2d> points;
    for (f32 x : {-1.f, 0.f, 0.5f, 17.3f, 40.f, 41.f, 42.f, 45.5f, 59.5f, 60.f, 61.f})
        for (f32 y : {-7.f, -6.f, -4.5f, -3.f, -1.f, 0.f, 0.1f, 1.f})
            points.push_back(Vec2d(x, y));
    for (u32 k = 0; k < outline.size(); k += 5)
        points.push_back(outline[k]);
    u32 insides = 0;
    for (const Vec2d& p : points) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        EXPECT_EQ(line.isPointInside_up(p), plain(p, 0, true));
        EXPECT_EQ(line.isPointInside_down(p), plain(p, 0, false));
        EXPECT_EQ(line.isPointInside_right(p), plain(p, 1, true));
        EXPECT_EQ(line.isPointInside_left(p), plain(p, 1, false));
        insides += line.isPointInside_up(p) ? 1u : 0u;
    }
    // Neither all in nor all out: the cases test both answers.
    EXPECT_GT(insides, 10u);
    EXPECT_LT(insides, u32(points.size()) - 10u);
}

TEST_F(PolyLineTest, ConnectionPinsAndRestoresTheFirstPoint) {
    PolyLine prev, next;
    fill(prev, {Vec2d(0.f, 0.f), Vec2d(10.f, 0.f)});
    fill(next, {Vec2d(11.f, 1.f), Vec2d(14.f, 5.f)});
    next.forceRecomputeData();

    next.getConnection().setPrevious(&prev, Vec2d(10.f, 0.f));
    EXPECT_EQ(next.getConnection().getPrevious(), &prev);
    EXPECT_EQ(prev.getConnection().getNext(), &next);
    EXPECT_EQ(next.getConnection().getSavedFirstPos(), Vec2d(11.f, 1.f));
    EXPECT_EQ(next.getPosAt(0), Vec2d(10.f, 0.f));
    EXPECT_EQ(next.needsRecompute(), 1);
    EXPECT_EQ(next.getEdgeAt(0).m_vector, Vec2d(4.f, 5.f));
    EXPECT_EQ(next.getPointList().getAABB().m_min, Vec2d(10.f, 0.f)); // grown at once

    prev.getConnection().reset();
    EXPECT_EQ(prev.getConnection().getNext(), nullptr);
    EXPECT_EQ(next.getConnection().getPrevious(), nullptr);
    EXPECT_EQ(next.getPosAt(0), Vec2d(11.f, 1.f));
    EXPECT_EQ(next.getEdgeAt(0).m_vector, Vec2d(3.f, 4.f));
    EXPECT_FLOAT_EQ(next.getEdgeAt(0).m_length, 5.f);

    // Linking without moving points, and unlinking from the chained side.
    next.getConnection().setPrevious_DontConnectPoints(&prev);
    EXPECT_EQ(prev.getConnection().getNext(), &next);
    EXPECT_EQ(next.getPosAt(0), Vec2d(11.f, 1.f));
    next.getConnection().reset();
    EXPECT_EQ(prev.getConnection().getNext(), nullptr);
    EXPECT_EQ(next.getConnection().getPrevious(), nullptr);

    // Destroying the previous polyline lets the chained one go.
    PolyLine* owner = new PolyLine();
    fill(*owner, {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f)});
    next.getConnection().setPrevious(owner, Vec2d(2.f, 0.f));
    delete owner;
    EXPECT_EQ(next.getConnection().getPrevious(), nullptr);
    EXPECT_EQ(next.getPosAt(0), Vec2d(11.f, 1.f));
}

TEST_F(PolyLineTest, CopyOffsetAndClear) {
    PolyLine a;
    fill(a, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 3.f)});
    a.setDepth(2.f);
    a.setAngle(0.5f);
    a.forceRecomputeData();

    PolyLine b;
    b.copyFrom(a);
    EXPECT_EQ(pointsOf(b.getPointList()), pointsOf(a.getPointList()));
    EXPECT_EQ(b.getDepth(), 2.f);
    EXPECT_EQ(b.getAngle(), 0.f); // not copied
    EXPECT_EQ(b.getPos(), a.getPos());
    EXPECT_EQ(b.getAABB().m_max, a.getAABB().m_max);
    EXPECT_FLOAT_EQ(b.getPointList().getLength(), 7.f);
    b.copyFrom(b);
    EXPECT_EQ(b.getPosCount(), 3u);

    b.forceRecomputeData();
    b.offsetData(Vec2d(1.f, -1.f));
    EXPECT_EQ(b.needsRecompute(), 1);
    EXPECT_EQ(b.getPosAt(2), Vec2d(5.f, 2.f));

    b.clear();
    EXPECT_EQ(b.getPosCount(), 0u);
    EXPECT_FLOAT_EQ(b.getPointList().getLength(), 7.f); // kept
    EXPECT_EQ(b.getPointList().getAABB().m_max, Vec2d(5.f, 3.f));
}

} // namespace
