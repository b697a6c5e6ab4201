// The adapter factory: which requests apply on the Wii, how a module is
// found (own name first, then with the platform suffix) and its lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/FileManager_ZOK.h"
#include "adapters/wii/PlatformCreators_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/TemplateSingleton.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/boot/InitFactory.h"
#include "engine/boot/Singletons.h"

namespace ZOK {
namespace {

// Creators take no arguments and return nothing, so the tests learn which ones ran, and in what
// order, only from the names appended here. SetUp empties it, and the tests clear it again before
// a request whose outcome must be seen alone.
std::vector<std::string> g_log;

// Each N makes a separate function with its own address, so the recorders can be told apart once
// registered as plain function pointers. N indexes the table unchecked and must stay within 0 to
// 7.
template <int N>
void creator() {
    static const char* const names[] = {"gfx", "file", "system", "savegame", "sound", "trc", "generic", "other"};
    g_log.push_back(names[N]);
}

// Each test gets a factory of its own, destroyed afterwards, so registrations, the chosen platform
// and the module count do not leak from one test into the next.
class InitFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The platform creators must be installed before create(), since the first test expects
        // all seven in the factory as soon as it exists, with no registration of its own.
        installWiiPlatformCreators();
        InitFactory::create();
        f = InitFactory::getInstance();
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        InitFactory::destroy();
        EXPECT_EQ(InitFactory::getInstance(), nullptr);
    }
    // Recording creators in place of the Wii back-ends.
    void registerRecorders() {
        // Registering under a name that is already held replaces its creator and leaves the count
        // alone. The thread manager is the one module not replaced here, so requesting it would
        // still run the real creator.
        f->registerFunction(String("GFXAdapter_WII"), &creator<0>);
        f->registerFunction(String("FileManager_ZOK_WII"), &creator<1>);
        f->registerFunction(String("SystemAdapter_WII"), &creator<2>);
        f->registerFunction(String("Adapter_Savegame_WII"), &creator<3>);
        f->registerFunction(String("SoundAdapter_WII"), &creator<4>);
        f->registerFunction(String("TRCManagerAdapter_WII"), &creator<5>);
    }
    // Borrowed from the factory's own instance pointer and not to be used after TearDown has
    // destroyed it.
    InitFactory* f = nullptr;
};

// Registration folds names to lower case, but findModule compares its argument as given. The last
// lookup therefore misses with mixed case although the same module was found two lines of lookups
// earlier in lower case.
TEST_F(InitFactoryTest, ConstructionRegistersThisBuildsCreators) {
    EXPECT_EQ(f->getCurrentPlatform(), 32u);
    EXPECT_EQ(f->getModuleCount(), 7u);
    EXPECT_EQ(f->findModule(String("gfxadapter_wii")), &init__GFXAdapter_WII);
    EXPECT_EQ(f->findModule(String("zok_threadmanager")), &init__ZOK_ThreadManager);
    EXPECT_EQ(f->findModule(String("filemanager_zok_wii")), &init__FileManager_ZOK_WII);
    EXPECT_EQ(f->findModule(String("systemadapter_wii")), &init__SystemAdapter_WII);
    EXPECT_EQ(f->findModule(String("soundadapter_wii")), &init__SoundAdapter_WII);
    EXPECT_EQ(f->findModule(String("adapter_savegame_wii")), &init__Adapter_Savegame_WII);
    EXPECT_EQ(f->findModule(String("trcmanageradapter_wii")), &init__TRCManagerAdapter_WII);
    EXPECT_EQ(f->findModule(String("SystemAdapter_WII")), nullptr); // keys are lower case
}

