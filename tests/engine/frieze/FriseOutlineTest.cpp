// Frieze outlines: point lists across the strip at an offset, with square,
// rounded and blended corners and points at holes. Most cases use small
// hand-made edges whose borders are easy to read; one builds the edge list
// of a real frieze.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/Bezier4.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace friseoutlinetest {

using namespace ZOK;

constexpr f32 HalfPi = 1.57079632679f;
using Edge = Frise::edgeFrieze;

// An edge of height 1 from `from` to `to` whose lower border runs along the
// segment (the upper border on the normal's side).
Edge edgeAlong(const Vec2d& from, const Vec2d& to, f32 cornerAngle = 0.f) {
    // The four points are 0 lower start, 1 upper start, 2 lower stop and 3 upper stop, and the
    // normal is the direction turned a quarter anticlockwise. For an edge along +x the upper
    // border is therefore at y + 1.
    Edge e;
    e.m_pos = from;
    e.m_vector = to - from;
    const f32 len = std::sqrt(e.m_vector.sqrnorm());
    // from and to must differ, since this divides by the length.
    e.m_direction = e.m_vector * (1.f / len);
    e.m_normal = Vec2d(-e.m_direction.y, e.m_direction.x);
    e.m_norm = len;
    // The angle belongs to the corner at this edge's start, between it and the edge before.
    e.m_cornerAngle = cornerAngle;
    e.m_points[0] = from;
    e.m_points[1] = from + e.m_normal;
    e.m_points[2] = to;
    e.m_points[3] = to + e.m_normal;
    // With no real corner, the two corner points fall on the edge's own start. turn() replaces
    // them by the true ones.
    e.m_interDown = from;
    e.m_interUp = from + e.m_normal;
    return e;
}

// A right-angle turn at x = 4 whose two edges meet the fan of a rounded
// corner of radius 1 at offset 1 (turning down, angle > 0) or 0 (turning
// up, angle < 0): the stop of `last` and the start of `edge` lie at that
// radius from the inner corner point.
struct Turn {
    // The edge that arrives at the corner. The other one leaves it and holds the corner's data:
    // m_cornerAngle, m_interDown and m_interUp.
    Edge last;
    Edge edge;
};
Turn turn(bool down) {
    Turn t;
    if (down) {
        // Turning down, the borders meet below at (4, 0). The upper stop is (4, 1) and the upper
        // start (5, 0), both at distance 1 from there, and (5, 1) is the tip of the square corner.
        t.last = edgeAlong(Vec2d(0.f, 0.f), Vec2d(4.f, 0.f));
        t.edge = edgeAlong(Vec2d(4.f, 0.f), Vec2d(4.f, -4.f), HalfPi);
        t.edge.m_interDown = Vec2d(4.f, 0.f);
        t.edge.m_interUp = Vec2d(5.f, 1.f);
    } else {
        // Turning up is the mirror case. The borders meet above at (3, 1), and it is the lower
        // stop (3, 0) and the lower start (4, 1) that lie at distance 1. That is why last ends at
        // x = 3 and edge starts at y = 1.
        t.last = edgeAlong(Vec2d(0.f, 0.f), Vec2d(3.f, 0.f));
        t.edge = edgeAlong(Vec2d(4.f, 1.f), Vec2d(4.f, 5.f), -HalfPi);
        t.edge.m_interDown = Vec2d(4.f, 0.f);
        t.edge.m_interUp = Vec2d(3.f, 1.f);
    }
    return t;
}

std::vector<Vec2d> points(const Frise::Outline& o) { return std::vector<Vec2d>(o.begin(), o.end()); }

// Both coordinates within tol.
::testing::AssertionResult nearTo(const Vec2d& a, const Vec2d& b, f32 tol) {
    // The tolerance applies to each coordinate on its own. A NaN fails both comparisons and so
    // counts as not near.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class FriseOutline : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-made edges are 1 high, so the shared height and its inverse are set to 1. No
        // build runs to fill them in.
        FriezeRecomputeData_Static& r = Frise::m_recomputeData;
        r.m_height = 1.f;
        r.m_heightInv = 1.f;
        r.m_visualHolesAllowed = 1;
    }
    // Tests set this count to the size of a local edge list. It is static, so it goes back to 0
    // here and no later code sees a count whose list is gone.
    void TearDown() override { Frise::m_recomputeData.m_edgeListCount = 0; }

    FriezeTestWorld m_world;
    Frise m_frieze;
    Frise::Outline m_outline;
};

