#pragma once
// One animation track (type 6). Its identity is Resource's. Loading a track
// (through the animation manager) creates or finds the resources of its
// skeleton, and fillResources those of its patch banks and their textures.
// The bank lists only grow: a reload finds its banks at the indices it had.
#include "core/archive/ReadFailure.h"
#include "core/container/KeyArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/string/String8.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class AnimTrack;

class AnimTrackResource : public Resource {
public:
    explicit AnimTrackResource(const Path& path);
    ~AnimTrackResource() override;

    ResourceType getType() const override { return ResourceType_AnimTrack; }
    // Gives back the skeleton, texture and bank resources' users and
    // deletes the track.
    void flushPhysicalData() override;
    // True at once when loaded; otherwise the load through the animation
    // manager, then fillResources.
    bool tryLoadFile() override;
    // The texture and patch-bank resource of each bank path (path text
    // unchanged for the texture, extension ".pbk" for the bank), copied
    // into the track. A bank path without text gives none (an empty path is
    // no resource), at its index all the same.
    bool fillResources(ResourceGroup* group);
    void forgetResource(const Resource* r) override;

    AnimTrack* getTrack() const { return m_track; }
    // Takes the track (owned from here on); the animation manager's load.
    void setTrack(AnimTrack* track) { m_track = track; }

    i32 m_flag = 1; // forwarded to the loader
    // Why the last read failed ("too short at byte 8"); empty after a read.
    const char* getLoadFailureCause() const override { return m_loadFailureCause.cStr(); }
    // Keeps the cause of a failed read.
    void setLoadFailure(const ReadFailure& failure);
    StringID m_skeletonName;
    Vector<StringID, MemoryId::mId_Animation> m_bankPaths;
    KeyArray<i32> m_banks; // bank name id -> index into m_bankPaths
    Vector<ResourceID, MemoryId::mId_Animation> m_textures;
    Vector<ResourceID, MemoryId::mId_Animation> m_patchBanks;

private:
    String8 m_loadFailureCause;
    void releaseBankResources();

    AnimTrack* m_track;
};

} // namespace ZOK