TEST_F(InitFactoryTest, TheFrameworksRequestsOnTheWii) {
    registerRecorders();
    // The step only labels a failure, with 0 for the added rows. A null `created` means that no
    // creator may run.
    struct Case {
        int step;
        const char* name;
        u32 mask;
        const char* created;
    };
    // A request applies when its mask is 0 or contains the current platform's bit, here 32. So 33
    // (32 + 1) runs the sound creator, while 31 (1 + 2 + 4 + 8 + 16) is refused although the
    // module is registered.
    const Case cases[] = {
        {1, "TCPAdapter_ZOK", 47, nullptr}, // applies, no such module
        {2, "FileManager_ZOK", 63, "file"}, // found with the suffix
        {3, "RewardAdapter_win32", 1, nullptr},
        {4, "RewardAdapter_x360", 2, nullptr},
        {5, "RewardAdapter_PS3", 4, nullptr},
        {6, "TRCManagerAdapter_PS3", 4, nullptr},
        {7, "TRCManagerAdapter_win32", 1, nullptr},
        {8, "TRCManagerAdapter_WII", 32, "trc"},
        {9, "TRCManagerAdapter_x360", 2, nullptr},
        {11, "GFXAdapter_WII", 32, "gfx"},
        {12, "SystemAdapter_WII", 32, "system"},
        {13, "NetworkServices", 7, nullptr}, // mask without the Wii bit
        {14, "Adapter_Savegame", 63, "savegame"},
        {15, "SoundAdapter_XAudio", 3, nullptr},
        {16, "SoundAdapter_PS3", 4, nullptr},
        {17, "SoundAdapter_CTR", 16, nullptr},
        {18, "SoundAdapter_WII", 32, "sound"},
        // Letter case and masks.
        {0, "soundADAPTER", 0, "sound"},
        {0, "SOUNDADAPTER_wii", 63, "sound"},
        {0, "SoundAdapter_WII", 1, nullptr},
        {0, "SoundAdapter_WII", 33, "sound"},
        {0, "SoundAdapter_WII", 31, nullptr},
    };
    // Comparing the whole log with one entry also catches a creator that runs twice, which needs
    // the log emptied before each request.
    for (const Case& c : cases) {
        g_log.clear();
        f->Register(String(c.name), c.mask);
        if (c.created)
            EXPECT_EQ(g_log, std::vector<std::string>{c.created}) << c.step << " " << c.name;
        else
            EXPECT_TRUE(g_log.empty()) << c.step << " " << c.name;
    }
}

TEST_F(InitFactoryTest, GenericNamesWinAndReRegistrationReplaces) {
    registerRecorders();
    f->registerFunction(String("SoundAdapter"), &creator<6>);
    // Both "soundadapter" and "soundadapter_wii" are registered now. The first request stops at
    // the generic name, so "sound" is logged only by the second, which gives the suffixed name
    // itself.
    f->Register(String("SoundAdapter"), 0);
    f->Register(String("SoundAdapter_WII"), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"generic", "sound"}));

    const u32 count = f->getModuleCount();
    f->registerFunction(String("Thing_WII"), &creator<6>);
    f->registerFunction(String("tHING_wii"), &creator<7>);
    // The two spellings fold to the same key, "thing_wii", so two registrations add one module and
    // the later creator stays. "THING" then misses as "thing" and is found with the suffix,
    // logging "other".
    EXPECT_EQ(f->getModuleCount(), count + 1);
    g_log.clear();
    f->Register(String("THING"), 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"other"});

    // A null creator under the generic name falls through to the suffixed one;
    // a null suffixed creator does nothing.
    f->registerFunction(String("Both"), nullptr);
    f->registerFunction(String("Both_WII"), &creator<6>);
    f->registerFunction(String("Empty_WII"), nullptr);
    g_log.clear();
    f->Register(String("Both"), 0);
    f->Register(String("Empty"), 0);
    f->Register(String("Empty_WII"), 32);
    // Three requests leave one entry: only "Both" reaches a creator, and the null one does nothing
    // whether asked for by its short or its full name.
    EXPECT_EQ(g_log, std::vector<std::string>{"generic"});
}

