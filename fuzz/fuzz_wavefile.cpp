// Fuzzes the RIFF wave reader: the input is a sound file, read the way the
// sound adapter reads it (data chunks into memory), with the marker chunks
// ("cue ", "labl", "ltxt") registered as well so that the marker map is
// built from what was read.
//
// What was read then makes a buffer voice and a stream voice's format the
// way the sound adapter and the stream voice do (creation only, no audio
// frame): every header is checked against its chunk's size first.
//
// The same bytes are read as a music part the way the console's sound
// adapter reads one (headers only, a prebuffer asked for): a part that reads
// has its data inside the file, samples per channel from its size, whole
// headers for its channels and a prebuffer of the file's first data bytes;
// one that fails says why.
//
// A file that reads keeps a tree whose every chunk lies inside the file and
// markers whose labels end inside their chunks. Written back, it reads
// again to a tree with the same loaded leaves (ids, sizes, bytes, in order)
// and writes the same bytes again. A file that fails keeps nothing and holds
// no sample block.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/MusicPart.h"
#include "fuzz/FuzzSupport.h"
#include "soundengine/Initializer.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornMemory.h"
#include "soundengine/StreamSound.h"
#include "soundengine/Voice.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

std::vector<u8> fuzzWaveWrite(sorn::WaveFile& wave) {
    sorn::MemoryStream out;
    sorn::Serializer s(&out);
    wave.serialize(s);
    return std::vector<u8>(out.getWritten().begin(), out.getWritten().end());
}

void fuzzWaveRegistry() {
    static bool markersRegistered = false;
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    if (!markersRegistered) {
        for (const char* id : {"cue ", "labl", "ltxt"})
            registry->addType(id, false);
        markersRegistered = true;
    }
    registry->m_loadData = true;
}

bool fuzzWaveRead(sorn::WaveFile& wave, const u8* data, size_t size) {
    fuzzWaveRegistry();
    sorn::MemoryStream stream(data, size);
    sorn::Serializer s(&stream);
    return wave.read(s);
}

void fuzzWaveCheckInside(const sorn::RiffChunk* c, size_t size) {
    zokfuzz::check(u64(c->getDataOffset()) <= size, "a chunk starts inside the file");
    for (const sorn::RiffChunk* child : c->getChildren())
        fuzzWaveCheckInside(child, size);
}

// The loaded leaves in file order: id, size and bytes.
void fuzzWaveLoadedLeaves(const sorn::RiffChunk* c, std::vector<u8>& out) {
    if (c->isListOrRiff()) {
        for (const sorn::RiffChunk* child : c->getChildren())
            fuzzWaveLoadedLeaves(child, out);
        return;
    }
    if (!c->getData())
        return;
    const u32 id = c->getId();
    const u32 size = c->getSize();
    out.insert(out.end(), reinterpret_cast<const u8*>(&id), reinterpret_cast<const u8*>(&id) + 4);
    out.insert(out.end(), reinterpret_cast<const u8*>(&size), reinterpret_cast<const u8*>(&size) + 4);
    const u8* body = static_cast<const u8*>(c->getData());
    out.insert(out.end(), body, body + size);
}

// Whether the text lies in a loaded "labl" body and ends inside it.
bool fuzzWaveLabelInside(const sorn::RiffChunk* c, const char* text) {
    if (c->isListOrRiff()) {
        for (const sorn::RiffChunk* child : c->getChildren())
            if (fuzzWaveLabelInside(child, text))
                return true;
        return false;
    }
    const char* body = static_cast<const char*>(c->getData());
    if (!body || c->getId() != sorn::RiffChunkManager::getTypeIdFromName("labl") || text < body + 4 ||
        text >= body + c->getSize())
        return false;
    return std::memchr(text, 0, size_t(body + c->getSize() - text)) != nullptr;
}

// The voices' view of the file: a buffer voice and, in both channel modes,
// a stream voice built from its chunks.
void fuzzWaveMakeVoices(const sorn::WaveFile& wave) {
    sorn::Format format(false, true);
    format.setFormatHeader(wave.getChunkData("fmt "), wave.getChunkSize("fmt "));
    format.setDataL(wave.getChunkData("dspL"), wave.getChunkData("datL"), wave.getChunkSize("dspL"),
                    wave.getChunkSize("datL"));
    format.setDataR(wave.getChunkData("dspR"), wave.getChunkData("datR"), wave.getChunkSize("dspR"),
                    wave.getChunkSize("datR"));
    sorn::BufferSoundNative buffer;
    if (buffer.createVoice(&format))
        zokfuzz::check(buffer.getChannelCount() == 1 || buffer.getChannelCount() == 2,
                       "a buffer voice has 1 or 2 channels");
    for (u32 mode : {u32(sorn::StreamSoundNative::ModeMono), u32(sorn::StreamSoundNative::ModeInterleaved)}) {
        sorn::ADPCMStreamSoundNative stream(mode);
        if (stream.createVoice(&format))
            zokfuzz::check(stream.getChannelCount() == mode, "a stream voice has its mode's channels");
    }
    // The headers a stream's provider hands over.
    sorn::DspAdpcmHeader header;
    for (const char* id : {"dspL", "dspR"})
        if (header.read(wave.getChunkData(id), wave.getChunkSize(id)))
            zokfuzz::check(wave.getChunkSize(id) >= sorn::DspAdpcmHeader::Size, "a header fits its chunk");
}

