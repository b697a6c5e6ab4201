// The shooter checkpoint: its spawn column at the view's edge, the saved
// height at a normal checkpoint and none at an exit, a switch point never
// reached, the camera reaching it, the landing asked of flying players, and
// its records (template and saved positions).
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/triggers/ShapeComponent.h"
#include "tests/game/shooter/ShooterModeTestSupport.h"

namespace {

using namespace ZOK;
using namespace shootermodetest;

// Hears the landing requests one actor gets.
struct LandingLog : public IEventListener {
    // The actor is handed this object's own address, so a log that goes out of scope before its
    // actor must be unregistered first, as the touching test does at the end of each row.
    void listenTo(Actor* a) { a->registerEvent(Bor_EventShooterLandingRequested::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (auto* l = DynamicCast<Bor_EventShooterLandingRequested>(e))
            positions.push_back(l->m_position);
    }
    std::vector<Vec2d> positions;
};

class ShooterCheckPointTest : public ShooterModeFixture {
protected:
    // Slot i active and flying in the shooter mode at pos.
    Player& flyingPlayer(u32 slot, const Vec3d& pos) {
        // Both of the player's actors stand at pos, so a test can't tell from a position alone
        // which of the two was read.
        Actor* flyer = place(pos);
        return twoActorPlayer(slot, place(pos), flyer, 1);
    }
    // The shooter controller active: every active player is in mode 1.
    void activateShooter() {
        // Call this after the players are set up, since activation looks at the modes they are in
        // at that moment. A failed ASSERT leaves only this helper, not the test that called it.
        shooter().checkGameModeActivation();
        ASSERT_EQ(shooter().isActive(), 1);
    }
};

TEST_F(ShooterCheckPointTest, ThreePlayersAppearInAColumnAtTheViewsLeftEdge) {
    Bor_ShooterCheckPointComponent* cp =
        checkpoint(Vec3d(4.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_spawnAtViewEdge = 1; });
    // All three stand at the origin, so the column expected below can only come from the camera.
    for (u32 i = 0; i < 3; ++i)
        flyingPlayer(i, Vec3d());
    // The camera is 10 in front of the checkpoint's plane at z 0, which gives the depth used in
    // the width below.
    mainCamera(Vec3d(20.f, 2.f, 10.f));
    ASSERT_NE(m_director->getMainCameraController(), nullptr);
    // Half the visible width: tan(pi/8) x depth 10 x ratio 1.
    const f32 left = 20.f - std::tan(0.7853982f * 0.5f) * 10.f + 1.f;
    // The column is centred on the camera's height of 2 with 1.5 between neighbours, slot 0 on
    // top. Its abscissa is 20 - 4.142 + 1, about 16.858, so the last 1 moves it inside the view's
    // edge.
    const f32 heights[] = {3.5f, 2.f, 0.5f};
    for (u32 i = 0; i < 3; ++i) {
        const Vec2d at = cp->getPlayerSpawnPos(i);
        EXPECT_NEAR(at.x, left, 1e-4f) << "slot " << i;
        EXPECT_NEAR(at.y, heights[i], 1e-4f) << "slot " << i;
    }
    EXPECT_EQ(cp->getPlayerSpawnPos(3), Vec2d(4.f, 0.f)) << "an empty slot gets the checkpoint's position";
}

TEST_F(ShooterCheckPointTest, TheSavedHeightAtANormalCheckpointAndNoneAtAnExit) {
    Bor_ShooterCheckPointComponent* normal = checkpoint(Vec3d(4.f, 0.f, 0.f));
    Bor_ShooterCheckPointComponent* exit =
        checkpoint(Vec3d(60.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) {
            t.m_exit = 1;
            // This entry is what the exit falls back on for a player without a saved position. It
            // is looked up by character id, so the id must match the one the test player carries.
            Bor_ShooterCheckPointComponent_Template::PlayerSpawnPos offset;
            offset.m_playerID = StringID();
            offset.m_offset = Vec2d(0.f, 2.f);
            t.m_playerSpawnOffsets.push_back(offset);
        });
    Player& p = flyingPlayer(0, Vec3d(7.f, 4.f, 0.f));
    activateShooter();

    normal->checkpointReached(p.getCurrentActor());
    EXPECT_EQ(shooter().getActiveCheckPoint(), normal->getActor()->getRef());
    EXPECT_EQ(shooter().getActiveCheckPointFlag(), 0) << "reached by a player";
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), normal->getActor()->getRef());
    // The player is at (7, 4) and the checkpoint at (4, 0), so x comes from the checkpoint and y
    // from the player. Copying the player whole would give (7, 4), ignoring him (4, 0).
    EXPECT_EQ(normal->getPlayerSpawnPos(0), Vec2d(4.f, 4.f)) << "the checkpoint's abscissa at the player's height";

