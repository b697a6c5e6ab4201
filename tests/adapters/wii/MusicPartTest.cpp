// Music parts read the way the console's sound adapter reads them: the
// header chunks, the data chunk's size and samples, the prebuffer, and the
// failures that refuse a part.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/MusicPart.h"
#include "soundengine/Initializer.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// Sixteen bytes, big-endian: tag in 0-1, channels in 2-3, rate in 4-7, the rest zero. Tag 2 with
// two channels gives 00 02 00 02 00 00 7D 00. Only the low byte of the channel count is stored.
std::vector<u8> partFmt(u16 tag, u16 channels) {
    std::vector<u8> fmt(16, 0);
    fmt[0] = u8(tag >> 8);
    fmt[1] = u8(tag);
    fmt[3] = u8(channels);
    fmt[6] = 0x7D; // 32000 Hz
    return fmt;
}

// A DSP-ADPCM header's bytes (zeros but the sample count), `size` long.
std::vector<u8> partHeader(u32 size = 96) {
    // The count is big-endian, so byte 3 alone makes it 14. Below four bytes there is no room for
    // it and the header stays all zero.
    std::vector<u8> h(size, 0);
    if (size >= 4)
        h[3] = 14;
    return h;
}

// Bytes 0, 1, 2 ... of a data chunk.
std::vector<u8> partData(u32 size) {
    // Times 13 alone would repeat every 256 bytes. The shifted term moves the pattern on by one
    // each 512 bytes, so data taken from the wrong block shows: byte 0 is 0 and byte 512 is 1.
    std::vector<u8> d(size);
    for (u32 i = 0; i < size; ++i)
        d[i] = u8(i * 13 + (i >> 9));
    return d;
}

// A recipe for partBytes. The defaults give a format chunk with tag 2 and both headers but no
// samples. Presence and size are separate for the data chunks, so that an empty one can be
// written, while a header size of 0 leaves that header out.
struct PartFile {
    bool fmt = true;
    u16 tag = 2;
    u32 datS = 0; // bytes, 0: none
    bool datSPresent = false;
    u32 datL = 0;
    bool datLPresent = false;
    u32 dspL = 96;
    u32 dspR = 96;
};

// Written by hand from the format (the chunk writer leaves out empty
// leaves, and a "datS" of size 0 is one of the cases).
std::vector<u8> partBytes(const PartFile& f) {
    std::vector<std::vector<u8>> children;
    // The channel count follows the size of "datS" and not its presence, so an empty "datS" beside
    // a "datL" still gives a mono format.
    if (f.fmt)
        children.push_back(soundtest::chunkBytes("fmt ", partFmt(f.tag, f.datS ? 2 : 1)));
    if (f.dspL)
        children.push_back(soundtest::chunkBytes("dspL", partHeader(f.dspL)));
    if (f.dspR)
        children.push_back(soundtest::chunkBytes("dspR", partHeader(f.dspR)));
    if (f.datSPresent)
        children.push_back(soundtest::chunkBytes("datS", partData(f.datS)));
    if (f.datLPresent)
        children.push_back(soundtest::chunkBytes("datL", partData(f.datL)));
    return soundtest::listBytes("RIFF", "WAVE", children);
}

class MusicPartTest : public soundtest::SoundAdapterFixture {
protected:
    void SetUp() override { makeAdapter(); }
    void TearDown() override {
        // The parts go first, while the adapter and the sound engine that served their buffers
        // still exist. The disc goes last.
        m_parts.clear();
        m_startup.reset();
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
    }
    // The reference stays valid when more parts are added, since m_parts grows by moving pointers
    // and not parts. A prebuffer needs both arguments nonzero.
    MusicPart& newPart(i32 prefetch, u32 belongs = 1) {
        m_parts.emplace_back(new MusicPart(Path("music/part.wav")));
        MusicPart& part = *m_parts.back();
        MusicPart_Template t;
        t.m_name = StringID("part");
        t.m_bars = 4;
        t.m_beatsPerBar = 4;
        t.m_prefetch = prefetch;
        part.setTemplate(t);
        part.setBelongsToMusic(belongs);
        return part;
    }
    // Feeds the reader from memory, without the disc or loadMusicPart, so a test can pass any
    // bytes, even none.
    static bool read(MusicPart& part, const std::vector<u8>& bytes) {
        sorn::MemoryStream stream(bytes.data(), bytes.size());
        return SoundAdapter_WII::readMusicPart(part, stream);
    }
    static u32 nominal() {
        return sorn::EngineInitializer::singleton()->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, 2);
    }

    std::vector<std::unique_ptr<MusicPart>> m_parts;
};

