/*
 * Checks how a resource group passes its own state on to its members: logical and physical users,
 * the loaded state, the static flag and release. Groups are made through the fixture's manager and
 * filled with textures whose files are entered in a fake file list. Adding a physical user to a
 * group reaches its members at once, while the matching removals and the logical users go through
 * the manager's queues, so the tests call synchronize before checking those counts. Where one
 * queued step queues another, a second synchronize is needed.
 */
#include <gtest/gtest.h>

#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"

namespace {

using namespace ZOK;
using namespace restest;

const Resource::ResourceType TextureType = Resource::ResourceType_Texture;
const Resource::ResourceType GroupType = Resource::ResourceType_ResourceGroup;

class ResourceGroupTest : public ResourceFixture {
protected:
    // The cast relies on the manager making a ResourceGroup for GroupType. Groups are requested
    // with the empty path and are never shared, so two calls give two groups.
    ResourceGroup* newGroup() {
        const ResourceID id = m_manager->newResourceIDFromFile(GroupType, Path::EmptyPath);
        return static_cast<ResourceGroup*>(id.getResource());
    }
    ResourceID member(ResourceGroup* group, const char* path) {
        // The path is entered as Path spells it, not as the caller typed it, so "G/A.png" and
        // "g/a.png" name the same file in the list.
        m_files.m_files.insert(Path(path).getString8().cStr());
        return group->addResource(TextureType, Path(path));
    }
};

TEST_F(ResourceGroupTest, MembersLoadAndUnloadWithTheGroup) {
    launch();
    ResourceGroup* group = newGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getType(), GroupType);
    EXPECT_EQ(group->getGroup(), group);
    EXPECT_TRUE(group->isPhysicalExist());
    const ResourceID a = member(group, "g/a.png");
    const ResourceID b = member(group, "g/b.png");
    ASSERT_EQ(group->getResources().size(), 2u);
    EXPECT_TRUE(a.getResource()->isSubResource());
    EXPECT_EQ(a.getResource()->getLogicalUserCount(), 1); // the group's

    // A group with members is not loaded before they are.
    group->addPhysicalUserFromMainThread();
    EXPECT_EQ(group->isPhysicallyUsed(), 1);
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 1);
    // The group has a user but its members are still unread, so this update must leave it
    // unloaded. Nothing has run the loading thread's batch yet.
    group->updatePhysicallyLoaded();
    EXPECT_FALSE(group->isPhysicallyLoaded());

    loadFrames();
    group->updatePhysicallyLoaded();
    EXPECT_TRUE(group->isPhysicallyLoaded());
    EXPECT_EQ(m_world.loads().size(), 2u);

    // The group's last physical user queues one removal on every member.
    group->removePhysicalDataUser();
    EXPECT_EQ(group->isPhysicallyUsed(), 0);
    // Still 1, because the removal is only queued here, unlike the addition above, which took
    // effect inside the call.
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 1);
    m_manager->synchronize();
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 0);
    EXPECT_EQ(b.getResource()->getPhysicalUserCount(), 0);
    // At zero users the members join the release list and wait out their countdown there; their
    // data are not dropped in this frame.
    EXPECT_EQ(m_manager->getPhysicalReleaseList().size(), 2u);
}

TEST_F(ResourceGroupTest, EmptyGroupIsLoadedAtItsFirstUpdateAfterLoad) {
    ResourceGroup* group = newGroup();
    group->updatePhysicallyLoaded();
    // Having no members is not enough: a group without a physical user never settles as loaded, so
    // the same update succeeds once the user is added.
    EXPECT_FALSE(group->isPhysicallyLoaded()); // not physically used
    group->addPhysicalUserFromMainThread();
    group->updatePhysicallyLoaded();
    EXPECT_TRUE(group->isPhysicallyLoaded());
}

TEST_F(ResourceGroupTest, AddingAPathAlreadyInTheGroupAddsNoUser) {
    ResourceGroup* group = newGroup();
    const ResourceID a = member(group, "g/a.png");
    EXPECT_EQ(member(group, "G/A.png"), a);
    EXPECT_EQ(group->getResources().size(), 1u);
    // An empty addition queue shows that the repeated add took no logical user, which would
    // otherwise never be given back.
    EXPECT_EQ(m_manager->getAdditionQueueSize(), 0u);

    // The same resource added twice with onlyOnce: refused.
    EXPECT_FALSE(group->addResource(a.getResource(), 1, 1));
    EXPECT_EQ(group->getResources().size(), 1u);
    // Found in the manager but not a member: joins with one more user.
    const ResourceID outside = create("g/c.png");
    EXPECT_EQ(member(group, "g/c.png"), outside);
    m_manager->synchronize();
    // One user comes from create and one from the group.
    EXPECT_EQ(outside.getResource()->getLogicalUserCount(), 2);
}

