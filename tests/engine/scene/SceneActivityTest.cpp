// The per-frame and checkpoint side of a scene: activity, always-active
// actors, readiness, the update / 2D / draw lists, checkpoint save and
// restore of its actors, and the filters that keep objects out of a save.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/Vec3d.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

// Stand-ins for component classes the scene finds by class CRC only: the
// class CRC is the hash of the bare class name.
namespace standin {

using namespace ZOK;

// A component that neither updates nor draws.
class Inert : public ActorComponent {
    // No create-new macro here, unlike the classes derived from it: Inert is just their common
    // base and is not registered with a factory.
    ZOK_DECLARE_CLASS_CRC(Inert, ActorComponent)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
};

// Unrelated to the engine's own LightComponent but with the same class CRC, which is all
// fillDrawList goes by when it looks for an actor's light.
class LightComponent : public Inert {
    ZOK_DECLARE_CLASS_CRC(LightComponent, Inert)
    ZOK_DECLARE_CREATE_NEW(LightComponent, MemoryId::mId_ConfigTemplate)
};
// Together with the settings component below, marks an actor that Option_FilterEditorComponents
// keeps out of a saved scene.
class TODOComponent : public Inert {
    ZOK_DECLARE_CLASS_CRC(TODOComponent, Inert)
    ZOK_DECLARE_CREATE_NEW(TODOComponent, MemoryId::mId_ConfigTemplate)
};
// The game's scene settings component answers 0x07BE19D2, which is not the
// hash of its name.
class Bor_SceneSettingsComponent : public Inert {
    // The third macro argument sets the CRC outright in place of the hash of the name.
    ZOK_DECLARE_CLASS_CRC(Bor_SceneSettingsComponent, Inert, 0x07BE19D2u)
    ZOK_DECLARE_CREATE_NEW(Bor_SceneSettingsComponent, MemoryId::mId_ConfigTemplate)
};

// Checked at compile time because a renamed class would get another hash, and the scene would then
// silently stop finding the component.
static_assert(LightComponent::GetClassCRCStatic() == 0x89DA5668u, "class CRC of LightComponent");
static_assert(TODOComponent::GetClassCRCStatic() == 0x1010A8F1u, "class CRC of TODOComponent");

} // namespace standin

namespace {

using namespace ZOK;
using actortest::ActorFixture;
using scenetest::CountingActor;
using scenetest::RecordingListener;

// An actor that counts the readiness checks the scene makes.
class ReadinessActor : public Actor {
public:
    // Sets the flag as well as returning the value, so code that reads the flag and code that uses
    // the result agree.
    bool updatePhysicalReady() override {
        ++checks;
        setFlag(Flag_PhysicalReady, ready);
        return ready;
    }
    bool ready = true;
    int checks = 0;
};

// Common ground for all the tests here. It sets process-wide state (frame counter, frame lists, 2D
// pass, singletons) that a scene reads without being handed it, and TearDown puts that state back
// so no test depends on the one before.
class SceneActivityTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The engine's frame counter stands at frame 7.
        m_frameBefore = Singletons::m_this.getFrameCount();
        // Tests compare an object's last visible or last active frame with this 7, so it has to
        // differ from what an untouched object holds.
        Singletons::m_this.setFrameCount(7);
        // The engine keeps a pointer into this fixture, so TearDown must clear it before the
        // fixture goes away.
        World::setFrameLists(&m_frameLists);
        WorldManager::m_is2DPass = 0; // the world pass of a world manager
        ASSERT_NE(BaseObjectFactory::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        SceneManager::instance()->addListener(&m_listener);
        // Registered with the actors manager's component factory so that a scene read back from
        // bytes can make these components from their CRC.
        ObjectFactory& components = m_actors->getComponentsFactory();
        components.RegisterObject<standin::LightComponent>();
        components.RegisterObject<standin::TODOComponent>();
        components.RegisterObject<standin::Bor_SceneSettingsComponent>();
    }
    void TearDown() override {
        SceneManager::destroy();
        BaseObjectFactory::destroy();
        WorldManager::m_is2DPass = -1;
        World::setFrameLists(nullptr);
        // Tests that create views leave them to this call.
        View::deleteAll();
        Singletons::m_this.setFrameCount(m_frameBefore);
        // The binary target is a static of Scene. The save filter test sets it to WII, and without
        // this reset later tests would filter for that target.
        Scene::s_CurrentBinaryTarget = String("UNSET");
        // Comes last because the actors manager used in SetUp was brought up by the base fixture.
        ActorFixture::TearDown();
    }

    template <class T>
    T* addTo(Scene& scene, T* p) {
        // Registering only queues the object; the flush moves it into the scene's lists, so tests
        // can look at those lists straight after addTo. No test deletes what it adds this way.
        scene.registerPickable(p);
        scene.flushPending(0);
        return p;
    }
    // An actor of the scene placed at (x, y) with a 2x2 box.
    template <class T = Actor>
    T* placed(Scene& scene, f32 x, f32 y) {
        T* a = new (MemoryId::mId_Actor) T();
        a->setPos(Vec3d(x, y, 0.f));
        // The box is relative to the position: an actor placed at (5, 0) covers x from 4 to 6 and
        // y from -1 to 1.
        a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        return addTo(scene, a);
    }

