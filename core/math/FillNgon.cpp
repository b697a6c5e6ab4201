#include "core/math/FillNgon.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The leaves' edges are tested four at a time where SSE is there (every
// x86-64), one at a time elsewhere.
#if defined(__SSE2__)
#define NGON_HAS_SSE 1
#include <emmintrin.h>
#else
#define NGON_HAS_SSE 0
#endif

namespace ZOK {

namespace {

constexpr f64 CutEpsilon = 0.0005;
constexpr f32 InvSqrt2 = 0.7071068f;

inline f32 cross(const Vec2d& u, const Vec2d& v) { return u.x * v.y - u.y * v.x; }

// Cell number of a coordinate in cell units (NaN gives 0).
inline u32 cellOf(f32 v) {
    if (!(v >= 1.f))
        return 0;
    if (v >= f32(Space_HACH_2DLInes::CellCount))
        return Space_HACH_2DLInes::CellCount - 1;
    return u32(v);
}

// Bits of every cell from the lower to the higher of two cells.
inline u32 cellRangeMask(f32 a, f32 b) {
    u32 lo = cellOf(a);
    u32 hi = cellOf(b);
    if (lo > hi) {
        const u32 t = lo;
        lo = hi;
        hi = t;
    }
    return u32((u64(1) << (hi + 1)) - (u64(1) << lo));
}

inline void orMasks(Space_HACH_2DLInes::Masks& into, const Space_HACH_2DLInes::Masks& m, bool replace) {
    for (int a = 0; a < 4; ++a)
        into.axis[a] = replace ? m.axis[a] : (into.axis[a] | m.axis[a]);
}

} // namespace

void Space_HACH_2DLInes::Build(const Vec2d* points, u32 count) {
    m_points = points;
    m_edgeCount = count;
    m_minX = m_maxX = points[0].x;
    m_minY = m_maxY = points[0].y;
    for (u32 k = 1; k < count; ++k) {
        const Vec2d& p = points[k];
        if (p.x < m_minX)
            m_minX = p.x;
        if (p.x > m_maxX)
            m_maxX = p.x;
        if (p.y < m_minY)
            m_minY = p.y;
        if (p.y > m_maxY)
            m_maxY = p.y;
    }
    const f32 w = m_maxX - m_minX;
    const f32 h = m_maxY - m_minY;
    m_scaleX = (w > 0.f) ? f32(CellCount) / w : 0.f;
    m_scaleY = (h > 0.f) ? f32(CellCount) / h : 0.f;
    m_originX = m_minX;
    m_originY = m_minY;

    f32 area = 0.f;
    for (u32 k = 0; k < count; ++k) {
        const u32 prev = (k == 0) ? count - 1 : k - 1;
        m_edgeStart[k] = k;
        m_edgeEnd[k] = prev;
        m_edgeOfPoint[k] = u16(k);
        area += (points[prev].x - points[k].x) * (points[k].y + points[prev].y);
    }
    m_signedArea = 0.5f * area;
    ComputeHash(0);
}

void Space_HACH_2DLInes::hashEdge(u32 slot) {
    const Vec2d& a = m_points[m_edgeStart[slot]];
    const Vec2d& b = m_points[m_edgeEnd[slot]];
    const f32 ax = (a.x - m_originX) * m_scaleX;
    const f32 ay = (a.y - m_originY) * m_scaleY;
    const f32 bx = (b.x - m_originX) * m_scaleX;
    const f32 by = (b.y - m_originY) * m_scaleY;
    const f32 n = f32(CellCount);
    Masks& m = m_edgeMasks[slot];
    m.axis[0] = cellRangeMask(ax, bx);
    m.axis[1] = cellRangeMask(ay, by);
    m.axis[2] = cellRangeMask((ax + ay) * InvSqrt2, (bx + by) * InvSqrt2);
    m.axis[3] = cellRangeMask((n + ax - ay) * InvSqrt2, (n + bx - by) * InvSqrt2);
}

void Space_HACH_2DLInes::addToGroups(u32 slot, bool replace) {
    const Masks& m = m_edgeMasks[slot];
    orMasks(m_group4Masks[slot / 4], m, replace && (slot % 4) == 0);
    orMasks(m_group16Masks[slot / 16], m, replace && (slot % 16) == 0);
    orMasks(m_group64Masks[slot / 64], m, replace && (slot % 64) == 0);
}

void Space_HACH_2DLInes::ComputeHash(u32 first) {
    for (u32 k = first; k < m_edgeCount; ++k) {
        hashEdge(k);
        addToGroups(k, true);
    }
}

namespace {

// Both halves of the cut test: is each pair of values on one side, past
// the tolerance? The test is their "neither"; each half is a pure function
// of the points, so either may go first.
inline bool oneSide(f32 a, f32 b) {
    const f64 u = a, v = b;
    return (u > CutEpsilon && v > CutEpsilon) || (u < -CutEpsilon && v < -CutEpsilon);
}
inline bool edgeLineMisses(const Vec2d& p, const Vec2d& q, const Vec2d& e0, const Vec2d& e1) {
    const Vec2d e = e1 - e0;
    return oneSide(cross(e, p - e0), cross(e, q - e0));
}
// d is q - p.
inline bool diagonalLineMisses(const Vec2d& p, const Vec2d& d, const Vec2d& e0, const Vec2d& e1) {
    return oneSide(cross(d, e0 - p), cross(d, e1 - p));
}

} // namespace

bool Space_HACH_2DLInes::IsCut(const Vec2d& p, const Vec2d& q, const Vec2d& e0, const Vec2d& e1) {
    return !edgeLineMisses(p, q, e0, e1) && !diagonalLineMisses(p, q - p, e0, e1);
}

namespace {

// The outline's rule: an edge with an end at the very coordinates of the
// diagonal's ends is not tested.
bool edgeCutsDiagonal(const Vec2d& pi, const Vec2d& pj, const Vec2d& e0, const Vec2d& e1) {
    if (e0 == pi || e0 == pj || e1 == pi || e1 == pj)
        return false;
    return Space_HACH_2DLInes::IsCut(pi, pj, e0, e1);
}

} // namespace

bool Space_HACH_2DLInes::EdgeCuts(u32 i, u32 j, u32 start, u32 end) const {
    return edgeCutsDiagonal(m_points[i], m_points[j], m_points[start], m_points[end]);
}

i32 Space_HACH_2DLInes::FindCut(u32 i, u32 j) const {
    for (u32 k = 0; k < m_edgeCount; ++k)
        if (EdgeCuts(i, j, m_edgeStart[k], m_edgeEnd[k]))
            return i32(k);
    return -1;
}

bool Space_HACH_2DLInes::IsCut(u32 i, u32 j) const { return FindCut(i, j) >= 0; }

bool Space_HACH_2DLInes::HasEdge(u32 start, u32 end) const {
    const u32 slot = m_edgeOfPoint[start];
    return slot < m_edgeCount && m_edgeStart[slot] == start && m_edgeEnd[slot] == end;
}

void Space_HACH_2DLInes::ClipEar(u32 prev, u32 apex, u32 next) {
    // The edge that started at next now ends at prev.
    const u32 kept = m_edgeOfPoint[next];
    m_edgeEnd[kept] = prev;
    hashEdge(kept);
    addToGroups(kept, false);

    // The edge that started at the apex goes; the last edge fills its slot.
    const u32 gone = m_edgeOfPoint[apex];
    const u32 last = m_edgeCount - 1;
    if (gone != last) {
        m_edgeStart[gone] = m_edgeStart[last];
        m_edgeEnd[gone] = m_edgeEnd[last];
        m_edgeMasks[gone] = m_edgeMasks[last];
        m_edgeOfPoint[m_edgeStart[gone]] = u16(gone);
        addToGroups(gone, false);
    }
    m_edgeCount = last;
}

namespace {

// The live outline of a polygon being clipped, with a tree of boxes over its
// edges that lets a diagonal's cut test skip whole groups of edges it can be
// shown not to cut. The answer is Space_HACH_2DLInes::IsCut's, exactly.
//
// Slot k holds the edge from point k to the live point before it; a clipped
// apex's slot dies and the slot of the point after it takes the diagonal.
// Slots never move, so the groups (16 slots a leaf, 4 children a node) stay
// runs of the outline. A node keeps, over its live edges: the box of their
// end points, the shortest length, the sectors their directions fall in (64
// sectors of the half turn, on a pseudo-angle that needs no trigonometry),
// and per quarter of the sectors the box and the longest length of its
// edges. A clipped ear grows the leaf of the new edge and the nodes above
// it by that edge (still bounds of their live edges: the ear's lost edges
// only make them wider than needed); a leaf is rebuilt after sixteen ears
// changed it, the nodes above the leaves every sixteenth of the outline.
// The bounds decide only which edges are tested, never an answer.
//
// The cut test counts touching and collinear segments as crossing, even far
// apart on one line, so a box that merely misses the diagonal proves
// nothing. What does, with q - p the diagonal, u the distance along it from
// p and v the distance across it:
// - The edges of a box that lies wholly beyond the band |v| <= w around the
//   diagonal's line are on one side of it: the test's second half refuses
//   them (w covers the test's tolerance and the float rounding of its
//   products).
// - An edge that meets the band only farther than m past either end of the
//   diagonal cuts it only when its line is within an angle of the
//   diagonal's, sin <= (w + h) / (m - h), h = the tolerance over the edge's
//   length (and its rounding): its line must pass within h of the diagonal
//   and within w of the diagonal's line at least m further along. Such an
//   edge then lies wholly within w + sin x its length of the line. A node
//   none of whose edges can be both is skipped; the farther past the ends,
//   the smaller the angle.
// Everything else is tested edge by edge with the exact test.
template <u32 Capacity>
class OutlineTree {
public:
    void Build(const Vec2d* points, u32 count);

