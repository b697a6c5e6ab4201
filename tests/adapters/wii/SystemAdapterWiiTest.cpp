// The Wii system adapter: the console's answers (language, sound mode,
// platform), the home-button forbid calls before the menu exists, and
// opening the graphics and presenting frames through the renderer.
#include "adapters/wii/SystemAdapter_WII.h"
#include "core/TemplateSingleton.h"

#include <sdk/sc/sc.h>

#include "adapters/wii/PlatformCreators_WII.h"
#include "core/string/String.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/Singletons.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::RendererAllocFaults;
using wiitest::WiiGraphicsTest;

// Adds nothing to the graphics fixture; the derived class only gives these tests a suite name of
// their own.
class SystemAdapterWii : public WiiGraphicsTest {};

TEST_F(SystemAdapterWii, LanguageFromTheConsole) {
    const ZOK_LANGUAGE european[] = {ZOK_LANGUAGE_ENGLISH, ZOK_LANGUAGE_FRENCH,  ZOK_LANGUAGE_GERMAN,
                                     ZOK_LANGUAGE_SPANISH, ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_DUTCH};
    // In the third column a language outside the six-entry list gives way to the fallback, so
    // Japanese comes back as French. The unknown console values 10 and 255 become English first,
    // and English is on the list, so they do not end up French.
    struct Case {
        int console;
        ZOK_LANGUAGE unfiltered;
        ZOK_LANGUAGE filtered; // through the European list, fallback French
    } const cases[] = {
        {SC_LANG_JAPANESE, ZOK_LANGUAGE_JAPANESE, ZOK_LANGUAGE_FRENCH},
        {SC_LANG_ENGLISH, ZOK_LANGUAGE_ENGLISH, ZOK_LANGUAGE_ENGLISH},
        {SC_LANG_GERMAN, ZOK_LANGUAGE_GERMAN, ZOK_LANGUAGE_GERMAN},
        {SC_LANG_FRENCH, ZOK_LANGUAGE_FRENCH, ZOK_LANGUAGE_FRENCH},
        {SC_LANG_SPANISH, ZOK_LANGUAGE_SPANISH, ZOK_LANGUAGE_SPANISH},
        {SC_LANG_ITALIAN, ZOK_LANGUAGE_ITALIAN, ZOK_LANGUAGE_ITALIAN},
        {SC_LANG_DUTCH, ZOK_LANGUAGE_DUTCH, ZOK_LANGUAGE_DUTCH},
        {SC_LANG_SIMP_CHINESE, ZOK_LANGUAGE_SIMPLIFIEDCHINESE, ZOK_LANGUAGE_FRENCH},
        {SC_LANG_TRAD_CHINESE, ZOK_LANGUAGE_TRADITIONALCHINESE, ZOK_LANGUAGE_FRENCH},
        {SC_LANG_KOREAN, ZOK_LANGUAGE_KOREAN, ZOK_LANGUAGE_FRENCH},
        {10, ZOK_LANGUAGE_ENGLISH, ZOK_LANGUAGE_ENGLISH},
        {255, ZOK_LANGUAGE_ENGLISH, ZOK_LANGUAGE_ENGLISH},
    };
    SystemAdapter_WII wii;
    // One adapter serves all the rows while the console setting changes under it, so the language
    // has to be read on each call and not kept from construction.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.console);
        HostGetConfig()->language = c.console;
        EXPECT_EQ(wii.getSystemLanguage(nullptr, 0, ZOK_LANGUAGE_FRENCH), c.unfiltered);
        EXPECT_EQ(wii.getSystemLanguage(european, 6, ZOK_LANGUAGE_FRENCH), c.filtered);
    }
}

