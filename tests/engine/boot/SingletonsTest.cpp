// The Singletons record: the managers init creates, in their order and
// memory category, a second init that creates nothing, destroy on a record
// that was never initialised and a second destroy, keepWorld, the loop rate,
// and a full teardown with a loaded world whose actors still find every
// manager while they are destroyed.
#include "engine/boot/Singletons.h"
#include "engine/animation/AnimManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/memory/Memory.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/MenuManager.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UITextManager.h"
#include "engine/world/World.h"
#include "tests/engine/actors/ActorTestSupport.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace singletonstest {

using namespace ZOK;

// --- allocations of category 10, in order ---------------------------------------------

struct SingletonsAllocation {
    // The address is only a key for comparison and is never followed, so an entry may outlast the
    // memory it names.
    void* block;
    unsigned long size;
    MemoryId::ZOK_ALLOCATOR_IDS category;
};

// The log and the saved function are globals because the hook is a plain function pointer, with no
// argument that could carry a log object.
std::vector<SingletonsAllocation> g_singletonsAllocations;
// Set by the log's constructor before the hook goes in. The hook calls through this pointer
// without checking it for null.
Memory::MallocCategoryFunction g_singletonsPreviousMalloc = nullptr;

// Forwards to the replaced function first, then notes the address it gave, so the memory behaves
// as it would without the log. The vector therefore holds allocations in the order they completed,
// and a position in it can stand for creation order.
void* singletonsRecordingMalloc(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    void* block = g_singletonsPreviousMalloc(size, category);
    g_singletonsAllocations.push_back({block, size, category});
    return block;
}

// Records every categorised allocation while it lives.
struct SingletonsAllocationLog {
    // The current function has to be saved before the hook replaces it. Only one log may live at a
    // time: a second one would save the hook as the previous function, and the hook would then
    // call itself without end.
    SingletonsAllocationLog() {
        g_singletonsAllocations.clear();
        g_singletonsPreviousMalloc = Memory::m_mallocCategoryFunction;
        Memory::m_mallocCategoryFunction = &singletonsRecordingMalloc;
    }
    // The entries are cleared with the log, so positions have to be looked up while it is in
    // scope. That is why the tests that use it open an inner block.
    ~SingletonsAllocationLog() {
        Memory::m_mallocCategoryFunction = g_singletonsPreviousMalloc;
        g_singletonsAllocations.clear();
    }
    // Position of the allocation of this live block; -1 when it was not made
    // here. The latest allocation at the address is the block's own: an
    // earlier one there was freed and its address given out again.
    static int indexOf(const void* block) {
        // The test reads i and then lowers it, so the body sees size - 1 down to 0 and the
        // unsigned index never wraps inside the loop. With three entries it visits 2, 1, 0; with
        // none the body never runs.
        for (size_t i = g_singletonsAllocations.size(); i-- > 0;)
            if (g_singletonsAllocations[i].block == block)
                return int(i);
        return -1;
    }
};

// --- a component that checks the managers while it is destroyed -----------------------

struct ManagersSeen {
    // One destruction counts once here, whether or not it found its managers. A test needs this
    // number as well as the next: zero failures would also be the result if no component had been
    // destroyed.
    int destroyed = 0;
    int missing = 0; // destructions that found a manager gone
    std::string firstMissing;
};
// Held outside the components and the record because it is read after both have released their
// objects.
ManagersSeen g_managersSeen;