    // IsCut(i, j) on the live outline; on a cut, the cutting edge's points.
    bool FindCut(u32 i, u32 j, u32& cutStart, u32& cutEnd) const;
    bool EdgeCuts(u32 i, u32 j, u32 start, u32 end) const;
    bool HasEdge(u32 start, u32 end) const { return start < m_count && isLive(start) && m_end[start] == end; }
    // The ear prev-apex-next is cut off: apex's edge goes, next's edge now
    // ends at prev.
    void ClipEar(u32 prev, u32 apex, u32 next);

    // Signed area as Space_HACH_2DLInes::Build computes it, to the bit.
    f32 getSignedArea() const { return m_signedArea; }

private:
    static constexpr u32 LeafSlots = 16;
    static constexpr u32 Fan = 4; // a node's children: index * 4 ... index * 4 + 3
    static constexpr u32 FanBits = 2;
    static_assert(Fan == 1u << FanBits);
    // Outlines this small are scanned: the tree would not pay for itself.
    static constexpr u32 ScanBelow = 48;
    static constexpr u32 levelSize(u32 level, u32 slots) {
        u32 n = (slots + LeafSlots - 1) / LeafSlots;
        for (u32 l = 0; l < level; ++l)
            n = (n + Fan - 1) / Fan;
        return n;
    }
    static constexpr u32 levelCount() {
        u32 l = 0;
        while (levelSize(l, Capacity) > 1)
            ++l;
        return l + 1;
    }
    static constexpr u32 levelOffset(u32 level) {
        u32 o = 0;
        for (u32 l = 0; l < level; ++l)
            o += levelSize(l, Capacity);
        return o;
    }
    static constexpr u32 Levels = levelCount();
    static constexpr u32 NodeCount = levelOffset(levelCount());

    // End points' box (exact in floats: the points are floats).
    struct Box {
        f32 minX, minY, maxX, maxY;
    };
    struct Node {
        Box box;
        f32 minLen; // not above the shortest edge
        // The cut test's tolerance over minLen, and its rounding (a product
        // of the edge's length and a distance under the diameter, over the
        // edge's length): how close an edge's line must pass to a point.
        f64 reach;
        u64 sectors; // bit s: a direction in sector s
        // The box per quarter of the directions (sectors 16 c to 16 c + 15),
        // with the longest edge of each.
        Box quarterBox[4];
        f32 quarterMaxLen[4];
        bool empty() const { return box.minX > box.maxX; }
    };

    struct Query {
        Vec2d pi, pj, d; // d = pj - pi, as the cut test computes it
        f64 px, py, ux, uy, len, band, margin, slack;
        f64 angle;            // pseudo-angle of the diagonal's line
        bool slabX, slabY;    // the diagonal is not (nearly) along y, along x
        f64 invUx, invUy;     // 1 / ux, 1 / uy
        f64 spreadX, spreadY; // band x |uy / ux|, band x |ux / uy|
        // Per distance past the diagonal's ends (margin x 2^step), the
        // sectors that edges with h up to 2 band may cut from, and the sine
        // of their angle; worked out when first needed.
        static constexpr u32 Steps = 6;
        mutable u32 parallelKnown;
        mutable u64 parallel[Steps];
        mutable f64 parallelSine[Steps];
        f64 stepFrom[Steps - 1]; // margin x 2^(step + 1): where each next step starts
        // The diagonal's midpoint (from p, as the boxes are taken, so that
        // the differences stay small against the slack), and the square of
        // a radius around it beyond which every point of the band lies
        // farther than the margin past an end.
        f64 halfX, halfY, nearRadius2;
    };