    u32 m_frameBefore = 0;
    SafeArray<LightComponent*> m_lights;
    ObjectGroup m_drawGroups[2];
    // Gives fillDrawList its draw groups and its light list; the other slots stay null. Tests of
    // the update lists pass their own groups instead.
    WorldFrameLists m_frameLists = {nullptr, nullptr, m_drawGroups, &m_lights, nullptr};
    RecordingListener m_listener;
};

// Pickables join group 1 unless told otherwise.
std::vector<BaseObject*> elementsOf(const ObjectGroup& group) {
    // Copied to a std::vector so that one EXPECT_EQ compares both content and order.
    std::vector<BaseObject*> out;
    for (u32 i = 0; i < group.getElements().size(); ++i)
        out.push_back(group.getElements()[i]);
    return out;
}

// --- activity -----------------------------------------------------------------------------------

TEST_F(SceneActivityTest, DeactivatingAnInactiveSceneDoesNothing) {
    // A new scene starts out inactive, so setActive(0) is no change. The actor is registered
    // without a flush to show that the early return comes before any pending work.
    Scene scene;
    CountingActor* a = new (MemoryId::mId_Actor) CountingActor();
    scene.registerPickable(a);
    scene.setActive(0);
    EXPECT_EQ(m_listener.count("activation"), 0);
    EXPECT_EQ(scene.getPendingActorRegistrations().size(), 1u) << "not even a flush";
    EXPECT_EQ(a->sceneInactive, 0);

    // A real change flushes the queue before it tells the actors, which is how an actor that was
    // still pending hears about the activation.
    scene.setActive(1);
    EXPECT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(a->sceneActive, 1);
    ASSERT_EQ(m_listener.count("activation"), 1);
    EXPECT_EQ(m_listener.events.back().value, 1);
}

TEST_F(SceneActivityTest, ActiveAllAndForcedLoadsLoadEveryPickable) {
    Scene scene;
    CountingActor* a = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* b = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());

    // Loads the resources without activating anything: the active list is still empty afterwards.
    scene.forceLoadResourcesAndDisableUnload();
    EXPECT_EQ(a->resourceLoads, 1);
    EXPECT_TRUE(scene.getActiveObjects().isEmpty());

    scene.activeAll(0);
    scene.activeAll(0);
    EXPECT_EQ(scene.getActiveObjects().getObjectCount(), 3u) << "listed once";
    // One load from the forced call and one from each activeAll: 1 + 2 = 3. The second activeAll
    // asks again although the object is already listed.
    EXPECT_EQ(b->resourceLoads, 3);
    EXPECT_EQ(f->areResourcesLoaded(), 1);

    // With clear, an object listed that is no longer a pickable of the scene goes.
    Scene other;
    // Alive but owned by another scene, so it is dropped for not being a member and not because
    // its reference is dead.
    CountingActor* stranger = addTo(other, new (MemoryId::mId_Actor) CountingActor());
    scene.addActiveObject(stranger);
    EXPECT_EQ(scene.getActiveObjects().getObjectCount(), 4u);
    scene.activeAll(1);
    EXPECT_EQ(scene.getActiveObjects().getObjectCount(), 3u);
}

TEST_F(SceneActivityTest, AlwaysActiveActorsLeaveTheCellsAndComeBack) {
    Scene scene;
    CountingActor* a = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* b = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* c = addTo(scene, new (MemoryId::mId_Actor) CountingActor());
    // Allowed in the cells first, so that the 0 expected below is a change made by the scene.
    a->setAllowedCell(1);

    scene.setAlwaysActiveActor(a, 1);
    scene.setAlwaysActiveActor(a, 1);
    scene.setAlwaysActiveActor(b, 1);
    EXPECT_EQ(scene.getAlwaysActiveActors().size(), 2u) << "listed once";
    EXPECT_TRUE(scene.isAlwaysActiveActor(a));
    EXPECT_FALSE(scene.isAlwaysActiveActor(c));
    EXPECT_EQ(a->isAllowedInCells(), 0);
    // Two calls, two loads: the repeated call adds no second entry but still asks for the
    // resources.
    EXPECT_EQ(a->resourceLoads, 2);

    // Turning off one that is not listed leaves the list as it is.
    scene.setAlwaysActiveActor(c, 0);
    EXPECT_EQ(scene.getAlwaysActiveActors().size(), 2u);
    // The call still allows the actor in the cells, even though there was no entry to remove.
    EXPECT_EQ(c->isAllowedInCells(), 1);

    scene.setAlwaysActiveActor(a, 0);
    // The list was {a, b}. Removal moves the last entry into the gap instead of shifting, so the
    // order of the remaining actors is not kept in general.
    ASSERT_EQ(scene.getAlwaysActiveActors().size(), 1u);
    EXPECT_EQ(scene.getAlwaysActiveActors()[0], b) << "the last took the freed place";
    EXPECT_FALSE(scene.isAlwaysActiveActor(a));
    EXPECT_EQ(a->isAllowedInCells(), 1);
    EXPECT_FALSE(scene.isAlwaysActiveActor(nullptr));

    scene.disconnectFromCells();
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());
    f->setAllowedCell(1);
    // The second call reaches the frieze added after the first one; actors already out of the
    // cells stay out.
    scene.disconnectFromCells();
    EXPECT_EQ(a->isAllowedInCells(), 0);
    EXPECT_EQ(c->isAllowedInCells(), 0);
    EXPECT_EQ(f->isAllowedInCells(), 0);
}

