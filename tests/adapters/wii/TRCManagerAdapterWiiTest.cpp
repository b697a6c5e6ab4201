// The console's system messages: the catalogue, the storage checks, the
// disc-error loop under scripted drive statuses, and the exits.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/file/hwFile.h"
#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/UIMenuManager.h"
#include "sdk/ax/ax.h"
#include "sdk/dvd/DVDHost.h"
#include "sdk/host/HostConfig.h"
#include "sdk/nand/NANDHost.h"
#include "tests/soundengine/SoundEngineFixture.h"

namespace ZOK {
namespace trc_wii_test {

// Stands in for the game. The two fields are plain data so that a test can change the main pad or
// the playable state between two messages; a loading screen is never reported.
struct MainPadGame : TRCGameServices {
    u32 getMainPad() const override { return mainPad; }
    bool isPlayableScreen() const override { return playable; }
    bool isLoadingScreenUp() const override { return false; }
    u32 mainPad = 0;
    bool playable = true;
};

// Writes the pad state straight into the base class's arrays, so the tests can choose which pads
// are connected and of what type without real pads.
struct PadInput : InputAdapter {
    void set(u32 pad, bool connected, PadType type) {
        m_padConnected[pad] = connected ? 1 : 0;
        m_padType[pad] = type;
    }
};

class TRCWiiCatalogueTest : public ::testing::Test {
protected:
    // The game services and the exit request are global, so they are set here and put back in
    // TearDown. The texts cover just the ids the tests expect to find; any other id gives the
    // error text.
    void SetUp() override {
        TRCGameServices::install(&game);
        TRCManagerAdapter_WII::resetExitRequest();
        loc.setCurrentLanguage(ZOK_LANGUAGE_ENGLISH);
        const struct {
            u32 id;
            const char* text;
        } texts[] = {{4046, "Reconnect"},
                     {4164, "Continue"},
                     {4048, "Nunchuk"},
                     {4092, "OK"},
                     {4159, "You need <X> block(s) (ken) more."},
                     {4162, "Too many files."},
                     {4062, "Go on"},
                     {4063, "Manage"},
                     {4161, "Damaged"},
                     {4065, "Repair"},
                     {4160, "Keep"},
                     {4087, "Load?"},
                     {4064, "Yes"},
                     {4142, "No"}};
        for (const auto& t : texts)
            loc.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(t.id), String(t.text));
        // The first argument is matched with a pad's type. Pad 0 is a nunchuk and shows [N]; pad 1
        // is an X360 pad and shows [X].
        icons.setIconStr(3, 0, String8("[A]"));
        icons.setIconStr(4, 0, String8("[N]"));
        icons.setIconStr(1, 0, String8("[X]"));
        input.set(0, true, InputAdapter::PadType_WiiNunchuk);
        input.set(1, true, InputAdapter::PadType_X360);
        // Until init has run, checkIOError answers 1 even for a failed result, so the I/O tests of
        // this fixture depend on this call.
        manager.init();
    }
    void TearDown() override {
        TRCGameServices::install(nullptr);
        TRCManagerAdapter_WII::resetExitRequest();
    }
    // Shows the current message if it is not yet, then takes it down.
    void clear() {
        // Three rounds at most, so a message that cannot be taken down fails the assertion below
        // instead of hanging the test. That ASSERT returns from clear() only; the calling test
        // goes on.
        for (int i = 0; i < 3 && manager.getCurrentMessage(); ++i) {
            manager.update();
            manager.killCurrentMessage();
        }
        ASSERT_EQ(manager.getCurrentMessage(), nullptr);
    }
    // addMessage takes only the context and reads the pad from m_messageParam, so the parameter
    // has to be stored first. It stays set afterwards; calling without one overwrites it with
    // NoParam. The result can be null, because EXPECT does not stop the caller.
    TRCMessage_Base* post(i32 context, u32 param = TRCManagerAdapter::NoParam) {
        manager.m_messageParam = param;
        EXPECT_EQ(manager.addMessage(context), 1) << context;
        TRCMessage_Base* built = manager.getCurrentMessage();
        EXPECT_NE(built, nullptr) << context;
        return built;
    }

