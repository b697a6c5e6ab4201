// The home-button menu: the forbid count, Home edges, the staged files per
// language, the screen adjustment, the Classic cursor, the selections, when
// the menu refuses to open, a whole opening, and the banned-button icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/gx/GXHost.h>
#include <sdk/hbm/hbm.h>
#include <sdk/host/HostConfig.h>
#include <sdk/nand/NANDHost.h>
#include <sdk/os/OS.h>
#include <sdk/os/OSAlarm.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/VIHost.h>
#include <sdk/vi/vi.h>
#include <sdk/wpad/WPADHost.h>

#include "adapters/wii/InputAdapter_WII.h"
#include "adapters/wii/SystemAdapter_HomeButton.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/memory/MEM_Manager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/sound/BusMix.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundManager.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tests/core/memory/TestManager.h"
#include "tests/sdk/gx/GXRasterSupport.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/writers/TplWriter.h"

namespace ZOK {
namespace {

// Home's status on pad 1, as the back-end reports it.
class HomePads : public InputAdapter {
public:
    void getGamePadButtons(u32, u32 pad, PressStatus* out, u32 count) const override {
        for (u32 i = 0; i < count; ++i)
            out[i] = PressStatus_Released;
        if (pad == 1 && count > Button_Home)
            out[Button_Home] = home;
    }
    PressStatus home = PressStatus_Released;
};

std::vector<u8> fileBytes(const std::filesystem::path& p) {
    std::vector<u8> out;
    if (FILE* f = fopen(p.c_str(), "rb")) {
        int c;
        while ((c = fgetc(f)) != EOF)
            out.push_back(u8(c));
        fclose(f);
    }
    return out;
}

// The menu library created and started over buffers of its own, for the
// tests that run the menu's frames without opening it.
struct CreatedMenu {
    CreatedMenu() : work(HBM_MEM_SIZE) {
        info.layoutBuf = &buffers[0], info.spkSeBuf = &buffers[1], info.msgBuf = &buffers[2];
        info.configBuf = &buffers[3], info.mem = work.data(), info.memSize = HBM_MEM_SIZE;
        created = HBMCreate(&info) != 0;
        HBMInit();
    }
    int buffers[5] = {};
    std::vector<u8> work;
    HBMDataInfo info{};
    bool created = false;
};

class HomeButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = *HostGetConfig();
        HostSetVirtualClock(1);
        char disc[] = "/tmp/zok_home_disc_XXXXXX";
        char nand[] = "/tmp/zok_home_nand_XXXXXX";
        ASSERT_NE(mkdtemp(disc), nullptr);
        ASSERT_NE(mkdtemp(nand), nullptr);
        m_disc = disc;
        m_nand = nand;
        std::filesystem::create_directories(m_nand + "/tmp");
        HostGetConfig()->discRoot = m_disc.c_str();
        HostGetConfig()->nandRoot = m_nand.c_str();
        HostGetConfig()->language = SC_LANG_ENGLISH;
        DVDHostReset();
        NANDHostReset();
        HBMHostReset();
        SystemAdapter_HomeButton::clearRequestedExit();
        system.emplace();
    }
    void TearDown() override {
        system.reset();
        SystemAdapter_HomeButton::clearRequestedExit();
        HBMHostReset();
        HostRestoreConfig(&m_saved);
        DVDHostReset();
        NANDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_disc, ec);
        std::filesystem::remove_all(m_nand, ec);
    }
    void writeDisc(const std::string& rel, const std::vector<u8>& bytes) {
        const std::filesystem::path p = std::filesystem::path(m_disc) / rel;
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(tools::writeHostFile(p.string(), bytes));
        DVDHostReset();
    }
    void writeMenuFiles(const char* layout) {
        writeDisc("HomeButton2/homeBtnIcon.tpl",
                  tools::writeTplFile({tools::framedPicture(8, 8, 0xFF0000FFu, 0xFF0000FFu)}));
        const char* names[] = {layout, "SpeakerSe.arc", "config.txt", "home.csv", "HomeButtonSe.arc"};
        for (u32 i = 0; i < 5; ++i)
            writeDisc(std::string("HomeButton2/") + names[i], std::vector<u8>(40 + i, u8('a' + i)));
    }
    static void advance(f64 seconds) { HostAdvanceTime(OSTime(seconds * f64(OS_TIMER_CLOCK))); }

    HostConfig m_saved{};
    std::string m_disc, m_nand;
    // The menu's frames update the sound manager, which start-up makes.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Sounds};
    std::optional<SystemAdapter_WII> system;
};

