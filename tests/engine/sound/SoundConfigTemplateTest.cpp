/*
 * Checks the binary form of the sound configuration and then the use of its bus mixes by name. The
 * first tests read bytes laid out by hand, change single words of them, and compare what the
 * writer gives back, so reader and writer are held to the same layout. A failed read must leave
 * the configuration empty. The later tests attach a configuration to a recording adapter, through
 * which the sound manager finds mixes and sends bus volumes.
 */
#include "engine/sound/SoundConfig_Template.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// Writes the most significant byte first, so 0x3F000000 becomes the bytes 3F 00 00 00.
void soundConfigPut32(std::vector<u8>& out, u32 v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(u8(v >> s));
}

// One bus, one limiter, no mix, written by hand from the field layout.
std::vector<u8> soundConfigFixture(u32 mode, u32 preset) {
    // The layout is 18 words of four bytes, so word n starts at byte 4 * n. The test of the
    // unknown modifier cuts at words 11 and 12, and a field added before them would move its cut.
    std::vector<u8> b;
    soundConfigPut32(b, 1);          // buses
    soundConfigPut32(b, 0x11111111); // name
    soundConfigPut32(b, 1);          // outputs
    soundConfigPut32(b, 0x22222222);
    soundConfigPut32(b, 0x3F000000); // volume 0.5
    // This is 1.0. No check below names its field, so only the comparison of the written bytes
    // covers it.
    soundConfigPut32(b, 0x3F800000);
    soundConfigPut32(b, 0x40000000); // 2.0
    soundConfigPut32(b, mode);
    soundConfigPut32(b, 7);
    soundConfigPut32(b, 0xFFFFFFF9); // -7
    soundConfigPut32(b, preset);
    soundConfigPut32(b, 0); // modifiers
    soundConfigPut32(b, 0); // pauses with the game
    soundConfigPut32(b, 1); // limiters
    soundConfigPut32(b, 0x33333333);
    soundConfigPut32(b, 4);
    soundConfigPut32(b, 5);
    soundConfigPut32(b, 0); // mixes
    return b;
}

TEST(SoundConfigTemplateTest, ReadsAHandWrittenConfiguration) {
    // All ones is the preset value for none, read back below as BusReverbPreset_None.
    const std::vector<u8> bytes = soundConfigFixture(3, 0xFFFFFFFF);
    SoundConfig_Template config;
    ASSERT_TRUE(tools::readSoundConfig(config, bytes.data(), u32(bytes.size())));
    ASSERT_EQ(config.m_buses.size(), 1u);
    const BusDef& bus = config.m_buses[0];
    EXPECT_EQ(bus.m_name.getId(), 0x11111111u);
    ASSERT_EQ(bus.m_outputs.size(), 1u);
    EXPECT_EQ(bus.m_outputs[0].getId(), 0x22222222u);
    EXPECT_EQ(bus.m_volume.getValue(), 0.5f);
    EXPECT_EQ(bus.m_secondValue, 2.f);
    EXPECT_EQ(bus.m_filterKind, BusFilterKind_3);
    EXPECT_EQ(bus.m_firstInt, 7);
    EXPECT_EQ(bus.m_secondInt, -7);
    EXPECT_EQ(bus.m_preset, BusReverbPreset_None);
    EXPECT_EQ(bus.m_pausesWithGame, 0);
    ASSERT_EQ(config.m_limiters.size(), 1u);
    EXPECT_EQ(config.m_limiters[0].m_maxInstances, 4u);
    EXPECT_EQ(config.m_limiters[0].m_mode, 5u);
    EXPECT_TRUE(config.m_busMixes.empty());
    // The writer gives the same bytes back.
    EXPECT_EQ(tools::writeSoundConfig(config), bytes);
    EXPECT_EQ(SoundConfig_Template::GetClassCRCStatic(), 0x9BB5D070u);
    EXPECT_TRUE(config.IsClassCRC(0xD640A4ACu));
}

TEST(SoundConfigTemplateTest, RefusesEnumerationValuesOutsideTheirSets) {
    struct Case {
        u32 mode, preset;
        bool ok;
    };
    // Modes 0 and 4 are the ends of the accepted range. The presets have a gap: 29, 31 and 32 pass
    // but 30 and 33 do not. All ones is a valid preset, as the first test shows, yet it is refused
    // as a mode, and 0xFFFFFFFE is refused as a preset.
    const Case cases[] = {{0, 0, true},   {4, 29, true},  {4, 31, true},          {4, 32, true},         {5, 0, false},
                          {4, 30, false}, {4, 33, false}, {0xFFFFFFFF, 0, false}, {4, 0xFFFFFFFE, false}};
    for (const Case& c : cases) {
        const std::vector<u8> bytes = soundConfigFixture(c.mode, c.preset);
        SoundConfig_Template config;
        EXPECT_EQ(tools::readSoundConfig(config, bytes.data(), u32(bytes.size())), c.ok) << c.mode << " " << c.preset;
        if (!c.ok) {
            EXPECT_TRUE(config.m_buses.empty());
            EXPECT_TRUE(config.m_limiters.empty());
        }
    }
}