// The fan turns round the inner corner point: the lower one when turning down, the upper one when
// turning up. The radius is the distance from that border, so offset 0.5 turning down gives
// round(pi/2 x 4 x 0.5) = 3 steps and 4 points. At radius 0 one step remains, and its two points
// coincide.
TEST_F(FriseOutline, ARoundedCornerIsAFanOfNPlusOnePointsFromTheStopToTheStart) {
    struct Row {
        const char* name;
        bool down;
        f32 offset;
        f32 stepsPerRadian;
        u32 count; // n + 1
    } rows[] = {
        {"turning down, outer border: round(pi/2 x 4) = 6 steps", true, 1.f, 4.f, 7},
        {"turning down, half-way: 3 steps", true, 0.5f, 4.f, 4},
        {"turning down, on the inner border: one step", true, 0.f, 4.f, 2},
        {"turning up, outer border (offset 0): 6 steps", false, 0.f, 4.f, 7},
        {"turning up, on the inner border (offset 1): one step", false, 1.f, 4.f, 2},
        {"no steps per radian still one step", true, 1.f, 0.f, 2},
    };
    for (const Row& row : rows) {
        const Turn t = turn(row.down);
        // The builders append to the outline, so it has to be emptied between cases.
        m_outline.clear();
        Frise::buildOutline_CornerRounder(m_outline, t.edge, t.last, row.offset, row.stepsPerRadian);
        const std::vector<Vec2d> p = points(m_outline);
        ASSERT_EQ(p.size(), row.count) << row.name;
        EXPECT_TRUE(nearTo(p.front(), Frise::getPosStopOnNormalEdge(&t.last, row.offset), 1e-5f)) << row.name;
        // The same choice of inner corner as in the builder. When turning up, offsets still count
        // from the lower border, so the radius there is 1 - offset.
        const Vec2d pivot = row.down ? t.edge.m_interDown : t.edge.m_interUp;
        const f32 radius = row.down ? row.offset : 1.f - row.offset;
        for (const Vec2d& q : p)
            EXPECT_NEAR(std::sqrt((q - pivot).sqrnorm()), radius, 1e-4f) << row.name;
        EXPECT_TRUE(nearTo(p.back(), Frise::getPosStartOnNormalEdge(&t.edge, row.offset), 1e-4f)) << row.name;
    }
}

TEST_F(FriseOutline, ACornerBetweenTwoHeightsIsABlendedCurveOfAtLeastThreeSamples) {
    Turn t = turn(true);
    // Unequal heights at the two sides of the corner switch the builder from an arc to a blended
    // curve.
    t.last.m_heightStop = 1.5f;
    // 0.01 steps per radian over a right angle is about 0.016, which becomes one step. One step
    // would draw just the straight chord, so the curve takes at least two and has a sample between
    // its ends.
    Frise::buildOutline_CornerRounder(m_outline, t.edge, t.last, 1.f, 0.01f);
    const std::vector<Vec2d> p = points(m_outline);
    ASSERT_EQ(p.size(), 3u) << "one step asked for, two made";
    EXPECT_TRUE(nearTo(p.front(), Frise::getPosStopOnNormalEdge(&t.last, 1.f), 1e-6f));
    EXPECT_TRUE(nearTo(p.back(), Frise::getPosStartOnNormalEdge(&t.edge, 1.f), 1e-6f));
    // The middle sample bulges out of the chord, away from the inner corner.
    const Vec2d chordMid = (p.front() + p.back()) * 0.5f;
    EXPECT_GT((p[1] - t.edge.m_interDown).sqrnorm(), (chordMid - t.edge.m_interDown).sqrnorm());
}

