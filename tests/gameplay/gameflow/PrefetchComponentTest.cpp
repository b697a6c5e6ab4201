// World prefetching: records per world from the link children's paths,
// asynchronous loads finished the way the scene manager finishes them, stop
// requests carried out once a load has finished, a world that disappears,
// and the destructor's hand-over of worlds still loading to the game
// manager; then the AABB prefetch: forcing, detection through a linked
// detector, the view's box widened for depth, the 5 s bound, the parents
// kept updated and the view following its scene.
#include "gameplay/gameflow/PrefetchComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"
#include "support/StartupManagers.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace prefetchtest {

using namespace ZOK;

// Runs both prefetch components against real world and scene managers, with loads ended by hand so
// that each test decides when a world becomes ready. Triggers and forcing only record a request to
// stop; Update carries it out, so most checks come after an Update call. Worlds are followed
// through references that are resolved afresh at each check, and a null result means the world has
// been deleted. The AABB tests build on the same fixture and add a main view, whose camera gives
// the widening for depth, and a fixed frame count.
World* worldOf(const ObjectRef& ref) { return DynamicCast<World>(ref.getObject()); }

class PrefetchTest : public linktest::LinkFixture {
protected:
    // The world manager has to exist before the fixture's worlds are used to resolve child paths
    // and before a trigger asks it to load a world.
    void SetUp() override {
        LinkFixture::SetUp();
        m_worlds = WorldManager::create();
        ASSERT_NE(m_worlds, nullptr);
        m_worlds->init();
        SceneObjectPathUtils::setWorlds(this); // the fixture's worlds name the absolute paths
    }
    // Views made by the tests, such as the main view of the AABB tests, are not deleted one by
    // one; deleteAll removes them here so that none reaches the next test.
    void TearDown() override {
        testsupport::deleteWorldManager();
        View::deleteAll();
        LinkFixture::TearDown();
    }
    // The link component gets its children before onActorLoaded runs, as it would have them on a
    // loaded actor. The owner holds the new component, so the returned pointer is good only until
    // ClearComponents.
    PrefetchComponent* prefetch(std::initializer_list<const char*> children) {
        LinkComponent* link = makeLink(m_owner);
        for (const char* child : children)
            link->getChildren().push_back(ChildEntry(ObjectPath(child)));
        auto* c = new PrefetchComponent();
        m_owner->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    void trigger(int on) {
        EventTrigger e;
        e.m_activated = on;
        m_owner->onEvent(&e);
    }
    // The asynchronous load of the world ends with an empty scene.
    void finishLoad(const ObjectRef& ref, const char* path) {
        World* world = worldOf(ref);
        ASSERT_NE(world, nullptr);
        ASSERT_EQ(world->isLoading(), 1);
        // The scene names its world by reference and is added to that world before the manager is
        // told that the load has finished. The assertions above leave only this helper when they
        // fail, not the calling test.
        Scene* scene = SceneManager::instance()->createScene(Path(path), 1, ref);
        world->addScene(scene);
        m_worlds->onSceneAsyncLoadFinished(scene);
    }

    WorldManager* m_worlds = nullptr;
};

// Four children make two records: three name far/level.isc, two of them with the same target, so
// that record has two targets and one load. The child "a" lies in the owner's own world, which
// needs no load.
TEST_F(PrefetchTest, ChildrenOfOneWorldShareOneRecordAndOneLoad) {
    PrefetchComponent* c = prefetch({"far/level.isc|door", "far/level.isc|room|key", "far/level.isc|door", "a"});
    const u32 worldsBefore = m_worlds->getWorldCount();
    trigger(1);
    ASSERT_EQ(c->getWorldPrefetches().size(), 2u);
    // This refers into the component's list. Update removes records, so the checks after it read
    // the list again instead of using this reference.
    const PrefetchComponent::WorldPrefetch& far = c->getWorldPrefetches()[0];
    EXPECT_EQ(far.m_worldPath, String8("far/level.isc"));
    EXPECT_EQ(far.m_targets.size(), 2u) << "no duplicate targets";
    EXPECT_EQ(m_worlds->getWorldCount(), worldsBefore + 1) << "one load for the world";
    World* world = worldOf(far.m_world);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->isLoading(), 1);
    // The own world's record holds a's absolute path but no world.
    const PrefetchComponent::WorldPrefetch& own = c->getWorldPrefetches()[1];
    EXPECT_EQ(own.m_worldPath, String8("world/level.isc"));
    ASSERT_EQ(own.m_targets.size(), 1u);
    EXPECT_TRUE(own.m_targets[0].isAbsolute());
    EXPECT_FALSE(own.m_world.isValid());