    bool isLive(u32 slot) const { return (m_live[slot >> 5] >> (slot & 31)) & 1u; }
    void setEdge(u32 slot);
    void rebuildLeaf(u32 leaf);
    // Grows the node's bounds by the edge of a live slot.
    void addEdge(Node& n, u32 slot) const;
    void rebuildNode(u32 level, u32 index);
    static void clear(Node& n);
    static void grow(Box& b, const Vec2d& p);
    static void grow(Box& b, const Box& from);
    static bool bandMisses(const Box& b, const Query& q, f64 halfWidth);
    static void merge(Node& into, const Node& from);
    void setReach(Node& n) const;
    bool scanSlots(const Query& q, u32 first, u32 last, u32& cutStart, u32& cutEnd) const;
    // scanSlots over leaf `leaf`, four edges at a time.
    bool scanLeaf(const Query& q, u32 leaf, u32& cutStart, u32& cutEnd) const;
    // The first look and the band test of the four children of node
    // `parent` at level `level` (above the leaves) at once: bit c set when
    // child c is refused by them.
    u32 childrenRefused(u32 level, u32 parent, const Query& q) const;
    // The same for one node alone.
    bool childRefused(u32 node, const Query& q) const;
    // The rest of the node test (above the leaves), for a node the first
    // look and the band test let through.
    bool mayCut(u32 node, const Query& q) const;
    // Copies what childrenRefused asks of a node above the leaves into the
    // side-by-side copy below.
    void publish(u32 node);
    static u64 parallelSectors(const Query& q, f64 sine);