// The middle of the curve is a sample only if the number of steps is even. The 3 steps asked for
// are therefore raised to 4 when a control point is given or only half of the curve is wanted.
// Both halves include the middle, so a caller that draws them one after the other meets no gap.
TEST_F(FriseOutline, ABlendedCurveWithAControlPointHasItsMiddleSampleAndHalvesStartOrEndThere) {
    const Turn t = turn(true);
    const Vec2d control(5.f, 1.f);
    const Vec2d p0 = Frise::getPosStopOnNormalEdge(&t.last, 0.5f);
    const Vec2d p3 = Frise::getPosStartOnNormalEdge(&t.edge, 0.5f);
    // The control point serves as both inner handles. At one half the curve is (p0 + 6 x control +
    // p3) / 8. With p0 = (4, 0.5) and p3 = (4.5, 0) that is (4.8125, 0.8125).
    const Vec2d middle = Bezier4<Vec2d>(p0, control, control, p3).getPos(0.5f);
    // round(pi/2 x 4 x 0.5) = 3 steps: odd.
    struct Row {
        const char* name;
        bool withControl;
        // 0 asks for the whole curve, -1 for the part up to the middle and 1 for the part from the
        // middle on.
        int half;
        u32 count;
        int middleAt; // index of the curve's middle sample, -1 none
    } rows[] = {
        {"no control point: the 3 steps", false, 0, 4, -1},
        {"control point: raised to 4 steps", true, 0, 5, 2},
        {"second half from the middle", true, 1, 3, 0},
        {"first half up to the middle", true, -1, 3, 2},
        {"a half without control point is raised too", false, 1, 3, -1},
    };
    for (const Row& row : rows) {
        m_outline.clear();
        Frise::buildOutline_CornerRounderBlending(m_outline, t.last, t.edge, 0.5f, 0.5f, 4.f, row.half,
                                                  row.withControl ? &control : nullptr);
        const std::vector<Vec2d> p = points(m_outline);
        ASSERT_EQ(p.size(), row.count) << row.name;
        if (row.middleAt >= 0) {
            EXPECT_TRUE(nearTo(p[u32(row.middleAt)], middle, 1e-5f)) << row.name;
        }
        // The first half still starts exactly on the last edge's stop, and the second still ends
        // exactly on this edge's start. Only the end at the middle differs.
        if (row.half <= 0) {
            EXPECT_TRUE(nearTo(p.front(), p0, 1e-6f)) << row.name;
        }
        if (row.half >= 0) {
            EXPECT_TRUE(nearTo(p.back(), p3, 1e-6f)) << row.name;
        }
    }
}

// Inside a run an angle of 0 needs only one point, since stop, corner and start coincide. A real
// corner gives three points when square and the fan when rounded. The parameters first and
// trailing leave out corners at the beginning and the end of the run, so a caller can draw those
// in its own way.
TEST_F(FriseOutline, InnerCornersOfARunGiveOnePointWhenStraightAndTheCornerOtherwise) {
    // e1 continues e0 (angle 0), e2 turns down; the run's first point and
    // last stop are its callers'.
    Frise::EdgeList edges{edgeAlong(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f)), edgeAlong(Vec2d(2.f, 0.f), Vec2d(4.f, 0.f)),
                          turn(true).edge};
    // The count has to match the list above, because no build has set it.
    Frise::m_recomputeData.m_edgeListCount = 3;
    Frise::edgeRun run;
    run.m_edgeCount = 3;
    // Offset 1 is the upper border. That is the outer side of this turn, where the fan has its
    // full radius and 6 steps.
    const f32 t = 1.f;
    struct Row {
        const char* name;
        bool rounded;
        u32 first;
        u32 trailing;
        u32 count;
    } rows[] = {
        {"square: 1 + 3", false, 0, 0, 4},
        {"rounded: 1 + a fan of 7", true, 0, 0, 8},
        {"from the second edge on: only the corner", false, 1, 0, 3},
        {"short of the last edge: only the straight one", true, 0, 1, 1},
    };
    for (const Row& row : rows) {
        m_outline.clear();
        if (row.rounded)
            m_frieze.buildOutline_EdgeRunWithCornerRounder(nullptr, m_outline, edges, run, t, 4.f, row.first,
                                                           row.trailing, 0);
        else
            m_frieze.buildOutline_EdgeRunWithCornerSquare(nullptr, m_outline, edges, run, t, row.first, row.trailing,
                                                          0);
        const std::vector<Vec2d> p = points(m_outline);
        ASSERT_EQ(p.size(), row.count) << row.name;
        // The corner between e0 and e1 is included only when counting starts at the first edge. It
        // lies at (2, 0), so on the upper border at (2, 1).
        if (row.first == 0) {
            EXPECT_TRUE(nearTo(p[0], Vec2d(2.f, 1.f), 1e-6f)) << row.name;
        }
    }
    // The square corner: last's stop, the corner point, the edge's start.
    m_outline.clear();
    // Starting from the second edge skips the straight corner, so the three points of the turn
    // stand alone in the outline.
    m_frieze.buildOutline_EdgeRunWithCornerSquare(nullptr, m_outline, edges, run, t, 1, 0, 0);
    EXPECT_TRUE(nearTo(m_outline[0], Vec2d(4.f, 1.f), 1e-6f));
    EXPECT_TRUE(nearTo(m_outline[1], Vec2d(5.f, 1.f), 1e-6f));
    EXPECT_TRUE(nearTo(m_outline[2], Vec2d(5.f, 0.f), 1e-6f));
}

