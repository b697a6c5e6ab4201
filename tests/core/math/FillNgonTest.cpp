#include "core/math/FillNgon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/math/Geometry.h"

using namespace ZOK;

namespace {

f64 signedArea(const std::vector<Vec2d>& pts) {
    f64 a = 0.0;
    for (size_t k = 0; k < pts.size(); ++k) {
        const Vec2d& p = pts[k];
        const Vec2d& q = pts[(k + 1) % pts.size()];
        a += f64(p.x) * q.y - f64(q.x) * p.y;
    }
    return 0.5 * a;
}

f64 triangleArea(const Vec2d& a, const Vec2d& b, const Vec2d& c) {
    return 0.5 * ((f64(b.x) - a.x) * (f64(c.y) - a.y) - (f64(c.x) - a.x) * (f64(b.y) - a.y));
}

bool insidePolygon(const std::vector<Vec2d>& pts, const Vec2d& p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2d& a = pts[i];
        const Vec2d& b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Triangulates into a buffer of exactly the documented size (so that any
// write past it is caught) and checks the result: count - 2 clockwise
// triangles of distinct live indices, inside the outline, covering its area.
void checkTriangulation(const std::vector<Vec2d>& pts, const std::string& name) {
    const u32 n = u32(pts.size());
    std::vector<u16> idx(3 * (n - 2), 0xFFFF);
    const u32 tris = FillNgon(pts.data(), n, idx.data());
    ASSERT_EQ(tris, n - 2) << name;

    f64 sum = 0.0;
    std::vector<int> used(n, 0);
    for (u32 t = 0; t < tris; ++t) {
        const u16 i = idx[3 * t], j = idx[3 * t + 1], k = idx[3 * t + 2];
        ASSERT_LT(i, n) << name;
        ASSERT_LT(j, n) << name;
        ASSERT_LT(k, n) << name;
        EXPECT_TRUE(i != j && j != k && i != k) << name;
        ++used[i];
        ++used[j];
        ++used[k];
        const f64 a = triangleArea(pts[i], pts[j], pts[k]);
        EXPECT_LE(a, 1e-9) << name << ": triangle " << t << " is not clockwise";
        sum += -a;
        const Vec2d centroid = (pts[i] + pts[j] + pts[k]) / 3.f;
        if (a < -1e-6) {
            EXPECT_TRUE(insidePolygon(pts, centroid)) << name << ": triangle " << t << " outside";
        }
    }
    for (u32 p = 0; p < n; ++p)
        EXPECT_GT(used[p], 0) << name << ": point " << p << " unused";
    const f64 area = std::fabs(signedArea(pts));
    EXPECT_NEAR(sum, area, 1e-4 * std::max(1.0, area)) << name;
}

std::vector<Vec2d> reversed(std::vector<Vec2d> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

std::vector<Vec2d> circle(u32 n, f32 radius) {
    std::vector<Vec2d> v;
    for (u32 k = 0; k < n; ++k) {
        const f64 a = 2.0 * 3.14159265358979 * k / n;
        v.push_back(Vec2d(f32(radius * std::cos(a)), f32(radius * std::sin(a))));
    }
    return v;
}

std::vector<Vec2d> star(u32 spikes) {
    std::vector<Vec2d> v;
    for (u32 k = 0; k < 2 * spikes; ++k) {
        const f64 a = 3.14159265358979 * k / spikes;
        const f64 r = (k % 2) ? 4.0 : 10.0;
        v.push_back(Vec2d(f32(r * std::cos(a)), f32(r * std::sin(a))));
    }
    return v;
}

// A comb: a base bar with `teeth` upward teeth, counter-clockwise.
std::vector<Vec2d> comb(u32 teeth) {
    std::vector<Vec2d> v;
    v.push_back(Vec2d(0.f, 0.f));
    v.push_back(Vec2d(f32(2 * teeth), 0.f));
    for (u32 k = teeth; k-- > 0;) {
        const f32 x = f32(2 * k);
        v.push_back(Vec2d(x + 2.f, 1.f));
        v.push_back(Vec2d(x + 1.5f, 5.f));
        v.push_back(Vec2d(x + 0.5f, 5.f));
        v.push_back(Vec2d(x + 0.f, 1.f));
    }
    // The last pushed point (0, 1) is followed by the start (0, 0).
    return v;
}

TEST(FillNgon, TriangleAndSquare) {
    const Vec2d tri[] = {{0, 0}, {1, 0}, {0, 1}};
    u16 idx[3] = {};
    ASSERT_EQ(FillNgon(tri, 3, idx), 1u);
    EXPECT_EQ(idx[0], 2);
    EXPECT_EQ(idx[1], 1);
    EXPECT_EQ(idx[2], 0);

    const Vec2d cwTri[] = {{0, 0}, {0, 1}, {1, 0}};
    ASSERT_EQ(FillNgon(cwTri, 3, idx), 1u);
    EXPECT_EQ(idx[0], 2);
    EXPECT_EQ(idx[1], 0);
    EXPECT_EQ(idx[2], 1);

    const Vec2d square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    u16 sq[6] = {};
    ASSERT_EQ(FillNgon(square, 4, sq), 2u);
    const u16 expected[6] = {0, 3, 2, 2, 1, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(sq[k], expected[k]) << k;
}

TEST(FillNgon, ShapesInBothOrientations) {
    struct Shape {
        const char* name;
        std::vector<Vec2d> pts;
    };
    const std::vector<Shape> shapes = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"arrow", {{0, 1}, {4, 1}, {4, 0}, {6, 2}, {4, 4}, {4, 3}, {0, 3}}},
        {"chevron", {{0, 0}, {2, 1}, {4, 0}, {2, 3}}},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}},
        {"hexagon", circle(6, 1.f)},
        {"circle 100", circle(100, 50.f)},
        {"star 12", star(12)},
        {"comb 5", comb(5)},
        {"comb 60", comb(60)},
    };
    for (const Shape& s : shapes) {
        checkTriangulation(s.pts, std::string(s.name) + " ccw");
        checkTriangulation(reversed(s.pts), std::string(s.name) + " cw");
    }
}

TEST(FillNgon, PointCountLimits) {
    std::vector<u16> idx(3 * 1024);
    const std::vector<Vec2d> pts = circle(1025, 100.f);
    EXPECT_EQ(FillNgon(pts.data(), 1025, idx.data()), 0u);
    EXPECT_EQ(FillNgon(pts.data(), 2, idx.data()), 0u);
    EXPECT_EQ(FillNgon(pts.data(), 0, idx.data()), 0u);
    EXPECT_EQ(FillNgon(nullptr, 5, idx.data()), 0u);
}

TEST(FillNgon, FullSizePolygons) {
    // Polygons at the capacity of the edge set: the clipped outline never
    // needs more edge slots than there are points.
    checkTriangulation(circle(1024, 1000.f), "circle 1024");
    checkTriangulation(reversed(comb(255)), "comb 255 cw");
    checkTriangulation(star(512), "star 512");
}

TEST(FillNgon, BadOutlinesStayInsideTheBuffer) {
    // A self-crossing outline gives some triangulation or none, never more.
    const Vec2d bowtie[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 3}, {-1, -1}};
    u16 idx[12];
    const u32 tris = FillNgon(bowtie, 6, idx);
    EXPECT_TRUE(tris == 0u || tris == 4u);
    // All points on one line: every diagonal touches the outline.
    const Vec2d flat[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    u16 idx2[9];
    EXPECT_EQ(FillNgon(flat, 5, idx2), 0u);
}

TEST(FillNgon, EdgeSetFollowsTheOutline) {
    const Vec2d pts[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}};
    Space_HACH_2DLInes edges;
    edges.Build(pts, 5);
    EXPECT_EQ(edges.getEdgeCount(), 5u);
    EXPECT_FLOAT_EQ(edges.getSignedArea(), 16.f - 4.f);
    EXPECT_EQ(edges.m_edgeStart[0], 0u);
    EXPECT_EQ(edges.m_edgeEnd[0], 4u);
    EXPECT_EQ(edges.m_edgeEnd[3], 2u);
    // The diagonal 1-3 passes through point 4, the notch.
    EXPECT_TRUE(edges.IsCut(1, 3));
    EXPECT_TRUE(edges.IsCut(0, 2)); // touches the notch point
    EXPECT_FALSE(edges.IsCut(1, 4));
    // Masks: the edge from (0,0) to (2,2) covers cells 0..16 on x and y.
    EXPECT_EQ(edges.m_edgeMasks[0].axis[0], 0x1FFFFu);
    EXPECT_EQ(edges.m_edgeMasks[0].axis[1], 0x1FFFFu);