    // Members are destroyed in reverse order, so the manager, declared last, goes before the
    // input, texts, icons and menus it was built after.
    MainPadGame game;
    PadInput input;
    LocalisationManager loc;
    ContextIconsManager icons;
    UIMenuManager menus;
    TRCManagerAdapter_WII manager;
};

TEST_F(TRCWiiCatalogueTest, PagesTextsAndSettingsByContext) {
    // The texts end in a space because buildText puts one between the text and the button glyph,
    // and it stays when there is no glyph. The two pad messages, 502 and 504, have priority 2 and
    // show during a pause; the storage ones have priority 1 and do not.
    struct Case {
        i32 context;
        u32 param;
        const char* page;
        const char* text;
        i32 priority, perPad, showWhilePaused;
        u32 allowedPad;
    } cases[] = {
        {502, 1, "TRCMessage_OneButton", "Reconnect ", 2, 0, 1, TRCMessage_Base::NoPad},
        {504, 0, "trcmessage_nunchuk_wii", "Nunchuk ", 2, 1, 1, 0},
        {605, 0, "TRCMessage_Space_WII", "Too many files. ", 1, 0, 0, 0},
        {607, 0, "TRCMessage_TwoButton", "Damaged ", 1, 0, 0, 0},
        {609, 0, "TRCMessage_TwoButton", "Damaged ", 1, 0, 0, 0},
        {613, 0, "TRCMessage_TwoButton", "Load? ", 1, 0, 0, 0},
        {620, 0, "TRCMessage_OneButton", "Damaged ", 1, 0, 0, TRCMessage_Base::NoPad},
    };
    for (const Case& c : cases) {
        TRCMessage_Base* m = post(c.context, c.param);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->m_menuName.cStr(), c.page) << c.context;
        EXPECT_STREQ(m->m_message.cStr(), c.text) << c.context;
        EXPECT_TRUE(m->m_title.isEmpty());
        EXPECT_EQ(m->m_priority, c.priority) << c.context;
        EXPECT_EQ(m->m_perPad, c.perPad) << c.context;
        EXPECT_EQ(m->m_showWhilePaused, c.showWhilePaused) << c.context;
        EXPECT_EQ(m->m_allowedPadIndex, c.allowedPad) << c.context;
        clear();
    }
    // Contexts the catalogue leaves empty still answer 1.
    for (i32 context : {507, 610, 612, 614, 616, 617, 618, 619, 621, 623}) {
        // An answer of 1 does not promise that a message exists, so a caller who needs one has to
        // look at getCurrentMessage.
        EXPECT_EQ(manager.addMessage(context), 1);
        EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    }
}

TEST_F(TRCWiiCatalogueTest, ButtonsOfThePages) {
    // The main pad's disconnection has no button; another pad's has one.
    auto* own = static_cast<TRCMessage_OneButton*>(post(502, 0));
    // Pad 0 is the main pad here, so its disconnection page offers no button to go on without it;
    // for pad 1 the same context gives a Continue button.
    EXPECT_TRUE(own->m_buttonText.isEmpty());
    EXPECT_EQ(own->m_errorContext, 0);
    EXPECT_EQ(own->m_playerIndex, 0u);
    clear();
    auto* other = static_cast<TRCMessage_OneButton*>(post(502, 1));
    EXPECT_STREQ(other->m_buttonText.cStr(), "Continue ");
    clear();

    // The parameter decides who may press, here pad 1. The glyph is still [N], although pad 1 is
    // an X360 pad whose glyph is [X], so the glyph does not follow the allowed pad.
    auto* nunchuk = static_cast<TRCMessage_OneButton*>(post(504, 1));
    EXPECT_STREQ(nunchuk->m_buttonText.cStr(), "OK [N]");
    EXPECT_EQ(nunchuk->m_allowedPadIndex, 1u);
    clear();

    // The cast holds because 607 and 608 both build a two-button page. They differ in the right
    // button: 607 offers Keep and 608 offers Go on.
    auto* two = static_cast<TRCMessage_TwoButton*>(post(607));
    EXPECT_STREQ(two->m_leftText.cStr(), "Repair ");
    EXPECT_STREQ(two->m_rightText.cStr(), "Keep ");
    clear();
    two = static_cast<TRCMessage_TwoButton*>(post(608));
    EXPECT_STREQ(two->m_rightText.cStr(), "Go on ");
    clear();

    // 620: the main pad's glyph follows the text.
    auto* one = static_cast<TRCMessage_OneButton*>(post(620));
    EXPECT_STREQ(one->m_buttonText.cStr(), "Yes[N]");
    clear();

    // No text for an id: "<error>".
    EXPECT_STREQ(manager.buildText(9999, -1, 0).cStr(), "<error> ");
    // The second argument picks the icon and the third the pad whose type selects its glyph. Pad 1
    // has type X360, so icon 0 comes from the entry set with (1, 0), which is [X].
    EXPECT_STREQ(manager.buildText(4064, 0, 1).cStr(), "Yes [X]");
    EXPECT_STREQ(manager.buildText(4064, 0, 7).cStr(), "Yes "); // pad 7: type 0, no glyph
}

