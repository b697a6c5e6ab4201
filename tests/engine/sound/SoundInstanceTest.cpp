/*
 * Drives sound instances through their whole life against a recording voice adapter instead of
 * real audio output. A template is wrapped in a descriptor, the manager lends an instance for it,
 * setParams draws the random values, play lists the instance, and update moves its state on and
 * sends levels to a voice or to the music manager. The order acquire, setParams, play matters,
 * because delay and fades come from the parameters. SoundRig holds the shared objects, and
 * LimiterRig adds more actors so that limiters can stop sounds through an actor and a handle. The
 * remaining tests build their own objects on the stack to check update order, initialisation and
 * unloading.
 */
#include "engine/sound/SoundInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/SoundComponent.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"
#include "tests/engine/sound/RecordingMusicContainer.h"
#include "tests/engine/sound/SoundTestSupport.h"

using namespace ZOK;
using namespace soundtest;

namespace {

// A modifier with set contributions, to see how the instance combines them.
class FixedModifier : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(FixedModifier, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(FixedModifier, MemoryId::mId_SoundManager)

public:
    // The arguments are ignored, so what reaches the voice depends on the fields below and on how
    // the instance combines and clamps them.
    f32 getVolume(const SoundInstance*, f32) const override { return volume; }
    f32 getPitch(const SoundInstance*, f32) const override { return pitch; }
    f32 getPan(const SoundInstance*) const override { return pan; }
    f32 volume = 1.f;
    f32 pitch = 1.f;
    f32 pan = 0.f;
};

// The sound manager, a recording adapter, the music manager and one actor
// with a sound component; templates with one loaded sound each.
class SoundRig : public ::testing::Test {
protected:
    // The id server comes first, since the actor and the tests' object references are made while
    // it exists; TearDown drops it last for the same reason.
    void SetUp() override {
        m_ids.reset(new IdServer());
        m_actor.reset(new Actor());
        m_component = SoundComponent::CreateNewObjectStatic();
        m_actor->addComponent(m_component);
        m_sound.reset(new Sound(Path("sound/step.wav")));
        // The flag is set by hand because no file is read; acquireInstance looks at it to decide
        // whether a voice can be had at once.
        m_sound->setPhysicallyLoadedFlag(1);
        // The shared seeder outlives a single test, so a fixed seed keeps the draws independent of
        // which tests ran before.
        Seeder::resetShared(0);
    }
    void TearDown() override {
        // The component gives its instances back while their descriptors live.
        m_actor.reset();
        // Descriptors hold the address of their template and templates refer to the sound, so the
        // three go in that order, users before what they use.
        m_descriptors.clear();
        m_templates.clear();
        m_sound.reset();
        Pickable::registerAllModifiedInWorldCells();
        m_ids.reset();
    }
    // The vector holds unique_ptrs, so the returned reference stays valid when more templates are
    // added. Templates made with the default argument share one name, which matters for streams
    // because the music manager finds them by name.
    SoundDescriptor_Template& newTemplate(u32 name = 0x51u) {
        m_templates.emplace_back(new SoundDescriptor_Template(StringID(name)));
        SoundDescriptor_Template& t = *m_templates.back();
        t.m_category = StringID(0x5FCu);
        t.m_files.push_back(Path("sound/step.wav"));
        t.m_resources.push_back(ResourceID(m_sound.get()));
        return t;
    }
    // The descriptor stays owned by the rig and is bound to the rig's component, even when the
    // caller later plays the instance on another actor.
    SoundDescriptor& descriptorOf(SoundDescriptor_Template& t) {
        m_descriptors.emplace_back(new SoundDescriptor());
        m_descriptors.back()->init(&t, m_component, 1);
        return *m_descriptors.back();
    }
    // Acquired, parameters set and played through the manager.
    SoundInstance* start(SoundDescriptor_Template& t) {
        // Returns null when the manager refuses an instance. On success the caller holds it and
        // has to give it back with releaseInstance, or its slot stays taken.
        SoundDescriptor& d = descriptorOf(t);
        SoundInstance* i = m_manager.acquireInstance(m_sound.get(), &d);
        if (!i)
            return nullptr;
        i->setParams(m_actor->getRef(), &d);
        m_manager.play(i);
        return i;
    }
    // The signed handle is cast for the lookup. An instance waiting for its voice has handle -1
    // and a streamed one has 0, so callers have to expect a null result where a voice is not
    // certain.
    FakeVoiceAdapter::Voice* voice(const SoundInstance* i) { return m_adapter.find(u32(i->m_handle)); }

