/*
 * Checks the menu manager from outside: a test shows pages at levels, feeds in action codes with a
 * pad number, then reads back the current page, the selection, and what the recording listener and
 * sound player noted down. The first three tests need no setup, while the rest share a fixture
 * with pages "a" to "e". The recorders keep adding to their lists, so a test clears them right
 * before the press it wants to examine. Steps inside a test build on each other, and many
 * expectations hold only because of the page, history or filter state left by the lines before.
 */
#include "engine/ui/UIMenuManager.h"

#include <gtest/gtest.h>

#include <deque>

#include "UITestSupport.h"
#include "engine/managers/SceneManager.h"
#include "engine/world/World.h"

namespace {

using namespace ZOK;
using namespace uitest;

// The base name is what follows the last slash, less the four characters of the extension:
// "main_menu.isc" has 13 characters and gives the 9 of "main_menu". "a/.isc" has exactly four
// after the slash, so nothing is left, and "a/abc" has only three, so the length must be compared
// before subtracting.
TEST(UIMenuManagerTest, MenuBaseNamesFromPaths) {
    struct Case {
        const char* path;
        const char* base;
    } cases[] = {
        {"world/menus/main_menu.isc", "main_menu"},
        {"pause.isc", "pause"},
        {"a/b/", ""},
        {"a/abc", ""}, // shorter than an extension: nothing, not a read before the start
        {"abc", ""},
        {"", ""},
        {"a/.isc", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(UIMenuManager::getMenuBaseNameFromPath(String8(c.path)).cStr(), c.base) << c.path;
}

TEST(UIMenuManagerTest, MenusByIdentifierTheFirstOneNamed) {
    // This holds only while no other manager is alive in the process, so a test must not leave one
    // behind.
    EXPECT_EQ(UIMenuManager::instance(), nullptr);
    UIMenuManager menus;
    EXPECT_EQ(UIMenuManager::instance(), &menus);
    menus.addMenu(String8("pause"));
    menus.addMenu(String8("main"));
    menus.addMenu(String8("pause"));
    EXPECT_EQ(menus.getMenuCount(), 3u) << "duplicates are kept";
    UIMenu* pause = menus.getMenu(StringID("pause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getID(), StringID("pause"));
    EXPECT_STREQ(pause->getFriendlyName().cStr(), "pause");
    EXPECT_EQ(menus.getMenu(StringID("nothing")), nullptr);
}

// It overrides nothing, so the calls made through it end up in the base class's default bodies.
struct UIMenuManagerTest_SilentListener : UIMenuManager::MenuItemActionListener {};

TEST(UIMenuManagerTest, ListenerDefaultsAndDefaultPageActions) {
    UIMenuManagerTest_SilentListener listener;
    // This is not one of the manager's own actions, so getting it back shows that the listener's
    // default returns its third argument unchanged instead of choosing an action.
    const StringID other("SomethingElse");
    EXPECT_EQ(listener.onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Back), other), other);
    EXPECT_FALSE(listener.onMenuItemOtherAction(nullptr, StringID(UIMenuManager::Input_Extra1)));
    // These three calls have no result to check; they require that the defaults can be called with
    // a null item and return.
    listener.onMenuItemAction(nullptr);
    listener.onShowPreviousMenu();
    listener.onMenuItemPressed(nullptr);

    EXPECT_EQ(UIMenuManager::applyItemAction(), StringID("ApplyItem"));
    // No row expects "other": unlike the listener's default, these two functions choose by the
    // input alone. "Nothing" is a real identifier and differs from Invalid, which is also the
    // answer for a code they do not know.
    struct Case {
        u32 input;
        StringID root;
        StringID oneButton;
    } cases[] = {
        {UIMenuManager::Input_Confirm, StringID("ApplyItem"), StringID("ApplyItem")},
        {UIMenuManager::Input_Back, StringID("ShowPrevMenu"), StringID::Invalid},
        {UIMenuManager::Input_Extra1, StringID("Nothing"), StringID::Invalid},
        {UIMenuManager::Input_Extra2, StringID("Nothing"), StringID::Invalid},
        {UIMenuManager::Input_Start, StringID::Invalid, StringID::Invalid},
        {0x1DE0AB2Au, StringID::Invalid, StringID::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIMenuManager::onMenuPageAction_DefaultRootMenu(nullptr, StringID(c.input), other), c.root)
            << std::hex << c.input;
        EXPECT_EQ(UIMenuManager::onMenuPageAction_Default1ButtonMenu(nullptr, StringID(c.input), other), c.oneButton)
            << std::hex << c.input;
    }
}

// A manager with the fake services, an id server for the items' actors and
// a sound player; menus "a" to "e".
class UIMenuFixture : public ::testing::Test {
protected:
    // Pages are added before any helper runs, because the helpers look a page up by name and use
    // the result without a null check.
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d", "e"})
            menus.addMenu(String8(name));
        menus.registerUIMenuSoundPlayer(&sounds);
    }

    UIMenu* menu(const char* name) { return menus.getMenu(StringID(name)); }
    // The item joins the page through addUIComponent, with no actor load involved. Nothing is
    // selected on purpose here, so tests that need a starting selection call reinitMenuSelection
    // after placing their items.
    PlacedItem& place(const char* page, const char* friendly, f32 x, f32 y) {
        items.emplace_back(friendly, x, y, StringID(page));
        menu(page)->addUIComponent(items.back().item);
        return items.back();
    }
    UIComponent* selected(const char* page) { return menu(page)->getUIComponentSelected(); }
    std::string selectedName(const char* page) { return RecordingListener::name(selected(page)); }
    // Receive runs at once on the caller's stack, so its effects can be read as soon as this
    // returns. Note the order: Receive takes the pad first, press takes it last with pad 0 as the
    // default.
    void press(u32 action, u32 pad = 0) { menus.Receive(pad, 1.f, StringID(action)); }
    // Sets the selection on the menu directly, without passing an action through the manager and
    // its pad filters.
    void select(const char* page, const char* friendly) {
        menu(page)->setUIComponentSelected(menu(page)->getUIComponentByFriendly(String8(friendly)));
    }

    // Declaration order matters. The services and the id server exist before the manager, and the
    // items, declared last, are destroyed first, while the manager and the menus they leave are
    // still alive.
    InstalledServices services;
    IdServer ids;
    UIMenuManager menus;
    RecordingSoundPlayer sounds;
    // A deque does not move its elements when it grows at the end, so the references returned by
    // place() and the item pointers held by the menus stay valid. A vector could move them on
    // growth.
    std::deque<PlacedItem> items;
};

// Each step shows or hides a page; the current page is the shown page of
// the lowest level.
TEST_F(UIMenuFixture, PageLevelsReplacementAndTheCurrentPage) {
    // The rows run on one manager, so each starts from what the row before left. Lower numbers
    // win: "b" at 2 hides "a" at 5 from being current, and once "b" goes, "c" at 5 takes over.
    // Valid levels are 0 to 6, and 7 is the value reported when no page is shown, which is why
    // showing at 7 or 9 must leave the state alone.
    struct Step {
        u32 level;
        const char* page;
        bool show;
        const char* current; // "" none
        u32 highest;
    } steps[] = {
        {5, "a", true, "a", 5},      {2, "b", true, "b", 2}, // the higher priority takes over
        {5, "c", true, "b", 2},                              // replaces "a" at level 5
        {2, "b", false, "c", 5},                             // the level-5 page becomes current
        {5, "c", false, "", 7},                              // nothing shown
        {0, "nothing", true, "", 7},                         // a page no menu has claims no level
        {7, "a", true, "", 7},                               // past the last level: ignored
        {9, "a", true, "", 7},       {6, "d", true, "d", 6}, {0, "e", true, "e", 0},
    };
    for (const Step& s : steps) {
        menus.showMenuPage(s.level, StringID(s.page), s.show, nullptr, 0);
        // An empty string has a terminating zero as its first character, which selects Invalid
        // without building an identifier from "".
        const StringID expected = *s.current ? StringID(s.current) : StringID::Invalid;
        EXPECT_EQ(menus.getCurrentMenuID(), expected) << s.page << " at " << s.level;
        EXPECT_EQ(menus.isMenuShown(), expected.isValid()) << s.page << " at " << s.level;
        EXPECT_EQ(menus.getHighestShownPriority(), s.highest) << s.page << " at " << s.level;
    }
    // After the last row two pages are shown at once, "d" at 6 and "e" at 0. Only "e" is current,
    // yet "d" keeps its level.
    EXPECT_EQ(menus.getPageAt(5), StringID::Invalid);
    EXPECT_EQ(menus.getPageAt(6), StringID("d"));
    EXPECT_TRUE(menus.isEnable(StringID("e")));
    EXPECT_FALSE(menus.isEnable(StringID("c"))) << "the enabled flag follows the page";
    EXPECT_FALSE(menus.isEnable(StringID("nothing")));

    // Hiding a level past the last changes nothing.
    menus.hideMenu(7);
    // The largest unsigned value makes sure that the range check covers the whole type and not
    // just the first level past the end.
    menus.hideMenu(0xFFFFFFFFu);
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("e"));
}

// Selection moves on small layouts. Positions are (x, y); "up" is -y.
TEST_F(UIMenuFixture, NavigationOnSmallLayouts) {
    struct Item {
        const char* name;
        f32 x, y;
        bool active;
    };
    // An item counts as ahead when its direction lies within 72 degrees of the move. From (0, 0)
    // going right, (100, 100) is at 45 degrees and is taken, while (30, 100) is at about 73.3
    // degrees and is not. If nothing is ahead, the farthest item behind is chosen: from x = 200
    // going right, x = 0 wins over x = 100. In the tie rows (100, -50) and (100, 50) have equal
    // distance and angle, so the order of the layout decides.
    struct Case {
        const char* what;
        std::vector<Item> layout;
        const char* from;
        u32 direction;
        const char* to;
    } cases[] = {
        {"in line, ahead",
         {{"l", 0, 0, true}, {"m", 100, 0, true}, {"r", 200, 0, true}},
         "m",
         UIMenuManager::Direction_Right,
         "r"},
        {"in line, nearest ahead",
         {{"l", 0, 0, true}, {"m", 100, 0, true}, {"r", 200, 0, true}},
         "l",
         UIMenuManager::Direction_Right,
         "m"},
        {"in line, wraps to the farthest behind",
         {{"l", 0, 0, true}, {"m", 100, 0, true}, {"r", 200, 0, true}},
         "r",
         UIMenuManager::Direction_Right,
         "l"},
        {"in line, wraps the other way",
         {{"l", 0, 0, true}, {"m", 100, 0, true}, {"r", 200, 0, true}},
         "l",
         UIMenuManager::Direction_Left,
         "r"},
        {"grid, down",
         {{"tl", 0, 0, true}, {"tr", 100, 0, true}, {"bl", 0, 100, true}, {"br", 100, 100, true}},
         "tl",
         UIMenuManager::Direction_Down,
         "bl"},
        {"grid, up from the bottom",
         {{"tl", 0, 0, true}, {"tr", 100, 0, true}, {"bl", 0, 100, true}, {"br", 100, 100, true}},
         "br",
         UIMenuManager::Direction_Up,
         "tr"},
        {"diagonal within 72 degrees is ahead",
         {{"tl", 0, 0, true}, {"br", 100, 100, true}},
         "tl",
         UIMenuManager::Direction_Right,
         "br"},
        {"steeper than 72 degrees: neither ahead nor behind",
         {{"tl", 0, 0, true}, {"b", 30, 100, true}},
         "tl",
         UIMenuManager::Direction_Right,
         "tl"},
        {"inactive item skipped",
         {{"l", 0, 0, true}, {"m", 100, 0, false}, {"r", 200, 0, true}},
         "l",
         UIMenuManager::Direction_Right,
         "r"},
        {"only inactive items: stays",
         {{"l", 0, 0, true}, {"m", 100, 0, false}},
         "l",
         UIMenuManager::Direction_Right,
         "l"},
        {"tie keeps the earlier item",
         {{"c", 0, 0, true}, {"up", 100, -50, true}, {"down", 100, 50, true}},
         "c",
         UIMenuManager::Direction_Right,
         "up"},
        {"tie, the other order",
         {{"c", 0, 0, true}, {"down", 100, 50, true}, {"up", 100, -50, true}},
         "c",
         UIMenuManager::Direction_Right,
         "down"},
        {"unknown code: no move", {{"l", 0, 0, true}, {"r", 100, 0, true}}, "l", 3, "l"},
    };
    u32 index = 0;
    for (const Case& c : cases) {
        // A page of its own for each case; its items leave it at the end.
        String8 name;
        // The counter gives nav0, nav1 and so on, so no two cases share an identifier and a lookup
        // cannot return the page of an earlier case.
        name.setTextFormat("nav%u", index++);
        const StringID id(name);
        menus.addMenu(name);
        UIMenu* page = menus.getMenu(id);
        // Declared inside the loop so that the items are destroyed with each pass. The page itself
        // stays registered, and it stays shown until the next case takes its level.
        std::deque<PlacedItem> placed;
        for (const Item& i : c.layout) {
            placed.emplace_back(i.name, i.x, i.y, id);
            // The flag is set before the item joins the page, so an inactive item is already
            // inactive when the page first sees it.
            placed.back().item->setItemActive(i.active);
            page->addUIComponent(placed.back().item);
        }
        page->setUIComponentSelected(page->getUIComponentByFriendly(String8(c.from)));
        // The move acts on the current page, so the page has to be shown first. Reusing level 1
        // replaces the page of the previous case, which would otherwise compete to be current.
        menus.showMenuPage(1, id, true, nullptr, 0);
        menus.selectMenuItemWithDPad(c.direction);
        EXPECT_EQ(RecordingListener::name(page->getUIComponentSelected()), c.to) << c.what;
        // Comparing names alone would miss a move that marks the new item and forgets to unmark
        // the old one. The flags are counted over the whole page, also in the cases where the
        // selection must stay.
        u32 selectedCount = 0;
        for (UIComponent* item : page->getUIComponentsList())
            selectedCount += item->isSelected() ? 1u : 0u;
        EXPECT_EQ(selectedCount, 1u) << c.what;
    }
}

TEST_F(UIMenuFixture, PadMovesSendTheActionAndTheSelectionChange) {
    place("a", "left", 0, 0);
    place("a", "right", 100, 0);
    menus.showMenuPage(3, StringID("a"), true, nullptr, 0);
    menu("a")->reinitMenuSelection();
    EXPECT_EQ(selectedName("a"), "left");
    // Showing the page has already sent a sound, so the list is emptied to leave only what the
    // next press causes.
    sounds.m_calls.clear();

    press(UIMenuManager::Input_PadRight);
    EXPECT_EQ(selectedName("a"), "right");
    // The item that lost the selection must be flagged as changed too, not just the one that
    // gained it.
    EXPECT_TRUE(items[0].item->isChanged());
    // The order is part of the check: first the button's action, then the selection change.
    ASSERT_EQ(sounds.m_calls.size(), 2u);
    EXPECT_EQ(sounds.m_calls[0].menu, StringID("a"));
    EXPECT_EQ(sounds.m_calls[0].action, StringID(UIMenuManager::Input_PadRight));
    EXPECT_EQ(sounds.m_calls[0].item, StringID("left"));
    EXPECT_EQ(sounds.m_calls[1].action, StringID(UIMenuManager::Sound_SelectionChanged));
    EXPECT_EQ(sounds.m_calls[1].item, StringID("left")) << "the item before the move";

    // A move that changes nothing sends only the action.
    sounds.m_calls.clear();
    // The selection is at (100, 0) and the other item at (0, 0), which is 90 degrees off "up". It
    // is neither ahead nor behind, so there is nothing to move to.
    press(UIMenuManager::Input_PadUp);
    ASSERT_EQ(sounds.m_calls.size(), 1u);
    EXPECT_EQ(sounds.m_calls[0].action, StringID(UIMenuManager::Input_PadUp));
}

TEST_F(UIMenuFixture, PageSoundsAndTheSoundPlayerRegistration) {
    menus.showMenuPage(2, StringID("a"), true, nullptr, 0);
    // The last argument picks the sound: 0 gives the plain page sound and 1 the variant. "a" at
    // level 2 is still the current page here, so the sound has to carry the identifier of the page
    // being shown, "b", and not the current one.
    menus.showMenuPage(3, StringID("b"), true, nullptr, 1);
    menus.showMenuPage(2, StringID("a"), false, nullptr, 0);
    ASSERT_EQ(sounds.m_calls.size(), 3u);
    EXPECT_EQ(sounds.m_calls[0].action, StringID(UIMenuManager::Sound_PageShown));
    EXPECT_EQ(sounds.m_calls[1].action, StringID(UIMenuManager::Sound_PageShownVariant));
    EXPECT_EQ(sounds.m_calls[1].menu, StringID("b"));
    EXPECT_EQ(sounds.m_calls[2].action, StringID(UIMenuManager::Sound_PageHidden));
    EXPECT_EQ(sounds.m_calls[2].item, StringID::Invalid);
    menus.stopMenuSound();
    EXPECT_EQ(sounds.m_stops, 1);

    // Unregistering clears the player whatever the argument.
    menus.unregisterUIMenuSoundPlayer(nullptr);
    // This would send a sound if a player were still registered, so an unchanged count of three
    // proves that the slot is empty.
    menus.showMenuPage(2, StringID("a"), true, nullptr, 0);
    menus.stopMenuSound();
    EXPECT_EQ(sounds.m_calls.size(), 3u);
    EXPECT_EQ(sounds.m_stops, 1);

    // The component registers itself when its actor is loaded and leaves
    // when its actor clears its components.
    {
        Actor actor;
        RecordingSoundPlayer* player = RecordingSoundPlayer::CreateNewObjectStatic();
        actor.addComponent(player);
        player->onActorLoaded(Pickable::HotReloadType(0));
        // The unregister call above emptied the slot, so a match can only come from this
        // component's own registration.
        EXPECT_EQ(menus.getSoundPlayer(), player);
    }
    EXPECT_EQ(menus.getSoundPlayer(), nullptr);
}

// A held stick: no move until the first delay after a pad move, then one
// move every interval, over fixed-step updates.
TEST_F(UIMenuFixture, StickRepeatOverFixedStepUpdates) {
    // With two items in line, each permitted move to the left changes the selection: from "right"
    // to "left", then by wrapping from "left" back to "right". Watching the name is therefore
    // enough to count the moves.
    place("a", "left", 0, 0);
    place("a", "right", 100, 0);
    menus.showMenuPage(3, StringID("a"), true, nullptr, 0);
    menu("a")->reinitMenuSelection();
    // The pad move starts the long first delay, and it leaves "right" selected as the starting
    // point for the loop.
    press(UIMenuManager::Input_PadRight);
    ASSERT_EQ(selectedName("a"), "right");

    std::vector<int> moves;
    std::string last = selectedName("a");
    for (int frame = 1; frame <= 90; ++frame) {
        // The update comes before the press, so the waiting time has already grown by one step
        // when the stick is read. Frame n thus sees n steps of 1/60 s.
        menus.update();
        press(UIMenuManager::Input_StickLeft);
        if (selectedName("a") != last) {
            moves.push_back(frame);
            last = selectedName("a");
        }
    }
    // 90 frames are 1.5 s. A first move at 19 and then one every 13 frames gives 19, 32, 45, 58,
    // 71 and 84, six moves, so at least five leaves some room. The check also protects the read of
    // moves[0].
    ASSERT_GE(moves.size(), 5u);
    // The first move waits for more than 0.3 s (18 steps), the next ones
    // for more than 0.2 s (12 steps).
    EXPECT_TRUE(moves[0] == 19 || moves[0] == 18) << moves[0];
    // Two values are accepted because 12 steps of 1/60 s add up to 0.2 s exactly on paper, and
    // rounding in the floating-point sum decides whether the comparison passes on that step or on
    // the next. The same goes for 18 steps and 0.3 s above.
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_TRUE(moves[i] - moves[i - 1] == 13 || moves[i] - moves[i - 1] == 12) << i;

    // A confirm restarts the long wait, like a pad move.
    menus.update();
    press(UIMenuManager::Input_Confirm);
    const std::string afterConfirm = selectedName("a");
    // 15 steps are 0.25 s, longer than the short interval of 0.2 s and shorter than the first
    // delay of 0.3 s. If the confirm left the short interval in force, one move would fit in here
    // and change the name. Two would not fit, so a wrap cannot hide it.
    for (int frame = 1; frame <= 15; ++frame) {
        menus.update();
        press(UIMenuManager::Input_StickRight);
    }
    EXPECT_EQ(selectedName("a"), afterConfirm) << "no move within 0.25 s of a confirm";
}

TEST_F(UIMenuFixture, ConfirmAppliesTheItemAndBackWalksTheHistory) {
    RecordingListener listener;
    PlacedItem& play = place("a", "play", 0, 0);
    play.item->setTargetMenu(StringID("b"));
    place("b", "volume", 0, 0);
    menus.showMenuPage(3, StringID("a"), true, &listener, 0);
    menu("a")->reinitMenuSelection();

    // One confirm runs the whole chain: the listener hears the press and then the item's action,
    // "a" goes onto the history, and "b" takes over level 3 together with the listener.
    press(UIMenuManager::Input_Confirm);
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("b"));
    EXPECT_EQ(menus.getPageAt(3), StringID("b"));
    ASSERT_EQ(menus.getHistory().size(), 1u);
    EXPECT_EQ(menus.getHistory()[0], StringID("a"));
    EXPECT_EQ(menus.getListener(StringID("b")), &listener) << "the target page keeps the listener";
    // Nothing in the test selects "volume"; arriving through an item's target has to give the new
    // page its selection.
    EXPECT_EQ(selectedName("b"), "volume");
    EXPECT_EQ(listener.m_calls, (std::vector<std::string>{"pressed play", "action play"}));
    // The listener serves both pages by now, but the press that opened "b" must not be offered a
    // second time to "b".
    ASSERT_EQ(listener.m_pageInputs.size(), 1u);
    EXPECT_EQ(listener.m_pageInputs[0], StringID(UIMenuManager::Input_Confirm));

