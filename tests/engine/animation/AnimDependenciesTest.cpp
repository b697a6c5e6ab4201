// Dependency files: their reader, the map resource's group and path-list
// fills, the prefetch, and a level's animation data loaded end to end from
// the disc on the loading thread.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/file/LoadFailureLog.h"
#include "core/math/AABB.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceManager.h"
#include "support/AnimationFixtures.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/writers/AnimationWriter.h"

namespace animdependenciestest {

using namespace ZOK;
using testsupport::Bytes;

// A path is held as the id of its directory and the text of its file name. The directory's text
// comes back only through the map's m_directories.
IdPathFilename idPath(const char* dir, const char* file) { return IdPathFilename{StringID(dir), String(file)}; }

// Two tracks sharing a skeleton; the walk has two textures and two banks.
void levelMap(AnimationDependenciesMap& map) {
    // Key and text have to belong together: the getters look the directory id up here and put the
    // text before the file name, "anim/" and "hero.skl" giving "anim/hero.skl".
    map.m_directories[StringID("anim/")] = String("anim/");
    map.m_directories[StringID("tex/")] = String("tex/");
    AnimationDependencies walk;
    // A non-zero byte in the opaque part, so that a reader which skipped these bytes would be
    // noticed.
    walk.m_opaque[0] = 9;
    walk.m_skeleton = idPath("anim/", "hero.skl");
    walk.m_textures.push_back(idPath("tex/", "body.png"));
    walk.m_textures.push_back(idPath("tex/", "head.png"));
    walk.m_patchBanks.push_back(idPath("tex/", "body.pbk"));
    walk.m_patchBanks.push_back(idPath("tex/", "head.pbk"));
    walk.m_boxMin = Vec2d(-1.f, -2.f);
    walk.m_boxMax = Vec2d(3.f, 4.f);
    walk.m_status = 1;
    map.m_entries[StringID("anim/walk.anm")] = walk;
    AnimationDependencies run;
    run.m_skeleton = idPath("anim/", "hero.skl");
    run.m_textures.push_back(idPath("lost/", "run.png")); // a directory the table lacks
    run.m_patchBanks.push_back(idPath("tex/", "run.pbk"));
    run.m_status = 2;
    map.m_entries[StringID("anim/run.anm")] = run;
}

// Builds the map anew and returns it as file bytes, so each test may cut or change its own copy.
Bytes levelMapFile() {
    AnimationDependenciesMap map;
    levelMap(map);
    return tools::writeDependenciesFile(map);
}

TEST(AnimDependenciesMapTest, TheFileReadsBackAndOtherVersionsReadEmpty) {
    const Bytes bytes = levelMapFile();
    AnimationDependenciesMap map;
    ASSERT_TRUE(testsupport::readAnimationFile(map, bytes.data(), bytes.size(), true));
    // Writing the map out again and comparing all bytes covers the fields that the checks below do
    // not name.
    EXPECT_EQ(tools::writeDependenciesFile(map), bytes);
    // The version is the first word, big-endian, so its low byte is byte 3. Changing that byte
    // alone further down turns version 34 into 33.
    EXPECT_EQ(testsupport::be32At(bytes, 0), 34u);
    const AnimationDependencies* walk = map.find(StringID("anim/walk.anm"));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->m_opaque[0], 9);
    EXPECT_EQ(walk->getSkeletonPath(map), String("anim/hero.skl"));
    EXPECT_EQ(walk->getTextureAt(map, 1), String("tex/head.png"));
    EXPECT_EQ(walk->getPatchBankAt(map, 0), String("tex/body.pbk"));
    // Walk has two banks, so index 2 is one past the end and gives an empty path.
    EXPECT_TRUE(walk->getPatchBankAt(map, 2).isEmpty());
    EXPECT_EQ(walk->m_boxMax, Vec2d(3.f, 4.f));
    EXPECT_TRUE(map.find(StringID("anim/run.anm"))->getTextureAt(map, 0) == String("run.png"))
        << "a directory missing from the table gives no directory text";