    std::unique_ptr<IdServer> m_ids;
    // The adapter and the music objects are declared before the manager, so they are destroyed
    // after it and the manager never outlives what it talks to.
    FakeVoiceAdapter m_adapter;
    soundtest::RecordingMusicServices m_musicServices;
    MusicManager m_music;
    SoundManager m_manager;
    std::unique_ptr<Actor> m_actor;
    // A plain pointer to the component added to the actor; it is of no use once TearDown has reset
    // the actor.
    SoundComponent* m_component = nullptr;
    std::unique_ptr<Sound> m_sound;
    std::vector<std::unique_ptr<SoundDescriptor_Template>> m_templates;
    std::vector<std::unique_ptr<SoundDescriptor>> m_descriptors;
};

// Fixes the order in which setParams uses random numbers: volume, then pitch, then delay. Swapping
// two draws would leave the ranges intact but break the exact values checked here.
TEST_F(SoundRig, TheThreeDrawsInTheirOrder) {
    SoundDescriptor_Template& t = newTemplate();
    t.m_volume = Volume(0.8f);
    SoundParams& p = t.getParams();
    p.m_volumeMin = Volume(0.5f);
    p.m_volumeMax = Volume(1.f);
    p.m_pitchMin = 0.5f;
    p.m_pitchMax = 1.5f;
    p.m_delay = 1.f;
    p.m_delayRandom = 2.f;
    m_component->setVolume(0.75f);
    // Nothing between this reset and setParams may draw from the shared seeder, the descriptor's
    // init included, or the private seeder below would no longer be in step with it.
    Seeder::resetShared(0x1234u);
    Seeder check(0x1234u);
    // Declarators in one declaration are evaluated from left to right, so r1, r2 and r3 are the
    // first, second and third draw.
    const f32 r1 = check.GetFloat(), r2 = check.GetFloat(), r3 = check.GetFloat();
    SoundDescriptor& d = descriptorOf(t);
    // This instance is not borrowed from the manager; setParams needs just the owner reference and
    // the descriptor.
    SoundInstance i;
    i.setParams(m_actor->getRef(), &d);
    // The template volume scales the random range: 0.8 times 0.5 to 1 gives 0.4 to 0.8, so a draw
    // of 0.5 yields 0.6.
    EXPECT_FLOAT_EQ(i.m_volume, 0.4f + 0.4f * r1);
    EXPECT_FLOAT_EQ(i.m_pitch, 0.5f + r2);
    // The delay spreads evenly around its centre, from 1 - 2 = -1 up to 1 + 2 = 3, and negative
    // results become 0. A draw of 0.5 gives 1 s, while a draw of 0.1 gives -0.6 and therefore no
    // delay.
    const f32 delay = 1.f - 2.f + 4.f * r3;
    EXPECT_FLOAT_EQ(i.m_delay, delay > 0.f ? delay : 0.f);
    // The component's volume is kept in its own field; the expected m_volume above has no factor
    // of 0.75 in it.
    EXPECT_EQ(i.m_componentVolume, 0.75f);
    // Ranges over many draws: volume in [0.4, 0.8), delay in [0, 3).
    for (int n = 0; n < 200; ++n) {
        i.setParams(m_actor->getRef(), &d);
        ASSERT_GE(i.m_volume, 0.4f);
        ASSERT_LT(i.m_volume, 0.8f);
        ASSERT_GE(i.m_delay, 0.f);
        ASSERT_LT(i.m_delay, 3.f);
    }
}

// Each row is a short timeline in steps of 0.5 s. The level sent belongs to the time before the
// step: with a 2 s fade-in, frame 0 sends 0, frame 1 sends 0.5 / 2 = 0.25 and frame 4 sends 1. In
// the same way a 1 s delay has seen 0, 0.5, 1 and 1.5 s when frames 0 to 3 begin, so the voice is
// first heard in frame 3.
TEST_F(SoundRig, StatesOverFrames) {
    struct Row {
        const char* name;
        f32 delay, fadeIn, fadeOut;
        // The stop is issued just before the update of that frame, so the frame's own entries
        // already show its effect.
        int stopAtFrame;   // -1: never
        int replayAtFrame; // -1: never
        bool musicPaused;
        // Per frame after the update: the volume sent (-1 none) and whether it plays.
        std::vector<f32> volumes;
        // Has to be as long as volumes, because one index walks both lists.
        std::vector<bool> playing;
    } rows[] = {
        {"plain", 0, 0, 0, -1, -1, false, {1, 1, 1}, {true, true, true}},
        {"fade-in 2 s", 0, 2, 0, -1, -1, false, {0, 0.25f, 0.5f, 0.75f, 1, 1}, {true, true, true, true, true, true}},
        {"stop without fade-out", 0, 0, 0, 1, -1, false, {1, 1, 1}, {true, false, false}},
        {"fade-out 1 s", 0, 0, 1, 1, -1, false, {1, 1, 0.5f, 0.5f}, {true, true, true, false}},
        // The voice starts on the first update after more than 1 s.
        {"delay 1 s", 1, 0, 0, -1, -1, false, {-1, -1, -1, 1}, {true, true, true, true}},
        {"delay with music paused", 1, 0, 0, -1, -1, true, {-1, -1, -1, -1}, {true, true, true, true}},
        // A stop during the delay calls the start off.
        {"stop while waiting", 1, 0, 0, 1, -1, false, {-1, -1, -1, -1, -1}, {true, false, false, false, false}},
        // Fade-in 2, fade-out 1: the restart at time 0.5 of the fade-out
        // resumes the fade-in at 1 x (2 - 0.5) / 2 = 0.75 s.
        {"restart during the fade-out", 0, 2, 1, 0, 1, false, {1, 0.375f, 0.625f, 0.875f}, {true, true, true, true}},
        // Without a fade-in the restart is at full level at once (time 0).
        {"restart without a fade-in", 0, 0, 1, 0, 1, false, {1, 1, 1}, {true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A row may have paused the music, and the music manager is shared by all rows; without
        // this the pause would hold back the delays of later rows.
        m_music.resume();
        SoundDescriptor_Template& t = newTemplate();
        t.getParams().m_delay = r.delay;
        t.getParams().m_fadeInTime = r.fadeIn;
        t.getParams().m_fadeOutTime = r.fadeOut;
        SoundInstance* i = start(t);
        ASSERT_NE(i, nullptr);
        if (r.musicPaused)
            m_music.pause(0);
        if (r.replayAtFrame >= 0) {
            // Bring the fade-in to its end first, then stop at time 0.
            i->m_time = 2.f;
        }
        for (u32 f = 0; f < r.volumes.size(); ++f) {
            // Stop comes before replay, and both before the update, so a row could also ask for
            // both in one frame and get them in this order.
            if (int(f) == r.stopAtFrame)
                m_manager.stop(i);
            if (int(f) == r.replayAtFrame)
                m_manager.play(i);
            m_manager.update(0.5f);
            const FakeVoiceAdapter::Voice* v = voice(i);
            // A missing voice and one that has not started both count as -1. The adapter keeps the
            // last volume it was sent, which is why rows that stop still list a level while
            // isPlaying is already false.
            const f32 sent = v && v->started ? v->volume : -1.f;
            EXPECT_NEAR(sent, r.volumes[f], 1e-5f) << "frame " << f;
            EXPECT_EQ(i->isPlaying(), r.playing[f]) << "frame " << f;
        }
        // Giving the instance back lets the next row begin with a fresh one and an empty playing
        // list.
        m_manager.releaseInstance(i);
    }
}

// Checks the limits applied to the combined values: pan 3 becomes 1, pitch 4096 becomes 1024 and
// volume 4 becomes 1. At the other end pitch 1/8192 is raised to 1/1024, while pan -0.5 lies
// inside its range and passes unchanged.
TEST_F(SoundRig, PanPitchAndVolumeAreClamped) {
    SoundDescriptor_Template& t = newTemplate();
    auto* loud = new FixedModifier();
    loud->volume = 4.f;
    loud->pitch = 4096.f;
    loud->pan = 3.f;
    auto* quiet = new FixedModifier();
    quiet->volume = 1.f;
    quiet->pitch = 1.f / 8192.f;
    quiet->pan = -0.5f;
    t.getParams().m_modifiers = {loud};
    SoundInstance* i = start(t);
    ASSERT_NE(i, nullptr);
    m_manager.update(0.1f);
    EXPECT_EQ(voice(i)->pan, 1.f);
    EXPECT_EQ(voice(i)->pitch, 1024.f);
    EXPECT_EQ(voice(i)->volume, 1.f);
    m_manager.releaseInstance(i);
    SoundDescriptor_Template& t2 = newTemplate();
    t2.getParams().m_modifiers = {quiet};
    i = start(t2);
    m_manager.update(0.1f);
    EXPECT_EQ(voice(i)->pan, -0.5f);
    EXPECT_EQ(voice(i)->pitch, 1.f / 1024.f);
    m_manager.releaseInstance(i);
}

// A streamed instance has no voice. Its handle stays 0, and play, volume and isPlaying go through
// the ambiance that the music manager keeps under the template's name.
TEST_F(SoundRig, AStreamedInstanceThroughTheMusicManager) {
    SoundDescriptor_Template& t = newTemplate(0x600u);
    t.m_stream = 1;
    t.m_volume = Volume(0.5f);
    SoundInstance* i = start(t);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->m_handle, 0);
    EXPECT_TRUE(m_music.isMusicPlaying(StringID(0x600u)));
    EXPECT_TRUE(i->isPlaying());
    m_manager.update(0.1f);
    ASSERT_NE(m_music.getAmbiance(StringID(0x600u)), nullptr);
    // The container's record is reached through the ambiance handle, which shows that the
    // template's 0.5 went all the way to the music side and did not stop at the instance.
    const soundtest::RecordingMusicContainer::Record* record =
        m_musicServices.last->find(m_music.getAmbianceHandle(StringID(0x600u)));
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->volume, 0.5f);
    EXPECT_TRUE(m_adapter.voices.empty()); // no voice of its own
    // The ambiance ends: the instance no longer plays.
    m_music.stop(StringID(0x600u), 0.f);
    EXPECT_FALSE(i->isPlaying());
    m_manager.releaseInstance(i);
    // The release also removes the ambiance. The instance can still be read afterwards because it
    // lives in the manager's pool and is marked free, not deleted.
    EXPECT_EQ(m_music.getAmbiance(StringID(0x600u)), nullptr);
    EXPECT_EQ(i->m_state, SoundInstance::State_Free);
}

// --- the manager's lending -----------------------------------------------------

TEST_F(SoundRig, AcquireInstanceCases) {
    struct Row {
        const char* name;
        bool stream, loaded, refuse, simpleRoom;
        f32 delay;
        bool expectInstance;
        // The -2 is a marker of this table and not a handle; the loop turns it into a voice
        // lookup.
        i32 expectHandle; // -2: a voice's
        bool waiting;
    } rows[] = {
        {"regular", false, true, false, true, 0, true, -2, false},
        {"streamed", true, true, false, true, 0, true, 0, false},
        {"no simple-music room", true, true, false, false, 0, false, 0, false},
        {"no delay and no voice", false, true, true, true, 0, false, 0, false},
        {"a delay", false, true, true, true, 1, true, -1, false},
        {"sound not loaded", false, false, false, true, 0, true, -1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SoundDescriptor_Template& t = newTemplate();
        t.m_stream = r.stream;
        t.getParams().m_delay = r.delay;
        m_sound->setPhysicallyLoadedFlag(r.loaded ? 1 : 0);
        m_adapter.refuse = r.refuse;
        m_musicServices.last->simpleRoom = r.simpleRoom;
        SoundDescriptor& d = descriptorOf(t);
        SoundInstance* i = m_manager.acquireInstance(m_sound.get(), &d);
        ASSERT_EQ(i != nullptr, r.expectInstance);
        if (!i) {
            // Earlier rows gave their instances back, so slot 0 has to be free. A refused request
            // that kept its slot would slowly use up the pool.
            EXPECT_EQ(m_manager.getRegularInstance(0).m_state, SoundInstance::State_Free);
            continue;
        }
        if (r.expectHandle == -2) {
            ASSERT_NE(voice(i), nullptr);
            EXPECT_EQ(voice(i)->info.m_bus.getId(), 0x5FCu);
        } else {
            EXPECT_EQ(i->m_handle, r.expectHandle);
        }
        EXPECT_EQ(i->m_waitingForSound, r.waiting);
        // The adapter still refuses voices in this row, yet the instance counts as playing, since
        // no voice is needed until the delay is over.
        if (r.delay > 0.f) {
            i->setParams(m_actor->getRef(), &d);
            m_manager.play(i);
            EXPECT_TRUE(i->isPlaying()); // waiting for its delay
        }
        m_manager.releaseInstance(i);
        EXPECT_EQ(i->m_state, SoundInstance::State_Free);
    }
    // The rows leave their switches as the last one set them, with the sound not loaded, so they
    // are put back before the next part.
    m_adapter.refuse = false;
    m_musicServices.last->simpleRoom = true;
    m_sound->setPhysicallyLoadedFlag(1);

    // A sound acquired before it was loaded starts once it is.
    m_sound->setPhysicallyLoadedFlag(0);
    SoundDescriptor_Template& late = newTemplate();
    late.m_category = StringID(0x77u);
    SoundDescriptor& d = descriptorOf(late);
    // The override differs from the category, so the bus id found on the voice tells which of the
    // two was used.
    d.setBusOverride(StringID(0x88u));
    SoundInstance* i = m_manager.acquireInstance(m_sound.get(), &d);
    ASSERT_NE(i, nullptr);
    i->setParams(m_actor->getRef(), &d);
    m_sound->setPhysicallyLoadedFlag(1);
    // The voice that could not be had at acquire time is fetched here. The instance was never
    // passed to play, so this call is also what puts it on the playing list.
    ASSERT_TRUE(m_manager.acquireAndPlay(i));
    ASSERT_NE(voice(i), nullptr);
    EXPECT_TRUE(voice(i)->started);
    EXPECT_EQ(voice(i)->info.m_bus.getId(), 0x77u); // the template's category
    EXPECT_EQ(m_manager.getPlayingList().size(), 1u);
    EXPECT_FALSE(m_manager.acquireAndPlay(nullptr));
    m_manager.releaseInstance(i);
    EXPECT_TRUE(m_manager.getPlayingList().empty());
    // Releasing null is allowed and does nothing.
    m_manager.releaseInstance(nullptr);
}

// A full pool answers with null and does not take an instance away from another holder. Streamed
// instances come from a different pool, as the request for one succeeds while all regular
// instances are taken.
TEST_F(SoundRig, PoolsRefuseWhenFullAndStreamsShareByName) {
    SoundDescriptor_Template& t = newTemplate();
    SoundDescriptor& d = descriptorOf(t);
    std::vector<SoundInstance*> taken;
    for (u32 n = 0; n < SoundManager::RegularInstanceCount; ++n) {
        SoundInstance* i = m_manager.acquireInstance(m_sound.get(), &d);
        ASSERT_NE(i, nullptr);
        taken.push_back(i);
    }
    EXPECT_EQ(m_manager.acquireInstance(m_sound.get(), &d), nullptr);

    SoundDescriptor_Template& amb = newTemplate(0x700u);
    amb.m_stream = 1;
    SoundDescriptor& a1 = descriptorOf(amb);
    SoundDescriptor& a2 = descriptorOf(amb);
    // A stream needs no Sound object; the descriptor's template names what to play.
    SoundInstance* s1 = m_manager.acquireInstance(nullptr, &a1);
    ASSERT_NE(s1, nullptr);
    s1->setParams(m_actor->getRef(), &a1);
    m_manager.play(s1);
    // The same ambiance again: the same instance, with a second holder.
    SoundInstance* s2 = m_manager.acquireInstance(nullptr, &a2);
    EXPECT_EQ(s2, s1);
    EXPECT_EQ(s1->m_holders, 2u);
    // Holders go from 2 to 1 here, so the ambiance keeps playing; the release that reaches 0 frees
    // the instance and stops the music.
    m_manager.releaseInstance(s1);
    EXPECT_TRUE(s2->isPlaying()); // the other holder still has it
    EXPECT_TRUE(m_music.isMusicPlaying(StringID(0x700u)));
    m_manager.releaseInstance(s2);
    EXPECT_EQ(s1->m_state, SoundInstance::State_Free);
    EXPECT_FALSE(m_music.isMusicPlaying(StringID(0x700u)));
    for (SoundInstance* i : taken)
        m_manager.releaseInstance(i);
}

// The playing list is kept dense by moving its last entry into the gap, so order is not preserved:
// releasing a from a, b, c leaves c, b. Code that walks the list by index while releasing has to
// allow for this.
TEST_F(SoundRig, ReleaseMovesTheLastListedInstanceIntoThePlace) {
    SoundDescriptor_Template& t = newTemplate();
    SoundInstance* a = start(t);
    SoundInstance* b = start(t);
    SoundInstance* c = start(t);
    ASSERT_EQ(m_manager.getPlayingList().size(), 3u);
    m_manager.play(a); // listed once
    EXPECT_EQ(m_manager.getPlayingList().size(), 3u);
    // Read before the release, because a freed instance can no longer be relied on for its old
    // handle.
    const u32 handle = u32(a->m_handle);
    m_manager.releaseInstance(a);
    EXPECT_TRUE(m_adapter.voices[handle].destroyed);
    ASSERT_EQ(m_manager.getPlayingList().size(), 2u);
    EXPECT_EQ(m_manager.getPlayingList()[0], c);
    EXPECT_EQ(m_manager.getPlayingList()[1], b);
    m_manager.releaseInstance(b);
    m_manager.releaseInstance(c);
}

// Notes the step it runs in, to see the per-frame order.
std::vector<std::string> s_steps;

class StepModifier : public SoundModifier {
    ZOK_DECLARE_CLASS_CRC(StepModifier, SoundModifier)
    ZOK_DECLARE_CREATE_NEW(StepModifier, MemoryId::mId_SoundManager)

public:
    // The method is const, so the note goes into the list outside the object. The pan is asked for
    // once in an update of an instance, which gives one entry per frame here.
    f32 getPan(const SoundInstance*) const override {
        s_steps.push_back("instance");
        return 0.f;
    }
};

class StepAdapter : public FakeVoiceAdapter {
public:
    void update(f32 dt) override {
        s_steps.push_back("adapter");
        // The base update still runs, so the fake adapter's own bookkeeping stays right.
        FakeVoiceAdapter::update(dt);
    }
};

class StepMusic : public MusicManager {
public:
    void update(f32 dt) override {
        s_steps.push_back("music");
        MusicManager::update(dt);
    }
};

// The static update receives none of these objects and finds the current ones by itself, so
// creating them as locals is enough. They are destroyed in reverse order, the manager before the
// music and the adapter.
TEST(SoundManagerStaticUpdateTest, InstancesThenTheAdapterThenTheMusic) {
    IdServer ids;
    StepAdapter adapter;
    StepMusic music;
    SoundManager manager;
    Sound sound(Path("sound/a.wav"));
    sound.setPhysicallyLoadedFlag(1);
    SoundDescriptor_Template t(StringID(0x1u));
    t.m_files.push_back(Path("sound/a.wav"));
    t.getParams().m_fadeInTime = 1.f;
    t.getParams().m_modifiers.push_back(new StepModifier());
    SoundDescriptor d;
    d.init(&t, nullptr, 1);
    SoundInstance* i = manager.acquireInstance(&sound, &d);
    ASSERT_NE(i, nullptr);
    // An empty owner and a descriptor without a component are accepted; an instance can play
    // without an actor.
    i->setParams(ObjectRef(), &d);
    manager.play(i);
    // Drops whatever play has noted already, so the list holds one frame's steps alone.
    s_steps.clear();
    SoundManager::staticUpdate(0.25f);
    const std::vector<std::string> expected = {"instance", "adapter", "music"};
    EXPECT_EQ(s_steps, expected);
    EXPECT_FLOAT_EQ(i->m_time, 0.25f);
    manager.releaseInstance(i);
}

// The first call has a manager but no adapter and merely has to return. The second has an adapter
// but no manager; the adapter and the music then stay untouched as well, so the manager's presence
// decides over all three steps.
TEST(SoundManagerStaticUpdateTest, NothingWithoutTheManagerOrTheAdapter) {
    StepMusic music;
    {
        SoundManager manager;
        SoundManager::staticUpdate(0.1f); // no adapter
    }
    FakeVoiceAdapter adapter;
    s_steps.clear();
    SoundManager::staticUpdate(0.1f); // no manager
    EXPECT_EQ(adapter.updates, 0u);
    EXPECT_TRUE(s_steps.empty());
}

// Of the four definitions the first and the last survive: the second has the invalid name and the
// third repeats 0x1. The earlier entry wins, so 0x1 keeps its maximum of 2 and not 4.
TEST(SoundManagerInitTest, LimiterDefinitionsWithInvalidOrRepeatedNamesAreDropped) {
    SoundConfig_Template config;
    auto def = [](u32 name, u32 max, u32 mode) {
        LimiterDef d;
        d.m_name = StringID(name);
        d.m_maxInstances = max;
        d.m_mode = mode;
        return d;
    };
    config.m_limiters = {def(0x1, 2, 0), def(StringID::InvalidId, 3, 1), def(0x1, 4, 2), def(0x2, 5, 1)};
    config.m_buses.push_back(BusDef());
    config.m_buses.back().m_name = StringID(0x5FCu);
    FakeVoiceAdapter adapter;
    // The configuration has to be in the adapter before init, which reads the limiters and buses
    // from it.
    adapter.setConfig(&config);
    SoundManager manager;
    manager.init();
    ASSERT_EQ(manager.getLimiterCount(), 2u);
    ASSERT_NE(manager.getLimiter(StringID(0x1u)), nullptr);
    EXPECT_EQ(manager.getLimiter(StringID(0x1u))->m_maxInstances, 2u);
    EXPECT_EQ(manager.getLimiter(StringID(0x2u))->m_mode, 1u);
    // Slot 0 and the base mix hold the configured buses.
    ASSERT_EQ(manager.getBusMixSlot(0)->m_buses.size(), 1u);
    EXPECT_EQ(manager.getBaseMix().m_buses.size(), 1u);
    adapter.setConfig(nullptr);
}

// --- limiters on actors --------------------------------------------------------

class LimiterRig : public SoundRig {
protected:
    // An actor with a sound component playing one sound of volume v; the
    // component's handle.
    u32 playOn(Actor& actor, f32 v) {
        // The instance belongs to the given actor through its reference and registration, although
        // the descriptor is bound to the rig's component. The result of acquireInstance is used
        // unchecked, so a test must stay below the pool's size.
        SoundComponent* c = actor.GetComponent<SoundComponent>();
        SoundDescriptor_Template& t = newTemplate();
        t.m_volume = Volume(v);
        SoundDescriptor& d = descriptorOf(t);
        SoundInstance* i = m_manager.acquireInstance(m_sound.get(), &d);
        i->setParams(actor.getRef(), &d);
        m_manager.play(i);
        // A step of zero seconds runs a full update without moving any fade or delay on.
        m_manager.update(0.f);
        return c->registerInstance(i);
    }
    Actor& newActor() {
        m_actors.emplace_back(new Actor());
        m_actors.back()->addComponent(SoundComponent::CreateNewObjectStatic());
        return *m_actors.back();
    }
    void TearDown() override {
        // The extra actors go first, while the manager and the descriptors still exist, because
        // their components give instances back on destruction.
        m_actors.clear();
        SoundRig::TearDown();
    }
    std::vector<std::unique_ptr<Actor>> m_actors;
};

// With a maximum of 2 the third start is refused in the same frame and in a later one. Time does
// not free a place in this mode; removing an entry does.
TEST_F(LimiterRig, RefuseModeHoldsItsMaximum) {
    InstanceLimiter refuse;
    refuse.init(StringID(0x1u), 2, InstanceLimiter::Mode_Refuse);
    Actor& a = newActor();
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(refuse.canStart(5));
        refuse.onStarted(ActorRef(&a), playOn(a, 1.f), 5);
    }
    EXPECT_FALSE(refuse.canStart(5));
    EXPECT_FALSE(refuse.canStart(6));
    refuse.remove(ActorRef(&a), refuse.m_entries[0].m_handle);
    EXPECT_TRUE(refuse.canStart(6));
}

// The maximum works as a number of starts per frame: two in frame 0, then no more until frame 1.
// There a start is allowed although the list is full, and onStarted stops the oldest entry, so the
// list goes from first, second to second, third.
TEST_F(LimiterRig, StopOldestKeepsAPerFrameBudget) {
    InstanceLimiter oldest;
    oldest.init(StringID(0x1u), 2, InstanceLimiter::Mode_StopOldest);
    Actor& a = newActor();
    // Frame 0 is a frame like any other.
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(oldest.canStart(0));
        oldest.onStarted(ActorRef(&a), playOn(a, 1.f), 0);
    }
    EXPECT_FALSE(oldest.canStart(0)); // the third in the same frame
    // Taken now, since the entry is gone from the list once the third sound is reported.
    const u32 first = oldest.m_entries[0].m_handle;
    ASSERT_TRUE(oldest.canStart(1));
    const u32 third = playOn(a, 1.f);
    oldest.onStarted(ActorRef(&a), third, 1);
    ASSERT_EQ(oldest.m_entries.size(), 2u);
    EXPECT_EQ(oldest.m_entries[1].m_handle, third);
    SoundComponent* c = a.GetComponent<SoundComponent>();
    EXPECT_FALSE(c->getInstanceFromHandle(first)->isPlaying()); // the oldest stopped
    EXPECT_TRUE(c->getInstanceFromHandle(third)->isPlaying());
}