// The corner where one run gives way to the next. The offsets of the two runs may differ, so the
// outline may have to change its distance from the border while it turns. Both builders are
// checked on a straight joint and on a right angle.
TEST_F(FriseOutline, StartCornersOfARunWithEqualAndDifferentOffsets) {
    // Two runs of one edge each.
    struct Case {
        const char* name;
        bool straight;
    } cases[] = {{"angle 0", true}, {"right angle", false}};
    for (const Case& c : cases) {
        const Turn t = turn(true);
        Frise::EdgeList edges{t.last, c.straight ? edgeAlong(Vec2d(4.f, 0.f), Vec2d(8.f, 0.f)) : t.edge};
        Frise::m_recomputeData.m_edgeListCount = 2;
        Frise::edgeRun r0, r1;
        r0.m_edgeCount = r1.m_edgeCount = 1;
        r1.m_idEdgeStart = 1;
        const Edge& last = edges[0];
        const Edge& edge = edges[1];

        m_outline.clear();
        // With no run before this one, neither builder adds anything. Both are called on the same
        // empty outline, which must still be empty afterwards.
        m_frieze.buildOutline_StartEdgeRunCornerSquare(nullptr, m_outline, edges, nullptr, r1, 0.5f, 0.5f, 0);
        m_frieze.buildOutline_StartEdgeRunCornerRounder(nullptr, m_outline, edges, nullptr, r1, 0.5f, 0.5f, 4.f, 0);
        EXPECT_EQ(m_outline.size(), 0u) << c.name << ": no run before, no corner";

        // Equal offsets, square: always the three corner points.
        m_outline.clear();
        // Unlike a corner inside a run, this one does not shrink to a single point at angle 0: a
        // straight joint gives three points too.
        m_frieze.buildOutline_StartEdgeRunCornerSquare(nullptr, m_outline, edges, &r0, r1, 0.5f, 0.5f, 0);
        ASSERT_EQ(m_outline.size(), 3u) << c.name;
        EXPECT_TRUE(nearTo(m_outline[1], Frise::getPosOnCornerEdge(&edge, 0.5f), 1e-6f));

        // Equal offsets, rounded: the fan, one step of angle 0 appending
        // its point twice when straight.
        m_outline.clear();
        // At offset 0.5 the right angle takes 3 steps, so 4 points. The straight joint still takes
        // the minimum of one step, which puts the same point in twice.
        m_frieze.buildOutline_StartEdgeRunCornerRounder(nullptr, m_outline, edges, &r0, r1, 0.5f, 0.5f, 4.f, 0);
        ASSERT_EQ(m_outline.size(), c.straight ? 2u : 4u) << c.name;
        if (c.straight) {
            EXPECT_TRUE(nearTo(m_outline[0], m_outline[1], 1e-6f));
        }

        // Different offsets: stop at the last run's, start at this run's.
        const Vec2d stop = Frise::getPosStopOnNormalEdge(&last, 0.25f);
        const Vec2d start = Frise::getPosStartOnNormalEdge(&edge, 0.75f);
        m_outline.clear();
        // Take care with the arguments: the square builder wants this run's offset first and then
        // the last run's. The rounded one below takes them the other way round, which is why the
        // same corner is written 0.75, 0.25 here and 0.25, 0.75 there.
        m_frieze.buildOutline_StartEdgeRunCornerSquare(nullptr, m_outline, edges, &r0, r1, 0.75f, 0.25f, 0);
        ASSERT_EQ(m_outline.size(), 3u) << c.name << ": stop, middle, start";
        EXPECT_TRUE(nearTo(m_outline[0], stop, 1e-6f));
        EXPECT_TRUE(nearTo(m_outline[2], start, 1e-6f));
        if (c.straight) {
            EXPECT_TRUE(nearTo(m_outline[1], (stop + start) * 0.5f, 1e-6f));
        }

        m_outline.clear();
        m_frieze.buildOutline_StartEdgeRunCornerRounder(nullptr, m_outline, edges, &r0, r1, 0.25f, 0.75f, 4.f, 0);
        // At angle 0 an arc would have no width, but the outline still has to get from one offset
        // to the other. It therefore uses the blended curve, with at least two steps.
        ASSERT_GE(m_outline.size(), 3u) << c.name << ": a blended curve even at angle 0";
        EXPECT_TRUE(nearTo(m_outline[0], stop, 1e-6f));
        EXPECT_TRUE(nearTo(m_outline.back(), start, 1e-6f));
    }
}

