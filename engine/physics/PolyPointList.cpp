/*
 * Keeps the point array of a polyline, its closing point and its derived edge data in step, and
 * streams the points. Edits change positions and at most grow the bounds; executeRecomputeData
 * rebuilds vectors, lengths and bounds, so it must run after edits and before edge data is read. A
 * loop change takes two calls: setLoop records the request and checkLoop applies it by adding or
 * removing the closing point. SerializePoints works on a bare edge list and touches neither
 * bounds, loop flag nor total length.
 */
#include "engine/physics/PolyPointList.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"

namespace ZOK {

namespace {

const CSerializerObject::EnumValue s_holeModes[] = {
    {PolyLineEdge::Hole_None, "Hole_None"},
    {PolyLineEdge::Hole_Collision, "Hole_Collision"},
    {PolyLineEdge::Hole_Visual, "Hole_Visual"},
    {PolyLineEdge::Hole_Both, "Hole_Both"},
};

// One shared bit is enough to select a group. Every bit of 0xC3 is also in 0xF3, so flags that
// select the data select the position too, while 0x10 selects the position alone.
constexpr u32 PosGroup = 0xF3u;
constexpr u32 DataGroup = 0xC3u;

} // namespace

// --- PolyLineEdge ----------------------------------------------------------

void PolyLineEdge::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PolyLineEdge::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    const u32 f = u32(flags);
    if (f & PosGroup)
        serializer->Serialize(nullptr, m_pos);
    if (f & DataGroup) {
        // Describing serializers see the hole mode as a plain word first.
        if (!serializer->hasProperty(SerializerProperty_Binary)) {
            // A non-binary stream holds the hole mode twice, as this word and then as the enum.
            // Reading and writing must keep that order; pointRecordSize counts the binary form,
            // which has no such word.
            unsigned int raw = unsigned(int(m_holeMode));
            serializer->Serialize(nullptr, raw);
            if (serializer->isReading())
                m_holeMode = HoleMode(int(raw));
        }
        serializer->SerializeEnum(nullptr, m_holeMode, s_holeModes, 4);
        serializer->Serialize(nullptr, m_scale);
        serializer->Serialize(nullptr, m_switchTexture);
    }
}

void PolyLineEdge::computeEdgeTo(const Vec2d& next) {
    m_vector = next - m_pos;
    const f32 sq = m_vector.sqrnorm();
    // Coinciding points get length 0 and a default direction, which avoids a division by zero.
    // From (1, 1) to (4, 5) the vector is (3, 4), sq is 25, the length 5 and the direction (0.6,
    // 0.8).
    m_length = sq > 0.f ? std::sqrt(sq) : 0.f;
    m_direction = m_length > 0.f ? m_vector / m_length : Vec2d();
}

// --- PolyPointList ---------------------------------------------------------

bool PolyPointList::addPoint(const Vec2d& pos, i32 index) {
    const PolyLineEdge point(pos);
    const u32 count = m_edges.size();
    const bool added =
        (index < 0 || u32(index) >= count) ? m_edges.push_back(point) : m_edges.insertAt(u32(index), point);
    if (!added)
        return false;
    // clear() keeps the old bounds, so the first point must restart them or they would still cover
    // the removed points.
    if (m_edges.size() == 1)
        m_aabb = AABB(pos);
    m_aabb.grow(pos);
    return true;
}

void PolyPointList::setPosAt(const Vec2d& pos, u32 i) {
    const u32 count = m_edges.size();
    m_edges[i].m_pos = pos;
    // The first point has to follow the last one, because executeRecomputeData copies the first
    // onto the last and would otherwise undo this move.
    if (m_loop && count > 2 && i == count - 1)
        m_edges[0].m_pos = pos;
    m_aabb.grow(pos);
}

void PolyPointList::setGameMaterial(const StringID& id) {
    for (u32 i = 0; i < m_edges.size(); ++i)
        m_edges[i].m_gameMaterial = id;
}

