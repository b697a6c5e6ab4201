// The start-up logo screens: the timeline with and without a button press,
// the pause, the picture names per language, placement by aspect, and
// pictures missing from the disc.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>

#include "adapters/wii/SystemAdapter_SplashScreen.h"
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/writers/TplWriter.h"

namespace ZOK {
namespace {

// Pad 2 reports one button as just pressed while `pressed` holds.
class SplashPads : public InputAdapter {
public:
    // Only a query for pad 0 raises the count, so `checks` counts rounds of polling and not single
    // calls. When pad 0 is asked first, a press that falls due in a round is already seen by pad 2
    // in that same round. Once set here, `pressed` stays set.
    void getGamePadButtons(u32, u32 pad, PressStatus* out, u32 count) const override {
        if (pad == 0 && ++checks >= pressAtCheck)
            pressed = true;
        for (u32 i = 0; i < count; ++i)
            out[i] = PressStatus_Released;
        if (pressed && pad == 2 && button < count)
            out[button] = status;
    }
    mutable u32 checks = 0;
    // The largest u32, so in practice no press comes unless a test lowers this or sets `pressed`
    // itself.
    u32 pressAtCheck = ~0u;
    mutable bool pressed = false;
    u32 button = 3;
    PressStatus status = PressStatus_JustPressed;
};

// Gives each test its own temporary disc folder, a virtual clock and a fresh system adapter. The
// adapter sits in an optional because it must be built after the clock and the settings are in
// place, and must go before they are put back.
class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = *HostGetConfig();
        HostSetVirtualClock(1);
        char tmpl[] = "/tmp/zok_splash_test_XXXXXX";
        // mkdtemp overwrites the X's in place, which is why the template is a writable array. If
        // it fails, the assertion leaves SetUp with `system` still empty; TearDown still runs, and
        // resetting an empty optional does nothing.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // The configuration holds a bare pointer into m_root, so the string must not change or die
        // until TearDown has restored the saved settings.
        HostGetConfig()->discRoot = m_root.c_str();
        HostGetConfig()->language = SC_LANG_ENGLISH;
        HostGetConfig()->aspectRatio = SC_ASPECT_RATIO_4x3;
        DVDHostReset();
        system.emplace(); // its game clock starts now, on the virtual clock
    }
    // Reverse order of SetUp: the adapter goes while its settings still hold, then the
    // configuration lets go of the folder's path, and the folder is deleted last. The error code
    // keeps a failed deletion from throwing.
    void TearDown() override {
        system.reset();
        HostRestoreConfig(&m_saved);
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // Takes the file name from the code under test, so the picture lands where the screen will
    // look for it; PictureNamesByLanguage checks the names themselves.
    void writePicture(u32 language, u32 picture) {
        String8 name;
        SystemAdapter_SplashScreen::getPictureName(language, picture, name);
        // The name begins with a slash. Joined as it stands, it would count as an absolute path
        // and replace m_root, so the first character is skipped.
        const std::filesystem::path p = std::filesystem::path(m_root) / (name.cStr() + 1);
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(tools::writeHostFile(p.string(),
                                         tools::writeTplFile({tools::framedPicture(8, 8, 0xFF0000FFu, 0xFFFFFFFFu)})));
        DVDHostReset();
    }
    static void advance(f64 seconds) { HostAdvanceTime(OSTime(seconds * f64(OS_TIMER_CLOCK))); }

    HostConfig m_saved{};
    std::string m_root;
    std::optional<SystemAdapter_WII> system;
    SplashPads pads;
};

TEST_F(SplashScreenTest, PictureNamesByLanguage) {
    struct Case {
        u32 language;
        const char* name0;
    };
    // Japanese, both Chinese settings and Korean have no tag, which leaves two underscores in a
    // row. The codes 10 and 200 belong to no language and fall back to English.
    const Case cases[] = {
        {SC_LANG_ENGLISH, "/logos/strap/strap_en_0.tpl"},
        {SC_LANG_GERMAN, "/logos/strap/strap_de_0.tpl"},
        {SC_LANG_FRENCH, "/logos/strap/strap_fr_0.tpl"},
        {SC_LANG_SPANISH, "/logos/strap/strap_sp_0.tpl"},
        {SC_LANG_ITALIAN, "/logos/strap/strap_it_0.tpl"},
        {SC_LANG_DUTCH, "/logos/strap/strap_du_0.tpl"},
        {SC_LANG_JAPANESE, "/logos/strap/strap__0.tpl"},
        {SC_LANG_SIMP_CHINESE, "/logos/strap/strap__0.tpl"},
        {SC_LANG_TRAD_CHINESE, "/logos/strap/strap__0.tpl"},
        {SC_LANG_KOREAN, "/logos/strap/strap__0.tpl"},
        {10, "/logos/strap/strap_en_0.tpl"},
        {200, "/logos/strap/strap_en_0.tpl"},
    };
    for (const Case& c : cases) {
        String8 name;
        SystemAdapter_SplashScreen::getPictureName(c.language, 0, name);
        EXPECT_STREQ(name.cStr(), c.name0) << c.language;
    }
    String8 second;
    SystemAdapter_SplashScreen::getPictureName(SC_LANG_GERMAN, 1, second);
    EXPECT_STREQ(second.cStr(), "/logos/strap/strap_de_1.tpl");
}

// The first hold begins at 0.55, so 5.5 still shows picture 0 and 5.6 changes it. The next changes
// come at 10.7 and 15.8, each more than 5 s after the one before. The fade-out is already running
// at 20.6, 20.05 s into the hold, although the fourth showing is then just 4.8 s old.
TEST_F(SplashScreenTest, WithoutAPressFourShowingsBetweenTheFades) {
    writePicture(SC_LANG_ENGLISH, 0);
    writePicture(SC_LANG_ENGLISH, 1);
    SystemAdapter_SplashScreen s;
    ASSERT_TRUE(s.InitSplashScreen());
    s.BeginDisplaying();
    EXPECT_EQ(s.getDisplaySuspendCount(), 1u);
    EXPECT_EQ(system->getRefusedHomeButtonForbids(), 1u); // the forbid was asked for
    // (time from the start, phase, picture, alpha) after the update at it;
    // each showing lasts 5 s from the update that began it.
    struct Step {
        f64 at;
        i32 phase;
        u32 picture;
        int alpha;
    };
    const Step steps[] = {
        {0.25, 1, 0, 127}, {0.55, 2, 0, 255}, {5.5, 2, 0, 255},  {5.6, 2, 1, 255},   {10.7, 2, 0, 255},
        {15.8, 2, 1, 255}, {20.5, 2, 1, 255}, {20.6, 3, 1, 255}, {20.85, 3, 1, 127},
    };
    f64 t = 0.0;
    for (const Step& step : steps) {
        // The table holds times from the start while advance() takes a distance, hence the
        // difference. Between two steps there is no other update.
        advance(step.at - t);
        t = step.at;
        s.update();
        EXPECT_EQ(s.getPhase(), step.phase) << step.at;
        EXPECT_EQ(s.getCurrent(), step.picture) << step.at;
        // Halfway through a fade of 0.5 s the opacity is 127.5, so either rounding is accepted.
        EXPECT_NEAR(int(s.getAlpha()), step.alpha, 1) << step.at;
        EXPECT_TRUE(s.isActive()) << step.at;
        // The report line's text names the same state.
        const char* const phases[] = {"none", "fade-in", "hold", "fade-out"};
        // Phase and picture come from the table but the opacity from the screen itself, so that
        // the tolerance above cannot spoil the exact text match.
        const std::string text = std::string(phases[step.phase]) + ", picture " + std::to_string(step.picture) +
                                 ", opacity " + std::to_string(int(s.getAlpha()));
        EXPECT_STREQ(s.getReportText().cStr(), text.c_str()) << step.at;
    }
    EXPECT_EQ(s.getSwitches(), 3u);
    // This reaches 21.15, which is 0.55 s after the update that began the fade-out and so past its
    // end.
    advance(0.3);
    s.update();
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.getDisplaySuspendCount(), 0u);
    EXPECT_EQ(system->getRefusedHomeButtonForbids(), 0u);
}

