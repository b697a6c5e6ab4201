/*
 * Plays sounds through an actor's component into a fake voice adapter and checks the handles,
 * limits, placement and events that come out, then does the same for the bus controller and the
 * menu sound component. The fixture builds a template, creates the component from it, adds it to
 * an actor and loads it, in that order. Two clocks drive the results: the manager's update carries
 * out a stop, and the component's Update afterwards collects the ended instance and frees its slot
 * and limiter entry. The frame counter is global state that the limiter tests advance, so the
 * fixture saves and restores it. Records are checked by writing, reading back and comparing bytes.
 */
#include "engine/display/SoundComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/SoundBusControllerComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "support/Bytes.h"
#include "tests/engine/sound/RecordingMusicContainer.h"
#include "tests/engine/sound/SoundTestSupport.h"

using namespace ZOK;
using soundtest::FakeVoiceAdapter;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

namespace {

const StringID Step("step"), Hum("hum"), Quiet("quiet"), LevelInput("level");
// playSound returns this when nothing starts, and getDefaultHandle returns it while the default
// sound is off.
constexpr u32 Invalid = SoundComponent::InvalidSoundHandle;

// An actor with a sound component over an in-memory template: its
// descriptors play one loaded sound through the sound manager of a fake
// voice adapter.
class SoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids.reset(new IdServer());
        m_sound.reset(new Sound(Path("sound/step.wav")));
        // The flag is raised by hand, so the sound counts as loaded without a file being read.
        m_sound->setPhysicallyLoadedFlag(1);
        Seeder::resetShared(0);
        // The counter outlives the test and advanceFrame moves it, so TearDown puts this value
        // back for the tests that follow.
        m_frame = Singletons::m_this.getFrameCount();
    }
    void TearDown() override {
        // Users go before what they use: the actor's component points at the template, and the
        // template's descriptors name the sound by resource id. The id server goes after all of
        // them.
        m_actor.reset();
        m_template.reset();
        m_sound.reset();
        Pickable::registerAllModifiedInWorldCells();
        m_ids.reset();
        Singletons::m_this.setFrameCount(m_frame);
    }

    // Returns a raw pointer, so each caller settles who holds it: make() puts it in the template's
    // list, while the borrowed descriptor test keeps it in a unique_ptr. The defaults give a sound
    // without a limit that does not loop.
    SoundDescriptor_Template* descriptor(StringID name, u32 limit = SoundDescriptor_Template::NoLimit, u32 mode = 0,
                                         int loop = 0) {
        auto* t = new SoundDescriptor_Template(name);
        t->m_category = StringID("SFX");
        t->m_files.push_back(Path("sound/step.wav"));
        t->m_resources.push_back(ResourceID(m_sound.get()));
        t->m_maxInstances = limit;
        t->m_limiterMode = mode;
        t->getParams().m_loop = loop;
        return t;
    }
    // The component of a template holding these descriptors, loaded.
    SoundComponent* make(std::initializer_list<SoundDescriptor_Template*> list, StringID defaultSound = StringID()) {
        // Call this once per test. The template is replaced before the actor, so a second call
        // would destroy the old template while the old actor's component still points at it.
        m_template.reset(new SoundComponent_Template());
        for (SoundDescriptor_Template* d : list)
            m_template->m_soundList.push_back(d);
        m_template->m_defaultSound = defaultSound;
        m_template->m_volume = Volume(0.5f);
        m_template->m_inputs.push_back(InputDesc(LevelInput, InputType_F32));
        m_actor.reset(new Actor());
        m_actor->setPos(Vec3d(3.f, 4.f, 0.f));
        // The template must be filled before this point, since loading builds the component from
        // it. The component has to know its template and its actor before onActorLoaded runs.
        SoundComponent* c = static_cast<SoundComponent*>(m_template->createComponent());
        c->setTemplate(m_template.get());
        m_actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    // Ends the sound in the manager but leaves it in the component's slot. A test that needs the
    // slot or the limiter entry free must also call the component's Update.
    void endSound(SoundComponent* c, u32 handle) {
        c->stopSound(handle, 0);
        m_manager.update(1.f);
    }

    std::unique_ptr<IdServer> m_ids;
    FakeVoiceAdapter m_adapter;
    soundtest::RecordingMusicServices m_musicServices; // before the manager, which takes its container
    MusicManager m_music;
    SoundManager m_manager;
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<SoundComponent_Template> m_template;
    std::unique_ptr<Actor> m_actor; // after the template: goes first
    u32 m_frame = 0;
};

