// The game manager's pause: requests from the system switches and the
// pausing player's Plus button carried out a frame later, what a pause and
// a resume do in order, the input use counts, the paused voices, and
// controllers that leave and come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/sound/SoundAdapter.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"

namespace {

using namespace ZOK;
using playerstest::eventLog;

// A gameplay screen that may pause and logs its pause menu.
class PauseScreen : public gameflowtest::GameScreen_Play {
public:
    // Reads a plain field, so a test can turn pausing off and on while the screen stays set.
    int canPause() override { return m_canPause; }
    void showPauseMenu(int show) override { eventLog().push_back("menu " + std::to_string(show)); }
    int m_canPause = 1;
};

// Two pause-sensitive voices that are playing.
class RecordingSound : public SoundAdapter {
public:
    // Appends two fixed voice numbers, which is why the expected logs name 11 and 12, in that
    // order.
    void getPauseSensitivePlayingVoices(SafeArray<u32>& out) const override {
        out.push_back(11);
        out.push_back(12);
    }
    void pause(u32 voice) override { eventLog().push_back("pause voice " + std::to_string(voice)); }
    void resume(u32 voice) override { eventLog().push_back("resume voice " + std::to_string(voice)); }
};

// Logs the pause's overridable steps, and the state around them.
class PauseGameManager : public playerstest::PlayersGameManager {
public:
    using PlayersGameManager::PlayersGameManager;
    // Logs before handing on to the base, so the "sounds" entry precedes the voice entries the
    // base causes. The counts and the camera flag are those at the moment of the call, which shows
    // whether the input switch and the camera pause came before the sounds.
    void pauseSounds(int pause) override {
        const CameraControllerManager* cameras = CameraControllerManager::instance();
        eventLog().push_back("sounds " + std::to_string(pause) + " menu " + std::to_string(getMenuInputUseCount()) +
                             " play " + std::to_string(getGameplayInputUseCount()) + " camera " +
                             std::to_string(cameras->isPaused()));
        PlayersGameManager::pauseSounds(pause);
    }
    // The four bus mix steps are logged without calling the base, so a test sees their order and
    // no mix is changed.
    void stopDefaultBusMix() override { eventLog().push_back("stop default mix"); }
    void setPauseBusMix() override { eventLog().push_back("pause mix"); }
    void stopPauseBusMix() override { eventLog().push_back("stop pause mix"); }
    void setDefaultBusMix() override { eventLog().push_back("default mix"); }
};

class GameManagerPauseTest : public playerstest::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        // The base fixture has already made a game manager. It goes before the logging one is
        // built, so two never exist at once.
        delete m_game;
        // Both pointers name one object; m_game is the one that gets deleted.
        m_game = m_pause = new PauseGameManager(&m_config);
        m_cameras.reset(new CameraControllerManager());
        m_game->setScreen(m_screen = new PauseScreen());
        m_game->initInputManager();
        // Slots 0 to 2 are joined with a connected pad; slot 3 is left as the base fixture has it.
        for (u32 slot = 0; slot < 3; ++slot) {
            player(slot).setJoined(1);
            m_pads.connect(slot, InputAdapter::PadType_WiiSideway);
        }
        // Drops whatever the set-up logged, so an expected log starts with the test's own first
        // call.
        eventLog().clear();
    }
    void TearDown() override {
        delete m_game;
        // Cleared because the base tear-down still runs and must not meet a dangling pointer.
        m_game = nullptr;
        m_cameras.reset();
        PlayersFixture::TearDown();
    }
    SystemAdapter& system() { return *TemplateSingleton<SystemAdapter>::instance(); }
    // One frame of the pause handling, Plus just released on the pads given.
    void frame(std::vector<u32> plus = {}) {
        // Every pad goes back to Released first. Without this a Plus from the previous frame would
        // still read as just released and count twice.
        for (u32 pad = 0; pad < 4; ++pad)
            m_pads.setButton(pad, InputAdapter::Button_Plus, InputAdapter::PressStatus_Released);
        for (u32 pad : plus)
            m_pads.setButton(pad, InputAdapter::Button_Plus, InputAdapter::PressStatus_JustReleased);
        m_game->updatePauseMode();
    }

    PauseGameManager* m_pause = nullptr;
    PauseScreen* m_screen = nullptr;
    std::unique_ptr<CameraControllerManager> m_cameras;
    inputtest::ScriptedInputAdapter m_pads;
};