// From 1.1 s into the hold the clock stands still, and the updates differ just in button and
// status. The last one therefore shows that a fresh press of an ordinary button is what starts the
// fade-out.
TEST_F(SplashScreenTest, APressCountsOnlyAfterTheFirstSecondOfHolding) {
    writePicture(SC_LANG_ENGLISH, 0);
    writePicture(SC_LANG_ENGLISH, 1);
    SystemAdapter_SplashScreen s;
    ASSERT_TRUE(s.InitSplashScreen());
    s.BeginDisplaying();
    advance(0.55);
    s.update(); // holding from 0.55
    ASSERT_EQ(s.getPhase(), 2);
    pads.pressed = true;
    advance(0.9); // 0.9 s into the hold: too early
    s.update();
    EXPECT_EQ(s.getPhase(), 2);
    advance(0.2);
    pads.button = SystemAdapter_SplashScreen::HomeButtonIndex; // Home never skips
    s.update();
    EXPECT_EQ(s.getPhase(), 2);
    pads.button = 3;
    pads.status = InputAdapter::PressStatus_Pressed; // held, not just pressed
    s.update();
    EXPECT_EQ(s.getPhase(), 2);
    pads.status = InputAdapter::PressStatus_JustPressed;
    s.update();
    EXPECT_EQ(s.getPhase(), 3);
}