TEST_F(TRCWiiCatalogueTest, ExtensionMessagesNeedAMainPadAndAReason) {
    game.playable = false;
    manager.m_messageParam = 1; // not the main pad, not playable
    // A refused extension message still answers 1. Being the main pad is reason enough even when
    // the screen is not playable, as the second call shows.
    EXPECT_EQ(manager.addMessage(505), 1);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    manager.m_messageParam = 0; // the main pad
    manager.addMessage(505);
    ASSERT_NE(manager.getCurrentMessage(), nullptr);
    EXPECT_STREQ(manager.getCurrentMessage()->m_menuName.cStr(), "trcmessage_sideway_wii");
    clear();
    // The parameter is still 0 and the screen is now playable, yet nothing is posted: with no main
    // pad at all, neither reason counts.
    game.mainPad = TRCGameServices::NoPad;
    game.playable = true;
    manager.addMessage(506);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
}

TEST_F(TRCWiiCatalogueTest, SpaceTextPluralsAndTheMissingBlocks) {
    // Eight storage blocks make one block on screen, rounded up: 8 gives 1, 9 gives 2 and 17 gives
    // 3. For a single block "(s)" and "(ken)" are cut from the text, and the spaces on both sides
    // of "(ken)" remain, hence the double space.
    struct Case {
        u32 blocks;
        u32 shownBlocks;
        const char* text;
    } cases[] = {
        {1, 1, "You need 1 block  more. "},
        {8, 1, "You need 1 block  more. "},
        {9, 2, "You need 2 block(s) (ken) more. "},
        {17, 3, "You need 3 block(s) (ken) more. "},
    };
    // mkdtemp rewrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal. The host configuration keeps a pointer to it, which is why nandRoot is
    // set back to null before the test ends.
    char root[] = "/tmp/zok_trc_space_XXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    HostGetConfig()->nandRoot = root;
    NANDHostReset();
    for (const Case& c : cases) {
        // No free blocks but 100 free entries, so the whole request counts as lacking and context
        // 601 is turned into message 604. In the later check the blocks suffice and the entries do
        // not, which gives 605.
        NANDHostSetFreeSpace(0, 100, 1000, 1000);
        EXPECT_EQ(manager.checkSpaceDisk(601, c.blocks, 4), 0);
        TRCMessage_Base* m = manager.getCurrentMessage();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->m_errorContext, 604);
        EXPECT_STREQ(m->m_message.cStr(), c.text) << c.blocks;
        clear();
    }
    NANDHostSetFreeSpace(100, 0, 1000, 1000); // entries missing, room enough
    EXPECT_EQ(manager.checkSpaceDisk(601, 6, 4), 0);
    ASSERT_NE(manager.getCurrentMessage(), nullptr);
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 605);
    clear();
    // The same shortage still answers 0 under context 700, only without a message, so the answer
    // and the message have to be checked separately.
    EXPECT_EQ(manager.checkSpaceDisk(700, 6, 4), 0); // another context: no message
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    NANDHostSetFreeSpace(100, 100, 1000, 1000);
    EXPECT_EQ(manager.checkSpaceDisk(601, 6, 4), 1);
    HostGetConfig()->nandRoot = nullptr;
    NANDHostReset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST_F(TRCWiiCatalogueTest, SpacePageButtonsCarryTheConfirmationIcon) {
    // The menu and both buttons must exist under these exact names before the message is shown,
    // because the page looks them up by name and writes its texts into them.
    menus.addMenu(String8("TRCMessage_Space_WII"));
    IdServer ids;
    Actor leftActor, rightActor;
    UIComponent& left = *new UIComponent(StringID("template_button_left"));
    UIComponent& right = *new UIComponent(StringID("template_button_right"));
    leftActor.addComponent(&left);
    rightActor.addComponent(&right);
    UIMenu* menu = menus.getMenu(StringID("TRCMessage_Space_WII"));
    menu->addUIComponent(&left);
    menu->addUIComponent(&right);
    auto* m = static_cast<TRCMessage_NoEnoughSpaceOrInode_WII*>(post(605));
    manager.update(); // shown: texts set, selection on the left button
    EXPECT_EQ(menu->getAllowedPadType(), u32(InputAdapter::PadType_WiiSideway));
    // The glyph marks the selected button and is refreshed by update, not by the selection itself.
    // After the selection moves to the right button, the next update takes [A] off the left label
    // and adds it to the right one.
    manager.update();
    EXPECT_STREQ(left.getText().cStr(), "Go on [A]");
    EXPECT_STREQ(right.getText().cStr(), "Manage ");
    menu->setUIComponentSelected(&right);
    manager.update();
    EXPECT_STREQ(left.getText().cStr(), "Go on ");
    EXPECT_STREQ(right.getText().cStr(), "Manage [A]");
    // The longer label needs a new layout, and the page remembers the selected button so that it
    // can tell when the selection has changed.
    EXPECT_GT(right.getLayoutRequests(), 0u);
    EXPECT_EQ(m->m_lastSelected, &right);
}