TEST_F(SceneActivityTest, ActiveObjectsAreGatheredThroughSubScenes) {
    // Builds a chain three scenes deep: root holds an actor naming sub, and sub holds an actor
    // naming subSub. Each level gets one active actor.
    Scene root;
    Scene* sub = new (MemoryId::mId_Scene) Scene();
    Scene* subSub = new (MemoryId::mId_Scene) Scene();
    SubSceneActor* holder = new (MemoryId::mId_Actor) SubSceneActor();
    holder->setSubScene(sub);
    addTo(root, holder);
    SubSceneActor* inner = new (MemoryId::mId_Actor) SubSceneActor();
    inner->setSubScene(subSub);
    addTo(*sub, inner);

    CountingActor* a = addTo(root, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* b = addTo(*sub, new (MemoryId::mId_Actor) CountingActor());
    CountingActor* c = addTo(*subSub, new (MemoryId::mId_Actor) CountingActor());
    root.addActiveObject(a);
    sub->addActiveObject(b);
    subSub->addActiveObject(c);

    BaseObjectList all;
    root.getActiveObjectsRecursive(all);
    SafeArray<BaseObject*> objects;
    // The gathered list holds object ids, so the id server turns them into pointers before the
    // order can be checked. A scene's own objects come before those of its sub-scenes.
    IdServer::instance()->getObjectListNoNullV2(all, &objects);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], a);
    EXPECT_EQ(objects[1], b);
    EXPECT_EQ(objects[2], c);

    // The content is gathered for collection the same way: actors, then
    // friezes, of this scene.
    Vector<Pickable*> actors;
    Vector<Pickable*> friezes;
    Frise* f = addTo(root, Frise::CreateNewObjectStatic());
    // Unlike the active objects above, this does not go down into sub-scenes: b and c are missing
    // from the result and the holder counts as an ordinary actor.
    root.onSceneCollect(actors, friezes);
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_EQ(actors[0], holder);
    EXPECT_EQ(actors[1], a);
    ASSERT_EQ(friezes.size(), 1u);
    EXPECT_EQ(friezes[0], f);

    // The test allocated the sub-scenes and frees them itself, the deepest first, before the scene
    // whose actor points to it.
    delete subSub;
    delete sub;
}

// --- readiness -----------------------------------------------------------------------------------

