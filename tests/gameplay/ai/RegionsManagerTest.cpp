// The region registry: entries per depth range in first-seen order, removal
// by moving the last region into the gap, and the record's instance.
#include <gtest/gtest.h>

#include "engine/boot/Singletons.h"
#include "gameplay/ai/RegionsManager.h"

namespace regionsmanagertest {

using namespace ZOK;

TEST(RegionsManagerTest, RegionsAreKeptPerDepthRangeAndRemovedByMovingTheLastOne) {
    RegionsManager regions;
    EXPECT_EQ(RegionsManager::instance(), &regions);
    const StringID swim("Swim"), damp("Damp");
    regions.addRegion(ObjectRef(11), swim, DepthRange(2.4f));
    regions.addRegion(ObjectRef(12), damp, DepthRange(0.f));
    regions.addRegion(ObjectRef(13), swim, DepthRange(1.6f)); // the range of 2.4 too
    regions.addRegion(ObjectRef(14), swim, DepthRange(2.f));
    ASSERT_EQ(regions.getDepthRanges().size(), 2u);
    EXPECT_EQ(regions.getDepthRanges()[0].m_depthRange, DepthRange(2.f)) << "in the order ranges first appeared";
    const RegionsManager::RegionList* two = regions.getRegions(DepthRange(2.2f));
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->size(), 3u);
    EXPECT_EQ((*two)[0].m_object, ObjectRef(11));
    EXPECT_EQ((*two)[0].m_regionType, swim);
    EXPECT_EQ(regions.getRegions(DepthRange(7.f)), nullptr);

    // Removing the first of three puts the third in its place.
    regions.removeRegion(ObjectRef(11));
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].m_object, ObjectRef(14));
    EXPECT_EQ((*two)[1].m_object, ObjectRef(13));
    // Only the first match goes, searching the ranges in order; unknown
    // references change nothing.
    regions.addRegion(ObjectRef(12), swim, DepthRange(2.f));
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
    ASSERT_EQ(Singletons::m_this.m_regionsManager, nullptr);
    RegionsManager* made = RegionsManager::createSingleton();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Singletons::m_this.m_regionsManager, made);
    EXPECT_EQ(RegionsManager::instance(), made);
    EXPECT_EQ(RegionsManager::createSingleton(), made) << "made once";
    RegionsManager::destroySingleton();
    EXPECT_EQ(Singletons::m_this.m_regionsManager, nullptr);
    EXPECT_EQ(RegionsManager::instance(), nullptr);
}

} // namespace regionsmanagertest
