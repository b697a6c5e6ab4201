#pragma once
// A named set of track resources: track name -> track resource, all kept in
// one group resource of the set's own inside a parent group (a component's
// or actor's), with each track's dependencies (skeleton, banks, textures)
// and the union of the tracks' boxes from the dependency files.
#include "core/container/KeyArray.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimTrack;
class Path;
class ResourceGroup;
class String;

class TrackSet {
public:
    TrackSet();
    virtual ~TrackSet();
    TrackSet(const TrackSet&) = delete;
    TrackSet& operator=(const TrackSet&) = delete;

    // Nothing when the name is in the set or the set has no group yet;
    // otherwise the track's dependencies (from depFile, else from the
    // dependency file of the track's cooked folder) and the track itself go
    // into the set's group, and its box into the set's box.
    void addTrack(const StringID& name, const String& pathText, const Path& depFile);
    // The loaded track mapped to the name, or null.
    AnimTrack* getTrack(const StringID& name, int = 0) const;
    // Remembers the parent and gives the set its group inside it (once).
    void setParentResourceGroup(ResourceGroup* parent);
    // The set's group out of the parent; the map emptied.
    void destroy();

    ResourceGroup* getResourceGroup() const;
    const AABB& getTrackBox() const { return m_box; }
    u32 getTrackCount() const { return m_tracks.size(); }
    // Maps a name to a track resource (an existing name is remapped).
    void setTrackResource(const StringID& name, const ResourceID& track) { m_tracks.set(name.getId(), track); }
    // Takes box into the set's box (a first valid box unchanged).
    void mergeBox(const AABB& box);

    ZOK_ENGINE_ALLOCATION()

protected:
    KeyArray<ResourceID> m_tracks; // track name id -> track resource
    ResourceID m_groupResource;
    ResourceGroup* m_parentGroup = nullptr;
    AABB m_box; // constructed empty
};

} // namespace ZOK
