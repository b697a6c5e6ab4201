// The music manager over the sound engine's container and streaming thread
// (the services the program installs): slot musics, events, mute, the start
// option, the streaming thread's suspension and the beat-synchronised start.
#include "engine/sound/MusicManager.h"

#include <gtest/gtest.h>

#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundEvents.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/MusicInstanceContainer.h"
#include "soundengine/MusicInstanceServices.h"
#include "soundengine/ZOKStreamingThread.h"
#include "tests/adapters/wii/MusicTestSupport.h"

using namespace ZOK;
using namespace musictest;

namespace {

// Fixture around one MusicManager. The tests act through the manager's calls or broadcast events,
// then check the result in the container behind it, where handles and instances are kept.
class MusicManagerTest : public MusicRig {
protected:
    void SetUp() override {
        MusicRig::SetUp();
        // The services go in before the manager is built and come out after it is destroyed, so
        // the manager has them for its whole life.
        MusicInstanceServices::install();
        m_manager.reset(new MusicManager());
    }
    void TearDown() override {
        // The streaming thread is stopped and awaited with the manager.
        m_manager.reset();
        MusicInstanceServices::uninstall();
        MusicRig::TearDown();
    }
    // An unchecked cast: it holds because the installed services make the manager's container a
    // MusicInstanceContainer.
    MusicInstanceContainer& container() { return *static_cast<MusicInstanceContainer*>(m_manager->getContainer()); }
    // m_configs owns the template. Growing the list moves the owners and not the templates, so
    // pointers handed out earlier stay valid.
    MusicManager_Template* config(u32 slot) {
        m_configs.emplace_back(new MusicManager_Template());
        buildConfig(*m_configs.back(), slot);
        return m_configs.back().get();
    }
    // The slot's music with its parts read.
    const Music* install(u32 slot) {
        // Returns null when the slot took no music, so callers assert on the result before they
        // use the slot.
        m_manager->addMusic(config(slot));
        const Music* music = m_manager->getSlotMusic(slot);
        if (music)
            load(*music);
        return music;
    }
    // Looks the instance up by the slot's handle at each call, so after a replacement it gives the
    // new instance and not the old one.
    MusicInstance* instanceOf(u32 slot) { return container().find(container().getHandle(slot)); }
    void frames(u32 n) {
        run(
            n,
            [&] {
                m_manager->update(UpdateSeconds);
                m_manager->musicInstanceContainerUpdate(UpdateSeconds);
            },
            [&] { return true; });
    }
    // Drops the sample data of the parts in all slots and skips empty slots. It needs the manager
    // alive, so tests call it at their end and not from TearDown, which destroys the manager
    // first.
    void releaseParts() {
        for (u32 slot = 0; slot < MusicManager::SlotCount; ++slot)
            if (const Music* m = m_manager->getSlotMusic(slot))
                for (MusicPart* p : m->getParts())
                    p->flushPhysicalData();
    }

