/*
 * Drives the music controller with input events and checks the volumes it sends. An event goes
 * through the actor to the component, which stores the value and marks itself changed; the next
 * Update maps the input to decibels, converts that to a linear volume and sends it to the music
 * manager. The fixture swaps in a manager that records those calls, so tests can count them. The
 * last two tests check the template's byte layout and that the manager passes volumes and inputs
 * on to its container.
 */
#include "engine/display/MusicControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "SmallComponentTestSupport.h"
#include "engine/sound/MusicManager.h"
#include "tests/engine/sound/RecordingMusicContainer.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

const StringID Theme("theme"), Level("level"), Other("other");

// A music manager that records each volume it is given.
class RecordingMusic : public MusicManager {
public:
    // The base call keeps the manager's normal behaviour. The fixture adds no music to it, so the
    // recorded list is what shows that a volume was sent.
    void setLinearVolume(StringID id, f32 v) override {
        MusicManager::setLinearVolume(id, v);
        m_calls.push_back({id, v});
    }
    struct Call {
        StringID id;
        f32 volume;
    };
    std::vector<Call> m_calls;
};

class MusicControllerComponentTest : public SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        m_actors->getComponentsFactory().RegisterObject<MusicControllerComponent>();
        m_db->getComponentTemplateFactory().RegisterObject<MusicControllerComponent_Template>();
        m_actors->getEventsFactory().RegisterObject<EventSetFloatInput>();
        m_actors->getEventsFactory().RegisterObject<EventSetUintInput>();
        // Nothing here hands this manager to the component, so it must exist before a component
        // updates.
        m_music.reset(new RecordingMusic());
    }
    // The actor goes first, while the manager and the base fixture's services still exist.
    // Deleting a null m_actor is harmless if a test stopped before loading.
    void TearDown() override {
        delete m_actor;
        m_music.reset();
        SmallComponentFixture::TearDown();
    }

    // The level input mapped from [0, 1] onto [-20, 0] dB, for the theme.
    static MusicControllerComponent_Template* controllerTemplate(bool withVolume = true) {
        auto* t = MusicControllerComponent_Template::CreateNewObjectStatic();
        if (withVolume) {
            t->m_volumeInput.m_inputName = Level;
            t->m_volumeInput.m_outMin = -20.f;
            t->m_volumeInput.m_outMax = 0.f;
        }
        t->m_musicId = Theme.getId();
        t->m_inputs.push_back(InputDesc(Level, InputType_F32));
        t->m_inputs.push_back(InputDesc(Other, InputType_U32));
        return t;
    }
    MusicControllerComponent* load(bool withVolume = true) {
        m_actor =
            loadActor(withVolume ? "actors/music.act" : "actors/music_novolume.act", {controllerTemplate(withVolume)});
        return m_actor->GetComponent<MusicControllerComponent>();
    }
    void setFloat(StringID name, f32 v) {
        EventSetFloatInput e;
        e.m_input = name;
        e.m_value = v;
        m_actor->onEvent(&e);
    }

    // Null until load sets it, so load must come before setFloat.
    Actor* m_actor = nullptr;
    std::unique_ptr<RecordingMusic> m_music;
};

TEST_F(MusicControllerComponentTest, DecibelsBecomeLinearVolumes) {
    // The conversion is 10^(dB / 20): -6 gives 0.501, 0 gives 1 and -20 gives 0.1.
    EXPECT_NEAR(MusicControllerComponent::linearFromDecibels(-6.f), 0.501f, 0.001f);
    EXPECT_FLOAT_EQ(MusicControllerComponent::linearFromDecibels(0.f), 1.f);
    EXPECT_NEAR(MusicControllerComponent::linearFromDecibels(-20.f), 0.1f, 1e-6f);
    MusicControllerComponent* c = load();
    ASSERT_NE(c, nullptr);
    // 0.7 of the way from -20 to 0 is -20 + 0.7 * 20 = -6.
    setFloat(Level, 0.7f); // -6 dB
    c->Update(1.f / 60.f);
    ASSERT_EQ(m_music->m_calls.size(), 1u);
    EXPECT_EQ(m_music->m_calls[0].id, Theme);
    EXPECT_NEAR(m_music->m_calls[0].volume, 0.501f, 0.001f);
}

