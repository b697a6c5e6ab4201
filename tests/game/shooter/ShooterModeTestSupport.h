#pragma once
// The shooter mode's checkpoints and controller for tests: the game
// cameras' world (game manager with the shooter controller, camera
// director, scene) with the game-mode-parameters factory, a main camera
// controller that stands still where a test puts it, and shooter
// checkpoints over templates the fixture keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/camera/ICameraController.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "tests/game/camera/GameCameraTestSupport.h"

namespace shootermodetest {

using namespace ZOK;

// A camera that stays where it is put, framing depth 10 at pi/4.
class StillCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return m_position; }
    f32 getDepth() const override { return m_depth; }
    ObjectRef getActorRef() override { return m_actor; }
    Vec3d m_position = Vec3d(0.f, 0.f, 10.f);
    f32 m_depth = 10.f;
    ObjectRef m_actor;
};

class ShooterModeFixture : public gamecameratest::GameCameraFixture {
protected:
    void SetUp() override {
        GameCameraFixture::SetUp();
        m_director->setScreenRatio(1.f);
        // What the game manager's late start-up adds: the shooter's
        // parameters in its factory; and one identity per slot.
        m_game->getGameModeParameterFactory()->RegisterObject<Bor_ShooterGameModeParameters>();
        for (u32 i = 0; i < m_game->getMaxPlayerCount(); ++i) {
            const std::string id = "player_" + std::to_string(i);
            m_game->getPlayer(i)->setID(StringID(id.c_str()));
        }
    }
    void TearDown() override {
        if (m_cameraMain)
            m_director->unregisterCameraController(&m_camera);
        m_checkpointTpls.clear();
        GameCameraFixture::TearDown();
    }
    Bor_ShooterGameModeController& shooter() { return m_game->shooterController(); }

    void mainCamera(const Vec3d& at) {
        m_camera.m_position = at;
        if (!m_cameraMain) {
            m_director->registerCameraController(&m_camera);
            m_director->setMainCameraController(&m_camera, 0.f, 0.f);
            m_cameraMain = true;
        }
    }
    // A shooter checkpoint at p over a fresh template that the caller may
    // tune before it loads.
    Bor_ShooterCheckPointComponent* checkpoint(const Vec3d& p,
                                               void (*tune)(Bor_ShooterCheckPointComponent_Template&) = nullptr) {
        m_checkpointTpls.emplace_back(new Bor_ShooterCheckPointComponent_Template());
        Bor_ShooterCheckPointComponent_Template& tpl = *m_checkpointTpls.back();
        if (tune)
            tune(tpl);
        Actor* actor = place(p);
        return zoktest::addLoadedComponent<Bor_ShooterCheckPointComponent>(*actor, tpl);
    }
    // Slot i active, with a platform actor and a flying actor registered for
    // modes 0 and 1.
    Player& twoActorPlayer(u32 slot, Actor* platform, Actor* flyer, u32 mode) {
        Player& p = *m_game->getPlayer(slot);
        p.registerActor(platform->getRef(), 0, 0, 1);
        p.registerActor(flyer->getRef(), 1, 0, 1);
        p.setCurrentGameMode(mode);
        p.setActive(1);
        p.setCurrentActor(mode == 1 ? flyer->getRef() : platform->getRef());
        return p;
    }

    StillCamera m_camera;
    bool m_cameraMain = false;
    std::vector<std::unique_ptr<Bor_ShooterCheckPointComponent_Template>> m_checkpointTpls;
};

} // namespace shootermodetest
