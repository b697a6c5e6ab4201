// The world map's room: into it and back out behind the fade, the map's
// displays hidden and shown, the area's view and its load wait with the
// notice and the limit, every player's game mode switched, the players
// placed, the room door's armed flag and its registration, and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using namespace latesequencetest;

// Moves the players between the world map and its room and checks the screen, displays, game modes
// and loading around the move. triggerChangeRoomSequence(1) goes in and 0 comes out;
// m_gm->update() then takes the sequence through the black state, where it waits for the area, and
// back to the game. The tests compare the display events heard, the fade lines of the flow log,
// the hero log and the heroes' teleports. The fixture also serves as the global list of worlds for
// object paths, a role it gives back in TearDown.
typedef Bor_GameManagerSequenceChangeRoom RoomSeq;

// Hears the map's display events, in order.
class RoomDisplayListener : public IEventListener {
public:
    // Registration lasts as long as the object, so a listener declared inside a loop hears one row
    // only. Both ends walk crcs(), which keeps the two sets equal.
    RoomDisplayListener() {
        for (u32 crc : crcs())
            EventManager::instance()->registerEvent(crc, this);
    }
    ~RoomDisplayListener() {
        for (u32 crc : crcs())
            EventManager::instance()->unregisterEvent(crc, this);
    }
    void onEvent(Event* event) override {
        if (auto* recap = DynamicCast<Bor_EventWMDisplayWorldRecap>(event))
            heard.push_back("recap " + std::to_string(recap->m_worldTag.getId()) + " " + std::to_string(recap->m_show));
        else if (auto* fresh = DynamicCast<Bor_EventWMShowNewNotification>(event))
            heard.push_back("new " + std::to_string(fresh->m_value));
        else if (auto* show = DynamicCast<Bor_EventWMShow>(event))
            heard.push_back("show " + std::to_string(show->m_show));
    }
    static std::vector<u32> crcs() {
        return {Bor_EventWMDisplayWorldRecap::GetClassCRCStatic(), Bor_EventWMShowNewNotification::GetClassCRCStatic(),
                Bor_EventWMShow::GetClassCRCStatic()};
    }
    std::vector<std::string> heard;
};