    // Version 33: nothing further is read, the map is empty, the read fine.
    Bytes old = bytes;
    old[3] = 33;
    // The same map is read into again while it still holds the entries of the first read. Finding
    // it empty shows that a read clears old content before it looks at the version.
    ASSERT_TRUE(testsupport::readAnimationFile(map, old.data(), old.size()));
    EXPECT_TRUE(map.m_entries.empty() && map.m_directories.empty());

    // Short files and bad counts leave no half entry.
    for (size_t cut : {size_t(6), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        // A new map for each cut, so the failure seen belongs to this read. Unlike another
        // version, a short file makes the read return false and records a cause.
        AnimationDependenciesMap half;
        EXPECT_FALSE(testsupport::readAnimationFile(half, bytes.data(), cut));
        EXPECT_TRUE(half.m_entries.empty() && half.m_directories.empty());
        EXPECT_TRUE(half.getLoadFailure().isSet());
    }
}

TEST(AnimDependenciesMapTest, EntriesOfTheSmallestSizeRead) {
    // An entry with an empty skeleton name and no lists is 48 bytes: key,
    // opaque bytes, skeleton directory and name length, two counts, box,
    // status. Three of them and no directories fill the file exactly.
    AnimationDependenciesMap map;
    for (const char* key : {"a.anm", "b.anm", "c.anm"}) {
        AnimationDependencies d;
        d.m_status = 1;
        map.m_entries[StringID(key)] = d;
    }
    const Bytes bytes = tools::writeDependenciesFile(map);
    // That is 156 bytes, of which 144 are entries. A reader that checks the entry count against
    // the bytes left may count at most 48 bytes for each entry; a larger minimum would turn down
    // this valid file.
    ASSERT_EQ(bytes.size(), 4u + 4u + 3u * 48u + 4u);
    AnimationDependenciesMap read;
    ASSERT_TRUE(testsupport::readAnimationFile(read, bytes.data(), bytes.size(), true));
    EXPECT_EQ(read.m_entries.size(), 3u);
}

// Runs the map resource against files held in memory. Each test starts with an empty group and one
// dependency file, fills the group or path lists from it, and then asks the resource manager what
// was registered. The maps are looked at straight after the call, without a loading thread.
class AnimDependenciesResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources.setImmediateFlushMode(1);
        m_files.files["anim/animdependencies.dep"] = levelMapFile();
        m_group = m_resources.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path());
    }
    void TearDown() override {
        // The global group is static and would outlast the test. It has to go while m_resources
        // still exists, and TearDown runs before the members are destroyed.
        AnimDependenciesMapResource::terminate();
        m_resources.removeUserToResourceLogicalData(m_group);
    }
    ResourceGroup* group() { return static_cast<ResourceGroup*>(m_group.getResource()); }
    // True only if the resource manager already knows the path under this type and the group uses
    // it. The lookup comes first because the group can only be asked about a valid id.
    bool holds(Resource::ResourceType type, const char* path) {
        ResourceID id;
        return m_resources.getResourceIdFromFile(id, StringID(path), type) && group()->usesResource(id, 0);
    }

    // Members are destroyed from the last to the first, so the resource manager goes before the
    // animation and file managers declared above it.
    scenetest::MemoryFileManager m_files;
    AnimManager m_animations;
    ResourceManager m_resources;
    ResourceID m_group;
    const Path m_dep = Path("anim/animdependencies.dep");
};

