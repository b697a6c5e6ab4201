// The game's cameras on the program's road: every class registered by the
// game's hook object as start-up does (its camera director included), a
// level read from cooked data holding the platformer camera, a modifier
// zone carrying a camera limiter, the shooter camera and a shooter trigger
// zone, and two players who walk in the platform mode, fly in the shooter
// mode and come back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraModifierComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/Bor_GameInterface.h"
#include "game/camera/Bor_CameraLimiterComponent.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

// Runs the cameras end to end: SetUp writes actor templates and a level as cooked data, and the
// test loads that level, walks two players through it, lets them fly and brings them back. Each
// path below is used twice, once to store a template and once to place the actor that names it,
// and the two uses must agree for the level to load. The director picks the main camera from the
// players' modes, then asks it for the limiter data each frame.
constexpr const char* CamerasRoadPlatformerPath = "world/test/platformer_camera.act";
constexpr const char* CamerasRoadZonePath = "world/test/camera_zone.act";
constexpr const char* CamerasRoadShooterPath = "world/test/shooter_camera.act";
constexpr const char* CamerasRoadShooterZonePath = "world/test/shooter_zone.act";

// Builds the whole set-up on the road fixture, with the game interface started before templates
// are written and the managers initialised once all files are in place. frame() then drives it by
// hand.
class GameCamerasRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        // Paired with the uninstall in TearDown, which comes before the base fixture is taken
        // down.
        CameraSubjectComponent::installSubjectServices();
        // Each identity's actor (modes 0 and 1): a subject box.
        for (PlayerIDInfo* info : m_config.m_playerIDInfos) {
            tools::ActorTemplateWriter writer;
            writer.add(CameraSubjectComponent_Template::CreateNewObjectStatic());
            // Mode 0 and mode 1 use the same actor template, so one file for each identity is
            // enough.
            putTemplate(info->m_screens[0].m_actors[0].m_path.getString8().cStr(), testsupport::writeRecord(writer));
        }
        tools::ActorTemplateWriter platformer;
        auto* follow = Bor_PlatformerCameraComponent_Template::CreateNewObjectStatic();
        // This makes the platformer camera main as soon as the level is loaded. The shooter camera
        // leaves the flag alone and has to wait for the mode change.
        follow->m_startAsMainCamera = 1;
        follow->m_blendSpeed = 1.f;
        follow->m_blendSmoothing = 1.f;
        platformer.add(follow);
        putTemplate(CamerasRoadPlatformerPath, testsupport::writeRecord(platformer));

        tools::ActorTemplateWriter zone;
        zone.add(CameraModifierComponent_Template::CreateNewObjectStatic());
        auto* limiter = Bor_CameraLimiterComponent_Template::CreateNewObjectStatic();
        // Values unlike the limiter's defaults (-1 for the margins, 2 for the delay), so the test
        // can tell that the answer came from this zone.
        limiter->m_ejectMargin = Margin(0.5f, 0.6f, 0.7f, 0.8f);
        limiter->m_deathValue = 4.f;
        zone.add(limiter);
        putTemplate(CamerasRoadZonePath, testsupport::writeRecord(zone));

        tools::ActorTemplateWriter shooter;
        auto* flying = Bor_ShooterCameraComponent_Template::CreateNewObjectStatic();
        // Two units a second along x; the test later measures this as the scroll over 60 frames.
        flying->m_speed = Vec2d(2.f, 0.f);
        flying->m_blendSpeed = 1.f;
        flying->m_blendSmoothing = 1.f;
        shooter.add(flying);
        putTemplate(CamerasRoadShooterPath, testsupport::writeRecord(shooter));

        tools::ActorTemplateWriter shooterZone;
        shooterZone.add(Bor_ShooterCameraModifierComponent_Template::CreateNewObjectStatic());
        putTemplate(CamerasRoadShooterZonePath, testsupport::writeRecord(shooterZone));

        Scene level;
        place(level, CamerasRoadPlatformerPath, "platformer", Vec3d(0.f, 0.f, 0.f));
        Actor* z = place(level, CamerasRoadZonePath, "zone", Vec3d(0.f, 0.f, 0.f));
        // The scale makes the zone large enough to hold the whole walk, which runs from x = -6 to
        // 0.9.
        z->setLocalInitialScale(Vec2d(40.f, 40.f));
        place(level, CamerasRoadShooterPath, "shooter", Vec3d(0.f, 5.f, 0.f));
        // The trigger zone's values come with the level's record.
        Actor* sz = place(level, CamerasRoadShooterZonePath, "shooter_zone", Vec3d(30.f, 5.f, 2.f));
        // The template only says that the zone has this component. The values are set on an
        // instance that is written with the level, so the test also covers reading them back.
        auto* values = Bor_ShooterCameraModifierComponent::CreateNewObjectStatic();
        values->m_modifier.m_speed = Vec2d(6.f, 0.f);
        values->m_modifier.m_depth = 20.f;
        values->m_transition.m_type = ShooterCameraModifier_Transition::Type_InOut;
        values->m_transition.m_duration = 1.f;
        values->m_transition.m_offset = Vec2d(1.f, 0.f);
        sz->addComponent(values);
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    void TearDown() override {
        CameraSubjectComponent::uninstallSubjectServices();
        GameInterfaceRoadFixture::TearDown();
    }
    Bor_CameraControllerManager* director() {
        // The cast relies on the game interface having made the director as the game's own class.
        // With no instance the result is null, which the test checks first.
        return static_cast<Bor_CameraControllerManager*>(CameraControllerManager::instance());
    }
    // The players' frame, the level's cameras and zones (no camera streams
    // the level's cells in this fixture), then the camera pass.
    void frame(f32 dt = 1.f / 60.f) {
        updateGraphAndActors(dt, m_updated);
        director()->onEndUpdateProcess(dt);
    }
    // The mode is set before the event goes out, because the cameras decide by looking at the
    // modes of all players and must find the new one.
    void changeMode(u32 slot, u32 mode) {
        player(slot).setCurrentGameMode(mode);
        EventPlayerModeChanged changed;
        changed.setMode(mode);
        EventManager::instance()->broadcastEvent(&changed);
    }
    // The level actors that frame() updates by hand. It is empty for the first frame, since the
    // actors are looked up after it.
    std::vector<Actor*> m_updated;
};