// A Plus first leaves a request in the system adapter, and the next updatePauseMode carries it out
// and clears it. The table therefore checks both the pause state and the pending requests after
// each frame.
TEST_F(GameManagerPauseTest, PlusPausesAndResumesAFrameLaterForThePausingPlayerOnly) {
    struct Step {
        const char* what;
        std::vector<u32> plus;
        int paused;     // after the frame
        u32 pausing;    // the pausing player after the frame
        u32 pauseAsked; // the system's requests after the frame
        u32 resumeAsked;
    };
    const u32 none = 0xFFFFFFFFu;
    // The rows share one game manager and depend on their order. In row one slot 1 already owns
    // the pause (pausing 1) while paused is still 0; row two turns paused to 1 and the request
    // back to 0. The last row starts from the resumed state, and with slots 1 and 2 released
    // together the lower slot becomes the owner.
    const Step steps[] = {
        {"Plus on slot 1", {1}, 0, 1, 1, 0},
        {"carried out", {}, 1, 1, 0, 0},
        {"Plus on slot 2", {2}, 1, 1, 0, 0},
        {"nothing", {}, 1, 1, 0, 0},
        {"Plus on slot 1 again", {1}, 1, 1, 0, 1},
        {"resumed", {}, 0, none, 0, 0},
        {"Plus on slots 2 and 1: the first counts", {1, 2}, 0, 1, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        frame(s.plus);
        EXPECT_EQ(m_game->isInPause(), s.paused);
        EXPECT_EQ(m_game->getPausingPlayerIndex(), s.pausing);
        EXPECT_EQ(system().getPauseRequest(), s.pauseAsked);
        EXPECT_EQ(system().getResumeRequest(), s.resumeAsked);
    }
}

TEST_F(GameManagerPauseTest, NoRequestIsTakenOrCarriedOutWhileBlockedOrUnpausable) {
    const char* cases[] = {"a screen that cannot pause", "the pad-pause block", "a slot that has not joined",
                           "the skip flag"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(cases[c]);
        if (c == 0)
            m_screen->m_canPause = 0;
        else if (c == 1)
            system().setPadPauseBlocked(1);
        else if (c == 2)
            player(1).setJoined(0);
        else
            m_game->setSkipPauseCheck(1);
        // Slot 1 presses because the third case takes that slot out. The second, empty frame is
        // needed too: a request wrongly taken in the first would become a pause there.
        frame({1});
        frame();
        EXPECT_EQ(m_game->isInPause(), 0);
        // The skip flag set by the last case is used up by these frames, so it is not put back
        // below as the other three conditions are.
        EXPECT_EQ(m_game->isSkipPauseCheck(), 0);
        m_screen->m_canPause = 1;
        system().setPadPauseBlocked(0);
        player(1).setJoined(1);
    }
}

TEST_F(GameManagerPauseTest, APauseWithoutMenuIgnoresPlusUntilItIsLeft) {
    m_game->enterPause(0);
    frame({0});
    frame({0});
    EXPECT_EQ(m_game->isInPause(), 1);
    EXPECT_EQ(system().getResumeRequest(), 0u);
    // The menu flag reads 1 after this although the pause is over, so it does not tell whether the
    // game is paused. The Plus that follows is taken as a new pause, not as a resume.
    m_game->leavePause(1);
    EXPECT_EQ(m_game->isPausedWithMenu(), 1);
    frame({0});
    frame();
    EXPECT_EQ(m_game->isInPause(), 1) << "Plus works again";
}

TEST_F(GameManagerPauseTest, DisconnectsPauseForTheMainPlayerAndAResumeDropsAPadThatIsGone) {
    m_game->onPlayerDisconnected(0);
    EXPECT_EQ(system().getPauseRequest(), 0u) << "the main player (index -1 read as 0)";
    // Slot 2 leaves, yet the pause it asks for belongs to slot 0, which therefore has to resume
    // it.
    m_game->onPlayerDisconnected(2);
    EXPECT_EQ(system().getPauseRequest(), 1u);
    EXPECT_EQ(player(2).isDisconnected(), 1);
    EXPECT_EQ(m_game->getPausingPlayerIndex(), 0u);
    // Cleared by hand so that a second request for the same slot would show. Slot 2 is already
    // marked as disconnected, so none comes.
    system().setPauseRequest(0);
    m_game->onPlayerDisconnected(2);
    EXPECT_EQ(system().getPauseRequest(), 0u) << "once";
    m_game->onPlayerDisconnected(7);
    EXPECT_EQ(system().getPauseRequest(), 0u) << "no such slot";
    // Setting the request directly skips the Plus frame, so one frame is enough to enter the
    // pause.
    system().setPauseRequest(1);
    frame();
    ASSERT_EQ(m_game->isInPause(), 1);
    frame({2});
    EXPECT_EQ(system().getResumeRequest(), 0u) << "only the main player resumes";

    // The resume drops the recorded pad when its controller is gone.
    m_game->activatePlayer(2);
    m_game->activatePlayer(1);
    // The player is made active before the pad goes, so the inactive state checked below comes
    // from the resume.
    m_pads.disconnect(2);
    m_game->setPadToDropOnResume(2);
    frame({0});
    frame();
    EXPECT_EQ(m_game->isInPause(), 0);
    EXPECT_EQ(player(2).isActive(), 0);
    EXPECT_EQ(m_game->getPadToDropOnResume(), 0xFFFFFFFFu);
    // A connected pad stays.
    m_game->enterPause(1);
    // Pad 1 is still connected: its player stays active, but the record is cleared all the same.
    m_game->setPadToDropOnResume(1);
    system().setResumeRequest(1);
    frame();
    EXPECT_EQ(player(1).isActive(), 1);
    EXPECT_EQ(m_game->getPadToDropOnResume(), 0xFFFFFFFFu);

    // A reconnection asks for a pause, owned by the slot when nobody owns one.
    system().setPauseRequest(0);
    // The last resume left no pausing player, so the returning slot becomes the owner, unlike a
    // disconnect, which gives the pause to slot 0.
    m_game->onPlayerReconnected(2);
    EXPECT_EQ(system().getPauseRequest(), 1u);
    EXPECT_EQ(m_game->getPausingPlayerIndex(), 2u);
    system().setPauseRequest(0);
    m_screen->m_canPause = 0;
    m_game->onPlayerReconnected(1);
    EXPECT_EQ(system().getPauseRequest(), 0u);
}

TEST_F(GameManagerPauseTest, PauseAndResumeRunTheirStepsInOrderWithThePausedVoices) {
    // Nothing hands this object to the game manager; constructing it is enough for the pause to
    // reach it, so it must live through the whole test.
    RecordingSound sound;
    RewardManager* rewards = RewardManager::instance();
    ASSERT_NE(rewards, nullptr);
    rewards->Session_New();
    m_game->enterPause(1);
    // The play count is -1 because no screen took a gameplay use here: the pause takes one from 0
    // and adds one to the menu count. The menu, the counts and the camera are all switched before
    // the sounds.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"menu 1", "sounds 1 menu 1 play -1 camera 1", "pause voice 11",
                                                    "pause voice 12", "stop default mix", "pause mix"}));
    // The paused voices are remembered, and the resume works through this list and then empties
    // it.
    EXPECT_EQ(m_game->getPausedVoices().size(), 2u);
    EXPECT_TRUE(rewards->getCurrentSession().paused);
    eventLog().clear();
    m_game->enterPause(1);
    EXPECT_TRUE(eventLog().empty()) << "already paused";
    // Gives the resume an owner to clear, since enterPause was called directly and no Plus chose
    // one.
    m_game->setPausingPlayerIndex(1);
    m_game->leavePause(1);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"menu 0", "sounds 0 menu 0 play 0 camera 0", "resume voice 11",
                                                    "resume voice 12", "stop pause mix", "default mix"}));
    EXPECT_TRUE(m_game->getPausedVoices().empty());
    EXPECT_FALSE(rewards->getCurrentSession().paused);
    EXPECT_EQ(m_game->getPausingPlayerIndex(), 0xFFFFFFFFu);
    eventLog().clear();
    m_game->leavePause(0);
    // No voice entries this time, as the first resume emptied the list, while the bus mixes are
    // switched again.
    EXPECT_EQ(eventLog(),
              (std::vector<std::string>{"sounds 0 menu 0 play 0 camera 0", "stop pause mix", "default mix"}))
        << "a resume while not paused runs the rest but leaves the input counts";
}