TEST_F(AnimDependenciesResourceTest, AnEntryAddsItsSkeletonTexturesAndBanksToTheGroup) {
    AABB box;
    // The return value is the entry's m_status, 1 for walk and 2 for run. 0 stands for no entry,
    // so a caller cannot tell a missing track from a missing file by it.
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/walk.anm"), m_dep, &box), 1u);
    EXPECT_TRUE(holds(Resource::ResourceType_AnimSkeleton, "anim/hero.skl"));
    EXPECT_TRUE(holds(Resource::ResourceType_Texture, "tex/body.png"));
    EXPECT_TRUE(holds(Resource::ResourceType_Texture, "tex/head.png"));
    EXPECT_TRUE(holds(Resource::ResourceType_AnimPatchBank, "tex/body.pbk"));
    EXPECT_TRUE(holds(Resource::ResourceType_AnimPatchBank, "tex/head.pbk"));
    EXPECT_EQ(box.getMin(), Vec2d(-1.f, -2.f));
    EXPECT_TRUE(holds(Resource::ResourceType_AnimDependenciesMap, "anim/animdependencies.dep"));
    // One skeleton, two textures, two banks and the dependency map itself. The map is a member
    // too, so the group keeps it alive along with what it lists.
    const u32 members = u32(group()->getResources().size());
    EXPECT_EQ(members, 6u);
    // Read once: the second track finds the map resource.
    const int opens = m_files.opens;
    // The box is optional, and null leaves it out. Run shares the skeleton with walk, so its entry
    // adds only a texture and a bank of its own.
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/run.anm"), m_dep, nullptr), 2u);
    EXPECT_EQ(m_files.opens, opens);
    EXPECT_TRUE(holds(Resource::ResourceType_AnimPatchBank, "tex/run.pbk"));

    // The two ways to get 0: here the map is found but has no such entry, and below the file
    // itself does not exist.
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/none.anm"), m_dep, nullptr), 0u);
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/walk.anm"),
                                                                 Path("other/animdependencies.dep"), nullptr),
              0u)
        << "a missing file gives an empty map";
}

TEST_F(AnimDependenciesResourceTest, PathListsHoldEachPathOnce) {
    Vector<Path> paths;
    Vector<u32> types;
    // Paths and types are parallel lists: the type at an index belongs to the path at the same
    // index. Both calls append to the same lists, so the second has to look through what the first
    // put there.
    AnimDependenciesMapResource::fillPathList(paths, types, String("anim/walk.anm"), m_dep, nullptr);
    AnimDependenciesMapResource::fillPathList(paths, types, String("anim/run.anm"), m_dep, nullptr);
    ASSERT_EQ(paths.size(), types.size());
    u32 skeletons = 0;
    for (u32 i = 0; i < paths.size(); ++i)
        skeletons += paths[i] == Path("anim/hero.skl");
    EXPECT_EQ(skeletons, 1u) << "the shared skeleton is listed once";
    EXPECT_EQ(paths[0], Path("anim/hero.skl"));
    // The numbers are resource types: 7 for the skeleton, 0 for a texture, 8 for a bank. Walk has
    // two textures, so a bank at index 2 shows that textures and banks are listed in turn and not
    // one kind after the other.
    EXPECT_EQ(types[0], 7u);
    EXPECT_EQ(types[1], 0u);
    EXPECT_EQ(types[2], 8u);
    // The skeleton, two textures and two banks, then run's texture (no
    // directory: "run.png") and bank.
    EXPECT_EQ(paths.size(), 7u);
    // The maps asked for without a group went into the global one.
    ASSERT_NE(AnimDependenciesMapResource::getGlobalGroup(), nullptr);
    // Two calls for the same file leave one member, since the second finds the map that the first
    // registered.
    EXPECT_EQ(AnimDependenciesMapResource::getGlobalGroup()->getResources().size(), 1u);
}

