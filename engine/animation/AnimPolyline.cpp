#include "engine/animation/AnimPolyline.h"

#include <cmath>

namespace ZOK {

Vec2d AnimPolylinePoint::ComputeGlobalPosInternally(const AnimBoneDyn& bone, i32 mirrored) const {
    const f32 m = mirrored ? -1.f : 1.f;
    const Vec2d a = bone.m_posEnd - bone.m_pos;
    const f32 sq = a.sqrnorm();
    const f32 l = sq > 0.f ? std::sqrt(sq) : 0.f;
    const Vec2d u = l > 0.f ? a / l : Vec2d();
    const f32 s = (bone.m_scale.x * bone.m_scale.y >= 0.f) ? 1.f : -1.f;
    const Vec2d n = Vec2d(-u.y, u.x) * (m * s);
    const f32 den = bone.m_length * bone.m_scale.x;
    // A bone of no length (or no x scale) gives no offset across it rather
    // than an infinite one.
    const f32 across = den != 0.f ? std::fabs(m_localPos.y * bone.m_scale.y * l / den) : 0.f;
    return bone.m_pos + a * m_localPos.x + n * across;
}

i32 AnimPolyline::getPointIndex(const StringID& name) const {
    const u32 count = getNamedPointCount();
    for (u32 i = 0; i < count; ++i)
        if (m_pointNameKeys[i] == name.getId()) {
            const i32 index = m_pointNameIndices[i];
            return (index >= 0 && u32(index) < m_points.size()) ? index : -1;
        }
    return -1;
}

u32 AnimPolyline::getNamedPointCount() const {
    return m_pointNameKeys.size() < m_pointNameIndices.size() ? m_pointNameKeys.size() : m_pointNameIndices.size();
}

void AnimPolyline::ComputeGlobalPos(const AnimBoneDynList& bones, Vec2d* out, i32 mirrored) const {
    for (u32 i = 0; i < m_points.size(); ++i) {
        const AnimPolylinePoint& point = m_points[i];
        const AnimBone* bone = point.m_bone;
        out[i] = (bone && bone->m_index >= 0 && u32(bone->m_index) < bones.size())
                     ? point.ComputeGlobalPosInternally(bones[u32(bone->m_index)], mirrored)
                     : Vec2d();
    }
}

u32 AnimPolylineBank::addPolyline(const AnimPolyline& polyline) {
    const u32 index = u32(m_polylines.size());
    m_polylines.push_back(polyline);
    m_nameKeys.push_back(polyline.getName().getId());
    m_nameValues.push_back(i32(index));
    return index;
}

bool AnimPolylineBank::resolvePtr(AnimSkeleton* skeleton) {
    bool all = true;
    for (AnimPolyline& polyline : m_polylines)
        for (AnimPolylinePoint& point : polyline.m_points) {
            const i32 index = skeleton ? skeleton->getBoneIndexFromIdentifier(point.m_boneId) : -1;
            AnimBone* bone = skeleton ? skeleton->getBoneAt(index) : nullptr;
            if (!bone) {
                all = false;
                bone = skeleton ? skeleton->getBoneAt(skeleton->getRootIndex()) : nullptr;
            }
            point.m_bone = bone;
        }
    return all;
}

bool AnimPolylineBank::getPolyline(const StringID& name, AnimPolyline*& out) const {
    out = nullptr;
    const i32 pos = ____find32(name.getId(), m_nameKeys.data(), m_nameKeys.size(), &m_nameHint);
    if (pos < 0 || u32(pos) >= m_nameValues.size())
        return false;
    const i32 index = m_nameValues[u32(pos)];
    if (index < 0 || u32(index) >= m_polylines.size())
        return false;
    out = const_cast<AnimPolyline*>(&m_polylines[u32(index)]);
    return true;
}

} // namespace ZOK
