// The world manager and the frame driver: one frame in its fixed order with
// recording stand-ins for the services and hooks, lit particle generators,
// world switching as the listeners see it (static worlds outlive switches),
// and cooked scenes loaded into worlds at once and through the loader
// thread, whose actors then update once per frame.
#include "engine/managers/WorldManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "adapters/wii/FileManager_ZOK.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/boot/FrameDriver.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/EngineFrameServices.h"
#include "engine/managers/SceneManager.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "engine/world/WorldDeletionGuard.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/scene/ObjectModelEnvironment.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;
using namespace actortest;

// --- the frame log ------------------------------------------------------------------

std::vector<std::string> g_log;
// Off while a test builds its worlds, so that the log holds just the frames it asks for.
bool g_logging = false;
// The shared sink of the recording classes below. The log's order is the order of the calls, so
// the hooks noted here are expected on one thread.
void note(const std::string& what) {
    if (g_logging)
        g_log.push_back(what);
}
// Tells whether an entry occurs at all, not where or how often. The exact order is checked by
// comparing the whole log.
bool logged(const std::string& what) { return std::find(g_log.begin(), g_log.end(), what) != g_log.end(); }

// Updates note the pass that runs them; draws note themselves.
class OrderComp : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(OrderComp, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(OrderComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    // Adds the pass to the text, so the log shows 0 for an update in the ordinary pass and 1 for
    // one in the 2D pass.
    void Update(f32) override { note("actor.update:" + std::to_string(WorldManager::m_is2DPass)); }
    void Draw() override { note("actor.draw"); }
};

// Makes its actor a 2D actor.
class FlatComp : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FlatComp, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FlatComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    // Claims a 2D draw but overrides no draw function, so this component shows up in the log by
    // its updates alone.
    bool needsDraw2D() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType) override {
        // Set when the actor is loaded, before its first update. The flag belongs to the actor and
        // so moves the whole actor into the 2D pass.
        m_actor->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    }
    void Update(f32) override { note("flat.update:" + std::to_string(WorldManager::m_is2DPass)); }
};

// Ties a template to its component: the class id it reports has to be that of the object
// createComponent makes. The other two templates in these tests follow the same pattern.
class OrderComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(OrderComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(OrderComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) OrderComp(); }
    u32 getComponentClassCRC() const override { return OrderComp::GetClassCRCStatic(); }
};

class FlatComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FlatComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FlatComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) FlatComp(); }
    u32 getComponentClassCRC() const override { return FlatComp::GetClassCRCStatic(); }
};

// Switches the current world to s_target when told: from its update, from
// an event it listens to, or by sending that event to another actor from its
// update. Counts the updates of every such component.
class SwitchComp : public ActorComponent {
    // The switches are static and so shared by the components of all actors. Whichever component
    // updates first after one is set acts on it and clears it.
    ZOK_DECLARE_CLASS_CRC(SwitchComp, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SwitchComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    // Two registrations: the delivery goes on over the actor's list after
    // the switch.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventPause::GetClassCRCStatic(), this);
    }
    // The pause event is registered as well, but it causes nothing here.
    void onEvent(Event* event) override {
        if (event->IsClassCRC(EventTrigger::GetClassCRCStatic()))
            WorldManager::instance()->switchToWorld(s_target);
    }
    void Update(f32) override {
        // Counted before the switch, so the update that asks for the switch is part of the count.
        // This is where the 1 in the table of cases further down comes from.
        ++s_updates;
        if (s_switchOnUpdate) {
            // Cleared before the call, so the switch is asked for once even if other components
            // still got their turn.
            s_switchOnUpdate = false;
            WorldManager::instance()->switchToWorld(s_target);
        }
        // The pointer is taken over and cleared first, so that one update alone sends the event.
        // The receiver handles it before onEvent returns, which puts the switch in the middle of
        // this actor's update.
        if (Actor* to = s_sendOnUpdate) {
            s_sendOnUpdate = nullptr;
            EventTrigger event;
            to->onEvent(&event);
        }
    }

    // These keep their values from one case to the next. The test sets the target anew and resets
    // the update count for each case.
    static ObjectRef s_target;
    static bool s_switchOnUpdate;
    static Actor* s_sendOnUpdate;
    static int s_updates;
};
ObjectRef SwitchComp::s_target;
bool SwitchComp::s_switchOnUpdate = false;
Actor* SwitchComp::s_sendOnUpdate = nullptr;
int SwitchComp::s_updates = 0;

class SwitchComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SwitchComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SwitchComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) SwitchComp(); }
    u32 getComponentClassCRC() const override { return SwitchComp::GetClassCRCStatic(); }
};

// Switches to the world of the scene just loaded, as a game does when the
// level it waited for is announced.
class SwitchOnAnnouncement : public Interface_SceneEventsListener {
public:
    // Acts only on the world it waits for. A null scene, a scene without a world and the scene of
    // another world are passed over.
    void onSceneAsyncLoadFinished(const Scene* scene) override {
        World* world = scene ? scene->getWorld() : nullptr;
        if (world && world->getRef() == target)
            WorldManager::instance()->switchToWorld(target);
    }
    ObjectRef target;
};

// Keeps the addresses it is given without following them, which lets a test pass made-up lights
// and generators.
class RecordingServices : public EngineFrameServices {
public:
    void stimsManagerUpdate(f32) override { note("stims"); }
    void lightProcessLight(LightComponent* light, BaseObject* target, ZOK_ParticleGenerator* generator) override {
        lit.push_back({light, target, generator});
    }
    struct Lit {
        LightComponent* light;
        BaseObject* target;
        ZOK_ParticleGenerator* generator;
        bool operator==(const Lit& o) const {
            return light == o.light && target == o.target && generator == o.generator;
        }
    };
    std::vector<Lit> lit;
};

