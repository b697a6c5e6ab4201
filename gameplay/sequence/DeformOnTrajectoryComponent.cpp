/*
 * Each update records the actor's position in a trail, then turns a list of bones so that the
 * chain lies along it. The bone lengths set how much trail is kept, so they are measured first:
 * when resources become ready or, failing that, in an update that finds the animation loaded.
 * Placing the bones writes local angles and has the animation recompute its pose from them. A
 * chain whose lengths add up to zero counts as unmeasured and is not posed.
 */
#include "gameplay/sequence/DeformOnTrajectoryComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/sequence/TrajectorySegment.h"

namespace ZOK {

const DeformOnTrajectoryComponent_Template* DeformOnTrajectoryComponent::getDeformTemplate() const {
    return DynamicCast<DeformOnTrajectoryComponent_Template>(m_template);
}

void DeformOnTrajectoryComponent::onActorLoaded(Pickable::HotReloadType) {
    m_anim = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
}

void DeformOnTrajectoryComponent::onResourceReady() {
    // The trail is as long as the tail: made again once the bones are
    // measured, whether the actor became active before or after.
    if (m_anim) {
        initBones();
        if (bonesMeasured())
            initTrajectory();
    }
}

// May run before the bones are measured; the trail then has length 0 and is replaced once a
// measurement succeeds.
void DeformOnTrajectoryComponent::onBecomeActive() { initTrajectory(); }

void DeformOnTrajectoryComponent::initBones() {
    const DeformOnTrajectoryComponent_Template* tpl = getDeformTemplate();
    m_bones.clear();
    if (!tpl || !m_anim)
        return;
    // The lengths come from the skeleton's rest pose, scaled as the actor
    // is: the same whichever frame the animation finished loading on (a pose
    // measured before its first evaluation would give bones of no length).
    const AnimSkeleton* skeleton = m_anim->getSkeleton();
    const f32 actorScale = m_actor ? m_actor->getScale().x : 1.f;
    m_bones.resize(tpl->m_boneNames.size());
    for (u32 i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        bone.m_index = m_anim->getBoneIndex(tpl->m_boneNames[i]);
        // The sign is tested before the cast, as -1 would become a huge unsigned index. An unknown
        // bone keeps its entry with length 0, so m_bones stays parallel to the template's names.
        const bool known = skeleton && bone.m_index >= 0 && u32(bone.m_index) < skeleton->getRestPoseCount();
        const AnimBoneDyn* rest = known ? &skeleton->getRestBone(u32(bone.m_index)) : nullptr;
        // A mirrored scale must not give a negative length: 2 long, bone scale -1 and actor scale
        // 0.5 make 1.
        bone.m_length = rest ? std::fabs(rest->m_length * rest->m_scale.x * actorScale) : 0.f;
    }
}

bool DeformOnTrajectoryComponent::bonesMeasured() const {
    f32 total = 0.f;
    for (const Bone& bone : m_bones)
        total += bone.m_length;
    return !m_bones.empty() && total > 0.f;
}

void DeformOnTrajectoryComponent::initTrajectory() {
    if (!m_actor)
        return;
    f32 total = 0.f;
    for (const Bone& bone : m_bones)
        total += bone.m_length;
    const f32 a = m_actor->getAngle();
    const Vec2d dir(-std::sin(a), std::cos(a)); // up, turned with the actor
    m_trajectory.init(total, DeformOnTrajectoryComponent_Template::Step, m_actor->get2DPos(), dir);
    m_trajectoryReady = 1;
}

void DeformOnTrajectoryComponent::Update(f32) {
    if (!m_actor || !m_anim)
        return;
    if (!bonesMeasured() && m_anim->isLoaded()) {
        initBones();
        if (bonesMeasured())
            initTrajectory();
    }
    if (!m_trajectoryReady)
        initTrajectory();
    // The current position goes in before the bones read the trail, or the chain would follow the
    // path of the update before.
    m_trajectory.update(m_actor->get2DPos());
    placeBonesOnTrajectory();
}

void DeformOnTrajectoryComponent::placeBonesOnTrajectory() {
    if (!m_actor || !m_anim || !m_anim->isLoaded() || !bonesMeasured())
        return;
    const Vec2d origin = m_actor->get2DPos();
    // Turning by minus the angle takes world offsets into the actor's frame: at a quarter turn,
    // (0, 1) becomes (1, 0), then (-1, 0) if flipped. Scale is left in, because the bone lengths
    // carry it too.
    const f32 c = std::cos(-m_actor->getAngle()), s = std::sin(-m_actor->getAngle());
    const bool flipped = m_actor->isFlipped() != 0;
    auto local = [&](const Vec2d& w) {
        const Vec2d d = w - origin;
        Vec2d r(c * d.x - s * d.y, s * d.x + c * d.y);
        if (flipped)
            r.x = -r.x;
        return r;
    };
    f32 dist = 0.f, previous = 0.f;
    Vec2d end;
    bool first = true;
    bool changed = false;
    for (const Bone& bone : m_bones) {
        // A bone the animation lacks is left out of the chain.
        AnimBoneDyn* pose = bone.m_index >= 0 ? m_anim->getBone(u32(bone.m_index)) : nullptr;
        if (!pose)
            continue;
        // Distances add up along the chain: bones 2 and 1 long aim at the trail 2 and 3 behind the
        // head.
        dist += bone.m_length;
        const Vec2d target = local(m_trajectory.getPos(dist));
        const Vec2d u = trajectory::unit2D(target - end);
        const f32 a = trajectory::angleOf(u);
        // Angles are relative to the previous bone, so directions 0.5 and 0.8 are written as 0.5
        // and 0.3. This relies on the names being listed parent before child.
        pose->m_angleLocal = a - previous;
        if (!first)
            pose->m_posLocal = Vec2d();
        first = false;
        previous = a;
        // Advances by the bone's own length, not to the target, so the next bone aims from where
        // this one really ends on a curved trail.
        end = end + u * bone.m_length;
        changed = true;
    }
    if (changed)
        recomputePose();
}

// Relies on the caller having checked m_anim.
void DeformOnTrajectoryComponent::recomputePose() {
    AnimInfo* info = m_anim->getAnimInfo();
    const AnimSkeleton* skeleton = info ? info->getSkeleton() : nullptr;
    if (!skeleton)
        return;
    skeleton->ComputeBonesGlobalPos(info->m_currentFrame.m_bones, info->m_minimal);
    info->ComputeBonesFromLocalToWorld(0);
    info->ComputePolylinePoints();
    m_anim->updatePatches();
}

// --- template ------------------------------------------------------------------------

void DeformOnTrajectoryComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boneNames, flags);
}

ActorComponent* DeformOnTrajectoryComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DeformOnTrajectoryComponent();
}

} // namespace ZOK
