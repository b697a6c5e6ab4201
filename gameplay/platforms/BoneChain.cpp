#include "gameplay/platforms/BoneChain.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"

namespace ZOK {

namespace {

// A vector turned by an angle in the skeleton's frame (y pointing down).
Vec2d chainSkeletonTurn(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c + v.y * s, v.y * c - v.x * s);
}

// The same with the pose's own cosine and sine (the fast polynomials), so
// that a composed origin lands where the pose draws the bone.
Vec2d chainPoseTurn(const Vec2d& v, f32 angle) {
    Vec2d cs;
    Vec2d::CosSinOpt(&cs, angle);
    return Vec2d(v.x * cs.x + v.y * cs.y, v.y * cs.x - v.x * cs.y);
}

// A vector turned by an angle in the world's frame (y pointing up).
Vec2d chainWorldTurn(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vec2d chainUnit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v / std::sqrt(sq) : Vec2d();
}

} // namespace

u32 BoneChain::read(const AnimLightComponent* anim, const StringID& name, List& chain) {
    chain.clear();
    const AnimSkeleton* skeleton = anim ? anim->getSkeleton() : nullptr;
    if (!skeleton || !name.isValid())
        return NoBone;
    const i32 index = anim->getBoneIndex(name);
    if (index < 0 || u32(index) >= skeleton->getBoneCount())
        return NoBone;
    walk(skeleton, u32(index), chain);
    return u32(index);
}

void BoneChain::walk(const AnimSkeleton* skeleton, u32 index, List& chain) {
    chain.clear();
    const u32 boneCount = skeleton ? skeleton->getBoneCount() : 0u;
    if (index >= boneCount)
        return;
    // Parents up to the root; a parent cycle in the data ends at the bone
    // count.
    for (const AnimBone* bone = skeleton->getBoneAt(i32(index)); bone && chain.size() < boneCount;
         bone = bone->m_parent)
        chain.push_back(u32(bone->m_index));
}

void BoneChain::compose(const AnimLightComponent* anim, const List& chain, Vec2d& outPos, f32& outAngle) {
    outPos = Vec2d();
    outAngle = 0.f;
    const u32 count = chain.size();
    const AnimBoneDyn* root = (count && anim) ? anim->getBone(chain[count - 1]) : nullptr;
    if (!root)
        return;
    // As the pose computes a bone's origin, each child at its offset past
    // its parent's tip in the parent's scale and axes, taken from the root's
    // origin: the pose is drawn with the root bone at the actor (the frame
    // that lever() puts a world point in), so the root's own offset is not
    // part of the pivot.
    Vec2d pos;
    f32 angle = root->m_angleLocal;
    const AnimBoneDyn* parent = root;
    for (i32 j = i32(count) - 2; j >= 0; --j) {
        const AnimBoneDyn* bone = anim->getBone(chain[u32(j)]);
        if (!bone)
            break;
        const Vec2d offset((bone->m_posLocal.x + parent->m_length) * parent->m_scale.x,
                           bone->m_posLocal.y * parent->m_scale.y);
        pos += chainPoseTurn(offset, angle);
        angle += bone->m_angleLocal;
        parent = bone;
    }
    outPos = pos;
    outAngle = angle;
}

void BoneChain::turnBone(AnimLightComponent* anim, u32 index, f32 angle) {
    if (index == NoBone || !anim)
        return;
    if (AnimBoneDyn* bone = anim->getBone(index))
        bone->m_angleLocal += angle;
}

bool BoneChain::lever(const Actor& actor, const Vec2d& gravityDir, const Vec2d& point, const Vec2d& pivotPos,
                      f32 pivotAngle, Lever& out) {
    const f32 scaleX = actor.getScale().x;
    // A zero x scale leaves nothing to divide the point by.
    if (scaleX == 0.f || !std::isfinite(scaleX))
        return false;
    const f32 actorAngle = actor.getAngle();
    Vec2d r = chainWorldTurn(point - actor.get2DPos(), -actorAngle) / scaleX;
    r.y = -r.y;
    r = chainSkeletonTurn(r - pivotPos, -pivotAngle);
    if (r.x == 0.f && r.y == 0.f)
        return false;
    Vec2d d = chainWorldTurn(chainUnit(gravityDir), -actorAngle);
    d.y = -d.y;
    d = chainSkeletonTurn(d, -pivotAngle);
    const Vec2d rn = chainUnit(r);
    const f32 cosine = rn.dot(d);
    out.m_length = r.norm() * scaleX;
    out.m_side = (rn.x * d.y - rn.y * d.x > 0.f) ? -1.f : 1.f;
    out.m_angle = cosine > 1.f ? 0.f : (cosine < -1.f ? MTH_PI : std::acos(cosine));
    return true;
}

} // namespace ZOK
