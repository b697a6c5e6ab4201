#pragma once
// One animation track (type 6). Its identity is Resource's. Loading a track
// may create the resources of its skeleton, patch banks and textures.
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimTrack;

class AnimTrackResource : public Resource {
public:
    explicit AnimTrackResource(const Path& path);
    ~AnimTrackResource() override;

    ResourceType getType() const override { return ResourceType_AnimTrack; }
    void flushPhysicalData() override;
    // The track reader is not built yet: the load fails.
    bool tryLoadFile() override;

    AnimTrack* getTrack() const { return m_track; }

private:
    AnimTrack* m_track;
};

} // namespace ZOK
