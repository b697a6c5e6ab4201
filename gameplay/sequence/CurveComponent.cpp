/*
 * Turns a chain of cubic segments into something that can be asked by travelled distance. At load,
 * init samples each segment in world space into a table of cumulative lengths; findSegmentParam
 * later walks the segment lengths, searches one table and interpolates a parameter, which getPos
 * and getTangent evaluate. The tables and the total length are only as fresh as the last init, so
 * edited nodes need it run again.
 */
#include "gameplay/sequence/CurveComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/Bezier4.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

Vec3d curveActorTransform(const Actor* actor, const Vec3d& p, int isPoint) {
    if (!actor)
        return p;
    Vec3d q = p;
    // The mirror comes before the turn, so it acts on the actor's own x axis. Flipped and turned
    // by a quarter circle, the direction (1, 0) becomes (-1, 0), then (0, -1).
    if (actor->isFlipped())
        q.x = -q.x;
    const f32 a = actor->getBoundWorldInitialAngle();
    const f32 c = std::cos(a), s = std::sin(a);
    Vec3d out(c * q.x - s * q.y, s * q.x + c * q.y, q.z);
    if (isPoint)
        out = out + actor->getBoundWorldInitialPos();
    return out;
}

void CurveComponent::TrajectoryNode::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_pos);
        serializer->Serialize(nullptr, m_in);
        serializer->Serialize(nullptr, m_out);
        serializer->CloseObjectGroup();
    }
}

void CurveComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_nodes, flags);
}

void CurveComponent::onActorLoaded(Pickable::HotReloadType) { init(); }

Vec3d CurveComponent::actorTransform(const Vec3d& p, int isPoint) const {
    return curveActorTransform(m_actor, p, isPoint);
}

void CurveComponent::init() {
    m_totalLength = 0.f;
    for (u32 i = 0; i + 1 < m_nodes.size(); ++i) {
        TrajectoryNode& node = m_nodes[i];
        const TrajectoryNode& next = m_nodes[i + 1];
        node.m_table.clear();
        node.m_length = 0.f;
        // Without room for the table the segment keeps length 0 and adds nothing to the total;
        // findSegmentParam answers parameter 0 for an empty table.
        if (!node.m_table.reserve(TableSize))
            continue;
        const Bezier4<Vec3d> cubic(actorTransform(node.m_pos, 1), actorTransform(node.m_out, 1),
                                   actorTransform(next.m_in, 1), actorTransform(next.m_pos, 1));
        Vec3d previous = cubic.m_p0;
        for (u32 k = 1; k <= TableSize; ++k) {
            // k counts from 1, so entry k - 1 holds the length reached at t = 0.01 * k and the
            // last entry equals the segment's length.
            const Vec3d p = cubic.getPos(0.01f * f32(k));
            node.m_length += (p - previous).norm();
            node.m_table.push_back(node.m_length);
            previous = p;
        }
        m_totalLength += node.m_length;
    }
    // The last node starts no segment; clearing it drops what an earlier init may have left when
    // it was not the last.
    if (!m_nodes.empty()) {
        m_nodes.back().m_table.clear();
        m_nodes.back().m_length = 0.f;
    }
}

bool CurveComponent::findSegmentParam(f32 d, u32& segIndex, f32& t) const {
    // A curve needs two nodes for a segment.
    if (m_nodes.size() < 2)
        return false;
    // A distance at or past the end is pulled back just inside the last segment: with a total of
    // 10, both 10 and 25 become 9.99.
    if (d >= m_totalLength)
        d = m_totalLength - 0.01f;
    const u32 segments = m_nodes.size() - 1;
    u32 i = 0;
    // Makes d relative to its segment: with lengths 4 and 6, a distance of 7 gives segment 1 and d
    // = 3, while exactly 4 stays in segment 0. The bound on i keeps rounding from stepping past
    // the last segment.
    while (i + 1 < segments && d > m_nodes[i].m_length) {
        d -= m_nodes[i].m_length;
        ++i;
    }
    const TrajectoryNode& node = m_nodes[i];
    f32 param = 0.f;
    if (!node.m_table.empty()) {
        const f32* begin = node.m_table.data();
        const f32* end = begin + node.m_table.size();
        // The first entry at least d; past the table, its last.
        u32 j = u32(std::lower_bound(begin, end, d) - begin);
        if (j >= node.m_table.size())
            j = node.m_table.size() - 1;
        const f32 previous = j ? node.m_table[j - 1] : 0.f;
        const f32 step = node.m_table[j] - previous;
        // Entry j closes the interval that begins at t = 0.01 * j. With a table starting 0.2, 0.5
        // and d = 0.35, j is 1, the step is 0.3 and the parameter is 0.01 + 0.01 * 0.15 / 0.3 =
        // 0.015.
        param = 0.01f * f32(j);
        // A step of no length (coincident control points): its start.
        if (step > 0.f)
            param += 0.01f * (d - previous) / step;
        // A negative distance interpolates below zero in the first interval and is held at the
        // start of the curve here.
        param = param < 0.f ? 0.f : (param > 1.f ? 1.f : param);
    }
    segIndex = i;
    t = param;
    return true;
}

bool CurveComponent::getPosAndIndexSegAtDist(f32 d, Vec3d& pos, Vec3d& tangent, u32& segIndex, f32& t) const {
    if (!findSegmentParam(d, segIndex, t))
        return false;
    pos = getPos(t, segIndex);
    tangent = getTangent(t, segIndex);
    return true;
}

Vec3d CurveComponent::getPosAtDist(f32 dist) const {
    u32 seg = 0;
    f32 t = 0.f;
    return findSegmentParam(dist, seg, t) ? getPos(t, seg) : Vec3d();
}

Vec3d CurveComponent::getPos(f32 t, u32 i) const {
    if (i + 1 >= m_nodes.size())
        return Vec3d();
    const Bezier4<Vec3d> cubic(m_nodes[i].m_pos, m_nodes[i].m_out, m_nodes[i + 1].m_in, m_nodes[i + 1].m_pos);
    return actorTransform(cubic.getPos(t), 1);
}

Vec3d CurveComponent::getTangent(f32 t, u32 i) const {
    if (i + 1 >= m_nodes.size())
        return Vec3d();
    const Bezier4<Vec3d> cubic(m_nodes[i].m_pos, m_nodes[i].m_out, m_nodes[i + 1].m_in, m_nodes[i + 1].m_pos);
    // Transformed as a direction: mirrored and turned, but not moved by the actor's position.
    return actorTransform(cubic.getTangent(t), 0);
}

ActorComponent* CurveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CurveComponent();
}

} // namespace ZOK
