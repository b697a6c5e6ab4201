// The game interface hands out every game material as the game's class, one
// template per path whether it was prefetched or fully loaded first.
#include <gtest/gtest.h>

#include "engine/boot/GameInterface.h"
#include "engine/world/World.h"
#include "game/Bor_GameInterface.h"
#include "game/Bor_GameMaterial_Template.h"
#include "support/GameMaterialDatabase.h"
#include "tests/game/GameInterfaceTestSupport.h"

namespace {

using namespace ZOK;

// Puts one game material in a database and asks for it by path, in one test through the
// interface's prefetch and allocate calls, in the other through World. Both tests compare template
// pointers, which shows one shared object and not two equal copies. The values SetUp gives the
// record are read back from the game's class to show that its own fields were loaded.
class Bor_GameInterfaceMaterialTest : public testsupport::GameMaterialDatabase<Bor_GameInterface> {
protected:
    void SetUp() override {
        GameMaterialDatabase::SetUp();
        Bor_GameMaterial_Template drum;
        drum.m_drumParam = 2.5f;
        drum.m_hurtLevel = 1;
        putMaterial("materials/drum.gmt", drum);
    }
    void TearDown() override {
        GameMaterialDatabase::TearDown();
        // The interface's destructor leaves some managers, the cheat manager among them, to the
        // singletons record, so they are deleted separately, after the fixture's own teardown.
        gameinterfacetest::deleteRecordKept();
    }
    // The game manager stands on the event, file and system-message managers.
    unsigned startupManagers() const override {
        return testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Events |
               testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages;
    }
};

TEST_F(Bor_GameInterfaceMaterialTest, APrefetchThenALoadOfOnePathGiveOneGameMaterial) {
    const Path drum("materials/drum.gmt");
    PrefetchFactory::Params params;
    ASSERT_TRUE(GameInterface::PrefetchGmt(drum, params));
    const GameMaterial_Template* prefetched = m_game->allocateGameMaterial(drum, true);
    const GameMaterial_Template* loaded = m_game->allocateGameMaterial(drum, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(prefetched, loaded);
    EXPECT_EQ(m_game->allocateGameMaterial(drum, false), loaded);
    EXPECT_EQ(m_db->getTemplateCount(), 1u);
    // Three requests follow the prefetch, yet the file is read once.
    EXPECT_EQ(readsOf("materials/drum.gmt"), 1);
    // The class is asserted before the static_cast below, which checks nothing itself.
    ASSERT_TRUE(loaded->IsClassCRC(Bor_GameMaterial_Template::GetClassCRCStatic()));
    const Bor_GameMaterial_Template* game = static_cast<const Bor_GameMaterial_Template*>(loaded);
    EXPECT_EQ(game->getDrumParam(), 2.5f);
    EXPECT_EQ(game->getHurtLevel(), 1u);
}

TEST_F(Bor_GameInterfaceMaterialTest, TheWorldReachesTheGameClassThroughTheInterface) {
    const GameMaterial_Template* material = World::addGameMaterialFromFile(Path("materials/drum.gmt"), nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetObjectClassCRC(), Bor_GameMaterial_Template::GetClassCRCStatic());
    EXPECT_EQ(World::getGameMaterial(Path("materials/drum.gmt")), material);
    EXPECT_EQ(m_game->allocateGameMaterial(Path("materials/none.gmt"), false), nullptr);
}

} // namespace