TEST_F(SceneActivityTest, PhysicalReadinessLooksAtObjectsOnlyWithoutCellsOrWhenAlwaysActive) {
    World* world = new World();
    Scene scene;
    ReadinessActor* a = placed<ReadinessActor>(scene, 0.f, 0.f);
    // Not ready throughout the table, so a row can expect true only where the scene does not ask
    // the actor. That is why expected and objectsChecked are opposite in each row.
    a->ready = false;

    struct Case {
        const char* name;
        bool withWorld;
        bool cells;
        i32 alwaysActive;
        bool expected;
        bool objectsChecked;
    };
    const Case cases[] = {
        {"world with cells", true, true, 0, true, false},
        {"no world", false, false, 0, true, false},
        {"world without cells", true, false, 0, false, true},
        {"always active in a world with cells", true, true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.setWorldID(c.withWorld ? world->getRef() : ObjectRef());
        // The world's setting is the inverse of the table's column; the assertion that follows
        // guards against mixing them up.
        world->setIgnoreCells(c.cells ? 0 : 1);
        ASSERT_EQ(world->usesCells(), c.cells);
        scene.setIsAlwaysActive(c.alwaysActive);
        // Reset for each row, as the count would otherwise carry over from earlier ones.
        a->checks = 0;
        EXPECT_EQ(scene.isPhysicalReady(), c.expected);
        EXPECT_EQ(a->checks > 0, c.objectsChecked);
    }

    // A checked object is also asked to load its resources; once ready the
    // scene is ready.
    EXPECT_EQ(a->areResourcesLoaded(), 1);
    // The scene is still set up as in the last row, always active in a world with cells, so the
    // actor's answer is what decides.
    a->ready = true;
    EXPECT_TRUE(scene.isPhysicalReady());

    // While loading: never ready, whatever the objects.
    scene.setLoading(1);
    EXPECT_FALSE(scene.isPhysicalReady());
    scene.setLoading(0);

    // An empty scene is ready without anything to look at.
    Scene empty;
    // Given the same world and the always-active setting as the scene above, so that its objects
    // would be looked at if it had any.
    empty.setWorldID(world->getRef());
    empty.setIsAlwaysActive(1);
    EXPECT_TRUE(empty.isPhysicalReady());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(scene.isEmpty());
    delete world;
}

TEST_F(SceneActivityTest, SubScenesMustBeReadyToo) {
    World* world = new World();
    Scene root;
    root.setWorldID(world->getRef());
    root.setIsAlwaysActive(1);
    Scene* sub = new (MemoryId::mId_Scene) Scene();
    // Both scenes are always active so that each has to ask its objects. In a world with cells,
    // sub would otherwise pass as ready without a look at inner.
    sub->setIsAlwaysActive(1);
    sub->setWorldID(world->getRef());
    SubSceneActor* holder = new (MemoryId::mId_Actor) SubSceneActor();
    holder->setSubScene(sub);
    addTo(root, holder);
    ReadinessActor* inner = placed<ReadinessActor>(*sub, 0.f, 0.f);

    inner->ready = false;
    EXPECT_FALSE(root.isPhysicalReady());
    inner->ready = true;
    EXPECT_TRUE(root.isPhysicalReady());

    // A sub-scene actor that names a scene file it has not loaded yet.
    delete sub;
    // The holder now has a path but no scene behind it, which counts as a load still to come and
    // holds the root back.
    holder->setSubScenePath(Path("world/sub.isc"));
    EXPECT_FALSE(root.isPhysicalReady());
    // With an empty path there is nothing to wait for, so a holder without a scene no longer
    // blocks the root.
    holder->setSubScenePath(Path());
    EXPECT_TRUE(root.isPhysicalReady());
    delete world;
}

// --- frame lists ---------------------------------------------------------------------------------

TEST_F(SceneActivityTest, UpdateListFollowsTheActiveListAndTheCheatPause) {
    Scene scene;
    Actor* a = placed(scene, 0.f, 0.f);
    Actor* b = placed(scene, 0.f, 0.f);
    Actor* c = placed(scene, 0.f, 0.f);
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());
    // Activated in the order c, a, f, b, which differs from the order of creation, so the expected
    // {c, a, f} can come only from the active list.
    scene.addActiveObject(c);
    scene.addActiveObject(a);
    scene.addActiveObject(f);
    scene.addActiveObject(b);
    // Stays in the active list; it is the filling of the update list that passes over a disabled
    // object.
    b->disable();

    ObjectGroup groups[2];
    scene.fillUpdateList(groups);
    EXPECT_EQ(elementsOf(groups[1]), (std::vector<BaseObject*>{c, a, f}));
    // Emptied so that the next check shows what the paused call adds and not what was there
    // before.
    groups[1].clear();

    // The scene is not handed this object: constructing it is enough for the pause to take effect.
    CheatManager cheats;
    cheats.m_paused = 1;
    scene.fillUpdateList(groups);
    EXPECT_TRUE(groups[1].getElements().empty()) << "held paused";
    // The pause stays set. The step flag overrides it, and the same three objects c, a and f get
    // through.
    cheats.m_stepOneFrame = 1;
    scene.fillUpdateList(groups);
    EXPECT_EQ(groups[1].getElements().size(), 3u) << "one frame let through";
}

