#pragma once
// The points of a collision polyline or of a frieze: a flat array of edge
// records, a loop flag (a closed list repeats its first point as its last),
// the bounds of the points and the total edge length. Edge data is
// precomputed once per change (executeRecomputeData) so that walkers read
// direction and length without square roots.
//
// Indexes given to the per-point operations are below the point count; the
// callers guarantee it. Copying a list copies every field.
#include "core/container/SafeArray.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/memory/MemoryId.h"
#include "engine/physics/PolyLineEdge.h"

namespace ZOK {

class CSerializerObject;

class PolyPointList {
public:
    typedef SafeArray<PolyLineEdge, 8, MemoryId::mId_PolyLine> EdgeList;

    // Closing a loop adds no point when the ends are this close on both axes.
    static constexpr f32 LoopEpsilon = 1e-05f;

    PolyPointList() : m_edges(), m_loop(0), m_aabb(), m_switchLoop(0), m_length(0.f) {}

    // --- points ---
    u32 getPosCount() const { return m_edges.size(); }
    const Vec2d& getPosAt(u32 i) const { return m_edges[i].m_pos; }
    PolyLineEdge& getEdgeAt(u32 i) { return m_edges[i]; }
    const PolyLineEdge& getEdgeAt(u32 i) const { return m_edges[i]; }
    EdgeList& getEdgeData() { return m_edges; }
    const EdgeList& getEdgeData() const { return m_edges; }

    // A default point at pos: appended when index is below 0 or not below
    // the count, else inserted before point index. The bounds restart at pos
    // for a first point and grow to contain it. False when no storage.
    bool addPoint(const Vec2d& pos, i32 index = -1);
    // Sets point i; in a loop of more than 2 points the last index moves the
    // first point too. The bounds grow to contain pos (never shrink here).
    void setPosAt(const Vec2d& pos, u32 i);
    // Removes point i (nothing when i is not below the count).
    void erasePosAt(u32 i) { m_edges.removeAt(i); }
    // Removes every point; bounds, loop flag and length keep their values.
    void clear() { m_edges.clear(); }

    void setHoleAt(u32 i, PolyLineEdge::HoleMode mode) { m_edges[i].m_holeMode = mode; }
    PolyLineEdge::HoleMode getHoleAt(u32 i) const { return m_edges[i].m_holeMode; }
    void setGameMaterial(const StringID& id);
    void setGameMaterialAt(const StringID& id, u32 i) { m_edges[i].m_gameMaterial = id; }
    void resetAllPointsScale();

    // --- derived data ---
    // With points: a loop of more than 2 points copies its first point onto
    // its last; the bounds restart at the first point; each edge but the
    // last gets its vector, length and direction, the total length adds the
    // lengths and the bounds grow; the bounds are then made valid.
    void executeRecomputeData();

    // --- loop ---
    i32 isLooping() const { return m_loop; }
    // Asks for a change of the loop flag when flag differs from it; a
    // pending request is never withdrawn.
    void setLoop(i32 flag);
    // Applies a pending request on a list of 2 points or more: closing adds
    // a copy of the first point unless the last one is within LoopEpsilon;
    // opening removes the last point of a list of 3 or more.
    void checkLoop();
    i32 isLoopSwitchPending() const { return m_switchLoop; }

    f32 getLength() const { return m_length; }
    const AABB& getAABB() const { return m_aabb; }

    // --- record ---
    // A 32-bit count, then the point records, each in an object group.
    // Reading checks the count against the bytes left (a point takes 8 bytes
    // under the flags 0xF3 and 12 more under 0xC3), resizes the array to the
    // count (new points take the addPoint defaults at (0, 0)) and reads each
    // point in place. A failed read leaves the array empty and the stream
    // failed. Answers whether the stream is still sound.
    static bool SerializePoints(CSerializerObject* serializer, EdgeList& edges, ESerializeFlags flags);
    // Binary size of one point record under the flags.
    static u32 pointRecordSize(ESerializeFlags flags);

    EdgeList m_edges;
    i32 m_loop; // closed: the last point repeats the first
    AABB m_aabb;
    i32 m_switchLoop; // a loop change waits for checkLoop
    f32 m_length;     // sum of the edge lengths
};

} // namespace ZOK