    listener.m_calls.clear();
    sounds.m_calls.clear();
    press(UIMenuManager::Input_Back);
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("a"));
    EXPECT_EQ(menus.getPageAt(3), StringID("a"));
    EXPECT_TRUE(menus.getHistory().empty());
    EXPECT_EQ(listener.m_calls, (std::vector<std::string>{"previous"}));
    // Going back sends several sounds, so the list is searched for the one that matters and its
    // position is not checked.
    bool variantSound = false;
    for (const SoundCall& call : sounds.m_calls)
        variantSound |= call.menu == StringID("a") && call.action == StringID(UIMenuManager::Sound_PageShownVariant);
    EXPECT_TRUE(variantSound) << "the previous page comes back with sound variant 1";

    // No history outside a pause: nothing changes, no request.
    press(UIMenuManager::Input_Back);
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("a"));
    EXPECT_EQ(services.system.m_requests, 0);
    // No history during a pause: the system adapter's request is raised.
    services.game.m_paused = true;
    // During a pause with an owner only the owner's pad is heard, and press() uses pad 0, so pad 0
    // has to be the owner for the press to arrive.
    services.game.m_owner = 0;
    press(UIMenuManager::Input_Back);
    EXPECT_EQ(services.system.m_requests, 1);
    // The manager only raises the request; it does not hide the page itself.
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("a"));
}

