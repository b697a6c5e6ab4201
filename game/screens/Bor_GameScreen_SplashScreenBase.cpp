/*
 * Runs a small state machine polled once a frame: init starts loading a map, onWorldLoaded picks
 * the movie component out of it, and update steps from waiting, to playing, to posting the next
 * screen. m_step goes from 0 to 2, and m_changedScreen ends the work once the change has been
 * posted. The preload flag is static, so it outlives one screen and is shared with the splash
 * screens that follow.
 */
#include "game/screens/Bor_GameScreen_SplashScreenBase.h"

#include "engine/actors/Actor.h"
#include "engine/display/MoviePlayerComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/screens/Bor_GameScreen_Framework.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

bool Bor_GameScreen_SplashScreenBase::s_preloadStarted = false;

namespace {

World* splashWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

bool systemMessageShown() {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc && trc->isDisplayingError();
}

} // namespace

void Bor_GameScreen_SplashScreenBase::init() {
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const ObjectRef world = game->createMap();
    m_ownWorld = splashWorldOf(world);
    if (!m_ownWorld)
        return;
    const GameManagerConfig_Template* config = game->getConfig();
    game->loadMap(world, config ? config->getSplashMap() : Path(), 1, 1, 1, GameManager::LevelName_Empty);
}

void Bor_GameScreen_SplashScreenBase::onWorldLoaded() {
    m_movieComponent = nullptr;
    if (const Scene* scene = m_ownWorld ? m_ownWorld->getRootScene() : nullptr)
        for (u32 i = 0; i < scene->getActors().size(); ++i)
            if (Actor* actor = DynamicCast<Actor>(scene->getActors()[i]))
                if (MoviePlayerComponent* movie = actor->GetComponent<MoviePlayerComponent>())
                    m_movieComponent = movie;
    GameManager* game = GameManager::instance();
    if (game && game->isInPause())
        game->leavePause(0);
}

void Bor_GameScreen_SplashScreenBase::update() {
    // Without a world there is no movie to wait for. m_changedScreen keeps the change from being
    // posted again on later frames.
    if (!m_ownWorld && !m_changedScreen) {
        changeGameScreen();
        return;
    }
    if (m_changedScreen || !m_worldLoaded)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    bool prologueReady = false;
    if (game && game->areMenusReady() && game->isMenuSoundReady()) {
        if (!s_preloadStarted) {
            game->preloadPrologue();
            s_preloadStarted = true;
            prologueReady = true;
        } else {
            // From the frame after the start this flag decides, also for the screen that started
            // the preload.
            prologueReady = game->m_prologuePreloadReady != 0;
        }
    }
    // One step a frame, except that the end of the movie leads into the
    // prologue check of the same frame.
    if (m_step == 0) {
        // While a message shows, m_step and m_loaded both stay 0, so the movie does not start
        // behind it.
        if (systemMessageShown())
            return;
        m_step = 1;
        if (m_movieComponent)
            m_movieComponent->playMovie();
        m_loaded = 1;
        return;
    }
    if (m_step == 1) {
        // A map without a movie component passes straight on to step 2.
        if (m_movieComponent && m_movieComponent->getPlayer().isOpen())
            return;
        m_step = 2;
    }
    if (m_step == 2 && prologueReady)
        changeGameScreen();
}

void Bor_GameScreen_SplashScreenBase::changeGameScreen() {
    m_changedScreen = 1;
    setLeaving(1);
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        game->setSplashFinished(1);
        game->postGameScreenChange_String(getNextScreen(), 0, nullptr);
    }
}

StringID Bor_GameScreen_Framework::getNextScreen() const { return StringID("Bor_GameScreen_MainMenu"); }

} // namespace ZOK
