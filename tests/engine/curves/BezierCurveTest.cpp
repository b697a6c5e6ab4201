/*
 * Exercises a curve of cubic segments that is walked by distance. Callers fill m_points,
 * buildEdges derives m_edges with a table of distances per segment, and the distance queries read
 * those tables, so a moved point has no effect until the next buildEdges. One builder gives
 * lengths that can be worked out by hand; the other is truly curved, and there results are mostly
 * compared with each other. The later tests take pieces off a curve, as points or as a single
 * segment, and send the points through the binary record.
 */
#include "engine/curves/BezierCurve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/Bytes.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace {

using namespace ZOK;
using namespace testsupport;

// Arguments are position, in handle, out handle. Handles are absolute positions, not offsets from
// the point.
typedef BezierCurve::Point Pt;

// Straight from (0,0,0) to (4,0,0), then up to (4,6,0), handles at thirds:
// both segments are walked at constant speed.
BezierCurve straightCurve(u32 n = 4) {
    BezierCurve c;
    c.m_points.push_back(Pt(Vec3d(0, 0, 0), Vec3d(-1, 0, 0), Vec3d(4.f / 3.f, 0, 0)));
    // Handles at thirds make the derivative constant: three times the control step 4/3 is 4 on the
    // first segment, three times 2 is 6 on the second. Distance and parameter are then
    // proportional, which lets the tests state exact values.
    c.m_points.push_back(Pt(Vec3d(4, 0, 0), Vec3d(8.f / 3.f, 0, 0), Vec3d(4, 2, 0)));
    c.m_points.push_back(Pt(Vec3d(4, 6, 0), Vec3d(4, 4, 0), Vec3d(4, 8, 0)));
    c.buildEdges(n);
    return c;
}

BezierCurve curvedCurve(u32 n = 16) {
    BezierCurve c;
    c.m_points.push_back(Pt(Vec3d(0, 0, 0), Vec3d(0, 0, 0), Vec3d(1, 3, 0)));
    c.m_points.push_back(Pt(Vec3d(5, 0, 1), Vec3d(4, -2, 1), Vec3d(6, 2, 1)));
    c.m_points.push_back(Pt(Vec3d(9, 4, 0), Vec3d(9, 1, 0), Vec3d(9, 6, 0)));
    c.m_points.push_back(Pt(Vec3d(12, 0, 0), Vec3d(11, 3, 0), Vec3d(0, 0, 0)));
    c.buildEdges(n);
    return c;
}

// A tol of 0 asks for equality, which the round trip test uses.
void expectNear(const Vec3d& a, const Vec3d& b, f32 tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(BezierCurve, SegmentsAndTablesFromThePoints) {
    const BezierCurve c = straightCurve();
    ASSERT_EQ(c.getEdgeCount(), 2u);
    const BezierCurve::Edge& e0 = c.m_edges[0];
    const BezierCurve::Edge& e1 = c.m_edges[1];
    expectNear(e0.m_p1, Vec3d(4.f / 3.f, 0, 0)); // point 0's out handle
    expectNear(e0.m_p2, Vec3d(8.f / 3.f, 0, 0)); // point 1's in handle
    EXPECT_EQ(e0.m_start, 0.f);
    EXPECT_NEAR(e0.m_length, 4.f, 1e-5f);
    EXPECT_NEAR(e1.m_start, 4.f, 1e-5f);
    EXPECT_NEAR(e1.m_length, 6.f, 1e-5f);
    EXPECT_NEAR(c.getTotalLength(), 10.f, 1e-5f);
    // Quarters of each length, offset by the segment's start.
    const f32 t0[] = {1, 2, 3, 4}, t1[] = {5.5f, 7, 8.5f, 10};
    ASSERT_EQ(e0.getSampleCount(), 4u);
    ASSERT_EQ(e1.getSampleCount(), 4u);
    // Entry i belongs to t (i + 1) / 4; t 0 has no entry. Entry 1 of the second segment is 4 + 6 *
    // 2 / 4 = 7.
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_NEAR(e0.m_samples[i], t0[i], 1e-5f) << i;
        EXPECT_NEAR(e1.m_samples[i], t1[i], 1e-5f) << i;
    }
}

