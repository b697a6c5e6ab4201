// The system-message manager: queue, priorities, pages, listeners, the pad
// task, the game pause and the file-result callback, with a small catalogue
// of its own and a recording game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/File.h"
#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/ui/TRCGameServices.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {
namespace trc_manager_test {

// The fake game, the close callbacks and the listeners all append to this one list, so a single
// comparison checks the order of calls across them. It is static and outlives a test, which is why
// SetUp clears it.
std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
}

// Stands in for the game: the answers are plain fields that a test sets, and the commands are
// logged. Entering and leaving the pause also change the paused field, so the manager sees the
// effect of its own call the next time it asks.
struct RecordingGame : TRCGameServices {
    bool isGameManagerReady() const override { return ready; }
    bool canPause() const override { return pausable; }
    bool isInPause() const override { return paused; }
    void enterPause(int) override {
        paused = true;
        log().push_back("enterPause");
    }
    void leavePause(int) override {
        paused = false;
        log().push_back("leavePause");
    }
    bool canDisplayTRCMessages() const override { return canDisplay; }
    bool isPlayableScreen() const override { return playable; }
    bool isLoadingScreenUp() const override { return loading; }
    u32 getNumActiveAndPersistent() const override { return u32(pads.size()); }
    // The pads and marked lists run in parallel and must have the same length. The index is used
    // unchecked, so it has to stay below getNumActiveAndPersistent.
    bool getActivePlayerPad(u32 index, u32& pad, bool& disconnected) const override {
        pad = pads[index];
        disconnected = marked[index];
        return true;
    }
    // Marking the pad here makes getActivePlayerPad report it as disconnected from then on, which
    // keeps the pad task from posting a second message for the same player.
    void onPlayerDisconnected(u32 pad) override {
        log().push_back("disconnected " + std::to_string(pad));
        for (size_t i = 0; i < pads.size(); ++i)
            if (pads[i] == pad)
                marked[i] = true;
    }
    void onPlayerReconnected(u32 pad) override { log().push_back("reconnected " + std::to_string(pad)); }
    void pauseMap(int pause) override { log().push_back("pauseMap " + std::to_string(pause)); }
    void pauseSounds(int pause) override { log().push_back("pauseSounds " + std::to_string(pause)); }
    void setDefaultBusMix() override { log().push_back("setDefaultBusMix"); }
    void stopDefaultBusMix() override { log().push_back("stopDefaultBusMix"); }
    void setPauseBusMix() override { log().push_back("setPauseBusMix"); }
    void stopPauseBusMix() override { log().push_back("stopPauseBusMix"); }
    void playBusMix(const StringID& mix, int) override {
        log().push_back(mix == StringID("nosound") ? "play nosound" : "play other");
    }
    void stopBusMix(const StringID& mix, int) override {
        log().push_back(mix == StringID("nosound") ? "stop nosound" : "stop other");
    }

    bool ready = true, pausable = true, paused = false, canDisplay = true, playable = true, loading = false;
    std::vector<u32> pads;
    std::vector<bool> marked;
};

// Writes the connection state straight into the adapter, so a test can unplug or plug in a pad
// between two frames.
struct TestInput : InputAdapter {
    void setConnected(u32 pad, bool on) { m_padConnected[pad] = on ? 1 : 0; }
};

// Contexts of this catalogue: 613 two buttons, 620 one button, 700 a
// per-pad priority-2 page, 502 waits for its pad, 800 a page no menu has.
class CatalogueManager : public TRCManagerAdapter {
public:
    // Turns a context into a message and pushes it. Returning false means the context is unknown,
    // and then nothing is pushed. The page name given to each constructor must match a menu added
    // in SetUp for the page to appear, except for 800, which has none on purpose.
    bool _buildAndAddMessage(ErrorContext context) override {
        TRCMessage_Base* built = nullptr;
        if (context == 613) {
            auto* m = new TRCMessage_TwoButton(String8("two"), context);
            m->m_leftText = "yes";
            m->m_rightText = "no";
            built = m;
        } else if (context == 620) {
            auto* m = new TRCMessage_OneButton(String8("one"), context);
            m->m_buttonText = "ok";
            built = m;
        } else if (context == 700) {
            auto* m = new TRCMessage_OneButton(String8("pad"), context);
            m->m_perPad = 1;
            m->m_priority = 2;
            // The pad number has to be read while the message is being built, because addMessage
            // sets m_messageParam back to NoParam before it returns.
            m->m_playerIndex = m_messageParam;
            built = m;
        } else if (context == 502) {
            // Built with context 0 and not 502, so tests that look at m_errorContext or
            // m_lastClosedContext for this message expect 0.
            auto* m = new TRCMessage_OneButtonWithCB(String8("one_cb"), 0);
            m->m_callback = new TRCMessage_Callback_WaitforPadState(m_messageParam, 0);
            m->m_priority = 2;
            m->m_showWhilePaused = 1;
            built = m;
        } else if (context == 800) {
            built = new TRCMessage_OneButton(String8("nowhere"), context);
        }
        if (!built)
            return false;
        // Links the message to the task that asked for it; the pad task test checks this link and
        // sees its task released when the message is killed.
        built->m_ownerTask = m_postingTask;
        pushMessage(built);
        return true;
    }
};

