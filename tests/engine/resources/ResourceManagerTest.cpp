/*
 * Checks the resource manager from request to destruction. User changes are queued by the query
 * calls and applied by synchronize, which also hands pending loads to the loading thread as a
 * batch and publishes what an earlier batch has read. The usual order is therefore query,
 * synchronize, wait for the batch, synchronize again. Resources without users wait in release
 * lists, and those still in a batch are decided on after it ends. Fakes stand in for the file
 * system and the loader in most tests, recording reads, flushes and destructions, and a gate can
 * hold the loading thread inside a read.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/Assert.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace {

using namespace ZOK;
using namespace restest;

const Resource::ResourceType TextureType = Resource::ResourceType_Texture;
const Resource::ResourceType SoundType = Resource::ResourceType_Sound;
const Resource::ResourceType GroupType = Resource::ResourceType_ResourceGroup;

class ResourceManagerTest : public ResourceFixture {};

#if ZOK_ENABLE_ASSERTS
u32 g_mainThreadAsserts = 0;
void countMainThreadAsserts(const char*, int, const char*, const char* message) {
    // Other asserts may pass through the same hook, so the message is compared and just the
    // main-thread check is counted.
    if (std::string(message) == "main thread only")
        ++g_mainThreadAsserts;
}

// The frame's synchronize belongs to the main thread (the thread manager
// recorded it); from another thread it asserts.
TEST_F(ResourceManagerTest, SynchronizeOffTheMainThreadAsserts) {
    g_mainThreadAsserts = 0;
    const AssertHook previous = setAssertHook(countMainThreadAsserts);
    m_manager->synchronize();
    EXPECT_EQ(g_mainThreadAsserts, 0u);
    // Joining at once means the counter is not read while the other thread may still be raising
    // it.
    std::thread([this] { m_manager->synchronize(); }).join();
    EXPECT_GE(g_mainThreadAsserts, 1u);
    // The hook is global, so the previous one goes back before the next test runs.
    setAssertHook(previous);
}
#endif

TEST_F(ResourceManagerTest, OneObjectPerPathAndTypeWithUsersCountedAtSynchronize) {
    const ResourceID a = create("tex/a.png");
    ASSERT_TRUE(a.isValid());
    Resource* r = a.getResource();
    EXPECT_EQ(r->getID(), a);
    EXPECT_EQ(r->getLogicalUserCount(), 1);
    EXPECT_EQ(r->getPhysicalUserCount(), 0);

    // The different spelling finds the same object. A new object starts with its logical user
    // already counted, while a repeated request queues one, so the count stays at 1 until
    // synchronize.
    const ResourceID again = m_manager->newResourceIDFromFile(TextureType, Path("TEX/A.png"));
    EXPECT_EQ(again, a);
    EXPECT_EQ(r->getLogicalUserCount(), 1); // queued, not applied
    EXPECT_EQ(m_manager->getAdditionQueueSize(), 1u);

    const ResourceID sound = m_manager->newResourceIDFromFile(SoundType, Path("tex/a.png"));
    // The type is part of the key: the same path asked for as a sound gives a separate object.
    EXPECT_NE(sound, a);

    m_manager->queryAddUserToResourcePhysicalData(a);
    EXPECT_EQ(r->getPhysicalUserCount(), 0);
    // A load is requested when the physical user is applied, not when it is queued, so nothing is
    // pending yet.
    EXPECT_TRUE(m_manager->getPendingLoads().empty());

    m_manager->synchronize();
    EXPECT_EQ(r->getLogicalUserCount(), 2);
    EXPECT_EQ(r->getPhysicalUserCount(), 1);
    // No loading thread: the load waits in the pending loads.
    ASSERT_EQ(m_manager->getPendingLoads().size(), 1u);
    EXPECT_EQ(m_manager->getPendingLoads()[0], a);

    ResourceID found;
    EXPECT_TRUE(m_manager->getResourceIdFromFile(found, StringID(Path("tex/a.png").getStringID()), TextureType));
    EXPECT_EQ(found, a);
    // Both a texture and a sound exist under this path now, so a search over all types has two
    // candidates and must pick one predictably.
    EXPECT_TRUE(
        m_manager->getResourceIdFromFile(found, StringID(Path("tex/a.png").getStringID()), Resource::ResourceType_All));
    EXPECT_EQ(found, a); // the lowest type first
}

TEST_F(ResourceManagerTest, TypesWithoutAClassGiveTheInvalidId) {
    // A value outside the enumeration such as -1 is handled like a number without a class: the
    // caller gets the shared invalid id and must check it before asking for the resource.
    for (int type : {2, 5, 12, 13, -1}) {
        const ResourceID id = m_manager->newResourceIDFromFile(Resource::ResourceType(type), Path("x/y.png"));
        EXPECT_FALSE(id.isValid()) << type;
        EXPECT_EQ(id, ResourceManager::m_InvalidResourceID);
    }
}

TEST_F(ResourceManagerTest, GroupsAreNeverLookedUpAndEachRequestMakesOne) {
    const ResourceID g1 = m_manager->newResourceIDFromFile(GroupType, Path::EmptyPath);
    const ResourceID g2 = m_manager->newResourceIDFromFile(GroupType, Path::EmptyPath);
    ASSERT_TRUE(g1.isValid());
    ASSERT_TRUE(g2.isValid());
    // Both groups carry the empty path, so finding by path would merge unrelated groups into one.
    EXPECT_NE(g1, g2);
    ResourceID found;
    EXPECT_FALSE(m_manager->getResourceIdFromFile(found, StringID(Path::EmptyPath.getStringID()), GroupType));
    EXPECT_FALSE(
        m_manager->getResourceIdFromFile(found, StringID(Path::EmptyPath.getStringID()), Resource::ResourceType_All));
    EXPECT_EQ(m_manager->getResourceCount(GroupType), 2u);
}

TEST_F(ResourceManagerTest, LoadedOnTheLoadingThreadAndPublishedAtTheNextSynchronize) {
    launch();
    const ResourceID a = create("tex/a.png");
    m_manager->queryAddUserToResourcePhysicalData(a);

    m_manager->synchronize(); // applies the user, hands the batch over
    m_manager->waitLoadingBatchDone();
    EXPECT_EQ(m_world.loads(), std::vector<std::string>{"tex/a.png"});
    // The thread has finished reading, but the loaded flag changes on the main thread inside
    // synchronize. Code running within a frame therefore never sees it flip halfway.
    EXPECT_FALSE(a.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(a.getResource()->isInLoadingBatch());
    EXPECT_FALSE(m_manager->hasResourcesToLoad());

    m_manager->synchronize();
    EXPECT_TRUE(a.getResource()->isPhysicallyLoaded());
    EXPECT_EQ(m_world.loads().size(), 1u);
    EXPECT_EQ(m_manager->getErrorCount(), 0u);
    // The thread opened and closed its bundles around the pass.
    EXPECT_GE(m_files.m_loadBundles.load(), 1);
    // Equal counts mean that no pass left its bundles open.
    EXPECT_EQ(m_files.m_loadBundles.load(), m_files.m_unloadBundles.load());
}

TEST_F(ResourceManagerTest, BatchIsReadInBundlePositionOrder) {
    launch();
    // This switch makes the manager ask for an order at all; the positions alone have no effect
    // while it is off.
    m_files.m_hasBundles = true;
    // Files in no bundle come first, then by position.
    m_files.m_positions = {{"b/one.png", 300}, {"b/two.png", 100}, {"b/three.png", 200}};
    const char* requested[] = {"b/one.png", "b/two.png", "b/loose.png", "b/three.png"};
    for (const char* path : requested)
        m_manager->queryAddUserToResourcePhysicalData(create(path));

    loadFrames();
    // loose.png has no position and leads, then 100, 200 and 300, though the requests came as 300,
    // 100, none, 200.
    const std::vector<std::string> expected = {"b/loose.png", "b/two.png", "b/three.png", "b/one.png"};
    EXPECT_EQ(m_world.loads(), expected);
    EXPECT_EQ(m_manager->areBundlesInUse(), 1);
    EXPECT_GE(m_files.m_orderCalls.load(), 1);
}

TEST_F(ResourceManagerTest, WithoutBundlesTheBatchKeepsItsOwnOrder) {
    launch();
    // The positions would put two.png first, so keeping the request order, with no order call
    // made, proves that they were not consulted.
    m_files.m_positions = {{"b/one.png", 300}, {"b/two.png", 100}};
    const ResourceID one = create("b/one.png");
    const ResourceID two = create("b/two.png");
    m_manager->queryAddUserToResourcePhysicalData(one);
    m_manager->queryAddUserToResourcePhysicalData(two);

    loadFrames();
    const std::vector<std::string> expected = {"b/one.png", "b/two.png"};
    EXPECT_EQ(m_world.loads(), expected);
    EXPECT_EQ(m_files.m_orderCalls.load(), 0);
}

TEST_F(ResourceManagerTest, AddingAndRemovingAPhysicalUserInOneFrameReadsNothing) {
    launch();
    const ResourceID a = create("tex/a.png");
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->queryRemoveUserToResourcePhysicalData(a);
    // The add and the removal are both applied in this pass, leaving the count at 0, and the load
    // that the add asked for must not reach the thread.
    m_manager->synchronize();
    EXPECT_TRUE(m_manager->getPendingLoads().empty());
    EXPECT_FALSE(m_manager->hasResourcesToLoad());
    m_manager->waitLoadingBatchDone();
    EXPECT_TRUE(m_world.loads().empty());
    EXPECT_EQ(a.getResource()->getPhysicalUserCount(), 0);
}

TEST_F(ResourceManagerTest, PhysicalReleaseWaitsItsLifeTimeAndAReturningUserKeepsTheData) {
    launch();
    const ResourceID a = create("tex/a.png");
    Resource* r = a.getResource();
    m_manager->queryAddUserToResourcePhysicalData(a);
    loadFrames();
    ASSERT_TRUE(r->isPhysicallyLoaded());

    // Released, then used again before its countdown ends: no second read.
    m_manager->queryRemoveUserToResourcePhysicalData(a);
    // Ten frames are far fewer than the release life time, so the data are still there when the
    // user returns.
    for (int i = 0; i < 10; ++i)
        m_manager->synchronize();
    EXPECT_TRUE(r->isPhysicallyLoaded());
    m_manager->queryAddUserToResourcePhysicalData(a);
    loadFrames();
    EXPECT_TRUE(r->isPhysicallyLoaded());
    EXPECT_EQ(m_world.loads().size(), 1u);
    // The returning user also takes the resource off the release list; left there, its countdown
    // would go on against data in use.
    EXPECT_TRUE(m_manager->getPhysicalReleaseList().empty());

    // Released for good: the data survive 299 more frames and go on the
    // 300th.
    m_manager->queryRemoveUserToResourcePhysicalData(a);
    m_manager->synchronize();
    // The pass that applies the removal already counts as the first frame. With a life time of 300
    // the countdown reads 299 here, the loop below runs 298 times and leaves 1, and the next pass
    // drops the data.
    EXPECT_EQ(r->getReleaseCountdown(), resourcePhysicalLifeTime - 1);
    for (int i = 1; i < resourcePhysicalLifeTime - 1; ++i)
        m_manager->synchronize();
    EXPECT_TRUE(r->isPhysicallyLoaded());
    EXPECT_EQ(m_world.m_flushes.load(), 0);
    m_manager->synchronize();
    EXPECT_FALSE(r->isPhysicallyLoaded());
    EXPECT_EQ(m_world.m_flushes.load(), 1);
    EXPECT_TRUE(m_manager->getPhysicalReleaseList().empty());
    // The object itself stays: it still has its logical user.
    EXPECT_EQ(m_world.m_destroyed.load(), 0);
}

// Frames in which released resources wait out their countdown allocate
// nothing: the release lists keep their buffers from frame to frame.
TEST_F(ResourceManagerTest, WaitingReleasesAllocateNothingPerFrame) {
    launch();
    const ResourceID a = create("tex/a.png");
    m_manager->queryAddUserToResourcePhysicalData(a);
    loadFrames();
    ASSERT_TRUE(a.getResource()->isPhysicallyLoaded());
    m_manager->queryRemoveUserToResourcePhysicalData(a);
    // A few frames go by first so that the removal is applied and the lists have grown to their
    // working size before counting starts.
    for (int i = 0; i < 3; ++i)
        m_manager->synchronize();
    ASSERT_EQ(m_manager->getPhysicalReleaseList().size(), 1u);

    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    // Counting is on just around the loop, so allocations made by the test framework are not
    // charged to the manager.
    benchsupport::s_counting = true;
    // Twenty frames stay well inside the countdown, so every one of them handles a waiting
    // resource and not an empty list.
    for (int i = 0; i < 20; ++i)
        m_manager->synchronize();
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(m_manager->getPhysicalReleaseList().size(), 1u) << "still waiting";
    EXPECT_TRUE(a.getResource()->isPhysicallyLoaded());
}

TEST_F(ResourceManagerTest, LogicalReleaseIsHeldWhileLogicalReleasesAreNotProcessed) {
    const ResourceID a = create("tex/a.png");
    m_manager->setProcessLogicalReleases(0);
    m_manager->queryRemoveUserToResourceLogicalData(a);
    m_manager->synchronize();
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 0);
    // With logical releases held, a resource without users stays in the destroy list however many
    // frames pass.
    ASSERT_EQ(m_manager->getDestroyList().size(), 1u);

    // Requested again before the release was carried out: same object.
    EXPECT_EQ(m_manager->newResourceIDFromFile(TextureType, Path("tex/a.png")), a);
    m_manager->setProcessLogicalReleases(1);
    // The count goes from 0 back to 1 in the same pass that may destroy again, so additions have
    // to be applied before the destroy list is worked through.
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 0);
    EXPECT_EQ(a.getResource()->getLogicalUserCount(), 1);
    EXPECT_TRUE(m_manager->getDestroyList().empty());

    m_manager->queryRemoveUserToResourceLogicalData(a);
    // With releases processed again, one pass both applies the removal and destroys the object,
    // and its path can no longer be found.
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
    ResourceID found;
    EXPECT_FALSE(m_manager->getResourceIdFromFile(found, StringID(Path("tex/a.png").getStringID()), TextureType));
}

TEST_F(ResourceManagerTest, ForcedDestructionDrainsBothLists) {
    launch();
    const ResourceID a = create("tex/a.png");
    m_manager->queryAddUserToResourcePhysicalData(a);
    loadFrames();
    m_manager->setProcessLogicalReleases(0);
    // Takes away the logical and the physical user together, so the resource has both its data and
    // its object to release.
    m_manager->removeUserToResourceData(a);
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 0);
    // The forced call overrides the physical countdown and the hold on logical releases, which is
    // still set. One call flushes the data and destroys the object.
    m_manager->manageDestruction(1, 0);
    EXPECT_TRUE(m_manager->getPhysicalReleaseList().empty());
    EXPECT_TRUE(m_manager->getDestroyList().empty());
    EXPECT_EQ(m_world.m_flushes.load(), 1);
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
}

TEST_F(ResourceManagerTest, ReleaseDuringItsReadIsDecidedAfterTheBatch) {
    launch();
    // The fake loader stops inside the read of this file, signals m_gateEntered and waits for
    // m_gateOpen, which fixes the moment at which the releases below arrive.
    m_world.m_gateName = "tex/a.png";
    const ResourceID a = create("tex/a.png");
    const ResourceID b = create("tex/b.png");
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->queryAddUserToResourcePhysicalData(b);
    m_manager->synchronize();
    Synchronize::waitEvent(&m_world.m_gateEntered); // the thread is reading a

    // Both lose their last logical user while in the batch.
    m_manager->queryRemoveUserToResourceLogicalData(a);
    m_manager->queryRemoveUserToResourceLogicalData(b);
    // The loading thread still works with both objects, so this pass may only mark them;
    // destroying them here would pull them away under the read.
    m_manager->synchronize();
    EXPECT_TRUE(a.getResource()->isReleaseRequestedWhileLoading());
    EXPECT_TRUE(b.getResource()->isReleaseRequestedWhileLoading());
    EXPECT_EQ(m_world.m_destroyed.load(), 0);

    Synchronize::setEvent(&m_world.m_gateOpen);
    m_manager->waitLoadingBatchDone();
    // b was skipped, not read.
    EXPECT_EQ(m_world.loads(), std::vector<std::string>{"tex/a.png"});
    m_manager->synchronize();
    // Both marks are acted on in the first synchronize after the batch, whether the file was read
    // or skipped.
    EXPECT_EQ(m_world.m_destroyed.load(), 2);
    EXPECT_EQ(m_manager->getResourceCount(TextureType), 0u);
}

TEST_F(ResourceManagerTest, ReleaseDuringItsReadIsCancelledByAReturningUser) {
    launch();
    m_world.m_gateName = "tex/a.png";
    const ResourceID a = create("tex/a.png");
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->synchronize();
    Synchronize::waitEvent(&m_world.m_gateEntered);

    m_manager->queryRemoveUserToResourceLogicalData(a);
    m_manager->synchronize();
    ASSERT_TRUE(a.getResource()->isReleaseRequestedWhileLoading());
    // Queues a new logical user while the release mark is set. The mark stays until the batch is
    // over, because no synchronize runs in between.
    EXPECT_EQ(m_manager->newResourceIDFromFile(TextureType, Path("tex/a.png")), a);

    Synchronize::setEvent(&m_world.m_gateOpen);
    m_manager->waitLoadingBatchDone();
    // The queued user brings the count from 0 to 1, so the marked release is dropped, and the data
    // that were read meanwhile are published as usual.
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 0);
    Resource* r = a.getResource();
    EXPECT_EQ(r->getLogicalUserCount(), 1);
    EXPECT_FALSE(r->isReleaseRequestedWhileLoading());
    EXPECT_FALSE(r->isInLoadingBatch());
    EXPECT_TRUE(r->isPhysicallyLoaded());

    // A later release goes the usual way.
    m_manager->queryRemoveUserToResourceLogicalData(a);
    m_manager->synchronize();
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
}

TEST_F(ResourceManagerTest, PauseHoldsTheHandOver) {
    launch();
    const ResourceID a = create("tex/a.png");
    m_manager->pause();
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->synchronize();
    m_manager->synchronize();
    // A pause does not lose the request: it stays pending through any number of frames and counts
    // as something to load.
    EXPECT_TRUE(m_manager->hasResourcesToLoad());
    // No batch was handed over, so there is nothing to wait for and this returns with no read
    // made.
    m_manager->waitLoadingBatchDone();
    EXPECT_TRUE(m_world.loads().empty());

    m_manager->unpause();
    loadFrames();
    EXPECT_TRUE(a.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(m_manager->hasResourcesToLoad());
}

TEST_F(ResourceManagerTest, RequestFromTheLoadingThreadWaitsForTheNextSynchronize) {
    launch();
    const ResourceID a = create("tex/a.png");
    const ResourceID b = create("tex/b.png");
    // b has a user but its load is not requested yet.
    b.getResource()->setPhysicallyLoadedFlag(1);
    m_manager->queryAddUserToResourcePhysicalData(b);
    m_manager->flushPendingOps();
    b.getResource()->setPhysicallyLoadedFlag(0);
    ASSERT_TRUE(m_manager->getPendingLoads().empty());

    // Makes the fake loader request b from inside the read of a, that is, on the loading thread.
    m_world.m_requestFrom = "tex/a.png";
    m_world.m_requestTarget = b;
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->synchronize();
    m_manager->waitLoadingBatchDone();
    // The request is kept apart from the pending loads until the main thread merges it in
    // synchronize, so the thread does not extend the batch it is working on.
    EXPECT_TRUE(m_manager->getPendingLoads().empty());

    loadFrames();
    const std::vector<std::string> expected = {"tex/a.png", "tex/b.png"};
    EXPECT_EQ(m_world.loads(), expected);
    EXPECT_TRUE(b.getResource()->isPhysicallyLoaded());
}

// The argument is a borrowed pointer, so the caller's id must stay alive until this thread has
// ended.
u32 requestFromWorker(void* argument) {
    const ResourceID* id = static_cast<const ResourceID*>(argument);
    ResourceManager::instance()->requestFileLoading(*id);
    return 0;
}

TEST_F(ResourceManagerTest, RequestFromTheSceneLoaderGoesThroughItsList) {
    const ResourceID a = create("tex/a.png");
    // The same trick with the loaded flag as in the test above: a ends up used but not requested.
    a.getResource()->setPhysicallyLoadedFlag(1);
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->flushPendingOps();
    a.getResource()->setPhysicallyLoadedFlag(0);

    ResourceID id = a;
    // The settings of the scene loader are what let the manager recognise the thread and put its
    // request in a separate list.
    Thread* worker = m_threads->createThread(requestFromWorker, &id, ThreadSettings::m_settings[eThread_AsyncScene]);
    ASSERT_NE(worker, nullptr);
    // The thread must have ended before it is unregistered and before the lists are examined,
    // otherwise its request might not have arrived.
    ASSERT_TRUE(OSHostWaitThreadEnd(worker->getOSThread()));
    m_threads->unregisterThread(worker);
    EXPECT_TRUE(m_manager->getPendingLoads().empty());

    m_manager->synchronize();
    ASSERT_EQ(m_manager->getPendingLoads().size(), 1u);
    EXPECT_EQ(m_manager->getPendingLoads()[0], a);
}

TEST_F(ResourceManagerTest, MissingAndFailingFilesAreRecordedAsErrors) {
    launch();
    // Made without the create helper, so its file is not entered in the fake file system and the
    // read finds nothing. broken.png does exist, and its load fails, which gives the other kind of
    // error.
    m_manager->queryAddUserToResourcePhysicalData(m_manager->newResourceIDFromFile(TextureType, Path("x/missing.png")));
    m_world.m_failing.insert("x/broken.png");
    const ResourceID broken = create("x/broken.png");
    m_manager->queryAddUserToResourcePhysicalData(broken);
    loadFrames();

    // The errors are kept in the order of the batch: the missing file first, then the failed load.
    ASSERT_EQ(m_manager->getErrorCount(), 2u);
    ResourceManager::ResourceError first, second;
    ASSERT_TRUE(m_manager->getError(0, first));
    ASSERT_TRUE(m_manager->getError(1, second));
    EXPECT_EQ(first.m_type, ResourceManager::ResourceError::FileMissing);
    EXPECT_EQ(second.m_type, ResourceManager::ResourceError::LoadFailed);
    EXPECT_EQ(second.m_resource, broken);
    EXPECT_EQ(second.m_reserved, 0u);
    EXPECT_FALSE(broken.getResource()->isPhysicallyLoaded());
    // Not retried by the thread until requested again.
    EXPECT_FALSE(m_manager->hasResourcesToLoad());
}

// A failed resource is marked failed; a group waiting for it settles as
// loaded with an error instead of waiting for ever; a later load that
// succeeds clears the mark.
TEST_F(ResourceManagerTest, AFailedMemberSettlesItsGroupAsLoadedWithAnError) {
    launch();
    m_world.m_failing.insert("x/broken.png");
    // missing.png is left out on purpose, so the group has one good member, one that fails to load
    // and one without a file.
    for (const char* file : {"x/good.png", "x/broken.png"})
        m_files.m_files.insert(file);
    const ResourceID group = m_manager->newResourceIDFromFile(GroupType, Path::EmptyPath);
    ResourceGroup* g = static_cast<ResourceGroup*>(group.getResource());
    const ResourceID good = g->addResource(TextureType, Path("x/good.png"));
    const ResourceID broken = g->addResource(TextureType, Path("x/broken.png"));
    const ResourceID missing = g->addResource(TextureType, Path("x/missing.png"));
    g->addPhysicalUserFromMainThread();
    loadFrames();

    EXPECT_TRUE(good.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(good.getResource()->isLoadFailed());
    for (const ResourceID& id : {broken, missing}) {
        EXPECT_FALSE(id.getResource()->isPhysicallyLoaded());
        EXPECT_TRUE(id.getResource()->isLoadFailed());
    }
    g->updatePhysicallyLoaded();
    // Loaded here means settled, not usable: a caller that needs the members' data must also look
    // at isLoadFailed.
    EXPECT_TRUE(g->isPhysicallyLoaded());
    EXPECT_TRUE(g->isLoadFailed());

    // The file is mended and read again.
    m_world.m_failing.erase("x/broken.png");
    // The mark is cleared by the reload request itself, before the file is read, so the old
    // failure is not taken for the outcome of the new attempt.
    broken.getResource()->reload();
    EXPECT_FALSE(broken.getResource()->isLoadFailed());
    loadFrames();
    EXPECT_TRUE(broken.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(broken.getResource()->isLoadFailed());
}

TEST_F(ResourceManagerTest, MainThreadLoadingKeepsFailedLoadsForTheNextFrame) {
    // No loading thread: the main loop reads the pending loads itself.
    const ResourceID ok = create("x/ok.png");
    const ResourceID missing = m_manager->newResourceIDFromFile(TextureType, Path("x/missing.png"));
    m_world.m_failing.insert("x/broken.png");
    const ResourceID broken = create("x/broken.png");
    for (const ResourceID& id : {ok, missing, broken})
        m_manager->queryAddUserToResourcePhysicalData(id);
    m_manager->flushPendingOps();
    ASSERT_EQ(m_manager->getPendingLoads().size(), 3u);

    // Of the three pending loads, ok is read, missing is dropped because there is no file to
    // retry, and broken stays for another attempt, leaving one.
    m_manager->updateFilesToLoad();
    ASSERT_EQ(m_manager->getPendingLoads().size(), 1u);
    EXPECT_EQ(m_manager->getPendingLoads()[0], broken);
    m_manager->synchronize();
    EXPECT_TRUE(ok.getResource()->isPhysicallyLoaded());
    EXPECT_EQ(m_manager->getPendingLoads().size(), 1u); // never handed to a thread

    m_world.m_failing.clear();
    // The retry needs no new request, because broken was still in the pending loads.
    m_manager->updateFilesToLoad();
    EXPECT_TRUE(m_manager->getPendingLoads().empty());
    m_manager->synchronize();
    EXPECT_TRUE(broken.getResource()->isPhysicallyLoaded());
}

TEST_F(ResourceManagerTest, LoadResourcesPendingAndForcedLoading) {
    const ResourceID tex = create("x/a.png");
    const ResourceID snd = create("x/a.wav", SoundType);
    m_manager->queryAddUserToResourcePhysicalData(tex);
    m_manager->queryAddUserToResourcePhysicalData(snd);
    m_manager->flushPendingOps();

    // The answer tells whether anything of that type was pending: true for the one sound, false
    // when asked again. Textures are left alone.
    EXPECT_TRUE(m_manager->forceSynchronousLoading(SoundType));
    EXPECT_TRUE(snd.getResource()->isPhysicallyLoaded()); // published at once
    EXPECT_FALSE(tex.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(m_manager->forceSynchronousLoading(SoundType));

    EXPECT_TRUE(m_manager->loadResourcesPending());
    EXPECT_TRUE(m_manager->getPendingLoads().empty());
    // Unlike the forced load, loadResourcesPending leaves publishing to synchronize, so the
    // texture counts as loaded only after this call.
    m_manager->synchronize();
    EXPECT_TRUE(tex.getResource()->isPhysicallyLoaded());
}

TEST_F(ResourceManagerTest, LargeQueuesAreAppliedInBatches) {
    const ResourceID a = create("tex/a.png");
    Resource* r = a.getResource();
    // More additions than one pass applies, and enough to make the queue grow beyond its normal
    // capacity.
    for (int i = 0; i < 60000; ++i)
        m_manager->queryAddUserToResourceLogicalData(a);
    m_manager->queryRemoveUserToResourceLogicalData(a);
    EXPECT_GE(m_manager->getAdditionQueueCapacity(), 60000u);

    // One pass takes at most 51200 additions, so 8800 remain. The removal is held back while
    // additions are left, since applying it early could bring a count to zero that a later
    // addition would have kept up.
    m_manager->updateQueryOps(ResourceManager::QueryUpdate_All);
    EXPECT_EQ(r->getLogicalUserCount(), 1 + 51200);
    EXPECT_EQ(m_manager->getAdditionQueueSize(), 60000u - 51200u);
    EXPECT_EQ(m_manager->getRemovalQueueSize(), 1u);

    m_manager->updateQueryOps(ResourceManager::QueryUpdate_All);
    // 51201 plus the remaining 8800 is 60001, and the removal, now allowed to run, makes it 60000.
    EXPECT_EQ(r->getLogicalUserCount(), 60000);
    EXPECT_EQ(m_manager->getAdditionQueueSize(), 0u);
    EXPECT_EQ(m_manager->getRemovalQueueSize(), 0u);
    // Once drained, the queue gives up its enlarged buffer and returns to its normal capacity, so
    // one burst does not hold the memory for good.
    EXPECT_EQ(m_manager->getAdditionQueueCapacity(), u32(ResourceManager::QueueCapacity));
}

TEST_F(ResourceManagerTest, PrefetchCreatesWithBothUsersOrReportsAnExistingOne) {
    PrefetchFactory::Params fresh;
    EXPECT_TRUE(m_manager->PrefetchResource(Path("p/new.png"), fresh, TextureType));
    ASSERT_TRUE(fresh.m_resourceID.isValid());
    // The flags tell the caller which users the call took: 3 goes with the one logical and one
    // physical user seen after synchronize.
    EXPECT_EQ(fresh.m_userFlags, 3);
    m_manager->synchronize();
    EXPECT_EQ(fresh.m_resourceID.getResource()->getLogicalUserCount(), 1);
    EXPECT_EQ(fresh.m_resourceID.getResource()->getPhysicalUserCount(), 1);

    PrefetchFactory::Params existing;
    EXPECT_TRUE(m_manager->PrefetchResource(Path("p/new.png"), existing, TextureType));
    EXPECT_EQ(existing.m_resourceID, fresh.m_resourceID);
    // No user is taken for a resource that exists already, so a caller that wants to keep it must
    // add its own.
    EXPECT_EQ(existing.m_userFlags, 0);
    EXPECT_EQ(m_manager->getAdditionQueueSize(), 0u);
}

TEST_F(ResourceManagerTest, EmptyImagesAreNamedByTheCounterAndAlreadyLoaded) {
    {
        ResourceManager real; // the engine's own loader
        // The counter is global and feeds the names, so it is reset to get 0 and 1 whatever ran
        // before.
        emptyImageID = 0;
        Resource* first = real.newEmptyResource(TextureType);
        Resource* second = real.newEmptyResource(TextureType);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->getPath(), Path("createEmptyImage_0.dummy"));
        EXPECT_EQ(second->getPath(), Path("createEmptyImage_1.dummy"));
        EXPECT_TRUE(first->isPhysicallyLoaded());
        EXPECT_TRUE(second->isPhysicallyLoaded());
        EXPECT_EQ(first->getID(), ResourceID(first));
        // Empty images are not entered in the manager's table, so they are neither counted nor
        // found by path. Types without an empty form give null.
        EXPECT_EQ(real.getResourceCount(TextureType), 0u);
        EXPECT_EQ(real.newEmptyResource(SoundType), nullptr);
    }
    // Runs after the block has destroyed the second manager, so that instance() refers to the
    // fixture's manager and not to one that is gone.
    ResourceManager::setInstance(m_manager);
}

TEST_F(ResourceManagerTest, CallbacksRunOnceTheirResourcesAreLoaded) {
    launch();
    const ResourceID a = create("tex/a.png");
    const ResourceID b = create("tex/b.png");
    int calls = 0;
    Vector<ResourceID> awaited;
    awaited.push_back(a);
    awaited.push_back(b);
    // The manager keeps the pointer to calls until the callback runs, so the variable must outlive
    // the wait. The lambda captures nothing and reaches it through its argument.
    m_manager->registerLoadCallback(awaited, &calls, [](void* user) { ++*static_cast<int*>(user); });
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->synchronize();
    // b has no physical user yet, so it cannot be loaded, and the callback must wait for both.
    EXPECT_EQ(calls, 0);
    m_manager->queryAddUserToResourcePhysicalData(b);
    m_manager->waitLoadingBatchDone();
    loadFrames();
    EXPECT_EQ(calls, 1);
    m_manager->synchronize();
    // The callback is dropped after it has run; further frames with the same loaded resources do
    // not call it again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceManagerTest, StopAsyncReturnsOnceTheThreadHasLeft) {
    launch();
    EXPECT_EQ(m_threads->getThreadCount(), 1u);
    m_manager->stopAsync();
    EXPECT_FALSE(m_manager->isLoadingThreadRunning());
    // The thread has also left the thread manager's list by the time stopAsync returns, so the
    // caller may tear down what the thread was using.
    EXPECT_EQ(m_threads->getThreadCount(), 0u);
}

// Written without the fixture, because the fixture supplies the thread manager whose absence is
// tested.
TEST(ResourceManagerStart, LaunchWithoutAThreadManagerLoadsOnTheMainThread) {
    ResourceManager manager;
    EXPECT_FALSE(manager.launch());
    // A failed launch switches asynchronous loading off, so the manager does not go on leaving
    // work for a thread that will not come.
    EXPECT_EQ(manager.isAsyncLoadingEnabled(), 0);
}

TEST_F(ResourceManagerTest, ImmediateModeAppliesAndReleasesAtOnce) {
    const ResourceID a = create("tex/a.png");
    m_manager->setImmediateFlushMode(1);
    m_manager->queryAddUserToResourceLogicalData(a);
    // The count is 2 without a synchronize: in this mode a query is applied inside the call.
    EXPECT_EQ(a.getResource()->getLogicalUserCount(), 2);
    m_manager->queryRemoveUserToResourceLogicalData(a);
    // The second removal brings the count to 0 and destroys the object before the call returns, so
    // a must not be dereferenced after it.
    m_manager->queryRemoveUserToResourceLogicalData(a);
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
}

TEST_F(ResourceManagerTest, StaticResourcesStayUntilTheFinalFlush) {
    const ResourceID a = create("tex/a.png");
    Resource* r = a.getResource();
    r->setStatic(1);
    m_manager->queryAddUserToResourcePhysicalData(a);
    m_manager->flushPendingOps();
    // Set by hand, since no load is run here; the flag gives the resource data that the removal
    // below would normally release.
    r->setPhysicallyLoadedFlag(1);
    m_manager->removeUserToResourceData(a);
    m_manager->synchronize();
    // Both removals were ignored because the resource is static, so each count keeps its single
    // user.
    EXPECT_EQ(r->getPhysicalUserCount(), 1);
    EXPECT_EQ(r->getLogicalUserCount(), 1);
    EXPECT_EQ(m_world.m_destroyed.load(), 0);

    // Immediate mode makes the releases caused by the flush take effect inside it, so the
    // destruction can be checked without another synchronize.
    m_manager->setImmediateFlushMode(1);
    m_manager->flushStaticResources(0);
    EXPECT_EQ(m_world.m_destroyed.load(), 1);
}

} // namespace
