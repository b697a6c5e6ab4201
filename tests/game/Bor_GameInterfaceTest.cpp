// The game's hook object and its managers: the order it makes and deletes
// them in, a manager whose allocation failed (every call skips it), the
// order of the init and frame hooks, and the scene-settings walk when a
// world becomes active.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/SceneManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "game/Bor_GameInterface.h"
#include "game/ai/Bor_AIManager.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "support/AllocationLog.h"
#include "support/AssertCounter.h"
#include "support/StartupManagers.h"
#include "tests/game/GameInterfaceTestSupport.h"

namespace {

using namespace ZOK;
using testsupport::AllocationLog;

// Drives a Bor_GameInterface through construction, its init and frame hooks, scene activation and
// destruction, and checks the order in which it does its work. Recording managers and settings
// components append strings to this one log, which the tests compare whole, so a missing, extra or
// misplaced call fails. The order of creation and deletion is read from an AllocationLog instead,
// by looking up each manager's block against the ManagersInOrder table. The last test uses a
// Bor_AIManager alone, without the interface.
std::vector<std::string> g_calls;

// --- managers that record their hooks -----------------------------------------

class RecordingAvoidance : public Bor_AvoidanceManager {
public:
    // Says whether the base's and the game manager's init ran before.
    void init() override {
        // With no configuration to load, the game manager's init leaves an error behind, so a last
        // error that is not empty is the sign that it has already run.
        const bool before = GameInterface::instance() && GameInterface::instance()->isInitialised() &&
                            GameManager::instance() && !GameManager::instance()->getLastError().isEmpty();
        g_calls.push_back(before ? "avoidance init after the base and the game manager" : "avoidance init");
    }
    // The step is logged in hundredths as a whole number: 0.25 gives "avoidance update 25". The
    // steps used here are exact in binary, so the cast to int loses nothing.
    void update(f32 dt) override { g_calls.push_back("avoidance update " + std::to_string(int(dt * 100.f))); }
};
class RecordingFight : public Bor_FightManager {
public:
    void init() override { g_calls.push_back("fight init"); }
    void update(f32 dt) override { g_calls.push_back("fight update " + std::to_string(int(dt * 100.f))); }
};
class RecordingSwarms : public Bor_BlackSwarmZoneManager {
public:
    void update(f32 dt) override { g_calls.push_back("swarms update " + std::to_string(int(dt * 100.f))); }
};

// A scene-settings component that records which scene's actor applied it.
class RecordingSettings : public Bor_SceneSettingsComponent {
    ZOK_DECLARE_CLASS_CRC(RecordingSettings, Bor_SceneSettingsComponent)
    ZOK_DECLARE_CREATE_NEW(RecordingSettings, MemoryId::mId_Factory)

public:
    // Logs the label in place of the base's work, which is not called, so the component needs no
    // template here.
    void applyTemplateSettings() override { g_calls.push_back(m_label); }
    std::string m_label;
};

// --- the game's managers, in the order the constructor makes them -------------

const void* aiManager() { return AIManager::instance(); }
const void* networkManager() { return Bor_AINetworkManager::instance(); }
const void* rescueManager() { return Bor_AIRescueManager::instance(); }
const void* avoidanceManager() { return Bor_AvoidanceManager::instance(); }
const void* fightManager() { return Bor_FightManager::instance(); }
const void* swarmManager() { return Bor_BlackSwarmZoneManager::instance(); }
// The cheat manager is read straight from the singletons record, where the other accessors ask a
// class for its instance.
const void* cheatManager() { return Singletons::m_this.m_cheatManager; }
const void* cameraManager() { return CameraControllerManager::instance(); }
const void* gameManager() { return GameManager::instance(); }

// What is expected of one manager. The accessors return const void* so that unrelated classes fit
// one function pointer type, and the address is then looked up in the allocation log, so it has to
// be the start of the manager's block.
struct ManagerRow {
    const char* name;
    const void* (*instance)();
    u32 category;
    int deletedAt; // position among the interface's own deletions; -1: the singletons record's
};

// The order of the rows is itself the expected order of creation, while deletedAt counts deletions
// from 0. The game manager, for instance, is made last and deleted first, and the AI manager is
// made first and deleted last, at 6. A manager added to the constructor needs a row at its place
// here, and the deletedAt values behind its own move up by one.
const ManagerRow ManagersInOrder[] = {
    {"AI manager", &aiManager, MemoryId::mId_Singleton, 6},
    {"AI network manager", &networkManager, MemoryId::mId_Gameplay, 5},
    {"rescue manager", &rescueManager, MemoryId::mId_Gameplay, 4},
    {"avoidance manager", &avoidanceManager, MemoryId::mId_Gameplay, 3},
    {"fight manager", &fightManager, MemoryId::mId_Gameplay, 2},
    {"dark-swarm zone manager", &swarmManager, MemoryId::mId_Gameplay, 1},
    {"cheat manager", &cheatManager, MemoryId::mId_Singleton, -1},
    {"camera director", &cameraManager, MemoryId::mId_Gameplay, -1},
    {"game manager", &gameManager, MemoryId::mId_Singleton, 0},
};

// Sets up the services the interface stands on but not the interface itself, so that a test can
// install its own managers or arrange a failed allocation before constructing it.
class Bor_GameInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        m_ids = new IdServer();
        m_objectIds = new ObjectIdServer();
        m_objectIds->setTimeFunction(&getConsoleTime);
        SceneManager::create();
        m_aliases = new AliasManager();
        // The game manager builds its configuration's path once per run, at
        // its first init: the same alias as the game manager's own tests.
        m_aliases->getContainer().setAlias(String("gameconfig"), String(""), String("config/gameconfig.gmc"));
        // The world, event, file and system-message managers start-up makes
        // before the game's managers.
        m_startup.emplace(testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Events |
                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    }
    // Each test's interface is gone by now, either deleted or a local that went out of scope. What
    // it left in the singletons record goes first, then the services in the reverse of SetUp's
    // order, with the id servers last.
    void TearDown() override {
        gameinterfacetest::deleteRecordKept();
        m_startup.reset();
        delete m_aliases;
        SceneManager::destroy();
        delete m_objectIds;
        delete m_ids;
        g_calls.clear();
    }