TEST(SoundConfigTemplateTest, AModifierOfAnUnknownClassFailsTheRead) {
    std::vector<u8> bytes = soundConfigFixture(4, 0);
    // The modifier count (word 11) becomes 1, with a class CRC no factory
    // makes: what follows cannot be read as the next entries.
    std::vector<u8> withModifier(bytes.begin(), bytes.begin() + 11 * 4);
    soundConfigPut32(withModifier, 1);
    soundConfigPut32(withModifier, 0x12345678);
    // The tail resumes at word 12, after the old zero count, so the new count and the class CRC
    // are the only differences from a readable image.
    withModifier.insert(withModifier.end(), bytes.begin() + 12 * 4, bytes.end());
    SoundConfig_Template config;
    ArchiveMemory archive(withModifier.data(), u32(withModifier.size()));
    // The serializer is used directly here because the cause of the failure is read from it
    // afterwards.
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    EXPECT_TRUE(config.m_buses.empty());
}

TEST(SoundConfigTemplateTest, RoundTripOfAWrittenConfiguration) {
    SoundConfig_Template config;
    BusDef master;
    master.m_name = StringID(0xABF3773Eu);
    BusDef music;
    music.m_name = StringID("music");
    music.m_outputs.push_back(master.m_name);
    music.m_volume = Volume(0.25f);
    music.m_preset = BusReverbPreset_31;
    // The list takes copies, so the buses must be filled in before this line; a later change to
    // music would not reach the configuration.
    config.m_buses = {master, music};
    LimiterDef limiter;
    limiter.m_name = StringID("steps");
    config.m_limiters.push_back(limiter);
    BusMix mix;
    mix.m_name = StringID("nosound");
    mix.m_priority = 3;
    mix.m_duration = 2.5f;
    mix.m_buses = {music};
    config.m_busMixes.push_back(mix);
    const std::vector<u8> bytes = tools::writeSoundConfig(config);
    SoundConfig_Template back;
    ASSERT_TRUE(tools::readSoundConfig(back, bytes.data(), u32(bytes.size())));
    ASSERT_EQ(back.m_buses.size(), 2u);
    EXPECT_EQ(back.m_buses[1].m_outputs[0], master.m_name);
    EXPECT_EQ(back.m_buses[1].m_preset, BusReverbPreset_31);
    // The limiter's maximum was never set, so this is its default of all ones, which has to
    // survive the trip too.
    EXPECT_EQ(back.m_limiters[0].m_maxInstances, 0xFFFFFFFFu);
    // The result points into the configuration that was read, or is null for a name it lacks.
    const BusMix* found = back.findBusMix(StringID("nosound"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_priority, 3u);
    EXPECT_EQ(found->m_duration, 2.5f);
    ASSERT_EQ(found->m_buses.size(), 1u);
    EXPECT_EQ(found->m_buses[0].m_volume.getValue(), 0.25f);
    EXPECT_EQ(back.findBusMix(StringID("other")), nullptr);
    EXPECT_EQ(tools::writeSoundConfig(back), bytes);
    // Cut anywhere, the read fails and keeps nothing.
    for (u32 n = 0; n < bytes.size(); n += 7) {
        // The step of 7 shares no factor with the four-byte words, so the cuts fall both between
        // words and inside them: 0, 7, 14, 21, 28. A new object for each cut keeps one read from
        // hiding what another left behind.
        SoundConfig_Template cut;
        EXPECT_FALSE(tools::readSoundConfig(cut, bytes.data(), n)) << n;
        EXPECT_TRUE(cut.m_buses.empty() && cut.m_limiters.empty() && cut.m_busMixes.empty()) << n;
    }
}

TEST(SoundConfigTemplateTest, AnEmptyConfigurationHasNothing) {
    SoundConfig_Template config;
    const std::vector<u8> bytes = tools::writeSoundConfig(config);
    // Three empty lists, for buses, limiters and mixes, are three zero counts of four bytes each.
    EXPECT_EQ(bytes, std::vector<u8>(12, 0));
    SoundConfig_Template back;
    ASSERT_TRUE(tools::readSoundConfig(back, bytes.data(), u32(bytes.size())));
    EXPECT_TRUE(back.m_buses.empty() && back.m_limiters.empty() && back.m_busMixes.empty());
}

} // namespace

#include <cmath>

#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundManager.h"

