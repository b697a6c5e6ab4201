// The music data provider over parts loaded from a disc folder by the
// console's adapter, streamed by the real streaming thread on the virtual
// clock, with a test instance that scripts the next part.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/MusicPart.h"
#include "soundengine/ADPCMDataProvider.h"
#include "soundengine/Initializer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornInterface.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tests/soundengine/StreamingSupport.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// The next parts, in order; null once they run out.
class ScriptedInstance : public ADPCMDataProvider::Instance {
public:
    const MusicPart* getNextPart() override {
        ++asked;
        return asked <= script.size() ? script[asked - 1] : nullptr;
    }
    std::vector<const MusicPart*> script;
    size_t asked = 0;
};

class ADPCMDataProviderTest : public soundtest::StreamingThreadFixture {
protected:
    void SetUp() override {
        soundtest::StreamingThreadFixture::SetUp();
        AXHostReset();
        AIHostReset();
        m_startup.emplace(testsupport::StartupManagers::Aliases | testsupport::StartupManagers::Resources);
        m_disc.reset(new soundtest::SoundTestDisc());
        m_sorn.reset(new SornInterface());
        m_adapter.reset(new SoundAdapter_WII());
    }
    void TearDown() override {
        m_provider.reset();
        soundtest::StreamingThreadFixture::TearDown();
        m_parts.clear();
        m_startup.reset();
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
        AXHostReset();
    }
    // A stereo part of `frames` 8-byte frame pairs (14 samples each) on the
    // disc, loaded with its prebuffer.
    MusicPart* part(const char* path, u32 frames, u32 bars, double step) {
        const std::vector<i16> left = soundtest::sineSignal(frames * 14, step),
                               right = soundtest::sineSignal(frames * 14, step * 1.3);
        m_disc->write(path, tools::writeMusicPartFile(left, right));
        m_parts.emplace_back(new MusicPart(Path(path)));
        MusicPart* p = m_parts.back().get();
        MusicPart_Template t;
        t.m_name = StringID(path);
        t.m_file = Path(path);
        t.m_bars = bars;
        t.m_beatsPerBar = 4;
        t.m_prefetch = 1;
        p->setTemplate(t);
        p->setBelongsToMusic(1);
        EXPECT_EQ(m_adapter->loadMusicPart(p, path), 1) << p->getLoadFailureCause();
        return p;
    }
    // The part's data chunk, from the disc's bytes.
    static std::vector<u8> dataOf(const MusicPart& p, const std::vector<u8>& file) {
        const u32 at = p.getWaveFile()->getChunkOffsetInStream("datS");
        return std::vector<u8>(file.begin() + at, file.begin() + at + p.getDataSize());
    }
    std::vector<u8> fileOf(const char* path, u32 frames, double step) {
        return tools::writeMusicPartFile(soundtest::sineSignal(frames * 14, step),
                                         soundtest::sineSignal(frames * 14, step * 1.3));
    }
    // Pulls the current part to its end, as a voice would, updating the
    // streamer every millisecond of the clock.
    bool pullToEnd(std::vector<u8>& out) {
        u8 chunk[4096];
        return advanceUntil([&] {
            m_provider->update(true);
            const u64 got = m_provider->pullData(chunk, sizeof(chunk));
            out.insert(out.end(), chunk, chunk + got);
            return m_provider->getRemainingByteSize() == 0;
        });
    }
    void makeProvider() {
        m_provider.reset(new ADPCMDataProvider(2));
        m_provider->setStreamingThread(&thread);
    }

    std::optional<testsupport::StartupManagers> m_startup;
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<SornInterface> m_sorn;
    std::unique_ptr<SoundAdapter_WII> m_adapter;
    std::vector<std::unique_ptr<MusicPart>> m_parts;
    std::unique_ptr<ADPCMDataProvider> m_provider;
};

