// The game manager's pause: the system's pause and resume switches and the
// pausing player's Plus button, what a pause stops and what a resume
// restarts, controllers that leave and come back, the tutorial and the save
// notification.
#include "gameplay/gameflow/GameManager.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/ui/SaveNotificationComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"

namespace ZOK {

namespace {

SystemAdapter* pauseSystem() { return TemplateSingleton<SystemAdapter>::instance(); }

} // namespace

void GameManager::updatePauseMode() {
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        if (trc->isDisplayingError())
            return;
    if (isLoadingVisible() || !canPause())
        return;
    // The switches belong to the system adapter; without one (a tool)
    // there is nothing to carry out.
    SystemAdapter* system = pauseSystem();
    if (!system)
        return;

    // A resume drops the pad recorded for it when its controller is gone.
    if (system->getResumeRequest() && m_padToDropOnResume != 0xFFFFFFFFu) {
        const InputAdapter* input = InputAdapter::instance();
        if (m_padToDropOnResume >= InputAdapter::PadCount || !input || !input->isPadConnected(m_padToDropOnResume))
            deactivatePlayer(m_padToDropOnResume);
        m_padToDropOnResume = 0xFFFFFFFFu;
    }

    // Last frame's request is carried out.
    if (system->getPauseRequest()) {
        if (!m_isInPause)
            enterPause(m_pauseWithMenu);
        system->setPauseRequest(0);
        system->setResumeRequest(0);
    } else if (system->getResumeRequest()) {
        if (m_isInPause)
            leavePause(1);
        system->setPauseRequest(0);
        system->setResumeRequest(0);
    }

    // A pause without menu (a screen change) is not the pads' to end.
    if (!m_pauseWithMenu)
        return;
    if (m_skipPauseCheck) {
        m_skipPauseCheck = 0;
        return;
    }
    const InputAdapter* input = InputAdapter::instance();
    bool requested = false;
    for (u32 slot = 0; slot < getMaxPlayerCount() && !requested && input; ++slot) {
        if (system->isPadPauseBlocked())
            continue;
        const Player* player = getPlayer(slot);
        if (!player || !player->isJoined())
            continue;
        InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
        input->getGamePadButtons(2, player->getPad(), buttons, InputAdapter::ButtonCount);
        if (buttons[InputAdapter::Button_Plus] != InputAdapter::PressStatus_JustReleased)
            continue;
        if (!m_isInPause) {
            m_pausingPlayerIndex = slot;
            requested = true;
        } else if (slot == m_pausingPlayerIndex) {
            requested = true;
        }
    }
    if (!requested)
        return;
    // Carried out on a later frame, above.
    if (m_isInPause)
        system->setResumeRequest(1);
    else
        system->setPauseRequest(1);
}

void GameManager::enterPause(int withMenu) {
    if (m_isInPause)
        return;
    m_pauseWithMenu = withMenu;
    m_isInPause = 1;
    pauseMap(1);
    if (withMenu && m_currentScreen)
        m_currentScreen->showPauseMenu(1);
    // The reward sessions are skipped when the record made no reward
    // manager.
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Session_Pause();
    setInputModeForMenu(1);
    setInputModeForGamePlay(0);
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the start-up makes the camera-controller manager");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->setPaused(true);
    pauseSounds(1);
    stopDefaultBusMix();
    setPauseBusMix();
}

void GameManager::leavePause(int hideMenu) {
    const bool wasPaused = m_isInPause != 0;
    m_pauseWithMenu = 1;
    if (hideMenu && m_currentScreen)
        m_currentScreen->showPauseMenu(0);
    pauseMap(0);
    m_isInPause = 0;
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Session_Resume();
    // Only a pause gives its input uses back: a second resume would leave
    // the menu count below 0 and the next pause without menu input.
    if (wasPaused) {
        setInputModeForMenu(0);
        setInputModeForGamePlay(1);
    }
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the start-up makes the camera-controller manager");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->setPaused(false);
    m_pausingPlayerIndex = 0xFFFFFFFFu;
    pauseSounds(0);
    stopPauseBusMix();
    setDefaultBusMix();
}

void GameManager::pauseSounds(int pause) {
    // The sound adapter, the music manager and the metronomes are each
    // skipped when absent (a test's game manager without them).
    SoundAdapter* sound = TemplateSingleton<SoundAdapter>::instance();
    MusicManager* music = MusicManager::instance();
    MetronomeManager* metronomes = MetronomeManager::instance();
    if (pause) {
        m_pausedVoices.clear();
        if (sound) {
            SafeArray<u32> voices;
            sound->getPauseSensitivePlayingVoices(voices);
            for (u32 i = 0; i < voices.size(); ++i)
                m_pausedVoices.push_back(voices[i]);
            for (u32 voice : m_pausedVoices)
                sound->pause(voice);
        }
        if (music)
            music->pause(0);
        if (metronomes)
            metronomes->pause(MetronomeType_Game);
        return;
    }
    if (sound)
        for (u32 voice : m_pausedVoices)
            sound->resume(voice);
    m_pausedVoices.clear();
    if (music)
        music->resume();
    if (metronomes)
        metronomes->resume(MetronomeType_Game);
}

void GameManager::onPlayerDisconnected(u32 pad) {
    const u32 main = m_mainPlayerIndex == 0xFFFFFFFFu ? 0u : m_mainPlayerIndex;
    if (pad == main)
        return;
    Player* player = getPlayer(pad);
    if (!player || player->isDisconnected())
        return;
    player->setDisconnected(1);
    if (SystemAdapter* system = pauseSystem())
        system->setPauseRequest(1);
    // The main player resumes the pause.
    m_pausingPlayerIndex = main;
}

void GameManager::onPlayerReconnected(u32 pad) {
    if (!canPause())
        return;
    if (SystemAdapter* system = pauseSystem())
        system->setPauseRequest(1);
    if (m_pausingPlayerIndex == 0xFFFFFFFFu)
        m_pausingPlayerIndex = pad;
}

int GameManager::inTutorial() { return m_currentScreen ? m_currentScreen->inTutorial() : 0; }

void GameManager::showTutorial() {
    if (m_currentScreen)
        m_currentScreen->showTutorial();
}

void GameManager::hideTutorial() {
    if (m_currentScreen)
        m_currentScreen->hideTutorial();
}

void GameManager::showTutorialText(const LocalisationId& id, u32 padType) {
    Actor* actor = ActorRef(m_tutorialTextActor).getActor();
    TutorialTextComponent* tutorial = actor ? actor->GetComponent<TutorialTextComponent>() : nullptr;
    if (!tutorial)
        return;
    tutorial->show(id, i32(padType));
    actor->enable();
}

void GameManager::hideTutorialText() {
    Actor* actor = ActorRef(m_tutorialTextActor).getActor();
    TutorialTextComponent* tutorial = actor ? actor->GetComponent<TutorialTextComponent>() : nullptr;
    if (!tutorial)
        return;
    tutorial->m_hideRequest = 1;
    tutorial->m_change = 0;
    tutorial->m_pendingLineId = LocalisationId();
    tutorial->m_forcedHideRequest = 0;
}

void GameManager::displaySaveNotification(int show, int force) {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    if (!trc || !trc->isSaveNotificationShownByGame())
        return;
    Actor* actor = ActorRef(m_saveNotificationActor).getActor();
    SaveNotificationComponent* notification = actor ? actor->GetComponent<SaveNotificationComponent>() : nullptr;
    if (!notification)
        return;
    if (show) {
        if (notification->getDisplayStartTime() == 0.0 || force)
            notification->show();
    } else if (force) {
        // A non-forced hide leaves a shown notification to its own timing.
        notification->hide();
    }
}

bool GameManager::isSaveNotificationDisplayed() const {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    if (!trc || !trc->isSaveNotificationShownByGame())
        return false;
    const Actor* actor = ActorRef(m_saveNotificationActor).getActor();
    const SaveNotificationComponent* notification = actor ? actor->GetComponent<SaveNotificationComponent>() : nullptr;
    return notification && actor->isEnabled() && notification->getDisplayStartTime() != 0.0;
}

} // namespace ZOK