TEST_F(InitFactoryTest, PlatformNamesBySuffix) {
    struct Case {
        u32 bit;
        const char* out;
    };
    const Case cases[] = {
        {1, "mod_win32"}, {2, "mod_x360"}, {4, "mod_ps3"}, {8, "mod_ipad"},
        {16, "mod_ctr"},  {32, "mod_wii"}, {64, "kept"},   {0, "kept"},
    };
    for (const Case& c : cases) {
        f->setCurrentPlatform(c.bit);
        // Starts non-empty so that a platform bit with no suffix (64 or 0) can be seen to leave
        // the text in place. Only its case changes, from "KEPT" to "kept".
        String out("KEPT");
        f->convertModuleToPlatform(String("Mod"), out);
        EXPECT_TRUE(out == String(c.out)) << c.bit;
    }
    // Another platform: Wii requests no longer apply.
    f->setCurrentPlatform(InitFactory::Platform_PS3);
    // Registration does not depend on the platform: the Wii recorders are accepted while PS3 is
    // current. It is the request with mask 32 that is refused, as 32 & 4 is 0, and "SoundAdapter"
    // with mask 4 resolves to "soundadapter_ps3".
    registerRecorders();
    f->registerFunction(String("SoundAdapter_ps3"), &creator<7>);
    f->Register(String("SoundAdapter_WII"), 32);
    f->Register(String("SoundAdapter"), 4);
    EXPECT_EQ(g_log, std::vector<std::string>{"other"});
}

TEST_F(InitFactoryTest, RealCreatorsFillTheirSingletonsMembers) {
    Singletons& s = Singletons::m_this;
    f->Register(String("SystemAdapter_WII"), 32);
    ASSERT_NE(s.m_systemAdapter, nullptr);
    EXPECT_EQ(TemplateSingleton<SystemAdapter>::instance(), s.m_systemAdapter);
    f->Register(String("FileManager_ZOK"), 63);
    ASSERT_NE(s.m_fileManager, nullptr);
    EXPECT_EQ(FileManager::instance(), s.m_fileManager);
    init__ZOK_ThreadManager(); // registered, never asked for by the framework
    ASSERT_NE(s.m_threadManager, nullptr);
    // The adapters are not the factory's to free, so the test deletes them. The Singletons members
    // are static and outlast the test, and are set to null so that no later test finds a stale
    // pointer.
    delete s.m_systemAdapter;
    delete s.m_fileManager;
    delete s.m_threadManager;
    s.m_systemAdapter = nullptr;
    s.m_fileManager = nullptr;
    s.m_threadManager = nullptr;
    EXPECT_EQ(TemplateSingleton<SystemAdapter>::instance(), nullptr);

    // The save and system-message adapters, by their Wii names.
    f->Register(String("Adapter_Savegame"), 63);
    ASSERT_NE(s.m_savegameAdapter, nullptr);
    EXPECT_EQ(Adapter_Savegame::instance(), s.m_savegameAdapter);
    f->Register(String("TRCManagerAdapter_WII"), 32);
    ASSERT_NE(s.m_trcAdapter, nullptr);
    // The base class's two accessors and the Wii class's own must all give the object the creator
    // stored.
    EXPECT_EQ(TRCManagerAdapter::instance(), s.m_trcAdapter);
    EXPECT_EQ(TRCManagerAdapter::get(), s.m_trcAdapter);
    EXPECT_EQ(TRCManagerAdapter_WII::instanceWII(), s.m_trcAdapter);
    EXPECT_FALSE(s.m_trcAdapter->isEnabled()); // until the framework's init
    delete s.m_savegameAdapter;
    delete s.m_trcAdapter;
    s.m_savegameAdapter = nullptr;
    s.m_trcAdapter = nullptr;
    EXPECT_EQ(Adapter_Savegame::instance(), nullptr);
    EXPECT_EQ(TRCManagerAdapter_WII::instanceWII(), nullptr);
}

// A plain TEST, because the fixture would already have made a factory and these calls are about
// having none.
TEST(InitFactoryLifetime, DestroyTwiceAndRegisteringWithoutAFactory) {
    InitFactory::destroy(); // no instance: nothing
    EXPECT_EQ(InitFactory::getInstance(), nullptr);
    InitFactory::registerFunctionExternal(String("Lost"), &creator<0>); // no factory: nothing
    InitFactory::create();
    // A registration made without a factory is dropped, not kept for the next one to pick up.
    EXPECT_EQ(InitFactory::getInstance()->findModule(String("lost")), nullptr);
    InitFactory::destroy();
    InitFactory::destroy();
    EXPECT_EQ(InitFactory::getInstance(), nullptr);
}

} // namespace
} // namespace ZOK