TEST_F(SoundComponentTest, TwentySlotsAndHandlesThatGoStale) {
    // Slot index in the high 16 bits, the slot's counter in the low 16: 0x00010001 is slot 1,
    // first use. Twenty plays fill slots 0 to 19, so the twenty-first gets no handle even though
    // the descriptor has no limit.
    SoundComponent* c = make({descriptor(Step)});
    EXPECT_FLOAT_EQ(c->getVolume(), 0.5f);
    std::vector<u32> handles;
    for (int i = 0; i < 21; ++i)
        handles.push_back(c->playSound(Step));
    EXPECT_EQ(handles[0], 0x00000001u);
    EXPECT_EQ(handles[1], 0x00010001u);
    EXPECT_EQ(handles[20], Invalid) << "every slot is taken";
    EXPECT_TRUE(c->isPlaying(handles[0]));
    EXPECT_TRUE(c->keepAlive());
    // The first sound ends: the next update collects it and its handle
    // names nothing; the slot's next sound has a new counter.
    endSound(c, handles[0]);
    // Collection happens here and not in the stop. Until the slot is reused its counter still
    // matches the old handle, so the index resolves to 0 while the instance is already null.
    c->Update(1.f / 60.f);
    EXPECT_EQ(c->getInstanceFromHandle(handles[0]), nullptr);
    EXPECT_EQ(c->getIndexFromHandle(handles[0]), 0) << "the slot's counter is kept";
    const u32 again = c->playSound(Step);
    // Slot 0 again with its counter moved from 1 to 2. The old handle 0x00000001 now differs in
    // the low half, which keeps it from reaching the new sound.
    EXPECT_EQ(again, 0x00000002u);
    EXPECT_EQ(c->getInstanceFromHandle(handles[0]), nullptr) << "stale after the reuse";
    // Foreign and empty handles resolve to nothing.
    for (u32 h : {Invalid, 0x00140001u, 0xFFFF0001u}) {
        // The high half of 0x00140001 is 20, one past the last slot, and 0xFFFF0001 asks for slot
        // 65535. Both must be refused by range before any slot is read.
        EXPECT_EQ(c->getIndexFromHandle(h), -1) << std::hex << h;
        EXPECT_FALSE(c->isPlaying(h));
        EXPECT_EQ(c->getVolume(h), 0.f);
        // These two have no result to check; the test requires that they return without touching a
        // slot.
        c->stopSound(h, 0);
        c->setSoundPos(h, Vec3d::One);
    }
    EXPECT_EQ(c->playSound(StringID("unknown")), Invalid);
}

