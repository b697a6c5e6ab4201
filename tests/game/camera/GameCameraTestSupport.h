#pragma once
// Shared by the game cameras' tests: actors of an active scene with the
// event manager, the game's camera director, a physics world, a stub
// subject-box service and the link manager, and the game's manager with
// four player slots and the controllers of the platform and shooter modes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/actors/Actor.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/CameraSubjectServices.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysWorld.h"
#include "engine/scene/Scene.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace gamecameratest {

using namespace ZOK;

constexpr f32 Dt = 1.f / 60.f;

// Boxes of half size (0.5, 1) around every actor.
class StubSubjects : public CameraSubjectServices {
public:
    bool getSubjectAABB(const Actor& actor, AABB& out) const override {
        const Vec2d p = actor.getPos().truncateTo2D();
        out = AABB(p - Vec2d(0.5f, 1.f), p + Vec2d(0.5f, 1.f));
        return true;
    }
};

// The game's manager with its four slots numbered and the controllers of
// modes 0 and 1, as its later start-up makes them.
class CameraGameManager : public Bor_GameManager {
public:
    CameraGameManager() {
        initPlayers();
        m_gameModeControllers.push_back(new GameModeController(0));
        m_gameModeControllers.push_back(new Bor_ShooterGameModeController(1));
    }
    Bor_ShooterGameModeController& shooterController() {
        return *static_cast<Bor_ShooterGameModeController*>(m_gameModeControllers[1]);
    }
};

class GameCameraFixture : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        // The event classes the program registers, for the actors' listeners.
        GameplayFactoryFiller::fillEventComponents(m_actors->getEventsFactory());
        registerEvents(m_actors->getEventsFactory());
        ASSERT_NE(EventManager::create(), nullptr);
        LinkManager::create();
        m_director.reset(new Bor_CameraControllerManager());
        m_scene.reset(new Scene());
        m_scene->setActive(1);
        m_world.reset(new PhysWorld());
        CameraSubjectServices::install(&m_subjects);
        InGameCameraComponent::resetSharedNeutralZone();
        // What start-up makes before the game manager, which it outlives.
        m_startup.emplace(testsupport::StartupManagers::Files | testsupport::StartupManagers::Worlds |
                          testsupport::StartupManagers::Messages);
        m_game.reset(new CameraGameManager());
    }
    void TearDown() override {
        m_game.reset();
        m_startup.reset();
        CameraSubjectServices::install(nullptr);
        m_scene.reset();
        m_director.reset();
        m_world.reset();
        LinkManager::destroy();
        EventManager::destroy();
        View::deleteAll();
        actortest::ActorFixture::TearDown();
    }
    // A loaded actor of an empty template at p.
    Actor* place(const Vec3d& p, f32 angle = 0.f) {
        if (!m_templateWritten) {
            putActorTemplate("actors/game_camera_test.act", {});
            m_templateWritten = true;
        }
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path("actors/game_camera_test.act"));
        m_scene->registerPickable(actor);
        m_scene->processRegisterPending();
        actor->onLoaded(Pickable::HotReload_None);
        actor->setPos(p);
        actor->setAngle(angle);
        return actor;
    }
    template <class C>
    C* addUnloaded(Actor& actor) {
        C* c = new C();
        actor.addComponent(c);
        return c;
    }
    // A modifier zone of half size 10 around p whose map direction is the
    // actor's angle.
    CameraModifierComponent* zoneAt(const Vec3d& p, f32 angle = 0.f) {
        Actor* actor = place(p, angle);
        actor->setScale(Vec2d(20.f, 20.f));
        return zoktest::addLoadedComponent<CameraModifierComponent>(*actor, m_zoneTpl);
    }
    // Slot i active in mode 0, its actor registered for both modes.
    Player& activePlayer(u32 slot, Actor* actor) {
        Player& p = *m_game->getPlayer(slot);
        p.registerActor(actor->getRef(), 0, 0, 1);
        p.registerActor(actor->getRef(), 1, 0, 1);
        p.setCurrentGameMode(0);
        p.setActive(1);
        return p;
    }
    // Moves the player and tells everyone, as a game-mode change does.
    void changeMode(Player& player, u32 mode) {
        player.setCurrentGameMode(mode);
        EventPlayerModeChanged changed;
        changed.setMode(mode);
        EventManager::instance()->broadcastEvent(&changed);
    }
    void frames(int n, f32 dt = Dt) {
        for (int i = 0; i < n; ++i)
            m_director->onEndUpdateProcess(dt);
    }

    bool m_templateWritten = false;
    std::unique_ptr<Bor_CameraControllerManager> m_director;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<PhysWorld> m_world;
    StubSubjects m_subjects;
    std::optional<testsupport::StartupManagers> m_startup;
    std::unique_ptr<CameraGameManager> m_game;
    CameraModifierComponent_Template m_zoneTpl;
};

} // namespace gamecameratest