TEST(BezierCurve, FewPointsAndNoTables) {
    BezierCurve c;
    c.buildEdges(4);
    EXPECT_EQ(c.getEdgeCount(), 0u);
    c.m_points.push_back(Pt(Vec3d(1, 1, 0), Vec3d(), Vec3d()));
    c.buildEdges(4);
    EXPECT_EQ(c.getEdgeCount(), 0u);
    EXPECT_EQ(c.getTotalLength(), 0.f);
    EXPECT_EQ(c.getEdgeIndexAtDistance(0.f), BezierCurve::InvalidIndex);
    // Without samples the segments exist but have no table, so lengths are 0 and even distance 0
    // has no parameter.
    BezierCurve s = straightCurve(0);
    EXPECT_EQ(s.getEdgeCount(), 2u);
    EXPECT_EQ(s.getTotalLength(), 0.f);
    EXPECT_EQ(s.m_edges[1].getSampleCount(), 0u);
    EXPECT_EQ(s.getTAtDistance(0.f, 0), -1.f);
    // Rebuilding with tables after the points moved.
    s.m_points[2].m_pos = Vec3d(4, 3, 0);
    // The handles move along with the point to stay at thirds of the new segment, whose length is
    // 3, so the total is 4 + 3 = 7.
    s.m_points[2].m_tangentIn = Vec3d(4, 2, 0);
    s.m_points[1].m_tangentOut = Vec3d(4, 1, 0);
    s.buildEdges(4);
    EXPECT_NEAR(s.getTotalLength(), 7.f, 1e-5f);
}

TEST(BezierCurve, ARebuildIsAFreshBuildAndKeepsItsRoom) {
    // A soft platform rebuilds its curve every frame from moved points: each
    // rebuild answers as a build from scratch, with another sample count or
    // fewer points too, and one of the same shape allocates nothing.
    BezierCurve c = curvedCurve(16);
    c.m_points[1].m_pos = Vec3d(5, 1, 1);
    c.buildEdges(4);
    BezierCurve fresh;
    // Only the points are copied, so nothing left from the earlier 16 sample build can reach the
    // reference.
    fresh.m_points = c.m_points;
    fresh.buildEdges(4);
    ASSERT_EQ(c.getEdgeCount(), fresh.getEdgeCount());
    EXPECT_EQ(c.getTotalLength(), fresh.getTotalLength());
    for (u32 e = 0; e < c.getEdgeCount(); ++e) {
        EXPECT_EQ(c.m_edges[e].m_start, fresh.m_edges[e].m_start) << e;
        EXPECT_EQ(c.m_edges[e].m_length, fresh.m_edges[e].m_length) << e;
        ASSERT_EQ(c.m_edges[e].getSampleCount(), 4u) << e;
        for (u32 i = 0; i < 4; ++i)
            EXPECT_EQ(c.m_edges[e].m_samples[i], fresh.m_edges[e].m_samples[i]) << e << " " << i;
    }
    c.buildEdges(0);
    EXPECT_EQ(c.getTotalLength(), 0.f);
    for (u32 e = 0; e < c.getEdgeCount(); ++e) {
        EXPECT_EQ(c.m_edges[e].getSampleCount(), 0u) << e;
        EXPECT_EQ(c.m_edges[e].m_length, 0.f) << e;
    }
    c.m_points.pop_back();
    // Brings the three point curve to 16 samples before counting starts, so the counted rebuilds
    // repeat a shape that already has its room.
    c.buildEdges(16);
    EXPECT_EQ(c.getEdgeCount(), 2u);

    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    // Counting covers only the rebuild loop, since the test macros may allocate on their own.
    benchsupport::s_counting = true;
    for (int frame = 0; frame < 3; ++frame) {
        c.m_points[0].m_pos.y = 0.1f * f32(frame);
        c.buildEdges(16);
    }
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(c.m_edges[1].getSampleCount(), 16u);
}