    const Vec2d* m_points;
    u32 m_count;
    f32 m_signedArea;
    bool m_useTree;            // false: every query scans every edge
    f64 m_diameter;            // of the points' box: no two points lie farther apart
    u32 m_levelUsed[Levels];   // nodes of each level that hold slots
    u32 m_levelOffset[Levels]; // of each level's first node in m_nodes
    u32 m_clipsSinceRebuild;
    // Ears that changed each leaf since it was last rebuilt.
    static constexpr u32 LeafRebuildEvery = 16;
    u8 m_leafChanges[levelSize(0, Capacity)];
    u32 m_rebuildEvery; // ears between two rebuilds of the nodes above the leaves
    u16 m_end[Capacity];
    // Each slot's edge by its coordinates, side by side for scanLeaf (slots
    // past the last point up to a whole leaf hold zeros).
    f32 m_startX[Capacity], m_startY[Capacity], m_endX[Capacity], m_endY[Capacity];
    u32 m_live[(Capacity + 31) / 32];
    f32 m_length[Capacity]; // within a float's rounding of the edge's length
    u8 m_sector[Capacity];  // of the edge's direction; NoSector for an edge of length 0
    Node m_nodes[NodeCount];
    // Of the nodes above the leaves, side by side for childrenRefused (a
    // node's children are neighbours): the box in doubles, the sectors, and
    // the reach (infinity for a shortest length not above 0). A whole fan
    // past the end, and the slots past each level's last node up to a whole
    // fan, hold empty boxes.
    f64 m_nodeMinX[NodeCount + Fan], m_nodeMinY[NodeCount + Fan];
    f64 m_nodeMaxX[NodeCount + Fan], m_nodeMaxY[NodeCount + Fan];
    f64 m_nodeReach[NodeCount + Fan];
    u64 m_nodeSectors[NodeCount + Fan];
};

// Relative error allowed on the cut test's float products (a few units in
// the last place of a float, with room to spare), and on this tree's own
// double arithmetic.
constexpr f64 FloatError = 16.0 / 16777216.0;
constexpr f64 DoubleSlack = 1e-9;
constexpr f64 Infinity = std::numeric_limits<f64>::infinity();

template <u32 Capacity>
void OutlineTree<Capacity>::clear(Node& n) {
    const f32 far = std::numeric_limits<f32>::infinity();
    n.box = Box{far, far, -far, -far};
    for (u32 c = 0; c < 4; ++c) {
        n.quarterBox[c] = n.box;
        n.quarterMaxLen[c] = 0.f;
    }
    n.minLen = far;
    n.sectors = 0;
}

template <u32 Capacity>
void OutlineTree<Capacity>::grow(Box& b, const Vec2d& p) {
    grow(b, Box{p.x, p.y, p.x, p.y});
}

template <u32 Capacity>
void OutlineTree<Capacity>::grow(Box& b, const Box& from) {
    b.minX = std::min(b.minX, from.minX);
    b.minY = std::min(b.minY, from.minY);
    b.maxX = std::max(b.maxX, from.maxX);
    b.maxY = std::max(b.maxY, from.maxY);
}

// Pseudo-angle of the line along (x, y), not both 0: rising with the angle
// from 0 (along +x) through 1 (along y) to 2 (back along +x), as
// y / (|x| + y) is on the upper half turn.
f64 lineAngle(f64 x, f64 y) {
    if (y < 0.0 || (y == 0.0 && x < 0.0)) {
        x = -x;
        y = -y;
    }
    return x >= 0.0 ? y / (x + y) : 1.0 + -x / (y - x);
}

constexpr u32 Sectors = 64;
constexpr u8 NoSector = 0xFF;

u32 sectorOf(f64 angle) {
    const f64 s = angle * (Sectors / 2);
    return s <= 0.0 ? 0 : s >= Sectors - 1 ? Sectors - 1 : u32(s);
}

// Sector bits from the one of angle a up to the one of angle b, a <= b.
u64 sectorRange(f64 a, f64 b) {
    const u32 lo = sectorOf(a), hi = sectorOf(b);
    const u64 upTo = hi == Sectors - 1 ? ~u64(0) : (u64(1) << (hi + 1)) - 1;
    return upTo & ~((u64(1) << lo) - 1);
}

template <u32 Capacity>
void OutlineTree<Capacity>::setEdge(u32 slot) {
    const Vec2d& a = m_points[slot];
    const Vec2d& b = m_points[m_end[slot]];
    const f64 ex = f64(b.x) - f64(a.x);
    const f64 ey = f64(b.y) - f64(a.y);
    m_length[slot] = f32(std::sqrt(ex * ex + ey * ey));
    m_sector[slot] = (ex == 0.0 && ey == 0.0) ? NoSector : u8(sectorOf(lineAngle(ex, ey)));
}

template <u32 Capacity>
void OutlineTree<Capacity>::rebuildLeaf(u32 leaf) {
    Node& n = m_nodes[leaf];
    m_leafChanges[leaf] = 0;
    clear(n);
    const u32 last = std::min((leaf + 1) * LeafSlots, m_count);
    for (u32 slot = leaf * LeafSlots; slot < last; ++slot) {
        if (isLive(slot))
            addEdge(n, slot);
    }
    setReach(n);
}

template <u32 Capacity>
void OutlineTree<Capacity>::addEdge(Node& n, u32 slot) const {
    const Vec2d& a = m_points[slot];
    const Vec2d& b = m_points[m_end[slot]];
    grow(n.box, a);
    grow(n.box, b);
    // Lengths rounded outwards into floats.
    const f32 shortest = m_length[slot] * (1.f - 1e-6f);
    const f32 longest = m_length[slot] * (1.f + 1e-6f) + 1e-30f;
    n.minLen = std::min(n.minLen, shortest);
    const u32 sector = m_sector[slot];
    const u32 first = sector == NoSector ? 0 : sector / 16;
    const u32 last = sector == NoSector ? 3 : sector / 16;
    n.sectors |= sector == NoSector ? ~u64(0) : u64(1) << sector;
    for (u32 c = first; c <= last; ++c) {
        grow(n.quarterBox[c], a);
        grow(n.quarterBox[c], b);
        n.quarterMaxLen[c] = std::max(n.quarterMaxLen[c], longest);
    }
}

template <u32 Capacity>
void OutlineTree<Capacity>::setReach(Node& n) const {
    n.reach = (CutEpsilon / n.minLen + FloatError * m_diameter) * (1.0 + DoubleSlack) + 1e-30;
}

template <u32 Capacity>
void OutlineTree<Capacity>::merge(Node& into, const Node& from) {
    grow(into.box, from.box);
    for (u32 c = 0; c < 4; ++c) {
        grow(into.quarterBox[c], from.quarterBox[c]);
        into.quarterMaxLen[c] = std::max(into.quarterMaxLen[c], from.quarterMaxLen[c]);
    }
    into.sectors |= from.sectors;
    into.minLen = std::min(into.minLen, from.minLen);
}

template <u32 Capacity>
void OutlineTree<Capacity>::rebuildNode(u32 level, u32 index) {
    Node& n = m_nodes[m_levelOffset[level] + index];
    clear(n);
    const Node* below = &m_nodes[m_levelOffset[level - 1]];
    const u32 last = std::min((index + 1) * Fan, m_levelUsed[level - 1]);
    for (u32 c = index * Fan; c < last; ++c)
        merge(n, below[c]);
    setReach(n);
    publish(m_levelOffset[level] + index);
}

template <u32 Capacity>
void OutlineTree<Capacity>::publish(u32 node) {
    const Node& n = m_nodes[node];
    m_nodeMinX[node] = n.box.minX;
    m_nodeMinY[node] = n.box.minY;
    m_nodeMaxX[node] = n.box.maxX;
    m_nodeMaxY[node] = n.box.maxY;
    m_nodeReach[node] = n.minLen > 0.f ? n.reach : Infinity;
    m_nodeSectors[node] = n.sectors;
}

template <u32 Capacity>
void OutlineTree<Capacity>::Build(const Vec2d* points, u32 count) {
    m_points = points;
    m_count = count;
    f32 area = 0.f;
    f32 minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    bool finite = true;
    for (u32 k = 0; k < count; ++k) {
        const u32 prev = (k == 0) ? count - 1 : k - 1;
        m_end[k] = u16(prev);
        area += (points[prev].x - points[k].x) * (points[k].y + points[prev].y);
        const Vec2d& p = points[k];
        finite = finite && std::fabs(p.x) <= 1e15f && std::fabs(p.y) <= 1e15f;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    m_signedArea = 0.5f * area;
    const u32 words = (count + 31) / 32;
    for (u32 w = 0; w < words; ++w)
        m_live[w] = 0xFFFFFFFFu;
    if (count & 31)
        m_live[words - 1] = (1u << (count & 31)) - 1u;

    // Far from the float range's ends the rounding bounds hold; beyond them
    // (or with NaN) every query scans.
    m_useTree = finite && count >= ScanBelow;
    if (!m_useTree)
        return;
    const f64 w = f64(maxX) - f64(minX);
    const f64 h = f64(maxY) - f64(minY);
    m_diameter = std::sqrt(w * w + h * h) * (1.0 + DoubleSlack);
    for (u32 k = 0; k < count; ++k)
        setEdge(k);
    for (u32 l = 0; l < Levels; ++l) {
        m_levelUsed[l] = levelSize(l, count);
        m_levelOffset[l] = levelOffset(l);
    }
    m_clipsSinceRebuild = 0;
    m_rebuildEvery = std::max(count / 16, 8u);
    const u32 slots = std::min((count + LeafSlots - 1) / LeafSlots * LeafSlots, Capacity);
    for (u32 k = 0; k < slots; ++k) {
        const bool used = k < count;
        m_startX[k] = used ? points[k].x : 0.f;
        m_startY[k] = used ? points[k].y : 0.f;
        m_endX[k] = used ? points[m_end[k]].x : 0.f;
        m_endY[k] = used ? points[m_end[k]].y : 0.f;
    }
    for (u32 i = 0; i < m_levelUsed[0]; ++i)
        rebuildLeaf(i);
    // Empty boxes past each level's last node, up to a whole fan (they may
    // reach into the next level, whose nodes are written over them below).
    for (u32 l = 1; l < Levels; ++l) {
        for (u32 i = m_levelUsed[l]; i % Fan != 0; ++i) {
            const u32 node = m_levelOffset[l] + i;
            m_nodeMinX[node] = m_nodeMinY[node] = Infinity;
            m_nodeMaxX[node] = m_nodeMaxY[node] = -Infinity;
            m_nodeReach[node] = Infinity;
            m_nodeSectors[node] = 0;
        }
    }
    for (u32 l = 1; l < Levels; ++l) {
        for (u32 i = 0; i < m_levelUsed[l]; ++i)
            rebuildNode(l, i);
    }
}

template <u32 Capacity>
void OutlineTree<Capacity>::ClipEar(u32 prev, u32 apex, u32 next) {
    m_live[apex >> 5] &= ~(1u << (apex & 31));
    m_end[next] = u16(prev);
    if (!m_useTree)
        return;
    m_endX[next] = m_points[prev].x;
    m_endY[next] = m_points[prev].y;
    setEdge(next);
    // A leaf that loses an edge keeps bounds of its edges; the leaf of the
    // new edge grows by it. Both are rebuilt from time to time, and so are
    // the nodes above them, which only grow by the new edge meanwhile.
    const u32 a = apex / LeafSlots;
    const u32 b = next / LeafSlots;
    if (++m_leafChanges[b] >= LeafRebuildEvery) {
        rebuildLeaf(b);
    } else {
        addEdge(m_nodes[b], next);
        setReach(m_nodes[b]);
    }
    if (b != a && ++m_leafChanges[a] >= LeafRebuildEvery)
        rebuildLeaf(a);
    if (++m_clipsSinceRebuild >= m_rebuildEvery) {
        m_clipsSinceRebuild = 0;
        for (u32 l = 1; l < Levels; ++l) {
            for (u32 i = 0; i < m_levelUsed[l]; ++i)
                rebuildNode(l, i);
        }
        return;
    }
    u32 i = b;
    for (u32 l = 1; l < Levels; ++l) {
        i /= Fan;
        merge(m_nodes[m_levelOffset[l] + i], m_nodes[b]);
        setReach(m_nodes[m_levelOffset[l] + i]);
        publish(m_levelOffset[l] + i);
    }
}

template <u32 Capacity>
bool OutlineTree<Capacity>::EdgeCuts(u32 i, u32 j, u32 start, u32 end) const {
    return edgeCutsDiagonal(m_points[i], m_points[j], m_points[start], m_points[end]);
}

template <u32 Capacity>
bool OutlineTree<Capacity>::scanSlots(const Query& q, u32 first, u32 last, u32& cutStart, u32& cutEnd) const {
    for (u32 s = first; s < last; ++s) {
        if (!isLive(s))
            continue;
        const Vec2d& e0 = m_points[s];
        const Vec2d& e1 = m_points[m_end[s]];
        if (e0 == q.pi || e0 == q.pj || e1 == q.pi || e1 == q.pj)
            continue;
        // Space_HACH_2DLInes::IsCut, its cheaper half first.
        if (!diagonalLineMisses(q.pi, q.d, e0, e1) && !edgeLineMisses(q.pi, q.pj, e0, e1)) {
            cutStart = s;
            cutEnd = m_end[s];
            return true;
        }
    }
    return false;
}

// The cut test in SSE, four edges a time: the same float operations (no
// contraction on x86-64 without FMA), so the same answers. A float compared
// with the tolerance (a double) is above it exactly when it is above the
// largest float not above the tolerance.
template <u32 Capacity>
bool OutlineTree<Capacity>::scanLeaf(const Query& q, u32 leaf, u32& cutStart, u32& cutEnd) const {
#if !NGON_HAS_SSE
    return scanSlots(q, leaf * LeafSlots, std::min((leaf + 1) * LeafSlots, m_count), cutStart, cutEnd);
#else
    static const f32 Tolerance =
        f64(f32(CutEpsilon)) > CutEpsilon ? std::nextafter(f32(CutEpsilon), 0.f) : f32(CutEpsilon);
    static_assert(LeafSlots % 4 == 0 && 32 % LeafSlots == 0);
    const u32 first = leaf * LeafSlots;
    const u32 liveBits = (m_live[first >> 5] >> (first & 31)) & ((1u << LeafSlots) - 1u);
    if (!liveBits)
        return false;
    const __m128 pix = _mm_set1_ps(q.pi.x), piy = _mm_set1_ps(q.pi.y);
    const __m128 pjx = _mm_set1_ps(q.pj.x), pjy = _mm_set1_ps(q.pj.y);
    const __m128 dx = _mm_set1_ps(q.d.x), dy = _mm_set1_ps(q.d.y);
    const __m128 above = _mm_set1_ps(Tolerance), below = _mm_set1_ps(-Tolerance);
    auto cross = [](__m128 ux, __m128 uy, __m128 vx, __m128 vy) {
        return _mm_sub_ps(_mm_mul_ps(ux, vy), _mm_mul_ps(uy, vx));
    };
    auto oneSide = [&](__m128 a, __m128 b) {
        return _mm_or_ps(_mm_and_ps(_mm_cmpgt_ps(a, above), _mm_cmpgt_ps(b, above)),
                         _mm_and_ps(_mm_cmplt_ps(a, below), _mm_cmplt_ps(b, below)));
    };
    auto same = [](__m128 x, __m128 y, __m128 px, __m128 py) {
        return _mm_and_ps(_mm_cmpeq_ps(x, px), _mm_cmpeq_ps(y, py));
    };
    u32 cuts = 0;
    for (u32 c = 0; c < LeafSlots; c += 4) {
        const u32 s = first + c;
        const __m128 x0 = _mm_loadu_ps(m_startX + s), y0 = _mm_loadu_ps(m_startY + s);
        const __m128 x1 = _mm_loadu_ps(m_endX + s), y1 = _mm_loadu_ps(m_endY + s);
        // Edges with an end at the diagonal's ends are not tested.
        __m128 miss = _mm_or_ps(_mm_or_ps(same(x0, y0, pix, piy), same(x0, y0, pjx, pjy)),
                                _mm_or_ps(same(x1, y1, pix, piy), same(x1, y1, pjx, pjy)));
        // The diagonal's line misses the edge, or the edge's line the diagonal.
        miss = _mm_or_ps(miss, oneSide(cross(dx, dy, _mm_sub_ps(x0, pix), _mm_sub_ps(y0, piy)),
                                       cross(dx, dy, _mm_sub_ps(x1, pix), _mm_sub_ps(y1, piy))));
        const __m128 ex = _mm_sub_ps(x1, x0), ey = _mm_sub_ps(y1, y0);
        miss = _mm_or_ps(miss, oneSide(cross(ex, ey, _mm_sub_ps(pix, x0), _mm_sub_ps(piy, y0)),
                                       cross(ex, ey, _mm_sub_ps(pjx, x0), _mm_sub_ps(pjy, y0))));
        cuts |= u32(~_mm_movemask_ps(miss) & 15) << c;
    }
    cuts &= liveBits;
    if (!cuts)
        return false;
    const u32 slot = first + u32(__builtin_ctz(cuts));
    cutStart = slot;
    cutEnd = m_end[slot];
    return true;
#endif
}

template <u32 Capacity>
bool OutlineTree<Capacity>::childRefused(u32 k, const Query& q) const {
    if (m_nodeMinX[k] > m_nodeMaxX[k])
        return true;
    const f64 rx0 = m_nodeMinX[k] - q.px, rx1 = m_nodeMaxX[k] - q.px;
    const f64 ry0 = m_nodeMinY[k] - q.py, ry1 = m_nodeMaxY[k] - q.py;
    if (!(m_nodeSectors[k] & q.parallel[0]) && m_nodeReach[k] <= 2.0 * q.band) {
        const f64 cx = std::min(std::max(q.halfX, rx0), rx1) - q.halfX;
        const f64 cy = std::min(std::max(q.halfY, ry0), ry1) - q.halfY;
        if (cx * cx + cy * cy > q.nearRadius2)
            return true;
    }
    const f64 vMin = std::min(q.ux * ry0, q.ux * ry1) - std::max(q.uy * rx0, q.uy * rx1);
    const f64 vMax = std::max(q.ux * ry0, q.ux * ry1) - std::min(q.uy * rx0, q.uy * rx1);
    return vMin > q.band || vMax < -q.band;
}

template <u32 Capacity>
u32 OutlineTree<Capacity>::childrenRefused(u32 level, u32 parent, const Query& q) const {
    const u32 first = m_levelOffset[level] + parent * Fan;
    static_assert(Fan == 4);
    // The first look: a node none of whose edges is as nearly parallel as
    // the first step past the ends asks can only cut near the diagonal; a
    // box wholly outside the circle around the diagonal that holds the
    // band's near part has its part in the band (if any) past the ends.
    // Then the band test: a box wholly on one side of the diagonal's line.
    // An empty box is refused.
#if NGON_HAS_SSE
    const __m128d px = _mm_set1_pd(q.px), py = _mm_set1_pd(q.py);
    const __m128d halfX = _mm_set1_pd(q.halfX), halfY = _mm_set1_pd(q.halfY);
    const __m128d ux = _mm_set1_pd(q.ux), uy = _mm_set1_pd(q.uy);
    const __m128d band = _mm_set1_pd(q.band), minusBand = _mm_set1_pd(-q.band);
    const __m128d twoBand = _mm_set1_pd(2.0 * q.band), nearRadius2 = _mm_set1_pd(q.nearRadius2);
    u32 refused = 0;
    for (u32 h = 0; h < Fan; h += 2) {
        const u32 k = first + h;
        const __m128d minX = _mm_loadu_pd(m_nodeMinX + k), minY = _mm_loadu_pd(m_nodeMinY + k);
        const __m128d maxX = _mm_loadu_pd(m_nodeMaxX + k), maxY = _mm_loadu_pd(m_nodeMaxY + k);
        const __m128d rx0 = _mm_sub_pd(minX, px), rx1 = _mm_sub_pd(maxX, px);
        const __m128d ry0 = _mm_sub_pd(minY, py), ry1 = _mm_sub_pd(maxY, py);
        const __m128d cx = _mm_sub_pd(_mm_min_pd(_mm_max_pd(halfX, rx0), rx1), halfX);
        const __m128d cy = _mm_sub_pd(_mm_min_pd(_mm_max_pd(halfY, ry0), ry1), halfY);
        const __m128d far = _mm_cmpgt_pd(_mm_add_pd(_mm_mul_pd(cx, cx), _mm_mul_pd(cy, cy)), nearRadius2);
        const __m128d looked = _mm_cmple_pd(_mm_loadu_pd(m_nodeReach + k), twoBand);
        const __m128d a0 = _mm_mul_pd(ux, ry0), a1 = _mm_mul_pd(ux, ry1);
        const __m128d b0 = _mm_mul_pd(uy, rx0), b1 = _mm_mul_pd(uy, rx1);
        const __m128d vMin = _mm_sub_pd(_mm_min_pd(a0, a1), _mm_max_pd(b0, b1));
        const __m128d vMax = _mm_sub_pd(_mm_max_pd(a0, a1), _mm_min_pd(b0, b1));
        const __m128d misses = _mm_or_pd(_mm_cmpgt_pd(vMin, band), _mm_cmplt_pd(vMax, minusBand));
        const __m128d empty = _mm_cmpgt_pd(minX, maxX);
        const u32 firstLook =
            (m_nodeSectors[k] & q.parallel[0] ? 0u : 1u) | (m_nodeSectors[k + 1] & q.parallel[0] ? 0u : 2u);
        const u32 lanes = u32(_mm_movemask_pd(_mm_or_pd(empty, misses))) |
                          (u32(_mm_movemask_pd(_mm_and_pd(far, looked))) & firstLook);
        refused |= lanes << h;
    }
    return refused;
#else
    u32 refused = 0;
    for (u32 c = 0; c < Fan; ++c)
        refused |= u32(childRefused(first + c, q)) << c;
    return refused;
#endif
}

template <u32 Capacity>
bool OutlineTree<Capacity>::mayCut(u32 node, const Query& q) const {
    const f64 rx0 = m_nodeMinX[node] - q.px, rx1 = m_nodeMaxX[node] - q.px;
    const f64 ry0 = m_nodeMinY[node] - q.py, ry1 = m_nodeMaxY[node] - q.py;
    // A range of u that holds the box's part inside the band: each line of
    // the band, v = c, crosses the box's x and y slabs over u ranges that
    // move by c x (the slope term); the ranges at their widest over
    // |c| <= band bound the part.
    f64 lo = -Infinity, hi = Infinity;
    if (q.slabX) {
        const f64 a = rx0 * q.invUx, b = rx1 * q.invUx;
        lo = std::min(a, b) - q.spreadX;
        hi = std::max(a, b) + q.spreadX;
    }
    if (q.slabY) {
        const f64 a = ry0 * q.invUy, b = ry1 * q.invUy;
        lo = std::max(lo, std::min(a, b) - q.spreadY);
        hi = std::min(hi, std::max(a, b) + q.spreadY);
    }
    lo -= q.slack;
    hi += q.slack;
    if (lo > hi)
        return false;
    if (hi >= -q.margin && lo <= q.len + q.margin)
        return true; // near the diagonal
    // Past an end: only edges nearly parallel to the diagonal can cut.
    const Node& n = m_nodes[node];
    const f64 h = n.reach;
    // How far past the end the box's part in the band lies: m, 2 m, 4 m ...
    const f64 past = lo > q.len ? lo - q.len : -hi;
    u32 step = 0;
    for (u32 k = 0; k + 1 < Query::Steps; ++k)
        step += past >= q.stepFrom[k] ? 1u : 0u;
    const f64 distance = q.margin * f64(1u << step);
    if (!(n.minLen > 0.f) || !(distance > h))
        return true;
    f64 sine;
    u64 hit;
    if (h <= 2.0 * q.band) {
        // The angle for any h up to 2 band, kept per step.
        if (!(q.parallelKnown & (1u << step))) {
            q.parallelSine[step] = 3.0 * q.band / (distance - 2.0 * q.band) * (1.0 + DoubleSlack) + 1e-12;
            q.parallel[step] = parallelSectors(q, q.parallelSine[step]);
            q.parallelKnown |= 1u << step;
        }
        sine = q.parallelSine[step];
        hit = n.sectors & q.parallel[step];
    } else {
        sine = (q.band + h) / (distance - h) * (1.0 + DoubleSlack) + 1e-12;
        hit = n.sectors & parallelSectors(q, sine);
    }
    if (!hit)
        return false;
    // Such an edge lies wholly within band + sine x its length of the line.
    for (u32 c = 0; c < 4; ++c) {
        if (((hit >> (16 * c)) & 0xFFFFu) &&
            !bandMisses(n.quarterBox[c], q, q.band + sine * n.quarterMaxLen[c] * (1.0 + DoubleSlack) + q.slack))
            return true;
    }
    return false;
}

// Is the box wholly farther than halfWidth from the diagonal's line, on
// one side?
template <u32 Capacity>
bool OutlineTree<Capacity>::bandMisses(const Box& b, const Query& q, f64 halfWidth) {
    const f64 rx0 = b.minX - q.px, rx1 = b.maxX - q.px;
    const f64 ry0 = b.minY - q.py, ry1 = b.maxY - q.py;
    const f64 vMin = std::min(q.ux * ry0, q.ux * ry1) - std::max(q.uy * rx0, q.uy * rx1);
    const f64 vMax = std::max(q.ux * ry0, q.ux * ry1) - std::min(q.uy * rx0, q.uy * rx1);
    return vMin > halfWidth || vMax < -halfWidth;
}

// The sectors of the directions within an angle of the diagonal's, the
// angle's sine given (every sector for a sine above 1/2). The pseudo-angle
// moves at most as fast as the angle, and up to a sine of 1/2 the angle is
// under 1.05 x its sine.
template <u32 Capacity>
u64 OutlineTree<Capacity>::parallelSectors(const Query& q, f64 sine) {
    if (sine > 0.5)
        return ~u64(0);
    const f64 reach = 1.05 * sine + DoubleSlack;
    const f64 a = q.angle - reach;
    const f64 b = q.angle + reach;
    if (a >= 0.0 && b < 2.0)
        return sectorRange(a, b);
    // Across the turn's end: [a, 2) and [0, b) on the circle of angles.
    const f64 from = a < 0.0 ? a + 2.0 : a;
    const f64 to = b >= 2.0 ? b - 2.0 : b;
    return sectorRange(from, 2.0) | sectorRange(0.0, to);
}

template <u32 Capacity>
bool OutlineTree<Capacity>::FindCut(u32 i, u32 j, u32& cutStart, u32& cutEnd) const {
    Query q;
    q.pi = m_points[i];
    q.pj = m_points[j];
    q.d = q.pj - q.pi;
    q.px = q.pi.x;
    q.py = q.pi.y;
    const f64 dx = f64(q.pj.x) - q.px;
    const f64 dy = f64(q.pj.y) - q.py;
    q.len = std::sqrt(dx * dx + dy * dy);
    if (!m_useTree || !(q.len > 1e-20))
        return scanSlots(q, 0, m_count, cutStart, cutEnd);
    const f64 invLen = 1.0 / q.len;
    q.ux = dx * invLen;
    q.uy = dy * invLen;
    q.slack = 1e-9 * (m_diameter + q.len);
    const f64 tolerance = CutEpsilon + FloatError * q.len * m_diameter + 1e-30;
    q.band = tolerance * invLen * (1.0 + DoubleSlack) + q.slack;
    q.margin = std::max(q.len, 32.0 * q.band);
    // On the line v = c the point at u is p + u (ux, uy) + c (-uy, ux).
    q.slabX = std::fabs(q.ux) > 1e-6;
    q.slabY = std::fabs(q.uy) > 1e-6;
    q.invUx = q.slabX ? 1.0 / q.ux : 0.0;
    q.invUy = q.slabY ? 1.0 / q.uy : 0.0;
    q.spreadX = q.slabX ? q.band * std::fabs(q.uy * q.invUx) : 0.0;
    q.spreadY = q.slabY ? q.band * std::fabs(q.ux * q.invUy) : 0.0;
    for (u32 k = 0; k + 1 < Query::Steps; ++k)
        q.stepFrom[k] = q.margin * f64(2u << k);
    q.angle = lineAngle(q.ux, q.uy);
    // The widest of the angles past the ends (the first step's) is known
    // from the start: mayCut's first look needs it.
    q.parallelSine[0] = 3.0 * q.band / (q.margin - 2.0 * q.band) * (1.0 + DoubleSlack) + 1e-12;
    q.parallel[0] = parallelSectors(q, q.parallelSine[0]);
    q.parallelKnown = 1;
    q.halfX = 0.5 * dx;
    q.halfY = 0.5 * dy;
    const f64 nearRadius = (0.5 * q.len + q.margin + q.band) * (1.0 + 1e-6) + 4.0 * q.slack;
    q.nearRadius2 = nearRadius * nearRadius;

    // The nodes over the slots of i and j hold those points: no need to ask.
    const u32 leafI = i / LeafSlots;
    const u32 leafJ = j / LeafSlots;
    // An entry is a node to visit, or (with Group) a mask of the children
    // of node `index` still to be asked. Siblings are asked together, four
    // at a time, when their entry comes up: after the children over the
    // ends, so that a cut found under those spares asking them. Those let
    // through are visited in their order, as before.
    constexpr u32 Group = 1u << 31;
    // A node over i or j (the root, and the children over them).
    constexpr u32 Held = 1u << 30;
    u32 stack[Levels * Fan * 2][2];
    u32 top = 0;
    auto push = [&](u32 tag, u32 index) {
        stack[top][0] = tag;
        stack[top][1] = index;
        ++top;
    };
    auto pushAsked = [&](u32 level, u32 index, u32 asked) {
        if (!(asked & (asked - 1))) {
            // One child: asked alone.
            const u32 c = u32(__builtin_ctz(asked));
            if (!childRefused(m_levelOffset[level - 1] + index * Fan + c, q))
                push(level - 1, index * Fan + c);
            return;
        }
        asked &= ~childrenRefused(level - 1, index, q);
        for (u32 c = Fan; c-- > 0;) {
            if ((asked >> c) & 1u)
                push(level - 1, index * Fan + c);
        }
    };
    push(Held | (Levels - 1), 0);
    while (top > 0) {
        --top;
        const u32 tag = stack[top][0];
        const u32 index = stack[top][1];
        if (tag & Group) {
            pushAsked(tag & 0xFFu, index, (tag >> 8) & 0xFFu);
            continue;
        }
        const u32 level = tag & 0xFFu;
        const bool holdsEnd = (tag & Held) != 0;
        // A leaf is scanned without asking its bounds: its sixteen edges
        // tested four at a time cost about what the node test does, and a
        // leaf the test would refuse holds no cutting edge, so the first
        // cut found stays the same. A node not over an end came through its
        // parent's look at its children; the rest of the test is here.
        if (!holdsEnd && level > 0 && !mayCut(m_levelOffset[level] + index, q))
            continue;
        if (level == 0) {
            if (scanLeaf(q, index, cutStart, cutEnd))
                return true;
            continue;
        }
        // The children over i and j go last, to be visited first: a cutting
        // edge is most often near the diagonal.
        const u32 used = m_levelUsed[level - 1] - index * Fan;
        u32 asked = used >= Fan ? (1u << Fan) - 1u : (1u << used) - 1u;
        u32 held = 0;
        if (holdsEnd) {
            const u32 endI = leafI >> (FanBits * (level - 1));
            const u32 endJ = leafJ >> (FanBits * (level - 1));
            if ((endI >> FanBits) == index)
                held |= 1u << (endI & (Fan - 1));
            if ((endJ >> FanBits) == index)
                held |= 1u << (endJ & (Fan - 1));
            asked &= ~held;
        }
        if (level == 1) {
            // Leaves: not asked.
            for (u32 c = Fan; c-- > 0;) {
                if ((asked >> c) & 1u)
                    push(0, index * Fan + c);
            }
        } else if (asked) {
            if (!held) {
                pushAsked(level, index, asked);
                continue;
            }
            push(Group | level | (asked << 8), index);
        }
        for (u32 c = Fan; c-- > 0;) {
            if ((held >> c) & 1u)
                push(Held | (level - 1), index * Fan + c);
        }
    }
    return false;
}

// Remembers, per apex, what the last test of its diagonal found, so that the
// walk does not test the outline again each time it comes back to the apex.
// The outline only loses edges and gains one diagonal per ear, so:
// - an edge that cut the diagonal still cuts it while it is on the outline;
// - a diagonal that no edge cut can only be cut by a diagonal added since
//   (tested one by one while they are few, else the outline is asked again).
// The answers are those of Space_HACH_2DLInes::IsCut, exactly.
template <u32 Capacity>
class DiagonalCache {
public:
    DiagonalCache(const OutlineTree<Capacity>& edges, u32 count) : m_edges(edges) {
        for (u32 k = 0; k < count; ++k)
            m_entries[k].state = None;
    }

    // IsCut(next, prev) for the apex between them; `ears` counts the ears
    // clipped so far.
    bool isCut(u32 prev, u32 apex, u32 next, u32 ears) {
        Entry& e = m_entries[apex];
        if (e.state != None && e.prev == prev && e.next == next) {
            if (e.state == Cut && m_edges.HasEdge(e.cutStart, e.cutEnd))
                return true;
            if (e.state == Clear && ears - e.since <= RecheckLimit) {
                for (u32 k = e.since; k < ears; ++k) {
                    const u32 s = m_added[k].start;
                    const u32 t = m_added[k].end;
                    if (m_edges.HasEdge(s, t) && m_edges.EdgeCuts(next, prev, s, t)) {
                        setCut(e, s, t);
                        return true;
                    }
                }
                e.since = ears;
                return false;
            }
        }
        e.prev = u16(prev);
        e.next = u16(next);
        u32 s = 0, t = 0;
        if (m_edges.FindCut(next, prev, s, t)) {
            setCut(e, s, t);
            return true;
        }
        e.state = Clear;
        e.since = ears;
        return false;
    }

    // The ear numbered `ear` added the diagonal from next to prev.
    void added(u32 ear, u32 next, u32 prev) {
        m_added[ear].start = u16(next);
        m_added[ear].end = u16(prev);
    }

private:
    // Past this many new diagonals, asking the outline is the cheaper way.
    enum : u32 { RecheckLimit = 32 };
    enum : u8 { None, Cut, Clear };
    struct Entry {
        u16 prev, next; // the diagonal's ends when tested
        u16 cutStart, cutEnd;
        u32 since; // Clear: ears clipped when last found clear
        u8 state;
    };
    struct Edge {
        u16 start, end;
    };

    static void setCut(Entry& e, u32 start, u32 end) {
        e.state = Cut;
        e.cutStart = u16(start);
        e.cutEnd = u16(end);
    }

    const OutlineTree<Capacity>& m_edges;
    Entry m_entries[Capacity];
    Edge m_added[Capacity];
};

template <u32 Capacity>
u32 triangulate(const Vec2d* points, u32 count, u16* indices) {
    if (count < 3 || count > Capacity || !points || !indices)
        return 0;

    OutlineTree<Capacity> edges;
    edges.Build(points, count);
    DiagonalCache<Capacity> diagonals(edges, count);
    const bool ccw = edges.getSignedArea() >= 0.f;
    // The sign that a convex corner gives for this orientation.
    auto convex = [ccw](f32 c) { return ccw ? c <= 0.f : c >= 0.f; };

    u32 clipped[(Capacity + 32) / 32] = {};
    auto isClipped = [&clipped](u32 i) { return (clipped[i >> 5] >> (i & 31)) & 1u; };
    // The live point after each live point.
    u16 following[Capacity];
    for (u32 i = 0; i < count; ++i)
        following[i] = u16(i + 1 == count ? 0 : i + 1);
    // While the outline is long, the seventh live point after each live
    // point and the live point before it, so that the walk takes the seven
    // points between two looks at once instead of one by one.
    constexpr u32 Stride = 7;
    constexpr u32 StrideWhile = 24; // live points
    u16 ahead[Capacity];
    u16 preceding[Capacity];
    if (count >= StrideWhile) {
        for (u32 i = 0; i < count; ++i) {
            ahead[i] = u16((i + Stride) % count);
            preceding[i] = u16(i == 0 ? count - 1 : i - 1);
        }
    }
    // The live point after i; `wrapped` is set when the walk passes index 0.
    auto nextLive = [&](u32 i, bool& wrapped) {
        const u32 n = following[i];
        if (n <= i)
            wrapped = true;
        return n;
    };

    u32 prev = count - 2;
    u32 apex = count - 1;
    u32 next = 0;
    u32 after = 1;
    u32 step = 0;
    u32 passesSinceEar = 0;
    u32 ears = 0;
    u16* out = indices;

    while (ears < count - 3) {
        // The seven steps after a look (or an ear) look at nothing: taken
        // at once when none of them passes index 0.
        if ((step % 8) == 1 && passesSinceEar < 3 && count - ears >= StrideWhile) {
            const u32 far = ahead[after];
            if (far > after) {
                prev = ahead[prev];
                apex = ahead[apex];
                next = ahead[next];
                after = far;
                step += Stride;
                continue;
            }
        }
        bool clip = false;
        // Ears are looked for on every eighth live point, to spread them
        // around the outline, unless the walk has gone round three times.
        if ((step % 8) == 0 || passesSinceEar >= 3) {
            const Vec2d& P = points[prev];
            const Vec2d& A = points[apex];
            const Vec2d& N = points[next];
            const Vec2d& F = points[after];
            if (convex(cross(P - A, N - A)) && !diagonals.isCut(prev, apex, next, ears)) {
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
            clipped[apex >> 5] |= 1u << (apex & 31);
            following[prev] = u16(next);
            if (count - ears >= StrideWhile) {
                // The seven live points before the apex see one point
                // further; the apex's own link to next still holds.
                preceding[next] = u16(prev);
                u32 p = prev;
                for (u32 k = 0; k < Stride; ++k) {
                    ahead[p] = following[ahead[p]];
                    p = preceding[p];
                }
            }
            edges.ClipEar(prev, apex, next);
            diagonals.added(ears, next, prev);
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

    // The last three live points, i < j < k.
    u32 last[3];
    u32 n = 0;
    for (u32 i = 0; i < count && n < 3; ++i)
        if (!isClipped(i))
            last[n++] = i;
    out[0] = u16(last[2]);
    out[1] = u16(ccw ? last[1] : last[0]);
    out[2] = u16(ccw ? last[0] : last[1]);
    return count - 2;
}

} // namespace

u32 FillNgon(const Vec2d* points, u32 count, u16* indices) {
    return triangulate<Space_HACH_2DLInes::MaxPoints>(points, count, indices);
}

u32 FillNgonLarge(const Vec2d* points, u32 count, u16* indices) {
    return triangulate<FillNgonLargeMaxPoints>(points, count, indices);
}

} // namespace ZOK
