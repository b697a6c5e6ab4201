#pragma once
// Shared by the platforms that turn a bone of their actor's skeleton (the
// rotating and axis platforms): the chain from a bone up to the skeleton's
// root, the position and angle that the chain's local values compose, and
// the lever of a world point about such a pivot.
//
// Bone data are untrusted: a missing or out-of-range bone gives an empty
// chain, and the walk up the parents stops at the bone count, so a parent
// cycle in bad data ends. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class AnimSkeleton;

class BoneChain {
public:
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    typedef SafeArray<u32, 8, MemoryId::mId_SafeArray> List; // the bone, its parent, ... the root

    // The lever of a point about a pivot.
    struct Lever {
        f32 m_length = 0.f; // the pivot-to-point distance in world units
        f32 m_side = 1.f;   // -1 when the point lies on the positive side across gravity
        f32 m_angle = 0.f;  // between the lever and the gravity direction, 0 to pi
    };

    // The index of the named bone and its chain to the root; NoBone and an
    // empty chain when the name is invalid or the skeleton lacks the bone.
    static u32 read(const AnimLightComponent* anim, const StringID& bone, List& chain);
    // The chain of the bone at that index; empty for an index outside the
    // skeleton.
    static void walk(const AnimSkeleton* skeleton, u32 bone, List& chain);
    // The pivot's position and angle in the skeleton's frame (y down, the
    // root bone's origin at 0): the chain's local positions (in each
    // parent's scale), lengths and angles composed from the root to the
    // first bone (whose own length is not added). Zero for an empty chain.
    static void compose(const AnimLightComponent* anim, const List& chain, Vec2d& pos, f32& angle);
    // The bone's local angle in the current pose grows by angle; nothing for
    // NoBone or a bone the pose lacks.
    static void turnBone(AnimLightComponent* anim, u32 bone, f32 angle);

    // The lever of a world point about the pivot (position and angle in the
    // skeleton's frame) of the actor's skeleton, against the gravity
    // direction there. False when the actor's x scale is 0 or not finite
    // (the point cannot be put in the skeleton's frame) or the point lies on
    // the pivot.
    static bool lever(const Actor& actor, const Vec2d& gravityDir, const Vec2d& point, const Vec2d& pivotPos,
                      f32 pivotAngle, Lever& out);
};

} // namespace ZOK