TEST(BezierCurve, SegmentAndParameterAtDistances) {
    const BezierCurve c = straightCurve();
    struct Case {
        f32 d;
        u32 edge;
        f32 t;
    } cases[] = {
        {0.f, 0, 0.f},
        {1.f, 0, 0.25f},
        {2.5f, 0, 0.625f},
        {4.f, 0, 1.f}, // exactly at a segment's end: that segment, t 1
        {4.001f, 1, 0.001f / 6.f},
        {7.f, 1, 0.5f},
        {10.f, 1, 1.f},
    };
    // Distances run from the start of the curve, so 7 on the second segment is (7 - 4) / 6 = 0.5.
    // On the first, 2.5 lies halfway between the entries 2 (t 0.5) and 3 (t 0.75), which gives
    // 0.625.
    for (const Case& k : cases) {
        EXPECT_EQ(c.getEdgeIndexAtDistance(k.d), k.edge) << k.d;
        EXPECT_NEAR(c.getTAtDistance(k.d, k.edge), k.t, 1e-4f) << k.d;
    }
    // A hair beyond a segment has no parameter on it; beyond the curve no
    // segment.
    EXPECT_EQ(c.getTAtDistance(4.0005f, 0), -1.f);
    EXPECT_EQ(c.getTAtDistance(10.0005f, 1), -1.f);
    EXPECT_EQ(c.getEdgeIndexAtDistance(10.0005f), BezierCurve::InvalidIndex);
    EXPECT_EQ(c.getTAtDistance(1.f, 7), -1.f);
    // Positions and tangents; a segment that does not exist gives zero.
    expectNear(c.getPosAtT(0.5f, 1), Vec3d(4, 3, 0));
    // The tangent is the raw derivative, not a unit vector: its size is the segment's speed, 6
    // here.
    expectNear(c.getTanAtT(0.5f, 1), Vec3d(0, 6, 0));
    expectNear(c.getPosAtT(0.5f, 2), Vec3d::Zero);
    expectNear(c.getTanAtT(0.5f, BezierCurve::InvalidIndex), Vec3d::Zero);
}

TEST(BezierCurve, IncrementalFormsKeepTheirPlace) {
    // sample starts at 3 rather than 0 so that an unwanted reset would show.
    u32 edge = 0, sample = 3;
    const BezierCurve c = straightCurve();
    c.getEdgeIndexAtDistance(edge, sample, 3.5f);
    EXPECT_EQ(edge, 0u);
    EXPECT_EQ(sample, 3u); // unchanged without a step
    // Stepping to the next segment puts sample back to 0, because it indexes that segment's own
    // table.
    c.getEdgeIndexAtDistance(edge, sample, 5.f);
    EXPECT_EQ(edge, 1u);
    EXPECT_EQ(sample, 0u);
    // The entries are 5.5, 7, 8.5 and 10. The search stops at index 2, the first entry not below
    // 8, and gives 0.5 + 0.25 * (8 - 7) / 1.5 = 0.667.
    EXPECT_NEAR(c.m_edges[1].getTAtDistance(sample, 8.f), 4.f / 6.f, 1e-5f);
    EXPECT_EQ(sample, 2u);
    EXPECT_EQ(c.m_edges[1].getTAtDistance(sample, 11.f), -1.f);
    EXPECT_EQ(sample, BezierCurve::InvalidIndex);
    EXPECT_EQ(c.m_edges[1].getTAtDistance(sample, 5.f), -1.f); // stays past the end
    c.getEdgeIndexAtDistance(edge, sample, 10.5f);
    EXPECT_EQ(edge, BezierCurve::InvalidIndex);
    EXPECT_EQ(sample, 0u);
    // The walk does not go back by itself: to start over, a caller has to set edge and sample to
    // 0.
    c.getEdgeIndexAtDistance(edge, sample, 1.f); // already past the end
    EXPECT_EQ(edge, BezierCurve::InvalidIndex);
}