TEST_F(GameManagerPauseTest, UseCountsStayBalancedOverADoubleResume) {
    struct Step {
        const char* what;
        void (*run)(GameManager&);
        i32 menu;
        i32 play;
    };
    // Menu and play go 0/1, 1/0, 0/1, 0/1, 1/0. Were the second resume to move the counts, they
    // would read -1/2, and the next pause would give 0/1, leaving gameplay input in use under the
    // pause menu.
    const Step steps[] = {
        {"a gameplay screen takes its use", [](GameManager& g) { g.setInputModeForGamePlay(1); }, 0, 1},
        {"pause", [](GameManager& g) { g.enterPause(1); }, 1, 0},
        {"resume", [](GameManager& g) { g.leavePause(1); }, 0, 1},
        {"a second resume", [](GameManager& g) { g.leavePause(1); }, 0, 1},
        {"pause again", [](GameManager& g) { g.enterPause(1); }, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run(*m_game);
        EXPECT_EQ(m_game->getMenuInputUseCount(), s.menu);
        EXPECT_EQ(m_game->getGameplayInputUseCount(), s.play);
    }
}

TEST_F(GameManagerPauseTest, TheTutorialAndSaveNotificationFindNothingToShowOnThisConsole) {
    EXPECT_EQ(GameManager::getTutorialMenuId().getId(), 0x2373FE07u);
    EXPECT_EQ(m_game->inTutorial(), 0);
    // Asked for with both arguments set, the notification still does not count as displayed.
    m_game->displaySaveNotification(1, 1);
    EXPECT_FALSE(m_game->isSaveNotificationDisplayed());
}

} // namespace