// For a switch, the last value is 0 for the call before the change and 1 for the one after it.
// Deletions record 0. As the world may be gone by the time of the check, its address is compared
// and not used.
struct WorldEvent {
    std::string kind;
    World* world;
    int after;
    bool operator==(const WorldEvent& o) const { return kind == o.kind && world == o.world && after == o.after; }
};

// World events are recorded whether or not logging is on, in a list of their own; the hooks of the
// frame go to the shared log.
class RecordingWorldListener : public Interface_WorldEventsListener {
public:
    void onSwitchToWorld(World* w, int after) override { events.push_back({"switch", w, after}); }
    void onDeleteWorld(World* w) override { events.push_back({"delete", w, 0}); }
    void onStartDrawProcess() override { note("listener.startDraw"); }
    void onEndDrawProcess() override { note("listener.endDraw"); }
    void onStartUpdateProcess(f32) override { note("listener.startUpdate"); }
    void onEndUpdateProcess(f32) override { note("listener.endUpdate"); }
    void onUpdateProcess(f32) override { note("listener.update"); }
    std::vector<WorldEvent> events;
};

// Replaces the steps that the driver calls with log entries. Steps not overridden here, such as
// the one that synchronizes the resources, keep the behaviour of the base class.
class RecordingClient : public FrameSteps {
public:
    void applyMainCamera() override { note("client.applyMainCamera"); }
    void gameManagerUpdate(f32) override {
        note("client.gameManagerUpdate");
        // The frame counter is read at two points of the same frame, here and in preWorldUpdate,
        // to find out between which steps it advances.
        frameAtBegin = Singletons::m_this.getFrameCount();
    }
    void contextIconsUpdate(f32) override { note("client.contextIconsUpdate"); }
    void preWorldUpdate(f32) override {
        note("client.preWorldUpdate");
        frameAtPreUpdate = Singletons::m_this.getFrameCount();
    }
    void postWorldUpdate(f32) override { note("client.postWorldUpdate"); }
    void startRendering() override { note("client.startRendering"); }
    void friezeDrawAnimations() override { note("friseDraw"); }
    void loadingScreenDraw() override { note("client.loadingScreenDraw"); }
    void gameManagerDraw() override { note("client.gameManagerDraw"); }
    void clear(u32, f32, f32, f32, f32) override { note("client.clear"); }
    void drawPrimitives() override { note("client.drawPrimitives"); }
    void render2D() override { note("client.render2D"); }
    void videoRender() override { note("client.videoRender"); }
    void present() override { note("client.present"); }
    void dispatchInput() override { note("client.dispatchInput"); }
    u32 frameAtBegin = 0;
    u32 frameAtPreUpdate = 0;
};

// A particle generator of a world.
class NotingGenerator : public WorldParticleGenerator {
public:
    // Stands in for the world's own work: its update marks the point where the world updates, its
    // render the point after the drawing.
    void update(f32, int) override { note("world.update"); }
    void render() override { note("world.postDraw"); }
};

// The menus' update asks the game to take their input listener: saying no
// each time marks each update in the log.
class NotingUIGame : public UIGameServices {
public:
    bool addMenuInputListener(IInputListener*) override {
        note("ui");
        // Refusing keeps the menus without a listener, so they ask again at their next update.
        // Accepting would leave later frames without a "ui" entry.
        return false;
    }
};

// Each reading of the clock moves it on by a small step, so a scene is
// finished within a few frames.
class StepClock : public SystemAdapter {
public:
    // At 0.1 ms per reading, time budgets are not used up by the small scenes of these tests.
    f64 getTime() override {
        m_now += 0.0001;
        return m_now;
    }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 2; }
    f64 m_now = 100.0;
};

// --- fixture --------------------------------------------------------------------------------

class WorldManagerTest : public ::testing::Test {
protected:
    // The resource manager, the threads and the scene manager come before the world manager, which
    // needs them to load worlds. TearDown removes the world manager before any of them.
    void SetUp() override {
        ASSERT_TRUE(m_disc.setUp("/tmp/zok_worldmgr_test_XXXXXX"));
        m_clock.reset(new StepClock());

        m_objects.objectIdTime = &getConsoleTime; // stands in for the system adapter's clock
        ASSERT_TRUE(m_objects.setUp());
        // Components are made by class id when files are read, so the classes of this test have to
        // be registered with the factory first.
        m_objects.actors->getComponentsFactory().RegisterObject<OrderComp>();
        m_objects.actors->getComponentsFactory().RegisterObject<FlatComp>();
        m_resources.reset(new ResourceManager());
        m_resources->setImmediateFlushMode(1);
        m_threads.reset(new ZOK_ThreadManager());
        m_sm = SceneManager::create();
        ASSERT_NE(m_sm, nullptr);

        // Installed before the world manager exists, so that no frame work of it can run without
        // the services.
        EngineFrameServices::install(&m_services);
        m_wm = WorldManager::create();
        ASSERT_NE(m_wm, nullptr);
        m_wm->init();
        // The listener list belongs to the instance, so a listener can only be added once the
        // manager has been created.
        WorldManager::addListener(&m_listener);
        m_driver.setSteps(&m_client);
        // The counter and the log are global and survive from one test to the next. Both start
        // clean here, since the frame test expects the counter to begin at 0.
        Singletons::m_this.setFrameCount(0);
        g_log.clear();
        g_logging = false;
    }
    void TearDown() override {
        // Turned off first, so that what the teardown sets off is not logged.
        g_logging = false;
        // Goes before the scene manager, because the worlds' scenes are listed there. One test has
        // deleted the instance already, so this call must also work when there is none.
        WorldManager::deleteInstance();
        EXPECT_EQ(WorldManager::instance(), nullptr);
        EXPECT_EQ(WorldManager::m_is2DPass, -1) << "no pass without a world manager";
        EngineFrameServices::install(nullptr);
        // Views are not owned by the worlds or by this fixture. One made by a test would otherwise
        // still be there in the next.
        View::deleteAll();
        SceneManager::destroy();
        m_threads.reset();
        m_objects.db->clear(); // templates give their groups back while the resource manager runs
        m_resources.reset();
        m_objects.tearDown();
        m_clock.reset();
        m_disc.tearDown();
        Singletons::m_this.setFrameCount(0);
    }