// Provides a manager with three fillable button pages and a recording game. The manager is
// declared last, so it is destroyed first, while the menus, the actors and the id server still
// exist.
class TRCManagerAdapterTest : public ::testing::Test {
protected:
    IdServer ids;
    void SetUp() override {
        log().clear();
        TRCGameServices::install(&game);
        Singletons::m_this.setFrameCount(100);
        for (const char* name : {"two", "one", "pad", "one_cb"})
            menus.addMenu(String8(name));
        menus.getMenu(StringID("two"))->addUIComponent(&left);
        menus.getMenu(StringID("two"))->addUIComponent(&right);
        menus.getMenu(StringID("one"))->addUIComponent(&button);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture goes. The frame count is global too and is put back to 0 for the next
        // test.
        TRCGameServices::install(nullptr);
        Singletons::m_this.setFrameCount(0);
    }
    // The frame number moves on before the update, so each update runs in a new frame. Validation
    // depends on this, as it compares the current frame with the one in which the page appeared.
    void frames(u32 count) {
        for (u32 i = 0; i < count; ++i) {
            Singletons::m_this.advanceFrame();
            manager.update();
        }
    }
    // Plays the part of the menu system by sending the validate action straight to the current
    // message, so there must be one. The 7 is an arbitrary value that the tests expect back
    // unchanged.
    StringID validate() {
        return manager.getCurrentMessage()->onMenuPageAction(currentMenu(), StringID(TRCMessage_Base::ValidateAction),
                                                             StringID(7u));
    }
    UIMenu* currentMenu() { return menus.getMenu(manager.getCurrentMessage()->getPageID()); }

    RecordingGame game;
    TestInput input;
    UIMenuManager menus;
    // The menus list actors: each button on an actor of its own.
    static UIComponent& itemOn(Actor& actor, const char* id) {
        UIComponent* c = new UIComponent(StringID(id));
        actor.addComponent(c);
        return *c;
    }
    Actor leftActor, rightActor, buttonActor;
    // Members are initialised in the order of their declaration, so these references must come
    // after the actors that itemOn fills.
    UIComponent& left = itemOn(leftActor, "template_button_left");
    UIComponent& right = itemOn(rightActor, "template_button_right");
    UIComponent& button = itemOn(buttonActor, "template_button");
    CatalogueManager manager;
};

// The user pointer is read as a C string that labels the log entry, so a registration that can
// fire must pass text and not null.
void recordClose(const StringID& answer, TRCMessage_Base* message, void* user) {
    log().push_back(std::string(static_cast<const char*>(user)) + " " +
                    (answer == StringID::Invalid ? "invalid" : std::to_string(answer.getId())));
}

TEST_F(TRCManagerAdapterTest, RequestsBeforeInitAndUnknownContexts) {
    EXPECT_EQ(manager.addMessage(620), 0);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    manager.addListener(&recordClose, nullptr);
    EXPECT_EQ(manager.getListenerCount(), 0u); // ignored while disabled
    // Before init the manager answers true here, and after init without a pad task it answers
    // false, as the end of this test shows.
    EXPECT_TRUE(manager.isPadTaskEnable());
    manager.init();
    manager.m_messageParam = 3;
    // The two results differ in meaning: an unknown context still counts as handled and gives 1,
    // while a manager that is not initialised or does not allow messages gives 0.
    EXPECT_EQ(manager.addMessage(999), 1); // no message, still handled
    EXPECT_EQ(manager.m_messageParam, TRCManagerAdapter::NoParam);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    manager.setMessagesAllowed(false);
    EXPECT_EQ(manager.addMessage(620), 0);
    EXPECT_FALSE(manager.isPadTaskEnable()); // enabled, no pad task
}