    // Cutting the ear at 4 leaves the outline 0-1-2-3 with edge 0 joining
    // point 0 to point 3.
    edges.ClipEar(3, 4, 0);
    EXPECT_EQ(edges.getEdgeCount(), 4u);
    for (u32 k = 0; k < 4; ++k) {
        const u32 s = edges.m_edgeStart[k];
        EXPECT_EQ(edges.m_edgeEnd[k], s == 0 ? 3u : s - 1) << k;
    }
    EXPECT_FALSE(edges.IsCut(1, 3));

    EXPECT_TRUE(Space_HACH_2DLInes::IsCut({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(Space_HACH_2DLInes::IsCut({0, 0}, {2, 0}, {2, 0}, {2, 2})); // touching
    EXPECT_FALSE(Space_HACH_2DLInes::IsCut({0, 0}, {2, 0}, {3, -1}, {3, 1}));
    EXPECT_FALSE(Space_HACH_2DLInes::IsCut({0, 0}, {2, 0}, {0, 1}, {2, 1})); // parallel
}

// The triangulation as it was before the diagonal tests were cached: every
// diagonal tested against every edge of the outline. The triangles must stay
// these ones, in this order.
u32 ReferenceFillNgon(const Vec2d* points, u32 count, u16* indices) {
    if (count < 3 || count > Space_HACH_2DLInes::MaxPoints || !points || !indices)
        return 0;
    auto cross = [](const Vec2d& u, const Vec2d& v) { return u.x * v.y - u.y * v.x; };
    std::vector<Space_HACH_2DLInes> holder(1);
    Space_HACH_2DLInes& edges = holder[0];
    edges.Build(points, count);
    const bool ccw = edges.getSignedArea() >= 0.f;
    auto convex = [ccw](f32 c) { return ccw ? c <= 0.f : c >= 0.f; };
    std::vector<bool> clipped(count, false);
    auto nextLive = [&](u32 i, bool& wrapped) {
        do {
            if (++i == count) {
                i = 0;
                wrapped = true;
            }
        } while (clipped[i]);
        return i;
    };
    u32 prev = count - 2, apex = count - 1, next = 0, after = 1;
    u32 step = 0, passesSinceEar = 0, ears = 0;
    u16* out = indices;
    while (ears < count - 3) {
        bool clip = false;
        if ((step % 8) == 0 || passesSinceEar >= 3) {
            const Vec2d& P = points[prev];
            const Vec2d& A = points[apex];
            const Vec2d& N = points[next];
            const Vec2d& F = points[after];
            if (convex(cross(P - A, N - A)) && !edges.IsCut(next, prev)) {
                const bool afterInside =
                    convex(cross(N - P, F - P)) && convex(cross(P - A, F - A)) && convex(cross(A - N, F - N));
                clip = !afterInside;
            }
        }
        bool wrapped = false;
        if (clip) {
            out[0] = u16(next);
            out[1] = u16(ccw ? apex : prev);
            out[2] = u16(ccw ? prev : apex);
            out += 3;
            clipped[apex] = true;
            edges.ClipEar(prev, apex, next);
            ++ears;
            step = 1;
            passesSinceEar = 0;
            apex = next;
        } else {
            ++step;
            prev = apex;
            apex = next;
        }
        next = after;
        after = nextLive(after, wrapped);
        if (wrapped && ++passesSinceEar > 5)
            return 0;
    }
    u32 last[3];
    u32 n = 0;
    for (u32 i = 0; i < count && n < 3; ++i)
        if (!clipped[i])
            last[n++] = i;
    out[0] = u16(last[2]);
    out[1] = u16(ccw ? last[1] : last[0]);
    out[2] = u16(ccw ? last[0] : last[1]);
    return count - 2;
}

void expectSameAsReference(const std::vector<Vec2d>& pts, const std::string& name) {
    const u32 n = u32(pts.size());
    std::vector<u16> got(3 * (n - 2), 0xFFFF), want(3 * (n - 2), 0xFFFF);
    const u32 a = FillNgon(pts.data(), n, got.data());
    const u32 b = ReferenceFillNgon(pts.data(), n, want.data());
    ASSERT_EQ(a, b) << name;
    EXPECT_EQ(got, want) << name;
}

// Points at sorted random angles and random radii: simple polygons with many
// reflex corners. Snapped to a coarse grid, some points fall on one line and
// some edges touch, which exercises the touching rule of the cut test.
std::vector<Vec2d> randomStarShaped(std::mt19937& rng, u32 n, bool snap, bool clockwise) {
    std::vector<f64> angles(n);
    std::uniform_real_distribution<f64> unit(0.0, 1.0);
    for (f64& a : angles)
        a = unit(rng) * 6.283185307179586;
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2d> pts;
    for (f64 a : angles) {
        const f64 r = 2.0 + 8.0 * unit(rng);
        f32 x = f32(r * std::cos(a)), y = f32(r * std::sin(a));
        if (snap) {
            x = std::round(x);
            y = std::round(y);
        }
        if (!pts.empty() && pts.back() == Vec2d(x, y))
            continue;
        pts.push_back(Vec2d(x, y));
    }
    if (clockwise)
        std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<Vec2d> starPolygon(u32 n, f64 inner, f64 outer) {
    std::vector<Vec2d> v;
    for (u32 k = 0; k < n; ++k) {
        const f64 a = 6.283185307179586 * k / n;
        const f64 r = (k % 2) ? inner : outer;
        v.push_back(Vec2d(f32(r * std::cos(a)), f32(r * std::sin(a))));
    }
    return v;
}

TEST(FillNgon, SameTrianglesAsTestingEveryEdge) {
    std::mt19937 rng(20261215);
    for (u32 round = 0; round < 300; ++round) {
        const u32 n = 3 + rng() % (round < 270 ? 60 : 300);
        const bool snap = (round % 3) == 0;
        const auto pts = randomStarShaped(rng, n, snap, (round % 2) == 1);
        if (pts.size() < 3)
            continue;
        expectSameAsReference(pts, "random " + std::to_string(round));
    }
    expectSameAsReference(starPolygon(1024, 6.0, 10.0), "star 1024");
    for (u32 n : {16u, 64u, 256u}) {
        expectSameAsReference(starPolygon(n, 6.0, 10.0), "star " + std::to_string(n));
        expectSameAsReference(starPolygon(n, 9.9, 10.0), "flat star " + std::to_string(n));
        auto cw = starPolygon(n, 3.0, 10.0);
        std::reverse(cw.begin(), cw.end());
        expectSameAsReference(cw, "clockwise star " + std::to_string(n));
    }
    for (u32 teeth : {3u, 20u, 255u}) {
        expectSameAsReference(comb(teeth), "comb " + std::to_string(teeth));
        expectSameAsReference(reversed(comb(teeth)), "clockwise comb " + std::to_string(teeth));
    }
}

// Outlines where the box tree's proofs are close calls: many points, on a
// grid (collinear runs, touching edges), scaled so that either the cut
// test's tolerance (small outlines) or the float rounding of its products
// (large or far-off coordinates) is what decides. Most of them end with no
// ear left after hundreds of triangles; those and the result must agree too.
TEST(FillNgon, SameTrianglesAsTestingEveryEdgeOnLargeAndCloseCallOutlines) {
    struct Case {
        const char* name;
        u32 points;
        f32 grid; // cells per unit, 0 for none
        f32 scale;
        Vec2d offset;
    };
    const Case cases[] = {
        {"grid 400", 400, 20.f, 1.f, {0.f, 0.f}},
        {"grid 1000", 1000, 40.f, 1.f, {0.f, 0.f}},
        {"fine grid 1000", 1000, 100.f, 1.f, {0.f, 0.f}},
        {"small 500", 500, 0.f, 0.05f, {0.f, 0.f}},
        {"small 500 b", 500, 0.f, 0.1f, {0.f, 0.f}},
        {"small grid 600", 600, 20.f, 0.1f, {0.f, 0.f}},
        {"large 800", 800, 0.f, 30000.f, {0.f, 0.f}},
        {"large grid 900", 900, 10.f, 20000.f, {0.f, 0.f}},
        {"far off 600", 600, 0.f, 1.f, {250000.f, -125000.f}},
    };
    std::mt19937 rng(77001);
    for (const Case& c : cases) {
        std::vector<Vec2d> pts;
        for (Vec2d p : randomStarShaped(rng, c.points, false, (c.points % 3) == 0)) {
            if (c.grid > 0.f)
                p = Vec2d(std::round(p.x * c.grid) / c.grid, std::round(p.y * c.grid) / c.grid);
            p = p * c.scale + c.offset;
            if (pts.empty() || !(pts.back() == p))
                pts.push_back(p);
        }
        expectSameAsReference(pts, c.name);
    }
}

TEST(FillNgon, LargeOutlinesGiveTheSameTrianglesAndGoPastTheLimit) {
    // Up to FillNgon's limit, the same triangles.
    std::mt19937 rng(4242);
    for (u32 round = 0; round < 40; ++round) {
        const auto pts = randomStarShaped(rng, 3 + rng() % 1000, (round % 2) == 0, (round % 4) == 1);
        const u32 n = u32(pts.size());
        std::vector<u16> a(3 * n, 0xFFFF), b(3 * n, 0xFFFF);
        ASSERT_EQ(FillNgon(pts.data(), n, a.data()), FillNgonLarge(pts.data(), n, b.data())) << round;
        EXPECT_EQ(a, b) << round;
    }
    // Past it: a 4,096-point star, made large enough that its spikes stay
    // wider than the cut test's tolerance, is triangulated whole.
    std::vector<Vec2d> big = starPolygon(FillNgonLargeMaxPoints, 48.0, 80.0);
    std::vector<u16> idx(3 * (big.size() - 2));
    const u32 tris = FillNgonLarge(big.data(), u32(big.size()), idx.data());
    ASSERT_EQ(tris, big.size() - 2);
    f64 sum = 0.0;
    for (u32 t = 0; t < tris; ++t)
        sum -= triangleArea(big[idx[3 * t]], big[idx[3 * t + 1]], big[idx[3 * t + 2]]);
    EXPECT_NEAR(sum, std::fabs(signedArea(big)), 1e-4 * std::fabs(signedArea(big)));
    std::vector<Vec2d> tooMany(FillNgonLargeMaxPoints + 1, Vec2d(0.f, 0.f));
    EXPECT_EQ(FillNgonLarge(tooMany.data(), u32(tooMany.size()), idx.data()), 0u);
}

} // namespace