    void putCooked(const char* path, const std::vector<u8>& bytes) { ASSERT_TRUE(m_disc.putCooked(path, bytes)); }
    // A level of `actors` actors of "actors/walker.act" (two updating
    // components) at the origin.
    void putLevel(const char* path, u32 actors) {
        // Both components count their updates, so a level of n actors gives 2n counts: three
        // actors make 6 and four make 8.
        putCooked("actors/walker.act", actorTemplateBytes({TestCompA_Template::CreateNewObjectStatic(),
                                                           TestCompB_Template::CreateNewObjectStatic()}));
        Scene level;
        for (u32 i = 0; i < actors; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setTemplatePath(Path("actors/walker.act"));
            a->setUserFriendly(String8(("a" + std::to_string(i)).c_str()));
            level.registerPickable(a);
        }
        level.flushPending(0);
        putCooked(path, scenetest::writeScene(level));
    }
    // Every component's update count, actor by actor.
    static std::vector<int> updateCounts(const Scene* scene) {
        // Puts the counts into one flat list, actor by actor: with two components, entries 0 and 1
        // belong to the first actor. The cast is unchecked, so this fits just the scenes of
        // putLevel, whose components derive from TestComponentBase.
        std::vector<int> out;
        for (u32 i = 0; i < scene->getActors().size(); ++i) {
            const Actor* a = scene->getActors()[i];
            for (u32 k = 0; k < a->getComponentCount(); ++k)
                out.push_back(static_cast<TestComponentBase*>(a->getComponentAt(k))->m_updates);
        }
        return out;
    }
    // An actor of the instance template, added to the scene and loaded.
    Actor* addActor(Scene* scene, Actor_Template* tpl) {
        // Does by hand what a scene load does for its actors: the template is set first, then the
        // actor joins the scene, the flush puts it into the scene's lists, and onLoaded lets its
        // components react to being loaded.
        Actor* a = Actor::CreateNewObjectStatic();
        a->setInstanceTemplate(tpl, 0);
        scene->registerPickable(a);
        scene->flushPending(0);
        a->onLoaded(Pickable::HotReload_None);
        return a;
    }
    // Asks a few times, as the game does while its loading screen shows.
    static bool pollReady(World* world) {
        // The question itself drives the work, since asking makes the world fetch what is missing.
        // No frame runs between the tries, and after four of them the answer is no.
        for (int i = 0; i < 4; ++i)
            if (world->isPhysicalReady())
                return true;
        return false;
    }
    // Gives null once the world has been deleted. The cast is unchecked, so pass handles of worlds
    // only.
    World* worldOf(ObjectRef ref) { return static_cast<World*>(ref.getObject()); }

    // Instance templates of hand-made actors (they outlive the worlds).
    tpltest::ActorTemplateWriter m_worldTemplate;
    // Members are destroyed in reverse order, so these two, being declared first, go last, after
    // the actors that were made from them.
    tpltest::ActorTemplateWriter m_flatTemplate;
    scenetest::CookedDisc m_disc;
    std::unique_ptr<StepClock> m_clock;
    std::unique_ptr<ResourceManager> m_resources;
    std::unique_ptr<ZOK_ThreadManager> m_threads;
    scenetest::ObjectModelEnvironment m_objects;
    SceneManager* m_sm = nullptr;
    WorldManager* m_wm = nullptr;
    RecordingServices m_services;
    RecordingWorldListener m_listener;
    RecordingClient m_client;
    FrameDriver m_driver;
};

// --- the frame ------------------------------------------------------------------------------

