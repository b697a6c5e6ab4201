#pragma once
// An animation skeleton (type 7), loaded through the animation manager.
#include "core/archive/ReadFailure.h"
#include "core/string/String8.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimSkeleton;

class AnimSkeletonResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(AnimSkeletonResource, Resource)

public:
    explicit AnimSkeletonResource(const Path& path);
    ~AnimSkeletonResource() override;

    ResourceType getType() const override { return ResourceType_AnimSkeleton; }
    // Deletes the skeleton.
    void flushPhysicalData() override;
    // tryLoadFileByPlatform(the file server's platform).
    bool tryLoadFile() override;
    bool tryLoadFileByPlatform(const String& platform);

    AnimSkeleton* getSkeleton() const { return m_skeleton; }
    // Takes the skeleton (a previous one is deleted).
    void setSkeleton(AnimSkeleton* skeleton);

    i32 m_flag = 1; // forwarded to the loader
    // Why the last read failed ("too short at byte 8"); empty after a read.
    const char* getLoadFailureCause() const override { return m_loadFailureCause.cStr(); }
    // Keeps the cause of a failed read.
    void setLoadFailure(const ReadFailure& failure);

private:
    String8 m_loadFailureCause;
    AnimSkeleton* m_skeleton;
};

} // namespace ZOK