TEST_F(SceneActivityTest, DrawListTakesLightsThenVisibleEnabledActiveObjects) {
    Scene scene;
    Actor* near = placed(scene, 5.f, 0.f);
    Actor* far = placed(scene, 100.f, 0.f);
    Actor* disabled = placed(scene, 0.f, 0.f);
    Actor* flat = placed(scene, 0.f, 0.f);
    // Stands at the origin in full view, yet must be missing from the result: actors with 2D
    // components are left to the 2D lists.
    flat->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());
    f->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    // Out of view vertically, as far is horizontally, so both axes of the visibility check are
    // covered.
    Actor* farAway = placed(scene, 0.f, 500.f);
    disabled->disable();
    // The disabled actor is made active too, so its absence from the result is due to the
    // disabling alone. The order here puts f before near, as in the expected result.
    for (Pickable* p : std::vector<Pickable*>{f, far, disabled, near, flat, farAway})
        scene.addActiveObject(p);

    // Light actors: the first light of a live one; a gone one or one
    // without a light is passed over.
    standin::LightComponent* light1 = new (MemoryId::mId_ConfigTemplate) standin::LightComponent();
    // A second light on the same actor, there to show that the scene takes the first one it finds
    // and stops.
    standin::LightComponent* light2 = new (MemoryId::mId_ConfigTemplate) standin::LightComponent();
    near->addComponent(light1);
    near->addComponent(light2);
    Actor* gone = Actor::CreateNewObjectStatic();
    // Read before the deletion; afterwards the reference still exists as a value but leads to no
    // object.
    const ObjectRef goneRef = gone->getRef();
    delete gone;
    scene.addLightActor(goneRef);
    scene.addLightActor(near->getRef());
    scene.addLightActor(near->getRef());
    scene.addLightActor(far->getRef());
    // Four calls, three entries: the repeated near is listed once. The dead reference is accepted
    // here and is passed over when the list is used.
    EXPECT_EQ(scene.getLightActors().size(), 3u);

    // Another view's camera stands over the far actor; the main camera, 10
    // above the origin, sees 10 units each way across at depth 0 (a quarter
    // turn of field of view) and less up and down.
    View* other = View::createView("other", 0, 0);
    // If any camera could make an object visible, this one would bring the far actor into the
    // result.
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->createCamera());
    other->getCamera()->forcePosition(Vec3d(100.f, 0.f, 10.f));
    other->getCamera()->startFrame();
    View* main = View::createView("main", 1, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->createCamera());
    main->getCamera()->forcePosition(Vec3d(0.f, 0.f, 10.f));
    main->getCamera()->startFrame();
    // One unit sideways for each unit of distance: from 10 above, x runs from -10 to 10 at depth
    // 0. The near actor at 5 is inside, the far one at 100 is not.
    ASSERT_NEAR(main->getCamera()->getDeltaXY().x, 1.f, 1e-5f);
    ASSERT_LT(main->getCamera()->getDeltaXY().y, 1.f);
    scene.fillDrawList();
    ASSERT_EQ(m_lights.size(), 1u);
    // Compared as untyped addresses because the list is declared for the engine's LightComponent,
    // which the local class is not related to.
    EXPECT_EQ(static_cast<void*>(m_lights[0]), static_cast<void*>(light1));
    std::vector<Pickable*> drawn;
    // Both groups are read in turn, since what matters is which objects are drawn and in what
    // order, not which group holds them.
    for (const ObjectGroup& group : m_drawGroups)
        for (u32 i = 0; i < group.getElements().size(); ++i)
            drawn.push_back(static_cast<Pickable*>(group.getElements()[i]));
    EXPECT_EQ(drawn, (std::vector<Pickable*>{f, near})) << "the main camera decides";
    EXPECT_EQ(near->getLastVisibleFrame(), 7u);
    EXPECT_EQ(f->getLastVisibleFrame(), 7u);
    EXPECT_NE(far->getLastVisibleFrame(), 7u);

    // From {gone, near, far} the last entry moves into the first place, leaving {far, near}.
    scene.removeLightActor(goneRef);
    ASSERT_EQ(scene.getLightActors().size(), 2u);
    EXPECT_EQ(scene.getLightActors()[0], far->getRef()) << "the last took the freed place";
}

// 2D actors: the test component draws in 2D only.
class Scene2DTest : public SceneActivityTest {
protected:
    // Adds what the 2D path needs on top of the scene fixture: a world, a screen size and an actor
    // template with a 2D component. The pass is switched from 0 to 1 after the base SetUp has
    // chosen the world pass, and the base TearDown resets it.
    void SetUp() override {
        SceneActivityTest::SetUp();
        m_world = new World();
        m_gfx = new GFXAdapter();
        // This size is the screen rectangle that the overlap test measures its boxes against.
        m_gfx->setResolution(100, 80);
        WorldManager::m_is2DPass = 1;
        putActorTemplate("actor/flat.act", {actortest::Test2DComp_Template::CreateNewObjectStatic()});
    }
    void TearDown() override {
        delete m_gfx;
        delete m_world;
        SceneActivityTest::TearDown();
    }
    // A loaded 2D actor of the scene at (x, y) with a 2x2 box.
    Actor* flatActor(Scene& scene, f32 x, f32 y) {
        Actor* a = new (MemoryId::mId_Actor) Actor();
        a->setTemplatePath(Path("actor/flat.act"));
        addTo(scene, a);
        // Loading gives the actor the components of its template. Position and box are set
        // afterwards, so the values a test asks for are the ones in force.
        a->onLoaded(Pickable::HotReload_None);
        a->setPos(Vec3d(x, y, 0.f));
        a->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
        return a;
    }
    static actortest::TestComponentBase* comp(Actor* a) {
        // Takes the first component without checking that there is one, so it is meant for actors
        // made by flatActor.
        return static_cast<actortest::TestComponentBase*>(a->getComponentAt(0));
    }

    World* m_world = nullptr;
    GFXAdapter* m_gfx = nullptr;
};

