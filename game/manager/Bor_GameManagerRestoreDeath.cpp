/*
 * Restarts the level after a death as a four-state machine. start() resets the run, begins the
 * fade and aims the prefetch view; update() then goes from FadeBlack either straight to FadeToGame
 * or through SkipMenu and SkipAnswered. SkipMenu is left by the menu's callback, not by update().
 * The first update in FadeToGame marks the run finished. The bus mix, menu page, input modes and
 * map pause are shared with the rest of the game, so m_state and m_soundFaded record what is held
 * and stop() gives it back in whichever state it is called.
 */
#include "game/manager/Bor_GameManagerRestoreDeath.h"

#include "core/Assert.h"
#include "core/id/LocalisationId.h"
#include "core/math/AABB.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/UIComponent.h"
#include "engine/world/World.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"

namespace ZOK {

typedef Bor_GameManagerRestoreDeath RestoreSeq;

namespace {

// The skip-menu page's level: above the pause menu's.
constexpr u32 SkipMenuPriority = 2;

// Hands out a reference, so the manager must exist by now; start(), stop() and skipElement() can
// meet a null one and test the pointer themselves.
Bor_GameManager& restoreGame() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return *game;
}

} // namespace

const char* RestoreSeq::stateName(State state) {
    switch (state) {
    case FadeBlack:
        return "FadeBlack";
    case SkipMenu:
        return "SkipMenu";
    case SkipAnswered:
        return "SkipAnswered";
    case FadeToGame:
        return "FadeToGame";
    }
    return "Unknown";
}

void resetSkipForCurrentCheckpoint(Bor_GameManager& game) {
    const Actor* current = game.getCurrentCheckpoint();
    const ObjectRef currentRef = current ? current->getRef() : ObjectRef();
    // Compared before the new reference is stored, since afterwards the two would be equal and a
    // declined answer would carry over to the next checkpoint. Without a checkpoint the default
    // reference takes part in the same comparison.
    if (game.getSkipCheckpoint() != currentRef)
        game.setSkipDeclined(0);
    game.setSkipCheckpoint(currentRef);
    game.setSkipDeathCount(0);
}

void RestoreSeq::start() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // 1.
    m_finished = 0;
    // m_soundFaded is left out of this reset: it records whether the restore mix is still held,
    // and startSoundFadeOut() relies on it.
    m_offerSkip = 0;
    m_skipChosen = 0;
    m_timer = 0.f;
    m_state = FadeBlack;
    ++m_startCount;
    if (!game)
        return;
    // 2. The skip offer: the count runs at one checkpoint.
    game->increaseSkipCounter();
    // Read after the increase, so this death can count too: if the call above takes the count from
    // 4 to 5 and the limit is 5, this run makes the offer.
    if (game->getSkipDeathCount() >= game->getCurrentDeathMaxCount()) {
        resetSkipForCurrentCheckpoint(*game);
        m_offerSkip = 1;
    }
    // 3-4.
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    game->startFade(config ? config->m_restoreDeathFade : GameIds::DefaultFade, 0);
    startSoundFadeOut();
    // 5. The area around the checkpoint loaded behind the black screen.
    if (const Actor* checkpoint = game->getCurrentCheckpoint()) {
        // Made only when none is held, so a second start() without a stop() between them just
        // moves the target.
        if (!m_prefetch.getView())
            m_prefetch.setView(View::createView("Bor_GameManagerRestoreDeath", 0, 1));
        if (View* view = m_prefetch.getView()) {
            const Vec2d at = checkpoint->get2DPos();
            // A checkpoint at (100, 50) gives the box (90, 40) to (110, 60), which is then widened
            // for the checkpoint's depth.
            const AABB box(at - Vec2d(10.f, 10.f), at + Vec2d(10.f, 10.f));
            view->setTargetAABB(Bor_SequencePrefetch::widenForDepth(box, checkpoint->getDepth()));
        }
    }
    // 6. The cameras let the players go.
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
            const Player* player = game->getPlayer(slot);
            const Actor* actor = player && player->isActive() ? player->getCurrentActorObject() : nullptr;
            if (actor)
                cameras->unregisterSubject(actor->getRef());
        }
}

