/*
 * Keeps a list of members and two flags about them: used, set by load and dropped by unload, and
 * loaded, a stored answer that updatePhysicallyLoaded works out once the members have settled.
 * Loading counts a physical user on the members directly, whereas unloading and removal go through
 * the resource manager's queries. Adding a member drops the loaded flag, so updatePhysicallyLoaded
 * must run again before the group reports itself loaded.
 */
#include "engine/resources/ResourceGroup.h"

#include "core/TemplateSingleton.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

ResourceManager* manager() { return TemplateSingleton<ResourceManager>::instance(); }

// Whether `target` is `group` or is reached from it through members'
// groups. Groups never form a cycle (addResource refuses the member that
// would close one), so the walk ends.
bool reaches(const ResourceGroup* group, const ResourceGroup* target) {
    if (group == target)
        return true;
    const Vector<ResourceID>& members = group->getResources();
    for (u32 i = 0; i < members.size(); ++i) {
        Resource* r = members[i].getResource();
        if (!r)
            continue;
        // Any member with a group of its own is followed, not just members that are groups. If A
        // holds B and B holds C, adding A to C walks from A through B to C and is refused.
        const ResourceGroup* sub = r->getGroup();
        if (sub && sub != group && reaches(sub, target))
            return true;
    }
    return false;
}

} // namespace

ResourceGroup::ResourceGroup() : Resource(Path::EmptyPath), m_physicallyUsed(0), m_loaded(0) {}

// Virtual calls made during destruction stop at this class, so the unload inside clearAll is
// ResourceGroup's even for a derived object.
ResourceGroup::~ResourceGroup() { clearAll(0); }

void ResourceGroup::setStatic(int b) {
    Resource::setStatic(b);
    for (u32 i = 0; i < m_resources.size(); ++i) {
        Resource* r = m_resources[i].getResource();
        if (!r)
            continue;
        ResourceGroup* group = r->getGroup();
        if (group && group != this)
            group->setStatic(b);
    }
    // A member that is itself a group is reached by both passes; setting the same bit twice
    // changes nothing.
    for (u32 i = 0; i < m_resources.size(); ++i) {
        Resource* r = m_resources[i].getResource();
        if (r && r != this)
            r->setStatic(b);
    }
}

bool ResourceGroup::addResource(Resource* r, int addLogicalUser, int onlyOnce) {
    if (!r || closesCycle(r))
        return false;
    if (isStatic())
        r->setStatic(1);
    r->setSubResource(1);
    // Dropped before the duplicate check, so a call refused for a duplicate also leaves the group
    // to be settled again.
    m_loaded = 0;

    const ResourceID id = r->getID();
    // Without onlyOnce the same id may be listed several times, and removeResource then takes out
    // one entry per call.
    if (onlyOnce) {
        for (u32 i = 0; i < m_resources.size(); ++i)
            if (m_resources[i] == id)
                return false;
    }
    m_resources.push_back(id);

    ResourceManager* m = manager();
    if (addLogicalUser && m)
        m->queryAddUserToResourceLogicalData(r);
    // A member added to a loaded group is loaded too.
    if (m_physicallyUsed && m)
        m->queryAddUserToResourcePhysicalData(r);
    return true;
}

bool ResourceGroup::closesCycle(const Resource* r) const {
    const ResourceGroup* sub = r->getGroup();
    return r == this || (sub && reaches(sub, this));
}

ResourceID ResourceGroup::addResource(ResourceType type, const Path& path) {
    m_loaded = 0;
    ResourceManager* m = manager();
    if (!m)
        return ResourceID::Invalid;

    // Groups are all built with the empty path, so a path cannot tell one from another and they
    // skip this search. For other types, a member already held is returned with its user counts
    // unchanged.
    if (type != ResourceType_ResourceGroup) {
        ResourceID existing;
        if (m->getResourceIdFromFile(existing, StringID(path.getStringID()), type) && usesResource(existing, 0))
            return existing;
    }
    // The logical user that creation gives is the group's.
    const ResourceID id = m->newResourceIDFromFile(type, path);
    if (Resource* r = id.getResource()) {
        if (!addResource(r, 0, 0)) {
            // Refused (it would hold this group): the creation's user goes.
            m->queryRemoveUserToResourceLogicalData(id);
            return ResourceID::Invalid;
        }
    }
    return id;
}