// The blended corner is split between two runs. The start version adds the middle point and this
// edge's start; the stop version adds this edge's stop and the middle point. Drawn one after the
// other they share the middle.
TEST_F(FriseOutline, SquareBlendedCornersAtTheEndsOfARunWrapRoundTheList) {
    // A straight loop of three edges: the middle point of a square blend is
    // the middle of its two ends.
    Frise::EdgeList edges{edgeAlong(Vec2d(0.f, 0.f), Vec2d(2.f, 0.f)), edgeAlong(Vec2d(2.f, 0.f), Vec2d(4.f, 0.f)),
                          edgeAlong(Vec2d(4.f, 0.f), Vec2d(6.f, 0.f))};
    Frise::m_recomputeData.m_edgeListCount = 3;
    // Edge 0 has no edge before it in the list, so the last one, edge 2, is taken. Its stop at
    // offset 0.25 is (6, 0.25), edge 0 starts at (0, 0.75), and the middle is (3, 0.5). The offset
    // of the start comes first.
    Frise::buildOutline_CornerSquareBlending_startEdgeRun(m_outline, edges, 0, 0.75f, 0.25f);
    ASSERT_EQ(m_outline.size(), 2u);
    EXPECT_TRUE(nearTo(m_outline[0], Vec2d(3.f, 0.5f), 1e-6f)) << "from edge 2's stop to edge 0's start";
    EXPECT_TRUE(nearTo(m_outline[1], Vec2d(0.f, 0.75f), 1e-6f));

    m_outline.clear();
    // The same seam seen from edge 2, whose follower is edge 0. Here the first offset is that of
    // the edge's own stop, and the second belongs to the start of the next edge.
    Frise::buildOutline_CornerSquareBlending_stopEdgeRun(m_outline, edges, 2, 0.25f, 0.75f);
    ASSERT_EQ(m_outline.size(), 2u);
    EXPECT_TRUE(nearTo(m_outline[0], Vec2d(6.f, 0.25f), 1e-6f));
    EXPECT_TRUE(nearTo(m_outline[1], Vec2d(3.f, 0.5f), 1e-6f)) << "to edge 0's start";

    // Round a turn, the middle point follows the blended curve at one half.
    const Turn t = turn(true);
    Vec2d stop, start, mid;
    Frise::setPos_CornerSquareBlending(stop, start, mid, t.edge, t.last, 0.75f, 0.25f);
    // p1 and p2 go in as the two ends of the curve and come back as its inner handles, so they
    // must be set before the call.
    Vec2d p1 = stop, p2 = start;
    Frise::buildOutline_initPosCornerRounderBlending(t.last, t.edge, p1, p2, 0.75f, 0.25f);
    EXPECT_TRUE(nearTo(mid, Bezier4<Vec2d>(stop, p1, p2, start).getPos(0.5f), 1e-5f));
    const Vec2d chordMid = (stop + start) * 0.5f;
    EXPECT_GT((mid - t.edge.m_interDown).sqrnorm(), (chordMid - t.edge.m_interDown).sqrnorm())
        << "the handles pull the middle out of the chord";
}