    // The position, in a construction's allocations, of each manager's block.
    std::vector<int> allocationIndexes() {
        AllocationLog log;
        Bor_GameInterface* game = new Bor_GameInterface();
        std::vector<int> at;
        // The blocks have to be looked up while the interface is alive, since its destructor sets
        // most of these instances back to null.
        for (const ManagerRow& row : ManagersInOrder)
            at.push_back(log.indexOf(row.instance()));
        delete game;
        gameinterfacetest::deleteRecordKept();
        return at;
    }

    IdServer* m_ids = nullptr;
    ObjectIdServer* m_objectIds = nullptr;
    AliasManager* m_aliases = nullptr;
    std::optional<testsupport::StartupManagers> m_startup;
};

TEST_F(Bor_GameInterfaceTest, TheConstructorMakesTheManagersInOrderAndTheDestructorDeletesThemInItsOwnOrder) {
    AllocationLog log;
    Bor_GameInterface* game = new Bor_GameInterface();
    int previous = -1;
    std::vector<const void*> blocks;
    for (const ManagerRow& row : ManagersInOrder) {
        SCOPED_TRACE(row.name);
        const void* block = row.instance();
        const int at = log.indexOf(block);
        ASSERT_GE(at, 0) << "made by the constructor";
        // Only a rising order is asked for, not neighbouring indexes, as other allocations may
        // fall between two managers.
        EXPECT_GT(at, previous);
        EXPECT_EQ(log.allocations()[size_t(at)].category, row.category);
        previous = at;
        blocks.push_back(block);
    }
    EXPECT_EQ(game->getGameManager(), GameManager::instance());
    EXPECT_EQ(static_cast<Bor_GameManager*>(GameManager::instance())->getName(), String("Bor_GameManager"));
    EXPECT_TRUE(BodyPartFactory_Template::get().isFilled());
    EXPECT_TRUE(BodyPartFactory::get().isFilled());
    // The body-part classes (tests/game/bosses/BodyPartFactoryTest.cpp has their rows).
    EXPECT_EQ(BodyPartFactory_Template::get().getClassCount(), 5u);
    EXPECT_EQ(BodyPartFactory::get().getClassCount(), 5u);

    // The destructor's frees only: the construction may have freed a block
    // at an address a manager was given after it.
    const size_t constructionFrees = log.freeCount();
    delete game;
    std::vector<int> freed;
    // Gives -1 for a block that has not been freed since the construction ended.
    for (size_t i = 0; i < blocks.size(); ++i)
        freed.push_back(log.freeIndexOf(blocks[i], constructionFrees));
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(ManagersInOrder[i].name);
        const int position = ManagersInOrder[i].deletedAt;
        if (position < 0) {
            // A manager with a negative position must survive the destructor, both unfreed and
            // still reachable. TearDown deletes it later.
            EXPECT_EQ(freed[i], -1) << "left to the singletons record";
            EXPECT_NE(ManagersInOrder[i].instance(), nullptr);
            continue;
        }
        EXPECT_EQ(ManagersInOrder[i].instance(), nullptr);
        ASSERT_GE(freed[i], 0);
        for (size_t j = 0; j < blocks.size(); ++j) {
            // Compares each pair once, from the side of the manager that goes first. The fight
            // manager at 2 must be freed before the managers at 3, 4, 5 and 6. Rows at -1 are
            // never greater than a position, so they drop out here too.
            if (ManagersInOrder[j].deletedAt > position) {
                EXPECT_LT(freed[i], freed[j]) << "before the " << ManagersInOrder[j].name;
            }
        }
    }
}

