#include <gtest/gtest.h>

#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// 120 bpm in 4/4: a beat of 0.5 s, a bar of 2 s, four bars per cycle.
TEST(MetronomeManagerTest, TheGameMetronomeAdvancesWhileRunningAndNotPaused) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    MetronomeManager metronomes;
    EXPECT_EQ(MetronomeManager::instance(), &metronomes);
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game);
    Metronome* m = metronomes.getMetronome(MetronomeType_Game);
    EXPECT_FLOAT_EQ(m->getBarDuration(), 2.f);
    metronomes.update(1.f, MetronomeType_Game);
    EXPECT_EQ(m->getTime(), 0.f) << "not started";
    metronomes.start(MetronomeType_Game);
    metronomes.update(9.f, MetronomeType_Game);
    EXPECT_EQ(m->getBarCounter(), 4u);
    EXPECT_EQ(m->getBar(), 0u) << "four bars wrap the cycle";
    EXPECT_FLOAT_EQ(m->getFraction(), 0.5f);
    metronomes.pause(MetronomeType_Game);
    EXPECT_TRUE(metronomes.isPaused(MetronomeType_Game));
    metronomes.update(1.f, MetronomeType_Game);
    EXPECT_FLOAT_EQ(m->getTime(), 1.f);
    metronomes.resume(MetronomeType_Game);
    metronomes.reset(MetronomeType_Game);
    EXPECT_EQ(m->getBarCounter(), 0u);
    EXPECT_TRUE(m->isRunning());
    // A type out of range names nothing.
    metronomes.start(MetronomeType(7));
    EXPECT_EQ(metronomes.getMetronome(MetronomeType(-1)), nullptr);
    EXPECT_FALSE(metronomes.isPaused(MetronomeType(7)));
}

TEST(MusicManagerTest, MusicsFilesAndTheStopAndPauseState) {
    MusicManager music;
    music.addMusic(StringID("theme"), Path("music/theme.wav"), StringID("music"));
    music.play(StringID("theme"), 0.5f, 0.8f, 0);
    music.play(StringID("unknown"), 0.f, 1.f, 0);
    EXPECT_TRUE(music.isMusicPlaying(StringID("theme")));
    EXPECT_FALSE(music.isMusicPlaying(StringID("unknown")));
    music.stopAll(0);
    EXPECT_FALSE(music.isMusicPlaying(StringID("theme")));
    EXPECT_NE(music.findMusic(StringID("theme")), nullptr) << "stopped, still registered";
    EXPECT_EQ(music.getStopAllCount(), 1u);
    music.pause(0);
    EXPECT_TRUE(music.isPaused());
    music.resume();
    EXPECT_FALSE(music.isPaused());
    music.addMusicFromConfigFile(Path("music/a.mus"));
    music.addMusicFromConfigFile(Path("music/a.mus"));
    EXPECT_EQ(music.getConfigFiles().size(), 1u);
    music.removeMusic(StringID("theme"));
    EXPECT_EQ(music.findMusic(StringID("theme")), nullptr);
}

} // namespace
