#include "engine/display/AnimLightComponent.h"

namespace ZOK {

namespace {
const ActorBindBoneSource* animLightBoneSource(const ActorComponent* component) {
    return static_cast<const AnimLightComponent*>(component);
}
} // namespace

void AnimLightComponent::installBoneSource() {
    ActorBindHandler::setBoneSourceLookup(AnimLightComponent::GetClassCRCStatic(), &animLightBoneSource);
}

AnimLightComponent::AnimLightComponent()
    : m_skeleton(nullptr), m_loaded(0), m_frameFlipped(0), m_updateAllBones(0), m_bones(), m_polylines(), m_points() {
    installBoneSource();
}

void AnimLightComponent::setSkeleton(const AnimSkeleton* skeleton) {
    m_skeleton = skeleton;
    m_bones.resize(skeleton ? skeleton->getBoneCount() : 0u);
    if (skeleton)
        skeleton->SetTPause(m_bones);
    m_polylines.clear();
    m_points.clear();
}

void AnimLightComponent::beginPolylineFrame() {
    m_polylines.clear();
    m_points.clear();
}

bool AnimLightComponent::addCurrentPolyline(const StringID& name, const Vec2d* points, u32 count) {
    FramePolyline entry;
    entry.m_name = name;
    entry.m_first = m_points.size();
    entry.m_count = count;
    AnimPolyline* definition = nullptr;
    entry.m_type = (m_skeleton && m_skeleton->getPolyline(name, definition)) ? definition->m_type : 0u;
    const u32 before = m_points.size();
    for (u32 i = 0; i < count; ++i)
        if (!m_points.push_back(points[i])) {
            m_points.resize(before);
            return false;
        }
    if (!m_polylines.push_back(entry)) {
        m_points.resize(before);
        return false;
    }
    return true;
}

i32 AnimLightComponent::getBoneIndex(const StringID& name) const {
    return isLoaded() ? m_skeleton->getBoneIndex(name) : -1;
}

const AnimBoneDyn* AnimLightComponent::getBone(u32 index) const {
    return (isLoaded() && index < m_bones.size()) ? &m_bones[index] : nullptr;
}

AnimBoneDyn* AnimLightComponent::getBone(u32 index) {
    return (isLoaded() && index < m_bones.size()) ? &m_bones[index] : nullptr;
}

bool AnimLightComponent::getBonePos(u32 index, Vec2d& out, i32 end) const {
    const AnimBoneDyn* bone = getBone(index);
    if (!bone)
        return false;
    out = end ? bone->m_posEnd : bone->m_pos;
    return true;
}

const AnimLightComponent::FramePolyline* AnimLightComponent::findFramePolyline(const StringID& name) const {
    if (!isLoaded())
        return nullptr;
    for (u32 i = 0; i < m_polylines.size(); ++i)
        if (m_polylines[i].m_name == name)
            return &m_polylines[i];
    return nullptr;
}

const Vec2d* AnimLightComponent::getCurrentPolylinePointBuffer(const StringID& name, u32* count,
                                                               AnimPolyline::PolylineType* type) const {
    const FramePolyline* entry = findFramePolyline(name);
    if (count)
        *count = entry ? entry->m_count : 0u;
    if (type)
        *type = AnimPolyline::PolylineType(entry ? entry->m_type : 0u);
    if (!entry)
        return nullptr;
    // A polyline of no point still answers a buffer (of none).
    return m_points.data() + entry->m_first;
}

AnimPolyline* AnimLightComponent::getCurrentPolyline(const StringID& name) const {
    AnimPolyline* definition = nullptr;
    if (!findFramePolyline(name) || !m_skeleton->getPolyline(name, definition))
        return nullptr;
    return definition;
}

u32 AnimLightComponent::getSkeletonBoneCount() const { return isLoaded() ? m_skeleton->getBoneCount() : 0u; }

bool AnimLightComponent::getSkeletonBoneName(u32 index, StringID& name) const {
    const AnimBone* bone = isLoaded() ? m_skeleton->getBoneAt(i32(index)) : nullptr;
    if (!bone)
        return false;
    name = bone->m_name;
    return true;
}

bool AnimLightComponent::getBone(u32 index, Vec2d& origin, Vec2d& end) const {
    if (!isLoaded() || m_bones.size() == 0)
        return false;
    // An index outside the bones answers the root bone.
    if (index >= m_bones.size()) {
        const i32 root = m_skeleton->getRootIndex();
        index = (root >= 0 && u32(root) < m_bones.size()) ? u32(root) : 0u;
    }
    origin = m_bones[index].m_pos;
    end = m_bones[index].m_posEnd;
    return true;
}

} // namespace ZOK