TEST_F(TRCManagerAdapterTest, DuplicatesByContextAndByPad) {
    manager.init();
    EXPECT_EQ(manager.addMessage(620), 1);
    // A refused request uses up the parameter as well, so it has to be set again before each
    // per-pad request below.
    manager.m_messageParam = 9;
    EXPECT_EQ(manager.addMessage(620), 0); // current, same context
    EXPECT_EQ(manager.m_messageParam, TRCManagerAdapter::NoParam);
    EXPECT_EQ(manager.addMessage(613), 1); // queued under the current one
    EXPECT_EQ(manager.addMessage(613), 0); // queued, same context
    EXPECT_EQ(manager.getQueuedCount(), 1u);

    // Per pad: a queued one blocks only its own pad.
    manager.m_messageParam = 1;
    EXPECT_EQ(manager.addMessage(700), 1); // priority 2: current now
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 700);
    manager.m_messageParam = 1;
    EXPECT_EQ(manager.addMessage(700), 1); // the current one does not block
    // The three are 613, the 620 that lost the screen to the first 700, and the second 700 for pad
    // 1.
    ASSERT_EQ(manager.getQueuedCount(), 3u);
    manager.m_messageParam = 1;
    EXPECT_EQ(manager.addMessage(700), 0); // now one for pad 1 is queued
    manager.m_messageParam = 2;
    EXPECT_EQ(manager.addMessage(700), 1);
    manager.m_messageParam = 2;
    // Nothing was ever posted with context 12345. The parameter 2 alone finds the queued per-pad
    // message, so this query also needs m_messageParam set beforehand.
    EXPECT_TRUE(manager.existsMessage(12345)); // any context: pad 2 is queued
}

TEST_F(TRCManagerAdapterTest, AHigherPriorityTakesTheScreenAndGivesItBack) {
    manager.init();
    manager.addMessage(620);
    frames(1);
    EXPECT_EQ(manager.isDisplayingError(), 1);
    EXPECT_EQ(menus.getPageAt(1), StringID("one"));
    EXPECT_STREQ(button.getText().cStr(), "ok");
    EXPECT_TRUE(game.paused);

    manager.m_messageParam = 0;
    // The change of current message happens inside addMessage, without an update: the old page is
    // gone and its pause is released at once, but the new page appears only with the next frame.
    manager.addMessage(700);
    EXPECT_EQ(menus.getPageAt(1), StringID::Invalid); // hidden at once
    EXPECT_FALSE(game.paused);                        // its pause given back with it
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 700);
    // The displaced message is not closed; it goes back to the queue marked as waiting for
    // display, so it can be shown again later.
    EXPECT_EQ(manager.getQueued(0)->m_waitingForDisplay, 1);
    EXPECT_EQ(manager.isDisplayingError(), 0);
    frames(1);
    EXPECT_EQ(menus.getPageAt(0), StringID("pad"));
    EXPECT_EQ(menus.getListener(StringID("pad")), manager.getCurrentMessage());

    // Killing makes the next message current immediately, yet its page returns only on the
    // following update.
    manager.killCurrentMessage(); // the first message is current again
    EXPECT_EQ(menus.getPageAt(0), StringID::Invalid);
    EXPECT_EQ(manager.m_lastClosedContext, 700);
    ASSERT_NE(manager.getCurrentMessage(), nullptr);
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 620);
    frames(1);
    EXPECT_EQ(menus.getPageAt(1), StringID("one"));

    // An equal priority waits its turn.
    manager.addMessage(613);
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 620);
}

