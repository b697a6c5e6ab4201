/*
 * Gathers animation tracks into one resource group that sits inside a parent group, and finds them
 * again by name id. The parent has to be set before tracks are added, since addTrack does nothing
 * without a group. Each added track first brings its dependencies into the group and its box into
 * the shared box, then is itself mapped to its name.
 */
#include "engine/animation/TrackSet.h"

#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/math/MathConstants.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

TrackSet::TrackSet() : m_box(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE)) {}

TrackSet::~TrackSet() { destroy(); }

ResourceGroup* TrackSet::getResourceGroup() const {
    Resource* r = m_groupResource.getResource();
    return r && r->getType() == Resource::ResourceType_ResourceGroup ? static_cast<ResourceGroup*>(r) : nullptr;
}

// The constructor's box is inverted (minimum above maximum), so the first valid box replaces it
// and later ones enlarge it.
void TrackSet::mergeBox(const AABB& box) {
    if (!box.isValid())
        return;
    if (m_box.isValid())
        m_box.grow(box);
    else
        m_box = box;
}

void TrackSet::addTrack(const StringID& name, const String& pathText, const Path& depFile) {
    ResourceGroup* group = getResourceGroup();
    // A name refused for lack of a group is not recorded, so it can be added again once the group
    // exists.
    if (!group || m_tracks.find(name.getId()) >= 0)
        return;
    const Path path(pathText);
    if (!path.isEmpty()) {
        // Empty until an entry gives its box: a track without one adds nothing.
        AABB box(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE));
        // The folder's dependency file is consulted only when depFile yields nothing for this
        // track.
        if (!AnimDependenciesMapResource::fillGroupDependencies(group, pathText, depFile, &box)) {
            const FileServer* server = TemplateSingleton<FileServer>::instance();
            const Path folderFile =
                AnimationDependenciesMap::getDependenciesFile(pathText, server ? server->getPlatform() : String());
            AnimDependenciesMapResource::fillGroupDependencies(group, pathText, folderFile, &box);
        }
        mergeBox(box);
    }
    const ResourceID track = group->addResource(Resource::ResourceType_AnimTrack, path);
    m_tracks.add(name.getId(), track);
}

AnimTrack* TrackSet::getTrack(const StringID& name, int) const {
    ResourceID id;
    if (!m_tracks.find(name.getId(), id))
        return nullptr;
    Resource* r = id.getResource();
    if (!r || r->getType() != Resource::ResourceType_AnimTrack)
        return nullptr;
    return static_cast<AnimTrackResource*>(r)->getTrack();
}

void TrackSet::setParentResourceGroup(ResourceGroup* parent) {
    m_parentGroup = parent;
    if (m_groupResource.isValid() || !parent)
        return;
    m_groupResource = parent->addResource(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
}

void TrackSet::destroy() {
    // The parent is dereferenced here, also from the destructor, so it must still be alive; the id
    // is needed for the removal and is invalidated afterwards.
    if (m_groupResource.isValid() && m_parentGroup)
        m_parentGroup->removeResource(m_groupResource, 0);
    m_groupResource.invalidate();
    m_tracks.clear();
}

} // namespace ZOK