TEST(BezierCurve, IncrementalWalkMatchesTheDirectForm) {
    const BezierCurve c = curvedCurve();
    // Both carry over from step to step, so the distances fed in must not fall.
    u32 edge = 0, sample = 0;
    const f32 length = c.getTotalLength();
    for (u32 k = 0; k <= 400; ++k) {
        const f32 d = length * f32(k) / 400.f;
        c.getEdgeIndexAtDistance(edge, sample, d);
        ASSERT_EQ(edge, c.getEdgeIndexAtDistance(d)) << d;
        // Rounding may push the last distance just past the length. Both forms must then agree
        // that no segment holds it, and there is nothing to index.
        if (edge == BezierCurve::InvalidIndex)
            continue;
        const f32 t = c.m_edges[edge].getTAtDistance(sample, d);
        EXPECT_EQ(t, c.getTAtDistance(d, edge)) << d;
        EXPECT_GE(t, 0.f);
        EXPECT_LE(t, 1.f);
    }
}

TEST(BezierCurve, CoincidentControlPointsGiveNoNaN) {
    BezierCurve c;
    const Vec3d p(2, 2, 0);
    c.m_points.push_back(Pt(Vec3d(0, 0, 0), Vec3d(), Vec3d(0, 0, 0))); // handle on its point
    c.m_points.push_back(Pt(p, p, p));                                 // a segment of no length follows
    c.m_points.push_back(Pt(p, p, Vec3d(3, 2, 0)));
    c.m_points.push_back(Pt(Vec3d(4, 2, 0), Vec3d(4, 2, 0), Vec3d()));
    c.buildEdges(8);
    ASSERT_EQ(c.getEdgeCount(), 3u);
    EXPECT_EQ(c.m_edges[1].m_length, 0.f);
    const f32 start = c.m_edges[1].m_start;
    // All entries of the segment without length hold the same distance, so the gap to interpolate
    // over is 0 and a plain division would be 0 / 0.
    const f32 t = c.getTAtDistance(start, 1);
    EXPECT_FALSE(std::isnan(t));
    EXPECT_NEAR(t, 1.f / 8.f, 1e-6f); // the first entry's own parameter
    for (u32 k = 0; k <= 50; ++k) {
        const f32 d = c.getTotalLength() * f32(k) / 50.f;
        const u32 e = c.getEdgeIndexAtDistance(d);
        ASSERT_NE(e, BezierCurve::InvalidIndex);
        EXPECT_FALSE(std::isnan(c.getTAtDistance(d, e))) << d;
    }
}

