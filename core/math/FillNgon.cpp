#include "core/math/FillNgon.h"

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

bool Space_HACH_2DLInes::IsCut(const Vec2d& p, const Vec2d& q, const Vec2d& e0, const Vec2d& e1) {
    const Vec2d e = e1 - e0;
    const f64 s1 = cross(e, p - e0);
    const f64 s2 = cross(e, q - e0);
    if ((s1 > CutEpsilon && s2 > CutEpsilon) || (s1 < -CutEpsilon && s2 < -CutEpsilon))
        return false;
    const Vec2d d = q - p;
    const f64 t1 = cross(d, e0 - p);
    const f64 t2 = cross(d, e1 - p);
    if ((t1 > CutEpsilon && t2 > CutEpsilon) || (t1 < -CutEpsilon && t2 < -CutEpsilon))
        return false;
    return true;
}

bool Space_HACH_2DLInes::EdgeCuts(u32 i, u32 j, u32 start, u32 end) const {
    const Vec2d& pi = m_points[i];
    const Vec2d& pj = m_points[j];
    const Vec2d& e0 = m_points[start];
    const Vec2d& e1 = m_points[end];
    if (e0 == pi || e0 == pj || e1 == pi || e1 == pj)
        return false;
    return IsCut(pi, pj, e0, e1);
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

// Remembers, per apex, what the last test of its diagonal found, so that the
// walk does not test every edge again each time it comes back to the apex.
// The outline only loses edges and gains one diagonal per ear, so:
// - an edge that cut the diagonal still cuts it while it is on the outline;
// - a diagonal that no edge cut can only be cut by a diagonal added since.
// The answers are those of Space_HACH_2DLInes::IsCut, exactly.
class DiagonalCache {
public:
    DiagonalCache(const Space_HACH_2DLInes& edges, u32 count) : m_edges(edges) {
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
            if (e.state == Clear) {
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
        const i32 slot = m_edges.FindCut(next, prev);
        if (slot >= 0) {
            setCut(e, m_edges.m_edgeStart[slot], m_edges.m_edgeEnd[slot]);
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

    const Space_HACH_2DLInes& m_edges;
    Entry m_entries[Space_HACH_2DLInes::MaxPoints];
    Edge m_added[Space_HACH_2DLInes::MaxPoints];
};

} // namespace

u32 FillNgon(const Vec2d* points, u32 count, u16* indices) {
    if (count < 3 || count > Space_HACH_2DLInes::MaxPoints || !points || !indices)
        return 0;

    Space_HACH_2DLInes edges;
    edges.Build(points, count);
    DiagonalCache diagonals(edges, count);
    const bool ccw = edges.getSignedArea() >= 0.f;
    // The sign that a convex corner gives for this orientation.
    auto convex = [ccw](f32 c) { return ccw ? c <= 0.f : c >= 0.f; };

    u32 clipped[(Space_HACH_2DLInes::MaxPoints + 32) / 32] = {};
    auto isClipped = [&clipped](u32 i) { return (clipped[i >> 5] >> (i & 31)) & 1u; };
    // The live point after i; `wrapped` is set when the walk passes index 0.
    auto nextLive = [&](u32 i, bool& wrapped) {
        do {
            if (++i == count) {
                i = 0;
                wrapped = true;
            }
        } while (isClipped(i));
        return i;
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

} // namespace ZOK