TEST_F(TRCWiiCatalogueTest, IOResultsAndDamagedSaves) {
    // At 607 the results -5 and -15 answer 1 and post the damaged-save message, while -4 answers 0
    // and posts nothing. Context 703 accepts even -99. Context 704 goes by the sign: 0 and 1 pass
    // and -1 fails.
    struct Case {
        i32 context;
        int result;
        i32 answer;
        bool message;
    } cases[] = {
        {607, -5, 1, true}, {607, -15, 1, true}, {703, -99, 1, false}, {704, 0, 1, false},
        {704, 1, 1, false}, {704, -1, 0, false}, {607, -4, 0, false},
    };
    for (const Case& c : cases) {
        int result = c.result;
        EXPECT_EQ(manager.checkIOError(c.context, result), c.answer) << c.context << " " << c.result;
        // The result goes in by reference, so this checks that the call leaves it as it was.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(manager.getCurrentMessage() != nullptr, c.message) << c.context << " " << c.result;
        clear();
    }
    EXPECT_TRUE(TRCManagerAdapter_WII::IOResIsValid(0));
    EXPECT_TRUE(TRCManagerAdapter_WII::IOResIsValid(1));
    EXPECT_FALSE(TRCManagerAdapter_WII::IOResIsValid(-1));
}

TEST_F(TRCWiiCatalogueTest, TheFirstExitWins) {
    EXPECT_FALSE(TRCManagerAdapter_WII::IsShutdownRequested());
    TRCManagerAdapter_WII::ResetCallback();
    // The power request comes second and must not replace the restart already recorded; the first
    // request stands until resetExitRequest clears it.
    TRCManagerAdapter_WII::PowerCallback();
    EXPECT_EQ(TRCManagerAdapter_WII::getExitValue(), TRCManagerAdapter_WII::Exit_Restart);
    EXPECT_EQ(manager.m_exitState.load(), 2);
    // The storage-full page's right button leaves for the data manager, but
    // only as a first request.
    TRCMessage_NoEnoughSpaceOrInode_WII page(String8("p"), 605);
    page.onRightButtonAction();
    EXPECT_EQ(TRCManagerAdapter_WII::getExitValue(), TRCManagerAdapter_WII::Exit_Restart);
    // With the earlier request cleared, the same button press now gets through, which shows that
    // it was the restart that held it back.
    TRCManagerAdapter_WII::resetExitRequest();
    page.onRightButtonAction();
    EXPECT_EQ(TRCManagerAdapter_WII::getExitValue(), TRCManagerAdapter_WII::Exit_DataManager);
}

TEST(TRCWiiTextsTest, LanguageIndexAndTheTables) {
    const i32 saved = HostGetConfig()->language;
    // Console values 0 to 6 are used directly as table indexes. 7, 8 and 9 lie past the last table
    // entry and fall back to index 1, so an index read from here stays inside the tables.
    struct Case {
        i32 console;
        u32 index;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {6, 6}, {7, 1}, {8, 1}, {9, 1}};
    for (const Case& c : cases) {
        HostGetConfig()->language = c.console;
        EXPECT_EQ(TRCMessages_WII::getLanguageIndex(), c.index) << c.console;
    }
    HostGetConfig()->language = saved;
    // The disc-error test relies on these two tables being equal: going from no disc to wrong disc
    // must not change the box.
    for (u32 i = 0; i < TRCMessages_WII::LanguageCount; ++i)
        EXPECT_STREQ(TRCMessages_WII::ms_szDvdWrongDisc[i], TRCMessages_WII::ms_szDvdNoDisc[i]);
    EXPECT_STREQ(TRCMessages_WII::ms_szDvdFatal[1],
                 "An error has occurred.\nPress the EJECT Button, remove the\ndisc, and turn off the power to the "
                 "console.\nPlease read the Wii Operations Manual\n for further instructions. ");
    // The accented letter is the single byte E9, so these tables are not UTF-8. Saving them again
    // in another encoding would change the bytes and fail this check.
    EXPECT_STREQ(TRCMessages_WII::ms_szDvdWrongDisc[3], "Veuillez ins\xE9rer le disque\n%s.");
    EXPECT_STREQ(TRCMessages_WII::ms_szDvdMotorOff[6], "Druk op ? om door te gaan");
    // Shift-JIS: "ロードしています".
    EXPECT_STREQ(TRCMessages_WII::ms_szDvdReadingDisc[0],
                 "\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7");
}

