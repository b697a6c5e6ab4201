/*
 * Resolves polyline handles and walks from edge to edge, crossing a connection where one polyline
 * ends and its neighbour begins. The walk relies on getEdgeCount to turn away null, empty and
 * out-of-range input.
 */
#include "engine/physics/PolyLineUtils.h"

#include "core/object/IRTTIObject.h"
#include "engine/physics/PolyLine.h"

namespace ZOK {

// n points make n - 1 edges; the test for 0 keeps the unsigned subtraction from wrapping.
u32 PolyLineUtils::getEdgeCount(const PolyLine* poly) {
    if (!poly)
        return 0;
    const u32 n = poly->getPosCount();
    return n ? n - 1 : 0;
}

PolyLine* PolyLineUtils::getPolyLine(ObjectRef ref) { return DynamicCast<PolyLine>(ref.getObject()); }

void PolyLineUtils::getPolyLine(ObjectRef ref, u32 edgeIndex, PolyLine*& outPoly, const PolyLineEdge*& outEdge) {
    outEdge = nullptr;
    outPoly = getPolyLine(ref);
    // An index past the last edge still returns the polyline, with outEdge null.
    if (outPoly && edgeIndex < getEdgeCount(outPoly))
        outEdge = &outPoly->getEdgeAt(edgeIndex);
}

void PolyLineUtils::getAdjacentEdge(PolyLine* poly, u32 edge, int forward, PolyLine*& outPoly, u32& outEdge) {
    outPoly = nullptr;
    outEdge = NoEdge;
    const u32 count = getEdgeCount(poly);
    if (!poly || edge >= count)
        return;
    if (forward) {
        // With 3 points there are 2 edges: forward from edge 1 gives edge 0 of the same polyline
        // when it loops, else edge 0 of the next one. A loop takes precedence over a connection.
        if (edge + 1 < count) {
            outPoly = poly;
            outEdge = edge + 1;
        } else if (poly->isLooping()) {
            outPoly = poly;
            outEdge = 0;
        } else if (PolyLine* next = poly->getConnection().getNext()) {
            // A neighbour without an edge ends the walk like an open end.
            if (getEdgeCount(next) > 0) {
                outPoly = next;
                outEdge = 0;
            }
        }
        return;
    }
    if (edge > 0) {
        outPoly = poly;
        outEdge = edge - 1;
    } else if (poly->isLooping()) {
        outPoly = poly;
        outEdge = count - 1;
    } else if (PolyLine* prev = poly->getConnection().getPrevious()) {
        const u32 prevCount = getEdgeCount(prev);
        if (prevCount > 0) {
            outPoly = prev;
            outEdge = prevCount - 1;
        }
    }
}

} // namespace ZOK