// With 0.7 and 0.3 playing, a new sound of 0.5 stops the one at 0.3. Two starts in frame 1 do not
// block a third in this mode.
TEST_F(LimiterRig, StopLowestVolumeStopsTheQuietestAndForgetsOwnersGone) {
    InstanceLimiter lowest;
    lowest.init(StringID(0x1u), 2, InstanceLimiter::Mode_StopLowestVolume);
    Actor& a = newActor();
    Actor& b = newActor();
    const u32 loud = playOn(a, 0.7f);
    const u32 quiet = playOn(b, 0.3f);
    lowest.onStarted(ActorRef(&a), loud, 1);
    lowest.onStarted(ActorRef(&b), quiet, 1);
    ASSERT_TRUE(lowest.canStart(1));
    const u32 third = playOn(a, 0.5f);
    lowest.onStarted(ActorRef(&a), third, 1);
    EXPECT_FALSE(b.GetComponent<SoundComponent>()->getInstanceFromHandle(quiet)->isPlaying());
    EXPECT_TRUE(a.GetComponent<SoundComponent>()->getInstanceFromHandle(loud)->isPlaying());
    ASSERT_EQ(lowest.m_entries.size(), 2u);

    // An owner gone counts as silent and goes first.
    InstanceLimiter gone;
    gone.init(StringID(0x2u), 1, InstanceLimiter::Mode_StopLowestVolume);
    {
        Actor& c = newActor();
        gone.onStarted(ActorRef(&c), playOn(c, 1.f), 2);
        // Destroys the actor created just above, which is the last in the list. The limiter holds
        // a reference and not the object, so its entry stays behind without an owner although its
        // sound had full volume.
        m_actors.pop_back();
    }
    gone.onStarted(ActorRef(&a), loud, 2);
    ASSERT_EQ(gone.m_entries.size(), 1u);
    EXPECT_EQ(gone.m_entries[0].m_handle, loud);
}

