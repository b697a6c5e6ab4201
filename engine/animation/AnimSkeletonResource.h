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
    // The skeleton reader is not built yet: the load fails.
    bool tryLoadFile() override;

    AnimSkeleton* getSkeleton() const { return m_skeleton; }

private:
    AnimSkeleton* m_skeleton;
};

} // namespace ZOK
