#pragma once
// Triangulation of a simple polygon by ear clipping, and the edge set that
// the diagonals are tested against. Everything lives on the stack: nothing
// is allocated.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

// The outline of one polygon as a set of edges, with cell masks of each edge
// on four axes (x, y and the two diagonals, 32 cells each) and grouped
// masks per 4, 16 and 64 edges. While a polygon is clipped the set follows
// the shrinking outline: it never holds more edges than the polygon has
// points. Its cut tests visit every edge; FillNgon keeps the same outline
// in a tree of boxes that skips the groups of edges that cannot cut a
// diagonal, with the same answers (IsCut below is the one test of both).
class Space_HACH_2DLInes {
public:
    enum { MaxPoints = 1024, CellCount = 32 };

    struct Masks {
        u32 axis[4];
    };

    // Edge k joins point k to point k - 1 (edge 0 joins point 0 to the last
    // point). Fills the box, the cell mapping, the signed area (positive for
    // counter-clockwise points) and the masks. count must be 1..MaxPoints.
    void Build(const Vec2d* points, u32 count);
    // Masks of the edges from `first` on, OR-ed into their groups (the first
    // edge of a group replaces the group's masks).
    void ComputeHash(u32 first);

    // Does the segment from point i to point j cross the outline? Edges with
    // an end point at the very coordinates of point i or j are not tested.
    bool IsCut(u32 i, u32 j) const;
    // The slot of the first edge that cuts the segment from point i to point
    // j, as IsCut tests them; -1 when none does.
    i32 FindCut(u32 i, u32 j) const;
    // Does the edge from point `start` to point `end` cut the segment from
    // point i to point j, by IsCut's rule?
    bool EdgeCuts(u32 i, u32 j, u32 start, u32 end) const;
    // Is the edge from point `start` to point `end` on the outline now?
    // `start` must be a point of the polygon.
    bool HasEdge(u32 start, u32 end) const;
    // Does segment p-q cross the edge e0-e1? Touching and nearly touching
    // segments count as crossing.
    static bool IsCut(const Vec2d& p, const Vec2d& q, const Vec2d& e0, const Vec2d& e1);

    // The ear prev-apex-next was cut off: the edges apex-prev and next-apex
    // give way to the diagonal next-prev.
    void ClipEar(u32 prev, u32 apex, u32 next);

    f32 getSignedArea() const { return m_signedArea; }
    u32 getEdgeCount() const { return m_edgeCount; }

    Masks m_edgeMasks[MaxPoints];
    Masks m_group4Masks[MaxPoints / 4];
    Masks m_group16Masks[MaxPoints / 16];
    Masks m_group64Masks[MaxPoints / 64];
    const Vec2d* m_points;
    f32 m_minX, m_minY, m_maxX, m_maxY;
    f32 m_scaleX, m_scaleY, m_originX, m_originY;
    u32 m_edgeStart[MaxPoints];
    u32 m_edgeEnd[MaxPoints];
    u32 m_edgeCount;
    f32 m_signedArea;
    u16 m_edgeOfPoint[MaxPoints]; // slot of the edge that starts at a live point

private:
    void hashEdge(u32 slot);
    void addToGroups(u32 slot, bool replace);
};

// Triangulates `count` points into triples of 16-bit point indices, every
// triangle clockwise (y up) whatever the outline's orientation. Answers the
// number of triangles: count - 2, or 0 when count is below 3 or above
// Space_HACH_2DLInes::MaxPoints, or when no ear is found (triangles already
// written then stay in the buffer). `indices` must hold 3 x (count - 2).
// Its working set, about 60 KB, is on the stack.
u32 FillNgon(const Vec2d* points, u32 count, u16* indices);

// The same triangulation for outlines of up to FillNgonLargeMaxPoints points
// (the same triangles as FillNgon up to its limit). Its working set, about
// 240 KB, is on the stack.
enum : u32 { FillNgonLargeMaxPoints = 4096 };
u32 FillNgonLarge(const Vec2d* points, u32 count, u16* indices);

} // namespace ZOK
