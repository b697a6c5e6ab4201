/*
 * Turns changes in user counts into loading and releasing. The first physical user leads to load
 * and the last one leaving leads to unload, while the last logical user leaving asks for the
 * object itself to be released. The work is handed to the resource manager as requests; without a
 * manager, unload flushes the data on the spot. A resource with sub-resources answers through its
 * group as well, so it counts as loaded only when both are.
 */
#include "engine/resources/Resource.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

const ResourceID ResourceID::Invalid;

// The pointer leads into the resource itself, so it is good only as long as that object lives.
const Path* ResourceID::getPath() const { return m_resource ? &m_resource->getPath() : nullptr; }

// The single logical user set here belongs to the creator, which is why a group adding a member by
// path does not count another.
Resource::Resource(const Path& path)
    : m_path(path), m_flags(0), m_id(), m_cookedFileFound(0), m_physicalUsers(0), m_logicalUsers(1),
      m_releaseCountdown(0), m_physicallyLoaded(0) {}

Resource::Resource(const String8& path)
    : m_path(path.cStr()), m_flags(0), m_id(), m_cookedFileFound(0), m_physicalUsers(0), m_logicalUsers(1),
      m_releaseCountdown(0), m_physicallyLoaded(0) {}

Resource::~Resource() { m_path.releaseEntry(); }

void Resource::reload() {
    clearFlag(Flag_LoadFailed);
    // The flush has to come first: load returns at once while the data still count as loaded.
    if (getPhysicalUserCount() > 0) {
        flushPhysical();
        load();
    }
}

bool Resource::isPhysicalExist() {
    ResourceFileAccessServices* access = ResourceManager::currentFileAccess();
    String source;
    m_path.getString(source);

    bool cookedFound = false;
    FileServer* server = TemplateSingleton<FileServer>::instance();
    if (server) {
        const String cooked = server->getCookedName(source, 1);
        if (access->isFileForcedPresent(source)) {
            cookedFound = true;
        } else if (access->fileExists(cooked)) {
            cookedFound = true;
            ResourceManager* manager = TemplateSingleton<ResourceManager>::instance();
            const bool skipTimestamp = !manager || manager->getSkipTimestamp() != 0;
            // A cooked file older or newer than its source is stale.
            if (!skipTimestamp && access->getLastTimeWriteAccess(cooked) != access->getLastTimeWriteAccess(source))
                cookedFound = false;
        }
    }
    // Only the cooked answer is recorded. With write times 5 for the cooked file and 7 for the
    // source, 0 is stored, and the result then depends on the source existing.
    m_cookedFileFound = cookedFound ? 1 : 0;
    return cookedFound || access->fileExists(source);
}

bool Resource::isPhysicallyLoaded() const {
    if (getPhysicallyLoadedFlag() == 0)
        return false;
    if (ResourceGroup* group = getGroup())
        return group->isPhysicallyLoaded();
    return true;
}

void Resource::setStatic(int b) {
    setFlag(Flag_Static, b != 0);
    ResourceGroup* group = getGroup();
    // A group answers itself from getGroup; without this test, the base call made by
    // ResourceGroup::setStatic would come back here without end.
    if (group && static_cast<Resource*>(group) != this)
        group->setStatic(b);
}

void Resource::setSubResource(int b) { setFlag(Flag_SubResource, b != 0); }

void Resource::load() {
    if (isPhysicallyLoaded())
        return;
    // A resource made outside the manager (a render target's texture) has none.
    if (ResourceManager* manager = TemplateSingleton<ResourceManager>::instance())
        manager->requestFileLoading(m_id);
}

void Resource::unload() {
    // The group's loaded flag is a stored answer, so it is brought up to date before
    // isPhysicallyLoaded reads it; a stale 0 would skip the release.
    if (ResourceGroup* group = getGroup())
        group->updatePhysicallyLoaded();
    if (isPhysicallyLoaded()) {
        // Without a manager (see load) the data is flushed here.
        if (ResourceManager* manager = TemplateSingleton<ResourceManager>::instance())
            manager->requestResourcePhysicalRelease(this);
        else
            flushPhysical();
    }
}

bool Resource::addPhysicalDataUser() {
    if (getPhysicalUserCount() == 0)
        load();
    setPhysicalUserCount(getPhysicalUserCount() + 1);
    return true;
}

void Resource::removePhysicalDataUser() {
    if (isStatic())
        return;
    const i32 count = getPhysicalUserCount();
    if (count == 0)
        return;
    // The new count is stored before unload runs. From 2 users the count drops to 1 and the data
    // stay; from 1 it drops to 0 and unload follows.
    setPhysicalUserCount(count - 1);
    if (count == 1)
        unload();
}

void Resource::removeLogicalDataUser(Resource* r) {
    if (!r || r->isStatic())
        return;
    i32 count = r->getLogicalUserCount();
    // A count already at 0 is not lowered further, but still goes on to the release request below.
    if (count > 0) {
        --count;
        r->setLogicalUserCount(count);
    }
    if (count != 0)
        return;
    if (r->isInLoadingBatch()) {
        // The loading thread may be reading it: the manager decides its
        // release once the batch is over.
        r->setFlag(Flag_ReleaseRequestedWhileLoading);
        ZOK_ASSERT_MSG(TemplateSingleton<ResourceManager>::instance(), "a loading batch is the resource manager's");
        if (ResourceManager* manager = TemplateSingleton<ResourceManager>::instance())
            manager->noteReleaseRequestedWhileLoading(r);
        return;
    }
    // No manager: see load.
    if (ResourceManager* manager = TemplateSingleton<ResourceManager>::instance())
        manager->requestResourceLogicalRelease(r);
}

void Resource::flushPhysical() {
    // The class frees its data while the loaded flag is still set; the flag drops afterwards.
    flushPhysicalData();
    endFlushPhysicalData();
}

} // namespace ZOK