bool ResourceGroup::removeResource(const ResourceID& id, int recursive) {
    bool removed = false;
    for (u32 i = 0; i < m_resources.size(); ++i) {
        if (m_resources[i] != id)
            continue;
        if (id.isValid()) {
            if (ResourceManager* m = manager()) {
                // The physical user goes first, while the group's logical user still stands. An
                // unused group holds no physical users on its members, so there is none to remove.
                if (m_physicallyUsed)
                    m->queryRemoveUserToResourcePhysicalData(id);
                m->queryRemoveUserToResourceLogicalData(id);
            }
        }
        // Only the first match goes: removing A from A, B, A leaves B, A.
        m_resources.erase(m_resources.begin() + i);
        removed = true;
        break;
    }
    if (recursive) {
        for (u32 i = 0; i < m_resources.size(); ++i) {
            Resource* r = m_resources[i].getResource();
            if (!r)
                continue;
            ResourceGroup* group = r->getGroup();
            if (group && group != this && group->removeResource(id, 1))
                removed = true;
        }
    }
    // The member just removed may have been the last one still loading, in which case the group
    // can settle now.
    if (!m_loaded)
        updatePhysicallyLoaded();
    return removed;
}

bool ResourceGroup::usesResource(const ResourceID& id, int recursive) const {
    for (u32 i = 0; i < m_resources.size(); ++i)
        if (m_resources[i] == id)
            return true;
    if (recursive) {
        for (u32 i = 0; i < m_resources.size(); ++i) {
            Resource* r = m_resources[i].getResource();
            if (!r)
                continue;
            ResourceGroup* group = r->getGroup();
            if (group && group != this && group->usesResource(id, 1))
                return true;
        }
    }
    return false;
}

void ResourceGroup::clearAll(int recursive) {
    if (recursive) {
        for (u32 i = 0; i < m_resources.size(); ++i) {
            Resource* r = m_resources[i].getResource();
            if (!r)
                continue;
            ResourceGroup* group = r->getGroup();
            if (group && group != this)
                group->clearAll(1);
        }
    }
    // Must run before the swap below: it walks m_resources to drop the physical users and would
    // find an empty list afterwards.
    unload();
    // Taken out of the members before the removals are asked for: in
    // immediate mode a removal may destroy a member at once.
    Vector<ResourceID> members;
    members.swap(m_resources);
    if (ResourceManager* m = manager())
        m->removeUserToResourceLogicalData(members);
    m_physicallyUsed = 0;
    m_loaded = 0;
}

void ResourceGroup::forgetResource(const Resource* r) {
    for (u32 i = 0; i < m_resources.size();) {
        // The index stays put after an erase because the next entry has moved into its place; two
        // equal entries in a row are thus both dropped.
        if (m_resources[i].getResource() == r)
            m_resources.erase(m_resources.begin() + i);
        else
            ++i;
    }
}

void ResourceGroup::load() {
    // Keeps a second load from counting another physical user on each member, which the single
    // removal in unload would not balance.
    if (m_physicallyUsed)
        return;
    m_loaded = 0;
    m_physicallyUsed = 1;
    for (u32 i = 0; i < m_resources.size(); ++i)
        if (Resource* r = m_resources[i].getResource())
            r->addPhysicalDataUser();
}

void ResourceGroup::unload() {
    m_loaded = 0;
    if (!m_physicallyUsed)
        return;
    if (ResourceManager* m = manager()) {
        for (u32 i = 0; i < m_resources.size(); ++i)
            if (Resource* r = m_resources[i].getResource())
                m->queryRemoveUserToResourcePhysicalData(r);
    }
    m_physicallyUsed = 0;
}

void ResourceGroup::updatePhysicallyLoaded() {
    // The loaded flag is only ever raised here. A used group with no members passes both loops and
    // is loaded at once.
    if (m_loaded || !m_physicallyUsed)
        return;
    // Sub-groups settle first, since the check below reads their stored flags.
    for (u32 i = 0; i < m_resources.size(); ++i) {
        Resource* r = m_resources[i].getResource();
        if (!r)
            continue;
        ResourceGroup* group = r->getGroup();
        if (group && group != this)
            group->updatePhysicallyLoaded();
    }
    // A member whose file failed is settled too: the group is loaded with
    // an error (its users do not wait for it for ever) and says so.
    bool failed = false;
    for (u32 i = 0; i < m_resources.size(); ++i) {
        Resource* r = m_resources[i].getResource();
        if (!r)
            continue;
        // With one member loaded, one failed and one pending, the pending one ends the call and
        // nothing is recorded. Once it loads, the group is marked both failed and loaded.
        if (r->isLoadFailed()) {
            failed = true;
            continue;
        }
        if (!r->isPhysicallyLoaded())
            return;
    }
    // Also clears a failure left from an earlier round when no member has failed this time.
    setFlag(Flag_LoadFailed, failed);
    m_loaded = 1;
}

} // namespace ZOK