// ---- the disc-error loop, run on the test thread under a script

std::vector<std::string>& events() {
    // One log for all the services, so that the order between locking, rumble, splash screen and
    // sounds can be compared as a single list. It outlives the platform object, so SetUp clears
    // it.
    static std::vector<std::string> list;
    return list;
}

// Every sleep moves the virtual clock by its length and puts the drive in
// the next scripted status; the script's end ends the loop.
struct ScriptedPlatform : TRCPlatformServices {
    // The sleep is noted before the script is looked at, so the final sleep, which returns false,
    // is recorded too: a script of five statuses gives six sleeps.
    bool sleepTicks(OSTick ticks) override {
        HostAdvanceTime(ticks);
        sleeps.push_back(u32(OSTicksToMilliseconds(OSTime(ticks))));
        if (next >= script.size())
            return false;
        DVDHostSetDriveStatus(script[next++]);
        return true;
    }
    // Hands back the previous setting, as the loop needs it to restore the screen protection when
    // the message closes.
    int setScreenProtection(int on) override {
        events().push_back("protect " + std::to_string(on));
        const int previous = protection;
        protection = on;
        return previous;
    }
    void lockRendering() override { events().push_back("lock"); }
    void unlockRendering() override { events().push_back("unlock"); }
    void resetGX() override { events().push_back("resetGX"); }
    void displayMessageBox(const char* text, u32 color) override {
        EXPECT_EQ(color, 0xFFFFFFFFu);
        // The loop can draw the same box on many polls. Only a change of text is kept, so the list
        // shows the sequence of messages and not the number of draws.
        if (texts.empty() || texts.back() != text)
            texts.push_back(text);
    }
    void pauseAllRumble(bool pause) override { events().push_back(pause ? "rumble off" : "rumble on"); }
    void pauseSplashScreen() override { events().push_back("splash pause"); }
    void unpauseSplashScreen() override { events().push_back("splash resume"); }
    int disableHomeButton() override {
        ++homeForbids;
        return 0; // no menu layer yet: the forbid must still be given back
    }
    int enableHomeButton() override {
        --homeForbids;
        return 0;
    }
    void pauseAllSounds(bool pause) override { events().push_back(pause ? "sounds off" : "sounds on"); }
    // With this left true, a run that closes its message normally logs "video resume" after the
    // rendering is unlocked.
    bool videoOnIOError() override { return videoPlaying; }
    void videoResume() override { events().push_back("video resume"); }

    std::vector<i32> script;
    size_t next = 0;
    std::vector<u32> sleeps;
    std::vector<std::string> texts;
    int protection = 0;
    int homeForbids = 0;
    bool videoPlaying = true;
};

class TRCDiscErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        events().clear();
        m_language = HostGetConfig()->language;
        HostSetVirtualClock(1);
        DVDHostReset();
        manager.setPlatformServices(&platform);
        TRCManagerAdapter_WII::resetExitRequest();
    }
    // A m_BigWait left set would make a busy drive count as an error in the next test. The drive,
    // the clock and the language are global too and are put back for the same reason.
    void TearDown() override {
        DVDHostSetDriveStatus(DVD_STATE_END);
        DVDHostReset();
        HostSetVirtualClock(0);
        HostGetConfig()->language = m_language;
        hwFile::m_BigWait.store(0);
        TRCManagerAdapter_WII::resetExitRequest();
    }
    // Runs the loop from an initial status through `script`.
    void run(i32 first, std::vector<i32> script) {
        // The position in the script is not rewound here, so a test that calls run again must set
        // platform.next to 0 first. The call is synchronous and returns once the script is used up
        // or an exit is requested.
        platform.script = std::move(script);
        DVDHostSetDriveStatus(first);
        manager.runDiscErrorLoop();
    }
    std::string title(const char* format) {
        char text[512];
        // Formats without a placeholder work as well, since snprintf ignores surplus arguments.
        snprintf(text, sizeof(text), format, TRCMessages_WII::ProductTitle);
        return text;
    }

    ScriptedPlatform platform;
    TRCManagerAdapter_WII manager;
    i32 m_language = 1;
};

