// How a frieze chooses its configuration: the resource manager's, the
// file's, the default one, none; the plug-in; the "fcg" prefetch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/file/LoadFailureLog.h"
#include "core/thread/ThreadSettings.h"
#include "sdk/os/OS.h"

#include "engine/boot/BootLoader.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/frieze/FriezeTestWorld.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/writers/FriseConfigWriter.h"

namespace friseconfiglookuptest {

using namespace ZOK;

// Adds a ResourceManager and a renderer to the scene fixture. The base supplies the in-memory
// files (putFile, m_files), whose open counter lets tests prove that a configuration came from the
// manager and not from a file.
class FriseConfigLookup : public scenetest::SceneFixture {
protected:
    ZOK::FriezeRenderer m_renderer; // friezes build their meshes through it
    void SetUp() override {
        SceneFixture::SetUp();
        m_resources = new ResourceManager();
    }
    void TearDown() override {
        // Runs what the friezes of the test left queued while the manager still exists. The
        // manager then goes before the base fixture, the reverse of the order in SetUp.
        m_resources->flushPendingOps();
        delete m_resources;
        SceneFixture::TearDown();
    }

    // Writes a small valid configuration file under path. fill runs after the defaults are set, so
    // it can override each of them.
    void putConfig(const char* path, void (*fill)(FriseConfig&) = nullptr) {
        FriseConfig c{String8(path)};
        c.m_textureConfigs.resize(1);
        c.m_textureConfigs[0].m_path = String("tex/ground.tga");
        // The table has 17 entries, and all of them name texture configuration 0, the only one
        // there is.
        c.m_textureConfigIndexByAngle.assign(17, 0);
        if (fill)
            fill(c);
        putFile(path, tools::writeFriseConfigFile(c));
    }
    // The configurations in the frieze's group.
    std::vector<std::string> configsInGroup(const Frise& f) {
        // A group also holds other kinds of resources, such as textures, so the entries are
        // filtered by type before they are compared.
        std::vector<std::string> out;
        for (const ResourceID& id : f.getResourceGroup()->getResources())
            if (id.getResource()->getType() == Resource::ResourceType_FriseConfig)
                out.push_back(id.getResource()->getPath().getString8().cStr());
        return out;
    }