TEST_F(Scene2DTest, PausedGameNeitherActivatesNorUpdatesButStillDraws) {
    Scene scene;
    scene.setWorldID(m_world->getRef());
    scene.setActive(1);
    Actor* a = flatActor(scene, 50.f, 40.f);
    ASSERT_TRUE(a->is2D());
    ASSERT_EQ(scene.get2DActors().size(), 1u);
    // Enabled but not yet active: an activation seen later must come from fill2DUpdateList.
    ASSERT_TRUE(a->isEnabled());
    ASSERT_FALSE(a->isActive());

    CheatManager cheats;
    cheats.m_paused = 1;
    ObjectGroup groups[2];
    scene.fill2DUpdateList(groups);
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(comp(a)->m_becameActive, 0);
    EXPECT_TRUE(groups[1].getElements().empty());
    // Drawing does not depend on updating: the actor is listed for drawing although it was neither
    // activated nor put in the update group.
    ASSERT_EQ(scene.get2DDrawList().size(), 1u) << "on screen";
    scene.draw2D();
    EXPECT_EQ(comp(a)->m_draws2D, 1);
    // Drawing uses the list up, so the next fill starts from an empty one.
    EXPECT_TRUE(scene.get2DDrawList().empty());

    // A world whose update flag is clear holds its 2D actors the same way.
    cheats.m_paused = 0;
    m_world->setUpdateFlag(0);
    scene.fill2DUpdateList(groups);
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(groups[1].getElements().empty());
    EXPECT_EQ(scene.get2DDrawList().size(), 1u);

    // Updates allowed: activated, made active for the frame and updated.
    m_world->setUpdateFlag(1);
    scene.fill2DUpdateList(groups);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(a->getLastActiveFrame(), 7u);
    EXPECT_EQ(elementsOf(groups[1]), (std::vector<BaseObject*>{a}));
    // No draw has run since the previous fill, so 1 instead of 2 shows that each fill builds the
    // list anew.
    EXPECT_EQ(scene.get2DDrawList().size(), 1u);

    // An inactive scene only empties its 2D draw list; drawing it draws
    // nothing.
    groups[1].clear();
    scene.setActive(0);
    // Deactivating the scene leaves the list alone; it is the next fill that empties it.
    EXPECT_EQ(scene.get2DDrawList().size(), 1u);
    scene.fill2DUpdateList(groups);
    EXPECT_TRUE(scene.get2DDrawList().empty());
    EXPECT_TRUE(groups[1].getElements().empty());
}

TEST_F(Scene2DTest, OnlyActorsOverlappingTheScreenAreDrawn) {
    Scene scene;
    scene.setWorldID(m_world->getRef());
    scene.setActive(1);
    // At x = 101 the box spans 100 to 102 and touches the right edge, so it is drawn; at 101.5 it
    // starts at 100.5 and is not. At y = -1 it spans -2 to 0 and touches the edge at 0; at -1.5 it
    // ends at -0.5 and is missed.
    struct Case {
        f32 x, y;
        bool drawn;
    };
    // The screen is (0,0)-(100,80); boxes are 2x2; touching edges count.
    const Case cases[] = {{50.f, 40.f, true}, {101.f, 40.f, true},  {101.5f, 40.f, false},
                          {50.f, -1.f, true}, {50.f, -1.5f, false}, {-300.f, 900.f, false}};
    std::vector<Actor*> actors;
    for (const Case& c : cases)
        actors.push_back(flatActor(scene, c.x, c.y));
    // This actor and the dying one stand in the middle of the screen, so their state and not their
    // position keeps them out of both lists.
    Actor* disabled = flatActor(scene, 50.f, 40.f);
    disabled->disable();
    Actor* dying = flatActor(scene, 50.f, 40.f);
    dying->setFlag(Pickable::Flag_TaggedForDeletion, true);

    ObjectGroup groups[2];
    scene.fill2DUpdateList(groups);
    std::vector<Pickable*> expected;
    // Built from the table in creation order, so the comparison also checks that the draw list
    // keeps that order.
    for (size_t i = 0; i < actors.size(); ++i)
        if (cases[i].drawn)
            expected.push_back(actors[i]);
    std::vector<Pickable*> listed;
    for (u32 i = 0; i < scene.get2DDrawList().size(); ++i)
        listed.push_back(scene.get2DDrawList()[i]);
    EXPECT_EQ(listed, expected);
    // All six actors of the table are updated though only three are drawn: being off screen does
    // not stop a 2D actor from updating.
    EXPECT_EQ(groups[1].getElements().size(), actors.size()) << "every enabled live one is updated";
    EXPECT_FALSE(disabled->isActive());
    EXPECT_FALSE(dying->isActive());
}

// --- checkpoints ---------------------------------------------------------------------------------