    // While it loads nothing starts; the own world's record goes.
    c->Update(1.f / 60.f);
    ASSERT_EQ(c->getWorldPrefetches().size(), 1u);
    EXPECT_EQ(c->getWorldPrefetches()[0].m_prefetchStarted, 0);
    // Copied, because the record is gone by the end of the test while the reference is still
    // needed to show that the world was deleted.
    const ObjectRef ref = c->getWorldPrefetches()[0].m_world;
    finishLoad(ref, "far/level.isc");
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getWorldPrefetches()[0].m_prefetchStarted, 1);
    EXPECT_EQ(worldOf(ref)->getPrefetchTargets().size(), 2u);
    // Compared with the world's own answer, so the test does not depend on whether an empty scene
    // counts as ready.
    EXPECT_EQ(c->getWorldPrefetches()[0].m_physicalReady, worldOf(ref)->isPhysicalReady() ? 1 : 0);

    // Released: stopped and deleted at the next update.
    trigger(0);
    c->Update(1.f / 60.f);
    EXPECT_TRUE(c->getWorldPrefetches().empty());
    EXPECT_EQ(worldOf(ref), nullptr);
}

TEST_F(PrefetchTest, AStopWaitsForTheLoadAndATriggerBeforeItCancelsIt) {
    PrefetchComponent* c = prefetch({"far/level.isc|door"});
    trigger(1);
    const ObjectRef ref = c->getWorldPrefetches()[0].m_world;
    trigger(0);
    // The stop request is held back while the world loads: both the record and the world survive
    // this update.
    c->Update(1.f / 60.f);
    ASSERT_EQ(c->getWorldPrefetches().size(), 1u) << "released while loading: kept";
    ASSERT_NE(worldOf(ref), nullptr);

    // Triggered again before the stop ran: the record and its world stay.
    trigger(1);
    // The new trigger clears the request and keeps the reference, so the load already under way
    // serves it.
    EXPECT_EQ(c->getWorldPrefetches()[0].m_stopRequested, 0);
    EXPECT_EQ(c->getWorldPrefetches()[0].m_world, ref) << "no second load";
    finishLoad(ref, "far/level.isc");
    c->Update(1.f / 60.f);
    ASSERT_EQ(c->getWorldPrefetches().size(), 1u);
    EXPECT_NE(worldOf(ref), nullptr);

    // Released while loading, then loaded: deleted at the update after.
    trigger(0);
    // The load has ended by now, so one update is enough to delete the world.
    c->Update(1.f / 60.f);
    EXPECT_EQ(worldOf(ref), nullptr);
}

TEST_F(PrefetchTest, AWorldThatDisappearsDropsItsRecord) {
    PrefetchComponent* c = prefetch({"far/level.isc|door", "nowhere"});
    trigger(1);
    ASSERT_EQ(c->getWorldPrefetches().size(), 2u);
    EXPECT_TRUE(c->getWorldPrefetches()[1].m_targets.empty()) << "a child that resolves to nothing adds no target";
    // Deleted behind the component's back. The next update finds that the reference no longer
    // resolves and drops the record; the second record, which has no targets, goes as well.
    m_worlds->deleteWorld(worldOf(c->getWorldPrefetches()[0].m_world));
    c->Update(1.f / 60.f);
    EXPECT_TRUE(c->getWorldPrefetches().empty());
}

// The manager must exist before the component is destroyed, as it receives the world that is still
// loading.
TEST_F(PrefetchTest, TheDestructorDeletesLoadedWorldsAndHandsLoadingOnesToTheGameManager) {
    GameManager game;
    PrefetchComponent* c = prefetch({"far/level.isc|door", "near/level.isc|door"});
    trigger(1);
    // Both references are copied because the records disappear with the component.
    const ObjectRef loaded = c->getWorldPrefetches()[0].m_world;
    const ObjectRef loading = c->getWorldPrefetches()[1].m_world;
    finishLoad(loaded, "far/level.isc");
    c->Update(1.f / 60.f);
    // Destroys the component, so c must not be used after this. The finished world is deleted at
    // once, while the other goes on the pending list.
    m_owner->ClearComponents(1, 0);
    EXPECT_EQ(worldOf(loaded), nullptr);
    ASSERT_NE(worldOf(loading), nullptr);
    ASSERT_EQ(game.getPendingDeletionMaps().size(), 1u);
    EXPECT_EQ(game.getPendingDeletionMaps()[0], loading);
    // A flush passes over a world that is still loading and leaves it listed; the second flush,
    // after the load has ended, deletes it and empties the list.
    game.flushPreloadMapPendingDelete();
    EXPECT_NE(worldOf(loading), nullptr) << "kept while it loads";
    finishLoad(loading, "near/level.isc");
    game.flushPreloadMapPendingDelete();
    EXPECT_EQ(worldOf(loading), nullptr);
    EXPECT_TRUE(game.getPendingDeletionMaps().empty());
}