TEST_F(MusicPartTest, ThePrebufferTakesOneBufferOrTheWholeShortPart) {
    ASSERT_EQ(nominal(), 36608u) << "the nominal buffer of two channels";
    struct Row {
        const char* name;
        u32 dataSize;
        u32 prebuffer;
    };
    // The tail is what remains after one buffer, and it joins when it is smaller than a buffer. Of
    // 50000 bytes 13392 remain, so all are taken. Of 73216 exactly 36608 remain and stay out,
    // while 73215 leaves 36607, which joins.
    const Row rows[] = {
        {"a long part: one buffer", 100000, 36608},
        {"a tail under one buffer joins", 50000, 50000},
        {"a tail of exactly one buffer stays out", 73216, 36608},
        {"a tail one byte short of a buffer joins", 73215, 73215},
        {"a part shorter than a buffer", 20000, 20000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SoundAdapter_WII::prebufferSize(r.dataSize, 36608), r.prebuffer);
    }
    // Two rows also go through a real read: one where samples are left to stream and one that is
    // prebuffered whole.
    for (const Row& r : {rows[0], rows[1]}) {
        SCOPED_TRACE(r.name);
        PartFile f;
        f.datLPresent = true;
        f.datL = r.dataSize;
        const std::vector<u8> bytes = partBytes(f);
        MusicPart& part = newPart(1);
        ASSERT_TRUE(read(part, bytes)) << part.getLoadFailureCause();
        ASSERT_NE(part.getPrebuffer(), nullptr);
        EXPECT_EQ(part.getPrebufferSize(), r.prebuffer);
        EXPECT_EQ(part.getPrebuffer()->getMemoryType(), sorn::MemoryBlock::KindMem2Aligned32);
        const std::vector<u8> data = partData(r.dataSize);
        EXPECT_EQ(std::memcmp(part.getPrebuffer()->getBuffer(), data.data(), r.prebuffer), 0)
            << "the data chunk's first bytes";
        EXPECT_EQ(part.getWaveFile()->getChunkData("datL"), nullptr) << "the samples stream: not loaded";
    }
    // No prebuffer outside a music, whatever the template says, nor with
    // prefetch 0.
    PartFile f;
    f.datLPresent = true;
    f.datL = 50000;
    // The first part has prefetch 1 but stands outside a music, the second belongs to one but has
    // prefetch 0. Either is enough to go without a prebuffer, and the data size is still known.
    for (MusicPart* part : {&newPart(1, 0), &newPart(0, 1)}) {
        ASSERT_TRUE(read(*part, partBytes(f)));
        EXPECT_EQ(part->getPrebuffer(), nullptr);
        EXPECT_EQ(part->getPrebufferSize(), 0u);
        EXPECT_EQ(part->getDataSize(), 50000u);
    }
}

