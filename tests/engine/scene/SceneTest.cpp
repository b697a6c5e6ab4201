/*
 * Checks how a Scene takes in, looks up, moves and gives up its pickables, and how it behaves when
 * activated, loaded, cleared and destroyed. Calls such as registerPickable, unregisterPickable and
 * transferPickable queue a request, and a later flushPending or process call applies it, so the
 * tests look at the scene on both sides of that step. Results are read from the scene's lists,
 * from the events in m_listener and from the counters of CountingActor. Passing 0 or 1 as the
 * destroy argument decides whether the test or the scene ends up deleting an object.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace scenetest;

// Gives the shared fixture this suite's name and adds no state. The fixture is built anew for each
// test, so m_listener starts without events.
class SceneTest : public SceneFixture {};

TEST_F(SceneTest, IdentityAndDefaults) {
    Scene scene;
    EXPECT_EQ(Scene::GetClassCRCStatic(), 0x0C75B172u);
    EXPECT_TRUE(scene.IsClassCRC(0x0C75B172u));
    // IsClassCRC accepts more than the object's own id: this second id passes as well, while the
    // one below is refused.
    EXPECT_TRUE(scene.IsClassCRC(0xBFC64EFBu));
    EXPECT_FALSE(scene.IsClassCRC(0x2371CC09u));
    EXPECT_EQ(scene.getObjectType(), u32(BaseObject::eScene));
    EXPECT_EQ(scene.isActive(), 0);
    EXPECT_EQ(scene.isLoaded(), 0);
    EXPECT_EQ(scene.getIdentifier().getId(), 0xFFFFFFFFu);
    EXPECT_EQ(scene.getSubSceneActorHolder(), nullptr);
    EXPECT_EQ(scene.getWorld(), nullptr);
    EXPECT_EQ(textOf(Scene::s_CurrentBinaryTarget), "UNSET");
    // The reference is usable from construction, although the identifier checked above is still
    // unset.
    EXPECT_NE(scene.getRef().getValue(), 0u);

    Scene* made = static_cast<Scene*>(Scene::CreateNewObjectStatic());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), Scene::GetClassCRCStatic());
    delete made;
}

// The scene keeps a reference to its world rather than a bare pointer, so getWorld looks it up
// again and gives null once the world is deleted.
TEST_F(SceneTest, WorldHandleResolvesWhileTheWorldLives) {
    Scene scene;
    World* world = new World();
    scene.setWorldID(world->getRef());
    EXPECT_EQ(scene.getWorld(), world);
    // A pickable of the scene reaches the world through its scene.
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());
    EXPECT_EQ(f->getScene(), &scene);
    EXPECT_EQ(f->getWorld(), world);
    delete world;
    EXPECT_EQ(scene.getWorld(), nullptr);
    // A handle that names something else is no world.
    scene.setWorldID(scene.getRef());
    // The reference is live, being the scene's own, so null here shows that the kind of object is
    // checked and not just its existence.
    EXPECT_EQ(scene.getWorld(), nullptr);
}

TEST_F(SceneTest, RegistrationIsAppliedAtTheFlushOnceOnly) {
    Scene scene;
    Frise* f = Frise::CreateNewObjectStatic();
    Actor* a = Actor::CreateNewObjectStatic();
    // The actor is queued before the frieze, so its second place in getPickables below cannot come
    // from the order of the calls.
    scene.registerPickable(a);
    scene.registerPickable(f);
    scene.registerPickable(f);
    EXPECT_EQ(scene.getFriezes().size(), 0u);
    // The queue does not filter duplicates: f is in it twice, and the flush turns the two entries
    // into one frieze.
    EXPECT_EQ(scene.getPendingFriezeRegistrations().size(), 2u);

    scene.flushPending(0);
    ASSERT_EQ(scene.getFriezes().size(), 1u);
    ASSERT_EQ(scene.getActors().size(), 1u);
    // Friezes are handled first, then actors.
    ASSERT_EQ(scene.getPickables().size(), 2u);
    EXPECT_EQ(scene.getPickables()[0], f);
    EXPECT_EQ(scene.getPickables()[1], a);
    EXPECT_EQ(scene.getPendingFriezeRegistrations().size(), 0u);
    EXPECT_EQ(f->getScene(), &scene);
    EXPECT_EQ(a->getScene(), &scene);
    EXPECT_EQ(scene.getObject(f->getObjectId()), f);
    EXPECT_EQ(scene.getObject(a->getObjectId()), a);
    // Three requests give two events, one for f and one for a; the repeated request for f is not
    // announced.
    EXPECT_EQ(m_listener.count("added"), 2);

    // Already present: ignored.
    scene.registerPickable(f);
    scene.flushPending(0);
    EXPECT_EQ(scene.getFriezes().size(), 1u);
    EXPECT_EQ(m_listener.count("added"), 2);
}

TEST_F(SceneTest, SubSceneActorRegisteredAgainAddsItsHandleAgain) {
    Scene scene;
    SubSceneActor* s = SubSceneActor::CreateNewObjectStatic();
    addTo(scene, s);
    ASSERT_EQ(scene.getSubSceneActors().size(), 1u);
    EXPECT_EQ(scene.getSubSceneActors()[0], s->getRef());
    scene.registerPickable(s);
    scene.flushPending(0);
    // The actor list refuses the duplicate but the handle list does not: one actor, two handles,
    // one added event. Code that walks getSubSceneActors must expect the same handle twice.
    EXPECT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(scene.getSubSceneActors().size(), 2u);
    EXPECT_EQ(m_listener.count("added"), 1);
}

TEST_F(SceneTest, UnregistrationRemovesAndDeletesOnlyWithDestroy) {
    Scene scene;
    int deleted = 0;
    CountingActor* kept = new (MemoryId::mId_Actor) CountingActor();
    CountingActor* gone = new (MemoryId::mId_Actor) CountingActor();
    CountingActor* middle = new (MemoryId::mId_Actor) CountingActor();
    kept->deleted = gone->deleted = middle->deleted = &deleted;
    addTo(scene, kept);
    addTo(scene, middle);
    addTo(scene, gone);
    // Taken now because gone is deleted by the flush and cannot be asked for its id afterwards.
    const ObjectId goneId = gone->getObjectId();

    scene.unregisterPickable(kept, 0);
    scene.unregisterPickable(gone, 1);
    // The deletion tag is set as soon as the request is made, while the actor stays listed until
    // the flush: the count below is still 3.
    EXPECT_TRUE(gone->hasFlag(Pickable::Flag_TaggedForDeletion));
    EXPECT_EQ(scene.getActors().size(), 3u);
    scene.flushPending(0);

    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(scene.getActors()[0], middle);
    ASSERT_EQ(scene.getPickables().size(), 1u);
    EXPECT_EQ(scene.getObject(goneId), nullptr);
    EXPECT_EQ(scene.getObject(kept->getObjectId()), nullptr);
    EXPECT_EQ(kept->getScene(), nullptr);
    ASSERT_EQ(m_listener.count("removed"), 2);
    int destroyedFlags = 0;
    for (const SceneEvent& e : m_listener.events)
        if (e.kind == "removed")
            destroyedFlags += e.value;
    // The event's value is the destroy argument: 0 for kept plus 1 for gone gives 1.
    EXPECT_EQ(destroyedFlags, 1);

    // An object that is not there: nothing happens.
    scene.unregisterPickable(kept, 0);
    scene.flushPending(0);
    EXPECT_EQ(m_listener.count("removed"), 2);
    // Removal without destroy hands the actor back to the caller, so the test deletes it and the
    // count goes from 1 to 2.
    delete kept;
    EXPECT_EQ(deleted, 2);
}

// A deleted actor asks for the deletion of another one from its destructor:
// the same processing call handles it.
TEST_F(SceneTest, UnregisterWithDestroyFromADestructorIsProcessedInTheSameCall) {
    Scene scene;
    // onDelete is a plain function pointer, which a lambda with captures cannot convert to. A
    // static can be named in the lambda without a capture.
    static Scene* s_scene;
    s_scene = &scene;
    int deleted = 0;
    CountingActor* first = new (MemoryId::mId_Actor) CountingActor();
    CountingActor* second = new (MemoryId::mId_Actor) CountingActor();
    first->deleted = second->deleted = &deleted;
    first->user = second;
    first->onDelete = [](CountingActor* self) {
        // Runs inside first's destructor, while processUnregisterPending is still working, so that
        // call has to cope with its queue growing under it.
        s_scene->unregisterPickable(static_cast<CountingActor*>(self->user), 1);
    };
    addTo(scene, first);
    addTo(scene, second);

    scene.unregisterPickable(first, 1);
    scene.processUnregisterPending();
    // One deletion comes from the request below addTo and one from the request made in the
    // destructor, with no second processing call.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(scene.getActors().size(), 0u);
    EXPECT_EQ(scene.getPickables().size(), 0u);
}

TEST_F(SceneTest, TransfersMoveToALiveSceneAndDeleteWhenTheTargetIsGone) {
    Scene source;
    Scene* target = new Scene();
    int deleted = 0;
    CountingActor* moved = new (MemoryId::mId_Actor) CountingActor();
    CountingActor* lost = new (MemoryId::mId_Actor) CountingActor();
    moved->deleted = lost->deleted = &deleted;
    addTo(source, moved);
    addTo(source, lost);

    // A transfer takes two steps: processing the source moves the actor into the target's
    // registration queue, and the target's own flush then lists it.
    source.transferPickable(moved, *target);
    source.processUnregisterPending();
    EXPECT_EQ(source.getActors().size(), 1u);
    EXPECT_EQ(target->getPendingActorRegistrations().size(), 1u);
    target->flushPending(0);
    ASSERT_EQ(target->getActors().size(), 1u);
    EXPECT_EQ(target->getActors()[0], moved);
    EXPECT_EQ(moved->getScene(), target);
    EXPECT_EQ(deleted, 0);

    source.transferPickable(lost, *target);
    delete target; // also deletes the moved actor
    // This one is moved, which the target owned by then. The request for lost is still waiting in
    // the source.
    EXPECT_EQ(deleted, 1);
    source.flushPending(0);
    // The target is gone when the request is applied, so lost has nowhere to go and the source
    // deletes it, taking the count from 1 to 2.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(source.getActors().size(), 0u);
}

TEST_F(SceneTest, OnSceneLoadedRunsOnce) {
    Scene scene;
    CountingActor* a = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    addTo(scene, Frise::CreateNewObjectStatic());
    scene.onSceneLoaded();
    EXPECT_EQ(scene.isLoaded(), 1);
    EXPECT_EQ(a->loaded, 1);
    scene.onSceneLoaded();
    // The second call finds the loaded flag set and does not notify the actor again.
    EXPECT_EQ(a->loaded, 1);
    // clear() drops the loaded flag.
    scene.clear();
    // The actor's counter is not read here, since clear() has deleted the actor.
    EXPECT_EQ(scene.isLoaded(), 0);
}

TEST_F(SceneTest, OnSceneLoadedGivesThePrefetchedResourcesBack) {
    ResourceManager manager;
    manager.setImmediateFlushMode(1);
    PrefetchFactory::Params params;
    ASSERT_TRUE(manager.PrefetchResource(Path("textures/rock.png"), params, Resource::ResourceType_Texture));
    Resource* r = params.m_resourceID.getResource();
    ASSERT_NE(r, nullptr);
    r->addLogicalUser(); // this test's own, so the resource outlives the release
    // Both counts are taken with the prefetch's users and the test's own user in place, so the
    // release must lower each by exactly one.
    const i32 logical = r->getLogicalUserCount();
    const i32 physical = r->getPhysicalUserCount();

    Scene scene;
    LoadingSequence::PrefetchResource entry;
    entry.m_params = params;
    scene.getPrefetchResources().push_back(entry);
    scene.onSceneLoaded();
    // The counts are compared after the manager's pending operations have run, as a release may
    // still be waiting there.
    manager.flushPendingOps();
    EXPECT_TRUE(scene.getPrefetchResources().empty());
    EXPECT_EQ(r->getLogicalUserCount(), logical - 1);
    EXPECT_EQ(r->getPhysicalUserCount(), physical - 1);
    // Gives back the user added above, so the test leaves no hold on the resource.
    Resource::removeLogicalDataUser(r);
    manager.flushPendingOps();
}

TEST_F(SceneTest, ClearDeletesEverythingIncludingPendingObjects) {
    Scene scene;
    int deleted = 0;
    CountingActor* a = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* pending = new (MemoryId::mId_Actor) CountingActor();
    a->deleted = pending->deleted = &deleted;
    addTo(scene, Frise::CreateNewObjectStatic());
    addTo(scene, SubSceneActor::CreateNewObjectStatic());
    // Never flushed, so it is still in the queue when clear() runs. The scene owns it from this
    // call on, which is why the count below is 2 and not 1.
    scene.registerPickable(pending);
    scene.clear();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(scene.getActors().size(), 0u);
    EXPECT_EQ(scene.getFriezes().size(), 0u);
    EXPECT_EQ(scene.getPickables().size(), 0u);
    EXPECT_EQ(scene.getSubSceneActors().size(), 0u);
}

TEST_F(SceneTest, ActorsAvailableForSpawnAreDeletedOnlyWithDestroy) {
    Scene scene;
    int deleted = 0;
    CountingActor* keep = new (MemoryId::mId_Actor) CountingActor();
    CountingActor* drop = new (MemoryId::mId_Actor) CountingActor();
    keep->deleted = drop->deleted = &deleted;
    scene.unregisterActorAvailableForSpawn(keep, 0);
    scene.unregisterActorAvailableForSpawn(drop, 1);
    scene.processUnregisterActorAvailableForSpawnPending();
    EXPECT_EQ(deleted, 1);
    scene.processUnregisterActorAvailableForSpawnPending();
    // The first run used up the request for drop; had it stayed queued, the same actor would be
    // deleted twice.
    EXPECT_EQ(deleted, 1);
    delete keep;
}

TEST_F(SceneTest, TwoDimensionalActorsStayOutOfCellsAndLoadTheirResources) {
    Scene scene;
    CountingActor* a = new (MemoryId::mId_Actor) CountingActor();
    // Set before the registration, because the flush looks at this flag to decide whether the
    // actor joins the 2D list.
    a->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    addTo(scene, a);
    ASSERT_EQ(scene.get2DActors().size(), 1u);
    EXPECT_EQ(a->isAllowedInCells(), 0);
    // Joining the 2D list loads the actor's resources, and leaving it unloads them, so each
    // counter ends at 1.
    EXPECT_EQ(a->resourceLoads, 1);
    scene.unregisterPickable(a, 0);
    scene.flushPending(0);
    EXPECT_EQ(scene.get2DActors().size(), 0u);
    EXPECT_EQ(a->resourceUnloads, 1);
    delete a;
}

TEST_F(SceneTest, ATwoDimensionalActorLoadedBeforeItsRegistrationIsListedOnceAndLeavesTheList) {
    // A spawned actor is loaded (which lists it) while its registration
    // waits (which lists it again); its removal must leave no entry behind.
    Scene scene;
    CountingActor* a = new (MemoryId::mId_Actor) CountingActor();
    a->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    scene.add2DActor(a);
    addTo(scene, a);
    ASSERT_EQ(scene.get2DActors().size(), 1u);
    EXPECT_EQ(a->resourceLoads, 1) << "its resources asked for once";
    scene.add2DActor(a);
    EXPECT_EQ(scene.get2DActors().size(), 1u);
    scene.unregisterPickable(a, 0);
    scene.flushPending(0);
    // An entry left here would point to the actor deleted on the next line.
    EXPECT_EQ(scene.get2DActors().size(), 0u);
    delete a;
}

TEST_F(SceneTest, ActivationTellsEveryPickableAndTheListenersOnlyOnChange) {
    Scene scene;
    CountingActor* a = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    // A new scene is already inactive, so this changes nothing and sends no event.
    scene.setActive(0);
    EXPECT_EQ(m_listener.count("activation"), 0);
    scene.setActive(1);
    EXPECT_EQ(a->sceneActive, 1);
    scene.setActive(1);
    EXPECT_EQ(a->sceneActive, 1);
    EXPECT_EQ(m_listener.count("activation"), 1);

    scene.addActiveObject(a);
    scene.addActiveObject(a);
    // Adding the same object twice leaves one entry.
    EXPECT_EQ(scene.getActiveObjects().getObjectCount(), 1u);
    // Makes the actor itself active, so that the isActive check after the deactivation has
    // something to show.
    a->onBecomeActive();
    scene.setActive(0);
    EXPECT_EQ(a->sceneInactive, 1);
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(scene.getActiveObjects().isEmpty());

    scene.setIsAlwaysActive(1);
    // Turning the setting on activates the scene at once, without a call to setActive.
    EXPECT_EQ(scene.isActive(), 1);
    EXPECT_EQ(scene.isAlwaysActive(), 1);
}

TEST_F(SceneTest, IdentityMapAndUserFriendlyLookup) {
    Scene scene;
    Actor* a = addTo(scene, Actor::CreateNewObjectStatic());
    Actor* b = addTo(scene, Actor::CreateNewObjectStatic());
    a->setUserFriendly(String8("Door@1"));
    // Letter case is ignored, so "door@1" finds "Door@1", but the whole name must match: "door"
    // alone finds nothing.
    EXPECT_EQ(scene.getPickableFromUserFriendly(String8("door@1")), a);
    EXPECT_EQ(scene.getPickableFromUserFriendly(String8("")), nullptr);
    EXPECT_EQ(scene.getPickableFromUserFriendly(String8("door")), nullptr);

    // An entry of the same id is overwritten.
    b->setObjectId(a->getObjectId());
    scene.registerObjectWithID(b);
    EXPECT_EQ(scene.getObject(a->getObjectId()), b);
    scene.unregisterObjectWithID(a->getObjectId());
    // The map holds one entry per id. Registering b replaced the entry of a, so removing the id
    // does not bring a back.
    EXPECT_EQ(scene.getObject(a->getObjectId()), nullptr);
    scene.unregisterObjectWithID(ObjectId(1, 2)); // absent: nothing
}

// The scene gives back only the bundle reference its own load took.
TEST_F(SceneTest, DestroyDropsTheSceneBundleOnlyWhenThisLoadRegisteredIt) {
    {
        Scene scene;
        scene.setPath(Path("world/level1/level1.isc"));
    }
    EXPECT_TRUE(m_files->unregistered.empty());

    Scene* scene = new Scene();
    scene->setPath(Path("world/level1/level1.isc"));
    scene->setBundleRegistered(1);
    scene->destroy();
    ASSERT_EQ(m_files->unregistered.size(), 1u);
    // The bundle name comes from the scene's path: world/level1/level1.isc gives level1.
    EXPECT_EQ(m_files->unregistered[0], "level1");
    // Releasing the bundle clears the flag, which is what keeps the destroy run by the destructor
    // from releasing it again.
    EXPECT_EQ(scene->isBundleRegistered(), 0);
    delete scene; // destroys again: no second release
    EXPECT_EQ(m_files->unregistered.size(), 1u);
}

TEST_F(SceneTest, DestroyBroadcastsAroundTheClearAndUnloadsActiveObjects) {
    Scene* scene = new Scene();
    int unloaded = 0;
    CountingActor* a = addTo(*scene, new (MemoryId::mId_Actor) CountingActor());
    a->unloaded = &unloaded;
    a->loadResources();
    scene->addActiveObject(a);
    // Drops the added event sent by addTo, so the first event left is the one destroy() sends.
    m_listener.events.clear();
    scene->destroy();
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_GE(m_listener.events.size(), 3u);
    EXPECT_EQ(m_listener.events.front().kind, "preDestroy");
    EXPECT_EQ(m_listener.events[1].kind, "removed");
    EXPECT_EQ(m_listener.events.back().kind, "deleted");
    EXPECT_EQ(scene->getActors().size(), 0u);
    // Counted outside the actor, which destroy() has deleted by now.
    EXPECT_EQ(unloaded, 1);
    delete scene;
}

} // namespace
