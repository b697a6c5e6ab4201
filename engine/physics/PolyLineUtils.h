#pragma once
// Lookups on collision polylines shared by the engine and gameplay: the
// polyline a reference names, one of its edges, and the edge beyond an end
// of an edge (on the same polyline, around a loop, or on the connected
// neighbour). No state; stale references and out-of-range edges give null.
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class PolyLine;
class PolyLineEdge;

class PolyLineUtils {
public:
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    // Edges of a polyline of n points: n - 1, or 0 without points (or polyline).
    static u32 getEdgeCount(const PolyLine* poly);
    // The polyline a reference resolves to, or null.
    static PolyLine* getPolyLine(ObjectRef ref);
    // Both outputs null first; outPoly = the resolved polyline; outEdge =
    // its edge edgeIndex when that index is below its edge count.
    static void getPolyLine(ObjectRef ref, u32 edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge);
    // forward: edge + 1 (0 after the last edge of a loop), else edge 0 of
    // the next connected polyline; backward: edge - 1 (the last edge from
    // edge 0 of a loop), else the last edge of the previous connected
    // polyline. (null, NoEdge) at an open end, for an edge the polyline
    // does not have, and for a neighbour without edges.
    static void getAdjacentEdge(PolyLine* poly, u32 edge, int forward, PolyLine*& outPoly, u32& outEdge);
};

} // namespace ZOK
