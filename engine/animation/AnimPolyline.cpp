#include "engine/animation/AnimPolyline.h"

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "engine/animation/AnimRecords.h"

namespace ZOK {

namespace {

// Smallest records in bytes: a point; a polyline of no point and no name.
constexpr u32 PointRecord = 4 + 4 + 4;
constexpr u32 PolylineRecordMin = 4 + 4 + 4 + 4 + 4 + 4;

} // namespace

Vec2d AnimPolylinePoint::ComputeGlobalPosInternally(const AnimBoneDyn& bone, const AnimGlobalData& global) const {
    const f32 m = global.m_mirror ? -1.f : 1.f;
    const Vec2d a = bone.m_posEnd - bone.m_pos;
    const f32 sq = a.sqrnorm();
    const f32 l = sq > 0.f ? std::sqrt(sq) : 0.f;
    const Vec2d u = l > 0.f ? a / l : Vec2d();
    const f32 s = (bone.m_scale.x * bone.m_scale.y >= 0.f) ? 1.f : -1.f;
    const Vec2d n = Vec2d(-u.y, u.x) * (m * s);
    const f32 den = bone.m_length * bone.m_scale.x;
    // A bone of no length (or no x scale) gives no offset across it rather
    // than an infinite one. Only the scale factor is taken absolutely: the
    // offset's sign says on which side of the bone the point lies.
    const f32 across = den != 0.f ? m_localPos.y * std::fabs(bone.m_scale.y * l / den) : 0.f;
    Vec2d p = bone.m_pos + a * m_localPos.x + n * across;
    if (!global.m_direct) {
        const Vec2d d = p - global.m_origin;
        p = global.m_origin + global.m_xPoint * d.dot(global.m_xPoint) +
            global.m_yPoint * (global.m_yFactor * d.dot(global.m_yPoint));
    }
    return p;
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

bool AnimPolyline::resolvePtr(AnimSkeleton* skeleton) {
    bool all = true;
    for (AnimPolylinePoint& point : m_points) {
        AnimBone* bone = skeleton ? skeleton->getBoneAt(skeleton->getBoneIndexFromIdentifier(point.m_boneId)) : nullptr;
        if (!bone) {
            all = false;
            bone = skeleton ? skeleton->getBoneAt(skeleton->getRootIndex()) : nullptr;
        }
        point.m_bone = bone;
    }
    return all;
}

void AnimPolyline::ComputeGlobalPos(const AnimBoneDynList& bones, Vec2d* out, const AnimGlobalData& global) const {
    for (u32 i = 0; i < m_points.size(); ++i) {
        const AnimPolylinePoint& point = m_points[i];
        const AnimBone* bone = point.m_bone;
        out[i] = (bone && bone->m_index >= 0 && u32(bone->m_index) < bones.size())
                     ? point.ComputeGlobalPosInternally(bones[u32(bone->m_index)], global)
                     : Vec2d();
    }
}

void AnimPolyline::serialize(ArchiveMemory& archive) {
    u32 count = 0;
    if (!serializeListCount(archive, m_points, PointRecord, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i) {
        AnimPolylinePoint& point = m_points[i];
        archive.serializeInternal(point.m_localPos.x);
        archive.serializeInternal(point.m_localPos.y);
        archive.serializeInternal(point.m_boneId);
    }
    m_pointNameKeys.serialize(archive);
    m_pointNameIndices.serialize(archive);
    m_name.serialize(archive);
    archive.serializeInternal(m_loop);
    archive.serializeInternal(m_type);
}

// --- AnimPolylineBank ---

void AnimPolylineBank::clear() {
    m_polylines.clear();
    m_names.clear();
}

void AnimPolylineBank::serialize(ArchiveMemory& archive, int platformFlag) {
    (void)platformFlag;
    if (archive.isReading())
        clear();
    u32 count = 0;
    if (!serializeListCount(archive, m_polylines, PolylineRecordMin, count))
        return;
    for (u32 i = 0; i < count && !archive.hasFailed(); ++i)
        m_polylines[i].serialize(archive);
    m_names.serialize(archive);
}

u32 AnimPolylineBank::addPolyline(const AnimPolyline& polyline) {
    const u32 index = u32(m_polylines.size());
    m_polylines.push_back(polyline);
    m_names.add(polyline.getName().getId(), i32(index));
    return index;
}

bool AnimPolylineBank::resolvePtr(AnimSkeleton* skeleton) {
    bool all = true;
    for (AnimPolyline& polyline : m_polylines)
        all = polyline.resolvePtr(skeleton) && all;
    return all;
}

bool AnimPolylineBank::getPolyline(const StringID& name, AnimPolyline*& out) const {
    out = nullptr;
    i32 index = -1;
    if (!m_names.find(name.getId(), index) || index < 0 || u32(index) >= m_polylines.size())
        return false;
    out = const_cast<AnimPolyline*>(&m_polylines[u32(index)]);
    return true;
}

} // namespace ZOK
