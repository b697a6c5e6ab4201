#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"

namespace {

using namespace ZOK;
using namespace restest;

class ResourceGroupCycleTest : public ResourceFixture {
protected:
    ResourceGroup* newGroup() {
        const ResourceID id = m_manager->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
        return static_cast<ResourceGroup*>(id.getResource());
    }
    // A group holding one texture of its own.
    ResourceGroup* groupWithTexture(const std::string& path) {
        ResourceGroup* group = newGroup();
        m_files.m_files.insert(path);
        m_textures.push_back(group->addResource(Resource::ResourceType_Texture, Path(path.c_str())));
        return group;
    }

    std::vector<ResourceID> m_textures;
};

// The group edges of a case: from -> to means `to` is a member of `from`.
typedef std::vector<std::pair<int, int>> Edges;

struct CycleCase {
    const char* what;
    int groups;
    Edges accepted;
    std::pair<int, int> refused;
};

TEST_F(ResourceGroupCycleTest, AddThatWouldCloseACycleIsRefusedAndTheWalksStillWork) {
    const CycleCase cases[] = {
        {"a group in itself", 1, {}, {0, 0}},
        {"two groups in each other", 2, {{0, 1}}, {1, 0}},
        {"three groups in a ring", 3, {{0, 1}, {1, 2}}, {2, 0}},
        {"a chain whose tail takes a middle group", 4, {{0, 1}, {1, 2}, {2, 3}}, {3, 1}},
    };
    launch();
    int n = 0;
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResourceGroup*> g;
        m_textures.clear();
        for (int i = 0; i < c.groups; ++i)
            g.push_back(groupWithTexture("c" + std::to_string(n) + "/t" + std::to_string(i) + ".png"));
        ++n;
        for (const auto& e : c.accepted)
            ASSERT_TRUE(g[e.first]->addResource(g[e.second], 1, 1));
        m_manager->synchronize(); // the members' logical users

        ResourceGroup* from = g[c.refused.first];
        ResourceGroup* to = g[c.refused.second];
        const u32 membersBefore = from->getResources().size();
        const i32 usersBefore = to->getLogicalUserCount();
        const bool subBefore = to->isSubResource();
        EXPECT_FALSE(from->addResource(to, 1, 0));
        EXPECT_FALSE(from->addResource(to, 1, 1));
        EXPECT_EQ(from->getResources().size(), membersBefore);
        EXPECT_EQ(to->getLogicalUserCount(), usersBefore);
        EXPECT_EQ(to->isSubResource(), subBefore);

        // The same add through the manager's queue gives back the user that
        // came with it.
        m_manager->queryAddUserToResourceLogicalData(to->getID());
        m_manager->queryAddResourceToGroup(from->getID(), to->getID());
        m_manager->synchronize();
        m_manager->synchronize();
        EXPECT_EQ(from->getResources().size(), membersBefore);
        EXPECT_EQ(to->getLogicalUserCount(), usersBefore);

        // Every recursive walk over the groups ends.
        ResourceGroup* root = g[0];
        root->setStatic(1);
        for (const ResourceID& t : m_textures)
            EXPECT_TRUE(t.getResource()->isStatic());
        root->setStatic(0);
        EXPECT_TRUE(root->usesResource(m_textures.back(), 1));
        EXPECT_FALSE(root->usesResource(ResourceID(), 1));
        root->addPhysicalUserFromMainThread();
        loadFrames();
        root->updatePhysicallyLoaded();
        EXPECT_TRUE(root->isPhysicallyLoaded());
        root->removePhysicalDataUser();
        m_manager->synchronize();
    }
}

TEST_F(ResourceGroupCycleTest, DiamondIsAcceptedAndSharesItsBottomGroup) {
    launch();
    // a -> b, a -> c, b -> d, c -> d
    ResourceGroup* a = groupWithTexture("d/a.png");
    ResourceGroup* b = groupWithTexture("d/b.png");
    ResourceGroup* c = groupWithTexture("d/c.png");
    ResourceGroup* d = groupWithTexture("d/d.png");
    const ResourceID bottom = m_textures.back();
    ASSERT_TRUE(a->addResource(b, 1, 1));
    ASSERT_TRUE(a->addResource(c, 1, 1));
    ASSERT_TRUE(b->addResource(d, 1, 1));
    ASSERT_TRUE(c->addResource(d, 1, 1));
    m_manager->synchronize();
    EXPECT_EQ(d->getLogicalUserCount(), 3); // its creator, b and c

    // Closing the diamond from its bottom is still a cycle.
    EXPECT_FALSE(d->addResource(a, 1, 1));
    EXPECT_FALSE(d->addResource(b, 1, 1));

    a->setStatic(1);
    EXPECT_TRUE(d->isStatic());
    EXPECT_TRUE(bottom.getResource()->isStatic());
    a->setStatic(0);
    EXPECT_FALSE(bottom.getResource()->isStatic());

    EXPECT_TRUE(a->usesResource(bottom, 1));
    EXPECT_FALSE(a->usesResource(bottom, 0));

    // Loading the top loads the shared group once, with one physical user
    // per group that holds it.
    a->addPhysicalUserFromMainThread();
    EXPECT_EQ(d->getPhysicalUserCount(), 2);
    EXPECT_EQ(bottom.getResource()->getPhysicalUserCount(), 1);
    loadFrames();
    a->updatePhysicallyLoaded();
    EXPECT_TRUE(a->isPhysicallyLoaded());
    EXPECT_TRUE(d->isPhysicallyLoaded());

    // A recursive removal reaches the bottom group through either side.
    EXPECT_TRUE(a->removeResource(bottom, 1));
    EXPECT_FALSE(d->usesResource(bottom, 0));
    EXPECT_FALSE(a->usesResource(bottom, 1));
    a->removePhysicalDataUser();
    m_manager->synchronize();
}

} // namespace
