// The shooter mode through the game manager: a level whose first shooter
// checkpoint carries the shooter parameters makes one flying actor per
// player identity in the base world, parked disabled; the game screen's
// spawn registers them with their players and places them at the
// checkpoint; the checkpoint's load switches both players into the shooter
// mode, which becomes active; the exit checkpoint asks both flyers to land;
// and the parameters' end removes the flyers from their players.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/world/World.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "tests/game/shooter/ShooterModeTestSupport.h"

namespace shootermodee2e {
namespace {

using namespace ZOK;
using namespace shootermodetest;

constexpr const char* FlyerPath = "world/demo/shooter_flyer.act";

// The game manager whose base and current worlds a test chooses.
class BaseWorldAccess : public gamecameratest::CameraGameManager {
public:
    static void setBaseMap(GameManager& game, ObjectRef world) {
        static_cast<BaseWorldAccess&>(game).m_baseMap = world;
    }
    static void setCurrentMap(GameManager& game, ObjectRef world) {
        static_cast<BaseWorldAccess&>(game).m_currentMap = world;
    }
};

struct FlyerLandingLog : public IEventListener {
    void onEvent(Event* e) override {
        if (auto* l = DynamicCast<Bor_EventShooterLandingRequested>(e))
            positions.push_back(l->m_position);
    }
    std::vector<Vec2d> positions;
};

class ShooterModeEndToEndTest : public ShooterModeFixture {
protected:
    void SetUp() override {
        ShooterModeFixture::SetUp();
        putActorTemplate(FlyerPath, {});
        m_sceneManager.emplace(testsupport::StartupManagers::Scenes);
        m_world.reset(new World());
        m_world->addScene(m_scene.get());
        BaseWorldAccess::setBaseMap(*m_game, m_world->getRef());
        for (u32 i = 0; i < 2; ++i) {
            m_identities[i].m_id = String8(i == 0 ? "hero" : "buddy");
            m_game->getPlayer(i)->setCurrentPlayerIDInfo(&m_identities[i]);
        }
    }
    void TearDown() override {
        BaseWorldAccess::setBaseMap(*m_game, ObjectRef());
        BaseWorldAccess::setCurrentMap(*m_game, ObjectRef());
        m_world.reset();
        m_sceneManager.reset();
        ShooterModeFixture::TearDown();
    }
    static void withParameters(Bor_ShooterCheckPointComponent_Template& t) {
        auto* params = new Bor_ShooterGameModeParameters();
        for (const char* id : {"hero", "buddy"}) {
            Bor_ShooterGameModeParameters::PlayerData data;
            data.m_playerID = StringID(id);
            data.m_actor = Path(FlyerPath);
            params->m_playerData.push_back(data);
        }
        t.m_gameModeParameters = params;
    }

    // Slot i active in the platform mode on its own actor.
    Player& platformPlayer(u32 slot, Actor* actor) {
        Player& p = *m_game->getPlayer(slot);
        p.registerActor(actor->getRef(), 0, 0, 1);
        p.setCurrentGameMode(0);
        p.setActive(1);
        p.setCurrentActor(actor->getRef());
        return p;
    }

