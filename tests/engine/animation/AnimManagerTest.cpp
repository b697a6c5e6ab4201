// The animation manager: the inflate cache over synchronisations, the
// pending list, and track loads through the resource manager (bank merging
// on reload, the banks' resources, the skeleton resource).
#include <gtest/gtest.h>

#include "core/file/FileServer.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/resources/ResourceManager.h"
#include "support/AnimationFixtures.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/writers/AnimationWriter.h"

namespace animmanagertest {

using namespace ZOK;
using testsupport::Bytes;

// Sets only the frame and the raw x position; the other fields keep their defaults. The position
// is an integer as stored in the key, so tests can compare it exactly.
AnimTrackBonePAS key(u16 frame, i16 x) {
    AnimTrackBonePAS k;
    k.m_frame = frame;
    k.m_posX = x;
    return k;
}

class AnimManagerTest : public ::testing::Test {
protected:
    // The cook depot has to be set up before put is called, since put asks the server for cooked
    // names.
    void SetUp() override { m_server.rebuildCookDepot(String("WII")); }
    // Puts a file where loads look for a path.
    void put(const char* path, const Bytes& bytes) {
        // The bytes are stored under the cooked WII name, which is what a load looks up, not under
        // the plain path the test passes.
        m_files.files[scenetest::textOf(m_server.getCookedNamePlatform(String(path), String("WII"), 1))] = bytes;
    }
    // A compressed track of one bone.
    void compressedTrack(tools::TrackBuilder& b) {
        // Two keys, which take 24 bytes once inflated, or 12 bytes per key. The sizes in the
        // inflate failure test build on this.
        b.bone({key(0, 10), key(10, 20)});
        b.skeleton("anim/hero.skl");
        b.compress(true);
    }

    scenetest::MemoryFileManager m_files;
    FileServer m_server;
    // Tracks use this manager without being handed it. Those built inside a test body are
    // destroyed before the fixture's members, so the manager is still there when they leave its
    // cache.
    AnimManager m_manager;
};

TEST_F(AnimManagerTest, CompressedKeysLiveWhileFramesUseThem) {
    tools::TrackBuilder b;
    compressedTrack(b);
    AnimTrack& t = b.track();
    ASSERT_TRUE(t.hasCompressedKeys());
    // Compressing leaves no inflated keys behind; they appear only at the first use.
    EXPECT_EQ(t.getPASKeys(), nullptr);
    AnimTrackBonePASCut cuts[3];
    AnimTrackBone s;

    // Frames N and N+1 use it: one inflate, kept.
    ASSERT_TRUE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], 5.f));
    // The address is kept to prove that the use in the next frame finds the same keys instead of
    // inflating them again.
    const AnimTrackBonePAS* first = t.getPASKeys();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.getPASKeyCount(), 2u);
    EXPECT_EQ(t.getPASKeys()[1].m_posX, 20) << "swapped into host order";
    m_manager.synchronize();
    ASSERT_TRUE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], 6.f));
    EXPECT_EQ(t.getPASKeys(), first);
    EXPECT_EQ(m_manager.getCachedTrackCount(), 1u);
    m_manager.synchronize();
    EXPECT_NE(t.getPASKeys(), nullptr) << "used in the frame that just ended";

    // Frame N+2 does not: freed at its synchronisation, inflated again on
    // the next use.
    m_manager.synchronize();
    // Two synchronisations have passed since the last use. The first one kept the keys because the
    // frame it closed had used them; the second closed a frame without any use.
    EXPECT_EQ(t.getPASKeys(), nullptr);
    EXPECT_EQ(m_manager.getCachedTrackCount(), 0u);
    ASSERT_TRUE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], 5.f));
    EXPECT_EQ(m_manager.getCachedTrackCount(), 1u);
    EXPECT_EQ(m_manager.getInflateFailureCount(), 0u);

    // A track deleted while cached leaves the cache.
    {
        tools::TrackBuilder other;
        compressedTrack(other);
        // The inner scope destroys this second track while its keys are cached. The count must go
        // from 2 back to 1, with the first track's entry untouched.
        ASSERT_TRUE(other.track().fillTrackAtIndex(s, cuts, other.track().m_bones[0], 1.f));
        EXPECT_EQ(m_manager.getCachedTrackCount(), 2u);
    }
    EXPECT_EQ(m_manager.getCachedTrackCount(), 1u);
}

