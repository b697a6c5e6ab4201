#include <gtest/gtest.h>

#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace soundtest;
using sorn::MemoryStream;
using sorn::Serializer;
using sorn::SerializerFailure;
using sorn::WaveFile;

namespace {

class WaveFileTest : public SoundEngineFixture {
protected:
    bool read(WaveFile& wave, const std::vector<u8>& bytes, bool loadData, SerializerFailure* failure = nullptr) {
        sorn::RiffChunkManager::singleton()->m_loadData = loadData;
        MemoryStream stream(bytes.data(), bytes.size());
        Serializer s(&stream);
        const bool ok = wave.read(s);
        if (failure)
            *failure = s.getFailure();
        return ok;
    }
    static std::vector<u8> writeBack(const WaveFile& wave) {
        MemoryStream out;
        Serializer s(&out);
        const_cast<WaveFile&>(wave).serialize(s);
        return std::vector<u8>(out.getWritten().begin(), out.getWritten().end());
    }
};

// Hand-written: an odd leaf with its pad byte, an unregistered leaf, an
// empty LIST, a data chunk, in a RIFF "WAVE" root.
TEST_F(WaveFileTest, ReadsAHandWrittenTree) {
    const std::vector<u8> bytes =
        listBytes("RIFF", "WAVE",
                  {chunkBytes("fmt ", {1, 2, 3, 4, 5}), chunkBytes("zzzz", {9, 9}), listBytes("LIST", "adtl", {}),
                   chunkBytes("datS", {0x10, 0x20, 0x30, 0x40})});
    // The root's size counts the form type and every child with its pad.
    ASSERT_EQ(bytes.size(), 8u + 4 + (8 + 6) + (8 + 2) + (8 + 4) + (8 + 4));
    WaveFile wave;
    ASSERT_TRUE(read(wave, bytes, false));
    EXPECT_EQ(wave.getChunkSize("fmt "), 6u); // made even
    ASSERT_NE(wave.getChunkData("fmt "), nullptr);
    EXPECT_EQ(static_cast<const u8*>(wave.getChunkData("fmt "))[4], 5);
    // Unregistered: in the tree, without data.
    ASSERT_NE(wave.getRoot()->getChunk("zzzz"), nullptr);
    EXPECT_EQ(wave.getChunkData("zzzz"), nullptr);
    // The empty LIST is dropped; lists never match getChunk.
    EXPECT_EQ(wave.getRoot()->getChildren().size(), 3u);
    EXPECT_EQ(wave.getRoot()->getChunk("LIST"), nullptr);
    EXPECT_EQ(wave.getRoot()->getRiffOrList("WAVE"), wave.getRoot());
    // A data chunk with the flag clear: its place and size, no data.
    EXPECT_EQ(wave.getChunkData("datS"), nullptr);
    EXPECT_EQ(wave.getChunkSize("datS"), 4u);
    EXPECT_EQ(wave.getChunkOffsetInStream("datS"), u32(bytes.size() - 4));
    // With the flag set the samples load.
    WaveFile loaded;
    ASSERT_TRUE(read(loaded, bytes, true));
    ASSERT_NE(loaded.getChunkData("datS"), nullptr);
    EXPECT_EQ(static_cast<const u8*>(loaded.getChunkData("datS"))[3], 0x40);
}

TEST_F(WaveFileTest, RefusesBrokenTreesAndLoadsNothing) {
    const std::vector<u8> good =
        listBytes("RIFF", "WAVE", {chunkBytes("fmt ", {1, 2, 3, 4}), chunkBytes("datL", {7, 7, 7, 7})});
    struct Case {
        const char* name;
        std::vector<u8> bytes;
        SerializerFailure failure;
    };
    std::vector<u8> cut(good.begin(), good.end() - 3);
    std::vector<u8> childTooBig = good;
    childTooBig[8 + 4 + 7] = 0x40; // "fmt " claims 64 bytes, more than the root holds
    std::vector<u8> rootTooBig = good;
    rootTooBig[4] = 0x7F;
    std::vector<u8> nested = chunkBytes("fmt ", {1, 2});
    for (int i = 0; i < 40; ++i)
        nested = listBytes("LIST", "nest", {nested});
    const std::vector<Case> cases = {
        {"empty file", {}, SerializerFailure::TooShort},
        {"header cut", {'R', 'I', 'F', 'F', 0, 0}, SerializerFailure::TooShort},
        {"cut data", cut, SerializerFailure::PastEnd},
        {"child past its list", childTooBig, SerializerFailure::PastParent},
        {"root past the file", rootTooBig, SerializerFailure::PastEnd},
        {"lists nested too deep", nested, SerializerFailure::TooDeep},
        {"list too small for its form", chunkBytes("RIFF", {'W', 'A'}), SerializerFailure::PastParent},
    };
    for (const Case& c : cases) {
        WaveFile wave;
        SerializerFailure failure = SerializerFailure::None;
        EXPECT_FALSE(read(wave, c.bytes, true, &failure)) << c.name;
        EXPECT_EQ(failure, c.failure) << c.name << ": " << sorn::serializerFailureName(failure);
        EXPECT_EQ(wave.getRoot(), nullptr) << c.name;
        EXPECT_EQ(sorn::Memory::getMem2BlockCount(), 0u) << c.name;
    }
}

TEST_F(WaveFileTest, WritingATreeReadFromAFileGivesTheSameBytes) {
    ZOK::tools::SoundFileRecipe recipe;
    for (int i = 0; i < 100; ++i)
        recipe.left.push_back(i16(i * 300 - 15000));
    recipe.right = recipe.left;
    const std::vector<u8> bytes = ZOK::tools::writeSoundFile(recipe);
    WaveFile wave;
    ASSERT_TRUE(read(wave, bytes, true));
    EXPECT_EQ(writeBack(wave), bytes);
    // Without the samples in memory, the data chunks are left out.
    WaveFile headers;
    ASSERT_TRUE(read(headers, bytes, false));
    EXPECT_LT(writeBack(headers).size(), bytes.size());
}

// The writer leaves out what it has no bytes for (an unknown leaf, a leaf of
// size 0, a data chunk not loaded, a LIST left with nothing to write) and
// sizes every list by what it writes, so its output reads back and writes
// the same bytes again.
TEST_F(WaveFileTest, WrittenSizesCountOnlyTheChunksWritten) {
    const std::vector<u8> bytes =
        listBytes("RIFF", "WAVE",
                  {chunkBytes("zzzz", {9, 9}), chunkBytes("fmt ", {}), chunkBytes("dspL", {1, 2, 3}),
                   listBytes("LIST", "adtl", {chunkBytes("labl", {1, 0, 0, 0})}), chunkBytes("datL", {7, 7, 7, 7})});
    // What stays: "dspL" with its pad byte, and "datL" when the samples load.
    const std::vector<u8> headersOnly = listBytes("RIFF", "WAVE", {chunkBytes("dspL", {1, 2, 3, 0})});
    const std::vector<u8> withSamples =
        listBytes("RIFF", "WAVE", {chunkBytes("dspL", {1, 2, 3, 0}), chunkBytes("datL", {7, 7, 7, 7})});
    for (bool loadData : {false, true}) {
        SCOPED_TRACE(loadData);
        WaveFile wave;
        ASSERT_TRUE(read(wave, bytes, loadData));
        const std::vector<u8> once = writeBack(wave);
        EXPECT_EQ(once, loadData ? withSamples : headersOnly);
        WaveFile back;
        ASSERT_TRUE(read(back, once, loadData));
        EXPECT_EQ(writeBack(back), once);
    }
}

TEST_F(WaveFileTest, WrittenSoundFilesHoldTheChunksAsked) {
    struct Case {
        const char* name;
        bool fmt, datL, data;
    };
    const Case cases[] = {
        {"fmt and datL", true, true, false},
        {"fmt and data", true, false, true},
        {"no fmt", false, true, false},
    };
    for (const Case& c : cases) {
        ZOK::tools::SoundFileRecipe recipe;
        recipe.left.assign(30, 1000);
        recipe.writeFmt = c.fmt;
        recipe.dataInsteadOfDatL = c.data;
        WaveFile wave;
        ASSERT_TRUE(read(wave, ZOK::tools::writeSoundFile(recipe), true)) << c.name;
        EXPECT_EQ(wave.getChunkData("fmt ") != nullptr, c.fmt) << c.name;
        EXPECT_EQ(wave.getChunkData("datL") != nullptr, c.datL) << c.name;
        EXPECT_EQ(wave.getChunkData("data") != nullptr, c.data) << c.name;
        // 30 samples: three 8-byte frames.
        EXPECT_EQ(wave.getChunkSize(c.data ? "data" : "datL"), 24u) << c.name;
    }
}

TEST_F(WaveFileTest, RegistryKnowsTheSoundChunks) {
    const sorn::RiffChunkManager* r = sorn::RiffChunkManager::singleton();
    using M = sorn::RiffChunkManager;
    EXPECT_EQ(M::getTypeIdFromName("RIFF"), 0x46464952u); // bytes in memory order
    for (const char* id : {"data", "datL", "datR", "datS"})
        EXPECT_TRUE(r->isDataChunk(M::getTypeIdFromName(id))) << id;
    for (const char* id : {"fmt ", "dspL", "dspR"}) {
        EXPECT_TRUE(r->isRegistered(M::getTypeIdFromName(id))) << id;
        EXPECT_FALSE(r->isDataChunk(M::getTypeIdFromName(id))) << id;
    }
    EXPECT_FALSE(r->isRegistered(M::getTypeIdFromName("cue ")));
}

// Written by hand from the layout: RIFF "WAVE" with a 16-byte "fmt " and
// an odd "datL" of 5 bytes and its pad, 50 bytes in all.
// clang-format off
const std::vector<u8> FiftyBytes = {
    'R', 'I', 'F', 'F', 0, 0, 0, 42, 'W', 'A', 'V', 'E',
    'f', 'm', 't', ' ', 0, 0, 0, 16, 0, 2, 0, 2, 0, 0, 0x7D, 0, 0, 0, 0xFA, 0, 0, 8, 0, 4,
    'd', 'a', 't', 'L', 0, 0, 0, 5, 0x11, 0x22, 0x33, 0x44, 0x55, 0,
};
// clang-format on

TEST_F(WaveFileTest, TheFiftyByteFileReadsAndWritesBack) {
    ASSERT_EQ(FiftyBytes.size(), 50u);
    WaveFile wave;
    ASSERT_TRUE(read(wave, FiftyBytes, true));
    const sorn::RiffChunk* root = wave.getRoot();
    EXPECT_EQ(root->getSize(), 42u);
    EXPECT_EQ(root->getDataOffset(), 8u);
    ASSERT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(wave.getChunkOffsetInStream("fmt "), 20u);
    EXPECT_EQ(wave.getChunkSize("fmt "), 16u);
    EXPECT_EQ(wave.getChunkOffsetInStream("datL"), 44u);
    EXPECT_EQ(wave.getChunkSize("datL"), 6u);
    const u8* samples = static_cast<const u8*>(wave.getChunkData("datL"));
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples[4], 0x55);
    EXPECT_EQ(samples[5], 0); // the pad byte, not the block's slack