TEST_F(ResourceGroupTest, MemberAddedToALoadedGroupGetsAPhysicalUser) {
    ResourceGroup* used = newGroup();
    ResourceGroup* idle = newGroup();
    used->addPhysicalUserFromMainThread();
    const ResourceID a = create("g/a.png");
    const ResourceID b = create("g/b.png");
    // Both adds are the same call; the difference in the counts below comes from the group's own
    // physical use at the moment of adding.
    EXPECT_TRUE(used->addResource(a.getResource(), 0, 0));
    EXPECT_TRUE(idle->addResource(b.getResource(), 0, 0));
    m_manager->synchronize();
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 1);
    EXPECT_EQ(b.getResource()->getPhysicalUserCount(), 0);
}

TEST_F(ResourceGroupTest, QueuedMembershipGivesBackTheUserOfADuplicate) {
    ResourceGroup* group = newGroup();
    const ResourceID a = create("g/a.png");
    // Two queued memberships, each with its logical user.
    for (int i = 0; i < 2; ++i) {
        // The user is queued along with the membership because the group takes that user over when
        // it accepts the member.
        m_manager->queryAddUserToResourceLogicalData(a);
        m_manager->queryAddResourceToGroup(group->getID(), a);
    }
    m_manager->synchronize(); // memberships, then the users
    m_manager->synchronize(); // the returned user
    EXPECT_EQ(group->getResources().size(), 1u);
    // Four queued operations end at 2: the creator's 1 plus two users makes 3, and the second
    // membership is refused and returns one.
    EXPECT_EQ(a.getResource()->getLogicalUserCount(), 2); // creator and group
}

TEST_F(ResourceGroupTest, RemoveTakesBackTheUsersAndRecursesIntoSubGroups) {
    ResourceGroup* outer = newGroup();
    ResourceGroup* inner = newGroup();
    EXPECT_TRUE(outer->addResource(inner, 0, 0));
    const ResourceID a = member(inner, "g/a.png");
    const ResourceID b = member(outer, "g/b.png");
    EXPECT_TRUE(outer->usesResource(a, 1));
    EXPECT_FALSE(outer->usesResource(a, 0));

    // a belongs to inner, so a removal that does not recurse finds nothing in outer and reports
    // false. The recursive one takes it out of inner, and repeating it fails because a is gone.
    EXPECT_FALSE(outer->removeResource(a, 0));
    EXPECT_TRUE(outer->removeResource(a, 1));
    EXPECT_FALSE(inner->usesResource(a, 0));
    EXPECT_FALSE(outer->removeResource(a, 1));
    m_manager->synchronize();
    // Its only user was the group: released and destroyed.
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
    EXPECT_TRUE(outer->usesResource(b, 0));
}

TEST_F(ResourceGroupTest, ReleasingTheGroupReleasesItsMembers) {
    ResourceGroup* group = newGroup();
    const ResourceID a = member(group, "g/a.png");
    const ResourceID b = member(group, "g/b.png");
    ASSERT_TRUE(a.isValid() && b.isValid());
    EXPECT_EQ(m_manager->getResourceCount(GroupType), 1u);

    // A group's release is never deferred; its members' logical users go
    // through the queue.
    m_manager->queryRemoveUserToResourceLogicalData(group->getID());
    m_manager->synchronize();
    EXPECT_EQ(m_manager->getResourceCount(GroupType), 0u);
    // The group's release queued its members' removals during the previous pass, so they take
    // effect in this one.
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 2);
    EXPECT_EQ(m_manager->getResourceCount(TextureType), 0u);
}

TEST_F(ResourceGroupTest, StaticGroupMakesItsMembersStatic) {
    ResourceGroup* group = newGroup();
    const ResourceID a = member(group, "g/a.png");
    group->setStatic(1);
    EXPECT_TRUE(group->isStatic());
    EXPECT_TRUE(a.getResource()->isStatic());
    // The flag is not a one-time pass over the members: one that joins a group already static
    // becomes static on joining.
    const ResourceID b = member(group, "g/b.png");
    EXPECT_TRUE(b.getResource()->isStatic());

    // A static member ignores removals.
    a.getResource()->addPhysicalDataUser();
    a.getResource()->removePhysicalDataUser();
    // The added user counts but its removal does not, so the count stays at 1 instead of returning
    // to 0.
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 1);
    group->setStatic(0);
    EXPECT_FALSE(a.getResource()->isStatic());
}

} // namespace
