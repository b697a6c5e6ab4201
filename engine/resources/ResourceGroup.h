#pragma once
// A resource that gathers other resources so that they load and unload
// together. It has no file; it holds one logical user on each member (given
// when the member was added) and, while it is physically used, one physical
// user on each member. A member may be another group; a member's own
// sub-groups are reached through the member's getGroup().
#include "core/container/Vector.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class ResourceGroup : public Resource {
public:
    ResourceGroup();
    // clearAll(0).
    ~ResourceGroup() override;

    ResourceType getType() const override { return ResourceType_ResourceGroup; }
    ResourceGroup* getGroup() const override { return const_cast<ResourceGroup*>(this); }
    bool isPhysicalExist() override { return true; }
    bool isPhysicallyLoaded() const override { return m_loaded != 0; }
    bool allowsDeferredRelease() const override { return false; }
    void setStatic(int b) override;
    // Reached when the group's physical count goes 0 -> 1: one physical user
    // on every member, at once.
    void load() override;
    // Queues the removal of the members' physical users.
    void unload() override;

    // Takes r as a member (see the .cpp); false when onlyOnce is set and r is
    // already a member, and false with no change when r would close a cycle
    // (r is this group, or r's group holds this group at any depth): the
    // recursive walks over sub-groups rely on there being none.
    bool addResource(Resource* r, int addLogicalUser, int onlyOnce);
    // The member of that type and path, created (or counted once more) by the
    // manager when the group does not hold it yet; invalid when refused.
    ResourceID addResource(ResourceType type, const Path& path);
    // Removes the first member equal to id (queued user removals); with
    // recursive set also from the members' sub-groups. Whether anything was
    // removed.
    bool removeResource(const ResourceID& id, int recursive);
    bool usesResource(const ResourceID& id, int recursive) const;
    // Drops every member (and with recursive set first the members' own
    // sub-groups' members).
    void clearAll(int recursive);
    // Sets the loaded flag when every member is physically loaded.
    void updatePhysicallyLoaded();
    void addPhysicalUserFromMainThread() { addPhysicalDataUser(); }
    // Drops r from the members without any change of users (the manager's
    // shutdown, which destroys members the group still names).
    void forgetResource(const Resource* r) override;

    const Vector<ResourceID>& getResources() const { return m_resources; }
    i32 isPhysicallyUsed() const { return m_physicallyUsed; }
    i32 getLoadedFlag() const { return m_loaded; }

private:
    // r is this group, or its group reaches this group through members.
    bool closesCycle(const Resource* r) const;

    Vector<ResourceID> m_resources;
    i32 m_physicallyUsed;
    i32 m_loaded;
};

} // namespace ZOK