TEST_F(UIMenuFixture, StartIsNotConfirmOnOtherPages) {
    RecordingListener listener;
    place("a", "item", 0, 0);
    menus.showMenuPage(1, StringID("a"), true, &listener, 0);
    menu("a")->reinitMenuSelection();
    sounds.m_calls.clear();
    press(UIMenuManager::Input_Start);
    EXPECT_TRUE(listener.m_calls.empty()) << "start confirms only on the start page";
    EXPECT_TRUE(listener.m_pageInputs.empty());
    // 0 is the number of the pad that pressed start. The value for no player is
    // UIGameServices::NoPlayer, so zero must not be read as "none".
    EXPECT_EQ(services.game.m_main, 0u) << "but it claims the main player";
    ASSERT_EQ(sounds.m_calls.size(), 1u);
    EXPECT_EQ(sounds.m_calls[0].action, StringID(UIMenuManager::Input_Start));
}

TEST_F(UIMenuFixture, ExtraButtonsHideAndAMissingTarget) {
    RecordingListener listener;
    PlacedItem& lost = place("a", "lost", 0, 0);
    lost.item->setTargetMenu(StringID("nowhere"));
    menus.showMenuPage(3, StringID("a"), true, nullptr, 0);
    menu("a")->reinitMenuSelection();

    // Without a listener an extra button does nothing and sounds as
    // unhandled; the second extra button keeps its own sound.
    press(UIMenuManager::Input_Extra1);
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(sounds.m_calls.empty());
    EXPECT_EQ(sounds.m_calls.back().action, StringID(UIMenuManager::Sound_ExtraUnhandled));
    press(UIMenuManager::Input_Extra2);
    EXPECT_EQ(sounds.m_calls.back().action, StringID(UIMenuManager::Input_Extra2));

    // With a listener that handles it, the button's own sound.
    menus.showMenuPage(3, StringID("a"), true, &listener, 0);
    listener.m_otherHandled = true;
    press(UIMenuManager::Input_Extra1);
    EXPECT_EQ(sounds.m_calls.back().action, StringID(UIMenuManager::Input_Extra1));
    EXPECT_EQ(listener.m_calls.back(), "other lost");

    // An item whose target no menu has is applied without a page change.
    listener.m_calls.clear();
    // The history must stay empty too, so a page may be recorded there only once its target has
    // been found. Otherwise a later back would return to the page that is already shown.
    press(UIMenuManager::Input_Confirm);
    EXPECT_EQ(menus.getCurrentMenuID(), StringID("a"));
    EXPECT_TRUE(menus.getHistory().empty());
    EXPECT_EQ(listener.m_calls.back(), "action lost");
    // ...and the page still hears its input.
    listener.m_calls.clear();
    press(UIMenuManager::Input_Confirm);
    EXPECT_EQ(listener.m_calls.size(), 2u);

    // A listener that answers "HideMenu" hides the top page.
    listener.m_answer = UIMenuManager::hideMenuAction();
    // The listener's answer replaces the default for the button, so back hides the page here
    // instead of walking the history.
    press(UIMenuManager::Input_Back);
    EXPECT_FALSE(menus.isMenuShown());
    EXPECT_EQ(menus.getPageAt(3), StringID::Invalid);
}