class FriseOutlineHoles : public FriseOutline {
protected:
    // Points (0,0), (4,0), (4,4): edge e0 along x from point 0, e1 up from
    // point 1, whose scale is 2. Strip height 2, the points half-way across.
    void SetUp() override {
        // The base class sets the shared height to 1. It has to run first, or it would overwrite
        // the 2 set further down.
        FriseOutline::SetUp();
        FriseConfig* c = m_world.config("fcg/holes.fcg", FriseConfig::Build_Generic);
        c->m_visualOffset = 0.5f;
        m_config = c;
        FriezeTestWorld::points(m_frieze, {Vec2d(0.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.f, 4.f)});
        // The scale belongs to point 1 and has to be set before executeRecomputeData. It makes the
        // strip 2 x 2 = 4 high there, so each border is 2 away from the point.
        m_frieze.getPointsList().getEdgeAt(1).m_scale = 2.f;
        m_frieze.getPointsList().executeRecomputeData();
        Frise::m_recomputeData.m_height = 2.f;
        // These two edges are only 1 high, unlike the strip at point 1. The expected positions
        // follow the frieze's point and its scale, so the test shows that m_points is not what the
        // hole code draws from.
        m_last = edgeAlong(Vec2d(0.f, 0.f), Vec2d(4.f, 0.f));
        m_edge = edgeAlong(Vec2d(4.f, 0.f), Vec2d(4.f, 4.f), -HalfPi);
        // The link from an edge to its polyline point. The hole code needs it to find the position
        // and the scale.
        m_last.m_idPoint = 0;
        m_edge.m_idPoint = 1;
    }
    const FriseConfig* m_config = nullptr;
    Edge m_last, m_edge;
};

// At a hole the outline must touch the polyline's side of the strip instead of turning the corner.
// Going into a hole gives the offset point and then the lower border; coming out gives the same in
// reverse. Between two holes only the polyline point remains. Mode 0 looks at visual holes, mode 1
// at collision holes.
TEST_F(FriseOutlineHoles, HolesBesideACornerPassThroughThePolyline) {
    constexpr int V = PolyLineEdge::Hole_Visual, C = PolyLineEdge::Hole_Collision;
    // At point 1 (scale 2, height 4): under e0's normal (0, 1) the lower
    // border is at (4, -2); under e1's normal (-1, 0) at (6, 0).
    struct Row {
        const char* name;
        int lastHole, edgeHole, mode;
        std::vector<Vec2d> expected;
    } rows[] = {
        {"both visual holes: the polyline point", V, V, 0, {Vec2d(4.f, 0.f)}},
        {"the edge is a hole: offset point, then the lower border", 0, V, 0, {Vec2d(4.f, -1.f), Vec2d(4.f, -2.f)}},
        {"the last edge is a hole: the lower border, then the offset", V, 0, 0, {Vec2d(6.f, 0.f), Vec2d(4.f, 0.f)}},
        {"collision holes in collision mode", C, C, 1, {Vec2d(4.f, 0.f)}},
        {"collision mode, last edge holed", C, 0, 1, {Vec2d(6.f, 0.f), Vec2d(4.f, 0.f)}},
        {"visual holes do not count in collision mode", V, V, 1, {}},
        {"collision holes do not count in visual mode", C, C, 0, {}},
        {"no hole", 0, 0, 0, {}},
    };
    for (const Row& row : rows) {
        m_last.m_holeMode = row.lastHole;
        m_edge.m_holeMode = row.edgeHole;
        m_outline.clear();
        // Offsets: 0.25 at the last edge's stop, 0.5 at the edge's start.
        const bool decided = m_frieze.buildOutlineFromHole(m_config, m_outline, m_edge, m_last, 0.25f, 0.5f, row.mode);
        // The return value tells the caller whether a hole settled the corner. On false nothing
        // has been added, and the ordinary corner can still be built.
        EXPECT_EQ(decided, !row.expected.empty()) << row.name;
        const std::vector<Vec2d> p = points(m_outline);
        ASSERT_EQ(p.size(), row.expected.size()) << row.name;
        for (u32 i = 0; i < p.size(); ++i)
            EXPECT_TRUE(nearTo(p[i], row.expected[i], 1e-5f)) << row.name << " point " << i;
    }
}

TEST_F(FriseOutlineHoles, CollisionHolePointsAreOnlyThePointAtTheOffset) {
    // Unlike buildOutlineFromHole, these two add no point on the lower border. Each appends a
    // single point at its offset, worked out from the same height of 4.
    m_frieze.buildOutline_PosStopOnEdgeWithHoleCollision(m_config, m_outline, m_last, 0.25f, 1);
    m_frieze.buildOutline_PosStartOnEdgeWithHoleCollision(m_config, m_outline, m_edge, 0.5f);
    ASSERT_EQ(m_outline.size(), 2u);
    EXPECT_TRUE(nearTo(m_outline[0], Vec2d(4.f, -1.f), 1e-5f));
    EXPECT_TRUE(nearTo(m_outline[1], Vec2d(4.f, 0.f), 1e-5f));
}