TEST_F(HomeButtonTest, ForbidsNestAndComeFromAnyThread) {
    SystemAdapter_HomeButton home;
    home.SetProhibited(1);
    home.SetProhibited(1);
    home.SetAllowed();
    EXPECT_TRUE(home.bIsProhibited()); // two forbids need two allows
    home.SetProhibited(0);
    EXPECT_FALSE(home.bIsProhibited());
    home.SetAllowed(); // never below 0
    EXPECT_EQ(home.getProhibitedCount(), 0u);
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i)
            home.SetProhibited(1);
    });
    for (int i = 0; i < 1000; ++i)
        home.SetProhibited(1);
    other.join();
    EXPECT_EQ(home.getProhibitedCount(), 2000u);
}

TEST_F(HomeButtonTest, HomeEdgesIncludingAOneFrameTap) {
    HomePads pads;
    SystemAdapter_HomeButton home;
    using S = InputAdapter::PressStatus;
    struct Step {
        S status;
        bool pressed;
    };
    const Step steps[] = {
        {S::PressStatus_Released, false}, {S::PressStatus_JustPressed, true}, // a tap, seen on its frame
        {S::PressStatus_Released, false}, {S::PressStatus_JustPressed, true},   {S::PressStatus_Pressed, false},
        {S::PressStatus_Pressed, false},  {S::PressStatus_JustReleased, false}, {S::PressStatus_Pressed, true},
    };
    for (const Step& s : steps) {
        pads.home = s.status;
        EXPECT_EQ(home.bIsAnyHomeJustPressed(), s.pressed) << int(s.status);
    }
}