TEST_F(TRCDiscErrorTest, TextsFollowTheDriveAndTheScreenIsGivenBack) {
    HostGetConfig()->language = 1;
    // A count other than zero shows that the loop puts back the value it found; with 0 a plain
    // reset would pass the check at the end unnoticed.
    manager.m_displaySuspendCount.store(3);
    // The END entries at the tail let the loop close the message and get back to its idle poll
    // before the script runs out, which the last two sleeps check.
    run(DVD_STATE_NO_DISK,
        {DVD_STATE_NO_DISK, DVD_STATE_WRONG_DISK, DVD_STATE_COVER_OPEN, DVD_STATE_RETRY, DVD_STATE_MOTOR_STOPPED,
         DVD_STATE_NO_INPUT, DVD_STATE_FATAL_ERROR, DVD_STATE_END, DVD_STATE_END, DVD_STATE_END});
    const std::vector<std::string> expected = {// The wrong-disc text is the no-disc text: the box does not change.
                                               title(TRCMessages_WII::ms_szDvdNoDisc[1]),
                                               TRCMessages_WII::ms_szDvdRetry[1], TRCMessages_WII::ms_szDvdMotorOff[1],
                                               TRCMessages_WII::ms_szDvdFatal[1]};
    EXPECT_EQ(platform.texts, expected);
    // The cover-open status kept the wrong-disc text; motor-off and no input
    // share their text.
    EXPECT_EQ(events(), (std::vector<std::string>{"protect 1", "lock", "resetGX", "rumble off", "splash pause",
                                                  "sounds off", "splash resume", "sounds on", "rumble on", "resetGX",
                                                  "unlock", "video resume", "protect 0"}));
    // The forbid was answered with 0, yet it must be matched by one allow, or the home button
    // would stay forbidden after the disc is back.
    EXPECT_EQ(platform.homeForbids, 0);
    EXPECT_EQ(manager.getPauseCount(), 0u);
    EXPECT_EQ(manager.m_discErrorShown.load(), 0);
    EXPECT_EQ(manager.m_displaySuspendCount.load(), 3u);
    // 10 ms polls while the message is up, then 20 ms, then the idle 50 ms.
    ASSERT_GE(platform.sleeps.size(), 3u);
    EXPECT_EQ(platform.sleeps.front(), 10u);
    EXPECT_EQ(platform.sleeps[platform.sleeps.size() - 2], 20u);
    EXPECT_EQ(platform.sleeps.back(), 50u);
}

TEST_F(TRCDiscErrorTest, ReadingDotsAdvanceEveryThreeHundredMilliseconds) {
    HostGetConfig()->language = 2;
    // Busy for 100 polls of 10 ms: four dot changes after the first.
    std::vector<i32> script(100, DVD_STATE_BUSY);
    script.insert(script.end(), 3, DVD_STATE_END);
    hwFile::m_BigWait.store(1); // a long wait makes busy an error
    run(DVD_STATE_BUSY, script);
    std::vector<std::string> expected;
    // The hundred busy polls last about 1000 ms. The dots change at 300, 600 and 900 ms, so
    // entries 0 to 3 appear once each, and the next change, at 1200 ms, is not reached.
    for (int i : {0, 1, 2, 3}) {
        char text[64];
        snprintf(text, sizeof(text), TRCMessages_WII::ms_szDvdReadingDisc[2], TRCMessages_WII::ms_szDots[i]);
        expected.push_back(text);
    }
    EXPECT_EQ(platform.texts, expected);
    EXPECT_EQ(hwFile::m_BigWait.load(), 0); // cleared when the screen is given back
}

TEST_F(TRCDiscErrorTest, LanguagesOfTheDiscTexts) {
    struct Case {
        i32 console;
        u32 index;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {9, 1}};
    for (const Case& c : cases) {
        HostGetConfig()->language = c.console;
        // The platform is shared by the rows, so its texts and script position are cleared by
        // hand. m_BigWait is set again because the loop clears it when it gives the screen back.
        platform.texts.clear();
        platform.next = 0;
        hwFile::m_BigWait.store(1);
        run(DVD_STATE_NO_DISK, {DVD_STATE_BUSY, DVD_STATE_END, DVD_STATE_END});
        ASSERT_EQ(platform.texts.size(), 2u) << c.console;
        EXPECT_EQ(platform.texts[0], title(TRCMessages_WII::ms_szDvdNoDisc[c.index]));
        if (c.index == 0) // Japanese: no placeholder, no dots
            EXPECT_EQ(platform.texts[1], TRCMessages_WII::ms_szDvdReadingDisc[0]);
        else
            EXPECT_NE(platform.texts[1].find("  ..."), std::string::npos) << c.console;
    }
}