TEST_F(AnimDependenciesResourceTest, AFileThatDoesNotReadIsReportedAndNotLoaded) {
    const Bytes good = levelMapFile();
    // Forty bytes keep the version intact but end before the data does, so this is a failed read
    // and not a file of another version.
    m_files.files["bad/animdependencies.dep"] = Bytes(good.begin(), good.begin() + 40);
    const Path bad("bad/animdependencies.dep");
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/walk.anm"), bad, nullptr), 0u);
    ResourceID id;
    // The resource stays registered although its file did not read, and its map is empty rather
    // than half filled.
    ASSERT_TRUE(
        m_resources.getResourceIdFromFile(id, StringID(bad.getStringID()), Resource::ResourceType_AnimDependenciesMap));
    const AnimDependenciesMapResource* r = DynamicCast<AnimDependenciesMapResource>(id.getResource());
    EXPECT_TRUE(r->getMap()->m_entries.empty());
    EXPECT_TRUE(r->getMap()->getLoadFailure().isSet());
    // Exactly one error, tied to this resource and with a cause. The synchronize that follows must
    // not turn the failed resource into a loaded one.
    ASSERT_EQ(m_resources.getErrorCount(), 1u);
    ResourceManager::ResourceError error;
    ASSERT_TRUE(m_resources.getError(0, error));
    EXPECT_EQ(error.m_resource, id);
    EXPECT_STRNE(error.m_cause.cStr(), "");
    m_resources.synchronize();
    EXPECT_FALSE(id.getResource()->isPhysicallyLoaded());

    // The prefetch of such a file fails and gives its user back; of a good
    // one, hands the loaded resource out.
    PrefetchFactory::Params params;
    // A path not used before, because bad/ already has a resource from the first half of the test.
    m_files.files["bad2/animdependencies.dep"] = Bytes(good.begin(), good.begin() + 40);
    EXPECT_FALSE(PrefetchDep(Path("bad2/animdependencies.dep"), params));
    ResourceID gone;
    // The id can no longer be found: the prefetch gave back the only user, and the resource went
    // with it. A failed prefetch thus leaves the caller nothing to release.
    EXPECT_FALSE(m_resources.getResourceIdFromFile(gone, StringID("bad2/animdependencies.dep"),
                                                   Resource::ResourceType_AnimDependenciesMap));
    ASSERT_TRUE(PrefetchDep(m_dep, params));
    EXPECT_FALSE(
        DynamicCast<AnimDependenciesMapResource>(params.m_resourceID.getResource())->getMap()->m_entries.empty());
    // After a successful prefetch the user belongs to the caller, who has to remove it.
    m_resources.removeUserToResourceLogicalData(params.m_resourceID);
}

// A file the file manager lists but cannot hand out (its copy past the end
// of its bundle) is a failed read with that cause, not a missing file; a
// file that is not there at all is the usual first lookup of a track set.
TEST_F(AnimDependenciesResourceTest, AListedFileThatDoesNotOpenIsAFailureNotAMissingOne) {
    // The log is static and shared by all tests, so it is cleared before the counts are checked
    // and again at the end.
    LoadFailureLog::clear();
    m_files.files["listed/animdependencies.dep"] = levelMapFile();
    // The file stays in the table but refuses to open, which sets it apart from a path the table
    // does not have.
    m_files.unopenable.insert("listed/animdependencies.dep");
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/walk.anm"),
                                                                 Path("listed/animdependencies.dep"), nullptr),
              0u);
    EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group(), String("anim/walk.anm"),
                                                                 Path("none/animdependencies.dep"), nullptr),
              0u);
    // Both calls returned 0, so only the error list tells the cases apart: the listed file is
    // reported, the absent one is not.
    ASSERT_EQ(m_resources.getErrorCount(), 1u);
    ResourceManager::ResourceError error;
    ASSERT_TRUE(m_resources.getError(0, error));
    EXPECT_EQ(error.m_type, ResourceManager::ResourceError::LoadFailed);
    EXPECT_STREQ(error.m_cause.cStr(), "listed in level_WII.ipk, but its copy lies past the end of the bundle");
    ASSERT_EQ(LoadFailureLog::getCount(), 1u);
    LoadFailureLog::Entry e{};
    ASSERT_TRUE(LoadFailureLog::get(0, e));
    EXPECT_STREQ(e.file, "listed/animdependencies.dep");
    // The log puts the resource's cause in brackets after its own "cannot read", while the
    // resource error above holds the cause alone.
    EXPECT_STREQ(e.reason, "cannot read (listed in level_WII.ipk, but its copy lies past the end of the bundle)");
    LoadFailureLog::clear();
}

// --- end to end ---------------------------------------------------------------------

// Textures need a renderer to load; here a texture is loaded when its file
// opens through the file manager.
class FileTexture : public Resource {
public:
    explicit FileTexture(const Path& path) : Resource(path) {}
    ResourceType getType() const override { return ResourceType_Texture; }
    // Opening the file is the whole test of success: it is closed again unread, so any bytes will
    // do as a texture. With no file manager, or a file that does not open, the result is false and
    // the resource is not added as loaded.
    bool tryLoadFile() override {
        FileManager* files = FileManager::instance();
        const String cooked = TemplateSingleton<FileServer>::instance()->getCookedName(getPath().getString(), 1);
        File* f = files ? files->openFile(cooked, FILE_MODE_READ) : nullptr;
        if (!f)
            return false;
        files->closeFile(f);
        ResourceManager::instance()->addResourceAsLoaded(this);
        return true;
    }
};
// Passed to the resource manager so that images come out as FileTexture; the other kinds of
// resource keep the base loader's way.
class FileTextureLoader : public ResourceLoader {
public:
    Resource* createImage(const Path& path) override { return new (MemoryId::mId_Resource) FileTexture(path); }
};