// Attached to each test actor through the template below. It joins the event manager when its
// actor is loaded, and its destructor runs in the middle of the record's teardown, the one moment
// when the order of release can be observed.
class ManagerWitnessComp : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ManagerWitnessComp, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ManagerWitnessComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listens to the event manager, as sound and gameplay components do.
    void onActorLoaded(Pickable::HotReloadType) override {
        // The pointer is kept so that the destructor can require the very manager it joined, not
        // merely some event manager.
        m_events = EventManager::instance();
        if (m_events)
            m_events->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    }
    // No event is sent to it; only the registration and its removal matter here.
    void onEvent(Event*) override {}
    // The checks form one chain, so a destruction reports the first manager found gone and counts
    // once even when several are. A component that was never loaded has a null m_events and is
    // counted under "event manager".
    ~ManagerWitnessComp() override {
        ++g_managersSeen.destroyed;
        const char* gone = nullptr;
        // Passing both halves also proves m_events non-null and still the current instance, which
        // the unregister call at the end relies on.
        if (!EventManager::instance() || EventManager::instance() != m_events)
            gone = "event manager";
        else if (!BaseObjectFactory::instance())
            gone = "object factory";
        else if (!ActorsManager::instance())
            gone = "actors manager";
        else if (!TemplateDatabase::instance())
            gone = "template database";
        else if (!SoundManager::instance())
            gone = "sound manager";
        else if (!LoadingScreen::instance())
            gone = "loading screen";
        else if (!SceneManager::instance())
            gone = "scene manager";
        if (gone) {
            // The post-increment yields the old count, so the name is stored only when it was 0.
            // Later failures raise the count and leave the first name in place.
            if (!g_managersSeen.missing++)
                g_managersSeen.firstMissing = gone;
        } else {
            // The listener leaves the manager it joined.
            m_events->unregisterEvent(EventTrigger::GetClassCRCStatic(), this);
        }
    }

private:
    EventManager* m_events = nullptr;
};

// The template half of the witness. It builds the component for an actor and names the component's
// class by CRC; both classes are registered with their factories in loadWorld.
class ManagerWitnessComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ManagerWitnessComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ManagerWitnessComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) ManagerWitnessComp(); }
    // This is the CRC of the component, not of the template class itself.
    u32 getComponentClassCRC() const override { return ManagerWitnessComp::GetClassCRCStatic(); }
};

// Counts the objects deleted through an empty slot.
int g_slotObjectsDeleted = 0;
// Planted in a record's slot, it makes deletion visible: the destructor is virtual, so a delete
// through the SingletonsSlotObject pointer still reaches the counter.
class CountedSlotObject : public SingletonsSlotObject {
public:
    ~CountedSlotObject() override { ++g_slotObjectsDeleted; }
};

// --- fixture ------------------------------------------------------------------------------

class SingletonsTest : public ::testing::Test {
protected:
    // The counters are globals and would carry over from one test to the next.
    void SetUp() override {
        g_managersSeen = ManagersSeen();
        g_slotObjectsDeleted = 0;
    }
    // Also runs when a fatal assertion has left the test body early. After a test that destroyed
    // its record this call has no effect, because a destroy on an uninitialised record does
    // nothing.
    void TearDown() override {
        // Whatever a failed test left behind.
        m_record.destroy(0);
    }

    // Loads an empty world with `actors` actors of the witness template and
    // makes it current.
    World* loadWorld(u32 actors) {
        // The record must be initialised before this point: its managers are used without a null
        // check. The component, its template and the actor template each go to a different
        // factory.
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<ManagerWitnessComp>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<ManagerWitnessComp_Template>();
        m_record.m_templateDatabase->getClassTemplateFactory().RegisterObject<Actor_Template>();
        m_record.m_objectIdServer->setTimeFunction(&getConsoleTime);
        // init leaves this member empty, so the helper fills it. The record's destroy then
        // releases it, and the caller must not.
        m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
        m_record.m_resourceManager->setImmediateFlushMode(1);
        m_record.m_worldManager->init();
        // The template outlives a world, so a second call in the same test finds the component
        // already there. Adding it again would give every actor two witnesses and double the
        // destruction count.
        if (m_template.getComponentCount() == 0)
            m_template.add(ManagerWitnessComp_Template::CreateNewObjectStatic());

        // The world comes back as a reference and is resolved once. The check below covers both a
        // reference that resolves to null and a world without a root scene, and callers assert on
        // the null they then get.
        const ObjectRef ref = m_record.m_worldManager->createAndLoadEmptyWorld(1);
        World* world = static_cast<World*>(ref.getObject());
        if (!world || !world->getRootScene())
            return nullptr;
        m_record.m_worldManager->switchToWorld(ref);
        Scene* scene = world->getRootScene();
        // The order matters: the actor has its template before the scene sees it, the pending
        // registration is flushed at once, and only then is the actor told that it is loaded. A
        // witness that missed its load would hold no event manager and be counted as a failure
        // when destroyed.
        for (u32 i = 0; i < actors; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setInstanceTemplate(&m_template, 0);
            scene->registerPickable(a);
            scene->flushPending(0);
            a->onLoaded(Pickable::HotReload_None);
        }
        // The condition does the polling and the body is empty. Four tries are the limit, so a
        // world that never becomes ready cannot hang the test; the last answer is not checked.
        for (int i = 0; i < 4 && !world->isPhysicalReady(); ++i) {
        }
        return world;
    }