TEST_F(UIMenuFixture, ItemPressAndReleaseReachTheSelectedItem) {
    // Counts the two hooks that the manager should call on the selected item.
    struct CountingItem : UIComponent {
        void onPressed() override { ++pressed; }
        void onReleased() override { ++released; }
        int pressed = 0;
        int released = 0;
    };
    Actor actor;
    CountingItem& item = *new CountingItem();
    actor.addComponent(&item);
    // The item carries the selected flag before it joins; the test neither re-initialises the
    // selection nor sets it through the menu.
    item.setSelected(1);
    menu("a")->addUIComponent(&item);
    menus.showMenuPage(1, StringID("a"), true, nullptr, 0);
    press(UIMenuManager::Input_ItemPress);
    // A second press without a release in between must reach the item as well: presses and
    // releases are passed on as they come, not paired.
    press(UIMenuManager::Input_ItemPress);
    press(UIMenuManager::Input_ItemRelease);
    EXPECT_EQ(item.pressed, 2);
    EXPECT_EQ(item.released, 1);
}

// Which pads the current page hears, over the game's players, screens,
// pause and the page's restrictions.
TEST_F(UIMenuFixture, OwnerAndMainPlayerFilters) {
    const u32 none = UIGameServices::NoPlayer;
    // main and owner are the values before the press, mainAfter and ownerAfter those expected
    // after it. With no main player, back is heard from pad 1 and claims nothing, while confirm is
    // taken only from pad 0, which then becomes the main player. A page kept for pad 2 hears pad 2
    // even when player 0 is the main one, and leaves that player in place.
    struct Case {
        const char* what;
        u32 pad;
        u32 action;
        u32 main, owner;
        bool paused, playable, activePlayer, blocked;
        u32 allowedPad;
        bool heard;
        u32 mainAfter, ownerAfter;
    } cases[] = {
        {"anyone outside play", 1, UIMenuManager::Input_Back, none, none, false, false, false, false, UIMenu::AnyPad,
         true, none, none},
        {"not the main player outside play", 1, UIMenuManager::Input_Back, 0, none, false, false, false, false,
         UIMenu::AnyPad, false, 0, none},
        {"the main player outside play", 0, UIMenuManager::Input_Back, 0, none, false, false, false, false,
         UIMenu::AnyPad, true, 0, none},
        {"on a playable screen only the owner", 0, UIMenuManager::Input_Back, 0, none, false, true, true, false,
         UIMenu::AnyPad, false, 0, none},
        {"the owner on a playable screen", 2, UIMenuManager::Input_Back, 0, 2, false, true, false, false,
         UIMenu::AnyPad, true, 0, 2},
        {"pause: an active player becomes the owner", 1, UIMenuManager::Input_Back, 1, none, true, false, true, false,
         UIMenu::AnyPad, true, 1, 1},
        {"pause: a pad without player", 3, UIMenuManager::Input_Back, none, none, true, false, false, false,
         UIMenu::AnyPad, false, none, none},
        {"pause with an owner: another pad", 1, UIMenuManager::Input_Back, none, 0, true, true, true, false,
         UIMenu::AnyPad, false, none, 0},
        {"confirm without main player: not pad 1", 1, UIMenuManager::Input_Confirm, none, none, false, false, false,
         false, UIMenu::AnyPad, false, none, none},
        {"confirm without main player: pad 0 becomes it", 0, UIMenuManager::Input_Confirm, none, none, false, false,
         false, false, UIMenu::AnyPad, true, 0, none},
        {"start without main player: pad 0 becomes it", 0, UIMenuManager::Input_Start, none, none, false, false, false,
         false, UIMenu::AnyPad, true, 0, none},
        {"page kept for pad 2: pad 2 skips the filters", 2, UIMenuManager::Input_Confirm, 0, none, false, true, false,
         false, 2, true, 0, none},
        {"page kept for pad 2: pad 1", 1, UIMenuManager::Input_Back, none, none, false, false, false, false, 2, false,
         none, none},
        {"input blocked", 0, UIMenuManager::Input_Back, none, none, false, false, false, true, UIMenu::AnyPad, false,
         none, none},
    };
    // The fixture is shared by all rows, so each pass sets every input of the filters again,
    // including those the row does not care about.
    for (const Case& c : cases) {
        services.game.m_main = c.main;
        services.game.m_owner = c.owner;
        services.game.m_paused = c.paused;
        services.game.m_playable = c.playable;
        for (bool& active : services.game.m_activePlayers)
            active = c.activePlayer;
        services.system.m_blocked = c.blocked;
        // AnyPad also lifts the restriction to pad 2 that an earlier row may have left on the
        // page.
        menus.setAllowedPadIndexOnly(StringID("e"), c.allowedPad);
        menus.showMenuPage(0, StringID("e"), true, nullptr, 0);
        // Has to come after showMenuPage, whose own sound would otherwise count as a press that
        // was heard.
        sounds.m_calls.clear();
        press(c.action, c.pad);
        // The page has no items and no listener, so the button's sound is the sign that a press
        // passed the filters.
        EXPECT_EQ(!sounds.m_calls.empty(), c.heard) << c.what;
        EXPECT_EQ(services.game.m_main, c.mainAfter) << c.what;
        EXPECT_EQ(services.game.m_owner, c.ownerAfter) << c.what;
    }
}