// A handle packs the slot into the upper 16 bits and a counter into the lower 16. The counter
// starts at 1 and moves on when the slot is used again, so the old handle 1 finds nothing once the
// slot has handed out 2.
TEST_F(LimiterRig, ComponentHandlesAndVolumes) {
    Actor& a = newActor();
    SoundComponent* c = a.GetComponent<SoundComponent>();
    const u32 h = playOn(a, 0.5f);
    EXPECT_EQ(h >> 16, 0u);
    EXPECT_EQ(h & 0xFFFF, 1u);
    EXPECT_FLOAT_EQ(c->getVolume(h), 0.5f);
    EXPECT_EQ(c->getVolume(SoundComponent::InvalidSoundHandle), 0.f);
    // A looping-only stop leaves a one-shot alone.
    c->stopSound(h, 1);
    EXPECT_TRUE(c->getInstanceFromHandle(h)->isPlaying());
    c->stopSound(h, 0);
    // The stop ends the sound but keeps the slot; this call is what frees it for the next
    // registration.
    c->releaseFinishedInstances();
    EXPECT_EQ(c->getInstanceFromHandle(h), nullptr);
    const u32 again = playOn(a, 0.5f);
    EXPECT_EQ(again, (0u << 16) | 2u); // the same slot, the next counter
    EXPECT_EQ(c->getInstanceFromHandle(h), nullptr);
}