    exit->checkpointReached(p.getCurrentActor());
    // The exit leaves the slot's saved position at zero, so the spawn is its own position plus the
    // offset: (60, 0) + (0, 2). A saved height would have given y 4.
    EXPECT_EQ(exit->getSavedSpawnPositions()[0], Vec2d(0.f, 0.f));
    EXPECT_EQ(exit->getPlayerSpawnPos(0), Vec2d(60.f, 2.f)) << "the character's offset";
}

TEST_F(ShooterCheckPointTest, ASwitchPointIsNeverReachedAndTheCameraReachesTheOthers) {
    Bor_ShooterCheckPointComponent* sw =
        checkpoint(Vec3d(4.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_switchPoint = 1; });
    Bor_ShooterCheckPointComponent* plain = checkpoint(Vec3d(20.f, 0.f, 0.f));
    Player& p = flyingPlayer(0, Vec3d(4.f, 0.f, 0.f));
    activateShooter();
    // The call is made directly, with a valid flying player, so it is the switch point itself that
    // refuses. Both records are checked because a checkpoint that is reached sets the game's and
    // the shooter controller's.
    sw->checkpointReached(p.getCurrentActor());
    EXPECT_FALSE(m_game->getCurrentCheckpointRef() == sw->getActor()->getRef());
    EXPECT_FALSE(shooter().getActiveCheckPoint() == sw->getActor()->getRef());

    Actor* cameraActor = place(Vec3d(20.f, 0.f, 0.f));
    // The activator below is recognised as the camera through this reference, since the actor
    // belongs to no player.
    m_camera.m_actor = cameraActor->getRef();
    mainCamera(Vec3d(20.f, 0.f, 10.f));
    EventTrigger trigger;
    trigger.m_activated = 1;
    trigger.m_activator = cameraActor->getRef();
    plain->getActor()->onEvent(&trigger);
    EXPECT_EQ(shooter().getActiveCheckPoint(), plain->getActor()->getRef());
    EXPECT_EQ(shooter().getActiveCheckPointFlag(), 1) << "reached without a player";
}

TEST_F(ShooterCheckPointTest, AnExitAsksEveryFlyingPlayerToLandAtHisSpawnPosition) {
    Bor_ShooterCheckPointComponent* exit =
        checkpoint(Vec3d(60.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_exit = 1; });
    Player& p0 = flyingPlayer(0, Vec3d(58.f, 1.f, 0.f));
    Player& p1 = flyingPlayer(1, Vec3d(58.f, -1.f, 0.f));
    LandingLog log0, log1;
    log0.listenTo(DynamicCast<Actor>(p0.getActorForMode(1, 1).getObject()));
    log1.listenTo(DynamicCast<Actor>(p1.getActorForMode(1, 1).getObject()));
    // With no actor given, the exit addresses all flying players. The same call is repeated after
    // activation, so the controller's state is the only difference.
    exit->startLanding(nullptr, 1);
    EXPECT_TRUE(log0.positions.empty()) << "not while the shooter controller is inactive";
    activateShooter();
    exit->startLanding(nullptr, 1);
    // Exactly one request after two calls: the one made while inactive was dropped, not kept for
    // later.
    ASSERT_EQ(log0.positions.size(), 1u);
    ASSERT_EQ(log1.positions.size(), 1u);
    // This exit has no offsets, so the landing is its own position, not the player's height of 1.
    EXPECT_EQ(log0.positions[0], Vec2d(60.f, 0.f));
}