TEST_F(WorldManagerTest, OneFrameRunsInTheFixedOrder) {
    m_worldTemplate.add(OrderComp_Template::CreateNewObjectStatic());
    m_flatTemplate.add(FlatComp_Template::CreateNewObjectStatic());

    // The argument decides about cells: 1 makes a world without them and 0 one with them.
    const ObjectRef ref = m_wm->createAndLoadEmptyWorld(1);
    World* world = worldOf(ref);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->getRootScene(), nullptr);
    EXPECT_FALSE(world->usesCells());
    m_wm->switchToWorld(ref);
    addActor(world->getRootScene(), &m_worldTemplate);
    addActor(world->getRootScene(), &m_flatTemplate);
    // The game waits for a map without cells to be ready: asking loads its
    // objects' resources.
    EXPECT_TRUE(pollReady(world));
    NotingGenerator generator;
    // The world gets the address of an object on this stack. It has to be taken out again before
    // the test ends, as is done at the bottom.
    world->setParticleGenerator(0, &generator);
    // The physics world, with one falling body, and the menus.
    PhysWorld physics;
    const PhysShapeCircle circle(0.5f);
    PhysBodyInitCommonInfo bodyInfo;
    // A body that is not static falls when the physics world is stepped. It starts at the origin,
    // so a negative height is proof of a step.
    bodyInfo.m_static = 0;
    bodyInfo.m_angle = 0.f;
    PhysBody* falling = physics.allocBody(&circle, bodyInfo);
    physics.insertBody(falling, 0.f);
    NotingUIGame uiGame;
    UIGameServices::install(&uiGame);
    UIMenuManager menus;

    // Logging begins after the setup, since loading the actors and asking for readiness could
    // leave entries of their own.
    g_logging = true;
    m_driver.runFrame(0.1f);
    // The world manager's part lies between preWorldUpdate and postWorldUpdate, and between
    // startRendering and endDraw. The main camera is applied twice, before the updates and again
    // before the drawing. The flat actor has no entry among the draws because it logs none, and
    // there is no loadingScreenDraw because no loading screen is shown.
    const std::vector<std::string> expected = {"client.applyMainCamera",
                                               "client.gameManagerUpdate",
                                               "client.contextIconsUpdate",
                                               "client.preWorldUpdate",
                                               "listener.startUpdate",
                                               "world.update",
                                               "actor.update:0",
                                               "flat.update:1",
                                               "stims",
                                               "ui",
                                               "listener.update",
                                               "listener.endUpdate",
                                               "client.postWorldUpdate",
                                               "client.startRendering",
                                               "listener.startDraw",
                                               "client.applyMainCamera",
                                               "friseDraw",
                                               "actor.draw",
                                               "world.postDraw",
                                               "client.gameManagerDraw",
                                               "client.clear",
                                               "client.drawPrimitives",
                                               "client.render2D",
                                               "client.videoRender",
                                               "listener.endDraw",
                                               "client.present",
                                               "client.dispatchInput"};
    EXPECT_EQ(g_log, expected);
    EXPECT_LT(falling->getPos().y, 0.f) << "the scene-graph update steps the physics world";
    EXPECT_EQ(m_client.frameAtBegin, 0u);
    EXPECT_EQ(m_client.frameAtPreUpdate, 1u) << "the counter advances before the world manager starts the frame";
    EXPECT_EQ(m_driver.getFramesRun(), 1u);
    EXPECT_EQ(WorldManager::m_is2DPass, 0);
    EXPECT_EQ(m_resources->getProcessLogicalReleases(), 1) << "no scene load pending";

    // A paused map is neither updated nor post-drawn, but still drawn.
    world->setUpdateFlag(0);
    // The update flag stops both passes of this world: neither the ordinary actor nor the 2D one
    // is updated. Its last draw lists are still good, so the picture stays.
    g_log.clear();
    m_driver.runFrame(0.1f);
    EXPECT_TRUE(logged("actor.draw"));
    EXPECT_FALSE(logged("world.update"));
    EXPECT_FALSE(logged("world.postDraw"));
    EXPECT_FALSE(logged("actor.update:0"));
    EXPECT_FALSE(logged("flat.update:1"));
    world->setUpdateFlag(1);

    // Under the loading screen no world starts its frame: nothing is made
    // active, so nothing is updated or drawn; the services still run.
    LoadingScreen screen;
    // The frame under the loading screen is checked entry by entry and not as a whole list,
    // because only the world's part in it matters here.
    screen.show();
    screen.setReady();
    g_log.clear();
    // The body has fallen further in the paused frame, so its height is taken again here to judge
    // the next frame alone.
    const f32 fallen = falling->getPos().y;
    m_driver.runFrame(0.1f);
    EXPECT_FALSE(logged("actor.update:0"));
    EXPECT_FALSE(logged("actor.draw"));
    EXPECT_LT(falling->getPos().y, fallen) << "the physics world is stepped";
    EXPECT_TRUE(logged("ui"));
    EXPECT_TRUE(logged("flat.update:1")) << "2D actors do not depend on the cell pass";
    screen.hide();
    g_log.clear();
    m_driver.runFrame(0.1f);
    // The world takes up its updates in the first frame after the screen is hidden, with no switch
    // or reload needed.
    EXPECT_TRUE(logged("actor.update:0"));
    world->setParticleGenerator(0, nullptr);
    UIGameServices::install(nullptr);
}

TEST_F(WorldManagerTest, QueuedGeneratorsAreLitByEveryLightOfTheFrameAndTheQueuesEmpty) {
    // Made-up addresses that must not be followed. The manager passes them on and the recording
    // service stores them; should either read through them, the test would crash.
    LightComponent* l0 = reinterpret_cast<LightComponent*>(uPtr(0x100));
    LightComponent* l1 = reinterpret_cast<LightComponent*>(uPtr(0x200));
    ZOK_ParticleGenerator* g0 = reinterpret_cast<ZOK_ParticleGenerator*>(uPtr(0x1000));
    ZOK_ParticleGenerator* g1 = reinterpret_cast<ZOK_ParticleGenerator*>(uPtr(0x2000));
    m_wm->getFrameLights().push_back(l0);
    m_wm->getFrameLights().push_back(l1);
    m_wm->addGeneratorToLight(g0);
    m_wm->addGeneratorToLight(g1);
    m_wm->draw();
    // The generators form the outer loop and the lights the inner one: g0 meets l0 and l1 before
    // g1 does. The target is null because a generator, not an object, is being lit.
    const std::vector<RecordingServices::Lit> expected = {
        {l0, nullptr, g0}, {l1, nullptr, g0}, {l0, nullptr, g1}, {l1, nullptr, g1}};
    EXPECT_EQ(m_services.lit, expected);
    EXPECT_TRUE(m_wm->getFrameLights().empty());
    EXPECT_TRUE(m_wm->getGeneratorsToLight().empty());

    // Without lights the queue still empties.
    m_wm->addGeneratorToLight(g0);
    m_wm->draw();
    // The count stays at the four calls of the first draw: without lights there is nobody to call
    // the service for.
    EXPECT_EQ(m_services.lit.size(), 4u);
    EXPECT_TRUE(m_wm->getGeneratorsToLight().empty());
    // The addresses are compared, so this shows that worlds and manager share one list. A copy
    // with the same content would not pass.
    EXPECT_EQ(&World::getFrameLists().m_frameLights[0], &m_wm->getFrameLights()) << "the worlds fill these lists";
}