TEST_F(ADPCMDataProviderTest, PartsChainOnTheirPrefetchAndSwitchPointsAndAPartRepeatsItself) {
    // A: 100000 bytes (streamed past its prebuffer); B: 48000 (prebuffered
    // whole).
    MusicPart* a = part("music/a.wav", 6250, 4, 0.05);
    MusicPart* b = part("music/b.wav", 3000, 2, 0.09);
    ASSERT_EQ(a->getDataSize(), 100000u);
    ASSERT_EQ(a->getPrebufferSize(), 36608u);
    ASSERT_EQ(b->getPrebufferSize(), 48000u);
    const std::vector<u8> dataA = dataOf(*a, fileOf("music/a.wav", 6250, 0.05));
    const std::vector<u8> dataB = dataOf(*b, fileOf("music/b.wav", 3000, 0.09));
    makeProvider();
    EXPECT_EQ(m_provider->getStreamer().getNominalBufferSize(), 36608u) << "two channels";
    thread.open();
    startThread();
    ScriptedInstance instance;
    instance.script = {b, a, a};
    m_provider->init(&instance, a, nullptr);
    EXPECT_EQ(m_provider->getCurrentPart(), a);
    EXPECT_EQ(m_provider->getSizeInTicks(), 384u);
    EXPECT_NEAR(m_provider->getSamplesPerTicks(), 87500.0 / 384.0, 1e-9);

    std::vector<u8> pulled;
    const MusicPart* order[] = {a, b, a, a};
    std::vector<u32> pairs;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m_provider->getCurrentPart(), order[i]);
        EXPECT_EQ(m_provider->getCurrentSamplePosition(), 0u);
        pairs.push_back(m_provider->getSetupPair());
        ASSERT_TRUE(pullToEnd(pulled));
        EXPECT_EQ(m_provider->getCurrentSamplePosition(), order[i]->getSamplesPerChannel());
        if (i == 3)
            break;
        const u64 total = m_provider->getEntireSampleSize();
        EXPECT_FALSE(m_provider->udpateAndChangeSourceWhenPossible(total - 32001));
        EXPECT_EQ(instance.asked, i) << "not asked yet";
        EXPECT_FALSE(m_provider->udpateAndChangeSourceWhenPossible(total - 32000));
        EXPECT_EQ(instance.asked, i + 1) << "asked at the prefetch point";
        EXPECT_EQ(m_provider->getNextPart(), order[i + 1]);
        EXPECT_EQ(m_provider->getCurrentPart(), order[i]) << "still the current part";
        EXPECT_EQ(m_provider->getRemainingByteSize(), 0u) << "nothing of the next part before the switch";
        EXPECT_FALSE(m_provider->udpateAndChangeSourceWhenPossible(total - 8001));
        EXPECT_TRUE(m_provider->udpateAndChangeSourceWhenPossible(total - 8000));
        m_provider->resetSwitchState(); // the voice: the new part began
    }
    std::vector<u8> expected = dataA;
    expected.insert(expected.end(), dataB.begin(), dataB.end());
    expected.insert(expected.end(), dataA.begin(), dataA.end());
    expected.insert(expected.end(), dataA.begin(), dataA.end());
    ASSERT_EQ(pulled.size(), expected.size());
    EXPECT_TRUE(pulled == expected) << "every byte of every part, in order";
    // The pairs alternate at each new part; a part that repeats keeps its.
    EXPECT_EQ(pairs, (std::vector<u32>{0, 1, 0, 0}));
    // The music ends: no next part.
    m_provider->udpateAndChangeSourceWhenPossible(m_provider->getEntireSampleSize() - 8000);
    EXPECT_EQ(m_provider->getCurrentPart(), nullptr);
    EXPECT_EQ(m_provider->getEntireSampleSize(), 0u);
    EXPECT_EQ(m_provider->getSamplesPerTicks(), 0.0);
    u8 byte;
    EXPECT_EQ(m_provider->pullData(&byte, 1), 0u);
}

TEST_F(ADPCMDataProviderTest, AReadInFlightAtASwitchFinishesOnTheOldFile) {
    MusicPart* a = part("music/a.wav", 6250, 4, 0.05);
    MusicPart* b = part("music/b.wav", 6250, 4, 0.11);
    MusicPart* c = part("music/c.wav", 6250, 4, 0.17);
    const std::vector<u8> dataA = dataOf(*a, fileOf("music/a.wav", 6250, 0.05));
    makeProvider();
    startThread(); // gated: each pass waits for a permit
    m_provider->init(nullptr, a, nullptr);
    m_provider->update(true); // asks for A past its prebuffer
    const sorn::StreamingRequest* readA = m_provider->getStreamer().getBufferRequest(0);
    ASSERT_NE(readA, nullptr);
    EXPECT_EQ(readA->getSource(), &m_provider->getWindow(0));

    // B takes the other pair: A's read goes on, on A's file.
    m_provider->setNextPart(b);
    EXPECT_EQ(m_provider->getSetupPair(), 1u);
    passes(2);
    ASSERT_EQ(readA->getState(), sorn::StreamingRequest::StateDone);
    const u8* buffer = static_cast<const u8*>(m_provider->getStreamer().getBufferData(0));
    EXPECT_TRUE(std::equal(dataA.begin() + 36608, dataA.begin() + 2 * 36608, buffer)) << "A's bytes";
    // The next update takes it, throws its data away and asks for B.
    m_provider->update(true);
    EXPECT_EQ(m_provider->getStreamer().getBufferFilled(0), 0u);
    const sorn::StreamingRequest* readB = m_provider->getStreamer().getBufferRequest(0);
    ASSERT_NE(readB, nullptr);
    EXPECT_EQ(readB->getSource(), &m_provider->getWindow(1));

    // Two more parts before the thread begins B's read: the second takes
    // B's pair back, and B's queued read is withdrawn first.
    m_provider->setNextPart(c);
    EXPECT_EQ(m_provider->getSetupPair(), 0u);
    EXPECT_TRUE(thread.hasOpenRequestOn(&m_provider->getWindow(1)));
    m_provider->setNextPart(a);
    EXPECT_EQ(m_provider->getSetupPair(), 1u);
    EXPECT_EQ(readB->getState(), sorn::StreamingRequest::StateWithdrawn);
    EXPECT_FALSE(thread.hasOpenRequestOn(&m_provider->getWindow(1)));
    m_provider->setNextStreamNow();
    // A streams again, whole, from its file on B's old pair.
    thread.open();
    std::vector<u8> pulled;
    ASSERT_TRUE(pullToEnd(pulled));
    EXPECT_TRUE(pulled == dataA);
}

} // namespace