TEST_F(UIMenuFixture, DisabledPagesAndPadTypes) {
    TypedPads pads;
    pads.setType(0, InputAdapter::PadType_WiiSideway);
    pads.setType(1, InputAdapter::PadType_WiiClassic);
    menus.showMenuPage(0, StringID("a"), true, nullptr, 0);
    menus.setAllowedPadTypeOnly(StringID("a"), InputAdapter::PadType_WiiClassic);
    struct Case {
        u32 pad;
        bool heard;
    } cases[] = {{0, false}, {1, true}, {5, false}};
    // Pad 5 was given no type and counts as type 0, so it fails the restriction to one type just
    // as pad 0 does with its different type.
    for (const Case& c : cases) {
        sounds.m_calls.clear();
        press(UIMenuManager::Input_Back, c.pad);
        EXPECT_EQ(!sounds.m_calls.empty(), c.heard) << c.pad;
    }
    EXPECT_TRUE(menu("a")->isPadAllowed(1));
    EXPECT_FALSE(menu("a")->isPadAllowed(7)) << "pads past 3 are of type 0";
    // Zero restricts the page to pads of type 0: pad 7 passes and pad 0, which has another type,
    // does not. Lifting the restriction takes AnyPad, not zero.
    menus.setAllowedPadTypeOnly(StringID("a"), 0);
    EXPECT_TRUE(menu("a")->isPadAllowed(7)) << "type 0 is a real type";
    EXPECT_FALSE(menu("a")->isPadAllowed(0));
    menus.setAllowedPadTypeOnly(StringID("a"), UIMenu::AnyPad);
    EXPECT_TRUE(menu("a")->isPadAllowed(7)) << "no type set: any pad";
    EXPECT_TRUE(menu("a")->isPadAllowed(0));

    // The page keeps its level while disabled, so enabling it again below is enough to make it
    // hear input without another showMenuPage. Pad 1 was heard earlier, so the silence comes from
    // the disabling.
    menus.disableMenu(StringID("a"));
    sounds.m_calls.clear();
    press(UIMenuManager::Input_Back, 1);
    EXPECT_TRUE(sounds.m_calls.empty()) << "a disabled page hears nothing";
    menus.enableMenu(StringID("a"));
    press(UIMenuManager::Input_Back, 1);
    EXPECT_FALSE(sounds.m_calls.empty());
}