TEST_F(SystemAdapterWii, SoundModeReadOnceAndFixedAnswers) {
    struct Case {
        int console;
        u32 mode;
    } const cases[] = {{SC_SOUND_MODE_MONO, 1}, {SC_SOUND_MODE_STEREO, 2}, {SC_SOUND_MODE_SURROUND, 3}, {7, 0}};
    // Unlike the language, the sound mode is kept once read, so each row sets the console first
    // and then builds a fresh adapter.
    for (const Case& c : cases) {
        HostGetConfig()->soundMode = c.console;
        SystemAdapter_WII wii;
        EXPECT_EQ(wii.getSoundModeFromWiiSettings(), c.mode);
        // Swaps the two ends, mono giving surround and surround giving mono, so for those rows an
        // adapter that read the setting again would answer differently.
        HostGetConfig()->soundMode = SC_SOUND_MODE_MONO + SC_SOUND_MODE_SURROUND - c.console;
        EXPECT_EQ(wii.getSoundModeFromWiiSettings(), c.mode); // kept
    }
    SystemAdapter_WII wii;
    SystemAdapter& base = wii;
    EXPECT_STREQ(base.getPlatformName(), "WII");
    EXPECT_TRUE(base.dateTime() == "");
    EXPECT_TRUE(base.recordModuleName() == "");
    // The counter is the console time in ticks and the frequency is the number of ticks in a
    // second. The exact match with OSGetTime needs a clock that stands still between the two
    // reads.
    _LARGE_INTEGER counter, frequency;
    EXPECT_EQ(base.queryPerformanceFrequency(&frequency), 1);
    EXPECT_EQ(frequency.QuadPart, OS_TIMER_CLOCK);
    HostAdvanceTime(1234);
    EXPECT_EQ(base.queryPerformanceCounter(&counter), 1);
    EXPECT_EQ(counter.QuadPart, OSGetTime());
    // Both start at 7, so the zero sum shows that getWindowPos writes them even though it answers
    // 0.
    int x = 7, y = 7;
    EXPECT_EQ(base.getWindowPos(x, y), 0);
    EXPECT_EQ(x + y, 0);
    EXPECT_TRUE(base.gameUpdateAllowed());
    EXPECT_EQ(base.isExitRequested(), 0);
    base.requestExit();
    EXPECT_EQ(base.isExitRequested(), 1);
    base.resetExitRequest();
    EXPECT_EQ(base.isExitRequested(), 0);
    EXPECT_FALSE(base.isSilent());
    EXPECT_TRUE(base.isAutoFocus());
    base.setSilent(true);
    base.setAutoFocus(false);
    EXPECT_TRUE(base.isSilent());
    EXPECT_FALSE(base.isAutoFocus());
}

TEST_F(SystemAdapterWii, RefusedForbidsAreUsedUpByTheirAllows) {
    SystemAdapter_WII wii;
    wii.update(0); // the menu cannot be set up yet
    // A forbid made before the menu exists answers 0 but is remembered, so that its matching allow
    // has something to use up. The count goes 0, 1, 2 and back to 0; the third allow must leave it
    // at 0, because an unsigned count would wrap if it went lower.
    EXPECT_EQ(wii.disableHomeButton(), 0);
    EXPECT_EQ(wii.disableHomeButton(), 0);
    EXPECT_EQ(wii.getRefusedHomeButtonForbids(), 2u);
    EXPECT_EQ(wii.getHomeButton().getProhibitedCount(), 0u);
    EXPECT_EQ(wii.enableHomeButton(), 0);
    EXPECT_EQ(wii.enableHomeButton(), 0);
    EXPECT_EQ(wii.getRefusedHomeButtonForbids(), 0u);
    EXPECT_EQ(wii.enableHomeButton(), 0); // an allow with nothing to undo
    EXPECT_EQ(wii.getRefusedHomeButtonForbids(), 0u);
    EXPECT_FALSE(wii.isInHomeMenu());
    EXPECT_FALSE(wii.isInSplashScreen());
}