class SceneCheckpointTest : public SceneActivityTest {
protected:
    void SetUp() override {
        SceneActivityTest::SetUp();
        putActorTemplate("actor/b.act", {actortest::TestCompB_Template::CreateNewObjectStatic()});
    }
    // An actor of the scene whose record holds a TestCompB of this speed.
    Actor* speedActor(Scene& scene, f32 speed) {
        Actor* a = new (MemoryId::mId_Actor) Actor();
        a->setTemplatePath(Path("actor/b.act"));
        // The component is attached by hand before onSceneLoaded runs, so the data taken at load
        // already holds this speed.
        actortest::TestCompB* b = new (MemoryId::mId_ConfigTemplate) actortest::TestCompB();
        b->m_speed = speed;
        a->addComponent(b);
        return addTo(scene, a);
    }
    // Null for an actor without components. Call it again after a restore instead of keeping the
    // pointer, because restoring an actor replaces its components.
    static actortest::TestCompB* speedOf(Actor* a) {
        return a->getComponentCount() ? static_cast<actortest::TestCompB*>(a->getComponentAt(0)) : nullptr;
    }
};

TEST_F(SceneCheckpointTest, RestoreBringsActorsBackAndDeletesSpawnedOnes) {
    Scene scene;
    Actor* a = speedActor(scene, 1.5f);
    Actor* b = speedActor(scene, 3.f);
    Actor* fixed = speedActor(scene, 4.f);
    // Kept out of saving, so the checkpoint has no record of this actor and the restore must leave
    // it as it is.
    fixed->setSerializable(0);
    Frise* f = addTo(scene, Frise::CreateNewObjectStatic());
    scene.onSceneLoaded();
    ASSERT_NE(speedOf(a), nullptr);
    ASSERT_EQ(m_actors->getRegisteredCount(), 3u);

    speedOf(a)->m_speed = 2.f;
    // At this point a holds 2 and b still holds the 3 it was loaded with. Those are the values the
    // restore has to bring back.
    scene.forcedActorsSaveCheckpoint();

    // Play on: values change, an actor is spawned, a frieze fades.
    speedOf(a)->m_speed = 9.f;
    speedOf(b)->m_speed = 9.f;
    speedOf(fixed)->m_speed = 9.f;
    // Kept to compare addresses later: the same pointer after the restore proves that the
    // component was not rebuilt.
    actortest::TestCompB* fixedComponent = speedOf(fixed);
    int spawnedDeleted = 0;
    CountingActor* spawned = new (MemoryId::mId_Actor) CountingActor();
    // Counts into a local variable because the actor itself can no longer be read once the restore
    // has deleted it.
    spawned->deleted = &spawnedDeleted;
    spawned->setActorFlag(Actor::ActorFlag_Spawned, true);
    addTo(scene, spawned);
    f->setAlpha(0.25f);

    scene.forcedActorsLoadCheckpoint();
    EXPECT_EQ(spawnedDeleted, 1);
    // Four actors before the restore, three after: the spawned one is the one that went.
    ASSERT_EQ(scene.getActors().size(), 3u);
    ASSERT_NE(speedOf(a), nullptr);
    // The value went from 1.5 at load to 2 at the save and 9 in play. Getting 2 shows that the
    // checkpoint was used and not the data read at load.
    EXPECT_EQ(speedOf(a)->m_speed, 2.f) << "the checkpoint's value";
    EXPECT_EQ(speedOf(b)->m_speed, 3.f);
    EXPECT_EQ(speedOf(a)->m_lastLoadType, int(Pickable::HotReload_Reload));
    EXPECT_EQ(speedOf(fixed), fixedComponent) << "an actor that is not saved is not rebuilt";
    EXPECT_EQ(fixedComponent->m_speed, 9.f);
    EXPECT_EQ(f->getAlpha(), 1.f) << "friezes get postCheckPoint";
    EXPECT_TRUE(scene.getActorHotReloads().empty());
    // The records are gone but their storage is kept for the next checkpoint.
    EXPECT_GE(scene.getActorHotReloads().capacity(), 64u) << "room for 64 records with fewer actors";
}

TEST_F(SceneCheckpointTest, ReinitDataTakesTheCurrentState) {
    Scene scene;
    Actor* a = speedActor(scene, 1.5f);
    scene.onSceneLoaded();
    // Changed after the load, so the load-time data still says 1.5 until the next call replaces
    // it.
    speedOf(a)->m_speed = 6.f;
    scene.replaceReinitDataByCurrent();
    // A reload from the snapshot now gives the current value, not the
    // one read at load.
    ActorHotReload record;
    // Rebuilds the actor from its stored data, so the component must be fetched again. Without the
    // replacement above it would come back with 1.5.
    a->fillHotReloadDataAndHotReload(record, 0, 0);
    ASSERT_NE(speedOf(a), nullptr);
    EXPECT_EQ(speedOf(a)->m_speed, 6.f);
}

// --- save filters --------------------------------------------------------------------------------