TEST_F(UIMenuFixture, HistoryEdgesAndHideMenu) {
    RecordingListener listener;
    place("a", "go", 0, 0).item->setTargetMenu(StringID("b"));
    place("b", "first", 0, 0);
    place("b", "second", 0, 50);
    menus.showMenuPage(2, StringID("a"), true, &listener, 0);
    menu("a")->reinitMenuSelection();
    press(UIMenuManager::Input_Confirm);
    ASSERT_EQ(menus.getCurrentMenuID(), StringID("b"));

    // The page goes away without hideMenu: nothing is shown, and going back
    // has no level to go back at, so the history stays.
    menus.showMenuPage(2, StringID("b"), false, nullptr, 0);
    ASSERT_FALSE(menus.isMenuShown());
    listener.m_calls.clear();
    menus.showPreviousMenu();
    EXPECT_FALSE(menus.isMenuShown());
    EXPECT_EQ(menus.getHistory().size(), 1u);
    // The listener is told about a return to the previous page only when one takes place.
    EXPECT_TRUE(listener.m_calls.empty());

    // hideMenu resets the hidden page's and the history's selections and
    // empties the history.
    menus.showMenuPage(2, StringID("b"), true, &listener, 0);
    select("b", "second");
    // Both selections are moved away from their starting items, "b" to its second item and "a" to
    // none, so that a reset can be seen. "a" is not shown at this point and is reached only
    // through the history.
    menu("a")->setUIComponentSelected(nullptr);
    menus.hideMenu(2);
    EXPECT_TRUE(menus.getHistory().empty());
    EXPECT_EQ(selectedName("b"), "first");
    EXPECT_EQ(selectedName("a"), "go");
}