// A music part read with a small nominal buffer (512 bytes), so that short
// inputs prebuffer too.
void fuzzWaveMusicPart(const u8* data, size_t size) {
    // The sound engine lives only for the read: with it, the voices made
    // further on would post records to an audio callback nobody drains.
    const bool ownEngine = !sorn::EngineInitializer::singleton();
    if (ownEngine)
        sorn::EngineInitializer::createSingleton();
    if (sorn::EngineInitializer* engine = sorn::EngineInitializer::singleton())
        engine->setStreamBufferSizeDuration(0.01f);
    ZOK::MusicPart part(ZOK::Path("fuzz/part.wav"));
    ZOK::MusicPart_Template t;
    t.m_prefetch = 1;
    part.setTemplate(t);
    part.setBelongsToMusic(1);
    sorn::MemoryStream stream(data, size);
    const bool read = ZOK::SoundAdapter_WII::readMusicPart(part, stream);
    if (ownEngine)
        sorn::EngineInitializer::destroySingleton();
    if (read) {
        const sorn::WaveFile* wave = part.getWaveFile();
        const char* chunk = part.isStereo() ? "datS" : "datL";
        zokfuzz::check(part.getDataSize() == wave->getChunkSize(chunk), "the data size is the data chunk's");
        zokfuzz::check(u64(wave->getChunkOffsetInStream(chunk)) + part.getDataSize() <= size || !part.getDataSize(),
                       "the data chunk lies inside the file");
        zokfuzz::check(u64(part.getSamplesPerChannel()) == u64(part.getDataSize()) * 14 / (part.isStereo() ? 16 : 8),
                       "samples per channel from the data size");
        if (part.getDataSize()) {
            zokfuzz::check(wave->getChunkSize("dspL") >= sorn::DspAdpcmHeader::Size, "a whole left header");
            zokfuzz::check(!part.isStereo() || wave->getChunkSize("dspR") >= sorn::DspAdpcmHeader::Size,
                           "a whole right header for two channels");
        }
        zokfuzz::check(part.getPrebufferSize() == ZOK::SoundAdapter_WII::prebufferSize(part.getDataSize(), 512),
                       "the prebuffer's size");
        if (part.getPrebufferSize())
            zokfuzz::check(std::memcmp(part.getPrebuffer()->getBuffer(), data + wave->getChunkOffsetInStream(chunk),
                                       part.getPrebufferSize()) == 0,
                           "the prebuffer holds the data chunk's first bytes");
    } else {
        zokfuzz::check(part.getLoadFailureCause() != nullptr, "a refused part says why");
    }
    // What the adapter's unload frees.
    delete part.getWaveFile();
    part.setWaveFile(nullptr);
    delete part.getPrebuffer();
    part.setPrebuffer(nullptr, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    const u32 blocks = sorn::Memory::getMem2BlockCount();
    fuzzWaveMusicPart(data, size);
    zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "a music part's unload frees its blocks");
    {
        sorn::WaveFile wave;
        if (!fuzzWaveRead(wave, data, size)) {
            zokfuzz::check(wave.getRoot() == nullptr, "a failed read keeps no tree");
            zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "a failed read keeps no sample block");
            return 0;
        }
        fuzzWaveCheckInside(wave.getRoot(), size);
        fuzzWaveMakeVoices(wave);
        for (const sorn::WaveFile::Marker& m : wave.getMarkers())
            zokfuzz::check(fuzzWaveLabelInside(wave.getRoot(), m.info.label), "a marker's label ends in its chunk");
        const std::vector<u8> once = fuzzWaveWrite(wave);
        sorn::WaveFile back;
        zokfuzz::check(fuzzWaveRead(back, once.data(), once.size()) || once.empty(), "a written tree reads back");
        if (!once.empty()) {
            std::vector<u8> leaves, leavesBack;
            fuzzWaveLoadedLeaves(wave.getRoot(), leaves);
            fuzzWaveLoadedLeaves(back.getRoot(), leavesBack);
            zokfuzz::checkSame(leavesBack, leaves, "a written tree reads back to the same loaded leaves");
            zokfuzz::checkSame(fuzzWaveWrite(back), once, "a written tree writes the same bytes again");
        }
    }
    zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "the wave files free their sample blocks");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    using namespace ZOK::tools;
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        sorn::WaveFile wave;
        if (bytes.empty() || !fuzzWaveRead(wave, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    SoundFileRecipe mono;
    for (int i = 0; i < 60; ++i)
        mono.left.push_back(i16(i * 500 - 15000));
    put("mono", writeSoundFile(mono));
    SoundFileRecipe stereo = mono;
    stereo.right = mono.left;
    stereo.loop = true;
    put("stereo", writeSoundFile(stereo));
    SoundFileRecipe interleaved = stereo;
    interleaved.interleaved = true;
    put("stereo_interleaved", writeSoundFile(interleaved));
    // Cut in the middle of the interleaved data, and a mono file whose
    // "fmt " says two channels; a header chunk too short for its header.
    std::vector<u8> cut = writeSoundFile(interleaved);
    cut.resize(cut.size() - 40);
    if (!cut.empty()) {
        // The sizes still say the whole file: the reader refuses it, which
        // is what the seed is for.
        zokfuzz::writeSeed(dir, "stereo_cut", cut);
    }
    put("mismatched_channels",
        writeRiffTree(riffList("RIFF", "WAVE",
                               {riffLeaf("fmt ", {0, 1, 0, 2, 0, 0, 0x7D, 0, 0, 0, 0, 0, 0, 8, 0, 4}),
                                riffLeaf("dspL", std::vector<u8>(96, 0)), riffLeaf("datL", std::vector<u8>(64, 0))})));
    put("short_headers", writeRiffTree(riffList("RIFF", "WAVE",
                                                {riffLeaf("fmt ", {0, 1, 0, 1, 0}), riffLeaf("dspL", {0, 0, 0, 9}),
                                                 riffLeaf("datL", std::vector<u8>(32, 0))})));
    SoundFileRecipe data = mono;
    data.dataInsteadOfDatL = true;
    put("data", writeSoundFile(data));

    // Odd leaves (each followed by its pad) and leaves no registry knows.
    put("odd_and_unregistered",
        writeRiffTree(riffList("RIFF", "WAVE",
                               {riffLeaf("fmt ", {0, 2, 0, 1, 0}), riffLeaf("zzzz", {1, 2, 3}),
                                riffList("LIST", "info", {riffLeaf("INAM", {'a', 'b', 'c'}), riffLeaf("dspL", {7})}),
                                riffLeaf("datL", {9, 9, 9})})));
    // Lists nested as deep as the reader follows: the root and 31 more.
    RiffNode deep = riffLeaf("dspL", {1, 2, 3, 4});
    for (u32 depth = sorn::RiffChunk::MaxDepth - 1; depth > 0; --depth)
        deep = riffList("LIST", "nest", {deep});
    put("nesting_limit", writeRiffTree(riffList("RIFF", "WAVE", {deep})));
    // Cue points with labels that end in their chunk and labels that do not.
    put("cue_and_labels",
        writeRiffTree(riffList(
            "RIFF", "WAVE",
            {riffLeaf("cue ", cueBody({{1, 100}, {2, 50}, {3, 70}})),
             riffList("LIST", "adtl",
                      {riffLeaf("labl", lablBody(1, "intro")), riffLeaf("ltxt", ltxtBody(1, 400)),
                       riffLeaf("labl", lablBody(2, "loop")), riffLeaf("labl", lablBody(3, "open", false))})})));
    // Music parts: stereo and mono, and the faults their reader refuses.
    std::vector<i16> tone;
    for (int i = 0; i < 140; ++i)
        tone.push_back(i16(9000.0 * ((i % 28) - 14) / 14.0));
    put("music_stereo", writeMusicPartFile(tone, tone));
    put("music_mono", writeMusicPartFile(tone));
    SoundFileRecipe pcm;
    pcm.left = tone;
    pcm.right = tone;
    pcm.interleaved = true;
    put("music_tag_1", writeSoundFile(pcm));
    pcm.formatTag = 2;
    pcm.writeFmt = false;
    put("music_no_fmt", writeSoundFile(pcm));
    // By hand: the chunk writer leaves an empty "datS" out.
    auto chunk = [](const char* id, const std::vector<u8>& body) {
        std::vector<u8> out(id, id + 4);
        const u32 n = u32(body.size());
        for (int shift : {24, 16, 8, 0})
            out.push_back(u8(n >> shift));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    auto riff = [&](const std::vector<std::vector<u8>>& children) {
        std::vector<u8> body = {'W', 'A', 'V', 'E'};
        for (const std::vector<u8>& c : children)
            body.insert(body.end(), c.begin(), c.end());
        return chunk("RIFF", body);
    };
    const std::vector<u8> fmt2 = {0, 2, 0, 2, 0, 0, 0x7D, 0, 0, 0, 0, 0, 0, 8, 0, 4};
    put("music_empty_dats", riff({chunk("fmt ", fmt2), chunk("dspL", std::vector<u8>(96, 0)), chunk("datS", {}),
                                  chunk("datL", std::vector<u8>(1024, 0x11))}));
    put("music_cut_dspr", riff({chunk("fmt ", fmt2), chunk("dspL", std::vector<u8>(96, 0)),
                                chunk("dspR", std::vector<u8>(40, 0)), chunk("datS", std::vector<u8>(2048, 0x22))}));
    return failures;
}