// --- worlds ---------------------------------------------------------------------------------

TEST_F(WorldManagerTest, SwitchingTellsTheListenersAndNeverDeletesAStaticWorld) {
    ASSERT_EQ(m_wm->getWorldCount(), 2u) << "the two static worlds";
    World* global = worldOf(m_wm->getGlobalWorld());
    World* sleep = worldOf(m_wm->getSleepWorld());
    ASSERT_NE(global, nullptr);
    ASSERT_NE(sleep, nullptr);
    EXPECT_EQ(scenetest::textOf(global->getName()), "globalworld");
    EXPECT_EQ(global->getRootScene()->getPath(), Path("GlobalWorld"));
    EXPECT_EQ(global->isActive(), 1);
    EXPECT_EQ(global->isAlwaysActive(), 1);
    EXPECT_EQ(sleep->isActive(), 0);
    EXPECT_FALSE(global->usesCells());

    // One world without cells and one with them, so that switching is tried with both kinds.
    const ObjectRef aRef = m_wm->createAndLoadEmptyWorld(1);
    const ObjectRef bRef = m_wm->createAndLoadEmptyWorld(0);
    World* a = worldOf(aRef);
    World* b = worldOf(bRef);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->usesCells());
    EXPECT_TRUE(b->usesCells());
    EXPECT_TRUE(m_sm->isSceneRegistered(a->getRootScene()));
    EXPECT_EQ(m_wm->getWorldCount(), 4u);

    using E = WorldEvent;
    struct Step {
        ObjectRef to;
        std::vector<WorldEvent> events;
    };
    // The steps build on each other, each leaving the world the one before went to. The world left
    // is deleted between the two calls, so a listener told of the end of a switch no longer finds
    // it. Steps that leave the global or the sleep world, or start with no current world, have no
    // deletion. These switches are made outside the frame work, so the deletion happens at once.
    const Step steps[] = {
        {aRef, {E{"switch", a, 0}, E{"switch", a, 1}}},
        {aRef, {}}, // already current
        {bRef, {E{"switch", b, 0}, E{"delete", a, 0}, E{"switch", b, 1}}},
        {m_wm->getGlobalWorld(), {E{"switch", global, 0}, E{"delete", b, 0}, E{"switch", global, 1}}},
        {m_wm->getSleepWorld(), {E{"switch", sleep, 0}, E{"switch", sleep, 1}}},
        {ObjectRef(), {E{"switch", nullptr, 0}, E{"switch", nullptr, 1}}},
    };
    for (const Step& s : steps) {
        m_listener.events.clear();
        m_wm->switchToWorld(s.to);
        EXPECT_EQ(m_listener.events, s.events) << "switch to " << s.to.getValue();
        // Holds for the last step too: switching to an empty handle leaves no current world.
        EXPECT_EQ(m_wm->getCurrentWorld(), s.to);
    }
    // The handles tell of the deletion by giving null. The raw pointers a and b say nothing of the
    // kind and were used above merely as addresses to compare.
    EXPECT_EQ(aRef.getObject(), nullptr);
    EXPECT_EQ(bRef.getObject(), nullptr);
    ASSERT_EQ(m_wm->getWorldCount(), 2u) << "both static worlds outlived being left";
    EXPECT_EQ(worldOf(m_wm->getGlobalWorld()), global);
    EXPECT_EQ(worldOf(m_wm->getSleepWorld()), sleep);
    EXPECT_EQ(global->isActive(), 1) << "the global world keeps running";
    EXPECT_EQ(sleep->isActive(), 0);
    ASSERT_NE(global->getRootScene(), nullptr);

    // Listeners: one entry however often added; removal answers 1.
    WorldManager::addListener(&m_listener);
    EXPECT_EQ(m_wm->getListeners().size(), 1u);
    RecordingWorldListener stranger;
    // This listener was never added, so an answer of 1 does not mean that one was found. It means
    // that there was a manager to ask; without one the answer is 0, as the end of this test shows.
    EXPECT_EQ(WorldManager::removeListener(&stranger), 1);
    EXPECT_EQ(m_wm->deleteWorld(nullptr), 0);

    // A static world deleted as a world: told, gone with its scene, forgotten.
    m_listener.events.clear();
    // Leaving a static world does not delete it, but a direct call does. The manager's handle to
    // it is then no longer valid.
    EXPECT_EQ(m_wm->deleteWorld(sleep), 1);
    EXPECT_EQ(m_listener.events, (std::vector<WorldEvent>{E{"delete", sleep, 0}}));
    EXPECT_FALSE(m_wm->getSleepWorld().isValid());
    EXPECT_EQ(m_wm->getWorldCount(), 1u);

    // destroy: the remaining world goes through deleteWorld.
    const ObjectRef cRef = m_wm->createAndLoadEmptyWorld(1);
    World* c = worldOf(cRef);
    m_listener.events.clear();
    m_wm->destroy();
    // The global world goes as well, since the count drops to 0, but no listener is told of it;
    // the event here is that of the ordinary world.
    EXPECT_EQ(m_listener.events, (std::vector<WorldEvent>{E{"delete", c, 0}}));
    EXPECT_EQ(m_wm->getWorldCount(), 0u);
    EXPECT_EQ(m_wm->areStaticWorldsCreated(), 0);

    WorldManager::removeListener(&m_listener);
    EXPECT_TRUE(m_wm->getListeners().empty());
    WorldManager::deleteInstance();
    // The fixture's pointer would otherwise dangle. TearDown uses the static calls and does not
    // need it.
    m_wm = nullptr;
    EXPECT_EQ(WorldManager::removeListener(&m_listener), 0) << "no instance";
}