    // The instance template of the actors; it outlives the worlds.
    tpltest::ActorTemplateWriter m_template;
    // Declared after the template because members are destroyed in reverse order: the record goes
    // first, and the template its actors were built from is still there.
    Singletons m_record;
};

// --- init -----------------------------------------------------------------------------------

TEST_F(SingletonsTest, InitCreatesTheManagersInOrderInTheManagersCategory) {
    {
        // Has to exist before init runs, or the managers would not be in the log and every lookup
        // would give -1.
        SingletonsAllocationLog log;
        m_record.initInternal();
        EXPECT_TRUE(m_record.isInitialised());

        // Each member, in creation order, with the instance it publishes.
        struct Row {
            const char* name;
            // Untyped, so that one table can hold every manager type. The lookup compares this
            // address with the start of an allocated block.
            const void* member;
            const void* instance;
        };
        // The configuration, the file server and the bundle manager repeat the member in the
        // instance column, so the equality check cannot fail for them. Their null, category and
        // order checks still count. A manager added to init belongs here at its place in the
        // creation order.
        const Row rows[] = {
            {"thread manager", m_record.m_threadManager, ZOK_ThreadManager::instance()},
            {"id server", m_record.m_idServer, IdServer::instance()},
            {"object id server", m_record.m_objectIdServer, ObjectIdServer::instance()},
            {"event manager", m_record.m_eventManager, EventManager::instance()},
            {"object factory", m_record.m_objectFactory, BaseObjectFactory::instance()},
            {"scene manager", m_record.m_sceneManager, SceneManager::instance()},
            {"configuration", m_record.m_config, m_record.m_config},
            {"file server", m_record.m_fileServer, m_record.m_fileServer},
            {"animation manager", m_record.m_animManager, AnimManager::instance()},
            {"sound manager", m_record.m_soundManager, SoundManager::instance()},
            {"loading screen", m_record.m_loadingScreen, LoadingScreen::instance()},
            {"actors manager", m_record.m_actorsManager, ActorsManager::instance()},
            {"template database", m_record.m_templateDatabase, TemplateDatabase::instance()},
            {"bundle manager", m_record.m_bundleManager, m_record.m_bundleManager},
            {"UI menu manager", m_record.m_uiMenuManager, UIMenuManager::instance()},
            {"menu manager", m_record.m_menuManager, MenuManager::instance()},
            {"UI text manager", m_record.m_uiTextManager, UITextManager::instance()},
            {"context icons manager", m_record.m_contextIconsManager, ContextIconsManager::instance()},
            {"world manager", m_record.m_worldManager, WorldManager::instance()},
            {"reward manager", m_record.m_rewardManager, RewardManager::instance()},
            {"alias manager", m_record.m_aliasManager, AliasManager::instance()},
            {"UV atlas manager", m_record.m_uvAtlasManager, UVAtlasManager::instance()},
            {"localisation manager", m_record.m_localisationManager, LocalisationManager::instance()},
        };
        // Starts below every valid position, so a first row found at 0 still passes the strict
        // comparison.
        int previous = -1;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Ruled out first, since a null member would equal a null instance and pass the next
            // check.
            ASSERT_NE(row.member, nullptr);
            EXPECT_EQ(row.member, row.instance);
            const int at = SingletonsAllocationLog::indexOf(row.member);
            // Fatal because the position is used as an index next: -1 turned into size_t would
            // read far outside the vector.
            ASSERT_GE(at, 0) << "allocated by init";
            EXPECT_EQ(g_singletonsAllocations[size_t(at)].category, MemoryId::mId_Singleton);
            // Only the relative order is fixed. Other allocations may lie between two rows, so
            // positions such as 4, 9, 10 pass while 4, 10, 9 fails at the third row.
            EXPECT_GT(at, previous) << "created after the row before";
            previous = at;
        }
        // The physics world right after the event manager, in the physics
        // category.
        {
            SCOPED_TRACE("physics world");
            // Checked apart from the table because the loop demands the singleton category of
            // every row. The two comparisons at the end place it strictly between the event
            // manager and the object factory.
            ASSERT_NE(m_record.m_physWorld, nullptr);
            EXPECT_EQ(m_record.m_physWorld, PhysWorld::instance());
            const int at = SingletonsAllocationLog::indexOf(m_record.m_physWorld);
            ASSERT_GE(at, 0);
            EXPECT_EQ(g_singletonsAllocations[size_t(at)].category, MemoryId::mId_Physics);
            EXPECT_GT(at, SingletonsAllocationLog::indexOf(m_record.m_eventManager));
            EXPECT_LT(at, SingletonsAllocationLog::indexOf(m_record.m_objectFactory));
        }
        // The main view and its camera, between the event manager and the
        // object factory.
        ASSERT_NE(View::m_mainView, nullptr);
        EXPECT_NE(View::m_mainView->getCamera(), nullptr);
    }

    // The configuration's defaults.
    const EngineConfig& config = *m_record.m_config;
    // Read after the log is gone; from here on the values matter and not the allocations. A change
    // to a default in the configuration has to be repeated in this list.
    EXPECT_EQ(config.windowWidth, 800u);
    EXPECT_EQ(config.windowHeight, 600u);
    EXPECT_EQ(config.windowX, 0u);
    EXPECT_EQ(config.windowY, 0u);
    // 0.1, 0.2 and 0.4 have no exact binary form, so these use the comparison that allows a few
    // units in the last place.
    EXPECT_FLOAT_EQ(config.clearColor[0], 0.1f);
    EXPECT_FLOAT_EQ(config.clearColor[1], 0.2f);
    EXPECT_FLOAT_EQ(config.clearColor[2], 0.4f);
    EXPECT_EQ(config.cheatWord, 0u);
    EXPECT_EQ(config.joinLeaveEnabled, 1u);
    EXPECT_EQ(config.requiredDataVersion, 0u);
    EXPECT_EQ(config.noWarnings, 0u);
    EXPECT_EQ(config.waitVBL, 1u);
    EXPECT_EQ(config.skipWorldDraw, 0u);
    EXPECT_EQ(config.trcEnabled, 1u);
    EXPECT_EQ(config.rewardsEnabled, 1u);
    EXPECT_EQ(config.logosEnabled, 1u);
    EXPECT_EQ(config.epilepsyWarning, 1u);
    EXPECT_EQ(config.clearToBlack, 0u);

    // What others create, or nothing makes yet, stays empty.
    const void* empty[] = {m_record.m_gfxAdapter,    m_record.m_inputAdapter,     m_record.m_systemAdapter,
                           m_record.m_soundAdapter,  m_record.m_fileManager,      m_record.m_savegameAdapter,
                           m_record.m_trcAdapter,    m_record.m_resourceManager,  m_record.m_gameInterface,
                           m_record.m_stimsManager,  m_record.m_waypointsManager, m_record.m_regionsManager,
                           m_record.m_cheatManager,  m_record.m_musicManager,     m_record.m_metronomeManager,
                           m_record.m_sornInterface, m_record.m_feedbackFXManager};
    // The array has 17 entries and the division gives that count, so a new pointer is covered
    // without touching the loop. The message carries the index: "member 7" is m_resourceManager,
    // counted from 0.
    for (size_t i = 0; i < sizeof(empty) / sizeof(empty[0]); ++i)
        EXPECT_EQ(empty[i], nullptr) << "member " << i;
}