TEST_F(GameCamerasRoadTest, ThePlatformerFramesTheWalkersAndTheShooterCameraTheFlyers) {
    ASSERT_NE(director(), nullptr) << "the game interface makes the game's director";
    for (u32 slot = 0; slot < 2; ++slot) {
        // Mode and activation are settled before the actors are spawned, so both players enter the
        // level on foot.
        player(slot).setCurrentGameMode(0);
        m_game->changePlayerActivation(slot, 0);
    }
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    frame();
    Actor* heroes[2] = {actorOf(0), actorOf(1)};
    ASSERT_NE(heroes[0], nullptr);
    ASSERT_NE(heroes[1], nullptr);
    // The heroes are made known to the director as subjects, which gives the cameras somebody to
    // frame.
    for (Actor* h : heroes)
        director()->registerSubject(h->getRef(), 0.f, 1, 0, 0);
    Actor* platformerActor = levelActor("platformer");
    Actor* zoneActor = levelActor("zone");
    Actor* shooterActor = levelActor("shooter");
    Actor* shooterZone = levelActor("shooter_zone");
    ASSERT_TRUE(platformerActor && zoneActor && shooterActor && shooterZone);
    auto* platformer = platformerActor->GetComponent<Bor_PlatformerCameraComponent>();
    auto* shooter = shooterActor->GetComponent<Bor_ShooterCameraComponent>();
    auto* zone = zoneActor->GetComponent<CameraModifierComponent>();
    ASSERT_TRUE(platformer && shooter && zone);
    ASSERT_NE(zoneActor->GetComponent<Bor_CameraLimiterComponent>(), nullptr);
    ASSERT_NE(shooterZone->GetComponent<Bor_ShooterCameraModifierComponent>(), nullptr);
    EXPECT_EQ(shooterZone->GetComponent<Bor_ShooterCameraModifierComponent>()->m_modifier.m_depth, 20.f)
        << "the zone's values came with the level's record";
    // The trigger zone is left out because the test sends it its trigger event directly.
    m_updated = {zoneActor, shooterActor};

    // The walk: the platformer camera is main, its zone's limiter answers.
    for (int f = 0; f < 60; ++f) {
        // The first hero goes from x = -5 to 0.9 in steps of 0.1, with the second always one unit
        // behind, so both stay inside the zone.
        heroes[0]->set2DPos(Vec2d(-5.f + 0.1f * f32(f), 0.f));
        heroes[1]->set2DPos(Vec2d(-6.f + 0.1f * f32(f), 0.f));
        frame();
    }
    EXPECT_TRUE(director()->isMainCameraController(platformer));
    EXPECT_EQ(platformer->getCameraModifier(), zone);
    const Bor_CameraLimiterData& walking = director()->getLimiterData();
    EXPECT_EQ(walking.m_ejectEnabled, 1);
    EXPECT_EQ(walking.m_ejectMarginLeft, 0.5f);
    EXPECT_EQ(walking.m_ejectMarginBottom, 0.8f);
    EXPECT_EQ(walking.m_offscreenDeathDelay, 4.f);
    // The constraint box is not part of the limiter's template; it is the box of the zone itself.
    EXPECT_EQ(walking.m_constraintMax, zone->getModifierAABBMax().getMax());

    // Both fly: the shooter camera takes over and scrolls.
    changeMode(0, 1);
    EXPECT_FALSE(director()->isMainCameraController(shooter)) << "one player still walks";
    changeMode(1, 1);
    EXPECT_TRUE(director()->isMainCameraController(shooter));
    const f32 startX = shooterActor->getPos().x;
    for (int f = 0; f < 60; ++f)
        frame();
    // 60 frames of 1/60 s at 2 units a second make 2 units; the tolerance covers the rounding of
    // the summed steps.
    EXPECT_NEAR(shooterActor->getPos().x - startX, 2.f, 0.01f);
    EXPECT_EQ(director()->getLimiterData().m_ejectEnabled, 0) << "the shooter camera leaves the query unanswered";
    // Its trigger zone hands the new speed with an eased extra push.
    EventTrigger enter;
    enter.m_activated = 1;
    shooterZone->onEvent(&enter);
    f32 z = 0.f;
    // The call also hands back a z value: 2, the depth at which the trigger zone was placed, while
    // the shooter camera's actor still starts from 0.
    EXPECT_EQ(shooter->isInTransition(z), 1);
    EXPECT_EQ(z, 2.f);
    for (int f = 0; f < 30; ++f)
        frame();
    // After 30 frames half of the one second has passed. Halfway from 2 to 6 is 4, so anything
    // above that is the extra push.
    EXPECT_GT(shooter->getSpeed().x, 4.f) << "half way, with the extra speed at its peak";
    for (int f = 0; f < 40; ++f)
        frame();
    EXPECT_EQ(shooter->isInTransition(z), 0);
    // 70 frames are well past the end, so the push has died away and exactly the zone's speed
    // remains.
    EXPECT_FLOAT_EQ(shooter->getSpeed().x, 6.f);
    // Two different depths: the actor's is its z in the world, now that of the trigger zone, and
    // the camera's is its viewing distance from the zone's modifier.
    EXPECT_FLOAT_EQ(shooterActor->getDepth(), 2.f);
    EXPECT_FLOAT_EQ(shooter->getDepth(), 20.f);

    // Back on foot: the platformer camera is main again.
    changeMode(0, 0);
    changeMode(1, 0);
    EXPECT_TRUE(director()->isMainCameraController(platformer));
    // On losing the main role the shooter camera drops its speed, so it does not scroll on unseen.
    EXPECT_EQ(shooter->getSpeed(), Vec2d());
    // The main camera changed at once, but the limiter data still needs a frame to be fetched from
    // it.
    frame();
    EXPECT_EQ(director()->getLimiterData().m_ejectMarginLeft, 0.5f);
    // The list holds plain pointers to level actors, so it is emptied before things are taken
    // apart.
    m_updated.clear();
    m_game->removePlayerActors();
}

} // namespace