TEST_F(AnimManagerTest, AnImageThatDoesNotInflateToItsSizeFailsTheUse) {
    tools::TrackBuilder b;
    compressedTrack(b);
    AnimTrack& t = b.track();
    // Copied out first, because the loop below replaces the track's image and the final checks
    // still need the good one.
    const Bytes image(t.getCompressedKeys(), t.getCompressedKeys() + t.getCompressedSize());
    struct Case {
        const char* name;
        Bytes image;
        u32 size;
    };
    // Same length as the good image, so only the content can make the inflate fail.
    Bytes garbage(image.size(), 0xFF);
    // The image gives 24 bytes. 36 would be three keys and 12 a single one, so a mismatch is
    // refused in both directions, not just when the output is too small.
    const Case cases[] = {
        {"a size larger than the image gives", image, 36},
        {"a size smaller than the image gives", image, 12},
        {"bytes that are no image", garbage, 24},
    };
    u32 failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting an image also lets the track be tried again: each case adds a failure of its
        // own, although the track failed in the case before.
        t.setCompressedImage(c.image.data(), u32(c.image.size()), c.size);
        AnimTrackBonePASCut cuts[3];
        AnimTrackBone s;
        // A position that no key gives, since their x runs from 10 to 20. It shows that a failed
        // use writes nothing to the bone.
        s.m_pos = Vec2d(-1.f, -1.f);
        EXPECT_FALSE(t.fillTrackAtIndex(s, cuts, t.m_bones[0], 5.f)) << "the bone keeps its values";
        EXPECT_EQ(s.m_pos, Vec2d(-1.f, -1.f));
        EXPECT_EQ(t.getPASKeys(), nullptr);
        EXPECT_EQ(m_manager.getInflateFailureCount(), ++failures);
        // Not tried again.
        EXPECT_FALSE(m_manager.UseTrack(&t));
        EXPECT_EQ(m_manager.getInflateFailureCount(), failures);
    }
    // The checked inflate alone, on a buffer of the stated size.
    std::vector<u8> out(24);
    EXPECT_TRUE(inflateAnimKeys(image.data(), u32(image.size()), out.data(), 24));
    // An image cut short by one byte must fail even though the stated output size is right.
    EXPECT_FALSE(inflateAnimKeys(image.data(), u32(image.size()) - 1, out.data(), 24));
}

TEST_F(AnimManagerTest, PendingEntriesGoAtTheSynchronisation) {
    const ObjectRef a(1), b(2);
    int info = 0;
    m_manager.addPending(AnimManager::Pending_Evaluation, a, &info);
    m_manager.addPending(AnimManager::Pending_DeleteMeshScene, a, nullptr);
    m_manager.addPending(AnimManager::Pending_DeleteMeshScene, b, nullptr);
    // The second entry of a comes after the one of b, so the removal has to go on past its first
    // match and step over entries of other actors.
    m_manager.addPending(AnimManager::Pending_DeleteMeshScene, a, nullptr);
    m_manager.unregisterAnimForResourceUnload(a);
    ASSERT_EQ(m_manager.getPending().size(), 2u) << "both kind-1 entries of a go, its kind-0 entry stays";
    for (const AnimManager::PendingEntry& e : m_manager.getPending())
        EXPECT_TRUE(e.m_kind == 0 || e.m_actor == b);
    const u32 frame = m_manager.getFrameCounter();
    // Drops whatever is still pending, of either kind, and moves the frame counter on by exactly
    // one.
    m_manager.synchronize();
    EXPECT_TRUE(m_manager.getPending().empty());
    EXPECT_EQ(m_manager.getFrameCounter(), frame + 1);
}

class AnimTrackLoadTest : public AnimManagerTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the loads need the cook depot it prepares.
        AnimManagerTest::SetUp();
        m_resources.setImmediateFlushMode(1);
    }
    // Keeps the id in m_track for TearDown to release. A test that calls this more than once must
    // release the earlier id itself, or the new one overwrites it.
    AnimTrackResource* trackResource(const char* path) {
        m_track = m_resources.newResourceIDFromFile(Resource::ResourceType_AnimTrack, Path(path));
        return static_cast<AnimTrackResource*>(m_track.getResource());
    }
    void TearDown() override { m_resources.removeUserToResourceLogicalData(m_track); }

    // Declared in the derived class, so it is destroyed before the animation manager and the file
    // server of the base, which loaded tracks depend on.
    ResourceManager m_resources;
    ResourceID m_track;
};