TEST_F(SingletonsTest, ASecondInitCreatesNothing) {
    m_record.initInternal();
    EventManager* events = m_record.m_eventManager;
    WorldManager* worlds = m_record.m_worldManager;
    EngineConfig* config = m_record.m_config;
    {
        // Opened between the two inits, so it sees only what the second one allocates. It would
        // also catch a manager built and thrown away again, which the pointer comparisons below
        // would not show.
        SingletonsAllocationLog log;
        m_record.initInternal();
        EXPECT_TRUE(g_singletonsAllocations.empty());
    }
    EXPECT_EQ(m_record.m_eventManager, events);
    EXPECT_EQ(m_record.m_worldManager, worlds);
    EXPECT_EQ(m_record.m_config, config);
    // The published instance is compared as well: a second manager could replace it while the
    // record's member stayed the same.
    EXPECT_EQ(EventManager::instance(), events);
}

// --- destroy ---------------------------------------------------------------------------------

TEST_F(SingletonsTest, DestroyBeforeInitAndASecondDestroyDoNothing) {
    // Never initialised: what a slot holds stays.
    CountedSlotObject* planted = new CountedSlotObject();
    // The slot takes a raw pointer. Until the record is initialised and destroyed, the object
    // still belongs to the test.
    m_record.m_adapterSlot0 = planted;
    m_record.destroy(0);
    EXPECT_EQ(m_record.m_adapterSlot0, planted);
    EXPECT_EQ(g_slotObjectsDeleted, 0);

    // The planted object stays in its slot through this init. The destroy that follows deletes it,
    // which takes the counter from 0 to 1; an init that cleared the slot would leave the counter
    // at 0.
    m_record.initInternal();
    m_record.destroy(0);
    EXPECT_FALSE(m_record.isInitialised());
    EXPECT_EQ(g_slotObjectsDeleted, 1) << "an empty slot's object goes with the record";
    EXPECT_EQ(m_record.m_adapterSlot0, nullptr);
    EXPECT_EQ(m_record.m_eventManager, nullptr);
    // The static instances are checked beside the members, because a stale one would hand freed
    // memory to whoever asks for the manager next.
    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_EQ(WorldManager::instance(), nullptr);
    EXPECT_EQ(SceneManager::instance(), nullptr);
    EXPECT_EQ(View::m_mainView, nullptr);
    EXPECT_EQ(UIMenuManager::instance(), nullptr);
    EXPECT_EQ(MenuManager::instance(), nullptr);
    EXPECT_EQ(UITextManager::instance(), nullptr);
    EXPECT_EQ(ContextIconsManager::instance(), nullptr);

    // The second destroy finds nothing to release, even what is planted
    // after the first.
    planted = new CountedSlotObject();
    m_record.m_adapterSlot2 = planted;
    m_record.destroy(0);
    EXPECT_EQ(m_record.m_adapterSlot2, planted);
    // Still 1, so the second object was not touched. The check comes before the delete below,
    // which raises the counter to 2.
    EXPECT_EQ(g_slotObjectsDeleted, 1);
    delete planted;
    // The slot must be emptied by hand: the init below makes the record live again, and TearDown's
    // destroy would delete the same object a second time.
    m_record.m_adapterSlot2 = nullptr;

    // And a new init after a destroy builds everything again.
    m_record.initInternal();
    // The record is left initialised here, and TearDown releases it.
    EXPECT_NE(m_record.m_worldManager, nullptr);
    EXPECT_EQ(WorldManager::instance(), m_record.m_worldManager);
}

