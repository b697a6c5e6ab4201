#include <gtest/gtest.h>

#include "engine/boot/GameInterface.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/world/World.h"
#include "support/GameMaterialDatabase.h"

namespace {

using namespace ZOK;

class MaterialTestGameInterface : public GameInterface {
public:
    void registerObjects() override {}
    const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly) override {
        ++m_allocations;
        return GameInterface::allocateGameMaterial(path, prefetchOnly);
    }
    int m_allocations = 0;
};

// The template database over a fake disc, a resource manager and a game
// interface.
class WorldGameMaterialTest : public testsupport::GameMaterialDatabase<MaterialTestGameInterface> {
protected:
    void SetUp() override {
        GameMaterialDatabase::SetUp();
        GameMaterial_Template ice;
        ice.m_friction = 0.1f;
        putMaterial("materials/ice.gmt", ice);
    }
};

TEST_F(WorldGameMaterialTest, LookupsFindOnlyWhatTheDatabaseHolds) {
    const Path ice("materials/ice.gmt");
    // Not held yet: null, nothing registered, nothing read.
    EXPECT_EQ(World::getGameMaterial(ice), nullptr);
    EXPECT_EQ(World::getGameMaterial(ice.getStringID()), nullptr);
    EXPECT_FALSE(m_db->hasTemplate(ice)) << "the lookups never load";
    EXPECT_EQ(readsOf("materials/ice.gmt"), 0);
    World::getMaterialClients().freeUsedTemplates();

    // The game interface loads it; then both lookups find it.
    const GameMaterial_Template* material = World::addGameMaterialFromFile(ice, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(m_game->m_allocations, 1);
    EXPECT_EQ(material->getFriction(), 0.1f);
    EXPECT_TRUE(m_game->getMaterialClients().isUsedTemplate(ice.getStringID()));
    EXPECT_EQ(World::getGameMaterial(ice), material);
    EXPECT_EQ(World::getGameMaterial(ice.getStringID()), material);
    EXPECT_TRUE(m_db->isTemplateClient(ice.getStringID(), &World::getMaterialClients()));

    // A second add finds it without the game interface.
    EXPECT_EQ(World::addGameMaterialFromFile(ice, nullptr), material);
    EXPECT_EQ(m_game->m_allocations, 1);

    // A missing file gives null.
    EXPECT_EQ(World::addGameMaterialFromFile(Path("materials/none.gmt"), nullptr), nullptr);
}

TEST_F(WorldGameMaterialTest, AnAnswerByIdFollowsTheDatabaseAsTemplatesComeAndGo) {
    // The look-up by id keeps its last answers while the database is
    // unchanged: each change must be seen at the next ask.
    const Path ice("materials/ice.gmt");
    const StringID id = ice.getStringID();
    EXPECT_EQ(World::getGameMaterial(id), nullptr);
    EXPECT_EQ(World::getGameMaterial(id), nullptr) << "asked twice, still not held";
    const GameMaterial_Template* material = World::addGameMaterialFromFile(ice, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(World::getGameMaterial(id), material) << "entered after a null answer";
    EXPECT_EQ(World::getGameMaterial(id), material);
    m_db->unloadTemplate(id);
    EXPECT_EQ(World::getGameMaterial(id), nullptr) << "destroyed: never the old template";
    const GameMaterial_Template* again = World::addGameMaterialFromFile(ice, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(World::getGameMaterial(id), again);
    // The registration of the material clients is kept as before, answer
    // kept or not: freed, the next ask registers them again.
    World::getMaterialClients().freeUsedTemplates();
    EXPECT_EQ(World::getGameMaterial(id), again);
    EXPECT_TRUE(m_db->isTemplateClient(id, &World::getMaterialClients()));
}

TEST_F(WorldGameMaterialTest, AddingToAGroupMakesTheMaterialsGroupAMemberOnce) {
    const ResourceID groupId =
        m_resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    ResourceGroup* group = static_cast<ResourceGroup*>(groupId.getResource());
    const Path ice("materials/ice.gmt");
    const GameMaterial_Template* material = World::addGameMaterialFromFile(ice, group);
    ASSERT_NE(material, nullptr);
    ASSERT_TRUE(material->getResourceGroup().isValid()) << "made when the material loaded";
    EXPECT_EQ(World::addGameMaterialFromFile(ice, group), material);
    ASSERT_EQ(group->getResources().size(), 1u);
    EXPECT_EQ(group->getResources()[0], material->getResourceGroup());
    m_resources->removeUserToResourceLogicalData(groupId);
}

TEST_F(WorldGameMaterialTest, ThePrefetchOfMaterialsReadsThemThroughTheGameInterface) {
    PrefetchFactory::Params params;
    EXPECT_TRUE(GameInterface::PrefetchGmt(Path("materials/ice.gmt"), params));
    EXPECT_EQ(m_game->m_allocations, 1);
    EXPECT_TRUE(m_db->hasTemplate(Path("materials/ice.gmt")));
    EXPECT_FALSE(GameInterface::PrefetchGmt(Path("materials/none.gmt"), params));
}

} // namespace