TEST_F(TRCManagerAdapterTest, MessagesWaitForTheGameToAllowThem) {
    manager.init();
    manager.addMessage(620);
    // The display suspended (the logo screen, a disc error): nothing of the
    // game is drawn, the page neither, so the message waits.
    struct Case {
        bool loading, canDisplay, paused, suspended;
        bool shown;
    } cases[] = {{true, true, false, false, false},
                 {false, false, false, false, false},
                 {false, true, true, false, false},
                 {false, true, false, true, false},
                 {false, true, false, false, true}};
    // The same message goes through all five rows, and the first four each hold one reason to
    // wait. The row that shows it has to come last, because a message stays up once shown.
    for (const Case& c : cases) {
        game.loading = c.loading;
        game.canDisplay = c.canDisplay;
        game.paused = c.paused;
        manager.m_displaySuspendCount.store(c.suspended ? 1u : 0u);
        frames(1);
        EXPECT_EQ(manager.isDisplayingError(), c.shown ? 1 : 0) << c.loading << c.canDisplay << c.paused << c.suspended;
    }
    // Shown, it stays while the display is suspended again.
    manager.m_displaySuspendCount.store(1);
    frames(1);
    EXPECT_EQ(manager.isDisplayingError(), 1);
    manager.m_displaySuspendCount.store(0);
    // A message that may show while paused.
    manager.killCurrentMessage();
    // Set after the kill, because closing the shown message calls leavePause, which would clear
    // the flag again.
    game.paused = true;
    input.setConnected(2, false);
    // The parameter names the pad that the message waits for. Context 502 sets m_showWhilePaused,
    // so the paused game does not hold it back as it did 620.
    manager.m_messageParam = 2;
    manager.addMessage(502);
    frames(1);
    EXPECT_EQ(manager.isDisplayingError(), 1);
    input.setConnected(2, true); // its pad is back: it closes itself
    frames(1);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    EXPECT_EQ(manager.m_lastClosedContext, 0);
}

TEST_F(TRCManagerAdapterTest, ValidationRulesOfOneAndTwoButtonPages) {
    manager.init();
    manager.addListener(&recordClose, const_cast<char*>("listener"));
    manager.addMessage(620, nullptr, nullptr, &recordClose, const_cast<char*>("close"));
    frames(1);
    // The frame it appeared in: nothing.
    EXPECT_EQ(validate(), StringID(7u));
    EXPECT_TRUE(log().empty() || log().back() != "close invalid");
    // Moves the clock without an update. A one-button page ignores validation only in the frame it
    // appeared in, so one frame later is enough.
    Singletons::m_this.advanceFrame();
    log().clear();
    EXPECT_EQ(validate(), StringID(7u));
    // The callback given to addMessage runs before the general listeners, and both receive the
    // Invalid id, since a single button carries no choice.
    EXPECT_EQ(log(), (std::vector<std::string>{"close invalid", "listener invalid"}));
    frames(1);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    EXPECT_TRUE(game.paused == false);

    manager.addMessage(613);
    frames(1);
    const u32 shownAt = Singletons::m_this.getFrameCount();
    EXPECT_STREQ(left.getText().cStr(), "yes");
    EXPECT_STREQ(right.getText().cStr(), "no");
    ASSERT_EQ(currentMenu()->getUIComponentSelected(), &left);
    currentMenu()->setUIComponentSelected(&right);
    log().clear();
    // A two-button page ignores validation for 30 frames after it appears. If shownAt is 104, a
    // press at 134 is dropped and one at 135 is taken.
    Singletons::m_this.setFrameCount(shownAt + 30);
    validate(); // frame 30 after: still ignored
    EXPECT_TRUE(log().empty());
    Singletons::m_this.setFrameCount(shownAt + 31);
    validate();
    // The selected button decides the answer: the right one gives 2. The listener then receives
    // the action's id instead of Invalid.
    EXPECT_EQ(static_cast<TRCMessage_TwoButton*>(manager.getCurrentMessage())->m_answer, 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"listener " + std::to_string(TRCMessage_Base::ValidateAction)}));
    // Validation only marks the message as dead. It stays current until an update removes it,
    // which is why its answer can still be read here.
    EXPECT_EQ(manager.getCurrentMessage()->m_alive, 0);
}

TEST_F(TRCManagerAdapterTest, APageClosedByOtherCodeKillsItsMessageSilently) {
    manager.init();
    manager.addListener(&recordClose, const_cast<char*>("listener"));
    manager.addMessage(620, nullptr, nullptr, &recordClose, const_cast<char*>("close"));
    frames(1);
    // Closes the page behind the manager's back; the next update notices that the page is gone and
    // drops the message.
    menus.showMenuPage(1, StringID("one"), false, nullptr, 0);
    log().clear();
    frames(1);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    EXPECT_EQ(manager.m_lastClosedContext, 620);
    // Neither the close callback nor the listener is told, but the game pause is still given back.
    EXPECT_EQ(log(), std::vector<std::string>{"leavePause"});

    // A page no menu has is never recorded: the message dies at once.
    manager.addMessage(800);
    frames(2);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    EXPECT_EQ(manager.m_lastClosedContext, 800);
}