TEST_F(WorldManagerTest, ACookedSceneLoadedAtOnceUpdatesItsActorsEveryFrame) {
    putLevel("world/test/level.isc", 3);
    // The camera sees the origin, where the actors stand.
    View* view = View::createView("main", 1, 0);
    ASSERT_TRUE(view->createCamera());
    view->setActive(1);
    view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 20.f));

    // The defaults ask for a load at once and for a world with cells, which is why the actors'
    // resources arrive over several frames further down.
    LoadInfo info;
    info.m_mapPath = Path("world/test/level.isc");
    const ObjectRef ref = m_wm->createAndLoadWorld(info);
    World* world = worldOf(ref);
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->usesCells());
    EXPECT_EQ(world->isLoading(), 0);
    EXPECT_EQ(world->isLoadedAsynchronously(), 0);
    Scene* scene = world->getRootScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(m_sm->isSceneRegistered(scene));
    EXPECT_EQ(scene->isLoaded(), 1);
    EXPECT_EQ(scene->getWorld(), world);
    ASSERT_EQ(scene->getActors().size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
        ASSERT_EQ(scene->getActors()[i]->getComponentCount(), 2u);
        EXPECT_EQ(static_cast<TestComponentBase*>(scene->getActors()[i]->getComponentAt(0))->m_loaded, 1);
    }
    // The scene is loaded and listed, but its world is not the current one, so six counts of 0 are
    // expected for three actors with two components.
    EXPECT_EQ(updateCounts(scene), std::vector<int>(6, 0)) << "not current yet";

    // Lookups through the worlds: by id, and by absolute object path.
    Actor* second = scene->getActors()[1];
    // With no scene given, the lookup still finds the actor through the manager's worlds. An empty
    // id finds nothing, even with a scene to start from.
    EXPECT_EQ(WorldManager::getActor(nullptr, second->getObjectId()), second);
    EXPECT_EQ(WorldManager::getObject(scene, second->getObjectId()), second);
    EXPECT_EQ(WorldManager::getActor(world->getRootScene(), ObjectId()), nullptr);
    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(second, path);
    // A round trip: the path is built from the actor and must lead back to that same actor and not
    // to one of its neighbours.
    EXPECT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(path), second);
    // A number that no object of this test has. Loading into it and deleting it both answer 0 and
    // leave the worlds as they were.
    ObjectRef stale = ObjectRef(0x7FFFFFu);
    EXPECT_EQ(m_wm->loadWorld(stale, info), 0) << "a handle that gives no world";
    EXPECT_EQ(m_wm->deleteStaticWorld(stale), 0);
    m_wm->switchToWorld(ref);

    // The cells stream the actors' resources in over at most eight frames;
    // from then on every component updates once per frame.
    int frames = 0;
    // Stops at the first frame in which the first component is updated. The limit of 16 lies above
    // the 8 allowed, so a slow start fails the check below instead of looping on.
    while (updateCounts(scene)[0] == 0 && frames < 16) {
        m_driver.runFrame(1.f / 60.f);
        ++frames;
    }
    ASSERT_LE(frames, 8);
    // The loop ended at the first update of the first component. Six counts of 1 therefore mean
    // that the other five started in that same frame.
    EXPECT_EQ(updateCounts(scene), std::vector<int>(6, 1));
    for (int i = 0; i < 5; ++i)
        m_driver.runFrame(1.f / 60.f);
    // One update from the loop and five more frames make 6 for each component.
    EXPECT_EQ(updateCounts(scene), std::vector<int>(6, 6));
}