TEST_F(SoundComponentTest, DescriptorLimitersRefuseOrStopTheOldest) {
    // Mode 0, limit 1: a second play while the first is filed is refused.
    SoundComponent* c = make({descriptor(Step, 1, 0), descriptor(Quiet, 2, 1)});
    EXPECT_EQ(c->getLimiter(Step), nullptr) << "made on the first play";
    const u32 first = c->playSound(Step);
    ASSERT_NE(first, Invalid);
    ASSERT_NE(c->getLimiter(Step), nullptr);
    EXPECT_EQ(c->playSound(Step), Invalid);
    endSound(c, first);
    // Without this Update the ended instance would still be filed with the limiter, and the next
    // play would be refused like the one above.
    c->Update(1.f / 60.f);
    EXPECT_NE(c->playSound(Step), Invalid) << "room again once collected";

    // Mode 1, limit 2: the frame's budget refuses a third play; in the next
    // frame a third play stops the oldest.
    Singletons::m_this.advanceFrame();
    const u32 a = c->playSound(Quiet);
    const u32 b = c->playSound(Quiet);
    ASSERT_NE(a, Invalid);
    ASSERT_NE(b, Invalid);
    EXPECT_EQ(c->playSound(Quiet), Invalid) << "budget spent";
    // Both entries, a and b, are still filed, but the budget is per frame. The third play is
    // therefore accepted and makes room by stopping a.
    Singletons::m_this.advanceFrame();
    const u32 third = c->playSound(Quiet);
    ASSERT_NE(third, Invalid);
    // The limiter's stop takes effect in the manager's update, so a may be tested for silence only
    // after it.
    m_manager.update(1.f);
    EXPECT_FALSE(c->isPlaying(a)) << "the oldest was stopped";
    EXPECT_TRUE(c->isPlaying(b));
    // The entries are now b and the third play; a left the list when it was chosen to stop, before
    // any Update of the component.
    EXPECT_EQ(c->getLimiter(Quiet)->m_entries.size(), 2u);
}

TEST_F(SoundComponentTest, APlayThatFindsNoInstanceKeepsNoLimiter) {
    // The lists are emptied after loading, which works because a play looks at the template's
    // files and resources at that moment.
    SoundComponent* c = make({descriptor(Step, 3, 0)});
    // A descriptor without files, and one whose sound index has no
    // resource, play nothing.
    m_template->m_soundList[0]->m_resources.clear();
    EXPECT_EQ(c->playSound(Step), Invalid);
    // The limiter is normally made on the first play, so a play that fails must not leave an empty
    // one behind.
    EXPECT_EQ(c->getLimiter(Step), nullptr);
    m_template->m_soundList[0]->m_files.clear();
    EXPECT_EQ(c->playSound(Step), Invalid);
}

TEST_F(SoundComponentTest, PlacementFollowsTheActorABoneOrAnExplicitPosition) {
    SoundComponent* c = make({descriptor(Step)});
    // Bone 5 without an anim light component: at the actor.
    const u32 h = c->playSound(Step, 5);
    SoundInstance* i = c->getInstanceFromHandle(h);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->m_position, Vec3d(3.f, 4.f, 0.f));
    EXPECT_EQ(i->m_bone, 5);
    m_actor->setPos(Vec3d(5.f, 4.f, 0.f));
    c->Update(1.f / 60.f);
    EXPECT_EQ(i->m_position, Vec3d(5.f, 4.f, 0.f));
    // The velocity is the plain difference between two updates, 5 - 3 = 2, and is not divided by
    // the 1/60 second step, which would give 120.
    EXPECT_EQ(i->m_sourceVelocity, Vec3d(2.f, 0.f, 0.f));
    c->setSoundPos(h, Vec3d(9.f, 9.f, 1.f));
    // The mode changes at once and the position is read after the next Update. Mode 3 holds the
    // explicit position, so the actor no longer moves the sound; mode 2 follows a bone.
    EXPECT_EQ(i->m_positionMode, 3u);
    c->Update(1.f / 60.f);
    EXPECT_EQ(i->m_position, Vec3d(9.f, 9.f, 1.f));
    c->attachToBone(h, 2);
    EXPECT_EQ(i->m_positionMode, 2u);
    c->Update(1.f / 60.f);
    EXPECT_EQ(i->m_position, Vec3d(5.f, 4.f, 0.f)) << "no anim light: the actor's position";
}