// A listener is identified by its function and user pointer together, so the same user value has
// to be passed on to remove it.
void removeSelf(const StringID&, TRCMessage_Base*, void* user) {
    log().push_back("self");
    TRCManagerAdapter::instance()->removeListener(&removeSelf, user);
}

TEST_F(TRCManagerAdapterTest, AListenerRemovedDuringACloseEndsTheLoopSafely) {
    manager.init();
    manager.addListener(&recordClose, const_cast<char*>("first"));
    manager.addListener(&removeSelf, nullptr);
    manager.addListener(&recordClose, const_cast<char*>("last"));
    // Identical pairs are stored twice, and one removeListener call takes out a single entry, so
    // three listeners remain for the close.
    manager.addListener(&recordClose, const_cast<char*>("last"));
    EXPECT_TRUE(manager.removeListener(&recordClose, const_cast<char*>("last")));
    EXPECT_FALSE(manager.removeListener(&recordClose, const_cast<char*>("other")));
    manager.addMessage(620);
    frames(2);
    manager.getCurrentMessage()->callOnCloseCallback(StringID::Invalid);
    // The list shrank under the loop: "last" moved into the removed slot
    // and the loop stops at the end of the list as it is now.
    EXPECT_EQ(log(), (std::vector<std::string>{"enterPause", "first invalid", "self"}));
    // The loop starts with [first, self, last]. At index 1 the self entry goes and last moves
    // there, leaving size 2, so index 2 ends the loop without calling last.
    EXPECT_EQ(manager.getListenerCount(), 2u);
}

TEST_F(TRCManagerAdapterTest, PauseNestsAndFollowsTheGamePause) {
    manager.resumeGame(); // at 0: nothing
    EXPECT_TRUE(log().empty());
    manager.pauseGame();
    // Only the step from 0 to 1 touches the map, the sounds and the mixes; the second call just
    // raises the count.
    manager.pauseGame();
    EXPECT_EQ(log(), (std::vector<std::string>{"pauseMap 1", "stopDefaultBusMix", "pauseSounds 1", "play nosound"}));
    log().clear();
    // The count goes from 2 to 1, so nothing is released yet. The undo calls come with the step
    // back to 0.
    manager.resumeGame();
    EXPECT_TRUE(log().empty());
    manager.resumeGame();
    EXPECT_EQ(log(), (std::vector<std::string>{"stop nosound", "setDefaultBusMix", "pauseSounds 0", "pauseMap 0"}));
    log().clear();
    game.paused = true;
    // With the game already paused, only the bus mixes change: the pause mix takes the place of
    // the default one, and the map and sounds are left alone.
    manager.pauseGame();
    manager.resumeGame();
    EXPECT_EQ(log(), (std::vector<std::string>{"stopPauseBusMix", "play nosound", "stop nosound", "setPauseBusMix"}));
    EXPECT_EQ(manager.getPauseCount(), 0u);
    log().clear();
    game.ready = false; // no game manager: only counted
    manager.pauseGame();
    EXPECT_EQ(manager.getPauseCount(), 1u);
    EXPECT_TRUE(log().empty());
}