// --- AABB prefetch ---------------------------------------------------------------

// A shape detector whose switch and list the test sets.
class TestDetector : public ShapeDetectorComponent {
public:
    void setDisabled(i32 on) { m_disabled = on; }
};

class AABBPrefetchTest : public PrefetchTest {
protected:
    void SetUp() override {
        PrefetchTest::SetUp();
        m_main = View::createView("main", 1, 0);
        ASSERT_TRUE(m_main->createCamera());
        // With the owner at x = 10 this box covers (9, -2) to (11, 2), the values expected for the
        // view at depth 0.
        m_owner->setRelativeAABB(AABB(Vec2d(-1.f, -2.f), Vec2d(1.f, 2.f)));
        m_owner->setPos(Vec3d(10.f, 0.f, 0.f));
        // A fixed start makes the frame stamps predictable: 100 for the first child update, 101
        // after one advance.
        Singletons::m_this.setFrameCount(100);
    }
    // With no children no link component is added, so such a component can start only by forcing.
    AABBPrefetchComponent* aabb(Actor& owner, std::initializer_list<const char*> children = {}) {
        if (children.size()) {
            LinkComponent* link = makeLink(&owner);
            for (const char* child : children)
                link->getChildren().push_back(ChildEntry(ObjectPath(child)));
        }
        auto* c = new AABBPrefetchComponent();
        owner.addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    bool alwaysActive(Actor* a) const { return a->getScene()->isAlwaysActiveActor(a); }

    View* m_main = nullptr;
};

TEST_F(AABBPrefetchTest, ForcingStartsAndStopsAtTheNextUpdateAndTheBoxWidensWithDepth) {
    AABBPrefetchComponent* c = aabb(*m_owner);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getView(), nullptr) << "nothing detects";
    // Forcing marks the owner always active at once, but the view is made by the next update.
    // Stopping removes both at an update.
    c->forceStart(1);
    EXPECT_TRUE(alwaysActive(m_owner));
    c->Update(1.f / 60.f);
    ASSERT_NE(c->getView(), nullptr);
    EXPECT_EQ(c->getView()->getName(), String8("AABBPrefetchComponent"));
    EXPECT_EQ(c->getView()->isActive(), 1);
    EXPECT_EQ(c->getView()->getTargetAABB().m_min, Vec2d(9.f, -2.f)) << "depth 0: the box itself";
    EXPECT_EQ(c->getView()->getTargetAABB().m_max, Vec2d(11.f, 2.f));
    c->forceStart(0);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getView(), nullptr);
    EXPECT_FALSE(alwaysActive(m_owner));

    m_owner->Pickable::setDepth(-10.f); // an actor without a template keeps its depth otherwise
    c->forceStart(1);
    c->Update(1.f / 60.f);
    ASSERT_NE(c->getView(), nullptr);
    // The delta is refreshed before it is read. At depth -10 the left edge is 9 - 10 * d.x and the
    // top is 2 + 10 * d.y; the tolerance allows for float rounding.
    m_main->getCamera()->computeDeltaXY();
    const Vec2d d = m_main->getCamera()->getDeltaXY();
    EXPECT_NEAR(c->getView()->getTargetAABB().m_min.x, 9.f - 10.f * d.x, 1e-4f);
    EXPECT_NEAR(c->getView()->getTargetAABB().m_max.y, 2.f + 10.f * d.y, 1e-4f);
    c->forceStart(0);
    c->Update(1.f / 60.f);
}

TEST_F(AABBPrefetchTest, OnlyAnActiveEnabledLinkedDetectorHoldingAnActorDetects) {
    auto* detector = new TestDetector();
    m_a->addComponent(detector);
    // The detector sits on "a", listed second, so the component has to look past the first child
    // to find it.
    AABBPrefetchComponent* c = aabb(*m_owner, {"b", "a"});
    // Each of the first three rows takes away one condition and keeps the other two; the last row
    // meets them all. The rows share one component, so the view must not appear before the last.
    struct Row {
        const char* name;
        bool active, disabled, holds, detected;
    } rows[] = {
        {"empty", true, false, false, false},
        {"inactive", false, false, true, false},
        {"disabled", true, true, true, false},
        {"holding an actor", true, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.active)
            m_a->onBecomeActive();
        else
            m_a->onBecomeInactive();
        detector->setDisabled(row.disabled);
        detector->getActorsInside().clear();
        if (row.holds)
            detector->getActorsInside().push_back(ActorRef(m_c));
        c->Update(1.f / 60.f);
        EXPECT_EQ(c->getView() != nullptr, row.detected);
        EXPECT_EQ(alwaysActive(m_owner), row.detected);
    }
    // Detection is read again at each update: once the actor has left, the next update ends the
    // prefetch.
    detector->getActorsInside().clear();
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getView(), nullptr);
}