// The game's hook object: its resources go first, while the worlds and the
// managers they use exist; the object itself goes with the record.
int g_gameUnloads = 0;
// Noted inside the hook, because after destroy has returned there is nothing left to show what
// existed during the call.
bool g_gameUnloadSawWorlds = false;
int g_gameInterfacesDeleted = 0;

struct RecordingGameInterface : public GameInterface {
    void registerObjects() override {}
    void unloadGameResources() override {
        ++g_gameUnloads;
        // Overwritten on each call, so it describes the last one. Together with a call count of 1
        // it describes the only one.
        g_gameUnloadSawWorlds = WorldManager::instance() != nullptr && SceneManager::instance() != nullptr &&
                                EventManager::instance() != nullptr;
    }
    ~RecordingGameInterface() override { ++g_gameInterfacesDeleted; }
};

TEST_F(SingletonsTest, TheGameInterfaceUnloadsFirstAndGoesWithTheRecord) {
    // SetUp does not reset these three, so the test does it itself.
    g_gameUnloads = 0;
    g_gameUnloadSawWorlds = false;
    g_gameInterfacesDeleted = 0;
    m_record.initInternal();
    RecordingGameInterface* game = new RecordingGameInterface();
    // Fills the member and the published instance, and hands over ownership: the record's destroy
    // deletes the object, and the test must not.
    m_record.setGameInterface(game);
    ASSERT_EQ(GameInterface::instance(), game);
    m_record.destroy(0);
    // A count of exactly 1 rules out both a teardown that skips the hook and one that calls it
    // twice.
    EXPECT_EQ(g_gameUnloads, 1);
    EXPECT_TRUE(g_gameUnloadSawWorlds);
    EXPECT_EQ(g_gameInterfacesDeleted, 1);
    EXPECT_EQ(m_record.m_gameInterface, nullptr);
    EXPECT_EQ(GameInterface::instance(), nullptr);
    EXPECT_EQ(AliasManager::instance(), nullptr);
    EXPECT_EQ(LocalisationManager::instance(), nullptr);
}