TEST_F(TRCManagerAdapterTest, PadTaskPostsForTheFirstMissingPadAndWakesTheGame) {
    manager.init();
    auto* task = new TRCPadTask();
    task->m_waiting = 1;
    task->m_disabled = 1;
    task->m_kind = TRCPadTask::Kind;
    manager.addTask(task);
    EXPECT_FALSE(manager.isPadTaskEnable());
    game.pads = {0, 1};
    game.marked = {false, false};
    // Pad 0 is the only one connected, so pad 1 is the first missing one and the one the task has
    // to report.
    input.setConnected(0, true);
    frames(1);
    EXPECT_EQ(manager.getCurrentMessage(), nullptr); // idle until enabled
    manager.enablePadTask();
    EXPECT_TRUE(manager.isPadTaskEnable());
    EXPECT_EQ(task->m_wakeDelay, 2u);
    // Enabling sets a delay of 2, and each update uses up one step of it. The check for missing
    // pads therefore runs on the third update.
    frames(2); // the two skipped runs
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);
    frames(1);
    ASSERT_NE(manager.getCurrentMessage(), nullptr);
    // The task posts the pad message, whose context is 0 in this catalogue.
    EXPECT_EQ(manager.getCurrentMessage()->m_errorContext, 0);
    EXPECT_EQ(manager.getCurrentMessage()->m_ownerTask, task);
    EXPECT_EQ(task->m_padIndex, 1u);
    EXPECT_EQ(task->m_waiting, 1);
    log().clear();
    frames(3); // shown; the task waits
    manager.killCurrentMessage();
    EXPECT_EQ(task->m_waiting, 0);
    // Closing the message wakes the task and reports the lost player before the pause is given
    // back. The delay starts again at 2.
    EXPECT_EQ(log(), (std::vector<std::string>{"enterPause", "disconnected 1", "leavePause"}));
    EXPECT_EQ(task->m_wakeDelay, 2u);
    // Two of these four frames use up the delay and the other two really check the pads, so the
    // absence of a message is due to the mark.
    frames(4); // the player is marked: no new message
    EXPECT_EQ(manager.getCurrentMessage(), nullptr);

    // Loading screen: nothing, not even the delay count.
    game.marked = {false, false};
    task->m_wakeDelay = 1;
    game.loading = true;
    frames(3);
    EXPECT_EQ(task->m_wakeDelay, 1u);

    // Tasks grow past the initial capacity.
    for (int i = 0; i < 9; ++i) {
        auto* other = new TRCPadTask();
        other->m_active = 0;
        manager.addTask(other);
    }
    EXPECT_EQ(manager.getTaskCount(), 10u);
}

// Notes each context and replaces the result through the reference. Its return value is 0, so an
// answer of -99 must have come from the reference.
struct RecordingIOManager : CatalogueManager {
    i32 checkIOError(ErrorContext context, int& result) override {
        contexts.push_back(context);
        result = -99;
        return 0;
    }
    std::vector<i32> contexts;
};

TEST(TRCManagerAdapterFileTest, FileResultsGoToTheIOCheckByOperation) {
    // Without a manager the result is handed back unchanged. The same holds below for a file
    // result before init and for an operation number past the last known one.
    EXPECT_EQ(TRCManagerAdapter::OnFileOperationResultCallback(FileOperation_Open, 5), 5); // no manager
    RecordingIOManager manager;
    EXPECT_EQ(File::callOnResultCallback(3, FileOperation_Open), 3); // not installed before init
    manager.init();
    EXPECT_EQ(File::callOnResultCallback(7, FileOperation(6)), 7);
    // The check may rewrite the result: the rewritten one is answered.
    for (int op = 0; op <= 5; ++op)
        EXPECT_EQ(File::callOnResultCallback(1, FileOperation(op)), -99);
    // One context for each operation from 0 to 5, in that order. The earlier call with operation 6
    // left no entry, so it never reached the check.
    EXPECT_EQ(manager.contexts, (std::vector<i32>{706, 704, 707, 703, 709, 708}));
}

} // namespace trc_manager_test
} // namespace ZOK

namespace ZOK {
namespace trc_manager_test {

// Makes 2000 balanced pairs, so it leaves the count as it found it. The test also calls it
// directly, to have two threads changing the count at the same time.
void* pauseFromAnotherThread(void* manager) {
    for (int i = 0; i < 2000; ++i) {
        static_cast<TRCManagerAdapter*>(manager)->pauseGame();
        static_cast<TRCManagerAdapter*>(manager)->resumeGame();
    }
    return nullptr;
}

TEST(TRCManagerAdapterPauseTest, TwoThreadsNestThePauseSafely) {
    TRCManagerAdapter manager;
    OSThread thread;
    // Static, so that this large block does not sit on the test's own stack. OSCreateThread
    // expects the upper end of the block, because the stack grows downwards.
    static char stack[64 * 1024];
    ASSERT_TRUE(
        OSCreateThread(&thread, &pauseFromAnotherThread, &manager, stack + sizeof(stack), sizeof(stack), 16, 0));
    // OSCreateThread leaves the thread suspended, so nothing runs until this call.
    OSResumeThread(&thread);
    manager.pauseGame(); // held across the other thread's pairs
    pauseFromAnotherThread(&manager);
    EXPECT_TRUE(OSJoinThread(&thread, nullptr));
    // Read after the join, when the other thread has finished. Both runs of pairs add up to 0,
    // leaving the one pause held here; a lost update would give another count.
    EXPECT_EQ(manager.getPauseCount(), 1u);
    manager.resumeGame();
    EXPECT_EQ(manager.getPauseCount(), 0u);
}

} // namespace trc_manager_test
} // namespace ZOK
