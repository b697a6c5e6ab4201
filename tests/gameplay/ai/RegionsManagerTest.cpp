// The region registry: entries per depth range in first-seen order, removal
// by moving the last region into the gap, the record's instance, and a
// frieze filing itself through the services gameplay installs.
#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/boot/Singletons.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "tests/engine/frieze/FriezeTestWorld.h"

namespace regionsmanagertest {

using namespace ZOK;

TEST(RegionsManagerTest, RegionsAreKeptPerDepthRangeAndRemovedByMovingTheLastOne) {
    RegionsManager regions;
    // A manager built as a plain local is what instance() returns, so this test works without the
    // singleton calls used further down.
    EXPECT_EQ(RegionsManager::instance(), &regions);
    const StringID swim("Swim"), damp("Damp");
    regions.addRegion(ObjectRef(11), swim, DepthRange(2.4f));
    regions.addRegion(ObjectRef(12), damp, DepthRange(0.f));
    // 2.4, 1.6 and 2.0 all compare as one range, so objects 11, 13 and 14 share a list while 12
    // sits alone in the range of 0. That gives two ranges for four calls.
    regions.addRegion(ObjectRef(13), swim, DepthRange(1.6f)); // the range of 2.4 too
    regions.addRegion(ObjectRef(14), swim, DepthRange(2.f));
    ASSERT_EQ(regions.getDepthRanges().size(), 2u);
    EXPECT_EQ(regions.getDepthRanges()[0].m_depthRange, DepthRange(2.f)) << "in the order ranges first appeared";
    // The pointer is kept and read again after later adds and removals. The adds that follow go
    // into a range that already exists, so the set of ranges does not grow while the pointer is in
    // use.
    const RegionsManager::RegionList* two = regions.getRegions(DepthRange(2.2f));
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->size(), 3u);
    EXPECT_EQ((*two)[0].m_object, ObjectRef(11));
    EXPECT_EQ((*two)[0].m_regionType, swim);
    EXPECT_EQ(regions.getRegions(DepthRange(7.f)), nullptr);

    // Removing the first of three puts the third in its place.
    regions.removeRegion(ObjectRef(11));
    // The list was 11, 13, 14. Object 14 moves into the slot of 11 and the end is cut off, leaving
    // 14, 13, so a removal does not keep registration order.
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].m_object, ObjectRef(14));
    EXPECT_EQ((*two)[1].m_object, ObjectRef(13));
    // Only the first match goes, searching the ranges in order; unknown
    // references change nothing.
    regions.addRegion(ObjectRef(12), swim, DepthRange(2.f));
    // Object 12 is now in two ranges. The range of 2 appeared first, so its entry goes and the
    // list falls from 3 back to 2, while the entry at depth 0 stays until the second call.
    regions.removeRegion(ObjectRef(12));
    EXPECT_EQ(two->size(), 2u);
    EXPECT_EQ(regions.getRegions(DepthRange(0.f))->size(), 1u);
    regions.removeRegion(ObjectRef(12));
    EXPECT_EQ(regions.getRegions(DepthRange(0.f))->size(), 0u);
    regions.removeRegion(ObjectRef(99));
    EXPECT_EQ(two->size(), 2u);
    // An emptied range stays as an empty list, not null.
    const RegionsManager::RegionList* zero = regions.getRegions(DepthRange(0.3f));
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->empty());
}

TEST(RegionsManagerTest, TheRecordHoldsOneInstance) {
    // The record has to be empty here, so a test that makes the singleton must also destroy it
    // before it ends.
    ASSERT_EQ(Singletons::m_this.m_regionsManager, nullptr);
    RegionsManager* made = RegionsManager::createSingleton();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Singletons::m_this.m_regionsManager, made);
    EXPECT_EQ(RegionsManager::instance(), made);
    EXPECT_EQ(RegionsManager::createSingleton(), made) << "made once";
    // Destroying clears both the record's pointer and what instance() answers, which lets a later
    // test start from null.
    RegionsManager::destroySingleton();
    EXPECT_EQ(Singletons::m_this.m_regionsManager, nullptr);
    EXPECT_EQ(RegionsManager::instance(), nullptr);
}

TEST(RegionsManagerTest, AFriezeWithARegionIdIsARegionOfItsDepthWhileActive) {
    const FriezeRenderer renderer; // the frieze builds its mesh through it
    IdServer ids;
    ObjectIdServer objectIds;
    objectIds.setTimeFunction(&getConsoleTime);
    ResourceManager* resources = new ResourceManager();
    // What the program's start-up installs and makes.
    GameplaySingletonsServices::install();
    // The manager must exist before the frieze becomes active, because activation is the moment
    // the frieze files itself.
    RegionsManager* regions = RegionsManager::createSingleton();
    ASSERT_NE(regions, nullptr);
    {
        // The config is filled by hand under this path instead of being read from a file, and it
        // is marked loaded last, once its fields are set.
        ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/water.fcg"));
        FriseConfig* config = static_cast<FriseConfig*>(id.getResource());
        config->m_textureConfigs.resize(1);
        config->m_textureConfigs[0].m_path = String("tex/water.tga");
        // All 17 entries point at index 0, the one texture config made above, so each index is in
        // range.
        config->m_textureConfigIndexByAngle.assign(17, 0);
        config->m_regionId = StringID("Swim");
        config->m_isLoaded = 1;

        Frise water;
        water.getPointsList().addPoint(Vec2d(0.f, 0.f));
        water.getPointsList().addPoint(Vec2d(4.f, 0.f));
        // The same path as above, so the frieze finds the config that was just filled in, with its
        // region id.
        water.setFriseConfig(Path("fcg/water.fcg"));
        // The third coordinate is the depth the region is filed under: 2.4, which falls in the
        // range of 2.
        water.setPos(Vec3d(10.f, 2.f, 2.4f));
        // Recomputing builds the frieze's data but registers nothing, as the null list below
        // shows. Registration waits for activation.
        water.forceRecomputeData();
        EXPECT_EQ(regions->getRegions(DepthRange(2.4f)), nullptr) << "not active yet";

        water.onBecomeActive();
        const RegionsManager::RegionList* list = regions->getRegions(DepthRange(2.4f));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].m_regionType, StringID("Swim"));
        // The entry refers to a polyline and not to the frieze itself, so code that wants the
        // frieze has to go through getOwnerFrise().
        const PolyLine* visual = DynamicCast<PolyLine>(ids.getObject((*list)[0].m_object));
        ASSERT_NE(visual, nullptr) << "the visual polyline is the region";
        EXPECT_EQ(visual->getOwnerFrise(), &water);
        EXPECT_EQ(regions->getRegions(DepthRange(0.f)), nullptr) << "only on its own depth";

        // Becoming inactive empties the list but leaves the range in place, so the pointer taken
        // above can still be read here and after the next activation.
        water.onBecomeInactive();
        EXPECT_TRUE(list->empty());
        water.onBecomeActive();
        EXPECT_EQ(list->size(), 1u) << "back while active again";
    }
    // The frieze was still active when its scope closed, so its destruction had to remove the
    // entry. The inner scope makes this happen while the manager and the resources are still
    // there.
    EXPECT_TRUE(regions->getRegions(DepthRange(2.4f))->empty()) << "destruction takes the region out";
    RegionsManager::destroySingleton();
    GameplaySingletonsServices::uninstall();
    // Operations still pending on resources are carried out before the manager that holds them is
    // deleted.
    resources->flushPendingOps();
    delete resources;
}

} // namespace regionsmanagertest