    // Written back: the same bytes, the pad now counted in the leaf's size.
    std::vector<u8> padCounted = FiftyBytes;
    padCounted[43] = 6;
    EXPECT_EQ(writeBack(wave), padCounted);
    WaveFile again;
    ASSERT_TRUE(read(again, padCounted, true));
    EXPECT_EQ(writeBack(again), padCounted);

    // Without its samples: a valid shorter file whose RIFF size counts what
    // is in it.
    WaveFile headers;
    ASSERT_TRUE(read(headers, FiftyBytes, false));
    std::vector<u8> shorter(FiftyBytes.begin(), FiftyBytes.begin() + 36);
    shorter[7] = 28;
    const std::vector<u8> written = writeBack(headers);
    EXPECT_EQ(written, shorter);
    WaveFile back;
    ASSERT_TRUE(read(back, written, true));
    EXPECT_EQ(back.getChunkSize("fmt "), 16u);
    EXPECT_EQ(back.getRoot()->getChunk("datL"), nullptr);
    // Writing changed nothing in memory.
    EXPECT_EQ(headers.getRoot()->getSize(), 42u);
    EXPECT_EQ(headers.getChunkSize("datL"), 6u);
}

// A leaf the writer was given with an odd size keeps it; on file it is
// followed by a zero pad byte.
TEST_F(WaveFileTest, AnOddLeafIsWrittenWithAZeroPad) {
    using namespace ZOK::tools;
    const std::vector<u8> bytes =
        writeRiffTree(riffList("RIFF", "WAVE", {riffLeaf("dspL", {1, 2, 3}), riffLeaf("zzzz", {4})}));
    // The unregistered leaf is written too: the tree was built, not read.
    EXPECT_EQ(bytes, listBytes("RIFF", "WAVE", {chunkBytes("dspL", {1, 2, 3}), chunkBytes("zzzz", {4})}));
    EXPECT_EQ(bytes[8 + 4 + 8 + 3], 0);
}