// Answers every contact query the actor gets with the flag a test sets.
struct ContactAnswer : public IEventListener {
    void listenTo(Actor* a) { a->registerEvent(EventCollide::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (auto* c = DynamicCast<EventCollide>(e)) {
            // Queries are counted whatever the answer is. The answer travels back inside the
            // event, so the asker can read it after the listeners have run.
            ++asked;
            c->setCollided(touching ? 1 : 0);
        }
    }
    bool touching = false;
    int asked = 0;
};

TEST_F(ShooterCheckPointTest, AFlyerTouchingAnExitIsAskedToLandOnceAndAtASwitchPointLandsAtOnce) {
    PhysShapeCircle* circle = new PhysShapeCircle(2.f);
    ShapeComponent_Template shapeTpl;
    shapeTpl.setShape(circle);
    PlayerControllerComponent_Template controllerTpl;
    struct Row {
        bool exit;
        const char* what;
    };
    for (const Row row : {Row{true, "exit"}, Row{false, "switch point"}}) {
        SCOPED_TRACE(row.what);
        Bor_ShooterCheckPointComponent* cp =
            row.exit
                ? checkpoint(Vec3d(4.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_exit = 1; })
                : checkpoint(Vec3d(4.f, 0.f, 0.f),
                             [](Bor_ShooterCheckPointComponent_Template& t) { t.m_switchPoint = 1; });
        // The shape is updated once with no time passing, before the checkpoint's first update.
        zoktest::addLoadedComponent<ShapeComponent>(*cp->getActor(), shapeTpl)->Update(0.f);
        Actor* flyer = place(Vec3d(4.f, 0.f, 0.f));
        zoktest::addLoadedComponent<PlayerControllerComponent>(*flyer, controllerTpl);
        // The platform actor is put at the origin, away from the checkpoint, so the flyer is the
        // only one of the two standing on it.
        Player& p = twoActorPlayer(0, place(Vec3d()), flyer, 1);
        m_game->getBorPlayer(0)->m_hitPoints = 3; // alive
        activateShooter();
        ContactAnswer contact;
        contact.listenTo(flyer);
        LandingLog landing;
        landing.listenTo(flyer);

        cp->Update(gamecameratest::Dt);
        EXPECT_EQ(contact.asked, 1) << "apart: asked, not touching";
        EXPECT_TRUE(landing.positions.empty());
        contact.touching = true;
        // Three updates in contact must give one request, because the checkpoint remembers per
        // slot that the flyer is already touching. Reacting to the contact itself would give
        // three.
        for (int i = 0; i < 3; ++i)
            cp->Update(gamecameratest::Dt);
        if (row.exit) {
            ASSERT_EQ(landing.positions.size(), 1u) << "once while the flyer stays inside";
            EXPECT_EQ(landing.positions[0], Vec2d(4.f, 0.f));
            EXPECT_EQ(cp->isTouching(0), 1);
            // An exit only asks: the mode stays 1 after the request, whereas the switch point
            // changes it to 0 within the update and sends none.
            EXPECT_EQ(p.getCurrentGameMode(), 1u);
        } else {
            EXPECT_TRUE(landing.positions.empty()) << "no spawn of its own: no travel";
            EXPECT_EQ(p.getCurrentGameMode(), 0u) << "switched straight back to the platform mode";
        }
        // Both listeners are locals of this loop pass while the flyer lives on, so they must be
        // unregistered before the pass ends.
        flyer->unregisterEvent(EventCollide::GetClassCRCStatic(), &contact);
        flyer->unregisterEvent(Bor_EventShooterLandingRequested::GetClassCRCStatic(), &landing);
        // Both rows use slot 0, so the old flyer is taken out before the next row registers its
        // own.
        p.unregisterActor(flyer->getRef());
        // The switch point row ends in mode 0, and the shooter controller needs its active players
        // in mode 1.
        p.setCurrentGameMode(1);
    }
}

TEST_F(ShooterCheckPointTest, TheRecordsReadBackAndExtraSavedPositionsAreIgnored) {
    Bor_ShooterCheckPointComponent_Template tpl;
    tpl.m_exit = 1;
    tpl.m_edgeMargin = 2.f;
    Bor_ShooterCheckPointComponent_Template::PlayerSpawnPos offset;
    offset.m_playerID = StringID("hero");
    offset.m_offset = Vec2d(1.f, 2.f);
    tpl.m_playerSpawnOffsets.push_back(offset);
    // A pointer to an object with a class of its own: reading must create the right class again,
    // which the class check below verifies.
    tpl.m_gameModeParameters = new Bor_ShooterGameModeParameters();
    tpl.m_animScale = 0.5f;
    ArchiveMemory out;
    {
        CSerializerObjectBinary w(&out);
        tpl.Serialize(&w, ESerializeFlag_DataWrite);
    }
    Bor_ShooterCheckPointComponent_Template back;
    {
        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_DataRead);
        EXPECT_FALSE(r.hasFailed());
    }
    EXPECT_EQ(back.m_exit, 1);
    EXPECT_EQ(back.m_edgeMargin, 2.f);
    EXPECT_EQ(back.getPlayerSpawnPos(StringID("hero")), Vec2d(1.f, 2.f));
    // An unknown character gets a zero offset, not an error.
    EXPECT_EQ(back.getPlayerSpawnPos(StringID("other")), Vec2d(0.f, 0.f));
    ASSERT_NE(back.m_gameModeParameters, nullptr);
    EXPECT_TRUE(back.m_gameModeParameters->IsClassCRC(Bor_ShooterGameModeParameters::GetClassCRCStatic()));
    EXPECT_EQ(back.m_animScale, 0.5f);