// Every hook of the interface runs with one of the game's managers missing.
TEST_F(Bor_GameInterfaceTest, AManagerWhoseAllocationFailedStaysNullAndEveryCallSkipsIt) {
    delete new Bor_GameInterface(); // first-use allocations happen once
    gameinterfacetest::deleteRecordKept();
    // The indexes are measured once and reused for each row, which holds only if each construction
    // makes its allocations in the same sequence.
    const std::vector<int> at = allocationIndexes();
    for (size_t row = 0; row < at.size(); ++row) {
        SCOPED_TRACE(ManagersInOrder[row].name);
        ASSERT_GE(at[row], 0);
        Scene scene;
        Actor* settings = new (MemoryId::mId_Actor) Actor();
        RecordingSettings* component = RecordingSettings::CreateNewObjectStatic();
        component->m_label = "root";
        settings->addComponent(component);
        scene.registerPickable(settings);
        scene.flushPending(0);
        g_calls.clear();
        Bor_GameInterface* game = nullptr;
        {
            // The log is opened after the scene and its actor are built, so its indexes count from
            // the constructor's first allocation, just as they did when they were measured.
            AllocationLog log;
            log.failAllocation(at[row]);
            game = new Bor_GameInterface();
            // Keeps the next line's access in range and shows that the construction did reach the
            // allocation that was to fail.
            ASSERT_GT(log.allocations().size(), size_t(at[row]));
            EXPECT_EQ(log.allocations()[size_t(at[row])].block, nullptr);
        }
        // Exactly one manager may be null. The comparison fails if the chosen one exists after
        // all, and also if another was lost along with it.
        for (size_t other = 0; other < at.size(); ++other)
            EXPECT_EQ(ManagersInOrder[other].instance() == nullptr, other == row) << ManagersInOrder[other].name;
        {
            testsupport::AssertCounter asserts; // no configuration to load
            game->init();
        }
        game->preWorldUpdate(0.5f);
        game->postWorldUpdate(0.5f);
        game->updateViewsBehavior(0.5f);
        game->onPostSceneActivation(&scene, 1);
        // The managers in this test are not the recording ones, so the single entry comes from the
        // settings component and shows that the scene walk still works without the missing
        // manager.
        EXPECT_EQ(g_calls, std::vector<std::string>{"root"});
        delete game;
        gameinterfacetest::deleteRecordKept();
    }
}