TEST_F(SoundComponentTest, EventsDriveTheDefaultSoundDeathAndInputs) {
    // Without the actors manager's event classes the actor delivers nothing:
    // the events go to the component itself.
    SoundComponent* c = make({descriptor(Hum, SoundDescriptor_Template::NoLimit, 0, 1), descriptor(Step)}, Hum);
    EventTrigger on;
    on.m_activated = 1;
    c->onEvent(&on);
    const u32 hum = c->getDefaultHandle();
    ASSERT_NE(hum, Invalid);
    c->onEvent(&on);
    EXPECT_EQ(c->getDefaultHandle(), hum) << "not started twice";
    EventTrigger off;
    off.m_activated = 0;
    c->onEvent(&off);
    EXPECT_EQ(c->getDefaultHandle(), Invalid);
    c->onEvent(&on);
    // The default has to be running again here, or the death below would have nothing to stop.
    ASSERT_NE(c->getDefaultHandle(), Invalid);

    // A death stops only what stops on death, and keeps the default off.
    const u32 step = c->playSound(Step);
    EventDie die;
    die.m_disableOnly = 0;
    c->onEvent(&die);
    m_manager.update(1.f);
    EXPECT_EQ(c->isDead(), 1);
    EXPECT_FALSE(c->isPlaying(c->getDefaultHandle()));
    EXPECT_TRUE(c->isPlaying(step));
    // The clear comes first so that the handle is Invalid before the second trigger. Otherwise the
    // rule against starting twice could hide whether death blocks the start.
    c->onEvent(&off);
    c->onEvent(&on);
    EXPECT_EQ(c->getDefaultHandle(), Invalid) << "a dead actor's trigger starts nothing";

    // Inputs: the first of the name takes the word; an unknown name nothing.
    EventSetUintInput u;
    u.m_input = StringID("nobody");
    u.m_value = 7;
    c->onEvent(&u);
    // The input still holds its initial zero, so the 7 sent to another name was not stored in the
    // first input by mistake.
    EXPECT_EQ(c->getInputs()[0].getU32(), 0u);
    EventSetFloatInput f;
    f.m_input = LevelInput;
    f.m_value = 0.25f;
    c->onEvent(&f);
    EXPECT_FLOAT_EQ(c->getInputs()[0].getF32(), 0.25f);
}

TEST_F(SoundComponentTest, AStreamedDefaultSoundPlaysAsAnAmbianceOfTheMusicManager) {
    // A streamed descriptor's resource is its file's music part, not a
    // sound: the music manager plays it by the descriptor's name.
    const StringID waterfall("waterfall");
    // The resource ids below refer to this part without owning it, so it must outlive the
    // component and the template that use it.
    std::unique_ptr<MusicPart> part(new MusicPart(Path("sound/waterfall.wav")));
    auto* streamed = new SoundDescriptor_Template(waterfall);
    streamed->m_category = StringID("SFX");
    streamed->m_stream = 1;
    streamed->m_files.push_back(Path("sound/waterfall.wav"));
    streamed->m_resources.push_back(ResourceID(part.get()));
    streamed->getParams().m_loop = 1;
    // The same music part under a regular descriptor is no sound to play.
    auto* regular = new SoundDescriptor_Template(Step);
    regular->m_files.push_back(Path("sound/waterfall.wav"));
    regular->m_resources.push_back(ResourceID(part.get()));
    SoundComponent* c = make({streamed, regular}, waterfall);
    EventTrigger on;
    on.m_activated = 1;
    c->onEvent(&on);
    ASSERT_NE(c->getDefaultHandle(), Invalid);
    EXPECT_TRUE(c->isPlaying(c->getDefaultHandle()));
    EXPECT_TRUE(m_music.isMusicPlaying(waterfall));
    // The container is asked by the ambiance's handle, so the record is that of the sound the
    // trigger started, with the bus and loop taken from the descriptor.
    const soundtest::RecordingMusicContainer::Record* record =
        m_musicServices.last->find(m_music.getAmbianceHandle(waterfall));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->simple);
    EXPECT_EQ(record->bus, StringID("SFX"));
    EXPECT_EQ(record->loop, 1) << "looped";
    EXPECT_EQ(c->playSound(Step), Invalid);
    // The trigger's clear stops it and the manager forgets the ambiance.
    EventTrigger off;
    off.m_activated = 0;
    c->onEvent(&off);
    EXPECT_FALSE(m_music.isMusicPlaying(waterfall));
    EXPECT_EQ(m_music.getAmbiance(waterfall), nullptr);
    // The part is a local and dies at the end of this body, before TearDown runs. The actor and
    // the template are released here so that neither is left referring to a destroyed part.
    m_actor.reset();
    m_template.reset();
}

