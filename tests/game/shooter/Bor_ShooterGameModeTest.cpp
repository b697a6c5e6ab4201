// The shooter mode's controller: the checkpoint list and the nearest
// checkpoint, the parked shooter actors shown near the screen, the mode
// switches at a checkpoint load, the restart once every player is dead and
// ready, and the parameters record.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/shooter/ShooterModeTestSupport.h"

namespace {

using namespace ZOK;
using namespace shootermodetest;

class ShooterGameModeTest : public ShooterModeFixture {
protected:
    // The shooter parameters registered by owner; the flying actors of
    // slots 0 and 1 then registered with their players, as the game screen's
    // spawn does.
    void enterSection(Actor* owner, Actor* flyer0, Actor* flyer1) {
        // The order matters: the parameters open the section, the flyers are then registered under
        // their players' IDs, and the spawn places those it finds registered. When no checkpoint
        // is active yet, the owner becomes the active one.
        Bor_ShooterGameModeParameters params;
        shooter().registerGameModeParameters(&params, owner->getRef());
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_NE(shooter().getParameters(), nullptr);
        shooter().addRegisteredPlayerActor(m_game->getPlayer(0)->getID(), flyer0->getRef());
        shooter().addRegisteredPlayerActor(m_game->getPlayer(1)->getID(), flyer1->getRef());
        shooter().spawnPlayerActors(StringID());
        ASSERT_EQ(shooter().arePlayersRegistered(), 1);
    }
};

TEST_F(ShooterGameModeTest, TheNearestCheckpointFollowsDirectionSkipAndTies) {
    Actor* left = place(Vec3d(-4.f, 0.f, 0.f));
    Actor* right = place(Vec3d(4.f, 0.f, 0.f));
    Actor* far = place(Vec3d(10.f, 0.f, 0.f));
    for (Actor* a : {left, right, far})
        shooter().registerCheckPoint(a->getRef());
    // left is registered a second time here; the list must still count three.
    shooter().registerCheckPoint(left->getRef());
    EXPECT_EQ(shooter().getCheckPoints().size(), 3u) << "a listed checkpoint is not added twice";

    struct Row {
        Vec3d pos;
        Vec2d dir;
        int skipActive;
        Actor* expected;
        const char* what;
    };
    // right is the active checkpoint for all rows, but only the row with skipActive set passes
    // over it.
    shooter().setActiveCheckPoint(right->getRef(), 0);
    // The distances decide. From 0 both left and right are 4 away, and right was registered later.
    // From -1 left is 3 away and right 5, until the direction +x puts left behind. With right
    // skipped, far at 10 is the next ahead, and from 11 nothing lies along +x, so the answer is
    // null.
    const Row rows[] = {
        {Vec3d(0.f, 0.f, 0.f), Vec2d(0.f, 0.f), 0, right,
         "the zero direction ignores direction; a tie gives the later"},
        {Vec3d(-1.f, 0.f, 0.f), Vec2d(0.f, 0.f), 0, left, "nearest without direction"},
        {Vec3d(-1.f, 0.f, 0.f), Vec2d(1.f, 0.f), 0, right, "the one behind along the direction is refused"},
        {Vec3d(0.f, 0.f, 0.f), Vec2d(1.f, 0.f), 1, far, "the active one skipped"},
        {Vec3d(11.f, 0.f, 0.f), Vec2d(1.f, 0.f), 0, nullptr, "nothing ahead"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shooter().findNearestCheckPointFromPos(row.pos, row.dir, row.skipActive), row.expected) << row.what;
}

TEST_F(ShooterGameModeTest, UnregisteringMovesTheLastIntoTheFreedPlace) {
    Actor* a = place(Vec3d());
    Actor* b = place(Vec3d());
    Actor* c = place(Vec3d());
    for (Actor* x : {a, b, c})
        shooter().registerCheckPoint(x->getRef());
    // b sat at place 1 of three. c, the last, takes that place and the list shrinks by one, so an
    // index kept from before a removal may name another checkpoint.
    shooter().unregisterCheckPoint(b->getRef());
    ASSERT_EQ(shooter().getCheckPoints().size(), 2u);
    EXPECT_EQ(shooter().getCheckPoints()[0], a->getRef());
    EXPECT_EQ(shooter().getCheckPoints()[1], c->getRef());
    shooter().unregisterCheckPoint(b->getRef());
    EXPECT_EQ(shooter().getCheckPoints().size(), 2u) << "an unknown reference changes nothing";
}

TEST_F(ShooterGameModeTest, TheRecordsFollowTheSlotsAndIgnoreAnIndexPastThem) {
    EXPECT_EQ(shooter().getRecordCount(), m_game->getMaxPlayerCount());
    // Valid indices run from 0 to the player count minus one; the count itself already gives null
    // and no record.
    EXPECT_EQ(shooter().getRecord(m_game->getMaxPlayerCount()), nullptr);
    shooter().setPlayerReadyToRestart(nullptr); // no crash, nothing
}

TEST_F(ShooterGameModeTest, ParkedActorsAreShownWithinTwiceTheScreen) {
    Bor_ShooterCheckPointComponent* cp = checkpoint(Vec3d(4.f, 0.f, 0.f));
    Actor* flyer0 = place(Vec3d());
    Actor* flyer1 = place(Vec3d());
    // The players' own actors stand at x = -4, away from the checkpoint at 4, so the position
    // check below shows that the flyers were placed by the checkpoint and not by their players.
    activePlayer(0, place(Vec3d(-4.f, 0.f, 0.f)));
    activePlayer(1, place(Vec3d(-4.f, 0.f, 0.f)));
    enterSection(cp->getActor(), flyer0, flyer1);
    EXPECT_EQ(shooter().getActiveCheckPoint(), cp->getActor()->getRef()) << "the first owner became active";
    // The flyers stand at their spawn positions, placed and enabled.
    EXPECT_EQ(flyer0->getPos().truncateTo2D(), Vec2d(4.f, 0.f));
    EXPECT_EQ(shooter().getRecord(0)->m_activated, 1);

    // The camera stays at x = 100 through all rows, while the shown state follows the screen box
    // given to the director.
    mainCamera(Vec3d(100.f, 0.f, 10.f));
    // Half a unit to each side around x = 4 makes the flyers' boxes reach from 3.5 to 4.5.
    for (Actor* f : {flyer0, flyer1})
        f->setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
    cp->getActor()->setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
    struct Row {
        f32 screenLeft;
        bool shown;
        const char* what;
    };
    // The screen is 10 wide; doubled about its centre it reaches 5 further
    // on each side. The actors' boxes reach x 4.5 at most.
    const Row rows[] = {
        {15.f, false, "twice the screen starts at 10: hidden"},
        {9.4f, true, "twice the screen starts at 4.4: shown"},
        {30.f, false, "hidden again"},
    };
    for (const Row& row : rows) {
        // For a left edge of 9.4 the screen is 9.4 to 19.4, and doubled about 14.4 it is 4.4 to
        // 24.4, overlapping the boxes by 0.1. For 15 it is 10 to 30 and for 30 it is 25 to 45,
        // both clear of them.
        m_director->setScreenAABB(AABB(Vec2d(row.screenLeft, -5.f), Vec2d(row.screenLeft + 10.f, 5.f)));
        shooter().update();
        EXPECT_EQ(flyer0->isEnabled() != 0, row.shown) << row.what;
        EXPECT_EQ(flyer1->isEnabled() != 0, row.shown) << row.what;
        EXPECT_EQ(shooter().getRecord(0)->m_shown != 0, row.shown) << row.what;
    }
}

TEST_F(ShooterGameModeTest, ACheckpointLoadSwitchesModesInTheListAndOutAtAnExit) {
    Bor_ShooterCheckPointComponent* entry = checkpoint(Vec3d(4.f, 0.f, 0.f));
    Bor_ShooterCheckPointComponent* exit =
        checkpoint(Vec3d(60.f, 0.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_exit = 1; });
    // A plain actor that was never registered as a checkpoint, so it is neither in the list nor an
    // exit.
    Actor* outside = place(Vec3d(80.f, 0.f, 0.f));
    Actor* flyer0 = place(Vec3d());
    Actor* flyer1 = place(Vec3d());
    Player& p0 = activePlayer(0, place(Vec3d()));
    // Player 1 gets an actor but is not made active. Its flyer is spawned with the section and has
    // to be parked when the mode is entered.
    m_game->getPlayer(1)->registerActor(place(Vec3d())->getRef(), 0, 0, 1);
    enterSection(entry->getActor(), flyer0, flyer1);
    EXPECT_TRUE(shooter().isExitCheckpoint(exit->getActor()->getRef()));
    EXPECT_FALSE(shooter().isExitCheckpoint(entry->getActor()->getRef()));
    EXPECT_FALSE(shooter().isExitCheckpoint(outside->getRef()));

    shooter().onCheckPointLoaded(entry->getActor()->getRef());
    EXPECT_EQ(p0.getCurrentGameMode(), 1u);
    EXPECT_EQ(shooter().getRecord(0)->m_inShooterMode, 1);
    EXPECT_EQ(flyer1->isEnabled(), 0) << "the inactive player's flyer is parked";
    // The exit is in the list too, so being listed is not enough to stay in the shooter mode: its
    // exit flag sends the player back to mode 0.
    shooter().onCheckPointLoaded(exit->getActor()->getRef());
    EXPECT_EQ(p0.getCurrentGameMode(), 0u);
    EXPECT_EQ(shooter().getRecord(0)->m_inShooterMode, 0);
    // Back into mode 1 first; the case after it is about leaving that mode through a checkpoint
    // that is not listed.
    shooter().onCheckPointLoaded(entry->getActor()->getRef());
    ASSERT_EQ(p0.getCurrentGameMode(), 1u);
    shooter().onCheckPointLoaded(outside->getRef());
    EXPECT_EQ(p0.getCurrentGameMode(), 0u) << "a checkpoint outside the list while in mode 1";
}

// Hears the teleports one actor gets.
struct TeleportLog : public IEventListener {
    // Registered on one actor, so teleports sent to other actors do not reach the log.
    void listenTo(Actor* a) { a->registerEvent(EventTeleport::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<EventTeleport>(e))
            positions.push_back(t->m_position);
    }
    std::vector<Vec3d> positions;
};

TEST_F(ShooterGameModeTest, AJoinWhileTheOtherTravelsToLandGoesStraightToThePlatformMode) {
    Bor_ShooterCheckPointComponent* entry = checkpoint(Vec3d(4.f, 0.f, 0.f));
    Bor_ShooterCheckPointComponent* exit =
        checkpoint(Vec3d(60.f, 3.f, 0.f), [](Bor_ShooterCheckPointComponent_Template& t) { t.m_exit = 1; });
    Actor* flyer0 = place(Vec3d());
    Actor* flyer1 = place(Vec3d());
    Actor* platform1 = place(Vec3d());
    Player& p0 = activePlayer(0, place(Vec3d()));
    Player& p1 = *m_game->getPlayer(1);
    // Player 1 has its platform actor but stays inactive while the section is entered, which makes
    // it the one who joins later.
    p1.registerActor(platform1->getRef(), 0, 0, 1);
    enterSection(entry->getActor(), flyer0, flyer1);
    shooter().onCheckPointLoaded(entry->getActor()->getRef());
    ASSERT_EQ(p0.getCurrentGameMode(), 1u);
    // The mode becomes active only through this check, after player 0 has switched to mode 1.
    shooter().checkGameModeActivation();
    ASSERT_EQ(shooter().isActive(), 1);
    // The exit becomes the active checkpoint, as at the end of a section. A joiner is placed
    // there, at (60, 3), and no longer at the entry.
    shooter().setActiveCheckPoint(exit->getActor()->getRef(), 0);
    // Set by hand in place of a real landing flight. This record of the other player is what sends
    // the joiner to the platform mode.
    shooter().getRecord(0)->m_travellingToLand = 1;

    // Listening starts only now, so the one teleport expected below is that of the join.
    TeleportLog platformLog;
    platformLog.listenTo(platform1);
    // The player is made active before the mode is told, since the call reports a change that has
    // already happened.
    p1.setActive(1);
    shooter().onPlayerActivationChanged(&p1, 0);
    EXPECT_EQ(p1.getCurrentGameMode(), 0u);
    ASSERT_EQ(platformLog.positions.size(), 1u);
    EXPECT_EQ(platformLog.positions[0].truncateTo2D(), Vec2d(60.f, 3.f))
        << "the platform actor goes where the shooter actor was placed";
    EXPECT_EQ(flyer1->getPos().truncateTo2D(), Vec2d(60.f, 3.f));
}

TEST_F(ShooterGameModeTest, TheRestartStartsOnceWhenEveryPlayerIsDeadAndReady) {
    Bor_Player* players[3];
    // Three players, so that two can be dead and ready while the third still holds the restart
    // back.
    for (u32 i = 0; i < 3; ++i) {
        activePlayer(i, place(Vec3d()));
        players[i] = m_game->getBorPlayer(i);
        players[i]->setCurrentGameMode(1);
        players[i]->m_hitPoints = 2;
    }
    players[0]->m_hitPoints = 0;
    players[1]->m_hitPoints = 0;
    EXPECT_FALSE(shooter().isAllPlayerDead());
    // No update runs in this test: the call that stores the flag also checks all players and
    // starts the restart itself.
    shooter().setPlayerReadyToRestart(players[0]);
    shooter().setPlayerReadyToRestart(players[1]);
    EXPECT_EQ(m_game->getActiveSequenceCount(), 0u) << "one player still flies";
    // The readiness is kept while the others are still alive, so a player reports once and need
    // not repeat it.
    EXPECT_EQ(shooter().getRecord(1)->m_readyToRestart, 1);

    players[2]->m_hitPoints = 0;
    EXPECT_TRUE(shooter().isAllPlayerDead());
    shooter().setPlayerReadyToRestart(players[2]);
    EXPECT_EQ(m_game->getActiveSequenceCount(), 1u);
    // Starting the restart clears all the flags, so the next one again needs a report from every
    // player.
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(shooter().getRecord(i)->m_readyToRestart, 0) << "slot " << i;
    shooter().setPlayerReadyToRestart(players[0]);
    EXPECT_EQ(m_game->getActiveSequenceCount(), 1u) << "not restarted twice";
}

// Hears the game-wide channel broadcasts and the music they carry.
struct ChannelLog : public IEventListener {
    void onEvent(Event* e) override {
        // The music arrives wrapped in a broadcast. The channel is noted for each broadcast, the
        // time only if the event inside starts music, so the two lists can differ in length.
        if (auto* b = DynamicCast<EventVirtualLinkBroadcast>(e)) {
            channels.push_back(b->getChannel());
            if (auto* music = DynamicCast<EventPlayMusic>(b->getEvent()))
                times.push_back(music->m_time);
        }
    }
    std::vector<StringID> channels;
    std::vector<f32> times;
};

TEST_F(ShooterGameModeTest, ActivationAtTheFirstOwnerStartsTheShooterMusicAndASwapExchangesTheFlyers) {
    Bor_ShooterCheckPointComponent* cp = checkpoint(Vec3d(4.f, 0.f, 0.f));
    Actor* flyer0 = place(Vec3d());
    Actor* flyer1 = place(Vec3d());
    activePlayer(0, place(Vec3d()));
    activePlayer(1, place(Vec3d()));
    enterSection(cp->getActor(), flyer0, flyer1);
    ChannelLog log;
    // Registered after the section was entered, so only the broadcasts of the two activations are
    // counted. The log is a local and is taken off again before the checks.
    EventManager::instance()->registerEvent(EventVirtualLinkBroadcast::GetClassCRCStatic(), &log);
    shooter().onActivated();
    // With no active checkpoint the second activation must stay silent, which leaves a single
    // entry in the log.
    shooter().setActiveCheckPoint(ObjectRef(), 0);
    shooter().onActivated();
    EventManager::instance()->unregisterEvent(EventVirtualLinkBroadcast::GetClassCRCStatic(), &log);
    ASSERT_EQ(log.channels.size(), 1u) << "only while the first owner is the active checkpoint";
    EXPECT_EQ(log.channels[0], StringID("MusicShooter_Holder"));
    ASSERT_EQ(log.times.size(), 1u);
    EXPECT_EQ(log.times[0], 0.2f);

    shooter().onPlayerSwapped(0, 1);
    // The flyers are looked up by player ID. The swap leaves the IDs with their slots and
    // exchanges the actors behind them, so slot 0 now finds the flyer of slot 1.
    EXPECT_EQ(shooter().getRegisteredPlayerActorForMode(m_game->getPlayer(0)->getID()), flyer1->getRef());
    EXPECT_EQ(shooter().getRegisteredPlayerActorForMode(m_game->getPlayer(1)->getID()), flyer0->getRef());
}

TEST_F(ShooterGameModeTest, ThePlayerDataRoundTripAndACountPastTheBytesFails) {
    Bor_ShooterGameModeParameters params;
    Bor_ShooterGameModeParameters::PlayerData a;
    a.m_playerID = StringID("hero");
    a.m_actor = Path("actors/shooter_hero.act");
    params.m_playerData.push_back(a);
    ArchiveMemory out;
    {
        // The writer lives in its own block, so it is finished before the archive's bytes are read
        // back.
        CSerializerObjectBinary w(&out);
        params.Serialize(&w, ESerializeFlag_DataWrite);
    }
    Bor_ShooterGameModeParameters back;
    {
        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_DataRead);
        EXPECT_FALSE(r.hasFailed());
    }
    // Both fields of the entry must survive, and the count shows that reading into an empty record
    // adds exactly the one entry written.
    ASSERT_EQ(back.m_playerData.size(), 1u);
    EXPECT_EQ(back.m_playerData[0].m_playerID, StringID("hero"));
    EXPECT_EQ(back.m_playerData[0].m_actor, Path("actors/shooter_hero.act"));

    // The count at the front asks for more entries than the few bytes behind it can supply.
    // Reading must end by marking the serializer as failed, not by trusting the count.
    const u8 huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
    ArchiveMemory in(huge, sizeof huge);
    CSerializerObjectBinary r(&in);
    Bor_ShooterGameModeParameters bad;
    bad.Serialize(&r, ESerializeFlag_DataRead);
    EXPECT_TRUE(r.hasFailed());
}

} // namespace