// m_soundFaded pairs this with startSoundFadeIn(): a repeated call on either side returns early,
// so the mix is neither started nor stopped twice.
void RestoreSeq::startSoundFadeOut() {
    if (m_soundFaded)
        return;
    if (MusicManager* music = MusicManager::instance())
        music->stopAll(1.f);
    restoreGame().stopDefaultBusMix();
    if (SoundManager* sound = SoundManager::instance())
        sound->playBusMix(GameIds::BusMixRestoreDeath, 1);
    m_soundFaded = 1;
}

// Reached from updateFadeBlack(), updateFadeToGame() and stop(); whichever comes first does the
// work and the others find the flag cleared.
void RestoreSeq::startSoundFadeIn() {
    if (!m_soundFaded)
        return;
    if (SoundManager* sound = SoundManager::instance())
        sound->stopBusMix(GameIds::BusMixRestoreDeath, 1);
    restoreGame().setDefaultBusMix();
    m_soundFaded = 0;
}

void RestoreSeq::showLoadNotification(bool show) {
    Bor_GameManager& game = restoreGame();
    if (Actor* notification = DynamicCast<Actor>(game.m_loadNotificationActor.getObject())) {
        if (show)
            notification->enable();
        else
            notification->disable();
    }
    // Set even when the reference gives no actor, so updateFadeBlack() asks once and not on every
    // waiting frame.
    game.m_loadNotificationShown = show ? 1 : 0;
}

void RestoreSeq::update(f32 dt) {
    switch (m_state) {
    case FadeBlack:
        updateFadeBlack(dt);
        break;
    case SkipMenu:
        break; // the menu's answer moves on
    case SkipAnswered:
        // answer() has asked the element to disappear; the map stays paused and the input stays
        // with the menu until the element is Hidden.
        if (!isSkipActorDone())
            break;
        {
            Bor_GameManager& game = restoreGame();
            game.m_mapPauseRequest = Bor_GameManager::MapPause_Resume;
            game.setInputModeForMenu(0);
            game.setInputModeForGamePlay(1);
            if (m_skipChosen) {
                game.skipCurrentLevel();
                break;
            }
            game.setSkipDeclined(1);
            // Unlike the path without an offer, this one leaves the sound to updateFadeToGame() on
            // the next update.
            m_state = FadeToGame;
            game.stopFade(0);
            game.resetToLastCheckpoint();
        }
        break;
    case FadeToGame:
        updateFadeToGame();
        break;
    }
}

void RestoreSeq::updateFadeBlack(f32 dt) {
    Bor_GameManager& game = restoreGame();
    // 1.
    if (!game.isFadeOutFinished())
        return;
    // 2.
    Actor* checkpoint = game.getCurrentCheckpoint();
    // A missing view, a missing checkpoint or a used-up wait counts as ready, so a load that never
    // completes cannot keep the screen black.
    bool ready = !m_prefetch.getView() || !checkpoint || m_timer >= MaxLoadWait;
    if (!ready) {
        World* world = checkpoint->getWorld();
        ready = !world || world->isPhysicalReady(*m_prefetch.getView());
    }
    if (!ready) {
        // Time counts only once the fade-out is complete. With dt at 0.5 the notification shows on
        // the 4th waiting frame (2.0) and the 20th brings the timer to 10.0, so the 21st goes on
        // without the load.
        m_timer += dt;
        if (m_timer >= LoadNotificationDelay && !game.m_loadNotificationShown)
            showLoadNotification(true);
        return;
    }
    // 3.
    if (m_offerSkip && showSkipLevelActor())
        return;
    m_state = FadeToGame;
    game.stopFade(0);
    startSoundFadeIn();
    game.resetToLastCheckpoint();
    if (game.m_loadNotificationShown)
        showLoadNotification(false);
}

// Does its work on one update, after which m_finished ends it early. The prefetch view is held
// until here, past the call to resetToLastCheckpoint(), so the area stays targeted while the level
// comes back.
void RestoreSeq::updateFadeToGame() {
    if (m_finished)
        return;
    m_finished = 1;
    startSoundFadeIn();
    freePrefetch();
}