TEST_F(SceneActivityTest, UnsavableObjectsAreLeftOutOfTheWriteAndRestoredAfter) {
    // The target the write filters for: it selects the WII list below and leaves the PC list
    // unused.
    Scene::s_CurrentBinaryTarget = String("WII");
    Scene scene;
    auto named = [&](Pickable* p, const char* name) {
        p->setUserFriendly(String8(name));
        return p;
    };
    auto actor = [&](const char* name, bool withTemplate) {
        Actor* a = Actor::CreateNewObjectStatic();
        if (withTemplate)
            a->setTemplatePath(Path("actor/a.act"));
        named(a, name);
        return addTo(scene, a);
    };
    Frise* keptFrieze = addTo(scene, Frise::CreateNewObjectStatic());
    named(keptFrieze, "keptFrieze");
    Frise* unsavedFrieze = addTo(scene, Frise::CreateNewObjectStatic());
    named(unsavedFrieze, "unsavedFrieze");
    unsavedFrieze->setSerializable(0);
    Frise* filteredFrieze = addTo(scene, Frise::CreateNewObjectStatic());
    named(filteredFrieze, "filteredFrieze");

    Actor* kept = actor("kept", true);
    // Has no template path, which by itself is enough to keep an actor out of the write.
    Actor* noTemplate = actor("noTemplate", false);
    Actor* unsaved = actor("unsaved", true);
    unsaved->setSerializable(0);
    Actor* filtered = actor("filtered", true);
    Actor* todo = actor("todo", true);
    todo->addComponent(new (MemoryId::mId_ConfigTemplate) standin::TODOComponent());
    Actor* settings = actor("settings", true);
    settings->addComponent(new (MemoryId::mId_ConfigTemplate) standin::Bor_SceneSettingsComponent());

    TargetFilterList other;
    other.m_target = String8("PC");
    // Lists an object that must survive the write, to prove that another target's list is not
    // applied.
    other.m_filtered.push_back(String8("kept"));
    TargetFilterList wii;
    wii.m_target = String8("WII");
    wii.m_filtered.push_back(String8("filteredFrieze"));
    wii.m_filtered.push_back(String8("filtered"));
    scene.getTargetFilters().push_back(other);
    scene.getTargetFilters().push_back(wii);
    EXPECT_TRUE(scene.isFilteringObject(String8("filtered"), String("WII")));
    EXPECT_FALSE(scene.isFilteringObject(String8("kept"), String("WII")));
    EXPECT_TRUE(scene.isFilteringObject(String8("kept"), String("PC")));
    // No list exists for this target, so nothing is filtered for it.
    EXPECT_FALSE(scene.isFilteringObject(String8("kept"), String("PS3")));

    auto namesAfterReadOf = [&](const std::vector<u8>& bytes) {
        // Read into a fresh scene so that the names show what reached the bytes and not what the
        // source scene still holds.
        Scene copy;
        EXPECT_TRUE(scenetest::readScene(copy, bytes));
        std::vector<std::string> names;
        for (u32 i = 0; i < copy.getPickables().size(); ++i)
            names.push_back(copy.getPickables()[i]->getUserFriendly().cStr());
        return names;
    };

    // Without the option bit, editor components do not keep an actor out.
    EXPECT_EQ(namesAfterReadOf(scenetest::writeScene(scene)),
              (std::vector<std::string>{"keptFrieze", "kept", "settings", "todo"}))
        << "a set-aside actor's place goes to the last one";
    EXPECT_EQ(scene.getFriezes().size(), 3u) << "every frieze is back";
    // The write sets objects aside by itself and puts them back before returning, so the scene in
    // memory loses nothing by being saved.
    EXPECT_EQ(scene.getActors().size(), 6u) << "every actor is back";
    EXPECT_TRUE(scene.getSetAsideFriezes().empty());
    EXPECT_TRUE(scene.getSetAsideActors().empty());

    scene.setOptions(Scene::Option_FilterEditorComponents);
    EXPECT_EQ(namesAfterReadOf(scenetest::writeScene(scene)), (std::vector<std::string>{"keptFrieze", "kept"}));
    EXPECT_EQ(scene.getActors().size(), 6u);

    // Set aside while the write runs; put back friezes then actors.
    scene.removeUnserializableFromLists();
    EXPECT_EQ(scene.getFriezes().size(), 1u);
    ASSERT_EQ(scene.getActors().size(), 1u);
    EXPECT_EQ(scene.getActors()[0], kept);
    // The unserializable frieze and the one filtered by name.
    EXPECT_EQ(scene.getSetAsideFriezes().size(), 2u);
    // Everything but kept: no template, not serializable, filtered by name, and the two with
    // editor components.
    EXPECT_EQ(scene.getSetAsideActors().size(), 5u);
    scene.restoreUnserializableFromLists();
    EXPECT_EQ(scene.getFriezes().size(), 3u);
    EXPECT_EQ(scene.getActors().size(), 6u);
    // Only the first place is checked: kept was not taken out and so did not move, while the
    // others return in an order this test does not fix.
    EXPECT_EQ(scene.getActors()[0], kept);
    (void)noTemplate;
    (void)filtered;
}

} // namespace