    // Saved positions: more entries than player slots.
    Bor_ShooterCheckPointComponent* cp = checkpoint(Vec3d());
    const u32 slots = m_game->getMaxPlayerCount();
    Vector<Vec2d> many;
    for (u32 i = 0; i < slots + 3; ++i)
        many.push_back(Vec2d(f32(i), 1.f));
    ArchiveMemory saved;
    {
        CSerializerObjectBinary w(&saved);
        // The checkpoint record is written by hand, in the order SerializeImpl reads it: index,
        // placed, active, then the positions. A change to that order or its fields must be
        // repeated here.
        u32 index = 0;
        i32 placed = 0, active = 1;
        w.Serialize(nullptr, index);
        w.Serialize(nullptr, placed);
        w.Serialize(nullptr, active);
        w.Serialize(nullptr, many, ESerializeFlag_CheckpointWrite);
    }
    ArchiveMemory in(saved.getData(), saved.getSize());
    CSerializerObjectBinary r(&in);
    cp->SerializeImpl(&r, ESerializeFlags(ESerializeFlag_CheckpointRead | ESerializeFlag_DataRead));
    EXPECT_FALSE(r.hasFailed());
    // The first entries are kept and the rest dropped. With 4 slots, 7 positions would be written
    // with x from 0 to 6, and the last one kept would be (3, 1).
    ASSERT_EQ(cp->getSavedSpawnPositions().size(), slots);
    EXPECT_EQ(cp->getSavedSpawnPositions()[slots - 1], Vec2d(f32(slots - 1), 1.f));
}

} // namespace