TEST_F(SingletonsTest, DestroyReleasesTheMembersThatOthersFilled) {
    m_record.initInternal();
    // These members are empty after init. Whoever fills one passes the object to the record, so
    // nothing in this test is deleted by hand.
    m_record.m_cheatManager = new CheatManager();
    m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
    // The returned pointer is not kept and no member of the record receives it. The test can
    // follow this manager only through its static instance, which has to be null after the
    // teardown.
    new CameraControllerManager();
    m_record.m_managerSlot3 = new CountedSlotObject();
    ASSERT_EQ(CheatManager::instance(), m_record.m_cheatManager);
    m_record.destroy(0);
    EXPECT_EQ(CheatManager::instance(), nullptr);
    EXPECT_EQ(ResourceManager::instance(), nullptr);
    EXPECT_EQ(CameraControllerManager::instance(), nullptr);
    EXPECT_EQ(m_record.m_cheatManager, nullptr);
    EXPECT_EQ(m_record.m_resourceManager, nullptr);
    EXPECT_EQ(g_slotObjectsDeleted, 1);
}

TEST_F(SingletonsTest, AFullTeardownEmptiesTheWorldsWhileTheirManagersExist) {
    m_record.initInternal();
    World* world = loadWorld(3);
    ASSERT_NE(world, nullptr);
    // Makes sure there is something to destroy; without three registered actors the count after
    // the teardown would mean nothing.
    ASSERT_EQ(world->getRootScene()->getActors().size(), 3u);

    m_record.destroy(0);
    // Three actors with one witness each give 3. The world pointer is dead from here on and is not
    // used again.
    EXPECT_EQ(g_managersSeen.destroyed, 3);
    EXPECT_EQ(g_managersSeen.missing, 0) << "first gone: " << g_managersSeen.firstMissing;
    EXPECT_EQ(WorldManager::instance(), nullptr);
    EXPECT_EQ(SceneManager::instance(), nullptr);
    EXPECT_EQ(ResourceManager::instance(), nullptr);
    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_EQ(TemplateDatabase::instance(), nullptr);
}

