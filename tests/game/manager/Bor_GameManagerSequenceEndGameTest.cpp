// The end of the game: straight to the credits without the movie, the
// movie's end leading to the credits or (a level whose mission shows
// medals) to the medal 10 updates later and the level ending, pause
// refused only while the movie plays, and a stop that leaves nothing held
// and is not undone by the movie's late stop notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/video/VideoAdapter.h"
#include "game/events/Bor_HUDEvents.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using namespace latesequencetest;

typedef Bor_GameManagerSequenceEndGame EndGame;

class MedalListener : public IEventListener {
public:
    // Registration lasts as long as the object, under the same class CRC in both places, so the
    // manager is not left holding a pointer to a dead local. The medal test builds one listener
    // per row, so each row starts with an empty list.
    MedalListener() { EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this); }
    ~MedalListener() {
        EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (auto* medal = DynamicCast<Bor_EventShowBrizzleMedal>(event))
            flags.push_back({medal->m_cage, medal->m_boss, medal->m_sequence, medal->m_sequence2, medal->m_endLevel,
                             medal->m_challenge, medal->m_noTimeAttack, medal->m_noGletAttack2, medal->m_noGletAttack4,
                             i32(medal->m_extraFlags)});
    }
    std::vector<std::vector<i32>> flags;
};

class EndGameTest : public LateSequenceFixture {
public:
    // The medal hangs on a chain of lookups: the map tagged lvl_medal names the type
    // Mission_Medals, and the mission of that type has a medal slot. No map is added here for
    // lvl_plain, so that level takes the credits branch.
    void configure(Bor_GameManagerConfig_Template& config) override {
        MapConfig medals;
        medals.m_tag = StringID("lvl_medal");
        medals.m_mapType = StringID("Mission_Medals");
        config.m_maps.push_back(medals);
        MissionConfig mission;
        mission.m_type = StringID("Mission_Medals");
        mission.m_medalSlots.push_back(MedalSlotConfig());
        config.m_missions.push_back(mission);
        config.m_endGameOffset = Vec3d(5.f, 6.f, 0.f);
    }
    void SetUp() override {
        LateSequenceFixture::SetUp();
        // No closing movie on this disc: it stops as it starts.
        m_video.reset(new VideoAdapter());
    }
    void TearDown() override {
        // The base fixture is torn down while the video adapter still exists, the reverse of the
        // order in SetUp.
        LateSequenceFixture::TearDown();
        m_video.reset();
    }
    EndGame& seq() { return m_gm->m_seqEndGame; }

    std::unique_ptr<VideoAdapter> m_video;
    Adapter_Savegame m_saves; // the end of the level saves
};

TEST_F(EndGameTest, WithoutTheMovieTheCreditsComeAtOnceAndTheGameMayPause) {
    // The count is compared with its value before the trigger, so the test does not depend on how
    // many users the fixture starts with.
    const i32 input = m_gm->getGameplayInputUseCount();
    m_gm->triggerEndGameSequence(0);
    EXPECT_EQ(seq().getState(), EndGame::State_CreditsLoading);
    EXPECT_EQ(m_gm->canPauseDuringEndSequence(), 1);
    EXPECT_EQ(m_gm->getGameplayInputUseCount(), input - 1) << "the players' input is off for the ending";
    m_gm->stopAllSequences();
    EXPECT_EQ(m_gm->isPlayingSeq(&seq()), 0) << "stopping every sequence keeps the ending";
}

TEST_F(EndGameTest, TheMoviesEndLeadsToTheCreditsOrToTheMedalTenUpdatesLater) {
    struct Row {
        const char* level; // the level that ends the game
        bool medal;
    };
    const Row rows[] = {{"levels/lvl_plain.isc", false}, {"levels/lvl_medal.isc", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        MedalListener medals;
        const i32 input = m_gm->getGameplayInputUseCount();
        m_gm->setCurrentLevelName(Path(row.level));
        // With no movie to show, start and stop both happen inside this call, so the state checked
        // below is already the one after the movie.
        m_gm->triggerEndGameSequence(1);
        EXPECT_TRUE(seq().getMoviePlayer().hasPlayed());
        if (!row.medal) {
            EXPECT_EQ(seq().getState(), EndGame::State_CreditsLoading) << "no medal: the credits";
        } else {
            ASSERT_EQ(seq().getState(), EndGame::State_MedalDelay);
            // Nine updates must leave the delay running and send nothing; the tenth, after the
            // loop, sends the medal.
            for (int i = 0; i < 9; ++i)
                m_gm->update(0.1f);
            EXPECT_EQ(seq().getState(), EndGame::State_MedalDelay);
            EXPECT_TRUE(medals.flags.empty());
            m_gm->update(0.1f);
            EXPECT_EQ(seq().getState(), EndGame::State_WaitUnpaused);
            // In the order the listener packs them, the ones stand for m_boss, m_noTimeAttack,
            // m_noGletAttack2 and m_noGletAttack4.
            EXPECT_EQ(medals.flags, (std::vector<std::vector<i32>>{{0, 1, 0, 0, 0, 0, 1, 1, 1, 0}}));
            m_gm->update(0.1f);
            EXPECT_EQ(seq().getState(), EndGame::State_FadeOut);
            m_gm->update(0.1f);
            EXPECT_EQ(seq().getState(), EndGame::State_LevelEndingLoading) << "no fade screen: black at once";
        }
        m_gm->stopAllSequences();
        // Stopping all sequences keeps the ending, so it is stopped by itself. The update that
        // follows takes it off the manager's list, which the negative result shows, and the next
        // row can start afresh.
        seq().stop();
        m_gm->update(0.1f);
        EXPECT_LT(m_gm->isPlayingSeq(&seq()), 0);
        EXPECT_EQ(m_gm->getGameplayInputUseCount(), input) << "the players' input back";
    }
}

TEST_F(EndGameTest, PauseIsRefusedOnlyDuringTheMovieAndAStopIsNotUndoneByTheMoviesLateNotice) {
    const i32 input = m_gm->getGameplayInputUseCount();
    m_gm->triggerEndGameSequence(0);
    const i32 states[] = {EndGame::State_Movie, EndGame::State_MedalDelay, EndGame::State_LevelEnding,
                          EndGame::State_CreditsLoading};
    for (i32 state : states) {
        // The state is written directly, so the pause answer is checked for each state without
        // playing through the ending.
        seq().m_state = state;
        EXPECT_EQ(m_gm->canPauseDuringEndSequence(), state == EndGame::State_Movie ? 0 : 1) << state;
    }
    // The loop left the state at CreditsLoading. It goes back to a requested movie, so that the
    // restart interrupts a run which still expects a stop notice.
    seq().m_state = EndGame::State_Movie;
    seq().m_movieRequested = 1;
    m_gm->onRestartLevelDuringEndSequence();
    EXPECT_TRUE(seq().isFinished());
    EXPECT_EQ(seq().m_movieRequested, 0);
    EXPECT_EQ(m_gm->getGameplayInputUseCount(), input);
    // The movie's stop heard after the run ended changes nothing.
    seq().onMovieStopped();
    // Stopping leaves the state value alone, so Movie is still read here. A notice taken as live
    // would have moved it on to the credits.
    EXPECT_EQ(seq().getState(), EndGame::State_Movie);
    EXPECT_FALSE(seq().getCreditsMap().isValid());
}

} // namespace