TEST_F(AnimTrackLoadTest, ATrackLoadsWithItsSkeletonBanksAndTextures) {
    tools::TrackBuilder b;
    b.bone({key(0, 1)});
    b.skeleton("anim/hero.skl");
    b.bank("body", "anim/hero_body.png");
    b.bank("head", "anim/hero_head.tga");
    put("anim/walk.anm", b.write());

    AnimTrackResource* r = trackResource("anim/walk.anm");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->tryLoadFile());
    AnimTrack* t = r->getTrack();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(r->m_skeletonName, StringID("anim/hero.skl"));
    ResourceID skeleton;
    // The test never creates this resource itself: finding it shows that loading the track
    // registered it. No skeleton or bank file was put in place, so the track loads without theirs.
    ASSERT_TRUE(
        m_resources.getResourceIdFromFile(skeleton, StringID("anim/hero.skl"), Resource::ResourceType_AnimSkeleton));
    EXPECT_EQ(t->m_skeletonResource, skeleton);
    // Each bank path names its texture unchanged and its bank as ".pbk".
    ASSERT_EQ(t->m_bankResources.size(), 2u);
    EXPECT_EQ(*t->m_bankResources[0].getPath(), Path("anim/hero_body.pbk"));
    EXPECT_EQ(*t->m_bankResources[1].getPath(), Path("anim/hero_head.pbk"));
    EXPECT_EQ(*t->m_bankTextures[1].getPath(), Path("anim/hero_head.tga"));
    EXPECT_EQ(t->m_bankTextures[0].getResource()->getType(), Resource::ResourceType_Texture);

    // Reloading a track whose banks are known, with a new one listed first:
    // the known keep their indices, the new one comes last.
    tools::TrackBuilder again;
    again.bone({key(0, 1)});
    again.skeleton("anim/hero.skl");
    // In this file tail has index 0, head has 1 and body is missing. After the merge body stays 0,
    // head stays 1 and tail becomes 2, so indices handed out earlier remain valid.
    again.bank("tail", "anim/hero_tail.png");
    again.bank("head", "anim/hero_head.tga");
    put("anim/walk.anm", again.write());
    // The loaded data is dropped and the flag cleared so that the next tryLoadFile reads the new
    // bytes. The track pointer from before must not be used after this and is fetched again below.
    r->flushPhysicalData();
    r->setPhysicallyLoadedFlag(0);
    ASSERT_TRUE(r->tryLoadFile());
    t = r->getTrack();
    EXPECT_EQ(t->m_banks.getValue(StringID("body").getId(), -1), 0);
    EXPECT_EQ(t->m_banks.getValue(StringID("head").getId(), -1), 1);
    EXPECT_EQ(t->m_banks.getValue(StringID("tail").getId(), -1), 2);
    // Three resources although the new file lists two banks: the list follows the merged indices,
    // so body keeps its slot.
    ASSERT_EQ(t->m_bankResources.size(), 3u);
    EXPECT_EQ(*t->m_bankResources[2].getPath(), Path("anim/hero_tail.pbk"));
    EXPECT_EQ(r->m_bankPaths.size(), 3u);
}

TEST_F(AnimTrackLoadTest, TracksWithoutASkeletonOrAFileDoNotLoad) {
    tools::TrackBuilder none;
    none.bone({key(0, 1)});
    put("anim/none.anm", none.write());
    EXPECT_FALSE(trackResource("anim/none.anm")->tryLoadFile()) << "no skeleton name";
    // Releases this id before the next trackResource call overwrites m_track.
    m_resources.removeUserToResourceLogicalData(m_track);

    // A bank path whose text the table lacks adds no resource, at its index.
    tools::TrackBuilder b;
    b.bone({key(0, 1)});
    b.skeleton("anim/hero.skl");
    b.bank("body", "anim/hero_body.png");
    put("anim/walk.anm", b.write());
    AnimTrackResource* r = trackResource("anim/walk.anm");
    ASSERT_TRUE(r->tryLoadFile());
    r->m_bankPaths.push_back(StringID("anim/unknown.png"));
    // Rebuilds both lists from m_bankPaths. The size is 2 afterwards, not 3, so the entry from the
    // load is replaced and not added a second time.
    r->fillResources(nullptr);
    ASSERT_EQ(r->m_patchBanks.size(), 2u);
    EXPECT_TRUE(r->m_patchBanks[0].isValid());
    // The unknown path keeps an invalid entry rather than being left out, which would shift the
    // banks after it to wrong indices.
    EXPECT_FALSE(r->m_patchBanks[1].isValid());
    EXPECT_FALSE(r->m_textures[1].isValid());
    m_resources.removeUserToResourceLogicalData(m_track);

    EXPECT_FALSE(trackResource("anim/missing.anm")->tryLoadFile());
}

TEST_F(AnimTrackLoadTest, SkeletonAndBankResourcesLoadThroughTheManager) {
    tools::SkeletonBuilder sb;
    sb.bone("root");
    put("anim/hero.skl", sb.write());
    tools::PatchBankBuilder pb;
    pb.addTemplate("torso");
    put("anim/hero.pbk", pb.write());
    // These ids are held in locals rather than in m_track, so the test releases both by hand at
    // its end.
    const ResourceID s = m_resources.newResourceIDFromFile(Resource::ResourceType_AnimSkeleton, Path("anim/hero.skl"));
    const ResourceID p = m_resources.newResourceIDFromFile(Resource::ResourceType_AnimPatchBank, Path("anim/hero.pbk"));
    ASSERT_TRUE(s.getResource()->tryLoadFile());
    ASSERT_TRUE(p.getResource()->tryLoadFile());
    EXPECT_EQ(DynamicCast<AnimSkeletonResource>(s.getResource())->getSkeleton()->getBoneCount(), 1u);
    EXPECT_NE(DynamicCast<AnimPatchBankResource>(p.getResource())->getPatchBank()->getTemplate(StringID("torso")),
              nullptr);
    s.getResource()->flushPhysicalData();
    // Flushing frees the skeleton but not the resource, which can still be asked and answers null.
    EXPECT_EQ(DynamicCast<AnimSkeletonResource>(s.getResource())->getSkeleton(), nullptr);
    m_resources.removeUserToResourceLogicalData(s);
    m_resources.removeUserToResourceLogicalData(p);
}

} // namespace animmanagertest