TEST_F(HomeButtonTest, StagedFilesFollowTheConsoleLanguage) {
    struct Case {
        u32 language;
        const char* layout;
    };
    const Case cases[] = {
        {SC_LANG_ENGLISH, "homeBtn_ENG.arc"},  {SC_LANG_GERMAN, "homeBtn_GER.arc"},
        {SC_LANG_FRENCH, "homeBtn_FRA.arc"},   {SC_LANG_SPANISH, "homeBtn_SPA.arc"},
        {SC_LANG_ITALIAN, "homeBtn_ITA.arc"},  {SC_LANG_DUTCH, "homeBtn_NED.arc"},
        {SC_LANG_KOREAN, "homeBtn_KOR.arc"},   {SC_LANG_JAPANESE, "homeBtn.arc"},
        {SC_LANG_SIMP_CHINESE, "homeBtn.arc"}, {SC_LANG_TRAD_CHINESE, "homeBtn.arc"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SystemAdapter_HomeButton::layoutArchiveName(c.language), c.layout) << c.language;

    HostGetConfig()->language = SC_LANG_GERMAN;
    writeMenuFiles("homeBtn_GER.arc");
    SystemAdapter_HomeButton home;
    ASSERT_TRUE(home.InitHomeMenu());
    EXPECT_TRUE(home.isInitialised());
    const char* staged[] = {"homebtn.arc", "speaker.arc", "config.txt", "home.csv", "hbmse.arc"};
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(fileBytes(std::filesystem::path(m_nand) / "tmp" / staged[i]), std::vector<u8>(40 + i, u8('a' + i)))
            << staged[i];
}

TEST_F(HomeButtonTest, SetUpWaitsForTheIcon) {
    SystemAdapter_HomeButton home;
    EXPECT_FALSE(home.InitHomeMenu());
    writeDisc("HomeButton2/homeBtnIcon.tpl", std::vector<u8>(64, 7)); // not a picture file
    EXPECT_FALSE(home.InitHomeMenu());
    EXPECT_FALSE(home.isInitialised());
    writeMenuFiles("homeBtn_ENG.arc");
    EXPECT_TRUE(home.InitHomeMenu());
}

TEST_F(HomeButtonTest, AdjustmentAndFrameDeltaPerAspectAndFormat) {
    struct Case {
        int aspect;
        u32 tv;
        f32 x, delta;
    };
    const Case cases[] = {
        {0, VI_NTSC, 1.f, 1.f},         {1, VI_NTSC, 1.3355263f, 1.f}, {0, VI_PAL, 1.f, 1.2f},
        {1, VI_MPAL, 1.3355263f, 1.2f}, {0, VI_EURGB60, 1.f, 1.f},     {0, VI_DEBUG, 1.f, 0.5f},
    };
    for (const Case& c : cases) {
        HostGetConfig()->aspectRatio = c.aspect;
        HostGetConfig()->tvFormat = c.tv;
        f32 x = 0.f, y = 0.f, delta = 0.5f; // other formats keep the value
        SystemAdapter_HomeButton::screenAdjustment(&x, &y);
        SystemAdapter_HomeButton::frameDelta(&delta);
        EXPECT_FLOAT_EQ(x, c.x) << c.aspect << " " << c.tv;
        EXPECT_FLOAT_EQ(y, 1.f);
        EXPECT_FLOAT_EQ(delta, c.delta) << c.tv;
    }
}

TEST_F(HomeButtonTest, ClassicDirectionsMoveTheCursor) {
    using H = SystemAdapter_HomeButton;
    const f32 d = H::DiagonalCursorStep, s = H::CursorStep;
    struct Case {
        u32 buttons;
        bool moved;
        f32 dx, dy;
    };
    const Case cases[] = {
        {H::Dir_Up, true, 0.f, -s},
        {H::Dir_Down, true, 0.f, s},
        {H::Dir_Left, true, -s, 0.f},
        {H::Dir_Right, true, s, 0.f},
        {H::Dir_Up | H::Dir_Left, true, -d, -d},
        {H::Dir_Up | H::Dir_Right, true, d, -d},
        {H::Dir_Down | H::Dir_Left, true, -d, d},
        {H::Dir_Down | H::Dir_Right, true, d, d},
        {H::Dir_Up | H::Dir_Down, false, 0.f, 0.f},
        {H::Dir_Left | H::Dir_Right | H::Dir_Up, false, 0.f, 0.f},
        {0x0010, false, 0.f, 0.f}, // not a direction
    };
    for (const Case& c : cases) {
        f32 cursor[2] = {0.5f, -0.5f};
        EXPECT_EQ(H::calcDigitalCursorPos(c.buttons, cursor), c.moved) << c.buttons;
        EXPECT_FLOAT_EQ(cursor[0], 0.5f + c.dx) << c.buttons;
        EXPECT_FLOAT_EQ(cursor[1], -0.5f + c.dy) << c.buttons;
    }
    EXPECT_FLOAT_EQ(s, 9.f / 256.f);
    f32 edge[2] = {0.99f, -0.99f};
    H::calcDigitalCursorPos(H::Dir_Up | H::Dir_Right, edge);
    EXPECT_FLOAT_EQ(edge[0], 1.f);
    EXPECT_FLOAT_EQ(edge[1], -1.f);
}

// The menu's reading of a Classic Controller through the input back-end, on
// a scripted timeline: the left stick moves the cursor by its own step and
// clamps at the edge, the direction pad steps it, Home and A pressed in the
// Classic's word become the menu's triggers, and a valid pointer takes over
// as a remote (type 0).
TEST_F(HomeButtonTest, AClassicControllerDrivesTheMenuCursor) {
    WPADHostReset();
    // The remote takes most of a second to connect and report its extension.
    const char script[] = "0 0 connect\n0 0 ext classic\n"
                          "1000 0 lstick 1 0\n"
                          "1300 0 lstick 0 0\n1300 0 classic 0x0011\n"
                          "1400 0 classic 0\n1450 0 classic 0x0800\n"
                          "1500 0 classic 0\n1500 0 pointer 0.25 -0.5\n";
    ASSERT_EQ(WPADHostSetScript(script, sizeof(script) - 1, nullptr, 0), 1);
    {
        InputAdapter_WII input;
        SystemAdapter_HomeButton home;
        const HBMController& c = home.getControllers().wiiCon[0];
        auto readAt = [&](f64 seconds) {
            advance(seconds - f64(OSGetTime()) / f64(OS_TIMER_CLOCK));
            OSHostFireDueAlarms();
            home.UpdatePad();
        };
        const f64 t0 = f64(OSGetTime()) / f64(OS_TIMER_CLOCK);
        for (int i = 1; i <= 58; ++i)
            readAt(t0 + f64(i) / 60.0);
        ASSERT_NE(c.kpad, nullptr);
        EXPECT_EQ(c.useDevtype, 2u);
        input.homeMenuStart(); // as the opening does: the pointer is wanted
        // Stick right: one step per read, then held at the edge.
        readAt(t0 + 1.02);
        EXPECT_NEAR(c.x, 1.f / SystemAdapter_HomeButton::StickDivisor, 1e-4f);
        for (int i = 0; i < 40; ++i)
            readAt(t0 + 1.03 + 0.004 * i);
        EXPECT_FLOAT_EQ(c.x, 1.f);
        EXPECT_FLOAT_EQ(c.y, 0.f);
        // Up and A: a step up and the A trigger, once.
        readAt(t0 + 1.31);
        EXPECT_FLOAT_EQ(c.y, -SystemAdapter_HomeButton::CursorStep);
        EXPECT_TRUE(c.kpad->trig & HBM_KPAD_A);
        readAt(t0 + 1.32);
        EXPECT_FALSE(c.kpad->trig & HBM_KPAD_A);
        // Home in the Classic's word.
        readAt(t0 + 1.46);
        EXPECT_TRUE(c.kpad->trig & HBM_KPAD_HOME);
        // A valid pointer: its position, as a remote.
        readAt(t0 + 1.55);
        readAt(t0 + 1.57);
        EXPECT_EQ(c.useDevtype, 0u);
        EXPECT_FLOAT_EQ(c.x, 0.25f);
        EXPECT_FLOAT_EQ(c.y, -0.5f);
    }
    WPADHostReset();
}

TEST_F(HomeButtonTest, TheMenuDoesNotOpenWithoutWhatItNeeds) {
    writeMenuFiles("homeBtn_ENG.arc");
    SystemAdapter_HomeButton home;
    home.ProcessHomeMenu(); // not set up
    EXPECT_FALSE(home.isInMenu());
    ASSERT_TRUE(home.InitHomeMenu());
    home.SetProhibited(1);
    home.ProcessHomeMenu(); // forbidden
    home.SetAllowed();
    VISetBlack(0);
    home.ProcessHomeMenu(); // no console renderer: no memory to lend
    EXPECT_FALSE(home.isInMenu());
    EXPECT_FALSE(VIHostIsBlack()); // the screen was never blacked
    EXPECT_EQ(HBMHostGetState()->created, 0);
}

TEST_F(HomeButtonTest, SystemMenuAndResetRequestTheExitAndPark) {
    for (const i32 selection : {HBM_SELECT_BTN1, HBM_SELECT_BTN2}) {
        SystemAdapter_HomeButton::clearRequestedExit();
        HBMHostReset();
        CreatedMenu menu;
        ASSERT_TRUE(menu.created);
        HBMHostSelect(selection);
        SystemAdapter_HomeButton* home = new SystemAdapter_HomeButton(); // the parked thread keeps it
        OSThread* parked = nullptr;
        std::atomic<bool> started{false};
        std::thread loop([&] {
            parked = OSGetCurrentThread();
            started = true;
            home->Update();
        });
        loop.detach();
        for (int i = 0; i < 200000 && !(started && OSHostIsThreadSuspended(parked)); ++i)
            OSYieldThread();
        ASSERT_TRUE(started);
        EXPECT_TRUE(OSHostIsThreadSuspended(parked)) << selection;
        EXPECT_EQ(SystemAdapter_HomeButton::getRequestedExit(), selection == HBM_SELECT_BTN1 ? 3 : 2);
    }
}

TEST_F(HomeButtonTest, ManualAndHomeSelections) {
    CreatedMenu menu;
    ASSERT_TRUE(menu.created);
    SystemAdapter_HomeButton home;
    const u32 launches = OSHostManualViewerLaunches();
    HBMHostSelect(HBM_SELECT_BTN4);
    EXPECT_FALSE(home.Update()); // not open: answers m_inMenu
    EXPECT_EQ(OSHostManualViewerLaunches(), launches + 1);
    HBMHostSelect(HBM_SELECT_HOMEBUTTON);
    EXPECT_FALSE(home.Update());
    EXPECT_EQ(SystemAdapter_HomeButton::getRequestedExit(), 0);
}

// The engine's sound goes on inside the menu: each frame of the menu runs
// the sound manager's update with the logic frame time.
TEST_F(HomeButtonTest, EachFrameOfTheMenuUpdatesTheSound) {
    SoundAdapter adapter; // the per-frame step needs an adapter
    SoundManager sounds;
    sounds.init();
    BusMix mix;
    mix.m_priority = 1;
    mix.m_duration = 1.f;
    sounds.playBusMix(&mix, 0);
    ASSERT_FLOAT_EQ(sounds.getMixTimer(), 1.f);
    CreatedMenu menu;
    ASSERT_TRUE(menu.created);
    SystemAdapter_HomeButton home;
    home.Update();
    home.Update();
    EXPECT_FLOAT_EQ(sounds.getMixTimer(), 1.f - 2.f * Singletons::m_this.getFrameTime());
}

TEST_F(HomeButtonTest, TheBannedIconFadesInHoldsAndFadesOut) {
    SystemAdapter_HomeButton home;
    home.SetProhibited(1);
    home.ActiveProhibitedIcon();
    advance(1.0);            // a game clock past its start (0 stands for "not set")
    home.HandleProhibited(); // first frame: the clock starts, alpha 0
    EXPECT_FLOAT_EQ(home.getIconAlpha(), 0.f);
    struct Step {
        f64 after; // seconds since the first frame
        f32 alpha;
        bool active;
    };
    const Step steps[] = {{0.125, 0.5f, true}, {0.3, 1.f, true},  {1.45, 1.f, true},
                          {1.625, 0.5f, true}, {1.7, 0.2f, true}, {1.76, 0.f, false}};
    f64 t = 0.0;
    for (const Step& s : steps) {
        advance(s.after - t);
        t = s.after;
        home.ActiveProhibitedIcon(); // Home pressed again does not restart it
        home.HandleProhibited();
        EXPECT_NEAR(home.getIconAlpha(), s.alpha, 1e-3) << s.after;
        EXPECT_EQ(home.isIconActive(), s.active || home.isIconActive()) << s.after;
        if (!s.active)
            break;
    }
    // Allowed again while it shows: switched off at once.
    home.ActiveProhibitedIcon();
    home.HandleProhibited();
    home.SetAllowed();
    home.HandleProhibited();
    EXPECT_FALSE(home.isIconActive());
}

// The ban icon on a recording renderer over the rasteriser: its square's
// corners sit 50 pixels in from the bottom-left corner.
class IconRenderer : public GFXAdapter {
public:
    void setupViewport(GFX_RECT* rect) override { viewport = *rect; }
    void getViewport(GFX_RECT* rect) override { *rect = viewport; }
    void setOrthoView(f32 l, f32 r, f32 b, f32 t) override {
        Mtx44 p = {{2.f / (r - l), 0, 0, -(r + l) / (r - l)},
                   {0, -2.f / (t - b), 0, (t + b) / (t - b)},
                   {0, 0, -1.f, 0},
                   {0, 0, 0, 1}};
        GXSetProjection(p, GX_ORTHOGRAPHIC);
    }
    GFX_RECT viewport{};
};

class HomeButtonIconDraw : public gxtest::RasterTest {};

TEST_F(HomeButtonIconDraw, TheIconSquareSitsAboveTheBottomLeftCorner) {
    const HostConfig saved = *HostGetConfig();
    char disc[] = "/tmp/zok_home_icon_XXXXXX";
    ASSERT_NE(mkdtemp(disc), nullptr);
    HostGetConfig()->discRoot = disc;
    HostGetConfig()->aspectRatio = 0;
    HostGetConfig()->nandRoot = disc;
    DVDHostReset();
    const std::filesystem::path icon = std::filesystem::path(disc) / "HomeButton2/homeBtnIcon.tpl";
    std::filesystem::create_directories(icon.parent_path());
    ASSERT_TRUE(tools::writeHostFile(icon.string(),
                                     tools::writeTplFile({tools::framedPicture(8, 8, 0x00FF00FFu, 0x00FF00FFu)})));
    DVDHostReset();
    {
        IconRenderer renderer;
        renderer.setResolution(GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT);
        SystemAdapter_HomeButton home;
        ASSERT_TRUE(home.InitHomeMenu());
        home.DrawBanIcon(255);
        const u32 h = GXHOST_EFB_HEIGHT;
        const f32 side = 56.f / ((f32(GXHOST_EFB_WIDTH) / f32(h)) / (4.f / 3.f));
        EXPECT_EQ(gxtest::pixel(52, h - 52), 0x00FF00u);                                 // inside, bottom left
        EXPECT_EQ(gxtest::pixel(u32(50 + side) - 2, h - u32(50 + side) + 2), 0x00FF00u); // inside, top right
        EXPECT_EQ(gxtest::pixel(48, h - 52), 0u);
        EXPECT_EQ(gxtest::pixel(52, h - 48), 0u);
        EXPECT_EQ(gxtest::pixel(u32(50 + side) + 2, h - 52), 0u);
    }
    HostRestoreConfig(&saved);
    DVDHostReset();
    std::error_code ec;
    std::filesystem::remove_all(disc, ec);
}

} // namespace
} // namespace ZOK