TEST_F(WaveFileTest, SwappedSizesReadAndWriteWhenAsked) {
    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    const std::vector<u8> littleEndian = {'R', 'I', 'F', 'F', 16, 0, 0, 0, 'W', 'A', 'V', 'E',
                                          'f', 'm', 't', ' ', 4,  0, 0, 0, 1,   2,   3,   4};
    WaveFile wave;
    EXPECT_FALSE(read(wave, littleEndian, true));
    registry->m_swapOnRead = true;
    registry->m_swapOnWrite = true;
    const bool ok = read(wave, littleEndian, true);
    const std::vector<u8> written = ok ? writeBack(wave) : std::vector<u8>();
    registry->m_swapOnRead = false;
    registry->m_swapOnWrite = false;
    ASSERT_TRUE(ok);
    EXPECT_EQ(wave.getChunkSize("fmt "), 4u);
    EXPECT_EQ(written, littleEndian);
}

// Cue points and their labels, written by the chunk writer; the marker
// kinds are registered for it (the engine's registry leaves them out, so
// its map stays empty). Labels count only when their text ends inside
// their chunk.
TEST_F(WaveFileTest, CuePointsAndLabelsGiveTheMarkers) {
    using namespace ZOK::tools;
    const std::vector<u8> bytes = writeRiffTree(riffList(
        "RIFF", "WAVE",
        {riffLeaf("fmt ", {0, 2, 0, 1}), riffLeaf("cue ", cueBody({{1, 100}, {2, 50}, {3, 70}, {4, 100}, {5, 10}})),
         riffList("LIST", "adtl",
                  {riffLeaf("labl", lablBody(1, "intro")), riffLeaf("ltxt", ltxtBody(1, 400)),
                   riffLeaf("labl", lablBody(2, "loop")), riffLeaf("labl", lablBody(3, "open", false)),
                   riffLeaf("labl", lablBody(4, "b")), riffLeaf("ltxt", ltxtBody(4, 7))})}));
    WaveFile plain;
    ASSERT_TRUE(read(plain, bytes, true));
    EXPECT_TRUE(plain.getMarkers().empty());

    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    for (const char* id : {"cue ", "labl", "ltxt"})
        registry->addType(id, false);
    WaveFile wave;
    ASSERT_TRUE(read(wave, bytes, false));
    struct Want {
        u32 position;
        u32 length;
        const char* label;
    };
    // By position; two at 100 in file order. Cue 3's text has no end in its
    // chunk, cue 5 has no label.
    const Want want[] = {{50, 0, "loop"}, {100, 400, "intro"}, {100, 7, "b"}};
    ASSERT_EQ(wave.getMarkers().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const WaveFile::Marker& m = wave.getMarkers()[i];
        EXPECT_EQ(m.position, want[i].position) << i;
        EXPECT_EQ(m.info.length, want[i].length) << i;
        EXPECT_STREQ(m.info.label, want[i].label) << i;
    }
}

} // namespace