    std::unique_ptr<MusicManager> m_manager;
};

TEST_F(MusicManagerTest, SlotsZeroToThreeAreAcceptedAndAnOccupiedSlotIsReplaced) {
    EXPECT_EQ(MusicManager::GetClassCRCStatic(), 0xF2CDE67Au);
    m_manager->addMusic(nullptr); // a configuration that did not read
    EXPECT_EQ(container().getActive().size(), 0u);
    ASSERT_NE(install(3), nullptr);
    // The first music gets handle 1, so the null configuration used up no handle. The replacement
    // below gets 2, so the refused slot 4 used none either.
    EXPECT_EQ(container().getHandle(3), 1u);
    m_manager->addMusic(config(4));
    EXPECT_EQ(m_manager->getSlotMusic(4), nullptr) << "no metronome 4";
    EXPECT_EQ(container().getActive().size(), 1u);
    // Slot 3 again: the playing music stops at once and goes.
    m_manager->play(3, Main, 0.f, 1.f, 0xFFFFFFFFu, 1);
    frames(2);
    // This pointer is good until the next install(3), which frees the old music. Its parts are
    // therefore flushed before that call and it is not touched afterwards.
    const Music* old = m_manager->getSlotMusic(3);
    EXPECT_TRUE(old->isPlaying());
    for (MusicPart* p : old->getParts())
        p->flushPhysicalData();
    const Music* replaced = install(3);
    ASSERT_NE(replaced, nullptr);
    // A new music under a new handle (its address may be the old one's,
    // freed just before).
    EXPECT_EQ(container().getActive().size(), 1u);
    EXPECT_EQ(container().getHandle(3), 2u);
    EXPECT_FALSE(replaced->isPlaying());
    releaseParts();
}

TEST_F(MusicManagerTest, TheEventsWithTheirDefaultsDoNothing) {
    install(0);
    // A new play or stop event carries slot 0xFFFFFFFF, which matches no slot, so it must change
    // nothing until m_music is set.
    EventPlayMusic play;
    EventManager::instance()->broadcastEvent(&play);
    EXPECT_FALSE(m_manager->getSlotMusic(0)->isPlaying()) << "slot 0xFFFFFFFF";
    play.m_music = 0;
    play.m_node = Main;
    play.m_time = 0.f;
    EventManager::instance()->broadcastEvent(&play);
    EXPECT_TRUE(m_manager->getSlotMusic(0)->isPlaying());
    // This event names no slot. The value is read back from the first input of the instance that
    // slot 0 plays.
    EventSetUintInput input;
    input.m_input = Intensity;
    input.m_value = 1;
    EventManager::instance()->broadcastEvent(&input);
    EXPECT_EQ(instanceOf(0)->getInputs()[0].getU32(), 1u);
    EventStopMusic stop;
    EventManager::instance()->broadcastEvent(&stop);
    EXPECT_TRUE(m_manager->getSlotMusic(0)->isPlaying()) << "slot 0xFFFFFFFF";
    stop.m_music = 0;
    EventManager::instance()->broadcastEvent(&stop);
    EXPECT_FALSE(m_manager->getSlotMusic(0)->isPlaying());
    releaseParts();
}

TEST_F(MusicManagerTest, MuteAllButOneSlot) {
    install(1);
    install(2);
    // The first argument is the mute state to apply, the second the slot left out of it.
    m_manager->muteAllBut(1, 2);
    EXPECT_TRUE(instanceOf(1)->isMuted());
    EXPECT_FALSE(instanceOf(2)->isMuted());
    m_manager->muteAllBut(1, 7);
    EXPECT_TRUE(instanceOf(1)->isMuted());
    EXPECT_TRUE(instanceOf(2)->isMuted()) << "slot 7 has no music: all muted";
    releaseParts();
}

TEST_F(MusicManagerTest, AStartOptionOnAPlayingMusicTakesNoInstance) {
    install(0);
    m_manager->play(0, Main, 0.f, 1.f, 0xFFFFFFFFu, 1);
    frames(1);
    // Counted after the first play and a frame, so the comparison below measures the second play
    // alone.
    const u32 free = container().getFreeCount();
    // The fifth argument is the start option. 0xFFFFFFFF in the play above means none, and 2 here
    // sets one, which raises getStartOptionPlays to 1.
    m_manager->play(0, Main, 0.f, 1.f, 2, 1);
    EXPECT_EQ(container().getFreeCount(), free);
    EXPECT_EQ(m_manager->getStartOptionPlays(), 1u);
    // A slot music installed later still finds its instance.
    const Music* later = install(1);
    ASSERT_NE(later, nullptr);
    // Slot 0 holds handle 1, so a 2 here shows that the play with an option used up no handle.
    EXPECT_EQ(container().getHandle(1), 2u);
    m_manager->play(1, Main, 0.f, 1.f, 0xFFFFFFFFu, 1);
    EXPECT_TRUE(later->isPlaying());
    releaseParts();
}

TEST_F(MusicManagerTest, TheStreamingThreadsSuspension) {
    EXPECT_EQ(m_manager->getStreamingThread(), nullptr);
    // The thread does not exist until the first update. It then starts in its own time, so the
    // test advances until it reports running.
    m_manager->update(0.f);
    MusicManager::StreamingThread* t = m_manager->getStreamingThread();
    ASSERT_NE(t, nullptr);
    ZOKStreamingThread* thread = static_cast<ZOKStreamingThread*>(t);
    ASSERT_TRUE(advanceUntil([&] { return thread->isRunning(); }));
    m_manager->update(0.f);
    EXPECT_EQ(m_manager->getStreamingThread(), t) << "made once";
    // Two requests before the thread's next pass leave one; an enable
    // before it noticed does nothing.
    m_manager->disableStreamingThread();
    m_manager->disableStreamingThread();
    EXPECT_TRUE(t->isSuspendRequested());
    // The thread may have suspended itself by now. An enable would then clear the request, so the
    // check is made only while it still runs.
    if (!t->isSuspended()) {
        m_manager->enableStreamingThread();
        EXPECT_TRUE(t->isSuspendRequested()) << "not suspended yet";
    }
    ASSERT_TRUE(advanceUntil([&] { return t->isSuspended(); }));
    // A third request, made while suspended. The single enable after it clears the flag, which
    // shows that requests are not counted.
    m_manager->disableStreamingThread();
    EXPECT_TRUE(t->isSuspendRequested());
    m_manager->enableStreamingThread();
    EXPECT_FALSE(t->isSuspendRequested());
    ASSERT_TRUE(advanceUntil([&] { return !t->isSuspended(); }));
}

TEST_F(MusicManagerTest, ASoundStartsOnTheBeatThroughTheSlotsCurrentInstance) {
    install(0);
    m_disc->write("sound/click.wav", [] {
        tools::SoundFileRecipe click;
        for (u32 i = 0; i < 700; ++i)
            click.left.push_back(i16(9000.0 * std::cos(double(i) * 0.4)));
        return tools::writeSoundFile(click);
    }());
    Sound click(Path("sound/click.wav"));
    ASSERT_EQ(m_adapter->loadSound(&click, "sound/click.wav"), 1);
    click.setPhysicallyLoadedFlag(1);
    SourceInfo info;
    info.m_sound = &click;
    const u32 voice = m_adapter->createSource(&info);
    ASSERT_NE(voice, SoundAdapter::InvalidSource);
    // Both refusals leave the voice usable: the same one is accepted further down, once slot 0
    // plays.
    EXPECT_FALSE(m_manager->playSyncWithMetronome(voice, 0, 24, 1.f)) << "no music plays";
    EXPECT_FALSE(m_manager->playSyncWithMetronome(voice, 3, 24, 1.f)) << "no music on slot 3";
    m_manager->play(0, Main, 0.f, 1.f, 0xFFFFFFFFu, 1);
    frames(3);
    EXPECT_TRUE(m_manager->playSyncWithMetronome(voice, 0, 24, 1.f));
    EXPECT_EQ(instanceOf(0)->getSyncPlay().getQueuedCount(), 1u);
    // One beat in updates. The division rounds down, so one of the two extra updates covers the
    // remainder and the other is to spare.
    frames(u32(BarSamples / 4 / (FramesPerUpdate * AX_FRAME_SAMPLES)) + 2);
    EXPECT_EQ(instanceOf(0)->getSyncPlay().getQueuedCount(), 0u) << "started within a beat";
    // The music stops first, then the voice, then its source. The sound is unloaded last because
    // the source was made from it.
    m_manager->stopAll(0.f);
    frames(1);
    m_adapter->stop(voice);
    m_adapter->destroySource(voice);
    m_adapter->unloadSound(&click);
    releaseParts();
}

TEST_F(MusicManagerTest, AnAmbianceByNamePlaysOnceOrLoopsAndIsRemoved) {
    const StringID water("waterfall");
    m_manager->addMusic(water, Path("music/mono.wav"), StringID("Music"));
    EXPECT_EQ(m_manager->getAmbianceHandle(water), MusicInstanceContainer::NoHandle) << "its file is not read yet";
    // Removed so that the next addMusic starts afresh: adding a name that is already there keeps
    // the old entry, as checked below.
    m_manager->removeMusic(water);
    // As the program has it: the file read with its sound's group first.
    MusicSimple probe;
    probe.init(water, Path("music/mono.wav"));
    load(probe);
    m_manager->addMusic(water, Path("music/mono.wav"), StringID("Music"));
    const u32 h = m_manager->getAmbianceHandle(water);
    ASSERT_NE(h, 0u);
    ASSERT_NE(h, MusicInstanceContainer::NoHandle);
    m_manager->addMusic(water, Path("music/other.wav"), StringID("Music"));
    EXPECT_EQ(m_manager->getAmbianceHandle(water), h) << "kept as it was";
    m_manager->play(water, 0.f, 1.f, 1);
    frames(2);
    EXPECT_TRUE(m_manager->isMusicPlaying(water));
    m_manager->removeMusic(water);
    EXPECT_FALSE(m_manager->isMusicPlaying(water));
    EXPECT_EQ(m_manager->getAmbiance(water), nullptr);
    EXPECT_EQ(container().getActive().size(), 0u);
    // The probe is not a slot music, so releaseParts would not reach its parts.
    for (MusicPart* p : probe.getParts())
        p->flushPhysicalData();
}

} // namespace