TEST_F(WorldManagerTest, ACookedSceneLoadedOnTheLoaderThreadJoinsItsWorldThenUpdates) {
    putLevel("world/test/async.isc", 4);
    LoadInfo info;
    info.m_mapPath = Path("world/test/async.isc");
    info.m_asyncLoad = 1;
    info.m_ignoreCells = 1;
    const ObjectRef ref = m_wm->createAndLoadWorld(info);
    World* world = worldOf(ref);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->isLoading(), 1);
    EXPECT_EQ(world->isLoadedAsynchronously(), 1);
    // The world exists and can be switched to before it has a scene. The root scene appears once
    // the manager has collected it from the loader.
    EXPECT_EQ(world->getRootScene(), nullptr);
    EXPECT_EQ(m_sm->getQueuedLoadCount(), 1u);
    // The new world's handle is written into the caller's request, so that the scene can find its
    // world when it is finished.
    EXPECT_EQ(info.m_worldRef, ref);

    // Logical releases wait while the load is queued.
    m_client.resourcesSynchronize(!m_client.isSceneLoadBusy());
    EXPECT_EQ(m_resources->getProcessLogicalReleases(), 0);

    // Made current while it loads.
    m_wm->switchToWorld(ref);
    EXPECT_EQ(world->isActive(), 1);

    int frames = 0;
    while (world->isLoading() && frames < 1000) {
        // The loader is left to finish before each frame, so the number of frames depends on the
        // step clock and not on the thread's speed.
        while (m_sm->isLoadingInProgress())
            std::this_thread::yield();
        m_driver.runFrame(1.f / 60.f);
        ++frames;
        // The scene joins the world some frames before the load ends, so from here on there are
        // actors that must not be updated yet. The number of zeros has to match the number of
        // counts; the cast gives both sides the signed type that std::count returns.
        if (world->getRootScene()) {
            const std::vector<int> counts = updateCounts(world->getRootScene());
            EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), std::ptrdiff_t(counts.size()))
                << "nothing runs while the world loads (frame " << frames << ")";
        }
    }
    ASSERT_EQ(world->isLoading(), 0);
    Scene* scene = world->getRootScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(m_sm->isSceneRegistered(scene));
    ASSERT_EQ(scene->getActors().size(), 4u);
    EXPECT_EQ(scene->isActive(), 1) << "the world became current while loading";
    // The frame driver let the releases go on by itself once no load was pending.
    EXPECT_EQ(m_resources->getProcessLogicalReleases(), 1);
    // What the game waits for before it shows the map; frames go on
    // meanwhile.
    int polls = 0;
    // Each question asks for what is missing, and the frame after it gives the resources a chance
    // to arrive.
    while (!world->isPhysicalReady() && polls < 8) {
        m_driver.runFrame(1.f / 60.f);
        ++polls;
    }
    ASSERT_LT(polls, 8);
    // One more frame, since the world may have been ready at the first question, before any update
    // had run.
    m_driver.runFrame(1.f / 60.f);
    const std::vector<int> before = updateCounts(scene);
    ASSERT_EQ(before.size(), 8u);
    EXPECT_GE(before[0], 1);
    // How many updates have run depends on how long the resources took, so the number itself is
    // not fixed. The eight counts must agree, which they do only if all components started in the
    // same frame.
    EXPECT_EQ(before, std::vector<int>(8, before[0])) << "every component of every actor";
    for (int i = 0; i < 3; ++i)
        m_driver.runFrame(1.f / 60.f);
    EXPECT_EQ(updateCounts(scene), std::vector<int>(8, before[0] + 3)) << "once per frame";

    // Switching away deletes it together with its scene.
    m_wm->switchToWorld(m_wm->getGlobalWorld());
    EXPECT_EQ(ref.getObject(), nullptr);
    EXPECT_EQ(m_sm->getLoadedSceneCount(), 0u);
}