TEST_F(SoundComponentTest, BorrowedDescriptorsAreFiledOncePerNameAndGoBackOnDeactivation) {
    // A local that dies before the fixture's actor, so the component has to hand back what it
    // borrowed within this body, which the deactivation below does.
    FeedbackFXManager feedback;
    SoundComponent* c = make({});
    // Not given to make(), because the component borrows it for a play and does not own it. The
    // plays name it "fx", not the template's own "feedback", and are filed under that name.
    std::unique_ptr<SoundDescriptor_Template> shared(descriptor(StringID("feedback")));
    const u32 a = c->playSound(StringID("fx"), SoundComponent::NoBone, shared.get());
    const u32 b = c->playSound(StringID("fx"), SoundComponent::NoBone, shared.get());
    EXPECT_NE(a, Invalid);
    EXPECT_NE(b, Invalid);
    EXPECT_EQ(c->getExtraDescriptorCount(), 1u);
    // Two plays run, but the second finds the descriptor filed under "fx" and takes no further
    // pool entry, so exactly one is lent out.
    u32 lent = 0;
    for (const auto& e : feedback.getSoundPool())
        lent += e.m_free ? 0 : 1;
    EXPECT_EQ(lent, 1u);
    c->onBecomeInactive();
    EXPECT_EQ(c->getExtraDescriptorCount(), 0u);
    for (const auto& e : feedback.getSoundPool())
        EXPECT_TRUE(e.m_free);
    c->onUnloadResources();
    EXPECT_FALSE(c->keepAlive());
}

TEST_F(SoundComponentTest, SetSoundListAppendsAndRemaps) {
    SoundComponent* c = make({descriptor(Step)});
    SafeArray<SoundDescriptor_Template*> extra;
    extra.push_back(descriptor(Step)); // owned by the component's descriptor
    extra.push_back(descriptor(Quiet));
    c->setSoundList(extra);
    // One from the template plus two appended makes three. The earlier Step stays in the list, and
    // the name now leads to the later one.
    EXPECT_EQ(c->getDescriptorCount(), 3u);
    EXPECT_EQ(c->getDescriptor(Step)->getTemplate(), extra[0]);
    EXPECT_NE(c->playSound(Quiet), Invalid);
    // Starts at 0 so that the 1 expected below can only have been written by validate.
    int ok = 0;
    c->validate(ok);
    EXPECT_EQ(ok, 1);
}

TEST_F(SoundComponentTest, TheTemplateRecord) {
    SoundComponent_Template t;
    EXPECT_FLOAT_EQ(t.m_volume.getValue(), 1.f);
    EXPECT_FALSE(t.m_defaultSound.isValid());
    // By hand: no descriptor, a default, a volume, one input.
    Bytes bytes;
    putBE32(bytes, 0);
    putBE32(bytes, Hum.getId());
    putBEF32(bytes, 0.75f);
    putBE32(bytes, 1);
    putBE32(bytes, LevelInput.getId());
    putBE32(bytes, InputType_U32);
    const testsupport::ReadResult r = testsupport::readRecord(t, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(t.m_defaultSound, Hum);
    EXPECT_FLOAT_EQ(t.m_volume.getValue(), 0.75f);
    ASSERT_EQ(t.m_inputs.size(), 1u);
    EXPECT_EQ(t.m_inputs[0].getType(), InputType_U32);
    EXPECT_EQ(testsupport::writeRecord(t), bytes);
    // Round trip with two descriptors; a count beyond the bytes fails.
    t.m_soundList.push_back(descriptor(Step, 2, 1));
    t.m_soundList.push_back(descriptor(Quiet));
    const Bytes two = testsupport::writeRecord(t);
    SoundComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, two).failed);
    ASSERT_EQ(back.m_soundList.size(), 2u);
    EXPECT_EQ(back.m_soundList[0]->m_maxInstances, 2u);
    EXPECT_EQ(testsupport::writeRecord(back), two);
    // Byte 3 is the low byte of the big-endian descriptor count, so the record now claims 255
    // descriptors with 20 bytes left. The read must fail and leave the list empty.
    Bytes huge = bytes;
    huge[3] = 0xFF;
    SoundComponent_Template bad;
    EXPECT_TRUE(testsupport::readRecord(bad, huge).failed);
    EXPECT_TRUE(bad.m_soundList.empty());
}