void PolyPointList::resetAllPointsScale() {
    for (u32 i = 0; i < m_edges.size(); ++i)
        m_edges[i].m_scale = 1.f;
}

void PolyPointList::executeRecomputeData() {
    const u32 count = m_edges.size();
    if (!count)
        return;
    if (m_loop && count > 2)
        m_edges[count - 1].m_pos = m_edges[0].m_pos;
    m_aabb = AABB(m_edges[0].m_pos);
    m_length = 0.f;
    // Points (0, 0), (3, 4), (3, 10) give edges of 5 and 6, a total of 11 and bounds from (0, 0)
    // to (3, 10). A single point skips the loop and leaves length 0.
    for (u32 i = 0; i + 1 < count; ++i) {
        PolyLineEdge& edge = m_edges[i];
        const Vec2d& next = m_edges[i + 1].m_pos;
        m_aabb.grow(edge.m_pos);
        m_aabb.grow(next);
        edge.computeEdgeTo(next);
        m_length += edge.m_length;
    }
    // The last point keeps the edge data it holds.
    if (m_aabb.m_min.x > m_aabb.m_max.x) {
        const f32 t = m_aabb.m_min.x;
        m_aabb.m_min.x = m_aabb.m_max.x;
        m_aabb.m_max.x = t;
    }
    if (m_aabb.m_min.y > m_aabb.m_max.y) {
        const f32 t = m_aabb.m_min.y;
        m_aabb.m_min.y = m_aabb.m_max.y;
        m_aabb.m_max.y = t;
    }
}

void PolyPointList::setLoop(i32 flag) {
    if ((flag != 0) != (m_loop != 0))
        m_switchLoop = 1;
}

void PolyPointList::checkLoop() {
    const u32 count = m_edges.size();
    // With fewer than 2 points the request stays pending until a later call finds enough of them.
    if (!m_switchLoop || count < 2)
        return;
    m_switchLoop = 0;
    m_loop = m_loop ? 0 : 1;
    if (m_loop) {
        // Taken by value: addPoint still reads its argument after the append, when a reference
        // into the array could dangle if the storage had moved.
        const Vec2d first = m_edges[0].m_pos;
        const Vec2d& last = m_edges[count - 1].m_pos;
        if (std::fabs(first.x - last.x) > LoopEpsilon || std::fabs(first.y - last.y) > LoopEpsilon)
            addPoint(first);
    } else if (count >= 3) {
        // Opening A B C A leaves A B C.
        m_edges.removeAt(count - 1);
    }
}

// --- record ----------------------------------------------------------------

u32 PolyPointList::pointRecordSize(ESerializeFlags flags) {
    const u32 f = u32(flags);
    return ((f & PosGroup) ? 8u : 0u) + ((f & DataGroup) ? 12u : 0u);
}

bool PolyPointList::SerializePoints(CSerializerObject* serializer, EdgeList& edges, ESerializeFlags flags) {
    if (!serializer->isReading()) {
        const u32 count = edges.size();
        serializer->WriteArrayCount(nullptr, count);
        for (u32 i = 0; i < count; ++i) {
            if (serializer->OpenObjectGroup(nullptr, i)) {
                edges[i].Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
        }
        return !serializer->hasFailed();
    }

    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count) || serializer->hasFailed())
        return false; // the count itself is missing: nothing more is read
    const u32 size = pointRecordSize(flags);
    // The count is checked before the resize, so a corrupt one cannot ask for a huge array. Flags
    // that select no group give size 0; the floor of 1 still bounds the count by the bytes left.
    if (count > serializer->getReadRoom(size ? size : 1u) || !edges.resize(count)) {
        serializer->setFailed();
        edges.clear();
        return false;
    }
    for (u32 i = 0; i < count; ++i) {
        if (serializer->OpenObjectGroup(nullptr, i)) {
            edges[i].Serialize(serializer, flags);
            serializer->CloseObjectGroup();
        }
        if (serializer->hasFailed())
            break;
    }
    if (serializer->hasFailed()) {
        edges.clear();
        return false;
    }
    return true;
}

} // namespace ZOK
