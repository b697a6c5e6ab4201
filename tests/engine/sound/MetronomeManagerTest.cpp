/*
 * Drives the metronome manager by hand with fixed time steps and compares tempo, signature and bar
 * position with values worked out from the bar length. A metronome moves only between start and
 * pause, and a position asked of one that is not running comes from the game metronome instead. A
 * tempo event reaches all of them at once. The last test turns to the music manager and looks at a
 * recording container to see what its calls left behind.
 */
#include <gtest/gtest.h>

#include "engine/events/EventManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundEvents.h"
#include "support/StartupManagers.h"
#include "tests/engine/sound/RecordingMusicContainer.h"

namespace {

using namespace ZOK;

// 120 bpm in 4/4: a beat of 0.5 s, a bar of 2 s, four bars per cycle.
TEST(MetronomeManagerTest, TheGameMetronomeStartsAt120BpmIn4By4AndAdvancesWhileRunning) {
    // Declared before the metronome manager, so the event manager is destroyed after it.
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    EXPECT_EQ(MetronomeManager::instance(), &metronomes);
    Metronome* m = metronomes.getMetronome(MetronomeType_Game);
    EXPECT_EQ(m->getTempo(), 120u);
    EXPECT_EQ(m->getBeatsPerBar(), 4u);
    EXPECT_EQ(m->getBeatUnit(), 4u);
    EXPECT_FLOAT_EQ(m->getBarDuration(), 2.f);
    EXPECT_TRUE(metronomes.isPaused(MetronomeType_Game)) << "not running until started";
    // The other types have no signature yet, hence a bar of zero length.
    for (i32 t = 1; t < MetronomeType_Count; ++t)
        EXPECT_EQ(metronomes.getMetronome(MetronomeType(t))->getBarDuration(), 0.f);
    metronomes.update(1.f, MetronomeType_Game);
    EXPECT_EQ(m->getTime(), 0.f) << "not started";
    metronomes.start(MetronomeType_Game);
    metronomes.update(1.5f, MetronomeType_Game);
    metronomes.update(1.5f, MetronomeType_Game);
    // Two steps of 1.5 s make 3 s: one full bar of 2 s and 1 s into the next, so the fraction is 1
    // / 2 = 0.5.
    EXPECT_EQ(m->getBarCounter(), 1u);
    EXPECT_FLOAT_EQ(m->getFraction(), 0.5f);
    metronomes.pause(MetronomeType_Game);
    EXPECT_TRUE(metronomes.isPaused(MetronomeType_Game));
    EXPECT_FALSE(m->isRunning());
    metronomes.update(1.f, MetronomeType_Game);
    // The time counts within the current bar, not since the start: 1 s remains of the 3 s, and the
    // update made while paused added nothing.
    EXPECT_FLOAT_EQ(m->getTime(), 1.f);
    metronomes.resume(MetronomeType_Game);
    EXPECT_TRUE(m->isRunning());
    // A type out of range names nothing.
    metronomes.start(MetronomeType(7));
    EXPECT_EQ(metronomes.getMetronome(MetronomeType(-1)), nullptr);
    // An invalid type reports not paused, whereas a valid one that was never started reports
    // paused.
    EXPECT_FALSE(metronomes.isPaused(MetronomeType(7)));
}

// A music of slot 0 that stops resets its metronome: the gameplay clock
// keeps its signature and answers again once started.
TEST(MetronomeManagerTest, ResettingTheGameMetronomeKeepsItsDefaultSignature) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    // Moves the signature away from the default, so that the 120 bpm and four beats found after
    // the reset must have been put back by it.
    metronomes.setParameters(2, 3, 3.f, MetronomeType_Game);
    metronomes.start(MetronomeType_Game);
    metronomes.update(1.f, MetronomeType_Game);
    metronomes.reset(MetronomeType_Game);
    const Metronome* m = metronomes.getMetronome(MetronomeType_Game);
    EXPECT_FALSE(m->isRunning());
    EXPECT_EQ(m->getBarCounter(), 0u);
    EXPECT_EQ(m->getTime(), 0.f);
    EXPECT_EQ(m->getTempo(), 120u);
    EXPECT_EQ(m->getBeatsPerBar(), 4u);
    EXPECT_EQ(m->getBarsPerCycle(), 4u);
    EXPECT_FLOAT_EQ(m->getBarDuration(), 2.f);
    metronomes.start(MetronomeType_Game);
    metronomes.update(0.5f, MetronomeType_Game);
    // The bar is 2 s again, so 0.5 s is a quarter of it; with the earlier 1 s still counted the
    // result would be 0.75.
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType_Game), 0.25f, 1e-6f);
    // The others lose everything.
    metronomes.setTimeSignature(90, 4, 4, MetronomeType_Music2);
    metronomes.reset(MetronomeType_Music2);
    EXPECT_EQ(metronomes.getMetronome(MetronomeType_Music2)->getTempo(), 0u);
}

