#pragma once
// Tracks on a skeleton for the frame evaluation tests: each track is made by
// the track writer, read back and handed to a track resource, so that an
// AnimTrackExt plays it as a loaded resource.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackExt.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/resources/ResourceManager.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

namespace animframetest {

// A key whose channels are read in thousandths (ranges of 32.768).
inline ZOK::AnimTrackBonePAS milliKey(u16 frame, i16 angle, i16 x, i16 y, i16 sx = 1000, i16 sy = 1000) {
    ZOK::AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_angle = angle;
    k.m_posX = x;
    k.m_posY = y;
    k.m_scaleX = sx;
    k.m_scaleY = sy;
    return k;
}

// The builder's track written, read back and played on skeleton, handed to
// a new track resource of resources at path (its logical user is the
// caller's to give back).
inline ZOK::ResourceID loadTrack(ZOK::ResourceManager& resources, ZOK::tools::TrackBuilder& b,
                                 ZOK::AnimSkeleton* skeleton, const char* path) {
    const auto bytes = b.write();
    ZOK::AnimTrack* track = new ZOK::AnimTrack();
    EXPECT_TRUE(testsupport::readAnimationFile(*track, bytes.data(), bytes.size(), true)) << path;
    track->m_ownSkeleton = skeleton;
    const ZOK::ResourceID id = resources.newResourceIDFromFile(ZOK::Resource::ResourceType_AnimTrack, ZOK::Path(path));
    static_cast<ZOK::AnimTrackResource*>(id.getResource())->setTrack(track);
    return id;
}

class TrackRig {
public:
    TrackRig() { m_resources.setImmediateFlushMode(1); }
    ~TrackRig() {
        // The dependency maps' global group, made by any lookup, goes with
        // this resource manager.
        ZOK::AnimDependenciesMapResource::terminate();
        for (const ZOK::ResourceID& id : m_ids)
            m_resources.removeUserToResourceLogicalData(id);
    }

    // A builder with thousandth ranges.
    static void milli(ZOK::tools::TrackBuilder& b) { b.ranges(32.768f, 32.768f, 32.768f); }

    // The builder's track written, read back, played on skeleton and
    // loaded under path (a path used before gets a number appended); the
    // extension that plays it.
    ZOK::AnimTrackExt& add(ZOK::tools::TrackBuilder& b, ZOK::AnimSkeleton* skeleton, const char* path) {
        std::string unique = path;
        for (const std::string& used : m_paths)
            if (used == unique)
                unique = std::string(path) + "." + std::to_string(m_paths.size());
        m_paths.push_back(unique);
        const ZOK::ResourceID id = loadTrack(m_resources, b, skeleton, unique.c_str());
        m_ids.push_back(id);
        m_exts.emplace_back(new ZOK::AnimTrackExt());
        m_exts.back()->m_trackResource = id;
        return *m_exts.back();
    }

    ZOK::AnimManager m_animations;
    ZOK::ResourceManager m_resources;

private:
    std::vector<ZOK::ResourceID> m_ids;
    std::vector<std::string> m_paths;
    std::vector<std::unique_ptr<ZOK::AnimTrackExt>> m_exts;
};

} // namespace animframetest