// A renderer that notes the buffers still registered when it goes.
struct BuffersAtRendererEnd {
    // The largest size_t marks "never written". If the renderer's destroy were not called, the
    // checks for 0 would fail instead of passing by accident.
    size_t vertex = ~size_t(0), index = ~size_t(0);
};
BuffersAtRendererEnd g_buffersAtRendererEnd;
class BufferCountingGFXAdapter : public MemoryGFXAdapter {
public:
    // Counts first and hands on to the base class afterwards, so the numbers show what the
    // teardown had left registered and not what the base class cleans up itself.
    void destroy() override {
        g_buffersAtRendererEnd.vertex = getVertexBufferManager().getVertexBuffers().size();
        g_buffersAtRendererEnd.index = getVertexBufferManager().getIndexBuffers().size();
        MemoryGFXAdapter::destroy();
    }
};

TEST_F(SingletonsTest, TheFriezesBuffersWaitingForTheirReleaseGoBeforeTheRenderer) {
    m_record.initInternal();
    auto* renderer = new BufferCountingGFXAdapter();
    // The record takes the renderer over; its destroy is what ends up calling the override above.
    m_record.m_gfxAdapter = renderer;
    GFXAdapter* gfx = renderer;
    // Handed back by meshes in the last frame: three frames from their
    // release when the teardown comes.
    Frise::FreeVB(gfx->createVertexBuffer(4, Frise::StaticVertexFormat, 24, 0, Frise::StaticVertexKind));
    Frise::FreeVB(gfx->createVertexBuffer(8, Frise::StaticVertexFormat, 24, 0, Frise::StaticVertexKind));
    Frise::FreeIB(gfx->createIndexBuffer(6, 0));
    // Confirms that both kinds of buffer are queued and not yet released. With empty queues the
    // zeros expected below would prove nothing.
    ASSERT_EQ(Frise::getVBDataToFree().size(), 2u);
    ASSERT_EQ(Frise::getIBDataToFree().size(), 1u);
    // Puts the markers back right before the teardown, so only a value written during it can be 0.
    g_buffersAtRendererEnd = BuffersAtRendererEnd();

    m_record.destroy(0);
    EXPECT_EQ(g_buffersAtRendererEnd.vertex, 0u) << "a queued vertex buffer outlived the renderer";
    EXPECT_EQ(g_buffersAtRendererEnd.index, 0u) << "a queued index buffer outlived the renderer";
    EXPECT_TRUE(Frise::getVBDataToFree().empty());
    EXPECT_TRUE(Frise::getIBDataToFree().empty());
    // Clearing a vector sets its size to 0 but normally keeps its storage. A capacity of 0
    // therefore asks for more than the two emptiness checks above.
    EXPECT_EQ(Frise::getVBDataToFree().capacity(), 0u) << "the list's own storage goes too";
}

// The animation's shared scratch storage, made by the first animated frame
// and kept for the next, goes with the teardown (nothing is left in use at
// exit), and is made again on the next use.
TEST_F(SingletonsTest, TheAnimationScratchStorageGoesWithTheTeardown) {
    m_record.initInternal();
    // Called for its side effect, the creation of the shared leaf; the result is not needed.
    AnimTreeNodePlayAnim::getScratchLeaf();
    ASSERT_TRUE(patchPointBoneMatrix().resize(40)) << "grown past its own room";
    ASSERT_TRUE(AnimTreeNodePlayAnim::hasScratchLeaf());
    // Both pieces are confirmed to exist before the teardown, so that their absence afterwards is
    // due to destroy.
    ASSERT_TRUE(patchPointBoneMatrixHeld());

    m_record.destroy(0);
    EXPECT_FALSE(AnimTreeNodePlayAnim::hasScratchLeaf());
    // Has to be asked before the next check, because calling patchPointBoneMatrix() creates the
    // storage again.
    EXPECT_FALSE(patchPointBoneMatrixHeld());
    EXPECT_EQ(patchPointBoneMatrix().size(), 0u) << "made anew, empty";
    // The line above has just remade the storage and the record is already destroyed, so TearDown
    // would not release it.
    releasePatchPointBoneMatrix();
}