// --- bus controller ---

class RecordingBusAdapter : public FakeVoiceAdapter {
public:
    void setBusVolume(StringID bus, Volume volume, f32 fade) override { m_volumes.push_back({bus, volume.getValue()}); }
    // Leaves the outputs as the caller set them and counts the call. The method is const, hence
    // the mutable counter.
    void getBusFilter(StringID bus, int& kind, f32& a, f32& b) const override { ++m_gets; }
    // Keeps the bus and the first parameter; the kind and the second parameter are dropped.
    void setBusFilter(StringID bus, int kind, f32 a, f32 b) override { m_filters.push_back({bus, a}); }
    struct Call {
        StringID bus;
        f32 value;
    };
    std::vector<Call> m_volumes, m_filters;
    mutable int m_gets = 0;
};

TEST(SoundBusControllerTest, InputsMappedToBusVolumesAndParameters) {
    RecordingBusAdapter adapter;
    SoundBusControllerComponent c;
    auto& buses = c.getBuses();
    buses.resize(3);
    buses[0].m_bus = StringID("music");
    buses[0].m_volume.m_inputName = LevelInput;
    buses[0].m_volume.m_outMin = -20.f;
    buses[0].m_volume.m_outMax = 0.f;
    buses[1].m_bus = StringID("sfx"); // no volume input: left alone
    buses[1].m_first.m_inputName = LevelInput;
    buses[2].m_bus = StringID(); // skipped
    buses[2].m_volume.m_inputName = LevelInput;
    c.getInputs().push_back(Input(LevelInput, InputType_F32));
    c.onActorLoaded(Pickable::HotReload_None);
    // The input is mapped linearly to decibels, then to a gain of 10^(dB/20). Input 1 gives 0 dB
    // and 1; input 0 gives -20 dB and 0.1; input 0.7 gives -20 + 0.7 * 20 = -6 dB and about 0.501.
    struct Row {
        f32 input;
        f32 linear;
    };
    for (const Row& row : {Row{1.f, 1.f}, Row{0.f, 0.1f}, Row{0.7f, 0.501f}}) {
        EventSetFloatInput e;
        e.m_input = LevelInput;
        e.m_value = row.input;
        c.onEvent(&e);
        // Cleared per row so that one volume call per Update can be checked. The filter calls and
        // the get counter run on over all three rows.
        adapter.m_volumes.clear();
        c.Update(1.f / 60.f);
        ASSERT_EQ(adapter.m_volumes.size(), 1u);
        EXPECT_EQ(adapter.m_volumes[0].bus, StringID("music"));
        EXPECT_NEAR(adapter.m_volumes[0].value, row.linear, 0.001f) << row.input;
    }
    // Two named buses times three updates. The bus without a name is not asked, and only "sfx" has
    // a parameter input, so three filter calls follow.
    EXPECT_EQ(adapter.m_gets, 6) << "the parameters asked for each named bus";
    ASSERT_EQ(adapter.m_filters.size(), 3u);
    EXPECT_EQ(adapter.m_filters[0].bus, StringID("sfx"));
    // A uint event on a float input keeps the word's bits.
    EventSetUintInput u;
    u.m_input = LevelInput;
    u.m_value = 0x3F000000u;
    c.onEvent(&u);
    // 0x3F000000 is the IEEE bit pattern of 0.5; a numeric conversion would have given 1056964608.
    EXPECT_FLOAT_EQ(c.getInputs()[0].getF32(), 0.5f);
    // The record round trips.
    const Bytes bytes = testsupport::writeRecord(c);
    SoundBusControllerComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.getBuses().size(), 3u);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