TEST_F(Bor_GameInterfaceTest, InitRunsTheBaseAndTheGameManagerThenTheAvoidanceAndFightHooks) {
    // Managers made before the interface are the ones it keeps.
    RecordingAvoidance* avoidance = new RecordingAvoidance();
    Bor_AvoidanceManager::setInstance(avoidance);
    // Created with new and not deleted by the test, because the interface's destructor deletes the
    // avoidance, fight and swarm managers. They must be set before the interface is constructed,
    // or it would make its own.
    Bor_FightManager::setInstance(new RecordingFight());
    Bor_BlackSwarmZoneManager::setInstance(new RecordingSwarms());
    Bor_GameInterface game;
    ASSERT_EQ(Bor_AvoidanceManager::instance(), avoidance);
    {
        testsupport::AssertCounter asserts; // no configuration to load
        game.init();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"avoidance init after the base and the game manager", "fight init"}));
}

TEST_F(Bor_GameInterfaceTest, TheAvoidanceRunsBeforeTheWorldUpdateAndTheSwarmsThenTheFightsAfterIt) {
    Bor_AvoidanceManager::setInstance(new RecordingAvoidance());
    Bor_FightManager::setInstance(new RecordingFight());
    Bor_BlackSwarmZoneManager::setInstance(new RecordingSwarms());
    Bor_GameInterface game;
    game.preWorldUpdate(0.25f);
    // A marker written by the test itself, as no world is updated here. It separates what the hook
    // before the update logged from what the hook after it logs.
    g_calls.push_back("world update");
    game.postWorldUpdate(0.25f);
    // Called to show that it triggers no further manager update: the expected log ends with the
    // fights.
    game.updateViewsBehavior(0.25f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"avoidance update 25", "world update", "swarms update 25", "fight update 25"}));
}

TEST_F(Bor_GameInterfaceTest, TheCutSceneSlotsStartEmptyAndTheShooterSpeedIsSet) {
    Bor_GameInterface game;
    EXPECT_EQ(game.getCanInterruptCutSceneCallback(), nullptr);
    EXPECT_EQ(game.getCutSceneSeenCallback(), nullptr);
    game.setCanInterruptCutSceneCallback([](Actor*) { return false; });
    game.setCutSceneSeenCallback([](Actor*) {});
    ASSERT_NE(game.getCanInterruptCutSceneCallback(), nullptr);
    // The false comes from the lambda set above, which ignores its argument, so a null actor will
    // do.
    EXPECT_FALSE(game.getCanInterruptCutSceneCallback()(nullptr));
    EXPECT_NE(game.getCutSceneSeenCallback(), nullptr);
    EXPECT_EQ(k_ShooterCameraDefaultSpeed.x, 3.5f);
    EXPECT_EQ(k_ShooterCameraDefaultSpeed.y, 0.f);
}

// --- the scene-settings walk ------------------------------------------------------

// A root scene holding sub-scene actors A then B, A's scene holding C's; each
// scene has one actor whose settings component records the scene's name.
struct SettingsTree {
    Scene* root = nullptr;
    Scene* inner[3] = {nullptr, nullptr, nullptr}; // A's, B's and C's scenes
    // Each holder carries the inner scene of the same index.
    SubSceneActor* holders[3] = {nullptr, nullptr, nullptr};
    // Shifted by one against the other two arrays because the root comes first: A's holder is
    // holders[0], but A's settings actor is settings[1].
    Actor* settings[4] = {nullptr, nullptr, nullptr, nullptr}; // root, A, B, C