TEST_F(TRCDiscErrorTest, IdleStatusesAndAnExitDuringTheMessage) {
    // Idle statuses poll every 50 ms and never take the screen.
    run(DVD_STATE_END, {DVD_STATE_COVER_CLOSED, DVD_STATE_IGNORED, DVD_STATE_CANCELED, 13, DVD_STATE_BUSY});
    // The script ends with a busy drive, which stays idle here because m_BigWait is 0; with it
    // set, the same status brings up the reading message.
    EXPECT_TRUE(platform.texts.empty());
    EXPECT_TRUE(events().empty());
    for (u32 ms : platform.sleeps)
        EXPECT_EQ(ms, 50u);

    // An exit while the message is up ends the loop; the pause and the
    // home-button forbid are given back.
    platform.next = 0;
    platform.sleeps.clear();
    struct ExitOnSleep : ScriptedPlatform {
        // Returning true leaves the exit request as the one thing that can end the loop, so this
        // run would not return if the loop overlooked it.
        bool sleepTicks(OSTick ticks) override {
            TRCManagerAdapter_WII::RequestExit(TRCManagerAdapter_WII::Exit_Shutdown);
            return true;
        }
    } exiting;
    manager.setPlatformServices(&exiting);
    DVDHostSetDriveStatus(DVD_STATE_NO_DISK);
    // Called directly and not through run(), which would load its script into the platform that is
    // no longer installed.
    manager.runDiscErrorLoop();
    EXPECT_EQ(exiting.homeForbids, 0);
    EXPECT_EQ(manager.getPauseCount(), 0u);
    // The log stops at the unlock: after an exit request the loop neither resumes the video nor
    // restores the screen protection, as it does after a normal close.
    EXPECT_EQ(events().back(), "unlock");

    // A failed disc read waits for the drive and answers 0, result kept.
    DVDHostSetDriveStatus(DVD_STATE_END);
    int result = -1;
    EXPECT_EQ(manager.checkIOError(704, result), 1); // not enabled yet
    manager.init();
    EXPECT_EQ(manager.checkIOError(704, result), 0);
    EXPECT_EQ(result, -1);
}

// ---- the defaults over the sound engine

// The platform's defaults for everything but the sleeps, which run one
// audio frame each and note the sound engine's disc-error pause count, and
// rumble (no input adapter here).
struct SoundEnginePlatform : TRCPlatformServices {
    bool sleepTicks(OSTick) override {
        // The audio frame runs first and the state is sampled after it, so each entry pairs the
        // message flag with the pause count that held for that frame. The manager pointer has to
        // be set before the loop starts.
        AXHostTick();
        frames.push_back(
            {manager->m_discErrorShown.load() != 0, sorn::DvdErrorPauseManager::singleton()->getPauseCount()});
        if (next >= script.size())
            return false;
        DVDHostSetDriveStatus(script[next++]);
        return true;
    }
    void pauseAllRumble(bool) override {}

    struct Frame {
        bool messageUp;
        i32 pauseCount;
    };
    TRCManagerAdapter_WII* manager = nullptr;
    std::vector<i32> script;
    size_t next = 0;
    std::vector<Frame> frames;
};

class TRCSoundEngineTest : public soundtest::SoundEngineFixture {
protected:
    void SetUp() override {
        // The sound engine comes up before anything that uses it and goes down last in TearDown,
        // after the drive and the clock are back to normal.
        SoundEngineFixture::SetUp();
        HostSetVirtualClock(1);
        DVDHostReset();
        TRCManagerAdapter_WII::resetExitRequest();
        platform.manager = &manager;
        manager.setPlatformServices(&platform);
    }
    void TearDown() override {
        DVDHostSetDriveStatus(DVD_STATE_END);
        DVDHostReset();
        HostSetVirtualClock(0);
        TRCManagerAdapter_WII::resetExitRequest();
        SoundEngineFixture::TearDown();
    }
    SoundEnginePlatform platform;
    TRCManagerAdapter_WII manager;
};

TEST_F(TRCSoundEngineTest, EveryAudioFrameUnderTheDiscMessageHasTheSoundsPaused) {
    platform.script = {DVD_STATE_NO_DISK, DVD_STATE_END, DVD_STATE_END};
    DVDHostSetDriveStatus(DVD_STATE_NO_DISK);
    manager.runDiscErrorLoop();
    u32 under = 0, after = 0;
    for (const SoundEnginePlatform::Frame& f : platform.frames) {
        // The sounds must be paused exactly once while the message flag is set and not at all when
        // it is clear, so the two have to change between the same two sleeps.
        EXPECT_EQ(f.pauseCount, f.messageUp ? 1 : 0) << (f.messageUp ? "under the message" : "after it");
        (f.messageUp ? under : after) += 1;
    }
    // Without these two checks the loop above would also pass if no frame had been recorded on one
    // of the sides.
    EXPECT_GT(under, 0u);
    EXPECT_GT(after, 0u);
}