TEST_F(SingletonsTest, KeepWorldLeavesTheWorldSceneAndResourceManagersAllocated) {
    m_record.initInternal();
    m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
    // Copied now because destroy sets the record's members to null even for the managers it leaves
    // alive.
    WorldManager* worlds = m_record.m_worldManager;
    SceneManager* scenes = m_record.m_sceneManager;
    ResourceManager* resources = m_record.m_resourceManager;
    ASSERT_TRUE(scenes->hasLoaderThread());

    // The argument 1 asks to keep the world: these three managers stay allocated and published,
    // while the record forgets them.
    m_record.destroy(1);
    EXPECT_EQ(m_record.m_worldManager, nullptr);
    EXPECT_EQ(m_record.m_sceneManager, nullptr);
    EXPECT_EQ(m_record.m_resourceManager, nullptr);
    EXPECT_EQ(m_record.m_eventManager, nullptr);
    EXPECT_EQ(EventManager::instance(), nullptr);
    // Still there for the caller; the scene loader's thread went with the
    // thread manager.
    EXPECT_EQ(WorldManager::instance(), worlds);
    EXPECT_EQ(SceneManager::instance(), scenes);
    EXPECT_EQ(ResourceManager::instance(), resources);
    EXPECT_FALSE(scenes->hasLoaderThread());

    // Ownership has passed to the test. The record no longer points at any of the three, so nobody
    // else would delete them.
    delete worlds;
    delete scenes;
    delete resources;
    EXPECT_EQ(WorldManager::instance(), nullptr);
}

// --- timing --------------------------------------------------------------------------------

TEST(SingletonsTiming, TheLoopRateMovesButNeverTheFrameTime) {
    // Needs no fixture and no init: the rates are already set in a newly constructed record.
    Singletons record;
    EXPECT_FLOAT_EQ(record.getFrameTime(), 1.f / 60.f);
    EXPECT_FLOAT_EQ(record.getAppLoopFps(), 60.f);
    EXPECT_FLOAT_EQ(record.getAppLoopFrameTime(), 1.f / 60.f);
    EXPECT_FLOAT_EQ(record.m_logicFps, 60.f);
    EXPECT_FLOAT_EQ(record.m_elapsedTime, 0.f);
    EXPECT_EQ(record.getFrameCount(), 0u);

    EXPECT_TRUE(record.setAppLoopFPS(50.f));
    EXPECT_FLOAT_EQ(record.getAppLoopFps(), 50.f);
    // 1 / 50 = 0.02. The frame time and the logic rate below stay at their values for 60, so only
    // the application loop has moved.
    EXPECT_FLOAT_EQ(record.getAppLoopFrameTime(), 0.02f);
    EXPECT_FLOAT_EQ(record.getFrameTime(), 1.f / 60.f);
    EXPECT_FLOAT_EQ(record.m_logicFps, 60.f);

    // A rate that would divide by zero or give no number is refused.
    const f32 refused[] = {0.f,
                           -0.f,
                           -30.f,
                           std::numeric_limits<f32>::quiet_NaN(),
                           std::numeric_limits<f32>::infinity(),
                           -std::numeric_limits<f32>::infinity()};
    // The starting rate here is the 50 accepted above, and each refusal must leave both it and its
    // frame time untouched. NaN needs its own care, since comparisons such as fps <= 0 are false
    // for it, and an infinite rate would give a frame time of 0.
    for (f32 fps : refused) {
        EXPECT_FALSE(record.setAppLoopFPS(fps)) << fps;
        EXPECT_FLOAT_EQ(record.getAppLoopFps(), 50.f);
        EXPECT_FLOAT_EQ(record.getAppLoopFrameTime(), 0.02f);
    }
}

} // namespace singletonstest
