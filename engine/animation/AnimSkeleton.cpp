#include "engine/animation/AnimSkeleton.h"

#include "core/math/Trigonometry.h"
#include "engine/animation/AnimPolyline.h"

namespace ZOK {

AnimSkeleton::AnimSkeleton()
    : m_bones(), m_parentIndexes(), m_restPose(), m_order(), m_nameKeys(), m_nameValues(), m_nameHint(0), m_idKeys(),
      m_idValues(), m_idHint(0), m_polylineBank(nullptr) {}

AnimSkeleton::~AnimSkeleton() { delete m_polylineBank; }

i32 AnimSkeleton::addBone(const StringID& name, i32 parentIndex) {
    const i32 index = i32(m_bones.size());
    AnimBone bone;
    bone.m_name = name;
    m_bones.push_back(bone);
    m_parentIndexes.push_back(parentIndex >= 0 && parentIndex < index + 1 && parentIndex != index ? parentIndex : -1);
    m_restPose.push_back(AnimBoneDyn());
    m_nameKeys.push_back(name.getId());
    m_nameValues.push_back(index);
    m_idKeys.push_back(u32(index));
    m_idValues.push_back(index);
    // The array may have moved: parent pointers are made again.
    relinkParents();
    ComputeBonesOrder();
    if (m_polylineBank)
        m_polylineBank->resolvePtr(this);
    return index;
}

void AnimSkeleton::setBoneParent(i32 index, i32 parentIndex) {
    if (index < 0 || u32(index) >= m_bones.size())
        return;
    m_parentIndexes[index] = (parentIndex >= 0 && u32(parentIndex) < m_bones.size()) ? parentIndex : -1;
    relinkParents();
    ComputeBonesOrder();
}

void AnimSkeleton::relinkParents() {
    for (u32 i = 0; i < m_bones.size(); ++i)
        m_bones[i].m_parent = m_parentIndexes[i] >= 0 ? &m_bones[u32(m_parentIndexes[i])] : nullptr;
}

void AnimSkeleton::setPolylineBank(AnimPolylineBank* bank) {
    if (bank == m_polylineBank)
        return;
    delete m_polylineBank;
    m_polylineBank = bank;
    if (m_polylineBank)
        m_polylineBank->resolvePtr(this);
}

i32 AnimSkeleton::getBoneIndex(const StringID& name) const {
    const i32 pos = ____find32(name.getId(), m_nameKeys.data(), m_nameKeys.size(), &m_nameHint);
    return (pos >= 0 && u32(pos) < m_nameValues.size()) ? m_nameValues[u32(pos)] : -1;
}

i32 AnimSkeleton::getBoneIndexFromIdentifier(u32 identifier) const {
    const i32 pos = ____find32(identifier, m_idKeys.data(), m_idKeys.size(), &m_idHint);
    return (pos >= 0 && u32(pos) < m_idValues.size()) ? m_idValues[u32(pos)] : -1;
}

AnimBone* AnimSkeleton::getBoneAt(i32 index) {
    return (index >= 0 && u32(index) < m_bones.size()) ? &m_bones[u32(index)] : nullptr;
}

const AnimBone* AnimSkeleton::getBoneAt(i32 index) const {
    return (index >= 0 && u32(index) < m_bones.size()) ? &m_bones[u32(index)] : nullptr;
}

i32 AnimSkeleton::getRootIndex() const { return m_order.size() ? m_order[0]->m_index : -1; }

bool AnimSkeleton::getPolyline(const StringID& name, AnimPolyline*& out) const {
    out = nullptr;
    return m_polylineBank && m_polylineBank->getPolyline(name, out);
}

void AnimSkeleton::ComputeBonesOrder() {
    const u32 count = u32(m_bones.size());
    for (u32 i = 0; i < count; ++i)
        m_bones[i].m_index = i32(i);
    m_order.clear();
    Vector<u8, MemoryId::mId_Animation> visited(count, 0);
    for (u32 i = 0; i < count; ++i) {
        if (visited[i])
            continue;
        visited[i] = 1;
        const u32 g = m_order.size();
        m_order.push_back(&m_bones[i]);
        // Each new ancestor goes before what this run appended; the climb
        // stops at a visited bone, so a cycle ends.
        for (AnimBone* parent = m_bones[i].m_parent; parent && !visited[u32(parent->m_index)];
             parent = parent->m_parent) {
            visited[u32(parent->m_index)] = 1;
            m_order.insertAt(g, parent);
        }
    }
    const i32 root = getBoneIndex(StringID("root"));
    if (root >= 0)
        for (u32 i = 0; i < m_order.size(); ++i)
            if (m_order[i] == &m_bones[u32(root)]) {
                AnimBone* first = m_order[0];
                m_order[0] = m_order[i];
                m_order[i] = first;
                break;
            }
    for (u32 i = 0; i < m_order.size(); ++i)
        m_order[i]->m_orderPos = i32(i);
}

void AnimSkeleton::SetTPause(AnimBoneDynList& bones) const {
    for (u32 i = 0; i < bones.size() && i < m_restPose.size(); ++i)
        bones[i] = m_restPose[i];
}

void AnimSkeleton::ComputeBonesGlobalPos(AnimBoneDynList& bones) const {
    for (u32 k = 0; k < m_order.size(); ++k) {
        const AnimBone* bone = m_order[k];
        if (u32(bone->m_index) >= bones.size())
            continue;
        AnimBoneDyn& d = bones[u32(bone->m_index)];
        const AnimBone* parent = bone->m_parent;
        if (parent && u32(parent->m_index) < bones.size()) {
            const AnimBoneDyn& p = bones[u32(parent->m_index)];
            const Vec2d v((d.m_posLocal.x + p.m_length) * p.m_scale.x, d.m_posLocal.y * p.m_scale.y);
            const f32 c = p.m_cosSin.x, s = p.m_cosSin.y;
            d.m_pos = p.m_pos + Vec2d(v.x * c + v.y * s, v.y * c - v.x * s);
            d.m_angle = p.m_angle + d.m_angleLocal;
        } else {
            d.m_pos = d.m_posLocal;
            d.m_angle = d.m_angleLocal;
        }
        d.m_cosSin = Vec2d(f32_Cos(d.m_angle), f32_Sin(d.m_angle));
    }
}

void AnimSkeleton::ComputeBonesEnd(AnimBoneDynList& bones, i32 flipY) const {
    for (u32 i = 0; i < bones.size(); ++i) {
        AnimBoneDyn& d = bones[i];
        const f32 l = d.m_length * d.m_scale.x;
        d.m_posEnd = d.m_pos + Vec2d(l * d.m_cosSin.x, -l * d.m_cosSin.y);
        if (flipY) {
            d.m_pos.y = 1.f - d.m_pos.y;
            d.m_posEnd.y = 1.f - d.m_posEnd.y;
        }
    }
}

} // namespace ZOK