TEST_F(TRCSoundEngineTest, AResetStopsTheAudioCallback) {
    sorn::AudioCallbackManager* audio = sorn::AudioCallbackManager::singleton();
    ASSERT_FALSE(audio->isStopped());
    TRCPlatformServices::defaults().stopAudioCallback();
    EXPECT_TRUE(audio->isStopped());
}

// ---- the reset thread, on its own thread

std::mutex g_exitLock;
// The exit hook runs on the reset thread while the test waits on its own, so the list of codes is
// shared and is guarded by the lock while both are running.
std::condition_variable g_exitSignal;
std::vector<i32> g_exitCodes;

void recordExit(i32 code) {
    std::lock_guard<std::mutex> lock(g_exitLock);
    g_exitCodes.push_back(code);
    g_exitSignal.notify_all();
}

i32 waitForExit() {
    std::unique_lock<std::mutex> lock(g_exitLock);
    // The condition is tested before sleeping, so an exit recorded before this call is not lost.
    // There is no time limit: if no exit comes, the test waits on. The code stays in the list for
    // later checks.
    g_exitSignal.wait(lock, [] { return !g_exitCodes.empty(); });
    return g_exitCodes.front();
}

class TRCResetThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_exitCodes.clear();
        TRCManagerAdapter_WII::resetExitRequest();
        // The two empty callbacks are registered only so that the test can see the exit take them
        // away again.
        AXHostQuitReset();
        AXRegisterCallback(&axFrame);
        AXRegisterAuxACallback(&axAux, nullptr);
        OSHostSetExitHook(&recordExit);
    }
    void TearDown() override {
        // The hook and the button callbacks are global and would otherwise carry over into later
        // tests. The manager is already gone here, since it lives in the test body.
        OSHostSetExitHook(nullptr);
        OSSetPowerCallback(nullptr);
        OSSetResetCallback(nullptr);
        TRCManagerAdapter_WII::resetExitRequest();
    }
    static void axFrame() {}
    static void axAux(void*, void*) {}
    InputAdapter input; // its rumble pauses with a reset, as start-up makes it
};

TEST_F(TRCResetThreadTest, TheResetButtonRestartsAndTheFirstExitWins) {
    // Declared outside the inner scope so that it outlives the manager, whose threads end with it.
    ZOK_ThreadManager threads;
    {
        TRCManagerAdapter_WII manager;
        manager.init();
        ASSERT_NE(manager.getResetThread(), nullptr);
        ASSERT_NE(manager.getDiscErrorThread(), nullptr);
        // The press counts once the thread has installed its callbacks.
        while (!manager.isResetThreadWaiting())
            OSYieldThread();
        EXPECT_TRUE(OSHostPressResetButton());
        EXPECT_TRUE(OSHostPressPowerButton()); // too late: the restart stands
        EXPECT_EQ(waitForExit(), OS_HOST_EXIT_RESTART);
        EXPECT_EQ(TRCManagerAdapter_WII::getExitValue(), TRCManagerAdapter_WII::Exit_Restart);
        // waitForExit has returned by now, so the audio was shut down before the exit was made.
        // Two buttons were pressed, but the shutdown ran once.
        EXPECT_EQ(AXHostQuitCount(), 1u);
        EXPECT_FALSE(AXHostHasFrameCallback());
        EXPECT_FALSE(AXHostHasAuxCallback(0));
    } // the parked exit and the disc-error thread end with the manager
    // The manager's threads have ended, so the list can be read without the lock. One entry means
    // that the power press did not lead to a second exit.
    EXPECT_EQ(g_exitCodes.size(), 1u);
}

TEST_F(TRCResetThreadTest, AnExitAskedBeforeTheThreadWaitsIsTakenAtOnce) {
    ZOK_ThreadManager threads;
    TRCManagerAdapter_WII manager;
    // The request is static and needs no running thread. Nothing will signal it again after init,
    // so the thread must look for a pending request before it starts to wait, or waitForExit would
    // never return.
    TRCManagerAdapter_WII::RequestExit(TRCManagerAdapter_WII::Exit_Menu);
    manager.init();
    EXPECT_EQ(waitForExit(), OS_HOST_EXIT_MENU);
}

} // namespace trc_wii_test
} // namespace ZOK