TEST_F(MusicControllerComponentTest, SeveralEventsInAFrameGiveOneUpdateFromTheLastValues) {
    MusicControllerComponent* c = load();
    ASSERT_NE(c, nullptr);
    c->Update(1.f / 60.f);
    EXPECT_TRUE(m_music->m_calls.empty()) << "nothing changed yet";
    // Events only store: 0 would give 0.1 and 1 gives 1, yet one call with 1 is expected. The
    // second Update sends nothing because the first cleared the flag.
    setFloat(Level, 0.f);
    setFloat(Level, 1.f);
    c->Update(1.f / 60.f);
    c->Update(1.f / 60.f);
    ASSERT_EQ(m_music->m_calls.size(), 1u);
    EXPECT_FLOAT_EQ(m_music->m_calls[0].volume, 1.f);
    // An event for a name no input has still counts as a change.
    setFloat(StringID("nobody"), 3.f);
    c->Update(1.f / 60.f);
    // Level still holds 1, so the same volume goes out again; the component doesn't compare it
    // with the last one sent.
    ASSERT_EQ(m_music->m_calls.size(), 2u);
    EXPECT_FLOAT_EQ(m_music->m_calls[1].volume, 1.f);
    // A uint event stores its word whatever the input's type.
    EventSetUintInput u;
    u.m_input = Level;
    // The 32 bits are kept as they are, so a float input reads 0.5, not 1056964608.
    u.m_value = 0x3F000000u; // 0.5f
    m_actor->onEvent(&u);
    EXPECT_FLOAT_EQ(c->getInputs()[0].getF32(), 0.5f);
    // Any other event clears the changed flag.
    EventDie die;
    // No Update has run since the uint event, so it is this event that drops the pending change,
    // not a send.
    c->onEvent(&die);
    EXPECT_EQ(c->isChanged(), 0);
}

TEST_F(MusicControllerComponentTest, WithoutAVolumeInputTheFlagStaysAndNothingIsSent) {
    MusicControllerComponent* c = load(false);
    ASSERT_NE(c, nullptr);
    setFloat(Level, 0.5f);
    c->Update(1.f / 60.f);
    EXPECT_TRUE(m_music->m_calls.empty());
    EXPECT_EQ(c->isChanged(), 1);
}

TEST_F(MusicControllerComponentTest, TheTemplateRecordIsPositional) {
    std::unique_ptr<MusicControllerComponent_Template> t(controllerTemplate());
    std::vector<u8> expected;
    putWord(expected, Level.getId()); // the volume input
    // The input range comes first, then the output range in decibels.
    for (f32 v : {0.f, 1.f, -20.f, 0.f})
        putFloat(expected, v);
    for (int flag = 0; flag < 3; ++flag)
        putWord(expected, 0);
    putWord(expected, Theme.getId());
    // The list is written as its count, then an id and a type word for each input.
    putWord(expected, 2);
    putWord(expected, Level.getId());
    putWord(expected, InputType_F32);
    putWord(expected, Other.getId());
    putWord(expected, InputType_U32);
    const std::vector<u8> bytes = writeObject(*t, ESerializeFlag_DataWrite);
    // Only the tail is compared, as other data may precede it. Without this check a short record
    // would put the start of the range before the buffer.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<u8>(bytes.end() - expected.size(), bytes.end()), expected);
    MusicControllerComponent_Template back;
    ASSERT_TRUE(readObject(back, bytes, ESerializeFlag_DataRead));
    EXPECT_EQ(back.m_musicId, Theme.getId());
    // Writing the copy again covers the fields that aren't checked one by one.
    EXPECT_EQ(writeObject(back, ESerializeFlag_DataWrite), bytes);
    EXPECT_EQ(MusicControllerComponent_Template().m_musicId, 0xFFFFFFFFu);
}

TEST(MusicManagerVolumeTest, TheVolumeGoesToTheNamedAmbiancesInstance) {
    // Declared before the manager so that it is destroyed after it.
    soundtest::RecordingMusicServices services;
    MusicManager music;
    music.setLinearVolume(Theme, 0.25f); // no ambiance of that name: nothing
    music.addMusic(Theme, Path("music/theme.wav"), StringID("music"));
    music.play(Theme, 0.f, 1.f, 0);
    music.setLinearVolume(Theme, 0.25f);
    const soundtest::RecordingMusicContainer::Record* r = services.last->find(music.getAmbianceHandle(Theme));
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->volume, 0.25f);
    music.setInput(Level, 3u);
    EXPECT_EQ(services.last->inputs[Level.getId()], 3u);
}

} // namespace