// Gives each test a temporary folder as the disc root, so that files go through the real disc and
// file manager code. Data is written under cooked names first, then loaded by path as a game
// would. Bundles are switched off, so the loose files are the ones read.
class AnimLevelLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/zok_anim_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        // The configuration keeps a pointer into m_root's own text. The string must not change
        // while the disc is in use, and TearDown sets the pointer to null before the string is
        // destroyed.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        FileManager_ZOK::m_bBundleUsageEnabled.store(0);
        m_server.rebuildCookDepot(String("WII"));
    }
    void TearDown() override {
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // cannot end the test run.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // Writes a file under its cooked name for the console.
    void put(const char* path, const Bytes& bytes) {
        const std::string name = scenetest::textOf(m_server.getCookedNamePlatform(String(path), String("WII"), 1));
        // The cooked name adds directories of its own, and these have to exist before the file can
        // be written.
        std::filesystem::create_directories(std::filesystem::path(m_root + "/" + name).parent_path());
        ASSERT_TRUE(tools::writeHostFile(m_root + "/" + name, bytes));
    }

    std::string m_root;
    FileServer m_server;
};

TEST_F(AnimLevelLoadTest, ALevelsTrackLoadsWithItsDependenciesOnTheLoadingThread) {
    // The managers are declared before the resource manager's inner block, so they are all still
    // alive while it loads and when it shuts down.
    BundleManager bundles;
    FileManager_ZOK_WII files;
    files.mountFileDevice(String("MainDrive"), String("/"), 110, 2);
    ZOK_ThreadManager threads;
    AnimManager animations;

    // The level's data, by our writers.
    tools::SkeletonBuilder sb;
    sb.bone("root");
    // The arm hangs from bone 0, the root, which gives the skeleton its two bones. The track adds
    // its bones in the same order.
    sb.bone("arm", 0);
    put("lvl/hero.skl", sb.write());
    tools::PatchBankBuilder pb;
    const u32 torso = pb.addTemplate("torso");
    pb.bone(torso, "root");
    put("lvl/hero.pbk", pb.write());
    // Not a real image: FileTexture only opens the file.
    put("lvl/hero.png", Bytes(16, 0x7F));
    tools::TrackBuilder tb;
    // With a range of 32768 a stored position comes out as the same number, so key values of 10
    // and 30 can be compared directly with the pose.
    tb.ranges(32768.f, 32768.f, 32768.f);
    AnimTrackBonePAS a, b;
    a.m_frame = 0;
    a.m_posX = 10;
    b.m_frame = 10;
    b.m_posX = 30;
    tb.bone({a, b});
    // The arm has a single key, so its position stays at 10 for every frame.
    tb.bone({a});
    tb.skeleton("lvl/hero.skl");
    tb.bank("hero", "lvl/hero.png");
    tb.patchFrame(0.f, {{StringID("hero"), StringID("torso")}});
    tb.compress(true);
    put("lvl/walk.anm", tb.write());
    AnimationDependenciesMap map;
    map.m_directories[StringID("lvl/")] = String("lvl/");
    AnimationDependencies d;
    d.m_skeleton = idPath("lvl/", "hero.skl");
    d.m_textures.push_back(idPath("lvl/", "hero.png"));
    d.m_patchBanks.push_back(idPath("lvl/", "hero.pbk"));
    d.m_status = 1;
    map.m_entries[StringID("lvl/walk.anm")] = d;
    // The name is derived from the track's path and the platform, and the file is written under
    // exactly that name. Going through put would cook it a second time.
    const Path depFile = AnimationDependenciesMap::getDependenciesFile(String("lvl/walk.anm"), String("WII"));
    {
        const std::string name = scenetest::textOf(depFile.getString());
        std::filesystem::create_directories(std::filesystem::path(m_root + "/" + name).parent_path());
        ASSERT_TRUE(tools::writeHostFile(m_root + "/" + name, tools::writeDependenciesFile(map)));
    }

    {
        ResourceManager resources(new (MemoryId::mId_Resource) FileTextureLoader());
        ASSERT_TRUE(resources.launch());
        const ResourceID groupId = resources.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path());
        ResourceGroup* group = static_cast<ResourceGroup*>(groupId.getResource());
        // Runs on the test's thread and returns the entry's status of 1. It adds what the track
        // needs but not the track, which is added separately below.
        EXPECT_EQ(AnimDependenciesMapResource::fillGroupDependencies(group, String("lvl/walk.anm"), depFile, nullptr),
                  1u)
            << scenetest::textOf(depFile.getString());
        const ResourceID trackId = group->addResource(Resource::ResourceType_AnimTrack, Path("lvl/walk.anm"));
        // Asking for the group asks for all its members, so nothing has to be requested one by
        // one.
        resources.queryAddUserToResourcePhysicalData(groupId);
        // Each round hands over the waiting requests, waits for the loading thread's batch, and
        // lets the group look at its members again. One round need not be enough, as some
        // resources wait for others. A group that is still not loaded after 20 rounds fails the
        // check below.
        for (int frame = 0; frame < 20 && !group->isPhysicallyLoaded(); ++frame) {
            resources.synchronize();
            resources.waitLoadingBatchDone();
            group->updatePhysicallyLoaded();
        }
        ASSERT_TRUE(group->isPhysicallyLoaded());
        // Any recorded error fails the test with its path and cause, even when the group itself
        // counts as loaded.
        for (u32 i = 0; i < resources.getErrorCount(); ++i) {
            ResourceManager::ResourceError e;
            resources.getError(i, e);
            ADD_FAILURE() << scenetest::textOf(e.m_resource.getPath()->getString()) << ": " << e.m_cause.cStr();
        }

        AnimTrack* track = static_cast<AnimTrackResource*>(trackId.getResource())->getTrack();
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->getSkeleton(), nullptr) << "the skeleton the dependency file grouped";
        EXPECT_EQ(track->getSkeleton()->getBoneCount(), 2u);
        ASSERT_EQ(track->m_bankResources.size(), 1u);
        // The bank and its texture are reached through the track, so this also shows that the
        // paths in the track and in the dependency file led to the same loaded resources.
        EXPECT_TRUE(track->m_bankResources[0].getResource()->isPhysicallyLoaded());
        EXPECT_TRUE(track->m_bankTextures[0].getResource()->isPhysicallyLoaded());

        // A pose sampled from it matches the writer's keys.
        AnimBoneDynList pose;
        // The pose needs one place for each of the two bones before the track writes into it.
        pose.resize(2);
        SafeArray<AnimTrackBonePASCut> cuts;
        cuts.resize(6);
        track->ComputeAnimFrame(&pose, cuts, 5.f, 1.f, 1, nullptr, 0);
        // Frame 5 lies halfway between the root's keys at 0 and 10, so x is 10 + (30 - 10) * 5 /
        // 10 = 20.
        EXPECT_FLOAT_EQ(pose[0].m_posLocal.x, 20.f);
        EXPECT_FLOAT_EQ(pose[1].m_posLocal.x, 10.f);
        EXPECT_NE(track->getPASKeys(), nullptr);
        // The first call closes the frame in which the pose was sampled, so the keys are kept; the
        // second closes a frame without use and frees them.
        animations.synchronize();
        animations.synchronize();
        EXPECT_EQ(track->getPASKeys(), nullptr) << "freed after a frame without use";

        // The physical user goes before the logical one, then the static global group, and the
        // loading thread is stopped last, all before the resource manager leaves its block.
        resources.queryRemoveUserToResourcePhysicalData(groupId);
        resources.removeUserToResourceLogicalData(groupId);
        AnimDependenciesMapResource::terminate();
        resources.stopAsync();
    }
}

} // namespace animdependenciestest