    std::optional<testsupport::StartupManagers> m_sceneManager;
    std::unique_ptr<World> m_world;
    PlayerIDInfo m_identities[2];
};

TEST_F(ShooterModeEndToEndTest, TwoPlayersFlyFromTheFirstShooterCheckpointAndAreAskedToLandAtTheExit) {
    Player& p0 = platformPlayer(0, place(Vec3d(-4.f, 0.f, 0.f)));
    Player& p1 = platformPlayer(1, place(Vec3d(-4.f, 0.f, 0.f)));
    Bor_ShooterCheckPointComponent* entry = checkpoint(Vec3d(4.f, 0.f, 0.f), &withParameters);
    Bor_ShooterCheckPointComponent* exit =
        checkpoint(Vec3d(60.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_exit = 1; });
    ASSERT_NE(shooter().getParameters(), nullptr) << "the first checkpoint handed its parameters over";

    // One parked flyer per identity, named after its file.
    ObjectRef flyers[2];
    for (u32 i = 0; i < 2; ++i) {
        flyers[i] = shooter().getRegisteredPlayerActorForMode(m_game->getPlayer(i)->getID());
        Actor* flyer = DynamicCast<Actor>(flyers[i].getObject());
        ASSERT_NE(flyer, nullptr) << "slot " << i;
        EXPECT_EQ(flyer->isEnabled(), 0) << "slot " << i;
        EXPECT_STREQ(flyer->getUserFriendly().cStr(), "shooter_flyer");
    }
    EXPECT_FALSE(flyers[0] == flyers[1]);

    // The game screen spawns its players: the flyers become their players'
    // shooter-mode actors and stand, shown, at the checkpoint.
    shooter().spawnPlayerActors(StringID());
    for (u32 i = 0; i < 2; ++i) {
        Player& p = *m_game->getPlayer(i);
        EXPECT_EQ(p.getActorForMode(1, 1), flyers[i]) << "slot " << i;
        Actor* flyer = DynamicCast<Actor>(flyers[i].getObject());
        EXPECT_EQ(flyer->isEnabled(), 1) << "slot " << i;
        EXPECT_EQ(flyer->get2DPos(), Vec2d(4.f, 0.f)) << "slot " << i;
        EXPECT_EQ(shooter().getRecord(i)->m_activated, 1);
    }

    // Loading the checkpoint moves both into the shooter mode.
    shooter().onCheckPointLoaded(entry->getActor()->getRef());
    EXPECT_EQ(p0.getCurrentGameMode(), 1u);
    EXPECT_EQ(p1.getCurrentGameMode(), 1u);
    EXPECT_EQ(p0.getCurrentActor(), flyers[0]);
    EXPECT_EQ(shooter().isActive(), 1);

    // At the exit both flyers are asked to land, each at his spawn position.
    FlyerLandingLog logs[2];
    for (u32 i = 0; i < 2; ++i)
        DynamicCast<Actor>(flyers[i].getObject())
            ->registerEvent(Bor_EventShooterLandingRequested::GetClassCRCStatic(), &logs[i]);
    exit->startLanding(nullptr, 1);
    for (u32 i = 0; i < 2; ++i) {
        ASSERT_EQ(logs[i].positions.size(), 1u) << "slot " << i;
        EXPECT_EQ(logs[i].positions[0], Vec2d(60.f, 0.f));
    }

    // The parameters go: the flyers leave their players and the base world.
    shooter().onGameModeParametersBeforeDestroy();
    EXPECT_EQ(shooter().arePlayersRegistered(), 0);
    EXPECT_FALSE(p0.isRegisteredActor(flyers[0]));
}

TEST_F(ShooterModeEndToEndTest, ACheckpointTeleportInsideTheListFliesThereAndOutsideItLandsEveryone) {
    BaseWorldAccess::setCurrentMap(*m_game, m_world->getRef());
    Player& p0 = platformPlayer(0, place(Vec3d(-4.f, 0.f, 0.f)));
    Bor_ShooterCheckPointComponent* entry = checkpoint(Vec3d(4.f, 0.f, 0.f), &withParameters);
    Bor_ShooterCheckPointComponent* second = checkpoint(Vec3d(30.f, 2.f, 0.f));
    CheckpointComponent_Template plainTpl;
    Actor* plainActor = place(Vec3d(80.f, 0.f, 0.f));
    CheckpointComponent* plain = zoktest::addLoadedComponent<CheckpointComponent>(*plainActor, plainTpl);
    entry->setIndex(0);
    second->setIndex(1);
    plain->setIndex(2);
    shooter().spawnPlayerActors(StringID());
    const ObjectRef flyer = shooter().getRegisteredPlayerActorForMode(p0.getID());

    m_game->setCurrentCheckpoint(entry->getActor());
    EXPECT_EQ(shooter().teleportToNextCheckpoint(1), 1);
    EXPECT_EQ(p0.getCurrentGameMode(), 1u);
    EXPECT_EQ(DynamicCast<Actor>(flyer.getObject())->get2DPos(), Vec2d(30.f, 2.f));
    EXPECT_EQ(shooter().getActiveCheckPoint(), second->getActor()->getRef());
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), second->getActor()->getRef()) << "the game manager was told";

    m_game->setCurrentCheckpoint(second->getActor());
    EXPECT_EQ(shooter().teleportToNextCheckpoint(1), 0) << "a checkpoint outside the list is not handled";
    EXPECT_EQ(p0.getCurrentGameMode(), 0u);
}

} // namespace
} // namespace shootermodee2e