TEST_F(MusicPartTest, SamplesPerChannelOfEitherDataChunk) {
    struct Row {
        const char* name;
        PartFile file;
        bool stereo;
        u32 dataSize, samples;
    };
    PartFile stereo;
    stereo.datSPresent = true;
    stereo.datS = 16000;
    PartFile mono;
    mono.datLPresent = true;
    mono.datL = 16000;
    mono.dspR = 0;
    // A copy of the mono file, so "datL" and the missing "dspR" carry over. The reader must choose
    // by the chunk's size, as both data chunks are present.
    PartFile emptyStereo = mono; // "datS" of size 0 beside a "datL"
    emptyStereo.datSPresent = true;
    PartFile none;
    none.dspR = 0;
    // 16000 bytes are 1000 stereo blocks of 16, so 14000 samples, or 2000 mono blocks of 8, so
    // 28000. The headers made here say 14, so the expected counts can come only from the size of
    // the data chunk.
    const Row rows[] = {
        {"\"datS\": 16 bytes per 14 samples", stereo, true, 16000, 14000},
        {"\"datL\": 8 bytes per 14 samples", mono, false, 16000, 28000},
        {"an empty \"datS\" leaves \"datL\"", emptyStereo, false, 16000, 28000},
        {"no data chunk: no data, still a part", none, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MusicPart& part = newPart(1);
        ASSERT_TRUE(read(part, partBytes(r.file))) << part.getLoadFailureCause();
        EXPECT_EQ(part.isStereo(), r.stereo);
        EXPECT_EQ(part.getDataSize(), r.dataSize);
        EXPECT_EQ(part.getSamplesPerChannel(), r.samples);
    }
    // A part of the sound writer's.
    MusicPart& written = newPart(0);
    // 1400 is 100 whole ADPCM frames of 14 samples, so the count read back needs no allowance for
    // a partly filled last frame.
    const std::vector<i16> left = soundtest::sineSignal(1400, 0.05), right = soundtest::sineSignal(1400, 0.08);
    ASSERT_TRUE(read(written, tools::writeMusicPartFile(left, right)));
    EXPECT_TRUE(written.isStereo());
    EXPECT_EQ(written.getSamplesPerChannel(), 1400u);
}

TEST_F(MusicPartTest, FaultsRefuseThePartWithACause) {
    struct Row {
        const char* name;
        std::vector<u8> bytes;
    };
    // The files build on one another, and each step mends the last fault before it adds its own.
    // The format chunk returns with tag 1, then the tag is 2 and "dspR" is cut to 40 bytes, then
    // "dspR" is gone, then it is whole and "dspL" is short. A change to one recipe reaches those
    // below it.
    PartFile noFmt;
    noFmt.fmt = false;
    noFmt.datSPresent = true;
    noFmt.datS = 160;
    PartFile pcm = noFmt;
    pcm.fmt = true;
    pcm.tag = 1;
    PartFile cutRight = pcm;
    cutRight.tag = 2;
    cutRight.dspR = 40;
    PartFile noRight = cutRight;
    noRight.dspR = 0;
    PartFile cutLeft = cutRight;
    cutLeft.dspR = 96;
    cutLeft.dspL = 72; // 73 would be padded to a whole header
    std::vector<u8> cutFile = partBytes(cutRight);
    // Half the bytes go while the sizes written in the chunks stay, so they promise more than the
    // stream holds.
    cutFile.resize(cutFile.size() / 2);
    const Row rows[] = {
        {"no \"fmt \"", partBytes(noFmt)},
        {"format tag 1", partBytes(pcm)},
        {"a cut \"dspR\"", partBytes(cutRight)},
        {"no \"dspR\" for \"datS\"", partBytes(noRight)},
        {"a \"dspL\" short of a header", partBytes(cutLeft)},
        {"a chunk past the end of the file", cutFile},
        {"no file at all", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MusicPart& part = newPart(1);
        EXPECT_FALSE(read(part, r.bytes));
        ASSERT_NE(part.getLoadFailureCause(), nullptr);
        // A refused part may keep no prebuffer with bytes in it; none at all counts as size 0.
        EXPECT_EQ(part.getPrebuffer() ? part.getPrebufferSize() : 0u, 0u);
    }
    // The file the adapter cannot open.
    MusicPart& missing = newPart(1);
    // This goes through the adapter and not through read(), since the failure comes before there
    // is a stream to parse.
    EXPECT_EQ(m_adapter->loadMusicPart(&missing, "music/none.wav"), 0);
    EXPECT_STREQ(missing.getLoadFailureCause(), "the file does not open");
}

TEST_F(MusicPartTest, TheAdapterReadsTheFileAndUnloadsWhatItRead) {
    // 5600 samples are 400 frames of 14, and a frame takes 8 bytes in each of two channels: 400 *
    // 16 = 6400 bytes of data. That is less than one buffer, so the prebuffer holds them all.
    const std::vector<i16> left = soundtest::sineSignal(5600, 0.05), right = soundtest::sineSignal(5600, 0.07);
    m_disc->write("music/part.wav", tools::writeMusicPartFile(left, right));
    MusicPart& part = newPart(1);
    ASSERT_EQ(m_adapter->loadMusicPart(&part, "music/part.wav"), 1) << part.getLoadFailureCause();
    EXPECT_EQ(part.getSamplesPerChannel(), 5600u);
    EXPECT_EQ(part.getDataSize(), 6400u);
    EXPECT_EQ(part.getPrebufferSize(), 6400u) << "a short part is prebuffered whole";
    ASSERT_NE(part.getWaveFile(), nullptr);
    EXPECT_NE(part.getWaveFile()->getChunkData("dspR"), nullptr);
    // Flushing drops the file's chunks, the prebuffer and the sample count together, while the
    // part object itself lives on.
    part.flushPhysicalData();
    EXPECT_EQ(part.getWaveFile(), nullptr);
    EXPECT_EQ(part.getPrebuffer(), nullptr);
    EXPECT_EQ(part.getSamplesPerChannel(), 0u);
}

TEST_F(MusicPartTest, TemplatesTheirGridAndTheSetReadBack) {
    MusicPart_Template t;
    EXPECT_FALSE(t.m_name.isValid());
    EXPECT_EQ(t.m_bars, 0u);
    EXPECT_EQ(t.m_prefetch, 0);
    t.m_bars = 4;
    t.m_beatsPerBar = 4;
    // 4 bars of 4 beats are 16 beats, at 24 ticks a beat.
    EXPECT_EQ(t.getSizeInTicks(), 384u);
    t.m_bars = 0xFFFFFFFFu;
    t.m_beatsPerBar = 0xFFFFFFFFu;
    // A 32-bit product of these values would wrap round to 24, so a result above 32 bits shows
    // that the sum is done in a wider type.
    EXPECT_GT(t.getSizeInTicks(), u64(0xFFFFFFFFu)) << "no wrap in 32 bits";

    // Known by the template's name inside a music, by its own outside.
    MusicPart& part = newPart(1, 0);
    part.setName(StringID("own"));
    EXPECT_EQ(part.getPartName(), StringID("own"));
    part.setBelongsToMusic(1);
    EXPECT_EQ(part.getPartName(), StringID("part"));

    MusicPartSet_Template set;
    // The names and paths differ between the entries, so the checks on entries 1 and 2 below would
    // catch parts read back in the wrong order.
    for (const char* name : {"intro", "loop", "outro"}) {
        MusicPart_Template p;
        p.m_name = StringID(name);
        p.m_file = Path((std::string("music/") + name + ".wav").c_str());
        p.m_bars = 2;
        p.m_beatsPerBar = 3;
        p.m_prefetch = 1;
        set.m_parts.push_back(p);
    }
    const tools::SoundBytes bytes = tools::writeMusicPartSet(set);
    // The count, then each part: name, path, bars, beats, prefetch.
    ASSERT_GE(bytes.size(), 4u);
    // The count is stored big-endian in four bytes, so three parts give 0, 0, 0, 3.
    EXPECT_EQ((std::vector<u8>(bytes.begin(), bytes.begin() + 4)), (std::vector<u8>{0, 0, 0, 3}));
    MusicPartSet_Template back;
    ASSERT_TRUE(tools::readMusicPartSet(back, bytes.data(), u32(bytes.size())));
    ASSERT_EQ(back.m_parts.size(), 3u);
    EXPECT_EQ(back.m_parts[2].m_name, StringID("outro"));
    EXPECT_EQ(back.m_parts[1].m_file.getStringID(), Path("music/loop.wav").getStringID());
    EXPECT_EQ(back.m_parts[0].m_beatsPerBar, 3u);
    EXPECT_EQ(back.m_parts[0].m_prefetch, 1);
    // A count of 2^30 over 8 bytes: refused before anything grows.
    const std::vector<u8> huge = {0x40, 0, 0, 0, 1, 2, 3, 4};
    MusicPartSet_Template refused;
    // The count has to be checked against the bytes left without a 32-bit multiplication: 2^30
    // entries times 4 bytes would wrap to 0 and seem to fit.
    EXPECT_FALSE(tools::readMusicPartSet(refused, huge.data(), u32(huge.size())));
    EXPECT_TRUE(refused.m_parts.empty());
}

} // namespace