TEST_F(SystemAdapterWii, OpenGraphicsInitialisesTheRendererAt812x456) {
    {
        SystemAdapter_WII wii;
        EXPECT_EQ(wii.openGraphics(0, 0, 16, 0, 0, 0, 0, String("title"), 0), 0); // no renderer
    }
    EXPECT_EQ(Singletons::m_this.m_inputAdapter, nullptr) << "no renderer, no input adapter";
    GFXAdapter_WII gfx;
    SystemAdapter_WII wii;
    EXPECT_EQ(wii.openGraphics(0, 0, 16, 0, 0, 0, 0, String("title"), 0), 1);
    EXPECT_FALSE(gfx.hasInitFailed());
    // The console's input adapter, kept in the record; a second opening
    // keeps the one there is.
    InputAdapter* input = Singletons::m_this.m_inputAdapter;
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(InputAdapter::instance(), input);
    EXPECT_EQ(wii.openGraphics(0, 0, 16, 0, 0, 0, 0, String("title"), 0), 1);
    EXPECT_EQ(Singletons::m_this.m_inputAdapter, input);
    int w = 0, h = 0;
    EXPECT_EQ(wii.getWindowSize(w, h), 1);
    EXPECT_EQ(w, 812);
    EXPECT_EQ(h, 456);
    EXPECT_TRUE(GFXAdapter_WII::getProtocolState().cleanupRunning);

    // Frames through the system adapter: the renderer's fence moves once a frame.
    for (u32 frame = 1; frame <= 4; ++frame) {
        retraceUntilIdle();
        wii.update(0);
        gfx.startRendering();
        wii.present();
        // One present ends exactly one ring frame, so the counter equals the loop number from 1 to
        // 4.
        EXPECT_EQ(gfx.getVertexBufferManager().getDynamicRingFramesEnded(), frame);
    }
    retraceUntilIdle();
    EXPECT_TRUE(waitFramesDrawn(gfx, 4));
    // openGraphics reuses the adapter it finds in this record, and neighbouring tests expect the
    // field to be null, so the test deletes the object and clears the pointer.
    delete Singletons::m_this.m_inputAdapter;
    Singletons::m_this.m_inputAdapter = nullptr;
}

TEST_F(SystemAdapterWii, OpenGraphicsAnswers0WhenTheRendererCannotStart) {
    // The failure is keyed on the allocation size and has to be armed before the renderer starts.
    // The setting is static, so it goes back to 0 at the end; the checks between are EXPECT, so a
    // failed one still reaches that line.
    RendererAllocFaults::failSize = GFXAdapter_WII::FifoSize;
    GFXAdapter_WII gfx;
    SystemAdapter_WII wii;
    EXPECT_EQ(wii.openGraphics(0, 0, 16, 0, 0, 0, 0, String(""), 0), 0);
    EXPECT_TRUE(gfx.hasInitFailed());
    EXPECT_EQ(GFXAdapter_WII::getProtocolState().xfb1, nullptr);
    EXPECT_EQ(Singletons::m_this.m_inputAdapter, nullptr) << "no input adapter without graphics";
    RendererAllocFaults::failSize = 0;
}

TEST_F(SystemAdapterWii, FactoryRowsBuildTheWiiAdapters) {
    init__GFXAdapter_WII();
    init__SystemAdapter_WII();
    ASSERT_NE(Singletons::m_this.m_gfxAdapter, nullptr);
    ASSERT_NE(Singletons::m_this.m_systemAdapter, nullptr);
    EXPECT_STREQ(Singletons::m_this.m_gfxAdapter->getRenderName(), "WII");
    EXPECT_EQ(TemplateSingleton<GFXAdapter>::instance(), Singletons::m_this.m_gfxAdapter);
    // The test has to delete what the factories put in the record. The fields are cleared as well,
    // so that later tests do not meet dangling pointers.
    delete Singletons::m_this.m_systemAdapter;
    delete Singletons::m_this.m_gfxAdapter;
    Singletons::m_this.m_systemAdapter = nullptr;
    Singletons::m_this.m_gfxAdapter = nullptr;
}

} // namespace
} // namespace ZOK