TEST(BezierCurve, CutInsideASegmentAndAtAPoint) {
    const BezierCurve c = straightCurve();
    BezierCurve out;
    u32 edge = 99;
    // Distance 7 is t 0.5 on the second segment. Halving its control heights 0, 2, 4, 6 gives a
    // left part of 0, 1, 2, 3, the source of the handles and end point expected below.
    c.getCut(out, edge, 7.f);
    EXPECT_EQ(edge, 1u);
    ASSERT_EQ(out.getPointCount(), 3u);
    EXPECT_EQ(out.getEdgeCount(), 0u); // not built
    expectNear(out.m_points[0].m_pos, Vec3d(0, 0, 0));
    expectNear(out.m_points[1].m_tangentIn, c.m_points[1].m_tangentIn);
    expectNear(out.m_points[1].m_tangentOut, Vec3d(4, 1, 0)); // the left part's p1
    expectNear(out.m_points[2].m_pos, Vec3d(4, 3, 0));
    expectNear(out.m_points[2].m_tangentIn, Vec3d(4, 2, 0));
    expectNear(out.m_points[2].m_tangentOut, Vec3d::Zero);
    out.buildEdges(4);
    EXPECT_NEAR(out.getTotalLength(), 7.f, 1e-4f);

    // At a point: the points up to it, unchanged.
    c.getCut(out, edge, 4.f);
    // A distance exactly on a point belongs to the segment that ends there, so no empty piece of
    // the next one is added.
    EXPECT_EQ(edge, 0u);
    ASSERT_EQ(out.getPointCount(), 2u);
    expectNear(out.m_points[1].m_pos, c.m_points[1].m_pos);
    expectNear(out.m_points[1].m_tangentOut, c.m_points[1].m_tangentOut);

    // Before the start: a cut of nothing, never a point off the curve.
    c.getCut(out, edge, -3.f);
    EXPECT_EQ(edge, 0u);
    ASSERT_EQ(out.getPointCount(), 2u);
    expectNear(out.m_points[1].m_pos, c.m_points[0].m_pos);

    // On a curve the cut follows the original.
    const BezierCurve k = curvedCurve(64);
    const f32 d = k.getTotalLength() * 0.6f;
    k.getCut(out, edge, d);
    out.buildEdges(64);
    // The tolerance is wide because a table of 64 samples only approximates the length of a bent
    // segment.
    EXPECT_NEAR(out.getTotalLength(), d, 0.01f);
    const u32 e = k.getEdgeIndexAtDistance(d);
    expectNear(out.m_points[out.getPointCount() - 1].m_pos, k.getPosAtT(k.getTAtDistance(d, e), e));
}