    SettingsTree() {
        root = new Scene();
        for (Scene*& scene : inner)
            scene = new Scene();
        // A's and B's holders sit in the root, and C's holder sits in inner[0], which is A's
        // scene.
        Scene* holderScene[3] = {root, root, inner[0]};
        for (int i = 0; i < 3; ++i) {
            holders[i] = SubSceneActor::CreateNewObjectStatic();
            holders[i]->setSubScene(inner[i]);
            add(*holderScene[i], holders[i]);
        }
        const char* names[4] = {"root", "A", "B", "C"};
        Scene* owner[4] = {root, inner[0], inner[1], inner[2]};
        // The settings actors are added after the holders, so the root's settings are expected
        // first even though its holders were registered before them.
        for (int i = 0; i < 4; ++i) {
            settings[i] = new (MemoryId::mId_Actor) Actor();
            RecordingSettings* component = RecordingSettings::CreateNewObjectStatic();
            component->m_label = names[i];
            settings[i]->addComponent(component);
            add(*owner[i], settings[i]);
        }
    }
    // The sub-scenes were given to their holders, not owned by them.
    ~SettingsTree() {
        // The scenes are deleted through this array and not through the holders, so A's scene is
        // still freed in the row that sets A's holder to null.
        for (int i = 2; i >= 0; --i)
            delete inner[i];
        delete root;
    }

    static void add(Scene& scene, Pickable* p) {
        scene.registerPickable(p);
        scene.flushPending(0);
    }
};

// Makes B's holder reference name another object: the handle is released,
// then its entry is registered again until its generation comes round.
void pointHandleElsewhere(SubSceneActor* holder, BaseObject* other) {
    // The reference is kept by value, since it is still needed for comparison after its entry has
    // been released.
    const ObjectRef old = holder->getRef();
    IdServer* ids = IdServer::instance();
    ids->unregisterObject(old);
    // Each pass registers the other object and releases the new reference if it differs from the
    // old one, so that the entry can be used again. When the old value comes back it stays
    // registered, the old reference then resolves to the other object, and the loop ends. The
    // limit of 1024 passes ends the search if that does not happen.
    for (int i = 0; i < 1024 && old.getObject() != other; ++i) {
        const ObjectRef again = ids->registerObject(other);
        if (again != old)
            ids->unregisterObject(again);
    }
}