    ResourceManager* m_resources = nullptr;
};

// Gives the path of the configuration in use, which is not the one asked for when the default has
// stepped in.
std::string pathOf(const Frise& f) { return f.getConfigPath().getString8().cStr(); }

TEST_F(FriseConfigLookup, ConfigurationsComeFromTheManagerTheFileTheDefaultOrNothing) {
    putConfig("fcg/ground.fcg");
    putConfig(FriseConfig::defaultFriseConfig);
    // The file exists and opens but its thirty zero bytes do not form a configuration. That is a
    // different case from a missing file, with the same outcome.
    putFile("fcg/cut.fcg", std::vector<u8>(30, 0));

    struct Row {
        const char* name;
        const char* asked;
        const char* used; // null: no configuration
        bool defaultPresent;
    } rows[] = {
        // First, while the manager does not know the default yet.
        {"the default missing too: none", "fcg/missing.fcg", nullptr, false},
        {"read from its file", "fcg/ground.fcg", "fcg/ground.fcg", true},
        {"missing: the default", "fcg/missing.fcg", FriseConfig::defaultFriseConfig, true},
        {"unreadable: the default", "fcg/cut.fcg", FriseConfig::defaultFriseConfig, true},
    };
    // Kept aside because the first row erases the file of the default, and the later rows need it
    // back.
    const std::vector<u8> fallback = m_files->files[cookedName(FriseConfig::defaultFriseConfig)];
    // The order of the rows matters. Once the default has been read it stays loaded, so erasing
    // its file later would no longer make it missing; the row without a default therefore has to
    // be first.
    for (const Row& row : rows) {
        if (row.defaultPresent)
            m_files->files[cookedName(FriseConfig::defaultFriseConfig)] = fallback;
        else
            m_files->files.erase(cookedName(FriseConfig::defaultFriseConfig));
        Frise f;
        f.setFriseConfig(Path(row.asked));
        if (!row.used) {
            EXPECT_EQ(f.getConfig(), nullptr) << row.name;
            EXPECT_TRUE(configsInGroup(f).empty()) << row.name;
            continue;
        }
        ASSERT_NE(f.getConfig(), nullptr) << row.name;
        EXPECT_EQ(pathOf(f), row.used) << row.name;
        // Exactly one entry: a configuration that failed to load must not stay in the group next
        // to the default that replaced it.
        EXPECT_EQ(configsInGroup(f), std::vector<std::string>{row.used}) << row.name;
        EXPECT_EQ(f.getConfig()->m_textureConfigs.size(), 1u) << row.name;
        EXPECT_TRUE(f.getConfig()->getPhysicallyLoadedFlag()) << row.name;
        // Compared as a std::string, because == on two const char pointers would compare
        // addresses, not text.
        if (std::string(row.used) == FriseConfig::defaultFriseConfig) {
            EXPECT_TRUE(f.getConfig()->isStatic()) << row.name << ": the default read from its file stays loaded";
        }
        EXPECT_FALSE(f.getUserFriendly().isEmpty()) << row.name;
    }
}

// A configuration that does not load is named in the run's failure record
// with why, also when the default one stands in for it.
TEST_F(FriseConfigLookup, AConfigurationThatFailsIsNamedEvenWhenTheDefaultStandsIn) {
    putConfig(FriseConfig::defaultFriseConfig);
    putConfig("fcg/good.fcg");
    const std::vector<u8> good = m_files->files[cookedName("fcg/good.fcg")];
    std::vector<u8> huge = good;
    // The file starts with a version word of 4 bytes, then the count, high byte first. The 17
    // stored as 00 00 00 11 becomes FF FF FF 11, over four thousand million entries, far more than
    // the file can hold.
    huge[4] = huge[5] = huge[6] = 0xFF; // the by-angle count, after the version
    struct {
        const char* name;
        std::vector<u8> bytes; // empty: no file
        const char* reason;    // the start of it
    } const cases[] = {
        {"missing", {}, "Missing file: fcg/asked.fcg"},
        {"zeros", std::vector<u8>(good.size(), 0), "damaged: the frieze configuration does not read ("},
        {"cut in half", std::vector<u8>(good.begin(), good.begin() + good.size() / 2),
         "damaged: the frieze configuration does not read (too short at byte "},
        {"a count too large", huge, "damaged: the frieze configuration does not read (bad count "},
    };
    for (const auto& c : cases) {
        // The record is global, so it is emptied before each case; the count of 1 below then
        // belongs to this case alone.
        LoadFailureLog::clear();
        if (c.bytes.empty())
            m_files->files.erase(cookedName("fcg/asked.fcg"));
        else
            putFile("fcg/asked.fcg", c.bytes);
        Frise f;
        f.setFriseConfig(Path("fcg/asked.fcg"));
        ASSERT_NE(f.getConfig(), nullptr) << c.name;
        EXPECT_EQ(pathOf(f), FriseConfig::defaultFriseConfig) << c.name;
        // One entry only: the load of the default succeeds and adds nothing, and the failure is
        // not reported twice.
        ASSERT_EQ(LoadFailureLog::getCount(), 1u) << c.name;
        LoadFailureLog::Entry e{};
        ASSERT_TRUE(LoadFailureLog::get(0, e));
        EXPECT_STREQ(e.file, "fcg/asked.fcg") << c.name;
        // rfind with position 0 looks only at the start of the text, so this is a "starts with"
        // test. The byte positions and counts after the bracket are left open.
        EXPECT_EQ(std::string(e.reason).rfind(c.reason, 0), 0u) << c.name << ": " << e.reason;
    }
    LoadFailureLog::clear();
}

TEST_F(FriseConfigLookup, AKnownConfigurationIsSharedAndTheSamePathChangesNothing) {
    putConfig("fcg/ground.fcg");
    Frise a;
    a.setFriseConfig(Path("fcg/ground.fcg"));
    ASSERT_NE(a.getConfig(), nullptr);
    // Taken after the first frieze has loaded, so any further open comes from the second one. The
    // user count is compared in the same way, as a difference and not as a fixed number.
    const int opens = m_files->opens;
    const i32 users = a.getConfig()->getLogicalUserCount();

    // Known to the manager: no file read, one more user at once (main thread).
    Frise b;
    b.setFriseConfig(Path("fcg/ground.fcg"));
    EXPECT_EQ(b.getConfig(), a.getConfig());
    EXPECT_EQ(m_files->opens, opens);
    EXPECT_EQ(a.getConfig()->getLogicalUserCount(), users + 1);

    // Already in the frieze's group: nothing changes.
    b.setFriseConfig(Path("fcg/ground.fcg"));
    EXPECT_EQ(a.getConfig()->getLogicalUserCount(), users + 1);
    EXPECT_EQ(configsInGroup(b).size(), 1u);
}

// While a main thread is recorded, another thread (the loading thread) only
// queues what it does to the shared resources: the user of a known
// configuration and the frieze group's entry wait for the manager's flush.
TEST_F(FriseConfigLookup, OffTheMainThreadTheUserAndTheGroupEntryAreQueued) {
    putConfig("fcg/ground.fcg");
    putConfig("fcg/other.fcg");
    Frise first;
    first.setFriseConfig(Path("fcg/ground.fcg"));
    ASSERT_NE(first.getConfig(), nullptr);
    const FriseConfig* ground = first.getConfig();
    const i32 users = ground->getLogicalUserCount();

    // This entry is global to the program. While it names the present thread, the std::thread
    // below counts as another thread and its changes are queued.
    ThreadSettings& main = ThreadSettings::m_settings[eThread_Main];
    OSThread* const saved = main.getOSThread();
    main.setOSThread(OSGetCurrentThread());
    Frise known, read;
    // The join ends the thread before anything is read, so the checks below need no lock.
    std::thread([&] {
        known.setFriseConfig(Path("fcg/ground.fcg"));
        read.setFriseConfig(Path("fcg/other.fcg"));
    }).join();
    // Put back straight after the join, before an ASSERT can leave the test with the wrong thread
    // recorded.
    main.setOSThread(saved);

    EXPECT_EQ(known.getConfig(), ground) << "known to the manager: shared";
    ASSERT_NE(read.getConfig(), nullptr) << "read from its file";
    EXPECT_EQ(pathOf(read), "fcg/other.fcg");
    // The frieze already has its configuration, but the shared count has not moved: between the
    // load and the flush the two disagree, and code that reads the count has to allow for it.
    EXPECT_EQ(ground->getLogicalUserCount(), users) << "the user is queued";
    EXPECT_TRUE(configsInGroup(known).empty()) << "the group entry is queued";
    EXPECT_TRUE(configsInGroup(read).empty());

    m_resources->flushPendingOps();
    EXPECT_EQ(ground->getLogicalUserCount(), users + 1);
    EXPECT_EQ(configsInGroup(known), std::vector<std::string>{"fcg/ground.fcg"});
    EXPECT_EQ(configsInGroup(read), std::vector<std::string>{"fcg/other.fcg"});
}

TEST_F(FriseConfigLookup, ThePluginComesFromTheRegistryAndThePrefetchReadsTheFile) {
    // The name alone links a configuration to its plug-in: the same StringID is registered below
    // with a function that creates one.
    putConfig("fcg/drum.fcg", [](FriseConfig& c) { c.m_pluginName = StringID("testdrum"); });
    struct Plugin : FriezePlugin {
        void buildFrieze_static(SafeArray<VertexPCT, 512>&, SafeArray<u16, 128>*) override {}
        void update(f32) override {}
        void onEvent(Event*) override {}
    };
    // Static, so the lambda can count in it without a capture. One configuration set on one frieze
    // must create exactly one plug-in.
    static int made = 0;
    FriezePluginRegistry::instance().registerPlugin(StringID("testdrum"), [](Frise*) -> FriezePlugin* {
        ++made;
        return new Plugin();
    });
    {
        // The inner scope destroys the frieze, and with it this use of the plug-in, before the
        // prefetch part begins.
        Frise f;
        f.setFriseConfig(Path("fcg/drum.fcg"));
        EXPECT_NE(f.getPlugin(), nullptr);
        EXPECT_EQ(made, 1);
    }

    putConfig("fcg/pre.fcg");
    PrefetchFactory::Params params;
    EXPECT_TRUE(PrefetchFcg(Path("fcg/pre.fcg"), params));
    ASSERT_TRUE(params.m_resourceID.isValid());
    EXPECT_EQ(params.m_resourceID.getResource()->getType(), Resource::ResourceType_FriseConfig);
    // A frieze naming it now finds it in the manager.
    const int opens = m_files->opens;
    Frise f;
    f.setFriseConfig(Path("fcg/pre.fcg"));
    // The ids are compared, so this is the very resource that the prefetch made and not a second
    // one read from the same path.
    EXPECT_EQ(f.getConfig()->getID(), params.m_resourceID);
    EXPECT_EQ(m_files->opens, opens);

    // The start-up's prefetch table sends "fcg" files here.
    PrefetchFactory::clearCallbacks();
    // The callback table is global: it is cleared before, so that only the start-up can have
    // filled it, and again after, for the tests that follow.
    BootLoader::registerPrefetch();
    EXPECT_EQ(PrefetchFactory::getCallback(String("fcg")), &PrefetchFcg);
    PrefetchFactory::clearCallbacks();

    PrefetchFactory::Params missing;
    // The return value says only that the file type was dealt with. Whether something was loaded
    // has to be read from the id.
    EXPECT_TRUE(PrefetchFcg(Path("fcg/nothing.fcg"), missing)) << "handled even when missing";
    EXPECT_FALSE(missing.m_resourceID.isValid());
}

TEST_F(FriseConfigLookup, FriezesOfASceneFileTakeTheirConfigurationsAndBuildOnLoad) {
    // Written before the configurations exist: the records keep the paths.
    Scene source;
    const char* paths[2] = {"fcg/ground.fcg", "fcg/missing.fcg"};
    for (const char* path : paths) {
        Frise* f = Frise::CreateNewObjectStatic();
        f->getPointsList().addPoint(Vec2d(0.f, 0.f));
        f->getPointsList().addPoint(Vec2d(6.f, 0.f));
        // Neither file exists yet, so nothing loads here; the frieze still remembers the path it
        // asked for, and the scene file stores that.
        f->setFriseConfig(Path(path));
        source.registerPickable(f);
    }
    // The friezes have to be flushed into the scene before it is written.
    source.flushPending(0);
    putFile("world/e2e.isc", scenetest::writeScene(source));
    putConfig("fcg/ground.fcg");
    putConfig(FriseConfig::defaultFriseConfig);

    Scene scene;
    LoadInfo info;
    info.m_mapPath = Path("world/e2e.isc");
    // Reading only creates the friezes from their records. The onSceneLoaded call after it makes
    // them build, which the cleared pending flag shows below.
    ASSERT_TRUE(readSceneBinary(&scene, info));
    scene.onSceneLoaded();
    ASSERT_EQ(scene.getFriezes().size(), 2u);
    std::vector<std::string> used;
    for (u32 i = 0; i < 2; ++i) {
        const Frise* f = DynamicCast<Frise>(scene.getFriezes()[i]);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->getConfig(), nullptr);
        used.push_back(pathOf(*f));
        EXPECT_FALSE(f->hasFriseFlag(Frise::Flag_RecomputePending)) << "built on load";
        EXPECT_EQ(f->getRelativeAABB().m_max.x, 6.f) << "the points and their strip, high enough not to widen";
    }
    // Sorted because the order of the friezes in the scene is not under test; the expected list is
    // in sorted order too.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"fcg/ground.fcg", FriseConfig::defaultFriseConfig}));
}

} // namespace friseconfiglookuptest