TEST_F(UIMenuFixture, UpdateRegistersOnceAndCountsShownFrames) {
    services.game.m_acceptsListeners = false;
    menus.update();
    EXPECT_FALSE(menus.isRegisteredAsListener()) << "tried again once the game can take it";
    services.game.m_acceptsListeners = true;
    menus.update();
    EXPECT_TRUE(menus.isRegisteredAsListener());
    // The third update follows a successful registration, so a single entry in the list proves
    // that it is not repeated.
    menus.update();
    ASSERT_EQ(services.game.m_menuListeners.size(), 1u);
    // The list holds pointers to the listener base, whose address inside the manager can differ
    // from the manager's own; the cast compares like with like.
    EXPECT_EQ(services.game.m_menuListeners[0], static_cast<IInputListener*>(&menus));

    // Three updates have passed without a page, so frames count only while one is shown. The first
    // update after showing gives the first frame, the second makes it stable, and the update after
    // hiding clears both.
    EXPECT_FALSE(menus.isShownFirstFrame());
    menus.showMenuPage(1, StringID("a"), true, nullptr, 0);
    menus.update();
    EXPECT_TRUE(menus.isShownFirstFrame());
    EXPECT_FALSE(menus.isShownStable());
    menus.update();
    EXPECT_TRUE(menus.isShownStable());
    menus.showMenuPage(1, StringID("a"), false, nullptr, 0);
    menus.update();
    EXPECT_FALSE(menus.isShownFirstFrame());
    EXPECT_FALSE(menus.isShownStable());
}