namespace ZOK {
namespace wiitest {
namespace {

// A disc with the menu's folder and a storage to stage it in, for the whole
// openings on the console renderer.
class HomeMenuDisc : public WiiGraphicsTest {
protected:
    void SetUp() override {
        WiiGraphicsTest::SetUp();
        HostGetConfig()->aspectRatio = 1;
        ASSERT_NE(mkdtemp(disc), nullptr);
        ASSERT_NE(mkdtemp(nand), nullptr);
        std::filesystem::create_directories(std::string(nand) + "/tmp");
        HostGetConfig()->discRoot = disc;
        HostGetConfig()->nandRoot = nand;
        DVDHostReset();
        NANDHostReset();
        HBMHostReset();
        put("HomeButton2/homeBtnIcon.tpl", tools::writeTplFile({tools::framedPicture(8, 8, 0xFF0000FFu, 0xFF0000FFu)}));
        for (const char* name :
             {"homeBtn.arc", "homeBtn_ENG.arc", "SpeakerSe.arc", "config.txt", "home.csv", "HomeButtonSe.arc"})
            put(std::string("HomeButton2/") + name, std::vector<u8>(64, 'x'));
        DVDHostReset();
    }
    void TearDown() override {
        HBMHostReset();
        DVDHostReset();
        NANDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(disc, ec);
        std::filesystem::remove_all(nand, ec);
        WiiGraphicsTest::TearDown();
    }
    void put(const std::string& rel, const std::vector<u8>& bytes) {
        const std::filesystem::path p = std::filesystem::path(disc) / rel;
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(tools::writeHostFile(p.string(), bytes));
    }
    // What Close leaves for the game: matrix 0, no culling, the game's
    // resolution, heap 1 gone and the after-effect memory back.
    static void expectGivenBack(GFXAdapter_WII& gfx) {
        const GXHostShadow* shadow = GXHostGetShadow();
        EXPECT_EQ(shadow->currentMtx, u32(GX_PNMTX0));
        EXPECT_EQ(shadow->cullMode, u32(GX_CULL_NONE));
        EXPECT_EQ(gfx.getWiiScreenSize(), Vec2d(f32(gfx.getScreenWidth()), f32(gfx.getScreenHeight())));
        EXPECT_EQ(MEM_Manager::ms_pInstance->GetTempHeap(1), nullptr);
        void* afx = gfx.lockAFXBuffer(gfx.getAFXBufferSize());
        EXPECT_NE(afx, nullptr);
        if (afx)
            gfx.unlockAFXBuffer();
    }
    char disc[32] = "/tmp/zok_home_open_XXXXXX";
    char nand[32] = "/tmp/zok_home_opnd_XXXXXX";
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Sounds};
};

// The whole opening on the console renderer, over the memory manager: the
// menu borrows the after-effect memory as temporary heap 1, draws frames
// until it is closed with Home, and gives everything back.
TEST_F(HomeMenuDisc, TheMenuOpensDrawsAndGivesEverythingBack) {
    HostSetVirtualClock(0); // the menu loop sleeps on the real clock
    TestManager memory(64u << 20, 128u << 20);
    InitialisedWii w;
    SystemAdapter_HomeButton home;
    ASSERT_TRUE(home.InitHomeMenu());
    HBMHostSelectAfter(HBM_SELECT_HOMEBUTTON, 3); // three frames, then Home closes it
    home.ProcessHomeMenu();
    const HBMHostState* s = HBMHostGetState();
    EXPECT_FALSE(home.isInMenu());
    EXPECT_GE(s->draws, 3u);
    EXPECT_EQ(s->created, 0); // deleted on close
    EXPECT_EQ(s->soundCreated, 0);
    EXPECT_FLOAT_EQ(s->adjustX, 1.3355263f); // 16:9
    EXPECT_EQ(s->adjustFlag, 1);
    EXPECT_FALSE(VIHostIsBlack());
    EXPECT_EQ(home.getOpenings(), 1u);
    EXPECT_EQ(home.getMenuFrames(), s->draws);
    expectGivenBack(w.gfx);
}

} // namespace
} // namespace wiitest
} // namespace ZOK