class ChangeRoomTest : public LateSequenceFixture, public SceneObjectPathWorlds {
public:
    void SetUp() override {
        LateSequenceFixture::SetUp();
        // The provider of worlds is global, so the previous one is kept for TearDown. The fixture
        // takes over before the spot's path is asked for.
        m_previousWorlds = SceneObjectPathUtils::getWorlds();
        SceneObjectPathUtils::setWorlds(this);
        m_door = placed("door", Vec3d(20.f, 3.f, 0.f));
        m_roomDoor = zoktest::addLoadedComponent<Bor_ChangeRoomDoorComponent>(*m_door, m_doorTemplate);
        m_spot = placed("spot", Vec3d(4.f, 5.f, 0.f));
        m_spot->setUserFriendly(String8("spot"));
        SceneObjectPathUtils::getAbsolutePathFromObject(m_spot, m_spotPath);
        m_notice = placed("notice", Vec3d());
        // Starts disabled, so a notice found enabled later was shown by the sequence.
        m_notice->disable();
        m_gm->setLoadNotificationActor(m_notice->getRef());
        // Each hero plays on the map and in the room.
        for (u32 i = 0; i < 2; ++i)
            player(i).registerActor(m_heroes[i]->getRef(), 2, 0, 1);
        heroLog().clear();
        gamemanagertest::flowLog().clear();
    }
    void TearDown() override {
        // A test that ends early on a failed ASSERT may leave the world loading, so the flag is
        // reset here in any case.
        world()->setLoading(0);
        // Has to happen while the fixture still exists, or the global pointer would name a
        // destroyed object.
        SceneObjectPathUtils::setWorlds(m_previousWorlds);
        LateSequenceFixture::TearDown();
    }
    // Reports no world when there is none, so a caller that keeps to the count gets no null
    // pointer from getWorldAt().
    u32 getWorldCount() const override { return world() ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world(); }
    void configure(Bor_GameManagerConfig_Template& config) override { config.m_changeRoomFade = StringID("room fade"); }
    RoomSeq& room() { return m_gm->m_seqChangeRoom; }
    static std::vector<std::string> fades() {
        std::vector<std::string> out;
        for (const std::string& line : gamemanagertest::flowLog())
            if (line.find(" fade ") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The room's states, one update of 0.5 s each, until it leaves the list.
    std::vector<i32> run() {
        std::vector<i32> states;
        // The state is noted before each update, so the list shows the state every update began
        // in. The cap of 30 updates, 15 s, lies beyond the 10 s limit on waiting for the area.
        for (int i = 0; i < 30 && m_gm->isPlayingSeq(&room()) >= 0; ++i) {
            states.push_back(room().getState());
            m_gm->update(0.5f);
        }
        return states;
    }

    const SceneObjectPathWorlds* m_previousWorlds = nullptr;
    // A member and not a local of SetUp, so the template outlives the call that loads the door
    // component from it.
    Bor_ChangeRoomDoorComponent_Template m_doorTemplate;
    Bor_ChangeRoomDoorComponent* m_roomDoor = nullptr;
    LoggingActor* m_door = nullptr;
    LoggingActor* m_spot = nullptr;
    LoggingActor* m_notice = nullptr;
    ObjectPath m_spotPath;
};

TEST_F(ChangeRoomTest, IntoTheRoomAndBackOutBehindTheFade) {
    const StringID world("world_a");
    const std::string recapOff = "recap " + std::to_string(world.getId()) + " 0";
    const std::string recapOn = "recap " + std::to_string(world.getId()) + " 1";
    struct Row {
        int enter;
        bool levelCurrent; // else only the world's spot is kept
        std::vector<std::string> heardAtStart;
        std::vector<std::string> heardAtEnd;
        Vec2d boxMin, boxMax;
    };
    // The boxes reach 10 units around what has to load: the door at (20, 3) gives (10, -7) to (30,
    // 13), the spot at (4, 5) gives (-6, -5) to (14, 15). The recap is sent only when no level is
    // current. Going in hides the recap and the notification at the start and the map later;
    // coming out sends nothing until the later part.
    const Row rows[] = {
        {1, false, {recapOff, "new 0"}, {recapOff, "new 0", "show 0"}, Vec2d(10.f, -7.f), Vec2d(30.f, 13.f)},
        {1, true, {"new 0"}, {"new 0", "show 0"}, Vec2d(10.f, -7.f), Vec2d(30.f, 13.f)},
        {0, true, {}, {"show 1", "new 1"}, Vec2d(-6.f, -5.f), Vec2d(14.f, 15.f)},
        {0, false, {}, {"show 1", recapOn, "new 1"}, Vec2d(-6.f, -5.f), Vec2d(14.f, 15.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.enter ? "entering" : "leaving") + (row.levelCurrent ? ", a level" : ", no level"));
        // The spot's path goes to either the world or the level and the other stays empty, so both
        // leaving rows expect the same box from different sources.
        m_gm->setWMCurrentWorld(row.levelCurrent ? ObjectPath() : m_spotPath, world);
        m_gm->setWMCurrentLevel(row.levelCurrent ? m_spotPath : ObjectPath(),
                                row.levelCurrent ? StringID("lvl_a") : StringID());
        for (u32 i = 0; i < 2; ++i) {
            // Mode 2 is the map and mode 0 the room, so each row starts on the side it is about to
            // leave.
            m_gm->changePlayerGameMode(&player(i), row.enter ? 2u : 0u, 1);
            m_heroes[i]->setPos(Vec3d(f32(i), 0.f, 0.f));
            m_heroes[i]->teleports.clear();
        }
        // Entering disarms the door, so without this the later rows would begin with what the
        // first one left.
        m_roomDoor->setArmed(1);
        heroLog().clear();
        gamemanagertest::flowLog().clear();
        // Created after the world and level are set, so anything those calls send is not in the
        // list.
        RoomDisplayListener listener;

        m_gm->triggerChangeRoomSequence(row.enter);
        ASSERT_GE(m_gm->isPlayingSeq(&room()), 0);
        // Pausing is refused from the trigger on and allowed again once the sequence is gone, as
        // the end of the row checks.
        EXPECT_FALSE(m_gm->canPauseWorldMap());
        EXPECT_EQ(listener.heard, row.heardAtStart);
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 stopped", "p1 stopped"}));
        const View* view = room().m_prefetch.getView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isActive());
        EXPECT_EQ(view->getTargetAABB().getMin(), row.boxMin);
        EXPECT_EQ(view->getTargetAABB().getMax(), row.boxMax);
        // All bits are set while the area is prefetched; the row ends with the mask at 7.
        EXPECT_EQ(World::m_loadResourcesMask, 0xFFFFFFFFu);

        // With the world ready, each state takes a single update.
        EXPECT_EQ(run(), (std::vector<i32>{RoomSeq::FadeBlack, RoomSeq::FadeToGame}));
        EXPECT_EQ(listener.heard, row.heardAtEnd);
        EXPECT_EQ(fades(), (std::vector<std::string>{
                               "start fade " + std::to_string(StringID("room fade").getId()) + " 0", "stop fade 0"}));
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 stopped", "p1 stopped", "p0 goes", "p1 goes"}));
        for (u32 i = 0; i < 2; ++i) {
            EXPECT_EQ(player(i).getCurrentGameMode(), row.enter ? 0u : 2u) << "player " << i;
            // Going in puts both players on the door at (20, 3, 0). Coming out switches their mode
            // but records no teleport.
            EXPECT_EQ(m_heroes[i]->teleports,
                      row.enter ? std::vector<Vec3d>{Vec3d(20.f, 3.f, 0.f)} : std::vector<Vec3d>{})
                << "player " << i;
        }
        EXPECT_EQ(m_roomDoor->isArmed(), !row.enter) << "landing on the door disarms it";
        EXPECT_EQ(room().m_prefetch.getView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
        EXPECT_TRUE(m_gm->canPauseWorldMap());
    }
}

TEST_F(ChangeRoomTest, TheBlackScreenWaitsForTheAreaTenSecondsAtMostWithTheNoticeFromTwo) {
    struct Row {
        const char* name;
        int readyAt; // the update from which the world is ready, -1 never
        // The index of the update after which the state first reads FadeToGame.
        int placedAt;
        bool notified;
    };
    // Updates count from 0 in steps of 0.5 s. Ready from update 3 means that updates 0 to 2 met a
    // loading world, 1.5 s in all and too short for the notice. In the last row updates 0 to 19
    // make up the 10 s, and update 20 places the players.
    const Row rows[] = {
        {"ready at once", 0, 0, false},
        {"ready after 1.5 s", 3, 3, false},
        {"ready after 3 s: the notice came at 2 s", 6, 6, true},
        {"never ready: 10 s and no more", -1, 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_heroes[0]->teleports.clear();
        m_gm->triggerChangeRoomSequence(1);
        bool notified = false;
        int placedAt = -1;
        for (int i = 0; i < 30 && placedAt < 0; ++i) {
            // Set before the update, so readyAt names the first update that finds the world ready.
            world()->setLoading(row.readyAt < 0 || i < row.readyAt ? 1 : 0);
            m_gm->update(0.5f);
            // Gathered after every update, because the notice is hidden again by the time the loop
            // ends.
            notified = notified || m_notice->isEnabled();
            if (room().getState() == RoomSeq::FadeToGame)
                placedAt = i;
        }
        EXPECT_EQ(placedAt, row.placedAt);
        EXPECT_EQ(notified, row.notified);
        EXPECT_FALSE(m_notice->isEnabled()) << "hidden once the players are placed";
        EXPECT_EQ(m_gm->m_loadNotificationShown, 0);
        EXPECT_EQ(m_heroes[0]->teleports.size(), 1u);
        // The world has to be ready again for the next row; the single update below ends the
        // sequence so that it can be triggered anew.
        world()->setLoading(0);
        m_gm->update(0.5f);
        EXPECT_LT(m_gm->isPlayingSeq(&room()), 0);
    }
}

TEST_F(ChangeRoomTest, AnInactivePlayerIsSwitchedButNeitherToldNorMovedAndAMissingDoorLeavesEveryoneInPlace) {
    // The mode switch reaches inactive players too, while the stop, the move and the release go to
    // active ones only.
    player(1).setActive(0);
    m_gm->triggerChangeRoomSequence(1);
    run();
    EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 stopped", "p0 goes"}));
    EXPECT_EQ(player(1).getCurrentGameMode(), 0u) << "switched all the same";
    EXPECT_TRUE(m_heroes[1]->teleports.empty());
    EXPECT_EQ(m_heroes[0]->teleports.size(), 1u);

    // The room door's actor gone: no area to load, nobody moved.
    player(1).setActive(1);
    // Both go back to the map's mode, so that mode 0 at the end is the result of the second run.
    m_gm->changePlayerGameMode(&player(0), 2, 1);
    m_gm->changePlayerGameMode(&player(1), 2, 1);
    m_heroes[0]->teleports.clear();
    heroLog().clear();
    // This ref is set, but no actor answers to it. The sequence still passes through both states
    // and switches the modes; it just has no view to wait for and no place to move the players to.
    m_gm->m_changeRoomDoor = ObjectRef(0x7777);
    m_gm->triggerChangeRoomSequence(1);
    EXPECT_EQ(room().m_prefetch.getView(), nullptr);
    EXPECT_EQ(run(), (std::vector<i32>{RoomSeq::FadeBlack, RoomSeq::FadeToGame}));
    EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 stopped", "p1 stopped", "p0 goes", "p1 goes"}));
    EXPECT_TRUE(m_heroes[0]->teleports.empty());
    EXPECT_EQ(player(0).getCurrentGameMode(), 0u);
}

TEST_F(ChangeRoomTest, StopInEachStateSwitchesTheModesReleasesThePlayersAndClearsTheScreen) {
    for (const i32 state : {i32(RoomSeq::FadeBlack), i32(RoomSeq::FadeToGame)}) {
        SCOPED_TRACE(state);
        m_gm->changePlayerGameMode(&player(0), 2, 1);
        m_gm->changePlayerGameMode(&player(1), 2, 1);
        // A loading world holds the sequence in the black state, and a ready one lets it go on to
        // the second.
        world()->setLoading(state == RoomSeq::FadeBlack ? 1 : 0);
        m_gm->triggerChangeRoomSequence(1);
        // In the black state all six updates run: 3 s is past the notice at 2 s and short of the
        // limit at 10 s. For the other state the updates end once it is reached, since one more
        // would finish the sequence.
        for (int i = 0; i < 6; ++i) // 3 s: the notice is up while it waits
            if (room().getState() != state || state == RoomSeq::FadeBlack)
                m_gm->update(0.5f);
        ASSERT_EQ(room().getState(), state);
        ASSERT_GE(m_gm->isPlayingSeq(&room()), 0);
        EXPECT_EQ(m_notice->isEnabled(), state == RoomSeq::FadeBlack);
        // Cleared once the state is reached, so the logs hold only what the stop itself does.
        heroLog().clear();
        gamemanagertest::flowLog().clear();
        m_gm->stopAllSequences();
        // A stop clears the screen with 1, where a normal end logs 0.
        EXPECT_EQ(fades(), std::vector<std::string>{"stop fade 1"});
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 goes", "p1 goes"}));
        EXPECT_EQ(player(0).getCurrentGameMode(), 0u);
        EXPECT_EQ(player(1).getCurrentGameMode(), 0u);
        EXPECT_FALSE(m_notice->isEnabled());
        EXPECT_EQ(m_gm->m_loadNotificationShown, 0);
        EXPECT_EQ(room().m_prefetch.getView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
        // A stopped sequence does not count as finished, even though modes, players and screen end
        // up as after a full run.
        EXPECT_FALSE(room().isFinished());
    }
}

TEST_F(ChangeRoomTest, TheRoomDoorRegistersWhileLoadedAndActivatingItLeavesTheRoom) {
    // No test code sets this ref: it is there because SetUp loaded the door component.
    EXPECT_EQ(m_gm->m_changeRoomDoor, m_door->getRef());
    EXPECT_TRUE(m_roomDoor->isArmed()) << "armed from construction";
    m_roomDoor->activate();
    ASSERT_GE(m_gm->isPlayingSeq(&room()), 0);
    // Activating the door is the way out, so the sequence runs with 0 and takes the door's own
    // actor.
    EXPECT_EQ(room().m_enterRoom, 0);
    EXPECT_EQ(room().m_door, m_door->getRef());
    // The sequence is stopped before the actor it refers to is removed.
    m_gm->stopAllSequences();
    removeActor(m_door);
    EXPECT_FALSE(m_gm->m_changeRoomDoor.isValid()) << "gone with its actor";
    // With an empty ref the trigger starts nothing, unlike a ref that is set but does not resolve,
    // with which the sequence still runs.
    m_gm->triggerChangeRoomSequence(1);
    EXPECT_LT(m_gm->isPlayingSeq(&room()), 0) << "no room door, no room change";
}

} // namespace