// The expected order is level by level: the root, then A and B, then C, where going straight down
// into A would give root, A, C, B. A scene that can't be reached hides those below it, so emptying
// A's holder loses C as well. A data error on A's settings actor skips only that actor's settings,
// and C is still applied.
TEST_F(Bor_GameInterfaceTest, ActivationAppliesTheSceneSettingsOuterScenesFirst) {
    typedef std::vector<std::string> Calls;
    const struct {
        const char* name;
        // Changes the finished tree before the walk, and is null where the tree is used as built.
        void (*prepare)(SettingsTree& tree);
        bool nullScene;
        // Passed on to the hook: 1 for an activation, 0 for a deactivation, which must apply
        // nothing.
        int flag;
        Calls applied;
    } rows[] = {
        {"a null scene", nullptr, true, 1, {}},
        {"a deactivation", nullptr, false, 0, {}},
        {"the root, A, B, then C inside A", nullptr, false, 1, {"root", "A", "B", "C"}},
        {"B's reference no longer resolves",
         [](SettingsTree& t) { IdServer::instance()->unregisterObject(t.holders[1]->getRef()); },
         false,
         1,
         {"root", "A", "C"}},
        {"B's reference names an actor that is no sub-scene actor",
         [](SettingsTree& t) {
             pointHandleElsewhere(t.holders[1], t.settings[0]);
             // Confirms that the handle now resolves to the root's settings actor. If it resolved
             // to nothing, this row would only repeat the one before it.
             ASSERT_EQ(t.holders[1]->getRef().getObject(), t.settings[0]);
         },
         false,
         1,
         {"root", "A", "C"}},
        {"A holds no sub-scene", [](SettingsTree& t) { t.holders[0]->setSubScene(nullptr); }, false, 1, {"root", "B"}},
        {"A's settings actor has a data error",
         [](SettingsTree& t) { t.settings[1]->setDataError(String("bad")); },
         false,
         1,
         {"root", "B", "C"}},
        {"C's scene also holds A's: each scene is walked once",
         [](SettingsTree& t) {
             // Closes a loop from A's scene to C's and back to A's. A walk that did not remember
             // the scenes it had visited would apply A and C again and never end.
             SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
             back->setSubScene(t.inner[0]);
             SettingsTree::add(*t.inner[2], back);
         },
         false,
         1,
         {"root", "A", "B", "C"}},
    };
    Bor_GameInterface game;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree for each row keeps one row's changes away from the next, while the one
        // interface serves them all.
        SettingsTree tree;
        if (row.prepare)
            row.prepare(tree);
        g_calls.clear();
        game.onPostSceneActivation(row.nullScene ? nullptr : tree.root, row.flag);
        EXPECT_EQ(g_calls, row.applied);
        // A handle named elsewhere goes before its entry's objects do.
        if (tree.holders[1]->getRef().getObject() != tree.holders[1])
            IdServer::instance()->unregisterObject(tree.holders[1]->getRef());
    }
}

TEST(Bor_AIManagerTest, EachFiledActorGetsAGameRecordThatTheManagerDeletes) {
    // The id servers are declared first so that they are destroyed last, after the actor and the
    // manager that are used with them.
    IdServer ids;
    ObjectIdServer objectIds;
    objectIds.setTimeFunction(&getConsoleTime);
    Actor actor;
    AllocationLog log;
    const AIData* kept = nullptr;
    size_t madeAt = 0; // the frees before the record was made
    {
        Bor_AIManager manager;
        EXPECT_EQ(AIManager::instance(), &manager);
        // Addresses can be reused, so a block freed while the manager was being built may have had
        // the record's address. Searching from this count on leaves such earlier frees out.
        madeAt = log.freeCount();
        AIData* record = manager.addActor(ActorRef(&actor), DepthRange(0.f));
        ASSERT_NE(record, nullptr);
        const int at = log.indexOf(record);
        ASSERT_GE(at, 0);
        EXPECT_EQ(log.allocations()[size_t(at)].category, u32(MemoryId::mId_Gameplay));
        // The returned pointer says only AIData, so the size of the allocation is compared with
        // that of the game's record.
        EXPECT_EQ(log.allocations()[size_t(at)].size, sizeof(Bor_AIData));
        EXPECT_EQ(record->m_faction, 0u);
        // Adding the same actor at the same depth again returns the record it already has.
        EXPECT_EQ(manager.addActor(ActorRef(&actor), DepthRange(0.f)), record);
        // A move keeps the record and its faction.
        record->m_faction = 3;
        manager.changeDepth(ActorRef(&actor), DepthRange(0.f), DepthRange(2.f));
        EXPECT_EQ(manager.getAIData(ActorRef(&actor), DepthRange(2.f)), record);
        EXPECT_EQ(manager.getAIData(ActorRef(&actor), DepthRange(0.f)), nullptr);
        // Shows that the move did not delete the record and make another at the same address.
        EXPECT_EQ(log.freeIndexOf(record, madeAt), -1);
        // Only the address is used after the manager is gone, to find its free in the log. The
        // record itself must not be read through it.
        kept = record;
    }
    EXPECT_EQ(AIManager::instance(), nullptr);
    EXPECT_GE(log.freeIndexOf(kept, madeAt), 0) << "the manager deletes its records";
}

} // namespace