TEST(BezierCurve, CutBeyondTheLengthGivesTheWholeCurve) {
    const BezierCurve c = straightCurve();
    BezierCurve out;
    u32 edge = 0;
    c.getCut(out, edge, 25.f);
    EXPECT_EQ(edge, 1u);
    ASSERT_EQ(out.getPointCount(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        expectNear(out.m_points[i].m_pos, c.m_points[i].m_pos);
        // Unlike a cut inside a segment, the last point keeps its out handle here.
        expectNear(out.m_points[i].m_tangentOut, c.m_points[i].m_tangentOut);
    }
    // Segments that no longer match the points are not trusted either.
    BezierCurve stale = straightCurve();
    stale.m_points.pop_back();
    // Two points remain under two built segments, and distance 7 falls on the one that lost its
    // end point, so the remaining points are the answer.
    stale.getCut(out, edge, 7.f);
    EXPECT_EQ(out.getPointCount(), 2u);
    BezierCurve empty;
    // out still holds the points of the cut before, which must not survive.
    empty.getCut(out, edge, 1.f);
    EXPECT_EQ(out.getPointCount(), 0u);
    EXPECT_EQ(edge, BezierCurve::InvalidIndex);
}

TEST(BezierCurve, SubSegments) {
    // Straight: distances map exactly.
    const BezierCurve c = straightCurve();
    const BezierCurve::Edge& e = c.m_edges[1];
    BezierCurve::Edge out;
    // 5.5 and 8.5 are t 0.25 and 0.75, hence heights 1.5 and 4.5. The piece goes on measuring from
    // the start of the curve, so its m_start is 5.5 and not 0.
    e.getSegment(5.5f, 8.5f, out);
    EXPECT_EQ(out.m_start, 5.5f);
    EXPECT_EQ(out.getSampleCount(), 4u);
    EXPECT_NEAR(out.m_length, 3.f, 1e-4f);
    expectNear(out.m_p0, Vec3d(4, 1.5f, 0));
    expectNear(out.m_p3, Vec3d(4, 4.5f, 0));
    EXPECT_NEAR(out.m_samples[3], 8.5f, 1e-4f);
    e.getSegmentLeft(7.f, out);
    EXPECT_NEAR(out.m_start, 4.f, 1e-5f);
    EXPECT_NEAR(out.m_length, 3.f, 1e-4f);
    expectNear(out.m_p3, Vec3d(4, 3, 0));
    e.getSegmentRight(7.f, out);
    EXPECT_EQ(out.m_start, 7.f);
    EXPECT_NEAR(out.m_length, 3.f, 1e-4f);
    expectNear(out.m_p0, Vec3d(4, 3, 0));
    expectNear(out.m_p3, Vec3d(4, 6, 0));
    // Distances outside the segment stop at its ends.
    e.getSegment(0.f, 50.f, out);
    EXPECT_NEAR(out.m_length, 6.f, 1e-4f);

    // Curved: the pieces add up to the segment.
    const BezierCurve k = curvedCurve(64);
    const BezierCurve::Edge& ke = k.m_edges[1];
    // m_start is added because the cutting distance is measured along the whole curve, not within
    // the segment.
    const f32 mid = ke.m_start + ke.m_length * 0.4f;
    BezierCurve::Edge left, right;
    ke.getSegmentLeft(mid, left);
    ke.getSegmentRight(mid, right);
    EXPECT_NEAR(left.m_length + right.m_length, ke.m_length, 0.01f);
    EXPECT_NEAR(left.m_length, mid - ke.m_start, 0.01f);
    expectNear(left.m_p3, right.m_p0);
    expectNear(right.m_p3, ke.m_p3);
    EXPECT_NEAR(right.m_samples[right.getSampleCount() - 1], right.m_start + right.m_length, 1e-4f);
}

TEST(BezierCurve, PointsRoundTripInTheirPasses) {
    BezierCurve c = curvedCurve();
    const Bytes bytes = writeRecord(c);
    // The count, then nine floats per point.
    ASSERT_EQ(bytes.size(), 4u + 4u * 36u);
    EXPECT_EQ(be32At(bytes, 0), 4u);
    // Within a point, floats 0 to 2 are the position, 3 to 5 the in handle and 6 to 8 the out
    // handle.
    EXPECT_EQ(be32At(bytes, 4 + 7 * 4), 0x40400000u);  // point 0's out handle y = 3
    EXPECT_EQ(be32At(bytes, 4 + 36 + 0), 0x40A00000u); // point 1's x = 5

    BezierCurve back;
    const ReadResult r = readRecord(back, bytes.data(), bytes.size());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(back.getPointCount(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        expectNear(back.m_points[i].m_pos, c.m_points[i].m_pos, 0.f);
        expectNear(back.m_points[i].m_tangentIn, c.m_points[i].m_tangentIn, 0.f);
        expectNear(back.m_points[i].m_tangentOut, c.m_points[i].m_tangentOut, 0.f);
    }
    // Other passes carry no points.
    BezierCurve copy = c;
    EXPECT_TRUE(writeRecord(copy, ESerializeFlag_CheckpointWrite).empty());
    // Short data fails and leaves no points.
    for (size_t cut : {size_t(2), size_t(4), size_t(40), bytes.size() - 1}) {
        BezierCurve partial;
        // The cuts fall inside the count, right after it, after one whole point (4 + 36 = 40) and
        // one byte short of the end. Points read before the failure have to go too.
        const ReadResult pr = readRecord(partial, bytes.data(), cut);
        EXPECT_TRUE(pr.failed) << cut;
        EXPECT_EQ(partial.getPointCount(), 0u) << cut;
    }
    // A count far beyond the bytes.
    Bytes huge;
    // At 36 bytes a point this count would need over nine gigabytes, while no byte follows it.
    putBE32(huge, 0x10000000u);
    BezierCurve big;
    EXPECT_TRUE(readRecord(big, huge.data(), huge.size()).failed);
    EXPECT_EQ(big.getPointCount(), 0u);
}

} // namespace