TEST_F(UIMenuFixture, ItemsJoinAndLeaveTheirMenus) {
    // An item joins the first menu of its menu identifier when its actor is
    // loaded; the menu's selection is re-initialised.
    PlacedItem& one = items.emplace_back("one", 0, 0, StringID("c"));
    one.item->onActorLoaded(Pickable::HotReloadType(0));
    ASSERT_EQ(menu("c")->getItemCount(), 1u);
    EXPECT_EQ(selectedName("c"), "one");
    EXPECT_EQ(UIMenuManager::getUIComponent(one.actor.getRef()), one.item);
    EXPECT_EQ(menus.getUIComponentFromID(StringID("c"), StringID("one")), one.item);
    EXPECT_EQ(menus.getUIComponentFromFriendly(StringID("c"), String8("one")), one.item);
    EXPECT_EQ(menus.getUIComponentFromFriendly(StringID("c"), String8("ONE")), nullptr) << "case-sensitive";
    EXPECT_EQ(menus.getUIComponentFromFriendly(StringID("zz"), String8("one")), nullptr);

    // Texts and active flags by friendly name.
    EXPECT_TRUE(menus.changeMenuItemFriendly(StringID("c"), String8("one"), String8("Play")));
    EXPECT_STREQ(one.item->getText().cStr(), "Play");
    EXPECT_FALSE(menus.changeMenuItemFriendly(StringID("c"), String8("two"), String8("x")));

    // A selected item that is switched off passes the selection down.
    PlacedItem& below = items.emplace_back("below", 0, 100, StringID("c"));
    menu("c")->addUIComponent(below.item);
    EXPECT_TRUE(menus.changeMenuItemActiveFlag(StringID("c"), String8("one"), false));
    EXPECT_FALSE(one.item->isItemActive());
    EXPECT_EQ(selectedName("c"), "below");
    EXPECT_FALSE(menus.changeMenuItemActiveFlag(StringID("c"), String8("missing"), false));

    // A stale handle and an actor without a UI component give nothing.
    Actor bare;
    EXPECT_EQ(UIMenuManager::getUIComponent(bare.getRef()), nullptr);
    menus.addUIComponentToMenu(bare.getRef());
    menus.addUIComponentToMenu(ObjectRef(0x12345678u));
    // The count covers both calls above: neither the actor without a UI component nor the handle
    // that refers to no object added an item.
    EXPECT_EQ(menu("c")->getItemCount(), 2u);

    // Removal by the item's menu, and by the item's own destruction.
    menus.removeUIComponentOfTheMenu(one.item);
    // Null is accepted and removes nothing, so the count drops by one and not by two.
    menus.removeUIComponentOfTheMenu(nullptr);
    EXPECT_EQ(menu("c")->getItemCount(), 1u);
    // "one" stays alive in the deque but has already left the menu, so destroying "below" empties
    // it. The reference to "below" must not be used after this.
    items.pop_back(); // "below" and its actor go
    EXPECT_EQ(menu("c")->getItemCount(), 0u);
}

// A menu's world is made with its update and draw off (the game manager's
// menu loading): showing the page runs and draws it, hiding stops both.
TEST_F(UIMenuFixture, AShownPageRunsAndDrawsItsWorld) {
    // The scene manager has to exist before the world is made and is destroyed after the inner
    // block, so it outlives the world.
    ASSERT_NE(SceneManager::create(), nullptr);
    {
        World page;
        // Both flags start at 0, so finding them at 1 after the page is shown can only come from
        // showing it.
        page.setUpdateFlag(0);
        page.setDrawFlag(0);
        menu("b")->setWorld(page.getRef());
        menus.showMenuPage(1, StringID("b"), true, nullptr, 0);
        EXPECT_EQ(page.isActive(), 1);
        EXPECT_EQ(page.getUpdateFlag(), 1) << "a shown page runs";
        EXPECT_EQ(page.getDrawFlag(), 1) << "a shown page is drawn";
        menus.showMenuPage(1, StringID("b"), false, nullptr, 0);
        EXPECT_EQ(page.isActive(), 0);
        EXPECT_EQ(page.getUpdateFlag(), 0);
        EXPECT_EQ(page.getDrawFlag(), 0);
        // Clears the menu's handle before the world goes out of scope, so that the menu is not
        // left referring to a destroyed world.
        menu("b")->setWorld(ObjectRef());
    }
    SceneManager::destroy();
}

} // namespace
