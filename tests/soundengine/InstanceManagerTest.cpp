/*
 * Tests how InstanceManager lends voices from a fixed pool, and that a source is heard in the
 * mixer output. The fixture writes a sound file in memory, reads it back as a wave and points a
 * Format at its chunks. createSource turns that Format into a handle, which leads to a voice until
 * destroySource or update drops it. Starts and stops take effect in an audio frame, so tests run
 * frames() and then update() before expecting a voice back in the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/container/SafeArray.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace soundtest;
using ZOK::InstanceManager;

namespace {

// A smooth sine with a peak of 8000 and a period of about 63 samples, which the lossy encoder can
// follow within the tolerance checked further down.
std::vector<i16> instanceTestSignal(u32 n) {
    std::vector<i16> s;
    for (u32 i = 0; i < n; ++i)
        s.push_back(i16(8000.0 * std::sin(double(i) * 0.1)));
    return s;
}

class InstanceManagerTest : public SoundEngineFixture {
protected:
    void SetUp() override {
        SoundEngineFixture::SetUp();
        m_recipe.left = instanceTestSignal(1000);
        load(m_recipe);
    }
    void TearDown() override {
        m_wave.reset();
        SoundEngineFixture::TearDown();
    }
    void load(const ZOK::tools::SoundFileRecipe& recipe) {
        m_bytes = ZOK::tools::writeSoundFile(recipe);
        // Set before the read: format() needs the sample bytes of the chunks in memory, not just
        // their sizes.
        sorn::RiffChunkManager::singleton()->m_loadData = true;
        sorn::MemoryStream stream(m_bytes.data(), m_bytes.size());
        sorn::Serializer s(&stream);
        m_wave.reset(new sorn::WaveFile());
        ASSERT_TRUE(m_wave->read(s));
    }
    // The Format points into m_wave and copies nothing here, so the wave must stay loaded while
    // sources made from it are in use.
    sorn::Format format(bool loop = false) const {
        sorn::Format f(false, loop);
        f.setFormatHeader(m_wave->getChunkData("fmt "), m_wave->getChunkSize("fmt "));
        f.setDataL(m_wave->getChunkData("dspL"), m_wave->getChunkData("datL"), m_wave->getChunkSize("dspL"),
                   m_wave->getChunkSize("datL"));
        f.setDataR(m_wave->getChunkData("dspR"), m_wave->getChunkData("datR"), m_wave->getChunkSize("dspR"),
                   m_wave->getChunkSize("datR"));
        return f;
    }
    ZOK::tools::SoundFileRecipe m_recipe;
    std::vector<u8> m_bytes;
    std::unique_ptr<sorn::WaveFile> m_wave;
};

TEST_F(InstanceManagerTest, EightyInstancesAndHandlesThatWrap) {
    InstanceManager m(80);
    const sorn::Format f = format();
    std::vector<u32> handles;
    for (int i = 0; i < 80; ++i)
        handles.push_back(m.createSource(&f, ZOK::StringID()));
    EXPECT_EQ(handles.front(), 1u);
    EXPECT_EQ(handles.back(), 80u);
    // All 80 voices are taken, so the next request is refused rather than cutting off a running
    // source.
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), InstanceManager::InvalidHandle);
    m.destroySource(5);
    m.setNextHandle(0xFFFFFFF0);
    // 0xFFFFFFF0 is the last handle given before the count wraps. Handle 5 was destroyed first
    // only to free a voice for it.
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), 0xFFFFFFF0u);
    m.destroySource(0xFFFFFFF0);
    // After 0xFFFFFFF0 the count starts again at 1, skipping handles in use.
    m.destroySource(7);
    // The live handles are now 1 to 4, 6 and 8 to 80. Counting from 1, the first gap is 5, and the
    // next request skips 6 to reach 7.
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), 5u);
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), 7u);
}

TEST_F(InstanceManagerTest, StaleHandlesReachNoVoice) {
    InstanceManager m(4);
    const sorn::Format f = format();
    const u32 h = m.createSource(&f, ZOK::StringID());
    ASSERT_NE(m.getVoice(h), nullptr);
    EXPECT_EQ(m.findVoiceIndex(h), 0);
    m.destroySource(h);
    // The voice still exists in the pool, but its old handle no longer leads to it. A caller that
    // keeps a handle too long gets null rather than another sound's voice.
    EXPECT_EQ(m.getVoice(h), nullptr);
    EXPECT_EQ(m.findVoiceIndex(h), -1);
    EXPECT_EQ(m.findVoiceIndex(12345), -1);
    // Without a bus a source pauses with the game.
    const u32 a = m.createSource(&f, ZOK::StringID());
    const u32 b = m.createSource(&f, ZOK::StringID());
    ZOK::SafeArray<u32> list;
    m.getPauseSensitivePlayingVoices(list);
    // Neither source was started, yet both are listed, in the order they were created.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
}

TEST_F(InstanceManagerTest, FormatsThatCannotPlayMakeNoSource) {
    InstanceManager m(4);
    sorn::Format noData(false, false);
    noData.setDataL(m_wave->getChunkData("dspL"), nullptr, m_wave->getChunkSize("dspL"), 0);
    EXPECT_EQ(m.createSource(&noData, ZOK::StringID()), InstanceManager::InvalidHandle);
    sorn::Format noHeader(false, false);
    noHeader.setDataL(nullptr, m_wave->getChunkData("datL"), 0, m_wave->getChunkSize("datL"));
    EXPECT_EQ(m.createSource(&noHeader, ZOK::StringID()), InstanceManager::InvalidHandle);
    // A header whose end lies past its samples.
    sorn::Format shortData(false, false);
    // The header is intact and still counts all the samples, but the data size given is half, so
    // playing would run past the end.
    shortData.setDataL(m_wave->getChunkData("dspL"), m_wave->getChunkData("datL"), m_wave->getChunkSize("dspL"),
                       m_wave->getChunkSize("datL") / 2);
    EXPECT_EQ(m.createSource(&shortData, ZOK::StringID()), InstanceManager::InvalidHandle);
    // Samples outside the audio memory cannot be reached by the hardware.
    std::vector<u8> host(m_wave->getChunkSize("datL") + 32);
    sorn::Format hostData(false, false);
    hostData.setDataL(m_wave->getChunkData("dspL"), host.data(), m_wave->getChunkSize("dspL"),
                      m_wave->getChunkSize("datL"));
    EXPECT_EQ(m.createSource(&hostData, ZOK::StringID()), InstanceManager::InvalidHandle);
    EXPECT_EQ(m.createSource(nullptr, ZOK::StringID()), InstanceManager::InvalidHandle);
    // The failed requests left no handle behind.
    EXPECT_EQ(m.getHandleCount(), 0u);
}

TEST_F(InstanceManagerTest, ASoundPlaysThroughTheMixerAtItsVolumeAndPan) {
    InstanceManager m(4);
    const sorn::Format f = format();
    const u32 h = m.createSource(&f, ZOK::StringID());
    sorn::VoiceNative* v = m.getVoice(h);
    ASSERT_NE(v, nullptr);
    v->setPan(-1.f);
    // Hard left, so the right channel must be exactly zero and the left gets the full volume set
    // next.
    v->setLinearVolume(0.5f);
    v->updateVolume(true);
    v->start();
    EXPECT_TRUE(v->isPlaying());
    frames(14);
    // The output is interleaved stereo: two values per sample, left at 2 * i and right at 2 * i +
    // 1.
    std::vector<i16> out(2 * 14 * AX_FRAME_SAMPLES);
    ASSERT_EQ(AXHostTakeOutput(out.data(), 14 * AX_FRAME_SAMPLES), 14u * AX_FRAME_SAMPLES);
    sorn::DspAdpcmHeader header;
    ASSERT_TRUE(header.read(m_wave->getChunkData("dspL"), m_wave->getChunkSize("dspL")));
    const u8* data = static_cast<const u8*>(m_wave->getChunkData("datL"));
    // The expected output comes from decoding the stored data, not from the recipe's signal,
    // because the encoding loses detail and the comparison below is exact.
    const std::vector<i16> decoded =
        ZOK::tools::decodeDspAdpcm(header, std::vector<u8>(data, data + m_wave->getChunkSize("datL")));
    ASSERT_EQ(decoded.size(), 1000u);
    // Left gain 0.5 of unity, right silent; then silence after the end.
    for (u32 i = 0; i < 14 * AX_FRAME_SAMPLES; ++i) {
        // 16384 is the volume of 0.5 and 32768 is unity, both with 15 fraction bits, hence the
        // shift by 30. A sample of 8000 gives 4000. The product needs 64 bits: even 8000 * 2^29
        // overflows 32.
        const i32 expected = i < decoded.size() ? i32((i64(decoded[i]) * 16384 * 32768) >> 30) : 0;
        ASSERT_EQ(out[2 * i], expected) << "sample " << i;
        ASSERT_EQ(out[2 * i + 1], 0) << "sample " << i;
    }
    // The encoder follows the signal closely.
    for (u32 i = 0; i < decoded.size(); ++i)
        ASSERT_NEAR(decoded[i], m_recipe.left[i], 1200) << i;
    // Played out: the update drops the source and frees its voice.
    EXPECT_FALSE(v->isPlaying());
    m.update();
    // The update freed the voice, so v must not be used from here on. The lookup by handle shows
    // this; the raw pointer does not.
    EXPECT_EQ(m.getVoice(h), nullptr);
    // One more frame lets the mixer side let go of its voice before the count is read.
    frames(1);
    EXPECT_EQ(AXHostVoicesInUse(), 0u);
}

TEST_F(InstanceManagerTest, PanAndVolumeCommandsOfAMonoVoice) {
    InstanceManager m(2);
    const sorn::Format f = format();
    sorn::VoiceNative* v = m.getVoice(m.createSource(&f, ZOK::StringID()));
    ASSERT_NE(v, nullptr);
    v->updateVolume(true);
    frames(1);
    AXPBMIX mix;
    AXGetVoiceMix(v->getLeftVoice(), &mix);
    // Pan 0: both sides at sqrt(0.5) of unity.
    EXPECT_EQ(mix.vL, u16(7071 * 32768 / 10000));
    EXPECT_EQ(mix.vR, u16(7071 * 32768 / 10000));
    v->setPitch(3.f);
    frames(1);
    // A pitch of 3 arrives as a ratio of 2, not 3.
    EXPECT_FLOAT_EQ(AXGetVoiceSrcRatio(v->getLeftVoice()), 2.f);
    // Setting the same volume twice posts one command.
    const u32 before = sorn::AudioCallbackManager::singleton()->getPendingCommands();
    v->setLinearVolume(0.3f);
    v->updateVolume(false);
    v->setLinearVolume(0.3f);
    v->updateVolume(false);
    // The second unforced update finds the volume unchanged and posts nothing. No frame runs
    // between the two counts, since it would empty the queue.
    EXPECT_EQ(sorn::AudioCallbackManager::singleton()->getPendingCommands(), before + 1);
}

TEST_F(InstanceManagerTest, AFullPoolTakesSoundsAgainAfterTheUpdateThatFollowsAnEnd) {
    InstanceManager m(80);
    const sorn::Format f = format();
    std::vector<u32> handles;
    for (int i = 0; i < 80; ++i) {
        handles.push_back(m.createSource(&f, ZOK::StringID()));
        m.getVoice(handles.back())->start();
    }
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), InstanceManager::InvalidHandle);
    frames(1);
    m.getVoice(handles[10])->stop();
    // The stop is only queued at this point, so the pool is still full.
    EXPECT_EQ(m.createSource(&f, ZOK::StringID()), InstanceManager::InvalidHandle);
    frames(1);
    m.update();
    EXPECT_EQ(m.getHandleCount(), 79u);
    const u32 again = m.createSource(&f, ZOK::StringID());
    ASSERT_NE(again, InstanceManager::InvalidHandle);
    // Entry 10 was the only voice given back, so it is the one reused. Its old handle was 11, but
    // the new source gets 81: handles count on and do not follow the voice.
    EXPECT_EQ(m.findVoiceIndex(again), 10);
    EXPECT_EQ(again, 81u);
}

TEST_F(InstanceManagerTest, FreedVoicesGoToTheEndOfTheFreeList) {
    InstanceManager m(4);
    const sorn::Format f = format();
    const u32 a = m.createSource(&f, ZOK::StringID());
    const u32 b = m.createSource(&f, ZOK::StringID());
    const u32 c = m.createSource(&f, ZOK::StringID());
    EXPECT_EQ(m.findVoiceIndex(c), 2);
    m.destroySource(b);
    // The free list works as a queue. With voices 0, 1 and 2 taken it holds 3; destroying b and
    // then a makes it 3, 1, 0.
    m.destroySource(a);
    ASSERT_EQ(m.getFreeCount(), 3u);
    EXPECT_EQ(m.getFreeIndex(0), 3u);
    EXPECT_EQ(m.getFreeIndex(1), 1u);
    EXPECT_EQ(m.getFreeIndex(2), 0u);
    // The never-used voice first, then those freed, in the order they were freed.
    EXPECT_EQ(m.findVoiceIndex(m.createSource(&f, ZOK::StringID())), 3);
    EXPECT_EQ(m.findVoiceIndex(m.createSource(&f, ZOK::StringID())), 1);
    EXPECT_EQ(m.findVoiceIndex(m.createSource(&f, ZOK::StringID())), 0);
    // A format that cannot play leaves the free list as it was.
    m.destroySource(c);
    sorn::Format none(false, false);
    // The list holds only voice 2 at this point. If the failed request took it and did not return
    // it, the pool would shrink with each bad sound.
    EXPECT_EQ(m.createSource(&none, ZOK::StringID()), InstanceManager::InvalidHandle);
    ASSERT_EQ(m.getFreeCount(), 1u);
    EXPECT_EQ(m.getFreeIndex(0), 2u);
}

TEST_F(InstanceManagerTest, PendingStartsStayAndVoicesNeverStartedAreReclaimed) {
    InstanceManager m(4);
    const sorn::Format f = format();
    const u32 started = m.createSource(&f, ZOK::StringID());
    const u32 idle = m.createSource(&f, ZOK::StringID());
    m.getVoice(started)->start(); // pending until the audio frame starts it
    // No audio frame has run yet, so the started voice is not sounding. The update must tell a
    // waiting start from a voice nobody started, or it would take the sound away before it is
    // heard.
    m.update();
    EXPECT_NE(m.getVoice(started), nullptr);
    EXPECT_EQ(m.getVoice(idle), nullptr);
    // The reclaimed voice, index 1, joins the end of the free list just as a destroyed one does.
    EXPECT_EQ(m.getFreeIndex(m.getFreeCount() - 1), 1u);
    frames(1);
    m.update();
    EXPECT_NE(m.getVoice(started), nullptr);
}

TEST_F(InstanceManagerTest, ALoopingSoundPlaysUntilStopped) {
    InstanceManager m(2);
    // Looping is asked for through the Format alone; the sound file is the same as in the other
    // tests.
    const sorn::Format f = format(true);
    const u32 h = m.createSource(&f, ZOK::StringID());
    m.getVoice(h)->start();
    // Well past the end of the sound.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // An update in each frame would reclaim the voice as soon as it stopped, even if it did so
        // only for a moment.
        m.update();
    }
    ASSERT_NE(m.getVoice(h), nullptr);
    EXPECT_TRUE(m.getVoice(h)->isPlaying());
    m.getVoice(h)->stop();
    frames(1);
    m.update();
    EXPECT_EQ(m.getVoice(h), nullptr);
}

TEST_F(InstanceManagerTest, HandleLookupsAcrossWrapsAndReuse) {
    InstanceManager m(80);
    const sorn::Format f = format();
    // Handles far apart share lookup slots; each finds its own voice.
    std::vector<u32> live;
    // The first 80 rounds fill the pool. Each later round destroys one source, at a position that
    // moves through the list, and creates another, so handles and voices soon no longer match in
    // order.
    for (u32 round = 0; round < 400; ++round) {
        if (live.size() == 80) {
            m.destroySource(live[round % 80]);
            live.erase(live.begin() + (round % 80));
        }
        const u32 h = m.createSource(&f, ZOK::StringID());
        ASSERT_NE(h, InstanceManager::InvalidHandle);
        live.push_back(h);
        // Takes effect from round 201: the handles 0xFFFFFFED to 0xFFFFFFF0 serve rounds 201 to
        // 204, and round 205 starts again from 1 among handles still in use.
        if (round == 200)
            m.setNextHandle(0xFFFFFFF0 - 3);
    }
    ASSERT_EQ(m.getHandleCount(), live.size());
    // With 80 live handles and 80 voices, finding no index twice means that every voice belongs to
    // exactly one handle.
    std::vector<bool> seen(80, false);
    for (u32 h : live) {
        const i32 index = m.findVoiceIndex(h);
        ASSERT_GE(index, 0) << h;
        ASSERT_FALSE(seen[u32(index)]);
        seen[u32(index)] = true;
    }
    // Checks the other direction as well: the manager's own list of entries must agree with the
    // lookup.
    for (u32 i = 0; i < m.getHandleCount(); ++i)
        EXPECT_EQ(m.findVoiceIndex(m.getHandleEntry(i).handle), m.getHandleEntry(i).voiceIndex);
    EXPECT_EQ(m.findVoiceIndex(InstanceManager::InvalidHandle), -1);
}

} // namespace