TEST_F(FriseOutlineHoles, AnInnerCornerBetweenTwoVisualHolesIsThePolylinePoint) {
    // This adds a fourth point to the three from SetUp, so the frieze gains an edge from (4, 4) to
    // (8, 4). The polyline data must then be recomputed.
    FriezeTestWorld::points(m_frieze, {Vec2d(8.f, 4.f)});
    m_frieze.getPointsList().executeRecomputeData();
    Edge third = edgeAlong(Vec2d(4.f, 4.f), Vec2d(8.f, 4.f), HalfPi);
    // Point 2 is (4, 4), the one between the two holes.
    third.m_idPoint = 2;
    m_edge.m_holeMode = PolyLineEdge::Hole_Visual;
    third.m_holeMode = PolyLineEdge::Hole_Visual;
    Frise::EdgeList edges{m_last, m_edge, third};
    Frise::m_recomputeData.m_edgeListCount = 3;
    Frise::edgeRun run;
    run.m_edgeCount = 3;
    // Goes through the run builder, to show that it asks about holes at each inner corner before
    // making a square one. At point 1 a plain edge meets a hole: (4, 0) at offset 0.5, then (4,
    // -2) on the lower border. At point 2 both edges are holes, and one point is left.
    m_frieze.buildOutline_EdgeRunWithCornerSquare(m_config, m_outline, edges, run, 0.5f, 0, 0, 0);
    const std::vector<Vec2d> p = points(m_outline);
    ASSERT_EQ(p.size(), 3u) << "two points entering the hole, one inside it";
    EXPECT_TRUE(nearTo(p[0], Vec2d(4.f, 0.f), 1e-5f));
    EXPECT_TRUE(nearTo(p[1], Vec2d(4.f, -2.f), 1e-5f));
    EXPECT_TRUE(nearTo(p[2], Vec2d(4.f, 4.f), 1e-5f)) << "the polyline point between the holes";
}

TEST_F(FriseOutline, AnOutlineOnTheVisualOffsetOfABuiltFriezeFollowsItsPoints) {
    FriseConfig* c = m_world.config("fcg/built.fcg", FriseConfig::Build_Generic);
    c->m_visualOffset = 0.5f;
    Frise f;
    FriezeTestWorld::points(f, {Vec2d(0.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, -8.f), Vec2d(16.f, -8.f)});
    // The steps of a build up to the edge list, done one by one: polyline data, configuration,
    // shared data, and then the edges copied and completed. buildEdgeList needs what the earlier
    // calls leave behind.
    f.getPointsList().executeRecomputeData();
    f.setFriseConfig(Path("fcg/built.fcg"));
    f.initDatas();
    f.checkDataConsistency();
    Frise::EdgeList edges;
    f.copyEdgeFromPolyline(edges);
    f.buildEdgeList(edges, 1);
    ASSERT_EQ(Frise::m_recomputeData.m_edgeListCount, 3u);
    Frise::edgeRun run;
    run.m_edgeCount = 3;
    f.buildOutline_EdgeRunWithCornerSquare(c, m_outline, edges, run, 0.5f, 0, 0, 0);
    const std::vector<Vec2d> p = points(m_outline);
    // Three edges in one run have two inner corners, each with stop, corner point and start. The
    // corner points are therefore at 1 and 4.
    ASSERT_EQ(p.size(), 6u) << "two square corners";
    EXPECT_TRUE(nearTo(p[1], Vec2d(8.f, 0.f), 1e-4f)) << "the corner point is the frieze's point";
    EXPECT_TRUE(nearTo(p[4], Vec2d(8.f, -8.f), 1e-4f));
    // The stops and starts may lie short of the corner, but they must stay on one of the three
    // lines that the frieze follows: y = 0, x = 8 or y = -8.
    for (const Vec2d& q : p)
        EXPECT_TRUE(std::fabs(q.x - 8.f) < 1e-4f || std::fabs(q.y) < 1e-4f || std::fabs(q.y + 8.f) < 1e-4f)
            << q.x << ", " << q.y << " lies on the points' segments";
}

} // namespace friseoutlinetest