TEST_F(AABBPrefetchTest, PollingEndsWhenTheAreaIsReadyOrAfterFiveSeconds) {
    AABBPrefetchComponent* c = aabb(*m_owner);
    c->forceStart(1);
    World* world = m_owner->getWorld();
    ASSERT_NE(world, nullptr);
    world->setLoading(1); // never ready
    int frames = 0;
    // The 1000 frame cap ends the loop even if the time bound never triggers, and the frame check
    // below then fails.
    while (!c->prefetchComplete() && frames < 1000) {
        c->Update(1.f / 60.f);
        ++frames;
    }
    EXPECT_GE(c->getElapsed(), AABBPrefetchComponent::MaxPrefetchTime);
    // Five seconds at 60 updates per second is 300 frames; two more allow for rounding in the
    // summed time steps.
    EXPECT_LE(frames, 302);
    world->setLoading(0);
    c->forceStart(0);
    // The stop takes effect in this update and clears the completed state, so the forced start
    // that follows polls again instead of staying finished.
    c->Update(1.f / 60.f);
    EXPECT_FALSE(c->prefetchComplete()) << "a new prefetch polls afresh";
    c->forceStart(1);
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->prefetchComplete(), world->isPhysicalReady(*c->getView()));
    c->forceStart(0);
    c->Update(1.f / 60.f);
}

TEST_F(AABBPrefetchTest, ParentsAreKeptUpdatedAndReleasedAndAChildKeepsTheMark) {
    AABBPrefetchComponent* parent = aabb(*m_a);
    AABBPrefetchComponent* child = aabb(*m_owner);
    // Makes the first actor the parent of the second. The child's update then finds the parent's
    // component, marks it as kept and stamps it with the current frame.
    m_links->addLink(m_a->getRef(), m_owner->getRef());
    child->Update(1.f / 60.f);
    EXPECT_TRUE(parent->isKeptByChild());
    EXPECT_EQ(parent->getChildUpdateFrame(), 100u);
    EXPECT_TRUE(alwaysActive(m_a));
    // Kept by a child, the parent's own forcing leaves the mark alone.
    parent->forceStart(0);
    EXPECT_TRUE(alwaysActive(m_a));
    // The parent runs a whole prefetch of its own while kept. Stopping it removes its view but not
    // the always-active mark, which the child still needs.
    parent->forceStart(1);
    parent->Update(1.f / 60.f);
    ASSERT_NE(parent->getView(), nullptr);
    parent->forceStart(0);
    parent->Update(1.f / 60.f);
    EXPECT_TRUE(alwaysActive(m_a)) << "stop leaves the mark of a kept component";
    // Across frames the child keeps it updated.
    Singletons::m_this.advanceFrame();
    child->Update(1.f / 60.f);
    EXPECT_EQ(parent->getChildUpdateFrame(), 101u);
    // Deactivation releases it.
    child->onBecomeInactive();
    // Released by the child, and not forced itself, the parent has no reason left to stay always
    // active.
    EXPECT_FALSE(parent->isKeptByChild());
    EXPECT_FALSE(alwaysActive(m_a));
}

TEST_F(AABBPrefetchTest, TheViewFollowsItsSceneAndGoesWithTheComponent) {
    AABBPrefetchComponent* c = aabb(*m_owner);
    c->forceStart(1);
    c->Update(1.f / 60.f);
    View* view = c->getView();
    ASSERT_NE(view, nullptr);
    // An inactive scene switches the view off without deleting it, so the same pointer is checked
    // again when the scene returns.
    c->onSceneInactive();
    EXPECT_EQ(view->isActive(), 0);
    c->onSceneActive();
    EXPECT_EQ(view->isActive(), 1);
    // Counted with the component's view present, so one less means that this view was really
    // deleted and not just forgotten by the component.
    const u32 views = View::m_views.size();
    c->onActorLoaded(Pickable::HotReload_Reload);
    EXPECT_EQ(c->getView(), nullptr) << "a reload stops the prefetch";
    EXPECT_EQ(View::m_views.size(), views - 1);
    // Forcing outlasts the reload, so this update makes a new view without another forceStart. The
    // earlier view pointer is no longer valid.
    c->Update(1.f / 60.f);
    ASSERT_NE(c->getView(), nullptr);
    // Destroying the component while its prefetch runs must delete the view too, which brings the
    // count down by one again.
    m_owner->ClearComponents(1, 0);
    EXPECT_EQ(View::m_views.size(), views - 1);
}

} // namespace prefetchtest