namespace {

// Gives the manager a configuration to search and notes the volumes and updates it sends. The
// configuration is not owned: the tests keep it on the stack, declared before the adapter so that
// it outlives it.
class ConfigSoundAdapter : public ZOK::SoundAdapter {
public:
    void setConfig(const ZOK::SoundConfig_Template* config) { m_config = config; }
    void setBusVolume(ZOK::StringID bus, ZOK::Volume volume, f32 fadeTime) override {
        calls.push_back({bus.getId(), volume.getValue(), fadeTime});
    }
    void update(f32 dt) override { updates.push_back(dt); }
    struct Call {
        u32 bus;
        f32 volume, fade;
    };
    std::vector<Call> calls;
    std::vector<f32> updates;
};

TEST(SoundConfigTemplateTest, BusMixesArePlayedAndStoppedByName) {
    SoundConfig_Template config;
    BusDef quietMusic;
    quietMusic.m_name = StringID("music");
    quietMusic.m_volume = Volume(0.5f);
    BusMix quiet;
    quiet.m_name = StringID("quiet");
    // The priority is also the slot the mix takes once played, which is why slot 2 is asked for
    // its name below.
    quiet.m_priority = 2;
    quiet.m_fadeInTime = 0.25f;
    quiet.m_fadeOutTime = 0.75f;
    quiet.m_buses = {quietMusic};
    config.m_busMixes.push_back(quiet);
    ConfigSoundAdapter adapter;
    adapter.setConfig(&config);
    SoundManager manager;
    manager.init();
    BusDef music;
    music.m_name = StringID("music");
    manager.getBaseMix().m_buses = {music};
    // A name the configuration lacks must not reach the adapter at all.
    manager.playBusMix(StringID("unknown"), 0);
    EXPECT_TRUE(adapter.calls.empty());
    manager.playBusMix(StringID("quiet"), 0);
    ASSERT_EQ(adapter.calls.size(), 1u);
    EXPECT_EQ(adapter.calls[0].bus, StringID("music").getId());
    EXPECT_NEAR(adapter.calls[0].volume, 0.5f, 1e-5f);
    // Starting a mix passes its fade-in time; the fade-out time is set to another value so that a
    // mix-up of the two would show.
    EXPECT_EQ(adapter.calls[0].fade, 0.25f);
    EXPECT_EQ(manager.getBusMixSlot(2)->m_name, StringID("quiet"));
    manager.stopBusMix(StringID("unknown"), 0);
    // The single call is still the one made by the play above.
    EXPECT_EQ(adapter.calls.size(), 1u);
    // The update is static and takes no manager, yet the time step arrives at the adapter
    // unchanged.
    SoundManager::staticUpdate(0.5f);
    EXPECT_EQ(adapter.updates, std::vector<f32>{0.5f});
    // Without a configuration the names find nothing.
    adapter.setConfig(nullptr);
    manager.playBusMix(StringID("quiet"), 0);
    EXPECT_EQ(adapter.calls.size(), 1u);
}

TEST(SoundConfigTemplateTest, BaseMixesByName) {
    SoundConfig_Template config;
    BusDef quietMusic;
    quietMusic.m_name = StringID("music");
    quietMusic.m_volume = Volume(0.5f);
    BusMix quiet;
    quiet.m_name = StringID("quiet");
    quiet.m_buses = {quietMusic};
    config.m_busMixes.push_back(quiet);
    ConfigSoundAdapter adapter;
    adapter.setConfig(&config);
    SoundManager manager;
    manager.init();
    BusDef music, voice;
    music.m_name = StringID("music");
    voice.m_name = StringID("voice");
    // The voice starts away from 1.0 so that its return to 1.0 can be seen.
    voice.m_volume = Volume(0.25f);
    manager.getBaseMix().m_buses = {music, voice};
    // The bus the mix lacks goes back to 1.0.
    manager.playBusMix(StringID("quiet"), 1);
    // With 1 as the second argument the mix writes its levels into the base mix itself, instead of
    // taking a slot as it does with 0.
    EXPECT_EQ(manager.getBaseMix().m_buses[0].m_volume.getValue(), 0.5f);
    EXPECT_EQ(manager.getBaseMix().m_buses[1].m_volume.getValue(), 1.f);
    // An unknown name plays nothing, but stops every base level back to 1.0.
    manager.playBusMix(StringID("unknown"), 1);
    EXPECT_EQ(manager.getBaseMix().m_buses[0].m_volume.getValue(), 0.5f);
    manager.stopBusMix(StringID("unknown"), 1);
    EXPECT_EQ(manager.getBaseMix().m_buses[0].m_volume.getValue(), 1.f);
    // Without a configuration, nothing.
    manager.getBaseMix().m_buses[0].m_volume = Volume(0.3f);
    // The level of 0.3 is neither the mix's 0.5 nor the reset value 1.0, so a write of either
    // would show. The same stop call reset it to 1.0 while the configuration was attached.
    adapter.setConfig(nullptr);
    manager.stopBusMix(StringID("unknown"), 1);
    EXPECT_EQ(manager.getBaseMix().m_buses[0].m_volume.getValue(), 0.3f);
}

} // namespace
