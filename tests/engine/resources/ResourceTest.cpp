/*
 * Checks the class identities, file presence, user counts and flag bits of resources. Some tests
 * reach resources through ids from a local ResourceManager, others work on a Texture on the stack.
 * FakeFiles stands in for the file system where the answer must be controlled, and it takes effect
 * through the manager it is handed to, so such a manager has to be alive while the texture is
 * queried. No test here launches the manager's loading thread; the concurrent one starts a
 * std::thread of its own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/id/StringID.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"

namespace {

using namespace ZOK;
using namespace restest;

// The literals pin the hash itself, while the StringID lines tie each class to the text of its
// name. Resource is checked both ways, so StringID("Resource") must come out as 0x3205E118 and a
// changed hash function cannot pass by altering both sides alike.
TEST(Resource, ClassIdentities) {
    EXPECT_EQ(Resource::GetClassCRCStatic(), 0x3205E118u);
    EXPECT_EQ(FriseConfig::GetClassCRCStatic(), 0xFEEFD98Du);
    EXPECT_EQ(Sound::GetClassCRCStatic(), 0x9B7EB41Fu);
    EXPECT_EQ(Resource::GetClassCRCStatic(), StringID("Resource").getId());
    EXPECT_EQ(Texture::GetClassCRCStatic(), StringID("Texture").getId());
    EXPECT_EQ(FontResource::GetClassCRCStatic(), StringID("FontResource").getId());
    EXPECT_EQ(AnimSkeletonResource::GetClassCRCStatic(), StringID("AnimSkeletonResource").getId());
    EXPECT_EQ(AnimPatchBankResource::GetClassCRCStatic(), StringID("AnimPatchBankResource").getId());
    EXPECT_EQ(AnimDependenciesMapResource::GetClassCRCStatic(), StringID("AnimDependenciesMapResource").getId());
}

// Every type the manager makes, with the class the engine's loader gives it
// and whether that class answers its own identity or Resource's.
TEST(Resource, TheEngineLoaderMakesTheClassOfEachType) {
    struct Row {
        Resource::ResourceType type;
        u32 crc;
    };
    // The AnimTrack and ResourceGroup rows expect Resource's own CRC, so the class CRC cannot tell
    // those two apart; getType() still does.
    const Row rows[] = {
        {Resource::ResourceType_Texture, Texture::GetClassCRCStatic()},
        {Resource::ResourceType_Sound, Sound::GetClassCRCStatic()},
        {Resource::ResourceType_FriseConfig, FriseConfig::GetClassCRCStatic()},
        {Resource::ResourceType_Font, FontResource::GetClassCRCStatic()},
        {Resource::ResourceType_AnimTrack, Resource::GetClassCRCStatic()},
        {Resource::ResourceType_AnimSkeleton, AnimSkeletonResource::GetClassCRCStatic()},
        {Resource::ResourceType_AnimPatchBank, AnimPatchBankResource::GetClassCRCStatic()},
        {Resource::ResourceType_ResourceGroup, Resource::GetClassCRCStatic()},
        {Resource::ResourceType_AnimDependenciesMap, AnimDependenciesMapResource::GetClassCRCStatic()},
        {Resource::ResourceType_MusicPart, MusicPart::GetClassCRCStatic()},
    };
    ResourceManager manager;
    for (const Row& row : rows) {
        // The path is the same for each row, yet each id must lead to a resource of the row's own
        // type with one logical user, so a path alone does not identify a resource.
        const ResourceID id = manager.newResourceIDFromFile(row.type, Path("some/file.ext"));
        Resource* r = id.getResource();
        ASSERT_NE(r, nullptr) << row.type;
        EXPECT_EQ(r->getType(), row.type);
        EXPECT_EQ(r->GetObjectClassCRC(), row.crc) << row.type;
        EXPECT_TRUE(r->IsClassCRC(Resource::GetClassCRCStatic()));
        EXPECT_EQ(r->getLogicalUserCount(), 1);
        EXPECT_EQ(r->getPhysicalUserCount(), 0);
        EXPECT_EQ(r->getFlags(), 0);
        if (row.type != Resource::ResourceType_ResourceGroup) {
            EXPECT_EQ(*id.getPath(), Path("some/file.ext"));
        }
    }
    // The config counts as existing although the test creates no such file and sets no fake
    // access. Asking for a font with its id gives null instead of a resource of the wrong type.
    const ResourceID config = manager.newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("a.fcg"));
    EXPECT_TRUE(config.getResource()->isPhysicalExist());
    EXPECT_FALSE(config.getResource()->allowsDeferredRelease());
    EXPECT_EQ(manager.getFont(config), nullptr);
    EXPECT_EQ(ResourceID::Invalid.getPath(), nullptr);
}

// Whether a file counts as present: the cooked file (fresh when the
// timestamps are skipped or agree) or else the source file.
TEST(Resource, PhysicalExistenceLooksAtTheCookedFileThenTheSource) {
    FileServer server;
    // The cooked name below follows from this call: the platform becomes the lower-case folder
    // under zok_cooked, and .ckd is appended to the whole source name, extension included.
    server.rebuildCookDepot(String("WII"));
    const std::string source = "dir/pic.png";
    const std::string cooked = "zok_cooked/wii/dir/pic.png.ckd";

    struct Row {
        bool cookedExists;
        bool sourceExists;
        bool forced;
        int skipTimestamp;
        u64 cookedTime;
        u64 sourceTime;
        bool exists;
        i32 cookedFound;
    };
    const Row rows[] = {
        {true, false, false, 1, 5, 7, true, 1},   // cooked found, times not compared
        {true, false, false, 0, 7, 7, true, 1},   // same times
        {true, true, false, 0, 5, 7, true, 0},    // stale cooked file, source present
        {true, false, false, 0, 5, 7, false, 0},  // stale and no source
        {false, true, false, 1, 0, 0, true, 0},   // only the source
        {false, false, false, 1, 0, 0, false, 0}, // nothing
        {false, false, true, 0, 5, 7, true, 1},   // forced present
    };
    // Declared outside the block because the manager keeps its address, so it has to outlive the
    // manager.
    FakeFiles files;
    {
        ResourceManager manager;
        manager.setFileAccess(&files);
        for (const Row& row : rows) {
            files.m_files.clear();
            files.m_forced.clear();
            if (row.cookedExists)
                files.m_files.insert(cooked);
            if (row.sourceExists)
                files.m_files.insert(source);
            if (row.forced)
                files.m_forced.insert(source);
            // Both times are set even when a file is absent, so time and presence vary
            // independently. In the third row 5 differs from 7 with the comparison on, so the
            // cooked file is passed over and the source makes the resource exist with cookedFound
            // 0. In the last row neither file is listed and the times differ, yet the forced name
            // gives true and 1.
            files.m_times = {{cooked, row.cookedTime}, {source, row.sourceTime}};
            manager.setSkipTimestamp(row.skipTimestamp);
            // A new texture for each row, made after the files and the switch are set, so no
            // answer can carry over from the row before.
            Texture texture(Path(source.c_str()));
            // The row index, which works only because row is a reference into the array.
            EXPECT_EQ(texture.isPhysicalExist(), row.exists) << &row - rows;
            EXPECT_EQ(texture.getCookedFileFound(), row.cookedFound) << &row - rows;
        }
    }
}

// The manager uses the access it was handed; without one, and for resources
// outside a manager, the default that forwards to the file manager.
TEST(Resource, FileAccessIsTheOneHandedToTheManagerOrTheDefault) {
    ResourceFileAccessServices* fallback = ResourceFileAccessServices::getDefault();
    ASSERT_NE(fallback, nullptr);
    // Holds only while no manager is alive, so it comes before the block that makes one.
    EXPECT_EQ(ResourceManager::currentFileAccess(), fallback);
    FakeFiles files;
    {
        ResourceManager manager;
        EXPECT_EQ(manager.getFileAccess(), fallback);
        manager.setFileAccess(&files);
        EXPECT_EQ(manager.getFileAccess(), &files);
        EXPECT_EQ(ResourceManager::currentFileAccess(), &files);
        // Null is not kept as the access; it brings the default back.
        manager.setFileAccess(nullptr);
        EXPECT_EQ(manager.getFileAccess(), fallback);
    }
    EXPECT_EQ(ResourceManager::currentFileAccess(), fallback);
}

// While the static flag is set, removals leave both the physical and the logical count at 1. Once
// it is cleared the physical count drops to 0, and one more removal keeps it at 0 instead of going
// negative. A null resource is accepted.
TEST(Resource, UserCountsWithoutAManager) {
    Texture texture(Path("a/b.png"));
    EXPECT_TRUE(texture.addPhysicalDataUser());
    EXPECT_EQ(texture.getPhysicalUserCount(), 1);
    texture.setStatic(1);
    texture.removePhysicalDataUser();
    EXPECT_EQ(texture.getPhysicalUserCount(), 1);
    Resource::removeLogicalDataUser(&texture);
    EXPECT_EQ(texture.getLogicalUserCount(), 1);
    texture.setStatic(0);
    texture.removePhysicalDataUser();
    EXPECT_EQ(texture.getPhysicalUserCount(), 0);
    texture.removePhysicalDataUser();
    EXPECT_EQ(texture.getPhysicalUserCount(), 0);
    Resource::removeLogicalDataUser(nullptr);
}

// The loading thread clears the in-loading-batch bit of a resource while the
// main thread sets the release-requested bit (and others) of the same flag
// byte: neither may lose the other's write.
TEST(Resource, ConcurrentFlagWritesKeepEveryBit) {
    Texture texture(Path("a/b.png"));
    const int rounds = 20000;
    // Each counter is written by one thread and read after the join, so plain ints are enough.
    int lostByLoader = 0;
    int lostByMain = 0;
    std::thread loader([&] {
        for (int i = 0; i < rounds; ++i) {
            texture.setFlag(Resource::Flag_InLoadingBatch);
            // No other thread writes this bit, so it must read back as just written. It would not
            // if the main thread read the byte before this write and stored its old copy
            // afterwards.
            if (!texture.isInLoadingBatch())
                ++lostByLoader;
            texture.clearFlag(Resource::Flag_InLoadingBatch);
            if (texture.isInLoadingBatch())
                ++lostByLoader;
        }
        texture.setFlag(Resource::Flag_InLoadingBatch);
    });
    for (int i = 0; i < rounds; ++i) {
        texture.setFlag(Resource::Flag_ReleaseRequestedWhileLoading);
        if (!texture.isReleaseRequestedWhileLoading())
            ++lostByMain;
        // Alternates a third bit to add traffic on the byte. The last i is 19999, which is odd, so
        // the bit ends up set and belongs in the final mask; an odd number of rounds would leave
        // it clear.
        texture.setSubResource(i & 1);
        texture.clearFlag(Resource::Flag_ReleaseRequestedWhileLoading);
    }
    texture.setFlag(Resource::Flag_ReleaseRequestedWhileLoading);
    texture.setStatic(1);
    // The join must come before the counters and final flags are read, since the loader sets its
    // bit once more after its loop.
    loader.join();
    EXPECT_EQ(lostByLoader, 0);
    EXPECT_EQ(lostByMain, 0);
    // Compares the whole byte, so a stray extra bit fails as well as a lost one.
    EXPECT_EQ(texture.getFlags(), Resource::Flag_InLoadingBatch | Resource::Flag_ReleaseRequestedWhileLoading |
                                      Resource::Flag_Static | Resource::Flag_SubResource);
}

} // namespace