TEST_F(SplashScreenTest, APauseFreezesTheTiming) {
    writePicture(SC_LANG_ENGLISH, 0);
    writePicture(SC_LANG_ENGLISH, 1);
    SystemAdapter_SplashScreen s;
    ASSERT_TRUE(s.InitSplashScreen());
    s.BeginDisplaying();
    advance(0.55);
    s.update();
    advance(4.0);
    // No update has run since the 4 s passed, so pausing must keep them itself. Were they lost,
    // the hold would stand at 1.1 s at the end and picture 1 would not appear.
    s.pause();
    EXPECT_TRUE(s.isPaused());
    advance(100.0);
    s.update(); // nothing moves while paused
    EXPECT_EQ(s.getCurrent(), 0u);
    s.unpause();
    advance(0.9);
    s.update(); // 4.9 s of holding counted
    EXPECT_EQ(s.getCurrent(), 0u);
    advance(0.2);
    s.update();
    EXPECT_EQ(s.getCurrent(), 1u);
}

// BeginDisplaying takes its display suspension even though the pictures failed to load; the first
// update then ends the screen and must give back both the suspension and the Home button forbid.
TEST_F(SplashScreenTest, AMissingPictureEndsTheScreenAtOnce) {
    writePicture(SC_LANG_ENGLISH, 0); // picture 1 is not on the disc
    SystemAdapter_SplashScreen s;
    EXPECT_FALSE(s.InitSplashScreen());
    s.BeginDisplaying();
    EXPECT_EQ(s.getDisplaySuspendCount(), 1u);
    s.update();
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.getDisplaySuspendCount(), 0u);
    EXPECT_EQ(system->getRefusedHomeButtonForbids(), 0u);
}

// Unlike a file that is absent, one that exists but fails to read leaves the screen active, and a
// later InitSplashScreen may still succeed. The clock does not move before that second call.
TEST_F(SplashScreenTest, AFailedReadIsTriedAgain) {
    writePicture(SC_LANG_ENGLISH, 0);
    writePicture(SC_LANG_ENGLISH, 1);
    DVDHostInjectFault("/logos/strap/strap_en_1.tpl", DVD_HOST_FAULT_READ, 2); // the read and its retry
    SystemAdapter_SplashScreen s;
    EXPECT_FALSE(s.InitSplashScreen());
    s.BeginDisplaying();
    s.update();
    EXPECT_TRUE(s.isActive()); // still waiting for its pictures
    EXPECT_EQ(s.getDisplaySuspendCount(), 1u);
    EXPECT_TRUE(s.InitSplashScreen());
    advance(0.55);
    s.update();
    EXPECT_EQ(s.getPhase(), 2);
}

// ---- the health-and-safety warning, shown by the system adapter's update

class WarningRenderer : public GFXAdapter {
public:
    void startRendering() override { ++frames; }
    void present() override { ++presents; }
    int frames = 0, presents = 0;
};

// Adds a renderer and a configuration to the disc and clock of the base fixture. The configuration
// is a member here, so the global pointer to it is cleared in TearDown before the fixture dies.
class WarningScreenTest : public SplashScreenTest {
protected:
    void SetUp() override {
        SplashScreenTest::SetUp();
        renderer.setResolution(812, 456);
        Singletons::m_this.m_config = &config;
    }
    void TearDown() override {
        Singletons::m_this.m_config = nullptr;
        SplashScreenTest::TearDown();
    }
    void writeWarning(std::vector<u8> const& bytes) {
        const std::filesystem::path p = std::filesystem::path(m_root) / "epilepsy.tpl";
        ASSERT_TRUE(tools::writeHostFile(p.string(), bytes));
        DVDHostReset();
    }
    WarningRenderer renderer;
    EngineConfig config;
};

TEST_F(WarningScreenTest, ShownUntilAButtonThenNeverAgain) {
    writeWarning(tools::writeTplFile({tools::framedPicture(8, 8, 0xFFFFFFFFu, 0x000000FFu)}));
    // One polling round goes with each frame: the third round raises the press, pad 2 reports it
    // at once, and a single update() call has by then drawn and presented three frames.
    pads.pressAtCheck = 3;
    system->update(1);
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(renderer.presents, 3);
    EXPECT_EQ(config.epilepsyWarning, 0u);
    // The button still counts as pressed, but the cleared setting keeps the screen from starting,
    // so the frame count stays at 3.
    system->update(1);
    EXPECT_EQ(renderer.frames, 3);
}

TEST_F(WarningScreenTest, AMissingOrBadPictureSkipsTheScreen) {
    for (const bool present : {false, true}) {
        if (present)
            writeWarning(std::vector<u8>(300, 0xAB)); // not a picture file
        // An update clears the setting even when it shows nothing, so it must be set again before
        // the second pass.
        config.epilepsyWarning = 1;
        system->update(1);
        EXPECT_EQ(renderer.frames, 0) << present;
        EXPECT_EQ(config.epilepsyWarning, 0u) << present;
    }
}

TEST_F(WarningScreenTest, OffInTheConfigurationShowsNothing) {
    // The picture is a good one, so the setting alone accounts for the missing frames.
    writeWarning(tools::writeTplFile({tools::framedPicture(8, 8, 0xFFFFFFFFu, 0x000000FFu)}));
    config.epilepsyWarning = 0;
    system->update(1);
    EXPECT_EQ(renderer.frames, 0);
}

} // namespace
} // namespace ZOK