// A switch asked at any point of a frame (the announcement of the level just
// loaded, an actor's update, an event inside or outside the frame work)
// deletes the world left without leaving any of its objects where the rest
// of the frame reaches them; none of them runs after the switch.
TEST_F(WorldManagerTest, ASwitchAtAnyPointOfAFrameLeavesNoFreedObjectReachable) {
    m_objects.actors->getComponentsFactory().RegisterObject<SwitchComp>();
    m_objects.actors->getEventsFactory().RegisterObject<EventTrigger>();
    m_objects.actors->getEventsFactory().RegisterObject<EventPause>();
    // The template is filled once and used by the actors of all four cases and of the last part.
    m_worldTemplate.add(SwitchComp_Template::CreateNewObjectStatic());
    putLevel("world/test/next.isc", 2);

    enum When { Announcement, Update, EventOutsideTheFrame, EventFromAnUpdate };
    struct Case {
        const char* name;
        When when;
        int updatesAfter; // switching components updated in the frame of the switch
    };
    // A component counts its update before it switches. A switch from an update therefore leaves a
    // count of 1, the three other actors being skipped. The event sent from an update gives 1 as
    // well: the sender has counted, the receiver switches. The announcement comes before the
    // actors' updates in its frame, so nothing is counted, and neither is an event sent between
    // frames.
    const Case cases[] = {{"announcement", Announcement, 0},
                          {"actor update", Update, 1},
                          {"event outside the frame", EventOutsideTheFrame, 0},
                          {"event from an update", EventFromAnUpdate, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level left: switching actors that update every frame.
        const ObjectRef leftRef = m_wm->createAndLoadEmptyWorld(1);
        World* left = worldOf(leftRef);
        ASSERT_NE(left, nullptr);
        m_wm->switchToWorld(leftRef);
        std::vector<Actor*> actors;
        for (int i = 0; i < 4; ++i)
            actors.push_back(addActor(left->getRootScene(), &m_worldTemplate));
        ASSERT_TRUE(pollReady(left));
        SwitchComp::s_updates = 0;
        m_driver.runFrame(1.f / 60.f);
        // The starting point: all four actors are updated in a frame without a switch. Without
        // this check, a low count later on could simply mean that they were not running.
        ASSERT_EQ(SwitchComp::s_updates, 4);

        // Declared outside the branch because the scene manager keeps its address while the frames
        // run. It is removed at the end of the case, also in the cases that did not add it.
        SwitchOnAnnouncement announced;
        ObjectRef nextRef;
        if (c.when == Announcement) {
            LoadInfo info;
            info.m_mapPath = Path("world/test/next.isc");
            info.m_asyncLoad = 1;
            info.m_ignoreCells = 1;
            nextRef = m_wm->createAndLoadWorld(info);
            // The target is set before the listener is added, so an announcement cannot find it
            // empty.
            announced.target = nextRef;
            m_sm->addListener(&announced);
        } else {
            nextRef = m_wm->createAndLoadEmptyWorld(1);
        }
        ASSERT_TRUE(nextRef.isValid());
        SwitchComp::s_target = nextRef;

        int updatesBefore = SwitchComp::s_updates;
        switch (c.when) {
        case Announcement:
            for (int frame = 0; frame < 1000 && leftRef.getObject(); ++frame) {
                while (m_sm->isLoadingInProgress())
                    std::this_thread::yield();
                // Taken again before each frame, because the frames before the switch add 4 each.
                // Only the frame in which the switch happens is to be measured.
                updatesBefore = SwitchComp::s_updates;
                m_driver.runFrame(1.f / 60.f);
            }
            break;
        case Update:
            SwitchComp::s_switchOnUpdate = true;
            m_driver.runFrame(1.f / 60.f);
            break;
        case EventOutsideTheFrame: {
            EventTrigger event;
            // Sent between two frames. The event is still being delivered over the actor's list
            // when the switch is made, so the world that owns this actor cannot be deleted on the
            // spot.
            actors[1]->onEvent(&event);
            // Switched at once; the world left goes with the next frame work.
            EXPECT_EQ(m_wm->getCurrentWorld(), nextRef);
            EXPECT_EQ(leftRef.getObject(), left);
            EXPECT_TRUE(m_wm->isWorldPendingDeletion(left));
            EXPECT_EQ(left->isActive(), 0);
            // Gone from the list of worlds at once, although the object still exists. Frame work
            // that goes through the list does not come across it.
            EXPECT_EQ(std::count(m_wm->getWorlds().begin(), m_wm->getWorlds().end(), left), 0);
            m_driver.runFrame(1.f / 60.f);
            break;
        }
        case EventFromAnUpdate:
            // The first component to update sends the event to the third actor. The world is thus
            // left from two nested calls into its own actors, the sender's update and the
            // receiver's event.
            SwitchComp::s_sendOnUpdate = actors[2];
            m_driver.runFrame(1.f / 60.f);
            break;
        }
        EXPECT_EQ(leftRef.getObject(), nullptr) << "the world left is deleted";
        EXPECT_EQ(m_wm->getCurrentWorld(), nextRef);
        EXPECT_EQ(m_wm->getPendingDeletionCount(), 0u);
        EXPECT_EQ(SwitchComp::s_updates - updatesBefore, c.updatesAfter) << "nothing of it ran after the switch";
        // The groups hold the actors gathered for updating and drawing. An entry left over here
        // would point to a deleted actor when the next frame walks the group.
        for (u32 g = 0; g < 2; ++g) {
            EXPECT_TRUE(m_wm->getUpdateGroups()[g].getElements().empty());
            EXPECT_TRUE(m_wm->getDrawGroups()[g].getElements().empty());
        }

        // The level switched to runs on.
        World* next = worldOf(nextRef);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->isActive(), 1);
        for (int i = 0; i < 3; ++i)
            m_driver.runFrame(1.f / 60.f);
        // The count does not move, since the new world has no switching component: it is either
        // empty or holds the actors of next.isc.
        EXPECT_EQ(SwitchComp::s_updates - updatesBefore, c.updatesAfter);
        m_sm->removeListener(&announced);
        // Made outside the frame work, so the world left is deleted before the call returns. The
        // next case then begins with just the static worlds.
        m_wm->switchToWorld(m_wm->getGlobalWorld());
        EXPECT_EQ(nextRef.getObject(), nullptr);
    }

    // Switching back, within the same frame work, to the world just left
    // keeps it.
    const ObjectRef aRef = m_wm->createAndLoadEmptyWorld(1);
    const ObjectRef bRef = m_wm->createAndLoadEmptyWorld(1);
    m_wm->switchToWorld(aRef);
    World* a = worldOf(aRef);
    Actor* actor = addActor(a->getRootScene(), &m_worldTemplate);
    ASSERT_TRUE(pollReady(a));
    {
        // Stands in for a frame in progress: while it lives, a world that is left is only marked
        // for deletion. Without it, the first switch would delete a and there would be nothing to
        // go back to.
        WorldDeletionGuard frameWork;
        m_wm->switchToWorld(bRef);
        EXPECT_TRUE(m_wm->isWorldPendingDeletion(a));
        m_wm->switchToWorld(aRef);
        EXPECT_FALSE(m_wm->isWorldPendingDeletion(a));
    }
    // The end of the guard does not delete the waiting world; that is left to the next frame,
    // which is run below.
    EXPECT_TRUE(m_wm->isWorldPendingDeletion(worldOf(bRef))) << "b goes with the next frame work";
    EXPECT_EQ(worldOf(aRef), a);
    EXPECT_EQ(a->isActive(), 1);
    // Being left took a out of the list and coming back put it in again, once. A second entry
    // would have it updated twice in a frame.
    EXPECT_EQ(std::count(m_wm->getWorlds().begin(), m_wm->getWorlds().end(), a), 1);
    const int before = SwitchComp::s_updates;
    m_driver.runFrame(1.f / 60.f);
    // One actor, one frame, one update: the world that was left and taken back runs as before.
    EXPECT_EQ(SwitchComp::s_updates, before + 1);
    EXPECT_EQ(actor->getWorld(), a);
    EXPECT_EQ(bRef.getObject(), nullptr);
}

} // namespace