// The result is always 1, so updateFadeBlack() stops there whenever m_offerSkip is set and the
// return to the checkpoint waits for the answer.
int RestoreSeq::showSkipLevelActor() {
    Bor_GameManager& game = restoreGame();
    game.m_mapPauseRequest = Bor_GameManager::MapPause_Pause;
    showSkipActor(1, 0);
    m_state = SkipMenu;
    game.setInputModeForMenu(1);
    game.setInputModeForGamePlay(0);
    const u32 main = game.getMainIndexPlayer();
    // A main index of 0xFFFFFFFF is not usable as a slot, so slot 0 owns the menu then.
    game.setMenuOwnerIndex(main == 0xFFFFFFFFu ? 0u : main);
    if (UIMenuManager* menus = UIMenuManager::instance()) {
        menus->showMenuPage(SkipMenuPriority, GameIds::SkipLevelMenu, true, this, 0);
        String8 question;
        if (const LocalisationManager* texts = LocalisationManager::instance())
            question = String8(texts->getText(LocalisationId(GameIds::SkipLevelQuestionTextId)).cStr());
        menus->changeMenuItemFriendlyByID(GameIds::SkipLevelMenu, GameIds::SkipLevelTextBox, question);
    }
    return 1;
}

namespace {

// The skip-level element's component, when its actor and component exist.
Bor_SkipLevelComponent* skipElement() {
    const Bor_GameManager* game = Bor_GameManager::get();
    Actor* actor = game ? DynamicCast<Actor>(game->getSkipLevelActor().getObject()) : nullptr;
    return actor ? actor->GetComponent<Bor_SkipLevelComponent>() : nullptr;
}

} // namespace

void RestoreSeq::showSkipActor(int show, int hide) {
    // show wins over hide: (1, 0) asks for the element, (0, 1) sets it to Hidden directly for
    // stop(), and (0, 0) lets it disappear, which isSkipActorDone() waits out.
    if (Bor_SkipLevelComponent* skip = skipElement())
        skip->changeState(show ? Bor_SkipLevelComponent::ShowRequested
                               : (hide ? Bor_SkipLevelComponent::Hidden : Bor_SkipLevelComponent::Disappearing));
}

// Without the element an answered menu goes on at once.
bool RestoreSeq::isSkipActorDone() const {
    const Bor_SkipLevelComponent* skip = skipElement();
    return !skip || skip->getState() == Bor_SkipLevelComponent::Hidden;
}

void RestoreSeq::answer(bool skip) {
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->hideMenu(SkipMenuPriority);
    // The choice is only stored here; update() acts on it once the element is gone.
    m_skipChosen = skip ? 1 : 0;
    m_state = SkipAnswered;
    showSkipActor(0, 0);
}

void RestoreSeq::onMenuItemAction(UIComponent* item) {
    // After an answer the state is SkipAnswered, so a second press is dropped and the first choice
    // stands. Items with other ids change nothing and leave the page open.
    if (m_state != SkipMenu || !item)
        return;
    const StringID& id = item->getID();
    if (id == GameIds::SkipLevelItemSkip)
        answer(true);
    else if (id == GameIds::SkipLevelItemRetry || id == GameIds::SkipLevelItemBack)
        answer(false);
}

StringID RestoreSeq::onMenuPageAction(UIMenu* menu, const StringID& action, const StringID& proposed) {
    // The extra buttons, which the root menu treats first, keep the page's
    // own answer; the others get the root menu's.
    if (action.getId() == UIMenuManager::Input_Extra1 || action.getId() == UIMenuManager::Input_Extra2)
        return proposed;
    return UIMenuManager::onMenuPageAction_DefaultRootMenu(menu, action, proposed);
}

void RestoreSeq::stop() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    freePrefetch();
    m_timer = 0.f;
    // Runs before the null test because skipElement() copes with a missing manager itself.
    showSkipActor(0, 1);
    if (!game)
        return;
    // The offer open or answered: its page, the input and the map's pause
    // go back as they were.
    if (m_state == SkipMenu || m_state == SkipAnswered) {
        if (UIMenuManager* menus = UIMenuManager::instance())
            menus->hideMenu(SkipMenuPriority);
        game->setInputModeForMenu(0);
        game->setInputModeForGamePlay(1);
        game->m_mapPauseRequest = Bor_GameManager::MapPause_Resume;
    }
    game->stopFade(1);
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        const Bor_Player* player = game->getBorPlayer(slot);
        Actor* actor = player && player->isActive() && !player->m_dying ? player->getCurrentActorObject() : nullptr;
        if (actor) {
            EventReset reset;
            actor->onEvent(&reset);
        }
    }
    if (game->m_loadNotificationShown)
        showLoadNotification(false);
    // Does nothing if the run already brought the sound back; it matters for a run stopped behind
    // the black screen or during the offer.
    startSoundFadeIn();
}

} // namespace ZOK