// Each type is its music slot's; one that does not run answers with
// metronome 0.
TEST(MetronomeManagerTest, TheFourTypesAndTheFallBackOnMetronomeZero) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    metronomes.start(MetronomeType_Game);
    metronomes.update(0.5f, MetronomeType_Game); // a quarter bar
    metronomes.setParameters(4, 4, 8.f, MetronomeType_Music3);
    // The position given here, 0.75, differs from the 0.25 of the game metronome, so each result
    // below tells which of the two answered.
    metronomes.update(1, 5, 0.75f, MetronomeType_Music3);
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType_Music3), 0.25f, 1e-6f) << "not running";
    metronomes.start(MetronomeType_Music3);
    metronomes.update(1, 5, 0.75f, MetronomeType_Music3);
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType_Music3), 0.75f, 1e-6f);
    // 0.75 plus one beat of a four-beat bar, 0.25, makes 1.0, which wraps to 0.
    EXPECT_NEAR(metronomes.getBarPercentage(1.f, 1.f, 1, MetronomeType_Music3), 0.f, 1e-6f) << "a beat on: a bar line";
    // This slot was never started, and the next type is out of range; both get the game
    // metronome's 0.25.
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType_Music), 0.25f, 1e-6f);
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType(9)), 0.25f, 1e-6f);
    EXPECT_NEAR(metronomes.getSyncBarsPerBeat(MetronomeType_Music3), 0.25f, 1e-6f);
    metronomes.pause(MetronomeType_Music3);
    // Pausing is enough to bring the fallback back, although the metronome keeps its signature.
    EXPECT_NEAR(metronomes.getBarPercentage(0.f, 1.f, 0, MetronomeType_Music3), 0.25f, 1e-6f);
}

TEST(MetronomeManagerTest, SetBpmRetimesAllFour) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    // A 6/8 signature on one slot shows that the event replaces the signature as well as the
    // tempo: every slot ends in 4/4.
    metronomes.setTimeSignature(120, 6, 8, MetronomeType_Music);
    EventMetronomeSetBPM e;
    e.m_bpm = 90;
    // The event lives on the stack and the results are checked right after, so the broadcast has
    // to be handled before it returns.
    EventManager::instance()->broadcastEvent(&e);
    for (i32 t = 0; t < MetronomeType_Count; ++t) {
        SCOPED_TRACE(t);
        const Metronome* m = metronomes.getMetronome(MetronomeType(t));
        EXPECT_EQ(m->getTempo(), 90u);
        EXPECT_EQ(m->getBeatsPerBar(), 4u);
        EXPECT_EQ(m->getBeatUnit(), 4u);
        // Four beats of 60 / 90 s each, about 2.67 s.
        EXPECT_FLOAT_EQ(m->getBarDuration(), 4.f * 60.f / 90.f);
    }
}

TEST(MusicManagerTest, AmbiancesTheStopAndPauseStateAndTheConfigurationFiles) {
    // Has to exist before the music manager, whose construction is expected to leave a container
    // in services.last; the checks below read through that pointer.
    soundtest::RecordingMusicServices services;
    MusicManager music;
    ASSERT_NE(services.last, nullptr);
    music.addMusic(StringID("theme"), Path("music/theme.wav"), StringID("music"));
    music.play(StringID("theme"), 0.5f, 0.8f, 0);
    // Playing a name that was never added must be harmless and must not count as playing.
    music.play(StringID("unknown"), 0.f, 1.f, 0);
    EXPECT_TRUE(music.isMusicPlaying(StringID("theme")));
    EXPECT_FALSE(music.isMusicPlaying(StringID("unknown")));
    music.stopAll(0);
    EXPECT_FALSE(music.isMusicPlaying(StringID("theme")));
    EXPECT_NE(music.getAmbiance(StringID("theme")), nullptr) << "stopped, still registered";
    EXPECT_EQ(music.getStopAllCount(), 1u);
    music.pause(0);
    EXPECT_TRUE(music.isPaused());
    // Stopping keeps the container's record, so there is still an entry to look at, and the pause
    // reaches it even though the music is stopped.
    EXPECT_TRUE(services.last->records.begin()->second.paused);
    music.resume();
    EXPECT_FALSE(music.isPaused());
    music.removeMusic(StringID("theme"));
    EXPECT_EQ(music.getAmbiance(StringID("theme")), nullptr);
    // Removal, unlike stopping, drops the record in the container along with the ambiance.
    EXPECT_TRUE(services.last->records.empty());
}

} // namespace
