#pragma once
// An animation skeleton (type 7).
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimSkeleton;

class AnimSkeletonResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(AnimSkeletonResource, Resource)

public:
    explicit AnimSkeletonResource(const Path& path);
    ~AnimSkeletonResource() override;

    ResourceType getType() const override { return ResourceType_AnimSkeleton; }
    void flushPhysicalData() override;
    // The load through the animation manager comes with the tracks; until
    // then it fails (AnimSkeleton::loadFile reads the file itself).
    bool tryLoadFile() override;

    AnimSkeleton* getSkeleton() const { return m_skeleton; }

private:
    AnimSkeleton* m_skeleton;
};

} // namespace ZOK