// --- menu sounds ---

TEST(UIMenuSoundComponentTest, TheMenuManagerLosesItsPlayerWhenThePlayerIsDestroyed) {
    UIMenuManager menus;
    UIMenuSoundComponent_Template t;
    struct Row {
        const char* name;
        int notify; // the actor tells its components before destroying them
    } rows[] = {{"cleared, then destroyed", 1}, {"destroyed without a word", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop, so each row starts with a fresh actor and its component makes
        // itself the player anew on loading.
        Actor actor;
        UIMenuSoundComponent* c = static_cast<UIMenuSoundComponent*>(t.createComponent());
        c->setTemplate(&t);
        actor.addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        ASSERT_EQ(menus.getSoundPlayer(), c);
        actor.ClearComponents(1, row.notify);
        EXPECT_EQ(menus.getSoundPlayer(), nullptr);
        // If the manager had kept its pointer, this call would go to a destroyed component.
        menus.sendActionToSoundPlayer(StringID("main"), StringID("select"), StringID("A")); // reaches nobody
    }
    // A component that is not the manager's player leaves the player alone.
    Actor first, second;
    UIMenuSoundComponent* a = static_cast<UIMenuSoundComponent*>(t.createComponent());
    a->setTemplate(&t);
    first.addComponent(a);
    UIMenuSoundComponent* b = static_cast<UIMenuSoundComponent*>(t.createComponent());
    b->setTemplate(&t);
    second.addComponent(b);
    // Only b is loaded, so only b becomes the player; a is destroyed without ever having been it.
    b->onActorLoaded(Pickable::HotReloadType(0));
    first.ClearComponents(1, 0);
    EXPECT_EQ(menus.getSoundPlayer(), b);
}

TEST(UIMenuSoundTemplateTest, SpecificEntriesWinAndDefaultsAnswerTheRest) {
    const StringID page("main"), a("A"), b("B"), select("select"), back("back"), s1("s1"), s2("s2"), s3("s3");
    UIMenuSoundComponent_Template t;
    t.m_pages.resize(2);
    t.m_pages[0].m_page = page;
    // An entry with an invalid action is the default for its item. It stands before the exact
    // entry on purpose: {A, select} must still give s2, and {A, back} falls back to s1.
    t.m_pages[0].m_entries.push_back({a, StringID(), s1});
    t.m_pages[0].m_entries.push_back({a, select, s2});
    t.m_pages[0].m_entries.push_back({b, back, s3});
    t.m_pages[1].m_page = page; // a second page of one id is never used
    t.m_pages[1].m_entries.push_back({b, select, s1});
    struct Row {
        StringID item, action;
        bool found;
        StringID sound;
    };
    // {B, select} finds nothing because B has no default on the first page, and its match sits on
    // the second page of the same id. C has no entry at all.
    const Row rows[] = {
        {a, select, true, s2},
        {a, back, true, s1},
        {b, back, true, s3},
        {b, select, false, StringID()},
        {StringID("C"), select, false, StringID()},
    };
    for (const Row& row : rows) {
        StringID sound;
        EXPECT_EQ(t.getDataFromMenuActionSelection(page, row.item, row.action, sound), row.found);
        if (row.found) {
            EXPECT_EQ(sound, row.sound);
        }
    }
    StringID none;
    EXPECT_FALSE(t.getDataFromMenuActionSelection(StringID("other"), a, select, none));
    const Bytes bytes = testsupport::writeRecord(t);
    UIMenuSoundComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, bytes).failed);
    // The duplicate page is not used in lookups but is still written and read, so the record keeps
    // both.
    ASSERT_EQ(read.m_pages.size(), 2u);
    EXPECT_EQ(read.m_pages[0].m_entries.size(), 3u);
    EXPECT_EQ(testsupport::writeRecord(read), bytes);
}

} // namespace