// Unloads by forgetting the wave (the test's wave is no real one).
class UnloadingAdapter : public FakeVoiceAdapter {
public:
    void unloadSound(Sound* sound) override {
        ++unloads;
        // The pointer is dropped without being followed, which is what allows the test below to
        // use a made-up wave.
        sound->setWaveFile(nullptr);
    }
    int unloads = 0;
};

TEST(SoundResourceTest, FlushingFollowsTheSoundFreeSwitch) {
    UnloadingAdapter adapter;
    EngineConfig config;
    // The global pointer is about to refer to a local object, so the old value is kept and put
    // back at the end. The checks in between do not leave the function on failure, so the restore
    // is reached.
    EngineConfig* previous = Singletons::m_this.m_config;
    Singletons::m_this.m_config = &config;
    static int s_fakeWave;
    Sound sound(Path("sound/a.wav"));
    // Just the address counts: it makes the sound look as if it had a wave. Nothing may read
    // through it.
    sound.setWaveFile(reinterpret_cast<sorn::WaveFile*>(&s_fakeWave));
    config.soundFreeEnabled = 0; // "no_soundfree"
    sound.flushPhysicalData();
    EXPECT_EQ(adapter.unloads, 0);
    EXPECT_NE(sound.getWaveFile(), nullptr);
    config.soundFreeEnabled = 1;
    sound.flushPhysicalData();
    EXPECT_EQ(adapter.unloads, 1);
    EXPECT_EQ(sound.getWaveFile(), nullptr);
    Singletons::m_this.m_config = previous;
}

} // namespace
